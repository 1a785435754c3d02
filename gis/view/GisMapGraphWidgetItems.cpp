// The items of the map view: placing, filtering and grouping cameras and sub-maps, editing,
// drops from the device tree, the context menu, area selection, alarms and the snapshot bubble.
#include "gis/view/GisMapGraphWidget.h"

#include "gis/items/GisMapGraphIpcButton.h"
#include "gis/items/GisMapGraphicSubMapButton.h"
#include "gis/items/GisMapItemIpc.h"
#include "gis/items/GisMapItemLabel.h"
#include "gis/maptools/GisAreaSelectObj.h"
#include "gis/tiles/MapTileGraphicsObject.h"
#include "gis/tiles/MapTileSource.h"
#include "gis/view/GisMapLabelLayout.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <cmath>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPair>
#include <QSvgWidget>
#include <QVariantList>
#include <QVector>

namespace {

// An absolute tolerance is used because a relative comparison is of little use against zero. Both
// coordinates must be within it, so a point on the equator such as (114.3, 0) is not a zero point.
bool isZeroPoint(const QPointF &p)
{
    return qAbs(p.x()) <= 1e-12 && qAbs(p.y()) <= 1e-12;
}

} // namespace

// ---- placing ------------------------------------------------------------------------------

void GisMapGraphWidget::addSubMapItems(const QList<GisSubMapEntry> &entries)
{
    for (const GisSubMapEntry &entry : entries) {
        QPointF pos = entry.position;
        // On the GIS map a zero position counts as not placed yet and becomes the default centre,
        // so the sub-map does not land at longitude 0, latitude 0. On a picture map zero is the
        // middle of the picture and is kept.
        if (m_nLocalMap == 0 && m_pTileSource)
            pos = m_pTileSource->lonLatToScene(isZeroPoint(entry.position) ? defaultGisCenter()
                                                                           : entry.position,
                                               m_nZoomLevel);
        // An id already on the map is replaced, never doubled. take() empties the map entry before
        // the button goes, so no deleted button stays in the map.
        if (GisMapGraphicSubMapButton *old = m_mapSubMapButtons.take(entry.mapId)) {
            if (old->scene())
                old->scene()->removeItem(old);
            delete old;
        }
        auto *button = new GisMapGraphicSubMapButton(this, pos, entry.mapId, entry.name);
        connect(button, &GisMapGraphButton::signalRightButtonDoubleClicked, this,
                &GisMapGraphWidget::signalSubMapButtonClicked);
        connect(button, &GisMapGraphicSubMapButton::signalSubMapInfoChanged, this,
                &GisMapGraphWidget::slotMapInfoChanged);
        // setEditMode reaches only the buttons that exist when it is called, so one made during
        // editing has to be given its movability here.
        button->setMovable(m_nEditMode == 1);
        m_mapSubMapButtons.insert(entry.mapId, button);
    }
    layoutLabels();
}

void GisMapGraphWidget::removeIpcItem(int channelId)
{
    // take() gives null for an unknown id, which lets addIpcItems and loadIpcItems call this for
    // every entry without asking first.
    GisMapItemIpc *item = m_mapIpcItems.take(channelId);
    if (!item)
        return;
    // Cut off before the item is taken apart, so that nothing it emits on the way out reaches this
    // view.
    disconnect(item, nullptr, this, nullptr);
    item->removeFromScene();
    delete item;
}

void GisMapGraphWidget::addIpcItems(const QList<GisCameraEntry> &entries, bool applyFilter)
{
    for (const GisCameraEntry &entry : entries) {
        // An id already shown, or repeated within the list, ends up as one item: the last entry
        // wins.
        removeIpcItem(entry.channelId);
        GisMapItemIpc *item = nullptr;
        // Only the picture map form takes the two extra points. It is also the fallback without a
        // tile source, as there is then nothing to convert longitude and latitude with.
        if (m_nLocalMap == 1 || !m_pTileSource)
            item = new GisMapItemIpc(this, entry.position, entry.point1, entry.point2,
                                     entry.channelId, entry.name);
        else
            item = new GisMapItemIpc(this,
                                     m_pTileSource->lonLatToScene(entry.position, m_nZoomLevel),
                                     entry.channelId, entry.name);
        connect(item, &GisMapItemIpc::signalIpcInfoChanged, this,
                &GisMapGraphWidget::slotIpcInfoChanged);
        connect(item, &GisMapItemIpc::signalIpcDoubleClicked, this,
                &GisMapGraphWidget::signalIpcButtonClicked);
        connect(item, &GisMapItemIpc::signalIpcButtonPress, this,
                &GisMapGraphWidget::signalIpcButtonPress);
        item->setMovable(m_nEditMode == 1);
        m_mapIpcItems.insert(entry.channelId, item);
    }
    // The choice outlasts this call: after false, slotResourceFilter, refreshIpcVisibility and
    // updateIpcDisplay return at once until filtering is turned on again.
    m_bItemFilter = applyFilter;
    if (m_bItemFilter)
        refreshIpcVisibility();
    // With the filter off this is the only label pass; with it on, the refresh above has already
    // ended with one.
    layoutLabels();
}

