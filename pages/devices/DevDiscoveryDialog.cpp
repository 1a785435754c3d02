#include "pages/devices/DevDiscoveryDialog.h"
#include "pages/devices/DeviceAddFollowUp.h"
#include "pages/devices/DeviceAddRule.h"
#include "pages/devices/DeviceDialogButtons.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/devices/DevicesTr.h"
#include "pages/devices/ServerRelateDialog.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/devices/DeviceTypeNames.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "widgets/controls/ViewPasswordIcon.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtIpNumber.h"
#include "widgets/table/KtTableView.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kUserMax = 23;
constexpr int kPasswordMax = 20;

struct ResultRow
{
    int value;
    const char *key;
};

const ResultRow kResults[] = {{DevDiscoveryDialog::kAllFilter, "TK_AllResult"},
                              {0, "TK_ConnectSuccess"},
                              {-6004, "TK_ConnectionFailed"},
                              {-6005, "TK_UserNameError"},
                              {-6006, "TK_WrongPwd"},
                              {DevDiscoveryDialog::kAlreadyAdded, "TK_HaveBeenAdded"}};

QString text8(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

DevDiscoveryDialog::DevDiscoveryDialog(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // A refused address or login stays as typed; its reason (often longer than the field) is
    // in the field's tool tip and shown next to it.
    setKeepRefusedInput(true);
    initForm();
    hide();
    m_pServerRelateDialog = new ServerRelateDialog(this);
    connect(m_pServerRelateDialog, &ServerRelateDialog::serverChoosed, this,
            &DevDiscoveryDialog::slotServerChoosed);
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &DevDiscoveryDialog::slotCheckDeviceDiscoveryedTimer);
    retranslateTexts();
}

