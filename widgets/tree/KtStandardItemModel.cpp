/*
 * Keeps a checkable tree of nodes, with maps from uid and name to the items beside the Qt item
 * tree, so both must change together when rows come or go. Items are appended below parents found
 * by cutting up the uid. A toggle sets states downwards through the children, under a limit on
 * checked playable items, and then recomputes the ancestors upwards. Long loops let the event loop
 * run, which can remove rows; the toggle cascade detects this by a removal counter, the other
 * loops look each item up again by uid.
 */
#include "widgets/tree/KtStandardItemModel.h"

#include "app/events/NestedEventLoop.h"
#include "widgets/tree/KtDeviceDirectory.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/InputValidator.h"
#include "widgets/helpers/PlainText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QSet>
#include <QTreeView>

namespace {
// Keeps the directory's answer on the item, so check handling need not ask again. It has to be
// written anew whenever the node behind an item is replaced, as updateItemData does.
const int KtModelPlayableRole = Qt::UserRole + 2;

// Empty parts count too: "001#12" gives 2, and an empty uid gives 1.
int ktModelUidParts(const QString &uid)
{
    return uid.split(QLatin1Char('#'), Qt::KeepEmptyParts).size();
}
} // namespace

KtStandardItemModel::KtStandardItemModel(QObject *parent)
    : QStandardItemModel(parent)
{
    Node::registerMetaTypes();
    // A walk over the items that lets the event loop run stops once rows went meanwhile.
    auto removed = [this] { ++m_nRemovals; };
    // Both signals come before the rows are destroyed, so the counter has already moved by the
    // time an item pointer goes stale.
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, removed);
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, removed);
}

// Opens a walk by remembering the removal count at its start. Walks can nest, since events run
// inside one may start another, so the outer mark is kept for the destructor.
KtStandardItemModel::ItemWalk::ItemWalk(KtStandardItemModel *model)
    : m_model(model)
    , m_outerMark(model->m_nWalkMark)
{
    model->m_nWalkMark = model->m_nRemovals;
}

KtStandardItemModel::ItemWalk::~ItemWalk()
{
    // The counter itself is not set back: a removal during the inner walk still shows up against
    // the older outer mark.
    m_model->m_nWalkMark = m_outerMark;
}

// Has a meaning only while an ItemWalk is open, as the mark is compared with the count of removals
// so far. It reports any removal in the model, even one in another branch.
bool KtStandardItemModel::walkLostItems() const
{
    return m_nRemovals != m_nWalkMark;
}

// Returns false when rows went while events ran. The caller must then leave without touching its
// item pointers again.
bool KtStandardItemModel::processEventsInWalk()
{
    NestedEventLoop::processEvents();
    return !walkLostItems();
}

// A null item, or one without a stored node, gives a default Node, so callers that must tell the
// difference use hasNode.
Node KtStandardItemModel::nodeOf(const QStandardItem *item)
{
    if (!item)
        return Node();
    return item->data(Node::DataRole).value<Node>();
}

bool KtStandardItemModel::hasNode(const QStandardItem *item)
{
    return item && item->data(Node::DataRole).canConvert<Node>();
}

bool KtStandardItemModel::isPlayableItem(const QStandardItem *item) const
{
    return item && item->data(KtModelPlayableRole).toBool();
}

void KtStandardItemModel::applyToolTip(QStandardItem *item, const Node &node) const
{
    if (!m_bShowToolTip)
        return;
    // Names from the platform: shown as they are.
    item->setToolTip(PlainText::toolTip(node.toolTip.isEmpty() ? node.name : node.toolTip));
}

// Builds an item that belongs to no model yet; the caller appends it and enters it in the maps.
// With inBatch set, a disabled node starts unchecked even if it was given as checked, while a
// single append keeps its mark.
QStandardItem *KtStandardItemModel::makeItem(const Node &node, bool inBatch) const
{
    auto *item = new QStandardItem(QIcon(node.iconPath), node.name);
    item->setData(QVariant::fromValue(node), Node::DataRole);
    const bool playable =
            KtDeviceDirectory::instance()->isPlayableTreeItem(node.uid, node.type, node.count);
    item->setData(playable, KtModelPlayableRole);
    item->setCheckable(m_bCheckable && node.enabled);
    item->setEnabled(node.enabled);
    item->setEditable(true);
    // Only nodes that can have several children get the partial state: not a channel (three uid
    // parts), and not a single-camera device with at most one channel. toggleItemCheck uses this
    // same flag to decide whether to cascade.
    if (m_bCheckable && ktModelUidParts(node.uid) != 3 &&
        (!KtDeviceDirectory::instance()->isIPCDeviceType(node.type) || node.count > 1))
        item->setUserTristate(true);
    // Other items get no state from their node; theirs follows from the children.
    if (m_bCheckable && playable)
        item->setCheckState(node.checked && (node.enabled || !inBatch) ? Qt::Checked
                                                                       : Qt::Unchecked);
    return item;
}

