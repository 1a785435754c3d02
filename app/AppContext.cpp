#include "AppContext.h"

#include "AppCoreHooks.h"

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
    m_strHelpDocumentation = AppCoreHooks::shortcut(QStringLiteral("HelpDocumentation"));
    m_strPreviewFullScreen = AppCoreHooks::shortcut(QStringLiteral("PreviewFullScreen"));
    m_strPreview = AppCoreHooks::shortcut(QStringLiteral("Preview"));
    m_strPlayback = AppCoreHooks::shortcut(QStringLiteral("Playback"));
    m_strRealtimeAlarm = AppCoreHooks::shortcut(QStringLiteral("RealtimeAlarm"));
    m_strSystemConfiguration = AppCoreHooks::shortcut(QStringLiteral("SystemConfiguration"));
    m_strUserManagement = AppCoreHooks::shortcut(QStringLiteral("UserManagement"));
    m_strDeviceManagement = AppCoreHooks::shortcut(QStringLiteral("DeviceManagement"));
    m_strCapture = AppCoreHooks::shortcut(QStringLiteral("Capture"));
    m_strRecording = AppCoreHooks::shortcut(QStringLiteral("Recording"));
    m_strLockScreen = AppCoreHooks::shortcut(QStringLiteral("LockScreen"));
    m_strSwitchUsers = AppCoreHooks::shortcut(QStringLiteral("SwitchUsers"));
    m_strAlarmSound = AppCoreHooks::shortcut(QStringLiteral("AlarmSound"));
}

void AppContext::loadAlarmConfig()
{
    AppCoreHooks::alarmFlags(m_bAlarmFlicker, m_bAlarmMaximize, m_bAlarmDelay);
}

QString AppContext::getRecordPath()
{
    const QString configured = AppCoreHooks::videoSavePath();
    m_strRecordPath = configured.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/record")
                                           : configured;
    return m_strRecordPath;
}

QString AppContext::keyEventToText(QKeyEvent *event)
{
    if (!event)
        return QString();
    const int key = event->key();
    switch (key) {
    case Qt::Key_Tab: case Qt::Key_Enter: case Qt::Key_Pause: case Qt::Key_Print:
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock:
        return QString();
    default:
        break;
    }
    int code = key;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const Qt::KeyboardModifiers allowed[] = {
        Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier, Qt::ShiftModifier | Qt::AltModifier,
        Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier};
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
    AppCoreHooks::calcSplitRects(splitMode, area.width(), area.height(), rects);
}
