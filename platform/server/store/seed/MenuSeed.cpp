/*
 * Hands one record per row of a fixed table to the caller's put function, which does the storing.
 * Row position and id are separate: the position becomes the order field, the id goes to put and
 * into the code field. Nothing is returned, so a failed write has to be noticed by the put
 * function itself.
 */
#include "platform/server/store/seed/MenuSeed.h"

namespace {

// One row of the table; a row's place in kMenus matters as well as its fields.
struct Menu
{
    // Unique in the table, with gaps (13, 15 and 20 to 22 are not used), so it cannot be derived
    // from the position.
    int id;
    // Not unique: "TK_ServerManage" stands under ids 5 and 17, so look a function up by id.
    const char *key;
    int type;
};

// Keys are the client's page titles; the client translates them.
const Menu kMenus[] = {{1, "TK_Preview", 1},
                       {2, "TK_PlayBack", 1},
                       {3, "TK_DevManager", 1},
                       {4, "TK_Layout", 1},
                       {5, "TK_ServerManage", 2},
                       {6, "TK_LogManege", 2},
                       {7, "TK_ElectronicMap", 2},
                       {8, "TK_RealtimeAlarm", 1},
                       {9, "TK_Organization", 2},
                       {10, "TK_UserManager", 2},
                       {11, "TK_AlarmSearch", 1},
                       {12, "TK_DataStatistic", 2},
                       {14, "TK_FaceRecognition", 2},
                       {16, "TK_DeviceConfig", 2},
                       // The server list reached from the configuration pages; no card of its own.
                       {17, "TK_ServerManage", 3},
                       {18, "TK_OverTemperature", 2},
                       {19, "TK_CompareSearch", 2},
                       {23, "TK_AIRecognition", 2},
                       {24, "TK_HealthArchive", 2},
                       {25, "TK_LicensePlateRecognition", 2},
                       {26, "TK_WitnessEntranceGuard", 2},
                       {27, "TK_PersonFaceSearch", 2},
                       {28, "TK_LicensePlateSearch", 2},
                       {29, "TK_PersonAndCarSearch", 2},
                       {30, "TK_PersonFaceLibManage", 2},
                       {31, "TK_LicensePlateLibManage", 2},
                       {32, "TK_PersonalFaceStrategyConfig", 2},
                       {33, "TK_LicensePlateStrategyConfig", 2},
                       {34, "TK_PersonalAndLicensePlateDataStatistic", 2},
                       {35, "TK_OverTemperatureDataStatistic", 2},
                       {36, "TK_ThermalCaptureStrategy", 2},
                       {37, "TK_ThermalCaptureSearch", 2},
                       {38, "TK_ThermalHistoricalSearch", 2},
                       {39, "TK_AttendancePreview", 2},
                       {40, "TK_AttendanceDataStatistic", 2},
                       {41, "TK_AttendanceConfig", 2},
                       {42, "TK_TemperatureConfig", 2},
                       {43, "TK_AlarmMail", 2},
                       {44, "TK_PersonFaceFielded", 2},
                       {45, "TK_IntegratedMonitoring", 2},
                       {46, "TK_RealtimeTempScreening", 2}};

} // namespace

void MenuSeed::seed(const Put &put)
{
    // Counts rows from 1: id 14 is the 13th row and gets order 13, so a row inserted in the middle
    // shifts the order of those after it.
    int order = 0;
    for (const Menu &m : kMenus) {
        const QString key = QString::fromLatin1(m.key);
        // "TK_Preview" yields the note "TK_PreviewRemark" and the code "1".
        put(QStringLiteral("ParlexMenuPrivilege"), m.id,
            {{QStringLiteral("menu_privilege_name"), key},
             {QStringLiteral("menu_privilege_note"), key + QStringLiteral("Remark")},
             {QStringLiteral("menu_privilege_order"), ++order},
             {QStringLiteral("menu_privilege_type"), m.type},
             {QStringLiteral("code"), QString::number(m.id)}});
    }
}