// Brings the check states above new rows up to date. It needs the items to be in the tree already,
// because the ancestors are found through parent(). A batch shares one parent, so its first item
// is enough to start from.
void KtStandardItemModel::afterItemsAdded(QStandardItem *parent, QStandardItem *first,
                                          bool allChecked, bool batch)
{
    if (!batch) {
        // An item that is not playable brings no check mark of its own to pass upwards.
        if (isPlayableItem(first))
            updateParentCheckState(first);
        return;
    }
    if (!m_bCheckable)
        return;
    if (allChecked && parent != invisibleRootItem())
        setItemState(parent, Qt::Checked);
    // The parent follows all of its children, not only this batch, so an earlier
    // unchecked batch keeps it from showing as fully checked.
    updateParentCheckState(first);
}

QString KtStandardItemModel::logName(const char *method) const
{
    // The class name comes from the meta object, so a derived class with its own Q_OBJECT logs
    // under its own name.
    return QLatin1String(metaObject()->className()) + QLatin1String("::") + QLatin1String(method);
}

bool KtStandardItemModel::canRemoveTopLevel(const Node &node) const
{
    // Top-level codes have three characters, such as "001"; items put on top for another reason
    // are kept.
    return node.uid.size() == 3;
}

// The item joins the tree before its ancestors are recomputed. It does not look for an existing
// uid; appendItemData does that before calling.
void KtStandardItemModel::appendItem(QStandardItem *parent, const Node &node)
{
    QStandardItem *item = makeItem(node, false);
    parent->appendRow(item);
    emit itemChanged(item);
    afterItemsAdded(parent, item, node.checked, false);
    m_objUidMap.insert(node.uid, item);
    m_objNameMap.insert(node.name, item);
    applyToolTip(item, node);
}

void KtStandardItemModel::appendItems(QStandardItem *parent, const QVector<Node> &batch)
{
    if (batch.isEmpty())
        return;
    QList<QStandardItem *> items;
    items.reserve(batch.size());
    bool allChecked = true;
    for (const Node &node : batch) {
        QStandardItem *item = makeItem(node, true);
        // A single disabled or unchecked node is enough to keep the batch from ticking its parent.
        allChecked = allChecked && node.enabled && node.checked;
        m_objUidMap.insert(node.uid, item);
        m_objNameMap.insert(node.name, item);
        applyToolTip(item, node);
        items.append(item);
    }
    // One call inserts the whole batch, so views see one row insertion instead of one per node.
    parent->appendRows(items);
    afterItemsAdded(parent, items.first(), allChecked, true);
    if (parent != invisibleRootItem())
        emit itemChanged(parent);
}

