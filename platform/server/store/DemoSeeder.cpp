/*
 * Fills the server's store with a demo dataset: types, organizations, roles, users, servers,
 * devices, persons and alarms, followed by the records of separate seed classes. seed runs the
 * steps between one transaction call and its commit. The steps here write mostly through put,
 * which adds default fields and notes a failure in m_ok instead of stopping. Order matters,
 * because records refer to each other by fixed ids and seedDevices completes a role that
 * seedPrivilegesAndUsers made. Passwords missing from the settings are generated on the way,
 * collected in m_generated and written to a file after the commit.
 */
#include "platform/server/store/DemoSeeder.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/store/ServerFiles.h"
#include "platform/server/store/seed/AccessControlSeed.h"
#include "platform/server/store/seed/AlarmSearchSeed.h"
#include "platform/server/store/seed/AlarmSeed.h"
#include "platform/server/store/seed/AttendanceSeed.h"
#include "platform/server/store/seed/AttrSearchSeed.h"
#include "platform/server/store/seed/DevConfigSeed.h"
#include "platform/server/store/seed/FaceCompareSeed.h"
#include "platform/server/store/seed/FaceSearchSeed.h"
#include "platform/server/store/seed/FaceSeed.h"
#include "platform/server/store/seed/HealthSeed.h"
#include "platform/server/store/seed/LayoutSeed.h"
#include "platform/server/store/seed/LiveViewSeed.h"
#include "platform/server/store/seed/ManagementSeed.h"
#include "platform/server/store/seed/MapSeed.h"
#include "platform/server/store/seed/MenuSeed.h"
#include "platform/server/store/seed/OperationLogSeed.h"
#include "platform/server/store/seed/OperatorSeed.h"
#include "platform/server/store/seed/PersonCarSeed.h"
#include "platform/server/store/seed/PlateSeed.h"
#include "platform/server/store/seed/PlateSnapshotSeed.h"
#include "platform/server/store/seed/PtzSeed.h"
#include "platform/server/store/seed/StatisticsSeed.h"
#include "platform/server/store/seed/TempLibrarySeed.h"
#include "platform/server/store/seed/ThermalSnapSeed.h"
#include "platform/server/store/seed/UserRoleSeed.h"
#include "platform/zrp/ZrpAuth.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QSettings>

DemoSeeder::DemoSeeder(PlatformServer &server)
    : m_server(server)
{
}

// The codes the demo devices cycle through, the same 17 as in the name table of seedTypes. Devices
// store the code as device_type_id, so a code added here needs its row there. The list is static,
// so the returned reference stays valid.
const QList<int> &DemoSeeder::deviceTypes()
{
    static const QList<int> types {1, 2, 4, 5, 6, 9, 10, 11, 13, 14, 15, 16, 18, 21, 104, 121, 999};
    return types;
}

// Completes a record and stores it. The id argument replaces an "id" found in values, and a
// default is added only where the key is absent, so a value given as empty or 0 stays as given.
void DemoSeeder::put(const QString &kind, int id, const QJsonObject &values)
{
    QJsonObject rec = values;
    rec.insert(QStringLiteral("id"), id);
    // Fields the record class has keep their defaults where the seed gives nothing.
    const QJsonObject defaults = GenericHandler::defaultJson(kind);
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        if (!rec.contains(it.key()))
            rec.insert(it.key(), it.value());
    // Failures are only remembered, so one bad record does not keep the rest from being tried;
    // seed reports the sum at its end.
    if (!m_server.store().put(kind, id, rec))
        m_ok = false;
}

