/*
 * Decides from one static table whether a session may send a request, be shown a notification or
 * open a file transfer. A request is looked up by its full class name, then tested in widening
 * steps: the port it came in on, the right its row asks for, the stored records it refers to by
 * id, and finally the channels and devices named anywhere in its body. CallerScope answers what
 * the caller's role covers, and FileRights decides on ordinary files. Nothing here keeps state
 * between calls except the index over the table, which is built once and then only read.
 */
#include "platform/server/security/RightsTable.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/security/FileRights.h"
#include "platform/server/store/BackupArchive.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>

namespace rights_table {

using Right = RightsTable::Right;
// Short names for the port bits, so that table rows stay readable. Each is a single bit (1, 2, 4)
// and a row combines them with |: kCentral | kAnalysis is 3, which matches a session on either
// port and not one on the media port.
constexpr int kCentral = RightsTable::kCentral;
constexpr int kAnalysis = RightsTable::kAnalysis;
constexpr int kMedia = RightsTable::kMedia;

// One entry per request class of the message library, grouped by family. Reads are open to
// every user (their lists are filtered), device parameters to the roles covering the channel,
// and every other change to administrators.
const RightsTable::Entry kEntries[] = {
        // alarms
        {"GetAlarmMessage", Right::Any, kCentral, nullptr},
        {"GetCompareAlarm", Right::Any, kCentral, nullptr},
        {"GetDeviceHistoryAlarms", Right::Channel, kCentral, nullptr},
        {"GetTargetCompareAlarm", Right::Any, kCentral, nullptr},
        {"SetAlarmMessage", Right::Channel, kCentral, "ParlexAlarmMessage"},
        // analysis
        {"GetLoiterAbility", Right::Channel, kCentral, nullptr},
        {"GetLoiterParam", Right::Channel, kCentral, nullptr},
        {"GetMultiLoiterAbility", Right::Channel, kCentral, nullptr},
        {"GetMultiLoiterParam", Right::Channel, kCentral, nullptr},
        {"GetMultiTripWireParam", Right::Channel, kCentral, nullptr},
        {"GetMultiTripwireAbility", Right::Channel, kCentral, nullptr},
        {"GetObjLeftAbility", Right::Channel, kCentral, nullptr},
        {"GetObjLeftParam", Right::Channel, kCentral, nullptr},
        {"GetObjMovedAbility", Right::Channel, kCentral, nullptr},
        {"GetObjMovedParam", Right::Channel, kCentral, nullptr},
        {"GetPerimeterParam", Right::Channel, kCentral, nullptr},
        {"GetSignalBadAbility", Right::Channel, kCentral, nullptr},
        {"GetSignalBadParam", Right::Channel, kCentral, nullptr},
        {"GetTripWireParam", Right::Channel, kCentral, nullptr},
        {"GetTripwireAbility", Right::Channel, kCentral, nullptr},
        {"SetLoiterParam", Right::Channel, kCentral, nullptr},
        {"SetMultiLoiterParam", Right::Channel, kCentral, nullptr},
        {"SetTripWireParam", Right::Channel, kCentral, nullptr},
        {"SetMultiTripWireParam", Right::Channel, kCentral, nullptr},
        {"SetObjLeftParam", Right::Channel, kCentral, nullptr},
        {"SetObjMovedParam", Right::Channel, kCentral, nullptr},
        {"SetPerimeterParam", Right::Channel, kCentral, nullptr},
        {"SetSignalBadParam", Right::Channel, kCentral, nullptr},
        // attendance
        {"AddAttendanceArchiveTempSchedule", Right::Admin, kCentral, nullptr},
        {"AddAttendanceGroup", Right::Admin, kCentral, nullptr},
        {"AddAttendanceGroupSchedule", Right::Admin, kCentral, nullptr},
        {"AddAttendanceHolidays", Right::Admin, kCentral, nullptr},
        {"AddAttendanceMapDeviceStrategy", Right::Admin, kCentral, nullptr},
        {"AddAttendancePushRules", Right::Admin, kCentral, nullptr},
        {"AddAttendanceShift", Right::Admin, kCentral, nullptr},
        {"AddAttendanceTimeRule", Right::Admin, kCentral, nullptr},
        {"ApplyTempScheduleToAttendanceGroup", Right::Admin, kCentral, nullptr},
        {"DelAttendanceArchiveTempSchedule", Right::Admin, kCentral, nullptr},
        {"DelAttendanceGroup", Right::Admin, kCentral, nullptr},
        {"DelAttendanceHolidays", Right::Admin, kCentral, nullptr},
        {"DelAttendanceMapDeviceStrategy", Right::Admin, kCentral, nullptr},
        {"DelAttendancePushRules", Right::Admin, kCentral, nullptr},
        {"DelAttendanceShift", Right::Admin, kCentral, nullptr},
        {"DelAttendanceTimeRule", Right::Admin, kCentral, nullptr},
        {"GetAttendanceArchiveDetail", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceArchive", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceArchiveTempSchedule", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceDetail", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceGroup", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceGroupSchedule", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceHolidays", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceInfoStatisticsOfAttendanceGroup", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceMapDeviceStrategy", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendancePushRules", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceShift", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceStatistic", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAttendanceTimeRule", Right::Any, kCentral | kAnalysis, nullptr},
        {"SetAttendanceArchive", Right::Admin, kCentral, nullptr},
        {"SetAttendanceArchiveTempSchedule", Right::Admin, kCentral, nullptr},
        {"SetAttendanceGroup", Right::Admin, kCentral, nullptr},
        {"SetAttendanceGroupSchedule", Right::Admin, kCentral, nullptr},
        {"SetAttendanceHolidays", Right::Admin, kCentral, nullptr},
        {"SetAttendanceMapDeviceStrategy", Right::Admin, kCentral, nullptr},
        {"SetAttendancePushRules", Right::Admin, kCentral, nullptr},
        {"SetAttendanceShift", Right::Admin, kCentral, nullptr},
        {"SetAttendanceTimeRule", Right::Admin, kCentral, nullptr},
        // core
        {"Del", Right::None, kCentral, nullptr},
        {"DeviceParam", Right::None, kCentral, nullptr},
        {"Login", Right::None, kCentral, nullptr},
        {"Logout", Right::None, kCentral, nullptr},
        {"Heartbeat", Right::Any, kCentral | kAnalysis | kMedia, nullptr, true},
        // devicemgmt
        {"GetRoleChannel", Right::Any, kCentral, nullptr},
        {"ModifyChannelName", Right::Channel, kCentral, "ParlexChannel"},
        {"ModifyChannel", Right::Admin, kCentral, nullptr},
        {"ModifyDeviceName", Right::Channel, kCentral, nullptr},
        // devices
        {"GetUserChannel", Right::Any, kCentral, nullptr},
        {"GetDevice", Right::Any, kCentral, nullptr},
        {"AddDevice", Right::Admin, kCentral, nullptr},
        {"ModifyDevice", Right::Channel, kCentral, "ParlexDevice"},
        {"DelDevice", Right::Admin, kCentral, nullptr},
        {"TestDeviceConnect", Right::Admin, kCentral, nullptr},
        // devparams
        {"DetectDeviceUpdatePort", Right::Channel, kCentral, nullptr},
        {"GetAudioEncodeAbility", Right::Channel, kCentral, nullptr},
        {"GetDDNSProvider", Right::Channel, kCentral, nullptr},
        {"GetDDNS", Right::Channel, kCentral, nullptr},
        {"GetDeviceBaseParam", Right::Channel, kCentral, nullptr},
        {"GetDeviceEncodeAbility", Right::Channel, kCentral, nullptr},
        {"GetDeviceInfo", Right::Channel, kCentral, nullptr},
        {"GetDeviceMTU", Right::Channel, kCentral, nullptr},
        {"GetDeviceNetworkAbility", Right::Channel, kCentral, nullptr},
        {"GetDeviceNetworkParam", Right::Channel, kCentral, nullptr},
        {"GetFaceBoxAnithmeticParams", Right::Channel, kCentral, nullptr},
        {"GetFaceDetectParams", Right::Channel, kCentral, nullptr},
        {"GetIntelligenceLibInfo", Right::Channel, kCentral, nullptr},
        {"GetOSDAbility", Right::Channel, kCentral, nullptr},
        {"GetOSD", Right::Channel, kCentral, nullptr},
        {"GetSensorParam", Right::Channel, kCentral, nullptr},
        {"GetVideoEncodeParam", Right::Channel, kCentral, nullptr},
        {"GetVideoMotion", Right::Channel, kCentral, nullptr},
        {"RestoreSensorParam", Right::Channel, kCentral, nullptr},
        {"SetDDNS", Right::Admin, kCentral, nullptr},
        {"SetFaceBoxAnithmeticParams", Right::Channel, kCentral, nullptr},
        {"SetFaceDetectParams", Right::Channel, kCentral, nullptr},
        {"SetOSD", Right::Channel, kCentral, nullptr},
        {"SetSensorParam", Right::Channel, kCentral, nullptr},
        {"SetVideoEncodeParam", Right::Channel, kCentral, nullptr},
        {"SetVideoMotion", Right::Channel, kCentral, nullptr},
        {"StartDeviceUpdate", Right::Admin, kCentral, nullptr},
        {"StopDeviceUpdate", Right::Admin, kCentral, nullptr},
        {"TestDDNS", Right::Admin, kCentral, nullptr},
        // face
        {"AddAiCompareVoiceBroadcastStrategy", Right::Any, kCentral,
         nullptr}, // owner checked by the handler
        {"AddFaceCompareParam", Right::Any, kCentral, nullptr}, // handler checks each camera
        {"AddMailStrategy", Right::Admin, kCentral, nullptr},
        {"CtrlFaceCategoricalPropertyNoticeRate", Right::Any, kCentral | kAnalysis, nullptr, true},
        {"DelAiCompareVoiceBroadcastStrategy", Right::Any, kCentral,
         nullptr}, // owner checked by the handler
        {"DelFaceCompareParam", Right::Any, kCentral, nullptr}, // handler checks each camera
        {"DelMailStrategy", Right::Admin, kCentral, nullptr},
        {"GetAcsFaceCardImageUrl", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAiCompareVoiceBroadcastStrategy", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetFaceCompareParam", Right::Any, kCentral, nullptr}, // lists the caller's cameras
        {"GetIAUSnapInfo", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetMailStrategy", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetSnapCompareResult", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetSnapInfo", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTemporaryGroupConfig", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTemporaryGroupInfo", Right::Any, kCentral | kAnalysis, nullptr},
        {"QueryCategoricalPropertyFace", Right::Any, kCentral | kAnalysis, nullptr},
        {"SearchSnapFace", Right::Any, kCentral | kAnalysis, nullptr},
        {"SetAiCompareVoiceBroadcastStrategy", Right::Any, kCentral,
         nullptr}, // owner checked by the handler
        {"SetFaceCompareParam", Right::Any, kCentral, nullptr}, // handler checks each camera
        {"SetMailStrategy", Right::Admin, kCentral, nullptr},
        {"SetTemporaryGroupConfig", Right::Any, kCentral, nullptr},
        {"SetTemporaryGroupInfo", Right::Any, kCentral, nullptr},
        {"StartSearch", Right::Any, kCentral | kAnalysis, nullptr, true},
        {"StopSearchSnapFace", Right::Any, kCentral | kAnalysis, nullptr, true},
        {"SyncGuardian", Right::Admin, kCentral, nullptr},
        {"TestMailConnectivity", Right::Admin, kCentral, nullptr},
        // layouts
        {"AddLayout", Right::Any, kCentral, nullptr},
        {"DelLayout", Right::Owner, kCentral, "ParlexLayout"},
        {"GetLayout", Right::Any, kCentral, nullptr},
        {"ModifyLayout", Right::Owner, kCentral, "ParlexLayout"},
        // maps
        {"AddMap", Right::Admin, kCentral, nullptr},
        {"DelMap", Right::Admin, kCentral, nullptr},
        {"GetMap", Right::Any, kCentral, nullptr},
        {"ModifyMap", Right::Admin, kCentral, nullptr},
        // misc
        {"GetInvadeAbility", Right::Channel, kCentral, nullptr},
        {"GetParlexType", Right::Any, kCentral, nullptr},
        {"QueryRecordDate", Right::Channel, kCentral, nullptr},
        // persons (library writes check the caller's library mask: FaceLibraryHandlers)
        {"AddArchiveGroup", Right::Any, kCentral, nullptr},
        {"AddArchive", Right::Any, kCentral, nullptr},
        {"AddArchiveType", Right::Admin, kCentral, nullptr},
        {"AddArchives", Right::Any, kCentral, nullptr},
        {"AddPersonGroup", Right::Any, kCentral, nullptr},
        {"AddPerson", Right::Any, kCentral, nullptr},
        {"AddPersonType", Right::Admin, kCentral, nullptr},
        {"AddPersons", Right::Admin, kCentral, nullptr},
        {"DelArchiveGroup", Right::Any, kCentral, nullptr},
        {"DelArchive", Right::Any, kCentral, nullptr},
        {"DelPersonGroup", Right::Any, kCentral, nullptr},
        {"DelPerson", Right::Any, kCentral, nullptr},
        {"DeleteArchiveType", Right::Admin, kCentral, nullptr},
        {"DeletePersonType", Right::Admin, kCentral, nullptr},
        {"GetArchiveGroupConfig", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetArchiveGroup", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetArchive", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetArchiveType", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetBatchArchives", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetDetailImageInfo", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetPersonGroup", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetPerson", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetPersonTemp", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetPersonType", Right::Any, kCentral | kAnalysis, nullptr},
        {"ManualUpdateArchiveGroup", Right::Admin, kCentral, nullptr, true},
        {"ModifyArchiveGroup", Right::Any, kCentral, nullptr},
        {"ModifyArchive", Right::Any, kCentral, nullptr},
        {"ModifyPersonGroup", Right::Any, kCentral, nullptr},
        {"ModifyPerson", Right::Admin, kCentral, nullptr},
        {"SetArchiveGroupConfig", Right::Admin, kCentral, nullptr},
        // playback
        {"PlayBack", Right::Any, kMedia, nullptr},
        {"RecordQuery", Right::Channel, kCentral, nullptr, true},
        // ptz
        {"AddPTZPreset", Right::Channel, kCentral, nullptr},
        {"AddPTZTour", Right::Channel, kCentral, nullptr},
        {"DelPTZPreset", Right::Channel, kCentral, nullptr},
        {"DelPTZTour", Right::Channel, kCentral, nullptr},
        {"GetPTZPreset", Right::Channel, kCentral, nullptr},
        {"GetPTZTour", Right::Channel, kCentral, nullptr},
        {"PTZAbility", Right::Channel, kCentral, nullptr},
        {"PTZCtrl", Right::Channel, kCentral, nullptr},
        // statistics
        {"GetAlarmStatisticsOfDevice", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAlarmStatisticsOfDevices", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAlarmStatisticsOfOrga", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetAlarmStatisticsOfOrgas", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetDevStatusStatisticsAndSnapInfoStatisticsOfOrga", Right::Any, kCentral | kAnalysis,
         nullptr},
        {"GetOnlineStatisticsOfDevice", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetOnlineStatisticsOfDevices", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetOnlineStatisticsOfOrga", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetOnlineStatisticsOfOrgas", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetRealTimeTempSnapStatisticsOfOrga", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetSnapDetailSamplesOfOrga", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetSnapDetailSamplesOfOrgas", Right::Any, kCentral | kAnalysis, nullptr},
        // the handler refuses a channel outside the caller's role; the organization form names none
        {"GetSnapDetailSamples", Right::Any, kCentral, nullptr},
        {"GetSnapSamples", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetSnapStatistics", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTempAlarmHandleStatisticsOfOrga", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTempStatisticsDistributionOfGroups", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTempStatisticsDistributionOfOrgas", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTemperatureStatisticsOfGroup", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTemperatureStatisticsOfGroups", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTemperatureStatisticsOfPerson", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTemperatureStatisticsOfPersons", Right::Any, kCentral | kAnalysis, nullptr},
        // storage
        {"FormatDisk", Right::Admin, kCentral, nullptr},
        {"GetDiskParam", Right::Channel, kCentral, nullptr},
        {"GetDiskReport", Right::Channel, kCentral, nullptr},
        {"GetRecordPolicy", Right::Channel, kCentral, nullptr},
        {"InstallDisk", Right::Admin, kCentral, nullptr, true},
        {"SetDiskParam", Right::Admin, kCentral, nullptr},
        {"SetRecordPolicy", Right::Admin, kCentral, nullptr},
        {"UninstallDisk", Right::Admin, kCentral, nullptr, true},
        // system
        {"AddUserLog", Right::Any, kCentral, nullptr},
        {"BackupDatabase", Right::Admin, kCentral, nullptr},
        {"DeleteServer", Right::Admin, kCentral, nullptr},
        {"GetCMUOnlineDevices", Right::Any, kCentral, nullptr},
        {"GetCMUOnlineUsers", Right::Admin, kCentral, nullptr},
        {"GetCustomizationFunc", Right::Any, kCentral, nullptr},
        {"GetDomainServer", Right::Any, kCentral, nullptr},
        {"GetIAU", Right::Any, kCentral, nullptr},
        {"GetMDURelayInfo", Right::Any, kCentral, nullptr},
        {"GetMediaServer", Right::Channel, kCentral, nullptr},
        {"GetServerParam", Right::Any, kCentral, nullptr},
        {"GetServerPayload", Right::Any, kCentral, nullptr},
        {"GetUserLog", Right::Any, kCentral, nullptr},
        {"ModifyServerParam", Right::Admin, kCentral, nullptr},
        {"RestoreBackupDatabase", Right::Admin, kCentral, nullptr},
        // thermal
        {"AddHealthArchive", Right::Admin, kCentral, nullptr},
        {"AddOverTemperatureReason", Right::Admin, kCentral, nullptr},
        {"AddThermalStrategy", Right::Any, kCentral, nullptr}, // privilege 2 checked by its handler
        {"DeleteOverTemperatureReason", Right::Admin, kCentral, nullptr},
        {"GetHealthArchive", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetOverTemperatureAlarm", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetOverTemperatureReason", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetOvertempDiagnosis", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetTemperatureParam", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetThermalAbility", Right::Channel, kCentral, nullptr},
        {"GetThermalAreaInfo", Right::Channel, kCentral, nullptr},
        {"GetThermalAreaTemperature", Right::Channel, kCentral, nullptr},
        {"GetThermalBaseParam", Right::Channel, kCentral, nullptr},
        {"GetThermalHistoryAreaTemperature", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetThermalPointTemperature", Right::Channel, kCentral, nullptr},
        {"GetThermalSnap", Right::Any, kCentral | kAnalysis, nullptr},
        {"GetThermalStrategy", Right::Any, kCentral, nullptr}, // lists the caller's channels
        {"ResetThermalBadPoint", Right::Admin, kCentral, nullptr, true},
        {"SetOverTemperatureAlarm", Right::Any, kCentral, nullptr}, // handler checks each alarm
        {"SetTemperatureParam", Right::Admin, kCentral, nullptr},
        {"SetThermalAreaInfo", Right::Channel, kCentral, nullptr},
        {"SetThermalBadPoint", Right::Admin, kCentral, nullptr},
        {"SetThermalBaseParam", Right::Channel, kCentral, nullptr},
        {"SetThermalStrategy", Right::Any, kCentral, nullptr}, // privilege 2 checked by its handler
        // users
        {"GetOrga", Right::Any, kCentral, nullptr},
        {"AddOrga", Right::Admin, kCentral, nullptr},
        {"ModifyOrga", Right::Admin, kCentral, nullptr},
        {"DelOrga", Right::Admin, kCentral, nullptr},
        {"GetUser", Right::Any, kCentral, nullptr},
        {"AddUser", Right::Admin, kCentral, nullptr},
        {"ModifyUser", Right::Admin, kCentral, nullptr},
        {"DelUser", Right::Admin, kCentral, nullptr},
        {"ModifyUserPassword", Right::Owner, kCentral, nullptr},
        {"SetUserMenuOrder", Right::Owner, kCentral, nullptr},
        {"GetRole", Right::Any, kCentral, nullptr},
        {"GetRolesByUser", Right::Any, kCentral, nullptr},
        {"AddRole", Right::Admin, kCentral, nullptr},
        {"ModifyRole", Right::Admin, kCentral, nullptr},
        {"DelRole", Right::Admin, kCentral, nullptr},
};

// Gives the shared lookup from full class name to table row. It is a function-local static, so it
// is built on the first call, C++ guarantees that concurrent first calls build it only once, and
// later calls return the same hash.
const QHash<QString, const RightsTable::Entry *> &entryIndex()
{
    static const QHash<QString, const RightsTable::Entry *> index = [] {
        // Holds pointers into kEntries rather than copies. That array has static storage, so the
        // pointers stay valid for the whole run and may be handed out by entry().
        QHash<QString, const RightsTable::Entry *> h;
        // The stem is wrapped into the name that requests arrive with: "GetMap" is stored under
        // "ParlexGetMapRequestMessage". The match is exact and case-sensitive. A stem listed twice
        // would keep only its later row, since insert replaces the value of an existing key, so
        // keep stems unique.
        for (const RightsTable::Entry &e : kEntries)
            h.insert(QStringLiteral("Parlex%1RequestMessage").arg(QLatin1String(e.stem)), &e);
        return h;
    }();
    return index;
}

// What collectNamed gathers from one body, split by how each item is identified because
// CallerScope has a separate test for each sort. Duplicates are kept; they only repeat a test with
// the same answer.
struct Named
{
    QStringList uids;
    QList<int> channelIds;
    QList<int> deviceIds;

    // Lets check tell a body that names nothing from one whose names were all covered, as its
    // loops pass in both cases.
    bool isEmpty() const { return uids.isEmpty() && channelIds.isEmpty() && deviceIds.isEmpty(); }
};

// The channels and devices a request names, wherever they sit in its body.
void collectNamed(const QJsonValue &value, bool alarmUid, Named &out)
{
    // Arrays have no keys of their own, so each element is walked as a separate value. Objects
    // inside are examined, while bare strings and numbers fall out at the object test below.
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectNamed(v, alarmUid, out);
        return;
    }
    if (!value.isObject())
        return;
    // Keeps a named copy of the object for the loop, so that both iterators come from the same
    // live object and not from two temporaries.
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString &key = it.key();
        const QJsonValue v = it.value();
        if (v.isString()) {
            // A plain "uid" is too general a key to be read as a camera in every request, so it
            // counts only when the caller of this function asks for it with alarmUid. The other
            // three keys always count. Empty strings are skipped because they identify nothing and
            // would otherwise make the request look as if it named something.
            if ((key == QLatin1String("channel_uid") || key == QLatin1String("device_uid") ||
                 key == QLatin1String("channelUid") || (alarmUid && key == QLatin1String("uid"))) &&
                !v.toString().isEmpty())
                out.uids << v.toString();
        } else if (v.isDouble()) {
            // toInt yields 0 for a number that is not whole, so the test against 0 drops fractions
            // along with zero and negative ids. For example, channel_id 7 is collected, while 0,
            // -1 and 7.5 are ignored.
            if (v.toInt() > 0 && key == QLatin1String("channel_id"))
                out.channelIds << v.toInt();
            else if (v.toInt() > 0 && key == QLatin1String("device_id"))
                out.deviceIds << v.toInt();
        } else if (key == QLatin1String("list_uid") && v.isArray()) {
            // The elements here are bare strings, which the general array walk would pass over, so
            // this key needs its own branch. With ["a", "", "b"] the uids "a" and "b" are added;
            // an element that is not a string reads as empty and is skipped.
            for (const QJsonValue &u : v.toArray())
                if (!u.toString().isEmpty())
                    out.uids << u.toString();
        } else {
            // Carries on into nested objects and arrays with the same output, so depth does not
            // matter: {"channel": {"channel_id": 7}, "items": [{"device_id": 3}]} gives channel 7
            // and device 3. Booleans and nulls also arrive here and return at once.
            collectNamed(v, alarmUid, out);
        }
    }
}

// Ids of stored records a request names: its id list, its id, or the ids of the records it
// carries.
QList<int> referencedIds(const QJsonObject &body)
{
    // Worked example: {"ids": [4, 5], "layout_id": 9, "channel": {"id": 2}} yields 4, 5, 9, 2. The
    // result may hold the same id twice, and it says nothing about whether the records exist.
    QList<int> ids;
    // Takes any JSON value and keeps only positive whole numbers. A missing key gives an undefined
    // value, which is not a double, so the lookups below need no test for presence.
    auto add = [&ids](const QJsonValue &v) {
        if (v.isDouble() && v.toInt() > 0)
            ids << v.toInt();
    };
    // A missing or non-array "ids" converts to an empty array, so the loop simply does not run.
    for (const QJsonValue &v : body.value(QStringLiteral("ids")).toArray())
        add(v);
    add(body.value(QStringLiteral("id")));
    add(body.value(QStringLiteral("layout_id")));
    // Covers requests that carry whole records, singly or in a list. It looks just one level down
    // and reads only "id" there, unlike collectNamed, which descends without limit. The numbers in
    // "ids" are not objects, so this pass does not add them a second time.
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.value().isObject()) {
            add(it.value().toObject().value(QStringLiteral("id")));
        } else if (it.value().isArray()) {
            for (const QJsonValue &e : it.value().toArray())
                if (e.isObject())
                    add(e.toObject().value(QStringLiteral("id")));
        }
    }
    return ids;
}

// Tests the record as the store holds it, not as the request describes it, so a caller cannot gain
// access by sending different values along with the id. The kind decides which field identifies
// the channel or device.
bool storedCovered(const CallerScope &scope, const QString &kind, const QJsonObject &stored)
{
    // For devices and channels the record's own id is the device or channel id, so it can go
    // straight to the scope.
    if (kind == QLatin1String("ParlexDevice"))
        return scope.coversDeviceId(stored.value(QStringLiteral("id")).toInt());
    if (kind == QLatin1String("ParlexChannel"))
        return scope.coversChannelId(stored.value(QStringLiteral("id")).toInt());
    // An alarm's own id says nothing about where it came from; the uid stored in it is what the
    // role can be compared with. This is also why check has collectNamed read a plain "uid" for
    // this kind.
    if (kind == QLatin1String("ParlexAlarmMessage"))
        return scope.coversUid(stored.value(QStringLiteral("uid")).toString());
    // A kind without a case above is left to the scope's general test on the whole record. Add a
    // case here when a new kind keeps its channel or device under a field of its own.
    return scope.coversRecord(stored);
}

} // namespace rights_table

