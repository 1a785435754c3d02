#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>

class KtFlowView;
class KtLoaddingWidget;
class KtPageToolView;
class Piclab;
class PromptWidget;
class QPushButton;
class QStackedWidget;
class WaitingState;

// The result tiles of a face search: one tile per record (duplicates of a face picture left
// out), sorted by snapshot time or similarity, shown a page at a time. After a platform search
// the pages come from the platform (signalGoToPage); after a picture search they are cut from
// the sorted list. In selection mode the tiles carry check boxes for the track replay.
class FaceSearchResultView : public BaseWidget
{
    Q_OBJECT
public:
    enum SortType {
        TimeAscending = 0,
        TimeDescending = 1,
        SimilarityAscending = 2,
        SimilarityDescending = 3
    };

    explicit FaceSearchResultView(QWidget *parent = nullptr);
    ~FaceSearchResultView() override;

    // Tiles ordered by the key of the type, ascending: similarity, then snapshot time; or
    // snapshot time, then similarity; then the picture, whatever the order of `list`.
    static QList<Piclab *> sortByType(int type, const QList<Piclab *> &list);
    // The tag text of a similarity: its whole percent, at most 5 characters, and "%".
    static QString similarityText(float similarity);

    void setPlatformSearch(bool platform) { m_bPlatformSearch = platform; }
    bool isPlatformSearch() const { return m_bPlatformSearch; }
    // A tile for the record unless its picture does not load or a tile shows the same face.
    Piclab *addWidget(const ParlexSearchSnapFaceInfo &record, bool localPic);
    // The default order of the search kind, first page.
    void loadPicWidget();
    void resetPageTool(int pageCount, int pageNumber, int pageSize, int total);
    void showPrompt(const QString &text);
    void showResults();
    void setButtonEnable(bool enabled);
    void setSearchingLook(bool searching);
    // The results show that they wait for a search (true), or no more.
    void setAwaiting(bool awaiting);

    // For the owner and tests.
    QList<Piclab *> tiles() const { return m_mapPiclabInfo.keys(); }
    QList<Piclab *> shownTiles() const;
    QList<Piclab *> checkedTiles() const { return m_listCheckedPiclab; }
    bool hasTile(Piclab *tile) const { return m_mapPiclabInfo.contains(tile); }
    ParlexSearchSnapFaceInfo record(Piclab *tile) const { return m_mapPiclabInfo.value(tile); }
    int sortType() const { return m_nSortType; }
    KtPageToolView *pageTool() const { return widgetPageTool; }
    PromptWidget *prompt() const { return pageTipWidget; }
    QPushButton *trackButton() const { return trackPushButton; }
    QPushButton *selectButton() const { return selectPushButton; }
    bool isShowingResults() const;
    // The results waiting for a search under way.
    WaitingState *searchWait() const { return m_pSearchWait; }

    void retranslateTexts() override;

public slots:
    void on_sequencePushButton_clicked();
    void on_similarityPushButton_clicked();
    void on_selectPushButton_clicked();
    void on_trackPushButton_clicked();
    void slotGoToPage(int pageNum, int pageSize);
    void slotSelectPicChanged(bool checked);
    void slotPicWidgetClear();
    void clearFlowLayout();

signals:
    void signalGoToPage(int pageNum, int pageSize);
    void tileClicked(Piclab *tile);
    void addPersonRequested(const QString &picturePath);
    void trackRequested(const QList<Piclab *> &tiles);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void sortAndShow(int type);
    void showPage(int pageNum, int pageSize);

    QPushButton *sequencePushButton = nullptr;
    QPushButton *similarityPushButton = nullptr;
    QPushButton *selectPushButton = nullptr;
    QPushButton *trackPushButton = nullptr;
    QPushButton *exportPushButton = nullptr;
    QStackedWidget *stackedWidgetTable = nullptr;
    KtFlowView *pageSearchResultWidget = nullptr;
    PromptWidget *pageTipWidget = nullptr;
    KtPageToolView *widgetPageTool = nullptr;
    KtLoaddingWidget *m_pLoaddingWidget = nullptr;
    WaitingState *m_pSearchWait = nullptr;
    quint64 m_nSearchTicket = 0;

    QMap<Piclab *, ParlexSearchSnapFaceInfo> m_mapPiclabInfo;
    QList<Piclab *> m_listCheckedPiclab;
    // Every tile in the order shown: the current sort, descending types already reversed.
    QList<Piclab *> m_listShownOrder;
    int m_nSortType = TimeAscending;
    bool m_bPlatformSearch = true;
    int m_nTotal = 0;
};