// Sorts the nodes by the shape of their uid. One-part nodes are appended at once, so a parent must
// stand before its children in the list. Devices and channels are collected and appended
// afterwards, in that order, so they may stand anywhere in it. A uid with more than three parts is
// passed over.
bool KtStandardItemModel::appendItemData(const QVector<Node> &nodes, bool withChannels)
{
    if (nodes.isEmpty())
        return false;
    QMap<QString, QVector<Node>> devices;
    QMap<QString, QVector<Node>> channels;
    for (const Node &node : nodes) {
        if (m_objUidMap.contains(node.uid)) {
            qDebug().noquote() << logName("appendItemData node ") << node.uid << "exist!!";
            continue;
        }
        if (node.uid.size() == 3 || node.topLevel) {
            appendItem(invisibleRootItem(), node);
            continue;
        }
        const QStringList parts = node.uid.split(QLatin1Char('#'), Qt::KeepEmptyParts);
        if (parts.size() == 1) {
            // Each level adds three characters: "001002" belongs under "001".
            const QString parentCode = node.uid.left(node.uid.size() - 3);
            QStandardItem *parent = m_objUidMap.value(parentCode);
            if (!parent) {
                qWarning().noquote()
                        << logName("appendItemData parent node not found") << parentCode;
                parent = invisibleRootItem();
            }
            appendItem(parent, node);
        } else if (parts.size() == 2) {
            devices[parts.at(0)].append(node);
        } else if (parts.size() == 3) {
            // Grouped by the uid of the device: "001#12#3" goes under "001#12".
            if (withChannels)
                channels[parts.at(0) + QLatin1Char('#') + parts.at(1)].append(node);
        }
    }

    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        QStandardItem *parent = m_objUidMap.value(it.key());
        if (!parent) {
            qWarning().noquote() << logName("appendItemData parent org not found") << it.key();
            parent = invisibleRootItem();
        }
        const QVector<Node> &list = it.value();
        // A tooltip with a slash is left alone, as it may already hold the online and total counts
        // set below.
        if (parent != invisibleRootItem() && !parent->toolTip().contains(QLatin1Char('/'))) {
            int online = 0;
            for (const Node &node : list) {
                // The device id is the part after the last "#": 12 for "001#12". Text that is no
                // number reads 0.
                const int id = node.uid.mid(node.uid.lastIndexOf(QLatin1Char('#')) + 1).toInt();
                int state = 0;
                if (KtDeviceDirectory::instance()->deviceState(id, state) && state == 1)
                    ++online;
            }
            parent->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Online")) + QLatin1Char('/') +
                               AppLanguageTr::text(QStringLiteral("TK_PageTotalSize")) +
                               QStringLiteral(":%1/%2").arg(online).arg(list.size()));
        }
        // Adds at most 50 rows at a time: 120 devices go in as 50, 50 and 20.
        for (int start = 0; start < list.size(); start += 50)
            appendItems(parent, list.mid(start, 50));
        // Runs between parents, not between the batches of one parent, because the parent pointer
        // is looked up anew only at the next turn.
        NestedEventLoop::processEvents();
    }

    for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
        // Looked up after the devices were appended, so channels find devices from this same call.
        // Unlike devices, channels without a parent are dropped instead of moved to the top.
        QStandardItem *device = m_objUidMap.value(it.key());
        if (device)
            appendItems(device, it.value());
        else
            qWarning().noquote() << logName("appendItemData parent devices not found") << it.key();
        NestedEventLoop::processEvents();
    }
    return true;
}

// Takes an item and everything below it out of both maps. It must run while the items still exist,
// so before the rows are removed. An explicit stack replaces recursion.
void KtStandardItemModel::removeFromIndexes(QStandardItem *item)
{
    if (!item)
        return;
    QVector<QStandardItem *> stack {item};
    while (!stack.isEmpty()) {
        QStandardItem *cur = stack.takeLast();
        const Node node = nodeOf(cur);
        // The entry may belong to another item with the same key, most likely for names, so it
        // goes only when it points at this one.
        if (m_objUidMap.value(node.uid) == cur)
            m_objUidMap.remove(node.uid);
        if (m_objNameMap.value(node.name) == cur)
            m_objNameMap.remove(node.name);
        for (int r = 0; r < cur->rowCount(); ++r) {
            if (QStandardItem *child = cur->child(r))
                stack.append(child);
        }
    }
}

void KtStandardItemModel::removeItemData(const QVector<Node> &nodes)
{
    for (const Node &node : nodes) {
        QStandardItem *item = m_objUidMap.value(node.uid);
        // Also reached when an ancestor earlier in the list took this item with it.
        if (!item) {
            qDebug().noquote() << logName("removeItemData item not find!");
            continue;
        }
        if (QStandardItem *parent = item->parent()) {
            // removeRow deletes the item and its children, so the map entries have to go first.
            removeFromIndexes(item);
            parent->removeRow(item->row());
            continue;
        }
        if (canRemoveTopLevel(node)) {
            removeFromIndexes(item);
            invisibleRootItem()->removeRow(item->row());
        }
        qDebug().noquote() << logName("removeItemData can not remove root item!");
    }
}

