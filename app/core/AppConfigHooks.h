#pragma once

#include "app/settings/AppConfigRecords.h"

#include <functional>
#include <QString>

// Configuration values the application core reads. By default they come from
// AppConfigHelper; a provider replaces one (tests, tools). No layer fills these: the hooks
// the layers above fill are WidgetKitHooks, ServerLinkHooks and MediaHooks.
class AppConfigHooks
{
public:
    using TextProvider = std::function<QString()>;
    using AlarmConfigProvider = std::function<AppConfigAlarm()>;
    using ShortcutConfigProvider = std::function<AppConfigShortcut()>;

    static void setAppDataPathProvider(TextProvider provider);
    static QString appDataPath();
    static void setVenderProvider(TextProvider provider);
    static QString vender();
    static void setVideoSavePathProvider(TextProvider provider);
    static QString videoSavePath();
    static void setAlarmConfigProvider(AlarmConfigProvider provider);
    static AppConfigAlarm alarmConfig();
    static void setShortcutConfigProvider(ShortcutConfigProvider provider);
    static AppConfigShortcut shortcutConfig();

private:
    struct Hooks;
    static Hooks &hooks();
};
