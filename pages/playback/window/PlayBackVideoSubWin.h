#pragma once

#include "media/playback/OperatorRecordTime.h"
#include "media/window/VideoSubWin.h"

#include <QElapsedTimer>
#include <QPair>
#include <QVector>

class QAction;
class QActionGroup;
class QMenu;
class QTimer;

// The video window of recorded playback: one cell of the playback grid. Besides what every
// video window does, it keeps the recording segments of its channel (OperatorRecordTime) and
// snaps the play times the factory hands it onto them; it reports the play time of its
// stream, filtering stale and repeated reports; on a failure it tells the factory whether to
// reopen, at the end of a segment it asks to skip to the next recording; when its stream
// starts it takes the control bar's pause, speed and direction.
class PlayBackVideoSubWin : public VideoSubWin
{
    Q_OBJECT
public:
    static constexpr int WindowType = 2;

    explicit PlayBackVideoSubWin(QWidget *parent = nullptr);
    ~PlayBackVideoSubWin() override;

    void initForm() override;
    void retranslateTexts() override;
    void setSelected(bool selected) override;
    bool refreshPlayStatus(const int &state, const int &error) override;
    void resetWindowState() override;
    void onAudioStateChanged(const bool &on) override;
    void clearRecordTimes() override;
    void showNoRecordInRange() override;
    void setRecordSegments(QVector<QPair<uint, uint>> segments) override;
    void setRecordRange(bool emitLocate, bool forward, bool writeLog, ulong time,
                        QVector<QPair<uint, uint>> snapList) override;
    bool isInRecordRange(const ulong &time) override;
    void setStretchChecked(const bool &stretched) override;
    void resetPlayTime() override;
    void setFullScreenState(int fullScreen) override;
    void applyPlayError(const int &state, const int &code) override;

    // The same operations under the names the playback code uses.
    void setStreamId(int streamId);
    int streamId() const { return m_nStreamId; }
    void setNeedReopen(bool reopen) { m_bNeedReopen = reopen; }
    bool isNeedReopen() const { return m_bNeedReopen; }
    /// A stream lost (-4011) or refused (-4005) is opened again at the next locate instead of
    /// being sent a locate it can no longer follow.
    bool isConnectionBroken() override { return m_bNeedReopen; }
    void setLocateMoment(ulong moment) { m_ulLocateMoment = moment; }
    // Reports until the player plays near `time` are of the place it left.
    void awaitTime(ulong time);
    // What the window factory sets at a seek: reports from before it are not passed on.
    void setLocateSequence(const int &moment) override { setLocateMoment(ulong(uint(moment))); }
    void clearChannelBinding();
    void setRecordTimes(const QVector<RecordTimeParam> &times);
    void handleTime(const bool &emitLocate, const bool &forward, const bool &writeLog,
                    const ulong &t, const QVector<RecordTimeParam> &snapList);
    bool isInCurrentSegment(const ulong &t) const;
    void clearPlayTime() { resetPlayTime(); }
    void setStretchMenuChecked(bool stretched) { setStretchChecked(stretched); }
    void showPlayError(const int &state, const int &code) { applyPlayError(state, code); }
    void setGridPlay(const bool &grid) { m_bGridPlay = grid; }
    bool isGridPlay() const { return m_bGridPlay; }
    void changeStream();

