#include "pages/devices/DevAddDialog.h"

#include "pages/devices/DeviceAddFollowUp.h"
#include "pages/devices/DeviceAddRule.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/devices/DevicesTr.h"
#include "pages/devices/ServerRelateDialog.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/qzxing/QZXing.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/controls/ViewPasswordIcon.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int kServerMdu = 3;
constexpr int kServerIau = 5;
constexpr int kTypeCodeRole = Qt::UserRole + 1;
constexpr int kTypeNameRole = Qt::UserRole + 2;

bool isRecorderType(int code)
{
    return code == 2 || code == 5;
}

void setItemEnabled(QComboBox *combo, int row, bool enabled)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    if (model && model->item(row))
        model->item(row)->setEnabled(enabled);
}

bool isItemEnabled(QComboBox *combo, int row)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    return !model || !model->item(row) || model->item(row)->isEnabled();
}

} // namespace

DevAddDialog::DevAddDialog(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    hide();
    for (QWidget *w : {static_cast<QWidget *>(m_mapLabels.value(QStringLiteral("TK_Domain"))),
                       static_cast<QWidget *>(m_pComboBoxDomain),
                       static_cast<QWidget *>(m_mapLabels.value(QStringLiteral("TK_NRUServer"))),
                       static_cast<QWidget *>(m_pComboBoxNRU)})
        w->hide();
    initForm();
    connect(m_pComboBoxDevType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DevAddDialog::slotDevTypeChanged);
    connect(m_pComboBoxProtocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DevAddDialog::slotProtocolChanged);
    QAction *qr = m_pLineEditP2PDevId->addAction(
            QIcon(QStringLiteral(":/images/default/devmanage/qrcode_16.png")),
            QLineEdit::TrailingPosition);
    connect(qr, &QAction::triggered, this, &DevAddDialog::showQrcodeChoose);
}

void DevAddDialog::buildForm()
{
    setObjectName(QStringLiteral("DevAddDialog"));
    resize(465, 525);
    auto *vertical = new QVBoxLayout(this);
    const TitleRow title = addTitleRow(vertical, QString());
    m_pLabelIcon = title.icon;
    m_pLabelTitle = title.title;
    m_pPushButtonClose = title.close;

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(10);
    int row = 0;
    auto addRow = [this, grid, &row](const char *key, const char *labelName, QWidget *field) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(labelName));
        m_mapLabels.insert(QLatin1String(key), label);
        m_mapFieldLabels.insert(field, label);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    auto makeEdit = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->installEventFilter(this);
        return edit;
    };
    auto makeCombo = [this](const char *name) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        return combo;
    };
    m_pLineEditDevName = makeEdit("lineEditDevName");
    m_pComboBoxDevType = makeCombo("comboBoxDevType");
    m_pComboBoxProtocol = makeCombo("comboBoxProtocol");
    m_pLineEditDevIp = makeEdit("lineEditDevIp");
    m_pLineEditDevPort = makeEdit("lineEditDevPort");
    m_pLineEditDevPort->setMinimumWidth(200);
    m_pLineEditP2PDevId = makeEdit("lineEditP2PDevId");
    m_pLineEditDevUsername = makeEdit("lineEditDevUsername");
    m_pLineEditDevPassword = makeEdit("lineEditDevPassword");
    m_pLineEditDevPassword->setMinimumWidth(200);
    m_pLineEditDevPassword->setEchoMode(QLineEdit::Password);
    m_pComboBoxOrga = new KtComboBoxWithTree(this);
    m_pComboBoxOrga->setObjectName(QStringLiteral("comboBoxOrga"));
    m_pComboBoxOrga->setMinimumWidth(200);
    m_pComboBoxDomain = makeCombo("comboBoxDomain");
    m_pComboBoxIAU = makeCombo("comboBoxIAU");
    m_pComboBoxMDU = makeCombo("comboBoxMDU");
    m_pComboBoxNRU = makeCombo("comboBoxNRU");
    addRow("TK_DevName", "labelDevName", m_pLineEditDevName);
    addRow("TK_DevType", "labelDevType", m_pComboBoxDevType);
    addRow("TK_Protocol", "labelProtocol", m_pComboBoxProtocol);
    addRow("TK_Ip", "labelIp", m_pLineEditDevIp);
    addRow("TK_Port", "labelPort", m_pLineEditDevPort);
    addRow("TK_DevId", "labelP2PDevId", m_pLineEditP2PDevId);
    addRow("TK_UserName", "labelUserName", m_pLineEditDevUsername);
    addRow("TK_Password", "labelPassword", m_pLineEditDevPassword);
    addRow("TK_Organization", "labelOrga", m_pComboBoxOrga);
    const int serverRow = row;
    addRow("TK_Domain", "labelDomain", m_pComboBoxDomain);
    addRow("TK_IAUServer", "labelIau", m_pComboBoxIAU);
    addRow("TK_MDUServer", "labelMdu", m_pComboBoxMDU);
    addRow("TK_NRUServer", "labelNru", m_pComboBoxNRU);
    // Laid over the server rows, and shown only while their lists are awaited.
    m_pServerArea = new QWidget(this);
    m_pServerArea->setObjectName(QStringLiteral("widgetServerRows"));
    grid->addWidget(m_pServerArea, serverRow, 0, row - serverRow, 2);
    m_pServerArea->hide();
    m_pServerWait = new WaitingState(m_pServerArea);
    m_pSubmit = new SubmitWait(this);
    vertical->addLayout(grid);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    vertical->addWidget(line);
    BaseHelper::setWidgetStyle(line, 12);

    auto *buttons = new QHBoxLayout;
    auto makeButton = [this](const char *name) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        BaseHelper::setWidgetStyle(button, 0);
        return button;
    };
    m_pPushButtonContinue = makeButton("pushButtonContinue");
    m_pPushButtonCheck = makeButton("pushButtonCheck");
    m_pPushButtonUpdate = makeButton("pushButtonUpdate");
    m_pPushButtonAdd = makeButton("pushButtonAdd");
    m_pPushButtonCancel = makeButton("pushButtonCancel");
    m_pSubmit->setControls({m_pPushButtonContinue, m_pPushButtonUpdate, m_pPushButtonAdd});
    m_pPushButtonCancel->setMinimumSize(80, 28);
    m_pPushButtonCancel->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(m_pPushButtonContinue);
    buttons->addStretch();
    buttons->addWidget(m_pPushButtonCheck);
    buttons->addWidget(m_pPushButtonUpdate);
    buttons->addWidget(m_pPushButtonAdd);
    buttons->addWidget(m_pPushButtonCancel);
    vertical->addLayout(buttons);

    connect(m_pPushButtonClose, &QPushButton::clicked, this,
            &DevAddDialog::on_pushButtonClose_clicked);
    connect(m_pPushButtonCancel, &QPushButton::clicked, this,
            &DevAddDialog::on_pushButtonCancel_clicked);
    connect(m_pPushButtonAdd, &QPushButton::clicked, this, &DevAddDialog::on_pushButtonAdd_clicked);
    connect(m_pPushButtonUpdate, &QPushButton::clicked, this,
            &DevAddDialog::on_pushButtonUpdate_clicked);
    connect(m_pPushButtonContinue, &QPushButton::clicked, this,
            &DevAddDialog::on_pushButtonContinue_clicked);
    connect(m_pPushButtonCheck, &QPushButton::clicked, this,
            &DevAddDialog::on_pushButtonCheck_clicked);
}

