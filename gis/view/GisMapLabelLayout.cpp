/*
 * Places labels greedily in a single pass: place() fills a grid with the icons, then tries up to
 * four sides for each label, counts the overlaps there and stores the chosen rectangle before
 * going on to the next label. A placed label is not moved again, so the input order decides who
 * gets the clear places. The grid is local to one call and carries nothing over to the next
 * layout.
 */
#include "gis/view/GisMapLabelLayout.h"

#include <QHash>
#include <QPair>

#include <cmath>

namespace {

// Rectangles by the cells of a coarse grid they touch, so that a candidate place is tested
// against its neighbours only.
class RectGrid
{
public:
    static constexpr qreal kCell = 128;

    void insert(const QRectF &rect, int tag)
    {
        m_vecRects.append({rect, tag});
        const int index = m_vecRects.size() - 1;
        forCells(rect, [this, index](QPair<int, int> cell) { m_hashCells[cell].append(index); });
    }

    // How many stored rectangles other than those tagged `ignored` `rect` overlaps.
    int overlaps(const QRectF &rect, int ignored) const
    {
        QVector<int> seen; // a rectangle over several cells counts once
        forCells(rect, [&](QPair<int, int> cell) {
            const auto it = m_hashCells.constFind(cell);
            if (it == m_hashCells.cend())
                return;
            for (int index : it.value()) {
                const Entry &e = m_vecRects.at(index);
                // Rectangles that merely share an edge do not intersect for QRectF, and an empty
                // one intersects nothing, so a label of zero size counts as clear on the first
                // side.
                if (e.tag != ignored && e.rect.intersects(rect) && !seen.contains(index))
                    seen.append(index);
            }
        });
        return seen.size();
    }

private:
    struct Entry
    {
        QRectF rect;
        int tag;
    };

    template<typename F>
    static void forCells(const QRectF &rect, F f)
    {
        // Both end cells are included: x from 100 to 300 gives cells 0 to 2. The floor keeps cells
        // equally wide below zero, where a bare cast would round -0.5 to 0.
        const int x0 = int(std::floor(rect.left() / kCell));
        const int x1 = int(std::floor(rect.right() / kCell));
        const int y0 = int(std::floor(rect.top() / kCell));
        const int y1 = int(std::floor(rect.bottom() / kCell));
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                f(qMakePair(x, y));
    }

    // Only appended to, because the cells refer to the entries by index.
    QVector<Entry> m_vecRects;
    QHash<QPair<int, int>, QVector<int>> m_hashCells;
};

} // namespace

QRectF GisMapLabelLayout::iconRect(QPointF centre)
{
    const qreal half = GisMapItemLabel::kIconHalf;
    return QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
}

QVector<GisMapLabelLayout::Placement> GisMapLabelLayout::place(const QVector<Label> &labels,
                                                               const QVector<QRectF> &icons)
{
    // Icons are tagged with their index, placed names with -2.
    RectGrid taken;
    for (int i = 0; i < icons.size(); ++i)
        taken.insert(icons.at(i), i);
    static const GisMapItemLabel::Side order[] = {GisMapItemLabel::Below, GisMapItemLabel::Right,
                                                  GisMapItemLabel::Left, GisMapItemLabel::Above};
    QVector<Placement> out;
    out.reserve(labels.size());
    for (const Label &label : labels) {
        Placement best;
        int fewest = -1;
        for (GisMapItemLabel::Side side : order) {
            const QRectF rect(GisMapItemLabel::topLeftOn(side, label.anchor, label.size),
                              label.size);
            // An ownIcon of -1 matches neither the icon tags (0 and up) nor the -2 of names, so
            // everything counts then.
            const int covered = taken.overlaps(rect, label.ownIcon);
            // The strict comparison leaves a tie with the earlier side: counts of 2, 1, 1, 3
            // choose Right.
            if (fewest < 0 || covered < fewest) {
                fewest = covered;
                best.side = side;
            }
            if (covered == 0)
                break;
        }
        best.clear = fewest == 0;
        out.append(best);
        // A label without a clear place is stored too, so that later labels try to keep off it.
        taken.insert(
                QRectF(GisMapItemLabel::topLeftOn(best.side, label.anchor, label.size), label.size),
                -2);
    }
    return out;
}
