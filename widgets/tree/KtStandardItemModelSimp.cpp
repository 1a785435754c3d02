/*
 * Builds tree items from nodes and keeps their check and enabled states without recomputing
 * parents from their children. Items are found by uid in the inherited m_objUidMap, and readers
 * copy each node out with the state its item has now. A click enters through toggleItemCheck,
 * which counts the checked items, sets the clicked one and, with the cascade on, lets cascadeCheck
 * walk the subtree. The update loops and the cascade run the event loop on their way, so an item
 * pointer must not be used after that without a new lookup or a walkLostItems test.
 */
#include "widgets/tree/KtStandardItemModelSimp.h"

#include "app/events/NestedEventLoop.h"

#include <QCoreApplication>
#include <QDebug>
#include <QIcon>

KtStandardItemModelSimp::KtStandardItemModelSimp(QObject *parent)
    : KtStandardItemModel(parent)
{
}

QStandardItem *KtStandardItemModelSimp::makeItem(const Node &node, bool inBatch) const
{
    Q_UNUSED(inBatch)
    auto *item = new QStandardItem(QIcon(node.iconPath), node.name);
    item->setData(QVariant::fromValue(node), Node::DataRole);
    item->setCheckable(m_bCheckable);
    item->setEnabled(node.enabled);
    item->setEditable(true);
    // Views draw a check box for any item that holds a check state, so a model that is not
    // checkable stores none.
    if (m_bCheckable)
        item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Only a batch can tick its parent, and only if every node in it came checked. The invisible root
// is left out because it is no visible item.
void KtStandardItemModelSimp::afterItemsAdded(QStandardItem *parent, QStandardItem *first,
                                              bool allChecked, bool batch)
{
    Q_UNUSED(first)
    if (batch && m_bCheckable && allChecked && parent != invisibleRootItem())
        parent->setCheckState(Qt::Checked);
}

bool KtStandardItemModelSimp::canRemoveTopLevel(const Node &node) const
{
    Q_UNUSED(node)
    return true;
}

void KtStandardItemModelSimp::updateItemData(const QVector<Node> &given)
{
    const QVector<Node> nodes = given; // the caller's list may change while events run
    for (int i = 0; i < nodes.size(); ++i) {
        const Node &node = nodes.at(i);
        // Looked up afresh in each round: events run at the end of an earlier round may have
        // removed the item, and a pointer kept from before would dangle.
        QStandardItem *item = m_objUidMap.value(node.uid);
        if (!item)
            qDebug().noquote() << "KtStandardItemModelSimp::updateItemData item not find!"
                               << node.name;
        else if (m_bCheckable) {
            item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
            item->setEnabled(node.enabled);
        }
        // Round 0 counts too, so 120 nodes let events run after rounds 0, 50 and 100.
        if (i % 50 == 0)
            NestedEventLoop::processEvents();
    }
}

void KtStandardItemModelSimp::updateItemEnbaleData(const QVector<Node> &given)
{
    const QVector<Node> nodes = given; // the caller's list may change while events run
    for (int i = 0; i < nodes.size(); ++i) {
        const Node &node = nodes.at(i);
        QStandardItem *item = m_objUidMap.value(node.uid);
        if (!item)
            qDebug().noquote() << "KtStandardItemModelSimp::updateItemEnbaleData item not find!"
                               << node.name;
        else if (m_bCheckable) {
            item->setCheckable(node.enabled);
            item->setEnabled(node.enabled);
        }
        if (i % 50 == 0)
            NestedEventLoop::processEvents();
    }
}

void KtStandardItemModelSimp::getAllItemData(QVector<Node> &out) const
{
    for (QStandardItem *item : qAsConst(m_objUidMap)) {
        Node node = nodeOf(item);
        // The live item state replaces the one stored with the node; a partially checked item is
        // reported as unchecked.
        node.checked = item->checkState() == Qt::Checked;
        node.enabled = item->isEnabled();
        out.append(node);
    }
}

void KtStandardItemModelSimp::getCheckedItemData(QVector<Node> &out) const
{
    for (QStandardItem *item : qAsConst(m_objUidMap)) {
        if (item->checkState() != Qt::Checked)
            continue;
        Node node = nodeOf(item);
        node.enabled = item->isEnabled();
        out.append(node);
    }
}

void KtStandardItemModelSimp::setNodeChecked(const Node &node, bool checked)
{
    QStandardItem *root = m_objUidMap.value(node.uid);
    if (!root)
        return;
    QVector<QStandardItem *> stack {root};
    while (!stack.isEmpty()) {
        QStandardItem *item = stack.takeLast();
        // A disabled item keeps its state, but its children are still visited, so enabled items
        // below it do change.
        if (item->isEnabled())
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        for (int r = 0; r < item->rowCount(); ++r) {
            if (QStandardItem *child = item->child(r))
                stack.append(child);
        }
    }
}

bool KtStandardItemModelSimp::cascadeCheck(QStandardItem *item, bool checking)
{
    // Children before their parent, depth first; the clicked item itself is set by the caller.
    bool ok = true;
    for (int r = 0; r < item->rowCount(); ++r) {
        QStandardItem *child = item->child(r);
        if (!child) {
            ok = false;
        } else {
            // The child's own subtree goes first, so when the limit is near, deeper items use up
            // the remaining places before their parent does.
            const bool childOk = cascadeCheck(child, checking);
            // The recursion may have run events, so this test must come before child is touched
            // again.
            if (walkLostItems())
                return false;
            if (!child->isCheckable()) {
                ok = false;
            } else if (checking && m_nCheckedCount >= m_nMaxCheckedCount) {
                ok = false;
            } else {
                if (checking)
                    ++m_nCheckedCount;
                if (child->isEnabled())
                    child->setCheckState(checking ? Qt::Checked : Qt::Unchecked);
                ok = ok && childOk;
            }
        }
        // False means rows went and item itself may be deleted, so the loop ends without reading
        // rowCount again.
        if (r % 50 == 0 && !processEventsInWalk())
            return false;
    }
    if (item->rowCount() > 3 && !processEventsInWalk())
        return false;
    return ok;
}

void KtStandardItemModelSimp::toggleItemCheck(QStandardItem *item)
{
    if (!item || !item->isEnabled())
        return;
    m_nCheckedCount = 0;
    bool checking = false;
    if (item->checkState() != Qt::Unchecked) {
        item->setCheckState(Qt::Unchecked);
    } else {
        // The limit covers the whole tree, so the count starts from everything already checked,
        // plus one for the clicked item. With a limit of 5 and 3 others checked it starts at 4:
        // the first unchecked leaf child makes it 5, the second is refused, and the clicked item
        // ends partially checked.
        for (QStandardItem *other : qAsConst(m_objUidMap)) {
            if (other->checkState() == Qt::Checked)
                ++m_nCheckedCount;
        }
        ++m_nCheckedCount;
        item->setCheckState(Qt::Checked);
        checking = true;
    }
    if (!m_bCascade)
        return;
    // Must live until the last walkLostItems call below, which compares against the point where
    // this walk began.
    const ItemWalk walk(this);
    const bool ok = cascadeCheck(item, checking);
    if (walkLostItems())
        return; // rows went while the cascade let the event loop run: the item may be gone
    item->setCheckState(ok ? (checking ? Qt::Checked : Qt::Unchecked) : Qt::PartiallyChecked);
}

bool KtStandardItemModelSimp::acceptsName(const QString &text) const
{
    return KtStandardItemModel::acceptsName(text) && !text.contains(QLatin1Char(' '));
}

void KtStandardItemModelSimp::applyName(QStandardItem *item, const QString &text)
{
    // Changes the visible text only; the Node stored under DataRole is not rewritten here.
    item->setText(text);
}

#include "moc_KtStandardItemModelSimp.cpp"