void DevAddDialog::initForm()
{
    // A refused value stays as typed, with its own reason, for the operator to correct.
    setKeepRefusedInput(true);
    m_eMode = kModeAdd;
    fillCombos();
    m_bPasswordShown = false;
    m_pEyeAction = m_pLineEditDevPassword->addAction(QIcon(viewPasswordIconPath(false)),
                                                     QLineEdit::TrailingPosition);
    connect(m_pEyeAction, &QAction::triggered, this, &DevAddDialog::viewPassword);
    setAddressRowShown(true);
    m_pConfirmDialog = new KtMessageDialog(this);
    m_pConfirmDialog->useYesNoButtons();
    connect(m_pConfirmDialog, &KtMessageDialog::signalConfirmed, this,
            &DevAddDialog::slotConfirmAddTrueTypeDev);
    connect(m_pConfirmDialog, &KtMessageDialog::signalCanceled, this,
            &DevAddDialog::slotCancelAddTrueTypeDev);
    retranslateTexts();
}

void DevAddDialog::fillCombos()
{
    const QSignalBlocker blockType(m_pComboBoxDevType);
    const QSignalBlocker blockProtocol(m_pComboBoxProtocol);
    const int typeIndex = m_pComboBoxDevType->currentIndex();
    const int protocolIndex = m_pComboBoxProtocol->currentIndex();
    m_pComboBoxProtocol->clear();
    for (const Node &node : ZrpClient::instance()->getDeviceProviderList()) {
        const auto *provider = static_cast<const ParlexDeviceProvider *>(node.record);
        if (!provider)
            break;
        m_pComboBoxProtocol->addItem(AppTranslationHelper::recordText(node.name),
                                     provider->get_access_protocol());
    }
    m_pComboBoxDevType->clear();
    for (const Node &node : ZrpClient::instance()->getDeviceTypeList()) {
        const auto *type = static_cast<const ParlexDeviceType *>(node.record);
        if (!type)
            break;
        m_pComboBoxDevType->addItem(AppTranslationHelper::recordText(node.name), type->get_id());
        const int row = m_pComboBoxDevType->count() - 1;
        m_pComboBoxDevType->setItemData(row, type->get_device_type_code(), kTypeCodeRole);
        m_pComboBoxDevType->setItemData(row, node.name, kTypeNameRole);
    }
    if (typeIndex >= 0 && typeIndex < m_pComboBoxDevType->count())
        m_pComboBoxDevType->setCurrentIndex(typeIndex);
    if (protocolIndex >= 0 && protocolIndex < m_pComboBoxProtocol->count())
        m_pComboBoxProtocol->setCurrentIndex(protocolIndex);
}

