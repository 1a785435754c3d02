#include "app/style/PlaceholderTextTint.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

PlaceholderTextTint::PlaceholderTextTint(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("PlaceholderTextTint"));
}

void PlaceholderTextTint::install()
{
    static QPointer<PlaceholderTextTint> installed;
    if (installed || !qApp)
        return;
    // The application owns the filter; it goes with it.
    installed = new PlaceholderTextTint(qApp);
    qApp->installEventFilter(installed);
}

bool PlaceholderTextTint::showsPlaceholder(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QTextEdit *>(object) ||
            qobject_cast<const QPlainTextEdit *>(object);
}

bool PlaceholderTextTint::tint(QWidget *widget)
{
    if (!widget)
        return false;
    QPalette palette = widget->palette();
    bool changed = false;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = palette.color(group, QPalette::Text);
        if (palette.color(group, QPalette::PlaceholderText) != text)
            continue;
        QColor hint = text;
        hint.setAlphaF(text.alphaF() * kHintOpacity);
        palette.setColor(group, QPalette::PlaceholderText, hint);
        changed = true;
    }
    if (changed)
        widget->setPalette(palette);
    return changed;
}

bool PlaceholderTextTint::eventFilter(QObject *watched, QEvent *event)
{
    // The style sheet sets a field's palette while polishing it (first show, a new sheet, a
    // property its rules select on); the tint follows each time. Setting the palette here sends
    // one more palette change, which then finds the hint already dimmer and stops.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::PaletteChange) && watched->isWidgetType() &&
        showsPlaceholder(watched))
        tint(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}
