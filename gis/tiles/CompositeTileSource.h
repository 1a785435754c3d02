#pragma once

#include "gis/tiles/MapTileSource.h"

#include <map>
#include <memory>
#include <QHash>
#include <QList>
#include <QRecursiveMutex>
#include <QSharedPointer>

class QThread;

// Several tile sources stacked as layers, answered as one tile drawn from theirs (bottom
// layer first, each with its opacity; one layer alone is drawn at full opacity). Every layer
// runs in a thread of its own that the composite starts; the composite keeps no cache, its
// layers do. Conversions and tile geometry are those of the first layer.
class CompositeTileSource : public MapTileSource
{
    Q_OBJECT
public:
    static constexpr int kLayerThreadWaitMs = 10000;

    CompositeTileSource();
    ~CompositeTileSource() override;

    /// Adds a layer at the bottom and starts its thread (call before moving the composite).
    void appendSource(const QSharedPointer<MapTileSource> &source, qreal opacity);
    int layerCount() const;
    QSharedPointer<MapTileSource> layer(int index) const;
    void setLayerEnabled(int index, bool enabled);

    QPointF lonLatToScene(const QPointF &lonLat, quint8 zoom) const override;
    QPointF sceneToLonLat(const QPointF &scenePoint, quint8 zoom) const override;
    quint64 tileCountAt(quint8 zoom) const override;
    quint16 tileSide() const override;
    quint8 lowestZoom(QPointF position = QPointF()) const override;
    quint8 highestZoom(QPointF position = QPointF()) const override;
    QString sourceName() const override { return QStringLiteral("Composite Tile Source"); }
    QString fileExtension() const override { return QStringLiteral(".jpg"); }
    void saveExpiryTable() override;

    /// Tiles asked for and not composed yet.
    int pendingCount() const;

signals:
    void sourcesChanged();
    void sourceAdded(int index);
    void sourceRemoved(int index);
    void sourcesReordered();

protected:
    void fetchTile(quint32 x, quint32 y, quint8 z) override;

private slots:
    void handleTileRetrieved(quint32 x, quint32 y, quint8 z);
    void handleTileFailed(quint32 x, quint32 y, quint8 z);
    void clearPendingTiles();

private:
    using LayerTiles = std::map<int, std::unique_ptr<QImage>>;

    mutable QRecursiveMutex m_layersLock;
    QList<QSharedPointer<MapTileSource>> m_sources;
    QList<qreal> m_opacities;
    QList<bool> m_enabled;
    // The layers' threads, owned: deleted once they have ended.
    QList<QThread *> m_layerThreads;
    QHash<QString, std::shared_ptr<LayerTiles>> m_pendingTiles;
};
