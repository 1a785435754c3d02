#pragma once

#include <QGraphicsRectItem>
#include <QList>
#include <QObject>
#include <QVector>

class RecordPixmapItem;

// The check column at the left of the timeline rows: an invisible rectangle holding one
// check box per record row. Its owner adds it to the scene at the origin, so its coordinates
// are scene coordinates. Boxes are pooled: created once, then used, reset and hidden.
class ToolBarRect : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    explicit ToolBarRect(QGraphicsItem *parent = nullptr);

    void createRowItems(int count);
    void addRowItem(const QString &uid, int state, int maxRows, int rowHeight);
    void clearRowItems();
    void uncheckAll();
    QVector<QString> getCheckedUids() const;
    void removeRowItem(const QString &uid);
    void removeRowItemAndRelayout(const QString &uid);
    void layoutRowItems();
    void checkRowItem(const QString &uid);
    void setAllActiveStates(int state);

    const QList<RecordPixmapItem *> &shownItems() const { return m_listShown; }
    const QList<RecordPixmapItem *> &poolItems() const { return m_listPool; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void selectRecordUid(QString uid, bool checked);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    RecordPixmapItem *takeFreeRowItem();

    QList<RecordPixmapItem *> m_listShown;
    QList<RecordPixmapItem *> m_listPool; ///< child items of the rectangle
    int m_nRowHeight = 0;
};
