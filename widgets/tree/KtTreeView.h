#pragma once

#include "widgets/tree/KtStandardItemModel.h"
#include "widgets/tree/Node.h"

#include <QMap>
#include <QTreeView>

#include <functional>

// Tree of organizations, devices, channels and other Node lists over its own
// KtStandardItemModel: clicks toggle check boxes and report the clicked node.
class KtTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit KtTreeView(QWidget *parent = nullptr);

    void appendItemData(const QVector<Node> &nodes);
    bool appendItemData(const QVector<Node> &nodes, bool withChannels);
    void removeItemData(const QVector<Node> &nodes);
    void updateItemData(const QVector<Node> &nodes);
    void updateItemCheckState(const QVector<Node> &nodes);
    void updateOrgaToolTips(QMap<int, QString> onlineTexts);
    void setItemsChecked(QVector<Node> nodes);
    void getAllItemData(QVector<Node> &out);
    void getCheckedItemData(QVector<Node> &out, bool fullOnly);
    QVector<Node> getChannelNodes(const Node &node);
    bool getIndexByUid(QString uid, QModelIndex &out);
    bool isEmpty();
    void setMaxCheckedCount(const int &count);
    void setCheckable(const bool &checkable);
    void setShowToolTip(bool show);

    void clear();
    // Runs `refill`, which clears the tree and fills it again (with the devices as they are
    // now), and gives every item that was in the tree before its check state back: what was
    // ticked stays ticked, an item new to the tree keeps the state it came with.
    void refillKeepingChecks(const std::function<void()> &refill);
    void expandFirstLevel();
    void expandAllNodes();
    void expandNodes(QStringList uids);
    bool getCurrentItemData(Node &out);
    bool getRootItemData(Node &out);
    bool setRootAsCurrentItem();
    bool setCurrentItemByUid(QString uid);
    void setCurrentIndexByUid(QString uid);
    bool getNodeAt(const QPoint &pos, Node &out);
    void setRootCheckState(Qt::CheckState state);
    void setDragEnabled(const bool &enabled);
    void setMultiSelection(const bool &multi);
    void setTreeEnabled(const bool &enabled);
    void filterNodes(bool filterOn, QStringList uids);

    KtStandardItemModel *treeModel() const { return m_pModel; }

    // Set on every press: the press fell on the branch-indicator strip of the current item.
    bool pressedOnIndicator = false;

signals:
    void dragDropend(QModelIndex p_objDragIndex, QModelIndex p_objDropIndex);
    void treeItemClicked(Node node);
    void treeItemDoubleClicked(Node node);
    void stateChangedItems(QVector<Node> nodes);
    void checkedCountIsFull();
    void nameChanged(QModelIndex index, QString strNewName);
    void treeItemRightClicked(Node node);

protected slots:
    virtual void slotTreeItemClicked(QModelIndex p_nIndex);
    virtual void slot_treeItemdoubleClicked(QModelIndex p_index);
    void slot_resetHorizontalScroll(QModelIndex node);

protected:
    // For views that bring their own kind of model; the view takes ownership.
    KtTreeView(QWidget *parent, KtStandardItemModel *model);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    KtStandardItemModel *m_pModel = nullptr;
};
