/*
 * Sets up a frameless tool window whose own background is see-through, leaving visible what the
 * style sheet paints.
 */
#include "media/window/TransparentRectWidget.h"

TransparentRectWidget::TransparentRectWidget(QWidget *parent)
    : BaseWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TransparentRectWidget"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_StyledBackground);
}

#include "moc_TransparentRectWidget.cpp"
