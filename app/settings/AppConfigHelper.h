#pragma once

#include "app/settings/AppConfigRecords.h"

#include <QObject>
#include <QString>

#include <memory>

class QSettings;
class QTemporaryDir;
class AppSecretBox;

// Owner of the user's two settings files in the per-user data folder: config.ini (user
// settings) and CU.ini (version and OEM switches of the installation). Provisions both on
// first use, opens one settings object per group and offers typed reads and writes.
// Every write reaches the disk before the call returns.
class AppConfigHelper : public QObject
{
    Q_OBJECT

public:
    // The process-wide store, created on first use (data folder from QStandardPaths).
    static AppConfigHelper *instance();

    // A store on an explicit data folder and program folder (empty: the defaults).
    // The program folder is where installed copies of config.ini and CU.ini may lie.
    explicit AppConfigHelper(const QString &dataPath = QString(),
                             const QString &programDir = QString(), QObject *parent = nullptr);
    ~AppConfigHelper() override;

    QString getAppDataPath() const;
    QString getConfigFilePath() const;
    QString getCUFilePath() const;
    // False when the files could not be provisioned in the data folder; the store then
    // works on built-in defaults in a private temporary folder.
    bool isProvisioned() const;

    static bool isDirWritable(const QString &dir);
    // Country of the system locale that shows temperatures in Fahrenheit by default.
    static bool isFahrenheitCountry(int country);
    // The default data folder: parent of the platform's per-user configuration location,
    // followed by the executable's base name; the program folder when it cannot be made.
    static QString defaultAppDataPath();

    // loginSettings
    AppConfigLogin getLoginConfig() const;
    void setLoginConfig(const AppConfigLogin &config);
    // AlarmSettings
    AppConfigAlarm getAlarmConfig() const;
    void setAlarmConfig(const AppConfigAlarm &config);
    // LiveStreamSettings
    AppConfigLiveStream getLiveStreamConfig() const;
    void setLiveStreamConfig(const AppConfigLiveStream &config);
    // TemperatureUnitSettings
    AppConfigTemperatureUnit getTemperatureUnitConfig();
    AppConfigTemperatureUnit readTemperatureUnitConfig() const;
    void setTemperatureUnitConfig(const AppConfigTemperatureUnit &config);
    // FilePathSettings
    AppConfigFilePath getFilePathConfig() const;
    void setFilePathConfig(const AppConfigFilePath &config);
    // ShortcutSettings
    AppConfigShortcut getShortcutConfig() const;
    void setShortcutConfig(const AppConfigShortcut &config);
    // PopupBackupWndSettings
    bool getPopupBackupWndFlag() const;
    void setPopupBackupWndFlag(bool flag);
    // OpenGL
    void loadOpenGLConfig();
    bool isOpenGLUseable() const;
    // CU.ini
    AppConfigGlobal getGlobalConfig() const;
    AppConfigOEM getOEMConfig() const;

    // HistoryLoginInfo
    AppConfigHistoryLogin getHistoryLogins() const;
    void addHistoryLogin(const AppConfigLogin &login);
    // AttendanceSettings
    AppConfigAttendance getAttendanceConfig() const;
    void setAttendanceConfig(const AppConfigAttendance &config);
    void writeDefaultAttendanceConfig();
    // IntelligentConfigSettings
    IntelligentSnapConfigParam getIntelligentSnapConfig() const;
    void setIntelligentSnapConfig(const IntelligentSnapConfigParam &config);
    void writeDefaultIntelligentSnapConfig();
    // AIPreviewFullScreenParam
    void writeDefaultAIPreviewFullScreenParam();
    // Map
    AppConfigMap getMapConfig() const;
    void setMapConfig(const AppConfigMap &config);

    // Per-user autostart entry "wirtepad": starts the program at log-in, or (false) an
    // entry that starts nothing.
    static void setAutoStart(bool enable);

signals:
    void signalLoginConfigChanged(const AppConfigLogin &config);
    void signalAlarmConfigChanged(const AppConfigAlarm &config);
    void signalLiveStreamConfigChanged(const AppConfigLiveStream &config);
    void signalTemperatureUnitConfigChanged(const AppConfigTemperatureUnit &config);
    void signalFilePathConfigChanged(const AppConfigFilePath &config);
    void signalShortcutConfigChanged(const AppConfigShortcut &config);
    // After every login settings write; the player registry pushes the hardware-decoding
    // choice to its players on it.
    void hardwareAcceleration();

private:
    bool provisionConfigFile(const QString &programDir);
    bool provisionCUFile(const QString &programDir);
    void provisionFallback();
    void loadSettings();
    void migrateStoredPasswords();
    QSettings *openGroup(const QString &file, const QString &group);
    void flush();
    QString sealPassword(const QString &password) const;
    QString openPassword(const QString &stored) const;
    AppConfigTemperatureUnit readTemperatureUnit() const;
    static QString translateKey(const char *key);

    QString m_strAppDataPath;
    QString m_strConfigFilePath;
    QString m_strCUFilePath;
    bool m_bProvisioned = false;
    std::unique_ptr<QTemporaryDir> m_pFallbackDir;
    std::unique_ptr<AppSecretBox> m_pSecretBox;

    QSettings *m_pLogSettings = nullptr;
    QSettings *m_pGlobalSettings = nullptr;
    QSettings *m_pOEMSettings = nullptr;
    QSettings *m_pLoginSettings = nullptr;
    QSettings *m_pAlarmSettings = nullptr;
    QSettings *m_pLiveStreamSettings = nullptr;
    QSettings *m_pTemperatureUnitSettings = nullptr;
    QSettings *m_pFilePathSettings = nullptr;
    QSettings *m_pShortcutSettings = nullptr;
    QSettings *m_pPopupBackupWndSettings = nullptr;
    QSettings *m_pHistoryLoginSettings = nullptr;
    QSettings *m_pAttendanceSettings = nullptr;
    QSettings *m_pIntelligentSettings = nullptr;
    QSettings *m_pAIPreviewSettings = nullptr;
    QSettings *m_pMapSettings = nullptr;

    int m_nTemperatureUnit = -99999;
    bool m_bTemperatureDefaultFlag = false;
    bool m_bOpenGLUseable = true;
};
