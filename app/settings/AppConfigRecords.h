#pragma once

// Plain value records of the settings groups of config.ini and CU.ini, read and written
// through AppConfigHelper. A key missing from the file reads as false, 0 or an empty text.

#include <QMetaType>
#include <QString>
#include <QStringList>

// loginSettings
struct AppConfigLogin
{
    bool loginRememberPass = false;
    bool loginAuto = false;
    bool AutomaticStartUp = false;
    bool RestoreLayout = false;
    QString username;
    // The password as the login window hands it over (already transformed by the protocol
    // library). On disk it is kept only while loginRememberPass is set, and then sealed
    // under the per-user key (AppSecretBox).
    QString password;
    QString serverIp;
    int serverPort = 0; // 0: never logged in (the login window offers its default)
    int LanguageID = 0;
    int InitialPageID = 0;
    bool HardwareAcceleration = false;
    bool ShowVideoTitle = false;
    int DefaultStream = 0;
};

// AlarmSettings
struct AppConfigAlarm
{
    bool FlickerWidget = false;
    bool MaxWidget = false;
    bool DelayWidget = false;
    int AlarmType = 0; // 0 show content, 1 show count, 2 ignore
    bool OpenDialog = false;
    int PlaySound = 0;
};

// LiveStreamSettings
struct AppConfigLiveStream
{
    bool OriginalProportion = false;
    bool FullScreenProportion = false;
    int CaptureInterval = 0;
    int CaptureCycle = 0;
};

// TemperatureUnitSettings
struct AppConfigTemperatureUnit
{
    int TemperatureUnit = 0; // 0 Celsius, 1 Fahrenheit
    bool DefaultFlag = false;
};

// FilePathSettings
struct AppConfigFilePath
{
    QString PictureSavePath;
    QString VideoSavePath;
    QString SoundSavePath;
};

// ShortcutSettings: key sequence texts
struct AppConfigShortcut
{
    QString HelpDocumentation;
    QString PreviewFullScreen;
    QString Preview;
    QString Playback;
    QString RealtimeAlarm;
    QString SystemConfiguration;
    QString UserManagement;
    QString DeviceManagement;
    QString Capture;
    QString LockScreen;
    QString SwitchUsers;
    QString AlarmSound;
    QString Recording;

    // The texts in the order of the settings file (help documentation first, recording last),
    // and back; a missing text reads empty.
    QStringList texts() const;
    static AppConfigShortcut fromTexts(const QStringList &texts);
};

// Global group of CU.ini
struct AppConfigGlobal
{
    QString Version;
    QString Vender;
    QString Manufactor;
};

// OEM group of CU.ini
struct AppConfigOEM
{
    int ServerIpHide = 0;
    bool VideoTitleShow = false;
    bool HideAllCard = false;
};

// HistoryLoginInfo: users[i] pairs with passwords[i] and with the server address and port
// the user last logged in to (userServers[i], userPorts[i]; empty and 0 when not known); the
// server list stands apart.
struct AppConfigHistoryLogin
{
    QStringList users;
    QStringList passwords;
    QStringList userServers;
    QList<int> userPorts;
    QStringList serverIps;
};

// AttendanceSettings
struct AppConfigAttendance
{
    int displayModeType = 0;
    int cardSize = 0;
    bool Stranger = false;
    int period = 0;
    bool signInName = false;
    bool signInTime = false;
    bool signInSuffix = false;
    QString signInSuffixStr;
    bool signOutName = false;
    bool signOutTime = false;
    bool signOutSuffix = false;
    QString signOutSuffixStr;
    bool otherName = false;
    bool otherTime = false;
    bool otherSuffix = false;
    QString otherSuffixStr;
    int periodStranger = 0;
    bool strangerName = false;
    bool strangerTime = false;
    bool strangerSuffix = false;
    QString strangerSuffixStr;
};

// IntelligentConfigSettings
struct IntelligentSnapConfigParam
{
    bool AllCheck = false;
    bool ShowCar = false;
    bool ShowPerson = false;
    QStringList channelUids; // every uid written is read back (keys channel_uid0, 1, ...)
};

// Map: where the map tiles come from. TileServer: the tile server's base address (its tiles at
// "<base>/<z>/<x>/<y>.png"); empty: the tile endpoint of the platform logged in to.
struct AppConfigMap
{
    QString TileServer;
};

Q_DECLARE_METATYPE(AppConfigLogin)
Q_DECLARE_METATYPE(AppConfigAlarm)
Q_DECLARE_METATYPE(AppConfigLiveStream)
Q_DECLARE_METATYPE(AppConfigTemperatureUnit)
Q_DECLARE_METATYPE(AppConfigFilePath)
Q_DECLARE_METATYPE(AppConfigShortcut)
Q_DECLARE_METATYPE(IntelligentSnapConfigParam)
