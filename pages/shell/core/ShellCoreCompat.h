#pragma once

// The application core's shell contract and configuration hooks under the names the shell
// uses: the typed login-window and window-manager interfaces of the main window where the
// core has them, else the plain widget and object bases of its factories.

#if __has_include("app/startup/ILoginWidget.h")
#include "app/startup/ILoginWidget.h"
using ShellLoginBase = ILoginWidget;
#else
#include "pages/shell/login/LoginWidgetBase.h"
using ShellLoginBase = LoginWidgetBase;
#endif

#if __has_include("app/startup/IWidgetManager.h")
#include "app/startup/IWidgetManager.h"
using ShellWidgetManagerBase = IWidgetManager;
#else
#include <QObject>
using ShellWidgetManagerBase = QObject;
#endif

#if __has_include("app/core/AppConfigHooks.h")
#include "app/core/AppConfigHooks.h"
using ShellConfigHooks = AppConfigHooks;
#else
#include "app/core/AppCoreHooks.h"
using ShellConfigHooks = AppCoreHooks;
#endif
