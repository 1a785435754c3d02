/*
 * Resolves a list of ids to stored archive records and drops an id that leads to nothing instead
 * of failing the call.
 */
#include "platform/server/handlers/attendance/AttendanceArchiveLookup.h"

#include "platform/parlex/generated/ParlexPersons.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/attendance/AttendanceKinds.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpTypes.h"

#include <QSet>

ServerReply attendance_archive_lookup::getBatchArchives(PlatformServer &server,
                                                        const ServerCall &call)
{
    ParlexGetBatchArchivesRequestMessage req;
    // A longer list is refused whole, not cut, before the store is touched.
    if (!RecordJson::read(call.body, req) || req.archive_id_list.size() > size_t(kMaxIds))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    ParlexGetBatchArchivesResponseMessage resp;
    QSet<int> given;
    for (int id : req.archive_id_list) {
        // For 7, 7, -99999, 3 only 7 and 3 are looked up.
        if (id <= 0 || given.contains(id))
            continue;
        given.insert(id);
        QJsonObject o;
        if (!store.get(attendance_kinds::kArchive, id, o))
            continue;
        ParlexArchive a;
        // A record that does not parse is left out, so the reply may be shorter than the list.
        if (a.parse(o))
            resp.archives.push_back(a);
    }
    return RecordJson::reply(resp);
}
