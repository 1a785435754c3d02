/*
 * Binds the tree view to the lighter picking model and adds a context menu that checks or clears a
 * whole subtree. The menu handler stores the node under the pointer in m_objContextNode before the
 * menu opens, and the two action slots then apply to that node. Clicks are reported twice, before
 * and after the toggle, and the mouse handlers go straight to QTreeView.
 */
#include "widgets/tree/KtTreeViewSimplify.h"

#include "app/i18n/AppLanguageTr.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

// The cast holds because the base constructor has just been given a model of exactly this type.
KtTreeViewSimplify::KtTreeViewSimplify(QWidget *parent)
    : KtTreeView(parent, new KtStandardItemModelSimp)
    , m_pSimpModel(static_cast<KtStandardItemModelSimp *>(treeModel()))
{
    m_pSelectAllAction = new QAction(AppLanguageTr::text(QStringLiteral("TK_SelectAll")), this);
    m_pClearAllAction = new QAction(AppLanguageTr::text(QStringLiteral("TK_UNSelectAll")), this);
    connect(m_pSelectAllAction, &QAction::triggered, this, &KtTreeViewSimplify::slot_AllSelect);
    connect(m_pClearAllAction, &QAction::triggered, this, &KtTreeViewSimplify::slot_AllNoSelect);
}

void KtTreeViewSimplify::updateItemEnbaleData(const QVector<Node> &nodes)
{
    m_pSimpModel->updateItemEnbaleData(nodes);
}

void KtTreeViewSimplify::getAllItemData(QVector<Node> &out)
{
    m_pSimpModel->getAllItemData(out);
}

void KtTreeViewSimplify::getCheckedItemData(QVector<Node> &out)
{
    m_pSimpModel->getCheckedItemData(out);
}

void KtTreeViewSimplify::setCascadeCheck(const bool &cascade)
{
    m_pSimpModel->setCascade(cascade);
}

void KtTreeViewSimplify::slot_AllSelect()
{
    m_pSimpModel->setNodeChecked(m_objContextNode, true);
}

void KtTreeViewSimplify::slot_AllNoSelect()
{
    m_pSimpModel->setNodeChecked(m_objContextNode, false);
}

void KtTreeViewSimplify::slotTreeItemClicked(QModelIndex p_nIndex)
{
    if (!p_nIndex.isValid())
        return;
    setCurrentIndex(p_nIndex);
    QStandardItem *item = m_pSimpModel->itemFromIndex(p_nIndex);
    const QVariant value = p_nIndex.data(Node::DataRole);
    const bool hasNode = value.canConvert<Node>();
    if (item && item->isCheckable()) {
        // Sent before the toggle with the node as stored, so listeners can act ahead of the
        // change.
        if (hasNode)
            emit clieckCurrentItem(value.value<Node>());
        m_pSimpModel->toggleItemCheck(item);
    }
    if (hasNode) {
        // A copy gets the item's present state, because the stored node is not what the toggle
        // changes.
        Node node = value.value<Node>();
        node.enabled = item && item->isEnabled();
        node.checked = item && item->checkState() == Qt::Checked;
        emit treeItemClicked(node);
    }
}

// Left empty so that a double click does not emit treeItemDoubleClicked.
void KtTreeViewSimplify::slot_treeItemdoubleClicked(QModelIndex p_index)
{
    Q_UNUSED(p_index)
}

void KtTreeViewSimplify::contextMenuEvent(QContextMenuEvent *event)
{
    Node node;
    if (!getNodeAt(event->pos(), node))
        return;
    emit treeItemClicked(node);
    // Nodes with this id still report the click but get no menu.
    if (node.id == -99999)
        return;
    m_objContextNode = node;
    QMenu menu(this);
    menu.addAction(m_pSelectAllAction);
    menu.addAction(m_pClearAllAction);
    menu.exec(event->globalPos());
}

void KtTreeViewSimplify::mousePressEvent(QMouseEvent *event)
{
    // Skips KtTreeView's handler, so a press here neither updates pressedOnIndicator nor emits
    // treeItemRightClicked.
    QTreeView::mousePressEvent(event);
}

void KtTreeViewSimplify::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
}

void KtTreeViewSimplify::mouseMoveEvent(QMouseEvent *event)
{
    QTreeView::mouseMoveEvent(event);
}

#include "moc_KtTreeViewSimplify.cpp"