void DevAddDialog::retranslateTexts()
{
    m_pLabelTitle->setText(m_eMode == kModeAdd ? devicesTr("TK_AddDevice")
                                               : devicesTr("TK_ModifyDevice"));
    m_pPushButtonCancel->setText(devicesTr("TK_Cancel"));
    m_pPushButtonAdd->setText(devicesTr("TK_Add"));
    m_pPushButtonContinue->setText(devicesTr("TK_SaveAndNew"));
    m_pPushButtonCheck->setText(devicesTr("TK_Test"));
    m_pPushButtonUpdate->setText(devicesTr("TK_Save"));
    for (QLineEdit *e : {m_pLineEditDevName, m_pLineEditDevIp, m_pLineEditDevPort,
                         m_pLineEditDevUsername, m_pLineEditDevPassword})
        e->setPlaceholderText(QString());
    for (auto it = m_mapLabels.begin(); it != m_mapLabels.end(); ++it)
        it.value()->setText(AppLanguageTr::text(it.key()));
    // Fresh item texts from the type tables, same items.
    const QVector<Node> providers = ZrpClient::instance()->getDeviceProviderList();
    for (int i = 0; i < providers.size() && i < m_pComboBoxProtocol->count(); ++i)
        m_pComboBoxProtocol->setItemText(i, AppTranslationHelper::recordText(providers.at(i).name));
    const QVector<Node> types = ZrpClient::instance()->getDeviceTypeList();
    for (int i = 0; i < types.size() && i < m_pComboBoxDevType->count(); ++i)
        m_pComboBoxDevType->setItemText(i, AppTranslationHelper::recordText(types.at(i).name));
}

// ---------------------------------------------------------------- rules

QList<int> DevAddDialog::allowedProtocolsOfType(int typeCode, const QList<int> &allProtocols)
{
    switch (typeCode) {
    case 2:
    case 4:
    case 9:
    case 11:
    case 13:
    case 14:
    case 15:
    case 16:
    case 18:
        return {0, 3, 9};
    case 5:
        return {0, 3, 8, 9};
    case kTypeMultiSensor:
        return {11};
    default:
        return allProtocols;
    }
}

QList<int> DevAddDialog::allowedTypesOfProtocol(int protocol, const QList<int> &allTypeCodes)
{
    switch (protocol) {
    case 2:
        return {1, 999};
    case 8:
        return {1, 5, 999};
    case 11:
        return {kTypeMultiSensor, 999};
    default:
        return allTypeCodes;
    }
}

QString DevAddDialog::defaultPortOfProtocol(int protocol)
{
    switch (protocol) {
    case 2:
        return QStringLiteral("80");
    case 9:
        return QStringLiteral("20001");
    case 5:
    case 11:
        return QStringLiteral("8000");
    default:
        return QStringLiteral("30001");
    }
}

bool DevAddDialog::isValidAddress(const QString &text)
{
    QString error;
    if (checkIpAddress(text, error))
        return true;
    // Labels of letters and digits, hyphens inside a label; at least two labels.
    static const QString label = QStringLiteral("[a-zA-Z0-9]+(-[a-zA-Z0-9]+)*");
    static const QRegularExpression www(QStringLiteral("^www[.](%1)[.](%1)([.]%1)*$").arg(label));
    static const QRegularExpression dotted(QStringLiteral("^(%1)[.](%1)([.]%1)*$").arg(label));
    static const QRegularExpression http(
            QStringLiteral("^http([s]*)(://)(%1)[.](%1)([.]%1)*$").arg(label));
    return www.match(text).hasMatch() || dotted.match(text).hasMatch() ||
            http.match(text).hasMatch();
}

QString DevAddDialog::makeDeviceUid()
{
    return QString::number(QRandomGenerator::system()->generate64());
}

bool DevAddDialog::isAddressRowShown() const
{
    return !m_pLineEditDevIp->isHidden();
}

int DevAddDialog::currentTypeCode() const
{
    const QVariant v = m_pComboBoxDevType->currentData(kTypeCodeRole);
    return v.isValid() ? v.toInt() : -1;
}

int DevAddDialog::currentProtocol() const
{
    const QVariant v = m_pComboBoxProtocol->currentData();
    return v.isValid() ? v.toInt() : -1;
}

void DevAddDialog::setAddressRowShown(bool shown)
{
    m_pLineEditDevIp->setVisible(shown);
    m_mapLabels.value(QStringLiteral("TK_Ip"))->setVisible(shown);
    m_pLineEditP2PDevId->setVisible(!shown);
    m_mapLabels.value(QStringLiteral("TK_DevId"))->setVisible(!shown);
}

void DevAddDialog::applyTypeRule()
{
    QList<int> all;
    for (int i = 0; i < m_pComboBoxProtocol->count(); ++i)
        all.append(m_pComboBoxProtocol->itemData(i).toInt());
    const QList<int> allowed = allowedProtocolsOfType(currentTypeCode(), all);
    for (int i = 0; i < m_pComboBoxProtocol->count(); ++i)
        setItemEnabled(m_pComboBoxProtocol, i, allowed.contains(all.at(i)));
}

