/*
 * Builds up to three layouts, two for user 1 and one for user 2, and then a short login-to-logout
 * history for both. The channels of a layout are filtered through the user's CallerScope, so it
 * holds none that the role does not cover. Each id is taken from the store shortly before its
 * record is written, after the previous one is stored. The first failed write stops the steps
 * after it.
 */
#include "platform/server/store/seed/OperatorSeed.h"

#include "platform/parlex/generated/ParlexLayouts.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/LayoutHandlers.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QJsonArray>

namespace operator_seed {

using namespace store_kinds;

// Up to `count` channels the user's role covers, in id order.
QList<QJsonObject> channelsOf(PlatformServer &server, int userId, int count)
{
    const CallerScope scope(server, userId);
    QList<QJsonObject> out;
    for (const QJsonObject &c : server.store().all(kChannel)) {
        if (out.size() == count)
            break;
        if (scope.coversChannelId(c.value(QStringLiteral("id")).toInt()))
            out << c;
    }
    return out;
}

// windowCount caps the channels and is not stored; the calls in seed() pair it with divisionModel
// as 1 with 4, 2 with 9 and 3 with 16. A user whose role covers no channel gets no layout, which
// is not a failure.
bool addLayout(PlatformServer &server, int userId, const char *name, int divisionModel,
               int windowCount)
{
    const QList<QJsonObject> channels = channelsOf(server, userId, windowCount);
    if (channels.isEmpty())
        return true;
    ServerStore &store = server.store();
    const int id = store.nextId(kLayout);
    ParlexLayout layout;
    layout.set_id(id);
    layout.set_user_id(userId);
    layout.set_layout_name(name);
    layout.set_layout_note("");
    layout.set_polling_time(30);
    layout.set_layout_division_model(divisionModel);
    QJsonArray windows;
    int window = 0;
    // Windows are numbered from 1 without gaps; with fewer channels than windowCount the last
    // windows have no entry.
    for (const QJsonObject &c : channels)
        windows.append(QJsonObject {{QStringLiteral("channel_id"), c.value(QStringLiteral("id"))},
                                    {QStringLiteral("window_id"), ++window}});
    // Two records share one id: the layout and its window list. A failure of the first leaves the
    // second unwritten.
    return store.put(kLayout, id, layout.toJson()) &&
            store.put(
                    QString::fromLatin1(LayoutHandlers::WindowsKind), id,
                    QJsonObject {{QStringLiteral("id"), id}, {QStringLiteral("windows"), windows}});
}

bool addLogs(PlatformServer &server)
{
    // The option is an id from OperationLogSeed's table: 13 goes with "TK_AddDevice", 20 with
    // "TK_StartPlayback".
    struct Entry
    {
        int userId;
        int option;
        const char *note;
        int minutesAgo;
    };
    // Oldest first: the store keeps them in the order they were written.
    static const Entry entries[] = {
            {1, 1, "Log in", 3 * 24 * 60},
            {1, 13, "Add device[Camera 054]", 3 * 24 * 60 - 5},
            {1, 7, "Add user[operator]", 3 * 24 * 60 - 9},
            {1, 2, "Log out", 3 * 24 * 60 - 30},
            {2, 1, "Log in", 2 * 24 * 60},
            {2, 16, "Start live view[Camera 002]", 2 * 24 * 60 - 2},
            {2, 17, "Stop live view[Camera 002]", 2 * 24 * 60 - 40},
            {2, 20, "Start playback[Camera 003]", 2 * 24 * 60 - 42},
            {2, 21, "Stop playback[Camera 003]", 2 * 24 * 60 - 50},
            {2, 2, "Log out", 2 * 24 * 60 - 55},
            {1, 1, "Log in", 24 * 60},
            {1, 15, "Set channel[Camera 010]", 24 * 60 - 3},
            {1, 14, "Edit device[Camera 011]", 24 * 60 - 6},
            {1, 2, "Log out", 24 * 60 - 20},
    };
    ServerStore &store = server.store();
    const QDateTime now = QDateTime::currentDateTime();
    for (const Entry &e : entries) {
        ServerStore::Account account;
        // Entries of a user that is not there are passed over.
        if (!store.accountById(QStringLiteral("central"), e.userId, account))
            continue;
        ParlexLog log;
        log.set_user_name(account.name.toStdString());
        log.set_type_option_id(e.option);
        log.set_log_note(e.note);
        // One now for the whole loop keeps the gaps exact: 3 * 24 * 60 - 5 = 4315 minutes ago is
        // five minutes after the login at 4320.
        log.set_create_time(now.addSecs(-60 * e.minutesAgo)
                                    .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                    .toStdString());
        if (!store.put(kLog, store.nextId(kLog), log.toJson()))
            return false;
    }
    return true;
}

} // namespace operator_seed

bool OperatorSeed::seed(PlatformServer &server)
{
    using namespace operator_seed;
    return addLayout(server, 1, "Lobby and gates", 1, 4) &&
            addLayout(server, 1, "All cameras", 3, 16) &&
            addLayout(server, 2, "North region", 2, 9) && addLogs(server);
}
