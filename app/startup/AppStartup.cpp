#include "app/startup/AppStartup.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/startup/AppExit.h"
#include "app/startup/AppLogHelper.h"
#include "app/startup/MainWindow.h"
#include "app/style/BaseHelper.h"
#include "platform/singleapp/QtSingleApplication.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

bool isHighDpiScalingSetByUser()
{
    static const char *const variables[] = {"QT_DEVICE_PIXEL_RATIO", "QT_AUTO_SCREEN_SCALE_FACTOR",
                                            "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"};
    for (const char *name : variables) {
        if (qEnvironmentVariableIsSet(name))
            return true;
    }
    return false;
}

void enableHighDpiScaling()
{
    if (!isHighDpiScalingSetByUser())
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
}

int resolveStartupLanguage(AppConfigHelper &config, const std::function<int()> &systemLanguageId)
{
    const int stored = config.getLoginConfig().LanguageID;
    if (stored >= 2)
        return stored;
    const int system = systemLanguageId();
    AppConfigLogin login = config.getLoginConfig();
    login.LanguageID = system;
    config.setLoginConfig(login);
    return system;
}

void setStartupLanguage()
{
    AppTranslationHelper *translation = AppTranslationHelper::instance();
    const int language = resolveStartupLanguage(*AppConfigHelper::instance(), [translation] {
        return translation->getSystemLanguageId();
    });
    translation->changeAppTranslation(language);
}

QString environmentCheckProgram()
{
    // By absolute path: a bare name would be looked up in PATH, not in the program's folder.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/SystemENVCheck.exe");
}

void runEnvironmentCheck(const QString &program, const QString &configFilePath, int timeoutMs)
{
    QProcess process;
    process.start(program, QStringList {configFilePath}, QIODevice::ReadWrite);
    process.waitForFinished(timeoutMs);
    process.close();
}

int appMain(int &argc, char **argv)
{
    enableHighDpiScaling();
    QtSingleApplication app(argc, argv);
    installTopLevelExceptionFilter(AppConfigHelper::defaultAppDataPath());
    if (app.sendMessage(QStringLiteral("Wake up!"), 5000))
        return 0;

    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    setStartupLanguage();
    AppLogHelper::instance();

    AppConfigHelper *config = AppConfigHelper::instance();
    runEnvironmentCheck(environmentCheckProgram(), config->getConfigFilePath());
    config->loadOpenGLConfig();

    BaseHelper::applyDefaultStyle();
    const QString itemSizeSheet = BaseHelper::itemSizeSheetFor(config->getLoginConfig().LanguageID);
    if (!itemSizeSheet.isEmpty())
        BaseHelper::applyStyleWithItemSize(itemSizeSheet);
    AppTranslationHelper::instance()->setAppFont(
            AppTranslationHelper::instance()->currentLanguageId());

    auto mainWindow = std::make_unique<MainWindow>();
    QObject::connect(&app, &QtSingleApplication::messageReceived, mainWindow.get(),
                     &MainWindow::slotMessageReceived);
    qInfo() << "appMain() started, data folder" << config->getAppDataPath();

    const int result = app.exec();
    mainWindow.reset();
    return result;
}
