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

quint64 &widgetKitMessageStamp()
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

quint64 WidgetKitHooks::stampMessage()
{
    return ++widgetKitMessageStamp();
}

quint64 WidgetKitHooks::lastMessageStamp()
{
    return widgetKitMessageStamp();
}
