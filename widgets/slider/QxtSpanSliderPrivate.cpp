/*
 * Computes and draws the two handles and the span of a slider on top of the current QStyle, which
 * is asked for the geometry and the hit test so that any style's groove and handle fit. Each query
 * starts from initStyleOption, filled for one handle at a time because QStyle knows only sliders
 * with a single one. Presses record where a drag began, and valueAtPixel turns a pixel back into a
 * value. Steps and moves go through moveLower and moveUpper, which restore the order of the two
 * values by swapping the handles' roles and hand the result to the slider's setSpan.
 */
#include "widgets/slider/QxtSpanSliderPrivate.h"

#include "widgets/slider/QxtSpanSlider.h"

#include "app/style/QssFormatHelper.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionSlider>

#include <utility>

QxtSpanSliderPrivate::QxtSpanSliderPrivate() = default;

// Describes the slider to the style as if it had only the given handle, whose value fills both
// sliderPosition and sliderValue. No subcontrol is selected, so a caller that draws must set
// subControls itself.
void QxtSpanSliderPrivate::initStyleOption(QStyleOptionSlider *option, SpanHandle handle) const
{
    const QxtSpanSlider *p = qxt_ptr();
    option->initFrom(p);
    option->subControls = QStyle::SC_None;
    option->activeSubControls = QStyle::SC_None;
    option->orientation = p->orientation();
    option->maximum = p->maximum();
    option->minimum = p->minimum();
    option->tickPosition = p->tickPosition();
    option->tickInterval = p->tickInterval();
    // For QStyle, upsideDown puts the maximum at the left or top. A horizontal slider is turned by
    // either inverted appearance or a right-to-left layout, and both together cancel out. A
    // vertical one is turned by default, so that values grow upwards.
    option->upsideDown = p->orientation() == Qt::Horizontal
            ? p->invertedAppearance() != (option->direction == Qt::RightToLeft)
            : !p->invertedAppearance();
    // Must follow the upsideDown line, which reads the real direction. Mirroring is already
    // contained there, and leaving right-to-left set would let the style mirror a second time.
    option->direction = Qt::LeftToRight;
    option->sliderPosition = handle == LowerHandle ? lower : upper;
    option->sliderValue = handle == LowerHandle ? lower : upper;
    option->singleStep = p->singleStep();
    option->pageStep = p->pageStep();
    if (p->orientation() == Qt::Horizontal)
        option->state |= QStyle::State_Horizontal;
}

// Reduces a point to its coordinate along the slider, so the drag arithmetic is the same for both
// orientations.
int QxtSpanSliderPrivate::pick(const QPoint &point) const
{
    return qxt_p().orientation() == Qt::Horizontal ? point.x() : point.y();
}

// Tests the press against one handle and stores the hit subcontrol in the caller's control, also
// when the handle was missed. Drag state changes only on a hit.
void QxtSpanSliderPrivate::handleMousePress(const QPoint &pos, QStyle::SubControl &control,
                                            int value, SpanHandle handle)
{
    QxtSpanSlider *p = qxt_ptr();
    QStyleOptionSlider option;
    initStyleOption(&option, handle);
    const QStyle::SubControl oldControl = control;
    control = p->style()->hitTestComplexControl(QStyle::CC_Slider, &option, pos, p);
    const QRect handleRect =
            p->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, p);
    if (control == QStyle::SC_SliderHandle) {
        position = value;
        // Distance from the handle's leading edge to the cursor. Subtracting it from later mouse
        // positions gives the edge that valueAtPixel expects, so the handle does not jump under
        // the cursor.
        offset = pick(pos - handleRect.topLeft());
        lastPressed = handle;
        p->setSliderDown(true);
    }
    if (control != oldControl)
        p->update(handleRect);
}

// Takes the pixel of a handle's leading edge, not of its centre. With a horizontal groove from 0
// to 199, a handle 20 wide and a range of 0 to 100, end is 180 and pixel 90 gives 50. Pixels
// beyond either end give the value of that end.
int QxtSpanSliderPrivate::valueAtPixel(int pixel) const
{
    const QxtSpanSlider *p = qxt_ptr();
    QStyleOptionSlider option;
    initStyleOption(&option, UpperHandle);
    const QRect groove =
            p->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, p);
    const QRect handle =
            p->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, p);
    int length = 0;
    int start = 0;
    int end = 0;
    if (p->orientation() == Qt::Horizontal) {
        length = handle.width();
        start = groove.x();
        // The leading edge can travel only the groove's length less the handle's. The + 1 is
        // needed because QRect::right() is the last pixel inside the rectangle.
        end = groove.right() - length + 1;
    } else {
        length = handle.height();
        start = groove.y();
        end = groove.bottom() - length + 1;
    }
    return QStyle::sliderValueFromPosition(p->minimum(), p->maximum(), pixel - start, end - start,
                                           option.upsideDown);
}