// Returns true only if no step noted a failure, the commit worked and any generated passwords
// reached their file. The error text may be set early, by seedPrivilegesAndUsers, or at the very
// end.
bool DemoSeeder::seed(QString *error)
{
    ServerStore &store = m_server.store();
    store.transaction();
    store.setValue(QStringLiteral("cmu_id"), QStringLiteral("1"));
    // Types come first and organizations before users and devices, so the ids that later records
    // point to are already there.
    seedTypes();
    seedOrganizations();
    seedPrivilegesAndUsers(error);
    seedServers();
    seedDevices();
    seedPersons();
    seedAlarms();
    // The call stands left of && on purpose: written the other way round, the first failure would
    // skip the seeders after it. m_ok can only go from true to false in this chain.
    m_ok = ManagementSeed::seed(m_server) && m_ok;
    m_ok = OperatorSeed::seed(m_server) && m_ok;
    m_ok = OperationLogSeed::seed(m_server) && m_ok;
    m_ok = UserRoleSeed::seed(m_server) && m_ok;
    m_ok = AlarmSeed::seed(m_server) && m_ok;
    m_ok = LiveViewSeed::seed(m_server) && m_ok;
    m_ok = AccessControlSeed::seed(m_server) && m_ok;
    m_ok = TempLibrarySeed::seed(m_server) && m_ok;
    m_ok = AlarmSearchSeed::seed(m_server) && m_ok;
    m_ok = LayoutSeed::seed(m_server) && m_ok;
    m_ok = PtzSeed::seed(m_server) && m_ok;
    m_ok = DevConfigSeed::seed(m_server) && m_ok;
    m_ok = FaceCompareSeed::seed(m_server) && m_ok;
    m_ok = PlateSeed::seed(m_server) && m_ok;
    m_ok = AttendanceSeed::seed(m_server) && m_ok;
    m_ok = StatisticsSeed::seed(m_server) && m_ok;
    m_ok = FaceSearchSeed::seed(m_server) && m_ok;
    m_ok = PersonCarSeed::seed(m_server) && m_ok;
    m_ok = PlateSnapshotSeed::seed(m_server) && m_ok;
    m_ok = AttrSearchSeed::seed(m_server) && m_ok;
    m_ok = MapSeed::seed(m_server) && m_ok;
    m_ok = HealthSeed::seed(m_server) && m_ok;
    m_ok = ThermalSnapSeed::seed(m_server) && m_ok;
    // Runs after AlarmSeed::seed and the other seeders, as a second pass of the same class.
    m_ok = AlarmSeed::addProcessors(m_server) && m_ok;
    // Set before the commit, so the mark is written in the same transaction as the data it stands
    // for.
    store.setValue(QStringLiteral("seeded"), QDateTime::currentDateTime().toString(Qt::ISODate));
    if (!store.commit())
        m_ok = false;
    // Waits for the commit, so the file never lists passwords for a dataset that was not
    // committed.
    if (m_ok && !writeGeneratedPasswords(error))
        m_ok = false;
    // Fills in a general message only where no step left a more exact one.
    if (!m_ok && error && error->isEmpty())
        *error = QStringLiteral("seeding the demo dataset failed");
    return m_ok;
}

// Returns the password from the settings if there is one, otherwise makes one and notes it for the
// file. Each call without a setting makes a new password, so accounts that share one must share
// the result of a single call.
QByteArray DemoSeeder::seedPassword(const QString &key, const QString &user)
{
    const QString given = m_server.settings().value(key).toString();
    if (!given.isEmpty())
        return given.toUtf8();
    // No fixed demo password: 16 characters without look-alikes, about 90 bits.
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QByteArray password;
    // An eighth of all byte values is skipped, so 64 bytes yield about 56 usable ones where 16 are
    // needed.
    for (unsigned char byte : ZrpAuth::randomBytes(64)) {
        // Bytes 224 to 255 would otherwise fall on the first 32 characters a fifth time and favour
        // them.
        if (byte >= 224)
            continue; // 224 = 4 * 56: keeps every character equally likely
        // Byte 200, for example, gives 200 % 56 = 32, which is "J".
        password += alphabet[byte % 56];
        if (password.size() == 16)
            break;
    }
    // The three-argument arg replaces all markers in one pass, so a "%1" inside a user name is not
    // expanded again.
    m_generated << QStringLiteral("%1 %2 %3").arg(key, user, QString::fromLatin1(password));
    return password;
}

bool DemoSeeder::writeGeneratedPasswords(QString *error)
{
    // With every password given in the settings there is nothing to tell, and no file is made.
    if (m_generated.isEmpty())
        return true;
    const QString path = QDir(m_server.dataDir()).filePath(QStringLiteral("initial-passwords"));
    const QString text =
            QStringLiteral("# Passwords generated on the first start (setting, user, password).\n"
                           "# Change them after the first login and delete this file.\n") +
            m_generated.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // The passwords stand in plain text, so the file goes through writePrivate like the server's
    // keys.
    return ServerFiles::writePrivate(path, text.toUtf8(), error);
}

