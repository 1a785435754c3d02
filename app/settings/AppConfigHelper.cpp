#include "app/settings/AppConfigHelper.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppSecretBox.h"
#include "platform/os/KtAutoStart.h"
#include "resources/KtResources.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <iterator>

static const int kAppConfigHistoryMax = 5;
static const int kAppConfigChannelUidMax = 64;

static QString appConfigChannelUidKey(int index)
{
    return QStringLiteral("channel_uid%1").arg(index);
}

static const char kAppConfigBuiltinConfig[] = ":/config/config.ini";
static const char kAppConfigBuiltinCU[] = ":/config/CU.ini";
static const char kAppConfigKeyFileName[] = "cu.key";

static void appConfigRegisterMetaTypes()
{
    qRegisterMetaType<AppConfigLogin>("AppConfigLogin");
    qRegisterMetaType<AppConfigAlarm>("AppConfigAlarm");
    qRegisterMetaType<AppConfigLiveStream>("AppConfigLiveStream");
    qRegisterMetaType<AppConfigTemperatureUnit>("AppConfigTemperatureUnit");
    qRegisterMetaType<AppConfigFilePath>("AppConfigFilePath");
    qRegisterMetaType<AppConfigShortcut>("AppConfigShortcut");
}

// Keys of the plain record groups, read and written field by field.
template<typename Record, typename Field>
struct AppConfigField
{
    const char *key;
    Field Record::*field;
};

template<typename Record, typename Field, size_t N>
static void appConfigReadFields(const QSettings &settings, Record &record,
                                const AppConfigField<Record, Field> (&fields)[N])
{
    for (const auto &f : fields)
        record.*f.field = settings.value(QLatin1String(f.key)).template value<Field>();
}

template<typename Record, typename Field, size_t N>
static void appConfigWriteFields(QSettings &settings, const Record &record,
                                 const AppConfigField<Record, Field> (&fields)[N])
{
    for (const auto &f : fields)
        settings.setValue(QLatin1String(f.key), record.*f.field);
}

static const AppConfigField<AppConfigLogin, bool> kAppConfigLoginBools[] = {
        {"loginAuto", &AppConfigLogin::loginAuto},
        {"loginRememberPass", &AppConfigLogin::loginRememberPass},
        {"AutomaticStartUp", &AppConfigLogin::AutomaticStartUp},
        {"RestoreLayout", &AppConfigLogin::RestoreLayout},
        {"HardwareAcceleration", &AppConfigLogin::HardwareAcceleration},
        {"ShowVideoTitle", &AppConfigLogin::ShowVideoTitle}};

static const AppConfigField<AppConfigLogin, int> kAppConfigLoginInts[] = {
        {"LanguageID", &AppConfigLogin::LanguageID},
        {"InitialPageID", &AppConfigLogin::InitialPageID},
        {"DefaultStream", &AppConfigLogin::DefaultStream},
        {"serverPort", &AppConfigLogin::serverPort}};

// The password is sealed apart (see setLoginConfig).
static const AppConfigField<AppConfigLogin, QString> kAppConfigLoginTexts[] = {
        {"username", &AppConfigLogin::username}, {"serverIp", &AppConfigLogin::serverIp}};

static const AppConfigField<AppConfigAlarm, bool> kAppConfigAlarmBools[] = {
        {"FlickerWidget", &AppConfigAlarm::FlickerWidget},
        {"MaxWidget", &AppConfigAlarm::MaxWidget},
        {"DelayWidget", &AppConfigAlarm::DelayWidget},
        {"OpenDialog", &AppConfigAlarm::OpenDialog}};

static const AppConfigField<AppConfigAlarm, int> kAppConfigAlarmInts[] = {
        {"AlarmType", &AppConfigAlarm::AlarmType}, {"PlaySound", &AppConfigAlarm::PlaySound}};

static const AppConfigField<AppConfigLiveStream, bool> kAppConfigLiveStreamBools[] = {
        {"OriginalProportion", &AppConfigLiveStream::OriginalProportion},
        {"FullScreenProportion", &AppConfigLiveStream::FullScreenProportion}};

static const AppConfigField<AppConfigLiveStream, int> kAppConfigLiveStreamInts[] = {
        {"CaptureInterval", &AppConfigLiveStream::CaptureInterval},
        {"CaptureCycle", &AppConfigLiveStream::CaptureCycle}};

static const AppConfigField<AppConfigTemperatureUnit, int> kAppConfigTemperatureInts[] = {
        {"TemperatureUnit", &AppConfigTemperatureUnit::TemperatureUnit}};

