#include "platform/server/handlers/DevParamHandlers.h"

#include "platform/server/handlers/CameraParamHandlers.h"

#include "platform/mediasynth/MediaSynthClip.h"
#include "platform/mediasynth/MediaSynthScene.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

namespace devparam_handlers {

using namespace store_kinds;

// The channel type the media server streams four sensor pictures for (one taller picture).
constexpr int kFourEyeType = 11;

// The channel a device-parameter request is about: its channel uid, else the first channel
// of the device it names. False when there is none or the caller's role does not cover it.
bool channelOf(PlatformServer &server, const ServerCall &call,
               const ParlexDeviceParamRequestMessage &req, QJsonObject &channel, int *code)
{
    ServerStore &store = server.store();
    const QString uid = QString::fromStdString(req.getChannelUID());
    const QString deviceUid = QString::fromStdString(req.getDeviceUID());
    int deviceId = req.device_id;
    if (uid.isEmpty() && deviceId <= 0 && !deviceUid.isEmpty()) {
        for (const QJsonObject &d : store.all(kDevice))
            if (d.value(QStringLiteral("device_uid")).toString() == deviceUid)
                deviceId = d.value(QStringLiteral("id")).toInt();
    }
    bool found = false;
    for (const QJsonObject &c : store.all(kChannel)) {
        const bool match = !uid.isEmpty()
                ? c.value(QStringLiteral("channel_uid")).toString() == uid
                : deviceId > 0 && c.value(QStringLiteral("device_id")).toInt() == deviceId;
        if (match) {
            channel = c;
            found = true;
            break;
        }
    }
    if (!found) {
        *code = uid.isEmpty() && deviceId <= 0 ? ZRP_ERR_INVALID_PARAM : ZRP_ERR_NO_DATA;
        return false;
    }
    const CallerScope scope(server, *call.session);
    if (!scope.coversChannelId(channel.value(QStringLiteral("id")).toInt())) {
        *code = ZRP_ERR_NO_PRIVILEGE;
        return false;
    }
    return true;
}

int deviceTypeOf(PlatformServer &server, const QJsonObject &channel)
{
    QJsonObject device;
    if (!server.store().get(kDevice, channel.value(QStringLiteral("device_id")).toInt(), device))
        return 0;
    const int type = device.value(QStringLiteral("device_type_id")).toInt();
    // A recorder's channel is a camera of its own channel type.
    if (type == PARLEX_DEVICE_NVR || type == PARLEX_DEVICE_DVR ||
        type == PARLEX_DEVICE_HYBRID_RECORDER)
        return channel.value(QStringLiteral("channel_type_id")).toInt();
    return type;
}

ServerReply videoEncode(PlatformServer &server, const ServerCall &call)
{
    ParlexGetVideoEncodeParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject channel;
    int code = 0;
    if (!channelOf(server, call, req, channel, &code))
        return ServerReply::error(code);
    const int deviceType = deviceTypeOf(server, channel);
    ParlexGetVideoEncodeParamResponseMessage resp;
    for (int streamId = 1; streamId <= 3; ++streamId) {
        int width = 0;
        int height = 0;
        MediaSynthClip::sizeForStream(streamId, &width, &height);
        if (deviceType == kFourEyeType)
            height = MediaSynthScene::fourEyeHeight(width);
        ParlexVideoEncodeChannel s;
        s.setChannelUID(channel.value(QStringLiteral("channel_uid")).toString().toStdString());
        s.set_stream_id(streamId);
        s.set_video_codec(DevParamHandlers::VideoCodecH264);
        s.set_width(width);
        s.set_height(height);
        s.set_frame_rate(DevParamHandlers::StreamFrameRate);
        s.set_i_frame_interval(2 * DevParamHandlers::StreamFrameRate);
        s.set_bit_rate_type(1);
        // Kbit/s, as the encoder picks it from the picture size.
        s.set_bit_rate(static_cast<unsigned>(qint64(width) * height * 3 / 1000));
        s.set_quality(3);
        s.set_level(1);
        s.set_audio_codec(DevParamHandlers::hasAudio(deviceType) ? DevParamHandlers::AudioCodecG711A
                                                                 : 0);
        resp.add(s);
    }
    // What a set stored is what the media server streams.
    CameraParamHandlers::applyStoredEncoding(
            server.store(), channel.value(QStringLiteral("id")).toInt(), resp.channels);
    return RecordJson::reply(resp);
}

ServerReply audioAbility(PlatformServer &server, const ServerCall &call)
{
    ParlexGetAudioEncodeAbilityRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject channel;
    int code = 0;
    if (!channelOf(server, call, req, channel, &code))
        return ServerReply::error(code);
    ParlexGetAudioEncodeAbilityResponseMessage resp;
    resp.ability_value = DevParamHandlers::hasAudio(deviceTypeOf(server, channel));
    if (resp.ability_value) {
        ParlexAudioEncodeType a;
        a.set_audio_codec_name("G711A");
        a.set_audio_codec_number(DevParamHandlers::AudioCodecG711A);
        resp.audio_codec_list.push_back(a);
        ParlexAudioEncodeType u;
        u.set_audio_codec_name("G711U");
        u.set_audio_codec_number(DevParamHandlers::AudioCodecG711U);
        resp.audio_codec_list.push_back(u);
    }
    return RecordJson::reply(resp);
}

} // namespace devparam_handlers

bool DevParamHandlers::hasAudio(int deviceType)
{
    switch (deviceType) {
    case PARLEX_DEVICE_IPC:
    case PARLEX_DEVICE_SPEED_DOME:
    case PARLEX_DEVICE_BOX_CAMERA:
    case PARLEX_DEVICE_BULLET_CAMERA:
    case PARLEX_DEVICE_ACCESS_TERMINAL:
        return true;
    default:
        return false;
    }
}

void DevParamHandlers::install(PlatformServer &server)
{
    using namespace devparam_handlers;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetVideoEncodeParamRequestMessage"),
          [s](const ServerCall &c) { return videoEncode(*s, c); });
    r.add(QStringLiteral("ParlexGetAudioEncodeAbilityRequestMessage"),
          [s](const ServerCall &c) { return audioAbility(*s, c); });
}
