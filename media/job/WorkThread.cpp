/*
 * Runs one play or download job on a shared thread pool: frames from a ParseFile source go to the
 * recorder and then to the player or a grid feed, while state changes are posted to the window as
 * events. A job gets its window id, path and player first, then openDataSource(), then
 * startThread(); run() lasts until the source's play() returns. Meanwhile other threads steer the
 * source through calls such as locate() and pause(). The stop flag ties these together: once set,
 * postToWindow() drops events, frames are ignored and steering calls return 4.
 */
#include "media/job/WorkThread.h"

#include "media/player/KtPlayer.h"
#include "media/record/MP4Recorder.h"
#include "media/source/ParseFile.h"
#include "media/source/ParseZRPFile.h"
#include "media/talk/TalkDataManage.h"
#include "media/util/GuiThreadPost.h"
#include "media/util/TimeConvertHelper.h"

#include "app/events/DownloadProcessChangeEvent.h"
#include "app/events/DownloadProcessFailedEvent.h"
#include "app/events/PlayStateChangeEvent.h"
#include "app/events/PlayTimeChangeEvent.h"

#include "platform/utility/ParlexMutex.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>

#include <cstdlib>

namespace {
constexpr long kPatience = 210;

Poco::Mutex g_poolMutex;
QThreadPool *g_pool = nullptr;

// Guards the counters shared by all jobs. A job adds itself in openDataSource() and takes itself
// out in releaseStatistics().
Poco::Mutex g_statisticsMutex;
WorkThread::PlayStatistics g_statistics;

QMutex g_playTimeMutex;
// Last second posted for each window guard, keyed by the guard's address. decodeCallBack() uses it
// to send one event per second instead of one per decoded picture.
QHash<const void *, qint64> g_playTimes;

// Stream errors after which the stream goes on.
bool keepsJobAlive(int code)
{
    switch (code) {
    case -7001:
    case -7002:
    case -7003:
    case -7004:
    case -7005:
    case -7008:
    case -7011:
    case -7999:
    case -4005:
        return true;
    default:
        return false;
    }
}

int kindFromPath(const QByteArray &path)
{
    if (path.endsWith(".ts"))
        return ParseFile::KindTS;
    if (path.endsWith(".ps"))
        return ParseFile::KindPS;
    if (path.endsWith(".mp4"))
        return ParseFile::KindMp4;
    if (path.endsWith(".rtsp"))
        return ParseFile::KindRTSP;
    if (path.startsWith("zrp://"))
        return ParseFile::KindZRP;
    qWarning() << "unknow file format!";
    return ParseFile::KindNone;
}

// The statistics key paths by the low 32 bits of the window id: 0x100000005 and 5 share one entry.
quint32 lowWord(qint64 winId)
{
    return quint32(quint64(winId) & 0xffffffffu);
}

void *threadId()
{
    return reinterpret_cast<void *>(QThread::currentThreadId());
}
} // namespace

WorkThread::WorkThread(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    {
        ParlexMutex lock(g_poolMutex, kPatience);
        // The first job creates the pool and later ones share it. The lock keeps two jobs built at
        // the same time from creating two pools.
        if (!g_pool) {
            g_pool = new QThreadPool;
            g_pool->setMaxThreadCount(MaxPoolThreads);
            g_pool->setExpiryTimeout(30000);
        }
    }
    qDebug() << "WorkThread::WorkThread new play thread! " << static_cast<void *>(this);
}

WorkThread::~WorkThread()
{
    {
        // Source and recorder are destroyed under the same mutexes that the steering and recording
        // calls take, each in its own scope so that the two locks are not held together.
        ParlexMutex lock(m_sourceMutex, kPatience);
        m_pParseFile.reset();
    }
    {
        ParlexMutex lock(m_recorderMutex, kPatience);
        m_pMP4Recorder.reset();
    }
    // Covers a job that was opened but never started or stopped; after an earlier release it
    // changes nothing.
    releaseStatistics();
    qDebug() << "------WorkThread::~WorkThread free play thread!" << static_cast<void *>(this);
}

// Null until the first WorkThread has been constructed, because the constructor creates the pool.
QThreadPool *WorkThread::threadPool()
{
    ParlexMutex lock(g_poolMutex, kPatience);
    return g_pool;
}