// Writes the lookup tables that other records refer to by id or by code. Names starting with "TK_"
// are stored as they stand; the tables differ in whether the id, the position or a separate code
// is the value others use.
void DemoSeeder::seedTypes()
{
    struct TypeName
    {
        int code;
        const char *name;
    };
    static const TypeName deviceTypeNames[] = {{1, "TK_IPC"},
                                               {2, "TK_NVR"},
                                               {4, "TK_SpeedDome"},
                                               {5, "TK_DVR"},
                                               {6, "TK_BoxCamera"},
                                               {9, "TK_BulletCamera"},
                                               {10, "TK_HybridRecorder"},
                                               {11, "TK_FisheyeCamera"},
                                               {13, "TK_ThermalCamera"},
                                               {14, "TK_TemperatureDetector"},
                                               {15, "TK_FaceCaptureCamera"},
                                               {16, "TK_PlateCamera"},
                                               {18, "TK_AccessTerminal"},
                                               {21, "TK_FaceBox"},
                                               {104, "TK_AccessControlTerminal"},
                                               {121, "TK_MultiSensorCamera"},
                                               {999, "TK_OtherDevice"}};
    // A device type's id is its code: devices carry the code in device_type_id.
    for (const TypeName &t : deviceTypeNames)
        put(QStringLiteral("ParlexDeviceType"), t.code,
            {{QStringLiteral("device_type_code"), t.code},
             {QStringLiteral("device_type_name"), QString::fromLatin1(t.name)}});

    static const char *providers[] = {"TK_PrivateProtocol", "TK_Onvif", "TK_Gb28181",
                                      "TK_SubStreamFirst"};
    // Ids count from 1 but access_protocol from 0, so the devices' access_protocol 0 means the
    // first entry, TK_PrivateProtocol.
    for (int i = 0; i < 4; ++i)
        put(QStringLiteral("ParlexDeviceProvider"), i + 1,
            {{QStringLiteral("access_protocol"), i},
             {QStringLiteral("protocol_name"), QString::fromLatin1(providers[i])}});

    static const char *ranks[] = {"TK_AlarmRankLow", "TK_AlarmRankMiddle", "TK_AlarmRankHigh",
                                  "TK_AlarmRankUrgent"};
    // Id and rank_code are equal here, 1 to 4, the range seedAlarms uses for rank_code.
    for (int i = 0; i < 4; ++i)
        put(QStringLiteral("ParlexAlarmRank"), i + 1,
            {{QStringLiteral("rank_code"), i + 1},
             {QStringLiteral("rank_name"), QString::fromLatin1(ranks[i])}});

    struct AlarmType
    {
        int code;
        const char *name;
        int flag;
    };
    static const AlarmType alarmTypes[] = {
            {2001, "TK_MotionDetection", 3},  {2002, "TK_VideoLoss", 3},
            {2003, "TK_VideoBlind", 3},       {2004, "TK_IoAlarm", 3},
            {2007, "TK_DeviceOffline", 2},    {2009, "TK_DiskFull", 2},
            {2010, "TK_DiskError", 2},        {2011, "TK_IllegalAccess", 2},
            {2013, "TK_DeviceReboot", 2},     {2014, "TK_OverTemperature", 2},
            {2020, "TK_FaceCompareAlarm", 4}, {2021, "TK_StrangerAlarm", 4},
            {2026, "TK_ServerOffline", 1},    {2027, "TK_ServerDiskError", 1},
            {2028, "TK_PlateAlarm", 6},       {2030, "TK_TripwireAlarm", 3}};
    // Ids simply number the rows, so a row inserted in the middle shifts the ids after it. Alarms
    // refer to the code instead, and the codes used by seedAlarms must appear in this table.
    int id = 0;
    for (const AlarmType &t : alarmTypes)
        put(QStringLiteral("ParlexAlarmType"), ++id,
            {{QStringLiteral("alarm_type_code"), t.code},
             {QStringLiteral("alarm_type_name"), QString::fromLatin1(t.name)},
             {QStringLiteral("type_flag"), t.flag}});

    static const char *personTypes[] = {"TK_Staff", "TK_Visitor", "TK_Vip", "TK_Blacklist"};
    for (int i = 0; i < 4; ++i)
        put(QStringLiteral("ParlexPersonType"), i + 1,
            {{QStringLiteral("type_name"), QString::fromLatin1(personTypes[i])}});
    static const char *reasons[] = {"TK_Fever", "TK_Exercise", "TK_Sunshine"};
    for (int i = 0; i < 3; ++i)
        put(QStringLiteral("ParlexOverTemperatureReason"), i + 1,
            {{QStringLiteral("reason_type_name"), QString::fromLatin1(reasons[i])}});
    static const char *channelPrivileges[] = {"TK_Preview", "TK_Playback", "TK_PtzControl",
                                              "TK_Download"};
    // The first two entries, preview and playback, get type 1; PTZ control and download get type
    // 2.
    for (int i = 0; i < 4; ++i)
        put(QStringLiteral("ParlexChannelPrivilege"), i + 1,
            {{QStringLiteral("name"), QString::fromLatin1(channelPrivileges[i])},
             {QStringLiteral("type"), i < 2 ? 1 : 2}});
    // The menus are written through this object's put, so they too get defaults and count towards
    // m_ok.
    MenuSeed::seed([this](const QString &kind, int id, const QJsonObject &values) {
        put(kind, id, values);
    });
}

