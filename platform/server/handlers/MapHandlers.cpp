#include "platform/server/handlers/MapHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/zrp/ZrpTypes.h"

namespace {

const QString kMap = QStringLiteral("ParlexLocalMap");

ServerReply addMap(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kMap))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    const QJsonObject sent = call.body.value(QStringLiteral("map")).toObject();
    QJsonObject map = GenericHandler::mergeSent(kMap, QJsonObject(), sent);
    const QString name = map.value(QStringLiteral("local_map_name")).toString();
    const int parent = map.value(QStringLiteral("parent_map_id")).toInt();
    ParlexAddMapResponseMessage resp;
    bool refused = name.isEmpty() || name.size() > 20;
    for (const QJsonObject &m : store.all(kMap))
        refused = refused ||
                (m.value(QStringLiteral("parent_map_id")).toInt() == parent &&
                 m.value(QStringLiteral("local_map_name")).toString() == name);
    if (refused) {
        resp.id = MapHandlers::kRefusedId;
    } else {
        const int id = store.nextId(kMap);
        map.insert(QStringLiteral("id"), id);
        if (!GenericHandler::isValidRecord(kMap, map))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        if (!store.put(kMap, id, map))
            return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
        resp.id = id;
    }
    return RecordJson::reply(resp);
}

} // namespace

void MapHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexAddMapRequestMessage"),
                        [s](const ServerCall &c) { return addMap(*s, c); });
}