WorkThread::PlayStatistics WorkThread::getPlayStatistics()
{
    // Returns a copy made under the lock, so the counters and paths in it belong to the same
    // moment.
    ParlexMutex lock(g_statisticsMutex, kPatience);
    return g_statistics;
}

// The clock has to return whole seconds, since the lost-video and statistics intervals are
// compared in seconds. The default counts from the epoch.
void WorkThread::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

qint64 WorkThread::now() const
{
    return m_clock();
}

void WorkThread::setGridFeed(bool gridFeed)
{
    m_bGridFeed = gridFeed;
}

void WorkThread::setFilePath(const QByteArray &path)
{
    m_strFilePath = path;
}

void WorkThread::setPlayer(KtPlayer *player)
{
    // Without this the previous player's errors and decode times would still be posted to this
    // job's window.
    if (m_pobjLivePlayer)
        disconnect(m_pobjLivePlayer, nullptr, this, nullptr);
    m_pobjLivePlayer = player;
    if (!player)
        return;
    connect(player, &KtPlayer::avError, this, &WorkThread::slot_manageAVPlayerError);
    connect(player, &KtPlayer::sendFrameData, this, &WorkThread::slot_sendFrameData);
    connect(player, &KtPlayer::decodeTime, this, &WorkThread::slot_decodeTime);
}

void WorkThread::setWinId(qint64 winId)
{
    m_nWinId = winId;
}

// Call it after setPlayer(): without a player the decode callback is not registered. The player
// gets the pointer to the guard, not a copy, so the guard has to live until the callback is
// cleared with a null window or by stopThread().
void WorkThread::setWidget(QPointer<QWidget> *window)
{
    // The job's own guard of the window, taken here on the GUI thread: the one `window` points
    // to (the player's) is set again there for the next play while this job may still post.
    m_window = window ? *window : QPointer<QWidget>();
    if (m_pobjLivePlayer)
        m_pobjLivePlayer->setDecodeCallBack(&WorkThread::decodeCallBack, window);
}

QString WorkThread::logName() const
{
    return m_strLogName;
}

bool WorkThread::openDataSource()
{
    if (m_strFilePath.isEmpty()) {
        qWarning() << "call setFilePath first!";
        return false;
    }
    if (!m_pobjLivePlayer) {
        qWarning() << "call setPlayer first!";
        return false;
    }
    std::unique_ptr<ParseFile> source = ParseFile::create(kindFromPath(m_strFilePath));
    if (!source) {
        qWarning() << "unkonw file type!";
        return false;
    }
    return openDataSource(std::move(source));
}

// Window id and path have to be set before this call, as they are handed to the source here and
// used for the statistics. The source is stored but not opened; playVideo() does that on the pool
// thread.
bool WorkThread::openDataSource(std::unique_ptr<ParseFile> source)
{
    if (!source)
        return false;
    {
        ParlexMutex lock(m_sourceMutex, kPatience);
        m_pParseFile = std::move(source);
        m_pParseFile->setWinId(m_nWinId);
        m_pParseFile->setFilePath(m_strFilePath);
        m_nPlayType = m_pParseFile->getPlayType();
        m_nStreamId = m_pParseFile->getStreamId();
        // Play URLs carry the stream password: log lines name the channel and stream only.
        if (auto *zrp = dynamic_cast<ParseZRPFile *>(m_pParseFile.get())) {
            m_strChannelUid = zrp->channelUid();
            m_strStartTime = zrp->startTime();
            m_strEndTime = zrp->endTime();
            m_strLogName =
                    QStringLiteral("channel %1 stream %2").arg(m_strChannelUid).arg(m_nStreamId);
        } else if (m_strFilePath.contains("://")) {
            m_strLogName = QString::fromLatin1(m_strFilePath.left(m_strFilePath.indexOf("://"))) +
                    QStringLiteral(" stream");
        } else {
            m_strLogName = QFileInfo(QString::fromUtf8(m_strFilePath)).fileName();
        }
    }
    ParlexMutex lock(g_statisticsMutex, kPatience);
    // The flag makes the job count once: opening a second source before a release replaces the
    // path but does not raise openJobs again.
    if (m_bStatisticsReleased) {
        ++g_statistics.openJobs;
        if (m_nPlayType == 0 && m_nStreamId == 1)
            ++g_statistics.liveMainJobs;
    }
    g_statistics.paths.insert(lowWord(m_nWinId), m_strFilePath);
    m_bStatisticsReleased = false;
    // Start and end are needed in seconds only for play type 2, where recordFrame() works out a
    // percentage from them.
    if (m_nPlayType == 2) {
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        TimeConvertHelper *convert = TimeConvertHelper::instance();
        m_nStartSeconds = convert->dateTimeToSeconds(QDateTime::fromString(m_strStartTime, format));
        m_nEndSeconds = convert->dateTimeToSeconds(QDateTime::fromString(m_strEndTime, format));
    }
    return true;
}

