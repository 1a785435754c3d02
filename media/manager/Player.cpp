/*
 * Turns numbered commands into calls on one player-library wrapper and on the play job that works
 * with it. A window handle has to be set before playVideo, which opens the library port and then
 * starts a WorkThread; stopVideo takes both down again. The job reports back through direct
 * connections, so those handlers run on whichever thread emits. m_mutex guards the job pointer,
 * while m_nRunningJobs counts started jobs whose finished signal has not arrived yet, including
 * jobs the pointer no longer names.
 */
#include "media/manager/Player.h"

#include "media/job/WorkThread.h"
#include "media/manager/FisheyeCtrlParam.h"
#include "media/manager/FoureyeCtrlParam.h"
#include "media/manager/ObserverManage.h"
#include "media/manager/PlayerCommand.h"
#include "media/util/TimeConvertHelper.h"

#include "app/settings/AppConfigHelper.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <cmath>
#include <cstring>

namespace {
// How long a player being deleted waits for its last job to let go of the wrapper.
constexpr int kJobEndWaitMs = 5000;
// A local recording that did not start or stop.
constexpr int kRecordFailed = -1;
// Must hold the two 4-byte integers at the front plus FisheyeCtrlParam::RectifyBytes, because the
// copies below do no bounds check.
constexpr int kRectifyBlockBytes = 104;
} // namespace

Player::Player(QObject *parent)
    : QObject(parent)
{
    // The handle is still 0 here, so decode mode pushes skip this player until setWindowHandle
    // gives it a window.
    ObserverManage::instance()->registerPlayer(this);
}

Player::~Player()
{
    // Leaving the registry comes first: unregisterPlayer takes the lock a push holds for its whole
    // loop, so a push in progress ends before teardown and a later one no longer finds this
    // player.
    ObserverManage::instance()->unregisterPlayer(this);
    stopVideo(true);
    // A stopped job may still be leaving its run on the pool thread and uses the wrapper
    // until then.
    QElapsedTimer waited;
    waited.start();
    // Polls every 5 ms for at most 5 seconds. The count can fall while this thread sleeps because
    // workThreadfinished is connected directly and runs on the emitting thread; a queued call to
    // this thread would not be delivered during the wait.
    while (m_nRunningJobs.load() > 0 && waited.elapsed() < kJobEndWaitMs)
        QThread::msleep(5);
    if (m_nRunningJobs.load() > 0)
        qWarning() << "Player::~Player a play job is still running" << this;
}

float Player::speedFactor(int index)
{
    // Index 3 is normal speed, 0 to 2 are slower, 4 to 8 run from 2x to 32x and 9 to 13 are
    // backwards, so index 10 gives -4.0.
    static const float table[] = {0.125f, 0.25f, 0.5f,  1.0f,  2.0f,  4.0f,   8.0f,
                                  16.0f,  32.0f, -2.0f, -4.0f, -8.0f, -16.0f, -32.0f};
    if (index < 0 || index >= int(sizeof(table) / sizeof(table[0])))
        return 1.0f;
    return table[index];
}

int Player::getWindowHandle() const
{
    // The cast keeps the sign of the low half: the idle handle -1 becomes 0xffffffff and comes
    // back as -1, which the registry's "above 0" test rejects.
    return int(quint64(m_hHandle) & 0xffffffffu);
}

void Player::setWindowHandle(qint64 handle)
{
    m_hHandle = handle;
    m_objKtPlayer.setPlayWindow(handle);
}

void Player::setSlice(int begin, int end)
{
    // The grid dispatch reads the slice as begin <= time < end in whole seconds, and a 0 in either
    // place means that no slice is waiting.
    m_nSliceBegin = begin;
    m_nSliceEnd = end;
}

void Player::clearGridTimes()
{
    // Zero is the "nothing pending" value for all of these: the frame dispatch ignores frames
    // while the master's locate time is 0 and skips players without a slice.
    m_nGridLocateTime = 0;
    m_bGridLocateAnswered = false;
    m_nSliceBegin = 0;
    m_nSliceEnd = 0;
}

bool Player::hasJob()
{
    QMutexLocker lock(&m_mutex);
    return m_pWorkThread != nullptr;
}