void DevAddDialog::applyProtocolRule()
{
    QList<int> all;
    for (int i = 0; i < m_pComboBoxDevType->count(); ++i)
        all.append(m_pComboBoxDevType->itemData(i, kTypeCodeRole).toInt());
    const QList<int> allowed = allowedTypesOfProtocol(currentProtocol(), all);
    for (int i = 0; i < m_pComboBoxDevType->count(); ++i)
        setItemEnabled(m_pComboBoxDevType, i, allowed.contains(all.at(i)));
}

void DevAddDialog::slotProtocolChanged(int index)
{
    if (index < 0)
        return;
    const int protocol = currentProtocol();
    setAddressRowShown(protocol != 3);
    m_pLineEditDevPort->setText(defaultPortOfProtocol(protocol));
    applyProtocolRule();
}

void DevAddDialog::rebuildIauChoice()
{
    m_pComboBoxIAU->clear();
    const int code = currentTypeCode();
    if (ZrpClient::isNoConfigDeviceType(code)) {
        if (m_vecIau.empty()) {
            m_pComboBoxIAU->addItem(devicesTr("TK_NoIau"), 0);
        } else {
            if (isRecorderType(code))
                m_pComboBoxIAU->addItem(devicesTr("TK_NotConfig"), 0);
            for (const ParlexServer &s : m_vecIau)
                m_pComboBoxIAU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        }
    } else {
        m_pComboBoxIAU->addItem(devicesTr("TK_NotSupport"), 0);
    }
}

void DevAddDialog::slotDevTypeChanged(int nIndex)
{
    if (nIndex < 0)
        return;
    rebuildIauChoice();
    const bool servers = currentTypeCode() != kTypeMultiSensor;
    m_pComboBoxMDU->setEnabled(servers);
    m_pComboBoxIAU->setEnabled(servers);
    applyTypeRule();
    for (int i = 0; i < m_pComboBoxProtocol->count(); ++i) {
        if (isItemEnabled(m_pComboBoxProtocol, i)) {
            m_pComboBoxProtocol->setCurrentIndex(i);
            break;
        }
    }
}

void DevAddDialog::slotDomainClicked(int index)
{
    m_pComboBoxMDU->clear();
    m_pComboBoxIAU->clear();
    m_pComboBoxNRU->clear();
    m_pComboBoxMDU->addItem(devicesTr("TK_Auto"), 0);
    m_pComboBoxIAU->addItem(devicesTr("TK_NotUseIau"), 0);
    const int domainId = m_pComboBoxDomain->itemData(index).toInt();
    for (const ParlexServer &s : m_mapServer[domainId]) {
        if (s.get_server_type_code() == kServerMdu)
            m_pComboBoxMDU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        else if (s.get_server_type_code() == kServerIau)
            m_pComboBoxIAU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
    }
}

// ---------------------------------------------------------------- opening

void DevAddDialog::rebuildOrgaTree(const ParlexDevice *device)
{
    auto *view = new KtTreeView(m_pComboBoxOrga);
    view->appendItemData(ZrpClient::instance()->getOrgaItemList(), true);
    view->expandFirstLevel();
    m_pComboBoxOrga->setModel(view->treeModel());
    m_pComboBoxOrga->setView(view); // the combo deletes the previous view
    m_pOrgaView = view;
    QString uid;
    const QVector<Node> orgas = ZrpClient::instance()->getOrgaItemList();
    if (device) {
        for (const Node &n : orgas)
            if (n.id == device->get_group_id())
                uid = n.uid;
    } else if (!orgas.isEmpty()) {
        uid = orgas.first().uid;
    }
    QModelIndex index;
    if (!uid.isEmpty() && view->setCurrentItemByUid(uid) && view->getIndexByUid(uid, index)) {
        m_pComboBoxOrga->setRootModelIndex(index.parent());
        m_pComboBoxOrga->setModelColumn(index.column());
        m_pComboBoxOrga->setCurrentIndex(index.row());
        m_pComboBoxOrga->setRootModelIndex(QModelIndex());
        view->setCurrentIndex(index);
    }
}

void DevAddDialog::clearInputs()
{
    for (QLineEdit *e : {m_pLineEditDevName, m_pLineEditDevUsername, m_pLineEditDevPassword,
                         m_pLineEditDevIp, m_pLineEditP2PDevId}) {
        e->clear();
        e->setPlaceholderText(QString());
        markRefusedInput(e, QString());
    }
    markRefusedInput(m_pLineEditDevPort, QString());
    if (m_pComboBoxProtocol->count() > 0) {
        if (m_pComboBoxProtocol->currentIndex() == 0)
            slotProtocolChanged(0);
        else
            m_pComboBoxProtocol->setCurrentIndex(0);
    }
}

