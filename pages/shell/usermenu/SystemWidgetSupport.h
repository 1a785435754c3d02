#pragma once

#include "pages/shell/usermenu/SystemWidget.h"

#include "app/i18n/AppLanguageTr.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QString>

// What the parts of the settings dialog share: its texts, the rows of the shortcut table
// and the folder and file choosers (tests replace them).
namespace SystemWidgetSupport {

// Shortcut rows: edit name, label name, label key.
struct ShortcutRow
{
    const char *edit;
    const char *label;
    const char *key;
};
inline constexpr ShortcutRow kShortcutRows[] = {
        {"lineEditHelpDocumentation", "labelHelpDocumentation", "TK_HelpDocumentation"},
        {"lineEditPreviewFullScreen", "labelPreviewFullScreen", "TK_PreviewFullScreen"},
        {"lineEditPreview", "labelPreview", "TK_Preview"},
        {"lineEditPlayback", "labelPlayback", "TK_PlayBack"},
        {"lineEditRealtimeAlarm", "labelRealtimeAlarm", "TK_RealtimeAlarm"},
        {"lineEditSystemConfiguration", "labelSystemConfiguration", "TK_SystemConfiguration"},
        {"lineEditUserManagement", "labelUserManagement", "TK_UserManagement"},
        {"lineEditDeviceManagement", "labelDeviceManagement", "TK_DeviceManagement"},
        {"lineEditCapture", "labelCapture", "TK_Capture"},
        {"lineEditLockScreen", "labelLockScreen", "TK_LockScreen"},
        {"lineEditSwitchUsers", "labelSwitchUsers", "TK_SwitchUsers"},
        {"lineEditAlarmSound", "labelAlarmSound", "TK_On/Off AlarmSound"},
        {"lineEditRecording", "labelRecording", "TK_Start/Stop Recording"},
};
inline constexpr int kShortcutCount = int(sizeof(kShortcutRows) / sizeof(kShortcutRows[0]));

inline SystemWidget::FolderChooser &folderChooser()
{
    static SystemWidget::FolderChooser chooser;
    return chooser;
}

inline SystemWidget::SaveFileChooser &saveFileChooser()
{
    static SystemWidget::SaveFileChooser chooser;
    return chooser;
}

inline QString settingsText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

inline QString settingsText(const QString &key)
{
    return AppLanguageTr::text(key);
}

inline QString helpFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help");
}

inline QString normalisedShortcut(const QString &text)
{
    return QKeySequence(text).toString(QKeySequence::NativeText);
}

// A combo box index from a stored number: a value outside the entries shows the first.
inline int boxIndex(const QComboBox *box, int stored)
{
    return stored >= 0 && stored < box->count() ? stored : 0;
}

} // namespace SystemWidgetSupport
