#include "pages/face/preview/IntelligentSnapConfigWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZrpClient.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

IntelligentSnapConfigWidget::IntelligentSnapConfigWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    setupForm();
    initForm();
}

void IntelligentSnapConfigWidget::setupForm()
{
    setObjectName(QStringLiteral("IntelligentSnapConfigWidget"));
    setFixedSize(448, 292);
    auto label = [this](const char *name, const QRect &geometry) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geometry);
        return l;
    };
    m_ui.CameraText = label("CameraText", QRect(30, 42, 91, 16));
    m_ui.treeView = new KtTreeView(this);
    m_ui.treeView->setObjectName(QStringLiteral("treeView"));
    m_ui.treeView->setGeometry(143, 43, 285, 120);
    m_ui.SnapTypeText = label("SnapTypeText", QRect(30, 185, 101, 16));
    m_ui.CarBox = new QCheckBox(this);
    m_ui.CarBox->setObjectName(QStringLiteral("CarBox"));
    m_ui.CarBox->setGeometry(143, 190, 111, 16);
    m_ui.PersonBox = new QCheckBox(this);
    m_ui.PersonBox->setObjectName(QStringLiteral("PersonBox"));
    m_ui.PersonBox->setGeometry(263, 190, 181, 16);
    m_ui.line = new QFrame(this);
    m_ui.line->setObjectName(QStringLiteral("line"));
    m_ui.line->setGeometry(10, 229, 430, 1);
    m_ui.line->setFrameShape(QFrame::HLine);
    m_ui.line->setFrameShadow(QFrame::Sunken);
    m_ui.pushButtonOk = new QPushButton(this);
    m_ui.pushButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_ui.pushButtonOk->setGeometry(200, 250, 95, 29);
    m_ui.pushButtonCancel = new QPushButton(this);
    m_ui.pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_ui.pushButtonCancel->setGeometry(330, 250, 95, 29);
    connect(m_ui.pushButtonOk, &QPushButton::clicked, this,
            &IntelligentSnapConfigWidget::on_pushButtonOk_clicked);
    connect(m_ui.pushButtonCancel, &QPushButton::clicked, this,
            &IntelligentSnapConfigWidget::on_pushButtonCancel_clicked);
}

void IntelligentSnapConfigWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_ui.pushButtonOk, 0);
    BaseHelper::setWidgetStyle(m_ui.pushButtonCancel, 0);
    BaseHelper::setWidgetStyle(m_ui.line, 12);
    retranslateTexts();
}

void IntelligentSnapConfigWidget::retranslateTexts()
{
    m_ui.CameraText->setText(AppLanguageTr::text(QStringLiteral("TK_VideoCamera")));
    m_ui.SnapTypeText->setText(AppLanguageTr::text(QStringLiteral("TK_SnapType")));
    m_ui.CarBox->setText(AppLanguageTr::text(QStringLiteral("TK_Car")));
    m_ui.PersonBox->setText(AppLanguageTr::text(QStringLiteral("TK_PersonAndNonCar")));
    m_ui.pushButtonOk->setText(AppLanguageTr::text(QStringLiteral("TK_Confirm")));
    m_ui.pushButtonCancel->setText(AppLanguageTr::text(QStringLiteral("TK_Cancel")));
}

void IntelligentSnapConfigWidget::doAfterWidgetShow()
{
    loadCameraTree();
    m_ui.CarBox->setChecked(m_objParam.ShowCar);
    m_ui.PersonBox->setChecked(m_objParam.ShowPerson);
}

void IntelligentSnapConfigWidget::doConfirm()
{
    readSnapParam();
    emit sendSnapParam(m_objParam);
    closeDialog();
}

void IntelligentSnapConfigWidget::doCancel()
{
    closeDialog();
}

void IntelligentSnapConfigWidget::on_pushButtonOk_clicked()
{
    doConfirm();
}

void IntelligentSnapConfigWidget::on_pushButtonCancel_clicked()
{
    doCancel();
}

const ParlexChannel *IntelligentSnapConfigWidget::intelligentChannelOf(const Node &node)
{
    if (!ZrpClient::isDeviceType18(node.type) && !ZrpClient::isDeviceType16(node.type))
        return nullptr;
    // A device node carries its device record, a camera's node its channel's.
    const ParlexChannel *channel = ZrpClient::instance()->getChannelById(node.id);
    return channel && node.record == channel ? channel : nullptr;
}

void IntelligentSnapConfigWidget::markNodes(QVector<Node> &nodes,
                                            const IntelligentSnapConfigParam &param)
{
    for (Node &node : nodes) {
        if (param.AllCheck) {
            node.checked = true;
            node.enabled = true;
            continue;
        }
        node.checked = false;
        if (const ParlexChannel *channel = intelligentChannelOf(node))
            node.checked =
                    param.channelUids.contains(QString::fromStdString(channel->get_channel_uid()));
    }
}

void IntelligentSnapConfigWidget::readNodes(const QVector<Node> &nodes,
                                            IntelligentSnapConfigParam &param)
{
    param.channelUids.clear();
    bool all = true;
    for (const Node &node : nodes) {
        const ParlexChannel *channel = intelligentChannelOf(node);
        if (!channel)
            continue;
        if (node.checked)
            param.channelUids.append(QString::fromStdString(channel->get_channel_uid()));
        else
            all = false;
    }
    param.AllCheck = all;
    if (all)
        param.channelUids.clear();
}

void IntelligentSnapConfigWidget::loadCameraTree()
{
    ZrpClient *client = ZrpClient::instance();
    KtTreeView *tree = m_ui.treeView;
    tree->clear();
    tree->setShowToolTip(true);
    tree->setCheckable(true);
    QVector<Node> orgas = client->getOrgaUserNodes();
    markNodes(orgas, m_objParam);
    if (!orgas.isEmpty()) {
        tree->appendItemData(orgas, true);
        tree->expandAllNodes();
    }
    appendDeviceNodes();
    QStringList codes;
    client->getGroupCodes(codes);
    tree->expandNodes(codes);
    tree->setDragEnabled(true);
    tree->setMultiSelection(false);
}

void IntelligentSnapConfigWidget::appendDeviceNodes()
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, 7);
    QVector<Node> nodes;
    client->initDeviceTree(devices, client->getChannelList(), 0, nodes);
    markNodes(nodes, m_objParam);
    if (nodes.isEmpty())
        return;
    m_ui.treeView->appendItemData(nodes, true);
    m_ui.treeView->setCurrentItemByUid(nodes.first().uid);
}

void IntelligentSnapConfigWidget::readSnapParam()
{
    QVector<Node> nodes;
    m_ui.treeView->getAllItemData(nodes);
    readNodes(nodes, m_objParam);
    m_objParam.ShowCar = m_ui.CarBox->isChecked();
    m_objParam.ShowPerson = m_ui.PersonBox->isChecked();
}

#include "moc_IntelligentSnapConfigWidget.cpp"
