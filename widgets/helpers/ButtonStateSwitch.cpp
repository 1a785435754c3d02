/*
 * Disables the widget in the constructor and enables it in the destructor; a null widget is
 * skipped.
 */
#include "widgets/helpers/ButtonStateSwitch.h"

#include <QWidget>

ButtonStateSwitch::ButtonStateSwitch(QWidget *widget)
    : m_pWidget(widget)
{
    if (m_pWidget)
        m_pWidget->setDisabled(true);
}

ButtonStateSwitch::~ButtonStateSwitch()
{
    if (m_pWidget)
        m_pWidget->setDisabled(false);
}
