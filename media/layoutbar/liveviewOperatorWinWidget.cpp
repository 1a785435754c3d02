/*
 * Defines the constructor and destructor of the abstract base for operator panels.
 */
#include "media/layoutbar/liveviewOperatorWinWidget.h"

liveviewOperatorWinWidget::liveviewOperatorWinWidget(QWidget *parent)
    : BaseWidget(parent)
{
}

liveviewOperatorWinWidget::~liveviewOperatorWinWidget() = default;

#include "moc_liveviewOperatorWinWidget.cpp"