void GisMapGraphWidget::addIpcItems(const QList<GisCameraEntry> &entries)
{
    addIpcItems(entries, true);
    // Drops a background the view may hold in its cache, so that drawBackground paints it anew.
    resetCachedContent();
    viewport()->update();
}

void GisMapGraphWidget::loadIpcItems(const QList<GisCameraEntry> &entries)
{
    // Places cameras only: unlike addIpcItems it connects none of the item's signals, and it
    // leaves the filter flag, the display states and movability alone.
    for (const GisCameraEntry &entry : entries) {
        removeIpcItem(entry.channelId);
        QPointF pos = entry.position;
        if (m_nLocalMap == 0 && m_pTileSource)
            pos = m_pTileSource->lonLatToScene(entry.position, m_nZoomLevel);
        m_mapIpcItems.insert(entry.channelId,
                             new GisMapItemIpc(this, pos, entry.channelId, entry.name));
    }
    layoutLabels();
    viewport()->update();
}

void GisMapGraphWidget::removeIpcItems(const QList<int> &channelIds)
{
    // The labels are laid out once after the whole batch, since each pass looks at every item on
    // the map.
    for (int id : channelIds)
        removeIpcItem(id);
    layoutLabels();
    viewport()->update();
}

void GisMapGraphWidget::removeSubMapItems(const QList<int> &mapIds)
{
    for (int id : mapIds) {
        GisMapGraphicSubMapButton *button = m_mapSubMapButtons.take(id);
        if (!button)
            continue;
        // The delete question may still be open for this button. With the target cleared,
        // slotConfirmDelMap does nothing instead of reading a deleted button.
        if (button == m_pContextTarget)
            m_pContextTarget = nullptr;
        if (button->scene())
            button->scene()->removeItem(button);
        delete button;
    }
    layoutLabels();
    viewport()->update();
}

void GisMapGraphWidget::clearItems()
{
    // Cleared first, because the button it points to is among those deleted below.
    m_pContextTarget = nullptr;
    for (GisMapGraphicSubMapButton *button : qAsConst(m_mapSubMapButtons)) {
        if (button->scene())
            button->scene()->removeItem(button);
        delete button;
    }
    m_mapSubMapButtons.clear();
    // The ids are copied because removeIpcItem takes entries out of the map, which would upset a
    // loop running over the map itself.
    const QList<int> ids = m_mapIpcItems.keys();
    for (int id : ids)
        removeIpcItem(id);
    if (m_pBubbleProxy) {
        if (m_pBubbleProxy->scene())
            m_pBubbleProxy->scene()->removeItem(m_pBubbleProxy);
        delete m_pBubbleProxy; // deletes the svg widget and its label
        // The three pointers go to null together: showSnapBubble tests only the proxy and then
        // builds all of them again.
        m_pBubbleProxy = nullptr;
        m_pBubbleSvg = nullptr;
        m_pBubbleLabel = nullptr;
        // If the old path stayed, a new bubble for the same picture would look unchanged to
        // showSnapBubble and its label would get no style sheet.
        m_strBubblePicture.clear();
    }
    // The tiles are the keys of the hash. Deleting them inside the loop works because the hash
    // itself is left untouched until clear().
    for (auto it = m_setTileItems.cbegin(); it != m_setTileItems.cend(); ++it) {
        MapTileGraphicsObject *tile = it.key();
        if (tile->scene())
            tile->scene()->removeItem(tile);
        delete tile;
    }
    m_setTileItems.clear();
}

