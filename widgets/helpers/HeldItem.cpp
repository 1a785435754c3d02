/*
 * Follows a list item by a persistent model index, which Qt updates when rows shift and
 * invalidates when the row is removed.
 */
#include "widgets/helpers/HeldItem.h"

#include <QListWidget>

HeldItem::HeldItem(QListWidget *list, QListWidgetItem *item)
    : m_list(list)
{
    // An item that is not in this list has row -1; the index then stays invalid and item() gives
    // null.
    const int row = list && item ? list->row(item) : -1;
    if (row >= 0)
        m_index = QPersistentModelIndex(list->model()->index(row, 0));
}

QListWidgetItem *HeldItem::item() const
{
    if (!m_list || !m_index.isValid())
        return nullptr;
    return m_list->item(m_index.row());
}

QListWidgetItem *HeldItem::findInList(const QListWidget *list, int role, const QVariant &value)
{
    if (!list)
        return nullptr;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        if (item && item->data(role) == value)
            return item;
    }
    return nullptr;
}
