#pragma once

#include "media/liveview/LiveWindowMath.h"
#include "media/window/VideoSubWin.h"

#include "app/startup/AppQuitTaskExec.h"

#include <QElapsedTimer>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QVector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTimer;
class SuspendedIconLabel;

// The video window of every live grid. Besides what every video window does it carries the
// live menu, reconnects a stream that broke with a retryable error, switches between the
// main and the two secondary streams, plays channels dropped from the device tree, exchanges
// two windows by a long press and drag, sends 3-D positioning rectangles, reads the
// temperature under the mouse on thermal cameras, flashes and maximises on an alarm and
// marks a running local recording. It never calls the player: every action is a signal the
// window factory turns into a player command.
class LiveViewVideoSubWin : public VideoSubWin, public AppQuitTaskExec
{
    Q_OBJECT
public:
    static constexpr int ReconnectMs = 5000;
    static constexpr int ThermalMs = 600;
    static constexpr int AlarmTickMs = 500;
    static constexpr int LongPressMs = 300;
    static constexpr int LongPressMinMs = 200;
    static constexpr int ThermalDeviceType = 13;

    // The window types the live view shows its windows for.
    static QVector<int> windowTypes();

    explicit LiveViewVideoSubWin(QWidget *parent = nullptr);
    ~LiveViewVideoSubWin() override;

    void initForm() override;
    void retranslateTexts() override;

    void setSelected(bool selected) override;
    bool refreshPlayStatus(const int &state, const int &error) override;
    void stopReconnectTimer() override;
    void startReconnectTimer() override;
    void setMarked(const bool &marked) override;
    bool isMarked() override { return m_bMarked; }
    void resetWindowState() override;
    void setStreamType(const int &streamId) override { setStreamId(streamId); }
    void setStreamId(int streamId) { m_nStreamId = streamId; }
    int getStreamId() const { return m_nStreamId; }
    void setTalkState(const bool &talking) override;
    void onAudioStateChanged(const bool &on) override;
    void setRecordState(const bool &recording) override;
    void setContinuousSnapshotState(const bool &on) override;
    bool isPlayable(const QString &source) override;
    bool isTalking() override { return m_bTalking; }
    bool isRecording() override { return m_bRecording; }
    void setStretchChecked(const bool &stretched) override;
    // The grid's alarm: the flashing frame, and the maximise of the first window.
    void startAlarmRectTimer() override { startAlarmFlash(); }
    void popupAlarmMaximize() override { maximiseOnAlarm(); }
    void switchMaximizedStream(const bool &maximised) override { onWindowMaximised(maximised); }
    void setFullScreenState(int fullScreen) override { m_bGridFullScreen = fullScreen != 0; }
    void setLayoutRects(const QMap<int, QRect> &rects) override { m_mapWindowRects = rects; }
    void placeSideIcon() override { updateRecordMarkPosition(); }
    void hideSideIcon() override { hideRecordMark(); }

    void startAlarmFlash();
    void maximiseOnAlarm();
    void onWindowMaximised(bool maximised);
    void setForceStatusRefresh(bool force) { m_bForceRefresh = force; }
    void updateRecordMarkPosition();
    void hideRecordMark();
    void toggleMouseTemperature();
    void requestVideoEncodeParams();
    bool mapToStreamPoint(const QPoint &point, QPoint *out) const;
    void drawAlarmFrame();

    void onAppQuit(const bool &quit) override;

