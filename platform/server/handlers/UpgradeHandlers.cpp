/*
 * Runs device upgrades as timed sequences of progress notifications. The state of a running
 * upgrade is a QTimer owned by the server and named after the device uid: while a timer of that
 * name exists the device counts as busy, and its "step" property tells whether a stop is still
 * possible. The device record's updating flag is set and cleared alongside. A start checks the
 * package once and then gives each device its own timer and result; a stop checks all its devices
 * before it ends the first upgrade.
 */
#include "platform/server/handlers/UpgradeHandlers.h"

#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace upgrade_handlers {

using namespace store_kinds;

constexpr int kOnline = 1;
constexpr int kStepStarted = 2;
constexpr int kStepHalf = 4;
constexpr int kStepDone = 0;

QString timerName(const QString &uid)
{
    return QStringLiteral("deviceUpgrade:") + uid;
}

// Null means that no upgrade runs for this device. Finished and stopped timers lose their name at
// once, so this does not find them while they wait for deletion.
QTimer *upgradeTimer(PlatformServer &server, const QString &uid)
{
    return server.findChild<QTimer *>(timerName(uid), Qt::FindDirectChildrenOnly);
}

bool findDevice(PlatformServer &server, const QString &uid, QJsonObject &out)
{
    // Without this check an empty uid would match a device record that has no device_uid, since
    // that also reads as an empty string.
    if (uid.isEmpty())
        return false;
    for (const QJsonObject &d : server.store().all(kDevice))
        if (d.value(QStringLiteral("device_uid")).toString() == uid) {
            out = d;
            return true;
        }
    return false;
}

void setUpdating(PlatformServer &server, const QString &uid, bool updating)
{
    QJsonObject d;
    // The record is read afresh before it is written back whole, so changes made to its other
    // fields since the start survive. If the device has been removed meanwhile, nothing is
    // written.
    if (!findDevice(server, uid, d))
        return;
    d.insert(QStringLiteral("updating"), updating ? 1 : 0);
    server.store().put(kDevice, d.value(QStringLiteral("id")).toInt(), d);
}

void notify(const QPointer<ServerSession> &session, const QString &uid, int state)
{
    // The QPointer turns null when the session is destroyed. The upgrade then runs on to its end
    // without notifications.
    if (!session)
        return;
    ParlexDeviceUpdateNotifyMessage n;
    n.progress_list.state_code = state;
    n.progress_list.text = uid.toStdString();
    session->pushNotify(QString::fromLatin1(ParlexDeviceUpdateNotifyMessage::kClassName),
                        n.toJson());
}

// The package named by a start: inside the upgrade folder of the file store, an existing file.
int checkPackage(PlatformServer &server, const QString &remote)
{
    QString rel = QString(remote).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = QString::fromLatin1(UpgradeHandlers::kFolder) + QLatin1Char('/');
    QString path;
    // The name must lie directly in the folder: "DeviceUpgrade/fw.bin" can pass, while
    // "DeviceUpgrade/" and "DeviceUpgrade/a/fw.bin" fail. resolveFile() has to come before the
    // isFile() test because it fills in the path.
    if (!rel.startsWith(folder) || rel.size() == folder.size() ||
        rel.indexOf(QLatin1Char('/'), folder.size()) >= 0 || !server.resolveFile(remote, path) ||
        !QFileInfo(path).isFile())
        return UpgradeHandlers::kPackageMissing;
    // An INI value with commas reads as a list (the shipped "bin,pkg,img" does): read as
    // text it was empty, and every package was refused as of the wrong type.
    const QStringList suffixes =
            server.settings()
                    .value(QStringLiteral("Upgrade/Suffixes"), QStringLiteral("bin,pkg,img"))
                    .toStringList()
                    .join(QLatin1Char(','))
                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Only the part after the last dot counts, in lower case, so "fw.v2.BIN" gives "bin". A name
    // without a suffix is refused even if the configured list holds a blank entry.
    const QString suffix = QFileInfo(rel).suffix().toLower();
    for (const QString &s : suffixes)
        if (s.trimmed().toLower() == suffix && !suffix.isEmpty())
            return 0;
    return UpgradeHandlers::kBadSuffix;
}

