#include "app/startup/ILoginWidget.h"
#include "app/startup/IMapTask.h"
#include "app/startup/IWidgetManager.h"

ILoginWidget::ILoginWidget(QWidget *parent, Qt::WindowFlags flags)
    : BaseWidget(parent, flags)
{
}

ILoginWidget::~ILoginWidget() = default;

IWidgetManager::IWidgetManager(QObject *parent)
    : QObject(parent)
{
}

IWidgetManager::~IWidgetManager() = default;

IMapTask::IMapTask(QObject *parent)
    : QObject(parent)
{
}

IMapTask::~IMapTask() = default;