static const AppConfigField<AppConfigTemperatureUnit, bool> kAppConfigTemperatureBools[] = {
        {"DefaultFlag", &AppConfigTemperatureUnit::DefaultFlag}};

static const AppConfigField<AppConfigFilePath, QString> kAppConfigFilePathTexts[] = {
        {"PictureSavePath", &AppConfigFilePath::PictureSavePath},
        {"VideoSavePath", &AppConfigFilePath::VideoSavePath},
        {"SoundSavePath", &AppConfigFilePath::SoundSavePath}};

// The folder in the data folder used when a path of kAppConfigFilePathTexts (same order) is
// not usable.
static const char *const kAppConfigFilePathFolders[] = {"/snap", "/record", "/sound"};
static_assert(sizeof(kAppConfigFilePathFolders) / sizeof(kAppConfigFilePathFolders[0]) ==
                      sizeof(kAppConfigFilePathTexts) / sizeof(kAppConfigFilePathTexts[0]),
              "one fallback folder per file path");

static const AppConfigField<AppConfigGlobal, QString> kAppConfigGlobalTexts[] = {
        {"Version", &AppConfigGlobal::Version},
        {"Vender", &AppConfigGlobal::Vender},
        {"Manufactor", &AppConfigGlobal::Manufactor}};

static const AppConfigField<AppConfigOEM, int> kAppConfigOEMInts[] = {
        {"ServerIpHide", &AppConfigOEM::ServerIpHide}};

static const AppConfigField<AppConfigOEM, bool> kAppConfigOEMBools[] = {
        {"VideoTitleShow", &AppConfigOEM::VideoTitleShow},
        {"HideAllCard", &AppConfigOEM::HideAllCard}};

// The channel list is written apart (channel_uid0 .. channel_uid63).
static const AppConfigField<IntelligentSnapConfigParam, bool> kAppConfigIntelligentBools[] = {
        {"AllCheck", &IntelligentSnapConfigParam::AllCheck},
        {"ShowPerson", &IntelligentSnapConfigParam::ShowPerson},
        {"ShowCar", &IntelligentSnapConfigParam::ShowCar}};

static const AppConfigField<AppConfigShortcut, QString> kAppConfigShortcutTexts[] = {
        {"HelpDocumentation", &AppConfigShortcut::HelpDocumentation},
        {"PreviewFullScreen", &AppConfigShortcut::PreviewFullScreen},
        {"Preview", &AppConfigShortcut::Preview},
        {"Playback", &AppConfigShortcut::Playback},
        {"RealtimeAlarm", &AppConfigShortcut::RealtimeAlarm},
        {"SystemConfiguration", &AppConfigShortcut::SystemConfiguration},
        {"UserManagement", &AppConfigShortcut::UserManagement},
        {"DeviceManagement", &AppConfigShortcut::DeviceManagement},
        {"Capture", &AppConfigShortcut::Capture},
        {"LockScreen", &AppConfigShortcut::LockScreen},
        {"SwitchUsers", &AppConfigShortcut::SwitchUsers},
        {"AlarmSound", &AppConfigShortcut::AlarmSound},
        {"Recording", &AppConfigShortcut::Recording}};

QStringList AppConfigShortcut::texts() const
{
    QStringList list;
    for (const auto &field : kAppConfigShortcutTexts)
        list.append(this->*field.field);
    return list;
}

AppConfigShortcut AppConfigShortcut::fromTexts(const QStringList &texts)
{
    AppConfigShortcut c;
    int i = 0;
    for (const auto &field : kAppConfigShortcutTexts)
        c.*field.field = texts.value(i++);
    return c;
}

static const AppConfigField<AppConfigAttendance, bool> kAppConfigAttendanceBools[] = {
        {"Stranger", &AppConfigAttendance::Stranger},
        {"signInName", &AppConfigAttendance::signInName},
        {"signInTime", &AppConfigAttendance::signInTime},
        {"signInSuffix", &AppConfigAttendance::signInSuffix},
        {"signOutName", &AppConfigAttendance::signOutName},
        {"signOutTime", &AppConfigAttendance::signOutTime},
        {"signOutSuffix", &AppConfigAttendance::signOutSuffix},
        {"otherName", &AppConfigAttendance::otherName},
        {"otherTime", &AppConfigAttendance::otherTime},
        {"otherSuffix", &AppConfigAttendance::otherSuffix},
        {"strangerName", &AppConfigAttendance::strangerName},
        {"strangerTime", &AppConfigAttendance::strangerTime},
        {"strangerSuffix", &AppConfigAttendance::strangerSuffix}};

