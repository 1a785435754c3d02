#pragma once

#include "media/window/PlayCtrlParam.h"
#include "media/window/PlayerType.h"

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexCore.h"
#include "platform/parlex/generated/ParlexDevices.h"

#include <QMap>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <memory>

class FormPlayRect;
class KtLoaddingWidget;
class QLabel;
class QMenu;
class QTimer;
class QVBoxLayout;
class StreamInfoTextWidget;
class videoTitleWidget;

// Base of every video window. One window shows one stream in its play rectangle, whose native
// window the player library draws into; every overlay (title strip, stream information,
// snapshot path, zoom rectangle) is a frameless top-level tool window moved over it in screen
// coordinates. The window keeps the play state of its stream, turns player events into what
// the operator sees, and reports the operator's actions by signals to its factory and page.
//
// Play states: 0 abnormal end, 1 stopped (initial), 2 connecting, 3 playing, 4 failed,
// 5 paused, 6 like 7, 7 stepping, 8 speed play; above 8 kept without a visible change.
class VideoSubWin : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int TitleHeight = 30;
    static constexpr int StreamInfoHeight = 40;
    static constexpr int MinBitRateWidth = 300;
    static constexpr int DefaultSnapshotMs = 10000;
    static constexpr int ErrNoDecodeCapacity = -10002;
    static constexpr int ErrOpenFailed = -10003;

    explicit VideoSubWin(QWidget *parent = nullptr);
    ~VideoSubWin() override;

    int getWinId() const { return m_nWinId; }
    void setWinId(int id) { m_nWinId = id; }
    int getPlayState() const { return m_nPlayState; }
    void setPlayState(int state) { m_nPlayState = state; }
    int getChannelId() const { return m_nChannelId; }
    int getChannelState() const { return m_nChannelState; }
    bool isSelected() const { return m_bSelected; }
    bool isAudioOpen() const { return m_bAudioOpen; }
    void setAudioOpen(bool v) { m_bAudioOpen = v; }
    bool isTitleShown() const { return m_bShowTitle; }
    void setTitleShown(bool v) { m_bShowTitle = v; }
    bool isStreamInfoShown() const { return m_bStreamInfo; }
    void setStreamInfoShown(bool v) { m_bStreamInfo = v; }
    bool isStretched() const { return m_bStretched; }
    void setStretched(bool v) { m_bStretched = v; }
    bool isFishEyeOpen() const { return m_bFishEye; }
    void setFishEyeOpen(bool v) { m_bFishEye = v; }
    bool isFourEyeOpen() const { return m_bFourEye; }
    void setFourEyeOpen(bool v) { m_bFourEye = v; }
    int getFishEyeMountMode() const { return m_nFishEyeMountMode; }
    void setFishEyeMountMode(int v) { m_nFishEyeMountMode = v; }
    int getFishEyeDisplayMode() const { return m_nFishEyeDisplayMode; }
    void setFishEyeDisplayMode(int v) { m_nFishEyeDisplayMode = v; }
    int getFourEyeDisplayMode() const { return m_nFourEyeDisplayMode; }
    void setFourEyeDisplayMode(int v) { m_nFourEyeDisplayMode = v; }
    bool isAutoCruise() const { return m_bAutoCruise; }
    void setAutoCruise(bool v) { m_bAutoCruise = v; }
    bool isTemperatureCurveShown() const { return m_bTemperatureCurve; }
    void setTemperatureCurveShown(bool v) { m_bTemperatureCurve = v; }
    bool isZoomSelecting() const { return m_bZoomSelecting; }
    void setZoomSelecting(bool v) { m_bZoomSelecting = v; }
    void setZoomRectDrawn(bool v) { m_bZoomRectDrawn = v; }
    bool is3DSupported() const { return m_b3DPossible; }
    void set3DSupported(bool v);
    bool is3DOpen() const { return m_b3DOpen; }
    void set3DOpen(bool v) { m_b3DOpen = v; }
    bool isTalkSupported() const { return m_bTalkSupported; }
    QString getPlaySource() const { return m_strPlaySource; }
    void setPlaySource(const QString &source) { m_strPlaySource = source; }
    bool isContinuousSnapshotting() const { return m_bContinuousSnapshot; }
    void setContinuousSnapshotFlag(bool v) { m_bContinuousSnapshot = v; }
    FormPlayRect *getPlayRect() const { return m_pPlayRect; }
    int zoomRectWidth() const { return m_rectZoom.width(); }
    QRect zoomRect() const { return m_rectZoom; }
    bool isZoomed() const { return m_bZoomed; }
    bool isInUse() const { return m_bInUse; }
    void setInUse(bool v) { m_bInUse = v; }
    bool isZoomAllowed() const { return m_bZoomAllowed; }
    void setZoomAllowed(bool v) { m_bZoomAllowed = v; }
    int getStreamType() const { return m_nStreamType; }
    int getSplitMode() override { return m_nSplitMode; }
    QString getTitleText() const { return m_strTitleText; }
    QString getErrorText() const { return m_strErrorText; }
    int pendingRequestHandle() const { return m_nPendingRequest; }
    void setStreamValues(int bitRate, int width, int height, int frameRate, int codecType);
    int getBitRate() const { return m_nBitRate; }
    int getVideoWidth() const { return m_nWidth; }
    int getVideoHeight() const { return m_nHeight; }
    int getFrameRate() const { return m_nFrameRate; }
    int getCodecType() const { return m_nCodecType; }

    videoTitleWidget *titleWidget() const { return m_pTitleWidget; }
    StreamInfoTextWidget *streamInfoWidget() const { return m_pStreamInfo; }
    QLabel *errorLabel() const { return m_pErrorLabel; }
    QLabel *snapshotPathLabel() const { return m_pSnapshotPathLabel; }
    KtLoaddingWidget *loadingWidget() const { return m_pLoading; }
    QTimer *snapshotTimer() const { return m_pSnapshotTimer; }

    qint64 getPlayRectWndHandle();
    void setPlayRectUpdatesEnabled(bool enabled);
    void setTitleText(const QString &text);
    void setTitleAudioState(bool on);
    void setTitleIntercomState(bool on);
    void setTitleRecordState(bool on);
    void setTitleAudioEnabled(bool enabled);
    void setTitleIntercomEnabled(bool enabled);
    void setTitleRecordEnabled(bool enabled);
    void showErrorCode(const int &code);
    void showErrorText(const QString &text);
    void hideErrorLabel();
    void hideStreamInfo();
    void hideLoading();
    void refreshOverlays();
    void stopPlay(const int &kind, const bool &keep);
    void placeAndShow(const QRect &rect);
    static QRect playAreaRect(QWidget *window);
    static QRect geometryRect(QWidget *window);
    void setChannelId(const int &id);
    void startContinuousSnapshot();
    void stopContinuousSnapshot();
    void updateStreamInfo(int streamId);
    void positionTitle();
    void positionStreamInfo();
    void popupContextMenu(QMouseEvent *event);
    void emitPlayAllFileVideo(QVector<int> channels, bool flag);
    void emitDrawVideoFlag(bool flag);

    void initForm() override;
    void doAfterWidgetShow() override;

    virtual void setSelected(bool selected);
    virtual void setWinVisible(bool visible);
    /// Also reached by name from the player manager (a decoder busy result).
    Q_INVOKABLE virtual bool refreshPlayStatus(const int &state, const int &error);
    virtual void stopVideo();
    virtual void stopReconnectTimer() { }
    virtual void startReconnectTimer() { }
    virtual void setMarked(const bool &) { }
    virtual bool isMarked() { return false; }
    virtual void resetWindowState();
    virtual void setStreamType(const int &) { }
    virtual void setTalkState(const bool &) { }
    virtual void onAudioStateChanged(const bool &) { }
    virtual void setRecordState(const bool &) { }
    virtual void setContinuousSnapshotState(const bool &) { }
    virtual bool isPlayable(const QString &source);
    virtual void setConnectionBroken(const bool &) { }
    virtual bool isConnectionBroken() { return false; }
    virtual void setLocateSequence(const int &) { }
    virtual void clearRecordTimes() { }
    // The window's channel recorded nothing in the time asked about (playback windows).
    virtual void showNoRecordInRange() { }
    virtual void clearPlaySource() { }
    virtual void setRecordSegments(QVector<QPair<uint, uint>>) { }
    virtual void setRecordRange(bool, bool, bool, ulong, QVector<QPair<uint, uint>>) { }
    virtual bool isInRecordRange(const ulong &) { return false; }
    virtual bool isTalking() { return false; }
    virtual bool isRecording() { return false; }
    virtual void setStretchChecked(const bool &) { }
    virtual void resetPlayTime() { }
    virtual void startAlarmRectTimer() { }
    virtual void popupAlarmMaximize() { }
    virtual void switchMaximizedStream(const bool &) { }
    virtual void setFullScreenState(int) { }
    virtual void setReconnecting(const bool &) { }
    virtual void applyPlayError(const int &, const int &) { }
    virtual void setLayoutRects(const QMap<int, QRect> &) { }
    virtual void placeSideIcon() { }
    virtual void hideSideIcon() { }
    virtual void showSnapshotPath(const char *path);

