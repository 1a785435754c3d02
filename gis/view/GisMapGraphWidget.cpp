/*
 * Shows either a picture map or a tiled GIS map in one graphics view, with m_nLocalMap (1 or 0)
 * choosing between them. A picture is zoomed by scaling the view; a GIS map changes its whole tile
 * level, and painting the background lays out a recycled pool of tile items. Zoom requests from
 * the tiles are previewed by scaling and applied together when a timer fires. Scene coordinates
 * depend on the level, so item positions are collected before a level change and handed back after
 * it. The tile source lives in a thread of its own, which the destructor waits for.
 */
#include "gis/view/GisMapGraphWidget.h"

#include "gis/items/GisMapGraphicSubMapButton.h"
#include "gis/items/GisMapItemIpc.h"
#include "gis/tiles/CompositeTileSource.h"
#include "gis/tiles/MapTileGraphicsObject.h"
#include "gis/tiles/OSMTileSource.h"

#include "app/i18n/AppLanguageTr.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <cmath>
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

GisMapGraphWidget::GisMapGraphWidget(QWidget *parent)
    : QGraphicsView(parent)
{
    m_pActionAddMap = new QAction(AppLanguageTr::text(QStringLiteral("TK_AddMap")), this);
    m_pActionDelMap = new QAction(AppLanguageTr::text(QStringLiteral("TK_DeleteMap")), this);
    // The camera leaves this map only, not the platform.
    m_pActionDelDev = new QAction(AppLanguageTr::text(QStringLiteral("TK_RemoveFromMap")), this);
    connect(m_pActionAddMap, &QAction::triggered, this, &GisMapGraphWidget::slotAddMap);
    connect(m_pActionDelMap, &QAction::triggered, this, &GisMapGraphWidget::slotDelteMap);
    connect(m_pActionDelDev, &QAction::triggered, this, &GisMapGraphWidget::slotDelteDev);

    // The background is kept in a pixmap, so drawBackground runs only for parts not valid there.
    // Code that switches the map must therefore call resetCachedContent, or the former map stays
    // visible.
    setCacheMode(QGraphicsView::CacheBackground);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRenderHint(QPainter::Antialiasing, true);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_nDrag = 1;
    setDragMode(QGraphicsView::ScrollHandDrag);
    setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumSize(400, 400);

    auto *scene = new QGraphicsScene(this);
    // Tiles are constantly moved, hidden and shown again; without an index the scene has no search
    // tree to rebuild each time.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    qDebug() << "GisMapGraphWidget() width " << width() << "height " << height();

    m_pDelDevConfirm = new KtMessageDialog(this);
    m_pDelMapConfirm = new KtMessageDialog(this);
    connect(m_pDelDevConfirm, &KtMessageDialog::signalConfirmed, this,
            &GisMapGraphWidget::slotConfirmDelDev);
    connect(m_pDelMapConfirm, &KtMessageDialog::signalConfirmed, this,
            &GisMapGraphWidget::slotConfirmDelMap);

    m_pZoomTimer = new QTimer(this);
    connect(m_pZoomTimer, &QTimer::timeout, this, &GisMapGraphWidget::slotTimeout);

    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    updateSceneRect();
    // setTileSource moves the composite to a worker thread. With deleteLater as deleter, dropping
    // the last reference posts the deletion to the event loop of the thread the object lives in,
    // whichever thread dropped it.
    QSharedPointer<MapTileSource> osm(new OSMTileSource(OSMTileSource::OSMTiles),
                                      &QObject::deleteLater);
    QSharedPointer<CompositeTileSource> composite(new CompositeTileSource, &QObject::deleteLater);
    composite->appendSource(osm, 1.0);
    // The source must be set before the zoom level, since setZoomLevel returns at once without
    // one, and the level before the centring below, since it decides the scene position.
    setTileSource(composite);
    setZoomLevel(kDefaultZoom, 0);
    if (m_pTileSource)
        centerOn(m_pTileSource->lonLatToScene(defaultGisCenter(), m_nZoomLevel));
}