// ---- editing and filtering ----------------------------------------------------------------

void GisMapGraphWidget::setItemsMovable(bool movable)
{
    for (GisMapGraphicSubMapButton *button : qAsConst(m_mapSubMapButtons))
        button->setMovable(movable);
    for (GisMapItemIpc *item : qAsConst(m_mapIpcItems))
        item->setMovable(movable);
    // Drops are tied to movability: a camera can be dragged in from the tree only while the items
    // can be moved, and dragEnterEvent reads this flag back.
    setAcceptDrops(movable);
}

void GisMapGraphWidget::setEditMode(int mode)
{
    // Mode 1 is the one editing mode; any other value locks the items, refuses drops and turns the
    // context menu off.
    const bool movable = mode == 1;
    setItemsMovable(movable);
    setContextMenuPolicy(movable ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    // Stored before the display update, which reads it to decide whether cameras are shown one by
    // one and which may move.
    m_nEditMode = mode;
    // On the GIS map overlapping cameras are grouped, and entering or leaving editing can split or
    // form groups. This also corrects the movability set above, as a group button must stay put.
    if (m_nLocalMap == 0)
        updateIpcDisplay();
}

bool GisMapGraphWidget::devIsContained(int channelId, int &state) const
{
    // The state keeps this value when the channel is unknown or its type is not in the filter, so
    // it means something only when true is returned.
    state = -99999;
    const ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
    if (!channel)
        return false;
    const int type = channel->get_channel_type_id();
    // Type 6 also passes where the list holds type 1. The reverse does not hold: a list with only
    // 6 leaves type 1 out.
    if (m_objFilter.typeList.contains(type) || (type == 6 && m_objFilter.typeList.contains(1))) {
        state = channel->get_channel_state();
        return true;
    }
    qDebug() << "GisMapGraphWidget::devIsContained typeid" << type;
    return false;
}

QPair<int, int> GisMapGraphWidget::filterState(int channelId) const
{
    // Starts as left out (mode 2) and changes only if both type and state pass. Any state but 1
    // counts as offline. With showArea set, state 1 under an online filter gives (1, 1) and state
    // 0 under an offline filter gives (1, 0); state 0 with offline unticked stays (2, 1).
    int mode = 2;
    int online = 1;
    int state = -99999;
    if (devIsContained(channelId, state)) {
        if ((state == 1 && m_objFilter.online) || (state != 1 && m_objFilter.offline)) {
            mode = m_objFilter.showArea ? 1 : 0;
            online = state == 1 ? 1 : 0;
        }
    }
    return qMakePair(mode, online);
}

void GisMapGraphWidget::slotResourceFilter(ResourcesSettingDialog::ResourcesFilter filter)
{
    // A filter that arrives while filtering is off is not kept, so the previous one still applies
    // when filtering comes back.
    if (!m_bItemFilter)
        return;
    m_objFilter = filter;
    refreshIpcVisibility();
}

void GisMapGraphWidget::refreshIpcVisibility()
{
    if (!m_bItemFilter)
        return;
    if (m_nLocalMap == 0) {
        // Cameras that overlap on the tiles stay one group button (a device's state, say,
        // changed; where it stood did not).
        updateIpcDisplay();
        return;
    }
    // On a picture map each camera gets its own state, and overlapping ones are not grouped.
    for (auto it = m_mapIpcItems.cbegin(); it != m_mapIpcItems.cend(); ++it) {
        const QPair<int, int> state = filterState(it.key());
        it.value()->setShowState(state.first, state.second);
    }
    layoutLabels();
}

void GisMapGraphWidget::updateIpcDisplay()
{
    if (!m_bItemFilter)
        return;
    const int highest = m_pTileSource ? m_pTileSource->highestZoom() : 18;
    // While editing at one of the closest zoom levels every camera stands alone even where icons
    // overlap, so that each can be dragged. With a highest level of 18 this starts at 15.
    const bool oneByOne = m_nZoomLevel >= highest - 3 && m_nEditMode == 1;
    // The camera buttons by cell of a grid as wide as a button, so that the buttons a button
    // touches are looked for among its neighbours only. Cameras the filter leaves out are in
    // no group.
    struct Placed
    {
        int id;
        QRectF rect;
    };
    QHash<QPair<int, int>, QVector<Placed>> grid;
    QHash<int, QPair<int, int>> states;
    // Worked out once per camera up front, as both the grid and the final loop need it and each
    // one costs a channel lookup.
    for (auto it = m_mapIpcItems.cbegin(); it != m_mapIpcItems.cend(); ++it)
        states.insert(it.key(), filterState(it.key()));
    // Starting at 1 keeps the divisions below valid when no camera has a button.
    qreal cell = 1;
    if (!oneByOne) {
        for (auto it = m_mapIpcItems.cbegin(); it != m_mapIpcItems.cend(); ++it) {
            // The cell is as large as the largest button side. Centres of two overlapping buttons
            // are then less than a cell apart on each axis, so the search below never has to look
            // beyond the adjoining cells.
            if (GisMapGraphIpcButton *button = it.value()->ipcButton())
                cell = qMax(cell,
                            qMax(button->sceneBoundingRect().width(),
                                 button->sceneBoundingRect().height()));
        }
        for (auto it = m_mapIpcItems.cbegin(); it != m_mapIpcItems.cend(); ++it) {
            GisMapGraphIpcButton *button = it.value()->ipcButton();
            if (!button || states.value(it.key()).first == 2)
                continue;
            const QRectF rect = button->sceneBoundingRect();
            // floor() keeps cells equally wide on both sides of the origin, where a plain cast
            // would round toward zero. With a cell of 40, x = 75 falls in cell 1 and x = -5 in
            // cell -1, not 0.
            grid[qMakePair(int(std::floor(rect.center().x() / cell)),
                           int(std::floor(rect.center().y() / cell)))]
                    .append(Placed {it.key(), rect});
        }
    }
    for (auto it = m_mapIpcItems.cbegin(); it != m_mapIpcItems.cend(); ++it) {
        const int c = it.key();
        GisMapItemIpc *item = it.value();
        const QPair<int, int> state = states.value(c);
        // These cameras take no part in grouping and show their own state. One the filter leaves
        // out is movable only in the one-by-one case.
        if (oneByOne || state.first == 2) {
            item->setShowState(state.first, state.second);
            item->setMovable(oneByOne);
            continue;
        }
        GisMapGraphIpcButton *button = item->ipcButton();
        if (!button)
            continue;
        const QRectF rect = button->sceneBoundingRect();
        const int cx = int(std::floor(rect.center().x() / cell));
        const int cy = int(std::floor(rect.center().y() / cell));
        // n counts the buttons that touch this one, and smaller tells whether one of them has a
        // lower channel id.
        int n = 0;
        bool smaller = false;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const auto found = grid.constFind(qMakePair(cx + dx, cy + dy));
                if (found == grid.cend())
                    continue;
                for (const Placed &other : found.value()) {
                    if (other.id == c || !other.rect.intersects(rect))
                        continue;
                    ++n;
                    smaller = smaller || other.id < c;
                }
            }
        }
        // The lowest id stands for the group and the others step back. If cameras 3, 5 and 9 all
        // overlap, 3 finds n = 2 and no smaller id and shows a group of 3, while 5 and 9 are
        // hidden behind it.
        if (n > 0 && smaller) {
            item->setShowState(2, 0);
        } else if (n > 0) {
            // In mode 3 the second value is the number of cameras, not the online flag: the ones
            // touched plus this one.
            item->setShowState(3, n + 1);
            item->setMovable(false);
        } else {
            item->setShowState(state.first, state.second);
            // Set again on each pass, since this camera may have been a fixed group button at the
            // previous zoom level.
            item->setMovable(m_nEditMode == 1);
        }
    }
    layoutLabels();
}

