#include "app/startup/AppLogHelper.h"

#include "app/settings/AppConfigHelper.h"
#include "platform/utility/PxLog.h"

#include <QDir>
#include <QFileInfo>

#include <Poco/Logger.h>

AppLogHelper *AppLogHelper::instance()
{
    static AppLogHelper *s_pAppLogHelper = new AppLogHelper(*AppConfigHelper::instance());
    return s_pAppLogHelper;
}

AppLogHelper::AppLogHelper(const AppConfigHelper &config)
{
    const QString dataFolder = config.getAppDataPath() + QLatin1Char('/');
    m_strLogFolder = dataFolder + QStringLiteral("log/");
    if (!QDir(m_strLogFolder).exists())
        QDir().mkdir(m_strLogFolder);
    // The log set-up reads config.ini from the folder it is given: the data folder, or the
    // private folder the store works in when the data folder could not hold the files.
    const QString settingsFolder =
            QFileInfo(config.getConfigFilePath()).absolutePath() + QLatin1Char('/');
    PX_InitLog("config.ini", 3, 2, m_strLogFolder.toUtf8().constData(),
               settingsFolder.toUtf8().constData());
    PX_WatchLogLevelChanged();
    qInstallMessageHandler(&AppLogHelper::messageHandler);
}

QString AppLogHelper::logFolder() const
{
    return m_strLogFolder;
}

void AppLogHelper::messageHandler(QtMsgType type, const QMessageLogContext &context,
                                  const QString &message)
{
    Q_UNUSED(context)
    const std::string text = message.toUtf8().toStdString();
    Poco::Logger &logger = Poco::Logger::get("CU");
    switch (type) {
    case QtDebugMsg:
        logger.debug(text);
        break;
    case QtWarningMsg:
        logger.warning(text);
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        logger.error(text);
        break;
    case QtInfoMsg:
        logger.information(" " + text);
        break;
    }
}
