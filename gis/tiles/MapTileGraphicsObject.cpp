/*
 * Shows one tile of a source in a graphics scene and keeps it current. showTile stores the key,
 * drops the old picture and queues a request; handleTileRetrieved picks the matching answer out of
 * the source's signals and turns it into a pixmap. A new source or an invalidation repeats the
 * request for the stored key. m_bAwaiting is true only between a request and its answer.
 */
#include "gis/tiles/MapTileGraphicsObject.h"

#include "gis/tiles/MapTileSource.h"

#include <QDebug>
#include <QGraphicsSceneWheelEvent>
#include <QHash>
#include <QPainter>

MapTileGraphicsObject::MapTileGraphicsObject(quint16 side)
    : m_nSide(side)
{
    // Items at the default z value of 0 are drawn above the tiles.
    setZValue(-1);
}

MapTileGraphicsObject::~MapTileGraphicsObject() = default;

QRectF MapTileGraphicsObject::boundingRect() const
{
    // With a side of 256 this spans -128 to 128 on both axes, so the item's position is the tile's
    // centre.
    return QRectF(-m_nSide / 2.0, -m_nSide / 2.0, m_nSide, m_nSide);
}

void MapTileGraphicsObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                  QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (m_pPicture) {
        painter->drawPixmap(boundingRect().toRect(), *m_pPicture);
    } else {
        const QColor grey(220, 220, 220);
        painter->setPen(grey);
        painter->setBrush(grey);
        painter->drawRect(boundingRect());
    }
}

void MapTileGraphicsObject::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    emit zoomIn();
    event->accept();
}

void MapTileGraphicsObject::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (event->delta() > 0)
        emit zoomIn();
    else
        emit zoomOut();
    event->accept();
}

void MapTileGraphicsObject::showTile(quint32 x, quint32 y, quint8 z, bool force)
{
    // The same key is not requested twice unless forced, which a change of source or an
    // invalidation needs.
    if (m_bHasKey && !force && x == m_nX && y == m_nY && z == m_nZ)
        return;
    m_pPicture.reset();
    m_nX = x;
    m_nY = y;
    m_nZ = z;
    m_bHasKey = true;
    update();
    // Without a source the key is still kept, and setSource requests it later.
    if (!m_pSource)
        return;
    // The connection is made before the request so the answer cannot be missed, and
    // UniqueConnection keeps repeated calls from doubling it.
    connect(m_pSource.data(), &MapTileSource::tileRetrieved, this,
            &MapTileGraphicsObject::handleTileRetrieved, Qt::UniqueConnection);
    m_bAwaiting = true;
    m_pSource->queueTileRequest(x, y, z);
}

void MapTileGraphicsObject::handleTileRetrieved(quint32 x, quint32 y, quint8 z)
{
    // The source announces tiles for other items as well, so only the awaited key passes.
    if (!m_bAwaiting || x != m_nX || y != m_nY || z != m_nZ)
        return;
    m_bAwaiting = false;
    if (!m_pSource)
        return;
    std::unique_ptr<QImage> image = m_pSource->getFinishedTile(x, y, z);
    if (!image) {
        qWarning() << "Failed to get tile" << x << y << z << "from MapTileSource";
        return;
    }
    if (m_pPicture)
        qWarning() << "Tile should be null, but isn't";
    m_pPicture = std::make_unique<QPixmap>(QPixmap::fromImage(*image));
    update();
    // Once the picture is there, other tiles' arrivals need not wake this item; the next showTile
    // connects again.
    disconnect(m_pSource.data(), &MapTileSource::tileRetrieved, this,
               &MapTileGraphicsObject::handleTileRetrieved);
}

void MapTileGraphicsObject::setSource(const QSharedPointer<MapTileSource> &source)
{
    if (m_pSource) {
        disconnect(m_pSource.data(), &MapTileSource::tileRetrieved, this,
                   &MapTileGraphicsObject::handleTileRetrieved);
        disconnect(m_pSource.data(), &MapTileSource::allTilesInvalidated, this,
                   &MapTileGraphicsObject::handleTileInvalidation);
    }
    m_pSource = source;
    m_bAwaiting = false;
    if (m_pSource)
        connect(m_pSource.data(), &MapTileSource::allTilesInvalidated, this,
                &MapTileGraphicsObject::handleTileInvalidation);
    if (m_bHasKey)
        showTile(m_nX, m_nY, m_nZ, true);
}

void MapTileGraphicsObject::handleTileInvalidation()
{
    if (m_bHasKey)
        showTile(m_nX, m_nY, m_nZ, true);
}

uint qHash(const QPointF &point, uint seed)
{
    // Six significant digits turn both (128.0000001, 64) and (128, 64) into "128,64".
    const QString text = QString::number(point.x(), 'g', 6) + QLatin1Char(',') +
            QString::number(point.y(), 'g', 6);
    return qHash(text, seed);
}
