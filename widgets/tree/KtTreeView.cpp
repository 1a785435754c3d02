/*
 * Shows a node tree over a model the view owns, and turns mouse input into check toggles, node
 * signals and drags. Data calls are handed on to the model, with a harmless default when there is
 * none. A click reaches slotTreeItemClicked, which makes the item current, lets the model toggle
 * its check box and then emits the node. Programmatic selection emits the same node signal without
 * going through that slot, so it leaves check boxes alone. Nodes travel inside the items under
 * Node::DataRole, and lookups by uid go through the model's index.
 */
#include "widgets/tree/KtTreeView.h"

#include "widgets/dialog/KtLoaddingWidget.h"

#include <memory>
#include <QDebug>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>

KtTreeView::KtTreeView(QWidget *parent)
    : KtTreeView(parent, new KtStandardItemModel)
{
}

KtTreeView::KtTreeView(QWidget *parent, KtStandardItemModel *model)
    : QTreeView(parent)
    , m_pModel(model)
{
    Node::registerMetaTypes();
    setHeaderHidden(true);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Move events arrive even with no button held; mouseMoveEvent ignores those.
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(false);
    // The qualified name is needed because this class hides setDragEnabled with a version that
    // sets the drag and drop mode instead.
    QTreeView::setDragEnabled(false);
    header()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Hands ownership to the view, whichever constructor supplied the model.
    m_pModel->setParent(this);
    setModel(m_pModel);
    connect(m_pModel, &KtStandardItemModel::stateChangedItems, this,
            &KtTreeView::stateChangedItems);
    connect(m_pModel, &KtStandardItemModel::checkedCountIsFull, this,
            &KtTreeView::checkedCountIsFull);
    connect(m_pModel, &KtStandardItemModel::nameChanged, this, &KtTreeView::nameChanged);
    // Lifts the model's default limit of 1, which would allow just a single checked item.
    m_pModel->setMaxCheckedCount(50000);

    // Slots run in the order they are connected, so on a click the toggle and the node signal come
    // before the column is resized. The slot is virtual, and a subclass override is called through
    // this same connection.
    connect(this, &QTreeView::clicked, this, &KtTreeView::slotTreeItemClicked);
    connect(this, &QTreeView::doubleClicked, this, &KtTreeView::slot_treeItemdoubleClicked);
    connect(this, &QTreeView::expanded, this, &KtTreeView::slot_resetHorizontalScroll);
    connect(this, &QTreeView::collapsed, this, &KtTreeView::slot_resetHorizontalScroll);
    connect(this, &QTreeView::clicked, this, &KtTreeView::slot_resetHorizontalScroll);
    connect(this, &QTreeView::doubleClicked, this, &KtTreeView::slot_resetHorizontalScroll);
}

void KtTreeView::appendItemData(const QVector<Node> &nodes)
{
    if (m_pModel)
        m_pModel->appendItemData(nodes, true);
}

bool KtTreeView::appendItemData(const QVector<Node> &nodes, bool withChannels)
{
    return m_pModel && m_pModel->appendItemData(nodes, withChannels);
}

void KtTreeView::removeItemData(const QVector<Node> &nodes)
{
    if (m_pModel)
        m_pModel->removeItemData(nodes);
}

void KtTreeView::updateItemData(const QVector<Node> &nodes)
{
    if (m_pModel)
        m_pModel->updateItemData(nodes);
}

void KtTreeView::updateItemCheckState(const QVector<Node> &nodes)
{
    if (m_pModel)
        m_pModel->updateItemCheckState(nodes);
}

void KtTreeView::updateOrgaToolTips(QMap<int, QString> onlineTexts)
{
    if (m_pModel)
        m_pModel->updateOrgaToolTips(onlineTexts);
}

void KtTreeView::setItemsChecked(QVector<Node> nodes)
{
    if (m_pModel)
        m_pModel->setItemsChecked(nodes);
}

void KtTreeView::getAllItemData(QVector<Node> &out)
{
    if (m_pModel)
        m_pModel->getAllItemData(out);
}

void KtTreeView::getCheckedItemData(QVector<Node> &out, bool fullOnly)
{
    if (m_pModel)
        m_pModel->getCheckedItemData(out, fullOnly);
}

QVector<Node> KtTreeView::getChannelNodes(const Node &node)
{
    return m_pModel ? m_pModel->getChannelNodes(node) : QVector<Node>();
}

bool KtTreeView::getIndexByUid(QString uid, QModelIndex &out)
{
    return m_pModel && m_pModel->getIndexByUid(uid, out);
}

bool KtTreeView::isEmpty()
{
    return !m_pModel || m_pModel->isEmpty();
}

void KtTreeView::setMaxCheckedCount(const int &count)
{
    if (m_pModel)
        m_pModel->setMaxCheckedCount(count);
}

void KtTreeView::setCheckable(const bool &checkable)
{
    if (m_pModel)
        m_pModel->setCheckable(checkable);
}

void KtTreeView::setShowToolTip(bool show)
{
    if (m_pModel)
        m_pModel->setShowToolTip(show);
}

