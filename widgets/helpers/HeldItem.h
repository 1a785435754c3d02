#pragma once
// An item of a list that a function keeps while it runs the event loop (a synchronous
// request's wait, a local question loop): a list rebuilt meanwhile has freed it, and a new item
// may even stand at its address. The guard follows the item's row through the list's model,
// so it tells the item that is still there from one that went.
//
//   const HeldItem held(listWidget, item);
//   ... request ...
//   if (QListWidgetItem *still = held.item()) still->setText(name);

#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>

class QListWidget;
class QListWidgetItem;

class HeldItem
{
public:
    HeldItem(QListWidget *list, QListWidgetItem *item);

    // The item while it is still in the list; null once it went (or the list did).
    QListWidgetItem *item() const;

    // The list's item whose data of `role` is `value`; null when none is.
    static QListWidgetItem *findInList(const QListWidget *list, int role, const QVariant &value);

private:
    QPointer<QListWidget> m_list;
    QPersistentModelIndex m_index;
};
