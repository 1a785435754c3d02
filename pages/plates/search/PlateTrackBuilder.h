#pragma once

#include "gis/track/TrackPoint.h"
#include "platform/parlex/generated/ParlexDevices.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// The behaviour track of checked plate search rows: one camera stop per row, in row order,
// on the map the camera is placed on. The stops are cut into map segments by
// buildTrackSegments.
class PlateTrackBuilder
{
public:
    // A checked row: the camera's channel uid and the row's plate picture.
    struct Row
    {
        QString channelUid;
        QString picture;
    };
    using ChannelLookup = std::function<const ParlexChannel *(const QString &uid)>;
    // The local picture of a map; false when the map is not held.
    using MapLookup = std::function<bool(int mapId, QString &file)>;

    // Stops of the rows whose camera the client knows (others are left out) and the map file
    // of each camera. False when a known camera lies on no held map: the track is abandoned.
    static bool buildStops(const QList<Row> &rows, const ChannelLookup &channelOf,
                           const MapLookup &mapOf, QList<TrackStop> &stops,
                           QMap<int, QString> &channelMaps);
};
