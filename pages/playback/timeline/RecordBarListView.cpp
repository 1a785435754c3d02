/*
 * Shows the timeline rows on a background with separator lines and leaves dragging to the widget
 * behind by ignoring the mouse events. m_bPressed, set by a press and cleared by a release,
 * decides whether a move shows the drag cursor. Vertical scrolling is announced through
 * verticalScroll so that others can follow it.
 */
#include "pages/playback/timeline/RecordBarListView.h"

#include "app/style/QssFormatHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

RecordBarListView::RecordBarListView(QGraphicsScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
{
    setCursor(Qt::ArrowCursor);
    setContentsMargins(0, 0, 0, 0);
}

void RecordBarListView::setRowCount(int count)
{
    m_nRowCount = count;
    viewport()->update();
}

void RecordBarListView::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = true;
    event->ignore();
    QGraphicsView::mousePressEvent(event);
    // The panel behind the view handles the drag; the check column has had its turn.
    event->ignore();
}

void RecordBarListView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bPressed)
        setCursor(Qt::SizeHorCursor);
    event->ignore();
}

void RecordBarListView::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    setCursor(Qt::ArrowCursor);
    event->ignore();
}

void RecordBarListView::wheelEvent(QWheelEvent *event)
{
    if (qAbs(event->angleDelta().x()) > qAbs(event->angleDelta().y())) {
        // Accepting ends the event here; ignored, it would travel on to the parent widget.
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void RecordBarListView::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before the base class opens its own on the same
        // viewport, since a paint device takes one active painter at a time.
        QPainter painter(viewport());
        drawBackground(&painter, QRectF(viewport()->rect()));
    }
    QGraphicsView::paintEvent(event);
}

void RecordBarListView::drawBackground(QPainter *painter, const QRectF &rect)
{
    const QColor colour =
            QssFormatHelper::instance()->getColor(QStringLiteral("$background_color_3"));
    painter->fillRect(rect, colour);
    painter->setPen(colour);
    painter->drawRect(rect);
    if (m_nRowCount < 2)
        return;
    const int width = viewport()->width();
    for (int i = 1; i < m_nRowCount; ++i) {
        // The line takes the last pixel of the row above: with a pitch of 14 and a top of 0 the
        // lines lie at 13, 27 and so on.
        const qreal y = rect.top() + RowPitch * i - 1;
        painter->drawLine(QPointF(0, y), QPointF(width, y));
    }
}

void RecordBarListView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    if (dy != 0)
        emit verticalScroll(dy);
}

#include "moc_RecordBarListView.cpp"
