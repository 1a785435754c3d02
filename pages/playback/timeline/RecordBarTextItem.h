#pragma once

#include <QGraphicsSimpleTextItem>

// The channel-name label of a record bar: white 12 px text on the label colour, kept at x = 15
// of its bar's rectangle. The bar adds it to the scene itself (not as a child), so it stays at
// the left edge while the bars scroll.
class RecordBarTextItem : public QGraphicsSimpleTextItem
{
public:
    explicit RecordBarTextItem(QGraphicsItem *parent = nullptr);

    void setTextInRect(const QString &text, const QRectF &rect);
    void setTopOfRect(const QRectF &rect);
    void setTextBrushColor(const QColor &color);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
