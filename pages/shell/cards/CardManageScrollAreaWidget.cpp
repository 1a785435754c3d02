/*
 * Stores each press position, then hands the event to QWidget, whose default handler ignores it so
 * that Qt passes it on to the parent widgets.
 */
#include "pages/shell/cards/CardManageScrollAreaWidget.h"

#include <QMouseEvent>

CardManageScrollAreaWidget::CardManageScrollAreaWidget(QWidget *parent)
    : QWidget(parent)
{
}

void CardManageScrollAreaWidget::mousePressEvent(QMouseEvent *event)
{
    m_nPressX = event->pos().x();
    m_nPressY = event->pos().y();
    QWidget::mousePressEvent(event);
}

void CardManageScrollAreaWidget::showEvent(QShowEvent *event)
{
    setFocusPolicy(Qt::NoFocus);
    QWidget::showEvent(event);
}

#include "moc_CardManageScrollAreaWidget.cpp"