// Reached from stopThread(), run(), a failed start and the destructor, in varying order; the flag
// lets only the first call subtract. Window id, play type and stream id must still be those
// counted in openDataSource(), or the wrong entry is taken out.
void WorkThread::releaseStatistics()
{
    ParlexMutex lock(g_statisticsMutex, kPatience);
    if (m_bStatisticsReleased)
        return;
    m_bStatisticsReleased = true;
    --g_statistics.openJobs;
    g_statistics.paths.remove(lowWord(m_nWinId));
    if (m_nPlayType == 0 && m_nStreamId == 1)
        --g_statistics.liveMainJobs;
}

void WorkThread::setStopped(bool stopped)
{
    {
        // This lock is released before m_stopWaitMutex is taken. waitStopped() locks the two in
        // the opposite order through isStopped(), so holding both here could deadlock.
        ParlexMutex lock(m_stateMutex, kPatience);
        m_bStopped = stopped;
    }
    if (stopped) {
        // Taking the mutex before notifying closes the gap between a waiter's test of the flag and
        // its going to sleep; without it the wake-up could be lost and the waiter would sleep out
        // its full time.
        std::lock_guard<std::mutex> lock(m_stopWaitMutex);
        m_stopWake.notify_all();
    }
}

// Returns true as soon as the job is stopped and false when ms milliseconds pass first. The
// predicate is tested before waiting and after each wake-up, so a job already stopped returns at
// once and a spurious wake-up does no harm.
bool WorkThread::waitStopped(int ms)
{
    std::unique_lock<std::mutex> lock(m_stopWaitMutex);
    return m_stopWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return isStopped(); });
}

bool WorkThread::isStopped()
{
    ParlexMutex lock(m_stateMutex, kPatience);
    return m_bStopped;
}

bool WorkThread::startThread()
{
    // Cleared before the job is handed to the pool, because run() may begin on another thread
    // before tryStart() returns.
    setStopped(false);
    qDebug() << "WorkThread::startThread start!" << logName() << threadId() << m_nWinId;
    // tryStart() does not queue: with all pool threads busy it returns false and run() is not
    // called for this start.
    if (threadPool()->tryStart(this))
        return true;
    qCritical() << "WorkThread::startThread no free thread can use!!" << MaxPoolThreads << m_nWinId;
    // The window learns of it and the job lets go of everything it counted.
    postState(StateEnded, ErrNoPoolThread);
    releaseStatistics();
    // Comes after postState(), since postToWindow() drops events of a stopped job and the window
    // would not hear of the failure.
    setStopped(true);
    emit finished(this);
    // The pool deletes only runnables it has taken, so after a failed start the job has to see to
    // its own deletion.
    if (autoDelete())
        deleteLater();
    return false;
}

// Does not wait for the pool thread. The job leaves the statistics at once, though run() may still
// be closing the source.
void WorkThread::stopThread()
{
    qDebug() << "WorkThread::stopThread" << logName() << threadId() << m_nWinId;
    // With a null user pointer decodeCallBack() returns at once, so pictures decoded from here on
    // no longer post times to the window.
    if (m_pobjLivePlayer)
        m_pobjLivePlayer->setDecodeCallBack(&WorkThread::decodeCallBack, nullptr);
    releaseStatistics();
    setStopped(true);
}

void WorkThread::run()
{
    ParseFile *source = nullptr;
    {
        // The lock covers only fetching the pointer and setting the listener. Holding it through
        // playVideo() would keep pause(), locate() and the other steering calls out for the whole
        // play.
        ParlexMutex lock(m_sourceMutex, kPatience);
        source = m_pParseFile.get();
        if (source)
            source->setListener(this);
    }
    playVideo();
    // Runs for each job, whether or not talk-back was opened, so the hub is not left with a source
    // whose job has ended.
    TalkDataManage *hub = TalkDataManage::instance();
    if (hub && source)
        hub->unregisterTalk(source);
    emit finished(this);
    releaseStatistics();
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (m_pParseFile)
        m_pParseFile->setListener(nullptr);
}

