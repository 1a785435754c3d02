/*
 * Changes two roles in a copy of the top-level window's palette and sets it back, which keeps the
 * window's other colours; a null widget changes nothing.
 */
#include "widgets/controls/ChartWindowPalette.h"

#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QWidget>

void setChartWindowPalette(QWidget *widget)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    QPalette palette = window->palette();
    // Each group holds its own brushes; with Active alone, the colours could change when the
    // window loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Window,
                         QBrush(QColor(0x19, 0x1a, 0x1e), Qt::SolidPattern));
        palette.setBrush(group, QPalette::WindowText,
                         QBrush(QColor(0xd6, 0xd6, 0xd6), Qt::SolidPattern));
    }
    window->setPalette(palette);
}
