#pragma once

#include "media/window/PlayerType.h"
#include "widgets/dialog/KtDialog.h"

#include <QString>

class CustomSlider;
class FormPlayer;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class VideoSubWin;

// The video of an alarm: the recorded clip of its channel from 15 s before to 15 s after the
// alarm (play type 16) or the channel's live picture (play type 32), in a one-window grid of
// alarm video windows, with play/pause, speeds, a 30-second position slider, the clip's
// download, the stream choice, talk-back and full screen. Owners keep one instance and call
// openAlarmVideo per alarm; the face, plate, map and dashboard pages embed it (show mode 0).
class FormAlarmVideoWidget : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int PlayTypePlayback = 16;
    static constexpr int PlayTypeLive = 32;
    static constexpr unsigned ClipHalfSeconds = 15;
    static constexpr unsigned ClipSeconds = 30;

    explicit FormAlarmVideoWidget(QWidget *parent = nullptr);
    ~FormAlarmVideoWidget() override;

    // False (and the dialog closed) when the channel is not in the client's cache.
    bool openAlarmVideo(const int &playType, const QString &channelUid, const QString &alarmTime,
                        const QString &title, const bool &delay);
    void setShowMode(int mode);
    void setControlLayout(int mode);
    void setSimpleMode() { m_bSimpleMode = true; }
    void setStopped(bool stopped) { m_bStopped = stopped; }
    void resetPlayControls();

    int playType() const { return m_nPlayType; }
    int playState() const { return m_nPlayState; }
    int speedIndex() const { return m_nSpeedIndex; }
    unsigned clipBegin() const { return m_uClipBegin; }
    unsigned clipEnd() const { return m_uClipEnd; }
    unsigned lastShownTime() const { return m_uLastShownTime; }
    QString channelUid() const { return m_strChannelUid; }
    int streamType() const { return m_nStreamType; }
    FormPlayer *player() const { return m_pPlayer; }
    CustomSlider *slider() const { return m_pSlider; }

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }
    void doAfterWidgetHide() override { }
    void doConfirm() override { }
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
    void slot_download();
    void slot_fullScreen();
    void slot_close();
    void on_pushButtonTalk_clicked();
    void slot_showStreamTypeWidget();
    void slot_toMainstream();
    void slot_toSecondarystream();
    void slot_getTime(float position);
    void slot_playbackTime(ulong playTime, ulong stamp);
    void slot_refreshCtrlState(int state);
    void slot_readFileFinish();
    void slot_happenError(int code);
    void slot_hideWnd();
    void slot_showWnd();
    void slot_sendMousePos(int y);
    void ctrlTalkOpenSuccess(bool open);

protected:
    bool event(QEvent *event) override;

private:
    void buildForm();
    void resetSpeed();
    void setClipButtonsEnabled(bool enabled);
    void stopPlayers();
    PlayerType playerType() const;
    static QString secondsText(unsigned seconds);

    QWidget *m_pTitleBar = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    FormPlayer *m_pPlayer = nullptr;
    QWidget *m_pCtrlBar = nullptr;
    QHBoxLayout *m_pCtrlRow = nullptr;
    QSpacerItem *m_pCtrlSpacer = nullptr;
    CustomSlider *m_pSlider = nullptr;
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
    QWidget *m_pLiveBar = nullptr;
    QPushButton *m_pButtonTalk = nullptr;
    QPushButton *m_pButtonLiveFullScreen = nullptr;
    QMenu *m_pStreamMenu = nullptr;
    QRadioButton *m_pRadioMain = nullptr;
    QRadioButton *m_pRadioSub = nullptr;

    bool m_bFirstReport = true;
    bool m_bClipFinished = false;
    int m_nPlayState = 1;
    int m_nSpeedIndex = 3;
    int m_nPlayType = 0;
    unsigned m_uLocateStamp = 0;
    unsigned m_uLastShownTime = 0;
    unsigned m_uClipBegin = 0;
    unsigned m_uClipEnd = 0;
    QString m_strChannelUid;
    int m_nShowMode = 1;
    bool m_bStopped = true;
    // Counts the clips asked for and the resets: a delayed start of an earlier clip is dropped.
    int m_nOpenRound = 0;
    VideoSubWin *m_pTalkWindow = nullptr;
    bool m_bTalkOpen = false;
    int m_nStreamType = 1;
    bool m_bSimpleMode = false;
    bool m_bConnected = false;
};
