/*
 * Shows a sub-map as an icon on another map and keeps a separate label item in step with it. Every
 * move, visibility change or late entry into a scene passes through itemChange, which hands it on
 * to the label. The position signal of the base class is sent on again with the map id added.
 */
#include "gis/items/GisMapGraphicSubMapButton.h"

#include "gis/items/GisMapItemLabel.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

GisMapGraphicSubMapButton::GisMapGraphicSubMapButton(QGraphicsView *view, QPointF pos, int mapId,
                                                     const QString &name)
    : GisMapGraphButton(view, pos, mapId, name)
{
    // Above the cameras (and below the names): a camera or a group of cameras beside a map
    // never covers the way into that map.
    setZValue(4.25);
    connect(this, &GisMapGraphButton::signalPositionChanged, this,
            &GisMapGraphicSubMapButton::slotPositionChanged);
    if (!name.isEmpty()) {
        m_pNameLabel = new GisMapItemLabel(name, scene());
        m_pNameLabel->setAnchor(pos);
    }
}

// The label is not a child item, so deleting the button alone would leave it in the scene.
// removeItem gives its ownership back before the delete.
GisMapGraphicSubMapButton::~GisMapGraphicSubMapButton()
{
    if (!m_pNameLabel)
        return;
    if (m_pNameLabel->scene())
        m_pNameLabel->scene()->removeItem(m_pNameLabel);
    delete m_pNameLabel;
    m_pNameLabel = nullptr;
}

QVariant GisMapGraphicSubMapButton::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Null for a nameless sub-map, and also until the constructor has made the label. Qt sends
    // ItemPositionHasChanged only to items with the ItemSendsGeometryChanges flag.
    if (m_pNameLabel) {
        if (change == ItemPositionHasChanged)
            m_pNameLabel->setAnchor(pos());
        else if (change == ItemVisibleHasChanged)
            m_pNameLabel->setVisible(isVisible());
        else if (change == ItemSceneHasChanged && scene() && !m_pNameLabel->scene())
            scene()->addItem(m_pNameLabel);
    }
    return GisMapGraphButton::itemChange(change, value);
}

QRectF GisMapGraphicSubMapButton::boundingRect() const
{
    return QRectF(-58, -58, 106, 106);
}

void GisMapGraphicSubMapButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                      QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setPen(QPen(Qt::black, 0));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    const QString path = QStringLiteral(":/images/default/map/map_map.png");
    QPixmap picture;
    // The cache may drop the picture at any time, so a miss loads and inserts it again.
    if (!QPixmapCache::find(path, &picture)) {
        picture.load(path);
        QPixmapCache::insert(path, picture);
    }
    painter->drawPixmap(QRect(-32, -32, 64, 64), picture);
}

void GisMapGraphicSubMapButton::slotPositionChanged(QPointF position)
{
    emit signalSubMapInfoChanged(m_nId, position);
}
