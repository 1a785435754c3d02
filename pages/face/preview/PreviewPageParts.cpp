#include "pages/face/preview/PreviewPageParts.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QRect>
#include <QToolBox>

void PreviewPageParts::addDeviceColumn(QWidget *page, QHBoxLayout *layout, QToolBox *&toolBox,
                                       DeviceWidget *&pageDevice, QWidget *&widgetMain,
                                       const QRect &treeGeometry)
{
    toolBox = new QToolBox(page);
    toolBox->setObjectName(QStringLiteral("toolBox"));
    pageDevice = new DeviceWidget(toolBox);
    pageDevice->setObjectName(QStringLiteral("pageDevice"));
    pageDevice->setGeometry(treeGeometry);
    toolBox->addItem(pageDevice, QIcon(QStringLiteral(":/images/default/liveview/tree_hidden.png")),
                     QString());
    widgetMain = new QWidget(page);
    widgetMain->setObjectName(QStringLiteral("widgetMain"));
    layout->addWidget(toolBox, 1);
    layout->addWidget(widgetMain, 5);
}

LastSaveInfo PreviewPageParts::applySavedLayout(FormVideoPlayer *grid, const LastSaveInfo &saved)
{
    if (!saved.LayoutId.isEmpty()) {
        bool ok = false;
        const int mode = saved.LayoutMode.toInt(&ok);
        if (ok && mode >= 0)
            grid->setLayoutWithChannels(mode, saved.LayoutInfo);
    }
    LastSaveInfo emptied;
    emptied.LayoutInfo = saved.LayoutInfo;
    emptied.userNotify = 0;
    emptied.notifyDuration = 0;
    emptied.notifyStart = true;
    return emptied;
}