GisMapGraphWidget::~GisMapGraphWidget()
{
    qDebug() << "GisMapGraphWidget::~GisMapGraphWidget()";
    // The items hold the tile source too: they go first.
    clearItems();
    if (!m_pTileSource)
        return;
    // Taken before the reference is dropped, as the source cannot be asked afterwards. The thread
    // object deletes itself once finished, hence the QPointer.
    QPointer<QThread> thread = m_pTileSource->thread();
    // If this was the last reference, the source's end makes the thread quit and the wait below
    // returns early. A reference still held elsewhere lets the wait run its full five seconds.
    m_pTileSource.clear();
    // The source is deleted in its own thread, which then ends by itself. This thread's events
    // are not run meanwhile: the parent may be half destroyed, and a pending event delivered
    // to it now would crash.
    if (!thread.isNull() && thread != QThread::currentThread())
        thread->wait(5000);
}

// Replaces the source and starts a new thread for it. The links to the former source are cut
// first, so that its late results can no longer switch the note on or off.
void GisMapGraphWidget::setTileSource(const QSharedPointer<MapTileSource> &source)
{
    for (const QMetaObject::Connection &link : qAsConst(m_tileSourceLinks))
        disconnect(link);
    m_tileSourceLinks.clear();
    m_pTileSource = source;
    if (m_pTileSource) {
        // The thread has no parent and is not stored: its life is tied to the source through the
        // two connections below.
        auto *thread = new QThread;
        thread->start(QThread::InheritPriority);
        m_pTileSource->moveToThread(thread);
        // Direct, so quit is called in the thread that destroys the source. The QThread object
        // itself belongs to the creating thread; a queued call would wait for that thread's event
        // loop, which stands still while the destructor waits.
        connect(m_pTileSource.data(), &QObject::destroyed, thread, &QThread::quit,
                Qt::DirectConnection);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        // Queued: the source signals from its own thread.
        m_tileSourceLinks << connect(
                                     m_pTileSource.data(), &MapTileSource::tileFailed, this,
                                     [this] { noteTileOutcome(true); }, Qt::QueuedConnection)
                          << connect(
                                     m_pTileSource.data(), &MapTileSource::tileRetrieved, this,
                                     [this] { noteTileOutcome(false); }, Qt::QueuedConnection);
    }
    // The failure belonged to the former source; the new one starts without a note until it
    // reports a failed tile itself.
    m_bTileFailed = false;
    updateNoTileNote();
    for (auto it = m_setTileItems.cbegin(); it != m_setTileItems.cend(); ++it)
        it.key()->setSource(m_pTileSource);
}

QList<MapTileGraphicsObject *> GisMapGraphWidget::tileItems() const
{
    return m_setTileItems.keys();
}

QPointF GisMapGraphWidget::viewCentreScene() const
{
    // The viewport's own centre, as centerOn takes it (the frame lies outside the viewport).
    return mapToScene(viewport()->rect().center());
}

void GisMapGraphWidget::updateSceneRect()
{
    if (!m_pTileSource)
        return;
    // A level is a square of tiles, so the root of the count gives the tiles per row: 64 tiles of
    // 256 pixels give 8 * 256 = 2048 pixels a side.
    const quint64 side = quint64(m_pTileSource->tileSide()) *
            quint64(std::sqrt(double(m_pTileSource->tileCountAt(m_nZoomLevel))));
    if (scene() && qint64(scene()->sceneRect().width()) != qint64(side))
        scene()->setSceneRect(0, 0, side, side);
    // The view's own rectangle is set even if the scene's was right already, because setZoomLevel
    // works with the view's one, which setMapInfo changes for picture maps.
    setSceneRect(0, 0, side, side);
}

