/*
 * Answers what a simulated device says about itself and renames devices and channels.
 * DeviceParamService picks the handler; for the Device and Any scopes it has already resolved the
 * target and checked reach, while the two Own handlers read their targets from the message and
 * check reach themselves. The base parameter and device info replies start from baseOf, which
 * takes the stored base parameters or derives them from the device, and seed writes those
 * parameters once. Names live in the device and channel records of the store, not among the base
 * parameters.
 */
#include "platform/server/handlers/devparam/DeviceBaseFamily.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/handlers/devparam/DeviceProfile.h"
#include "platform/server/handlers/devparam/DeviceWebServer.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

const char *const DeviceBaseFamily::Family = "base";

namespace device_base_family {

using namespace store_kinds;
using Call = DeviceParamService::Call;
using Scope = DeviceParamService::Scope;

// Result codes of the renames.
constexpr int kDeviceNameEmpty = PARLEX_RESULT_DEVICE_NAME_EMPTY;
constexpr int kDeviceNameTaken = -3107;
constexpr int kChannelNameEmpty = -3140;
constexpr int kChannelNameTaken = -3146;

QString family()
{
    return QString::fromLatin1(DeviceBaseFamily::Family);
}

std::string baseText(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString().toStdString();
}

// The channel with number n of a device; empty when it has none.
QJsonObject channelNumbered(PlatformServer &server, int deviceId, int n)
{
    // n must be positive: channelNumberOfUid gives -1 for a uid without a usable number, so asking
    // for -1 would match such a channel.
    for (const QJsonObject &c : server.store().all(kChannel))
        if (c.value(QStringLiteral("device_id")).toInt() == deviceId &&
            DeviceParamService::channelNumberOfUid(
                    c.value(QStringLiteral("channel_uid")).toString()) == n)
            return c;
    return QJsonObject();
}

ServerReply baseParam(Call &call)
{
    ParlexGetDeviceBaseParamRequestMessage req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // A copy, because a channel number below may move the target from the recorder to one of its
    // channels.
    DeviceParamTarget target = call.target;
    // A device named with a channel number means that channel of the recorder.
    if (target.isDevice() && req.channel_number > 0) {
        // Channel numbers end at 999, the highest channelNumberOfUid gives, and the bound also
        // keeps the cast to int below exact. A camera asked for channel 1 this way is refused.
        if (!DeviceParamService::isRecorder(target.deviceType) || req.channel_number > 999)
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        const QJsonObject channel =
                channelNumbered(call.server, target.deviceId, int(req.channel_number));
        int code = 0;
        if (channel.isEmpty() ||
            !call.service.targetOfChannelUid(
                    channel.value(QStringLiteral("channel_uid")).toString(), target, &code))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        // dispatch checked reach for the recorder alone; the channel needs its own check, now that
        // the target has changed.
        if (!DeviceParamService::covers(CallerScope(call.server, *call.call.session), target))
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
        // The online test of dispatch also saw only the recorder, which can be online while this
        // channel is not.
        if (!target.online())
            return ServerReply::error(DeviceParamService::DeviceOffline);
    }
    // Base parameters are kept per device, so they are read for the device the target belongs to,
    // even when a channel was asked about.
    DeviceParamTarget device;
    call.service.targetOfDevice(target.device, device);
    const QJsonObject base = DeviceBaseFamily::baseOf(call.service, device);
    ParlexGetDeviceBaseParamResponseMessage resp;
    resp.device_type = target.deviceType;
    resp.ip_address = baseText(base, "ip_address");
    resp.id_text = baseText(base, "id_text");
    resp.product_model = baseText(base, "product_model");
    resp.hardware_version = baseText(base, "hardware_version");
    resp.software_version = baseText(base, "software_version");
    resp.serial_number = baseText(base, "serial_number");
    resp.face_algorithm_version = baseText(base, "face_algorithm_version");
    resp.web_port = base.value(QStringLiteral("web_port")).toInt(DeviceProfile::DefaultWebPort);
    resp.device_category = base.value(QStringLiteral("device_category")).toInt();
    resp.face_detection_flag = base.value(QStringLiteral("face_detection_flag")).toBool();
    resp.capability_value = base.value(QStringLiteral("capability_value")).toInt();
    resp.alarm_output_count = base.value(QStringLiteral("alarm_output_count")).toInt();
    // Only a recorder's channel is rewritten; the channel of a camera keeps the device's own
    // values. Versions, web port and alarm output count stay those of the recorder. A channel
    // record without a type counts as an IPC.
    if (!target.isDevice() && DeviceParamService::isRecorder(target.deviceType)) {
        // A recorder's channel describes the camera behind it.
        const int camera = target.cameraType > 0 ? target.cameraType : PARLEX_DEVICE_IPC;
        resp.device_type = camera;
        resp.ip_address = baseText(target.channel, "channel_ip");
        resp.product_model = DeviceProfile::modelOf(camera).toStdString();
        // Serial "SN1" on channel 3 becomes "SN1-3", so the channels of one recorder differ though
        // they share its base parameters.
        resp.serial_number += QStringLiteral("-%1").arg(target.channelNumber).toStdString();
        resp.id_text = target.channelUid.toStdString();
        resp.device_category = DeviceProfile::categoryOf(camera);
        resp.face_detection_flag = DeviceProfile::detectsFaces(camera);
        resp.capability_value = DeviceProfile::capabilityOf(camera);
    }
    return RecordJson::reply(resp);
}

ServerReply deviceInfo(Call &call)
{
    const QJsonObject base = DeviceBaseFamily::baseOf(call.service, call.target);
    ParlexGetDeviceInfoResponseMessage resp;
    resp.http_port = base.value(QStringLiteral("web_port")).toInt(DeviceProfile::DefaultWebPort);
    return RecordJson::reply(resp);
}

ServerReply detectUpdatePort(Call &call)
{
    ParlexDetectDeviceUpdatePortRequestMessage req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // An empty list is refused, so the reply's single uid and flag are always filled from a first
    // entry.
    const auto &asked = req.device_uid_detect_port_list;
    if (asked.empty() || asked.size() > size_t(DeviceBaseFamily::MaxDetectEntries))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope scope(call.server, *call.call.session);
    // One entry per device asked about, in the order asked: 1 when it takes upgrades; the
    // first device's uid and flag beside the list.
    ParlexDetectDeviceUpdatePortResponseMessage resp;
    for (const ST_MSGDevDetectPort &entry : asked) {
        const QString uid = QString::fromStdString(entry.device_uid);
        DeviceParamTarget device;
        // The uid decides when one is sent; the id counts only when the uid is empty.
        const bool found = !uid.isEmpty() ? call.service.targetOfDeviceUid(uid, device)
                                          : call.service.targetOfDeviceId(entry.device_id, device);
        // One unknown device, or one outside the caller's reach, refuses the whole question, so a
        // successful reply has exactly one entry for each device asked about.
        if (!found)
            return ServerReply::error(ZRP_ERR_NO_DATA);
        if (!DeviceParamService::covers(scope, device))
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
        // Only administrators upgrade firmware; a device must be reachable to take it.
        const bool supported = scope.isAdministrator() && device.online() &&
                DeviceProfile::upgradable(device.deviceType);
        if (resp.entry_list.empty()) {
            resp.entry_device_uid = device.deviceUid.toStdString();
            resp.entry_supported = supported;
        }
        resp.entry_list.push_back(supported ? 1 : 0);
    }
    return RecordJson::reply(resp);
}

// Trimming comes before the checks, so a name of blanks only counts as empty, and "Gate " is the
// same name as "Gate".
QString cleanName(const std::string &name)
{
    return QString::fromStdString(name).trimmed();
}

ServerReply modifyDeviceName(Call &call)
{
    ParlexModifyDeviceNameRequestMessage req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString name = cleanName(req.device_name);
    if (name.isEmpty())
        return ServerReply::error(kDeviceNameEmpty);
    if (name.size() > DeviceBaseFamily::MaxNameLength)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = call.server.store();
    // Names are compared without regard to case across all devices, including those the caller
    // cannot reach. The device's own record is left out, so "gate" can become "Gate".
    for (const QJsonObject &d : store.all(kDevice))
        if (d.value(QStringLiteral("id")).toInt() != call.target.deviceId &&
            d.value(QStringLiteral("device_name")).toString().compare(name, Qt::CaseInsensitive) ==
                    0)
            return ServerReply::error(kDeviceNameTaken);
    QJsonObject device = call.target.device;
    // Read before the insert below, since the channel loop needs the old name to tell a copied
    // name from a chosen one.
    const QString oldName = device.value(QStringLiteral("device_name")).toString();
    device.insert(QStringLiteral("device_name"), name);
    StoreBatch batch(store);
    // A camera's one channel carries the camera's name while nobody named it otherwise.
    if (batch.put(kDevice, call.target.deviceId, device) &&
        !DeviceParamService::isRecorder(call.target.deviceType)) {
        for (QJsonObject c : store.all(kChannel)) {
            // The match is exact: with the device "Gate", a channel "Gate" follows to the new name
            // while "gate" or "Yard" stays.
            if (c.value(QStringLiteral("device_id")).toInt() != call.target.deviceId ||
                c.value(QStringLiteral("channel_name")).toString() != oldName)
                continue;
            c.insert(QStringLiteral("channel_name"), name);
            batch.put(kChannel, c.value(QStringLiteral("id")).toInt(), c);
        }
    }
    // Reported done only once the names are stored.
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyDeviceNameResponseMessage());
}

