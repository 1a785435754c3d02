/*
 * Keeps a logical state and a thumb position that catches up with it. setToggle and a left-button
 * release change the state at once, emit toggled and start a timer, whose ticks move the thumb 4
 * pixels and repaint until it reaches or passes its end. Painting clamps any overshoot and writes
 * it back, so the thumb rests on the end.
 */
#include "widgets/controls/KtSwitchControl.h"

#include "app/style/QssFormatHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

KtSwitchControl::KtSwitchControl(QWidget *parent)
    : QWidget(parent)
    , m_objOffColor(Qt::gray)
    , m_objOnColor(QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_4")))
    , m_objDisabledColor(190, 190, 190, 255)
{
    setCursor(Qt::PointingHandCursor);
    connect(&m_objTimer, &QTimer::timeout, this, &KtSwitchControl::onTimeout);
}

// Emits toggled on every call, even when the value is unchanged, so a directly connected slot that
// calls setToggle again would recurse.
void KtSwitchControl::setToggle(bool checked)
{
    m_bChecked = checked;
    if (!m_bHasValue) {
        m_bHasValue = true;
        setCursor(Qt::PointingHandCursor);
        // It appears where its state is rather than sliding in from the other end.
        m_dThumbX = checked ? thumbMax() : thumbMin();
    }
    // Also needed when the thumb was just placed at its end: the tick is what requests the
    // repaint.
    m_objTimer.start(10);
    emit toggled(m_bChecked);
}

void KtSwitchControl::clearValue()
{
    m_bHasValue = false;
    m_bChecked = false;
    m_objTimer.stop();
    unsetCursor();
    update();
}

QSize KtSwitchControl::sizeHint() const
{
    return QSize(2 * (m_nHeight + m_nMargin), m_nHeight + 2 * m_nMargin);
}

QSize KtSwitchControl::minimumSizeHint() const
{
    return sizeHint();
}

double KtSwitchControl::thumbMax() const
{
    return static_cast<int>(width() - 0.85 * height());
}

double KtSwitchControl::thumbMin() const
{
    return height() / 4;
}

void KtSwitchControl::onTimeout()
{
    // At 38 by 22, switching on from 5 runs 9, 13, 17, 21; 21 passes 19.3, which stops the timer,
    // and painting pulls the thumb back to 19.
    if (m_bChecked) {
        m_dThumbX += 4;
        if (m_dThumbX >= width() - 0.85 * height())
            m_objTimer.stop();
    } else {
        m_dThumbX -= 4;
        if (m_dThumbX <= height() / 4)
            m_objTimer.stop();
    }
    update();
}

void KtSwitchControl::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QColor track = m_objOffColor;
    double opacity = 0.8;
    QColor thumb = Qt::white;
    if (!isEnabled() || !m_bHasValue) {
        opacity = 0.26;
        thumb = m_objDisabledColor;
    } else if (m_bChecked) {
        track = m_objOnColor;
        opacity = 0.6;
    }

    QPainterPath path;
    const int radius = height() / 2;
    path.addRoundedRect(QRectF(0, 0, width(), height()), radius, radius);
    painter.setOpacity(opacity);
    painter.fillPath(path.simplified(), track);
    // Without a state there is no thumb: neither end would be true.
    if (!m_bHasValue)
        return;

    // The qMax keeps the bounds in order when the widget is so narrow that the right end falls
    // left of the left one.
    m_dThumbX = qBound(thumbMin(), m_dThumbX, qMax(thumbMin(), thumbMax()));
    painter.setOpacity(1.0);
    painter.setBrush(thumb);
    // The 0.382 of the height that the diameter leaves over is split evenly above and below, which
    // centres the thumb.
    painter.drawEllipse(
            QRectF(m_dThumbX, 0.382 * 0.5 * height(), 0.618 * height(), 0.618 * height()));
}

void KtSwitchControl::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled() || !m_bHasValue)
        return;
    // Accepting the press makes this widget receive the matching release, where the switch flips.
    if (event->buttons() & Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void KtSwitchControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isEnabled() || !m_bHasValue)
        return;
    if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
        event->accept();
        m_bChecked = !m_bChecked;
        m_objTimer.start(10);
        emit toggled(m_bChecked);
    } else {
        event->ignore();
    }
}

void KtSwitchControl::resizeEvent(QResizeEvent *event)
{
    m_dThumbX = m_nHeight / 2;
    QWidget::resizeEvent(event);
}

#include "moc_KtSwitchControl.cpp"