// ---- display ------------------------------------------------------------------------------

void GisMapGraphWidget::setMapInfo(const QString &mapPath, const QList<GisSubMapEntry> &subMaps,
                                   const QList<GisCameraEntry> &cameras, bool applyFilter)
{
    clearItems();
    m_strMapPath = mapPath;
    m_nLocalMap = 1;
    updateNoTileNote();
    const QPixmap picture(mapPath);
    // Puts the picture's centre on the scene origin, which camera and sub-map positions count
    // from. The halves are whole numbers: a width of 801 runs from -400 to 401. An unreadable file
    // gives an empty rectangle, and the fitting below is skipped.
    const QRectF rect(-(picture.width() / 2), -(picture.height() / 2), picture.width(),
                      picture.height());
    if (scene())
        scene()->setSceneRect(rect);
    setSceneRect(rect);
    // Removes the scale left by the map shown before, so that the fit starts from the plain view.
    resetTransform();
    // A new map starts at its fitted size: the zoom limits count from there.
    m_dScalePercent = 100.0;
    if (!rect.isEmpty())
        fitInView(rect, Qt::KeepAspectRatio);
    qDebug() << "GisMapGraphWidget::setMapInfo() mapPath " << mapPath << "mapSize "
             << picture.size();
    addSubMapItems(subMaps);
    addIpcItems(cameras, applyFilter);
    resetCachedContent();
    viewport()->update();
}

void GisMapGraphWidget::setGisMapInfo(const QList<GisSubMapEntry> &subMaps,
                                      const QList<GisCameraEntry> &cameras, bool applyFilter)
{
    clearItems();
    m_strMapPath.clear();
    // An empty path together with mode 0 is what sends drawBackground into the tile branch.
    m_nLocalMap = 0;
    m_dScalePercent = 100.0;
    // The level comes first: the items, the scene rectangle and the centre below all refer to it.
    setZoomLevel(quint8(m_nSavedZoom), 0);
    addSubMapItems(subMaps);
    addIpcItems(cameras, applyFilter);
    updateSceneRect();
    // Returns to the place kept by saveGisView. The scene rectangle has to be that of the level by
    // now, since centerOn cannot scroll beyond it.
    if (m_pTileSource)
        centerOn(m_pTileSource->lonLatToScene(m_objSavedCenter, m_nZoomLevel));
    // A picture map leaves the scale of its fit behind, whereas tiles are shown at their own pixel
    // size.
    reset();
    resetCachedContent();
    viewport()->update();
    updateNoTileNote();
}

// ---- the note shown when no tile can be had -----------------------------------------------

QString GisMapGraphWidget::noTileText(const QString &server)
{
    if (server.isEmpty())
        return AppLanguageTr::text(QStringLiteral("TK_MapTilesNoServer"));
    return AppLanguageTr::text(QStringLiteral("TK_MapTilesUnreachable")).arg(server);
}

// Looks one layer deep: for a composite it takes layer 0, where the constructor puts the online
// source. Any other kind of source gives an empty address, for which noTileText chooses the text
// about having no server.
QString GisMapGraphWidget::tileServerAddress() const
{
    // The online layer's address is set when it is made and never changes: safe to read here.
    QSharedPointer<MapTileSource> source = m_pTileSource;
    if (auto *composite = qobject_cast<CompositeTileSource *>(source.data()))
        source = composite->layer(0);
    if (auto *online = qobject_cast<OSMTileSource *>(source.data()))
        return online->baseUrl();
    return QString();
}

// Only the latest outcome counts: after ten failures a single retrieved tile clears the flag. Runs
// in the widget's thread through the queued links of setTileSource.
void GisMapGraphWidget::noteTileOutcome(bool failed)
{
    // A tile that came (from the server, a cache or an offline package) shows the map.
    m_bTileFailed = failed;
    updateNoTileNote();
}