// The numbering is relied on elsewhere: the root is 1, the North region 2 with sites 3 and 4,
// Central 5 with 6 and 7, South 8 with 9 and 10. Roles, users and devices use these numbers
// directly, so another region or site changes what they point to.
void DemoSeeder::seedOrganizations()
{
    // Root, three regions, two sites per region: three levels, codes of three digits per level.
    put(QStringLiteral("ParlexGroup"), 1,
        {{QStringLiteral("group_name"), QStringLiteral("TK_RootOrganization")},
         {QStringLiteral("group_code"), QStringLiteral("001")},
         {QStringLiteral("group_parent_id"), 1}});
    static const char *regions[] = {"North", "Central", "South"};
    int id = 1;
    for (int r = 0; r < 3; ++r) {
        const int regionId = ++id;
        // A code extends its parent's: North is "001001" and its second site "001001002", so a
        // group's code is a prefix of the codes below it.
        const QString code = QStringLiteral("001%1").arg(r + 1, 3, 10, QLatin1Char('0'));
        put(QStringLiteral("ParlexGroup"), regionId,
            {{QStringLiteral("group_name"),
              QStringLiteral("%1 region").arg(QLatin1String(regions[r]))},
             {QStringLiteral("group_code"), code},
             {QStringLiteral("group_parent_id"), 1},
             {QStringLiteral("group_address"),
              QStringLiteral("%1 avenue %2").arg(QLatin1String(regions[r])).arg(r + 1)}});
        for (int s = 0; s < 2; ++s)
            put(QStringLiteral("ParlexGroup"), ++id,
                {{QStringLiteral("group_name"),
                  QStringLiteral("%1 site %2").arg(QLatin1String(regions[r])).arg(s + 1)},
                 {QStringLiteral("group_code"),
                  code + QStringLiteral("%1").arg(s + 1, 3, 10, QLatin1Char('0'))},
                 {QStringLiteral("group_parent_id"), regionId}});
    }
}

