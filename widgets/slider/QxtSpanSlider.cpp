/*
 * A slider with two handles that select a span of values. The two values and the pressed state
 * live in the private object, which also does hit testing, pixel conversion and handle drawing;
 * this class turns events into calls on it and emits the change signals from setSpan(). A press
 * marks the handle it hits, moves then shift that handle, and the release clears both marks. The
 * optional value tip and range labels are children of the slider's parent, so they need one and
 * are positioned in its coordinates.
 */
#include "widgets/slider/QxtSpanSlider.h"

#include "widgets/slider/QxtSpanSliderPrivate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QStyleOptionSlider>

QxtSpanSlider::QxtSpanSlider(QWidget *parent)
    : QSlider(parent)
{
    init();
}

QxtSpanSlider::QxtSpanSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    init();
}

// Defined here, where the private type is complete, as std::unique_ptr needs in order to delete
// it.
QxtSpanSlider::~QxtSpanSlider() = default;

void QxtSpanSlider::init()
{
    m_pPrivate = std::make_unique<QxtSpanSliderPrivate>();
    // Set before anything else uses the private object, which reaches the slider through this
    // pointer.
    m_pPrivate->QXT_setPublic(this);
    // Without tracking, moves arrive only while a button is down, and the value tip could not
    // appear on hover.
    setMouseTracking(true);
    // A style sheet's slider draws the page before its handle as part of the handle: the
    // upper handle's page would paint over the lower handle. The pages stay clear here; the
    // span between the handles is drawn by the slider itself.
    setStyleSheet(QStringLiteral("QSlider::sub-page, QSlider::add-page { background: transparent; "
                                 "border: none; }"));
    connect(this, &QSlider::rangeChanged, m_pPrivate.get(), &QxtSpanSliderPrivate::updateRange);
}

int QxtSpanSlider::lowerValue() const
{
    // Takes the smaller of the two, so the result is right whichever field holds it.
    return qMin(m_pPrivate->lower, m_pPrivate->upper);
}

int QxtSpanSlider::upperValue() const
{
    return qMax(m_pPrivate->lower, m_pPrivate->upper);
}

void QxtSpanSlider::setLowerValue(int lower)
{
    // A value above the upper one swaps roles with it: on a span of 30 to 70, setting the lower
    // value to 80 gives 70 to 80.
    setSpan(lower, m_pPrivate->upper);
}

void QxtSpanSlider::setUpperValue(int upper)
{
    setSpan(m_pPrivate->lower, upper);
}

void QxtSpanSlider::setSpan(int lower, int upper)
{
    // Sorts the pair first, then clamps each end: in a range of 0 to 100, setSpan(120, -5) gives 0
    // and 100.
    const int low = qBound(minimum(), qMin(lower, upper), maximum());
    const int high = qBound(minimum(), qMax(lower, upper), maximum());
    if (low == m_pPrivate->lower && high == m_pPrivate->upper)
        return;
    // The upper field still holds its old value while lowerValueChanged runs. A slot that needs
    // both new ends should use spanChanged, which comes after both are stored.
    if (low != m_pPrivate->lower) {
        m_pPrivate->lower = low;
        emit lowerValueChanged(low);
    }
    if (high != m_pPrivate->upper) {
        m_pPrivate->upper = high;
        emit upperValueChanged(high);
    }
    emit spanChanged(m_pPrivate->lower, m_pPrivate->upper);
    update();
}

void QxtSpanSlider::setScale(double factor, int decimals)
{
    // Any other factor leaves both the scale and the decimals as they were.
    if (factor != 0.01 && factor != 0.1 && factor != 1.0 && factor != 10.0)
        return;
    m_dScale = factor;
    m_nDecimals = decimals;
}

QLabel *QxtSpanSlider::makeLabel()
{
    // A child of the parent rather than of the slider, so that it can be placed outside the
    // slider's own rectangle without being clipped.
    auto *label = new QLabel(parentWidget());
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    return label;
}

QString QxtSpanSlider::scaledText(int value, int decimals) const
{
    // With a scale of 0.01 and one decimal, 250 becomes "2.5".
    return QString::number(value * m_dScale, 'f', decimals);
}

void QxtSpanSlider::setValueTipEnabled(bool on)
{
    // Without a parent there is nothing to hold the label, and the tip stays as it was.
    if (!parentWidget())
        return;
    if (on) {
        if (!m_pValueTip)
            m_pValueTip = makeLabel();
        m_bTipEnabled = true;
    } else {
        delete m_pValueTip.data();
        m_bTipEnabled = false;
    }
}

