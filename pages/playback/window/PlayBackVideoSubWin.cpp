/*
 * Runs one playback window between the timeline, the recorded segments and the player. Times go to
 * m_objRecordTime, whose play, stop and locateTime signals return to slots here and leave as
 * requests. Player reports come in through managerPlaybackTime, and slot_updateTime passes on
 * those that fit the last jump. A seek made while the stream opens waits in m_ulPendingLocate
 * until refreshPlayStatus receives state 3. A window that opened late then catches up with the
 * others through joinGrid, and joinedGrid checks its arrival and corrects it.
 */
#include "pages/playback/window/PlayBackVideoSubWin.h"

#include "pages/playback/timeline/PlayReportFilter.h"

#include "media/playback/PlaybackTime.h"
#include "media/playback/widgetCtrlPlay.h"
#include "media/title/videoTitleWidget.h"
#include "media/util/TimeConvertHelper.h"
#include "serverlink/ZrpClient.h"

#include "app/events/PlayTimeChangeEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"

#include <QActionGroup>
#include <QDebug>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <vector>

namespace {
constexpr int kStreamInfoMs = 1000;

QString trKey(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

QString textOf(ulong seconds)
{
    return PlaybackTime::format(quint32(seconds));
}

// The control bar plays on at normal speed (not paused, not faster or slower): the windows'
// times move on a second a second.
bool barPlaysOn()
{
    // States 5, 6 and 7 are those for which refreshPlayStatus emits pauseVideo, and speed index 3
    // is the one it need not send on when playing forward. The direction is not looked at, so
    // playing backwards at index 3 counts as well.
    const int barState = widgetCtrlPlay::getPlayState();
    return barState != 5 && barState != 6 && barState != 7 && widgetCtrlPlay::getSpeedIndex() == 3;
}

// How far `a` lies from `b`.
ulong distance(ulong a, ulong b)
{
    // The smaller is taken from the larger because an unsigned difference would wrap: 5 and 8 give
    // 3 in either order.
    return a > b ? a - b : b - a;
}
} // namespace

PlayBackVideoSubWin::PlayBackVideoSubWin(QWidget *parent)
    : VideoSubWin(parent)
{
    // Created stopped; slot_streamInfo starts it when the information is shown and stops it when
    // hidden.
    m_pStreamInfoTimer = new QTimer(this);
    connect(m_pStreamInfoTimer, &QTimer::timeout, this,
            &PlayBackVideoSubWin::slot_StreamInfoTimerOut);
}

PlayBackVideoSubWin::~PlayBackVideoSubWin() = default;

QVector<RecordTimeParam> PlayBackVideoSubWin::toRecordTimes(const QVector<QPair<uint, uint>> &list)
{
    QVector<RecordTimeParam> out;
    out.reserve(list.size());
    for (const auto &segment : list)
        out.append(RecordTimeParam {segment.first, segment.second});
    return out;
}

void PlayBackVideoSubWin::initForm()
{
    VideoSubWin::initForm();
    if (videoTitleWidget *title = titleWidget()) {
        for (QPushButton *b : {title->snapButton(), title->recordButton(), title->intercomButton(),
                               title->fourEyeButton(), title->fishEyeButton()})
            if (b)
                b->hide();
        if (auto *button3D = title->findChild<QPushButton *>(QStringLiteral("pushButton3D")))
            button3D->hide();
    }
    // The menu stays empty until getMenu fills it; before this point getMenu returns null.
    if (!m_pMenu)
        m_pMenu = new QMenu(this);
    // Unique connections let initForm run more than once without a slot being called twice per
    // signal. Before the first run, signals of m_objRecordTime do not reach the window.
    connect(&m_objRecordTime, &OperatorRecordTime::play, this, &PlayBackVideoSubWin::slot_play,
            Qt::UniqueConnection);
    connect(&m_objRecordTime, &OperatorRecordTime::stop, this, &PlayBackVideoSubWin::slot_stop,
            Qt::UniqueConnection);
    connect(&m_objRecordTime, &OperatorRecordTime::locateTime, this,
            &PlayBackVideoSubWin::slot_locateTime, Qt::UniqueConnection);
}

void PlayBackVideoSubWin::retranslateTexts()
{
    VideoSubWin::retranslateTexts();
    const std::pair<QAction *, const char *> texts[] = {
            {m_pActClose, "TK_Close"},
            {m_pActCloseAll, "TK_CloseAll"},
            {m_pActAudio, "TK_StartAudio"},
            {m_pActSnapshot, "TK_Snapshoot"},
            {m_pActDefaultRatio, "TK_DefultRatio"},
            {m_pActStretch, "TK_FullScreen"},
            {m_pActShowTitle, "TK_ShowTitle"},
            {m_pActStreamInfo, "TK_StreamInfo"},
            {m_pActStream1, "TK_Mainstream"},
            {m_pActStream2, "TK_Secondarystream"},
            {m_pActFullScreen, "TK_FullScreen"},
            {m_pActRestore, "TK_Restore"},
            {m_pActHardware, "TK_HardwareAcceleration"},
            {m_pActPanorama, "TK_PanoramaTool"},
            {m_pActFisheye, "TK_FisheyeTool"},
    };
    // The actions exist only once getMenu has run, so null entries are passed over. An action
    // added there needs its key in this table too, or it keeps its old text after a language
    // change.
    for (const auto &entry : texts)
        if (entry.first)
            entry.first->setText(trKey(entry.second));
    if (m_pMenuRatio)
        m_pMenuRatio->setTitle(trKey("TK_WindowRatio"));
    if (m_pMenuStream)
        m_pMenuStream->setTitle(trKey("TK_StreamType"));
}

void PlayBackVideoSubWin::setSelected(bool selected)
{
    if (selected == isSelected())
        return;
    VideoSubWin::setSelected(selected);
}

// Only stores the number; the next slot_play or changeStream puts it into its request.
void PlayBackVideoSubWin::setStreamId(int streamId)
{
    m_nStreamId = streamId;
}

void PlayBackVideoSubWin::clearChannelBinding()
{
    // Were the text kept, refreshPlayStatus would show it again at the next state 1, although the
    // window no longer has a channel.
    m_strNoRecordText.clear();
    setPlaySource(QString());
    setChannelId(0);
    setInUse(false);
}

void PlayBackVideoSubWin::setRecordTimes(const QVector<RecordTimeParam> &times)
{
    m_objRecordTime.setRecordTimes(times);
}

void PlayBackVideoSubWin::handleTime(const bool &emitLocate, const bool &forward,
                                     const bool &writeLog, const ulong &t,
                                     const QVector<RecordTimeParam> &snapList)
{
    m_objRecordTime.handleTime(emitLocate, forward, writeLog, t, snapList);
}

bool PlayBackVideoSubWin::isInCurrentSegment(const ulong &t) const
{
    return m_objRecordTime.contains(t);
}

void PlayBackVideoSubWin::clearRecordTimes()
{
    m_objRecordTime.clear();
}

void PlayBackVideoSubWin::showNoRecordInRange()
{
    clearRecordTimes();
    // With the pending seek kept, a state 3 arriving later would move the window to a time that no
    // longer applies.
    m_ulPendingLocate = 0;
    m_bOpening = false;
    // What it played before belongs to another time: it stops, and the text stays over the
    // stopped window until something plays in it again.
    if (getPlayState() != 1)
        stopPlay(1, m_bGridPlay);
    // Kept as well as shown, because refreshPlayStatus puts it up again when the stop is reported;
    // slot_play and clearChannelBinding drop it.
    m_strNoRecordText = trKey("TK_NoRecordInPeriod");
    showErrorText(m_strNoRecordText);
}

void PlayBackVideoSubWin::setRecordSegments(QVector<QPair<uint, uint>> segments)
{
    setRecordTimes(toRecordTimes(segments));
}

void PlayBackVideoSubWin::setRecordRange(bool emitLocate, bool forward, bool writeLog, ulong time,
                                         QVector<QPair<uint, uint>> snapList)
{
    handleTime(emitLocate, forward, writeLog, time, toRecordTimes(snapList));
    // The windows play one time line and the grid hands its time round as they play.
    if (emitLocate || m_bGridPlay || !m_objRecordTime.contains(time))
        return;
    // Time and clock belong together: gridTimeNow adds the time elapsed since this moment to
    // estimate where the others are.
    m_ulGridTime = time;
    m_gridClock.start();
    // While this stream opens (seconds, for a recording) the others play on. The window keeps
    // the latest time handed to go there once its stream plays, rather than play seconds behind
    // the others for good (also after a seek made meanwhile: the others have moved on from it).
    if (m_bOpening || getPlayState() == 2) {
        // Zero means that no operator's seek is waiting, so the window only has to join the others
        // and may stay put if it is close enough. When a seek is already waiting the flag stays
        // false, and the locate is sent whatever the distance. Either way the target becomes the
        // grid's latest time.
        if (m_ulPendingLocate == 0)
            m_bPendingJoinsGrid = true;
        m_ulPendingLocate = time;
        m_bPendingFollowsGrid = true;
        // The segment's bounds are saved with the time because the locate request needs all three
        // when it is finally sent.
        m_ulPendingBegin = m_objRecordTime.beginSegment();
        m_ulPendingEnd = m_objRecordTime.endSegment();
    }
}

bool PlayBackVideoSubWin::isInRecordRange(const ulong &time)
{
    return isInCurrentSegment(time);
}

void PlayBackVideoSubWin::setStretchChecked(const bool &stretched)
{
    if (m_pActDefaultRatio)
        m_pActDefaultRatio->setChecked(!stretched);
    if (m_pActStretch)
        m_pActStretch->setChecked(stretched);
}

void PlayBackVideoSubWin::resetPlayTime()
{
    // A play time of 0 makes slot_updateTime return at once, so nothing is passed on until a new
    // report arrives.
    m_ulPlayTime = 0;
    m_ulEventStamp = 0;
}

void PlayBackVideoSubWin::setFullScreenState(int fullScreen)
{
    m_bFullScreen = fullScreen != 0;
}

void PlayBackVideoSubWin::applyPlayError(const int &state, const int &code)
{
    setPlayState(state);
    setTitleText(QString());
    // State 3 turns these updates off in refreshPlayStatus, so an error has to turn them on again.
    setPlayRectUpdatesEnabled(true);
    emit showNoVideoWidget(QStringLiteral("playing"));
    showErrorCode(code);
}

// Builds the request with the start time and the bounds of the segment as texts, and resets what
// is left of earlier seeks. All the state is settled before the signal goes out, because a
// directly connected receiver runs inside the emit and may already report back.
void PlayBackVideoSubWin::slot_play(ulong p_nCurrTime, ulong p_nBeginTime, ulong p_nEndTime,
                                    bool p_bWriteLog)
{
    PlayCtrlParam param;
    param.winId = getWinId();
    param.channelId = getChannelId();
    param.streamId = m_nStreamId;
    param.flags[0] = p_bWriteLog;
    param.text1 = textOf(p_nCurrTime);
    param.text2 = textOf(p_nBeginTime);
    param.text3 = textOf(p_nEndTime);
    // changeStream uses these two texts again to reopen the same segment with another stream.
    m_strBeginTime = param.text2;
    m_strEndTime = param.text3;
    m_ulPendingLocate = 0; // the new stream opens at the time asked for
    m_ulJoinTarget = 0;
    // Marks the window as opening from the request on, even before its play state reads 2; states
    // 0, 3 and 4 end it.
    m_bOpening = true;
    m_strNoRecordText.clear();
    awaitTime(p_nCurrTime);
    if (m_bGridPlay) {
        param.flags[4] = true;
        // Only the first grid window's request keeps the fourth flag.
        param.flags[3] = getWinId() == 1;
    }
    emit play(param);
}

void PlayBackVideoSubWin::slot_stop()
{
    m_ulPendingLocate = 0;
    m_ulJoinTarget = 0;
    m_bOpening = false;
    // The stop comes before the message so that the text is the last thing put on the window. A
    // window without a channel shows none.
    stopPlay(1, m_bGridPlay);
    // The channel recorded nothing at this time (a gap, or none in the range): the window
    // says so rather than staying blank as if it had stalled; its next recording plays.
    if (getChannelId() > 0)
        showErrorText(trKey("TK_NoRecordAtThisTime"));
}

void PlayBackVideoSubWin::awaitTime(ulong time)
{
    // Two copies with different lives: the awaited time is cleared once a report fits it, while
    // the sent time remains, and refreshPlayStatus compares the grid's time with it.
    m_ulSentTime = time;
    m_ulAwaitedTime = time;
    m_awaitClock.start();
}

void PlayBackVideoSubWin::slot_locateTime(ulong p_nTime, ulong p_nBeginSegment, ulong p_nEndSegment)
{
    m_ulJoinTarget = 0; // a seek takes the window elsewhere with the others
    awaitTime(p_nTime);
    if (getPlayState() == 2) {
        // Still opening: the factory leaves a connecting window alone, so the seek waits
        // here for the stream instead of being lost (the window would then play, and the
        // timeline follow, the place the operator left).
        m_ulPendingLocate = p_nTime;
        // The newest seek replaces whatever was waiting. Clearing both flags below makes
        // refreshPlayStatus go to exactly this time, unless setRecordRange hands on a later grid
        // time first.
        m_ulPendingBegin = p_nBeginSegment;
        m_ulPendingEnd = p_nEndSegment;
        m_bPendingJoinsGrid = false;
        m_bPendingFollowsGrid = false;
        return;
    }
    m_ulPendingLocate = 0;
    emit locateTime(getWinId(), p_nTime, p_nBeginSegment, p_nEndSegment);
}

void PlayBackVideoSubWin::managerPlaybackTime(QEvent *event)
{
    auto *timeEvent = dynamic_cast<PlayTimeChangeEvent *>(event);
    if (!timeEvent) {
        qWarning() << "PlayBackVideoSubWin::managerPlaybackTime event is NULL!";
        return;
    }
    // The stamp is stored before slot_updateTime runs, which compares it with the last seek. A
    // report with a time of zero or less updates the stamp alone.
    m_ulEventStamp = TimeConvertHelper::instance()->dateTimeToSeconds(timeEvent->m_createTime);
    if (timeEvent->m_nCurrentTime > 0) {
        m_ulPlayTime = ulong(quint32(quint64(timeEvent->m_nCurrentTime) & 0xffffffffu));
        slot_updateTime();
    }
}

// A chain of filters that ends in playbackTime; a report dropped here does not move the timeline.
// The join check stands before the awaited-time check because joinedGrid may clear the awaited
// time or send a new locate.
void PlayBackVideoSubWin::slot_updateTime()
{
    if (m_ulPlayTime == 0)
        return;
    if (m_ulLocateMoment != 0 && quint32(m_ulEventStamp) <= quint32(m_ulLocateMoment))
        return; // the report predates the last seek
    // The same second reported twice is passed on once, and a stopped window (state 1) passes on
    // nothing.
    if (m_ulPlayTime == m_ulReportedTime || getPlayState() == 1)
        return;
    if (m_ulJoinTarget != 0 && !joinedGrid())
        return; // on its way to the others' time: not yet where they are
    // Forward, with a target of 1000 and 2.5 seconds gone, played is 2 + 1 = 3 and reports from
    // 955 to 1013 are accepted. After AwaitMs whatever comes is accepted, so a player that ends up
    // elsewhere is not ignored for good. The first accepted report switches the check off until
    // the next awaitTime.
    if (m_ulAwaitedTime != 0) {
        if (m_awaitClock.elapsed() < AwaitMs &&
            !PlayReportFilter::nearTarget(quint32(m_ulPlayTime), quint32(m_ulAwaitedTime),
                                          m_awaitClock.elapsed(), widgetCtrlPlay::isForwardPlay()))
            return; // the old place, before the player followed
        m_ulAwaitedTime = 0;
    }
    m_ulReportedTime = m_ulPlayTime;
    emit playbackTime(m_ulPlayTime, m_ulEventStamp);
}

// States 0 and 4 end the attempt with an error, state 3 means the stream plays, and the rest goes
// to the base class. The two branches handled here clear m_bOpening, so a waiting grid time is
// either dropped or used.
bool PlayBackVideoSubWin::refreshPlayStatus(const int &state, const int &error)
{
    if (state == 0 || state == 4) {
        setPlayState(state);
        setTitleText(QString());
        setPlayRectUpdatesEnabled(true);
        emit showNoVideoWidget(QStringLiteral("playing"));
        hideLoading();
        showErrorCode(error);
        // slot state for these two codes is remembered until the stream plays or another error
        // replaces it.
        m_bNeedReopen = error == -4011 || error == -4005;
        m_ulPendingLocate = 0;
        m_ulJoinTarget = 0;
        m_bOpening = false;
        // For these codes the window is stopped and the bounds of its segment are sent out with
        // isSkipTime.
        if (error == -5021 || error == -5020 || error == -5019) {
            stopPlay(1, false);
            emit isSkipTime(int(m_objRecordTime.beginSegment()), int(m_objRecordTime.endSegment()));
        }
        return true;
    }
    if (state == 3) {
        // The state has to be stored before the pending seek is handled: slot_locateTime asks
        // getPlayState and would put the seek back to wait if it still read 2.
        setPlayState(state);
        hideLoading();
        hideErrorLabel();
        emit showNoVideoWidget(QStringLiteral("playing"));
        setPlayRectUpdatesEnabled(false);
        m_bNeedReopen = false;
        m_bOpening = false;
        emit refreshCtrlState(3);
        // The control bar may have been paused or set to another speed or direction while the
        // stream was opening, so its setting is passed to the new stream. A paused bar sends only
        // the pause.
        const int barState = widgetCtrlPlay::getPlayState();
        if (barState == 5 || barState == 6 || barState == 7)
            emit pauseVideo(getWinId());
        else if (!(widgetCtrlPlay::getSpeedIndex() == 3 && widgetCtrlPlay::isForwardPlay()))
            emit speedPlay(getWinId(), widgetCtrlPlay::getSpeedIndex());
        if (m_ulPendingLocate != 0) {
            // A grid time has aged while it waited and is brought up to date; an operator's seek
            // is used as given.
            const ulong t = m_bPendingFollowsGrid ? gridTimeNow() : m_ulPendingLocate;
            m_ulPendingLocate = 0;
            // A seek is carried out in any case. A window that merely joins stays where it is if
            // the time it was opened at lies within the tolerance, which saves a needless jump.
            if (!m_bPendingJoinsGrid)
                slot_locateTime(t, m_ulPendingBegin, m_ulPendingEnd);
            else if (distance(t, m_ulSentTime) > JoinToleranceSeconds)
                joinGrid(t, m_ulPendingBegin, m_ulPendingEnd, 0, 1);
        }
        return true;
    }
    const bool handled = VideoSubWin::refreshPlayStatus(state, error);
    // Stopped for want of a recording: the window keeps saying so.
    if (state == 1 && !m_strNoRecordText.isEmpty())
        showErrorText(m_strNoRecordText);
    return handled;
}

ulong PlayBackVideoSubWin::gridTimeNow() const
{
    // The grid's time was handed on a moment ago, with a report of a window that plays; they
    // report once a second, so at normal speed the others have played on since by up to a
    // second. A longer silence means they do not move on (a loaded machine, a stream that
    // stalls): they stand where they reported last.
    ulong t = m_ulGridTime;
    if (!m_gridClock.isValid() || !barPlaysOn())
        return t;
    // Rounds to whole seconds: below the cap, 400 ms count as 0 and 600 ms as 1.
    const ulong since = ulong((qMin<qint64>(m_gridClock.elapsed(), GridReportMs) + 500) / 1000);
    const ulong begin = m_objRecordTime.beginSegment();
    const ulong end = m_objRecordTime.endSegment();
    // The estimate stays inside the current segment, where an end of 0 means no upper limit.
    // Backwards, the comparison adds to begin instead of subtracting from t, because the unsigned
    // difference could wrap: t = 100, begin = 100 and one second since give 100.
    if (widgetCtrlPlay::isForwardPlay())
        t = end > 0 ? qMin(t + since, end) : t + since;
    else
        t = t > begin + since ? t - since : begin;
    return t;
}

// Sends a locate and remembers it as an attempt to reach the others. `lead` is how far in front of
// their time the request aims, and `tries` counts the attempts including this one.
void PlayBackVideoSubWin::joinGrid(ulong time, ulong begin, ulong end, ulong lead, int tries)
{
    slot_locateTime(time, begin, end);
    // Set after slot_locateTime, which clears the join target as it does for an ordinary seek; the
    // other way round the attempt would be forgotten at once.
    m_ulJoinTarget = time;
    m_ulJoinLead = lead;
    m_nJoinTries = tries;
    m_joinClock.start();
}

// Judges the latest report during a join and returns true when slot_updateTime may go on with it.
// False means the player has not arrived yet or has just been sent on again, so the report must
// not reach the timeline.
bool PlayBackVideoSubWin::joinedGrid()
{
    const bool forward = widgetCtrlPlay::isForwardPlay();
    const qint64 elapsed = m_joinClock.elapsed();
    if (elapsed >= AwaitMs || !barPlaysOn()) {
        m_ulJoinTarget = 0; // given up, or the others no longer play on: as it plays
        return true;
    }
    const qint64 tolerance = qint64(JoinToleranceSeconds);
    // The whole seconds gone, plus one for the fraction cut off. After 2.5 seconds this is 3, so
    // forward from a target of 1000 a report counts as arrived from 1000 less the tolerance up to
    // 1003 plus the tolerance.
    const qint64 played = elapsed / 1000 + 1;
    // Measured in the direction of play, so a positive value means past the target both forwards
    // and backwards. Signed arithmetic is needed because the report may lie before the target.
    const qint64 pastTarget = forward ? qint64(m_ulPlayTime) - qint64(m_ulJoinTarget)
                                      : qint64(m_ulJoinTarget) - qint64(m_ulPlayTime);
    if (pastTarget < -tolerance || pastTarget > played + tolerance)
        return false; // the place it left: the locate has not reached the player yet
    // Arrived. The locate took a while, and the others played on meanwhile (or stood still):
    // further from them than the tolerance, it goes again, as far ahead of their time as it
    // fell behind them (less, if it overshot), a few times at most.
    const ulong grid = gridTimeNow();
    const qint64 ahead =
            forward ? qint64(m_ulPlayTime) - qint64(grid) : qint64(grid) - qint64(m_ulPlayTime);
    // Close enough, or out of attempts, the window plays on from here. The awaited time is cleared
    // too, so slot_updateTime does not test the same report a second time.
    if (std::abs(ahead) <= tolerance || m_nJoinTries >= JoinTries) {
        m_ulJoinTarget = 0;
        m_ulAwaitedTime = 0;
        return true;
    }
    // `ahead` is negative when the window fell behind. Arriving 5 seconds behind with no lead
    // gives a lead of 5; arriving 2 seconds in front with that lead, if that exceeds the
    // tolerance, reduces it to 3. It does not go below zero.
    const ulong lead = ulong(qMax<qint64>(0, qint64(m_ulJoinLead) - ahead));
    const ulong begin = m_objRecordTime.beginSegment();
    const ulong end = m_objRecordTime.endSegment();
    ulong t = grid;
    // The lead points in the direction of play, so backwards it is subtracted: grid 500 and lead 5
    // ask for 495. Both ways the target is held within the segment, as in gridTimeNow.
    if (forward)
        t = end > 0 ? qMin(grid + lead, end) : grid + lead;
    else
        t = grid > begin + lead ? grid - lead : begin;
    joinGrid(t, begin, end, lead, m_nJoinTries + 1);
    return false;
}

// Asks for the current place again with the stream number now set, using the last reported time
// and the segment texts saved by slot_play.
void PlayBackVideoSubWin::changeStream()
{
    PlayCtrlParam param;
    param.winId = getWinId();
    param.channelId = getChannelId();
    param.streamId = m_nStreamId;
    param.kind = 1;
    param.text1 = textOf(m_ulPlayTime);
    param.text2 = m_strBeginTime;
    param.text3 = m_strEndTime;
    emit VideoSubWin::changeStream(param);
}

void PlayBackVideoSubWin::slot_stream1()
{
    if (m_nStreamId == 1)
        return;
    // Stored before changeStream, which reads it for the request; choosing the stream already in
    // use asks for nothing.
    m_nStreamId = 1;
    changeStream();
}

void PlayBackVideoSubWin::slot_stream2()
{
    if (m_nStreamId == 2)
        return;
    m_nStreamId = 2;
    changeStream();
}

void PlayBackVideoSubWin::slot_streamInfo()
{
    // The state is flipped first and the rest follows it, so this is purely a toggle:
    // resetWindowState calls it only while the information is shown. setChecked does not emit
    // triggered, so the action cannot call back into this slot.
    setStreamInfoShown(!isStreamInfoShown());
    if (m_pActStreamInfo)
        m_pActStreamInfo->setChecked(isStreamInfoShown());
    if (isStreamInfoShown()) {
        m_pStreamInfoTimer->start(kStreamInfoMs);
    } else {
        hideStreamInfo();
        m_pStreamInfoTimer->stop();
    }
}

void PlayBackVideoSubWin::slot_StreamInfoTimerOut()
{
    updateStreamInfo(m_nStreamId);
}

void PlayBackVideoSubWin::slot_showTitle()
{
    setTitleShown(!isTitleShown());
    if (m_pActShowTitle)
        m_pActShowTitle->setChecked(isTitleShown());
}

// Brings the flag, the menu entry and the title button to the audio state handed in;
// slot_startAudio only asks for a change.
void PlayBackVideoSubWin::onAudioStateChanged(const bool &on)
{
    setAudioOpen(on);
    if (m_pActAudio)
        m_pActAudio->setChecked(on);
    setTitleAudioState(on);
}

// Returns the window's extras to their off state before a close. The signals go out while the
// flags still say open.
void PlayBackVideoSubWin::resetWindowState()
{
    if (isFourEyeOpen())
        emit closeFourEye(getWinId());
    if (isFishEyeOpen())
        emit closeFishEye(getWinId());
    if (isAudioOpen())
        slot_startAudio();
    if (isTitleShown()) {
        if (m_pActShowTitle)
            m_pActShowTitle->setChecked(false);
        setTitleShown(false);
        if (titleWidget())
            titleWidget()->hide();
    }
    if (isStreamInfoShown())
        slot_streamInfo();
    // Tested again because a receiver of closeFourEye may have cleared the flag already; if not,
    // it is cleared here along with the mode and the auto cruise.
    if (isFourEyeOpen()) {
        setFourEyeOpen(false);
        setFourEyeDisplayMode(0);
        setAutoCruise(false);
    }
    if (isFishEyeOpen()) {
        setFishEyeOpen(false);
        setFishEyeMountMode(0);
        setFishEyeDisplayMode(0);
    }
}

void PlayBackVideoSubWin::slot_changeFishEyeMountMode(int mode)
{
    setFishEyeMountMode(mode);
    emit sendFishEyeMountMode(mode);
}

void PlayBackVideoSubWin::slot_changeFishEyeDisplayMode(int mount, int mode)
{
    setFishEyeDisplayMode(mode);
    emit sendFishEyeDisplayMode(mount, mode);
}

void PlayBackVideoSubWin::slot_changeFourEyeMode(int mode)
{
    setFourEyeDisplayMode(mode);
    setCursor(mode == 0 ? Qt::ArrowCursor : Qt::OpenHandCursor);
    emit sendFourEyeDisplayMode(mode);
}

void PlayBackVideoSubWin::slot_sendAutoCurise(bool on)
{
    setAutoCruise(on);
    emit sendAutoCurise(on);
}

void PlayBackVideoSubWin::slot_startAudio()
{
    // Requests the opposite of the present state without changing it. Until getMenu has created
    // the action nothing is sent.
    if (m_pActAudio)
        emit playAudio(getWinId(), !isAudioOpen());
}

void PlayBackVideoSubWin::slot_snapshoot()
{
    emit snapshoot();
}

void PlayBackVideoSubWin::slot_close()
{
    if (getChannelId() <= 0)
        return;
    // Done before the close signal, while the window still has its channel and the receivers have
    // not yet acted.
    resetWindowState();
    emit close(getChannelId());
}

void PlayBackVideoSubWin::slot_closeAll()
{
    emit closeAll();
}

void PlayBackVideoSubWin::slot_fullscreen()
{
    emit fullScreen();
}

void PlayBackVideoSubWin::slot_signalDeviceInfoChanged(ParlexDevice device,
                                                       ParlexOperatorType operatorType)
{
    // Operator types other than 3 are left to the base class. For type 3 the device's channels are
    // looked up by its id, and the window closes only if its own channel is among them with state
    // 0.
    if (int(operatorType) != 3) {
        VideoSubWin::slot_signalDeviceInfoChanged(device, operatorType);
        return;
    }
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(device.get_id(), channels);
    for (const ParlexChannel &channel : channels) {
        if (channel.get_id() == getChannelId() && channel.get_channel_state() == 0) {
            slot_close();
            return;
        }
    }
}

void PlayBackVideoSubWin::mousePressEvent(QMouseEvent *event)
{
    if ((isFourEyeOpen() || isFishEyeOpen()) && event->button() == Qt::LeftButton) {
        // With four-eye or fish-eye open, the position goes out before the button press. The
        // second argument of the button signal is 1 for a press and 0 for a release. The base
        // class gets the event in every case.
        emit sendMouseDragOperation(event->pos());
        emit sendMouseButtonOperation(0, 1, event->pos());
    }
    VideoSubWin::mousePressEvent(event);
}

void PlayBackVideoSubWin::mouseReleaseEvent(QMouseEvent *event)
{
    if ((isFourEyeOpen() || isFishEyeOpen()) && event->button() == Qt::LeftButton)
        emit sendMouseButtonOperation(0, 0, event->pos());
    VideoSubWin::mouseReleaseEvent(event);
}

void PlayBackVideoSubWin::mouseMoveEvent(QMouseEvent *event)
{
    if ((isFourEyeOpen() || isFishEyeOpen()) && isZoomSelecting())
        emit sendMouseDragOperation(event->pos());
    VideoSubWin::mouseMoveEvent(event);
}

void PlayBackVideoSubWin::wheelEvent(QWheelEvent *event)
{
    if (!isFourEyeOpen() && !isFishEyeOpen()) {
        VideoSubWin::wheelEvent(event);
        return;
    }
    emit sendWindowViewPort(rect());
    // A usual wheel notch is 120 units, so a delta of 240 sends 2 steps, while a fine-grained
    // wheel sending less than 120 at a time yields 0. The window's rectangle is sent first, so the
    // receiver has it when the position arrives.
    emit sendMouseScrollOperation(event->angleDelta().y() / 120, event->position().toPoint());
}

// Creates the actions on the first call, with m_pActClose as the sign that it has been done, and
// brings their enabled and checked states up to date on each call. Callers should therefore ask
// for the menu every time they show it.
QMenu *PlayBackVideoSubWin::getMenu()
{
    if (!m_pMenu)
        return nullptr;
    const bool playing = getPlayState() == 3;
    if (!m_pActClose) {
        m_pActClose = m_pMenu->addAction(trKey("TK_Close"));
        connect(m_pActClose, &QAction::triggered, this, [this](bool) { slot_close(); });
        m_pActCloseAll = m_pMenu->addAction(trKey("TK_CloseAll"));
        connect(m_pActCloseAll, &QAction::triggered, this, [this](bool) { slot_closeAll(); });
        m_pMenu->addSeparator();
        m_pActAudio = m_pMenu->addAction(trKey("TK_StartAudio"));
        m_pActAudio->setCheckable(true);
        m_pActAudio->setChecked(false);
        connect(m_pActAudio, &QAction::triggered, this, [this](bool) { slot_startAudio(); });
        m_pActSnapshot = m_pMenu->addAction(trKey("TK_Snapshoot"));
        connect(m_pActSnapshot, &QAction::triggered, this, [this](bool) { slot_snapshoot(); });
        m_pMenuRatio = m_pMenu->addMenu(trKey("TK_WindowRatio"));
        auto *ratioGroup = new QActionGroup(m_pMenuRatio);
        ratioGroup->setExclusive(true);
        // Read when the menu is first built; from then on setStretchChecked updates the two
        // entries.
        const bool stretched =
                AppConfigHelper::instance()->getLiveStreamConfig().FullScreenProportion;
        m_pActDefaultRatio = m_pMenuRatio->addAction(trKey("TK_DefultRatio"));
        m_pActDefaultRatio->setCheckable(true);
        m_pActDefaultRatio->setChecked(!stretched);
        ratioGroup->addAction(m_pActDefaultRatio);
        connect(m_pActDefaultRatio, &QAction::triggered, this,
                [this]() { VideoSubWin::slot_defultRatio(); });
        m_pActStretch = m_pMenuRatio->addAction(trKey("TK_FullScreen"));
        m_pActStretch->setCheckable(true);
        m_pActStretch->setChecked(stretched);
        ratioGroup->addAction(m_pActStretch);
        connect(m_pActStretch, &QAction::triggered, this,
                [this](bool) { VideoSubWin::slot_stretch(); });
        m_pActShowTitle = m_pMenu->addAction(trKey("TK_ShowTitle"));
        m_pActShowTitle->setCheckable(true);
        connect(m_pActShowTitle, &QAction::triggered, this, [this](bool) { slot_showTitle(); });
        m_pActStreamInfo = m_pMenu->addAction(trKey("TK_StreamInfo"));
        m_pActStreamInfo->setCheckable(true);
        connect(m_pActStreamInfo, &QAction::triggered, this, [this](bool) { slot_streamInfo(); });
        m_pMenu->addSeparator();
        m_pMenuStream = m_pMenu->addMenu(trKey("TK_StreamType"));
        // An exclusive group lets one stream be checked at a time; checking one entry unchecks the
        // other.
        auto *streamGroup = new QActionGroup(m_pMenuStream);
        streamGroup->setExclusive(true);
        m_pActStream1 = m_pMenuStream->addAction(trKey("TK_Mainstream"));
        m_pActStream1->setCheckable(true);
        streamGroup->addAction(m_pActStream1);
        connect(m_pActStream1, &QAction::triggered, this, [this](bool) { slot_stream1(); });
        m_pActStream2 = m_pMenuStream->addAction(trKey("TK_Secondarystream"));
        m_pActStream2->setCheckable(true);
        streamGroup->addAction(m_pActStream2);
        connect(m_pActStream2, &QAction::triggered, this, [this](bool) { slot_stream2(); });
        m_pActFullScreen = m_pMenu->addAction(trKey("TK_FullScreen"));
        m_pActFullScreen->setCheckable(true);
        connect(m_pActFullScreen, &QAction::triggered, this, [this](bool) { slot_fullscreen(); });
        m_pActRestore = m_pMenu->addAction(trKey("TK_Restore"));
        connect(m_pActRestore, &QAction::triggered, this, [this](bool) { emit restoreVideo(); });
        m_pActHardware = m_pMenu->addAction(trKey("TK_HardwareAcceleration"));
        m_pActHardware->setCheckable(true);
        connect(m_pActHardware, &QAction::triggered, this,
                [this](bool) { VideoSubWin::slot_hardwareAcceleration(); });
        m_pActPanorama = m_pMenu->addAction(trKey("TK_PanoramaTool"));
        m_pActFisheye = m_pMenu->addAction(trKey("TK_FisheyeTool"));
    }
    // Audio needs a playing stream and isTalkSupported() as well, and the title's button follows
    // the same condition.
    m_pActAudio->setEnabled(playing && isTalkSupported());
    setTitleAudioEnabled(playing && isTalkSupported());
    m_pActSnapshot->setEnabled(playing);
    m_pMenuRatio->setEnabled(playing);
    m_pActShowTitle->setEnabled(playing);
    m_pActShowTitle->setChecked(isTitleShown());
    m_pActStreamInfo->setEnabled(playing);
    m_pActStreamInfo->setChecked(isStreamInfoShown());
    m_pMenuStream->setEnabled(playing);
    // For any other stream number the checks are left as they were.
    if (m_nStreamId == 1)
        m_pActStream1->setChecked(true);
    else if (m_nStreamId == 2)
        m_pActStream2->setChecked(true);
    m_pActFullScreen->setText(trKey("TK_FullScreen"));
    m_pActFullScreen->setChecked(m_bFullScreen);
    m_pActRestore->setEnabled(isZoomed());
    m_pActHardware->setEnabled(playing);
    m_pActHardware->setChecked(AppConfigHelper::instance()->getLoginConfig().HardwareAcceleration);
    m_pActPanorama->setText(trKey("TK_PanoramaTool"));
    m_pActPanorama->setEnabled(isFourEyeOpen());
    m_pActFisheye->setText(trKey("TK_FisheyeTool"));
    m_pActFisheye->setEnabled(isFishEyeOpen());
    // One connection each, made again on every call.
    disconnect(m_pActPanorama, &QAction::triggered, this, nullptr);
    // Connections to lambdas cannot be made unique, so without the two disconnects the second
    // opening of the menu would make one click emit startFourEye or startFishEye twice.
    disconnect(m_pActFisheye, &QAction::triggered, this, nullptr);
    connect(m_pActPanorama, &QAction::triggered, this, [this](bool) { emit startFourEye(); });
    connect(m_pActFisheye, &QAction::triggered, this, [this](bool) { emit startFishEye(); });
    return m_pMenu;
}

#include "moc_PlayBackVideoSubWin.cpp"
