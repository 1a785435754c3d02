/*
 * Keeps one child widget at the largest centred rectangle of a ratio; setContent, setRatio and
 * resizeEvent all end in place, which applies fitted to the box.
 */
#include "widgets/layout/AspectRatioBox.h"

#include <QResizeEvent>

AspectRatioBox::AspectRatioBox(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AspectRatioBox::setContent(QWidget *content)
{
    m_pContent = content;
    if (content) {
        content->setParent(this);
        content->show();
    }
    place();
}

void AspectRatioBox::setRatio(const QSize &ratio)
{
    // A ratio with a zero or negative side is ignored, since sizeHint divides by the width.
    if (ratio.width() > 0 && ratio.height() > 0)
        m_ratio = ratio;
    place();
}

QRect AspectRatioBox::fitted(const QRect &room, const QSize &ratio)
{
    if (room.isEmpty() || ratio.width() <= 0 || ratio.height() <= 0)
        return QRect(room.topLeft(), QSize(0, 0));
    int w = room.width();
    // Full width is tried first, then full height: 16:9 in 400 x 180 gives 400 x 225, too tall, so
    // it becomes 320 x 180 with 40 free on each side.
    int h = int(qint64(w) * ratio.height() / ratio.width());
    if (h > room.height()) {
        h = room.height();
        w = int(qint64(h) * ratio.width() / ratio.height());
    }
    return QRect(room.x() + (room.width() - w) / 2, room.y() + (room.height() - h) / 2, w, h);
}

QSize AspectRatioBox::sizeHint() const
{
    const QSize inner = m_pContent ? m_pContent->sizeHint() : QSize();
    const int w = qMax(160, inner.width());
    return QSize(w, w * m_ratio.height() / m_ratio.width());
}

void AspectRatioBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void AspectRatioBox::place()
{
    if (m_pContent)
        m_pContent->setGeometry(fitted(rect(), m_ratio));
}
