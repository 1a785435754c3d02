#include "media/manager/PlayerManager.h"

#include "media/manager/MediaPathLog.h"
#include "media/manager/Player.h"
#include "media/util/GuiThreadPost.h"

#include "app/events/GridLocateSuccessEvent.h"
#include "app/events/PlayStateChangeEvent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QThread>

namespace {
constexpr int kStateNoPlayer = 11;
constexpr int kStatePlayFailed = 12;
constexpr int kDecodeBusyResult = -23;
constexpr int kStreamNotOpen = -4011; // the stream's link is not (yet) there
constexpr int kNoPlayerForWindow = -1; // a record or snapshot for a window that plays nothing

// Commands whose answer the caller shows as done or not (the recording mark, the snapshot
// message): one that did not happen answers with its failure.
bool answersItsOutcome(int type)
{
    return type == COMMAND_TYPE_RECORD_START || type == COMMAND_TYPE_RECORD_STOP ||
            type == COMMAND_TYPE_PLAY_SNAPSHOT;
}
} // namespace

PlayerManager *PlayerManager::instance()
{
    static PlayerManager manager;
    return &manager;
}

PlayerManager::PlayerManager(QObject *parent)
    : QObject(parent)
{
    for (int i = 0; i < PlayerCount; ++i)
        m_vecPlayers.append({nullptr, nullptr, createPlayer(false)});
    for (int i = 0; i < GridPlayerCount; ++i)
        m_vecGridPlayers.append({nullptr, nullptr, createPlayer(true)});
}

PlayerManager::~PlayerManager()
{
    // Each player stops its job and closes its port as it is deleted.
    for (const Entry &entry : qAsConst(m_vecPlayers))
        delete entry.player;
    QMutexLocker lock(&m_gridMutex);
    for (const Entry &entry : qAsConst(m_vecGridPlayers))
        delete entry.player;
    m_vecGridPlayers.clear();
}

Player *PlayerManager::createPlayer(bool grid)
{
    auto *player = new Player(this);
    player->setWindowHandle(-1);
    if (grid)
        connect(player, &Player::sendVideoFrame, this, &PlayerManager::slot_sendVideoFrame,
                Qt::DirectConnection);
    return player;
}

int PlayerManager::findEntry(const QVector<Entry> &entries, QObject *window)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].window == window)
            return i;
    return -1;
}

int PlayerManager::findFree(const QVector<Entry> &entries)
{
    return findEntry(entries, nullptr);
}

void PlayerManager::bind(Entry &entry, QObject *window)
{
    entry.window = window;
    entry.guard = window;
}

void PlayerManager::postState(QObject *window, int state, int code)
{
    if (window)
        QCoreApplication::postEvent(window, new PlayStateChangeEvent(state, code));
}

void PlayerManager::refreshWindow(QObject *window)
{
    // Windows that are no video window simply lack the slot.
    if (window)
        QMetaObject::invokeMethod(window, "refreshPlayStatus", Qt::DirectConnection, Q_ARG(int, 4),
                                  Q_ARG(int, ErrDecodeBusy));
}

Player *PlayerManager::playerOf(QObject *window) const
{
    if (!window)
        return nullptr;
    const int index = findEntry(m_vecPlayers, window);
    return index < 0 ? nullptr : m_vecPlayers[index].player;
}

Player *PlayerManager::gridPlayerOf(QObject *window)
{
    if (!window)
        return nullptr;
    QMutexLocker lock(&m_gridMutex);
    const int index = findEntry(m_vecGridPlayers, window);
    return index < 0 ? nullptr : m_vecGridPlayers[index].player;
}

int PlayerManager::freePlayerCount() const
{
    int count = 0;
    for (const Entry &entry : m_vecPlayers)
        count += entry.window ? 0 : 1;
    return count;
}

int PlayerManager::freeGridPlayerCount()
{
    QMutexLocker lock(&m_gridMutex);
    int count = 0;
    for (const Entry &entry : qAsConst(m_vecGridPlayers))
        count += entry.window ? 0 : 1;
    return count;
}

