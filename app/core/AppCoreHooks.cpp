#include "app/core/AppCoreHooks.h"

#include "app/settings/AppConfigHelper.h"

struct AppCoreHooks::Hooks
{
    TipsPresenter tipsShow;
    TipsHider tipsHide;
    TextProvider userName;
    SplitRectsCalculator splitRects;
    TextProvider dataPath;
    TextProvider vender;
    TextProvider videoSavePath;
    AlarmConfigProvider alarmConfig;
    ShortcutConfigProvider shortcutConfig;
};

AppCoreHooks::Hooks &AppCoreHooks::hooks()
{
    static Hooks h;
    return h;
}

void AppCoreHooks::setTipsPresenter(TipsPresenter show, TipsHider hide)
{
    hooks().tipsShow = std::move(show);
    hooks().tipsHide = std::move(hide);
}

void AppCoreHooks::showTips(QWidget *parent, const QString &text, int type)
{
    if (hooks().tipsShow)
        hooks().tipsShow(parent, text, type);
}

void AppCoreHooks::hideTips()
{
    if (hooks().tipsHide)
        hooks().tipsHide();
}

void AppCoreHooks::setCurrentUserNameProvider(TextProvider provider)
{
    hooks().userName = std::move(provider);
}

QString AppCoreHooks::currentUserName()
{
    return hooks().userName ? hooks().userName() : QString();
}

void AppCoreHooks::setSplitRectsCalculator(SplitRectsCalculator calc)
{
    hooks().splitRects = std::move(calc);
}

void AppCoreHooks::calcSplitRects(int splitMode, int width, int height, QVector<QRect> &rects)
{
    if (hooks().splitRects)
        hooks().splitRects(splitMode, width, height, rects);
}

void AppCoreHooks::setAppDataPathProvider(TextProvider provider)
{
    hooks().dataPath = std::move(provider);
}

QString AppCoreHooks::appDataPath()
{
    if (hooks().dataPath)
        return hooks().dataPath();
    return AppConfigHelper::instance()->getAppDataPath();
}

void AppCoreHooks::setVenderProvider(TextProvider provider)
{
    hooks().vender = std::move(provider);
}

QString AppCoreHooks::vender()
{
    return hooks().vender ? hooks().vender()
                          : AppConfigHelper::instance()->getGlobalConfig().Vender;
}

void AppCoreHooks::setVideoSavePathProvider(TextProvider provider)
{
    hooks().videoSavePath = std::move(provider);
}

QString AppCoreHooks::videoSavePath()
{
    return hooks().videoSavePath ? hooks().videoSavePath()
                                 : AppConfigHelper::instance()->getFilePathConfig().VideoSavePath;
}

void AppCoreHooks::setAlarmConfigProvider(AlarmConfigProvider provider)
{
    hooks().alarmConfig = std::move(provider);
}

AppConfigAlarm AppCoreHooks::alarmConfig()
{
    return hooks().alarmConfig ? hooks().alarmConfig()
                               : AppConfigHelper::instance()->getAlarmConfig();
}

void AppCoreHooks::setShortcutConfigProvider(ShortcutConfigProvider provider)
{
    hooks().shortcutConfig = std::move(provider);
}

AppConfigShortcut AppCoreHooks::shortcutConfig()
{
    return hooks().shortcutConfig ? hooks().shortcutConfig()
                                  : AppConfigHelper::instance()->getShortcutConfig();
}
