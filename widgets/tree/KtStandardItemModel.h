#pragma once

#include "widgets/tree/Node.h"

#include <QHash>
#include <QMap>
#include <QModelIndex>
#include <QStandardItemModel>
#include <QVector>

class QTreeView;

// Item model of the organization / device / channel trees: builds items from nodes
// by uid, keeps uid and name indexes, updates and removes by uid, and turns clicks into
// check states (cascade down, recomputation up, a limit on checked playable items and
// the list of changed leaves).
class KtStandardItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit KtStandardItemModel(QObject *parent = nullptr);

    bool appendItemData(const QVector<Node> &nodes, bool withChannels);
    void removeItemData(const QVector<Node> &nodes);
    virtual void updateItemData(const QVector<Node> &nodes);
    void updateItemCheckState(const QVector<Node> &nodes);
    void setItemsChecked(const QVector<Node> &nodes);
    void updateOrgaToolTips(const QMap<int, QString> &onlineTexts);

    virtual void getAllItemData(QVector<Node> &out) const;
    void getCheckedItemData(QVector<Node> &out, bool fullOnly) const;
    QVector<Node> getChannelNodes(const Node &node) const;

    QStandardItem *findItemByUid(const QString &uid) const;
    bool getIndexByUid(const QString &uid, QModelIndex &out) const;
    QModelIndex indexByUid(const QString &uid) const;
    bool isEmpty() const;

    void getFilterIndexes(QList<QModelIndex> &shown, QList<QModelIndex> &all) const;
    void expandMatchedItems(QTreeView *view, const QString &text) const;

    // Removes every row and empties both indexes.
    void clearAll();

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Check states.
    virtual void toggleItemCheck(QStandardItem *item);
    bool isCheckedCountFull(const bool &checking);
    void setItemCheckState(QStandardItem *item, const int &childCount, const bool &checking);
    bool setChildrenCheckState(QStandardItem *item, const bool &checking);
    bool setSubtreeCheckState(QStandardItem *item, const bool &checking);
    void updateParentCheckState(QStandardItem *item);
    Qt::CheckState siblingCheckState(QStandardItem *item) const;
    // The check state of every item, by uid; and such states given back to the items of the
    // same uids (an item new since keeps its own state, and its parents follow it).
    QHash<QString, Qt::CheckState> checkStates() const;
    void restoreCheckStates(const QHash<QString, Qt::CheckState> &states);

    void setCheckable(bool checkable) { m_bCheckable = checkable; }
    bool isCheckable() const { return m_bCheckable; }
    void setShowToolTip(bool show) { m_bShowToolTip = show; }
    void setMaxCheckedCount(int count) { m_nMaxCheckedCount = count; }
    int maxCheckedCount() const { return m_nMaxCheckedCount; }

    static Node nodeOf(const QStandardItem *item);
    static bool hasNode(const QStandardItem *item);

signals:
    void stateChangedItems(QVector<Node> nodes);
    void checkedCountIsFull();
    void nameChanged(QModelIndex index, QString strNewName);

protected:
    // Item of a node; batch items of a device list get Checked only when also enabled.
    virtual QStandardItem *makeItem(const Node &node, bool inBatch) const;
    // Runs after a single item was appended, and after a batch with its first item.
    virtual void afterItemsAdded(QStandardItem *parent, QStandardItem *first, bool allChecked,
                                 bool batch);
    // Whether removeItemData may take away a top-level item.
    virtual bool canRemoveTopLevel(const Node &node) const;
    // Renames through the view's editor: which texts are accepted and what they change.
    virtual bool acceptsName(const QString &text) const;
    virtual void applyName(QStandardItem *item, const QString &text);
    void appendItem(QStandardItem *parent, const Node &node);
    QString logName(const char *method) const;
    void appendItems(QStandardItem *parent, const QVector<Node> &batch);
    void removeFromIndexes(QStandardItem *item);
    void applyToolTip(QStandardItem *item, const Node &node) const;
    bool isPlayableItem(const QStandardItem *item) const;
    void setItemState(QStandardItem *item, Qt::CheckState state);
    int countCheckedPlayable() const;
    // A walk over the items that runs the event loop on its way (a check cascade over a large
    // tree): while an ItemWalk lives, walkLostItems tells whether rows were removed meanwhile,
    // so that the walk stops before it touches an item that may be gone.
    class ItemWalk
    {
    public:
        explicit ItemWalk(KtStandardItemModel *model);
        ~ItemWalk();
        ItemWalk(const ItemWalk &) = delete;
        ItemWalk &operator=(const ItemWalk &) = delete;

    private:
        KtStandardItemModel *m_model;
        quint64 m_outerMark;
    };
    bool walkLostItems() const;
    // Runs the event loop within a walk; false once rows went.
    bool processEventsInWalk();

    QMap<QString, QStandardItem *> m_objUidMap;
    QMap<QString, QStandardItem *> m_objNameMap;
    QVector<Node> m_objChangedNodes;
    bool m_bCheckable = false;
    bool m_bShowToolTip = false;
    int m_nMaxCheckedCount = 1;

private:
    // Playable-and-checked count kept up to date while a click runs, so the limit
    // test does not walk the whole tree for every item the cascade sets.
    int m_nCheckedPlayable = 0;
    int m_nToggleDepth = 0;
    // Rows removed (or the model reset) so far, and that count when the current walk began.
    quint64 m_nRemovals = 0;
    quint64 m_nWalkMark = 0;
};
