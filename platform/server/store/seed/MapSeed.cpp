/*
 * Writes the world map's record, then spreads the camera channels over the two maps. Channels are
 * first split by channel type; face and plate cameras open the world map's grid, other cameras
 * fill it up to 16 places, and the next six go to the site plan. A channel record holds a single
 * map_id, so the second loop starts behind the cameras the first one used. A failed write makes
 * the result false but does not stop the rest.
 */
#include "platform/server/store/seed/MapSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/GenericHandler.h"

#include <QJsonObject>
#include <QPoint>
#include <QPointF>
#include <QVector>

namespace map_seed {

const QString kMapKind = QStringLiteral("ParlexLocalMap");
const QString kMapChannelKind = QStringLiteral("ParlexChannel");

QString pointText(const QPoint &p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

QString positionText(const QPointF &p)
{
    return QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 6).arg(p.y(), 0, 'f', 6);
}

// Works on its own copy of the channel, so the caller's list stays unchanged, and stores the whole
// record under its own id. The two points stay "0,0" on the world map.
bool place(ServerStore &store, QJsonObject channel, int mapId, const QString &position,
           const QString &point1 = QStringLiteral("0,0"),
           const QString &point2 = QStringLiteral("0,0"))
{
    channel.insert(QStringLiteral("map_id"), mapId);
    channel.insert(QStringLiteral("position"), position);
    channel.insert(QStringLiteral("point1"), point1);
    channel.insert(QStringLiteral("point2"), point2);
    return store.put(kMapChannelKind, channel.value(QStringLiteral("id")).toInt(), channel);
}

} // namespace map_seed

bool MapSeed::seed(PlatformServer &server)
{
    using namespace map_seed;
    ServerStore &store = server.store();
    // The world map, opening over the demo cameras.
    QJsonObject world = GenericHandler::defaultJson(kMapKind);
    world.insert(QStringLiteral("id"), kWorldMapId);
    world.insert(QStringLiteral("local_map_name"), QStringLiteral("WorldMap"));
    world.insert(QStringLiteral("local_map_code"), QStringLiteral("001"));
    world.insert(QStringLiteral("local_map_type"), 1);
    world.insert(QStringLiteral("local_map_note"), QStringLiteral("this is gis map"));
    world.insert(QStringLiteral("local_map_postion_x"), kWorldLongitude);
    world.insert(QStringLiteral("local_map_position_y"), kWorldLatitude);
    world.insert(QStringLiteral("local_map_zoomlevel"), kWorldZoom);
    world.insert(QStringLiteral("parent_map_id"), kWorldMapId);
    bool ok = store.put(kMapKind, kWorldMapId, world);

    // The cameras: single-camera channels, in id order.
    QVector<QJsonObject> cameras;
    QVector<QJsonObject> faceAndPlate;
    for (const QJsonObject &c : store.all(kMapChannelKind)) {
        const int type = c.value(QStringLiteral("channel_type_id")).toInt();
        // Types in neither list, such as 18, get no place on a map.
        if (type == 15 || type == 16)
            faceAndPlate << c;
        else if (type == 1 || type == 4 || type == 6 || type == 9 || type == 14)
            cameras << c;
    }
    // On the world map: a grid around its centre, far enough apart to show one by one from
    // zoom level 14 on, the face and plate cameras first.
    QVector<QJsonObject> onWorld = faceAndPlate;
    for (int i = 0; i < cameras.size() && onWorld.size() < 16; ++i)
        onWorld << cameras.at(i);
    for (int i = 0; i < onWorld.size(); ++i) {
        // Four columns, rows going south: i = 5 is column 1, row 1, hence 116.3235, 39.9075.
        // Sixteen places are centred on kWorldLongitude and kWorldLatitude.
        const QPointF at(116.3155 + (i % 4) * 0.008, 39.9125 - (i / 4) * 0.005);
        ok = place(store, onWorld.at(i), kWorldMapId, positionText(at)) && ok;
    }
    // On the site plan (1600 x 1000, positions from its centre): six cameras at the corners of
    // the buildings, each looking at one.
    struct Spot
    {
        QPoint at;
        QPoint first;
        QPoint second;
    };
    static const Spot spots[] = {
            {{-700, -420}, {-580, -330}, {-560, -380}}, {{-130, -420}, {-40, -300}, {20, -360}},
            {{350, -420}, {460, -310}, {490, -370}},    {{-700, 400}, {-560, 330}, {-600, 280}},
            {{-130, 400}, {-20, 320}, {-60, 270}},      {{700, 400}, {560, 330}, {600, 280}}};
    int spot = 0;
    // With 4 face and plate cameras and 16 places taken, 12 of the others are used, so this starts
    // at index 12. Too few cameras leave spots empty.
    for (int i = int(onWorld.size()) - int(faceAndPlate.size()); i < cameras.size() && spot < 6;
         ++i, ++spot) {
        const Spot &s = spots[spot];
        ok = place(store, cameras.at(i), kSitePlanId, positionText(QPointF(s.at)),
                   pointText(s.first), pointText(s.second)) &&
                ok;
    }
    return ok;
}