void KtTreeView::clear()
{
    if (m_pModel)
        m_pModel->clearAll();
}

void KtTreeView::refillKeepingChecks(const std::function<void()> &refill)
{
    if (!m_pModel) {
        refill();
        return;
    }
    // Taken by uid before the refill, because clearing the tree deletes the items and any pointer
    // or index to them.
    const QHash<QString, Qt::CheckState> before = m_pModel->checkStates();
    refill();
    m_pModel->restoreCheckStates(before);
}

void KtTreeView::expandFirstLevel()
{
    // With the slot off, opening many items does not resize the column once per expanded signal; a
    // single resize follows, and the connection is restored afterwards. expandToDepth(0) opens the
    // top-level items only.
    disconnect(this, &QTreeView::expanded, this, &KtTreeView::slot_resetHorizontalScroll);
    expandToDepth(0);
    resizeColumnToContents(0);
    connect(this, &QTreeView::expanded, this, &KtTreeView::slot_resetHorizontalScroll);
}

void KtTreeView::expandAllNodes()
{
    disconnect(this, &QTreeView::expanded, this, &KtTreeView::slot_resetHorizontalScroll);
    expandAll();
    resizeColumnToContents(0);
    connect(this, &QTreeView::expanded, this, &KtTreeView::slot_resetHorizontalScroll);
}

void KtTreeView::expandNodes(QStringList uids)
{
    if (!m_pModel)
        return;
    for (const QString &uid : qAsConst(uids)) {
        // Unknown uids are skipped. Only the named item is expanded, so it stays out of sight
        // under a collapsed parent unless the parent is listed too.
        const QModelIndex index = m_pModel->indexByUid(uid);
        if (index.isValid())
            expand(index);
    }
}

bool KtTreeView::getCurrentItemData(Node &out)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid()) {
        qDebug() << "KtTreeView::getCurrentItemData failed! current index is invalidate!";
        return false;
    }
    // out is written only on success; on false the caller's node keeps its old content.
    out = index.data(Node::DataRole).value<Node>();
    return true;
}

bool KtTreeView::getRootItemData(Node &out)
{
    const QModelIndex index = m_pModel ? m_pModel->index(0, 0) : QModelIndex();
    if (!index.isValid()) {
        qCritical() << "getRootItemData root index is invalidate!";
        return false;
    }
    // More than a getter: reading the root node also makes the root the current item.
    setCurrentIndex(index);
    out = index.data(Node::DataRole).value<Node>();
    return true;
}

bool KtTreeView::setRootAsCurrentItem()
{
    const QModelIndex index = m_pModel ? m_pModel->index(0, 0) : QModelIndex();
    if (!index.isValid()) {
        qCritical() << "setRootAsCurrentItem root index is invalidate!";
        return false;
    }
    setCurrentIndex(index);
    // Emitted directly rather than through clicked, so listeners see the root as chosen while its
    // check box keeps its state.
    emit treeItemClicked(index.data(Node::DataRole).value<Node>());
    return true;
}

bool KtTreeView::setCurrentItemByUid(QString uid)
{
    const QModelIndex index = m_pModel ? m_pModel->indexByUid(uid) : QModelIndex();
    if (!index.isValid())
        return false;
    setCurrentIndex(index);
    emit treeItemClicked(index.data(Node::DataRole).value<Node>());
    return true;
}

// The quiet counterpart of setCurrentItemByUid: it moves the current item without emitting
// treeItemClicked, and an unknown uid changes nothing.
void KtTreeView::setCurrentIndexByUid(QString uid)
{
    if (uid.isEmpty() || !m_pModel)
        return;
    const QModelIndex index = m_pModel->indexByUid(uid);
    if (index.isValid())
        setCurrentIndex(index);
}

bool KtTreeView::getNodeAt(const QPoint &pos, Node &out)
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) {
        qDebug() << "getNodeAt indexAt " << pos << " isValid";
        return false;
    }
    const QVariant value = index.data(Node::DataRole);
    // Tested first because value() would turn a missing or foreign value into a default Node and
    // hide the failure.
    if (!value.canConvert<Node>()) {
        qDebug() << "getNodeAt node at " << value << " isValid!";
        return false;
    }
    out = value.value<Node>();
    return true;
}

void KtTreeView::setRootCheckState(Qt::CheckState state)
{
    QStandardItem *root = m_pModel ? m_pModel->item(0, 0) : nullptr;
    // Emitting clicked sends the root through the same slots as a mouse click, including the
    // model's toggle and its cascade. If the state already matches, nothing is emitted, since
    // another toggle would move the root away from it.
    if (root && root->checkState() != state)
        emit clicked(root->index());
}