void DevDiscoveryDialog::buildForm()
{
    setObjectName(QStringLiteral("DevDiscoveryDialog"));
    resize(1131, 523);
    setMinimumHeight(523);
    auto *vertical = new QVBoxLayout(this);

    const TitleRow title =
            addTitleRow(vertical, QStringLiteral(":/images/default/devmanage/autoSearch_16.png"));
    m_pLabelTitle = title.title;
    m_pPushButtonClose = title.close;

    auto *search = new QHBoxLayout;
    search->setContentsMargins(0, 0, 0, 0);
    auto makeEdit = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    m_pLabelUser = new QLabel(this);
    m_pLabelUser->setObjectName(QStringLiteral("label_3"));
    m_pLineEditUserName = makeEdit("lineEditUserName");
    m_pLabelUser->setBuddy(m_pLineEditUserName);
    m_pLabelPassword = new QLabel(this);
    m_pLabelPassword->setObjectName(QStringLiteral("label_2"));
    m_pLineEditPassword = makeEdit("lineEditPassword");
    m_pLineEditPassword->setEchoMode(QLineEdit::Password);
    auto *ipLabel = new QLabel(QStringLiteral("IP"), this);
    ipLabel->setObjectName(QStringLiteral("label"));
    m_pLineEditIpStart = makeEdit("lineEditIpStart");
    auto *tilde = new QLabel(QStringLiteral("~"), this);
    tilde->setObjectName(QStringLiteral("label_4"));
    tilde->setMaximumWidth(10);
    tilde->setAlignment(Qt::AlignCenter);
    m_pLineEditIpEnd = makeEdit("lineEditIpEnd");
    m_pPushButtonDiscovery = new QPushButton(this);
    m_pPushButtonDiscovery->setObjectName(QStringLiteral("pushButtonDiscovery"));
    m_pPushButtonDiscovery->setFocusPolicy(Qt::ClickFocus);
    m_pPushButtonDiscovery->setIcon(
            QIcon(QStringLiteral(":/images/default/devmanage/autoSearch_16.png")));
    m_pLabelTimeCount = new QLabel(this);
    m_pLabelTimeCount->setObjectName(QStringLiteral("labelTimeCount"));
    for (QWidget *w :
         {static_cast<QWidget *>(m_pLabelUser), static_cast<QWidget *>(m_pLineEditUserName),
          static_cast<QWidget *>(m_pLabelPassword), static_cast<QWidget *>(m_pLineEditPassword),
          static_cast<QWidget *>(ipLabel), static_cast<QWidget *>(m_pLineEditIpStart),
          static_cast<QWidget *>(tilde), static_cast<QWidget *>(m_pLineEditIpEnd)})
        search->addWidget(w);
    search->addStretch();
    search->addWidget(m_pPushButtonDiscovery);
    search->addWidget(m_pLabelTimeCount);
    vertical->addLayout(search);

    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetDeviceTable"));
    vertical->addWidget(m_pTable, 1);

    auto *bottom = new QHBoxLayout;
    m_pComboBoxType = new QComboBox(this);
    m_pComboBoxType->setObjectName(QStringLiteral("comboBoxType"));
    m_pComboBoxType->setMinimumWidth(150);
    m_pComboBoxResult = new QComboBox(this);
    m_pComboBoxResult->setObjectName(QStringLiteral("comboBoxResult"));
    m_pComboBoxResult->setMinimumWidth(150);
    m_pComboBoxSSL = new QComboBox(this);
    m_pComboBoxSSL->setObjectName(QStringLiteral("comboBoxSSL"));
    m_pComboBoxSSL->setMinimumWidth(100);
    m_pLabelAvailable = new QLabel(this);
    m_pLabelAvailable->setObjectName(QStringLiteral("label_7"));
    m_pLabelDeviceValidate = new QLabel(QStringLiteral("0"), this);
    m_pLabelDeviceValidate->setObjectName(QStringLiteral("labelDeviceValidate"));
    m_pLabelSelected = new QLabel(this);
    m_pLabelSelected->setObjectName(QStringLiteral("label_5"));
    m_pLabelDeviceSelected = new QLabel(QStringLiteral("0"), this);
    m_pLabelDeviceSelected->setObjectName(QStringLiteral("labelDeviceSelected"));
    bottom->addWidget(m_pComboBoxType, 1);
    bottom->addWidget(m_pComboBoxResult, 1);
    bottom->addWidget(m_pComboBoxSSL);
    bottom->addWidget(m_pLabelAvailable);
    bottom->addWidget(m_pLabelDeviceValidate);
    bottom->addWidget(m_pLabelSelected);
    bottom->addWidget(m_pLabelDeviceSelected);
    bottom->addStretch(1);
    addDeviceDialogButtons(this, bottom, m_pPushButtonAdd, m_pPushButtonCancel);
    m_pSubmit = new SubmitWait(this, {m_pPushButtonAdd, m_pPushButtonCancel});
    vertical->addLayout(bottom);

    connect(m_pPushButtonDiscovery, &QPushButton::clicked, this,
            &DevDiscoveryDialog::on_pushButtonDiscovery_clicked);
    connectDeviceDialogButtons(this, m_pPushButtonAdd, m_pPushButtonCancel, m_pPushButtonClose);
}

QList<KtTableColumn> DevDiscoveryDialog::getTableHeader() const
{
    return {KtTableColumn(devicesTr("TK_Id"), 0.0, 1),
            KtTableColumn(devicesTr("TK_DevName"), 0.18, 0),
            KtTableColumn(devicesTr("TK_Ip"), 0.10, 3),
            KtTableColumn(devicesTr("TK_MAC"), 0.15, 0),
            KtTableColumn(devicesTr("TK_DevType"), 0.15, 0),
            KtTableColumn(devicesTr("TK_DevMode"), 0.17, 0),
            KtTableColumn(devicesTr("TK_ChannelNumber"), 0.08, 1),
            KtTableColumn(devicesTr("TK_ConnectRs"), 0.17, 0)};
}