bool Player::isJobStopped()
{
    QMutexLocker lock(&m_mutex);
    // No job counts as stopped, which lets PlayerManager start again on a bound player whose job
    // ended by itself.
    return !m_pWorkThread || m_pWorkThread->isStopped();
}

int Player::setDecodeMode(const int &mode)
{
    return m_objKtPlayer.setDecodeMode(mode);
}

// Runs fn with m_mutex held, so workThreadfinished on another thread cannot clear the pointer in
// the middle of the call. Without a job the answer is 0, the same as success; a command that must
// report the difference has to test hasJob first.
template<typename Fn>
int Player::withJob(Fn fn)
{
    QMutexLocker lock(&m_mutex);
    if (!m_pWorkThread)
        return 0;
    return fn(m_pWorkThread);
}

int Player::executeCommand(const PlayerCommand &command)
{
    switch (command.getCommandType()) {
    case COMMAND_TYPE_PLAY_LOCATE:
        return withJob([&](WorkThread *job) {
            m_objKtPlayer.reset();
            return job->locate(command.getTimeSeconds());
        });
    case COMMAND_TYPE_PLAY_RESTORE: {
        // Both calls are made even if the first fails, and the first error is the one returned.
        const int ret = m_objKtPlayer.setSpeed(1.0f);
        const int played = m_objKtPlayer.play();
        return ret != 0 ? ret : played;
    }
    case COMMAND_TYPE_PLAY_SPEED:
        return withJob([&](WorkThread *job) {
            // The library gets the size of the factor and the job gets the raw index, which still
            // tells the direction. Index 9 means -2.0: the wrapper is set to 2.0 and the job
            // receives 9.
            const float factor = speedFactor(command.getSpeedIndex());
            int ret = m_objKtPlayer.setSpeed(std::fabs(factor));
            const int sourceRet = job->setSpeed(command.getSpeedIndex());
            if (ret == 0)
                ret = sourceRet;
            const int played = m_objKtPlayer.play();
            return ret != 0 ? ret : played;
        });
    case COMMAND_TYPE_PLAY_PAUSE:
        return withJob([&](WorkThread *job) {
            job->pause();
            return m_objKtPlayer.pause(1);
        });
    case COMMAND_TYPE_PLAY_STOP:
        // The stream flag decides whether the port is closed too; the job is stopped either way.
        return stopVideo(command.getStreamFlag());
    case COMMAND_TYPE_PLAY_STEP:
        return withJob([&](WorkThread *job) { return job->stepFrame(command.getStepFlag()); });
    case COMMAND_TYPE_PLAY_CONTINUE:
        return continuePlay();
    case COMMAND_TYPE_PLAY_START:
        return playVideo(command);
    case COMMAND_TYPE_PLAY_STRETCH:
        // A player whose port is not open yet has not stretched anything: its window must not
        // take the picture for stretched (what lies over it is framed by the picture's box).
        return m_objKtPlayer.setStretchMode(command.getStretchFlag());
    case COMMAND_TYPE_PLAY_DRAG:
        return withJob([&](WorkThread *job) { return job->drag(command.getTimeSeconds()); });
    case COMMAND_TYPE_PLAY_ZOOMIN:
        return m_objKtPlayer.zoomInVideoEx(command.getX(), command.getY(), command.getWidth(),
                                           command.getHeight());
    case COMMAND_TYPE_PLAY_ZOOMRESTORE:
        m_objKtPlayer.restoreVideo();
        return 0;
    case COMMAND_TYPE_PLAY_RESIZEWND:
        m_objKtPlayer.resizeVideoWnd(command.getX(), command.getY(), command.getWidth(),
                                     command.getHeight());
        return 0;
    case COMMAND_TYPE_PLAY_WHEEL:
        return 0;
    case COMMAND_TYPE_PLAY_REFRESH:
        return m_objKtPlayer.refresh();
    case COMMAND_TYPE_PLAY_RESHOW:
        return m_objKtPlayer.reShowWindow();
    case COMMAND_TYPE_PLAY_SNAPSHOT:
        return m_objKtPlayer.snapshot(command.getSnapshotPath().constData(),
                                      command.getPictureFormat());
    case COMMAND_TYPE_PLAY_DRAWFLAG:
        return m_objKtPlayer.setDrawVideoFlag(command.getDrawVideoFlag());
    case COMMAND_TYPE_TALK_START:
        return withJob(
                [&](WorkThread *job) { return job->startTalk(command.getTalkEncoderType()); });
    case COMMAND_TYPE_TALK_STOP:
        return withJob([&](WorkThread *job) { return job->stopTalk(); });
    case COMMAND_TYPE_SOUND_START:
        return m_objKtPlayer.playSound();
    case COMMAND_TYPE_SOUND_STOP:
        return m_objKtPlayer.stopSound();
    case COMMAND_TYPE_SOUND_VOLUME:
        return m_objKtPlayer.setVolume(command.getVolume());
    case COMMAND_TYPE_RECORD_START:
        // A record command without a play job did nothing: it is a failure, not a success.
        if (!hasJob())
            return kRecordFailed;
        return withJob([&](WorkThread *job) {
            return job->startRecordMediaStream(command.getRecordFolder(), command.getRecordName(),
                                               int(command.getRecordSizeLimit()))
                    ? 0
                    : kRecordFailed;
        });
    case COMMAND_TYPE_RECORD_STOP:
        if (!hasJob())
            return kRecordFailed;
        return withJob(
                [&](WorkThread *job) { return job->stopRecordMediaStream() ? 0 : kRecordFailed; });
    case COMMAND_TYPE_PLAY_GRIDLOCATE:
        if (!hasJob())
            return kNoJobToLocate;
        return withJob([&](WorkThread *job) {
            // The located picture may come in before the answer to the request: the time is
            // set first so that the frame dispatch takes it.
            m_bGridLocateAnswered = false;
            m_nGridLocateTime = command.getTimeSeconds();
            const int ret = job->locateGridPixmap(command.getTimeSeconds());
            // A failed request leaves the locate time set. PlayerManager relies on this when the
            // stream is still opening: a key frame inside the slice can then still answer the
            // locate, while frames outside it are not taken for the picture.
            m_bGridLocateAnswered = ret == 0;
            return ret;
        });
    default:
        return 0;
    }
}