    OperatorRecordTime &recordTime() { return m_objRecordTime; }
    ulong playTime() const { return m_ulPlayTime; }
    ulong reportedTime() const { return m_ulReportedTime; }
    /// How long a window waits for its player to report near where it was sent.
    static constexpr int AwaitMs = 15000;
    /// A stream that opens at most this many seconds away from the grid's play time plays on
    /// from where it opened: a locate would cost more than it mends.
    static constexpr ulong JoinToleranceSeconds = 2;
    /// How many locates a stream that opened late makes at most to reach the others' time
    /// (each one takes a while, during which they play on).
    static constexpr int JoinTries = 3;
    /// The windows that play report their time once a second; the grid hands it round.
    static constexpr qint64 GridReportMs = 1000;
    QMenu *contextMenu() { return getMenu(); }
    /// The event handler of play-time reports (event 1002), reachable by tests.
    void handlePlaybackTimeEvent(QEvent *event) { managerPlaybackTime(event); }

public slots:
    void slot_updateTime();
    void slot_play(ulong p_nCurrTime, ulong p_nBeginTime, ulong p_nEndTime, bool p_bWriteLog);
    void slot_stop();
    void slot_locateTime(ulong p_nTime, ulong p_nBeginSegment, ulong p_nEndSegment);
    void slot_signalDeviceInfoChanged(ParlexDevice device,
                                      ParlexOperatorType operatorType) override;
    void slot_close() override;
    void slot_closeAll();
    void slot_startAudio() override;
    void slot_snapshoot() override;
    void slot_showTitle();
    void slot_streamInfo();
    void slot_fullscreen();
    void slot_StreamInfoTimerOut();
    void slot_stream1();
    void slot_stream2();
    void slot_changeFourEyeMode(int mode) override;
    void slot_sendAutoCurise(bool on) override;
    void slot_changeFishEyeMountMode(int mode) override;
    void slot_changeFishEyeDisplayMode(int mount, int mode) override;

protected:
    QMenu *getMenu() override;
    void managerPlaybackTime(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    static QVector<RecordTimeParam> toRecordTimes(const QVector<QPair<uint, uint>> &list);
    // Where the others play now: the grid's time as last handed, moved on by the time since
    // (a report's period at most).
    ulong gridTimeNow() const;
    // Locates the stream to `time` to play with the others, `lead` seconds ahead of their time
    // for what the locate takes; the tries-th locate of this join.
    void joinGrid(ulong time, ulong begin, ulong end, ulong lead, int tries);
    // Whether the play time reported now is with the others after a join: false while the
    // player still plays the place it left, or when it arrived too far from them and goes again.
    bool joinedGrid();

    OperatorRecordTime m_objRecordTime;
    bool m_bGridPlay = false;
    int m_nStreamId = 1;
    QMenu *m_pMenu = nullptr;
    QAction *m_pActClose = nullptr;
    QAction *m_pActCloseAll = nullptr;
    QAction *m_pActAudio = nullptr;
    QAction *m_pActSnapshot = nullptr;
    QMenu *m_pMenuRatio = nullptr;
    QAction *m_pActDefaultRatio = nullptr;
    QAction *m_pActStretch = nullptr;
    QAction *m_pActShowTitle = nullptr;
    QAction *m_pActStreamInfo = nullptr;
    QMenu *m_pMenuStream = nullptr;
    QAction *m_pActStream1 = nullptr;
    QAction *m_pActStream2 = nullptr;
    QAction *m_pActFullScreen = nullptr;
    QAction *m_pActRestore = nullptr;
    QAction *m_pActHardware = nullptr;
    QAction *m_pActPanorama = nullptr;
    QAction *m_pActFisheye = nullptr;
    QTimer *m_pStreamInfoTimer = nullptr;
    ulong m_ulPlayTime = 0;
    ulong m_ulReportedTime = 0;
    ulong m_ulLocateMoment = 0;
    // The time this window last asked its player to play or locate to, and since when: until
    // the player reports near it (or gives up waiting), reports of the old place are not
    // passed on. 0: nothing awaited.
    ulong m_ulAwaitedTime = 0;
    QElapsedTimer m_awaitClock;
    ulong m_ulEventStamp = 0;
    // A seek that came while the stream was still opening (the factory cannot locate it yet):
    // sent once the stream plays. 0: none.
    ulong m_ulPendingLocate = 0;
    ulong m_ulPendingBegin = 0;
    ulong m_ulPendingEnd = 0;
    // The pending locate is only the grid's play time, handed on while the stream opened
    // (the other windows played on meanwhile), and no seek: it is sent only when the stream
    // opened more than JoinToleranceSeconds away from it.
    bool m_bPendingJoinsGrid = false;
    // The pending locate is the grid's time as last handed (go where it stands by then), not a
    // seek's.
    bool m_bPendingFollowsGrid = false;
    // The grid's time as last handed, and since when.
    ulong m_ulGridTime = 0;
    QElapsedTimer m_gridClock;
    // A join under way: where its last locate went (0: none), how far ahead of the others'
    // time, which try it is and since when; the window's reports wait until it is there.
    ulong m_ulJoinTarget = 0;
    ulong m_ulJoinLead = 0;
    int m_nJoinTries = 0;
    QElapsedTimer m_joinClock;
    // Where the player was last sent to open or locate its stream.
    ulong m_ulSentTime = 0;
    // A play was asked for and its stream does not play yet (the factory first looks up
    // where the stream is served, then the player connects).
    bool m_bOpening = false;
    bool m_bNeedReopen = false;
    bool m_bFullScreen = false;
    QString m_strBeginTime;
    QString m_strEndTime;
    QString m_strNoRecordText; // shown while stopped for want of a recording
};