void DevDiscoveryDialog::initForm()
{
    BaseHelper::setWidgetStyle(m_pLabelTimeCount, 6);
    BaseHelper::setWidgetStyle(m_pPushButtonDiscovery, 3);
    BaseHelper::setWidgetStyle(m_pPushButtonAdd, 0);
    BaseHelper::setWidgetStyle(m_pPushButtonCancel, 0);
    // No built-in device account: the operator types the login of the devices searched for.
    m_pLineEditUserName->clear();
    m_pLineEditPassword->clear();
    m_pTable->setTableHeader(getTableHeader(), true, KtOperatorNone, true);
    connect(m_pTable, &KtTableView::signalItemSelectStateChanged, this,
            &DevDiscoveryDialog::slotItemSelectStateChanged);
    m_bShowPassword = false;
    m_pViewPasswordAction = m_pLineEditPassword->addAction(QIcon(viewPasswordIconPath(false)),
                                                           QLineEdit::TrailingPosition);
    connect(m_pViewPasswordAction, &QAction::triggered, this, &DevDiscoveryDialog::viewPassword);
    initFilterCombos();
    connect(m_pComboBoxType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DevDiscoveryDialog::slotDevTypeChanged);
    connect(m_pComboBoxResult, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DevDiscoveryDialog::slotDevTypeChanged);
}

void DevDiscoveryDialog::retranslateTexts()
{
    m_pPushButtonDiscovery->setText(devicesTr(m_bSearching ? "TK_StopSearch" : "TK_StartSearch"));
    for (QLineEdit *e :
         {m_pLineEditUserName, m_pLineEditPassword, m_pLineEditIpStart, m_pLineEditIpEnd})
        e->setPlaceholderText(QString());
    m_pLabelTitle->setText(devicesTr("TK_AutoSearch"));
    m_pLabelUser->setText(devicesTr("TK_UserName"));
    m_pLabelPassword->setText(devicesTr("TK_Password"));
    m_pLabelAvailable->setText(devicesTr("TK_Available"));
    m_pLabelSelected->setText(devicesTr("TK_Selected"));
    m_pPushButtonAdd->setText(devicesTr("TK_Add"));
    m_pPushButtonCancel->setText(devicesTr("TK_Cancel"));
    m_pTable->updateHeaderLabels(getTableHeader());
    initFilterCombos();
}

void DevDiscoveryDialog::initFilterCombos()
{
    const QSignalBlocker typeBlock(m_pComboBoxType);
    const QSignalBlocker resultBlock(m_pComboBoxResult);
    m_pComboBoxType->clear();
    m_pComboBoxType->addItem(devicesTr("TK_AllDevType"), kAllFilter);
    ZrpClient *client = ZrpClient::instance();
    for (const Node &node : client->getDeviceTypeList()) {
        const auto *type = static_cast<const ParlexDeviceType *>(node.record);
        m_pComboBoxType->addItem(AppTranslationHelper::recordText(node.name),
                                 type ? type->get_id() : 0);
    }
    m_pComboBoxResult->clear();
    for (const ResultRow &r : kResults)
        m_pComboBoxResult->addItem(devicesTr(r.key), r.value);
    const int ssl = m_pComboBoxSSL->currentIndex();
    m_pComboBoxSSL->clear();
    m_pComboBoxSSL->addItem(devicesTr("TK_NoEncrypted"), 0);
    m_pComboBoxSSL->addItem(devicesTr("TK_SSLEncrypted"), kSslProtocol);
    m_pComboBoxSSL->setCurrentIndex(qMax(0, ssl));
}

int DevDiscoveryDialog::typeFilter() const
{
    if (m_pComboBoxType->currentIndex() <= 0)
        return kAllFilter;
    return m_pComboBoxType->currentData().toInt();
}

int DevDiscoveryDialog::resultFilter() const
{
    const QVariant v = m_pComboBoxResult->currentData();
    return v.isValid() ? v.toInt() : kAllFilter;
}

// ---------------------------------------------------------------- rules

bool DevDiscoveryDialog::passesFilters(const ParlexSearchDeviceInfo &info, int typeFilter,
                                       int resultFilter)
{
    // The type filter holds the platform type's id, which is its code.
    return (typeFilter == kAllFilter || typeFilter == info.get_dev_type()) &&
            (resultFilter == kAllFilter || resultFilter == info.get_connect_result());
}