// The note needs three things at once: the latest tile failed, a GIS map is shown, and no visible
// tile has a picture. A lost connection thus does not cover a map that is still partly drawn.
void GisMapGraphWidget::updateNoTileNote()
{
    bool anyShown = false;
    for (auto it = m_setTileItems.cbegin(); it != m_setTileItems.cend() && !anyShown; ++it)
        anyShown = it.key()->isVisible() && it.key()->hasPicture();
    if (!m_bTileFailed || m_nLocalMap != 0 || anyShown) {
        if (m_pNoTileNote)
            m_pNoTileNote->hide();
        return;
    }
    // Made when first needed, and as a child of the view instead of a scene item, so it keeps its
    // place and size while the map is moved or scaled.
    if (!m_pNoTileNote) {
        m_pNoTileNote = new QLabel(this);
        m_pNoTileNote->setObjectName(QStringLiteral("labelNoTileNote"));
        m_pNoTileNote->setWordWrap(true);
        m_pNoTileNote->setAlignment(Qt::AlignCenter);
        // Lets clicks and drags pass through to the map below.
        m_pNoTileNote->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pNoTileNote->setStyleSheet(QStringLiteral(
                "QLabel#labelNoTileNote { background: rgba(32, 36, 44, 200); color: #E6E8EB;"
                " border-radius: 6px; padding: 12px 18px; }"));
    }
    m_pNoTileNote->setText(noTileText(tileServerAddress()));
    placeNoTileNote();
    m_pNoTileNote->show();
    m_pNoTileNote->raise();
}

void GisMapGraphWidget::placeNoTileNote()
{
    if (!m_pNoTileNote)
        return;
    // Leaves 20 pixels on each side, within 200 to 520: a view 400 wide gives 360, one 800 wide
    // gives 520.
    const int width = qMin(520, qMax(200, this->width() - 40));
    // The width is fixed before adjustSize, because the height of a word-wrapped text follows from
    // it, and the position below uses that height.
    m_pNoTileNote->setFixedWidth(width);
    m_pNoTileNote->adjustSize();
    // At the top, centred: clear of the tool strip and of the cameras, which gather in the
    // middle of the map.
    m_pNoTileNote->move((this->width() - width) / 2,
                        qMax(0, qMin(kNoTileNoteTop, this->height() - m_pNoTileNote->height())));
}

void GisMapGraphWidget::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    placeNoTileNote();
}

void GisMapGraphWidget::changeEvent(QEvent *event)
{
    QGraphicsView::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_pNoTileNote) {
        // The label holds finished text, so it is composed anew; another language may need more
        // lines, so it is also placed again.
        m_pNoTileNote->setText(noTileText(tileServerAddress()));
        placeNoTileNote();
    }
}

void GisMapGraphWidget::drawBackground(QPainter *painter, const QRectF &rect)
{
    Q_UNUSED(rect)
    if (!m_strMapPath.isEmpty() && QFileInfo::exists(m_strMapPath)) {
        if (m_nEditMode == 1 && !acceptDrops())
            setItemsMovable(false);
        const QPixmap picture(m_strMapPath);
        qDebug() << "GisMapGraphWidget::drawBackground mapPath " << m_strMapPath << " size "
                 << picture.size();
        // Draws the whole picture over the whole scene rectangle whichever part was asked for;
        // clipping limits the result.
        painter->drawPixmap(sceneRect(), picture, QRectF(0, 0, picture.width(), picture.height()));
    } else if (m_nLocalMap == 1) {
        // A picture map whose path is empty or whose file is gone: nothing is painted, and the
        // items are locked in place.
        setItemsMovable(false);
    } else {
        // Laying out tiles from the painting means that a scroll exposing new background also
        // fetches the tiles for it, without a scroll handler.
        doTileLayout();
        updateIpcDisplay();
    }
}