ServerReply modifyChannelName(Call &call)
{
    ParlexModifyChannelNameRequestMessage req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = call.server.store();
    QJsonObject channel;
    if (req.channel_id <= 0 || !store.get(kChannel, req.channel_id, channel))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // The channel id decides; a channel uid sent beside it must be the same channel.
    const QString uid = QString::fromStdString(req.getChannelUID());
    if (!uid.isEmpty() && uid != channel.value(QStringLiteral("channel_uid")).toString())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The target is built from the uid in the stored record, not the one in the request, so a
    // request without a uid works as well.
    DeviceParamTarget target;
    int code = 0;
    if (!call.service.targetOfChannelUid(channel.value(QStringLiteral("channel_uid")).toString(),
                                         target, &code))
        return ServerReply::error(code);
    // A device id of 0 or less means none was sent; a positive one must be the channel's device.
    if (req.device_id > 0 && req.device_id != target.deviceId)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!DeviceParamService::covers(CallerScope(call.server, *call.call.session), target))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    const QString name = cleanName(req.channel_name);
    if (name.isEmpty())
        return ServerReply::error(kChannelNameEmpty);
    if (name.size() > DeviceBaseFamily::MaxNameLength)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // Channel names need to differ only within one device, so two recorders may each have a
    // "Yard". The channel itself is skipped, which allows setting the same name again.
    for (const QJsonObject &c : store.all(kChannel))
        if (c.value(QStringLiteral("device_id")).toInt() == target.deviceId &&
            c.value(QStringLiteral("id")).toInt() != target.channelId &&
            c.value(QStringLiteral("channel_name")).toString().compare(name, Qt::CaseInsensitive) ==
                    0)
            return ServerReply::error(kChannelNameTaken);
    channel.insert(QStringLiteral("channel_name"), name);
    if (!store.put(kChannel, target.channelId, channel))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyChannelNameResponseMessage());
}

} // namespace device_base_family

