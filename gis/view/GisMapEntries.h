#pragma once

#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QPointF>
#include <QString>

// A sub-map placed on the map view: its position is a scene position on a picture map (picture
// pixels from the picture's centre) and longitude/latitude on a GIS map.
struct GisSubMapEntry
{
    int mapId = 0;
    QString name;
    QPointF position;
};

// A camera placed on the map view: position as for a sub-map; point1 and point2 are the
// handles of its view sector in scene coordinates (picture maps only).
struct GisCameraEntry
{
    int channelId = 0;
    QString name;
    QPointF position;
    QPoint point1;
    QPoint point2;
};

Q_DECLARE_METATYPE(GisSubMapEntry)
Q_DECLARE_METATYPE(GisCameraEntry)
