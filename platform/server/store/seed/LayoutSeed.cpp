/*
 * Gives users 1 and 2 two 2 x 2 layouts each, a still one and a touring one, built from channels
 * their role covers. seedUser collects the channels and addLayout writes each layout as two
 * records under one id, the layout and its window list. Channels must be stored before this runs.
 */
#include "platform/server/store/seed/LayoutSeed.h"

#include "platform/parlex/generated/ParlexLayouts.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/LayoutHandlers.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"

#include <QJsonArray>
#include <QVector>

namespace layout_seed {

using namespace store_kinds;

// Split mode of a 2 x 2 grid.
constexpr int kQuadMode = 1;
// Polling code of a 10 s dwell.
constexpr int kTenSeconds = 2;

// Ids of up to `count` channels the user's role covers, in id order.
QVector<int> channelsOf(PlatformServer &server, int userId, int count)
{
    const CallerScope scope(server, userId);
    QVector<int> out;
    for (const QJsonObject &c : server.store().all(kChannel)) {
        // Tested before adding, so the list never exceeds `count`.
        if (out.size() == count)
            break;
        const int id = c.value(QStringLiteral("id")).toInt();
        if (scope.coversChannelId(id))
            out << id;
    }
    return out;
}

// `entries` are (window id, channel id) in tour order.
bool addLayout(PlatformServer &server, int userId, const char *name, int pollingCode,
               const QVector<QPair<int, int>> &entries)
{
    ServerStore &store = server.store();
    const int id = store.nextId(kLayout);
    ParlexLayout layout;
    layout.set_id(id);
    layout.set_user_id(userId);
    layout.set_layout_name(name);
    layout.set_layout_note("");
    layout.set_polling_time(pollingCode);
    layout.set_layout_division_model(kQuadMode);
    QJsonArray windows;
    for (const auto &e : entries)
        windows.append(QJsonObject {{QStringLiteral("channel_id"), e.second},
                                    {QStringLiteral("window_id"), e.first}});
    // The shared id ties the window list to its layout; the list is written only once the layout
    // itself is stored.
    return store.put(kLayout, id, layout.toJson()) &&
            store.put(
                    QString::fromLatin1(LayoutHandlers::WindowsKind), id,
                    QJsonObject {{QStringLiteral("id"), id}, {QStringLiteral("windows"), windows}});
}

bool seedUser(PlatformServer &server, int userId)
{
    const QVector<int> ch = channelsOf(server, userId, 6);
    // The tour uses ch[5], so a user with fewer than six channels gets neither layout, which
    // counts as success.
    if (ch.size() < 6)
        return true;
    // Window 1 appears three times in the tour, with ch[0], ch[4] and ch[5] in turn; the other
    // windows keep one channel.
    return addLayout(server, userId, "Quad view", 0,
                     {{1, ch[0]}, {2, ch[1]}, {3, ch[2]}, {4, ch[3]}}) &&
            addLayout(server, userId, "Entrance tour", kTenSeconds,
                      {{1, ch[0]}, {1, ch[4]}, {1, ch[5]}, {2, ch[1]}, {3, ch[2]}, {4, ch[3]}});
}

} // namespace layout_seed

bool LayoutSeed::seed(PlatformServer &server)
{
    using namespace layout_seed;
    // A failed write for user 1 ends the seeding before user 2.
    return seedUser(server, 1) && seedUser(server, 2);
}
