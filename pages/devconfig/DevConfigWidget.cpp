/*
 * Places the device tree beside the configuration area and wires the two together. The tree's item
 * and dialog signals go straight to the configuration area, while its show, hide and error signals
 * come to this page. A message panel shares the area's place, and showOrHideDevConfigAreaSlot
 * shows one of them and hides the other. Page parameters end as a selection call on the tree,
 * never as a call on the configuration area.
 */
#include "pages/devconfig/DevConfigWidget.h"

#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/FormDevTreeWidget.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

DevConfigWidget::DevConfigWidget(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DevConfigWidget"));
    resize(851, 639);
    setWindowTitle(QStringLiteral("Form"));
    m_pHorizontalLayout = new QHBoxLayout(this);
    m_pHorizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pHorizontalLayout->setContentsMargins(0, 0, 0, 9);
    m_pHorizontalLayout2 = new QHBoxLayout;
    m_pHorizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pTreeWidget = new FormDevTreeWidget(this);
    m_pTreeWidget->setObjectName(QStringLiteral("TreeWidget"));
    m_pConfigWidget = new FormDevConfigWidget(this);
    m_pConfigWidget->setObjectName(QStringLiteral("ConfigWieget"));
    m_pHorizontalLayout2->addWidget(m_pTreeWidget, 1);
    m_pHorizontalLayout2->addWidget(m_pConfigWidget, 5);
    m_pHorizontalLayout->addLayout(m_pHorizontalLayout2);
    // The message panel starts hidden as well, so the right side stays empty until the first
    // showOrHideDevConfigAreaSlot call.
    m_pConfigWidget->hide();
    // Called from a constructor, this runs the version of this class even when a derived class
    // overrides it.
    initForm();
}

DevConfigWidget::~DevConfigWidget() = default;

void DevConfigWidget::initForm()
{
    // The panel is built once; a later initForm only renews the texts, and the unique connections
    // below are not doubled.
    if (!m_pMsgWidget) {
        const QSize areaSize = m_pConfigWidget->size();
        m_pMsgWidget = new BaseWidget(this);
        m_pMsgWidget->setObjectName(QStringLiteral("DevConfigMessagePanel"));
        m_pMsgLabel = new QLabel(m_pMsgWidget);
        m_pMsgLabel->setObjectName(QStringLiteral("DevConfigMessageLabel"));
        m_pMsgLabel->setFixedWidth(100);
        m_pMsgWidget->resize(areaSize);
        m_pMsgWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The stretch of 5 equals that of the configuration area, so the tree keeps its one part
        // in six whichever of the two is visible.
        m_pHorizontalLayout2->addWidget(m_pMsgWidget, 5);
        m_pMsgWidget->hide();
    }
    retranslateTexts();
    // The overload with two arguments is chosen so that the tab name travels along with the node.
    connect(m_pTreeWidget, &FormDevTreeWidget::treeItemDoubleClickedSignal, m_pConfigWidget,
            qOverload<Node, const QString &>(&FormDevConfigWidget::treeItemDoubleClickedSlot),
            Qt::UniqueConnection);
    connect(m_pTreeWidget, &FormDevTreeWidget::showOrHideDevConfigAreaSignal, this,
            &DevConfigWidget::showOrHideDevConfigAreaSlot, Qt::UniqueConnection);
    connect(m_pTreeWidget, &FormDevTreeWidget::deviceErrorInfoSignal, this,
            &DevConfigWidget::deviceErrorInfoSlot, Qt::UniqueConnection);
    connect(m_pTreeWidget, &FormDevTreeWidget::deviceOrChannelConfigSignal, m_pConfigWidget,
            &FormDevConfigWidget::deviceOrChannelConfigSlot, Qt::UniqueConnection);
}

void DevConfigWidget::processSpecialParam(const ParamMap &params)
{
    qDebug() << "DevConfigWidget::processSpecialParam";
    const QString deviceUid = params.value(QStringLiteral("deviceUid"));
    const QString tabName = params.value(QStringLiteral("tabIndex"));
    // A device uid wins over all other parameters; "type", "devId" and "channelId" are read only
    // without one.
    if (!deviceUid.isEmpty()) {
        m_pTreeWidget->setCurrentDevice(deviceUid, tabName);
        return;
    }
    const QString devId = params.value(QStringLiteral("devId"));
    const QString channelId = params.value(QStringLiteral("channelId"));
    const QString type = params.value(QStringLiteral("type"));
    ZrpClient *client = ZrpClient::instance();
    if (type == QLatin1String("device") || type == QLatin1String("devices")) {
        bool ok = false;
        const int id = devId.toInt(&ok);
        // An empty or non-numeric "devId" leaves ok false, so no lookup is made and the tree's
        // selection is not touched.
        const ParlexDevice *device = ok ? client->getDevicesById(id) : nullptr;
        if (device)
            m_pTreeWidget->setCurrentDevice(QString::fromStdString(device->get_device_uid()),
                                            QString());
        // Returns even when no device was found, so a request for a device is never read as one
        // for a channel.
        return;
    }
    const QString codeId = params.value(QStringLiteral("codeId"));
    bool ok = false;
    const int id = channelId.toInt(&ok);
    // Any other type, a missing one included, is treated as a channel request.
    const ParlexChannel *channel = ok ? client->getChannelById(id) : nullptr;
    if (channel)
        m_pTreeWidget->setCurrentChannel(codeId, channel->get_id());
}

void DevConfigWidget::refreshVideoOverlays()
{
    m_pConfigWidget->refreshVideoOverlays();
}

// The text is used only when the area is hidden; on show it is ignored.
void DevConfigWidget::showOrHideDevConfigAreaSlot(bool show, QString text)
{
    if (show) {
        if (m_pMsgWidget)
            m_pMsgWidget->hide();
        m_pConfigWidget->show();
        return;
    }
    m_pConfigWidget->hide();
    if (!m_pMsgWidget)
        return;
    m_pMsgWidget->show();
    m_pMsgLabel->setText(text);
    // At least its usual width, and never narrower than its text.
    m_pMsgLabel->setFixedWidth(qMax(100, m_pMsgLabel->sizeHint().width()));
    // Must follow the width change, because the position is worked out from the width: a panel 600
    // wide and a label 100 wide give x = 250.
    centreLabel();
}

void DevConfigWidget::deviceErrorInfoSlot()
{
    if (m_pMsgWidget)
        KtMessageBoxFlowDownWidget::showMessage(devConfigTr("TK_DeviceAbnormal"), m_pMsgWidget,
                                                KtMessageBoxFlowDownWidget::MessageError);
}

// The label is in no layout, so it stays where it was until this moves it; every change of its
// width or of the page's size has to end here.
void DevConfigWidget::centreLabel()
{
    if (!m_pMsgLabel || !m_pMsgWidget)
        return;
    m_pMsgLabel->move(m_pMsgWidget->width() / 2 - m_pMsgLabel->width() / 2,
                      m_pMsgWidget->height() / 2 - m_pMsgLabel->height() / 2);
}

void DevConfigWidget::resizeEvent(QResizeEvent *event)
{
    centreLabel();
    BaseWidget::resizeEvent(event);
}