int WorkThread::playVideo()
{
    ParseFile *source = nullptr;
    {
        ParlexMutex lock(m_sourceMutex, kPatience);
        source = m_pParseFile.get();
    }
    if (!m_pobjLivePlayer || !source) {
        qWarning() << " WorkThread::playVideo m_pobjLivePlayer or m_pParseFile is null, winId"
                   << m_nWinId;
        postState(StateEnded, 0);
        return -1;
    }
    // Resets what an earlier play left behind. The sequence -1 means no previous frame, and a last
    // video time of 0 keeps the lost-video check in handleIdelEvent() off until the first picture.
    m_bFirstFrame = true;
    m_nPrevSequence = -1;
    m_nByteCount = 0;
    m_nLastVideoTime = 0;
    m_nLastReportTime = 0;
    // Play type 2 only records and never feeds the player, so it skips the player settings and the
    // opening state.
    if (m_nPlayType != 2) {
        m_pobjLivePlayer->setUseTimeStamp(1);
        m_pobjLivePlayer->setAutoResizeFlag(1);
        if (m_nPlayType == 0) {
            m_pobjLivePlayer->setLivePlayFlag(1);
            m_pobjLivePlayer->setMaxDelayTime(1000);
        } else if (m_nPlayType == 1) {
            m_pobjLivePlayer->setLivePlayFlag(0);
            m_pobjLivePlayer->setMaxDelayTime(100);
        }
        qDebug() << "WorkThread::playZRP openDataSource start!";
        postState(StateOpening, 0);
    }
    int rc = source->open();
    if (rc != 0) {
        qWarning() << "WorkThread::playZRP openDataSource failed!" << logName() << rc;
        postState(StateOpenFailed, rc);
        return rc;
    }
    // The source is closed as soon as play() returns, so play() has to last as long as the stream
    // does.
    rc = source->play();
    if (rc != 0) {
        qWarning() << "WorkThread::playZRP play failed!" << logName() << rc;
        if (m_nPlayType != 2)
            postState(StateEnded, rc);
    }
    qDebug() << "------WorkThread::playVideo stopped, closeDataSource thread!" << logName();
    source->close();
    // Ends a recording still running when the stream ends. With none running it only logs a
    // warning and returns false.
    stopRecordMediaStream();
    return rc;
}

// Takes ownership of the event: it is deleted here if the job is stopped and passed on otherwise.
// A negative state marks an event that carries no player state.
void WorkThread::postToWindow(QEvent *event, int state)
{
    std::unique_ptr<QEvent> owned(event);
    if (isStopped())
        return;
    // Statistics do not replace the last state. Otherwise the first report would overwrite
    // StateFirstFrame, which handleIdelEvent() requires, and no further report would follow.
    if (state >= 0 && state != StateStatistics) {
        m_nLastState = state;
        qDebug() << "WorkThread::postEvent player state change to!" << state << m_nWinId;
    }
    GuiThreadPost::post(m_window, owned.release());
}

void WorkThread::postState(int state, int code, const int *statistics)
{
    auto *event = new PlayStateChangeEvent(state, code);
    // The caller has to supply at least five values, in the order used by handleIdelEvent().
    if (statistics)
        std::copy(statistics, statistics + 5, event->m_nStatistics);
    postToWindow(event, state);
}

QString WorkThread::downloadKey() const
{
    return QStringList {m_strChannelUid, m_strStartTime, m_strEndTime}.join(QLatin1Char('_'));
}

