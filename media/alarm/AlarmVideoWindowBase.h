#pragma once

#include "media/window/PlayerType.h"
#include "widgets/dialog/KtDialog.h"

#include <QPointer>
#include <QRect>
#include <QString>

class CustomSlider;
class FormPlayer;
class QEvent;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class VideoSubWin;

// What the alarm video windows share: a title bar over a one-window grid of alarm video
// windows, the clip controls (play, pause, speeds, position slider, download with a chosen
// stream, full screen, elapsed and total time), talk-back, the links to the grid, the
// control states the grid reports, and the preview shortcuts. The windows lay the controls
// out, choose the span of their clip and follow its progress.
class AlarmVideoWindowBase : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int PlayTypePlayback = 16;
    static constexpr int PlayTypeLive = 32;

    ~AlarmVideoWindowBase() override;

    int playState() const { return m_nPlayState; }
    int speedIndex() const { return m_nSpeedIndex; }
    QString channelUid() const { return m_strChannelUid; }
    FormPlayer *player() const { return m_pPlayer; }
    CustomSlider *slider() const { return m_pSlider; }

    /// Where the floating control bar goes over a full-screen grid on a screen (global).
    static QRect floatingBarGeometry(const QRect &screenGeometry, int gridWidth, int gridHeight,
                                     int barHeight);

    void retranslateTexts() override;
    // Escape: leaves the grid's full screen; the window stays open.
    void doCancel() override;

signals:
    void playWndVideo(int winId, int channelId, int type, QString currTime, QString beginTime,
                      QString endTime, int streamId = 1);
    void stopAllPlayerVideo(PlayerType type);
    void pause(bool alarm);
    void continuePlay(bool alarm);
    void speedPlay(int speed, bool alarm);
    void locateTime(int winId, ulong time, ulong begin, ulong end);
    void fullScreen(bool full);
    void download(QString channelUid, QString beginTime, QString endTime, int streamType);
    void lockscreen();

public slots:
    void slot_play();
    void slot_pause();
    void slot_speedDown();
    void slot_speedUp();
    virtual void slot_fullScreen();
    void on_pushButtonTalk_clicked();
    void ctrlTalkOpenSuccess(bool open);
    void slot_showStreamTypeWidget();
    void slot_toMainstream();
    void slot_toSecondarystream();
    void slot_refreshCtrlState(int state);
    virtual void slot_close() = 0;
    virtual void slot_download() = 0;
    virtual void slot_getTime(float position) = 0;
    virtual void slot_playbackTime(ulong playTime, ulong stamp) = 0;
    virtual void slot_readFileFinish() = 0;
    virtual void slot_happenError(int code) = 0;
    virtual void slot_hideWnd() = 0;
    virtual void slot_showWnd() = 0;
    virtual void slot_sendMousePos(int y) = 0;

protected:
    // spanSeconds: the length of the clip the slider covers.
    AlarmVideoWindowBase(QWidget *parent, Qt::WindowFlags flags, unsigned spanSeconds);

    static QString secondsText(unsigned seconds);
    static QString videoText(const char *key);
    static QPushButton *squareButton(QWidget *parent, const char *name);
    static QLabel *barLabel(QWidget *parent, const char *name, const QString &text);

    // The title bar (icon, title, close) added to the window's layout.
    void buildTitleBar(QVBoxLayout *layout);
    // The grid, added to the window's layout.
    void buildPlayer(QVBoxLayout *layout);
    // The slider, the clip's buttons and times in clipBar; talk and the live full-screen
    // button in liveBar. The window lays them out.
    void buildControls(QWidget *clipBar, QWidget *liveBar, const QString &totalText);
    // The controls' and the grid's links, made once (the playback time is the window's own).
    void connectControls();
    void resetSpeed();
    // The buttons and the slider for a state the grid reports (1 stopped, 3 playing, 5 paused,
    // 7 stepping, 8 speed changed); the speed buttons stop at the slowest and fastest speed.
    void applyControlState(int state);
    void setSliderEnabledStyled(bool enabled);
    // Ends a talk-back the window opened.
    void closeTalk();
    PlayerType playerType() const;
    // The full-screen key, the lock-screen key and Escape; true when the key press is taken
    // (a window that is not the active one takes every key press).
    bool takeShortcutKey(QEvent *event);
    virtual void fullScreenChanged(bool full) { Q_UNUSED(full) }

    QWidget *m_pTitleBar = nullptr;
    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    FormPlayer *m_pPlayer = nullptr;
    CustomSlider *m_pSlider = nullptr;
    QPushButton *m_pButtonTalk = nullptr;
    QPushButton *m_pButtonPlay = nullptr;
    QPushButton *m_pButtonPause = nullptr;
    QPushButton *m_pButtonSpeedDown = nullptr;
    QLabel *m_pLabelSpeed = nullptr;
    QPushButton *m_pButtonSpeedUp = nullptr;
    QPushButton *m_pButtonDownload = nullptr;
    QPushButton *m_pButtonStream = nullptr;
    QPushButton *m_pButtonFullScreen = nullptr;
    QLabel *m_pLabelCurrTime = nullptr;
    QLabel *m_pLabelSlash = nullptr;
    QLabel *m_pLabelTotalTime = nullptr;
    QPushButton *m_pButtonLiveFullScreen = nullptr;
    QRadioButton *m_pRadioMain = nullptr;
    QRadioButton *m_pRadioSub = nullptr;

    const unsigned m_uSpanSeconds;
    int m_nPlayType = 0;
    int m_nPlayState = 1;
    int m_nSpeedIndex = 3;
    QString m_strChannelUid;
    // Held weakly: the grid may drop its window while a talk-back is open.
    QPointer<VideoSubWin> m_pTalkWindow;
    bool m_bTalkOpen = false;
    int m_nStreamType = 1;

private:
    QMenu *m_pStreamMenu = nullptr;
    bool m_bConnected = false;
};
