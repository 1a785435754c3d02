#include "pages/playback/timeline/TimeScale.h"

#include "media/util/TimeConvertHelper.h"

#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TimeScale::TimeScale(QWidget *parent)
    : QLabel(parent)
{
    BaseHelper::setWidgetStyle(this, 22);
    setCursor(Qt::ArrowCursor);
    m_textColor = QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_4"));
}

void TimeScale::setTime(ulong time)
{
    m_ulCentreTime = time;
    update();
}

void TimeScale::setSpan(ulong span)
{
    m_ulSpan = span;
    update();
}

void TimeScale::setLabelAlignment(int alignment)
{
    m_nLabelAlignment = alignment;
}

void TimeScale::setFormatMode(int mode)
{
    m_nFormatMode = mode;
}

void TimeScale::reDraw()
{
    ++m_ulCentreTime;
    update();
}

QString TimeScale::timeText() const
{
    QDateTime dateTime;
    TimeConvertHelper::instance()->secondsToDateTime(quint32(m_ulCentreTime), dateTime);
    return dateTime.toString(m_nFormatMode == 1 ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                : QStringLiteral("HH:mm:ss"));
}

QFont TimeScale::textFont() const
{
    QFont f = font();
    f.setPointSize(10);
    f.setWeight(75);
    return f;
}

QRect TimeScale::textRect() const
{
    const int columnWidth = width() / (m_nDivisions + 1);
    const int column = int(m_nDivisions * 0.5 + 0.5);
    const int textWidth = qMax(QFontMetrics(textFont()).horizontalAdvance(timeText()), columnWidth);
    const int x = column * columnWidth;
    switch (m_nLabelAlignment) {
    case 0:
        return QRect(x + 5, 0, textWidth, height());
    case 1:
        return QRect(x - textWidth / 2, 0, textWidth, height());
    case 2:
        return QRect(x - textWidth, 0, textWidth, height());
    default:
        return QRect();
    }
}

void TimeScale::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    const QRect r = textRect();
    if (r.isNull())
        return;
    QPainter painter(this);
    painter.setPen(m_textColor);
    painter.setFont(textFont());
    const int flags = m_nLabelAlignment == 0 ? (Qt::AlignLeft | Qt::AlignTop)
            : m_nLabelAlignment == 1         ? Qt::AlignCenter
                                             : (Qt::AlignRight | Qt::AlignTop);
    painter.drawText(r, flags, timeText());
}

void TimeScale::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = true;
    event->ignore();
}

void TimeScale::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bPressed)
        setCursor(Qt::SizeHorCursor);
    event->ignore();
}

void TimeScale::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    setCursor(Qt::ArrowCursor);
    event->ignore();
}

#include "moc_TimeScale.cpp"
