/*
 * Answers the requests that read and change a camera's settings: video encoding, motion detection,
 * on-screen text, dynamic DNS, face detection and network data. Each request reaches its function
 * through CameraParamCall::serve, which has already read the body and resolved the channel, so the
 * functions check only the values. A setter validates the whole request before it writes one
 * record to the store. The encoding, motion, on-screen text, DDNS and face detection getters
 * return that record, or defaults built from the device type when none is usable. The ability
 * functions supply the limits for the encoding and on-screen text checks, so what a client is
 * offered and what is accepted come from the same place.
 */
#include "platform/server/handlers/CameraParamHandlers.h"

#include "platform/mediasynth/MediaSynthClip.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/CameraParamCall.h"
#include "platform/server/handlers/CameraParamTarget.h"
#include "platform/server/handlers/DevParamHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/RouteTable.h"
#include "platform/server/handlers/devconfig/RecorderRequest.h"
#include "platform/server/handlers/devparam/DeviceProfile.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace camera_param_handlers {

// These names are the store's record kinds. Changing one leaves the records saved under the old
// name unread, and the getters fall back to defaults. The DDNS kind is keyed by device id, the
// others by channel id.
const QString kEncodeKind = QStringLiteral("CameraEncodeParam");
const QString kMotionKind = QStringLiteral("CameraMotionParam");
const QString kOsdKind = QStringLiteral("CameraOsdParam");
const QString kDdnsKind = QStringLiteral("CameraDdnsParam");
const QString kFaceKind = QStringLiteral("CameraFaceDetectParam");

constexpr int kCodecH264 = 1;
constexpr int kCodecH264High = 5;
// Motion cells are numbered 0 to 395 over a grid of 22 by 18. setMotion also tests the request's
// grid width and height against 22 and 18 as literals, so the three must change together.
constexpr int kGridCells = 22 * 18;
constexpr int kOsdItems = 6;
constexpr int kMaxRegions = 4;
constexpr int kMaxRegionPoints = 32;
constexpr int kMaxTextLength = 64;

// ---- texts of the device records ----

