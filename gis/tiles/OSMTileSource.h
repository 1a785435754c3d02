#pragma once

#include "gis/tiles/MapTileSource.h"

#include <QHash>
#include <QSet>
#include <QString>

class QNetworkReply;

// Tiles of the OpenStreetMap standard layout, downloaded from the configured tile server
// (TileServerSettings: "<base>/<z>/<x>/<y>.png") and kept in the memory and disk caches under
// the source name "OpenStreetMapTiles". Web-Mercator world of 2^z x 2^z tiles of 256 pixels,
// columns from longitude -180 eastwards, rows from the northern edge southwards.
//
// A download in flight is not started twice. When a reply of another zoom level than the
// latest request arrives, it is dropped and every download still running for a zoom level
// left behind is aborted and forgotten, so its tile can be asked for again later.
class OSMTileSource : public MapTileSource
{
    Q_OBJECT
public:
    enum TileKind { OSMTiles = 0 };

    /// baseUrl: the server ("https://host:port"); empty takes TileServerSettings::current().
    explicit OSMTileSource(int tileKind = OSMTiles, const QString &baseUrl = QString());
    ~OSMTileSource() override;

    QPointF lonLatToScene(const QPointF &lonLat, quint8 zoom) const override;
    QPointF sceneToLonLat(const QPointF &scenePoint, quint8 zoom) const override;
    quint64 tileCountAt(quint8 zoom) const override;
    quint16 tileSide() const override { return 256; }
    quint8 lowestZoom(QPointF position = QPointF()) const override;
    quint8 highestZoom(QPointF position = QPointF()) const override;
    QString sourceName() const override;
    QString fileExtension() const override;

    QString baseUrl() const { return m_strBaseUrl; }
    /// Downloads in flight (their thread only).
    int pendingCount() const { return m_pendingIds.size(); }

protected:
    void fetchTile(quint32 x, quint32 y, quint8 z) override;

private slots:
    void handleNetworkRequestFinished();

private:
    void abortOtherZoomLevels();

    int m_nTileKind;
    QString m_strBaseUrl;
    QSet<QString> m_pendingIds;
    QHash<QNetworkReply *, QString> m_replyIds;
    int m_nCurrentZoom = -1;
};
