/*
 * Lays a grid of cell widgets over the video and turns left-button drags into a selection of
 * cells. The constructor fills m_mapCells once, and the other methods look the cells up there.
 * Whether a cell is selected is stored in the cell itself, so the mouse handlers and the get and
 * set methods share one state. A press notes the origin and shows the rubber band, moves stretch
 * it, and the release hides it and changes the selection.
 */
#include "media/configpreview/TransparentRect.h"

#include "media/configpreview/VideoCellWidget.h"

#include <algorithm>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace {
const QColor kGridLineColour(200, 200, 200, 60);
}

TransparentRect::TransparentRect(QWidget *parent)
    : BaseTransParentRect(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TransparentRect"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QString());
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_pLayout = new QGridLayout(this);
    m_pLayout->setContentsMargins(1, 1, 1, 1);
    m_pLayout->setSpacing(0);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            auto *cell = new VideoCellWidget(this);
            m_pLayout->addWidget(cell, row, column, 1, 1);
            // Row 2, column 3 becomes key 2 * 22 + 3 = 47. QMap iterates in key order, which is
            // what gives getSelectedCells() its ascending result.
            m_mapCells.insert(row * Columns + column, cell);
        }
    }
}

void TransparentRect::getSelectedCells(std::vector<int> &cells)
{
    cells.clear();
    for (auto it = m_mapCells.cbegin(); it != m_mapCells.cend(); ++it)
        if (it.value()->isSelected())
            cells.push_back(it.key());
}

void TransparentRect::setSelectedCells(std::vector<int> cells)
{
    // A device may list its cells in any order and name one twice: each listed cell of the
    // grid is selected, numbers outside the grid are left out.
    std::sort(cells.begin(), cells.end());
    // std::unique drops only neighbouring duplicates and binary_search needs sorted input, so the
    // sort has to come first: {5, 3, 5} becomes {3, 5}.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    for (auto it = m_mapCells.cbegin(); it != m_mapCells.cend(); ++it) {
        if (std::binary_search(cells.begin(), cells.end(), it.key()))
            it.value()->select();
        else
            it.value()->unselect();
    }
}

void TransparentRect::setVideoRect(QRect rect)
{
    setGeometry(rect);
}

void TransparentRect::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_ptPressOrigin = event->pos();
    if (!m_pRubberBand)
        m_pRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    m_pRubberBand->setGeometry(QRect(m_ptPressOrigin, QSize()));
    m_pRubberBand->show();
}

void TransparentRect::mouseMoveEvent(QMouseEvent *event)
{
    // The band is null until the first press. normalized() keeps the rectangle valid when the drag
    // runs up or to the left of the origin.
    if (m_pRubberBand)
        m_pRubberBand->setGeometry(QRect(m_ptPressOrigin, event->pos()).normalized());
}

void TransparentRect::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pRubberBand)
        return;
    m_pRubberBand->hide();
    const QPoint end = event->pos();
    const int minX = qMin(m_ptPressOrigin.x(), end.x());
    const int maxX = qMax(m_ptPressOrigin.x(), end.x());
    const int minY = qMin(m_ptPressOrigin.y(), end.y());
    const int maxY = qMax(m_ptPressOrigin.y(), end.y());
    QVector<VideoCellWidget *> touched;
    for (VideoCellWidget *cell : qAsConst(m_mapCells)) {
        const QRect g = cell->geometry();
        // The ranges overlap on both axes, borders included, so a click without movement (minX
        // equal to maxX) still touches the cell under it.
        if (g.left() <= maxX && minX <= g.right() && g.top() <= maxY && minY <= g.bottom())
            touched.append(cell);
    }
    bool added = false;
    for (VideoCellWidget *cell : qAsConst(touched)) {
        // One unselected cell among those touched makes the whole drag an addition: with five of
        // six already selected, the sixth joins them and none is removed.
        if (!cell->isSelected()) {
            cell->select();
            added = true;
        }
    }
    if (added)
        return;
    for (VideoCellWidget *cell : qAsConst(touched))
        cell->unselect();
}

void TransparentRect::paintEvent(QPaintEvent *event)
{
    BaseTransParentRect::paintEvent(event);
    if (m_mapCells.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(QPen(kGridLineColour, 1));
    for (int column = 0; column < Columns; ++column) {
        // The edges come from the laid-out cells of the top row, not from width() / Columns,
        // because the layout may give columns unequal widths.
        const QRect g = m_mapCells.value(column)->geometry();
        painter.drawLine(g.left(), 0, g.left(), height() - 1);
    }
    for (int row = 0; row < Rows; ++row) {
        const QRect g = m_mapCells.value(row * Columns)->geometry();
        painter.drawLine(0, g.top(), width() - 1, g.top());
    }
    // The loops draw only left and top edges, so the right and bottom borders of the grid need
    // lines of their own.
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}
