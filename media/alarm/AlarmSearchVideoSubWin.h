#pragma once

#include "media/window/VideoSubWin.h"

class QAction;
class QMenu;
class QTimer;

// The video window of the alarm clip dialog (window types 8 and 11): a recorded clip or a
// live stream of an alarm's channel, a context menu with the picture ratio and hardware
// decoding, and the play time reported once a second while it changes.
class AlarmSearchVideoSubWin : public VideoSubWin
{
    Q_OBJECT
public:
    static constexpr int WindowType = 8;
    static constexpr int SearchWindowType = 11;

    explicit AlarmSearchVideoSubWin(QWidget *parent = nullptr);
    ~AlarmSearchVideoSubWin() override;

    void initForm() override;
    void retranslateTexts() override;
    void setSelected(bool selected) override;
    bool refreshPlayStatus(const int &state, const int &error) override;
    void setStretchChecked(const bool &stretched) override;
    // A stopped stream's time is not reported again, nor are the times of its frames still
    // on their way (announced at or before the stop).
    void resetPlayTime() override;

    void setTalkOpen(bool open) { m_bTalkOpen = open; }
    bool isTalkOpen() const { return m_bTalkOpen; }
    void setNeedReopen(bool reopen) { m_bNeedReopen = reopen; }
    bool isNeedReopen() const { return m_bNeedReopen; }
    // Play times of events stamped at or before this second are stale (set on every locate).
    void setLocateMoment(ulong moment) { m_nLocateMoment = int(moment); }
    void setStretchMenuChecked(bool stretched) { setStretchChecked(stretched); }

    int playTime() const { return m_nPlayTime; }
    int reportedTime() const { return m_nReportedTime; }
    QMenu *contextMenu() { return getMenu(); }
    // The play-time event handler (event 1002), reachable by tests.
    void handlePlaybackTimeEvent(QEvent *event) { managerPlaybackTime(event); }

public slots:
    void slot_updateTime();

protected:
    QMenu *getMenu() override;
    void managerPlaybackTime(QEvent *event) override;

private:
    QMenu *m_pMenu = nullptr;
    QMenu *m_pMenuRatio = nullptr;
    QAction *m_pActDefaultRatio = nullptr;
    QAction *m_pActStretch = nullptr;
    QAction *m_pActHardware = nullptr;
    QTimer *m_pTimer = nullptr;
    int m_nPlayTime = 0;
    int m_nReportedTime = 0;
    int m_nLocateMoment = 0;
    int m_nEventStamp = 0;
    bool m_bTalkOpen = false;
    bool m_bNeedReopen = false;
};
