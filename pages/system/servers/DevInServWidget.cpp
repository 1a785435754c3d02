/*
 * Delays the base list's refresh: refreshCurrentPage() only arms a timer, whose slot sends the
 * query.
 */
#include "pages/system/servers/DevInServWidget.h"

#include "app/events/NestedEventLoop.h"

#include <QCoreApplication>
#include <QTimer>

void DevInServWidget::refreshCurrentPage()
{
    QTimer::singleShot(100, this, [this] { slotReqDevData(); });
    NestedEventLoop::processEvents();
}

void DevInServWidget::slotReqDevData()
{
    // The qualified name bypasses the override above, which would only arm the timer again.
    ServerActivityListBase::refreshCurrentPage();
}