void WorkThread::handleAVFrame(const ST_AVFrameData *frame)
{
    if (!frame || isStopped())
        return;
    const bool video = frame->nFrameKind == RIVO_FRAME_VIDEO;
    if (video) {
        // Only video feeds the byte count and the lost-video clock, so a stream that goes on with
        // sound alone is still reported as lost.
        m_nByteCount += frame->nDataLen;
        m_nLastVideoTime = now();
    }
    // Also entered after a stream error, so the window returns to the playing state with the next
    // frame. Posting sets m_nLastState to StateFirstFrame, which keeps this from repeating for
    // each frame.
    if (m_bFirstFrame || m_nLastState == StateStreamError) {
        qDebug() << "WorkThread::handleAVFrame recv first frame!" << logName() << threadId()
                 << m_nWinId;
        postState(StateFirstFrame, 0);
        m_bFirstFrame = false;
    }
    if (video) {
        const int previous = m_nPrevSequence.load();
        // Gaps up to 10 are tolerated and larger ones are only logged: after 100, frame 110 passes
        // silently and 111 gives a warning. The frame is used in both cases.
        if (previous >= 0 && std::abs(frame->nSequence - previous) > 10)
            qWarning() << " WorkThread::handleAVFrame frameSeqId misMatch!!!!!!!!!" << previous
                       << frame->nSequence;
        m_nPrevSequence = frame->nSequence;
        m_nWidth = frame->nWidth;
        m_nHeight = frame->nHeight;
        m_nFrameRate = frame->nFrameRate;
        m_nCodecType = frame->nCodecType;
    }
    // Recording comes before the play type and grid feed returns, so downloads and grid feeds are
    // recorded too.
    recordFrame(frame);
    if (m_nPlayType == 2)
        return;
    if (m_bGridFeed) {
        qDebug() << "sendVideoFrame, nFrameTime: " << frame->nTimeStamp / 1000000;
        emit sendVideoFrame(*frame);
        return;
    }
    const int rc = m_pobjLivePlayer ? m_pobjLivePlayer->inputAVFrame(frame) : -1;
    if (rc != 0) {
        qDebug() << "m_pobjLivePlayer->inputAVFrame failed, nRet = " << rc << m_nWinId;
        if (rc == RIVO_ERR_BUFFER_FULL) {
            qWarning() << "bIsPlayBufferFullFlag true! drop  frameLen " << frame->nDataLen
                       << frame->nSequence << frame->nTimeStamp / 1000 << frame->nFrameType
                       << m_nWinId;
            // Empties a player that has fallen behind; the frame just refused is not offered
            // again.
            m_pobjLivePlayer->reset();
        }
    }
}

void WorkThread::recordFrame(const ST_AVFrameData *frame)
{
    ParlexMutex lock(m_recorderMutex, kPatience);
    if (!m_pMP4Recorder)
        return;
    // The frame is shared and const, so the missing frame rate is filled in on a copy: a rate of 0
    // is recorded as 25, while the player still gets the frame unchanged.
    ST_AVFrameData copy = *frame;
    if (copy.nFrameRate <= 0)
        copy.nFrameRate = 25;
    int error = 0;
    if (!m_pMP4Recorder->recordFrame(&copy, error)) {
        postToWindow(new DownloadProcessFailedEvent(downloadKey(), error, true));
        return;
    }
    if (m_nPlayType != 2)
        return;
    const qint64 frameTime = copy.nTimeStamp / 1000000;
    // The first frame after startRecordMediaStream() only sets the starting point and reports
    // nothing.
    if (m_nProgressTime < 0)
        m_nProgressTime = frameTime;
    // Reports once the time has moved by more than one second either way: after 100, frames at 101
    // are skipped and one at 102 is reported.
    if (std::abs(frameTime - m_nProgressTime) <= 1)
        return;
    m_nProgressTime = frameTime;
    QDateTime dateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    TimeConvertHelper::instance()->secondsToDateTime(quint32(frameTime), dateTime);
    // From 1000 to 1200, a frame at 1050 gives 50 * 100 / 200 = 25. At or past the end, or with an
    // empty range that would divide by zero, it stays 99; the 100 comes from handleAVEvent() with
    // code -5020.
    int percent = 99;
    if (frameTime < m_nEndSeconds && m_nEndSeconds > m_nStartSeconds)
        percent = int(double(frameTime - m_nStartSeconds) * 100.0 /
                      double(m_nEndSeconds - m_nStartSeconds));
    postToWindow(new DownloadProcessChangeEvent(
            m_strChannelUid, m_strStartTime, m_strEndTime,
            dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), percent));
}

