#include "gis/tiles/OSMTileSource.h"

#include "gis/tiles/TileNetworkAccess.h"
#include "gis/tiles/TileServerSettings.h"

#include <cmath>
#include <QBuffer>
#include <QDebug>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

OSMTileSource::OSMTileSource(int tileKind, const QString &baseUrl)
    : m_nTileKind(tileKind)
    , m_strBaseUrl(baseUrl.isEmpty() ? TileServerSettings::current().baseUrl : baseUrl)
{
    setCachingMode(CachingMemoryAndDisk);
    while (m_strBaseUrl.endsWith(QLatin1Char('/')))
        m_strBaseUrl.chop(1);
}

OSMTileSource::~OSMTileSource()
{
    qDebug() << this << sourceName() << "Destructing";
    for (auto it = m_replyIds.cbegin(); it != m_replyIds.cend(); ++it) {
        disconnect(it.key(), nullptr, this, nullptr);
        it.key()->abort();
        it.key()->deleteLater();
    }
    m_replyIds.clear();
    m_pendingIds.clear();
}

QPointF OSMTileSource::lonLatToScene(const QPointF &lonLat, quint8 zoom) const
{
    const double world = double(tileSide()) * std::pow(2.0, zoom);
    const double x = (lonLat.x() + 180.0) * world / 360.0;
    const double lat = lonLat.y() * M_PI / 180.0;
    const double y = (1.0 - std::log(std::tan(lat * 0.5 + M_PI / 4.0)) / M_PI) * 0.5 * world;
    return QPointF(x, y);
}

QPointF OSMTileSource::sceneToLonLat(const QPointF &scenePoint, quint8 zoom) const
{
    const double world = double(tileSide()) * std::pow(2.0, zoom);
    const double lon = 360.0 / world * scenePoint.x() - 180.0;
    const double lat =
            std::atan(std::sinh((1.0 - 2.0 * scenePoint.y() / world) * M_PI)) * 180.0 / M_PI;
    return QPointF(lon, lat);
}

quint64 OSMTileSource::tileCountAt(quint8 zoom) const
{
    return quint64(std::pow(4.0, zoom));
}

quint8 OSMTileSource::lowestZoom(QPointF position) const
{
    Q_UNUSED(position)
    return 3;
}

quint8 OSMTileSource::highestZoom(QPointF position) const
{
    Q_UNUSED(position)
    return 18;
}

QString OSMTileSource::sourceName() const
{
    return m_nTileKind == OSMTiles ? QStringLiteral("OpenStreetMapTiles")
                                   : QStringLiteral("Unknown Tiles");
}

namespace {
// Reads a downloaded tile picture and names its format ("png", "jpeg", ...).
bool osmReadTilePicture(const QByteArray &bytes, QImage &image, QByteArray &format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    format = reader.format();
    return reader.read(&image);
}
} // namespace

QString OSMTileSource::fileExtension() const
{
    return m_nTileKind == OSMTiles ? QStringLiteral("png") : QStringLiteral("jpg");
}

void OSMTileSource::fetchTile(quint32 x, quint32 y, quint8 z)
{
    m_nCurrentZoom = z;
    TileNetworkAccess *net = TileNetworkAccess::instanceForCurrentThread();
    const QString base = m_nTileKind == OSMTiles ? m_strBaseUrl : QString();
    const QString pattern = m_nTileKind == OSMTiles ? QStringLiteral("/%1/%2/%3.png") : QString();
    const QString id = makeCacheId(x, y, z);
    if (m_pendingIds.contains(id))
        return;
    m_pendingIds.insert(id);
    const QString path = pattern.isEmpty() ? QString() : pattern.arg(z).arg(x).arg(y);
    QNetworkRequest request(QUrl(base + path, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = net->get(request);
    m_replyIds.insert(reply, id);
    connect(reply, &QNetworkReply::finished, this, &OSMTileSource::handleNetworkRequestFinished);
    qDebug() << "OSMTileSource::fetchTile() z:" << z;
}

void OSMTileSource::handleNetworkRequestFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        qWarning() << "QNetworkReply cast failure";
        return;
    }
    reply->deleteLater();
    if (!m_replyIds.contains(reply)) {
        qWarning() << "Unknown QNetworkReply";
        return;
    }
    const QString id = m_replyIds.take(reply);
    m_pendingIds.remove(id);
    quint32 x = 0;
    quint32 y = 0;
    quint8 z = 0;
    if (!parseCacheId(id, x, y, z)) {
        qWarning() << "Failed to convert cacheID" << id << "back to xyz";
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "Network Error:" << reply->errorString();
        emit tileFailed(x, y, z);
        return;
    }
    if (int(z) != m_nCurrentZoom) {
        qDebug() << "OSMTileSource::handleNetworkRequestFinished() outtime data" << z
                 << m_nCurrentZoom;
        abortOtherZoomLevels();
        return;
    }
    const QByteArray bytes = reply->readAll();
    auto image = std::make_unique<QImage>();
    QByteArray format;
    if (!osmReadTilePicture(bytes, *image, format)) {
        qWarning() << "Failed to make QImage from network bytes";
        emit tileFailed(x, y, z);
        return;
    }
    // The server's cache headers are not followed: a tile is kept for 30 days. A picture in
    // the cache's own format goes to the disk as it came.
    const bool cacheFormat = format == fileExtension().toLatin1();
    deliverTile(x, y, z, std::move(image),
                QDateTime::currentDateTimeUtc().addDays(kDefaultExpiryDays),
                cacheFormat ? bytes : QByteArray());
}

void OSMTileSource::abortOtherZoomLevels()
{
    // Downloads of a zoom level the view has left are of no use now; aborting them frees the
    // connections for the current level, and forgetting them lets the tiles be asked for
    // again when the operator comes back to that level.
    QList<QNetworkReply *> stale;
    for (auto it = m_replyIds.cbegin(); it != m_replyIds.cend(); ++it) {
        quint32 x = 0;
        quint32 y = 0;
        quint8 z = 0;
        if (parseCacheId(it.value(), x, y, z) && int(z) != m_nCurrentZoom)
            stale << it.key();
    }
    for (QNetworkReply *reply : stale) {
        const QString id = m_replyIds.take(reply);
        m_pendingIds.remove(id);
        disconnect(reply, &QNetworkReply::finished, this,
                   &OSMTileSource::handleNetworkRequestFinished);
        qDebug() << "OSMTileSource::handleNetworkRequestFinished() abort outtime data" << id
                 << m_nCurrentZoom;
        reply->abort();
        reply->deleteLater();
    }
}