void DevAddDialog::showDialog(ParlexOperatorType mode, const ParlexDevice *device)
{
    if (mode == kModeModify && !device)
        return;
    fillCombos();
    const bool add = mode != kModeModify;
    m_pLabelIcon->setPixmap(
            QPixmap(add ? QStringLiteral(":/images/default/devmanage/add_16.png")
                        : QStringLiteral(":/images/default/devmanage/edit_16.png")));
    m_eMode = mode;
    m_pLabelTitle->setText(add ? devicesTr("TK_AddDevice") : devicesTr("TK_ModifyDevice"));
    rebuildOrgaTree(add ? nullptr : device);
    m_pLineEditDevPort->setText(QStringLiteral("30001"));
    if (!add) {
        for (QLineEdit *e : {m_pLineEditDevName, m_pLineEditDevUsername, m_pLineEditDevPassword,
                             m_pLineEditDevIp, m_pLineEditP2PDevId, m_pLineEditDevPort}) {
            e->setPlaceholderText(QString());
            markRefusedInput(e, QString());
        }
        fillFromDevice(*device);
        m_pPushButtonContinue->hide();
        m_pPushButtonCheck->hide();
        m_pPushButtonAdd->hide();
        m_pPushButtonUpdate->show();
        m_pComboBoxDevType->setEnabled(false);
    } else {
        m_nDeviceGroupId = 0;
        m_mapPreServer.clear();
        clearInputs();
        m_pPushButtonContinue->show();
        m_pPushButtonCheck->show();
        m_pPushButtonAdd->show();
        m_pPushButtonUpdate->hide();
        m_pComboBoxDevType->setEnabled(true);
        m_pLineEditDevName->setEnabled(true);
    }
    applyTypeRule();
    m_bPasswordShown = false;
    m_pLineEditDevPassword->setEchoMode(QLineEdit::Password);
    m_pEyeAction->setIcon(QIcon(viewPasswordIconPath(false)));
    // The dialog opens at once; its server rows wait for the domain's lists.
    showInCenter();
    updateServerInfo();
}

void DevAddDialog::fillFromDevice(const ParlexDevice &device)
{
    m_nDeviceId = device.get_id();
    m_nDeviceGroupId = device.get_group_id();
    m_pLineEditDevName->setText(QString::fromStdString(device.get_device_name()));
    m_pLineEditDevUsername->setText(QString::fromStdString(device.get_device_authname()));
    // The platform never sends a stored password back: empty keeps the stored one.
    m_pLineEditDevPassword->setText(QString::fromStdString(device.get_device_authpassword()));
    m_pLineEditDevIp->setText(QString::fromStdString(device.get_device_ip()));
    if (m_pComboBoxProtocol->count() > 0)
        m_pComboBoxProtocol->setCurrentIndex(0);
    // Only a P2P device has an id there: none of the device shown before.
    m_pLineEditP2PDevId->setText(device.get_access_protocol() == 3
                                         ? QString::fromStdString(device.get_device_ip())
                                         : QString());
    for (int i = 0; i < m_pComboBoxDevType->count(); ++i)
        if (m_pComboBoxDevType->itemData(i, kTypeCodeRole).toInt() == device.get_device_type_id())
            m_pComboBoxDevType->setCurrentIndex(i);
    for (int i = 0; i < m_pComboBoxProtocol->count(); ++i)
        if (m_pComboBoxProtocol->itemData(i).toInt() == device.get_access_protocol())
            m_pComboBoxProtocol->setCurrentIndex(i);
    slotProtocolChanged(m_pComboBoxProtocol->currentIndex());
    m_pLineEditDevPort->setText(QString::number(device.get_device_port()));
    m_mapPreServer.clear();
    m_mapPreServer.insert(kServerIau, device.get_iau_id());
    m_mapPreServer.insert(kServerMdu, device.get_mdu_id());
    m_eMode = kModeModify;
}

