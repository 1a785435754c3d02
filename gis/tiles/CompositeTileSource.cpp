/*
 * Answers one tile request by asking the layers for the same tile and blending what comes back.
 * fetchTile opens an entry in m_pendingTiles and queues the request to each layer;
 * handleTileRetrieved collects the images by layer index and, once there are as many as layers,
 * paints them and hands the result to deliverTile. m_sources, m_opacities and m_enabled run in
 * parallel, so an index means the same layer in all three. One recursive mutex guards them and the
 * pending tiles, because methods holding it call others that lock it again.
 */
#include "gis/tiles/CompositeTileSource.h"

#include <QDebug>
#include <QPainter>
#include <QThread>

CompositeTileSource::CompositeTileSource()
{
    // With caching off, startTileRequest goes straight to fetchTile, and deliverTile publishes
    // without storing.
    setCachingMode(CachingOff);
}

CompositeTileSource::~CompositeTileSource()
{
    QMutexLocker lock(&m_layersLock);
    qDebug() << this << "destructing";
    clearPendingTiles();
    // Each layer is deleted in its own thread (its pointer's deleter is deleteLater), which
    // ends that thread.
    m_sources.clear();
    // A layer handed out by layer() may still be referenced elsewhere; its thread then keeps
    // running and the wait gives up after kLayerThreadWaitMs.
    for (QThread *thread : qAsConst(m_layerThreads)) {
        if (thread == QThread::currentThread())
            continue;
        if (thread->wait(kLayerThreadWaitMs)) {
            delete thread;
        } else {
            qWarning() << this << "layer thread did not end in time";
            // A QThread object must outlive its running thread, so its deletion is left to the
            // finished signal.
            connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        }
    }
    m_layerThreads.clear();
}

