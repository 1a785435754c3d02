#include "media/factory/PlayerCommandPort.h"

#include "media/manager/PlayerManager.h"

namespace {

struct Senders
{
    PlayerCommandPort::CommandSender command;
    PlayerCommandPort::FisheyeSender fisheye;
    PlayerCommandPort::FoureyeSender foureye;
    PlayerCommandPort::ShareSender share;
};

Senders &senders()
{
    static Senders s;
    return s;
}

} // namespace

int PlayerCommandPort::setControlPlayer(QVector<PlayerCommand> commands)
{
    if (senders().command)
        return senders().command(Ordinary, commands);
    return PlayerManager::instance()->setControlPlayer(commands);
}

int PlayerCommandPort::setGridControlPlayer(QVector<PlayerCommand> commands)
{
    if (senders().command)
        return senders().command(Grid, commands);
    return PlayerManager::instance()->setGridControlPlayer(commands);
}

int PlayerCommandPort::setFisheyeControl(QVector<FisheyeCtrlParam> &params)
{
    if (senders().fisheye)
        return senders().fisheye(params);
    return PlayerManager::instance()->setFisheyeControl(params);
}

int PlayerCommandPort::setFoureyeControl(const QVector<FoureyeCtrlParam> &params)
{
    if (senders().foureye)
        return senders().foureye(params);
    return PlayerManager::instance()->setFoureyeControl(params);
}

int PlayerCommandPort::setShareControl(const QVector<ShareCtrlParam> &params)
{
    if (senders().share)
        return senders().share(params);
    return PlayerManager::instance()->setShareControl(params);
}

void PlayerCommandPort::setCommandSender(CommandSender sender)
{
    senders().command = std::move(sender);
}

void PlayerCommandPort::setFisheyeSender(FisheyeSender sender)
{
    senders().fisheye = std::move(sender);
}

void PlayerCommandPort::setFoureyeSender(FoureyeSender sender)
{
    senders().foureye = std::move(sender);
}

void PlayerCommandPort::setShareSender(ShareSender sender)
{
    senders().share = std::move(sender);
}

void PlayerCommandPort::reset()
{
    senders() = Senders();
}