// Covers the visible area with tiles of the current level: tiles still in place stay, the others
// are moved to the gaps, and new ones are made only when none are left to move.
void GisMapGraphWidget::doTileLayout()
{
    if (!m_pTileSource) {
        qDebug() << "GisMapGraphWidget::doTileLayout() No MapTileSource to render";
        return;
    }
    // During a zoom preview the view is scaled while the level is still the former one; tiles
    // requested now would be dropped as soon as slotTimeout applies the new level.
    if (m_pZoomTimer && m_pZoomTimer->isActive()) {
        qDebug() << "GisMapGraphWidget::doTileLayout() warning timer is active";
        return;
    }
    const QPointF centre = mapToScene(QPoint(width() / 2, height() / 2));
    QPolygonF viewport;
    viewport << mapToScene(QPoint(0, 0)) << mapToScene(QPoint(0, height()))
             << mapToScene(QPoint(width(), height())) << mapToScene(QPoint(width(), 0));
    const QRectF bounding = viewport.boundingRect();
    // Tiles are kept within twice the visible width and height, so that a short scroll back finds
    // them loaded.
    QRectF enlarged(0, 0, bounding.width() * 2, bounding.height() * 2);
    enlarged.moveCenter(bounding.center());

    QList<MapTileGraphicsObject *> free;
    QSet<QPointF> occupied;
    for (auto it = m_setTileItems.cbegin(); it != m_setTileItems.cend(); ++it) {
        MapTileGraphicsObject *tile = it.key();
        // A tile's position is its centre. After a level change setZoomLevel has hidden all tiles,
        // so every one fails this test and becomes free.
        if (tile->isVisible() && enlarged.contains(tile->pos())) {
            occupied.insert(tile->pos());
        } else {
            free << tile;
            tile->setVisible(false);
        }
    }
    const int side = m_pTileSource->tileSide();
    const quint32 perRow = quint32(std::sqrt(double(m_pTileSource->tileCountAt(m_nZoomLevel))));
    // The longer side decides, plus a margin of three. A 1000 x 600 view with 256-pixel tiles
    // gives int(3.9) + 3 = 6; around x = 5000, in column 19, that means columns 16 to 21. The
    // bounds below cut the range at the map's edges.
    const int perSide = int(qMax(bounding.height() / side, bounding.width() / side)) + 3;
    const quint32 xFrom = quint32(qMax(0, int(centre.x() / side) - perSide / 2));
    const quint32 yFrom = quint32(qMax(0, int(centre.y() / side) - perSide / 2));
    const quint32 xTo = qMin(perRow, xFrom + quint32(perSide));
    const quint32 yTo = qMin(perRow, yFrom + quint32(perSide));
    for (quint32 x = xFrom; x < xTo; ++x) {
        for (quint32 y = yFrom; y < yTo; ++y) {
            // Centre of the tile: column 2 with side 256 gives 2 * 256 + 128 = 640. The occupied
            // set is searched by position, so a tile must be placed with exactly this formula to
            // be found again.
            const QPointF position(double(x) * side + side / 2, double(y) * side + side / 2);
            if (occupied.contains(position))
                continue;
            if (free.isEmpty()) {
                auto *tile = new MapTileGraphicsObject(quint16(side));
                tile->setSource(m_pTileSource);
                m_setTileItems.insert(tile, true);
                scene()->addItem(tile);
                // The tiles' zoom signals lead to the delayed, previewed zoom, not to the
                // immediate step of slotZoomIn and slotZoomOut.
                connect(tile, &MapTileGraphicsObject::zoomIn, this,
                        &GisMapGraphWidget::slotZoomInGisMap);
                connect(tile, &MapTileGraphicsObject::zoomOut, this,
                        &GisMapGraphWidget::slotZoomOutGisMap);
                free << tile;
            }
            MapTileGraphicsObject *tile = free.takeFirst();
            if (tile->pos() != position)
                tile->setPos(position);
            if (!tile->isVisible())
                tile->setVisible(true);
            tile->showTile(x, y, m_nZoomLevel);
        }
    }
    // Up to two spare tiles stay hidden for the next layout; of nine free ones seven are deleted.
    // Each leaves the pool before its deletion, as other methods walk the pool and use its
    // pointers.
    while (free.size() > 2) {
        MapTileGraphicsObject *tile = free.takeFirst();
        m_setTileItems.remove(tile);
        scene()->removeItem(tile);
        delete tile;
    }
}