QJsonObject DeviceBaseFamily::baseOf(const DeviceParamService &service,
                                     const DeviceParamTarget &device)
{
    using namespace device_base_family;
    QJsonObject base;
    // The -1 is passed outright so that a channel target also reads the device's slot.
    if (!service.read(family(), device, -1, base))
        base = DeviceProfile::baseOf(device.device);
    // The device whose web interface the platform simulates points to where it listens now.
    if (base.value(QStringLiteral("web_demo")).toBool()) {
        // Address and port change in the returned object alone; the stored ones stay, and they are
        // what is returned when no web server is found.
        if (const DeviceWebServer *web = DeviceWebServer::of(service)) {
            base.insert(QStringLiteral("ip_address"), web->address());
            base.insert(QStringLiteral("web_port"), web->port());
        }
    }
    return base;
}

bool DeviceBaseFamily::seed(DeviceParamService &service, const QJsonObject &device, bool webDemo)
{
    using namespace device_base_family;
    DeviceParamTarget target;
    if (!service.targetOfDevice(device, target))
        return false;
    QJsonObject stored;
    // Values already stored win: seeding again changes nothing and returns true, and webDemo then
    // has no effect.
    if (service.read(family(), target, -1, stored))
        return true;
    QJsonObject base = DeviceProfile::baseOf(device);
    // The mark is stored with the values, which is how baseOf knows this device on later calls.
    if (webDemo)
        base.insert(QStringLiteral("web_demo"), true);
    return service.write(family(), target, -1, base);
}

void DeviceBaseFamily::install(DeviceParamService &service)
{
    using namespace device_base_family;
    // The values are class name, command, family, scope, whether the target must be online, and
    // handler. The empty family means no family test, so these operations are not limited by
    // family.
    service.add({QStringLiteral("ParlexGetDeviceBaseParamRequestMessage"),
                 QStringLiteral("get_device_base_param"), QString(), Scope::Any, true, baseParam});
    service.add({QStringLiteral("ParlexGetDeviceInfoRequestMessage"),
                 QStringLiteral("get_device_info"), QString(), Scope::Device, true, deviceInfo});
    // Scope::Own because the message lists many devices; dispatch resolves no target and checks
    // neither reach nor online state for it.
    service.add({QStringLiteral("ParlexDetectDeviceUpdatePortRequestMessage"),
                 QStringLiteral("detect_device_update_port"), QString(), Scope::Own, false,
                 detectUpdatePort});
    // Names are the platform's records: a device need not be online to be renamed.
    service.add({QStringLiteral("ParlexModifyDeviceNameRequestMessage"),
                 QStringLiteral("modify_device_name"), QString(), Scope::Device, false,
                 modifyDeviceName});
    service.add({QStringLiteral("ParlexModifyChannelNameRequestMessage"),
                 QStringLiteral("modify_channel_name"), QString(), Scope::Own, false,
                 modifyChannelName});
}