static const AppConfigField<AppConfigAttendance, int> kAppConfigAttendanceInts[] = {
        {"cardSize", &AppConfigAttendance::cardSize},
        {"period", &AppConfigAttendance::period},
        {"periodStranger", &AppConfigAttendance::periodStranger}};

static const AppConfigField<AppConfigAttendance, QString> kAppConfigAttendanceTexts[] = {
        {"signInSuffixStr", &AppConfigAttendance::signInSuffixStr},
        {"signOutSuffixStr", &AppConfigAttendance::signOutSuffixStr},
        {"otherSuffixStr", &AppConfigAttendance::otherSuffixStr},
        {"strangerSuffixStr", &AppConfigAttendance::strangerSuffixStr}};

// Copies a whole file's content into a destination that only its owner may read or write.
static bool appConfigCopyContent(const QString &source, const QString &target,
                                 const char *failSource, const char *failTarget)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qCritical() << failSource;
        return false;
    }
    QFile out(target);
    if (!out.open(QIODevice::ReadWrite)) {
        qCritical() << failTarget;
        return false;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray content = in.readAll();
    bool ok = out.resize(0) && out.write(content) == content.size() && out.flush();
    out.close();
    return ok;
}

AppConfigHelper *AppConfigHelper::instance()
{
    static AppConfigHelper *s_pAppConfigHelper = new AppConfigHelper();
    return s_pAppConfigHelper;
}

QString AppConfigHelper::defaultAppDataPath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const int cut = base.lastIndexOf(QLatin1Char('/'));
    if (cut >= 0)
        base = base.left(cut + 1);
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString path = base + (exeName.isEmpty() ? QCoreApplication::applicationName() : exeName);
    if (QDir(path).exists() || QDir().mkpath(path))
        return path;
    return QCoreApplication::applicationDirPath();
}

AppConfigHelper::AppConfigHelper(const QString &dataPath, const QString &programDir,
                                 QObject *parent)
    : QObject(parent)
{
    appConfigRegisterMetaTypes();
    ktInitResources();
    m_strAppDataPath = dataPath.isEmpty() ? defaultAppDataPath() : dataPath;
    if (!QDir(m_strAppDataPath).exists())
        QDir().mkpath(m_strAppDataPath);
    while (m_strAppDataPath.size() > 1 && m_strAppDataPath.endsWith(QLatin1Char('/')))
        m_strAppDataPath.chop(1);
    const QString installDir =
            programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir;
    m_strConfigFilePath = m_strAppDataPath + QStringLiteral("/config.ini");
    m_strCUFilePath = m_strAppDataPath + QStringLiteral("/CU.ini");
    m_pSecretBox = std::make_unique<AppSecretBox>(m_strAppDataPath + QLatin1Char('/') +
                                                  QLatin1String(kAppConfigKeyFileName));

    m_bProvisioned = provisionConfigFile(installDir) && provisionCUFile(installDir);
    if (!m_bProvisioned)
        provisionFallback();

    m_nTemperatureUnit = -99999;
    m_bOpenGLUseable = true;
    loadSettings();
}

AppConfigHelper::~AppConfigHelper() = default;

bool AppConfigHelper::provisionConfigFile(const QString &programDir)
{
    QFile target(m_strConfigFilePath);
    if (target.exists()) {
        // Writable again, by its owner only: the file holds the user's remembered logins.
        target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }
    const QString beside = programDir + QStringLiteral("/config.ini");
    const QString source =
            QFile::exists(beside) ? beside : QString::fromLatin1(kAppConfigBuiltinConfig);
    return appConfigCopyContent(source, m_strConfigFilePath,
                                "AppConfigHelper: cannot read the installed config.ini",
                                "AppConfigHelper: cannot write config.ini in the data folder");
}

bool AppConfigHelper::provisionCUFile(const QString &programDir)
{
    // CU.ini follows the installation at every start: the copy beside the executable when
    // there is one, else the built-in one.
    const QString beside = programDir + QStringLiteral("/CU.ini");
    const QString source =
            QFile::exists(beside) ? beside : QString::fromLatin1(kAppConfigBuiltinCU);
    return appConfigCopyContent(source, m_strCUFilePath,
                                "AppConfigHelper: cannot read the installed CU.ini",
                                "AppConfigHelper: cannot write CU.ini in the data folder");
}