void KtStandardItemModel::updateItemData(const QVector<Node> &given)
{
    const QVector<Node> nodes = given; // the caller's list may change while events run
    for (int i = 0; i < nodes.size(); ++i) {
        const Node &node = nodes.at(i);
        // Looked up in each turn, since the events run below may have removed the item. An empty
        // name or icon path leaves the shown one as it is.
        QStandardItem *item = m_objUidMap.value(node.uid);
        if (!item) {
            qDebug().noquote() << "KtStandardItemModel::updateItemData item not find!" << node.name;
        } else {
            if (!node.name.isEmpty())
                item->setText(node.name);
            if (!node.iconPath.isEmpty())
                item->setIcon(QIcon(node.iconPath));
            applyToolTip(item, node);
            item->setData(QVariant::fromValue(node), Node::DataRole);
            item->setData(KtDeviceDirectory::instance()->isPlayableTreeItem(node.uid, node.type,
                                                                            node.count),
                          KtModelPlayableRole);
        }
        // Events run after nodes 0, 70, 140 and so on, so even a short list lets them run once.
        if (i % 70 == 0)
            NestedEventLoop::processEvents();
    }
}

void KtStandardItemModel::updateItemCheckState(const QVector<Node> &given)
{
    if (!m_bCheckable)
        return;
    const QVector<Node> nodes = given; // the caller's list may change while events run
    for (int i = 0; i < nodes.size(); ++i) {
        const Node &node = nodes.at(i);
        QStandardItem *item = m_objUidMap.value(node.uid);
        if (!item) {
            qDebug().noquote() << "KtStandardItemModel::updateItemCheckState item not find!"
                               << node.name;
        } else if (KtDeviceDirectory::instance()->isPlayableTreeItem(node.uid, node.type,
                                                                     node.count)) {
            // Only playable items take a state from the list; the items above them are derived
            // from it by the next call.
            setItemState(item, node.enabled && node.checked ? Qt::Checked : Qt::Unchecked);
            updateParentCheckState(item);
        }
        if (i % 50 == 0)
            NestedEventLoop::processEvents();
    }
}

// Sets just the listed items: ancestors are not recomputed and the limit on checked items is not
// asked.
void KtStandardItemModel::setItemsChecked(const QVector<Node> &nodes)
{
    for (const Node &node : nodes) {
        if (QStandardItem *item = m_objUidMap.value(node.uid))
            setItemState(item, Qt::Checked);
    }
}

void KtStandardItemModel::updateOrgaToolTips(const QMap<int, QString> &onlineTexts)
{
    const QString prefix = AppLanguageTr::text(QStringLiteral("TK_Online")) + QLatin1Char('/') +
            AppLanguageTr::text(QStringLiteral("TK_PageTotalSize"));
    for (QStandardItem *item : qAsConst(m_objUidMap)) {
        const Node node = nodeOf(item);
        if (node.type != Node::KindOrganization)
            continue;
        const QString text = onlineTexts.value(node.id);
        // Organizations without a text in the map keep the tooltip they have.
        if (!text.isEmpty())
            item->setToolTip(PlainText::toolTip(prefix + QStringLiteral(":%1").arg(text)));
    }
}

void KtStandardItemModel::getAllItemData(QVector<Node> &out) const
{
    for (QStandardItem *item : qAsConst(m_objUidMap)) {
        Node node = nodeOf(item);
        // The stored node is not updated by toggles, so the state is read from the item; partially
        // checked counts as checked.
        node.checked = item->checkState() != Qt::Unchecked;
        out.append(node);
    }
}

void KtStandardItemModel::getCheckedItemData(QVector<Node> &out, bool fullOnly) const
{
    for (QStandardItem *item : qAsConst(m_objUidMap)) {
        const Qt::CheckState state = item->checkState();
        // With fullOnly unset, partially checked parents are reported too, and as checked.
        if (fullOnly ? state == Qt::Checked : state != Qt::Unchecked) {
            // The node as stored keeps the check state it was appended with: the item's
            // state is the one that counts.
            Node node = nodeOf(item);
            node.checked = true;
            out.append(node);
        }
    }
}

