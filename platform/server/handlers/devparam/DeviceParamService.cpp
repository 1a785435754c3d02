/*
 * Routes device parameter messages to registered handlers and keeps the simulated devices'
 * settings in the store. Families register operations through add, which also points the router at
 * dispatch. For each call dispatch picks an operation by command text or message class and, unless
 * its scope is Own, resolves the target, then checks reach, family and, where required, online
 * state before the handler runs. Handlers read and write values under a kind per family and an id
 * made of device and channel number. There is one service per PlatformServer, held as its child
 * object.
 */
#include "platform/server/handlers/devparam/DeviceParamService.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/devparam/DeviceParamFamilies.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonValue>

namespace device_param_service {

using namespace store_kinds;

const QString kServiceObjectName = QStringLiteral("DeviceParamService");

// Device and channel states the platform counts as reachable: online and playing.
bool usableState(int state)
{
    return state == 1 || state == 5;
}

QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

int number(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toInt();
}

} // namespace device_param_service

using namespace device_param_service;

// A channel is online only while its device is too: a playing channel of an offline recorder
// counts as offline.
bool DeviceParamTarget::online() const
{
    if (!usableState(number(device, "device_state")))
        return false;
    return isDevice() || usableState(number(channel, "channel_state"));
}

DeviceParamService::DeviceParamService(PlatformServer &server)
    : QObject(&server)
    , m_server(server)
{
    // of() finds the service by this name; without it each call would build another service with
    // no operations.
    setObjectName(kServiceObjectName);
}

DeviceParamService &DeviceParamService::of(PlatformServer &server)
{
    // The server is the parent, so the service is deleted with it, and later calls get the same
    // instance with the operations already added.
    auto *service =
            server.findChild<DeviceParamService *>(kServiceObjectName, Qt::FindDirectChildrenOnly);
    if (!service)
        service = new DeviceParamService(server);
    return *service;
}

void DeviceParamService::install(PlatformServer &server)
{
    DeviceParamFamilies::install(of(server));
}

void DeviceParamService::add(const Operation &op)
{
    int index = -1;
    // A known command replaces its operation in place. Without a command, only an earlier
    // operation of the class that has none either is replaced; one with a command stays and the
    // new one is appended.
    if (!op.command.isEmpty())
        index = m_byCommand.value(op.command, -1);
    else if (m_byClass.contains(op.className) &&
             m_operations.at(m_byClass.value(op.className)).command.isEmpty())
        index = m_byClass.value(op.className);
    if (index >= 0) {
        m_operations[index] = op;
    } else {
        // Entries are replaced or appended, never removed, so the indices in both maps stay valid.
        index = m_operations.size();
        m_operations.append(op);
    }
    // For a class registered with commands "a" and then "b", messages without a command go to "a";
    // a later operation without a command takes that place.
    if (!op.command.isEmpty())
        m_byCommand.insert(op.command, index);
    // A class's own operation is the one without a command text, else the first registered.
    if (!m_byClass.contains(op.className) || op.command.isEmpty())
        m_byClass.insert(op.className, index);
    DeviceParamService *self = this;
    m_server.router().add(op.className,
                          [self](const ServerCall &call) { return self->dispatch(call); });
}

void DeviceParamService::addFamily(const QString &family, FamilyTest test)
{
    m_families.insert(family, std::move(test));
}

bool DeviceParamService::hasFamily(const QString &family, const DeviceParamTarget &target) const
{
    if (family.isEmpty())
        return true;
    const auto it = m_families.constFind(family);
    return it != m_families.constEnd() && it.value() && it.value()(target);
}

const DeviceParamService::Operation *DeviceParamService::operationFor(const QString &className,
                                                                      const QString &command) const
{
    if (!command.isEmpty()) {
        const int index = m_byCommand.value(command, -1);
        // A command that is not registered falls through to the class's own operation instead of
        // failing.
        if (index >= 0) {
            const Operation &op = m_operations.at(index);
            // A known command sent in another class's message is not this operation.
            return op.className == className ? &op : nullptr;
        }
    }
    const int index = m_byClass.value(className, -1);
    return index >= 0 ? &m_operations.at(index) : nullptr;
}

