/*
 * Places and draws a row's label at a fixed x, either centred in the bar or at its top, over a
 * filled background of its own.
 */
#include "pages/playback/timeline/RecordBarTextItem.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

RecordBarTextItem::RecordBarTextItem(QGraphicsItem *parent)
    : QGraphicsSimpleTextItem(parent)
{
}

void RecordBarTextItem::setTextInRect(const QString &text, const QRectF &rect)
{
    QFont labelFont = scene() ? scene()->font() : font();
    labelFont.setPixelSize(12);
    setFont(labelFont);
    // Font and text are set before the height is measured, as boundingRect depends on both. A text
    // 14 high in a bar of 20 starts 3 pixels down. The brush goes back to white, so a colour from
    // setTextBrushColor has to be set again afterwards.
    setText(text);
    setBrush(QBrush(Qt::white, Qt::SolidPattern));
    const qreal h = boundingRect().height();
    setPos(15.0, rect.y() + (rect.height() - h) * 0.5);
}

void RecordBarTextItem::setTopOfRect(const QRectF &rect)
{
    setPos(15.0, rect.y());
}

void RecordBarTextItem::setTextBrushColor(const QColor &color)
{
    setBrush(QBrush(color, Qt::SolidPattern));
}

void RecordBarTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                              QWidget *widget)
{
    painter->fillRect(option->rect, QColor(QStringLiteral("#303035")));
    QGraphicsSimpleTextItem::paint(painter, option, widget);
}