void DevAddDialog::updateServerInfo()
{
    disconnect(m_pComboBoxDomain, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &DevAddDialog::slotDomainClicked);
    m_pComboBoxDomain->clear();
    m_pComboBoxMDU->clear();
    m_pComboBoxIAU->clear();
    m_pComboBoxNRU->clear();
    m_vecIau.clear();
    m_pComboBoxMDU->addItem(devicesTr("TK_Auto"), 0);
    // A device is saved only with its servers known: until then, or when the lists could not
    // be had, the server rows say so (with Retry) and the save buttons take nothing.
    m_bServersLoaded = false;
    for (QPushButton *b : {m_pPushButtonUpdate, m_pPushButtonAdd, m_pPushButtonContinue})
        b->setEnabled(false);
    m_pServerArea->show();
    m_pServerArea->raise();
    CuZRPClientServerManager *manager = CuZRPClientServerManager::instance();
    ParlexGetDomainServerRequestMessage request;
    std::vector<ParlexDomain> domains;
    std::map<int, std::vector<ParlexServer>> serverLists;
    const WaitingState::Outcome outcome = m_pServerWait->run(
            [&] {
                if (manager->getDomainServer(request, domains, serverLists))
                    return 0;
                qDebug() << "DevAddDialog::updateServerInfo getDomainServer error";
                return manager->getLastErrorCode() != 0 ? manager->getLastErrorCode() : -1;
            },
            [this] { updateServerInfo(); });
    if (outcome != WaitingState::Answered)
        return; // another device's dialog meanwhile, or the failure shown with Retry
    m_pServerArea->hide();
    m_bServersLoaded = true;
    for (QPushButton *b : {m_pPushButtonUpdate, m_pPushButtonAdd, m_pPushButtonContinue})
        b->setEnabled(true);
    m_vecDomain = domains;
    m_mapServer = serverLists;
    const int code = currentTypeCode();
    const bool takesIau = ZrpClient::isNoConfigDeviceType(code);
    {
        QString cmu;
        ZrpClient::instance()->getCMUID(cmu);
        int userDomain = 0;
        QString userDomainName;
        const bool found = ServerRelateDialog::findUserDomain(m_vecDomain, m_mapServer, cmu,
                                                              &userDomain, &userDomainName);
        if (found)
            m_pComboBoxDomain->addItem(AppLanguageTr::text(userDomainName), userDomain);
        for (const ParlexDomain &d : m_vecDomain)
            if (!found || d.get_id() != userDomain)
                m_pComboBoxDomain->addItem(QString::fromStdString(d.get_node_name()), d.get_id());
        m_pComboBoxDomain->setEnabled(false);
        const int current =
                m_pComboBoxDomain->count() > 0 ? m_pComboBoxDomain->itemData(0).toInt() : -1;
        for (const ParlexServer &s : m_mapServer[current]) {
            const QString name = QString::fromStdString(s.get_server_name());
            if (s.get_server_type_code() == kServerMdu) {
                m_pComboBoxMDU->addItem(name, s.get_id());
                if (m_eMode == kModeModify && s.get_id() == m_mapPreServer.value(kServerMdu))
                    m_pComboBoxMDU->setCurrentIndex(m_pComboBoxMDU->count() - 1);
            } else if (s.get_server_type_code() == kServerIau) {
                m_pComboBoxIAU->addItem(name, s.get_id());
                m_vecIau.push_back(s);
                if (m_eMode == kModeModify && s.get_id() == m_mapPreServer.value(kServerIau))
                    m_pComboBoxIAU->setCurrentIndex(m_pComboBoxIAU->count() - 1);
            }
        }
        if (m_eMode == kModeAdd) {
            rebuildIauChoice();
        } else if (takesIau) {
            m_pComboBoxIAU->setEnabled(true);
            if (m_vecIau.empty()) {
                m_pComboBoxIAU->addItem(devicesTr("TK_NoIau"), 0);
            } else if (isRecorderType(code)) {
                if (m_mapPreServer.value(kServerIau) != 0) {
                    m_pComboBoxIAU->addItem(devicesTr("TK_NotConfig"), 0);
                } else {
                    m_pComboBoxIAU->insertItem(0, devicesTr("TK_NotConfig"), 0);
                    m_pComboBoxIAU->setCurrentIndex(0);
                }
            }
        } else {
            m_pComboBoxIAU->clear();
            m_pComboBoxIAU->addItem(devicesTr("TK_NotSupport"), 0);
        }
    }
    const bool servers = code != kTypeMultiSensor;
    m_pComboBoxMDU->setEnabled(servers);
    m_pComboBoxIAU->setEnabled(servers);
    connect(m_pComboBoxDomain, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DevAddDialog::slotDomainClicked);
}

// ---------------------------------------------------------------- checks

bool DevAddDialog::checkLineEditInput(QLineEdit *edit, QString &error)
{
    // The fields follow the one device rule that import and discovery use as well.
    const int type = currentTypeCode();
    DeviceAddRule::Field field;
    if (edit == m_pLineEditDevName)
        field = DeviceAddRule::Name;
    else if (edit == m_pLineEditDevPort)
        field = DeviceAddRule::Port;
    else if (edit == m_pLineEditDevIp)
        field = DeviceAddRule::Address;
    else if (edit == m_pLineEditDevUsername)
        field = DeviceAddRule::User;
    else if (edit == m_pLineEditDevPassword)
        field = DeviceAddRule::Password;
    else if (edit == m_pLineEditP2PDevId && !m_pLineEditP2PDevId->isHidden())
        field = DeviceAddRule::DeviceId;
    else
        return true;
    const QString reason =
            DeviceAddRule::fieldReason(field, edit->text(), type, m_eMode == kModeModify);
    error += reason;
    return reason.isEmpty();
}

bool DevAddDialog::checkAllInputs()
{
    bool ok = true;
    QLineEdit *address = isAddressRowShown() ? m_pLineEditDevIp : m_pLineEditP2PDevId;
    QLineEdit *first = nullptr;
    for (QLineEdit *e : {m_pLineEditDevName, m_pLineEditDevPort, address, m_pLineEditDevUsername,
                         m_pLineEditDevPassword}) {
        const bool passed = checkLineEdit(e);
        if (!passed && !first)
            first = e;
        ok = passed && ok;
    }
    // Every refused field keeps its text and carries its reason; the first one is said at once.
    if (first) {
        const QString reason = refusedReason(first);
        if (!reason.isEmpty())
            KtMessageBoxFlowDownWidget::showMessage(reason, this,
                                                    KtMessageBoxFlowDownWidget::MessageError);
        first->setFocus();
    }
    return ok;
}

