#pragma once

#include "widgets/tree/KtStandardItemModel.h"

// Lighter tree model for picking items in configurations: no tristate items, no
// recomputation of parents, an optional cascade that skips disabled items, and no check
// signals.
class KtStandardItemModelSimp : public KtStandardItemModel
{
    Q_OBJECT
public:
    explicit KtStandardItemModelSimp(QObject *parent = nullptr);

    void updateItemData(const QVector<Node> &nodes) override;
    void updateItemEnbaleData(const QVector<Node> &nodes);
    void getAllItemData(QVector<Node> &out) const override;
    void getCheckedItemData(QVector<Node> &out) const;
    void setNodeChecked(const Node &node, bool checked);
    void toggleItemCheck(QStandardItem *item) override;

    void setCascade(bool cascade) { m_bCascade = cascade; }
    int checkedCount() const { return m_nCheckedCount; }

protected:
    QStandardItem *makeItem(const Node &node, bool inBatch) const override;
    void afterItemsAdded(QStandardItem *parent, QStandardItem *first, bool allChecked,
                         bool batch) override;
    bool canRemoveTopLevel(const Node &node) const override;
    bool acceptsName(const QString &text) const override;
    void applyName(QStandardItem *item, const QString &text) override;

private:
    bool cascadeCheck(QStandardItem *item, bool checking);

    bool m_bCascade = false;
    int m_nCheckedCount = 0;
};
