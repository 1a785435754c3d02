#pragma once

// Test main of the access-control page: settings and the picture cache in a temporary per-user
// folder and the built-in resources (texts, icons) registered.

#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#define ACS_TEST_MAIN(TestClass) \
    int main(int argc, char **argv) \
    { \
        QTemporaryDir xdg; \
        qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8()); \
        qputenv("XDG_DATA_HOME", xdg.path().toUtf8()); \
        qputenv("HOME", xdg.path().toUtf8()); \
        QApplication app(argc, argv); \
        QCoreApplication::setOrganizationName(QString()); \
        ktInitResources(); \
        ZrpClient::setRestartHandler([] {}); \
        TestClass tc; \
        return QTest::qExec(&tc, argc, argv); \
    }