void GisMapGraphWidget::layoutLabels()
{
    // labels and named run in step, one entry per visible name. icons is longer where an icon
    // shows without its name, because names must keep clear of those icons too.
    QVector<GisMapLabelLayout::Label> labels;
    QVector<GisMapItemLabel *> named;
    QVector<QRectF> icons;
    const auto add = [&](QGraphicsItem *icon, GisMapItemLabel *label) {
        if (!icon || !icon->isVisible())
            return;
        icons.append(GisMapLabelLayout::iconRect(icon->pos()));
        if (!label || !label->isVisible())
            return;
        // The last value is the index of the icon just appended, which ties the label to its own
        // icon.
        labels.append({icon->pos(), label->boundingRect().size(), icons.size() - 1});
        named.append(label);
    };
    // The order fills the lists with sub-maps first and then cameras; both maps iterate by
    // ascending id, so the same items give the same order each time.
    for (GisMapGraphicSubMapButton *button : qAsConst(m_mapSubMapButtons))
        add(button, button->nameLabel());
    for (GisMapItemIpc *item : qAsConst(m_mapIpcItems))
        add(item->ipcButton(), item->nameLabel());
    // Placements come back in the order of the labels, which the loop below relies on to match
    // them by index.
    const QVector<GisMapLabelLayout::Placement> placed = GisMapLabelLayout::place(labels, icons);
    for (int i = 0; i < named.size(); ++i) {
        named.at(i)->setSide(placed.at(i).side);
        named.at(i)->setClear(placed.at(i).clear);
    }
}

