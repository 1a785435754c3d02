#include "app/ui/FullScreenEscape.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

const char kShortcutName[] = "fullScreenEscape";

QShortcut *shortcutOf(const QWidget *window)
{
    return window ? window->findChild<QShortcut *>(QLatin1String(kShortcutName),
                                                   Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

namespace FullScreenEscape {

void follow(QWidget *window, bool fullScreen, const std::function<void()> &leave)
{
    if (!window)
        return;
    QShortcut *shortcut = shortcutOf(window);
    if (!shortcut) {
        shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        shortcut->setObjectName(QLatin1String(kShortcutName));
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
    }
    QObject::disconnect(shortcut, &QShortcut::activated, nullptr, nullptr);
    if (leave)
        QObject::connect(shortcut, &QShortcut::activated, window, leave);
    shortcut->setEnabled(fullScreen);
    if (fullScreen) {
        window->raise();
        window->activateWindow();
    }
}

bool isArmed(const QWidget *window)
{
    const QShortcut *shortcut = shortcutOf(window);
    return shortcut && shortcut->isEnabled();
}

} // namespace FullScreenEscape
