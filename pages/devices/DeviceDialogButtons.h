#pragma once

#include <QHBoxLayout>
#include <QPushButton>

// The action and Cancel buttons ("pushButtonAdd", "pushButtonCancel") that end the bottom row
// of a device dialog: at least 80 by 28 pixels, never taking the keyboard focus.
inline void addDeviceDialogButtons(QWidget *dialog, QHBoxLayout *row, QPushButton *&add,
                                   QPushButton *&cancel)
{
    add = new QPushButton(dialog);
    add->setObjectName(QStringLiteral("pushButtonAdd"));
    cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {add, cancel}) {
        b->setMinimumSize(80, 28);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
}

// Those buttons and the title row's close button, wired to the dialog's slots of their names.
template<class Dialog>
inline void connectDeviceDialogButtons(Dialog *dialog, QPushButton *add, QPushButton *cancel,
                                       QPushButton *close)
{
    QObject::connect(add, &QPushButton::clicked, dialog, &Dialog::on_pushButtonAdd_clicked);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &Dialog::on_pushButtonCancel_clicked);
    QObject::connect(close, &QPushButton::clicked, dialog, &Dialog::on_pushButtonClose_clicked);
}
