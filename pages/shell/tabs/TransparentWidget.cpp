/*
 * Accepts drags that carry one particular MIME format and passes each such drop on as a signal,
 * leaving it to the connected slots to act on it.
 */
#include "pages/shell/tabs/TransparentWidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {
bool isPageDrag(const QDropEvent *event)
{
    return event->mimeData() &&
            event->mimeData()->hasFormat(QStringLiteral("application/x-fridgemagnet"));
}
} // namespace

TransparentWidget::TransparentWidget(QWidget *parent)
    : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("TransparentWidget"));
    setWindowOpacity(0.01);
    setAcceptDrops(true);
}

void TransparentWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (isPageDrag(event))
        event->acceptProposedAction();
}

void TransparentWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (isPageDrag(event))
        event->acceptProposedAction();
}

void TransparentWidget::dropEvent(QDropEvent *event)
{
    if (isPageDrag(event)) {
        event->acceptProposedAction();
        // The event is valid only while this handler runs, so slots need a direct connection and
        // must not keep the pointer.
        emit drop(event);
    }
    QWidget::dropEvent(event);
}

#include "moc_TransparentWidget.cpp"