void AppConfigHelper::provisionFallback()
{
    // The data folder cannot hold the files: work on the built-in defaults in a private
    // folder so that every group operation still works; nothing is kept after the run.
    qCritical() << "AppConfigHelper::provisionFallback() settings cannot be stored in"
                << m_strAppDataPath;
    m_pFallbackDir = std::make_unique<QTemporaryDir>();
    const QString dir = m_pFallbackDir->isValid() ? m_pFallbackDir->path() : QDir::tempPath();
    m_strConfigFilePath = dir + QStringLiteral("/config.ini");
    m_strCUFilePath = dir + QStringLiteral("/CU.ini");
    appConfigCopyContent(QString::fromLatin1(kAppConfigBuiltinConfig), m_strConfigFilePath,
                         "AppConfigHelper: cannot read the built-in config.ini",
                         "AppConfigHelper: cannot write config.ini in the temporary folder");
    appConfigCopyContent(QString::fromLatin1(kAppConfigBuiltinCU), m_strCUFilePath,
                         "AppConfigHelper: cannot read the built-in CU.ini",
                         "AppConfigHelper: cannot write CU.ini in the temporary folder");
}

QSettings *AppConfigHelper::openGroup(const QString &file, const QString &group)
{
    auto *settings = new QSettings(file, QSettings::IniFormat, this);
    // One codec for every group of a file: the groups share the file's pending changes and
    // whichever object syncs writes all of them.
    settings->setIniCodec("GBK");
    settings->beginGroup(group);
    return settings;
}

void AppConfigHelper::loadSettings()
{
    m_pLogSettings = openGroup(m_strConfigFilePath, QStringLiteral("Log"));
    m_pGlobalSettings = openGroup(m_strCUFilePath, QStringLiteral("Global"));
    m_pOEMSettings = openGroup(m_strCUFilePath, QStringLiteral("OEM"));
    m_pLoginSettings = openGroup(m_strConfigFilePath, QStringLiteral("loginSettings"));
    m_pAlarmSettings = openGroup(m_strConfigFilePath, QStringLiteral("AlarmSettings"));
    m_pLiveStreamSettings = openGroup(m_strConfigFilePath, QStringLiteral("LiveStreamSettings"));
    m_pTemperatureUnitSettings =
            openGroup(m_strConfigFilePath, QStringLiteral("TemperatureUnitSettings"));
    m_pFilePathSettings = openGroup(m_strConfigFilePath, QStringLiteral("FilePathSettings"));
    m_pShortcutSettings = openGroup(m_strConfigFilePath, QStringLiteral("ShortcutSettings"));
    m_pPopupBackupWndSettings =
            openGroup(m_strConfigFilePath, QStringLiteral("PopupBackupWndSettings"));
    m_pHistoryLoginSettings = openGroup(m_strConfigFilePath, QStringLiteral("HistoryLoginInfo"));
    m_pAttendanceSettings = openGroup(m_strConfigFilePath, QStringLiteral("AttendanceSettings"));
    m_pMapSettings = openGroup(m_strConfigFilePath, QStringLiteral("Map"));
    m_pIntelligentSettings =
            openGroup(m_strConfigFilePath, QStringLiteral("IntelligentConfigSettings"));
    m_pAIPreviewSettings =
            openGroup(m_strConfigFilePath, QStringLiteral("AIPreviewFullScreenParam"));

    if (m_pAttendanceSettings->childKeys().isEmpty())
        writeDefaultAttendanceConfig();
    if (m_pIntelligentSettings->childKeys().isEmpty())
        writeDefaultIntelligentSnapConfig();
    if (m_pAIPreviewSettings->childKeys().isEmpty())
        writeDefaultAIPreviewFullScreenParam();

    // The video title switch follows the installation until the user chooses. Stored here
    // (reaching the disk with the file path write below; the process may end by termination)
    // so that reading the login settings never writes.
    if (!m_pLoginSettings->contains(QStringLiteral("ShowVideoTitle")))
        m_pLoginSettings->setValue(QStringLiteral("ShowVideoTitle"), getOEMConfig().VideoTitleShow);

    migrateStoredPasswords();

    // Usable folders for snapshots, recordings and sounds on every start.
    setFilePathConfig(getFilePathConfig());
}

void AppConfigHelper::migrateStoredPasswords()
{
    // Passwords stored by older versions as the bare reversible transform: sealed when the
    // user asked to remember them, dropped otherwise.
    bool changed = false;
    const QString password = m_pLoginSettings->value(QStringLiteral("password")).toString();
    if (!password.isEmpty() && !AppSecretBox::isSealed(password)) {
        const bool remember = m_pLoginSettings->value(QStringLiteral("loginRememberPass")).toBool();
        m_pLoginSettings->setValue(QStringLiteral("password"),
                                   remember ? sealPassword(password) : QString());
        changed = true;
    }
    for (int i = 0; i < kAppConfigHistoryMax; ++i) {
        const QString key = QStringLiteral("password%1").arg(i);
        const QString stored = m_pHistoryLoginSettings->value(key).toString();
        if (!stored.isEmpty() && !AppSecretBox::isSealed(stored)) {
            m_pHistoryLoginSettings->setValue(key, sealPassword(stored));
            changed = true;
        }
    }
    if (changed)
        flush();
}

