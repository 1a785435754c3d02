#pragma once

#include <QColor>
#include <QString>

// What CircleWidget::setData shows: the value, the bottom text and the colours.
// textColor is not used (the bottom text takes the style colour "$word_color_2");
// spareColor is kept but not drawn.
struct CircleData
{
    int value = 0;
    QString text;
    QColor textColor;
    QColor discColor;
    QColor innerColor;
    QColor spareColor;
    QColor valueColor;
};
