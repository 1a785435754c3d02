#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/face/search/FaceSearchResultView.h"
#include "pages/face/search/PlatformFaceSearchLeftWidget.h"

#include "platform/parlex/generated/ParlexFace.h"

class FaceSearchController;
class FaceSearchDetailPanel;
class FormAddPersonInfo;
class GisMapTrackReplayDialog;
class Piclab;
class PlatformFaceUpdateWidget;

// The result side of the face search page: the search run (FaceSearchController), the result
// tiles (FaceSearchResultView) and the detail of the clicked result (FaceSearchDetailPanel).
// The page's Search button packs a request in the conditions panel every time: while a search
// runs the request stops it.
class PlatformFaceSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    using SortType = FaceSearchResultView::SortType;

    explicit PlatformFaceSearchWidget(QWidget *parent = nullptr);
    ~PlatformFaceSearchWidget() override;

    void setTipsWidget(BaseWidget *widget) { m_pTipsWidget = widget; }
    void resetParam();
    // A new sample picture: the search running is given up and nothing of the earlier
    // results or detail stays, so that none reads as a match of the new picture.
    void clearForNewPicture();

    FaceSearchController *controller() const { return m_pController; }
    FaceSearchResultView *resultView() const { return m_pResultView; }
    FaceSearchDetailPanel *detailPanel() const { return m_pDetailPanel; }
    Piclab *currentTile() const { return m_pCurrentPiclab; }
    GisMapTrackReplayDialog *trackReplayDialog() const { return m_pTrackReplayDialog; }
    PlatformFaceUpdateWidget *faceUpdateWidget() const { return m_pFaceUpdateWidget; }

    void doBeforeClose() override;

public slots:
    void slotReqPackFinished(bool ret, const PlatformFaceSearchLeftWidget::IAUSearchParam &param,
                             const ParlexSearchSnapFaceRequestMessage &req);
    void slotShowTips(bool error, QString info);
    void slotAddPersonInfo(const QString &picPath);
    void slotPersonDeleted();
    void slotTrack(const QList<Piclab *> &tiles);

signals:
    void signalReSearch();
    void searchByPic(QString path);
    void signalGoToPage(int pageNum, int pageSize);
    void signalStartAnimation(bool start);
    void searchBtnTextChanged(QString text);

private:
    void showTip(const QString &text, int kind);
    void clearLastResult();
    void slotTileClicked(Piclab *tile);
    void slotSearchingChanged(bool searching);

    FaceSearchController *m_pController = nullptr;
    FaceSearchResultView *m_pResultView = nullptr;
    FaceSearchDetailPanel *m_pDetailPanel = nullptr;
    FormAddPersonInfo *m_pAddPersonDialog = nullptr;
    GisMapTrackReplayDialog *m_pTrackReplayDialog = nullptr;
    PlatformFaceUpdateWidget *m_pFaceUpdateWidget = nullptr;
    Piclab *m_pCurrentPiclab = nullptr;
    BaseWidget *m_pTipsWidget = nullptr;
};
