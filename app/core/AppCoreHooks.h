#pragma once

#include "app/settings/AppConfigRecords.h"

#include <functional>
#include <QRect>
#include <QString>
#include <QVector>

class QWidget;

// Registration points through which higher layers (widget kit, server link, media)
// plug their services into the application core at start-up, so that the core
// never links upward. Every hook has a harmless default.
//
//   AppCoreHooks::setTipsPresenter(...)       widget kit: the slide-in toast
//   AppCoreHooks::setCurrentUserNameProvider   server link: plain name of the logged-in user
//   AppCoreHooks::setSplitRectsCalculator      media: window rectangles of a split mode
class AppCoreHooks
{
public:
    using TipsPresenter = std::function<void(QWidget *parent, const QString &text, int type)>;
    using TipsHider = std::function<void()>;
    using TextProvider = std::function<QString()>;
    using SplitRectsCalculator =
            std::function<void(int splitMode, int width, int height, QVector<QRect> &rects)>;
    using AlarmConfigProvider = std::function<AppConfigAlarm()>;
    using ShortcutConfigProvider = std::function<AppConfigShortcut()>;

    // Slide-in toast (shown by BaseWidget::showTips, hidden when a BaseWidget is destroyed).
    static void setTipsPresenter(TipsPresenter show, TipsHider hide);
    static void showTips(QWidget *parent, const QString &text, int type);
    static void hideTips();

    // Plain (decrypted) user name of the logged-in user; empty when nobody is logged in.
    static void setCurrentUserNameProvider(TextProvider provider);
    static QString currentUserName();

    // Window rectangles of a split mode for an area of width x height at (0, 0).
    static void setSplitRectsCalculator(SplitRectsCalculator calc);
    static void calcSplitRects(int splitMode, int width, int height, QVector<QRect> &rects);

    // Configuration values; by default read from AppConfigHelper, a provider replaces that
    // (tests, tools).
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
