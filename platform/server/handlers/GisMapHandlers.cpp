/*
 * Answers three requests that change maps and the channels placed on them, each in a free function
 * that install() binds to a request class name in the server's router. Input is checked against
 * the store before the first write, so a refusal by a check leaves the records as they were. Maps
 * and channels are linked by the channel's map_id, with 0 for no map, and a delete of maps also
 * updates the channels that pointed at them. A modify of a map replaces the whole record, while a
 * modify of a channel lays some fields over the stored one.
 */
#include "platform/server/handlers/GisMapHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonArray>
#include <QSet>

namespace gis_map_handlers {

// Both strings serve as store kinds and as the class names GenericHandler looks up for defaults
// and validation, so they have to match registered record classes.
const QString kMapKind = QStringLiteral("ParlexLocalMap");
const QString kMapChannelKind = QStringLiteral("ParlexChannel");

// The sent record over the class's defaults: a field the client left out or set back to its
// default is stored as that default, not kept from before.
QJsonObject sentRecord(const QJsonObject &sent)
{
    // The loop walks the defaults and not the sent keys, so a key the class lacks is dropped. Sent
    // {id: 7, local_map_name: "Hall", foo: 1} gives a record with id 7, that name, every other
    // field at its default and no foo.
    QJsonObject record = GenericHandler::defaultJson(kMapKind);
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (sent.contains(it.key()))
            it.value() = sent.value(it.key());
    }
    return record;
}

ServerReply modifyMap(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kMapKind))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    QJsonObject map = sentRecord(call.body.value(QStringLiteral("map")).toObject());
    const int id = map.value(QStringLiteral("id")).toInt();
    QJsonObject stored;
    // The stored record only proves that the map exists; none of its fields are carried over. A
    // missing or non-numeric id reads as 0 and is refused here.
    if (id <= 0 || !store.get(kMapKind, id, stored))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    const QString name = map.value(QStringLiteral("local_map_name")).toString();
    const int parent = map.value(QStringLiteral("parent_map_id")).toInt();
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. A name of
    // 20 units passes, one of 21 is refused.
    if (name.isEmpty() || name.size() > 20)
        return ServerReply::error(GisMapHandlers::kRefusedName);
    // The map itself is skipped by id, so saving it under its present name passes. The parent
    // compared is the sent one: moving map 5 "Hall" under parent 2 is refused when map 9 there is
    // already called "Hall".
    for (const QJsonObject &m : store.all(kMapKind)) {
        if (m.value(QStringLiteral("id")).toInt() != id &&
            m.value(QStringLiteral("parent_map_id")).toInt() == parent &&
            m.value(QStringLiteral("local_map_name")).toString() == name)
            return ServerReply::error(GisMapHandlers::kRefusedName);
    }
    if (!GenericHandler::isValidRecord(kMapKind, map))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!store.put(kMapKind, id, map))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyMapResponseMessage());
}

ServerReply deleteMaps(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kMapKind))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    // A set, so an id sent twice is removed once.
    QSet<int> ids;
    for (const QJsonValue &v : call.body.value(QStringLiteral("ids")).toArray())
        ids.insert(v.toInt());
    if (ids.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    for (int id : qAsConst(ids)) {
        if (!store.contains(kMapKind, id))
            return ServerReply::error(ZRP_ERR_NO_DATA);
    }
    const bool batch = store.transaction();
    bool ok = true;
    // The && skips the remaining removes once one has failed.
    for (int id : qAsConst(ids))
        ok = ok && store.remove(kMapKind, id);
    // The cameras of a deleted map are on no map any more.
    for (QJsonObject channel : store.all(kMapChannelKind)) {
        // Tested at the top of each pass because ok may already be false from the removes above,
        // or become false from a put in the pass before.
        if (!ok)
            break;
        if (!ids.contains(channel.value(QStringLiteral("map_id")).toInt()))
            continue;
        channel.insert(QStringLiteral("map_id"), 0);
        channel.insert(QStringLiteral("position"), QString());
        channel.insert(QStringLiteral("point1"), QString());
        channel.insert(QStringLiteral("point2"), QString());
        ok = store.put(kMapChannelKind, channel.value(QStringLiteral("id")).toInt(), channel);
    }
    // Only a transaction opened here is ended here. A failed commit turns ok false too, so the
    // request answers an error even when each single write succeeded.
    if (batch) {
        if (ok)
            ok = store.commit();
        else
            store.rollback();
    }
    if (!ok)
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexDelMapResponseMessage());
}

ServerReply modifyChannel(PlatformServer &server, const ServerCall &call)
{
    ParlexModifyChannelRequestMessage request;
    if (!RecordJson::read(call.body, request))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    QJsonObject channel;
    if (request.channel_id <= 0 || !store.get(kMapChannelKind, request.channel_id, channel))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // Map id 0 passes as "no map"; any other value, negative ones included, has to name a stored
    // map.
    if (request.map_id != 0 && !store.contains(kMapKind, request.map_id))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    channel.insert(QStringLiteral("map_id"), request.map_id);
    channel.insert(QStringLiteral("position"), QString::fromStdString(request.position));
    channel.insert(QStringLiteral("point1"), QString::fromStdString(request.point1));
    channel.insert(QStringLiteral("point2"), QString::fromStdString(request.point2));
    channel.insert(QStringLiteral("site"), QString::fromStdString(request.site));
    // An empty name counts as not sent and keeps the stored one, whereas an empty position, point
    // or site above does overwrite.
    if (!request.name.empty())
        channel.insert(QStringLiteral("channel_name"), QString::fromStdString(request.name));
    if (!GenericHandler::isValidRecord(kMapChannelKind, channel))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!store.put(kMapChannelKind, request.channel_id, channel))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyChannelResponseMessage());
}

} // namespace gis_map_handlers

void GisMapHandlers::install(PlatformServer &server)
{
    using namespace gis_map_handlers;
    // Each lambda copies this pointer, so the server has to outlive the handlers registered with
    // its router.
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexModifyMapRequestMessage"),
                        [s](const ServerCall &c) { return modifyMap(*s, c); });
    server.router().add(QStringLiteral("ParlexDelMapRequestMessage"),
                        [s](const ServerCall &c) { return deleteMaps(*s, c); });
    server.router().add(QStringLiteral("ParlexModifyChannelRequestMessage"),
                        [s](const ServerCall &c) { return modifyChannel(*s, c); });
}
