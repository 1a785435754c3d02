#pragma once

#include <QString>

#include <functional>

class QWidget;

// Filled by the widget kit (widgets/KtWidgetKit::install): the slide-in toast that
// BaseWidget::setTips shows and a destroyed BaseWidget hides. Without it nothing is shown.
class WidgetKitHooks
{
public:
    using TipsPresenter = std::function<void(QWidget *parent, const QString &text, int type)>;
    using TipsHider = std::function<void()>;

    static void setTipsPresenter(TipsPresenter show, TipsHider hide);
    static void showTips(QWidget *parent, const QString &text, int type);
    static void hideTips();
};
