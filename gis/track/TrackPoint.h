#pragma once

#include "gis/view/GisMapEntries.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// One camera stop of a replayed track: the channel id, its name, its position on its map
// (picture coordinates, or longitude and latitude on the tile map) and its two direction
// points. The same record places a camera item on the canvas.
using TrackPoint = GisCameraEntry;

// A snapshot of a track in time order: its camera stop, the map file the camera lies on (empty:
// the tile map) and the picture to show there.
struct TrackStop
{
    TrackPoint point;
    QString mapFile;
    QString picture;
};

/// A position text "x,y" (two numbers separated by a comma); (0,0) when it has fewer parts.
QPointF positionToPoint(const QString &text);

/// The points of one leg from `a` to `b` in `steps` steps: steps + 1 points, both ends
/// included, each coordinate truncated towards zero.
QList<QPointF> trackLegPoints(const QPointF &a, const QPointF &b, int steps);

/// The replay points of a segment: the legs between consecutive positions, (N-1) x (s+1)
/// points for N positions; the one position for N = 1.
QList<QPointF> trackReplayPoints(const QList<QPointF> &positions, int steps);

/// Cuts the stops into segments of consecutive stops on one map. A stop of the same camera as
/// the one before is left out; each segment's picture list holds, per point, the latest
/// picture of that camera among the stops.
void buildTrackSegments(const QList<TrackStop> &stops, QList<QList<TrackPoint>> &segments,
                        QList<QStringList> &pictures);

/// The index of the picture shown at replay point `trackId` with `steps` steps per leg: the
/// picture changes when the bubble reaches the next camera.
int trackPictureIndex(int trackId, int steps);
