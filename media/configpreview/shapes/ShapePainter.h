#pragma once

#include <QBrush>

class QPainter;

// What the shape engine paints through: the painter of the current paint event (borrowed)
// and three half-transparent solid brushes: the vertex fill, the line colour (every stroke
// takes its pen colour from it) and the area fill. Opaque, the vertex and line colours are
// solid and areas are not filled: for a window that cannot be seen through, where a
// half-transparent colour would show dark and a fill would hide the video.
class ShapePainter
{
public:
    enum BrushKind { FillBrush = 1, LineBrush = 2, AreaBrush = 3 };
    static constexpr int LawnGreen = 0x7cfc00;
    static constexpr int Yellow = 0xffff00;
    static constexpr int Red = 0xff0000;
    static constexpr int Blue = 0x0000ff;
    static constexpr int BrushAlpha = 127;

    ShapePainter();

    void setPainter(QPainter *painter) { m_pPainter = painter; }
    QPainter *painter() const { return m_pPainter; }
    // Sets the brush's colour with alpha 127 (opaque: 255, and 0 for the area fill) and a
    // solid pattern.
    void setBrushColour(BrushKind kind, int rgb);
    // Switches between the two sets of colours; the brushes keep their colours.
    void setOpaque(bool opaque);
    bool isOpaque() const { return m_bOpaque; }
    const QBrush &brush(BrushKind kind) const;

private:
    QPainter *m_pPainter = nullptr;
    QBrush m_objFillBrush;
    QBrush m_objLineBrush;
    QBrush m_objAreaBrush;
    bool m_bOpaque = false;
};
