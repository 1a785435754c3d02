/*
 * Guards a QSlider's mouse handling with an enabled flag, swaps between two style sheets as the
 * mouse enters and leaves, and turns the release position into a value for sliderClicked().
 */
#include "app/ui/CustomSlider.h"

#include <QMouseEvent>

CustomSlider::CustomSlider(QWidget *parent)
    : QSlider(parent)
{
}

QString CustomSlider::hoverStyleSheet()
{
    return QStringLiteral(" QSlider::groove:horizontal {height: 5px;} QSlider::handle:horizontal "
                          "{image: url(:/images/default/alarm/dot.png); border: 0px;}");
}

QString CustomSlider::plainStyleSheet()
{
    return QStringLiteral(
            " QSlider::groove:horizontal {height: 2px;} QSlider::handle:horizontal {image: none;}");
}

void CustomSlider::setSliderEnable(bool enabled)
{
    if (enabled != m_bSliderEnabled) {
        setEnabled(enabled);
        m_bSliderEnabled = enabled;
    }
    // Plain style is set here because leaveEvent() no longer restores it once the slider is off.
    // Enabling sets no style; the next enterEvent() does, if hover style is on.
    if (!enabled)
        setStyleSheet(plainStyleSheet());
}

void CustomSlider::enterEvent(QEvent *event)
{
    if (m_bSliderEnabled && m_bHoverStyle)
        setStyleSheet(hoverStyleSheet());
    QSlider::enterEvent(event);
}

void CustomSlider::leaveEvent(QEvent *event)
{
    if (m_bSliderEnabled && m_bHoverStyle)
        setStyleSheet(plainStyleSheet());
    QSlider::leaveEvent(event);
}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    if (m_bSliderEnabled)
        QSlider::mousePressEvent(event);
}

void CustomSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bSliderEnabled)
        QSlider::mouseMoveEvent(event);
}

void CustomSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bSliderEnabled)
        return;
    QSlider::mouseReleaseEvent(event);
    if (event->pos() == m_ptLastClick)
        return;
    m_ptLastClick = QPoint(qMax(0, event->pos().x()), qMax(0, event->pos().y()));
    // Maps x linearly onto the range: with width 200 and range 0 to 100, a release at x 50 gives
    // 25. One dragged out to x 250 gives 125 and is cut to 100; x -10 counts as 0.
    const int w = width();
    float value = float(minimum());
    if (w > 0)
        value = float(m_ptLastClick.x()) / float(w) * float(maximum() - minimum()) +
                float(minimum());
    if (value - float(maximum()) >= 0.00001f)
        value = float(maximum());
    emit sliderClicked(value);
}

#include "moc_CustomSlider.cpp"