ServerReply DeviceParamService::dispatch(const ServerCall &call)
{
    const QString command = call.body.value(QStringLiteral("cmd")).toString();
    const Operation *op = operationFor(call.className, command);
    if (!op || !op->handler)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The handler may add operations (none does), so work on a copy.
    const Operation operation = *op;
    Call c {m_server, call, *this, DeviceParamTarget()};
    // The first failing check decides the code: reach comes before family and online state, so a
    // caller without reach does not learn whether the device is online. Own operations skip all
    // four steps and leave c.target empty.
    if (operation.scope != Scope::Own) {
        int code = 0;
        if (!resolve(call.body, operation.scope, c.target, &code))
            return ServerReply::error(code);
        if (!call.session || !covers(CallerScope(m_server, *call.session), c.target))
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
        if (!hasFamily(operation.family, c.target))
            return ServerReply::error(NotSupported);
        if (operation.needsOnline && !c.target.online())
            return ServerReply::error(DeviceOffline);
    }
    return operation.handler(c);
}

// ---- resolving ----

bool DeviceParamService::targetOfDevice(const QJsonObject &device, DeviceParamTarget &out) const
{
    if (device.isEmpty())
        return false;
    // Clears whatever a former use left in out, above all the channel fields, so the result stands
    // for the device itself.
    out = DeviceParamTarget();
    out.device = device;
    out.deviceId = number(device, "id");
    out.deviceType = number(device, "device_type_id");
    out.cameraType = out.deviceType;
    out.deviceUid = text(device, "device_uid");
    out.channelNumber = -1;
    return out.deviceId > 0;
}

bool DeviceParamService::targetOfDeviceId(int deviceId, DeviceParamTarget &out) const
{
    QJsonObject device;
    if (deviceId <= 0 || !m_server.store().get(kDevice, deviceId, device))
        return false;
    return targetOfDevice(device, out);
}

bool DeviceParamService::targetOfDeviceUid(const QString &deviceUid, DeviceParamTarget &out) const
{
    if (deviceUid.isEmpty())
        return false;
    for (const QJsonObject &d : m_server.store().all(kDevice))
        if (text(d, "device_uid") == deviceUid)
            return targetOfDevice(d, out);
    return false;
}

bool DeviceParamService::targetOfChannelUid(const QString &channelUid, DeviceParamTarget &out,
                                            int *code) const
{
    if (channelUid.isEmpty()) {
        *code = ZRP_ERR_INVALID_PARAM;
        return false;
    }
    for (const QJsonObject &c : m_server.store().all(kChannel)) {
        if (text(c, "channel_uid") != channelUid)
            continue;
        // This resets out, so it has to run before the channel fields are set.
        if (!targetOfDeviceId(number(c, "device_id"), out)) {
            *code = ZRP_ERR_NO_DATA;
            return false;
        }
        out.channel = c;
        out.channelId = number(c, "id");
        out.channelUid = channelUid;
        // A uid without a usable number counts as channel 1: "CAM" gives -1 and so 1, "NVR_4"
        // gives 4.
        out.channelNumber = qMax(1, channelNumberOfUid(channelUid));
        if (isRecorder(out.deviceType))
            out.cameraType = number(c, "channel_type_id");
        return true;
    }
    *code = ZRP_ERR_NO_DATA;
    return false;
}

bool DeviceParamService::resolve(const QJsonObject &body, Scope scope, DeviceParamTarget &out,
                                 int *code) const
{
    const QString channelUid = text(body, "channel_uid");
    const QString deviceUid = text(body, "device_uid");
    const QString uid = text(body, "uid");
    const int deviceId = number(body, "device_id");
    bool found = false;
    // Names are tried in order: a channel uid where a channel may be meant, then device uid or
    // uid, then device id. Scope::Channel requires the channel uid and does not fall back to a
    // device.
    if (scope == Scope::Channel || (scope == Scope::Any && !channelUid.isEmpty())) {
        if (!targetOfChannelUid(channelUid, out, code))
            return false;
        found = true;
    } else if (!deviceUid.isEmpty() || !uid.isEmpty()) {
        // Two different device uids name no one device.
        if (!deviceUid.isEmpty() && !uid.isEmpty() && deviceUid != uid) {
            *code = ZRP_ERR_INVALID_PARAM;
            return false;
        }
        found = targetOfDeviceUid(deviceUid.isEmpty() ? uid : deviceUid, out);
    } else if (deviceId > 0) {
        found = targetOfDeviceId(deviceId, out);
    } else if (!channelUid.isEmpty()) {
        // Reached with Scope::Device when only a channel uid was sent: "NVR_4" then yields the
        // recorder, with channel number -1. A separate target is used, as out must not keep
        // channel fields.
        DeviceParamTarget channel;
        if (!targetOfChannelUid(channelUid, channel, code))
            return false;
        found = targetOfDeviceId(channel.deviceId, out);
    } else {
        *code = ZRP_ERR_INVALID_PARAM;
        return false;
    }
    if (!found) {
        *code = ZRP_ERR_NO_DATA;
        return false;
    }
    // The device id and uid a request carries must be those of the device it names.
    if ((deviceId > 0 && deviceId != out.deviceId) ||
        (!deviceUid.isEmpty() && deviceUid != out.deviceUid)) {
        *code = ZRP_ERR_INVALID_PARAM;
        return false;
    }
    return true;
}

