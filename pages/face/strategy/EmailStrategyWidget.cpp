#include "pages/face/strategy/EmailStrategyWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceLibTr.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/ViewPasswordIcon.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/PlainText.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr int kParamError = -1;
constexpr int kInitMailError = -6025;
constexpr int kLoginMailError = -6535;

QFrame *line(QWidget *parent, const char *name)
{
    auto *l = new QFrame(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    BaseHelper::setWidgetStyle(l, 12);
    return l;
}

template<class T>
T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

EmailStrategyWidget::EmailStrategyWidget(QWidget *parent)
    : MailStrategyEditor(parent)
{
    ParlexMailStrategy none;
    none.set_id(-1);
    m_strategy.set_strategy(none);
    buildForm();
    initForm();
}

void EmailStrategyWidget::buildForm()
{
    resize(842, 525);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(20);
    outer->setContentsMargins(11, 11, 11, 11);

    auto *top = new QHBoxLayout();
    m_pLabelTitle = named<QLabel>(this, "labelTitle");
    m_pButtonDelete = named<QPushButton>(this, "pushButtonDelete");
    m_pButtonDelete->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    top->addWidget(m_pLabelTitle);
    top->addStretch(1);
    top->addWidget(m_pButtonDelete);
    outer->addLayout(top);
    outer->addWidget(line(this, "line"));

    auto *grid = new QGridLayout();
    grid->setContentsMargins(40, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    m_pLabelStrategyName = named<QLabel>(this, "labelStrategyName");
    m_pLineEditName = named<QLineEdit>(this, "lineEditName");
    m_pLineEditName->setMinimumWidth(200);
    grid->addWidget(m_pLabelStrategyName, 0, 0);
    grid->addWidget(m_pLineEditName, 0, 1);
    grid->addWidget(line(this, "line_2"), 1, 0, 1, 5);
    m_pLabelSmtpAddress = named<QLabel>(this, "labelSmtpAddress");
    m_pLineEditSmtpAddress = named<QLineEdit>(this, "lineEditSmtpAddress");
    m_pLabelSmtpProt = named<QLabel>(this, "labelSmtpProt");
    m_pLineEditSmtpProt = named<QLineEdit>(this, "lineEditSmtpProt");
    m_pLineEditSmtpProt->setMinimumWidth(200);
    grid->addWidget(m_pLabelSmtpAddress, 2, 0);
    grid->addWidget(m_pLineEditSmtpAddress, 2, 1);
    grid->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    grid->addWidget(m_pLabelSmtpProt, 2, 3);
    grid->addWidget(m_pLineEditSmtpProt, 2, 4);
    m_pLabelUserName = named<QLabel>(this, "labelUserName");
    m_pLineEditUserName = named<QLineEdit>(this, "lineEditUserName");
    m_pLabelPassword = named<QLabel>(this, "labelTPassword");
    m_pLineEditPassword = named<QLineEdit>(this, "lineEditPassword");
    grid->addWidget(m_pLabelUserName, 3, 0);
    grid->addWidget(m_pLineEditUserName, 3, 1);
    grid->addWidget(m_pLabelPassword, 3, 3);
    grid->addWidget(m_pLineEditPassword, 3, 4);
    m_pLabelSendPeople = named<QLabel>(this, "labelSendPeople");
    m_pLineEditSendPeople = named<QLineEdit>(this, "lineEditSendPeople");
    grid->addWidget(m_pLabelSendPeople, 4, 0);
    grid->addWidget(m_pLineEditSendPeople, 4, 1);
    grid->addWidget(line(this, "line_3"), 5, 0, 1, 5);
    m_pLabelEmailQuality = named<QLabel>(this, "labelEmailQuality");
    m_pComboBoxEmailQuality = named<QComboBox>(this, "comboBoxEmailQuality");
    m_pLabelTranMode = named<QLabel>(this, "labelTranMode");
    m_pComboBoxTranMode = named<QComboBox>(this, "comboBoxTranMode");
    grid->addWidget(m_pLabelEmailQuality, 6, 0);
    grid->addWidget(m_pComboBoxEmailQuality, 6, 1);
    grid->addWidget(m_pLabelTranMode, 6, 3);
    grid->addWidget(m_pComboBoxTranMode, 6, 4);
    for (int i = 1; i <= ShownRecipientRows; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("labelRecipient_%1").arg(i));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("lineEditRecipient_%1").arg(i));
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("pushButtonRecipient_%1").arg(i));
        button->setMaximumSize(30, 30);
        button->setIcon(QIcon(i == 1 ? QStringLiteral(":/images/default/liveview/ptz_plus.png")
                                     : QStringLiteral(":/images/default/liveview/ptz_minus.png")));
        grid->addWidget(label, 6 + i, 0);
        grid->addWidget(edit, 6 + i, 1);
        grid->addWidget(button, 6 + i, 2, Qt::AlignLeft);
        m_listRecipientLabels << label;
        m_listRecipientEdits << edit;
        m_listRecipientButtons << button;
    }
    m_pLabelExtraRecipients = named<QLabel>(this, "labelExtraRecipients");
    grid->addWidget(m_pLabelExtraRecipients, 12, 1, 1, 4);
    outer->addLayout(grid);

    auto *testRow = new QHBoxLayout();
    testRow->setContentsMargins(40, 0, 0, 0);
    m_pButtonEmailTest = named<QPushButton>(this, "pushButtonEmailTest_1");
    m_pButtonEmailTest->setMinimumWidth(120);
    testRow->addWidget(m_pButtonEmailTest);
    testRow->addStretch(1);
    outer->addLayout(testRow);
    outer->addStretch(1);

    auto *bottom = new QHBoxLayout();
    bottom->addStretch(1);
    m_pButtonSave = named<QPushButton>(this, "pushButtonSave");
    m_pButtonSave->setMinimumSize(80, 28);
    bottom->addWidget(m_pButtonSave);
    outer->addLayout(bottom);
}