// ---- positions across zoom levels ---------------------------------------------------------

void GisMapGraphWidget::getAllGisItemll(QMap<int, QPointF> &cameras, QMap<int, QPointF> &subMaps)
{
    // Counterpart of setAllGisItemll for a zoom change. It converts at the current zoom level, so
    // it must run before m_nZoomLevel changes, or the scene positions are read at the wrong scale.
    if (!m_pTileSource)
        return;
    for (GisMapItemIpc *item : qAsConst(m_mapIpcItems)) {
        QPointF pos;
        // getCenter does two things: it writes the centre to its argument and returns the channel
        // id.
        const int id = item->getCenter(pos);
        cameras.insert(id, m_pTileSource->sceneToLonLat(pos, m_nZoomLevel));
        qDebug() << "GisMapGraphWidget::getAllGisItemll channelId " << id << "oldPoint " << pos;
    }
    for (auto it = m_mapSubMapButtons.cbegin(); it != m_mapSubMapButtons.cend(); ++it) {
        subMaps.insert(it.key(), m_pTileSource->sceneToLonLat(it.value()->pos(), m_nZoomLevel));
        qDebug() << "GisMapGraphWidget::getAllGisItemll " << it.key() << it.value()->pos();
    }
}

void GisMapGraphWidget::setAllGisItemll(const QMap<int, QPointF> &cameras,
                                        const QMap<int, QPointF> &subMaps, quint8 zoom)
{
    if (!m_pTileSource)
        return;
    // The zoom comes from the caller, so this does not depend on m_nZoomLevel. An id missing from
    // the given maps yields (0, 0) and the item would jump there, so they must cover every item
    // shown.
    for (auto it = m_mapIpcItems.cbegin(); it != m_mapIpcItems.cend(); ++it)
        it.value()->setCenterPos(m_pTileSource->lonLatToScene(cameras.value(it.key()), zoom));
    for (auto it = m_mapSubMapButtons.cbegin(); it != m_mapSubMapButtons.cend(); ++it)
        it.value()->setPos(m_pTileSource->lonLatToScene(subMaps.value(it.key()), zoom));
    // Icons draw nearer or farther apart as the zoom changes, so names that were clear may now
    // collide. Grouping is not redone here; updateIpcDisplay does that.
    layoutLabels();
}

void GisMapGraphWidget::slotMapInfoChanged(int mapId, QPointF position)
{
    layoutLabels();
    QPointF pos = position;
    // Listeners get longitude and latitude on the GIS map, scene positions on a picture map, and
    // (0, 0) if there is no tile source to convert with.
    if (m_nLocalMap == 0)
        pos = m_pTileSource ? m_pTileSource->sceneToLonLat(position, m_nZoomLevel) : QPointF(0, 0);
    emit signalMapInfoChanged(mapId, pos);
}

void GisMapGraphWidget::slotIpcInfoChanged(int channelId, QPointF center, QPoint first,
                                           QPoint second)
{
    layoutLabels();
    QPointF pos = center;
    if (m_nLocalMap == 0)
        pos = m_pTileSource ? m_pTileSource->sceneToLonLat(center, m_nZoomLevel) : QPointF(0, 0);
    // Only the centre is converted; the two points are passed on as they came.
    emit signalIpcInfoChanged(channelId, pos, first, second);
}