void AppConfigHelper::flush()
{
    const QList<QSettings *> objects = {
            m_pGlobalSettings,         m_pOEMSettings,         m_pLoginSettings,
            m_pAlarmSettings,          m_pLiveStreamSettings,  m_pTemperatureUnitSettings,
            m_pFilePathSettings,       m_pShortcutSettings,    m_pHistoryLoginSettings,
            m_pAttendanceSettings,     m_pIntelligentSettings, m_pAIPreviewSettings,
            m_pPopupBackupWndSettings, m_pLogSettings,         m_pMapSettings};
    for (QSettings *settings : objects) {
        if (!settings)
            continue;
        settings->sync();
        if (settings->status() != QSettings::NoError)
            qWarning() << "AppConfigHelper::flush() cannot write" << settings->fileName();
    }
}

QString AppConfigHelper::sealPassword(const QString &password) const
{
    return m_pSecretBox->seal(password);
}

QString AppConfigHelper::openPassword(const QString &stored) const
{
    QString plain;
    if (stored.isEmpty() || !m_pSecretBox->open(stored, plain))
        return QString();
    return plain;
}

QString AppConfigHelper::getAppDataPath() const
{
    return m_strAppDataPath;
}

QString AppConfigHelper::getConfigFilePath() const
{
    return m_strConfigFilePath;
}

QString AppConfigHelper::getCUFilePath() const
{
    return m_strCUFilePath;
}

bool AppConfigHelper::isProvisioned() const
{
    return m_bProvisioned;
}

bool AppConfigHelper::isDirWritable(const QString &dir)
{
    QFile probe(dir + QStringLiteral("/tmp.txt"));
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    probe.remove();
    return true;
}

bool AppConfigHelper::isFahrenheitCountry(int country)
{
    switch (country) {
    case QLocale::UnitedStates:
    case QLocale::Bahamas:
    case QLocale::Belize:
    case QLocale::CaymanIslands:
    case QLocale::Palau:
    case QLocale::PuertoRico:
    case QLocale::Guam:
    case QLocale::UnitedStatesVirginIslands:
        return true;
    default:
        return false;
    }
}

QString AppConfigHelper::translateKey(const char *key)
{
    return AppTranslationHelper::translate(key);
}

// ---- loginSettings -------------------------------------------------------------------

AppConfigLogin AppConfigHelper::getLoginConfig() const
{
    QSettings *s = m_pLoginSettings;
    AppConfigLogin config;
    appConfigReadFields(*s, config, kAppConfigLoginBools);
    appConfigReadFields(*s, config, kAppConfigLoginInts);
    appConfigReadFields(*s, config, kAppConfigLoginTexts);
    config.password = openPassword(s->value(QStringLiteral("password")).toString());
    // Written by loadSettings; a file changed behind the store's back still reads sensibly.
    if (!s->contains(QStringLiteral("ShowVideoTitle")))
        config.ShowVideoTitle = getOEMConfig().VideoTitleShow;
    return config;
}

void AppConfigHelper::setLoginConfig(const AppConfigLogin &config)
{
    QSettings *s = m_pLoginSettings;
    appConfigWriteFields(*s, config, kAppConfigLoginBools);
    appConfigWriteFields(*s, config, kAppConfigLoginInts);
    appConfigWriteFields(*s, config, kAppConfigLoginTexts);
    s->setValue(QStringLiteral("password"),
                config.loginRememberPass ? sealPassword(config.password) : QString());
    flush();
    emit signalLoginConfigChanged(config);
    s->sync();
    emit hardwareAcceleration();
}

// ---- AlarmSettings -------------------------------------------------------------------

AppConfigAlarm AppConfigHelper::getAlarmConfig() const
{
    AppConfigAlarm config;
    appConfigReadFields(*m_pAlarmSettings, config, kAppConfigAlarmBools);
    appConfigReadFields(*m_pAlarmSettings, config, kAppConfigAlarmInts);
    return config;
}

void AppConfigHelper::setAlarmConfig(const AppConfigAlarm &config)
{
    appConfigWriteFields(*m_pAlarmSettings, config, kAppConfigAlarmBools);
    appConfigWriteFields(*m_pAlarmSettings, config, kAppConfigAlarmInts);
    flush();
    emit signalAlarmConfigChanged(config);
}

// ---- LiveStreamSettings --------------------------------------------------------------