int PlayerManager::setControlPlayer(const QVector<PlayerCommand> &commands)
{
    for (const PlayerCommand &command : commands) {
        QObject *window = command.getWindow();
        const int type = command.getCommandType();
        if (!window) {
            qWarning() << "Widget of setControlPlayer is NULL!";
            continue;
        }
        const int index = findEntry(m_vecPlayers, window);
        if (index < 0 && type != COMMAND_TYPE_PLAY_START) {
            // Only a play binds a player; anything else for a window without one is dropped.
            qDebug() << "No player for the window of command" << type;
            // A recording or snapshot asked of it did not happen; a recording to stop is
            // not running either, so that stop stands.
            if (answersItsOutcome(type) && type != COMMAND_TYPE_RECORD_STOP)
                return kNoPlayerForWindow;
            continue;
        }
        if (index < 0) {
            const int free = findFree(m_vecPlayers);
            if (free < 0) {
                qInfo() << "The count of Player has reached 64!";
                postState(window, kStateNoPlayer, ErrNoFreePlayer);
                continue;
            }
            Player *player = m_vecPlayers[free].player;
            if (command.getWindowHandle() != player->windowHandle())
                player->setWindowHandle(command.getWindowHandle());
            const int ret = player->executeCommand(command);
            if (ret != 0) {
                if (ret == kDecodeBusyResult)
                    refreshWindow(window);
                qWarning() << "-------------SDK2 fail, nRet = " << ret << ", CommandType = " << type
                           << ", file path is " << mediaPathForLog(command.getMediaPath())
                           << ", the window handle is " << command.getWindowHandle();
                postState(window, kStatePlayFailed, 0);
            }
            // A failed play leaves the player bound; the window's stop returns it.
            bind(m_vecPlayers[free], window);
            continue;
        }
        Player *player = m_vecPlayers[index].player;
        if (type == COMMAND_TYPE_PLAY_STOP && player->isJobStopped()) {
            player->stopVideo(true);
            bind(m_vecPlayers[index], nullptr);
            qDebug() << "the play thread has stopped, it need not be stopped again";
            continue;
        }
        if (type == COMMAND_TYPE_PLAY_START && !player->isJobStopped()) {
            qDebug() << "the play thread has started, it need not be started again";
            continue;
        }
        const int ret = player->executeCommand(command);
        if (type == COMMAND_TYPE_PLAY_STOP)
            bind(m_vecPlayers[index], nullptr);
        if (ret != 0) {
            if (ret == kDecodeBusyResult)
                refreshWindow(window);
            qWarning() << "-------------SDK1 fail, nRet = " << ret << ", CommandType = " << type;
            if (type == COMMAND_TYPE_TALK_START || type == COMMAND_TYPE_TALK_STOP) {
                qInfo() << "-------Ctrl talk action failed, nRet = " << ret;
                return ret;
            }
            // The caller shows the recording state and the snapshot from the answer: one
            // that did not happen must not read as done.
            if (answersItsOutcome(type)) {
                qInfo() << "-------Ctrl record or snapshot action failed, nRet = " << ret;
                return ret;
            }
        }
    }
    return 0;
}

int PlayerManager::gridMasterIndex() const
{
    for (int i = 0; i < m_vecGridPlayers.size(); ++i)
        if (m_vecGridPlayers[i].window && m_vecGridPlayers[i].player->getWindowId() == 1)
            return i;
    return -1;
}

void PlayerManager::releaseAllGridPlayers()
{
    // Every grid player is taken: the pool starts afresh. The players are stopped (job ended,
    // port closed) and freed for reuse rather than left running without an owner.
    QVector<Player *> players;
    {
        QMutexLocker lock(&m_gridMutex);
        for (Entry &entry : m_vecGridPlayers) {
            entry.player->clearGridTimes();
            bind(entry, nullptr);
            players.append(entry.player);
        }
    }
    for (Player *player : qAsConst(players))
        player->stopVideo(true);
    for (Player *player : qAsConst(players)) {
        player->setWindowHandle(-1);
        player->setWindowId(0);
    }
}

