/*
 * Builds the grid of cells and turns time ranges, day toggles and mouse drags into cell
 * selections. The key-to-cell map is the index that the methods share: key / kCellsPerDay is the
 * day and key % kCellsPerDay the half hour, while the selected state itself lives in the cells. In
 * a drag the press stores the start point, moves resize the rubber band, and the release alone
 * changes cells.
 */
#include "widgets/schedule/TimeGrid.h"

#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/schedule/TimeCellWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QRubberBand>

namespace {
constexpr int kCellsPerDay = ScheduleTimeParam::CellsPerDay;
constexpr int kCellSeconds = ScheduleTimeParam::CellSeconds;
constexpr int kCellCount = ScheduleTimeParam::CellCount;

// Both rectangles with their edges included, as the covered cells are counted.
bool touches(const QRect &cell, const QRect &area)
{
    // QRect::right() and bottom() are the last pixels inside, so rectangles that share a single
    // pixel row or column touch. A click without movement gives a 1 x 1 area and still hits a
    // cell.
    return cell.left() <= area.right() && area.left() <= cell.right() &&
            cell.top() <= area.bottom() && area.top() <= cell.bottom();
}
} // namespace

TimeGrid::TimeGrid(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("TimeGrid"));
    initForm();
}

void TimeGrid::initForm()
{
    // The constructor has already built the form, so a later call must not add a second layout and
    // another set of cells.
    if (m_pInnerWidget)
        return;
    m_pOuterLayout = new QGridLayout(this);
    m_pOuterLayout->setSpacing(0);
    m_pOuterLayout->setContentsMargins(0, 0, 0, 0);
    m_pInnerWidget = new QWidget(this);
    m_pInnerWidget->setObjectName(QStringLiteral("TimeGridInner"));
    m_pInnerLayout = new QGridLayout(m_pInnerWidget);
    m_pInnerLayout->setSpacing(0);
    m_pInnerLayout->setContentsMargins(0, 0, 0, 0);
    // The alignment keeps the cells packed in the top left corner when the grid is larger than
    // they need.
    m_pOuterLayout->addWidget(m_pInnerWidget, 0, 0, Qt::AlignLeft | Qt::AlignTop);

    for (int key = 0; key < kCellCount; ++key) {
        auto *cell = new TimeCellWidget(m_pInnerWidget);
        const int row = key / kCellsPerDay;
        const int column = key % kCellsPerDay;
        cell->setAlternateRow(row % 2 == 1);
        // Columns 4, 8 and so on up to 44 get the mark, which stand for 02:00, 04:00 and up to
        // 22:00; column 0 is left out.
        cell->setTwoHourMark(column > 0 && column % 4 == 0);
        m_pInnerLayout->addWidget(cell, row, column);
        m_mapCells.insert(key, cell);
    }
    auto *line = new QFrame(m_pInnerWidget);
    line->setObjectName(QStringLiteral("TimeGridEndLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_pInnerLayout->addWidget(line, 0, kCellsPerDay, ScheduleTimeParam::DayCount, 1);
}

QRect TimeGrid::cellRect(int key) const
{
    TimeCellWidget *cell = m_mapCells.value(key);
    if (!cell)
        return QRect();
    // A cell's own position is relative to the inner widget; mapTo() converts it to grid
    // coordinates, the ones the mouse handlers compare with.
    return QRect(cell->mapTo(this, QPoint(0, 0)), cell->size());
}

void TimeGrid::selectRange(int day, int start, int end)
{
    // Both divisions round down: 5400 to 9000 gives first 3 and last 5, so cells 3 and 4 (01:30 to
    // 02:30) are selected. An end of 9900 also gives 5, and its started half hour is dropped.
    const int first = start / kCellSeconds;
    const int last = end / kCellSeconds;
    if (first >= last)
        return;
    for (int half = first; half < last; ++half) {
        // value() returns null for an absent key, such as 6 * 48 + 48 = 336 when a Saturday range
        // runs past midnight.
        if (TimeCellWidget *cell = m_mapCells.value(day * kCellsPerDay + half))
            cell->select();
    }
}

void TimeGrid::clearAll()
{
    for (TimeCellWidget *cell : qAsConst(m_mapCells))
        cell->setSelected(false);
}

void TimeGrid::setDaySelected(int day, bool selected)
{
    for (int half = 0; half < kCellsPerDay; ++half)
        if (TimeCellWidget *cell = m_mapCells.value(day * kCellsPerDay + half))
            cell->setSelected(selected);
}

void TimeGrid::toggleDay(int dayTimes24)
{
    bool any = false;
    for (auto it = m_mapCells.cbegin(); it != m_mapCells.cend(); ++it) {
        // Key 60 lies in day 60 / 48 = 1, which matches the argument 24. An argument that is not
        // the 24-fold of a day index matches no cell and changes nothing.
        if ((it.key() / kCellsPerDay) * 24 == dayTimes24 && it.value()->isSelected()) {
            any = true;
            break;
        }
    }
    for (auto it = m_mapCells.cbegin(); it != m_mapCells.cend(); ++it)
        if ((it.key() / kCellsPerDay) * 24 == dayTimes24)
            it.value()->setSelected(!any);
}

void TimeGrid::toggleAll()
{
    bool any = false;
    for (TimeCellWidget *cell : qAsConst(m_mapCells))
        any = any || cell->isSelected();
    // The decision is complete before the first cell changes, so a partly filled grid is emptied
    // as a whole rather than inverted cell by cell.
    for (TimeCellWidget *cell : qAsConst(m_mapCells))
        cell->setSelected(!any);
}

void TimeGrid::getSelectedCells(std::vector<int> &cells) const
{
    // QMap iterates in key order, which is what makes the result ascending. Keys already in the
    // vector stay in front, so a caller wanting just the selection passes an empty one.
    for (auto it = m_mapCells.cbegin(); it != m_mapCells.cend(); ++it)
        if (it.value()->isSelected())
            cells.push_back(it.key());
}

void TimeGrid::mousePressEvent(QMouseEvent *event)
{
    m_ptPress = event->pos();
    // The band is created on the first press and reused for later drags; as a child of the grid it
    // is deleted with it.
    if (!m_pRubberBand)
        m_pRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    m_pRubberBand->setGeometry(QRect(m_ptPress, QSize()));
    m_pRubberBand->show();
}

void TimeGrid::mouseMoveEvent(QMouseEvent *event)
{
    // normalized() keeps the band visible when the pointer moves left of or above the press point.
    if (m_pRubberBand && m_pRubberBand->isVisible())
        m_pRubberBand->setGeometry(QRect(m_ptPress, event->pos()).normalized());
}

void TimeGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The band is hidden before the button test, so it also disappears after a drag with another
    // button.
    if (m_pRubberBand)
        m_pRubberBand->hide();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint end = event->pos();
    const QRect area(QPoint(qMin(m_ptPress.x(), end.x()), qMin(m_ptPress.y(), end.y())),
                     QPoint(qMax(m_ptPress.x(), end.x()), qMax(m_ptPress.y(), end.y())));
    QVector<TimeCellWidget *> covered;
    bool anyUnselected = false;
    for (auto it = m_mapCells.cbegin(); it != m_mapCells.cend(); ++it) {
        // The block's right and bottom edges belong to it as well: a pointer on the edge
        // between two cells covers both.
        const QRect block = cellRect(it.key()).adjusted(0, 0, 1, 1);
        // The first cell spans x 0 to 14, widened to 15, so a click at x = 15 covers it and its
        // right neighbour.
        if (!touches(block, area))
            continue;
        covered.append(it.value());
        anyUnselected = anyUnselected || !it.value()->isSelected();
    }
    // One value goes to the whole area: with two of three covered cells selected, the drag selects
    // all three, and repeating it empties them.
    for (TimeCellWidget *cell : qAsConst(covered))
        cell->setSelected(anyUnselected);
}
