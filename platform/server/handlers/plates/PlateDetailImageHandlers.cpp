/*
 * Answers a detail request out of the picture path alone: PlatePictures tells the slot and the
 * plate picture from the scene's name, and the slot gives the rectangle. No store record is read.
 * A false return leaves the reply untouched, so the caller can go on with its own answer.
 */
#include "platform/server/handlers/plates/PlateDetailImageHandlers.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/plates/PlatePictures.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

bool PlateDetailImageHandlers::answerPlateScene(PlatformServer &server, const ServerCall &call,
                                                ServerReply *reply)
{
    ServerReply &r = *reply;
    QString raw = call.body.value(QStringLiteral("raw_image_url")).toString();
    int slot = 0;
    QString plate;
    if (!PlatePictures::sceneOf(raw, &slot, &plate))
        return false;
    // sceneOf strips slashes from its own copy only. Here they must go as well, because
    // QDir::filePath returns an absolute path unchanged instead of placing it under the files
    // directory.
    while (raw.startsWith(QLatin1Char('/')))
        raw.remove(0, 1);
    // The path does name a plate scene, so the call counts as answered even though the reply is an
    // error.
    if (!QFileInfo::exists(QDir(server.filesDir()).filePath(raw))) {
        r.code = ZRP_ERR_NO_DATA;
        return true;
    }
    // Same function as the drawing used, so the numbers fit the picture: slot 7 gives
    // "420-360-200-50".
    const QRect box = PlatePictures::plateRect(slot);
    const QString rect = QStringLiteral("%1-%2-%3-%4")
                                 .arg(box.x())
                                 .arg(box.y())
                                 .arg(box.width())
                                 .arg(box.height());
    r.className = GenericHandler::responseClassFor(call.className);
    // The defaults of the response class come first and the three plate fields are laid over them.
    r.body = GenericHandler::merge(GenericHandler::defaultJson(r.className),
                                   {{QStringLiteral("detail_image_list"),
                                     QJsonArray {QJsonObject {{QStringLiteral("url"), plate},
                                                              {QStringLiteral("rect"), rect}}}},
                                    {QStringLiteral("detail_image_picture_url"), plate},
                                    {QStringLiteral("detail_image_rectangle_text"), rect}});
    return true;
}