bool GisMapGraphWidget::getIpcPos(int channelId, QPointF &pos)
{
    for (GisMapItemIpc *item : qAsConst(m_mapIpcItems)) {
        QPointF centre;
        if (item->getCenter(centre) == channelId) {
            // The result is in view coordinates, not scene or geographic ones, so it holds only
            // until the view scrolls or zooms. For an unknown id pos is left as it was.
            pos = mapFromScene(centre);
            return true;
        }
    }
    return false;
}

// ---- context menu -------------------------------------------------------------------------

QList<QAction *> GisMapGraphWidget::contextActionsAt(const QPoint &viewPos)
{
    // Kept because slotAddMap runs after a menu entry is chosen, when the cursor has moved off the
    // point that was clicked.
    m_objContextScenePos = mapToScene(viewPos);
    // The camera or sub-map button under the cursor, also where a camera's name, its view
    // sector or its handles lie over it; anything else offers adding a map.
    const QList<QGraphicsItem *> under = items(viewPos);
    if (under.isEmpty()) {
        qDebug() << "GisMapGraphWidget::contextMenuEvent no content menu ";
        return {m_pActionAddMap};
    }
    // The view lists items topmost first, so the first button found is the one the user sees on
    // top. Tiles, labels and other items fall through.
    for (QGraphicsItem *item : under) {
        if (!item->isVisible())
            continue;
        if (item->type() == GisMapGraphIpcButton::Type) {
            // The type number has already identified the class, so a static cast is enough.
            m_pContextTarget = static_cast<GisMapGraphButton *>(item->toGraphicsObject());
            qDebug() << "GisMapGraphWidget::contextMenuEvent CustomGraphItemIpcButton ";
            return {m_pActionDelDev};
        }
        if (item->type() == GisMapGraphicSubMapButton::Type) {
            m_pContextTarget = static_cast<GisMapGraphButton *>(item->toGraphicsObject());
            qDebug() << "GisMapGraphWidget::contextMenuEvent CustomGraphItemSubMapButton ";
            return {m_pActionDelMap};
        }
    }
    // Forgets the button of an earlier menu, so that a later confirmation cannot act on it.
    m_pContextTarget = nullptr;
    return {m_pActionAddMap};
}

void GisMapGraphWidget::contextMenuEvent(QContextMenuEvent *event)
{
    const QList<QAction *> actions = contextActionsAt(event->pos());
    // The menu lives only for this call. Adding actions to it does not hand over ownership, so the
    // view's actions outlast it.
    QMenu menu(this);
    menu.addActions(actions);
    // A picture map offers the menu only when its file exists, since without a picture there is
    // nothing to place items on; the GIS map needs no file.
    if ((!m_strMapPath.isEmpty() && QFileInfo::exists(m_strMapPath)) || m_nLocalMap == 0)
        menu.exec(event->globalPos());
    qDebug() << "GisMapGraphWidget::contextMenuEvent" << event->pos() << event->globalPos();
}

void GisMapGraphWidget::slotAddMap()
{
    QPointF pos = m_objContextScenePos;
    if (m_nLocalMap == 0 && m_pTileSource)
        pos = m_pTileSource->sceneToLonLat(pos, m_nZoomLevel);
    emit signalAddMap(pos);
}

void GisMapGraphWidget::slotDelteDev()
{
    // The camera only leaves this map: the question says so, not that the device goes.
    m_pDelDevConfirm->showMessage(AppLanguageTr::text(QStringLiteral("TK_ElectronicMap")),
                                  AppLanguageTr::text(QStringLiteral("TK_RemoveFromMapConfirm")),
                                  1);
}

void GisMapGraphWidget::slotDelteMap()
{
    // Only asks. The sub-map id goes out from slotConfirmDelMap.
    m_pDelMapConfirm->showMessage(AppLanguageTr::text(QStringLiteral("TK_ElectronicMap")),
                                  AppLanguageTr::text(QStringLiteral("TK_MapDeleteConfim")), 1);
}

void GisMapGraphWidget::slotConfirmDelDev()
{
    // clearItems may have run while the question was open, leaving no target. Nothing is removed
    // here: the camera stays on the map until removeIpcItems is called.
    if (m_pContextTarget)
        emit signalDelDevice(m_pContextTarget->getId());
}

void GisMapGraphWidget::slotConfirmDelMap()
{
    if (m_pContextTarget)
        emit signalDelMap(m_pContextTarget->getId());
}