void runUpgrade(PlatformServer &server, const QPointer<ServerSession> &session, const QString &uid,
                bool online)
{
    auto *timer = new QTimer(&server);
    timer->setObjectName(timerName(uid));
    timer->setProperty("step", 0);
    setUpdating(server, uid, true);
    PlatformServer *s = &server;
    // An online device gets 2, 4 and 0 on ticks one to three. An offline one gets 2 on the first
    // tick and 100 on the second, which ends its run. Whether it is online was read at the start
    // and is not looked up again.
    QObject::connect(timer, &QTimer::timeout, timer, [s, session, uid, online, timer]() {
        const int step = timer->property("step").toInt() + 1;
        timer->setProperty("step", step);
        if (step == 1) {
            notify(session, uid, kStepStarted);
            return;
        }
        if (step == 2 && online) {
            notify(session, uid, kStepHalf);
            return;
        }
        notify(session, uid, online ? kStepDone : UpgradeHandlers::kNetworkAnomaly);
        setUpdating(*s, uid, false);
        timer->deleteLater();
        // deleteLater() leaves the object alive until the event loop runs again. Clearing the name
        // lets a new upgrade of the same device start before that.
        timer->setObjectName(QString());
    });
    // The floor of 10 ms also covers a setting that is zero, negative or not a number, which would
    // otherwise make the timer fire without pause.
    timer->start(qMax(10, server.settings().value(QStringLiteral("Upgrade/StepMs"), 1500).toInt()));
}

ServerReply startUpgrade(PlatformServer &server, const ServerCall &call)
{
    ParlexStartDeviceUpdateRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int package = checkPackage(server, QString::fromStdString(req.update_file_path));
    if (package != 0)
        return ServerReply::error(package);
    if (req.device_uid_list.empty())
        return ServerReply::error(UpgradeHandlers::kParamError);
    ParlexStartDeviceUpdateResponseMessage resp;
    const QPointer<ServerSession> session(call.session);
    // Results stand in the order of the request. A uid named twice gets 0 and then -3, because the
    // second entry already finds the timer that the first one created.
    for (const ST_MSGDeviceUID &entry : req.device_uid_list) {
        const QString uid = QString::fromStdString(entry.device_uid);
        QJsonObject device;
        int result = 0;
        if (!findDevice(server, uid, device))
            result = UpgradeHandlers::kUnknownDevice;
        else if (upgradeTimer(server, uid))
            result = UpgradeHandlers::kBusy;
        else
            runUpgrade(server, session, uid,
                       device.value(QStringLiteral("device_state")).toInt() == kOnline);
        resp.per_device_result_list.push_back(std::to_string(result));
    }
    return RecordJson::reply(resp);
}

ServerReply stopUpgrade(PlatformServer &server, const ServerCall &call)
{
    ParlexStopDeviceUpdateRequestMessage req;
    if (!RecordJson::read(call.body, req) || req.device_list.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // All or nothing: every named device must have an upgrade that can still be stopped.
    for (const ST_MSGDeviceUID &entry : req.device_list) {
        QTimer *t = upgradeTimer(server, QString::fromStdString(entry.device_uid));
        if (!t)
            return ServerReply::error(ZRP_ERR_NO_DATA);
        // The first tick closes the window for a stop, because the requester has then been told
        // that the upgrade started.
        if (t->property("step").toInt() >= 1)
            return ServerReply::error(UpgradeHandlers::kBusy);
    }
    for (const ST_MSGDeviceUID &entry : req.device_list) {
        const QString uid = QString::fromStdString(entry.device_uid);
        QTimer *t = upgradeTimer(server, uid);
        t->stop();
        // With its name still set, the stopped timer would make a quick restart answer busy until
        // it is deleted.
        t->setObjectName(QString());
        t->deleteLater();
        setUpdating(server, uid, false);
    }
    return RecordJson::reply(ParlexStopDeviceUpdateResponseMessage());
}

} // namespace upgrade_handlers

void UpgradeHandlers::install(PlatformServer &server)
{
    using namespace upgrade_handlers;
    using Call = DeviceParamService::Call;
    // Requests naming several devices: each start and stop checks its devices itself.
    DeviceParamService &service = DeviceParamService::of(server);
    service.add({QStringLiteral("ParlexStartDeviceUpdateRequestMessage"), QString(), QString(),
                 DeviceParamService::Scope::Own, false,
                 [](Call &c) { return startUpgrade(c.server, c.call); }});
    service.add({QStringLiteral("ParlexStopDeviceUpdateRequestMessage"), QString(), QString(),
                 DeviceParamService::Scope::Own, false,
                 [](Call &c) { return stopUpgrade(c.server, c.call); }});
}
