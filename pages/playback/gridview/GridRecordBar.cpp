#include "pages/playback/gridview/GridRecordBar.h"

#include <cmath>

GridRecordBar::GridRecordBar(QGraphicsScene *scene, QGraphicsItem *parent)
    : RecordBar(scene, parent)
{
}

int GridRecordBar::timeToX(ulong time)
{
    const qreal width = rect().width();
    if (width <= 0 || span() == 0)
        return -xOffset();
    const quint32 origin = quint32(centreTime()) - quint32(span());
    const qint64 d = qint64(quint32(time)) - qint64(origin);
    // Three spans over the bar's width; multiplied first so that whole fractions stay exact.
    int x = int(std::abs(double(d)) * width / (double(span()) * 3.0));
    if (d < 0)
        x = -x;
    return x - xOffset();
}