// Collects up to 64 single-camera leaves below the node, in the order the tree shows them. A node
// without children is its own leaf, so a device with no loaded channels can be returned itself.
QVector<Node> KtStandardItemModel::getChannelNodes(const Node &node) const
{
    QVector<Node> out;
    QStandardItem *root = m_objUidMap.value(node.uid);
    if (!root)
        return out;
    QVector<QStandardItem *> stack {root};
    while (!stack.isEmpty() && out.size() < 64) {
        QStandardItem *cur = stack.takeLast();
        if (cur->rowCount() == 0) {
            const Node leaf = nodeOf(cur);
            if (KtDeviceDirectory::instance()->isIPCDeviceType(leaf.type))
                out.append(leaf);
            continue;
        }
        // Pushed last to first, so that the first child is taken from the stack first.
        for (int r = cur->rowCount() - 1; r >= 0; --r) {
            if (QStandardItem *child = cur->child(r))
                stack.append(child);
        }
    }
    return out;
}

QStandardItem *KtStandardItemModel::findItemByUid(const QString &uid) const
{
    return m_objUidMap.value(uid);
}

bool KtStandardItemModel::getIndexByUid(const QString &uid, QModelIndex &out) const
{
    QStandardItem *item = m_objUidMap.value(uid);
    if (!item)
        return false;
    out = item->index();
    return true;
}

QModelIndex KtStandardItemModel::indexByUid(const QString &uid) const
{
    QStandardItem *item = m_objUidMap.value(uid);
    return item ? item->index() : QModelIndex();
}

bool KtStandardItemModel::isEmpty() const
{
    return m_objUidMap.isEmpty() && m_objNameMap.isEmpty();
}

// Adds to the shown indexes the ancestors a filter needs to keep them reachable, and lists the
// index of each mapped item in all. The climb stops below the "001" item, which is appended
// separately at the end.
void KtStandardItemModel::getFilterIndexes(QList<QModelIndex> &shown, QList<QModelIndex> &all) const
{
    QModelIndex root;
    for (auto it = m_objUidMap.cbegin(); it != m_objUidMap.cend(); ++it) {
        const QModelIndex index = it.value()->index();
        all.append(index);
        if (it.key() == QLatin1String("001"))
            root = index;
    }
    // Holds the given indexes and the ancestors found so far, so siblings with a common parent add
    // it once.
    QSet<QPersistentModelIndex> seen;
    for (const QModelIndex &index : qAsConst(shown))
        seen.insert(index);
    QList<QModelIndex> ancestors;
    for (const QModelIndex &index : qAsConst(shown)) {
        for (QModelIndex p = index.parent(); p.isValid() && p != root; p = p.parent()) {
            if (seen.contains(p))
                continue;
            seen.insert(p);
            // Gathered in a list of their own because shown must not grow while it is being
            // iterated.
            ancestors.append(p);
        }
    }
    shown.append(ancestors);
    shown.append(root);
}

void KtStandardItemModel::expandMatchedItems(QTreeView *view, const QString &text) const
{
    if (!view)
        return;
    for (auto it = m_objNameMap.cbegin(); it != m_objNameMap.cend(); ++it) {
        // Case counts here, and an empty text matches every name.
        if (!it.key().contains(text, Qt::CaseSensitive))
            continue;
        // Climbs from the match to the top, as an expanded item stays hidden while an ancestor is
        // collapsed.
        for (QModelIndex index = it.value()->index(); index.isValid(); index = index.parent())
            view->expand(index);
    }
}

void KtStandardItemModel::clearAll()
{
    QStandardItem *root = invisibleRootItem();
    // Removing rows raises the signal that an open walk listens to, so a running cascade stops.
    root->removeRows(0, root->rowCount());
    m_objUidMap.clear();
    m_objNameMap.clear();
}

bool KtStandardItemModel::acceptsName(const QString &text) const
{
    QString error;
    // The validators' error texts are dropped; only the verdict is used.
    return !text.isEmpty() && !text.startsWith(QLatin1Char(' ')) &&
            !checkSpecialChar(text, error) && checkStringLength(text, error, 0, 20);
}

// Changes the text and the stored node together, so nodeOf gives the new name from then on.
void KtStandardItemModel::applyName(QStandardItem *item, const QString &text)
{
    Node node = nodeOf(item);
    node.name = text;
    item->setText(text);
    item->setData(QVariant::fromValue(node), Node::DataRole);
}

bool KtStandardItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Views cannot set a check mark through the model; changes come through toggleItemCheck, which
    // keeps the limit and the ancestors. The items' own setters do not pass through here.
    if (!index.isValid() || role == Qt::CheckStateRole)
        return false;
    if (role != Qt::EditRole)
        return true;
    const QString text = value.toString();
    if (acceptsName(text)) {
        if (QStandardItem *item = itemFromIndex(index))
            applyName(item, text);
    }
    // Sent for a refused name too, with the text as typed, so a listener has to judge it for
    // itself.
    emit nameChanged(index, text);
    return true;
}