using namespace rights_table;

// Needs the full class name, not the stem used in the table. The result points into the static
// table, so callers must neither delete nor change it.
const RightsTable::Entry *RightsTable::entry(const QString &className)
{
    // value() returns the default for an unknown name without inserting it, so requests with
    // made-up class names do not grow the index.
    return entryIndex().value(className, nullptr);
}

// Returns full class names, including the rows with Right::None that check refuses, so being
// listed does not mean being served.
QStringList RightsTable::classes()
{
    QStringList out = entryIndex().keys();
    // QHash gives its keys in no fixed order; sorting makes the result the same from run to run.
    out.sort();
    return out;
}

// Translates the endpoint's role text into the bit that Entry::ports is masked with. The session
// must belong to an endpoint, because its role is read directly.
int RightsTable::portOf(const ServerSession &session)
{
    const QString role = session.endpoint()->role();
    if (role == QLatin1String("central"))
        return kCentral;
    if (role == QLatin1String("analysis"))
        return kAnalysis;
    if (role == QLatin1String("media"))
        return kMedia;
    // Zero shares no bit with any mask, so a session with another role fails the port test in both
    // check and fileAccess without a special case.
    return 0;
}

// Only reads the flag from the row and knows nothing of the caller, so it is no substitute for
// check. An unknown class gives false.
bool RightsTable::acknowledges(const QString &className)
{
    const Entry *e = entry(className);
    return e && e->acknowledged;
}