QString DevAddDialog::refusedReason(QLineEdit *edit)
{
    QString error;
    if (checkLineEditInput(edit, error))
        return QString();
    QLabel *label = m_mapFieldLabels.value(edit);
    return label && !label->text().isEmpty() ? label->text() + QStringLiteral(": ") + error : error;
}

// ---------------------------------------------------------------- saving

bool DevAddDialog::buildDevice(ParlexDevice &device)
{
    device.set_device_name(m_pLineEditDevName->text().toStdString());
    device.set_device_authname(m_pLineEditDevUsername->text().toStdString());
    device.set_device_authpassword(m_pLineEditDevPassword->text().toStdString());
    device.set_device_ip(
            (isAddressRowShown() ? m_pLineEditDevIp : m_pLineEditP2PDevId)->text().toStdString());
    device.set_device_port(m_pLineEditDevPort->text().toInt());
    if (m_pComboBoxProtocol->currentIndex() < 0)
        return false;
    device.set_access_protocol(currentProtocol());
    device.set_mdu_id(m_pComboBoxMDU->currentData().toInt());
    device.set_iau_id(m_pComboBoxIAU->currentData().toInt());
    device.set_load_balance(0);
    if (m_pComboBoxDevType->currentIndex() >= 0)
        device.set_device_type_id(m_pComboBoxDevType->currentData().toInt());
    Node orga;
    if (m_pOrgaView && m_pOrgaView->currentIndex().isValid() &&
        m_pOrgaView->getCurrentItemData(orga))
        device.set_group_id(orga.id);
    else if (m_nDeviceGroupId > 0)
        device.set_group_id(m_nDeviceGroupId);
    return true;
}

void DevAddDialog::afterAdded(const ParlexDevice &device, int typeCode)
{
    DeviceAddFollowUp::afterAdded(device, typeCode);
}

void DevAddDialog::writeLog()
{
    CuZRPClientLogManager::instance()->addUserLog(m_eMode == kModeAdd ? 13 : 14,
                                                  m_pLineEditDevName->text());
}

int DevAddDialog::saveDevice()
{
    ParlexDevice device;
    if (!buildDevice(device))
        return -1;
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    if (m_eMode == kModeAdd) {
        device.set_input_number(0);
        device.set_device_uid(makeDeviceUid().toStdString());
        device.set_device_state(3);
        device.set_checkDevType(1);
        const int chosenId = device.get_device_type_id();
        if (manager->addDevice(device)) {
            afterAdded(device, device.get_device_type_id());
            writeLog();
            return 0;
        }
        if (manager->getLastErrorCode() != PARLEX_RESULT_DEVICE_TYPE_CLASH)
            return -1;
        const ParlexDeviceType *reported =
                ZrpClient::instance()->getDeviceTypeById(device.get_device_type_id());
        const QString reportedName = reported
                ? AppTranslationHelper::recordText(reported->get_device_type_name())
                : QString();
        const QString chosenName = AppTranslationHelper::recordText(
                m_pComboBoxDevType->currentData(kTypeNameRole).toString());
        const QString text = devicesTr("TK_CurDevType") + QStringLiteral(" : ") + chosenName +
                QStringLiteral("\n") + devicesTr("TK_ReallDevType") + QStringLiteral(" : ") +
                reportedName + QStringLiteral("\n") + devicesTr("TK_AddErrorDevTypeConfim");
        device.set_checkDevType(0);
        m_objPendingDevice = device;
        m_nChosenTypeId = chosenId;
        m_pConfirmDialog->showMessage(devicesTr("TK_AddDeviceTip"), text,
                                      KtMessageDialog::Question);
        return -2;
    }
    if (m_eMode == kModeModify) {
        device.set_id(m_nDeviceId);
        if (!manager->updateDevice(device))
            return -1;
        // The comparison set-up follows a new analysis server only once the modify is in.
        if (device.get_iau_id() != m_mapPreServer.value(kServerIau))
            DeviceAddFollowUp::setUpComparison(device.get_id(), device.get_device_type_id());
        writeLog();
        return 0;
    }
    return -1;
}

void DevAddDialog::showError()
{
    KtMessageBoxFlowDownWidget::showMessage(CuZRPClientDeviceManager::instance()->getErrorString(),
                                            this, KtMessageBoxFlowDownWidget::MessageError);
}

bool DevAddDialog::checkDuplicates()
{
    ParlexDevice device;
    buildDevice(device);
    const int ownId = m_eMode == kModeModify ? m_nDeviceId : 0;
    const QString reason =
            DeviceAddRule::duplicateReason(device, ZrpClient::instance()->getDevices(), ownId);
    if (reason.isEmpty())
        return true;
    // Said at once, on the field it is about; nothing is sent.
    const bool nameTaken = reason == devicesTr("TK_DevNameExists");
    QLineEdit *field = nameTaken  ? m_pLineEditDevName
            : isAddressRowShown() ? m_pLineEditDevIp
                                  : m_pLineEditP2PDevId;
    markRefusedInput(field, reason);
    if (!nameTaken)
        markRefusedInput(m_pLineEditDevPort, reason);
    KtMessageBoxFlowDownWidget::showMessage(reason, this, KtMessageBoxFlowDownWidget::MessageError);
    return false;
}