// ---- zoom ---------------------------------------------------------------------------------

void GisMapGraphWidget::scaleView(double factor)
{
    // Width of a unit square after the intended step, that is the resulting overall scale. A step
    // that would leave 0.07 to 100 is refused whole.
    const double w = transform().scale(factor, factor).mapRect(QRectF(0, 0, 1, 1)).width();
    if (w < 0.07 || w > 100)
        return;
    // Tests the percent before the step, so a last step may end beyond the limit, while the way
    // back always stays open.
    if ((m_dScalePercent < kMinScalePercent && factor < 1) ||
        (m_dScalePercent > kMaxScalePercent && factor > 1))
        return;
    scale(factor, factor);
    m_dScalePercent *= factor;
    emit scaled(m_dScalePercent);
}

void GisMapGraphWidget::slotZoomIn()
{
    if (m_nLocalMap == 1)
        scaleView(kZoomInFactor);
    else
        zoomStep(true, 0);
}

void GisMapGraphWidget::slotZoomOut()
{
    // Buttons change a GIS map by one level at once, keeping the view's centre; only zooms from
    // the tiles go through the timer.
    if (m_nLocalMap == 1)
        scaleView(kZoomOutFactor);
    else
        zoomStep(false, 0);
}

void GisMapGraphWidget::wheelEvent(QWheelEvent *event)
{
    // Interaction is switched together with dragging in setMapDragEnabled.
    if (!m_bInteraction)
        return;
    if (m_nLocalMap == 1) {
        if (QFileInfo::exists(m_strMapPath)) {
            // A usual wheel notch is 120, giving a factor of 2^0.5, about 1.41; two notches double
            // the picture and two backwards halve it.
            scaleView(std::pow(2.0, event->angleDelta().y() / 240.0));
            QGraphicsView::wheelEvent(event);
        } else {
            qDebug() << "GisMapGraphWidget::wheelEvent failed, file not exist" << m_strMapPath;
        }
        return;
    }
    if (m_pTileSource)
        QGraphicsView::wheelEvent(event);
}

void GisMapGraphWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_bInteraction)
        QGraphicsView::mouseDoubleClickEvent(event);
}

// Counts a wanted level and restarts the timer, so quick steps are gathered: three of them preview
// a scale of 8 and are applied as one change by +3.
void GisMapGraphWidget::slotZoomInGisMap()
{
    // The limit is checked against the level including pending steps; with level 10 and +2
    // pending, 12 is compared.
    if (m_pTileSource && m_nZoomLevel + m_nZoomLevelChange >= m_pTileSource->highestZoom())
        return;
    ++m_nZoomLevelChange;
    m_pZoomTimer->start(kZoomDelayMs);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    scaleView(2);
}

void GisMapGraphWidget::slotZoomOutGisMap()
{
    if (m_pTileSource && m_pTileSource->lowestZoom() >= m_nZoomLevel + m_nZoomLevelChange)
        return;
    --m_nZoomLevelChange;
    m_pZoomTimer->start(kZoomDelayMs);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    scaleView(0.5);
}

