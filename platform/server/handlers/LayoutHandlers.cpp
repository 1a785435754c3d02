/*
 * Keeps the window layouts of each user: add, modify, delete and list, all limited to layouts
 * whose user_id is that of the calling session. A layout is stored as two records under one id,
 * the layout itself and its list of window entries, and both are written or removed through one
 * StoreBatch so that they stay together. Add and modify share their steps: the name check,
 * checkedWindows(), layoutRecord() and store(). Whether the caller's role covers a channel is
 * tested when windows are saved and again when they are listed, because the answer may differ by
 * then.
 */
#include "platform/server/handlers/LayoutHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexLayouts.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QHash>
#include <QJsonArray>

const char *const LayoutHandlers::WindowsKind = "LayoutWindows";

namespace layout_handlers {

using namespace store_kinds;

QString windowsKind()
{
    return QString::fromLatin1(LayoutHandlers::WindowsKind);
}

// A record without a user_id reads as user 0.
bool ownedBy(const QJsonObject &layout, int userId)
{
    return layout.value(QStringLiteral("user_id")).toInt() == userId;
}

// True when another layout of the user (not `exceptId`) has the name.
bool nameTaken(ServerStore &store, int userId, const QString &name, int exceptId)
{
    // Names need to be unique per user only, so two users may each have a "Desk". The comparison
    // is case-sensitive: "Desk" and "desk" can stand side by side.
    for (const QJsonObject &l : store.all(kLayout))
        if (ownedBy(l, userId) && l.value(QStringLiteral("id")).toInt() != exceptId &&
            l.value(QStringLiteral("layout_name")).toString() == name)
            return true;
    return false;
}

// The window entries a request carries, checked: each names a channel the caller's role covers
// (or none: an empty window) and a positive window id. A window that tours several channels
// comes as several entries with the same window id, in tour order (at most
// MaxChannelsPerWindow); at most MaxWindows windows.
int checkedWindows(PlatformServer &server, const ServerCall &call,
                   const ParlexAddLayoutRequestMessage &req, QJsonArray &out)
{
    const CallerScope scope(server, *call.session);
    QHash<int, int> perWindow;
    for (const ParlexLayoutChannel &c : req.channels) {
        if (c.window_id <= 0)
            return ZRP_ERR_INVALID_PARAM;
        // The first entry of a window creates its counter at 0, so perWindow.size() in the test
        // below already includes the current window. Entries for windows 1, 1, 2 end with counts 2
        // and 1 and a size of 2.
        int &count = perWindow[c.window_id];
        if (++count > LayoutHandlers::MaxChannelsPerWindow ||
            perWindow.size() > LayoutHandlers::MaxWindows)
            return ZRP_ERR_INVALID_PARAM;
        if (c.channel_id > 0) {
            // Existence is asked before coverage, which gives an unknown channel a different code
            // from one outside the caller's role.
            if (!server.store().contains(kChannel, c.channel_id))
                return ZRP_ERR_INVALID_PARAM;
            if (!scope.coversChannelId(c.channel_id))
                return ZRP_ERR_NO_PRIVILEGE;
        }
        // A negative channel id is stored as 0, so an empty window has one stored form. Entries
        // are appended in request order, which is what preserves the tour order. After an error
        // return the array may hold the entries accepted so far, and the callers then drop it.
        out.append(QJsonObject {{QStringLiteral("channel_id"), qMax(0, c.channel_id)},
                                {QStringLiteral("window_id"), c.window_id}});
    }
    return ZRP_OK;
}

// The id and owner passed in replace whatever the client put in the layout, so the record's own id
// agrees with its store key and its owner is the session's user.
QJsonObject layoutRecord(const ParlexLayout &l, int id, int userId)
{
    ParlexLayout rec = l;
    rec.set_id(id);
    rec.set_user_id(userId);
    return rec.toJson();
}

// Writes the layout and its windows in one transaction.
bool store(ServerStore &store, int id, const QJsonObject &layout, const QJsonArray &windows)
{
    // The windows are put only if the layout was. The results of the puts are not returned
    // themselves; the caller learns the outcome from commit() alone.
    StoreBatch batch(store);
    if (batch.put(kLayout, id, layout))
        batch.put(windowsKind(), id,
                  QJsonObject {{QStringLiteral("id"), id}, {QStringLiteral("windows"), windows}});
    return batch.commit();
}

ServerReply addLayout(PlatformServer &server, const ServerCall &call)
{
    ParlexAddLayoutRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int userId = call.session->userId();
    // Trimming comes before the empty test, so a name made only of spaces is refused.
    const QString name = QString::fromStdString(req.layout.get_layout_name()).trimmed();
    if (name.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonArray windows;
    // Windows are checked before the name here, while a modify checks the name first; a request
    // wrong in both ways gets a different answer from each.
    const int code = checkedWindows(server, call, req, windows);
    if (code != ZRP_OK)
        return ServerReply::error(code);
    ParlexAddLayoutResponseMessage resp;
    ServerStore &st = server.store();
    // A new layout has no record of its own to leave out of the search, hence -1.
    if (nameTaken(st, userId, name, -1)) {
        // The platform's answer to a taken name: the code in place of the new id.
        resp.id = LayoutHandlers::LayoutNameTaken;
        return RecordJson::reply(resp);
    }
    // The id is drawn only after the checks have passed, and it keys both the layout and its
    // windows.
    const int id = st.nextId(kLayout);
    if (!store(st, id, layoutRecord(req.layout, id, userId), windows))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    resp.id = id;
    return RecordJson::reply(resp);
}

ServerReply modifyLayout(PlatformServer &server, const ServerCall &call)
{
    ParlexModifyLayoutRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int userId = call.session->userId();
    // The id inside the layout wins, and layout_id is used only when that one is not positive: 0
    // and 12 give 12, 4 and 12 give 4.
    const int id = req.layout.get_id() > 0 ? req.layout.get_id() : req.layout_id;
    ServerStore &st = server.store();
    // Read only to check existence and ownership. The new record is built from the request, so
    // fields and windows left out of it are not kept from before.
    QJsonObject stored;
    // Another user's layout is as absent as one that does not exist.
    if (id <= 0 || !st.get(kLayout, id, stored) || !ownedBy(stored, userId))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    const QString name = QString::fromStdString(req.layout.get_layout_name()).trimmed();
    if (name.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The layout's own id is excluded, so saving under an unchanged name passes. Unlike an add,
    // the refusal is sent as the error code of the reply.
    if (nameTaken(st, userId, name, id))
        return ServerReply::error(LayoutHandlers::LayoutNameTaken);
    QJsonArray windows;
    const int code = checkedWindows(server, call, req, windows);
    if (code != ZRP_OK)
        return ServerReply::error(code);
    if (!store(st, id, layoutRecord(req.layout, id, userId), windows))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyLayoutResponseMessage());
}

ServerReply deleteLayouts(PlatformServer &server, const ServerCall &call)
{
    ParlexDelLayoutRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int userId = call.session->userId();
    // Deleting nothing is no work done.
    if (req.getIDList().empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // This pass only reads; the batch is opened after every id has been accepted.
    ServerStore &st = server.store();
    // All of them or none: every layout named must be the caller's.
    for (int id : req.getIDList()) {
        QJsonObject stored;
        if (id <= 0 || !st.get(kLayout, id, stored) || !ownedBy(stored, userId))
            return ServerReply::error(ZRP_ERR_NO_DATA);
    }
    StoreBatch batch(st);
    // A layout may have no windows record, which is why that removal is conditional. The first
    // failure ends the loop and commit() below decides the answer.
    for (int id : req.getIDList())
        if (!batch.remove(kLayout, id) || !batch.removeIfStored(windowsKind(), id))
            break;
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexDelLayoutResponseMessage());
}

ServerReply listLayouts(PlatformServer &server, const ServerCall &call)
{
    const int userId = call.session->userId();
    ServerStore &st = server.store();
    const CallerScope scope(server, *call.session);
    // Channel uids are gathered once, which spares a store lookup for each window entry of each
    // layout.
    QHash<int, QString> uids;
    for (const QJsonObject &c : st.all(kChannel))
        uids.insert(c.value(QStringLiteral("id")).toInt(),
                    c.value(QStringLiteral("channel_uid")).toString());
    ParlexGetLayoutResponseMessage resp;
    for (const QJsonObject &l : st.all(kLayout)) {
        if (!ownedBy(l, userId))
            continue;
        ParlexLayout layout;
        // A stored layout that does not read back is left out, and the rest of the list is still
        // answered.
        if (!RecordJson::read(l, layout))
            continue;
        resp.addLayout(layout);
        QJsonObject stored;
        // The result is not tested: an object without "windows" gives an empty array, and the
        // layout is then listed with no entries.
        st.get(windowsKind(), layout.get_id(), stored);
        std::vector<ParlexLayoutChannel> entries;
        for (const QJsonValue &v : stored.value(QStringLiteral("windows")).toArray()) {
            const QJsonObject w = v.toObject();
            ParlexLayoutChannel e;
            e.layout_id = layout.get_id();
            e.channel_id = w.value(QStringLiteral("channel_id")).toInt();
            e.window_id = w.value(QStringLiteral("window_id")).toInt();
            // A channel the role no longer covers (or that is gone) shows as an empty window.
            if (e.channel_id > 0 && scope.coversChannelId(e.channel_id))
                e.channel_uid = uids.value(e.channel_id).toStdString();
            // Stored order is kept, so a window touring channels 5 and then 9 is answered in that
            // order.
            entries.push_back(e);
        }
        resp.setChannel(layout.get_id(), entries);
    }
    return RecordJson::reply(resp);
}

} // namespace layout_handlers

void LayoutHandlers::install(PlatformServer &server)
{
    using namespace layout_handlers;
    // The handlers keep this pointer beyond install(), so the server must live as long as they can
    // be called.
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexAddLayoutRequestMessage"),
          [s](const ServerCall &c) { return addLayout(*s, c); });
    r.add(QStringLiteral("ParlexModifyLayoutRequestMessage"),
          [s](const ServerCall &c) { return modifyLayout(*s, c); });
    r.add(QStringLiteral("ParlexDelLayoutRequestMessage"),
          [s](const ServerCall &c) { return deleteLayouts(*s, c); });
    r.add(QStringLiteral("ParlexGetLayoutRequestMessage"),
          [s](const ServerCall &c) { return listLayouts(*s, c); });
}
