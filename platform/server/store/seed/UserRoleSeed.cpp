#include "platform/server/store/seed/UserRoleSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/StoreKinds.h"

#include <QJsonArray>

namespace user_role_seed {

const QString kLibrary = QStringLiteral("ParlexArchiveGroup");

QJsonObject entry(int libraryId, int mask)
{
    return {{QStringLiteral("person_group_id"), libraryId},
            {QStringLiteral("privilege_mask"), mask}};
}

} // namespace user_role_seed

bool UserRoleSeed::seed(PlatformServer &server)
{
    using namespace user_role_seed;
    using namespace store_kinds;
    ServerStore &store = server.store();
    bool ok = true;

    // The temporary library: View and Edit only.
    const int temp = store.nextId(kLibrary);
    ok = store.put(kLibrary, temp,
                   {{QStringLiteral("id"), temp},
                    {QStringLiteral("parent_id"), temp},
                    {QStringLiteral("code"), QStringLiteral("003")},
                    {QStringLiteral("group_name"), QStringLiteral("TK_TempLib")},
                    {QStringLiteral("archive_group_privilege"), 12},
                    {QStringLiteral("archive_group_type"), 3}}) &&
            ok;

    // Operators: view the staff library, view and add visitors, view the temporary library
    // and the allowed plates; preview and playback on their channels, PTZ on the first few.
    QJsonObject op;
    store.get(kRolePrivileges, 3, op);
    QJsonObject kinds;
    int n = 0;
    for (const QJsonValue &v : op.value(QStringLiteral("channel_ids")).toArray()) {
        QJsonArray list {1, 2};
        if (n++ < 4)
            list.append(3);
        kinds.insert(QString::number(v.toInt()), list);
    }
    op.insert(QStringLiteral("id"), 3);
    op.insert(QStringLiteral("channel_privilege_ids"), kinds);
    QJsonArray libraries {entry(1, 8), entry(2, 8), entry(3, 9), entry(temp, 8)};
    for (const QJsonObject &l : store.all(kLibrary))
        if (l.value(QStringLiteral("archive_group_type")).toInt() == 2 &&
            l.value(QStringLiteral("code")).toString() == QLatin1String("001001"))
            libraries.append(entry(l.value(QStringLiteral("id")).toInt(), 8));
    op.insert(QStringLiteral("person_groups"), libraries);
    return store.put(kRolePrivileges, 3, op) && ok;
}
