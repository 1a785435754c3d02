#pragma once

#include "media/alarm/AlarmVideoWindowBase.h"

#include <QString>

class QHBoxLayout;
class QSpacerItem;

// The video of an alarm: the recorded clip of its channel from 15 s before to 15 s after the
// alarm (play type 16) or the channel's live picture (play type 32), in a one-window grid of
// alarm video windows, with play/pause, speeds, a 30-second position slider, the clip's
// download, the stream choice, talk-back and full screen. Owners keep one instance and call
// openAlarmVideo per alarm; the face, plate, map and dashboard pages embed it (show mode 0).
class FormAlarmVideoWidget : public AlarmVideoWindowBase
{
    Q_OBJECT
public:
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
    unsigned clipBegin() const { return m_uClipBegin; }
    unsigned clipEnd() const { return m_uClipEnd; }
    unsigned lastShownTime() const { return m_uLastShownTime; }
    int streamType() const { return m_nStreamType; }

    void initForm() override;
    void doAfterWidgetShow() override { }
    void doAfterWidgetHide() override { }
    void doConfirm() override { }

public slots:
    void slot_download() override;
    void slot_close() override;
    void slot_getTime(float position) override;
    void slot_playbackTime(ulong playTime, ulong stamp) override;
    void slot_readFileFinish() override;
    void slot_happenError(int code) override;
    void slot_hideWnd() override;
    void slot_showWnd() override;
    void slot_sendMousePos(int y) override;

protected:
    bool event(QEvent *event) override;

private:
    void buildForm();
    void setClipButtonsEnabled(bool enabled);
    void stopPlayers();

    QWidget *m_pCtrlBar = nullptr;
    QHBoxLayout *m_pCtrlRow = nullptr;
    QSpacerItem *m_pCtrlSpacer = nullptr;
    QWidget *m_pLiveBar = nullptr;

    bool m_bFirstReport = true;
    bool m_bClipFinished = false;
    unsigned m_uLocateStamp = 0;
    unsigned m_uLastShownTime = 0;
    unsigned m_uClipBegin = 0;
    unsigned m_uClipEnd = 0;
    int m_nShowMode = 1;
    bool m_bStopped = true;
    // Counts the clips asked for and the resets: a delayed start of an earlier clip is dropped.
    int m_nOpenRound = 0;
    bool m_bSimpleMode = false;
    bool m_bGridReady = false;
};