AppConfigLiveStream AppConfigHelper::getLiveStreamConfig() const
{
    AppConfigLiveStream config;
    appConfigReadFields(*m_pLiveStreamSettings, config, kAppConfigLiveStreamBools);
    appConfigReadFields(*m_pLiveStreamSettings, config, kAppConfigLiveStreamInts);
    return config;
}

void AppConfigHelper::setLiveStreamConfig(const AppConfigLiveStream &config)
{
    appConfigWriteFields(*m_pLiveStreamSettings, config, kAppConfigLiveStreamBools);
    appConfigWriteFields(*m_pLiveStreamSettings, config, kAppConfigLiveStreamInts);
    flush();
    emit signalLiveStreamConfigChanged(config);
}

// ---- TemperatureUnitSettings ---------------------------------------------------------

AppConfigTemperatureUnit AppConfigHelper::readTemperatureUnit() const
{
    AppConfigTemperatureUnit config;
    appConfigReadFields(*m_pTemperatureUnitSettings, config, kAppConfigTemperatureInts);
    appConfigReadFields(*m_pTemperatureUnitSettings, config, kAppConfigTemperatureBools);
    if (config.DefaultFlag && isFahrenheitCountry(QLocale::system().country()))
        config.TemperatureUnit = 1;
    return config;
}

AppConfigTemperatureUnit AppConfigHelper::getTemperatureUnitConfig()
{
    if (m_nTemperatureUnit == -99999) {
        const AppConfigTemperatureUnit config = readTemperatureUnit();
        m_nTemperatureUnit = config.TemperatureUnit;
        m_bTemperatureDefaultFlag = config.DefaultFlag;
    }
    AppConfigTemperatureUnit config;
    config.TemperatureUnit = m_nTemperatureUnit;
    config.DefaultFlag = m_bTemperatureDefaultFlag;
    return config;
}

AppConfigTemperatureUnit AppConfigHelper::readTemperatureUnitConfig() const
{
    return readTemperatureUnit();
}

void AppConfigHelper::setTemperatureUnitConfig(const AppConfigTemperatureUnit &config)
{
    // An explicit choice ends the locale default.
    AppConfigTemperatureUnit stored = config;
    stored.DefaultFlag = false;
    appConfigWriteFields(*m_pTemperatureUnitSettings, stored, kAppConfigTemperatureInts);
    appConfigWriteFields(*m_pTemperatureUnitSettings, stored, kAppConfigTemperatureBools);
    flush();
    emit signalTemperatureUnitConfigChanged(config);
}

// ---- FilePathSettings ----------------------------------------------------------------

AppConfigFilePath AppConfigHelper::getFilePathConfig() const
{
    AppConfigFilePath config;
    appConfigReadFields(*m_pFilePathSettings, config, kAppConfigFilePathTexts);
    return config;
}

void AppConfigHelper::setFilePathConfig(const AppConfigFilePath &config)
{
    AppConfigFilePath stored;
    for (size_t i = 0; i < std::size(kAppConfigFilePathTexts); ++i) {
        const auto &f = kAppConfigFilePathTexts[i];
        const QString &path = config.*f.field;
        if (!path.isEmpty() && QDir(path).exists() && isDirWritable(path)) {
            stored.*f.field = path;
        } else {
            const QString folder = m_strAppDataPath + QLatin1String(kAppConfigFilePathFolders[i]);
            if (!QDir(folder).exists())
                QDir().mkpath(folder);
            stored.*f.field = folder;
        }
    }
    appConfigWriteFields(*m_pFilePathSettings, stored, kAppConfigFilePathTexts);
    flush();
    // Listeners get the folders actually in use, not the refused ones.
    emit signalFilePathConfigChanged(stored);
}

// ---- ShortcutSettings ----------------------------------------------------------------

AppConfigShortcut AppConfigHelper::getShortcutConfig() const
{
    AppConfigShortcut config;
    appConfigReadFields(*m_pShortcutSettings, config, kAppConfigShortcutTexts);
    return config;
}

void AppConfigHelper::setShortcutConfig(const AppConfigShortcut &config)
{
    appConfigWriteFields(*m_pShortcutSettings, config, kAppConfigShortcutTexts);
    flush();
    emit signalShortcutConfigChanged(config);
}

// ---- PopupBackupWndSettings, OpenGL, CU.ini ------------------------------------------

bool AppConfigHelper::getPopupBackupWndFlag() const
{
    return m_pPopupBackupWndSettings->value(QStringLiteral("Flag"), false).toBool();
}

