#include "pages/system/servers/DevInServWidget.h"

#include <QCoreApplication>
#include <QTimer>

void DevInServWidget::refreshCurrentPage()
{
    QTimer::singleShot(100, this, [this] { slotReqDevData(); });
    QCoreApplication::processEvents();
}

void DevInServWidget::slotReqDevData()
{
    ServerActivityListBase::refreshCurrentPage();
}