// "hh-mm" of a schedule: hours 0 .. 24, minutes 0 .. 59, nothing past "24-00".
bool parseCameraTime(const std::string &text, int *seconds)
{
    // The pattern demands two digits on both sides, so "8-30" fails while "08-30" gives 8 * 3600 +
    // 30 * 60 = 30600. The expression is static so that it is built once.
    static const QRegularExpression form(QStringLiteral("^(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return false;
    // "24-00" is accepted as the end of the day and gives 86400, which lets a span cover a full
    // day. The output is written only on success.
    const int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    if (hours > 24 || minutes > 59 || (hours == 24 && minutes != 0))
        return false;
    *seconds = hours * 3600 + minutes * 60;
    return true;
}

// A span lies within one day and must have a length: the begin has to be earlier than the end.
// "22-00" to "06-00" is refused, so a period across midnight has to be sent as two spans on two
// days. Equal times are refused too.
bool validSpan(int day, const std::string &begin, const std::string &end)
{
    int from = 0;
    int to = 0;
    return day >= 0 && day <= 6 && parseCameraTime(begin, &from) && parseCameraTime(end, &to) &&
            from < to;
}

// Builds one resolution entry of the encoding ability. Only the size and the bit rate range vary
// between entries; the frame rate, quality and I-frame interval ranges are the same for all of
// them. validStream checks requests against exactly these numbers.
ParlexVideoEncoderParamItems item(const char *name, int width, int height, int minRate, int maxRate)
{
    ParlexVideoEncoderParamItems i;
    i.set_resolution_name(name);
    i.set_width(width);
    i.set_height(height);
    i.set_minimum_frame_rate(1);
    i.set_maximum_frame_rate(DevParamHandlers::StreamFrameRate);
    i.set_bit_rate_types({1, 2});
    i.set_minimum_bit_rate(minRate);
    i.set_maximum_bit_rate(maxRate);
    i.set_minimum_quality(1);
    i.set_maximum_quality(6);
    i.set_minimum_i_frame_interval(1);
    i.set_maximum_i_frame_interval(100);
    return i;
}

// The sizes offered shrink as the stream number grows. An id other than 1 or 2 gets the smallest
// set, which encodeAbility uses for stream 3.
std::vector<ParlexVideoEncoderParamItems> itemsOfStream(int streamId)
{
    switch (streamId) {
    case 1:
        return {item("720P", 1280, 720, 512, 8192), item("960x540", 960, 540, 256, 6144),
                item("640x360", 640, 360, 128, 4096)};
    case 2:
        return {item("640x360", 640, 360, 128, 4096), item("CIF", 352, 288, 64, 2048)};
    default:
        return {item("CIF", 352, 288, 64, 2048), item("320x180", 320, 180, 32, 1024)};
    }
}

// The resolution list depends on the stream and not on the codec, so both codecs of a stream offer
// the same sizes and bit rates.
ParlexVideoEncoderParam codec(int number, const char *name, int streamId)
{
    ParlexVideoEncoderParam c;
    c.set_codec_number(number);
    c.set_codec_name(name);
    c.set_level_numbers({1, 2, 3});
    c.set_resolution_items(itemsOfStream(streamId));
    return c;
}

// ---- stored records ----

QJsonObject storedOf(PlatformServer &server, const QString &kind, int id)
{
    // The result of get is not passed on: callers see a missing record as an empty object and use
    // their defaults.
    QJsonObject stored;
    server.store().get(kind, id, stored);
    return stored;
}

bool store(PlatformServer &server, const QString &kind, int id, const QJsonObject &record)
{
    return server.store().put(kind, id, record);
}

// False when the field is absent, is not an object or does not parse, so a caller handles a record
// it cannot read like one that was never saved.
template<class T>
bool readStored(const QJsonObject &stored, const char *field, T &out)
{
    const QJsonValue v = stored.value(QLatin1String(field));
    return v.isObject() && out.parse(v.toObject());
}

// The single answer for a value outside its range, the same code that CameraParamCall gives for a
// body that does not read.
ServerReply cameraRefused()
{
    return ServerReply::error(ZRP_ERR_INVALID_PARAM);
}

// The answer for a write the store did not take; setters return it when store() is false.
// setMotion has a local variable of the same name and must call this one with its namespace.
ServerReply stored()
{
    return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
}

// ---- encoding ----

std::vector<ParlexVideoEncodeChannel> defaultStreams(const CameraParamTarget &t)
{
    // One entry is made for each stream the device type has. This list also fixes which stream ids
    // exist for the later steps, because saved settings replace entries but add none.
    std::vector<ParlexVideoEncodeChannel> streams;
    const int count = CameraParamHandlers::streamCount(t.deviceType);
    for (int streamId = 1; streamId <= count; ++streamId) {
        int width = 0;
        int height = 0;
        MediaSynthClip::sizeForStream(streamId, &width, &height);
        ParlexVideoEncodeChannel s;
        s.setChannelUID(t.channelUid.toStdString());
        s.set_stream_id(streamId);
        s.set_video_codec(kCodecH264);
        s.set_width(width);
        s.set_height(height);
        s.set_frame_rate(DevParamHandlers::StreamFrameRate);
        // An I-frame interval of twice the frame rate puts one I-frame in every two seconds of
        // video.
        s.set_i_frame_interval(2 * DevParamHandlers::StreamFrameRate);
        s.set_bit_rate_type(1);
        // The bit rate follows the picture size: 1280 by 720 gives 921600 * 3 / 1000 = 2764, with
        // the fraction dropped. The product is taken in 64 bits so that a large size cannot
        // overflow an int.
        s.set_bit_rate(static_cast<unsigned>(qint64(width) * height * 3 / 1000));
        s.set_quality(3);
        s.set_level(1);
        s.set_audio_codec(
                DevParamHandlers::hasAudio(t.deviceType) ? DevParamHandlers::AudioCodecG711A : 0);
        streams.push_back(s);
    }
    return streams;
}

std::vector<ParlexVideoEncodeChannel> streamsOf(PlatformServer &server, const CameraParamTarget &t)
{
    // Defaults come first and saved streams are laid over them, so a stream absent from the saved
    // record still appears with usable values.
    std::vector<ParlexVideoEncodeChannel> streams = defaultStreams(t);
    CameraParamHandlers::applyStoredEncoding(server.store(), t.channelId, streams);
    return streams;
}

// The ability item a stream record asks for, or null when the ability has none.
const ParlexVideoEncoderParamItems *abilityItem(const std::vector<ParlexBaseStream> &ability,
                                                const ST_ParlexAVStreamInfo &s,
                                                const ParlexVideoEncoderParam **codecOut)
{
    // The stream id, codec number and exact size must all match; a size between two offered ones
    // finds nothing. The returned pointer and *codecOut point into the ability list, which must
    // outlive them. *codecOut is set only when an item is returned.
    for (const ParlexBaseStream &stream : ability) {
        if (stream.get_stream_id() != s.stream_id)
            continue;
        for (const ParlexVideoEncoderParam &codec : stream.get_encoder_list()) {
            if (codec.get_codec_number() != s.video_codec)
                continue;
            for (const ParlexVideoEncoderParamItems &i : codec.get_resolution_items()) {
                if (i.get_width() == s.width && i.get_height() == s.height) {
                    *codecOut = &codec;
                    return &i;
                }
            }
        }
    }
    return nullptr;
}

bool validStream(const std::vector<ParlexBaseStream> &ability, const ST_ParlexAVStreamInfo &s,
                 bool audio)
{
    // Levels belong to the codec while the bit rate types and the ranges belong to the resolution
    // item, which is why both pointers are needed. With no item there is nothing to compare with,
    // and the stream is refused.
    const ParlexVideoEncoderParam *codec = nullptr;
    const ParlexVideoEncoderParamItems *i = abilityItem(ability, s, &codec);
    if (!i)
        return false;
    const std::vector<int> &levels = codec->get_level_numbers();
    const std::vector<int> &types = i->get_bit_rate_types();
    // A device with audio must name one of the two G.711 codecs. A device without it may send 0 or
    // -99999, and setEncode stores 0 for both.
    const bool audioOk = audio ? (s.audio_codec == DevParamHandlers::AudioCodecG711A ||
                                  s.audio_codec == DevParamHandlers::AudioCodecG711U)
                               : s.audio_codec == 0 || s.audio_codec == -99999;
    // The bit rate range is that of the chosen size: on stream 1, a rate of 8000 passes for 1280
    // by 720 (512 to 8192) but not for 640 by 360 (128 to 4096).
    return s.frame_rate >= i->get_minimum_frame_rate() &&
            s.frame_rate <= i->get_maximum_frame_rate() &&
            s.bit_rate >= i->get_minimum_bit_rate() && s.bit_rate <= i->get_maximum_bit_rate() &&
            s.quality >= i->get_minimum_quality() && s.quality <= i->get_maximum_quality() &&
            s.i_frame_interval >= i->get_minimum_i_frame_interval() &&
            s.i_frame_interval <= i->get_maximum_i_frame_interval() &&
            std::find(levels.begin(), levels.end(), s.level) != levels.end() &&
            std::find(types.begin(), types.end(), s.bit_rate_type) != types.end() && audioOk;
}

ServerReply getEncodeAbility(PlatformServer &, const ParlexGetDeviceEncodeAbilityRequestMessage &,
                             const CameraParamTarget &t)
{
    ParlexGetDeviceEncodeAbilityResponseMessage resp;
    ParlexVideoAbilityParam ability;
    // All streams of the device go into a single ability entry, so the outer list has one element.
    ability.set_stream_list(CameraParamHandlers::encodeAbility(t.deviceType));
    resp.ability_list.push_back(ability);
    return RecordJson::reply(resp);
}

ServerReply setEncode(PlatformServer &server, const ParlexSetVideoEncodeParamRequestMessage &req,
                      const CameraParamTarget &t)
{
    const std::vector<ParlexBaseStream> ability = CameraParamHandlers::encodeAbility(t.deviceType);
    const bool audio = DevParamHandlers::hasAudio(t.deviceType);
    // Three is the largest number streamCount returns. A device with fewer streams is held to its
    // own number below, because a stream id outside its ability finds no item.
    if (req.av_stream_param_list.empty() || req.av_stream_param_list.size() > 3)
        return cameraRefused();
    // The request may name only some streams. Starting from the current settings keeps the others
    // as they were when the whole list is written back.
    std::vector<ParlexVideoEncodeChannel> streams = streamsOf(server, t);
    // Every entry is checked before the first is applied, so a refused request changes nothing. A
    // stream id given twice is refused, since the later entry would silently override the earlier.
    QSet<int> seen;
    for (const ST_ParlexAVStreamInfo &s : req.av_stream_param_list) {
        if (seen.contains(s.stream_id) || !validStream(ability, s, audio))
            return cameraRefused();
        seen.insert(s.stream_id);
    }
    for (const ST_ParlexAVStreamInfo &s : req.av_stream_param_list) {
        // Fields are copied one by one because the request's type differs from the stored one; the
        // channel UID and stream id of the current entry stay. The casts to unsigned follow
        // validStream, whose lower limits rule out negative numbers.
        for (ParlexVideoEncodeChannel &d : streams) {
            if (d.get_stream_id() != s.stream_id)
                continue;
            d.set_video_codec(s.video_codec);
            d.set_level(s.level);
            d.set_audio_codec(audio ? s.audio_codec : 0);
            d.set_width(s.width);
            d.set_height(s.height);
            d.set_frame_rate(unsigned(s.frame_rate));
            d.set_i_frame_interval(unsigned(s.i_frame_interval));
            d.set_bit_rate_type(s.bit_rate_type);
            d.set_bit_rate(unsigned(s.bit_rate));
            d.set_quality(unsigned(s.quality));
        }
    }
    // The full list is saved, including streams that still have default values. From then on those
    // values come from the record and no longer follow changes to defaultStreams.
    QJsonArray list;
    for (const ParlexVideoEncodeChannel &d : streams)
        list.append(d.toJson());
    if (!store(server, kEncodeKind, t.channelId, {{QStringLiteral("streams"), list}}))
        return stored();
    return RecordJson::reply(ParlexSetVideoEncodeParamResponseMessage());
}

// ---- motion detection ----

ParlexGetVideoMotionResponseMessage defaultMotion()
{
    // Detection is off, no cells are chosen, and each of the seven days has one span covering the
    // whole day, so enabling it later needs no schedule first.
    ParlexGetVideoMotionResponseMessage m;
    m.enable = false;
    m.sensitivity = 5;
    m.alarm_interval = 10;
    for (int day = 0; day <= 6; ++day) {
        ParlexVideoMotionSchedule s;
        s.set_day(day);
        s.set_begin("00-00");
        s.set_end("24-00");
        m.schedules.push_back(s);
    }
    return m;
}

ServerReply getMotion(PlatformServer &server, const ParlexGetVideoMotionRequestMessage &,
                      const CameraParamTarget &t)
{
    ParlexGetVideoMotionResponseMessage resp = defaultMotion();
    const QJsonObject s = storedOf(server, kMotionKind, t.channelId);
    if (!s.isEmpty()) {
        // The saved record has the form of the response itself, because setMotion stores that
        // class's JSON. It is parsed into a separate object so that a failed parse leaves the
        // defaults intact.
        ParlexGetVideoMotionResponseMessage stored;
        if (stored.parse(s))
            resp = stored;
    }
    return RecordJson::reply(resp);
}

ServerReply setMotion(PlatformServer &server, const ParlexSetVideoMotionRequestMessage &req,
                      const CameraParamTarget &t)
{
    // Cell numbers have a meaning only for a fixed grid, so any other width or height is refused.
    // An alarm interval of 0 is allowed.
    if (req.sensitivity < 1 || req.sensitivity > 10 || req.alarm_interval < 0 ||
        req.alarm_interval > 3600 || req.grid_width != 22 || req.grid_height != 18)
        return cameraRefused();
    // The set catches repeated cells. An empty cell list passes and is stored as such.
    QSet<int> cells;
    for (int cell : req.cell_no) {
        if (cell < 0 || cell >= kGridCells || cells.contains(cell))
            return cameraRefused();
        cells.insert(cell);
    }
    // The request is rebuilt as the response class, so that getMotion can parse the record and
    // return it directly.
    ParlexGetVideoMotionResponseMessage stored;
    stored.enable = req.enable_flag;
    stored.sensitivity = req.sensitivity;
    stored.alarm_interval = req.alarm_interval;
    stored.cell_list = req.cell_no;
    // Sorting makes the saved list independent of the order in which the client sent the cells.
    std::sort(stored.cell_list.begin(), stored.cell_list.end());
    // A bad span still refuses the whole request here, since the record is not written until after
    // this loop.
    for (const DefenceTimeSection &section : req.schedule) {
        if (!validSpan(section.get_day(), section.get_begin(), section.get_end()))
            return cameraRefused();
        ParlexVideoMotionSchedule s;
        s.set_day(section.get_day());
        s.set_begin(section.get_begin());
        s.set_end(section.get_end());
        stored.schedules.push_back(s);
    }
    if (!store(server, kMotionKind, t.channelId, stored.toJson()))
        return camera_param_handlers::stored();
    return RecordJson::reply(ParlexSetVideoMotionResponseMessage());
}

// ---- OSD ----

bool simpleOsd(int deviceType)
{
    // Access terminals write only the time and the name, in a fixed look.
    return deviceType == PARLEX_DEVICE_ACCESS_TERMINAL;
}

// Describes what the on-screen text may look like. The same object goes to the client, limits
// setOsd through validOsd and gives defaultOsd its number of items.
ParlexGetOSDAbilityResponseMessage osdAbility(int deviceType)
{
    ParlexGetOSDAbilityResponseMessage a;
    a.maximum_number_of_osd_items = simpleOsd(deviceType) ? 3 : kOsdItems;
    ParlexOSDFontAbility fonts;
    ParlexFontColor colour;
    // A -2 in this ability stands in place of a real list: validOsd accepts any transparency when
    // the first value is -2. Font sizes are listed in both cases, so they are always compared.
    colour.set_int_1(simpleOsd(deviceType) ? -2 : 1);
    fonts.set_font_colours({colour});
    fonts.set_transparency_values(simpleOsd(deviceType) ? std::vector<int> {-2}
                                                        : std::vector<int> {0, 16, 32, 48});
    fonts.set_font_sizes({16, 32, 64});
    a.font_ability = fonts;
    std::vector<ParlexTimeFormatType> formats;
    const char *const names[] = {"yyyy-MM-dd HH:mm:ss", "MM/dd/yyyy HH:mm:ss",
                                 "dd/MM/yyyy HH:mm:ss"};
    // The codes run from 1 without gaps, and validOsd depends on this: it compares the requested
    // format with the number of formats instead of searching for the code.
    for (int code = 1; code <= 3; ++code) {
        ParlexTimeFormatType f;
        f.set_code(code);
        f.set_name(names[code - 1]);
        formats.push_back(f);
    }
    ParlexOSDTimeFormatAbility timeFormats;
    timeFormats.set_time_formats(formats);
    a.time_format_ability = timeFormats;
    return a;
}

std::vector<ParlexOSD> defaultOsd(const CameraParamTarget &t)
{
    // The number of default items comes from the ability, so the default list never exceeds what
    // setOsd accepts back.
    const int items = osdAbility(t.deviceType).maximum_number_of_osd_items;
    std::vector<ParlexOSD> list;
    for (int id = 1; id <= items; ++id) {
        ParlexOSD o;
        o.set_id(id);
        // Items 1 and 3 are the enabled ones, and both exist even with the limit of three. The
        // rest are present but disabled, which gives a client a slot to fill.
        o.set_type(id == 1 ? 4 : id == 3 ? 1 : 5);
        o.set_enable(id == 1 || id == 3);
        o.set_x(2);
        // Positions are on a scale of 0 to 100, as validOsd checks. Item 1 is at 3 and item 3 at
        // 90; the others take 10 + 10 * id, so item 2 is at 30 and item 6 at 70.
        o.set_y(id == 1 ? 3 : id == 3 ? 90 : 10 + 10 * id);
        o.set_time_format(1);
        o.set_font_size(32);
        o.set_second_font_size(32);
        o.set_transparency(0);
        o.set_red(255);
        o.set_green(255);
        o.set_blue(0);
        o.set_bright_background(false);
        // Item 3 shows the channel's name as it is now. Once a list has been saved, its text comes
        // from the record and a renamed channel does not alter it.
        if (id == 3)
            o.setPlainText(
                    t.channel.value(QStringLiteral("channel_name")).toString().toStdString());
        list.push_back(o);
    }
    return list;
}

std::vector<ParlexOSD> osdOf(PlatformServer &server, const CameraParamTarget &t)
{
    const QJsonArray list =
            storedOf(server, kOsdKind, t.channelId).value(QStringLiteral("items")).toArray();
    // setOsd refuses an empty list, so an empty array here means that nothing was saved. Entries
    // that do not parse are skipped below.
    if (list.isEmpty())
        return defaultOsd(t);
    std::vector<ParlexOSD> items;
    for (const QJsonValue &v : list) {
        ParlexOSD o;
        if (v.isObject() && o.parse(v.toObject()))
            items.push_back(o);
    }
    return items;
}

bool validOsd(const ParlexGetOSDAbilityResponseMessage &a, const ParlexOSD &o)
{
    const std::vector<int> &sizes = a.font_ability.get_font_sizes();
    const std::vector<int> &alphas = a.font_ability.get_transparency_values();
    // A leading -2 in the ability lifts the comparison; otherwise the value has to be one of those
    // listed.
    const bool sizeOk = (!sizes.empty() && sizes.front() == -2) ||
            std::find(sizes.begin(), sizes.end(), o.get_font_size()) != sizes.end();
    const bool alphaOk = (!alphas.empty() && alphas.front() == -2) ||
            std::find(alphas.begin(), alphas.end(), o.get_transparency()) != alphas.end();
    const int formats = int(a.time_format_ability.get_time_formats().size());
    auto colourOk = [](int c) { return c >= 0 && c <= 255; };
    const int type = o.get_type();
    // The text is measured after conversion to QString, in UTF-16 units and not in bytes, so 64
    // letters pass even when each takes several bytes in UTF-8. The id is not checked because
    // setOsd assigns it.
    return sizeOk && alphaOk && o.get_time_format() >= 1 && o.get_time_format() <= formats &&
            o.get_x() >= 0 && o.get_x() <= 100 && o.get_y() >= 0 && o.get_y() <= 100 &&
            colourOk(o.get_red()) && colourOk(o.get_green()) && colourOk(o.get_blue()) &&
            (type == 1 || type == 4 || type == 5) &&
            QString::fromStdString(o.get_text()).size() <= kMaxTextLength;
}

ServerReply getOsdAbility(PlatformServer &, const ParlexGetOSDAbilityRequestMessage &,
                          const CameraParamTarget &t)
{
    return RecordJson::reply(osdAbility(t.deviceType));
}

ServerReply getOsd(PlatformServer &server, const ParlexGetOSDRequestMessage &,
                   const CameraParamTarget &t)
{
    ParlexGetOSDResponseMessage resp;
    resp.osd_list = osdOf(server, t);
    return RecordJson::reply(resp);
}

ServerReply setOsd(PlatformServer &server, const ParlexSetOSDRequestMessage &req,
                   const CameraParamTarget &t)
{
    const ParlexGetOSDAbilityResponseMessage a = osdAbility(t.deviceType);
    if (req.osd_list.empty() || int(req.osd_list.size()) > a.maximum_number_of_osd_items)
        return cameraRefused();
    // The request replaces the saved list completely: sending two items leaves two, without
    // merging with the earlier ones. A failed check returns before anything is stored.
    QJsonArray list;
    int id = 1;
    // Each item is taken by value because its id is changed, while the request is const.
    for (ParlexOSD o : req.osd_list) {
        if (!validOsd(a, o))
            return cameraRefused();
        // The position in the list is the item's id.
        o.set_id(id++);
        list.append(o.toJson());
    }
    if (!store(server, kOsdKind, t.channelId, {{QStringLiteral("items"), list}}))
        return stored();
    return RecordJson::reply(ParlexSetOSDResponseMessage());
}

// ---- DDNS ----

std::vector<ParlexDDNSProvider> providers()
{
    std::vector<ParlexDDNSProvider> list;
    // validDdns accepts only the ids of this list, so a provider added here is offered and
    // accepted at once.
    const std::pair<int, const char *> entries[] = {{1, "DynDNS"}, {2, "NO-IP"}, {3, "Oray"}};
    for (const auto &e : entries) {
        ParlexDDNSProvider p;
        p.set_id(e.first);
        p.set_name(e.second);
        p.set_text(QStringLiteral("%1 dynamic DNS").arg(QLatin1String(e.second)).toStdString());
        list.push_back(p);
    }
    return list;
}

bool validHost(const std::string &host)
{
    // The lookahead limits the whole name to 32 characters; the rest splits it into labels of
    // letters, digits and inner hyphens. "cam" and "cam-1.home" match, while "-cam" and
    // "cam..home" do not.
    static const QRegularExpression form(
            QStringLiteral("^(?=.{1,32}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-"
                           "9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return form.match(QString::fromStdString(host)).hasMatch();
}

bool validPassword(const std::string &password)
{
    // Between 1 and 32 characters from the listed set. A space is allowed; a slash, a percent
    // sign, a quote and a backslash are among those refused.
    static const QRegularExpression form(
            QStringLiteral("^[0-9a-zA-Z.?:{}`~!@#$^*_+ \\]\\[()-]{1,32}$"));
    return form.match(QString::fromStdString(password)).hasMatch();
}

bool validDdns(const ParlexDDNSParam &p)
{
    // The provider must be a listed one even when the service is off, so a saved record always
    // names a known provider.
    bool listed = false;
    for (const ParlexDDNSProvider &provider : providers())
        listed = listed || provider.get_id() == p.get_provider_id();
    if (!listed)
        return false;
    // With the service off only the lengths are limited, so empty fields are fine and a
    // half-filled form can be saved. Switching it on requires a valid host and password and a
    // non-empty account.
    if (!p.get_enable())
        return p.get_host_name().size() <= 32 && p.get_account().size() <= 32 &&
                p.get_password().size() <= 32;
    return validHost(p.get_host_name()) && !p.get_account().empty() &&
            p.get_account().size() <= 32 && validPassword(p.get_password());
}

bool resolveDdns(PlatformServer &server, const ServerCall &call,
                 const ParlexDeviceParamRequestMessage &req, CameraParamTarget &t, int *code)
{
    // The resolve must come first, because it fills in the device and the device type that the
    // checks below read.
    if (!t.resolve(server, call, req, code))
        return false;
    // A recorder named by its device id answers for itself, not for the camera on its first
    // channel.
    const bool recorderItself =
            req.getChannelUID().empty() && recorder_request::isRecorder(t.device);
    // A recorder addressed directly is judged by its own device record, any other target by its
    // device type. Either way a device without services gets NotSupported, for reading as well as
    // for writing.
    if (recorderItself
                ? DeviceProfile::capabilityOfDevice(t.device) == DeviceProfile::CapabilityNoServices
                : CameraParamHandlers::capability(t.deviceType) ==
                        CameraParamHandlers::NoServicesCapability) {
        *code = CameraParamHandlers::NotSupported;
        return false;
    }
    return true;
}

ServerReply getDdnsProviders(PlatformServer &, const ParlexGetDDNSProviderRequestMessage &,
                             const CameraParamTarget &)
{
    ParlexGetDDNSProviderResponseMessage resp;
    resp.provider_list = providers();
    return RecordJson::reply(resp);
}

ServerReply getDdns(PlatformServer &server, const ParlexGetDDNSRequestMessage &,
                    const CameraParamTarget &t)
{
    ParlexDDNSParam p;
    // The record belongs to the device and not the channel, so every channel of a recorder sees
    // the same DDNS settings. Without a record the service is off, with the first provider and the
    // first card named by networkAbility.
    if (!readStored(storedOf(server, kDdnsKind, t.deviceId), "ddns", p)) {
        p.set_enable(false);
        p.set_provider_id(1);
        p.set_network_card("eth0");
    }
    ParlexGetDDNSResponseMessage resp;
    resp.ddns_parameter = p;
    return RecordJson::reply(resp);
}

ServerReply setDdns(PlatformServer &server, const ParlexSetDDNSRequestMessage &req,
                    const CameraParamTarget &t)
{
    if (!validDdns(req.ddns_param))
        return cameraRefused();
    if (!store(server, kDdnsKind, t.deviceId, {{QStringLiteral("ddns"), req.ddns_param.toJson()}}))
        return stored();
    return RecordJson::reply(ParlexSetDDNSResponseMessage());
}

ServerReply testDdns(PlatformServer &, const ParlexTestDDNSRequestMessage &req,
                     const CameraParamTarget &)
{
    // Nothing leaves for a provider: a well-formed registration is what can be tested here.
    ParlexDDNSParam probe = req.ddns_param;
    // Setting the flag on the copy forces the full check: a registration that may be saved while
    // disabled can still fail this test for lack of a host or password. Nothing is stored.
    probe.set_enable(true);
    if (!validDdns(probe))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    return RecordJson::reply(ParlexTestDDNSResponseMessage());
}

// ---- face detection ----

ST_FaceDetectParam defaultFaceDetect()
{
    // These values lie within the limits of validFaceDetect, so a client can send the defaults
    // back unchanged.
    ST_FaceDetectParam p;
    p.face_detection = true;
    p.upper_body = false;
    p.full_body = false;
    p.trace_information = true;
    p.yaw_degree = 45;
    p.tilt_degree = 30;
    p.snapshot_mode = 1;
    p.confidence_coefficient = 60;
    p.minimum_face_size = 40;
    p.maximum_face_size = 800;
    p.image_matting_quality = 60;
    p.upload_image_matting_interval = 2;
    ParlexFaceDetectRegion whole;
    whole.value = -99999;
    // The corners go round a rectangle that leaves a margin of 5 on each side of the 0 to 100
    // scale.
    const std::pair<float, float> corners[] = {{5, 5}, {95, 5}, {95, 95}, {5, 95}};
    for (const auto &c : corners) {
        ParlexFaceRegionPoint point;
        point.x = c.first;
        point.y = c.second;
        whole.points.push_back(point);
    }
    p.regions.push_back(whole);
    for (int day = 0; day <= 6; ++day) {
        DefenceTimeSection s;
        s.set_day(day);
        s.set_begin("00-00");
        s.set_end("24-00");
        p.schedule.push_back(s);
    }
    return p;
}

bool validFaceDetect(const ST_FaceDetectParam &p)
{
    // The smallest face may be at most 300 and the largest at least 300, so the minimum can never
    // exceed the maximum and needs no comparison of its own. Confidence and matting quality take
    // only the listed steps: 80 is valid for matting but not for confidence.
    auto in = [](int v, int low, int high) { return v >= low && v <= high; };
    if (!in(p.yaw_degree, 0, 90) || !in(p.tilt_degree, 0, 90) ||
        !in(p.minimum_face_size, 30, 300) || !in(p.maximum_face_size, 300, 3000) ||
        !in(p.upload_image_matting_interval, 0, 10) || !in(p.snapshot_mode, 0, 1) ||
        (p.confidence_coefficient != 30 && p.confidence_coefficient != 60 &&
         p.confidence_coefficient != 90) ||
        (p.image_matting_quality != 30 && p.image_matting_quality != 60 &&
         p.image_matting_quality != 80) ||
        int(p.regions.size()) > kMaxRegions)
        return false;
    // Having no regions at all is accepted, but a region that is sent needs between 1 and 32
    // points.
    for (const ParlexFaceDetectRegion &region : p.regions) {
        if (region.points.empty() || int(region.points.size()) > kMaxRegionPoints)
            return false;
        for (const ParlexFaceRegionPoint &point : region.points)
            if (!(point.x >= 0.0f && point.x <= 100.0f && point.y >= 0.0f && point.y <= 100.0f))
                return false;
    }
    for (const DefenceTimeSection &s : p.schedule)
        if (!validSpan(s.get_day(), s.get_begin(), s.get_end()))
            return false;
    return true;
}

bool resolveFace(PlatformServer &server, const ServerCall &call,
                 const ParlexDeviceParamRequestMessage &req, CameraParamTarget &t, int *code)
{
    // The device type is known only after the resolve, so the face detection test has to follow
    // it.
    if (!t.resolve(server, call, req, code))
        return false;
    if (!CameraParamHandlers::hasFaceDetection(t.deviceType)) {
        *code = CameraParamHandlers::NotSupported;
        return false;
    }
    return true;
}

ServerReply getFaceDetect(PlatformServer &server, const ParlexGetFaceDetectParamsRequestMessage &,
                          const CameraParamTarget &t)
{
    // The parameters are read straight into the response. When that fails the whole object is
    // assigned from the defaults, so nothing of a failed parse remains.
    ParlexGetFaceDetectParamsResponseMessage resp;
    if (!readStored(storedOf(server, kFaceKind, t.channelId), "param", resp.face_detect_parameter))
        resp.face_detect_parameter = defaultFaceDetect();
    return RecordJson::reply(resp);
}

ServerReply setFaceDetect(PlatformServer &server,
                          const ParlexSetFaceDetectParamsRequestMessage &req,
                          const CameraParamTarget &t)
{
    if (!validFaceDetect(req.face_detect_param))
        return cameraRefused();
    if (!store(server, kFaceKind, t.channelId,
               {{QStringLiteral("param"), req.face_detect_param.toJson()}}))
        return stored();
    return RecordJson::reply(ParlexSetFaceDetectParamsResponseMessage());
}

// ---- network ----

ServerReply networkAbility(PlatformServer &, const ParlexGetDeviceNetworkAbilityRequestMessage &,
                           const CameraParamTarget &t)
{
    ParlexGetDeviceNetworkAbilityResponseMessage resp;
    // The number of cards comes from the device's own type, not from t.deviceType as in the
    // encoding functions, so a recorder reports its own cards whichever channel was named.
    const int cards = CameraParamHandlers::networkCards(
            t.device.value(QStringLiteral("device_type_id")).toInt());
    for (int card = 0; card < cards; ++card) {
        ParlexDeviceNetworkAbility a;
        a.set_card_name(QStringLiteral("eth%1").arg(card).toStdString());
        resp.ability.push_back(a);
    }
    return RecordJson::reply(resp);
}

ServerReply networkParam(PlatformServer &, const ParlexGetDeviceNetworkParamRequestMessage &,
                         const CameraParamTarget &t)
{
    ParlexGetDeviceNetworkParamResponseMessage resp;
    // The reply is made up from the device record and nothing is asked of a device. Without a
    // recorded address one is derived from the id, so it stays the same between calls: device 7
    // gets the last octet 64 + 7 = 71, and device 150 wraps round to 64.
    QString address = t.device.value(QStringLiteral("ip_address")).toString();
    if (address.isEmpty())
        address = QStringLiteral("192.168.1.%1").arg(64 + t.deviceId % 150);
    // The first three parts of the address give the network, and the gateway and preferred DNS
    // server are its host 1. This goes with the fixed mask, which covers three octets.
    const QString net = address.section(QLatin1Char('.'), 0, 2);
    ParlexHostNetwork first;
    first.set_dhcp_flag(false);
    first.set_ip_protocol(1);
    first.set_ip_address(address.toStdString());
    first.set_subnet_mask("255.255.255.0");
    first.set_default_gateway((net + QStringLiteral(".1")).toStdString());
    first.set_preferred_dns((net + QStringLiteral(".1")).toStdString());
    first.set_alternative_dns("8.8.8.8");
    resp.network_list.push_back(first);
    // The same count as in networkAbility decides on the second entry, so both replies list the
    // same number of cards. The last octet of the second card is 10 plus the id modulo 200, for
    // example 17 for device 7.
    const int cards = CameraParamHandlers::networkCards(
            t.device.value(QStringLiteral("device_type_id")).toInt());
    if (cards > 1) {
        ParlexHostNetwork second;
        second.set_dhcp_flag(true);
        second.set_ip_protocol(1);
        second.set_ip_address(
                QStringLiteral("10.10.0.%1").arg(10 + t.deviceId % 200).toStdString());
        second.set_subnet_mask("255.255.0.0");
        second.set_default_gateway("10.10.0.1");
        second.set_preferred_dns("10.10.0.1");
        second.set_alternative_dns("8.8.4.4");
        resp.network_list.push_back(second);
    }
    return RecordJson::reply(resp);
}

ServerReply mtu(PlatformServer &, const ParlexGetDeviceMTURequestMessage &,
                const CameraParamTarget &)
{
    ParlexGetDeviceMTUResponseMessage resp;
    resp.mtu_value = 1500;
    return RecordJson::reply(resp);
}

} // namespace camera_param_handlers

// The stream count that everything about encoding rests on: the ability offered, the default
// streams and, through them, the ids setEncode accepts. An unlisted type has three.
int CameraParamHandlers::streamCount(int deviceType)
{
    switch (deviceType) {
    case PARLEX_DEVICE_ACCESS_TERMINAL:
        return 1;
    case PARLEX_DEVICE_THERMAL_CAMERA:
    case PARLEX_DEVICE_TEMPERATURE_DETECTOR:
    case PARLEX_DEVICE_FACE_BOX:
        return 2;
    default:
        return 3;
    }
}

std::vector<ParlexBaseStream> CameraParamHandlers::encodeAbility(int deviceType)
{
    using namespace camera_param_handlers;
    std::vector<ParlexBaseStream> streams;
    // Stream ids start at 1 and have no gaps, as in defaultStreams; setEncode matches the two
    // lists by id.
    for (int streamId = 1; streamId <= streamCount(deviceType); ++streamId) {
        ParlexBaseStream stream;
        stream.set_stream_id(streamId);
        stream.set_encoder_list({codec(kCodecH264, "H264", streamId),
                                 codec(kCodecH264High, "H.264 High Profile", streamId)});
        streams.push_back(stream);
    }
    return streams;
}

bool CameraParamHandlers::hasFaceDetection(int deviceType)
{
    return deviceType == PARLEX_DEVICE_FACE_CAPTURE_CAMERA || deviceType == PARLEX_DEVICE_FACE_BOX;
}

// resolveDdns compares this with NoServicesCapability to refuse DDNS requests; all other device
// types get 2.
int CameraParamHandlers::capability(int deviceType)
{
    // Temperature detectors and access terminals register with the platform only.
    return deviceType == PARLEX_DEVICE_TEMPERATURE_DETECTOR ||
                    deviceType == PARLEX_DEVICE_ACCESS_TERMINAL
            ? NoServicesCapability
            : 2;
}

// Gives code outside this namespace the same schedule rule that motion and face detection use
// here.
bool CameraParamHandlers::validScheduleSpan(int day, const std::string &begin,
                                            const std::string &end)
{
    return camera_param_handlers::validSpan(day, begin, end);
}

int CameraParamHandlers::networkCards(int deviceType)
{
    return deviceType == PARLEX_DEVICE_DVR || deviceType == PARLEX_DEVICE_HYBRID_RECORDER ||
                    deviceType == PARLEX_DEVICE_FACE_BOX
            ? 2
            : 1;
}

bool CameraParamHandlers::storedStream(ServerStore &store, const QString &channelUid, int streamId,
                                       int *width, int *height, int *frameRate)
{
    using namespace store_kinds;
    // The encoding is saved under the channel's numeric id, so the UID is first looked up among
    // all channels. An unknown UID leaves 0, which the check below treats as not found.
    int channelId = 0;
    for (const QJsonObject &c : store.all(kChannel)) {
        if (c.value(QStringLiteral("channel_uid")).toString() == channelUid) {
            channelId = c.value(QStringLiteral("id")).toInt();
            break;
        }
    }
    QJsonObject stored;
    // False also means that no encoding was ever saved for the channel. Defaults are not filled in
    // here; that is left to the caller.
    if (channelId <= 0 || !store.get(camera_param_handlers::kEncodeKind, channelId, stored))
        return false;
    for (const QJsonValue &v : stored.value(QStringLiteral("streams")).toArray()) {
        ParlexVideoEncodeChannel s;
        if (!v.isObject() || !s.parse(v.toObject()) || s.get_stream_id() != streamId)
            continue;
        *width = s.get_width();
        *height = s.get_height();
        *frameRate = int(s.get_frame_rate());
        // The first entry with this stream id decides. A size or frame rate of zero gives false
        // although the outputs are already written, so they may be used only after true.
        return *width > 0 && *height > 0 && *frameRate > 0;
    }
    return false;
}

bool CameraParamHandlers::applyStoredEncoding(ServerStore &store, int channelId,
                                              std::vector<ParlexVideoEncodeChannel> &streams)
{
    // Without a saved record the streams are left exactly as the caller built them.
    QJsonObject stored;
    if (!store.get(camera_param_handlers::kEncodeKind, channelId, stored))
        return false;
    bool any = false;
    for (const QJsonValue &v : stored.value(QStringLiteral("streams")).toArray()) {
        ParlexVideoEncodeChannel s;
        if (!v.isObject() || !s.parse(v.toObject()))
            continue;
        for (ParlexVideoEncodeChannel &d : streams) {
            if (d.get_stream_id() == s.get_stream_id()) {
                // The saved entry replaces the whole element. One whose id is not in the list is
                // ignored, so the record cannot give a device more streams than the caller
                // provided.
                d = s;
                any = true;
            }
        }
    }
    // True only when at least one stream was replaced, not merely when a record exists.
    return any;
}

void CameraParamHandlers::install(PlatformServer &server)
{
    using namespace camera_param_handlers;
    // Each name must be the class that the function takes as its second parameter, because serve
    // reads the body as that class. The DDNS and face detection entries name their own resolver;
    // leaving it out would still compile but accept any channel, without the test for device
    // support.
    RouteTable::install(
            server,
            {{"ParlexGetDeviceEncodeAbilityRequestMessage",
              CameraParamCall::serve<getEncodeAbility>},
             {"ParlexSetVideoEncodeParamRequestMessage", CameraParamCall::serve<setEncode>},
             {"ParlexGetVideoMotionRequestMessage", CameraParamCall::serve<getMotion>},
             {"ParlexSetVideoMotionRequestMessage", CameraParamCall::serve<setMotion>},
             {"ParlexGetOSDAbilityRequestMessage", CameraParamCall::serve<getOsdAbility>},
             {"ParlexGetOSDRequestMessage", CameraParamCall::serve<getOsd>},
             {"ParlexSetOSDRequestMessage", CameraParamCall::serve<setOsd>},
             {"ParlexGetDDNSProviderRequestMessage",
              CameraParamCall::serve<getDdnsProviders, resolveDdns>},
             {"ParlexGetDDNSRequestMessage", CameraParamCall::serve<getDdns, resolveDdns>},
             {"ParlexSetDDNSRequestMessage", CameraParamCall::serve<setDdns, resolveDdns>},
             {"ParlexTestDDNSRequestMessage", CameraParamCall::serve<testDdns, resolveDdns>},
             {"ParlexGetFaceDetectParamsRequestMessage",
              CameraParamCall::serve<getFaceDetect, resolveFace>},
             {"ParlexSetFaceDetectParamsRequestMessage",
              CameraParamCall::serve<setFaceDetect, resolveFace>},
             {"ParlexGetDeviceNetworkAbilityRequestMessage",
              CameraParamCall::serve<networkAbility>},
             {"ParlexGetDeviceNetworkParamRequestMessage", CameraParamCall::serve<networkParam>},
             {"ParlexGetDeviceMTURequestMessage", CameraParamCall::serve<mtu>}});
}
