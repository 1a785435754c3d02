/*
 * Paints a calendar cell from the date, selection, record mark and text colour its setters store,
 * and reports left clicks with the stored date. Setters skip unchanged values to avoid needless
 * repaints.
 */
#include "widgets/calendar/KtDayButton.h"

#include "app/style/QssFormatHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

KtDayButton::KtDayButton(QWidget *parent)
    : QLabel(parent)
{
}

void KtDayButton::setDate(const QDate &date)
{
    if (m_date == date)
        return;
    m_date = date;
    update();
}

void KtDayButton::setSelected(bool selected)
{
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    update();
}

void KtDayButton::setRecord(bool record)
{
    // The mark starts as false, so the property check lets a first setRecord(false) through;
    // without it "stated" would stay unset and no style rule for "unSelected" would match.
    if (m_bRecord == record && property("stated").isValid())
        return;
    m_bRecord = record;
    setProperty("stated", record ? QStringLiteral("selected") : QStringLiteral("unSelected"));
    // Style sheet rules that depend on a property are not re-evaluated when it changes, hence the
    // unpolish and polish.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void KtDayButton::setTextColor(const QColor &color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    update();
}

void KtDayButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(m_date);
}

void KtDayButton::enterEvent(QEvent *event)
{
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void KtDayButton::leaveEvent(QEvent *event)
{
    if (isEnabled())
        setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

void KtDayButton::paintEvent(QPaintEvent *event)
{
    // The label paints first so that the frame and day number land on top of its background.
    QLabel::paintEvent(event);
    QPainter painter(this);
    if (m_bSelected) {
        painter.setPen(
                QPen(QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_4")), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    if (m_date.isValid()) {
        painter.setPen(m_textColor);
        // The rectangle leaves 1 pixel above and 4 below, so the number sits slightly above the
        // middle.
        painter.drawText(QRect(1, 1, width() - 2, height() - 5), Qt::AlignCenter,
                         QString::number(m_date.day()));
    }
}

#include "moc_KtDayButton.cpp"
