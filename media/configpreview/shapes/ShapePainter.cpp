#include "media/configpreview/shapes/ShapePainter.h"

#include <QColor>

namespace {
QBrush brushOf(int rgb)
{
    QColor colour = QColor::fromRgb(QRgb(rgb));
    colour.setAlpha(ShapePainter::BrushAlpha);
    return QBrush(colour, Qt::SolidPattern);
}
} // namespace

ShapePainter::ShapePainter()
    : m_objFillBrush(brushOf(Blue))
    , m_objLineBrush(brushOf(LawnGreen))
    , m_objAreaBrush(brushOf(Yellow))
{
}

void ShapePainter::setBrushColour(BrushKind kind, int rgb)
{
    switch (kind) {
    case FillBrush:
        m_objFillBrush = brushOf(rgb);
        break;
    case LineBrush:
        m_objLineBrush = brushOf(rgb);
        break;
    case AreaBrush:
        m_objAreaBrush = brushOf(rgb);
        break;
    }
}

const QBrush &ShapePainter::brush(BrushKind kind) const
{
    switch (kind) {
    case FillBrush:
        return m_objFillBrush;
    case LineBrush:
        return m_objLineBrush;
    case AreaBrush:
        break;
    }
    return m_objAreaBrush;
}