void WorkThread::handleAVEvent(int code)
{
    // These two codes end the job. The window is told before setStopped(true), as postToWindow()
    // drops events after that.
    if (code == 4 || code == 5) {
        qDebug() << "WorkThread::handleAVEvent socket closed!" << logName() << threadId()
                 << m_nWinId;
        if (isStopped())
            return;
        if (m_nPlayType == 2) {
            postToWindow(new DownloadProcessFailedEvent(downloadKey(), code, false));
        } else {
            // The window reconnects (or shows why it cannot): lost video, not an error of the
            // client's.
            qWarning() << "WorkThread::handleAVEvent socket closed, error" << ErrConnectionLost;
            postState(StateEnded, ErrConnectionLost);
        }
        if (m_pobjLivePlayer)
            m_pobjLivePlayer->setDecodeCallBack(&WorkThread::decodeCallBack, nullptr);
        emit interrupt();
        setStopped(true);
        return;
    }
    // The stream has ended but the job is not stopped, so a later locate() can still set it going.
    // With m_bFirstFrame set again, the next frame posts StateFirstFrame once more.
    if (code == -5019 || code == -5020) {
        qDebug() << "WorkThread::handleAVEvent socket closed! " << logName() << threadId()
                 << m_nWinId << " p_nEventType " << code;
        if (isStopped())
            return;
        m_bFirstFrame = true;
        // An ended stream sends no more pictures: the watchdog waits for the next frame (after
        // a locate) instead of reporting the connection lost.
        m_nLastVideoTime = 0;
        if (m_nPlayType != 2)
            postState(StateEnded, code);
        // Reports the full 100 percent with the end time as current time.
        if (code == -5020)
            postToWindow(new DownloadProcessChangeEvent(m_strChannelUid, m_strStartTime,
                                                        m_strEndTime, m_strEndTime, 100));
        return;
    }
    // Other codes of zero or above are ignored.
    if (code >= 0)
        return;
    if (m_nPlayType == 2) {
        postToWindow(new DownloadProcessFailedEvent(downloadKey(), code, true));
    } else {
        postState(StateStreamError, code);
        // For codes listed in keepsJobAlive() the job goes on, and the next frame takes the window
        // out of the error state.
        if (!keepsJobAlive(code))
            setStopped(true);
    }
    qDebug() << "------StateStreamBroken, " << logName() << ", m_bStopped = " << isStopped()
             << threadId() << m_nWinId;
}

// Works as watchdog and statistics timer, driven by the source's idle calls. Video counts as alive
// before the first picture, while the source rests, and while the silence is no longer than
// VideoLostSeconds.
void WorkThread::handleIdelEvent()
{
    const qint64 current = now();
    const qint64 lastVideo = m_nLastVideoTime.load();
    const bool alive =
            lastVideo == 0 || m_bSourceResting.load() || current - lastVideo <= VideoLostSeconds;
    if (alive) {
        bool hasSource = false;
        {
            ParlexMutex lock(m_sourceMutex, kPatience);
            hasSource = m_pParseFile != nullptr;
        }
        // A report needs a playing stream, play type 0 or 1 and StatisticsSeconds since the last
        // one. The report time starts at 0, so with the default clock the first report follows
        // soon after the first frame.
        if (m_nLastState != StateFirstFrame || current - m_nLastReportTime < StatisticsSeconds ||
            !hasSource || (m_nPlayType != 0 && m_nPlayType != 1))
            return;
        // The byte count covers the time since the last report and is cleared after posting:
        // 384000 bytes are sent as 1000.
        const int statistics[5] = {int(m_nByteCount.load() / 384), m_nWidth.load(),
                                   m_nHeight.load(), m_nFrameRate.load(), m_nCodecType.load()};
        postState(StateStatistics, 0, statistics);
        m_nByteCount = 0;
        m_nLastReportTime = current;
        return;
    }
    qWarning() << "WorkThread::handleIdelEvent video lost!!!" << m_nWinId;
    // Restarts the clock, so for these jobs the next loss is reported only after another full
    // grace period of silence.
    if (m_bGridFeed || m_nPlayType == 2)
        m_nLastVideoTime = current;
    postState(StateEnded, ErrConnectionLost);
}

