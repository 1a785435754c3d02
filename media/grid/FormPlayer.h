/*
 * Declares the widget that ties one page's video windows to the controls around them. Commands
 * come in through the slots and inline setters, and results and requests go out through the
 * signals, which carry window ids, channel ids or times rather than window pointers. Split mode,
 * maximised window and full screen are kept as separate members, so code that changes one has to
 * consider the others. The tour is split in two: m_scanPlan holds what to show and for how long,
 * and m_pTourThread steps through it and can be null.
 */
#pragma once

#include "media/grid/GridTourThread.h"
#include "media/layouts/LayoutScanPlan.h"
#include "media/window/PlayCtrlParam.h"
#include "media/window/PlayerType.h"

#include "app/ui/BaseWidget.h"
#include "serverlink/playback/RecordList.h"
#include "widgets/layout/KtLayoutInfo.h"

#include "platform/parlex/generated/ParlexAlarms.h"

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QVector>

// Pointers and QPointer members need only these forward declarations. Code that calls into the
// windows, the factory or the timer has to include their headers itself.
class liveviewOperatorWinWidget;
class PictureFlow;
class QTimer;
class VideoSubWin;
class VideoSubWinFactory;

// The grid of video windows of one page: up to 64 windows of the page's kind placed by the
// split mode, one of them maximised on request, the whole grid in full screen, the channel
// tour of a saved layout, keyboard shortcuts and short messages over the grid. The windows
// and what happens in them belong to the grid's window factory.
class FormPlayer : public BaseWidget
{
    Q_OBJECT
public:
    // Upper bound for setWindowCount() and the default of m_nWindowCount. The int(WindowCount)
    // cast there makes a temporary, so qBound's reference parameter does not need an out-of-class
    // definition of this constant before C++17.
    static constexpr int WindowCount = 64;

    explicit FormPlayer(QWidget *parent = nullptr);
    ~FormPlayer() override;

    void initForm() override;
    void doCancel() override;
    QVector<QPair<int, int>> getWindowChannels() override;
    int getSplitMode() override { return m_nSplitMode; }
    void doBeforeClose() override;
    void retranslateTexts() override { }
    void doAfterWidgetShow() override { }
    void doAfterWidgetHide() override { }
    void doConfirm() override { }

    bool isFullScreen() const { return m_bFullScreen; }
    void setFullScreen(bool full);
    void setFunctionWidget(int functionId) { m_nFunctionId = functionId; }
    int functionWidget() const { return m_nFunctionId; }
    // Stores the number alone: no window is moved and no signal is sent by this call, and
    // getSplitMode() reports the new mode at once.
    void setSplitModeValue(int mode) { m_nSplitMode = mode; }
    // Windows the grid creates on its first initForm (at most WindowCount).
    void setWindowCount(int count) { m_nWindowCount = qBound(1, count, int(WindowCount)); }
    // This flag and the next are only stored. Setting them does not change a grid that is already
    // in full screen.
    void setInPlaceFullScreen(bool inPlace) { m_bInPlaceFullScreen = inPlace; }
    void setFullScreenBlocked(bool blocked) { m_bFullScreenBlocked = blocked; }
    VideoSubWin *getSubWin(int windowId) const;
    PictureFlow *getPictureFlow();
    VideoSubWinFactory *factory() const { return m_pFactory; }
    // Null when no tour object exists or it has been deleted, so callers test the result before
    // using it.
    GridTourThread *tourThread() const { return m_pTourThread; }
    bool isMaximized() const { return m_bMaximized; }
    // Means something only together with isMaximized(): the id starts at 0, which by itself does
    // not tell whether a window is maximised.
    int maximizedWinId() const { return m_nMaxWinId; }
    // A reference to the live map, not a snapshot: a caller that needs the old rectangles across a
    // layout change has to copy them first. tourChannels() below returns by value.
    const QMap<int, QRect> &windowRects() const { return m_mapWindowRects; }
    QMap<int, QVector<int>> tourChannels() const { return m_scanPlan.channelsByWindow(); }
    int tourPollingTime() const { return m_scanPlan.dwell(); }

