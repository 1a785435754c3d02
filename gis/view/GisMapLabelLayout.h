#pragma once

#include "gis/items/GisMapItemLabel.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

// Where the names on a map go. In the order given, each name takes the first side of its icon
// (below, right, left, above) where it covers neither a name placed before it nor an icon other
// than its own; a name that fits nowhere takes the side where it covers the fewest of them
// (its backing keeps it readable) and is marked, so that the view draws it under the names
// that found a clear place.
class GisMapLabelLayout
{
public:
    struct Label
    {
        QPointF anchor; // the centre of the icon it names
        QSizeF size;
        int ownIcon = -1; // index of that icon in the icon list, -1 for none
    };

    struct Placement
    {
        GisMapItemLabel::Side side = GisMapItemLabel::Below;
        bool clear = true; // covers nothing
    };

    // What an icon centred on `centre` draws.
    static QRectF iconRect(QPointF centre);
    static QVector<Placement> place(const QVector<Label> &labels, const QVector<QRectF> &icons);
};
