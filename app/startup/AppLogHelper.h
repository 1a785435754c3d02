#pragma once

#include <QString>
#include <QtGlobal>

class AppConfigHelper;

// Sets up the program's log once: the log folder in the data folder, the utility
// library's log set-up from the Log group of config.ini, and a Qt message handler that
// sends every Qt message of every thread to the logger "CU".
class AppLogHelper
{
public:
    // Created on first use, on the process-wide configuration store; never destroyed.
    static AppLogHelper *instance();

    // Sets up the log for the given store (normally the process-wide one).
    explicit AppLogHelper(const AppConfigHelper &config);
    AppLogHelper(const AppLogHelper &) = delete;
    AppLogHelper &operator=(const AppLogHelper &) = delete;

    QString logFolder() const;

    static void messageHandler(QtMsgType type, const QMessageLogContext &context,
                               const QString &message);

private:
    QString m_strLogFolder;
};
