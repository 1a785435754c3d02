#pragma once

#include "app/settings/AppConfigRecords.h"
#include "media/livepage/LiveVideoPage.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include <QList>
#include <QRect>
#include <QVector>

class CompareWidget;
class DeviceWidget;
class FaceCompareIntake;
class FormVideoPlayer;
class PreviewResultQueue;
class IntelligentSnapConfigWidget;
class IntelligentSnapWidget;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolBox;
class QVBoxLayout;
class StatisticalDataWidget;

// The real-time intelligent preview (function id 23): the intelligent cameras play in a video
// grid; beside it a face tab with the comparison cards of these cameras and a statistics tab
// with the day's snapshot figures; under it a strip of the latest person and vehicle
// snapshots. The snapshot settings (which cameras, which kinds) are the user's, kept in the
// settings and applied at once. Pictures come from the face-analysis servers through the
// shared comparison intake, which owns the copies of the results while their downloads run.
// Results that come while the page is hidden (another tab) are kept, the newest of each kind
// as many as its list holds, and fetched when it is shown again, in the order they came.
class IntelligentPreview : public LiveVideoPage
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 23;

    explicit IntelligentPreview(QWidget *parent = nullptr);
    ~IntelligentPreview() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }
    void doBeforeClose() override;

    void processCompareNotify(const ParlexCompareNotifyMessage &notify);
    void processCompareResult(const SnapComparesMessage &result);
    // Queues a finished result; the tiles and cards go up one per turn of the event loop, so
    // that a burst of finished downloads never holds the interface.
    void showCompareResult(const SnapComparesMessage &result);
    // Puts up the tile or card of one finished result at once.
    void showCompareResultNow(const SnapComparesMessage &result);
    int waitingResults() const;
    // Results kept while the page is hidden, oldest first.
    const QList<SnapComparesMessage> &missedWhileHidden() const { return m_listMissed; }
    // How many results of a snapshot type its list shows (the cards, the strip's rows).
    static int shownAtMost(int snapshotType);

    const IntelligentSnapConfigParam &snapConfig() const { return m_objSnapParam; }
    FaceCompareIntake *intake() const { return m_pIntake; }
    CompareWidget *compareWidget() const { return m_ui.widgetCompare; }
    IntelligentSnapWidget *snapWidget() const { return m_ui.widgetSnapShot; }
    StatisticalDataWidget *statisticsWidget() const { return m_ui.widgetStatisicalData; }
    IntelligentSnapConfigWidget *configDialog() const { return m_pConfigWidget; }
    QCheckBox *stopRefreshBox() const { return m_ui.stopRefreshCheckBox; }
    QStackedWidget *stackedWidget() const { return m_ui.stackedWidget; }
    QPushButton *faceButton() const { return m_ui.pushButtonFace; }
    QPushButton *statisticsButton() const { return m_ui.pushButtonStatisical; }
    QWidget *mainWidget() const { return m_ui.widgetMain; }
    QHBoxLayout *pageLayout() const { return m_ui.horizontalLayout; }
    FormVideoPlayer *videoPlayer() const { return m_ui.VideoPlayWidget; }
    DeviceWidget *deviceWidget() const { return m_ui.pageDevice; }

public slots:
    void slot_OpenSnapConfigWidget();
    void slot_FullScreenHandle(bool fullscreen);
    void slot_snapConfigParam(IntelligentSnapConfigParam param);
    void slot_CompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys);
    void slot_switchTabWidget(QAbstractButton *button);
    void slot_Search(QString url);

protected:
    void takeTransEvent(FileTransStateEvent *event) override;
    // Back on the page: the results that came while it was hidden are fetched.
    void showEvent(QShowEvent *event) override;

private:
    // The list a snapshot type goes to: 0 the cards, 2 the persons' row, 4 the vehicles'.
    static int listOf(int snapshotType);
    void setupForm();
    void initConnections();
    void restoreLastSaveInfo();

    struct Ui
    {
        QHBoxLayout *horizontalLayout = nullptr;
        QToolBox *toolBox = nullptr;
        DeviceWidget *pageDevice = nullptr;
        QWidget *widgetMain = nullptr;
        FormVideoPlayer *VideoPlayWidget = nullptr;
        QPushButton *pushButtonFace = nullptr;
        QPushButton *pushButtonStatisical = nullptr;
        QFrame *line = nullptr;
        QStackedWidget *stackedWidget = nullptr;
        CompareWidget *widgetCompare = nullptr;
        QCheckBox *stopRefreshCheckBox = nullptr;
        StatisticalDataWidget *widgetStatisicalData = nullptr;
        IntelligentSnapWidget *widgetSnapShot = nullptr;
    };
    Ui m_ui;
    QButtonGroup *m_pTabGroup = nullptr;
    IntelligentSnapConfigWidget *m_pConfigWidget = nullptr;
    QRect m_objNormalGeometry;
    IntelligentSnapConfigParam m_objSnapParam;
    FaceCompareIntake *m_pIntake = nullptr;
    PreviewResultQueue *m_pWaiting = nullptr;
    QList<SnapComparesMessage> m_listMissed;
};