int PlayerManager::setGridControlPlayer(const QVector<PlayerCommand> &commands)
{
    for (const PlayerCommand &command : commands) {
        QObject *window = command.getWindow();
        const int type = command.getCommandType();
        if (!window) {
            qWarning() << "Widget of setControlPlayer is NULL!";
            continue;
        }
        Player *located = nullptr;
        int index = -1;
        {
            QMutexLocker lock(&m_gridMutex);
            index = findEntry(m_vecGridPlayers, window);
            if (type == COMMAND_TYPE_PLAY_GRIDLOCATE && index >= 0) {
                // Only the window being located keeps a slice; the master stream locates.
                for (Entry &entry : m_vecGridPlayers)
                    entry.player->clearGridTimes();
                m_vecGridPlayers[index].player->setSlice(command.getSliceBegin(),
                                                         command.getSliceEnd());
                const int master = gridMasterIndex();
                if (master >= 0)
                    located = m_vecGridPlayers[master].player;
            }
        }
        if (index < 0) {
            if (type != COMMAND_TYPE_PLAY_START) {
                qDebug() << "No grid player for the window of command" << type;
                continue;
            }
            int free = -1;
            {
                QMutexLocker lock(&m_gridMutex);
                free = findFree(m_vecGridPlayers);
            }
            if (free < 0) {
                releaseAllGridPlayers();
                QMutexLocker lock(&m_gridMutex);
                free = findFree(m_vecGridPlayers);
            }
            if (free < 0) {
                qInfo() << "The count of grid player has reached 12!";
                postState(window, kStateNoPlayer, ErrNoFreePlayer);
                continue;
            }
            Player *player = m_vecGridPlayers[free].player;
            if (command.getWindowHandle() != player->windowHandle())
                player->setWindowHandle(command.getWindowHandle());
            player->setWindowId(command.getWindowId());
            const int ret = player->executeCommand(command);
            if (ret != 0) {
                if (ret == kDecodeBusyResult)
                    refreshWindow(window);
                qWarning() << "-------------SDK2 fail, nRet = " << ret << ", CommandType = " << type
                           << ", file path is " << mediaPathForLog(command.getMediaPath())
                           << ", the window handle is " << command.getWindowHandle();
                postState(window, kStatePlayFailed, 0);
            } else {
                qDebug() << "--------------Don't find the player but sdk is success, the "
                            "CommandType is "
                         << type;
            }
            QMutexLocker lock(&m_gridMutex);
            bind(m_vecGridPlayers[free], window);
            continue;
        }
        Player *player = m_vecGridPlayers[index].player;
        const bool isMaster = player->getWindowId() == 1;
        if (isMaster && type == COMMAND_TYPE_PLAY_STOP && player->isJobStopped()) {
            player->stopVideo(true);
            QMutexLocker lock(&m_gridMutex);
            bind(m_vecGridPlayers[index], nullptr);
            continue;
        }
        if (isMaster && type == COMMAND_TYPE_PLAY_START && !player->isJobStopped()) {
            qDebug() << "the play thread has started, it need not be started again";
            continue;
        }
        const int ret = (located ? located : player)->executeCommand(command);
        if (type == COMMAND_TYPE_PLAY_STOP) {
            QMutexLocker lock(&m_gridMutex);
            bind(m_vecGridPlayers[index], nullptr);
        }
        if (type == COMMAND_TYPE_PLAY_GRIDLOCATE && ret != 0 && !isStreamNotOpen(ret)) {
            // The server refused: no picture will come, the window hears of the failure and
            // the grid goes on. (A stream that is still opening keeps the locate waiting: the
            // first key frame of the slice it sends answers it.)
            {
                QMutexLocker lock(&m_gridMutex);
                player->setSlice(0, 0);
            }
            postLocated(window, false);
        }
        if (ret != 0) {
            if (ret == kDecodeBusyResult)
                refreshWindow(window);
            qWarning() << "-------------SDK1 fail, nRet = " << ret << ", CommandType = " << type;
        }
        qDebug() << "-----------Find the player and SDK getted successfully, the CommandType is "
                 << type << ", file path is " << mediaPathForLog(command.getMediaPath())
                 << ", the window handle is " << command.getWindowHandle();
    }
    return 0;
}