std::vector<ParlexSearchDeviceInfo> DevDiscoveryDialog::mergeFoundDevices(
        const std::vector<ParlexSearchDeviceInfo> &batch)
{
    std::vector<ParlexSearchDeviceInfo> kept;
    for (const ParlexSearchDeviceInfo &d : batch) {
        bool seen = false;
        for (const ParlexSearchDeviceInfo &k : kept)
            if (k.get_dev_name() == d.get_dev_name() && k.get_mac() == d.get_mac() &&
                k.get_dev_type() == d.get_dev_type() && k.get_ip() == d.get_ip() &&
                k.get_port() == d.get_port()) {
                seen = true;
                break;
            }
        if (!seen)
            kept.push_back(d);
    }
    return kept;
}

QString DevDiscoveryDialog::typeNameOfCode(int code)
{
    const QString name = DeviceTypeNames::name(code);
    return name.isEmpty() ? QStringLiteral("unknow") : name;
}

QString DevDiscoveryDialog::resultText(int connectResult)
{
    return connectResult == 0 ? devicesTr("TK_ConnectSuccess")
                              : ZRPErrorCodeTranslator::instance()->translate(connectResult);
}

bool DevDiscoveryDialog::needsAnalysisServer(int devType)
{
    return devType == 14 || devType == 15 || devType == 16 || devType == 18 || devType == 21;
}

bool DevDiscoveryDialog::fillDevice(const ParlexSearchDeviceInfo &info, const QString &user,
                                    const QString &password, int sslChoice, int iauId, int mduId,
                                    ParlexDevice &device)
{
    device.set_device_ip(info.get_ip());
    device.set_device_port(info.get_port());
    device.set_device_authname(user.toStdString());
    device.set_device_authpassword(password.toStdString());
    device.set_device_name(info.get_dev_name());
    device.set_device_mac(info.get_mac());
    device.set_device_model(info.get_model());
    device.set_load_balance(0);
    device.set_mdu_id(mduId);
    device.set_iau_id(needsAnalysisServer(info.get_dev_type()) ? iauId : 0);
    device.set_nru_id(0);
    const ParlexDeviceType *type = ZrpClient::instance()->getDeviceTypeByCode(info.get_dev_type());
    if (!type)
        return false;
    device.set_device_type_id(type->get_id());
    ParlexUser current;
    ZrpClient::instance()->getCurrentUser(current);
    device.set_group_id(current.get_group_id());
    // A device the platform could not log in to reports no trustworthy uid: a fresh one from
    // the system's random source stands in.
    device.set_device_uid(info.get_connect_result() == 0
                                  ? info.get_uid()
                                  : std::to_string(QRandomGenerator::system()->generate64()));
    device.set_input_number(info.get_channel_num());
    device.set_device_state(info.get_connect_result() == 0 ? 0 : 3);
    if (sslChoice == kSslProtocol && info.get_access_protocol() == 0 && info.get_ssl_port() != 0) {
        device.set_access_protocol(kSslProtocol);
        device.set_device_port(info.get_ssl_port());
    } else {
        device.set_access_protocol(info.get_access_protocol());
    }
    return true;
}

KtTableDataList DevDiscoveryDialog::buildRow(const ParlexSearchDeviceInfo &info, int number) const
{
    const QStringList texts {QString::number(number),
                             text8(info.get_dev_name()),
                             text8(info.get_ip()),
                             text8(info.get_mac()),
                             typeNameOfCode(info.get_dev_type()),
                             text8(info.get_model()),
                             QString::number(info.get_channel_num()),
                             resultText(info.get_connect_result())};
    KtTableDataList row;
    for (const QString &t : texts) {
        KtTableData cell;
        cell.m_strText = t;
        cell.m_nOperatorType = KtOperatorNone;
        row << cell;
    }
    row[0].m_strDataId = QString::number(number);
    row[0].m_bEnabled = info.get_connect_result() != kAlreadyAdded;
    return row;
}

// ---------------------------------------------------------------- opening, inputs

void DevDiscoveryDialog::openDialog(std::vector<ParlexDevice> *failedDevices)
{
    m_pFailedDevices = failedDevices;
    setInputsEnabled(true);
    for (QLineEdit *e :
         {m_pLineEditIpEnd, m_pLineEditIpStart, m_pLineEditUserName, m_pLineEditPassword})
        e->setPlaceholderText(QString());
    m_pComboBoxResult->setCurrentIndex(0);
    m_pComboBoxType->setCurrentIndex(0);
    m_bShowPassword = true;
    viewPassword(true);
    clearRows();
    showInCenter();
}