// ---- drops from the device tree -----------------------------------------------------------

void GisMapGraphWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // True only after setItemsMovable(true), that is, while the map is being edited.
    if (acceptDrops())
        event->acceptProposedAction();
    else
        event->ignore();
}

void GisMapGraphWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class is left out on purpose of the drop: it would pass the move to the scene,
    // which ignores it where no item takes drops, and the drop would be refused.
    Q_UNUSED(event)
    qDebug() << "GisMapGraphWidget::dragMoveEvent()";
}

void GisMapGraphWidget::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!mime) {
        qDebug() << "GisMapGraphWidget::dropEvent curMineData is null";
        return;
    }
    // The tree's nodes travel in the colour slot of the mime data as a list of variants. Data
    // without such a list gives an empty one and is turned away by the size check.
    const QVariantList list = mime->colorData().toList();
    if (list.size() != 1)
        return;
    const QPointF scenePos = mapToScene(event->pos());
    if (!list.first().canConvert<Node>())
        return;
    const Node node = list.first().value<Node>();
    // Nodes of type 0 and map nodes cannot be placed as cameras.
    if (node.type == 0 || node.type == Node::KindMap)
        return;
    qDebug() << "GisMapGraphWidget::dropEvent() add new dev " << node.name << "id " << node.id
             << "pos " << scenePos;
    QPointF pos = scenePos;
    if (m_nLocalMap == 0)
        pos = m_pTileSource ? m_pTileSource->sceneToLonLat(scenePos, m_nZoomLevel) : QPointF(0, 0);
    // The view adds no item itself; whoever handles the signal does so, for instance through
    // addIpcItems.
    emit signalAddDev(node, pos);
    event->acceptProposedAction();
}

// ---- area selection -----------------------------------------------------------------------

void GisMapGraphWidget::startAreaSelect()
{
    setCursor(Qt::CrossCursor);
    m_nDrag = 0;
    // Hand dragging would scroll the map under the rectangle while it is being drawn.
    setDragMode(QGraphicsView::NoDrag);
    // The selection object is made once and reused. If it has been taken out of the scene since,
    // it is put back.
    if (!m_pAreaSelect) {
        m_pAreaSelect = new GisAreaSelectObj(this);
        connect(m_pAreaSelect, &GisAreaSelectObj::signalSelectFinished, this,
                &GisMapGraphWidget::slotSelectFinished);
    } else if (!m_pAreaSelect->scene() && scene()) {
        scene()->addItem(m_pAreaSelect);
    }
    // Set on every start, because the view may have switched between picture and GIS map since the
    // object was made.
    m_pAreaSelect->setLocalMap(m_nLocalMap == 1);
    m_bAreaSelect = true;
}

void GisMapGraphWidget::mousePressEvent(QMouseEvent *event)
{
    // An empty point stands for the corner this event does not know: a press gives the first
    // corner, moves and the release give the second. The last argument stays true until the
    // release ends the selection.
    if (event->button() == Qt::LeftButton && m_bAreaSelect && m_pAreaSelect)
        m_pAreaSelect->setSelectPoints(mapToScene(event->pos()), QPointF(), true);
    QGraphicsView::mousePressEvent(event);
}

void GisMapGraphWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bAreaSelect && m_pAreaSelect)
        m_pAreaSelect->setSelectPoints(QPointF(), mapToScene(event->pos()), true);
    if (m_bCenterTracking) {
        int zoom = 0;
        const QPointF centre = getCenterPoint(zoom);
        emit centerPointChanged(centre, zoom);
    }
    QGraphicsView::mouseMoveEvent(event);
}

void GisMapGraphWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_bAreaSelect && m_pAreaSelect) {
        // Each startAreaSelect allows one selection; from here on presses and moves no longer
        // reach the selection object.
        m_bAreaSelect = false;
        m_pAreaSelect->setSelectPoints(QPointF(), mapToScene(event->pos()), false);
        m_nDrag = 1;
        setDragMode(QGraphicsView::ScrollHandDrag);
        setCursor(Qt::ArrowCursor);
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void GisMapGraphWidget::slotSelectFinished(QRectF rect)
{
    QList<AreaSelectUnitWidget::Param> entries;
    for (GisMapItemIpc *item : qAsConst(m_mapIpcItems)) {
        QPointF centre;
        const int id = item->getCenter(centre);
        // Centres are scene positions and the edges count as inside: x = 10 with width 50 takes
        // centres from 10 to 60. The rectangle must have non-negative sides, or nothing matches.
        // Visibility is not tested, so cameras hidden in a group are listed too.
        if (centre.x() < rect.x() || centre.x() > rect.x() + rect.width() ||
            centre.y() < rect.y() || centre.y() > rect.y() + rect.height())
            continue;
        const ParlexChannel *channel = ZrpClient::instance()->getChannelById(id);
        if (!channel)
            continue;
        AreaSelectUnitWidget::Param param;
        param.typeId = channel->get_channel_type_id();
        param.name = QString::fromStdString(channel->get_channel_name());
        // Any other record state leaves the text empty.
        if (channel->get_channel_recordState() == 0)
            param.recordState = AppLanguageTr::text(QStringLiteral("TK_RecordStop"));
        else if (channel->get_channel_recordState() == 1)
            param.recordState = AppLanguageTr::text(QStringLiteral("TK_Recording"));
        // Counted from the entries kept so far, so the numbers run from 1 without gaps even when
        // cameras are skipped.
        param.number = entries.size() + 1;
        param.channelId = id;
        entries << param;
    }
    if (!entries.isEmpty())
        emit signalOpenSelectDialog(entries);
}

void GisMapGraphWidget::slotRecoveryDrag()
{
    // Gives up a selection without a final point, so none is reported; the map can be dragged by
    // hand again.
    m_nDrag = 1;
    setDragMode(QGraphicsView::ScrollHandDrag);
    m_bAreaSelect = false;
}

// ---- alarms and the snapshot bubble -------------------------------------------------------

void GisMapGraphWidget::startAlarm(int channelId)
{
    // value() gives null for a camera not on this map and, unlike operator[], adds no entry for
    // it.
    GisMapItemIpc *item = m_mapIpcItems.value(channelId);
    if (!item) {
        qDebug() << "GisMapGraphWidget::startAlarm " << channelId << " not found!";
        return;
    }
    item->startAlarm(kAlarmBlinks);
}

void GisMapGraphWidget::stopAlarm(int channelId)
{
    GisMapItemIpc *item = m_mapIpcItems.value(channelId);
    if (!item) {
        qDebug() << "GisMapGraphWidget::stopAlarm " << channelId << " not found!";
        return;
    }
    item->stopAlarm();
}

void GisMapGraphWidget::showSnapBubble(const QString &picturePath, QPointF scenePos, int kind)
{
    // Built on first use and then reused for every later picture, until clearItems deletes it.
    if (!m_pBubbleProxy) {
        m_pBubbleSvg = new QSvgWidget(QStringLiteral(":/images/default/map/bubble.svg"));
        m_pBubbleSvg->setStyleSheet(QStringLiteral("background-color: transparent;"));
        m_pBubbleLabel = new QLabel(m_pBubbleSvg);
        m_pBubbleLabel->setGeometry(kind == 1 ? QRect(10, 7, 120, 40) : QRect(10, 7, 50, 50));
        m_pBubbleProxy = scene()->addWidget(m_pBubbleSvg);
        // Raised so that the bubble lies over scene items with a lower value.
        m_pBubbleProxy->setZValue(900);
    }
    // Setting a style sheet makes Qt parse it and restyle the label, so it is done only when the
    // picture changes.
    if (picturePath != m_strBubblePicture) {
        m_pBubbleLabel->setStyleSheet(
                QStringLiteral("border-image: url(%1);border:0px groove gray;border-radius:10px;"
                               "padding:2px 4px;")
                        .arg(picturePath));
        m_strBubblePicture = picturePath;
    }
    // The bubble is centred above the point. For (200, 100), kind 1 covers x 130 to 270 and y 20
    // to 80, ending 20 above the point; other kinds cover x 165 to 235 and y 30 to 100, ending
    // right at it.
    if (kind == 1)
        m_pBubbleSvg->setGeometry(int(scenePos.x() - 70), int(scenePos.y() - 80), 140, 60);
    else
        m_pBubbleSvg->setGeometry(int(scenePos.x() - 35), int(scenePos.y() - 70), 70, 70);
}
