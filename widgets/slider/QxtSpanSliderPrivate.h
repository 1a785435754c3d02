/*
 * Holds the span's values and interaction state apart from the slider widget, together with the
 * style-based geometry, painting and movement that use them.
 */
#pragma once

#include "widgets/slider/QxtPrivate.h"

#include <QAbstractSlider>
#include <QObject>
#include <QStyle>

class QPainter;
class QStyleOptionSlider;
class QxtSpanSlider;

// State of QxtSpanSlider: the two values, which handle is pressed, the drag offset.
class QxtSpanSliderPrivate : public QObject, public QxtPrivate<QxtSpanSlider>
{
    Q_OBJECT
public:
    enum SpanHandle { NoHandle = 0, LowerHandle = 1, UpperHandle = 2 };

    QxtSpanSliderPrivate();

    void initStyleOption(QStyleOptionSlider *option, SpanHandle handle = UpperHandle) const;
    int pick(const QPoint &point) const;
    int valueAtPixel(int pixel) const;
    void handleMousePress(const QPoint &pos, QStyle::SubControl &control, int value,
                          SpanHandle handle);
    void drawHandle(QPainter *painter, SpanHandle handle) const;
    void setupPainter(QPainter *painter, Qt::Orientation orientation, qreal x1, qreal y1, qreal x2,
                      qreal y2) const;
    void drawSpan(QPainter *painter, const QRect &rect) const;
    void triggerAction(QAbstractSlider::SliderAction action, bool main);
    void swapControls();
    // Moves one side to a value; a side moved past the other swaps the handles.
    void moveLower(int value);
    void moveUpper(int value);

    // Kept in order by moveLower and moveUpper; swapControls reverses the pair for a moment.
    int lower = 0;
    int upper = 0;
    // Pixels from the handle's leading edge to the cursor at the press, along the slider's axis.
    int offset = 0;
    // Value of the pressed handle when the drag began.
    int position = 0;
    SpanHandle lastPressed = NoHandle;
    // The handle that triggerAction moves when main is true; it changes sides on a swap.
    SpanHandle mainControl = LowerHandle;
    // The style's hit result for each handle; SC_SliderHandle makes drawHandle paint it sunken.
    QStyle::SubControl lowerPressed = QStyle::SC_None;
    QStyle::SubControl upperPressed = QStyle::SC_None;

public slots:
    void updateRange(int min, int max);
};
