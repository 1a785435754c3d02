/*
 * Writes the log's two lookup tables first, then the log entries that refer to them by option id.
 * Entries go through putLog, with ids counted up in one variable that the two entry writers share,
 * starting from the store's next id. Accounts are looked up by user id, and a missing one means
 * its entries are left out rather than an error. The first failed write ends the run with false.
 */
#include "platform/server/store/seed/OperationLogSeed.h"

#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QSettings>

namespace oplog_seed {

using namespace store_kinds;

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// A log entry stores the id; type is a place in kTypes counted from 1, so type 3 is
// "TK_ConfigLog".
struct Option
{
    int id;
    int type;
    const char *key;
};

// The options the clients write, by the ids they use, each under its type.
const Option kOptions[] = {
        {1, 1, "TK_Login"},
        {2, 1, "TK_Logout"},
        {3, 2, "TK_DeleteGroup"},
        {4, 2, "TK_AddGroup"},
        {5, 2, "TK_SetGroup"},
        {6, 2, "TK_DeleteUser"},
        {7, 2, "TK_AddUser"},
        {8, 2, "TK_UserEdit"},
        {9, 2, "TK_DeleteRole"},
        {10, 2, "TK_AddRole"},
        {11, 2, "TK_RoleEdit"},
        {12, 3, "TK_DeleteDev"},
        {13, 3, "TK_AddDevice"},
        {14, 3, "TK_ModifyDevice"},
        {15, 3, "TK_SetChannel"},
        {16, 4, "TK_StartPreview"},
        {17, 4, "TK_StopPreview"},
        {20, 4, "TK_StartPlayback"},
        {21, 4, "TK_StopPlayback"},
        {22, 3, "TK_CentralManagementUnit"},
        {23, 3, "TK_MediaDistributionUnit"},
        {25, 3, "TK_IntelligentAnalysisUnit"},
        {26, 5, "TK_MobileAdd"},
        {27, 5, "TK_MobileDel"},
        {28, 5, "TK_MobileUpdate"},
        {29, 5, "TK_MobileOther"},
        {30, 6, "TK_AddInfo"},
        {31, 6, "TK_DeleteInfo"},
        {32, 6, "TK_UpdateInfo"},
        {33, 6, "TK_OtherInfo"},
        {34, 2, "TK_LogBackupData"},
        {35, 2, "TK_LogRestoreData"},
        {36, 2, "TK_LogProcessAlarm"},
};

// Position decides the id: seedTables stores entry 0 as type 1. Reordering these would move the
// options above to other types.
const char *const kTypes[] = {"TK_LoginLog", "TK_OperationLog", "TK_ConfigLog",
                              "TK_VideoLog", "TK_MobileLog",    "TK_AnalysisLog"};

bool seedTables(ServerStore &store)
{
    for (int i = 0; i < int(sizeof(kTypes) / sizeof(kTypes[0])); ++i) {
        ParlexLogType type;
        type.set_type_id(i + 1);
        type.set_type_name(kTypes[i]);
        if (!store.put(QStringLiteral("ParlexLogType"), i + 1, type.toJson()))
            return false;
    }
    for (const Option &o : kOptions) {
        ParlexLogTypeOption option;
        option.set_option_id(o.id);
        option.set_option_type_id(o.type);
        option.set_option_name(o.key);
        if (!store.put(QStringLiteral("ParlexLogTypeOption"), o.id, option.toJson()))
            return false;
    }
    return true;
}

bool putLog(ServerStore &store, int id, const QString &user, int option, const QString &note,
            const QDateTime &time)
{
    ParlexLog log;
    log.set_user_name(user.toStdString());
    log.set_type_option_id(option);
    log.set_log_note(note.toStdString());
    log.set_create_time(time.toString(kTimeFormat).toStdString());
    return store.put(kLog, id, log.toJson());
}

// An empty name stands for "no such account"; both callers test for it.
QString userName(ServerStore &store, int userId)
{
    ServerStore::Account account;
    return store.accountById(QStringLiteral("central"), userId, account) ? account.name : QString();
}

// The administrator's organization changes of the last days, oldest first.
bool seedHistory(ServerStore &store, int &nextId)
{
    const QString admin = userName(store, 1);
    if (admin.isEmpty())
        return true;
    // Minutes before now, in falling order: 5 * 24 * 60 - 4 is four minutes after the entry above
    // it.
    static const struct
    {
        int option;
        const char *note;
        int minutesAgo;
    } entries[] = {
            {4, "Add organization[Depot]", 5 * 24 * 60},
            {5, "Edit organization[North site 1]", 5 * 24 * 60 - 4},
            {3, "Delete organization[Depot]", 5 * 24 * 60 - 9},
            {11, "Edit role[Operators]", 4 * 24 * 60},
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto &e : entries)
        if (!putLog(store, nextId++, admin, e.option, QString::fromLatin1(e.note),
                    now.addSecs(-60 * e.minutesAgo)))
            return false;
    return true;
}

// `count` entries spread over the last 90 days, of both seeded users, oldest first.
bool seedGenerated(ServerStore &store, int &nextId, int count)
{
    const QString users[] = {userName(store, 1), userName(store, 2)};
    const int optionCount = int(sizeof(kOptions) / sizeof(kOptions[0]));
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 span = 90LL * 24 * 3600;
    for (int i = 0; i < count; ++i) {
        const QString &user = users[i % 2];
        // The step is skipped but i moves on, so the other user's times stay the same and no id is
        // used up.
        if (user.isEmpty())
            continue;
        // There are 33 options and 7 shares no factor with 33, so 33 steps in a row visit each
        // option once. Since 33 is odd, 66 steps give both users every option. For i = 5, 35 % 33
        // = 2 picks the third row.
        const Option &o = kOptions[(i * 7) % optionCount];
        const QString note = QStringLiteral("%1[Camera %2]")
                                     .arg(QLatin1String(o.key))
                                     .arg(i % 500, 3, 10, QLatin1Char('0'));
        // Runs from 90 days ago towards now: with count 4 the entries lie 90, 67.5, 45 and 22.5
        // days back. The product needs 64 bits, as 7,776,000 seconds times a large i passes the
        // 32-bit range.
        const qint64 ago = span - (span * qint64(i)) / qMax(1, count);
        if (!putLog(store, nextId++, user, o.id, note, now.addSecs(-ago)))
            return false;
    }
    return true;
}

} // namespace oplog_seed

bool OperationLogSeed::seed(PlatformServer &server)
{
    using namespace oplog_seed;
    ServerStore &store = server.store();
    if (!seedTables(store))
        return false;
    int nextId = store.nextId(kLog);
    const int generated =
            qBound(0, server.settings().value(QStringLiteral("Seed/LogEntries"), 0).toInt(),
                   MaxGeneratedEntries);
    // seedHistory continues with the ids that follow those of seedGenerated.
    return seedGenerated(store, nextId, generated) && seedHistory(store, nextId);
}
