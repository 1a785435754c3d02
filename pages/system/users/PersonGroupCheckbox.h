#pragma once

#include <QCheckBox>

class QTreeWidgetItem;

// One right of one person library on the person tab: whether the granting side holds it,
// which right it is (1 View, 2 Add, 3 Delete, 4 Edit) and the row it sits on.
class PersonGroupCheckbox : public QCheckBox
{
    Q_OBJECT
public:
    explicit PersonGroupCheckbox(const QString &text, QWidget *parent = nullptr)
        : QCheckBox(text, parent)
    {
    }

    bool allowed = false;
    int column = 1;
    QTreeWidgetItem *item = nullptr; // owned by the tree
};