int Player::executeShareCommand(const ShareCtrlParam &param)
{
    switch (param.commandType) {
    case COMMAND_TYPE_PLAY_AUTOCRUISE:
        return m_objKtPlayer.setAutoCruise(param.autoCruise != 0 ? 1 : 0);
    case COMMAND_TYPE_PLAY_RESIZE:
        // The viewport is passed as two corners rather than a size: x 10 with width 100 gives a
        // right edge of 110.
        return m_objKtPlayer.setWindowViewPort(param.x, param.y, param.x + param.width,
                                               param.y + param.height);
    case COMMAND_TYPE_PLAY_MOUSE_CLICK:
        return m_objKtPlayer.setMouseButtonOperation(param.button, param.action, double(param.x),
                                                     double(param.y));
    case COMMAND_TYPE_PLAY_MOUSE_DRAG:
        return m_objKtPlayer.setMouseDragOperation(double(param.x), double(param.y));
    case COMMAND_TYPE_PLAY_MOUSE_SCROLL:
        return m_objKtPlayer.setMouseScrollOperation(double(param.wheelDelta), double(param.x),
                                                     double(param.y));
    default:
        return 0;
    }
}

int Player::executeFoureyeCommand(const FoureyeCtrlParam &param)
{
    if (param.commandType == COMMAND_TYPE_PLAY_FOUREYE_SHOWMODE)
        return m_objKtPlayer.setPanoShowMode(param.showMode);
    return executeShareCommand(param);
}

