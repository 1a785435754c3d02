#include "AppCoreHooks.h"

#include "AppConfigHelper.h"

#include <QMap>

struct AppCoreHooks::Hooks
{
    TipsPresenter tipsShow;
    TipsHider tipsHide;
    TextProvider userName;
    SplitRectsCalculator splitRects;
    TextProvider dataPath;
    TextProvider vender;
    TextProvider videoSavePath;
    AlarmFlagsProvider alarmFlags;
    ShortcutProvider shortcut;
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
    return hooks().vender ? hooks().vender() : AppConfigHelper::instance()->getGlobalConfig().Vender;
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

void AppCoreHooks::setAlarmFlagsProvider(AlarmFlagsProvider provider)
{
    hooks().alarmFlags = std::move(provider);
}

void AppCoreHooks::alarmFlags(bool &flicker, bool &maximize, bool &delay)
{
    if (hooks().alarmFlags) {
        hooks().alarmFlags(flicker, maximize, delay);
        return;
    }
    const AppConfigAlarm alarm = AppConfigHelper::instance()->getAlarmConfig();
    flicker = alarm.FlickerWidget;
    maximize = alarm.MaxWidget;
    delay = alarm.DelayWidget;
}

void AppCoreHooks::setShortcutProvider(ShortcutProvider provider)
{
    hooks().shortcut = std::move(provider);
}

QString AppCoreHooks::shortcut(const QString &key)
{
    if (hooks().shortcut)
        return hooks().shortcut(key);
    const AppConfigShortcut shortcuts = AppConfigHelper::instance()->getShortcutConfig();
    static const QMap<QString, QString AppConfigShortcut::*> fields = {
        {QStringLiteral("HelpDocumentation"), &AppConfigShortcut::HelpDocumentation},
        {QStringLiteral("PreviewFullScreen"), &AppConfigShortcut::PreviewFullScreen},
        {QStringLiteral("Preview"), &AppConfigShortcut::Preview},
        {QStringLiteral("Playback"), &AppConfigShortcut::Playback},
        {QStringLiteral("RealtimeAlarm"), &AppConfigShortcut::RealtimeAlarm},
        {QStringLiteral("SystemConfiguration"), &AppConfigShortcut::SystemConfiguration},
        {QStringLiteral("UserManagement"), &AppConfigShortcut::UserManagement},
        {QStringLiteral("DeviceManagement"), &AppConfigShortcut::DeviceManagement},
        {QStringLiteral("Capture"), &AppConfigShortcut::Capture},
        {QStringLiteral("Recording"), &AppConfigShortcut::Recording},
        {QStringLiteral("LockScreen"), &AppConfigShortcut::LockScreen},
        {QStringLiteral("SwitchUsers"), &AppConfigShortcut::SwitchUsers},
        {QStringLiteral("AlarmSound"), &AppConfigShortcut::AlarmSound}};
    auto it = fields.constFind(key);
    return it == fields.constEnd() ? QString() : shortcuts.*(it.value());
}
