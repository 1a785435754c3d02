#pragma once

#include <QString>

class KtPTZCtrlManager;

// How the PTZ panels reach the platform: the eight PTZ requests of a holder, the channel
// record behind a channel id and the PTZ privilege. The default sends through
// ZRPClientDeviceParamManager and reads ZrpClient; tests give a panel their own.
class KtPTZRequestSender
{
public:
    enum Request {
        RequestAbility,
        RequestPresets,
        RequestTours,
        RequestControl,
        RequestAddPreset,
        RequestDelPreset,
        RequestAddTour,
        RequestDelTour,
    };

    // Channel privilege that allows steering a channel.
    static constexpr int PTZPrivilege = 3;

    virtual ~KtPTZRequestSender();

    // Sends the request for the holder; the holder keeps the returned handle.
    long send(Request request, KtPTZCtrlManager *holder);

    // Channel uid and device id of a channel; false when the client does not know it.
    virtual bool channelOf(int channelId, QString &uid, int &deviceId) const;
    // True when the logged-in user may steer the channel.
    virtual bool mayControl(int channelId) const;

    static KtPTZRequestSender *defaultSender();

protected:
    virtual long doSend(Request request, KtPTZCtrlManager *holder);
};