void DevAddDialog::saveAndFinish(bool keepOpen)
{
    if (!m_bServersLoaded)
        return; // the server rows say why
    // One save at a time: the dialog shows that it waits, its buttons and Return take nothing.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    if (!checkAllInputs() || !checkDuplicates())
        return;
    m_bPendingKeepOpen = keepOpen;
    const int result = saveDevice();
    if (result == 0) {
        emit signalAddDeviceFinised(true, m_eMode);
        if (keepOpen)
            clearInputs();
        else
            closeDialog();
    } else if (result == -1) {
        showError();
    }
}

void DevAddDialog::on_pushButtonAdd_clicked()
{
    saveAndFinish(false);
}

void DevAddDialog::on_pushButtonUpdate_clicked()
{
    saveAndFinish(false);
}

void DevAddDialog::on_pushButtonContinue_clicked()
{
    saveAndFinish(true);
}

void DevAddDialog::doConfirm()
{
    saveAndFinish(false);
}

void DevAddDialog::on_pushButtonClose_clicked()
{
    closeDialog();
}

void DevAddDialog::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void DevAddDialog::addPending(bool keepReported)
{
    ParlexDevice device = m_objPendingDevice;
    const int reportedType = m_objPendingDevice.get_device_type_id();
    if (!keepReported)
        device.set_device_type_id(m_nChosenTypeId);
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    if (!manager->addDevice(device)) {
        showError();
        return;
    }
    afterAdded(device, reportedType);
    CuZRPClientLogManager::instance()->addUserLog(13, m_pLineEditDevName->text());
    emit signalAddDeviceFinised(true, m_eMode);
    closeDialog();
}

void DevAddDialog::slotConfirmAddTrueTypeDev()
{
    addPending(true);
}

void DevAddDialog::slotCancelAddTrueTypeDev()
{
    addPending(false);
}

// ---------------------------------------------------------------- test, picture, password

void DevAddDialog::on_pushButtonCheck_clicked()
{
    if (!checkAllInputs())
        return;
    ParlexDevice device;
    device.set_device_name(m_pLineEditDevName->text().toStdString());
    device.set_device_authname(m_pLineEditDevUsername->text().toStdString());
    device.set_device_authpassword(m_pLineEditDevPassword->text().toStdString());
    device.set_device_ip(m_pLineEditDevIp->text().toStdString());
    device.set_device_port(m_pLineEditDevPort->text().toInt());
    device.set_device_uid(m_pLineEditP2PDevId->text().toStdString());
    if (m_pComboBoxProtocol->currentIndex() >= 0) {
        device.set_access_protocol(currentProtocol());
        if (currentProtocol() == 3)
            device.set_device_ip(m_pLineEditP2PDevId->text().toStdString());
    }
    KtLoaddingWidget spinner(this);
    spinner.startLoadding();
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    if (manager->testDeviceConnect(device))
        KtMessageBoxFlowDownWidget::showMessage(devicesTr("TK_ConnectSuccess"), this,
                                                KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        showError();
}

void DevAddDialog::readDeviceIdFromPicture(const QString &path)
{
    // A picture that gives no id leaves the id typed or read before as it is: an empty field
    // says why, else a warning does.
    const auto unread = [this](const char *key) {
        if (m_pLineEditP2PDevId->text().isEmpty())
            m_pLineEditP2PDevId->setPlaceholderText(devicesTr(key));
        else
            setTips(devicesTr(key), 2);
    };
    QImage image;
    if (!image.load(path)) {
        unread("TK_ImgLoadFailed");
        return;
    }
    QZXing decoder;
    decoder.setDecoder(QZXing::DecoderFormat_QR_CODE | QZXing::DecoderFormat_CODE_128);
    const QString text = decoder.decodeImageFromFile(path, -1, -1, false);
    if (text.isEmpty()) {
        unread("TK_ReadQrcodeFailed");
        return;
    }
    m_pLineEditP2PDevId->setText(text);
}

void DevAddDialog::showQrcodeChoose(bool)
{
    const QString path =
            FileDialogFolder::openFile(this, FileDialogFolder::Picture, devicesTr("TK_OpenFile"),
                                       QStringLiteral("*.png *.jpg"));
    if (path.isEmpty())
        return;
    readDeviceIdFromPicture(path);
}

void DevAddDialog::viewPassword(bool)
{
    m_bPasswordShown = !m_bPasswordShown;
    m_pLineEditDevPassword->setEchoMode(m_bPasswordShown ? QLineEdit::Normal : QLineEdit::Password);
    m_pEyeAction->setIcon(QIcon(viewPasswordIconPath(m_bPasswordShown)));
}

#include "moc_DevAddDialog.cpp"