// ---- check states ----------------------------------------------------------

void KtStandardItemModel::setItemState(QStandardItem *item, Qt::CheckState state)
{
    const Qt::CheckState old = item->checkState();
    // checkState() also reads Unchecked when nothing is stored, so the role is tested as well and
    // a first Unchecked still gets written.
    if (old == state && item->data(Qt::CheckStateRole).isValid())
        return;
    // Keeps the running count in step without a new walk. Partially checked counts as checked:
    // going from unchecked to partial adds 1, from partial to checked adds 0. It has to use the
    // old state, read before the change.
    if (isPlayableItem(item))
        m_nCheckedPlayable += (state != Qt::Unchecked ? 1 : 0) - (old != Qt::Unchecked ? 1 : 0);
    item->setCheckState(state);
}

int KtStandardItemModel::countCheckedPlayable() const
{
    int n = 0;
    for (QStandardItem *item : qAsConst(m_objUidMap)) {
        if (item->checkState() != Qt::Unchecked && isPlayableItem(item))
            ++n;
    }
    return n;
}

// Tells whether one more item may be checked; unchecking is never held back. Within a toggle the
// running count is used, as a recount for each item of a cascade would walk all items every time.
// Outside one it is counted afresh.
bool KtStandardItemModel::isCheckedCountFull(const bool &checking)
{
    if (!checking)
        return false;
    if (m_nToggleDepth == 0)
        m_nCheckedPlayable = countCheckedPlayable();
    return m_nCheckedPlayable >= m_nMaxCheckedCount;
}

// Derives the state a parent should have from its children. One checked and one unchecked child
// give partial, and a partial child settles it at once. A top-level item has no parent and gives
// its own state.
Qt::CheckState KtStandardItemModel::siblingCheckState(QStandardItem *item) const
{
    QStandardItem *parent = item->parent();
    if (!parent)
        return item->checkState();
    bool anyChecked = false;
    bool anyUnchecked = false;
    for (int r = 0; r < parent->rowCount(); ++r) {
        QStandardItem *child = parent->child(r);
        if (!child)
            continue;
        const Qt::CheckState s = child->checkState();
        if (s == Qt::PartiallyChecked)
            return Qt::PartiallyChecked;
        if (s == Qt::Checked)
            anyChecked = true;
        else
            anyUnchecked = true;
        if (anyChecked && anyUnchecked)
            return Qt::PartiallyChecked;
    }
    return anyUnchecked ? Qt::Unchecked : Qt::Checked;
}

void KtStandardItemModel::updateParentCheckState(QStandardItem *item)
{
    while (item && item->parent()) {
        const Qt::CheckState s = siblingCheckState(item);
        QStandardItem *parent = item->parent();
        if (parent->isCheckable()) {
            // A parent that cannot show the partial state keeps the one it has, and the climb goes
            // on above it.
            if (s != Qt::PartiallyChecked)
                setItemState(parent, s);
            else if (parent->isUserTristate())
                setItemState(parent, Qt::PartiallyChecked);
        }
        item = parent;
    }
}

// A snapshot by uid instead of by item, so it can be put back after the tree was rebuilt with new
// items.
QHash<QString, Qt::CheckState> KtStandardItemModel::checkStates() const
{
    QHash<QString, Qt::CheckState> states;
    for (auto it = m_objUidMap.cbegin(); it != m_objUidMap.cend(); ++it)
        states.insert(it.key(), it.value()->checkState());
    return states;
}

void KtStandardItemModel::restoreCheckStates(const QHash<QString, Qt::CheckState> &states)
{
    if (!m_bCheckable)
        return;
    // Leaves take their kept state; a node with children takes what its children give, so a
    // ticked child that is gone leaves no stale mark on its parent.
    QList<QStandardItem *> leaves;
    for (auto it = m_objUidMap.cbegin(); it != m_objUidMap.cend(); ++it) {
        QStandardItem *item = it.value();
        if (item->rowCount() > 0)
            continue;
        leaves << item;
        const auto kept = states.constFind(it.key());
        // A leaf missing from the snapshot, such as a new device, keeps the state it was appended
        // with.
        if (kept != states.cend() && item->isCheckable())
            setItemState(item, kept.value());
    }
    // Runs once the leaves are set, so the parents are computed from final states.
    for (QStandardItem *item : qAsConst(leaves))
        updateParentCheckState(item);
}

