#include "app/core/AppContext.h"

#include "app/core/AppConfigHooks.h"
#include "app/core/MediaHooks.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>

AppContext *AppContext::instance()
{
    static AppContext *s_instance = new AppContext();
    return s_instance;
}

void AppContext::loadShortcutConfig()
{
    const AppConfigShortcut config = AppConfigHooks::shortcutConfig();
    m_strHelpDocumentation = config.HelpDocumentation;
    m_strPreviewFullScreen = config.PreviewFullScreen;
    m_strPreview = config.Preview;
    m_strPlayback = config.Playback;
    m_strRealtimeAlarm = config.RealtimeAlarm;
    m_strSystemConfiguration = config.SystemConfiguration;
    m_strUserManagement = config.UserManagement;
    m_strDeviceManagement = config.DeviceManagement;
    m_strCapture = config.Capture;
    m_strRecording = config.Recording;
    m_strLockScreen = config.LockScreen;
    m_strSwitchUsers = config.SwitchUsers;
    m_strAlarmSound = config.AlarmSound;
}

void AppContext::loadAlarmConfig()
{
    const AppConfigAlarm config = AppConfigHooks::alarmConfig();
    m_bAlarmFlicker = config.FlickerWidget;
    m_bAlarmMaximize = config.MaxWidget;
    m_bAlarmDelay = config.DelayWidget;
}

QString AppContext::getRecordPath()
{
    const QString configured = AppConfigHooks::videoSavePath();
    m_strRecordPath = configured.isEmpty()
            ? QCoreApplication::applicationDirPath() + QStringLiteral("/record")
            : configured;
    return m_strRecordPath;
}

QString AppContext::keyEventToText(QKeyEvent *event)
{
    if (!event)
        return QString();
    const int key = event->key();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Enter:
    case Qt::Key_Pause:
    case Qt::Key_Print:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return QString();
    default:
        break;
    }
    int code = key;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const Qt::KeyboardModifiers allowed[] = {Qt::ControlModifier,
                                             Qt::ShiftModifier,
                                             Qt::AltModifier,
                                             Qt::ShiftModifier | Qt::AltModifier,
                                             Qt::ControlModifier | Qt::ShiftModifier,
                                             Qt::ControlModifier | Qt::AltModifier};
    for (const Qt::KeyboardModifiers m : allowed) {
        if (mods == m) {
            code += int(mods);
            break;
        }
    }
    return QKeySequence(code).toString(QKeySequence::NativeText);
}

void AppContext::getSplitRects(int splitMode, const QRect &area, QVector<QRect> &rects)
{
    MediaHooks::calcSplitRects(splitMode, area.width(), area.height(), rects);
}
