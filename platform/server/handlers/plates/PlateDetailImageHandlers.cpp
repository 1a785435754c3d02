#include "platform/server/handlers/plates/PlateDetailImageHandlers.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/plates/PlatePictures.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace plate_detail_image_handlers {

ServerReply detailImage(PlatformServer &server, const ServerCall &call)
{
    ServerReply r;
    const QString raw = call.body.value(QStringLiteral("raw_image_url")).toString();
    const int slot = PlatePictures::slotOfScene(raw);
    if (slot < 0 || !QFileInfo::exists(QDir(server.filesDir()).filePath(raw))) {
        r.code = ZRP_ERR_NO_DATA;
        return r;
    }
    const QRect box = PlatePictures::plateRect(slot);
    const QString rect = QStringLiteral("%1-%2-%3-%4")
                                 .arg(box.x())
                                 .arg(box.y())
                                 .arg(box.width())
                                 .arg(box.height());
    const QString plate = PlatePictures::platePath(slot);
    r.className = GenericHandler::responseClassFor(call.className);
    r.body = GenericHandler::merge(GenericHandler::defaultJson(r.className),
                                   {{QStringLiteral("detail_image_list"),
                                     QJsonArray {QJsonObject {{QStringLiteral("url"), plate},
                                                              {QStringLiteral("rect"), rect}}}},
                                    {QStringLiteral("detail_image_picture_url"), plate},
                                    {QStringLiteral("detail_image_rectangle_text"), rect}});
    return r;
}

} // namespace plate_detail_image_handlers

void PlateDetailImageHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    server.router().add(
            QStringLiteral("ParlexGetDetailImageInfoRequestMessage"),
            [s](const ServerCall &c) { return plate_detail_image_handlers::detailImage(*s, c); });
}