    // State the tests and the factory read.
    int lastErrorCode() const { return m_nErrorCode; }
    QTimer *reconnectTimer() const { return m_pReconnectTimer; }
    QTimer *alarmTimer() const { return m_pAlarmTimer; }
    QTimer *thermalTimer() const { return m_pThermalTimer; }
    int alarmCounter() const { return m_nAlarmCounter; }
    QColor alarmFrameColor() const;
    bool isMouseTemperatureOpen() const { return m_bMouseTemperature; }
    QString temperatureText() const { return m_strTemperature; }
    QVector<LiveStreamResolution> resolutions() const { return m_vecResolutions; }
    void setResolutions(const QVector<LiveStreamResolution> &list) { m_vecResolutions = list; }
    bool isExchangeDragging() const { return m_bExchangeDrag; }
    bool isPressArmed() const { return m_bPressArmed; }
    SuspendedIconLabel *recordMark() const { return m_pRecordMark; }
    QMenu *contextMenu() { return getMenu(); }
    // The menu entry of a translation key ("TK_Secondarystream1" and "2" for the two
    // secondary streams), null before the menu is built.
    QAction *menuAction(const QString &key) const { return m_mapActions.value(key); }
    bool isThermalChannel() const;
    // The handles of the encoding and point-temperature replies the window waits for.
    void setPendingRequests(long encodeHandle, long thermalHandle)
    {
        m_nEncodeRequest = encodeHandle;
        m_nThermalRequest = thermalHandle;
    }
    void setMouseInside(bool inside, const QPoint &pos);

public slots:
    void slot_changeFishEyeMountMode(int mode) override;
    void slot_changeFishEyeDisplayMode(int mount, int mode) override;
    void slot_changeFourEyeMode(int mode) override;
    void slot_sendAutoCurise(bool on) override;
    void slot_start3D() override;
    void slot_Record() override;
    void slot_startAudio() override;
    void slot_intercom() override;
    void slot_reConnect() override;
    void slot_snapshoot() override;
    void slot_close() override;
    void slot_closeTemperatureCurve(int channelId) override;
    void slot_closeAll();
    void slot_fullscreen();
    void slot_showTitle();
    void slot_stream1();
    void slot_stream2();
    void slot_stream3();
    void slot_continuouslySnapshoot();
    void slot_streamInfo();
    void slot_longPress();
    void slot_openMouseTemperature();
    void slot_showAreaTemperature();
    void slot_updateAlarmRect();
    void slot_StreamInfoTimerOut();
    void slot_recordIconTimerOut();
    void slot_delayCancelMaximum();
    void slot_getThermalTemperature();
    void slot_closeThermalTemperature();

protected:
    QMenu *getMenu() override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QAction *addEntry(QMenu *menu, const QString &key, bool checkable,
                      void (LiveViewVideoSubWin::*slot)());
    void buildMenu();
    void refreshMenuStates();
    void switchStream(int streamId);
    void applyStreamCount(int count);
    bool handleEncodeReply(QEvent *event);
    void closeDragPreview();
    void showDragPreview(const QPoint &pos);
    void release3D(QMouseEvent *event);
    bool isPlaying() const { return m_nPlayState == 3; }

    QMenu *m_pMenu = nullptr;
    QMenu *m_pMenuRatio = nullptr;
    QMenu *m_pMenuStream = nullptr;
    QMap<QString, QAction *> m_mapActions;
    int m_nStreamId = 1;
    bool m_bTalking = false;
    bool m_bRecording = false;
    bool m_bConnectFailedPending = false;
    int m_nErrorCode = 0;
    int m_nStreamBeforeMax = -1;
    bool m_bGridFullScreen = false;
    bool m_bForceRefresh = false;
    bool m_bPressArmed = false;
    bool m_bMovedSincePress = false;
    QElapsedTimer m_timePress;
    QPoint m_ptPress;
    QPoint m_pt3DPress;
    QPoint m_pt3DRelease;
    bool m_bExchangeDrag = false;
    QLabel *m_pDragPreview = nullptr;
    QMap<int, QRect> m_mapWindowRects;
    QTimer *m_pReconnectTimer = nullptr;
    QTimer *m_pStreamInfoTimer = nullptr;
    QTimer *m_pRecordTimer = nullptr;
    QTimer *m_pAlarmTimer = nullptr;
    QTimer *m_pThermalTimer = nullptr;
    int m_nAlarmCounter = 1;
    SuspendedIconLabel *m_pRecordMark = nullptr;
    bool m_bMouseTemperature = false;
    bool m_bMouseInside = false;
    QPoint m_ptMouse;
    QString m_strTemperature;
    QVector<LiveStreamResolution> m_vecResolutions;
    long m_nEncodeRequest = 0;
    long m_nThermalRequest = 0;
    bool m_bQuitGuard = false;
};