// A channel target is asked by channel id, not by device id, so reach over the recorder is not
// itself tested for its channel.
bool DeviceParamService::covers(const CallerScope &scope, const DeviceParamTarget &target)
{
    if (scope.isAdministrator())
        return true;
    return target.isDevice() ? scope.coversDeviceId(target.deviceId)
                             : scope.coversChannelId(target.channelId);
}

// ---- stored values ----

QString DeviceParamService::storeKind(const QString &family)
{
    return QStringLiteral("DeviceParam.") + family;
}

// Device 1 takes ids 1001 to 2001 and device 2 starts at 2002, so the slots of two devices do not
// meet. A number out of range is clamped onto a valid slot; read and write reject it by their own
// checks.
int DeviceParamService::storeId(int deviceId, int channelNumber)
{
    // Channel numbers -1 (the device) to 999 take 1001 slots per device.
    return deviceId * 1001 + qBound(-1, channelNumber, 999) + 1;
}

bool DeviceParamService::read(const QString &family, const DeviceParamTarget &target,
                              QJsonObject &out) const
{
    return read(family, target, target.channelNumber, out);
}

bool DeviceParamService::write(const QString &family, const DeviceParamTarget &target,
                               const QJsonObject &values)
{
    return write(family, target, target.channelNumber, values);
}

bool DeviceParamService::read(const QString &family, const DeviceParamTarget &target,
                              int channelNumber, QJsonObject &out) const
{
    out = QJsonObject();
    QJsonObject stored;
    if (target.deviceId <= 0 ||
        !m_server.store().get(storeKind(family), storeId(target.deviceId, channelNumber), stored))
        return false;
    // Values left by a deleted device whose id came back belong to no one.
    if (text(stored, "device_uid") != target.deviceUid ||
        number(stored, "channel_number") != channelNumber)
        return false;
    out = stored.value(QStringLiteral("values")).toObject();
    return true;
}

bool DeviceParamService::write(const QString &family, const DeviceParamTarget &target,
                               int channelNumber, const QJsonObject &values)
{
    // Refused here because storeId would clamp 1000 to 999 and overwrite that channel's values.
    if (target.deviceId <= 0 || channelNumber < -1 || channelNumber > 999)
        return false;
    // The uid and number stored beside the values are what read compares before it hands them out.
    const QJsonObject record {{QStringLiteral("device_uid"), target.deviceUid},
                              {QStringLiteral("channel_number"), channelNumber},
                              {QStringLiteral("values"), values}};
    return m_server.store().put(storeKind(family), storeId(target.deviceId, channelNumber), record);
}

int DeviceParamService::channelNumberOfUid(const QString &channelUid)
{
    const int sep = channelUid.lastIndexOf(QLatin1Char('_'));
    // A uid whose only underscore comes first has no device part. "AB_12" gives 12; "AB", "_5",
    // "AB_0" and "AB_1000" give -1.
    if (sep <= 0)
        return -1;
    bool ok = false;
    const int n = channelUid.mid(sep + 1).toInt(&ok);
    return ok && n >= 1 && n <= 999 ? n : -1;
}

bool DeviceParamService::isRecorder(int deviceType)
{
    return deviceType == PARLEX_DEVICE_DVR || deviceType == PARLEX_DEVICE_NVR ||
            deviceType == PARLEX_DEVICE_HYBRID_RECORDER;
}