// Sets a brush shading from the first point to the second and a matching outline. Width 0 makes
// the pen cosmetic, one pixel wide under any scaling.
void QxtSpanSliderPrivate::setupPainter(QPainter *painter, Qt::Orientation orientation, qreal x1,
                                        qreal y1, qreal x2, qreal y2) const
{
    // The style's colour of a slider's filled page, where the style has one.
    QColor highlight =
            QssFormatHelper::instance()->getColor(QStringLiteral("$background_slider_sub"));
    if (!highlight.isValid())
        highlight = qxt_p().palette().color(QPalette::Highlight);
    QLinearGradient gradient(x1, y1, x2, y2);
    gradient.setColorAt(0, highlight.darker(120));
    gradient.setColorAt(1, highlight.lighter(108));
    painter->setBrush(gradient);
    painter->setPen(QPen(highlight.darker(orientation == Qt::Horizontal ? 130 : 150), 0,
                         Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void QxtSpanSliderPrivate::drawSpan(QPainter *painter, const QRect &rect) const
{
    const QxtSpanSlider *p = qxt_ptr();
    QStyleOptionSlider option;
    initStyleOption(&option, UpperHandle);
    QRect groove =
            p->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, p);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so the groove
    // is shortened along its axis to keep the outline inside.
    if (option.orientation == Qt::Horizontal)
        groove.adjust(0, 0, -1, 0);
    else
        groove.adjust(0, 0, 0, -1);
    painter->setPen(QPen(p->palette().color(QPalette::Dark).lighter(110), 0, Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    // The gradient runs across the groove's thickness: top to bottom when horizontal, left to
    // right when vertical.
    if (option.orientation == Qt::Horizontal)
        setupPainter(painter, option.orientation, groove.center().x(), groove.top(),
                     groove.center().x(), groove.bottom());
    else
        setupPainter(painter, option.orientation, groove.left(), groove.center().y(),
                     groove.right(), groove.center().y());
    painter->drawRect(rect.intersected(groove));
}

void QxtSpanSliderPrivate::drawHandle(QPainter *painter, SpanHandle handle) const
{
    const QxtSpanSlider *p = qxt_ptr();
    QStyleOptionSlider option;
    initStyleOption(&option, handle);
    // Limits the style to the handle; the groove would otherwise be painted again over the span.
    option.subControls = QStyle::SC_SliderHandle;
    const QStyle::SubControl pressed = handle == LowerHandle ? lowerPressed : upperPressed;
    if (pressed == QStyle::SC_SliderHandle) {
        option.activeSubControls = pressed;
        option.state |= QStyle::State_Sunken;
    }
    p->style()->drawComplexControl(QStyle::CC_Slider, &option, painter, p);
}

// Moves the main handle, or with main false the other one. Steps stop at the range's ends: 98 plus
// a step of 5 with maximum 100 gives 100.
void QxtSpanSliderPrivate::triggerAction(QAbstractSlider::SliderAction action, bool main)
{
    QxtSpanSlider *p = qxt_ptr();
    const bool upperSide =
            (main && mainControl == UpperHandle) || (!main && mainControl == LowerHandle);
    const int current = upperSide ? upper : lower;
    int value = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        value = qBound(p->minimum(), current + p->singleStep(), p->maximum());
        break;
    case QAbstractSlider::SliderSingleStepSub:
        value = qBound(p->minimum(), current - p->singleStep(), p->maximum());
        break;
    case QAbstractSlider::SliderToMinimum:
        value = p->minimum();
        break;
    case QAbstractSlider::SliderToMaximum:
        value = p->maximum();
        break;
    default:
        qWarning("QxtSpanSliderPrivate::triggerAction: Unknown action");
        moveLower(0);
        return;
    }
    if (upperSide)
        moveUpper(value);
    else
        moveLower(value);
}

// Exchanges everything tied to a side, so the handle being dragged or stepped keeps its press
// state and focus role under its new name. Afterwards lower exceeds upper until setSpan is called,
// as both callers do at once.
void QxtSpanSliderPrivate::swapControls()
{
    std::swap(lower, upper);
    std::swap(lowerPressed, upperPressed);
    lastPressed = lastPressed == LowerHandle ? UpperHandle : LowerHandle;
    mainControl = mainControl == LowerHandle ? UpperHandle : LowerHandle;
}

void QxtSpanSliderPrivate::moveLower(int value)
{
    // With 20 and 50, moving lower to 70 swaps first, so lower holds 50 and the span becomes 50 to
    // 70.
    if (value > upper) {
        swapControls();
        qxt_p().setSpan(lower, value);
    } else {
        qxt_p().setSpan(value, upper);
    }
}

void QxtSpanSliderPrivate::moveUpper(int value)
{
    // With 20 and 50, moving upper to 10 swaps first, so upper holds 20 and the span becomes 10 to
    // 20.
    if (value < lower) {
        swapControls();
        qxt_p().setSpan(value, upper);
    } else {
        qxt_p().setSpan(lower, value);
    }
}

void QxtSpanSliderPrivate::updateRange(int min, int max)
{
    // The limits passed in are not used; the stored pair is simply sent through setSpan again.
    Q_UNUSED(min)
    Q_UNUSED(max)
    qxt_p().setSpan(lower, upper);
}

#include "moc_QxtSpanSliderPrivate.cpp"
