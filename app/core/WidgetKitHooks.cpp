#include "app/core/WidgetKitHooks.h"

namespace {

WidgetKitHooks::TipsPresenter &widgetKitTipsShow()
{
    static WidgetKitHooks::TipsPresenter f;
    return f;
}

WidgetKitHooks::TipsHider &widgetKitTipsHide()
{
    static WidgetKitHooks::TipsHider f;
    return f;
}

quint64 &widgetKitMessagesShown()
{
    static quint64 n = 0;
    return n;
}

} // namespace

void WidgetKitHooks::setTipsPresenter(TipsPresenter show, TipsHider hide)
{
    widgetKitTipsShow() = std::move(show);
    widgetKitTipsHide() = std::move(hide);
}

void WidgetKitHooks::showTips(QWidget *parent, const QString &text, int type)
{
    if (widgetKitTipsShow())
        widgetKitTipsShow()(parent, text, type);
}

void WidgetKitHooks::hideTips(QWidget *owner)
{
    if (widgetKitTipsHide())
        widgetKitTipsHide()(owner);
}

void WidgetKitHooks::noteMessageShown()
{
    ++widgetKitMessagesShown();
}

quint64 WidgetKitHooks::messagesShown()
{
    return widgetKitMessagesShown();
}