void QxtSpanSlider::showRangeLabels(bool show, int left, int right, int dy)
{
    if (!parentWidget())
        return;
    if (!show) {
        if (m_pMinLabel && m_pMaxLabel) {
            delete m_pMinLabel.data();
            delete m_pMaxLabel.data();
        }
        return;
    }
    if (!m_pMinLabel)
        m_pMinLabel = makeLabel();
    if (!m_pMaxLabel)
        m_pMaxLabel = makeLabel();
    // The texts are taken from the range as it is at this call, scaled and rounded to whole
    // numbers.
    m_pMinLabel->setText(scaledText(minimum(), 0));
    m_pMaxLabel->setText(scaledText(maximum(), 0));
    // Sized before placing, because the right label's position depends on its width.
    m_pMinLabel->adjustSize();
    m_pMaxLabel->adjustSize();
    // Kept so that moveEvent() can place the labels again.
    m_nLabelLeft = left;
    m_nLabelRight = right;
    m_nLabelDy = dy;
    placeRangeLabels();
    m_pMinLabel->show();
    m_pMaxLabel->show();
}

void QxtSpanSlider::placeRangeLabels()
{
    if (!m_pMinLabel || !m_pMaxLabel)
        return;
    // The left offset counts from the slider's edge, while the right one is the parent's x
    // coordinate where the label ends: 200 with a label 30 wide puts it at 170.
    m_pMinLabel->move(x() + m_nLabelLeft, y() + m_nLabelDy);
    m_pMaxLabel->move(m_nLabelRight - m_pMaxLabel->width(), y() + m_nLabelDy);
}

void QxtSpanSlider::moveEvent(QMoveEvent *event)
{
    QSlider::moveEvent(event);
    // The labels sit on the parent: they follow the slider where its layout puts it.
    placeRangeLabels();
}

void QxtSpanSlider::keyPressEvent(QKeyEvent *event)
{
    QSlider::keyPressEvent(event);
    // True when an arrow key runs along the slider's own axis, or when Home or End points to the
    // side of the main handle.
    bool main = true;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
        main = orientation() == Qt::Horizontal;
        // Left and Right follow the inverted appearance, whereas Up and Down follow the inverted
        // controls.
        action = !invertedAppearance() ? SliderSingleStepSub : SliderSingleStepAdd;
        break;
    case Qt::Key_Right:
        main = orientation() == Qt::Horizontal;
        action = !invertedAppearance() ? SliderSingleStepAdd : SliderSingleStepSub;
        break;
    case Qt::Key_Up:
        main = orientation() == Qt::Vertical;
        action = invertedControls() ? SliderSingleStepSub : SliderSingleStepAdd;
        break;
    case Qt::Key_Down:
        main = orientation() == Qt::Vertical;
        action = invertedControls() ? SliderSingleStepAdd : SliderSingleStepSub;
        break;
    case Qt::Key_Home:
        main = m_pPrivate->mainControl == QxtSpanSliderPrivate::LowerHandle;
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        main = m_pPrivate->mainControl == QxtSpanSliderPrivate::UpperHandle;
        action = SliderToMaximum;
        break;
    default:
        // Lets the parent widget handle keys that do not move a handle.
        event->ignore();
        return;
    }
    m_pPrivate->triggerAction(action, main);
}

void QxtSpanSlider::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = true;
    // The XOR is nonzero when another button is held besides the one just pressed: left (1)
    // pressed while right (2) is down gives 3 ^ 1 = 2, and the press is ignored.
    if (minimum() == maximum() || (event->buttons() ^ event->button())) {
        event->ignore();
        return;
    }
    // The upper handle is tested first and the lower one only if that misses, so where both
    // overlap the upper one takes the press.
    m_pPrivate->handleMousePress(event->pos(), m_pPrivate->upperPressed, m_pPrivate->upper,
                                 QxtSpanSliderPrivate::UpperHandle);
    if (m_pPrivate->upperPressed != QStyle::SC_SliderHandle)
        m_pPrivate->handleMousePress(event->pos(), m_pPrivate->lowerPressed, m_pPrivate->lower,
                                     QxtSpanSliderPrivate::LowerHandle);
    event->accept();
}

