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