// The parameter is not const because the get command writes its result back into it.
int Player::executeFisheyeCommand(FisheyeCtrlParam &param)
{
    switch (param.commandType) {
    case COMMAND_TYPE_PLAY_FISHEYE_MOUNTTYPE:
        return m_objKtPlayer.setFisheyeMountType(param.mountType);
    case COMMAND_TYPE_PLAY_FISHEYE_LAYOUTMODE:
        // Mount types 0 and 1 share one show mode setter and 2 has its own; other values change
        // nothing, and the answer is 0 in each case.
        if (param.mountType == 0 || param.mountType == 1)
            m_objKtPlayer.setFisheyeCeilingDesktopShowMode(param.showMode);
        else if (param.mountType == 2)
            m_objKtPlayer.setFisheyeWallShowMode(param.showMode);
        return 0;
    case COMMAND_TYPE_SET_FISHEYE_PARAM: {
        unsigned char block[kRectifyBlockBytes] = {};
        // Block layout: mount type in bytes 0 to 3, show mode in 4 to 7, rectify data from byte 8.
        // The get command below reads the same offsets, so the two must change together.
        std::memcpy(block, &param.mountType, 4);
        std::memcpy(block + 4, &param.showMode, 4);
        std::memcpy(block + 8, param.rectify, FisheyeCtrlParam::RectifyBytes);
        return m_objKtPlayer.setFisheyeRectifyParameters(block);
    }
    case COMMAND_TYPE_GET_FISHEYE_PARAM: {
        unsigned char block[kRectifyBlockBytes] = {};
        const int ret = m_objKtPlayer.getFisheyeRectifyParameters(block);
        // Copied back on success alone, so a failed query leaves the caller's values as they were.
        if (ret == 0) {
            std::memcpy(&param.mountType, block, 4);
            std::memcpy(&param.showMode, block + 4, 4);
            std::memcpy(param.rectify, block + 8, FisheyeCtrlParam::RectifyBytes);
        }
        return ret;
    }
    default:
        return executeShareCommand(param);
    }
}

int Player::playVideo(const PlayerCommand &command)
{
    // The three checks come before any library call, so a refused command leaves a running stream
    // untouched.
    if (command.getMediaPath().isEmpty()) {
        qCritical() << "Player::playVideo strFilePath is NULL!";
        return -1;
    }
    if (!command.getShowWindow()) {
        qCritical() << "Player::playVideo showWindow is NULL!";
        return -1;
    }
    if (m_hHandle == 0) {
        qCritical() << "Player::playVideo call initPlayer first!";
        return -1;
    }
    // Without the stream flag no port is opened and the library settings stay as they are; just
    // the window and the job are dealt with.
    if (command.getStreamFlag()) {
        // Playing again on a bound player (its last job ended by itself): the old port goes
        // first, or it would stay open for good.
        if (m_bStreamOpen) {
            m_objKtPlayer.stop();
            m_objKtPlayer.closeStream();
            m_bStreamOpen = false;
        }
        int ret = m_objKtPlayer.openStream(command.getOpenMode());
        if (ret != 0) {
            qCritical() << "Player::playVideo m_objKtPlayer.openStream failed" << ret;
            return ret;
        }
        // Set before the steps that can still fail. If setDecodeMode or play returns early, the
        // port is open and this flag makes the next playVideo close it first.
        m_bStreamOpen = true;
        m_bGridFeed = command.getGridFeedFlag();
        // The wrapper takes a pointer, so the flag lives in a member that outlasts this call.
        m_objKtPlayer.setGridTypeFlag(&m_bGridFeed);
        AppConfigHelper *config = AppConfigHelper::instance();
        m_objKtPlayer.setStretchMode(config->getLiveStreamConfig().FullScreenProportion);
        ret = m_objKtPlayer.setDecodeMode(config->getLoginConfig().HardwareAcceleration ? 1 : 0);
        if (ret != 0) {
            qCritical() << "Player::playVideo m_objKtPlayer.setDecodeMode failed!" << ret;
            return ret;
        }
        ret = m_objKtPlayer.play();
        if (ret != 0) {
            qCritical() << "Player::playVideo m_objKtPlayer.play failed!" << ret;
            return ret;
        }
        qInfo() << "------Player::playVideo, m_hHandle = " << m_hHandle;
        // A new stream starts at normal speed and muted, with the volume already at 100 for a
        // later sound command. These answers are not checked and do not fail the play.
        m_objKtPlayer.setSpeed(1.0f);
        m_objKtPlayer.stopSound();
        m_objKtPlayer.setVolume(100);
    }
    // Becomes null if the object is no QWidget, and clears itself when the widget is destroyed.
    m_pWindow = qobject_cast<QWidget *>(command.getWindow());
    if (command.getStartJobFlag()) {
        // Held until the job has started. If the start is refused, workThreadfinished runs inside
        // startThread and locks again on this same thread, which is why the mutex is recursive.
        QMutexLocker lock(&m_mutex);
        auto *job = new WorkThread;
        job->setGridFeed(command.getGridFeedFlag());
        job->setFilePath(command.getMediaPath());
        job->setPlayer(&m_objKtPlayer);
        job->setWinId(m_hHandle);
        job->setWidget(&m_pWindow);
        if (!job->openDataSource()) {
            qCritical() << "Player::playVideo initPlayer failed!";
            // The job has not been started or stored yet, so it is deleted here. The port stays
            // open until the window's stop or the next play closes it.
            delete job;
            return -1;
        }
        // Stored before the start, because workThreadfinished compares against this pointer to
        // recognise a job that ended by itself.
        m_pWorkThread = job;
        connect(job, &WorkThread::finished, this, &Player::workThreadfinished,
                Qt::DirectConnection);
        connect(job, &WorkThread::interrupt, this, &Player::slot_interrupt, Qt::DirectConnection);
        connect(job, &WorkThread::sendVideoFrame, this, &Player::sendVideoFrame,
                Qt::DirectConnection);
        // Counted before the start, since finished may arrive during startThread and would
        // otherwise take the count below zero.
        ++m_nRunningJobs;
        // A refused start ends the job at once (its finished clears the pointer).
        job->startThread();
    }
    qDebug() << "Player::playVideo, m_hHandle = " << m_hHandle;
    return 0;
}