void EmailStrategyWidget::initForm()
{
    connect(m_pButtonDelete, &QPushButton::clicked, this,
            &EmailStrategyWidget::signal_deleteStrategy);
    connect(m_listRecipientButtons.at(0), &QPushButton::clicked, this,
            &EmailStrategyWidget::slot_addRecipient);
    for (int i = 1; i < ShownRecipientRows; ++i)
        connect(m_listRecipientButtons.at(i), &QPushButton::clicked, this,
                &EmailStrategyWidget::slot_subRecipient);
    connect(m_pButtonEmailTest, &QPushButton::clicked, this, &EmailStrategyWidget::slot_emailTest);
    connect(m_pButtonSave, &QPushButton::clicked, this, &EmailStrategyWidget::slot_saveStrategy);
    m_pSubmit = new SubmitWait(this, {m_pButtonSave, m_pButtonEmailTest, m_pButtonDelete});
    for (int i = 0; i < ShownRecipientRows; ++i) {
        m_listRecipientLabels.at(i)->hide();
        m_listRecipientEdits.at(i)->hide();
        m_listRecipientButtons.at(i)->hide();
    }
    m_pLabelExtraRecipients->hide();
    m_pViewAction = new QAction(QIcon(viewPasswordIconPath(true)), QString(), m_pLineEditPassword);
    m_pLineEditPassword->addAction(m_pViewAction, QLineEdit::TrailingPosition);
    connect(m_pViewAction, &QAction::triggered, this, &EmailStrategyWidget::slot_viewPassword);
    m_bPasswordShown = true;
    slot_viewPassword(false);
    m_pComboBoxEmailQuality->clear();
    m_pComboBoxEmailQuality->addItems({QString(), QString(), QString()});
    m_pComboBoxTranMode->clear();
    m_pComboBoxTranMode->addItems({QString(), QString(), QString()});
    BaseHelper::setWidgetStyle(m_pButtonEmailTest, 0);
    BaseHelper::setWidgetStyle(m_pButtonSave, 0);
    // The light button, on which the accent-coloured delete icon shows.
    BaseHelper::setWidgetStyle(m_pButtonDelete, BaseHelper::StyleLightButton);
    retranslateTexts();
}

