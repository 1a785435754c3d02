/*
 * Prints the centre time in the cursor's column and smaller times along the ruler. Both derive
 * from the same centre time, span and division count, and tickLabels drops whatever would run into
 * textRect. setTime, setSpan and reDraw repaint at once, while the alignment and the format only
 * take effect with the next repaint. The mouse events are ignored after the cursor shape is set,
 * so the parent receives them.
 */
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

// Moves the strip on by one second per call without a new time being handed in; the next setTime
// overrides it.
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

QFont TimeScale::tickFont() const
{
    QFont f = font();
    f.setPointSize(8);
    return f;
}

QVector<QPair<int, QString>> TimeScale::tickLabels() const
{
    QVector<QPair<int, QString>> labels;
    // The 23 divisions make 24 columns, with the cursor at tick 12. A span of 3600 gives 150
    // seconds a tick, so labels stand 600 seconds apart, from 1800 before the centre to 1800 after
    // it.
    const int divisions = m_nDivisions + 1;
    if (width() <= 0 || m_ulSpan == 0)
        return labels;
    // A label every fourth tick; seconds only where four ticks are less than a minute.
    constexpr int kEvery = 4;
    const double secondsPerTick = double(m_ulSpan) / divisions;
    // A span of 240 gives 40 seconds between labels and needs the seconds; a span of 360 gives
    // exactly 60 and does not.
    const QString format =
            secondsPerTick * kEvery < 60 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
    const QFontMetrics metrics(tickFont());
    const QRect cursorText = textRect().adjusted(-6, 0, 6, 0);
    const int cursorTick = divisions / 2;
    for (int i = 0; i <= divisions; i += kEvery) {
        if (i == cursorTick)
            continue;
        const qint64 t = qint64(m_ulCentreTime) + qint64((i - cursorTick) * secondsPerTick);
        // A centre time close to zero would make the early ticks negative, which the unsigned
        // conversion below would turn into a far later time.
        if (t < 0)
            continue;
        QDateTime dateTime;
        TimeConvertHelper::instance()->secondsToDateTime(quint32(t), dateTime);
        const QString text = dateTime.toString(format);
        // The last tick would fall at width(), one pixel outside the widget, so it is pulled back
        // by one.
        const int x = i == divisions ? width() - 1 : int(i * double(width()) / divisions);
        const int w = metrics.horizontalAdvance(text);
        // Centres the text on its tick but keeps it within the widget; the inner qMax keeps the
        // upper bound from going negative when the text is wider than the strip. paintEvent places
        // its labels by the same formula, and the two must stay alike for the overlap test to
        // hold.
        const int left = qBound(0, x - w / 2, qMax(0, width() - w));
        if (QRect(left, 0, w, height()).intersects(cursorText))
            continue;
        labels.append({x, text});
    }
    return labels;
}

// The column is int(23 * 0.5 + 0.5) = 12, so a width of 960 has columns of 40 and the text starts
// from x = 480. Alignment 0 places it right of that x, 1 centres it there and 2 ends it there. The
// width is at least one column, so short texts keep some room.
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
    // An unknown alignment yields a null rectangle, and then the ruler times are left out too.
    if (r.isNull())
        return;
    QPainter painter(this);
    // The times along the ruler, dimmer and smaller than the cursor's time, over the ticks.
    QColor tickColour = m_textColor;
    tickColour.setAlpha(170);
    painter.setPen(tickColour);
    painter.setFont(tickFont());
    const QFontMetrics tickMetrics(tickFont());
    for (const auto &label : tickLabels()) {
        const int w = tickMetrics.horizontalAdvance(label.second);
        const int left = qBound(0, label.first - w / 2, qMax(0, width() - w));
        // Taking 6 off the height moves the vertically centred text up by 3 pixels.
        painter.drawText(QRect(left, 0, w, height() - 6), Qt::AlignLeft | Qt::AlignVCenter,
                         label.second);
    }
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
