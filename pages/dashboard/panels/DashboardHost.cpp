#include "pages/dashboard/panels/DashboardHost.h"

#include <QWidget>

DashboardHost::DashboardHost(QObject *parent)
    : QObject(parent)
{
}

int DashboardHost::containerHeight() const
{
    if (m_height >= 0)
        return m_height;
    return m_container ? m_container->height() : 0;
}
