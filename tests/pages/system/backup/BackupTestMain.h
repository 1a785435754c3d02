#pragma once

// Test main of the backup and restore dialogs: settings in a temporary per-user folder and
// the built-in resources registered.

#include "resources/KtResources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#define BACKUP_TEST_MAIN(TestClass) \
    int main(int argc, char **argv) \
    { \
        QTemporaryDir xdg; \
        qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8()); \
        qputenv("XDG_DATA_HOME", xdg.path().toUtf8()); \
        QApplication app(argc, argv); \
        QCoreApplication::setOrganizationName(QString()); \
        ktInitResources(); \
        TestClass tc; \
        return QTest::qExec(&tc, argc, argv); \
    }
