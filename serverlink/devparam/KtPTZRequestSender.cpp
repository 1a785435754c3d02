#include "serverlink/devparam/KtPTZRequestSender.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/KtPTZCtrlManager.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"

KtPTZRequestSender::~KtPTZRequestSender() = default;

KtPTZRequestSender *KtPTZRequestSender::defaultSender()
{
    static KtPTZRequestSender sender;
    return &sender;
}

long KtPTZRequestSender::send(Request request, KtPTZCtrlManager *holder)
{
    if (!holder)
        return 0;
    const long handle = doSend(request, holder);
    holder->addPendingReply(handle);
    return handle;
}

long KtPTZRequestSender::doSend(Request request, KtPTZCtrlManager *holder)
{
    ZRPClientDeviceParamManager *m = ZRPClientDeviceParamManager::instance();
    switch (request) {
    case RequestAbility:
        return m->getPTZAbility(holder);
    case RequestPresets:
        return m->getPTZPreset(holder);
    case RequestTours:
        return m->getPTZTour(holder);
    case RequestControl:
        return m->ptzControl(holder);
    case RequestAddPreset:
        return m->addPTZPreset(holder);
    case RequestDelPreset:
        return m->deletePTZPreset(holder);
    case RequestAddTour:
        return m->addPTZTour(holder);
    case RequestDelTour:
        return m->deletePTZTour(holder);
    }
    return 0;
}

bool KtPTZRequestSender::channelOf(int channelId, QString &uid, int &deviceId) const
{
    const ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
    if (!channel)
        return false;
    uid = QString::fromStdString(channel->get_channel_uid());
    deviceId = channel->get_device_id();
    return true;
}

bool KtPTZRequestSender::mayControl(int channelId) const
{
    return ZrpClient::instance()->hasChannelPrivilege(channelId, PTZPrivilege);
}