void QxtSpanSlider::mouseMoveEvent(QMouseEvent *event)
{
    QxtSpanSliderPrivate *d = m_pPrivate.get();
    // With no press, the press test is run on hover to find the handle whose value the tip shows.
    // It is repeated at each move, and a handle already marked keeps the other from being tested.
    if (!m_bPressed && m_bTipEnabled) {
        if (minimum() == maximum() || (event->buttons() ^ event->button())) {
            event->ignore();
            return;
        }
        if (d->lowerPressed != QStyle::SC_SliderHandle)
            d->handleMousePress(event->pos(), d->upperPressed, d->upper,
                                QxtSpanSliderPrivate::UpperHandle);
        if (d->upperPressed != QStyle::SC_SliderHandle)
            d->handleMousePress(event->pos(), d->lowerPressed, d->lower,
                                QxtSpanSliderPrivate::LowerHandle);
    }
    // Neither handle is held or hovered: there is nothing to move or show. Past this point at
    // least one is marked, so the plain else further down can take the upper one.
    if (d->lowerPressed != QStyle::SC_SliderHandle && d->upperPressed != QStyle::SC_SliderHandle) {
        if (m_bTipEnabled && m_pValueTip)
            m_pValueTip->hide();
        event->ignore();
        return;
    }

    QStyleOptionSlider option;
    d->initStyleOption(&option);
    const int maxDrag = style()->pixelMetric(QStyle::PM_MaximumDragDistance, &option, this);
    int value = d->valueAtPixel(d->pick(event->pos()) - d->offset);
    // A negative distance means no limit. With 20, the pointer may stray 20 pixels beyond the
    // slider on each side before the value falls back to d->position.
    if (maxDrag >= 0) {
        const QRect area = rect().adjusted(-maxDrag, -maxDrag, maxDrag, maxDrag);
        if (!area.contains(event->pos()))
            value = d->position;
    }
    if (d->lowerPressed == QStyle::SC_SliderHandle)
        d->moveLower(value);
    else
        d->moveUpper(value);

    if (m_bTipEnabled && m_pValueTip) {
        int shown = 0;
        bool show = true;
        // The marks are read again after the move, and the other handle's mark is cleared so that
        // only one stays active.
        if (d->lowerPressed == QStyle::SC_SliderHandle) {
            shown = lowerValue();
            d->upperPressed = QStyle::SC_None;
        } else if (d->upperPressed == QStyle::SC_SliderHandle) {
            shown = upperValue();
            d->lowerPressed = QStyle::SC_None;
        } else {
            show = false;
            m_pValueTip->hide();
        }
        if (show) {
            // For a slider 210 wide, a tip 10 wide and a range of 0 to 100, the value 25 gives an
            // offset of 200 * 25 / 100 = 50. An empty range would divide by zero, so it gives 0.
            const int range = maximum() - minimum();
            // Position along the slider in proportion to the value within the range.
            const int tipX =
                    range == 0 ? 0 : (width() - m_pValueTip->width()) * (shown - minimum()) / range;
            // In the parent's coordinates, 20 pixels above the slider's top.
            m_pValueTip->move(x() + tipX, y() - 20);
            m_pValueTip->setText(scaledText(shown, m_nDecimals));
            m_pValueTip->adjustSize();
            m_pValueTip->show();
        }
    }
    event->accept();
}

void QxtSpanSlider::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    QSlider::mouseReleaseEvent(event);
    // Both marks are cleared, or later moves would go on dragging the handle.
    m_pPrivate->lowerPressed = QStyle::SC_None;
    m_pPrivate->upperPressed = QStyle::SC_None;
    update();
}

void QxtSpanSlider::leaveEvent(QEvent *event)
{
    if (m_bTipEnabled && m_pValueTip)
        m_pValueTip->hide();
    event->accept();
}

// Paints from back to front: tick marks, groove, span, then the two handles.
void QxtSpanSlider::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QxtSpanSliderPrivate *d = m_pPrivate.get();
    QPainter painter(this);

    QStyleOptionSlider option;
    d->initStyleOption(&option);
    option.subControls = QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    option.sliderPosition = 0;
    option.subControls = QStyle::SC_SliderGroove;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    // The style works out a handle's rectangle from the option's position, so the same option is
    // set to each value in turn.
    option.sliderPosition = d->lower;
    const QRect lowerRect =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int lowerCentre = d->pick(lowerRect.center());
    option.sliderPosition = d->upper;
    const QRect upperRect =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int upperCentre = d->pick(upperRect.center());
    // The lower value can have the larger coordinate, as on a vertical slider, whose minimum is at
    // the bottom by default.
    const int minCentre = qMin(lowerCentre, upperCentre);
    const int maxCentre = qMax(lowerCentre, upperCentre);
    // The span fills the groove between the handles' centres, as thick as the groove.
    const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    // QRect includes both corner points: centres at 40 and 120 with a groove from 8 to 11 fill
    // (40, 8) to (120, 11).
    const QRect spanRect = orientation() == Qt::Horizontal
            ? QRect(QPoint(minCentre, groove.top()), QPoint(maxCentre, groove.bottom()))
            : QRect(QPoint(groove.left(), minCentre), QPoint(groove.right(), maxCentre));
    d->drawSpan(&painter, spanRect);

    // The handle pressed last is drawn last, so it lies on top where the two overlap.
    if (d->lastPressed == QxtSpanSliderPrivate::LowerHandle) {
        d->drawHandle(&painter, QxtSpanSliderPrivate::UpperHandle);
        d->drawHandle(&painter, QxtSpanSliderPrivate::LowerHandle);
    } else {
        d->drawHandle(&painter, QxtSpanSliderPrivate::LowerHandle);
        d->drawHandle(&painter, QxtSpanSliderPrivate::UpperHandle);
    }
}

#include "moc_QxtSpanSlider.cpp"
