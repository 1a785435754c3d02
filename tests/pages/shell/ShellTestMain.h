#pragma once

// Test main of the shell tests: settings in a temporary per-user folder, the built-in
// resources registered, and every shell hook back at its default between test functions.

#include "pages/shell/ShellInstall.h"
#include "resources/KtResources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#define SHELL_TEST_MAIN(TestClass) \
    int main(int argc, char **argv) \
    { \
        QTemporaryDir xdg; \
        qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8()); \
        qputenv("XDG_DATA_HOME", xdg.path().toUtf8()); \
        QApplication app(argc, argv); \
        QCoreApplication::setOrganizationName(QString()); \
        ktInitResources(); \
        ShellInstall::registerTypes(); \
        TestClass tc; \
        return QTest::qExec(&tc, argc, argv); \
    }
