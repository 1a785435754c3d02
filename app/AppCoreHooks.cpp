#include "AppCoreHooks.h"

#include <QCoreApplication>
#include <QStandardPaths>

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
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return path.isEmpty() ? QCoreApplication::applicationDirPath() : path;
}

void AppCoreHooks::setVenderProvider(TextProvider provider)
{
    hooks().vender = std::move(provider);
}

QString AppCoreHooks::vender()
{
    return hooks().vender ? hooks().vender() : QString();
}

void AppCoreHooks::setVideoSavePathProvider(TextProvider provider)
{
    hooks().videoSavePath = std::move(provider);
}

QString AppCoreHooks::videoSavePath()
{
    return hooks().videoSavePath ? hooks().videoSavePath() : QString();
}

void AppCoreHooks::setAlarmFlagsProvider(AlarmFlagsProvider provider)
{
    hooks().alarmFlags = std::move(provider);
}

void AppCoreHooks::alarmFlags(bool &flicker, bool &maximize, bool &delay)
{
    if (hooks().alarmFlags)
        hooks().alarmFlags(flicker, maximize, delay);
}

void AppCoreHooks::setShortcutProvider(ShortcutProvider provider)
{
    hooks().shortcut = std::move(provider);
}

QString AppCoreHooks::shortcut(const QString &key)
{
    return hooks().shortcut ? hooks().shortcut(key) : QString();
}