void CompositeTileSource::appendSource(const QSharedPointer<MapTileSource> &source, qreal opacity)
{
    QMutexLocker lock(&m_layersLock);
    if (source.isNull())
        return;
    auto *thread = new QThread;
    thread->start(QThread::InheritPriority);
    // Qt lets an object be moved only from the thread it lives in and only while it has no parent,
    // so both must hold for source here.
    source->moveToThread(thread);
    // Direct: quit is thread-safe, and the owner may be blocked waiting for the thread.
    connect(source.data(), &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
    // The new layer takes the highest index in all the lists and is therefore painted first,
    // beneath the others.
    m_layerThreads.append(thread);
    m_sources.append(source);
    m_opacities.append(opacity);
    m_enabled.append(true);
    connect(source.data(), &MapTileSource::tileRetrieved, this,
            &CompositeTileSource::handleTileRetrieved);
    connect(source.data(), &MapTileSource::tileFailed, this,
            &CompositeTileSource::handleTileFailed);
    emit sourceAdded(m_sources.size() - 1);
    emit sourcesChanged();
    // Tiles composed so far lack this layer, and a pending one now needs an image that was never
    // asked for, so whoever shows them has to request again.
    emit allTilesInvalidated();
}

int CompositeTileSource::layerCount() const
{
    QMutexLocker lock(&m_layersLock);
    return m_sources.size();
}

QSharedPointer<MapTileSource> CompositeTileSource::layer(int index) const
{
    QMutexLocker lock(&m_layersLock);
    // An index out of range gives a null pointer.
    return m_sources.value(index);
}

// The flag is read when a tile is composed, so pictures already delivered keep their look. An
// index out of range is ignored.
void CompositeTileSource::setLayerEnabled(int index, bool enabled)
{
    QMutexLocker lock(&m_layersLock);
    if (index >= 0 && index < m_enabled.size())
        m_enabled[index] = enabled;
}

QPointF CompositeTileSource::lonLatToScene(const QPointF &lonLat, quint8 zoom) const
{
    QMutexLocker lock(&m_layersLock);
    if (m_sources.isEmpty()) {
        qWarning() << "Composite tile source is empty --- results undefined";
        return QPointF(0, 0);
    }
    // The first layer speaks for all, so the others must share its projection and tile grid for
    // their images to line up.
    return m_sources.first()->lonLatToScene(lonLat, zoom);
}

QPointF CompositeTileSource::sceneToLonLat(const QPointF &scenePoint, quint8 zoom) const
{
    QMutexLocker lock(&m_layersLock);
    if (m_sources.isEmpty()) {
        qWarning() << "Composite tile source is empty --- results undefined";
        return QPointF(0, 0);
    }
    return m_sources.first()->sceneToLonLat(scenePoint, zoom);
}

quint64 CompositeTileSource::tileCountAt(quint8 zoom) const
{
    QMutexLocker lock(&m_layersLock);
    return m_sources.isEmpty() ? 1 : m_sources.first()->tileCountAt(zoom);
}

quint16 CompositeTileSource::tileSide() const
{
    QMutexLocker lock(&m_layersLock);
    return m_sources.isEmpty() ? 256 : m_sources.first()->tileSide();
}

// The zoom range is the overlap of the layers' ranges, disabled layers included: 2 to 18 and 5 to
// 16 give a lowest zoom of 5 and a highest of 16. Without layers the answers are 0 and 50.
quint8 CompositeTileSource::lowestZoom(QPointF position) const
{
    QMutexLocker lock(&m_layersLock);
    quint8 highest = 0;
    for (const QSharedPointer<MapTileSource> &source : m_sources)
        highest = qMax(highest, source->lowestZoom(position));
    return highest;
}

quint8 CompositeTileSource::highestZoom(QPointF position) const
{
    QMutexLocker lock(&m_layersLock);
    quint8 lowest = 50;
    for (const QSharedPointer<MapTileSource> &source : m_sources)
        lowest = qMin(lowest, source->highestZoom(position));
    return lowest;
}

void CompositeTileSource::saveExpiryTable()
{
    QList<QSharedPointer<MapTileSource>> sources;
    {
        // The list is copied so that the layers write their files without m_layersLock held; the
        // copied pointers keep them alive meanwhile.
        QMutexLocker lock(&m_layersLock);
        sources = m_sources;
    }
    for (const QSharedPointer<MapTileSource> &source : qAsConst(sources))
        source->saveExpiryTable();
}

int CompositeTileSource::pendingCount() const
{
    QMutexLocker lock(&m_layersLock);
    return m_pendingTiles.size();
}

void CompositeTileSource::fetchTile(quint32 x, quint32 y, quint8 z)
{
    QMutexLocker lock(&m_layersLock);
    if (m_sources.isEmpty()) {
        const int side = tileSide();
        auto image = std::make_unique<QImage>(side, side, QImage::Format_ARGB32_Premultiplied);
        image->fill(Qt::white);
        QPainter painter(image.get());
        painter.drawText(image->rect(), Qt::AlignCenter, QStringLiteral("Composite Source Empty"));
        // Painting has to end before the image is handed on, since the painter must not outlive
        // its device.
        painter.end();
        deliverTile(x, y, z, std::move(image), QDateTime());
        return;
    }
    // The entry is made before the layers are asked, because handleTileRetrieved drops an answer
    // that has none.
    const QString id = makeCacheId(x, y, z);
    auto it = m_pendingTiles.find(id);
    if (it == m_pendingTiles.end())
        m_pendingTiles.insert(id, std::make_shared<LayerTiles>());
    else
        it.value()->clear(); // asked again: collect anew
    for (const QSharedPointer<MapTileSource> &source : qAsConst(m_sources))
        source->queueTileRequest(x, y, z);
}

void CompositeTileSource::handleTileRetrieved(quint32 x, quint32 y, quint8 z)
{
    QMutexLocker lock(&m_layersLock);
    // The sender identifies the layer, so this slot works only when a layer's signal invokes it.
    auto *sender = qobject_cast<MapTileSource *>(QObject::sender());
    if (!sender) {
        qWarning() << this << "failed MapTileSource cast";
        return;
    }
    int index = -1;
    for (int i = 0; i < m_sources.size(); ++i) {
        if (m_sources.at(i).data() == sender) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        qWarning() << this << "received tile from unknown source...";
        return;
    }
    const QString id = makeCacheId(x, y, z);
    const auto pending = m_pendingTiles.constFind(id);
    if (pending == m_pendingTiles.cend()) {
        qWarning() << this << "received unknown tile" << x << y << z << "from" << sender;
        return;
    }
    // This takes the image out of the layer's store. If there is none, the entry stays pending.
    std::unique_ptr<QImage> tile = sender->getFinishedTile(x, y, z);
    if (!tile) {
        qWarning() << this << "received null tile" << x << y << z << "from" << sender;
        return;
    }
    // This copy of the shared pointer keeps the images alive after the entry is removed from the
    // hash below.
    const std::shared_ptr<LayerTiles> tiles = pending.value();
    if (tiles->count(index))
        return; // the layer answered twice: its first tile counts
    (*tiles)[index] = std::move(tile);
    // Disabled layers count too: with three layers, images from 0 and 2 are not enough until 1 has
    // answered.
    if (int(tiles->size()) < m_sources.size())
        return;

    m_pendingTiles.remove(id);
    if (m_sources.size() == 1 && m_enabled.value(0, true)) {
        // One layer shown as it is: its tile is the picture, nothing to blend.
        std::unique_ptr<QImage> only = std::move(tiles->begin()->second);
        deliverTile(x, y, z, std::move(only), QDateTime());
        return;
    }
    // A single disabled layer also comes this way and yields a fully transparent tile.
    const int side = tileSide();
    auto image = std::make_unique<QImage>(side, side, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    QPainter painter(image.get());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The map is sorted by index, so walking it backwards paints the highest index first. With
    // opacities 0.5 for layer 0 and 1.0 for layer 1, layer 1 goes down opaque and layer 0 covers
    // it at half strength.
    for (auto layer = tiles->rbegin(); layer != tiles->rend(); ++layer) {
        const int i = layer->first;
        qreal opacity = m_sources.size() == 1 ? 1.0 : m_opacities.value(i, 1.0);
        if (!m_enabled.value(i, true))
            opacity = 0.0;
        painter.setOpacity(opacity);
        painter.drawImage(0, 0, *layer->second);
    }
    painter.end();
    deliverTile(x, y, z, std::move(image), QDateTime());
}

void CompositeTileSource::handleTileFailed(quint32 x, quint32 y, quint8 z)
{
    // A layer that cannot give its tile leaves the tile uncomposed: it stays pending until it
    // is asked for again, and the requesters learn that it failed.
    bool pending = false;
    {
        // The inner block frees the lock before the signal goes out.
        QMutexLocker lock(&m_layersLock);
        pending = m_pendingTiles.contains(makeCacheId(x, y, z));
    }
    if (pending)
        emit tileFailed(x, y, z);
}

void CompositeTileSource::clearPendingTiles()
{
    // The destructor calls this with the lock already held. Answers that arrive after clearing are
    // treated as unknown tiles.
    QMutexLocker lock(&m_layersLock);
    m_pendingTiles.clear();
}
