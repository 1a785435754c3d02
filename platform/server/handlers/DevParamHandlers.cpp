#include "platform/server/handlers/DevParamHandlers.h"

#include "platform/server/handlers/CameraParamHandlers.h"

#include "platform/mediasynth/MediaSynthClip.h"
#include "platform/mediasynth/MediaSynthScene.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

namespace devparam_handlers {

using namespace store_kinds;

// The channel type the media server streams four sensor pictures for (one taller picture).
constexpr int kFourEyeType = 11;

// The channel a request is about: the one it names, else the first channel of the device.
bool channelOf(DeviceParamService::Call &call, QJsonObject &channel, int *deviceType)
{
    const DeviceParamTarget &t = call.target;
    *deviceType = t.cameraType;
    if (!t.isDevice()) {
        channel = t.channel;
        return true;
    }
    int lowest = 0;
    for (const QJsonObject &c : call.server.store().all(kChannel)) {
        if (c.value(QStringLiteral("device_id")).toInt() != t.deviceId)
            continue;
        const int n = DeviceParamService::channelNumberOfUid(
                c.value(QStringLiteral("channel_uid")).toString());
        if (lowest == 0 || (n > 0 && n < lowest)) {
            lowest = qMax(1, n);
            channel = c;
        }
    }
    if (lowest > 0 && DeviceParamService::isRecorder(t.deviceType))
        *deviceType = channel.value(QStringLiteral("channel_type_id")).toInt();
    return lowest > 0;
}

ServerReply videoEncode(DeviceParamService::Call &call)
{
    ParlexGetVideoEncodeParamRequestMessage req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject channel;
    int deviceType = 0;
    if (!channelOf(call, channel, &deviceType))
        return ServerReply::error(ZRP_ERR_NO_DATA);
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
            call.server.store(), channel.value(QStringLiteral("id")).toInt(), resp.channels);
    return RecordJson::reply(resp);
}

ServerReply audioAbility(DeviceParamService::Call &call)
{
    ParlexGetAudioEncodeAbilityRequestMessage req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject channel;
    int deviceType = 0;
    if (!channelOf(call, channel, &deviceType))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    ParlexGetAudioEncodeAbilityResponseMessage resp;
    resp.ability_value = DevParamHandlers::hasAudio(deviceType);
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
    using Scope = DeviceParamService::Scope;
    DeviceParamService &service = DeviceParamService::of(server);
    // The live view asks these of the channels it plays, by command text or without one.
    service.add({QStringLiteral("ParlexGetVideoEncodeParamRequestMessage"), QString(), QString(),
                 Scope::Any, true, videoEncode});
    service.add({QStringLiteral("ParlexGetVideoEncodeParamRequestMessage"),
                 QStringLiteral("get_video_encode_param"), QString(), Scope::Any, true,
                 videoEncode});
    service.add({QStringLiteral("ParlexGetAudioEncodeAbilityRequestMessage"), QString(), QString(),
                 Scope::Any, true, audioAbility});
}
