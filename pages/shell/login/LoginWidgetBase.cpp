#include "pages/shell/login/LoginWidgetBase.h"

LoginWidgetBase::LoginWidgetBase(QWidget *parent, Qt::WindowFlags flags)
    : BaseWidget(parent, flags)
{
}

LoginWidgetBase::~LoginWidgetBase() = default;