void EmailStrategyWidget::retranslateTexts()
{
    m_pButtonDelete->setText(faceTr("TK_Delete"));
    m_pLabelStrategyName->setText(faceTr("TK_StrategyName"));
    m_pLabelSmtpAddress->setText(faceTr("TK_SmtpAddress"));
    m_pLabelSmtpProt->setText(faceTr("TK_SmtpProt"));
    m_pLabelUserName->setText(faceTr("TK_UserName"));
    m_pLabelPassword->setText(faceTr("TK_Password"));
    m_pLineEditPassword->setPlaceholderText(faceTr("TK_PasswordUnchanged"));
    m_pLabelSendPeople->setText(faceTr("TK_SendPeople"));
    m_pLabelEmailQuality->setText(faceTr("TK_EmailQuality"));
    m_pLabelTranMode->setText(faceTr("TK_TranMode"));
    const char *qualities[] = {"TK_High", "TK_Mid", "TK_Low"};
    const char *modes[] = {"TK_NoPassword", "TK_SSL", "TK_STARTTLS"};
    for (int i = 0; i < 3; ++i) {
        m_pComboBoxEmailQuality->setItemText(i, faceTr(qualities[i]));
        m_pComboBoxTranMode->setItemText(i, faceTr(modes[i]));
    }
    for (int i = 0; i < ShownRecipientRows; ++i)
        m_listRecipientLabels.at(i)->setText(faceTr("TK_Recipient") + QString::number(i + 1));
    m_pButtonEmailTest->setText(faceTr("TK_EmailTest"));
    m_pButtonSave->setText(faceTr("TK_Apply"));
    refreshExtraRecipients();
}

void EmailStrategyWidget::setStrategy(const MailStrategyInfo &strategy)
{
    ST_MSGMailStrategy s;
    s.recipients = strategy.get_recipient_list();
    s.strategy = strategy.get_strategy();
    setStrategy(s);
}

void EmailStrategyWidget::setStrategy(ST_MSGMailStrategy strategy)
{
    m_nShownRecipients = 0;
    for (int i = 0; i < ShownRecipientRows; ++i) {
        m_listRecipientLabels.at(i)->hide();
        m_listRecipientEdits.at(i)->hide();
        m_listRecipientButtons.at(i)->hide();
    }
    const ParlexMailStrategy &m = strategy.strategy;
    const QString name = QString::fromStdString(m.get_strategy_name());
    m_pLabelTitle->setText(name);
    m_pLineEditName->setText(name);
    m_pLineEditSmtpAddress->setText(QString::fromStdString(m.get_host_adress()));
    m_pLineEditSmtpProt->setText(QString::number(m.get_host_port()));
    m_pLineEditUserName->setText(QString::fromStdString(m.get_user_name()));
    // The stored password never comes to the client: an empty field keeps it.
    m_pLineEditPassword->clear();
    m_pLineEditSendPeople->setText(QString::fromStdString(m.get_sender()));
    m_pComboBoxEmailQuality->setCurrentIndex(qBound(0, m.get_image_quality(), 2));
    m_pComboBoxTranMode->setCurrentIndex(qBound(0, m.get_trans_mode(), 2));

    ParlexMailStrategy kept = m;
    kept.set_user_pwd(std::string());
    m_strategy.set_strategy(kept);
    m_strategy.set_recipient_list(strategy.recipients);

    m_vecExtraRecipients.clear();
    for (size_t i = 0; i < strategy.recipients.size(); ++i) {
        if (int(i) < ShownRecipientRows) {
            m_strPendingRecipient = QString::fromStdString(strategy.recipients[i]);
            showRecipient();
        } else {
            m_vecExtraRecipients.push_back(strategy.recipients[i]);
        }
    }
    refreshExtraRecipients();
}