void DevDiscoveryDialog::setInputsEnabled(bool enabled)
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_pLineEditUserName), static_cast<QWidget *>(m_pLineEditPassword),
          static_cast<QWidget *>(m_pLineEditIpStart), static_cast<QWidget *>(m_pLineEditIpEnd),
          static_cast<QWidget *>(m_pComboBoxResult), static_cast<QWidget *>(m_pComboBoxType)})
        w->setEnabled(enabled);
}

void DevDiscoveryDialog::clearRows()
{
    m_pTable->clearTable();
    m_pLabelDeviceValidate->setText(QStringLiteral("0"));
    m_pLabelDeviceSelected->setText(QStringLiteral("0"));
    m_mapDeviceInfo.clear();
}

void DevDiscoveryDialog::doAfterWidgetShow()
{
    clearRows();
}

bool DevDiscoveryDialog::checkLineEditInput(QLineEdit *edit, QString &error)
{
    const QString text = edit->text();
    QString message;
    if (edit == m_pLineEditUserName) {
        if (text.isEmpty()) {
            error += devicesTr("TK_UserNameEmpty");
            return false;
        }
        if (!checkStringLength(text, message, 1, kUserMax)) {
            error += message;
            return false;
        }
        return true;
    }
    if (edit == m_pLineEditPassword) {
        if (text.isEmpty()) {
            error += devicesTr("TK_PasswordEmpty");
            return false;
        }
        if (!checkStringLength(text, message, 1, kPasswordMax) ||
            !checkDevicePassword(text, message)) {
            error += message;
            return false;
        }
        return true;
    }
    if (edit == m_pLineEditIpStart || edit == m_pLineEditIpEnd) {
        const bool start = edit == m_pLineEditIpStart;
        QLineEdit *other = start ? m_pLineEditIpEnd : m_pLineEditIpStart;
        if (text.isEmpty()) {
            if (other->text().isEmpty()) {
                m_pLineEditIpStart->setPlaceholderText(QString());
                m_pLineEditIpEnd->setPlaceholderText(QString());
                return true;
            }
            error += devicesTr(start ? "TK_IpStartEmpty" : "TK_IpEndEmpty");
            return false;
        }
        if (!isValidIpAddress(text)) {
            error += devicesTr("TK_IpStartInvalidate");
            return false;
        }
        if (!start && ipToNumber(text) < ipToNumber(m_pLineEditIpStart->text())) {
            error += devicesTr("TK_IpEndLessThanStart");
            return false;
        }
        return true;
    }
    return KtDialog::checkLineEditInput(edit, error);
}

void DevDiscoveryDialog::viewPassword(bool)
{
    m_bShowPassword = !m_bShowPassword;
    m_pLineEditPassword->setEchoMode(m_bShowPassword ? QLineEdit::Normal : QLineEdit::Password);
    m_pViewPasswordAction->setIcon(QIcon(viewPasswordIconPath(m_bShowPassword)));
}

// ---------------------------------------------------------------- searching

bool DevDiscoveryDialog::checkSearchInputs()
{
    // Every field is checked, so every fault shows at once.
    bool ok = true;
    for (QLineEdit *e :
         {m_pLineEditUserName, m_pLineEditPassword, m_pLineEditIpStart, m_pLineEditIpEnd})
        ok = checkLineEdit(e) && ok;
    return ok;
}

void DevDiscoveryDialog::on_pushButtonDiscovery_clicked()
{
    if (!checkSearchInputs())
        return;
    if (m_bSearching)
        stopSearch();
    else
        startSearch();
}

