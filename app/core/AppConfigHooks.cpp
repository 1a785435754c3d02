#include "app/core/AppConfigHooks.h"

#include "app/settings/AppConfigHelper.h"

struct AppConfigHooks::Hooks
{
    TextProvider dataPath;
    TextProvider vender;
    TextProvider videoSavePath;
    AlarmConfigProvider alarmConfig;
    ShortcutConfigProvider shortcutConfig;
};

AppConfigHooks::Hooks &AppConfigHooks::hooks()
{
    static Hooks h;
    return h;
}

void AppConfigHooks::setAppDataPathProvider(TextProvider provider)
{
    hooks().dataPath = std::move(provider);
}

QString AppConfigHooks::appDataPath()
{
    if (hooks().dataPath)
        return hooks().dataPath();
    return AppConfigHelper::instance()->getAppDataPath();
}

void AppConfigHooks::setVenderProvider(TextProvider provider)
{
    hooks().vender = std::move(provider);
}

QString AppConfigHooks::vender()
{
    return hooks().vender ? hooks().vender()
                          : AppConfigHelper::instance()->getGlobalConfig().Vender;
}

void AppConfigHooks::setVideoSavePathProvider(TextProvider provider)
{
    hooks().videoSavePath = std::move(provider);
}

QString AppConfigHooks::videoSavePath()
{
    return hooks().videoSavePath ? hooks().videoSavePath()
                                 : AppConfigHelper::instance()->getFilePathConfig().VideoSavePath;
}

void AppConfigHooks::setAlarmConfigProvider(AlarmConfigProvider provider)
{
    hooks().alarmConfig = std::move(provider);
}

AppConfigAlarm AppConfigHooks::alarmConfig()
{
    return hooks().alarmConfig ? hooks().alarmConfig()
                               : AppConfigHelper::instance()->getAlarmConfig();
}

void AppConfigHooks::setShortcutConfigProvider(ShortcutConfigProvider provider)
{
    hooks().shortcutConfig = std::move(provider);
}

AppConfigShortcut AppConfigHooks::shortcutConfig()
{
    return hooks().shortcutConfig ? hooks().shortcutConfig()
                                  : AppConfigHelper::instance()->getShortcutConfig();
}
