/*
 * Shows a colour bar beside a text in one low line. The text lives in timeLabel, while the bar is
 * painted by an event filter on colorLabel from m_color, so setColor only stores the colour and
 * asks for a repaint.
 */
#include "pages/attendance/schedule/TimeLineCellWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

TimeLineCellWidget::TimeLineCellWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("TimeLineCellWidget"));
    resize(53, 16);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    colorLabel = new QLabel(this);
    colorLabel->setObjectName(QStringLiteral("colorLabel"));
    colorLabel->setFixedWidth(4);
    timeLabel = new QLabel(this);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    layout->addWidget(colorLabel, 1);
    layout->addWidget(timeLabel, 3);
    initForm();
}

void TimeLineCellWidget::initForm()
{
    // A small font of its own, and a line as high as its text: the times stay readable in
    // the calendar's narrow cells.
    timeLabel->setStyleSheet(QStringLiteral("QLabel{font-size: %1px;}").arg(kTimeFontPixels));
    // Overrides the height given by resize() in the constructor.
    setFixedHeight(kLineHeight);
    colorLabel->installEventFilter(this);
}

void TimeLineCellWidget::retranslateTexts() { }

void TimeLineCellWidget::setText(const QString &text)
{
    timeLabel->setText(text);
}

QString TimeLineCellWidget::text() const
{
    return timeLabel->text();
}

void TimeLineCellWidget::setColor(const QColor &color)
{
    m_color = color;
    colorLabel->update();
}

bool TimeLineCellWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the label's own paint handler, during its paint event, so painting on
    // it is allowed here. The painter ends with this block, before the event goes on to the label.
    // Until a valid colour is set no bar is drawn.
    if (watched == colorLabel && event->type() == QEvent::Paint && m_color.isValid()) {
        QPainter painter(colorLabel);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRect(colorLabel->rect());
    }
    return BaseWidget::eventFilter(watched, event);
}