int PlayerManager::setShareControl(const QVector<ShareCtrlParam> &params)
{
    return forEachWindowPlayer(params, "setShareControl", [](Player *player, const auto &param) {
        return player->executeShareCommand(param);
    });
}

int PlayerManager::setFisheyeControl(QVector<FisheyeCtrlParam> &params)
{
    return forEachWindowPlayer(params, "setFisheyeControl", [](Player *player, auto &param) {
        return player->executeFisheyeCommand(param);
    });
}

int PlayerManager::setFoureyeControl(const QVector<FoureyeCtrlParam> &params)
{
    return forEachWindowPlayer(params, "setFoureyeControl", [](Player *player, const auto &param) {
        return player->executeFoureyeCommand(param);
    });
}

void PlayerManager::slot_sendVideoFrame(const ST_AVFrameData &frame)
{
    const qint64 frameTime = frame.nTimeStamp / 1000000;
    QMutexLocker lock(&m_gridMutex);
    const int master = gridMasterIndex();
    const int locateTime = master < 0 ? 0 : m_vecGridPlayers[master].player->getGridLocateTime();
    const bool answered = master >= 0 && m_vecGridPlayers[master].player->isGridLocateAnswered();
    qDebug() << "grid frame time" << frameTime << "locate time" << locateTime;
    // Only a key frame answers a locate: the located picture is one, and a cell's player can
    // decode nothing before it.
    if (locateTime == 0 || frame.nFrameType != RIVO_FRAMETYPE_KEY)
        return;
    for (const Entry &entry : qAsConst(m_vecGridPlayers)) {
        Player *player = entry.player;
        const int begin = player->getSliceBegin();
        const int end = player->getSliceEnd();
        if (begin == 0 || end == 0)
            continue;
        // The window belongs to the GUI thread and may go away there at any moment: this
        // (stream) thread only keeps a guard of it, which the GUI thread reads.
        const QPointer<QObject> window = entry.guard;
        const bool inSlice = begin <= frameTime && frameTime < end;
        // Until the server has answered, frames outside the slice are the stream's own, still
        // on their way; after it, the first one is the located picture.
        if (!inSlice && !answered)
            continue;
        if (inSlice) {
            player->wrapper().inputAVFrame(&frame);
            const int ret = player->wrapper().inputAVFrame(&frame);
            qDebug() << "-------postEvent, nFrameTime: " << frameTime << begin << end << ret
                     << static_cast<const void *>(player)
                     << static_cast<const void *>(entry.window);
        }
        // One answer per locate: a second one would start the next cell's locate while the
        // one after it is already waiting, and that cell would lose its picture.
        player->setSlice(0, 0);
        if (window.isNull()) {
            qDebug() << "pWndPoint is Null";
            continue;
        }
        postLocated(window, inSlice);
    }
}

bool PlayerManager::isStreamNotOpen(int result)
{
    return result == kStreamNotOpen || result == Player::kSourceNotOpen;
}

void PlayerManager::postLocated(const QPointer<QObject> &window, bool success)
{
    // Called on a stream thread too: the window is looked at only on the GUI thread, where it
    // is destroyed, so a window closed meanwhile gets nothing.
    if (window.isNull())
        return;
    auto *event = new GridLocateSuccessEvent;
    event->setSuccess(success);
    GuiThreadPost::post(window, event);
}

#include "moc_PlayerManager.cpp"
