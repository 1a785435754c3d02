#include "pages/shell/ShellInstall.h"

#include "app/startup/MainWindow.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/core/ShellServerLinkBinding.h"
#include "pages/shell/core/ShellTypes.h"
#include "pages/shell/login/LoginWidget.h"
#include "pages/shell/nav/WidgetManager.h"

void ShellInstall::registerTypes()
{
    qRegisterMetaType<ParamMap>("ParamMap");
    qRegisterMetaType<LastSaveInfo>("LastSaveInfo");
    qRegisterMetaType<PreviewConfigParam>("PreviewConfigParam");
    qRegisterMetaType<ST_MSGOperationInfo>("ST_MSGOperationInfo");
}

void ShellInstall::install()
{
    registerTypes();
    ShellServerLinkBinding::install();
    MainWindow::setLoginWidgetFactory([] { return new LoginWidget(); });
    MainWindow::setWidgetManagerFactory([](QObject *parent) { return new WidgetManager(parent); });
}