void EmailStrategyWidget::refreshExtraRecipients()
{
    if (!m_pLabelExtraRecipients)
        return;
    m_pLabelExtraRecipients->setVisible(!m_vecExtraRecipients.empty());
    m_pLabelExtraRecipients->setText(faceTr("TK_MoreRecipients") +
                                     QString::number(m_vecExtraRecipients.size()));
    QStringList all;
    for (const std::string &r : m_vecExtraRecipients)
        all << QString::fromStdString(r);
    m_pLabelExtraRecipients->setToolTip(PlainText::toolTip(all.join(QLatin1Char('\n'))));
}

void EmailStrategyWidget::showRecipient()
{
    ++m_nShownRecipients;
    int row = 0;
    for (int i = 0; i < ShownRecipientRows; ++i)
        if (m_listRecipientButtons.at(i)->isHidden()) {
            row = i;
            break;
        }
    m_listRecipientLabels.at(row)->show();
    m_listRecipientEdits.at(row)->setText(m_strPendingRecipient);
    m_listRecipientEdits.at(row)->show();
    m_listRecipientButtons.at(row)->show();
    if (m_nShownRecipients > ShownRecipientRows - 1)
        m_listRecipientButtons.at(0)->setEnabled(false);
}

void EmailStrategyWidget::slot_addRecipient()
{
    m_strPendingRecipient.clear();
    showRecipient();
}

void EmailStrategyWidget::slot_subRecipient()
{
    int row = m_listRecipientButtons.indexOf(qobject_cast<QPushButton *>(sender()));
    if (row < 0)
        row = 0;
    m_listRecipientLabels.at(row)->hide();
    m_listRecipientEdits.at(row)->hide();
    m_listRecipientButtons.at(row)->hide();
    m_nShownRecipients = qMax(0, m_nShownRecipients - 1);
    m_listRecipientButtons.at(0)->setEnabled(true);
}

void EmailStrategyWidget::slot_viewPassword(bool)
{
    m_bPasswordShown = !m_bPasswordShown;
    m_pLineEditPassword->setEchoMode(m_bPasswordShown ? QLineEdit::Normal : QLineEdit::Password);
    m_pViewAction->setIcon(QIcon(viewPasswordIconPath(m_bPasswordShown)));
}

std::vector<std::string> EmailStrategyWidget::recipients() const
{
    std::vector<std::string> out;
    for (int i = 0; i < ShownRecipientRows; ++i) {
        const QLineEdit *edit = m_listRecipientEdits.at(i);
        if (!edit->isHidden() && !edit->text().trimmed().isEmpty())
            out.push_back(edit->text().trimmed().toStdString());
    }
    out.insert(out.end(), m_vecExtraRecipients.begin(), m_vecExtraRecipients.end());
    return out;
}

bool EmailStrategyWidget::portAccepted(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,4}$"));
    return digits.match(text).hasMatch() && text.toInt() <= 65535;
}

QString EmailStrategyWidget::testResultText(int resultCode, const std::vector<int> &perRecipient,
                                            int *kind)
{
    int k = KtMessageBoxFlowDownWidget::MessageWarning;
    QString text;
    if (resultCode == kParamError) {
        text = faceTr("TK_ParamError");
    } else if (resultCode == kInitMailError) {
        text = faceTr("TK_InitMailError");
    } else if (resultCode == kLoginMailError) {
        text = faceTr("TK_LoginMailError");
    } else if (resultCode < 0) {
        // A failure the platform named otherwise: no mail can go out either.
        text = faceTr("TK_MailTestFail") + QLatin1Char(' ') +
                ZRPErrorCodeTranslator::instance()->translate(resultCode);
        k = KtMessageBoxFlowDownWidget::MessageError;
    } else if (!perRecipient.empty()) {
        text = faceTr("TK_MailTestSuccess");
        bool failed = false;
        for (size_t i = 0; i < perRecipient.size(); ++i)
            if (perRecipient[i] < 0) {
                text += faceTr("TK_Recipient") + QString::number(i + 1);
                failed = true;
            }
        if (failed)
            text += faceTr("TK_SendFail");
        else
            k = KtMessageBoxFlowDownWidget::MessageSuccess;
    }
    if (kind)
        *kind = k;
    return text;
}