void AppConfigHelper::setPopupBackupWndFlag(bool flag)
{
    m_pPopupBackupWndSettings->setValue(QStringLiteral("Flag"), flag);
    flush();
}

void AppConfigHelper::loadOpenGLConfig()
{
    QSettings settings(m_strConfigFilePath, QSettings::IniFormat);
    settings.setIniCodec("GBK");
    settings.beginGroup(QStringLiteral("OpenGL"));
    if (settings.childKeys().isEmpty()) {
        settings.setValue(QStringLiteral("Useable"), 1);
        settings.sync();
    }
    m_bOpenGLUseable = settings.value(QStringLiteral("Useable"), false).toBool();
}

bool AppConfigHelper::isOpenGLUseable() const
{
    return m_bOpenGLUseable;
}

AppConfigGlobal AppConfigHelper::getGlobalConfig() const
{
    AppConfigGlobal config;
    appConfigReadFields(*m_pGlobalSettings, config, kAppConfigGlobalTexts);
    return config;
}

AppConfigOEM AppConfigHelper::getOEMConfig() const
{
    AppConfigOEM config;
    appConfigReadFields(*m_pOEMSettings, config, kAppConfigOEMInts);
    appConfigReadFields(*m_pOEMSettings, config, kAppConfigOEMBools);
    return config;
}

// ---- HistoryLoginInfo ----------------------------------------------------------------

AppConfigHistoryLogin AppConfigHelper::getHistoryLogins() const
{
    QSettings *s = m_pHistoryLoginSettings;
    AppConfigHistoryLogin history;
    for (int i = 0; i < kAppConfigHistoryMax; ++i) {
        const QString user = s->value(QStringLiteral("user%1").arg(i)).toString();
        if (user.isEmpty())
            continue;
        history.users.append(user);
        history.passwords.append(
                openPassword(s->value(QStringLiteral("password%1").arg(i)).toString()));
        history.userServers.append(s->value(QStringLiteral("userserver%1").arg(i)).toString());
        history.userPorts.append(s->value(QStringLiteral("userport%1").arg(i)).toInt());
    }
    for (int i = 0; i < kAppConfigHistoryMax; ++i) {
        const QString ip = s->value(QStringLiteral("serverip%1").arg(i)).toString();
        if (!ip.isEmpty() && !history.serverIps.contains(ip))
            history.serverIps.append(ip);
    }
    return history;
}

void AppConfigHelper::addHistoryLogin(const AppConfigLogin &login)
{
    AppConfigHistoryLogin history = getHistoryLogins();
    const int known = history.users.indexOf(login.username);
    if (known >= 0) {
        history.users.removeAt(known);
        history.passwords.removeAt(known);
        history.userServers.removeAt(known);
        history.userPorts.removeAt(known);
    } else if (history.users.size() >= kAppConfigHistoryMax) {
        history.users.removeLast();
        history.passwords.removeLast();
        history.userServers.removeLast();
        history.userPorts.removeLast();
    }
    history.users.prepend(login.username);
    // A password is remembered only when the user asked for it.
    history.passwords.prepend(login.loginRememberPass ? login.password : QString());
    history.userServers.prepend(login.serverIp);
    history.userPorts.prepend(login.serverPort);
    if (!history.serverIps.contains(login.serverIp)) {
        while (history.serverIps.size() >= kAppConfigHistoryMax)
            history.serverIps.removeLast();
        history.serverIps.prepend(login.serverIp);
    }

    QSettings *s = m_pHistoryLoginSettings;
    for (int i = 0; i < history.users.size(); ++i) {
        s->setValue(QStringLiteral("user%1").arg(i), history.users.at(i));
        s->setValue(QStringLiteral("password%1").arg(i), sealPassword(history.passwords.at(i)));
        s->setValue(QStringLiteral("userserver%1").arg(i), history.userServers.at(i));
        s->setValue(QStringLiteral("userport%1").arg(i), history.userPorts.at(i));
    }
    for (int i = 0; i < history.serverIps.size(); ++i)
        s->setValue(QStringLiteral("serverip%1").arg(i), history.serverIps.at(i));
    flush();
}

// ---- Map ---------------------------------------------------------------------------------

AppConfigMap AppConfigHelper::getMapConfig() const
{
    AppConfigMap config;
    config.TileServer = m_pMapSettings->value(QStringLiteral("TileServer")).toString().trimmed();
    return config;
}

void AppConfigHelper::setMapConfig(const AppConfigMap &config)
{
    m_pMapSettings->setValue(QStringLiteral("TileServer"), config.TileServer);
    flush();
}

// ---- AttendanceSettings --------------------------------------------------------------