// The tests run from cheapest to most costly, and each later one relies on the earlier ones: the
// row must exist before its ports are read, the session must be non-null before it is used, and
// the user id must be positive before owners are compared.
int RightsTable::check(PlatformServer &server, const ServerCall &call)
{
    const Entry *e = entry(call.className);
    // Rows marked None get the same answer as a class that is not in the table, whatever the port
    // or the caller, administrators included.
    if (!e || e->right == Right::None)
        return ZRP_ERR_UNKNOWN_MESSAGE;
    // The null test has to come first, since portOf takes a reference. Example: GetMap is served
    // on kCentral (1), so a session on the analysis port (2) gives 1 & 2 = 0 and is refused, while
    // GetSnapInfo has 3, and 3 & 2 = 2 lets it through.
    if (!call.session || !(e->ports & portOf(*call.session)))
        return ZRP_ERR_NO_PRIVILEGE;
    // Returns before the caller's scope is worked out, so nothing about the content of the request
    // has been tested for these classes. Narrowing the result or refusing single records is left
    // to the handler, as several table rows note.
    if (e->right == Right::Any)
        return ZRP_OK;
    const CallerScope scope(server, *call.session);
    // Administrators skip every record and name test below, so a channel request that names
    // nothing passes for them although it is refused for others.
    if (scope.isAdministrator())
        return ZRP_OK;
    // Administrators have already returned, so an Admin row refuses everyone who gets here. A
    // session without a positive user id is refused as well, which the owner comparison below
    // depends on.
    if (scope.userId() <= 0 || e->right == Right::Admin)
        return ZRP_ERR_NO_PRIVILEGE;

    // Most rows have a null kind, which becomes an empty string; the stored-record step is then
    // skipped and the decision rests on the right and on the names in the body.
    const QString kind = e->kind ? QString::fromLatin1(e->kind) : QString();
    // Set once a referenced record is found in the store. It lets a request such as ModifyDevice,
    // which may identify its target by id alone, count as naming something in the last test.
    bool named = false;
    if (!kind.isEmpty()) {
        const QString owner = ownerField(kind);
        // Every record must pass: with ids 4 and 5, where only 4 is the caller's, the whole
        // request is refused and not carried out in part.
        for (int id : referencedIds(call.body)) {
            QJsonObject stored;
            if (!server.store().get(kind, id, stored))
                continue; // the handler answers for records that do not exist
            named = true;
            if (e->right == Right::Owner) {
                // A stored record without the owner field reads as 0, which cannot equal the
                // positive user id, so it belongs to no ordinary user. Example: a layout stored
                // with user_id 7 is refused to user 5. A kind with no owner field is refused too.
                if (owner.isEmpty() || stored.value(owner).toInt() != scope.userId())
                    return ZRP_ERR_NO_PRIVILEGE;
            } else if (!storedCovered(scope, kind, stored)) {
                return ZRP_ERR_NO_PRIVILEGE;
            }
        }
    }
    // Reached by ModifyUserPassword and SetUserMenuOrder, which have no kind and so skipped the
    // loop, and by layout requests whose existing records all belong to the caller.
    if (e->right == Right::Owner)
        return ZRP_OK; // requests on the caller's own account check the account they name
    // Runs even when stored records have passed, because the body can name further channels or
    // devices. A request that edits a covered device but also mentions a channel outside the role
    // must still be refused.
    Named names;
    collectNamed(call.body, kind == QLatin1String("ParlexAlarmMessage"), names);
    // One name outside the role refuses the whole request. Uids, channel ids and device ids are
    // tested separately, since each has its own lookup in the scope.
    for (const QString &uid : names.uids)
        if (!scope.coversUid(uid))
            return ZRP_ERR_NO_PRIVILEGE;
    for (int id : names.channelIds)
        if (!scope.coversChannelId(id))
            return ZRP_ERR_NO_PRIVILEGE;
    for (int id : names.deviceIds)
        if (!scope.coversDeviceId(id))
            return ZRP_ERR_NO_PRIVILEGE;
    // A channel request that names no channel at all is refused: nothing to check it against.
    return named || !names.isEmpty() ? ZRP_OK : ZRP_ERR_NO_PRIVILEGE;
}

