/*
 * Hands the shell's parts to the application core as type names and factories, so that the core
 * can create them on demand. install runs the whole sequence: type names first, then the tool
 * windows, the server link binding, and last the login window and the window manager. The lambdas
 * build nothing while they are registered; a new object is made on each call.
 */
#include "pages/shell/ShellInstall.h"

#include "app/core/ShellWidgetRegistry.h"
#include "app/startup/MainWindow.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/core/ShellServerLinkBinding.h"
#include "pages/shell/core/ShellTypes.h"
#include "pages/shell/login/LoginWidget.h"
#include "pages/shell/nav/WidgetManager.h"
#include "pages/shell/tabs/KtSystem.h"
#include "pages/shell/ticker/HorseRaceLampWidget.h"
#include "pages/shell/usermenu/About.h"
#include "pages/shell/usermenu/LockScreen.h"
#include "pages/shell/usermenu/ModifyPwd.h"
#include "pages/shell/usermenu/SystemWidget.h"
#include "platform/parlex/generated/ParlexSystemMeta.h"

void ShellInstall::registerTypes()
{
    // The string must match the type name as signals and slots spell it, since Qt looks a queued
    // argument up by that name.
    qRegisterMetaType<ParamMap>("ParamMap");
    qRegisterMetaType<LastSaveInfo>("LastSaveInfo");
    qRegisterMetaType<PreviewConfigParam>("PreviewConfigParam");
    qRegisterMetaType<ST_MSGOperationInfo>("ST_MSGOperationInfo");
}

void ShellInstall::registerTools()
{
    using R = ShellWidgetRegistry;
    R::setFactory(R::ModifyPwd, [](QWidget *parent) { return new ModifyPwd(parent); });
    R::setFactory(R::LockScreen, [](QWidget *parent) { return new LockScreen(parent); });
    R::setFactory(R::About, [](QWidget *parent) { return new About(parent); });
    R::setFactory(R::SystemWidget, [](QWidget *parent) { return new SystemWidget(parent); });
    R::setFactory(R::KtSystem, [](QWidget *parent) { return new KtSystem(parent); });
    R::setFactory(R::AlarmTicker, [](QWidget *parent) { return new HorseRaceLampWidget(parent); });
}

void ShellInstall::install()
{
    registerTypes();
    registerTools();
    ShellServerLinkBinding::install();
    // The login window gets no parent, so whoever calls the factory has to look after its
    // lifetime.
    MainWindow::setLoginWidgetFactory([] { return new LoginWidget(); });
    MainWindow::setWidgetManagerFactory([](QObject *parent) { return new WidgetManager(parent); });
}