void DevDiscoveryDialog::startSearch()
{
    m_nTimeCount = kSearchSeconds;
    m_listDeviceInfo.clear();
    setInputsEnabled(false);
    KtLoaddingWidget spinner(this, true);
    spinner.startLoadding();
    m_bSearching = true;
    m_pLabelTimeCount->setText(QStringLiteral("(%1s)").arg(kSearchSeconds));
    m_pPushButtonDiscovery->setText(devicesTr("TK_StopSearch"));
    clearRows();
    m_pTable->setSortingEnabled(false);
    m_pTimer->start(1000);
    CuZRPClientDeviceManager::instance()->startSearch(
            m_pLineEditUserName->text(), m_pLineEditPassword->text(), m_pLineEditIpStart->text(),
            m_pLineEditIpEnd->text());
    spinner.stopLoadding();
}

void DevDiscoveryDialog::stopSearch()
{
    m_pTimer->stop();
    setInputsEnabled(true);
    m_pTable->setSortingEnabled(true);
    {
        KtLoaddingWidget spinner(this, true);
        spinner.startLoadding();
        CuZRPClientDeviceManager::instance()->stopSearch();
        spinner.stopLoadding();
    }
    m_bSearching = false;
    m_pPushButtonDiscovery->setText(devicesTr("TK_StartSearch"));
    m_pLabelTimeCount->clear();
}

void DevDiscoveryDialog::slotCheckDeviceDiscoveryedTimer()
{
    --m_nTimeCount;
    if (m_nTimeCount < 0) {
        stopSearch();
        showToast(devicesTr("TK_SearchFinished"), KtMessageBoxFlowDownWidget::MessageSuccess);
        return;
    }
    m_pLabelTimeCount->setText(QStringLiteral("(%1s)").arg(m_nTimeCount));
    std::vector<ParlexSearchDeviceInfo> batch;
    CuZRPClientDeviceManager::instance()->takeFoundDevices(batch);
    takeBatch(batch);
}

void DevDiscoveryDialog::takeBatch(const std::vector<ParlexSearchDeviceInfo> &batch)
{
    const int types = typeFilter();
    const int results = resultFilter();
    int number = m_pTable->rowCount() + 1;
    QList<KtTableDataList> rows;
    for (const ParlexSearchDeviceInfo &info : mergeFoundDevices(batch)) {
        const QString name = text8(info.get_dev_name());
        const QString ip = text8(info.get_ip());
        const QString mac = text8(info.get_mac());
        const QString type = typeNameOfCode(info.get_dev_type());
        bool shown = false;
        for (int r = 0; r < m_pTable->rowCount() && !shown; ++r)
            shown = m_pTable->getCellText(r, 1) == name && m_pTable->getCellText(r, 2) == ip &&
                    m_pTable->getCellText(r, 3) == mac && m_pTable->getCellText(r, 4) == type;
        if (shown)
            continue;
        m_listDeviceInfo.append(info);
        if (!passesFilters(info, types, results))
            continue;
        rows << buildRow(info, number);
        if (info.get_connect_result() != kAlreadyAdded)
            m_mapDeviceInfo[QString::number(number)] = info;
        ++number;
    }
    if (!rows.isEmpty())
        m_pTable->appendTableData(rows);
    m_pLabelDeviceValidate->setText(QString::number(m_mapDeviceInfo.size()));
}

void DevDiscoveryDialog::slotDevTypeChanged(int)
{
    clearRows();
    const int types = typeFilter();
    const int results = resultFilter();
    QList<ParlexSearchDeviceInfo> passing;
    for (const ParlexSearchDeviceInfo &info : m_listDeviceInfo)
        if (passesFilters(info, types, results))
            passing << info;
    if (!passing.isEmpty())
        showDevices(passing);
}

void DevDiscoveryDialog::showDevices(const QList<ParlexSearchDeviceInfo> &devices)
{
    int number = m_pTable->rowCount() + 1;
    QList<KtTableDataList> rows;
    for (const ParlexSearchDeviceInfo &info : devices) {
        rows << buildRow(info, number);
        if (info.get_connect_result() != kAlreadyAdded)
            m_mapDeviceInfo[QString::number(number)] = info;
        ++number;
    }
    m_pTable->appendTableData(rows);
    m_pLabelDeviceValidate->setText(QString::number(m_mapDeviceInfo.size()));
}