    void setLayoutWithChannels(int mode, const QVector<QPair<int, int>> &pairs);
    void setLayoutWithChannelsChecked(int mode, const QVector<QPair<int, int>> &pairs, bool start,
                                      int pollingTime);
    /// Window count of a split mode as the grid hands out its pairs.
    static int pairCountOfMode(int mode);

signals:
    // Emitted with the type alone, the signal carries true for p_bClearState and false for
    // p_bWriteLog.
    void stopAllPlayerVideo(PlayerType type, bool p_bClearState = true, bool p_bWriteLog = false);
    void continuePlay(bool alarm);
    void pause(bool alarm);
    // ulong is 32 bits wide on Windows and 64 bits on 64-bit Linux, so a time sent through this
    // signal has to fit 32 bits to arrive unchanged on both.
    void locateTime(int winId, ulong time, ulong begin, ulong end);
    void dragTime(ulong time);
    void frameForward(bool flag);
    void speedPlay(int speed, bool alarm);
    void restorePlay();
    void refreshCtrlState(int state);
    void resetSpeed();
    void happenError(int code);
    void readFileFinish();
    void hideWnd();
    void showWnd();
    void sendMousePos(int y);
    void fullScreen();
    void snapshoot();
    void ctrlRecord();
    void refreshTimeFrame(int a, int b, int c, int d);
    void mouseMoveTitle();
    void volume(int value);
    void sendOpenFileMode(int mode);
    void changeStream(int streamId, int channelId, bool writeLog);
    void startPlay(QVector<int> channels, bool writeLog);
    void stopPlay(QVector<int> channels);
    void doubleClickedPlay(int channelId, bool writeLog);
    void playWndVideo(int winId, int channelId, int type, QString currTime, QString beginTime,
                      QString endTime, int p_nStreamId);
    void sendSelectedLayout(QVector<QPair<int, int>> layout, bool clearScan);
    void refreshScanButtonState(bool touring, int pollingTime);
    void playbackTime(ulong begin, ulong end);
    void saveCurrentLayout(int mode, QString name);
    void saveLayoutResult(int error);
    void fisheyeOpen(int winId);
    void fisheyeClose(int winId);
    void fisheyeLayoutChanged(int a, int b);
    void fisheyeMountTypeChanged(int a, int b);
    void showFisheyeMode(bool show, int mode);
    void fisheyeExpand(int winId);
    void fisheyeStatus(bool on);
    void deleteChannel(QVector<int> channels);
    void closeAll();
    // Hides QWidget::close() by name: calling close() without an argument on a FormPlayer does not
    // compile, and closing the widget itself takes the qualified QWidget::close().
    void close(int winId);
    void moveNavigatiomWidget();
    void winSelected(QString channelUid);
    void addUsedChannel(QVector<int> channels);
    // Over a queued connection this works only if Qt's meta type system knows QVector<RecordList>,
    // because the arguments are copied into an event.
    void addRecordData(ulong currTime, QVector<RecordList> records);
    void noRecordData(QString channelUid);
    void updateCurTime(bool locate, int time);
    void queryError(QString error, QString channelUid);
    void alarmNotify(int channelId);
    void lockscreen();
    void stop(PlayCtrlParam param);
    void openTemperatureCurve(int channelID);
    void closeTemperatureCurve(int channelID);
    void initSuccess(int count);
    void ctrlTalkOpenSuccess(bool bTalk);
    void sendUserNotifyEnd();

public slots:
    // Connections to this slot are accepted and have no effect.
    void slot_zoom() { }
    void slot_setLayout(int p_nLayoutModel);
    void slot_setCurWndPos();
    void slot_setFullScreen(bool p_bFullScreen);
    void slot_handleDoubleClickWinEvent(int winId);
    void slot_handleWndMax(int p_nWinID, bool p_bHasWinBig);
    void slot_sendSelectedLayout(QVector<LayoutinfoStruct> p_vecChannel, int p_nLayoutMode,
                                 int p_nPollingTime);
    void slot_clearLayoutData();
    void slot_receiveServer(liveviewOperatorWinWidget *p_pObjServer);
    void slot_stopScanThread(int p_nWinId, int p_nChannelId);
    void slot_stopScanThreadCount(int p_nCount, bool p_bWndCount, QVector<int> p_vecChannelId);
    void slot_startScan(bool p_bStart);
    void slot_upLoop();
    void slot_downLoop();
    void slot_isConnectServerFailed(bool p_bIsFailed);
    void slot_saveCurrentLayout(QString p_strLayoutName);
    void slot_browseRecord(ulong p_ulTime);
    void slot_moveNavigatiomWidget();
    void slot_stopAllPlayer();
    void slot_alarmNotifyReceived(ParlexAlarmMessage alarmMessage, int count);
    void slot_3dPtzEnable(int channelId, bool bFlag);
    void slot_sendWarning(QString p_strText);
    void slot_snapshotTaken(bool ok, QString path);
    void slot_startFourEye();
    void slot_cpuTooHighPrompt();
    void slot_windowSelect(QString channelUid);
    void slot_startFishEye();
    void slot_userNotifyStopAllPlayer();

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void toggleMaximized(int winId);
    void layoutWindows(const QRect &area);
    void refreshTour();
    void stopTour();
    bool handleShortcut(QKeyEvent *event);

    VideoSubWinFactory *m_pFactory = nullptr;
    QMap<int, QRect> m_mapWindowRects;
    QVector<LayoutinfoStruct> m_vecLayoutWindows;
    // The layout's channels per window and its dwell; the tour thread runs this plan.
    LayoutScanPlan m_scanPlan;
    // QPointer turns null by itself when the object is deleted elsewhere, so each use needs a null
    // test. The same holds for m_pPictureFlow.
    QPointer<GridTourThread> m_pTourThread;
    int m_nSplitMode = 0;
    // Stays -1 until setFunctionWidget() is called.
    int m_nFunctionId = -1;
    // Kept within 1 to 64 by setWindowCount(): a request for 0 is stored as 1, and one for 100 as
    // 64.
    int m_nWindowCount = WindowCount;
    int m_nMaxWinId = 0;
    bool m_bMaximized = false;
    bool m_bFullScreen = false;
    bool m_bFirstShow = true;
    // A default QRect is a null rectangle, so isNull() tells whether a geometry has been stored
    // yet.
    QRect m_rectSaved;
    QPointer<PictureFlow> m_pPictureFlow;
    bool m_bInPlaceFullScreen = false;
    bool m_bFullScreenBlocked = false;
    QTimer *m_pNotifyTimer = nullptr;
    // Keeping the handles lets one connection be cut without touching the others between the same
    // objects. A default handle tests false, which tells that nothing was connected.
    QMetaObject::Connection m_alarmConnection;
    QMetaObject::Connection m_tourConnection;
};
