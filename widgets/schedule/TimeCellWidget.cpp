/*
 * Paints one grid cell from two stored colours, a fill and a line, which the setters keep in step
 * with the selected, alternate-row and two-hour flags. Each setter ends in update(), so painting
 * happens later from the event loop and uses the stored values. The selected fill is looked up at
 * the moment of selection, so a cell that is already selected keeps its colour when the style
 * colour changes.
 */
#include "widgets/schedule/TimeCellWidget.h"

#include "app/style/QssFormatHelper.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kRowColor(89, 92, 102);
const QColor kAlternateRowColor(80, 83, 94);
const QColor kLineColor(58, 62, 72);
const QColor kBuiltInSelected(0x37, 0x79, 0xC4);
} // namespace

TimeCellWidget::TimeCellWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_objFillColor(kRowColor)
    , m_objLineColor(kLineColor)
{
    setObjectName(QStringLiteral("TimeCellWidget"));
    setFixedSize(CellWidth, CellHeight);
}

QColor TimeCellWidget::selectedColor()
{
    const QColor colour = QssFormatHelper::instance()->getColor(QStringLiteral("$background_cell"));
    return colour.isValid() ? colour : kBuiltInSelected;
}

QColor TimeCellWidget::unselectedColor() const
{
    return m_bAlternateRow ? kAlternateRowColor : kRowColor;
}

void TimeCellWidget::setAlternateRow(bool alternate)
{
    m_bAlternateRow = alternate;
    // A selected cell keeps its highlight; the new row shade shows once setSelected(false)
    // recomputes the fill.
    if (!m_bSelected)
        m_objFillColor = unselectedColor();
    update();
}

void TimeCellWidget::setTwoHourMark(bool mark)
{
    m_bTwoHourMark = mark;
    m_objLineColor = mark ? QColor(Qt::black) : kLineColor;
    update();
}

void TimeCellWidget::select()
{
    m_bSelected = true;
    m_objFillColor = selectedColor();
    update();
}

void TimeCellWidget::setSelected(bool selected)
{
    if (selected) {
        select();
        return;
    }
    m_bSelected = false;
    m_objFillColor = unselectedColor();
    update();
}

void TimeCellWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), m_objFillColor);
    painter.setPen(QPen(m_objLineColor, 1));
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(0, 0, width() - 1, 0);
    if (m_bTwoHourMark) {
        // Only the left edge of a two-hour cell is black.
        painter.setPen(QPen(kLineColor, 1));
        // The top line was already drawn in black above, so it is painted over here; the corner
        // pixel shared with the left edge turns grey too.
        painter.drawLine(0, 0, width() - 1, 0);
    }
    painter.setPen(m_objFillColor);
    painter.setBrush(m_objFillColor);
    // With a one-pixel pen this covers x 1 to 15 and y 1 to 24, which is clipped at the widget's
    // last pixel (14, 23); column 0 and row 0 keep their lines.
    painter.drawRect(1, 1, 14, 23);
}

void TimeCellWidget::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
}

void TimeCellWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}
