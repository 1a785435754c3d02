/*
 * Shows a narrow column of coloured rule items near a button and closes itself once it loses the
 * focus or its window stops being active. Added items go into both the inner layout and m_items,
 * and the two must list the same widgets, because clearing walks the list. The closing works
 * through an event filter that the dialog installs on itself.
 */
#include "pages/attendance/rules/ShitfColorListWidget.h"

#include "pages/attendance/rules/ShiftColorItemWidget.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

ShitfColorListWidget::ShitfColorListWidget(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("ShitfColorListWidget"));
    resize(151, 231);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(3, 9, 3, 9);
    m_pItemLayout = new QVBoxLayout();
    m_pItemLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->addLayout(m_pItemLayout);
    outer->addStretch(1);
    initForm();
}

void ShitfColorListWidget::initForm()
{
    setWindowModality(Qt::NonModal);
    installEventFilter(this);
}

void ShitfColorListWidget::retranslateTexts() { }

void ShitfColorListWidget::addItem(unsigned int colorIndex, const QString &name)
{
    auto *item = new ShiftColorItemWidget(this);
    item->setColor(colorIndex);
    item->setText(name);
    item->setFixedSize(140, 30);
    m_pItemLayout->addWidget(item);
    m_items.append(item);
}

void ShitfColorListWidget::clearItems()
{
    // Items are deleted at once, so the list has to be emptied before anything reads items()
    // again.
    for (ShiftColorItemWidget *item : qAsConst(m_items)) {
        m_pItemLayout->removeWidget(item);
        item->hide();
        delete item;
    }
    m_items.clear();
}

void ShitfColorListWidget::openUnder(QWidget *button)
{
    if (!button)
        return;
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    // With the button's corner at x 400 and a width of 151, the pop-up starts at 400 - 75 = 325.
    move(corner.x() - width() / 2, corner.y() + 30);
    show();
    activateWindow();
    QPointer<ShitfColorListWidget> self(this);
    QTimer::singleShot(100, this, [self] {
        if (self)
            self->setFocus();
    });
}

// Returning true ends the event here, so the dialog's own handling does not see it.
bool ShitfColorListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return KtDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        closeDialog();
        return true;
    case QEvent::WindowActivate:
        return true;
    default:
        return KtDialog::eventFilter(watched, event);
    }
}
