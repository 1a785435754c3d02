#pragma once

#include "media/window/PlayerType.h"
#include "widgets/dialog/KtDialog.h"

#include <functional>
#include <QDateTime>
#include <QPointer>
#include <QString>

class CustomSlider;
class FormPlayer;
class MapAlarmVideoTimeWidget;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class VideoSubWin;

// The floating video window of the map pages: one channel in one alarm video window, live or
// as the recording of the ten minutes up to a moment, with its own control bar (mode, talk,
// play, pause, speeds, progress, download of the ten minutes with a chosen stream, full screen,
// close). It drives the embedded player grid only through its signals and follows the grid's
// state signals; a download leaves as the download signal.
//
// Seconds are wall-clock seconds without a time-zone shift (TimeConvertHelper).
class MapAlarmVideoWidget : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int PlayTypeLive = 32;
    static constexpr int PlayTypePlayback = 16;
    static constexpr unsigned kWindowSeconds = 600;

    explicit MapAlarmVideoWidget(QWidget *parent = nullptr);
    ~MapAlarmVideoWidget() override;

    bool openVideo(int mode, const QString &channelUid, const QString &time, const QString &title,
                   bool wait);
    void setTitleStyle(const QString &styleSheet);
    void setIconStyle(const QString &styleSheet) { setTitleStyle(styleSheet); }

    // ---- state, for the pages and tests ----
    int playMode() const { return m_nPlayMode; }
    int playState() const { return m_nPlayState; }
    int speedIndex() const { return m_nSpeedIndex; }
    unsigned currentPosition() const { return m_uCurrent; }
    unsigned windowStart() const { return m_uStart; }
    unsigned windowEnd() const { return m_uEnd; }
    unsigned seekStamp() const { return m_uSeekStamp; }
    bool isFinished() const { return m_bFinished; }
    int downloadStream() const { return m_nDownloadStream; }
    QString channelUid() const { return m_strChannelUid; }
    FormPlayer *player() const { return m_pPlayer; }
    CustomSlider *slider() const { return m_pSlider; }
    QComboBox *modeBox() const { return m_pComboBox; }
    MapAlarmVideoTimeWidget *timePicker() const { return m_pTimePicker; }
    QWidget *controlBar() const { return m_pWidgetCtrl; }
    QPushButton *buttonNamed(const QString &objectName) const;
    QString labelText(const QString &objectName) const;
    /// Tests: the wall clock (local time) the window reads.
    void setClock(std::function<QDateTime()> clock) { m_fnNow = std::move(clock); }
    /// Where the floating control bar goes over a full-screen grid on a screen (global).
    static QRect floatingBarGeometry(const QRect &screenGeometry, int gridWidth, int gridHeight,
                                     int barHeight);

    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

signals:
    void fullScreen(bool full);
    void pause(bool alarm);
    void speedPlay(int speed, bool alarm);
    void continuePlay(bool alarm);
    void playWndVideo(int winId, int channelId, int type, QString currTime, QString beginTime,
                      QString endTime, int p_nStreamId = 1);
    void stopAllPlayerVideo(PlayerType type);
    void locateTime(int winId, ulong time, ulong begin, ulong end);
    void download(QString channelUid, QString startTime, QString endTime, int streamId);
    void lockscreen();

public slots:
    void slot_sendMousePos(int p_nY);
    void slot_playbackTime(ulong p_nTime, ulong p_nSystem);
    void slot_getTime(float p_dTime);
    void slot_hideWnd();
    void slot_showWnd();
    void slot_refreshCtrlState(int p_nState);
    void slot_readFileFinish();
    void slot_happenError(int code);
    void ctrlTalkOpenSuccess(bool bTalk);
    void slot_close();
    void slot_download();
    void slot_pause();
    void slot_play();
    void slot_fullScreen();
    void slot_speedDown();
    void slot_speedUp();
    void slotTypeChanged(int index);
    void on_pushButtonTalk_clicked();
    void on_pushButtonDate_clicked();
    void slotTimeSelected(QDateTime start, QDateTime end);
    void slot_showStreamTypeWidget();
    void slot_toMainstream();
    void slot_toSecondarystream();

protected:
    bool event(QEvent *event) override;

private:
    void buildForm();
    void connectPlayer();
    void layoutControls(int mode);
    void resetPlayControls();
    void resetSpeed();
    void applyControlState(int state);
    void setSliderEnabledStyled(bool enabled);
    void closeTalk();
    QMenu *createStreamTypeMenu();
    static QString formatElapsed(unsigned seconds);
    unsigned nowSeconds() const;
    QString secondsText(unsigned seconds) const;

    QWidget *m_pWidgetTitle = nullptr;
    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    FormPlayer *m_pPlayer = nullptr;
    QWidget *m_pWidgetCtrl = nullptr;
    CustomSlider *m_pSlider = nullptr;
    QComboBox *m_pComboBox = nullptr;
    QPushButton *m_pButtonTalk = nullptr;
    QPushButton *m_pButtonPlay = nullptr;
    QPushButton *m_pButtonPause = nullptr;
    QPushButton *m_pButtonSpeedDown = nullptr;
    QLabel *m_pLabelSpeed = nullptr;
    QPushButton *m_pButtonSpeedUp = nullptr;
    QPushButton *m_pButtonDownload = nullptr;
    QPushButton *m_pButtonStreamType = nullptr;
    QPushButton *m_pButtonFullScreen = nullptr;
    QPushButton *m_pButtonDate = nullptr;
    QLabel *m_pLabelCurrTime = nullptr;
    QLabel *m_pLabelSlash = nullptr;
    QLabel *m_pLabelTotalTime = nullptr;
    QPushButton *m_pButtonLiveFullScreen = nullptr;
    MapAlarmVideoTimeWidget *m_pTimePicker = nullptr;
    QRadioButton *m_pRadioMain = nullptr;
    QRadioButton *m_pRadioSecondary = nullptr;

    bool m_bFirstReport = true;
    bool m_bFinished = false;
    int m_nPlayState = 1;
    int m_nSpeedIndex = 3;
    int m_nPlayMode = 0;
    unsigned m_uSeekStamp = 0;
    unsigned m_uCurrent = 0;
    unsigned m_uStart = 0;
    unsigned m_uEnd = 0;
    QString m_strChannelUid;
    QPointer<VideoSubWin> m_pTalkWindow;
    bool m_bTalkOn = false;
    int m_nDownloadStream = 1;
    std::function<QDateTime()> m_fnNow;
};
