/*
 * Gives the abstract editor base its constructor and destructor, nothing more.
 */
#include "pages/liveview/ptz/PTZActionWidget.h"

PTZActionWidget::PTZActionWidget(QWidget *parent)
    : BaseWidget(parent)
{
}

PTZActionWidget::~PTZActionWidget() = default;

#include "moc_PTZActionWidget.cpp"
