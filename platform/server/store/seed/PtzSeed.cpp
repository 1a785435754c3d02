/*
 * Picks the channels of the speed domes whose device state is 1, stores presets and a tour for one
 * of them and extends the privileges in role record 3. The position in the list sorted by channel
 * id decides what a dome gets. With channels 4, 7 and 9, channel 7 gets the PTZ state and
 * privileges 1, 2 and 3, channel 9 gets privileges 1 and 2, and channel 4 gets nothing.
 */
#include "platform/server/store/seed/PtzSeed.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/PtzHandlers.h"
#include "platform/server/store/StoreKinds.h"

#include <QJsonArray>

namespace ptz_seed {

// Channels of the speed domes, in device order.
QList<int> domeChannels(ServerStore &store)
{
    QList<int> out;
    QVector<QJsonObject> channels = store.all(store_kinds::kChannel);
    // The positions in the result choose the domes later on, so the order must not depend on how
    // the store returns the channels.
    std::sort(channels.begin(), channels.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() < b.value(QStringLiteral("id")).toInt();
    });
    for (const QJsonObject &c : channels) {
        QJsonObject device;
        // A channel whose device is not found is skipped, as get() is tested before the device
        // fields are read.
        if (store.get(store_kinds::kDevice, c.value(QStringLiteral("device_id")).toInt(), device) &&
            device.value(QStringLiteral("device_type_id")).toInt() == PARLEX_DEVICE_SPEED_DOME &&
            device.value(QStringLiteral("device_state")).toInt() == 1)
            out.append(c.value(QStringLiteral("id")).toInt());
    }
    return out;
}

// Gives the operators the channel with the given privileges.
void grantOperators(QJsonObject &op, int channelId, const QJsonArray &kinds)
{
    // toArray() returns a copy, so the changed list has to be inserted into op again. The same
    // holds for the privileges object below.
    QJsonArray ids = op.value(QStringLiteral("channel_ids")).toArray();
    if (!ids.contains(channelId))
        ids.append(channelId);
    op.insert(QStringLiteral("channel_ids"), ids);
    QJsonObject given = op.value(QStringLiteral("channel_privilege_ids")).toObject();
    // The key is the channel id as text. Privileges the role already had for this channel are
    // replaced, not merged.
    given.insert(QString::number(channelId), kinds);
    op.insert(QStringLiteral("channel_privilege_ids"), given);
}

} // namespace ptz_seed

bool PtzSeed::seed(PlatformServer &server)
{
    using namespace ptz_seed;
    ServerStore &store = server.store();
    const QList<int> domes = domeChannels(store);
    if (domes.isEmpty())
        return true;
    bool ok = true;
    const QString kind = QString::fromLatin1(PtzHandlers::StateKind);
    // The first dome stays outside the operators' role, as the demo had it; the next two are
    // the operators' steerable dome and the one they only watch.
    const int first = domes.size() > 1 ? domes.at(1) : domes.first();
    const QJsonArray presets {QJsonObject {{QStringLiteral("flag"), 1},
                                           {QStringLiteral("preset_number"), 1},
                                           {QStringLiteral("name"), QStringLiteral("Gate")}},
                              QJsonObject {{QStringLiteral("flag"), 1},
                                           {QStringLiteral("preset_number"), 3},
                                           {QStringLiteral("name"), QStringLiteral("Car park")}}};
    auto point = [](int number, const char *name, int dwell) {
        return QJsonObject {{QStringLiteral("preset_number"), number},
                            {QStringLiteral("preset_name"), QString::fromLatin1(name)},
                            {QStringLiteral("dwell_time"), dwell},
                            {QStringLiteral("fourth_integer"), 0}};
    };
    // The points refer to presets by number, so 1 and 3 and their names have to match the presets
    // above.
    const QJsonArray tours {
            QJsonObject {{QStringLiteral("id"), 0},
                         {QStringLiteral("name"), QStringLiteral("Entrance round")},
                         {QStringLiteral("points"),
                          QJsonArray {point(1, "Gate", 10), point(3, "Car park", 15)}}}};
    // The PTZ state is stored under the channel id, not under an id of its own.
    ok = store.put(kind, first,
                   {{QStringLiteral("id"), first},
                    {QStringLiteral("presets"), presets},
                    {QStringLiteral("tours"), tours}}) &&
            ok;

    QJsonObject op;
    // The role is read, extended and written back whole, so that its other fields survive.
    store.get(store_kinds::kRolePrivileges, 3, op);
    if (domes.size() > 1)
        grantOperators(op, first, QJsonArray {1, 2, 3});
    if (domes.size() > 2)
        grantOperators(op, domes.at(2), QJsonArray {1, 2});
    // Sets the id explicitly, as op starts out as an empty object.
    op.insert(QStringLiteral("id"), 3);
    // put() comes first so that the role is written even if the PTZ state was not.
    return store.put(store_kinds::kRolePrivileges, 3, op) && ok;
}
