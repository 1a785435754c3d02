/*
 * Manages the check boxes beside the timeline rows with a pool and a list of those in use.
 * createRowItems has to fill the pool first; addRowItem then takes a free box for a row, and
 * removing or clearing resets and hides it for reuse. Clicks are matched to a box here, and the
 * boxes' signals are passed on as this item's own.
 */
#include "pages/playback/timeline/ToolBarRect.h"

#include "pages/playback/timeline/RecordPixmapItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ToolBarRect::ToolBarRect(QGraphicsItem *parent)
    : QObject(nullptr)
    , QGraphicsRectItem(parent)
{
}

// Each box is a child of this rectangle and is deleted with it. Calling this again enlarges the
// pool.
void ToolBarRect::createRowItems(int count)
{
    for (int i = 0; i < count; ++i) {
        auto *item = new RecordPixmapItem(this);
        item->hide();
        m_listPool.append(item);
        connect(item, &RecordPixmapItem::selectRecordUid, this, &ToolBarRect::selectRecordUid);
    }
}

RecordPixmapItem *ToolBarRect::takeFreeRowItem()
{
    // Both tests matter: hiding this rectangle makes its children invisible as well, and only the
    // uid then tells a box in use from a free one.
    for (RecordPixmapItem *item : qAsConst(m_listPool))
        if (!item->isVisible() && item->getRecordUid().trimmed().isEmpty())
            return item;
    return nullptr;
}

// Adds nothing, without telling the caller, when maxRows is reached or the pool has no free box.
void ToolBarRect::addRowItem(const QString &uid, int state, int maxRows, int rowHeight)
{
    if (m_listShown.size() >= maxRows)
        return;
    RecordPixmapItem *item = takeFreeRowItem();
    if (!item)
        return;
    m_nRowHeight = rowHeight;
    item->setActiveState(state);
    // One pixel separates the rows: with a row height of 13 the third box lies at 2 * 14 = 28. The
    // height is remembered so that layoutRowItems can repeat the calculation.
    item->setPos(0, m_listShown.size() * (rowHeight + 1));
    item->setRecordUid(uid);
    item->show();
    m_listShown.append(item);
}

void ToolBarRect::clearRowItems()
{
    for (RecordPixmapItem *item : qAsConst(m_listShown)) {
        item->resetItem();
        item->hide();
    }
    m_listShown.clear();
}

void ToolBarRect::uncheckAll()
{
    for (RecordPixmapItem *item : qAsConst(m_listShown)) {
        item->setCheckedFlag(false);
        // State 0 also makes the boxes ignore clicks until their state is set to 1 again.
        item->setActiveState(0);
    }
}

QVector<QString> ToolBarRect::getCheckedUids() const
{
    QVector<QString> uids;
    for (RecordPixmapItem *item : m_listShown)
        if (item->isCheckedOn())
            uids.append(item->getRecordUid());
    return uids;
}

// Takes out the first box with this uid and leaves the others in place, so a gap remains until
// layoutRowItems runs.
void ToolBarRect::removeRowItem(const QString &uid)
{
    for (int i = 0; i < m_listShown.size(); ++i) {
        RecordPixmapItem *item = m_listShown.at(i);
        if (item->getRecordUid() == uid) {
            item->resetItem();
            item->hide();
            m_listShown.removeAt(i);
            return;
        }
    }
}

void ToolBarRect::removeRowItemAndRelayout(const QString &uid)
{
    removeRowItem(uid);
    layoutRowItems();
}

void ToolBarRect::layoutRowItems()
{
    for (int i = 0; i < m_listShown.size(); ++i)
        m_listShown.at(i)->setPos(0, i * (m_nRowHeight + 1));
}

void ToolBarRect::checkRowItem(const QString &uid)
{
    for (RecordPixmapItem *item : qAsConst(m_listShown)) {
        if (item->getRecordUid() == uid) {
            item->setCheckedOn();
            return;
        }
    }
}

void ToolBarRect::setAllActiveStates(int state)
{
    for (RecordPixmapItem *item : qAsConst(m_listShown))
        item->setActiveState(state);
}

void ToolBarRect::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPointF pos = event->pos();
        for (RecordPixmapItem *item : qAsConst(m_listShown)) {
            // The click is in this item's coordinates and the box in the scene's; they agree only
            // while the rectangle sits untransformed at the scene's origin.
            if (item->sceneBoundingRect().contains(pos)) {
                item->toggleCheck();
                break;
            }
        }
    }
    QGraphicsRectItem::mousePressEvent(event);
}

void ToolBarRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Hides the rectangle alone; the child boxes are painted separately with their own opacity.
    painter->setOpacity(0);
    QGraphicsRectItem::paint(painter, option, widget);
}

#include "moc_ToolBarRect.cpp"