public slots:
    virtual void slot_changeFishEyeMountMode(int) { }
    virtual void slot_changeFishEyeDisplayMode(int, int) { }
    virtual void slot_changeFourEyeMode(int) { }
    virtual void slot_sendAutoCurise(bool) { }
    virtual void slot_start3D() { }
    virtual void slot_Record() { }
    virtual void slot_startAudio() { }
    virtual void slot_intercom() { }
    virtual void slot_reConnect() { }
    virtual void slot_snapshoot() { }
    virtual void slot_close();
    virtual void slot_signalDeviceInfoChanged(ParlexDevice device, ParlexOperatorType kind);
    virtual void slot_closeTemperatureCurve(int) { }

    void slot_setLayoutMode(int p_nLayoutMode);
    void slot_continuouslySnapshootTimer();
    void slot_hardwareAcceleration();
    void slot_hideSnapShootPathLabel();
    void slot_stretch();
    void slot_defultRatio();
    void slot_restoreWindow();

signals:
    void selectWindow(int winId);
    void doubleclicked(int winId);
    void handleWndMax(int winId, bool max);
    void fullScreen();
    void restoreVideo();
    void zoomIn(int left, int top, int width, int height);
    void videoStretch(int winId, bool stretch);
    void showNoVideoWidget(QString name);
    void changeDrawVideoFlag(int winId, bool draw);
    void playerRefresh(bool flag, int winId);
    void initSuccess();
    void mouseWheelCtrlSize(int winId, double angle, QPoint delta, QPoint pos);
    void play(PlayCtrlParam param);
    void stop(PlayCtrlParam param);
    void changeStream(PlayCtrlParam param);
    void stopAllPlayerVideo(PlayerType type, bool p_bClearState = true, bool p_bWriteLog = false);
    void closeAll();
    void close(int winId);
    void playAllFileVideo(int winId, QVector<int> channels, bool flag);
    void reconnect(int window, int channel, int stream);
    void isConnectServerFailed(bool failed);
    void sendPlayStatus(int state);
    void stopScanThreadCount(int winId, bool stop, QVector<int> channels);
    void setDecodeMode(int mode);
    void happenError(int code);
    void sendWarning(QString text);
    void playbackTime(ulong begin, ulong end);
    void speedPlay(int winId, int speed);
    void pauseVideo(int winId);
    void locateTime(int winId, ulong a, ulong b, ulong c);
    void isSkipTime(int winId, int seconds);
    void readFileFinish();
    void refreshCurTime();
    void snapshoot();
    void continuitySnapshoot();
    void clearContinuitySnapshootState();
    void playAudio(int winId, bool on);
    void ctrlTalk(int winId, bool on);
    void ctrlRecord(int winId, bool on);
    void signal_start3D(int p_nWinID, QVector<int> vt);
    void openTemperatureCurve(int channelID);
    void startFourEye();
    void closeFourEye(int p_nWinID = -1);
    void sendFourEyeDisplayMode(int mode);
    void sendAutoCurise(bool on);
    void startFishEye();
    void closeFishEye(int p_nWinID = -1);
    void sendFishEyeMountMode(int mode);
    void sendFishEyeDisplayMode(int mount, int mode);
    void sendWindowViewPort(QRect rect);
    void sendMouseButtonOperation(int button, int action, QPoint pos);
    void sendMouseDragOperation(QPoint pos);
    void sendMouseScrollOperation(int delta, QPoint pos);
    void refreshCtrlState(int state);
    void selectLine(int line);
    void exchangeStartId(int winId);
    void exchangeEndPos(QPoint pos);

