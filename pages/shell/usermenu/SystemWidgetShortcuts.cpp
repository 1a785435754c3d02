#include "pages/shell/usermenu/SystemWidget.h"

#include "pages/shell/usermenu/SystemWidgetSupport.h"

#include "app/core/AppContext.h"
#include "app/settings/AppConfigHelper.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

// The shortcut table: capture of a key in the edit last clicked or focused, the tips for keys
// that cannot serve, and storing the shortcuts.

using namespace SystemWidgetSupport;

// ---- shortcuts ------------------------------------------------------------------------

QStringList SystemWidget::defaultShortcuts()
{
    QStringList list;
    for (int i = 1; i < kShortcutCount; ++i)
        list.append(QStringLiteral("F%1").arg(i));
    list.append(QStringLiteral("Ctrl+R"));
    return list;
}

QStringList SystemWidget::shortcutTexts(const AppConfigShortcut &c)
{
    return c.texts();
}

AppConfigShortcut SystemWidget::shortcutRecord(const QStringList &t)
{
    return AppConfigShortcut::fromTexts(t);
}

QStringList SystemWidget::shortcutEditNames() const
{
    QStringList names;
    for (const QLineEdit *edit : m_listShortcutEdits)
        names.append(edit->objectName());
    return names;
}

QLineEdit *SystemWidget::shortcutEdit(int row) const
{
    return m_listShortcutEdits.value(row);
}

QString SystemWidget::shortcutText(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    return AppContext::keyEventToText(&event);
}

void SystemWidget::showShortcutTip(QLineEdit *edit, const char *key)
{
    m_pTipEdit = edit;
    edit->setText(settingsText(key));
    m_pTipTimer->start(1000);
}

bool SystemWidget::handleShortcutKey(QLineEdit *edit, QKeyEvent *event)
{
    if (m_pTipTimer->isActive()) {
        slot_closeShortCutTips();
        m_pTipTimer->stop();
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Enter:
    case Qt::Key_Pause:
    case Qt::Key_Print:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        showShortcutTip(edit, "TK_HotKeyNoSupport");
        // Tab still moves the focus.
        return event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
        return true;
    default:
        break;
    }
    const QString text = AppContext::keyEventToText(event);
    if (text.isEmpty()) {
        showShortcutTip(edit, "TK_HotKeyNoSupport");
        return true;
    }
    for (const QLineEdit *other : qAsConst(m_listShortcutEdits)) {
        if (other != edit && other->text() == text) {
            showShortcutTip(edit, "TK_HotKeyConflicted");
            return true;
        }
    }
    edit->setText(text);
    m_mapRememberedShortcuts.insert(edit->objectName(), text);
    return true;
}

bool SystemWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const bool isShortcutEdit = edit && m_listShortcutEdits.contains(edit);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_pTipTimer->isActive()) {
            slot_closeShortCutTips();
            m_pTipTimer->stop();
        }
        m_pCurrentEdit = isShortcutEdit ? edit : nullptr;
        break;
    case QEvent::FocusIn:
        // Keyboard focus counts like a click, so keys are never typed in as plain text.
        if (isShortcutEdit)
            m_pCurrentEdit = edit;
        break;
    case QEvent::KeyPress:
        if (isShortcutEdit && m_pCurrentEdit == edit)
            return handleShortcutKey(edit, static_cast<QKeyEvent *>(event));
        if (isShortcutEdit)
            return true;
        break;
    default:
        break;
    }
    return KtDialog::eventFilter(watched, event);
}

void SystemWidget::slot_closeShortCutTips()
{
    // The edit that shows the tip, even when the focus moved on since (Tab).
    QLineEdit *edit = m_pTipEdit ? m_pTipEdit.data() : m_pCurrentEdit.data();
    if (!edit)
        return;
    edit->setText(normalisedShortcut(m_mapRememberedShortcuts.value(edit->objectName())));
}

void SystemWidget::slot_setDefaulHotKey()
{
    m_pTipTimer->stop();
    const QStringList defaults = defaultShortcuts();
    for (int i = 0; i < kShortcutCount; ++i) {
        m_listShortcutEdits.at(i)->setText(defaults.at(i));
        m_mapRememberedShortcuts.insert(m_listShortcutEdits.at(i)->objectName(), defaults.at(i));
    }
    saveShortcutConfig();
    setTips(settingsText("TK_RestoreShortcut"), 1);
}

void SystemWidget::saveShortcutConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    const QStringList stored = shortcutTexts(config->getShortcutConfig());
    const QStringList defaults = defaultShortcuts();
    QStringList texts = stored;
    bool changed = false;
    for (int i = 0; i < kShortcutCount; ++i) {
        // The remembered shortcut, never the edit's text: a tip may be showing there.
        const QString text =
                m_mapRememberedShortcuts.value(m_listShortcutEdits.at(i)->objectName()).trimmed();
        if (text != stored.at(i)) {
            changed = true;
            texts[i] = text.isEmpty() ? defaults.at(i) : text;
        }
    }
    const AppConfigShortcut record = shortcutRecord(texts);
    config->setShortcutConfig(record);
    if (changed)
        emit ShortcutconfigChanged(record);
}