void GisMapGraphWidget::slotTimeout()
{
    qDebug() << "GisMapGraphWidget::slotTimeout start req tiles m_zoomLevelChange:"
             << m_nZoomLevelChange << "m_zoomLevel:" << m_nZoomLevel;
    // A QTimer repeats unless told otherwise, and doTileLayout does nothing while it is active, so
    // the new level would get no tiles.
    m_pZoomTimer->stop();
    reset();
    // The preview scaling is undone here; the percent counts again from the applied level,
    // so the next tile zoom is previewed as well.
    m_dScalePercent = 100.0;
    QMap<int, QPointF> cameras;
    QMap<int, QPointF> subMaps;
    // Must come before setZoomLevel: positions can be read correctly only with the level they were
    // placed for.
    getAllGisItemll(cameras, subMaps);
    // Bounded before the cast, as -1 would wrap to 255 in a quint8; setZoomLevel then narrows it
    // to the source's range. Anchor 1 keeps the place under the cursor.
    setZoomLevel(quint8(qBound(0, m_nZoomLevel + m_nZoomLevelChange, 255)), 1);
    m_nZoomLevelChange = 0;
    setAllGisItemll(cameras, subMaps, m_nZoomLevel);
}

void GisMapGraphWidget::zoomStep(bool in, int anchor)
{
    if (!m_pTileSource)
        return;
    // With both limits tested here, the one-level step below stays in the source's range and
    // cannot wrap.
    if (in && m_nZoomLevel >= m_pTileSource->highestZoom())
        return;
    if (!in && m_pTileSource->lowestZoom() >= m_nZoomLevel)
        return;
    QMap<int, QPointF> cameras;
    QMap<int, QPointF> subMaps;
    getAllGisItemll(cameras, subMaps);
    setZoomLevel(quint8(in ? m_nZoomLevel + 1 : m_nZoomLevel - 1), anchor);
    setAllGisItemll(cameras, subMaps, m_nZoomLevel);
}

// Applies a level and scrolls so that a place stays put: the one under the cursor for anchor 1,
// otherwise the view's centre. Item positions are left to the caller, who collects them before and
// sets them after.
void GisMapGraphWidget::setZoomLevel(quint8 zoom, int anchor)
{
    if (!m_pTileSource) {
        qDebug() << "GisMapGraphWidget::setZoomLevel m_pTileSource null";
        return;
    }
    // Everything up to the offset is measured with the former level and rectangle, and is lost
    // once the level changes.
    const QPointF centreScene = viewCentreScene();
    const QPointF centreGeo = m_pTileSource->sceneToLonLat(centreScene, m_nZoomLevel);
    const QPointF cursorScene = mapToScene(mapFromGlobal(QCursor::pos()));
    const QRectF oldRect = sceneRect();
    // The cursor's place as a share of the map's width, which holds at every level; an empty
    // rectangle gives 0 instead of a division by zero.
    const float rx = oldRect.width() > 0 ? float(cursorScene.x() / oldRect.width()) : 0.f;
    const float ry = oldRect.height() > 0 ? float(cursorScene.y() / oldRect.height()) : 0.f;
    const QPointF offset = cursorScene - centreScene;

    m_nZoomLevel = qBound(m_pTileSource->lowestZoom(), zoom, m_pTileSource->highestZoom());
    // Hidden tiles count as free in doTileLayout and are given new places and pictures of the new
    // level.
    for (auto it = m_setTileItems.cbegin(); it != m_setTileItems.cend(); ++it)
        it.key()->setVisible(false);
    updateSceneRect();
    const QRectF newRect = sceneRect();
    // Example: a 2048-wide map with the cursor at 512 and the centre at 612 has the share 0.25 and
    // the offset -100. At 4096 the cursor's place is 1024, so the centre becomes 1124 and the
    // cursor still points at it.
    if (anchor == 1)
        centerOn(newRect.width() * double(rx) - offset.x(),
                 newRect.height() * double(ry) - offset.y());
    else
        centerOn(m_pTileSource->lonLatToScene(centreGeo, m_nZoomLevel));
    emit zoomLevelChanged(m_nZoomLevel);
}

