/*
 * Shows the platform's map list as a tree and turns clicks, menu actions and inline edits into
 * signals that carry a map id. The constructor fills the tree once; after that slotMapInfoChanged
 * applies each change the port reports. The id of the current map is the shared state:
 * treeItemClicked sets it, and the add, delete, rename and lookup methods work on it rather than
 * on a node passed to them. Nothing here writes to the platform, as add, delete and rename end in
 * emitted signals.
 */
#include "gis/tree/GisMapTreeView.h"

#include "gis/files/GisPlatformPort.h"
#include "gis/tree/MapListRules.h"
#include "gis/view/GisMapGraphWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>

GisMapTreeView::GisMapTreeView(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GisMapTreeView"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTreeView = new KtTreeView(this);
    m_pTreeView->setObjectName(QStringLiteral("treeView"));
    layout->addWidget(m_pTreeView);

    GisPlatformPort *port = GisPlatformPort::instance();
    std::vector<ParlexLocalMap> maps = port->getMapList();
    connect(port, &GisPlatformPort::signalMapInfoChanged, this,
            &GisMapTreeView::slotMapInfoChanged);
    if (!maps.empty()) {
        sortMaps(maps);
        appendMaps(maps);
    }
    m_pTreeView->setDragEnabled(true);
    m_pTreeView->setMultiSelection(false);
    expandOrganizations();
    connect(m_pTreeView, &KtTreeView::treeItemClicked, this, &GisMapTreeView::treeItemClicked);
    m_pActionAdd = new QAction(AppLanguageTr::text(QStringLiteral("TK_AddMap")), m_pTreeView);
    m_pActionDelete = new QAction(AppLanguageTr::text(QStringLiteral("TK_DeleteMap")), m_pTreeView);
    m_pActionRename = new QAction(AppLanguageTr::text(QStringLiteral("TK_RenameMap")), m_pTreeView);
    connect(m_pActionAdd, &QAction::triggered, this, &GisMapTreeView::slotAddMap);
    connect(m_pActionDelete, &QAction::triggered, this, &GisMapTreeView::slotDelteMap);
    connect(m_pActionRename, &QAction::triggered, this, &GisMapTreeView::slotRenameMap);
    connect(m_pTreeView, &KtTreeView::nameChanged, this, &GisMapTreeView::slotNameChanged);
    m_pDeleteConfirm = new KtMessageDialog(m_pTreeView);
    connect(m_pDeleteConfirm, &KtMessageDialog::signalConfirmed, this,
            &GisMapTreeView::slotConfirmDeleteMap);
    // The menu stays off until setEditContextMenu(1); under this policy Qt does not call
    // contextMenuEvent for this widget.
    setContextMenuPolicy(Qt::NoContextMenu);
}

GisMapTreeView::~GisMapTreeView() = default;

void GisMapTreeView::sortMaps(std::vector<ParlexLocalMap> &maps)
{
    map_rules::sortMaps(maps);
}

void GisMapTreeView::appendMaps(const std::vector<ParlexLocalMap> &maps)
{
    m_pTreeView->appendItemData(ZrpClient::instance()->buildMapTreeNodes(maps), true);
}

void GisMapTreeView::removeMaps(const std::vector<ParlexLocalMap> &maps)
{
    m_pTreeView->removeItemData(ZrpClient::instance()->buildMapTreeNodes(maps));
}

void GisMapTreeView::reloadMaps()
{
    // The ids of the current and previous map are kept over a reload, so only the nodes are
    // rebuilt. The tree has to be cleared before the append, or the maps would be added to those
    // already there.
    std::vector<ParlexLocalMap> maps = GisPlatformPort::instance()->getMapList();
    m_pTreeView->clear();
    sortMaps(maps);
    appendMaps(maps);
    m_pTreeView->expandAllNodes();
}

void GisMapTreeView::expandOrganizations()
{
    QStringList codes;
    ZrpClient::instance()->getGroupCodes(codes);
    m_pTreeView->expandNodes(codes);
}

void GisMapTreeView::treeItemClicked(Node node)
{
    // A repeated click on the current map must not shift the history: after clicks on 4, 7 and 7
    // again, the previous map is still 4, and the third click emits nothing.
    if (node.id == m_nCurrentMapId)
        return;
    m_nPreviousMapId = m_nCurrentMapId;
    m_nCurrentMapId = node.id;
    emit signalMapSelected(m_nCurrentMapId);
}

void GisMapTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    Node node;
    // The event position is relative to this widget, while getNodeAt is given viewport
    // coordinates.
    const QPoint pos = m_pTreeView->viewport()->mapFrom(this, event->pos());
    if (!m_pTreeView->getNodeAt(pos, node)) {
        qDebug() << "GisMapTreeView::contextMenuEvent getNodeAt " << pos << "faile!";
        return;
    }
    qDebug() << "GisMapTreeView::contextMenuEvent " << node.id;
    // The menu actions act on m_nCurrentMapId, so the node under the mouse has to become the
    // current map before the menu opens.
    treeItemClicked(node);
    // The menu lives on the stack for the length of exec. The actions belong to the tree view, so
    // they outlive it and can be used for the next menu.
    QMenu menu(this);
    menu.addAction(m_pActionAdd);
    menu.addAction(m_pActionDelete);
    menu.addAction(m_pActionRename);
    menu.exec(event->globalPos());
}