AppConfigAttendance AppConfigHelper::getAttendanceConfig() const
{
    AppConfigAttendance config;
    config.displayModeType =
            m_pAttendanceSettings->value(QStringLiteral("displayModeType")).toInt();
    appConfigReadFields(*m_pAttendanceSettings, config, kAppConfigAttendanceBools);
    appConfigReadFields(*m_pAttendanceSettings, config, kAppConfigAttendanceInts);
    appConfigReadFields(*m_pAttendanceSettings, config, kAppConfigAttendanceTexts);
    return config;
}

void AppConfigHelper::setAttendanceConfig(const AppConfigAttendance &config)
{
    m_pAttendanceSettings->setValue(QStringLiteral("displayModeType"), config.displayModeType);
    appConfigWriteFields(*m_pAttendanceSettings, config, kAppConfigAttendanceBools);
    appConfigWriteFields(*m_pAttendanceSettings, config, kAppConfigAttendanceInts);
    appConfigWriteFields(*m_pAttendanceSettings, config, kAppConfigAttendanceTexts);
    flush();
}

void AppConfigHelper::writeDefaultAttendanceConfig()
{
    // Every key but displayModeType, which stays absent (reads 0).
    AppConfigAttendance config;
    config.Stranger = true;
    config.signInName = true;
    config.signInSuffix = true;
    config.signInSuffixStr = translateKey("TK_AttendanceSuccess");
    config.signOutName = true;
    config.signOutSuffix = true;
    config.signOutSuffixStr = translateKey("TK_AttendanceSuccess");
    config.otherSuffixStr = translateKey("TK_Hello");
    config.periodStranger = 1;
    config.strangerSuffixStr = translateKey("TK_Welcome");
    appConfigWriteFields(*m_pAttendanceSettings, config, kAppConfigAttendanceBools);
    appConfigWriteFields(*m_pAttendanceSettings, config, kAppConfigAttendanceInts);
    appConfigWriteFields(*m_pAttendanceSettings, config, kAppConfigAttendanceTexts);
    flush();
}

// ---- IntelligentConfigSettings, AIPreviewFullScreenParam -----------------------------

IntelligentSnapConfigParam AppConfigHelper::getIntelligentSnapConfig() const
{
    QSettings *s = m_pIntelligentSettings;
    IntelligentSnapConfigParam config;
    appConfigReadFields(*s, config, kAppConfigIntelligentBools);
    // The 64 keys always written, then every further key a longer list was written under:
    // a selection of more than 64 cameras comes back whole.
    for (int i = 0; i < kAppConfigChannelUidMax || s->contains(appConfigChannelUidKey(i)); ++i) {
        const QString uid = s->value(appConfigChannelUidKey(i)).toString();
        if (!uid.isEmpty())
            config.channelUids.append(uid);
    }
    return config;
}

void AppConfigHelper::setIntelligentSnapConfig(const IntelligentSnapConfigParam &config)
{
    QSettings *s = m_pIntelligentSettings;
    appConfigWriteFields(*s, config, kAppConfigIntelligentBools);
    for (int i = 0; i < config.channelUids.size(); ++i)
        s->setValue(appConfigChannelUidKey(i), config.channelUids.at(i));
    for (int i = config.channelUids.size(); i < kAppConfigChannelUidMax; ++i)
        s->setValue(appConfigChannelUidKey(i), QString());
    // Keys beyond the 64 left from an earlier, longer list go: they would be read back.
    for (int i = qMax(config.channelUids.size(), kAppConfigChannelUidMax);
         s->contains(appConfigChannelUidKey(i)); ++i)
        s->remove(appConfigChannelUidKey(i));
    flush();
}

void AppConfigHelper::writeDefaultIntelligentSnapConfig()
{
    IntelligentSnapConfigParam config;
    config.AllCheck = true;
    config.ShowPerson = true;
    config.ShowCar = true;
    setIntelligentSnapConfig(config);
}

void AppConfigHelper::writeDefaultAIPreviewFullScreenParam()
{
    QSettings *s = m_pAIPreviewSettings;
    s->setValue(QStringLiteral("cardSize"), 0);
    s->setValue(QStringLiteral("displayMode"), 0);
    s->setValue(QStringLiteral("stranger"), true);
    s->setValue(QStringLiteral("speech"), true);
    flush();
}

void AppConfigHelper::setAutoStart(bool enable)
{
    if (!KtAutoStart::setEnabled(QStringLiteral("wirtepad"), enable,
                                 QCoreApplication::applicationFilePath()))
        qWarning() << "AppConfigHelper::setAutoStart() cannot write the autostart entry";
}

#include "moc_AppConfigHelper.cpp"