// A static function, because the player takes a plain function pointer; the window guard arrives
// as the user pointer. Missing frames, a cleared user pointer and times of zero or below are
// skipped.
void WorkThread::decodeCallBack(int32_t, int32_t, int32_t, const ST_DecodedFrameInfo *frame,
                                void *user)
{
    if (!frame || !user || frame->nTimeStamp <= 0)
        return;
    auto *window = static_cast<QPointer<QWidget> *>(user);
    // A copy of the guard: the window may go on the GUI thread while this decoder thread posts.
    const QPointer<QWidget> target = *window;
    if (!target)
        return;
    const qint64 seconds = frame->nTimeStamp / 1000000;
    bool changed = false;
    {
        QMutexLocker lock(&g_playTimeMutex);
        auto it = g_playTimes.find(window);
        // Posts only when the whole second changes: 5200000 posts 5, 5900000 posts nothing,
        // 6000000 posts 6. A jump back counts as a change too.
        if (it == g_playTimes.end() || it.value() != seconds) {
            g_playTimes.insert(window, seconds);
            changed = true;
        }
    }
    // Posting happens after the lock is released, so other decoder threads do not wait for it.
    if (changed) {
        auto *event = new PlayTimeChangeEvent;
        event->m_nCurrentTime = seconds;
        GuiThreadPost::post(target, event);
    }
}

void WorkThread::audioCaptureCallBack(int32_t, const ST_AVFrameData *frame, void *)
{
    // The hub is looked up for each frame, so one installed during a talk receives the frames that
    // follow.
    if (TalkDataManage *hub = TalkDataManage::instance())
        hub->pushAudioFrame(frame);
}

void WorkThread::slot_manageAVPlayerError(const int &code)
{
    // The error is only reported; the job itself keeps running.
    postState(StateOpenFailed, code);
}

void WorkThread::slot_sendFrameData(const ST_AVFrameData &frame)
{
    if (TalkDataManage *hub = TalkDataManage::instance())
        hub->pushAudioFrame(&frame);
}

void WorkThread::slot_decodeTime(const qint64 &time)
{
    // Unlike decodeCallBack(), this posts every time it receives, and through postToWindow(), so
    // nothing is sent once the job is stopped.
    auto *event = new PlayTimeChangeEvent;
    event->m_nCurrentTime = time / 10;
    postToWindow(event);
}

// Callers pass the source's result and hold m_sourceMutex. A failed command changes nothing, so
// the watchdog goes on judging the stream by its previous state.
int WorkThread::settleSource(int rc, bool resting)
{
    if (rc != 0)
        return rc;
    // Set going again, pictures are due from now on (unless the stream had ended and waits
    // for a locate): one that stays silent for the whole grace period is reported lost.
    if (!resting && m_bSourceResting.load() && m_nLastVideoTime.load() != 0)
        m_nLastVideoTime = now();
    m_bSourceResting = resting;
    return rc;
}

// Like the other steering calls, returns 4 when there is no source or the job is stopped, and
// otherwise the source's own code. The player is reset before the source moves, so the reset
// cannot discard frames from the new position.
int WorkThread::locate(int seconds)
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    if (m_pobjLivePlayer)
        m_pobjLivePlayer->reset();
    return m_pParseFile->locate(&seconds);
}

// Differs from locate() in leaving the player as it is.
int WorkThread::drag(int seconds)
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    return m_pParseFile->drag(&seconds);
}

int WorkThread::locateGridPixmap(int seconds)
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    // Marks the source as resting, so the silence that follows is not taken for lost video.
    return settleSource(m_pParseFile->locateGridPixmap(&seconds), true);
}

int WorkThread::pause()
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    return settleSource(m_pParseFile->pause(), true);
}

int WorkThread::resume()
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    return settleSource(m_pParseFile->resume(), false);
}

int WorkThread::stepFrame(bool forward)
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    return settleSource(m_pParseFile->stepFrame(&forward), forward);
}

int WorkThread::setSpeed(int index)
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    return m_pParseFile->setSpeed(&index);
}

int WorkThread::continuePlay(const QString &time)
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    return settleSource(m_pParseFile->continuePlay(time), false);
}