void DevDiscoveryDialog::slotItemSelectStateChanged()
{
    m_pLabelDeviceValidate->setText(QString::number(m_mapDeviceInfo.size()));
    m_pLabelDeviceSelected->setText(QString::number(m_pTable->getCheckedDataIds().size()));
}

// ---------------------------------------------------------------- adding

void DevDiscoveryDialog::on_pushButtonAdd_clicked()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    const QStringList ids = m_pTable->getCheckedDataIds();
    if (ids.isEmpty()) {
        showToast(devicesTr("TK_SelectDeviceFirst"), KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    bool wantIau = false;
    for (const QString &id : ids) {
        const auto it = m_mapDeviceInfo.find(id);
        if (it != m_mapDeviceInfo.end() && needsAnalysisServer(it->second.get_dev_type()))
            wantIau = true;
    }
    m_pServerRelateDialog->openDialog(wantIau);
}

void DevDiscoveryDialog::slotServerChoosed(int nIauId, int nMduId)
{
    const QStringList ids = m_pTable->getCheckedDataIds();
    if (m_bSearching)
        stopSearch();
    const int total = ids.size();
    int failed = 0;
    int added = 0;
    auto *progress = new DevProgressDialog(this);
    progress->showProgress(0, total);
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    const QString user = m_pLineEditUserName->text();
    const QString password = m_pLineEditPassword->text();
    const int ssl = m_pComboBoxSSL->currentData().toInt();
    // The same rule as a device typed into the add dialog: the fields, and no second device
    // with the name or the address and port, on the platform or earlier in this batch.
    std::vector<ParlexDevice> known = ZrpClient::instance()->getDevices();
    for (const QString &id : ids) {
        const auto it = m_mapDeviceInfo.find(id);
        if (it == m_mapDeviceInfo.end()) {
            qCritical() << "DevDiscoveryDialog::on_pushButtonAdd_clicked: id " << id << "mis match";
            ++failed;
        } else {
            // A copy: the add request runs the event loop.
            const ParlexSearchDeviceInfo info = it->second;
            ParlexDevice device;
            const bool filled = fillDevice(info, user, password, ssl, nIauId, nMduId, device);
            const QString refused = filled ? DeviceAddRule::reason(device, known) : QString();
            if (!filled) {
                ++failed;
                if (m_pFailedDevices) {
                    device.set_device_state(-1);
                    m_pFailedDevices->push_back(device);
                }
            } else if (!refused.isEmpty()) {
                ++failed;
                qInfo() << "DevDiscoveryDialog: refused" << info.get_ip().c_str() << refused;
                if (m_pFailedDevices) {
                    device.set_device_state(DeviceAddRule::RefusedState);
                    m_pFailedDevices->push_back(device);
                }
            } else if (manager->addDevice(device)) {
                ++added;
                known.push_back(device);
                DeviceAddFollowUp::afterAddedLogged(device, info.get_dev_type());
                // Added, but the platform could not log in to it: reported as doubtful, with
                // the discovery's reason, so that it does not go in without a word.
                if (info.get_connect_result() != 0 && m_pFailedDevices) {
                    ParlexDevice doubtful = device;
                    doubtful.set_device_state(info.get_connect_result());
                    m_pFailedDevices->push_back(doubtful);
                }
            } else {
                ++failed;
                if (m_pFailedDevices) {
                    device.set_device_state(manager->getLastErrorCode());
                    m_pFailedDevices->push_back(device);
                }
            }
        }
        progress->setProgress(total, failed, added);
    }
    progress->closeDialog();
    progress->deleteLater();
    emit signalAddDeviceFinised(!m_pFailedDevices || m_pFailedDevices->empty());
    m_listDeviceInfo.clear();
    clearRows();
    closeDialog();
}

void DevDiscoveryDialog::on_pushButtonCancel_clicked()
{
    doCancel();
}

void DevDiscoveryDialog::on_pushButtonClose_clicked()
{
    doCancel();
}

void DevDiscoveryDialog::doCancel()
{
    if (m_bSearching)
        stopSearch();
    m_listDeviceInfo.clear();
    clearRows();
    closeDialog();
}

void DevDiscoveryDialog::showToast(const QString &text, int type)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

#include "moc_DevDiscoveryDialog.cpp"