void KtStandardItemModel::setItemCheckState(QStandardItem *item, const int &childCount,
                                            const bool &checking)
{
    const Qt::CheckState old = item->checkState();
    setItemState(item, checking ? Qt::Checked : Qt::Unchecked);
    // Items with children are not reported as changed; their leaves are.
    if (childCount >= 1)
        return;
    // Only a real change is recorded: partial to unchecked leaves both sides false and is skipped.
    // The recorded copy carries the new state, the node stored on the item does not.
    if ((old == Qt::Checked) != checking && isPlayableItem(item)) {
        Node node = nodeOf(item);
        node.checked = checking;
        m_objChangedNodes.append(node);
    }
}

// Sets a branch from the leaves up, so channels use up the limit before their device is
// considered. False means that something could not be set or that rows went; after the latter the
// item must not be used.
bool KtStandardItemModel::setSubtreeCheckState(QStandardItem *item, const bool &checking)
{
    if (!item)
        return false;
    bool ok = true;
    for (int r = 0; r < item->rowCount(); ++r) {
        if (!setSubtreeCheckState(item->child(r), checking))
            ok = false;
        // Has to come before the loop reads the row count again, because the item itself may be
        // gone.
        if (walkLostItems())
            return false;
    }
    if (item->rowCount() > 3 && !processEventsInWalk())
        return false;
    // The limit is asked again for each item, as the children just set have raised the count.
    if (!item->isCheckable() || isCheckedCountFull(checking))
        return false;
    setItemCheckState(item, item->rowCount(), checking);
    return ok;
}

// Does the children but not the item itself, whose state the caller picks from the result. A
// refused child does not stop the others, while a lost row ends the walk. It needs an open
// ItemWalk.
bool KtStandardItemModel::setChildrenCheckState(QStandardItem *item, const bool &checking)
{
    bool ok = true;
    for (int r = 0; r < item->rowCount(); ++r) {
        if (!setSubtreeCheckState(item->child(r), checking))
            ok = false;
        if (walkLostItems() || (r % 50 == 0 && !processEventsInWalk()))
            return false;
    }
    return ok;
}

// Handles one click: decides the direction, cascades, recomputes the ancestors and reports the
// changed leaves in one signal. The depth is raised meanwhile so the limit test uses the running
// count, and every way out must lower it again.
void KtStandardItemModel::toggleItemCheck(QStandardItem *item)
{
    if (!item)
        return;
    m_objChangedNodes.clear();
    if (!item->isCheckable())
        return;
    ++m_nToggleDepth;
    m_nCheckedPlayable = countCheckedPlayable();
    bool checking = item->checkState() != Qt::Checked;
    // A partial item would normally become checked. At the limit that is impossible, so the click
    // clears it instead of being refused.
    if (m_nCheckedPlayable >= m_nMaxCheckedCount && item->checkState() == Qt::PartiallyChecked)
        checking = false;
    if (isCheckedCountFull(checking)) {
        --m_nToggleDepth;
        emit checkedCountIsFull();
        return;
    }
    if (item->isUserTristate()) {
        const ItemWalk walk(this);
        const bool ok = setChildrenCheckState(item, checking);
        if (walkLostItems()) {
            // Rows went while the cascade let the event loop run: the item may be gone.
            --m_nToggleDepth;
            // What changed before the interruption stays changed, so it is still reported.
            if (!m_objChangedNodes.isEmpty())
                emit stateChangedItems(m_objChangedNodes);
            return;
        }
        // With a limit of 4 and nothing checked, a group of six single cameras gets four ticks,
        // the fifth is refused, and the group becomes partial.
        setItemState(item, ok ? (checking ? Qt::Checked : Qt::Unchecked) : Qt::PartiallyChecked);
    } else {
        setItemCheckState(item, 0, checking);
    }
    updateParentCheckState(item);
    // Lowered before the signal, so that a listener asking about the limit gets a fresh count.
    --m_nToggleDepth;
    if (!m_objChangedNodes.isEmpty())
        emit stateChangedItems(m_objChangedNodes);
}

#include "moc_KtStandardItemModel.cpp"
