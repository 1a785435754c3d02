#pragma once

#include "widgets/tree/KtStandardItemModelSimp.h"
#include "widgets/tree/KtTreeView.h"

class QAction;

// The lighter tree used to pick items for configurations: simpler check rules, a
// right-click menu to check or clear a subtree, and no check signals.
class KtTreeViewSimplify : public KtTreeView
{
    Q_OBJECT
public:
    explicit KtTreeViewSimplify(QWidget *parent = nullptr);

    void updateItemEnbaleData(const QVector<Node> &nodes);
    void getAllItemData(QVector<Node> &out);
    void getCheckedItemData(QVector<Node> &out);
    void setCascadeCheck(const bool &cascade);

    KtStandardItemModelSimp *simpModel() const { return m_pSimpModel; }
    Node contextNode() const { return m_objContextNode; }

signals:
    void clieckCurrentItem(Node node);

public slots:
    void slot_AllSelect();
    void slot_AllNoSelect();

protected slots:
    void slotTreeItemClicked(QModelIndex p_nIndex) override;
    void slot_treeItemdoubleClicked(QModelIndex p_index) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    KtStandardItemModelSimp *m_pSimpModel;
    QAction *m_pSelectAllAction = nullptr;
    QAction *m_pClearAllAction = nullptr;
    Node m_objContextNode;
};
