#pragma once

#include "app/settings/LastSaveInfo.h"

#include <QMap>
#include <QRect>
#include <QString>
#include <QVector>

class QKeyEvent;
class QWidget;

// Process-wide run-time state shared by several pages: shortcut texts ready for
// matching key events, the saved state of each kind of video page, stream choices,
// alarm-window flags, folders and the open navigation windows. GUI thread only.
class AppContext
{
public:
    static AppContext *instance();

    // Shortcuts (copies of ShortcutSettings, refreshed by loadShortcutConfig).
    void loadShortcutConfig();
    QString getHelpDocumentationShortcut() const { return m_strHelpDocumentation; }
    QString getPreviewFullScreenShortcut() const { return m_strPreviewFullScreen; }
    QString getPreviewShortcut() const { return m_strPreview; }
    QString getPlaybackShortcut() const { return m_strPlayback; }
    QString getRealtimeAlarmShortcut() const { return m_strRealtimeAlarm; }
    QString getSystemConfigurationShortcut() const { return m_strSystemConfiguration; }
    QString getUserManagementShortcut() const { return m_strUserManagement; }
    QString getDeviceManagementShortcut() const { return m_strDeviceManagement; }
    QString getCaptureShortcut() const { return m_strCapture; }
    QString getRecordingShortcut() const { return m_strRecording; }
    QString getLockScreenShortcut() const { return m_strLockScreen; }
    QString getSwitchUsersShortcut() const { return m_strSwitchUsers; }
    QString getAlarmSoundShortcut() const { return m_strAlarmSound; }

    // Saved page states restored from the open-tabs file.
    void setAIPreviewSaveInfo(const LastSaveInfo &info) { m_objAIPreviewSaveInfo = info; }
    LastSaveInfo &getAIPreviewSaveInfo() { return m_objAIPreviewSaveInfo; }
    void setMapSaveInfo(const LastSaveInfo &info) { m_objMapSaveInfo = info; }
    LastSaveInfo &getMapSaveInfo() { return m_objMapSaveInfo; }
    void setEpidemicPreviewSaveInfo(const LastSaveInfo &info)
    {
        m_objEpidemicPreviewSaveInfo = info;
    }
    LastSaveInfo &getEpidemicPreviewSaveInfo() { return m_objEpidemicPreviewSaveInfo; }
    void setIntelligentPreviewSaveInfo(const LastSaveInfo &info)
    {
        m_objIntelligentPreviewSaveInfo = info;
    }
    LastSaveInfo &getIntelligentPreviewSaveInfo() { return m_objIntelligentPreviewSaveInfo; }
    void setLicensePlateRecognitionSaveInfo(const LastSaveInfo &info)
    {
        m_objLicensePlateSaveInfo = info;
    }
    LastSaveInfo &getLicensePlateRecognitionSaveInfo() { return m_objLicensePlateSaveInfo; }
    void setAttendanceVideoSaveInfo(const LastSaveInfo &info)
    {
        m_objAttendanceVideoSaveInfo = info;
    }
    LastSaveInfo &getAttendanceVideoSaveInfo() { return m_objAttendanceVideoSaveInfo; }

    bool isCardClickable() const { return m_bCardClickable; }
    void setCardClickable(bool clickable) { m_bCardClickable = clickable; }
    void setCardClickEnabled(bool clickable) { setCardClickable(clickable); }
    QString getPictureSaveDir() const { return m_strPictureSaveDir; }
    void setPictureSaveDir(const QString &dir) { m_strPictureSaveDir = dir; }
    // Folder of the last picture saved through a save-as dialog (same as the picture folder).
    QString getLastSavePath() const { return getPictureSaveDir(); }
    void setLastSavePath(const QString &dir) { setPictureSaveDir(dir); }
    QString getRecordPath();
    void setRecordPath(const QString &path) { m_strRecordPath = path; }

    void loadAlarmConfig();
    void refreshAlarmConfig() { loadAlarmConfig(); }
    bool isAlarmFlicker() const { return m_bAlarmFlicker; }
    bool isAlarmMaximize() const { return m_bAlarmMaximize; }
    bool isAlarmMaximise() const { return isAlarmMaximize(); }
    bool isAlarmDelay() const { return m_bAlarmDelay; }
    int getAlarmDelaySeconds() const { return m_nAlarmDelaySeconds; }
    void setAlarmDelaySeconds(int seconds) { m_nAlarmDelaySeconds = seconds; }
    bool isFullScreen() const { return m_bFullScreen; }
    void setFullScreen(bool fullScreen) { m_bFullScreen = fullScreen; }

    QVector<QWidget *> getNavigationWindows() const { return m_vecNavigationWindows; }
    void setNavigationWindows(const QVector<QWidget *> &windows)
    {
        m_vecNavigationWindows = windows;
    }

    // Stream per window kind (0 playback control bar, 1 alarm video windows): 1 main, 2 secondary.
    int getStreamType(int kind) const { return m_mapStreamTypes.value(kind, 1); }
    void setStreamType(int kind, int stream) { m_mapStreamTypes.insert(kind, stream); }

    static QString keyEventToText(QKeyEvent *event);
    static void getSplitRects(int splitMode, const QRect &area, QVector<QRect> &rects);

private:
    AppContext() = default;

    bool m_bCardClickable = true;
    QString m_strRecordPath;
    QString m_strPictureSaveDir;
    bool m_bAlarmFlicker = false;
    bool m_bAlarmMaximize = false;
    bool m_bAlarmDelay = false;
    int m_nAlarmDelaySeconds = 0;
    bool m_bFullScreen = false;
    QString m_strHelpDocumentation;
    QString m_strPreviewFullScreen;
    QString m_strPreview;
    QString m_strPlayback;
    QString m_strRealtimeAlarm;
    QString m_strSystemConfiguration;
    QString m_strUserManagement;
    QString m_strDeviceManagement;
    QString m_strCapture;
    QString m_strRecording;
    QString m_strLockScreen;
    QString m_strSwitchUsers;
    QString m_strAlarmSound;
    LastSaveInfo m_objAIPreviewSaveInfo;
    LastSaveInfo m_objMapSaveInfo;
    LastSaveInfo m_objEpidemicPreviewSaveInfo;
    LastSaveInfo m_objIntelligentPreviewSaveInfo;
    LastSaveInfo m_objLicensePlateSaveInfo;
    LastSaveInfo m_objAttendanceVideoSaveInfo;
    QVector<QWidget *> m_vecNavigationWindows;
    QMap<int, int> m_mapStreamTypes {{0, 1}, {1, 1}};
};