void KtTreeView::setDragEnabled(const bool &enabled)
{
    // In Qt, setting the mode also switches dragging on or off and sets whether drops are
    // accepted; both modes used here refuse drops.
    setDragDropMode(enabled ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void KtTreeView::setMultiSelection(const bool &multi)
{
    if (multi) {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        disconnect(this, &QTreeView::clicked, this, &KtTreeView::slotTreeItemClicked);
    } else {
        setSelectionMode(QAbstractItemView::SingleSelection);
    }
}

void KtTreeView::setTreeEnabled(const bool &enabled)
{
    setEnabled(enabled);
}

void KtTreeView::filterNodes(bool filterOn, QStringList uids)
{
    if (!m_pModel)
        return;
    QList<QModelIndex> shown;
    QList<QModelIndex> all;
    for (const QString &uid : qAsConst(uids)) {
        const QModelIndex index = m_pModel->indexByUid(uid);
        if (!index.isValid()) {
            qDebug().noquote() << "KtTreeView::filterNodes error" << uid;
            continue;
        }
        // This uid never counts as a match. With the filter on, a list holding it alone leaves
        // shown empty and hides the rows, while the same uid next to another known one leaves that
        // other item to decide.
        if (uid != QLatin1String("001"))
            shown.append(index);
    }
    // Must be read before getFilterIndexes, which receives shown by reference and may add to it.
    const bool nothingMatched = shown.isEmpty();
    m_pModel->getFilterIndexes(shown, all);
    // A hash set keeps the test per row cheap; searching the list for each row would grow with
    // rows times matches.
    QSet<QPersistentModelIndex> shownSet;
    for (const QModelIndex &index : qAsConst(shown))
        shownSet.insert(index);
    for (const QModelIndex &index : qAsConst(all)) {
        // With the filter off, every collected row is shown again whatever uids were passed.
        // Expansion done by an earlier filter is not undone.
        if (!filterOn) {
            setRowHidden(index.row(), index.parent(), false);
        } else if (nothingMatched) {
            setRowHidden(index.row(), index.parent(), true);
        } else if (shownSet.contains(index)) {
            setRowHidden(index.row(), index.parent(), false);
            expand(index);
        } else {
            setRowHidden(index.row(), index.parent(), true);
        }
    }
}

void KtTreeView::slotTreeItemClicked(QModelIndex p_nIndex)
{
    // Owned by the slot, so the spinner disappears on every way out, including the early return
    // for an invalid index. For views with other object names it stays null.
    std::unique_ptr<KtLoaddingWidget> spinner;
    if (objectName() == QLatin1String("userDevTreeView") ||
        objectName() == QLatin1String("roleDevTreeView")) {
        spinner.reset(new KtLoaddingWidget(this, true));
        spinner->startLoadding(0);
    }
    if (!p_nIndex.isValid() || !m_pModel)
        return;
    setCurrentIndex(p_nIndex);
    QStandardItem *item = m_pModel->itemFromIndex(p_nIndex);
    if (item && item->isCheckable())
        m_pModel->toggleItemCheck(item);
    // Read after the toggle, so listeners of treeItemClicked run once the model has handled the
    // click.
    const QVariant value = p_nIndex.data(Node::DataRole);
    if (value.canConvert<Node>())
        emit treeItemClicked(value.value<Node>());
}

void KtTreeView::slot_treeItemdoubleClicked(QModelIndex p_index)
{
    if (!p_index.isValid())
        return;
    const QVariant value = p_index.data(Node::DataRole);
    if (value.canConvert<Node>())
        emit treeItemDoubleClicked(value.value<Node>());
}

void KtTreeView::slot_resetHorizontalScroll(QModelIndex node)
{
    Q_UNUSED(node)
    resizeColumnToContents(0);
}

void KtTreeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // A press on empty space gives an invalid index and thus an empty value, so no signal is
        // sent.
        const QVariant value = indexAt(event->pos()).data(Node::DataRole);
        if (value.canConvert<Node>())
            emit treeItemRightClicked(value.value<Node>());
    }
    // Measured before the base handler, which may make the pressed item current and so move the
    // rectangle. The strip is the 20 pixels left of the current item: an item starting at x = 40
    // gives x from 20 to 39. Without a current item the rectangle is empty and the flag becomes
    // false.
    const QRect rect = visualRect(currentIndex());
    pressedOnIndicator = QRect(rect.x() - 20, rect.y(), 20, rect.height()).contains(event->pos());
    QTreeView::mousePressEvent(event);
}

void KtTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    // If the pointer moved between press and release, the item under the release wins: pressing on
    // one row and releasing on another makes the second current. Releasing on empty space keeps
    // the current item.
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && index != currentIndex())
        setCurrentIndex(index);
}

void KtTreeView::mouseMoveEvent(QMouseEvent *event)
{
    // From here on the left button is held. The base handler is not called in either case, so
    // drags start below and not in QTreeView.
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    QVariantList values;
    const QModelIndexList selected =
            selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    for (const QModelIndex &index : selected) {
        const QVariant value = index.data(Node::DataRole);
        if (value.canConvert<Node>())
            values.append(value);
    }
    if (values.isEmpty())
        return;
    auto *mime = new QMimeData;
    // The node list travels as a variant in the colour slot of the mime data, so a drop target has
    // to read it back with colorData().
    mime->setColorData(values);
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // Blocks in its own event loop until the drop or a cancel. The drag object owns the mime data.
    drag->exec(Qt::MoveAction);
}

#include "moc_KtTreeView.cpp"
