#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

// Filled by the widget kit (widgets/KtWidgetKit::install): the slide-in toast that
// BaseWidget::setTips shows and a destroyed BaseWidget hides when the toast is its own (shown
// on it or on one of its children). Without it nothing is shown.
class WidgetKitHooks
{
public:
    using TipsPresenter = std::function<void(QWidget *parent, const QString &text, int type)>;
    using TipsHider = std::function<void(QWidget *owner)>;

    static void setTipsPresenter(TipsPresenter show, TipsHider hide);
    static void showTips(QWidget *parent, const QString &text, int type);
    // Hides the toast when it was shown on owner or inside it; a toast shown elsewhere stays
    // (a progress dialog that goes after its job said how it ended keeps the message).
    static void hideTips(QWidget *owner);
    // Numbers every message asked for, whoever asks (a tip when it is set, a toast shown at
    // once): a waiting tip shows only if nothing was asked for after it, so an older message
    // never covers a newer one.
    static quint64 stampMessage();
    static quint64 lastMessageStamp();
};
