/*
 * Turns checked rows into camera stops through two lookups supplied by the caller, and either
 * completes both outputs or empties them.
 */
#include "pages/plates/search/PlateTrackBuilder.h"

#include "gis/maptools/MapPointText.h"

bool PlateTrackBuilder::buildStops(const QList<Row> &rows, const ChannelLookup &channelOf,
                                   const MapLookup &mapOf, QList<TrackStop> &stops,
                                   QMap<int, QString> &channelMaps)
{
    stops.clear();
    channelMaps.clear();
    for (const Row &row : rows) {
        const ParlexChannel *channel = channelOf(row.channelUid);
        if (!channel)
            continue;
        QString file;
        // One unheld map abandons the whole track, so stops already gathered are cleared and the
        // caller never gets half a route.
        if (!mapOf(channel->get_map_id(), file)) {
            stops.clear();
            channelMaps.clear();
            return false;
        }
        TrackStop stop;
        stop.point.channelId = channel->get_id();
        stop.point.name = QString::fromStdString(channel->get_channel_name());
        stop.point.position = positionToPoint(QString::fromStdString(channel->get_position()));
        stop.point.point1 = stringToPoint(QString::fromStdString(channel->get_point1()));
        stop.point.point2 = stringToPoint(QString::fromStdString(channel->get_point2()));
        stop.mapFile = file;
        stop.picture = row.picture;
        // Two rows of one camera give two stops but a single entry here, keyed by channel id.
        channelMaps.insert(stop.point.channelId, file);
        stops << stop;
    }
    return true;
}
