#include "media/configpreview/shapes/ShapePainter.h"

#include <QColor>

namespace {
QBrush brushOf(int rgb, int alpha)
{
    QColor colour = QColor::fromRgb(QRgb(rgb));
    colour.setAlpha(alpha);
    return QBrush(colour, Qt::SolidPattern);
}
} // namespace

ShapePainter::ShapePainter()
    : m_objFillBrush(brushOf(Blue, BrushAlpha))
    , m_objLineBrush(brushOf(LawnGreen, BrushAlpha))
    , m_objAreaBrush(brushOf(Yellow, BrushAlpha))
{
}

void ShapePainter::setBrushColour(BrushKind kind, int rgb)
{
    const int alpha = !m_bOpaque ? BrushAlpha : kind == AreaBrush ? 0 : 255;
    switch (kind) {
    case FillBrush:
        m_objFillBrush = brushOf(rgb, alpha);
        break;
    case LineBrush:
        m_objLineBrush = brushOf(rgb, alpha);
        break;
    case AreaBrush:
        m_objAreaBrush = brushOf(rgb, alpha);
        break;
    }
}

void ShapePainter::setOpaque(bool opaque)
{
    if (opaque == m_bOpaque)
        return;
    m_bOpaque = opaque;
    for (BrushKind kind : {FillBrush, LineBrush, AreaBrush})
        setBrushColour(kind, int(brush(kind).color().rgb() & 0xffffff));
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