// Filters what the server sends out, where check filters what comes in, and is more lenient: a uid
// the store does not know is passed over here, but check asks for every uid to be covered.
bool RightsTable::maySeeNotification(PlatformServer &server, const ServerSession &session,
                                     const QJsonObject &body)
{
    const CallerScope scope(server, session);
    if (scope.isAdministrator())
        return true;
    // A plain "uid" is always read as a possible channel or device here, since no kind is passed
    // in to tell alarms from other notices. The test for known uids below keeps this from hiding
    // notices about other things.
    Named names;
    collectNamed(body, true, names);
    // Uids the store does not know (servers, persons) do not restrict a notification.
    for (const QString &uid : names.uids)
        if (scope.knowsUid(uid) && !scope.coversUid(uid))
            return false;
    // Ids get no test for being known, unlike uids: a channel_id the role does not cover hides the
    // notification.
    for (int id : names.channelIds)
        if (!scope.coversChannelId(id))
            return false;
    // Also reached when the body names nothing, so general notices go to everyone, whereas check
    // refuses a channel request of that sort.
    return true;
}

// The order matters: the port first, then administrative files, and only then the rules for
// ordinary files, so that a backup is never judged by those rules.
int RightsTable::fileAccess(PlatformServer &server, const ServerSession &session, bool download,
                            const QString &path)
{
    // The mask is 1 | 2 = 3. A media session (4) and a role without a port bit (0) both give 0 and
    // are refused.
    if (!(portOf(session) & (kCentral | kAnalysis)))
        return ZRP_ERR_NO_PRIVILEGE;
    // Backups and the archives uploaded for a restore hold every record of the platform.
    if (BackupArchive::isAdministrativeFile(server.filesDir(), path))
        return CallerScope(server, session).isAdministrator() ? ZRP_OK : ZRP_ERR_NO_PRIVILEGE;
    // FileRights judges a file by the name derived here, not by the raw path, so both calls below
    // must be given this same name.
    const QString name = FileRights::storedName(server, path);
    // The existence test is made only for uploads, on the path itself, and tells mayUpload whether
    // a file is already there. It describes this moment only; the file may appear or vanish before
    // the transfer starts.
    return download ? FileRights::mayDownload(server, session, name)
                    : FileRights::mayUpload(server, session, name, QFileInfo::exists(path));
}

// An empty result means the kind has no owner, which check turns into a refusal for Owner rows. A
// new kind with an owner needs a case both here and in stampOwner, using the same field name.
QString RightsTable::ownerField(const QString &kind)
{
    if (kind == QLatin1String("ParlexLayout"))
        return QStringLiteral("user_id");
    return QString();
}

// Has to run before a new record is stored. insert replaces a value that is already there, so
// whatever owner or author the request carried is overwritten. Records of other kinds are left
// unchanged.
void RightsTable::stampOwner(const CallerScope &scope, const QString &kind, QJsonObject &record)
{
    // Writes the field that ownerField names and check later compares. If user 5 sends a new
    // layout with user_id 9, it is stored with 5, so user 5 can change it afterwards and user 9
    // cannot.
    if (kind == QLatin1String("ParlexLayout"))
        record.insert(QStringLiteral("user_id"), scope.userId());
    else if (kind == QLatin1String("ParlexLog"))
        record.insert(QStringLiteral("user_name"), scope.userName());
}
