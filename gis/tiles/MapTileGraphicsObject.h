#pragma once

#include <memory>
#include <QGraphicsObject>
#include <QPixmap>
#include <QPointF>
#include <QSharedPointer>

class MapTileSource;

// One map tile on the GIS map view's scene: a square centred on its position that asks its
// source for its key's tile, shows it when it arrives (light grey until then), asks again when
// the source invalidates its tiles, and turns a double click or a wheel turn into a zoom
// request.
class MapTileGraphicsObject : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit MapTileGraphicsObject(quint16 side = 256);
    ~MapTileGraphicsObject() override;

    void showTile(quint32 x, quint32 y, quint8 z, bool force = false);
    void setSource(const QSharedPointer<MapTileSource> &source);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    bool hasPicture() const { return m_pPicture != nullptr; }
    bool isAwaiting() const { return m_bAwaiting; }
    bool hasKey() const { return m_bHasKey; }
    quint32 tileX() const { return m_nX; }
    quint32 tileY() const { return m_nY; }
    quint8 tileZoom() const { return m_nZ; }
    /// The shown tile (null before one arrived).
    const QPixmap *picture() const { return m_pPicture.get(); }

signals:
    void tileRequested(quint32 x, quint32 y, quint8 z);
    void zoomIn();
    void zoomOut();

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private slots:
    void handleTileRetrieved(quint32 x, quint32 y, quint8 z);
    void handleTileInvalidation();

private:
    quint16 m_nSide;
    std::unique_ptr<QPixmap> m_pPicture;
    quint32 m_nX = 0;
    quint32 m_nY = 0;
    quint8 m_nZ = 0;
    bool m_bHasKey = false;
    bool m_bAwaiting = false;
    QSharedPointer<MapTileSource> m_pSource;
};

// Hash of scene points for the view's sets of tile positions: the text of the coordinates at
// six significant digits, so points that compare equal (within 1e-12) hash alike.
uint qHash(const QPointF &point, uint seed = 0);