void EmailStrategyWidget::toast(const QString &text, int kind)
{
    m_strLastToast = text;
    m_nLastToastKind = kind;
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(kind));
}

bool EmailStrategyWidget::fieldsAccepted()
{
    // Every check runs: one toast names each field refused.
    QStringList problems;
    if (!portAccepted(m_pLineEditSmtpProt->text()))
        problems << faceTr("TK_DevPortInvalidate");
    if (recipients().empty())
        problems << faceTr("TK_RecipientNoEmpty");
    if (problems.isEmpty())
        return true;
    toast(problems.join(QLatin1Char('\n')), KtMessageBoxFlowDownWidget::MessageWarning);
    return false;
}

void EmailStrategyWidget::slot_emailTest()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    if (!fieldsAccepted())
        return;
    const std::vector<std::string> list = recipients();
    ParlexTestMailConnectivityRequestMessage request;
    request.setHostAdress(m_pLineEditSmtpAddress->text().trimmed().toStdString());
    request.port = m_pLineEditSmtpProt->text().toInt();
    request.setUser(m_pLineEditUserName->text().toStdString());
    request.setPassword(m_pLineEditPassword->text().toStdString());
    request.transport_mode = m_pComboBoxTranMode->currentIndex();
    request.setSender(m_pLineEditSendPeople->text().trimmed().toStdString());
    request.setRecipientList(list);
    // No password typed: the stored strategy's own is used.
    if (m_pLineEditPassword->text().isEmpty() && strategyId() > 0)
        request.strategy_id = strategyId();
    ParlexTestMailConnectivityResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->sendRequest(request, response)) {
        toast(ai->getErrorString(), KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    int kind = KtMessageBoxFlowDownWidget::MessageWarning;
    const QString text =
            testResultText(response.result_code, response.per_recipient_results, &kind);
    if (!text.isEmpty())
        toast(text, kind);
}

void EmailStrategyWidget::slot_saveStrategy()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    if (!fieldsAccepted())
        return;
    ST_MSGMailStrategy record;
    record.strategy.set_strategy_name(m_pLineEditName->text().toStdString());
    record.strategy.set_host_adress(m_pLineEditSmtpAddress->text().trimmed().toStdString());
    record.strategy.set_host_port(m_pLineEditSmtpProt->text().toInt());
    record.strategy.set_image_quality(m_pComboBoxEmailQuality->currentIndex());
    record.strategy.set_user_name(m_pLineEditUserName->text().toStdString());
    // Empty: the platform keeps the password it has.
    record.strategy.set_user_pwd(m_pLineEditPassword->text().toStdString());
    record.strategy.set_sender(m_pLineEditSendPeople->text().trimmed().toStdString());
    record.strategy.set_trans_mode(m_pComboBoxTranMode->currentIndex());
    record.recipients = recipients();
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    int id = strategyId();
    if (id == -1) {
        ParlexAddMailStrategyRequestMessage request;
        request.setMailStrategyParamsInfo(record);
        ParlexAddMailStrategyResponseMessage response;
        if (!ai->sendRequest(request, response)) {
            toast(ai->getErrorString(), KtMessageBoxFlowDownWidget::MessageError);
            return;
        }
        id = response.id;
        toast(faceTr("TK_MailAddSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    } else {
        record.strategy.set_id(id);
        ParlexSetMailStrategyRequestMessage request;
        request.setMailStrategyParamsInfo(record);
        if (!ai->setMailStrategy(request)) {
            toast(ai->getErrorString(), KtMessageBoxFlowDownWidget::MessageError);
            return;
        }
        toast(faceTr("TK_MailModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    }
    // What the platform now holds, without the password; the field empties again.
    record.strategy.set_id(id);
    record.strategy.set_user_pwd(std::string());
    m_strategy.set_strategy(record.strategy);
    m_strategy.set_recipient_list(record.recipients);
    m_pLineEditPassword->clear();
    m_pLabelTitle->setText(m_pLineEditName->text());
    emit signal_updateItemText(m_pLineEditName->text());
}