int WorkThread::startTalk(int encoderType)
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    if (!m_pobjLivePlayer) {
        qWarning() << "call setPlayer first!";
        return -1;
    }
    ParseFile *source = m_pParseFile.get();
    // openTalk() gets the address of the encoder type and may change it. The steps below are built
    // afterwards, so the player is set to whatever value it left.
    int rc = source->openTalk(&encoderType);
    if (rc != 0) {
        qWarning() << "m_pParseFile->openTalk failed, nRet = " << rc;
        return rc;
    }
    const struct
    {
        const char *text;
        std::function<int()> call;
    } steps[] = {
            {"setAudioStreamFormat failed, nRet = ",
             [this] { return m_pobjLivePlayer->setAudioStreamFormat(1); }},
            {"setAudioEncoderType failed, nRet = ",
             [this, encoderType] { return m_pobjLivePlayer->setAudioEncoderType(encoderType); }},
            {"audioStart failed, nRet = ", [this] { return m_pobjLivePlayer->audioStart(); }},
            {"playSound failed, nRet = ", [this] { return m_pobjLivePlayer->playSound(); }}};
    // The steps run in this order and the first failure ends the attempt: the source's talk
    // channel is closed again and that step's code is returned.
    for (const auto &step : steps) {
        rc = step.call();
        if (rc != 0) {
            source->closeTalk();
            qWarning() << step.text << rc;
            return rc;
        }
    }
    // Reached only when every player step has succeeded, so a failed start leaves nothing
    // registered. The capture callback is set afterwards, so the hub already knows the source when
    // audio frames arrive.
    if (TalkDataManage *hub = TalkDataManage::instance())
        hub->registerTalk(source);
    rc = m_pobjLivePlayer->setAudioCaptureCallback(&WorkThread::audioCaptureCallBack, nullptr);
    if (rc != 0)
        qWarning() << "setAudioCaptureCallback failed, nRet = " << rc;
    return rc;
}

int WorkThread::stopTalk()
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    if (!m_pParseFile || isStopped())
        return 4;
    ParseFile *source = m_pParseFile.get();
    const int rc = source->closeTalk();
    // The player's audio is stopped only after the source has closed its talk channel without
    // error.
    if (rc == 0 && m_pobjLivePlayer) {
        int step = m_pobjLivePlayer->audioStop();
        if (step != 0) {
            qWarning() << "audioStop failed, nRet = " << step;
            return step;
        }
        step = m_pobjLivePlayer->stopSound();
        if (step != 0) {
            qWarning() << "stopSound failed, nRet = " << step;
            return step;
        }
    }
    if (TalkDataManage *hub = TalkDataManage::instance())
        hub->unregisterTalk(source);
    return rc;
}

bool WorkThread::startRecordMediaStream(const QString &folder, const QString &name, int sizeLimitMB)
{
    ParlexMutex lock(m_recorderMutex, kPatience);
    if (m_pMP4Recorder) {
        qWarning() << "WorkThread::startRecordMediaStream failed! in recording!";
        return false;
    }
    if (!m_pobjLivePlayer)
        return false;
    auto recorder = std::make_unique<MP4Recorder>(m_pobjLivePlayer);
    // The recorder is started while still local and stored only on success, since a stored one
    // makes isRecording() true and blocks the next start.
    if (!recorder->startRecorder(folder, name, sizeLimitMB)) {
        // A recorder that could not start is not kept: a new start must work.
        qWarning() << "WorkThread::startRecordMediaStream failed! recorder not started"
                   << logName();
        return false;
    }
    // The value -1 makes recordFrame() measure progress from this recording's first frame, not
    // from the last frame of an earlier one.
    m_nProgressTime = -1;
    m_pMP4Recorder = std::move(recorder);
    return true;
}

bool WorkThread::stopRecordMediaStream()
{
    // Waits for a frame being written, since recordFrame() holds the same mutex; frames after that
    // find no recorder and are skipped.
    ParlexMutex lock(m_recorderMutex, kPatience);
    if (!m_pMP4Recorder) {
        qWarning() << "WorkThread::stopRecordMediaStream failed! m_pMP4Recorder is null";
        return false;
    }
    m_pMP4Recorder->stopRecorder();
    m_pMP4Recorder.reset();
    return true;
}

// The job keeps ownership and the lock ends with the return, so the pointer is good only until
// another source is opened or the job is destroyed.
ParseFile *WorkThread::dataSource()
{
    ParlexMutex lock(m_sourceMutex, kPatience);
    return m_pParseFile.get();
}

bool WorkThread::isRecording()
{
    ParlexMutex lock(m_recorderMutex, kPatience);
    return m_pMP4Recorder != nullptr;
}

#include "moc_WorkThread.cpp"
