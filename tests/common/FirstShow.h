#pragma once
// A page's first-show work (BaseWidget::doAfterWidgetShow) runs from a 500 ms timer after its
// first show; the base widget's own test checks that delay. Tests of what the work does run it
// at once instead of idling: the timer then finds it done and does nothing more.

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

inline bool runFirstShowNow(QWidget *widget)
{
    // What the show posted (polish, layout) is handled first, as it would be before the timer.
    QCoreApplication::processEvents();
    return QMetaObject::invokeMethod(widget, "slotTimeout", Qt::DirectConnection);
}
