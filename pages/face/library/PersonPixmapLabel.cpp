#include "pages/face/library/PersonPixmapLabel.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

PersonPixmapLabel::PersonPixmapLabel(int index, QWidget *parent)
    : QLabel(parent)
    , m_nIndex(index)
{
    m_pDelete = new QPushButton(this);
    m_pDelete->setObjectName(QStringLiteral("pushButtonDeletePicture"));
    m_pDelete->setFixedSize(20, 20);
    m_pDelete->setIcon(QIcon(QStringLiteral(":images/default/organization/delete.svg")));
    m_pDelete->hide();
    connect(m_pDelete, &QPushButton::clicked, this, &PersonPixmapLabel::slot_delPixmap);
}

void PersonPixmapLabel::setShowState(bool addSlot)
{
    setProperty("showStated", addSlot);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void PersonPixmapLabel::slot_delPixmap()
{
    emit delPixmap(m_nIndex);
}

void PersonPixmapLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_strPicPath.isEmpty())
        emit choicePath();
    QLabel::mouseReleaseEvent(event);
}

void PersonPixmapLabel::enterEvent(QEvent *event)
{
    if (!m_strPicPath.isEmpty()) {
        m_pDelete->setGeometry(width() - 23, height() - 23, 20, 20);
        m_pDelete->show();
        m_pDelete->raise();
    }
    QLabel::enterEvent(event);
}

void PersonPixmapLabel::leaveEvent(QEvent *event)
{
    m_pDelete->hide();
    QLabel::leaveEvent(event);
}
