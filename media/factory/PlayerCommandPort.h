#pragma once

#include "media/manager/FisheyeCtrlParam.h"
#include "media/manager/FoureyeCtrlParam.h"
#include "media/manager/PlayerCommand.h"
#include "media/manager/ShareCtrlParam.h"

#include <QVector>

#include <functional>

// Where the window factory sends its player commands: the process-wide player manager, or a
// stand-in that a test installs to see the command lists (and answer them) without players.
class PlayerCommandPort
{
public:
    enum Pool { Ordinary = 0, Grid = 1 };
    using CommandSender = std::function<int(Pool pool, QVector<PlayerCommand> &commands)>;
    using FisheyeSender = std::function<int(QVector<FisheyeCtrlParam> &params)>;
    using FoureyeSender = std::function<int(const QVector<FoureyeCtrlParam> &params)>;
    using ShareSender = std::function<int(const QVector<ShareCtrlParam> &params)>;

    static int setControlPlayer(QVector<PlayerCommand> commands);
    static int setGridControlPlayer(QVector<PlayerCommand> commands);
    static int setFisheyeControl(QVector<FisheyeCtrlParam> &params);
    static int setFoureyeControl(const QVector<FoureyeCtrlParam> &params);
    static int setShareControl(const QVector<ShareCtrlParam> &params);

    // Stand-ins (tests); an empty function gives the player manager back.
    static void setCommandSender(CommandSender sender);
    static void setFisheyeSender(FisheyeSender sender);
    static void setFoureyeSender(FoureyeSender sender);
    static void setShareSender(ShareSender sender);
    static void reset();
};