protected:
    virtual QMenu *getMenu() = 0;
    virtual void managerPlaybackTime(QEvent *) { }
    virtual void managerGridLocateSuccess(QEvent *) { }
    virtual void toggleStretch() { }

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void wheelEvent(QWheelEvent *) override { }
    void dragEnterEvent(QDragEnterEvent *) override { }
    void dragMoveEvent(QDragMoveEvent *) override { }
    void dropEvent(QDropEvent *) override { }

    void handlePlayStateEvent(QEvent *event);
    bool handleAsyncReply(QEvent *event);
    void updateZoomRect(int x, int y);
    void layoutErrorLabel();
    void showNoVideoStyle();
    static int zoomDragMinimum();

    bool m_bMarked = false;
    bool m_bZoomAllowed = true;
    int m_nStreamType = 2;
    KtLoaddingWidget *m_pLoading = nullptr;
    videoTitleWidget *m_pTitleWidget = nullptr;
    bool m_bContinuousSnapshot = false;
    bool m_bZoomed = false;
    bool m_bSelected = false;
    int m_nPressX = 0;
    int m_nPressY = 0;
    int m_nWinId = 0;
    int m_nPlayState = 1;
    int m_nSplitMode = 0;
    int m_nChannelId = 0;
    int m_nBitRate = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nFrameRate = 0;
    int m_nCodecType = 0;
    bool m_bZoomSelecting = false;
    bool m_bShowTitle = false;
    bool m_bFirstShowOnly = true;
    bool m_bAudioOpen = false;
    bool m_b3DPossible = false;
    bool m_b3DOpen = false;
    bool m_bStreamInfo = false;
    bool m_bStretched = false;
    bool m_bTemperatureCurve = false;
    bool m_bInUse = false;
    bool m_bZoomRectDrawn = false;
    QTimer *m_pSnapshotTimer = nullptr;
    QRect m_rectZoom;
    QString m_strPlaySource;
    QString m_strTitleText;
    QString m_strErrorText;
    QLabel *m_pSnapshotPathLabel = nullptr;
    QLabel *m_pErrorLabel = nullptr;
    StreamInfoTextWidget *m_pStreamInfo = nullptr;
    int m_nChannelState = -1;
    bool m_bFourEye = false;
    int m_nFourEyeDisplayMode = 0;
    bool m_bAutoCruise = false;
    bool m_bFishEye = false;
    int m_nFishEyeMountMode = 0;
    int m_nFishEyeDisplayMode = 0;
    long m_nPendingRequest = 0;
    bool m_bTalkSupported = false;
    /// Handle of the stream-information request in flight (0: none); its answer is awaited
    /// as an event, never on the GUI thread.
    long m_nStreamInfoRequest = 0;
    int m_nStreamInfoStream = 0;

    struct Ui
    {
        QVBoxLayout *verticalLayout = nullptr;
        FormPlayRect *playRectWidget = nullptr;
    };
    std::unique_ptr<Ui> m_pUi;
    FormPlayRect *m_pPlayRect = nullptr;

private:
    void applyStreamInfoTexts();
};
