#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/face/attrsearch/FormExportSet.h"
#include "pages/face/attrsearch/FormFieldedBigImageWidget.h"
#include "pages/face/search/FaceSearchTypes.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

class FileTransStateEvent;
class KtFlowView;
class KtLoaddingWidget;
class KtPageToolView;
class KtTreeView;
class Piclab;
class PromptWidget;
class WaitingState;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QxtSpanSlider;

// The attribute search page: snapshots of the checked cameras within a time range, filtered by
// person category and up to ten property ranges. The platform pushes the requested page; each
// result's face picture is fetched and becomes a tile, and the page's tiles show newest first
// once the page is complete (at most 6000 results are paged through). A clicked tile shows its
// scene picture and values in the detail panel, the picture browser shows it large with the
// faces found in it, and the export writes every result to workbooks.
class FormPersonFielded : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 44;
    static constexpr int kSearchTimeoutMs = 50000;
    static const QString kUnloadedPicture;

    explicit FormPersonFielded(QWidget *parent = nullptr);
    ~FormPersonFielded() override;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Checks the channels and groups them by analysis server (0 grouped, 1 nothing checked,
    // 2 no analysis server, 3 too slow).
    int getIAUAndChannelsSelected();
    // The conditions of the form (the channels of the last check).
    ST_MSGQueryCategoricalPropertyFaceReq buildConditions() const;
    void startAnimation();
    void stopAnimation();
    void setConditionsEnabled(bool on);
    void clearTiles();
    void clearPendingDownloads();
    void showResults();
    // Replaces the channel grouping (tests).
    void setChannelGrouper(std::function<int(const QVector<Node> &, IAUChannelMap &)> grouper)
    {
        m_grouper = std::move(grouper);
    }

    // For tests.
    QxtSpanSlider *slider(int row) const { return m_sliders.value(row); }
    QCheckBox *rangeBox(int row) const { return m_rangeBoxes.value(row); }
    QPushButton *queryButton() const { return pushButtonQuery; }
    QPushButton *exportButton() const { return pushButtonExport; }
    KtFlowView *flowView() const { return stackedLayoutWidget; }
    KtPageToolView *pageTool() const { return widgetPageTool; }
    WaitingState *searchWait() const { return m_pSearchWait; }
    KtTreeView *deviceTree() const { return treeViewDevice; }
    QList<Piclab *> tiles() const { return m_tiles.keys(); }
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo recordOf(Piclab *tile) const
    {
        return m_tiles.value(tile);
    }
    const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &selectedRecord() const
    {
        return m_selected;
    }
    const ST_MSGQueryCategoricalPropertyFaceReq &lastQuery() const { return m_lastQuery; }
    QList<int> pendingTaskIds() const { return m_pending.keys(); }
    int detailTaskId() const { return m_nDetailTaskId; }
    bool isSearching() const { return m_bSearching; }
    int total() const { return m_ntotal; }
    QLabel *detailValue(const QString &objectName) const;
    FormExportSet *exportDialog() const { return m_pExportDialog; }
    FormFieldedBigImageWidget *browser() const { return m_pBrowser; }
    QDateTimeEdit *beginEdit() const { return dateTimeEditBegin; }
    QDateTimeEdit *endEdit() const { return dateTimeEditEnd; }

public slots:
    void on_pushButtonQuery_clicked();
    void on_pushButtonReset_clicked();
    void on_pushButtonExport_clicked();
    void on_pushButtonMoreCondition_clicked(bool checked);
    void slotGoToPage(int pageNum, int pageSize);
    void slotSearchOutTime();
    void slotAdjustDatetime(const QDateTime &datetime);
    void slotDeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    void slotSliderValueChanged(int);
    void slot_processQueryCategoricalPropertyFaceNotify(
            ST_MSGQueryCategoricalPropertyFaceNotifyList list, int total, bool endFlag);
    void slotShowPicLab(Piclab *lab);
    void slot_showBigPicBrowser();
    void slotSetExportTips(const QString &context, int messageType);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doBeforeClose() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void initSliders();
    void setTexts();
    void fillDeviceTree();
    void queryPage(int pageNum, int pageSize);
    void startQuery(ParlexQueryCategoricalPropertyFaceRequestMessage req);
    void searchSnapFaceFromCMU(ParlexQueryCategoricalPropertyFaceRequestMessage &req);
    void resetResults();
    void clearDetail();
    void updatePageTool(int pageCount, int total);
    void downloadPic(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record);
    void downloadScenePic(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record);
    void processPicDownloadEvent(const FileTransStateEvent *e);
    void slotAddWidget(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record, bool failed);
    void afterStopSearch(int total);
    void showDetail(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record, bool failed);
    void placeBrowserButton();
    void layoutPagerNote();
    void setConditionWidgetsEnabled(bool on);
    void showCheckTip(int check);
    int temperatureUnit() const;

    // Form.
    QDateTimeEdit *dateTimeEditBegin = nullptr;
    QDateTimeEdit *dateTimeEditEnd = nullptr;
    QLabel *labelTime = nullptr;
    QLabel *labelDeviceTree = nullptr;
    KtTreeView *treeViewDevice = nullptr;
    QCheckBox *checkBoxStranger = nullptr;
    QCheckBox *checkBoxRegistrar = nullptr;
    QCheckBox *checkBoxFilteredPerson = nullptr;
    QLabel *labelMoreCondition = nullptr;
    QPushButton *pushButtonMoreCondition = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVector<QCheckBox *> m_rangeBoxes;
    QVector<QxtSpanSlider *> m_sliders;
    QVector<bool> m_sliderMoved;
    QPushButton *pushButtonReset = nullptr;
    QPushButton *pushButtonQuery = nullptr;
    QLabel *labelResult = nullptr;
    QLabel *labelSearchResult = nullptr;
    QPushButton *pushButtonExport = nullptr;
    QStackedWidget *stackedWidgetTable = nullptr;
    WaitingState *m_pSearchWait = nullptr; ///< the results waiting for a search
    quint64 m_nSearchTicket = 0;
    KtFlowView *stackedLayoutWidget = nullptr;
    PromptWidget *tipWidget = nullptr;
    KtPageToolView *widgetPageTool = nullptr;
    QLabel *m_pPagerNote = nullptr;
    QLabel *labelDetailInfo = nullptr;
    QLabel *labelBigPixmap = nullptr;
    QPushButton *m_picBrowserBtn = nullptr;
    QVector<QPair<QLabel *, QLabel *>> m_detailRows;

    // State.
    QTimer m_searchTimer;
    KtLoaddingWidget *m_pLoading = nullptr;
    IAUChannelMap m_channelMap;
    std::function<int(const QVector<Node> &, IAUChannelMap &)> m_grouper;
    bool m_bSearching = false;
    bool m_bAccepting = false;
    bool m_bExporting = false;
    bool m_bEndFlag = false;
    int m_ntotal = -99999;
    int m_nsuccess = 0;
    int m_nfail = 0;
    int m_nCurPage = 1;
    int m_nPageSize = 50;
    ST_MSGQueryCategoricalPropertyFaceReq m_lastQuery;
    QMap<Piclab *, ST_MSGQueryCategoricalPropertyFaceNotifyInfo> m_tiles;
    QHash<int, ST_MSGQueryCategoricalPropertyFaceNotifyInfo> m_pending;
    Piclab *m_pCurrentTile = nullptr;
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo m_selected;
    int m_nDetailTaskId = -1;
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo m_detailRecord;
    QPointer<FormExportSet> m_pExportDialog;
    QPointer<FormFieldedBigImageWidget> m_pBrowser;
};
