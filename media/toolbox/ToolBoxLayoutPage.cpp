/*
 * Holds just the out-of-line constructor and defaulted destructor of the layout-page base.
 */
#include "media/toolbox/ToolBoxLayoutPage.h"

ToolBoxLayoutPage::ToolBoxLayoutPage(QWidget *parent)
    : BaseWidget(parent)
{
}

ToolBoxLayoutPage::~ToolBoxLayoutPage() = default;

#include "moc_ToolBoxLayoutPage.cpp"