// Writes three roles, their privileges under the same ids, and two users. Roles 1 and 2 have every
// right, while role 3 lists its menus and channels one by one.
void DemoSeeder::seedPrivilegesAndUsers(QString *error)
{
    QSettings &s = m_server.settings();
    put(QStringLiteral("ParlexRole"), 1,
        {{QStringLiteral("role_name"), QStringLiteral("TK_AdministratorRole")},
         {QStringLiteral("role_note"), QStringLiteral("Every right of the platform")},
         {QStringLiteral("group_id"), 1},
         {QStringLiteral("create_user_id"), 1}});
    put(QStringLiteral("ParlexRole"), 2,
        {{QStringLiteral("role_name"), QStringLiteral("TK_Guardian")},
         {QStringLiteral("role_note"), QStringLiteral("Watches over the platform's accounts")},
         {QStringLiteral("group_id"), 1},
         {QStringLiteral("create_user_id"), 1}});
    put(QStringLiteral("ParlexRole"), 3,
        {{QStringLiteral("role_name"), QStringLiteral("Operators")},
         {QStringLiteral("role_note"), QStringLiteral("North region operators")},
         {QStringLiteral("group_id"), 2},
         {QStringLiteral("create_user_id"), 1}});
    put(QStringLiteral("RolePrivileges"), 1, {{QStringLiteral("all"), true}});
    put(QStringLiteral("RolePrivileges"), 2, {{QStringLiteral("all"), true}});
    // Operators watch, play back and handle alarms; no system management.
    QJsonArray operatorMenus;
    for (int id : {1, 2, 4, 7, 8, 11, 14, 19, 27})
        operatorMenus.append(id);
    // The channels do not exist yet, so the list starts empty; seedDevices fills it in this same
    // record.
    put(QStringLiteral("RolePrivileges"), 3,
        {{QStringLiteral("menu_privilege_ids"), operatorMenus},
         {QStringLiteral("channel_ids"), QJsonArray()}});

    struct SeedUser
    {
        int id;
        const char *key;
        int role;
        int group;
        const char *note; ///< a remark as an operator would write it, shown as it stands
    };
    const SeedUser users[] = {{1, "Admin", 1, 1, "Built-in administrator"},
                              {2, "Operator", 3, 2, "North region operator"}};
    for (const SeedUser &u : users) {
        // The key forms the setting names: "Admin" reads Seed/AdminUser and Seed/AdminPassword.
        // The name has no fallback, whereas a missing password is generated.
        const QString name =
                s.value(QStringLiteral("Seed/%1User").arg(QLatin1String(u.key))).toString();
        const QByteArray password =
                seedPassword(QStringLiteral("Seed/%1Password").arg(QLatin1String(u.key)), name);
        // A user without a name is reported and skipped, and the loop goes on to the next one;
        // m_ok still makes the whole seeding fail.
        if (name.isEmpty() || password.isEmpty()) {
            if (error)
                *error = QStringLiteral("settings lack Seed/%1User").arg(QLatin1String(u.key));
            m_ok = false;
            continue;
        }
        // The record holds the name in encodeText's form, while setPassword below gets the plain
        // name. user_pwd stays empty because the password is handed to setPassword alone.
        QJsonObject rec {{QStringLiteral("user_name"),
                          QString::fromStdString(ZrpAuth::encodeText(name.toStdString()))},
                         {QStringLiteral("user_pwd"), QString()},
                         {QStringLiteral("user_note"), QLatin1String(u.note)},
                         {QStringLiteral("group_id"), u.group},
                         {QStringLiteral("role_id"), u.role},
                         {QStringLiteral("level_id"), 1}};
        // The administrator holds role 2 on top of role 1 from the table.
        if (u.id == 1)
            rec.insert(QStringLiteral("extra_role_ids"), QJsonArray {2});
        put(QStringLiteral("ParlexUser"), u.id, rec);
        if (!m_server.setPassword(QStringLiteral("central"), u.id, name, password))
            m_ok = false;
    }
}

