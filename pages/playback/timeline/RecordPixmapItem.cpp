/*
 * Keeps one check box's flag, uid and active state in step with the picture it shows. A toggle is
 * reported through selectRecordUid, whereas setting the box from code is silent. resetItem returns
 * it to the blank condition in which ToolBarRect can use it again.
 */
#include "pages/playback/timeline/RecordPixmapItem.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>

const QString &RecordPixmapItem::checkedImage()
{
    static const QString s_path = QStringLiteral(":/images/default/playback/check_normal_on.png");
    return s_path;
}

const QString &RecordPixmapItem::uncheckedImage()
{
    static const QString s_path = QStringLiteral(":/images/default/playback/check_normal_off.png");
    return s_path;
}

RecordPixmapItem::RecordPixmapItem(QGraphicsItem *parent)
    : QObject(nullptr)
    , QGraphicsPixmapItem(parent)
{
    resetItem();
}

void RecordPixmapItem::resetItem()
{
    setCheckImage(uncheckedImage(), ImageSize);
    m_bChecked = false;
    m_nState = 0;
    // An empty uid, together with being hidden, is what takeFreeRowItem in ToolBarRect looks for
    // in a free box.
    m_strUid.clear();
}

void RecordPixmapItem::toggleCheck()
{
    if (m_nState != 1)
        return;
    // Flag and picture change before the signal, so a receiver that asks isCheckedOn() sees the
    // new value.
    m_bChecked = !m_bChecked;
    setCheckImage(m_bChecked ? checkedImage() : uncheckedImage(), ImageSize);
    emit selectRecordUid(m_strUid, m_bChecked);
}

// Works whatever the active state is and emits nothing.
void RecordPixmapItem::setCheckedOn()
{
    m_bChecked = true;
    setCheckImage(checkedImage(), ImageSize);
}

void RecordPixmapItem::setCheckImage(const QString &path, int size)
{
    QPixmap pixmap(path);
    if (pixmap.isNull()) {
        // Without the image the box still shows its state.
        pixmap = QPixmap(size, size);
        pixmap.fill(path == checkedImage() ? QColor(53, 188, 218) : QColor(Qt::white));
    }
    setPixmap(pixmap.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void RecordPixmapItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                             QWidget *widget)
{
    painter->fillRect(option->rect, QColor(QStringLiteral("#f6f9fd")));
    QGraphicsPixmapItem::paint(painter, option, widget);
}

#include "moc_RecordPixmapItem.cpp"