void GisMapGraphWidget::reset()
{
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    const QTransform t = transform();
    // Sets both scale factors to 1 and keeps the other elements, which ends a zoom preview or a
    // picture's fit.
    setTransform(QTransform(1, t.m12(), t.m13(), t.m21(), 1, t.m23(), t.dx(), t.dy(), t.m33()));
}

void GisMapGraphWidget::setCenterAndZoom(QPointF lonLat, int zoom)
{
    QMap<int, QPointF> cameras;
    QMap<int, QPointF> subMaps;
    getAllGisItemll(cameras, subMaps);
    setZoomLevel(quint8(qBound(0, zoom, 255)), 0);
    // Replaces the centre that setZoomLevel has just kept. It uses the stored level, which may
    // have been narrowed from the requested one.
    if (m_pTileSource)
        centerOn(m_pTileSource->lonLatToScene(lonLat, m_nZoomLevel));
    setAllGisItemll(cameras, subMaps, m_nZoomLevel);
}

QPointF GisMapGraphWidget::getCenterPoint(int &zoom)
{
    // The level is filled in even without a source; the returned point is then null.
    zoom = m_nZoomLevel;
    if (!m_pTileSource)
        return QPointF();
    return m_pTileSource->sceneToLonLat(viewCentreScene(), m_nZoomLevel);
}

QPointF GisMapGraphWidget::getViewCenterLonLat()
{
    int zoom = 0;
    return getCenterPoint(zoom);
}

void GisMapGraphWidget::saveGisView()
{
    // Keeps centre and level together for setGisMapInfo. Both are read from the current view, so
    // this has to run while the GIS map is still displayed.
    m_objSavedCenter = getCenterPoint(m_nSavedZoom);
}

QPointF GisMapGraphWidget::geoToScene(QPointF lonLat) const
{
    if (!m_pTileSource)
        return QPointF(0, 0);
    return m_pTileSource->lonLatToScene(lonLat, m_nZoomLevel);
}

// Finds the highest level at which the two points still fit along one axis. With room for 800
// pixels and distances of 300, 600 and 1200 at levels 6, 7 and 8, the answer is 7. Identical
// points have distance 0 and give the highest level.
int GisMapGraphWidget::getFitZoomLevel(QPointF lonLat1, QPointF lonLat2, bool horizontal)
{
    if (!m_pTileSource)
        return kDefaultZoom;
    const int lowest = m_pTileSource->lowestZoom();
    const int highest = m_pTileSource->highestZoom();
    auto distance = [&](int z) {
        const QPointF a = m_pTileSource->lonLatToScene(lonLat1, quint8(z));
        const QPointF b = m_pTileSource->lonLatToScene(lonLat2, quint8(z));
        return qint64(horizontal ? qAbs(a.x() - b.x()) : qAbs(a.y() - b.y()));
    };
    // Keeps 60 pixels of the view free, so that the points do not end up on its edges.
    const qint64 room = (horizontal ? width() : height()) - 60;
    for (int z = lowest; z <= highest; ++z) {
        const qint64 d = distance(z);
        // At the highest level the level itself is used again, so the source is not asked for one
        // it does not have.
        const qint64 next = distance(z == highest ? z : z + 1);
        // Even the lowest level is too wide for the view: nothing smaller exists, so it is taken.
        if (z == lowest && d >= room)
            return z;
        if (z == highest) {
            if (room >= d)
                return z;
        } else if (room >= d && room < next) {
            return z;
        }
    }
    return kDefaultZoom;
}

void GisMapGraphWidget::setMapDragEnabled(bool enabled)
{
    m_nDrag = enabled ? 1 : 0;
    setDragMode(enabled ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
    // Also gates the wheel and double clicks, so a map with dragging off cannot be zoomed with the
    // wheel either.
    m_bInteraction = enabled;
}

void GisMapGraphWidget::saveTileExpiry()
{
    if (m_pTileSource)
        m_pTileSource->saveExpiryTable();
}