void GisMapTreeView::slotAddMap()
{
    ParlexLocalMap map;
    // A current map of type 1 proposes the default GIS centre for the new map; another type, or an
    // id the port does not know, proposes (0, 0).
    if (GisPlatformPort::instance()->getMapById(m_nCurrentMapId, map) &&
        map.get_local_map_type() == 1)
        emit signalAddMap(GisMapGraphWidget::defaultGisCenter());
    else
        emit signalAddMap(QPointF(0, 0));
}

void GisMapTreeView::slotDelteMap()
{
    // Only asks. The delete signal follows from slotConfirmDeleteMap once the dialog reports the
    // confirmation, and takes the id that is current at that moment.
    m_pDeleteConfirm->showMessage(AppLanguageTr::text(QStringLiteral("TK_ElectronicMap")),
                                  AppLanguageTr::text(QStringLiteral("TK_MapDeleteConfim")), 1);
}

void GisMapTreeView::slotConfirmDeleteMap()
{
    // The start value -99999 means that no map was chosen yet, so only positive ids are passed on.
    if (m_nCurrentMapId > 0)
        emit signalDelMap(m_nCurrentMapId);
}

void GisMapTreeView::slotRenameMap()
{
    // Opens the inline editor and returns; the new name comes back later through nameChanged to
    // slotNameChanged.
    if (m_nCurrentMapId > 0)
        m_pTreeView->edit(m_pTreeView->currentIndex());
}

void GisMapTreeView::slotNameChanged(QModelIndex index, QString strNewName)
{
    // The signal carries m_nCurrentMapId and not an id read from the index, so a name change on
    // another row is left out.
    if (index == m_pTreeView->currentIndex())
        emit signalRenameMap(m_nCurrentMapId, strNewName);
}

void GisMapTreeView::slotMapSelectedFromTool(QString mapCode)
{
    m_pTreeView->setCurrentItemByUid(mapCode);
}

void GisMapTreeView::slotMapInfoChanged(ParlexLocalMap map, ParlexOperatorType operatorType)
{
    const std::vector<ParlexLocalMap> list {map};
    // 0 adds the node, 1 removes it and 3 rebuilds the whole tree from the port's list. Other
    // values leave the nodes alone, but the groups are still expanded afterwards.
    switch (int(operatorType)) {
    case 0:
        appendMaps(list);
        break;
    case 1:
        removeMaps(list);
        break;
    case 3:
        reloadMaps();
        break;
    default:
        break;
    }
    expandOrganizations();
}

ParlexLocalMap GisMapTreeView::getOperatorMap(bool redirect)
{
    ParlexLocalMap map;
    GisPlatformPort::instance()->getMapById(m_nCurrentMapId, map);
    // With redirect set, a type 1 map below the root gives way to the map of the tree's root node.
    // Maps of other types and "001" itself come back as they are.
    if (redirect && map.get_local_map_type() == 1 && map.get_local_map_code() != "001") {
        Node root;
        ParlexLocalMap rootMap;
        // The root is read into its own record, so when either lookup fails the caller still gets
        // the map that is current.
        if (m_pTreeView->getRootItemData(root) &&
            GisPlatformPort::instance()->getMapById(root.id, rootMap)) {
            qDebug() << "GisMapTreeView::getOperatorMap()"
                     << QString::fromStdString(map.get_local_map_name()) << "has redirected to"
                     << QString::fromStdString(rootMap.get_local_map_name());
            map = rootMap;
        }
    }
    return map;
}

bool GisMapTreeView::getSelectedMaps(ParlexLocalMap &current, ParlexLocalMap &previous)
{
    GisPlatformPort::instance()->getMapById(m_nCurrentMapId, current);
    // The result speaks for the previous map only; the lookup of the current one is not reported.
    return GisPlatformPort::instance()->getMapById(m_nPreviousMapId, previous);
}

bool GisMapTreeView::getCurrentItemData(Node &node)
{
    return m_pTreeView->getCurrentItemData(node);
}

bool GisMapTreeView::isRepeatMapName(int parentMapId, const QString &name)
{
    QVector<Node> nodes;
    m_pTreeView->getAllItemData(nodes);
    for (const Node &node : qAsConst(nodes)) {
        ParlexLocalMap map;
        // The parent comes from the port's record but the name from the tree node. "Hall" under
        // parent 3 does not clash with "Hall" under parent 4, and the comparison is
        // case-sensitive.
        if (GisPlatformPort::instance()->getMapById(node.id, map) &&
            map.get_parent_map_id() == parentMapId && node.name == name)
            return true;
    }
    return false;
}

bool GisMapTreeView::selectMap(const QString &mapCode)
{
    return m_pTreeView->setCurrentItemByUid(mapCode);
}

bool GisMapTreeView::selectFirstMap()
{
    return m_pTreeView->setRootAsCurrentItem();
}

void GisMapTreeView::setEditContextMenu(int edit)
{
    setContextMenuPolicy(edit == 1 ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}