// Server ids are fixed by position: 1 is the central server, 2 the media server, and analysis
// servers follow from 3. Devices carry these numbers in cmu_id, mdu_id and iau_id.
void DemoSeeder::seedServers()
{
    QSettings &s = m_server.settings();
    put(QStringLiteral("ParlexDomain"), 1,
        {{QStringLiteral("node_name"), QStringLiteral("TK_LocalDomain")}});
    auto server = [this](int id, const QString &name, int type, const QString &uid) {
        put(QStringLiteral("ParlexServer"), id,
            {{QStringLiteral("server_name"), name},
             {QStringLiteral("server_type_code"), type},
             {QStringLiteral("server_uid"), uid},
             {QStringLiteral("server_ip"), QStringLiteral("127.0.0.1")},
             {QStringLiteral("server_port"), 0},
             {QStringLiteral("domain_id"), 1},
             {QStringLiteral("server_state"), 1}});
    };
    server(1, QStringLiteral("Central-server"), 2, QStringLiteral("1"));
    server(2, QStringLiteral("Media-server"), 3, QStringLiteral("MDU0001"));
    // The count is held between 0 and 8; a setting that is not a number reads as 0 and gives no
    // analysis server.
    const int count = qBound(0, s.value(QStringLiteral("Analysis/Count"), 2).toInt(), 8);
    const QString user = s.value(QStringLiteral("Analysis/User")).toString();
    // Called once before the loop, so the analysis servers share one account and a generated
    // password is listed once.
    const QByteArray password = seedPassword(QStringLiteral("Analysis/Password"), user);
    for (int i = 0; i < count; ++i) {
        // The id starts at 3 while name and uid count from 1: the first one is id 3,
        // "Face-analysis-1", uid "IAU0001". The account scope below uses the id, giving "iau3".
        const int id = 3 + i;
        server(id, QStringLiteral("Face-analysis-%1").arg(i + 1), 5,
               QStringLiteral("IAU%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        // The server's own account stands for no user (id 0): clients log in with tickets.
        if (user.isEmpty() || password.isEmpty() ||
            !m_server.setPassword(QStringLiteral("iau%1").arg(id), 0, user, password))
            m_ok = false;
    }
}

// Picks every seventh seeded device, starting with the fourth: of 54 devices these are 4, 11, 18,
// 25, 32, 39, 46 and 53. Ids above seededDevices are never offline, which agrees with the extra
// recorders being added as online.
bool DemoSeeder::isSeededOffline(int deviceId, int seededDevices)
{
    return deviceId >= 1 && deviceId <= seededDevices && (deviceId - 1) % 7 == 3;
}

// Creates the devices with their channels, then gives the operator role the channels of its
// region. Returns the number of devices, extra recorders included.
int DemoSeeder::seedDevices()
{
    QSettings &s = m_server.settings();
    // Values outside the range are clamped, not refused. Text that is not a number reads as 0,
    // which means no devices here but one channel for ExtraRecorderChannels.
    const int count = qBound(0, s.value(QStringLiteral("Seed/Devices"), 54).toInt(), 100000);
    const int extraRecorders =
            qBound(0, s.value(QStringLiteral("Seed/ExtraRecorders"), 0).toInt(), 100000);
    const int extraChannels =
            qBound(1, s.value(QStringLiteral("Seed/ExtraRecorderChannels"), 64).toInt(), 256);
    const QList<int> &types = deviceTypes();
    ServerStore &store = m_server.store();
    // Runs on across the devices, so a channel's id depends on the number of channels of the
    // devices before it.
    int channelId = 0;
    QJsonArray operatorChannels;
    // Despite the name, the list also holds the root (1) and the regions 2, 5 and 8. Devices go
    // round it in turn: device 1 is in group 3, device 8 in group 2, device 9 in group 3 again.
    const int leafGroups[] = {3, 4, 5, 6, 7, 8, 1, 2};
    // Writes one device and its channels. It captures by reference, because it advances channelId
    // and extends operatorChannels.
    auto addDevice = [&](int id, int type, int inputs, int group, bool online) {
        // The device's channel count is the number of channels it has (one for a camera).
        const int channels = PlatformHandlers::channelCountOfType(type, inputs);
        // Ten digits with leading zeros: device 7 becomes "KT0000000007". seedAlarms builds the
        // same text to point to a device, so both formats must stay equal.
        const QString uid = QStringLiteral("KT%1").arg(id, 10, 10, QLatin1Char('0'));
        const QString ip = QStringLiteral("192.168.%1.%2").arg(10 + id / 200).arg(10 + id % 200);
        const QString name = QStringLiteral("Camera %1").arg(id, 3, 10, QLatin1Char('0'));
        put(QStringLiteral("ParlexDevice"), id,
            {{QStringLiteral("device_uid"), uid},
             {QStringLiteral("device_name"), name},
             {QStringLiteral("device_ip"), ip},
             {QStringLiteral("device_port"), 8000},
             {QStringLiteral("device_mac"),
              QStringLiteral("02:4b:54:%1:%2:01")
                      .arg(id / 256, 2, 16, QLatin1Char('0'))
                      .arg(id % 256, 2, 16, QLatin1Char('0'))},
             {QStringLiteral("device_model"), QStringLiteral("KT-%1").arg(type)},
             {QStringLiteral("device_authname"), QStringLiteral("device")},
             {QStringLiteral("device_type_id"), type},
             {QStringLiteral("device_state"), online ? 1 : 0},
             {QStringLiteral("access_protocol"), 0},
             {QStringLiteral("group_id"), group},
             {QStringLiteral("cmu_id"), 1},
             {QStringLiteral("mdu_id"), 2},
             {QStringLiteral("iau_id"),
              (type == 15 || type == 18 || type == 21) ? 3
                      : type == 16                     ? 3 + id % 2
                                                       : 0},
             {QStringLiteral("input_number"), channels}});
        // Channels count from 1 within a device, and the number ends the uid: "KT0000000007_001".
        // A lone channel takes the device's name; otherwise the number is added, as in "Camera
        // 002-1".
        for (int c = 1; c <= channels; ++c) {
            const QString cuid = QStringLiteral("%1_%2").arg(uid).arg(c, 3, 10, QLatin1Char('0'));
            put(QStringLiteral("ParlexChannel"), ++channelId,
                {{QStringLiteral("channel_uid"), cuid},
                 {QStringLiteral("channel_name"),
                  channels == 1 ? name : QStringLiteral("%1-%2").arg(name).arg(c)},
                 {QStringLiteral("channel_ip"), ip},
                 {QStringLiteral("channel_state"), online ? 1 : 0},
                 {QStringLiteral("channel_type_id"),
                  PlatformHandlers::isSingleCameraType(type) ? type : 1},
                 {QStringLiteral("channel_recordState"), online ? 1 : 0},
                 {QStringLiteral("device_id"), id},
                 {QStringLiteral("organization_id"), group},
                 {QStringLiteral("position"),
                  QStringLiteral("%1,%2")
                          .arg(116.3 + id * 0.001, 0, 'f', 6)
                          .arg(39.9 + c * 0.001, 0, 'f', 6)}});
            // Groups 2, 3 and 4 are the North region and its two sites, the part the operator role
            // covers.
            if (group == 3 || group == 4 || group == 2)
                operatorChannels.append(channelId);
        }
    };
    for (int i = 0; i < count; ++i) {
        // Types repeat after 17 devices, so device 18 has the type of device 1.
        const int type = types.at(i % types.size());
        // Recorder types 2, 5 and 10 ask for 4, 6 or 8 inputs by position: device 2 (i = 1) asks
        // for 6, device 4 (i = 3) for 4. Other types pass 0 and leave the count to
        // channelCountOfType.
        addDevice(i + 1, type, (type == 2 || type == 5 || type == 10) ? 4 + (i % 3) * 2 : 0,
                  leafGroups[i % 8], !isSeededOffline(i + 1, count));
    }
    // Extra recorders take the ids after the ordinary devices: with 54 of those, the first is 55.
    for (int i = 0; i < extraRecorders; ++i)
        addDevice(count + i + 1, 2, extraChannels, leafGroups[i % 8], true);
    QJsonObject op;
    // The record is read back and only channel_ids replaced, so the menu rights stored earlier
    // survive. Role 3 must therefore be seeded before the devices.
    store.get(QStringLiteral("RolePrivileges"), 3, op);
    op.insert(QStringLiteral("channel_ids"), operatorChannels);
    store.put(QStringLiteral("RolePrivileges"), 3, op);
    return count + extraRecorders;
}

// Leaves the persons to FaceSeed but lends it put, so its records get the same defaults and
// failure tracking as the others.
void DemoSeeder::seedPersons()
{
    FaceSeed::seed(m_server, [this](const QString &kind, int id, const QJsonObject &values) {
        put(kind, id, values);
    });
}

// Writes 40 alarms for devices 1 to 40, one each, by cycling through codes, ranks and states.
// Since 8 is a multiple of 4, a code keeps the same rank: 2001 has rank 1 each time, while its
// status varies.
void DemoSeeder::seedAlarms()
{
    static const int codes[] = {2001, 2002, 2004, 2007, 2014, 2020, 2021, 2030};
    // Read once, so the alarms lie exactly ten minutes apart: the first is 10 minutes old, the
    // last 400.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 40; ++i) {
        const int device = i % 54 + 1;
        // Together with "_001" below, this matches the uid addDevice gives a device's first
        // channel.
        const QString uid = QStringLiteral("KT%1").arg(device, 10, 10, QLatin1Char('0'));
        put(QStringLiteral("ParlexAlarmMessage"), i + 1,
            {{QStringLiteral("alarm_type_code"), codes[i % 8]},
             {QStringLiteral("rank_code"), i % 4 + 1},
             {QStringLiteral("alarm_status"), i % 3},
             {QStringLiteral("uid"), uid + QStringLiteral("_001")},
             {QStringLiteral("device_name"),
              QStringLiteral("Camera %1").arg(device, 3, 10, QLatin1Char('0'))},
             {QStringLiteral("channel_name"),
              QStringLiteral("Camera %1").arg(device, 3, 10, QLatin1Char('0'))},
             {QStringLiteral("alarm_time"),
              now.addSecs(-600 * (i + 1)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {QStringLiteral("presetid"), -99999}});
    }
}
