#pragma once
// Checks of a ring indicator's large text (CircleWidget): whether it lies whole inside the
// inner disc, and how many pixels of a painted image stand out from the disc behind it.

#include "widgets/controls/CircleWidget.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>

inline bool ringFigureInsideInnerDisc(const CircleWidget::Face &face)
{
    const QPointF centre = QRectF(face.inner).center();
    const double radius = face.inner.width() / 2.0;
    const QRectF &box = face.textBox;
    for (const QPointF &corner :
         {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const QPointF off = corner - centre;
        if (off.x() * off.x() + off.y() * off.y() > radius * radius)
            return false;
    }
    return true;
}

// `offset` places the ring in the image (its position in a grabbed parent).
inline int ringFigureInk(const QImage &image, const CircleWidget::Face &face, const QColor &disc,
                         const QPoint &offset = QPoint())
{
    const QRect box = face.textBox.toAlignedRect().translated(offset) & image.rect();
    int inked = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            inked += CircleWidget::contrast(image.pixelColor(x, y), disc) >= 3.0;
    return inked;
}
