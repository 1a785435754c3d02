/*
 * Turns Qt's enter and leave events into signals without arguments, so a listener can follow the
 * pointer.
 */
#include "widgets/calendar/CellPushButton.h"

CellPushButton::CellPushButton(QWidget *parent)
    : QPushButton(parent)
{
}

void CellPushButton::enterEvent(QEvent *event)
{
    Q_UNUSED(event)
    emit mouseEnterButton();
}

void CellPushButton::leaveEvent(QEvent *event)
{
    Q_UNUSED(event)
    emit mouseLeaveButton();
}

#include "moc_CellPushButton.cpp"