int Player::stopVideo(const bool &closeStream)
{
    clearGridTimes();
    int result = 0;
    if (closeStream) {
        // Whatever the library answers, the port is released: a port left open after a
        // failed stop would be lost for good.
        result = m_objKtPlayer.stop();
        const int closed = m_objKtPlayer.closeStream();
        m_bStreamOpen = false;
        // The earlier error wins: if stop answers 5 and closeStream 0, the result is 5.
        if (result == 0)
            result = closed;
        if (result != 0)
            qWarning() << "Player::stopVideo the player library reported" << result;
    }
    // playVideo refuses a handle of 0, so setWindowHandle has to be called before the next play.
    m_hHandle = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_pWorkThread) {
            qDebug() << "WorkThread is NULL!";
        } else {
            m_pWorkThread->stopThread();
            // The pointer is dropped without waiting for the job to end. The job stays counted in
            // m_nRunningJobs until its finished signal comes.
            m_pWorkThread = nullptr;
        }
    }
    qDebug() << "Player::stopVideo, m_hHandle = " << m_hHandle;
    return result;
}

int Player::continuePlay()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_pWorkThread) {
            // A timestamp still negative after the query means there is no position to resume
            // from; the job is then left alone and just the library is set playing.
            qint64 timeStamp = -1;
            m_objKtPlayer.getCurrentAVFrameTimeStamp(&timeStamp);
            if (timeStamp >= 0) {
                QDateTime time;
                // The division turns microseconds into seconds: 1700000000500000 becomes
                // 1700000000, and the fraction is lost.
                TimeConvertHelper::instance()->secondsToDateTime(quint32(timeStamp / 1000000),
                                                                 time);
                const QString text = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                // An invalid date formats to an empty string, which is not sent to the job.
                if (!text.isEmpty()) {
                    const int ret = m_pWorkThread->continuePlay(text);
                    if (ret != 0) {
                        qWarning() << "WorkThread of continuePlayVideo is failed";
                        return ret;
                    }
                }
            }
        }
    }
    // Playback continues at normal speed, whatever speed was set before the pause.
    int ret = m_objKtPlayer.setSpeed(1.0f);
    if (ret == 0)
        ret = m_objKtPlayer.play();
    if (ret == 0)
        qInfo() << "------continuePlay!";
    return ret;
}

void Player::workThreadfinished(void *job)
{
    qDebug() << " Player::workThreadfinished " << job;
    {
        QMutexLocker lock(&m_mutex);
        // A job ended by stopVideo no longer matches, and a newer job may already be in its place;
        // the comparison keeps that one from being cleared.
        if (job == m_pWorkThread) {
            qDebug() << "workThread finished without stop video!";
            m_pWorkThread = nullptr;
        }
    }
    // Has to stay the last access to this object: once the count reaches zero, a waiting
    // destructor may go on and free the player.
    --m_nRunningJobs;
}

void Player::slot_interrupt()
{
    stopVideo(true);
}

#include "moc_Player.cpp"
