/*
 * Creates the shared pieces of the dialogs as named children of the dialog and stacks them in one
 * outer layout, in the order of the calls. Created widgets go back through reference parameters,
 * so the caller's form fields point at them while the dialog owns them. The object names matter,
 * because slots are later connected by them.
 */
#include "pages/system/backup/BackupFormBuilder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout *BackupFormBuilder::outerLayout(QWidget *dialog, const char *name)
{
    // Constructing the layout with the dialog installs it there, so the dialog must not have a
    // layout yet.
    auto *outer = new QVBoxLayout(dialog);
    outer->setObjectName(QLatin1String(name));
    outer->setContentsMargins(20, 12, 20, 20);
    outer->setSpacing(14);
    return outer;
}

void BackupFormBuilder::titleRow(QVBoxLayout *outer, QWidget *dialog, const QString &iconPath,
                                 QLabel *&icon, QLabel *&title, const char *titleName,
                                 QPushButton *&close)
{
    // Has no parent until outer takes it over at the end.
    auto *row = new QHBoxLayout();
    icon = widget<QLabel>(dialog, "label");
    icon->setPixmap(QPixmap(iconPath));
    title = widget<QLabel>(dialog, titleName);
    close = widget<QPushButton>(dialog, "pushButtonClose");
    close->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    close->setFlat(true);
    close->setFocusPolicy(Qt::NoFocus);
    row->addWidget(icon);
    // The stretch gives the title the spare width and keeps Close at the right edge.
    row->addWidget(title, 1);
    row->addWidget(close);
    outer->addLayout(row);
}

QVBoxLayout *BackupFormBuilder::pair(QVBoxLayout *outer, const char *name, QWidget *top,
                                     QWidget *bottom)
{
    auto *pair = new QVBoxLayout();
    pair->setObjectName(QLatin1String(name));
    pair->setSpacing(6);
    pair->addWidget(top);
    pair->addWidget(bottom);
    outer->addLayout(pair);
    return pair;
}

void BackupFormBuilder::footer(QVBoxLayout *outer, QWidget *dialog, QLabel *&tip, QFrame *&line,
                               QPushButton *&action, const char *actionName, QPushButton *&cancel)
{
    tip = widget<QLabel>(dialog, "labelTip");
    tip->setWordWrap(true);
    outer->addWidget(tip);
    // Takes up the spare height, so the rule and the buttons stay at the bottom however tall the
    // dialog is.
    outer->addStretch(1);
    line = widget<QFrame>(dialog, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    auto *buttons = new QHBoxLayout();
    // Pushes both buttons to the right.
    buttons->addStretch(1);
    action = widget<QPushButton>(dialog, actionName);
    action->setMinimumSize(80, 28);
    cancel = widget<QPushButton>(dialog, "pushButtonCancel");
    cancel->setMinimumSize(80, 28);
    buttons->addWidget(action);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
}
