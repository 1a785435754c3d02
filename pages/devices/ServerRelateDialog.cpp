#include "pages/devices/ServerRelateDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/devices/DevicesTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kRelateCmu = 2;
constexpr int kRelateMdu = 3;
constexpr int kRelateIau = 5;

} // namespace

ServerRelateDialog::ServerRelateDialog(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    hide();
    initForm();
}

void ServerRelateDialog::buildForm()
{
    setObjectName(QStringLiteral("ServerRelateDialog"));
    resize(423, 231);
    auto *vertical = new QVBoxLayout(this);
    vertical->setSpacing(10);
    auto *title = new QHBoxLayout;
    title->setSpacing(12);
    title->setContentsMargins(6, 0, 6, 0);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_6"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/default/main/set.png")));
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("label_7"));
    m_pPushButtonClose = new QPushButton(this);
    m_pPushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pPushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(icon);
    title->addWidget(m_pLabelTitle);
    title->addStretch();
    title->addWidget(m_pPushButtonClose);
    vertical->addLayout(title);

    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->setHorizontalSpacing(9);
    form->setVerticalSpacing(12);
    form->setContentsMargins(6, 6, 6, 6);
    auto makeRow = [this, form](QLabel *&label, QComboBox *&combo, const char *labelName,
                                const char *comboName) {
        label = new QLabel(this);
        label->setObjectName(QLatin1String(labelName));
        combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(comboName));
        form->addRow(label, combo);
    };
    makeRow(m_pLabelDomain, m_pComboBoxDomain, "labelDomain", "comboBoxDomain");
    makeRow(m_pLabelIau, m_pComboBoxIau, "labelIau", "comboBoxIau");
    makeRow(m_pLabelMdu, m_pComboBoxMdu, "labelMdu", "comboBoxMdu");
    makeRow(m_pLabelNru, m_pComboBoxNru, "labelNru", "comboBoxNru");
    vertical->addLayout(form);
    for (QWidget *w :
         {static_cast<QWidget *>(m_pLabelDomain), static_cast<QWidget *>(m_pComboBoxDomain),
          static_cast<QWidget *>(m_pLabelNru), static_cast<QWidget *>(m_pComboBoxNru)})
        w->hide();

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    vertical->addWidget(line);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->setContentsMargins(0, 0, 6, 0);
    buttons->addStretch();
    m_pPushButtonOk = new QPushButton(this);
    m_pPushButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pPushButtonCancel = new QPushButton(this);
    m_pPushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_pPushButtonOk, m_pPushButtonCancel}) {
        b->setMinimumSize(80, 28);
        b->setFixedWidth(100);
        BaseHelper::setWidgetStyle(b, 0);
        buttons->addWidget(b);
    }
    vertical->addLayout(buttons);
    BaseHelper::setWidgetStyle(m_pLabelTitle, 5);
    BaseHelper::setWidgetStyle(line, 12);

    connect(m_pPushButtonOk, &QPushButton::clicked, this,
            &ServerRelateDialog::on_pushButtonOk_clicked);
    connect(m_pPushButtonCancel, &QPushButton::clicked, this,
            &ServerRelateDialog::on_pushButtonCancel_clicked);
    connect(m_pPushButtonClose, &QPushButton::clicked, this,
            &ServerRelateDialog::on_pushButtonClose_clicked);
}

void ServerRelateDialog::initForm()
{
    retranslateTexts();
}

void ServerRelateDialog::retranslateTexts()
{
    m_pLabelTitle->setText(devicesTr("TK_AssignServer"));
    m_pLabelDomain->setText(devicesTr("TK_Domain"));
    m_pLabelIau->setText(devicesTr("TK_IAUServer"));
    m_pLabelMdu->setText(devicesTr("TK_MDUServer"));
    m_pLabelNru->setText(devicesTr("TK_NRUServer"));
    m_pPushButtonOk->setText(devicesTr("TK_OK"));
    m_pPushButtonCancel->setText(devicesTr("TK_Cancel"));
}

bool ServerRelateDialog::findUserDomain(const std::vector<ParlexDomain> &domains,
                                        const std::map<int, std::vector<ParlexServer>> &servers,
                                        const QString &cmuId, int *domainId, QString *domainName)
{
    const std::string cmu = cmuId.toStdString();
    for (const ParlexDomain &d : domains) {
        const auto it = servers.find(d.get_id());
        if (it == servers.end())
            continue;
        for (const ParlexServer &s : it->second) {
            if (s.get_server_type_code() == kRelateCmu && s.get_server_uid() == cmu) {
                if (domainId)
                    *domainId = d.get_id();
                if (domainName)
                    *domainName = QString::fromStdString(d.get_node_name());
                return true;
            }
        }
    }
    return false;
}

void ServerRelateDialog::openDialog(bool wantIau)
{
    updateServerInfo(wantIau);
    if (m_pComboBoxIau->isEnabled() && m_pComboBoxIau->count() > 1)
        showInCenter();
    else
        on_pushButtonOk_clicked();
}

void ServerRelateDialog::updateServerInfo(bool wantIau)
{
    m_pComboBoxMdu->clear();
    m_pComboBoxIau->clear();
    m_pComboBoxNru->clear();
    m_pComboBoxMdu->addItem(devicesTr("TK_Auto"), 0);
    CuZRPClientServerManager *manager = CuZRPClientServerManager::instance();
    ParlexGetDomainServerRequestMessage request;
    if (!manager->getDomainServer(request, m_vecDomain, m_mapServer)) {
        m_pComboBoxIau->addItem(wantIau ? devicesTr("TK_NoIau") : devicesTr("TK_NotSupport"), 0);
        qDebug() << "ServerRelateDialog::updateServerInfo getDomainServer error";
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    QString cmu;
    ZrpClient::instance()->getCMUID(cmu);
    int domainId = 0;
    if (!findUserDomain(m_vecDomain, m_mapServer, cmu, &domainId, nullptr)) {
        qDebug() << "ServerRelateDialog::updateServerInfo getCurUserDomain error";
        return;
    }
    for (const ParlexServer &s : m_mapServer[domainId]) {
        const QString name = QString::fromStdString(s.get_server_name());
        if (s.get_server_type_code() == kRelateMdu)
            m_pComboBoxMdu->addItem(name, s.get_id());
        else if (s.get_server_type_code() == kRelateIau)
            m_pComboBoxIau->addItem(name, s.get_id());
    }
    if (wantIau) {
        m_pComboBoxIau->setEnabled(true);
        if (m_pComboBoxIau->count() == 0)
            m_pComboBoxIau->addItem(devicesTr("TK_NoIau"), 0);
    } else {
        m_pComboBoxIau->setEnabled(false);
        m_pComboBoxIau->insertItem(0, devicesTr("TK_NotSupport"), 0);
        m_pComboBoxIau->setCurrentIndex(0);
    }
}

void ServerRelateDialog::on_pushButtonOk_clicked()
{
    const int iau = m_pComboBoxIau->count() > 0 ? m_pComboBoxIau->currentData().toInt() : 0;
    const int mdu = m_pComboBoxMdu->count() > 0 ? m_pComboBoxMdu->currentData().toInt() : 0;
    closeDialog();
    emit serverChoosed(iau, mdu);
}

void ServerRelateDialog::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void ServerRelateDialog::on_pushButtonClose_clicked()
{
    closeDialog();
}

#include "moc_ServerRelateDialog.cpp"
