#pragma once

#include "media/manager/FisheyeCtrlParam.h"
#include "media/manager/FoureyeCtrlParam.h"
#include "media/manager/PlayerCommand.h"
#include "media/manager/ShareCtrlParam.h"

#include "platform/playerapi/RivoPlayerSDK.h"

#include <QDebug>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVector>

class Player;

// The process-wide pool of players. Video windows never reach the player library or the play
// jobs themselves: their factory hands lists of player commands to the manager, which binds a
// free player to a window on its first play command and frees it again on stop.
//
// Two pools: 64 ordinary players, and 12 grid players for time-slice playback, where the master
// (the grid player of window id 1) streams a recording and each frame whose time falls into a
// window's slice is decoded by that window's grid player. The frame dispatch runs on the
// master stream's thread; it and every change of the grid registry share one lock.
class PlayerManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int PlayerCount = 64;
    static constexpr int GridPlayerCount = 12;
    static constexpr int ErrNoFreePlayer = -10002;
    static constexpr int ErrDecodeBusy = -10121;

    static PlayerManager *instance();

    explicit PlayerManager(QObject *parent = nullptr);
    ~PlayerManager() override;

    int setControlPlayer(const QVector<PlayerCommand> &commands);
    int setGridControlPlayer(const QVector<PlayerCommand> &commands);
    int setShareControl(const QVector<ShareCtrlParam> &params);
    int setFisheyeControl(QVector<FisheyeCtrlParam> &params);
    int setFoureyeControl(const QVector<FoureyeCtrlParam> &params);

    /// The player bound to a window (null when none), in the ordinary or the grid pool.
    Player *playerOf(QObject *window) const;
    Player *gridPlayerOf(QObject *window);
    int freePlayerCount() const;
    int freeGridPlayerCount();

public slots:
    /// Frame dispatch of the time-slice grid (runs on the master stream's thread).
    void slot_sendVideoFrame(const ST_AVFrameData &frame);

private:
    struct Entry
    {
        QObject *window = nullptr; ///< null: free
        QPointer<QObject> guard; ///< the same window, null once it is gone
        Player *player = nullptr; ///< owned by the manager (Qt parent)
    };

    Player *createPlayer(bool grid);
    static int findEntry(const QVector<Entry> &entries, QObject *window);
    // Runs one control command per parameter on the player of its window; windows without a
    // player are logged and skipped, the first failure ends the run with its code.
    template<class Params, class Command>
    int forEachWindowPlayer(Params &params, const char *what, Command command)
    {
        for (auto &param : params) {
            if (!param.window) {
                qWarning() << "Widget of" << what << "is NULL!";
                continue;
            }
            const int index = findEntry(m_vecPlayers, param.window);
            if (index < 0) {
                qWarning() << "Player for" << what << "is not found!";
                continue;
            }
            if (const int ret = command(m_vecPlayers[index].player, param))
                return ret;
        }
        return 0;
    }
    static int findFree(const QVector<Entry> &entries);
    static void bind(Entry &entry, QObject *window);
    static void postState(QObject *window, int state, int code);
    static void refreshWindow(QObject *window);
    /// Tells a grid window whether its locate brought a picture.
    static void postLocated(const QPointer<QObject> &window, bool success);
    static bool isStreamNotOpen(int result);
    void releaseAllGridPlayers();
    int gridMasterIndex() const;

    QVector<Entry> m_vecPlayers;
    QVector<Entry> m_vecGridPlayers;
    QMutex m_gridMutex; ///< guards m_vecGridPlayers against the frame dispatch
};
