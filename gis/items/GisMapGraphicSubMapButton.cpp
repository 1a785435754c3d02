#include "gis/items/GisMapGraphicSubMapButton.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

GisMapGraphicSubMapButton::GisMapGraphicSubMapButton(QGraphicsView *view, QPointF pos, int mapId,
                                                     const QString &name)
    : GisMapGraphButton(view, pos, mapId, name)
{
    connect(this, &GisMapGraphButton::signalPositionChanged, this,
            &GisMapGraphicSubMapButton::slotPositionChanged);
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
    if (!QPixmapCache::find(path, &picture)) {
        picture.load(path);
        QPixmapCache::insert(path, picture);
    }
    painter->drawPixmap(QRect(-32, -32, 64, 64), picture);
    if (!m_strName.isEmpty())
        painter->drawText(QRect(-32, 20, 64, 32), Qt::AlignCenter, m_strName);
}

void GisMapGraphicSubMapButton::slotPositionChanged(QPointF position)
{
    emit signalSubMapInfoChanged(m_nId, position);
}
