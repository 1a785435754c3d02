/*
 * Builds a form of check box, combo boxes and line edits and compares it with m_objKept, the last
 * parameter handed in. Data comes in through setDDNSProviders() and then loadDDNSParam(), in that
 * order, because selectProvider() can pick only what the box already holds. It goes out through
 * getDDNSParam(), which leaves m_objKept alone until setDDNSParam() replaces it. A change of
 * provider runs switchDDNSProviderSlot() even when code makes the change, and that slot rewrites
 * the three edits, so m_objKept has to be current before the provider box is touched.
 */
#include "pages/devconfig/network/ddnsWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/DevConfigUi.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "widgets/controls/ViewPasswordIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Baseline for a form that has not been loaded: off, with UnsetProvider as the provider.
// isChanged() counts a provider difference only if the kept id is in the list, so a list without
// this id raises no change by itself.
ParlexDDNSParam constructedParam()
{
    ParlexDDNSParam param;
    param.set_enable(false);
    param.set_provider_id(ddnsWidget::UnsetProvider);
    return param;
}
} // namespace

ddnsWidget::ddnsWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_objKept(constructedParam())
{
    buildForm();
    initForm();
}

void ddnsWidget::buildForm()
{
    setObjectName(QStringLiteral("ddnsWidget"));
    setWindowTitle(QCoreApplication::translate("ddnsWidget", "Form"));
    auto *vertical = new QVBoxLayout(this);
    vertical->setSpacing(10);
    auto *use = new QHBoxLayout;
    use->setContentsMargins(0, 0, 0, 0);
    m_pDDNS = devConfigNamed<QCheckBox>(this, "DDNS");
    use->addWidget(m_pDDNS);
    use->addStretch();
    vertical->addLayout(use);
    m_pLine = devConfigDarkSeparator(this, "line");
    vertical->addWidget(m_pLine);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(18);
    grid->setContentsMargins(20, 0, 0, 0);
    m_pProviderText = devConfigNamed<QLabel>(this, "ProviderText");
    m_pProviderBox = devConfigNamed<QComboBox>(this, "ProviderBox");
    m_pNetworkCardText = devConfigNamed<QLabel>(this, "NetworkCardText");
    m_pNetworkCardBox = devConfigNamed<QComboBox>(this, "NetworkCardBox");
    m_pHostNameText = devConfigNamed<QLabel>(this, "HostNameText");
    m_pHostName = devConfigNamed<QLineEdit>(this, "HostName");
    m_pAccountText = devConfigNamed<QLabel>(this, "AccountText");
    m_pAccount = devConfigNamed<QLineEdit>(this, "Account");
    m_pPasswordText = devConfigNamed<QLabel>(this, "PasswordText");
    m_pPassword = devConfigNamed<QLineEdit>(this, "Password");
    // Each pair shares one grid row. Another pair also needs the loop bound of 5 raised.
    const std::pair<QLabel *, QWidget *> rows[] = {{m_pProviderText, m_pProviderBox},
                                                   {m_pNetworkCardText, m_pNetworkCardBox},
                                                   {m_pHostNameText, m_pHostName},
                                                   {m_pAccountText, m_pAccount},
                                                   {m_pPasswordText, m_pPassword}};
    for (int row = 0; row < 5; ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    // The stretch in column 2 takes the spare width, which keeps labels and fields at the left.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    vertical->addLayout(grid);
    m_pLine2 = devConfigDarkSeparator(this, "line_2");
    vertical->addWidget(m_pLine2);
    auto *test = new QHBoxLayout;
    test->setContentsMargins(20, 0, 0, 0);
    m_pTestDDNSButton = devConfigNamed<QPushButton>(this, "TestDDNSButton");
    test->addWidget(m_pTestDDNSButton);
    test->addStretch();
    vertical->addLayout(test);
    vertical->addItem(new QSpacerItem(20, 221, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Run by the constructor once the widgets exist. A second run would add another eye action and
// repeat the connections, so one click on the test button would emit testDDNS() twice.
void ddnsWidget::initForm()
{
    retranslateTexts();
    BaseHelper::setWidgetStyle(m_pTestDDNSButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pLine2, BaseHelper::StyleFrameCutLine);
    m_bPasswordShown = false;
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pEyeAction =
            m_pPassword->addAction(QIcon(viewPasswordIconPath(false)), QLineEdit::TrailingPosition);
    connect(m_pEyeAction, &QAction::triggered, this, &ddnsWidget::viewPassword);
    connect(m_pTestDDNSButton, &QPushButton::clicked, this, &ddnsWidget::testDDNSSlot);
    // The signal also comes from code: clear() on a filled box reports -1, and the first item
    // added to an empty box reports 0.
    connect(m_pProviderBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ddnsWidget::switchDDNSProviderSlot);
    // Uses toggled rather than clicked, so the test button also follows the setChecked() calls in
    // this class.
    connect(m_pDDNS, &QCheckBox::toggled, this, &ddnsWidget::on_DDNS_toggled);
}

void ddnsWidget::retranslateTexts()
{
    m_pDDNS->setText(devConfigTr("TK_Use"));
    m_pProviderText->setText(devConfigTr("TK_Provider"));
    m_pNetworkCardText->setText(devConfigTr("TK_NetworkCard"));
    m_pHostNameText->setText(devConfigTr("TK_HostName"));
    m_pAccountText->setText(devConfigTr("TK_Account"));
    m_pPasswordText->setText(devConfigTr("TK_Password"));
    m_pTestDDNSButton->setText(devConfigTr("TK_TestDDNS"));
}

// Refills the box and remembers the list for isListedProvider(). The first addItem() makes index 0
// current, which runs switchDDNSProviderSlot(), so text typed before is lost. An empty list leaves
// the box without a selection.
void ddnsWidget::setDDNSProviders(const ParlexGetDDNSProviderResponseMessage &providers)
{
    m_pProviderBox->clear();
    m_vecProviders = providers.provider_list;
    for (const ParlexDDNSProvider &provider : m_vecProviders)
        m_pProviderBox->addItem(QString::fromStdString(provider.get_name()), provider.get_id());
    m_pProviderBox->setCurrentIndex(0);
}

// An id that is not in the box leaves the selection as it is. Picking the item already selected
// emits no signal, so the edits stay untouched then.
void ddnsWidget::selectProvider(int id)
{
    const int index = m_pProviderBox->findData(id);
    if (index >= 0)
        m_pProviderBox->setCurrentIndex(index);
}

void ddnsWidget::loadDDNSParam(const ParlexGetDDNSResponseMessage &reply)
{
    m_pNetworkCardBox->clear();
    m_pDDNS->setChecked(false);
    m_pHostName->clear();
    m_pAccount->clear();
    m_pPassword->clear();
    const ParlexDDNSParam &param = reply.ddns_parameter;
    // Has to come before selectProvider() below. The index change makes the slot compare the
    // chosen id with m_objKept, and an old value there would empty the texts just set or replace
    // them with old ones.
    m_objKept = param;
    m_pDDNS->setChecked(param.get_enable());
    m_pHostName->setText(QString::fromStdString(param.get_host_name()));
    m_pAccount->setText(QString::fromStdString(param.get_account()));
    m_pPassword->setText(QString::fromStdString(param.get_password()));
    m_pNetworkCardBox->insertItem(0, QString::fromStdString(param.get_network_card()));
    m_pNetworkCardBox->setCurrentIndex(0);
    // toggled comes only on a real change. After clearInput() the box is off and the button
    // enabled, so a reply with DDNS off would leave the button enabled without this line.
    m_pTestDDNSButton->setEnabled(param.get_enable());
    selectProvider(param.get_provider_id());
}

// Replaces the baseline without touching the form; isChanged() and restoreParam() work against it
// from then on.
void ddnsWidget::setDDNSParam(const ParlexDDNSParam &param)
{
    m_objKept = param;
}

// Writes the six values the form shows and leaves anything else in out as the caller had it. With
// no provider selected, currentData() is an invalid variant and the id becomes 0.
void ddnsWidget::getDDNSParam(ParlexDDNSParam &out) const
{
    out.set_enable(m_pDDNS->isChecked());
    out.set_host_name(m_pHostName->text().toStdString());
    out.set_account(m_pAccount->text().toStdString());
    out.set_password(m_pPassword->text().toStdString());
    out.set_provider_id(m_pProviderBox->currentData().toInt());
    out.set_network_card(m_pNetworkCardBox->currentText().toStdString());
}

bool ddnsWidget::isDDNSEnabled() const
{
    return m_pDDNS->isChecked();
}

bool ddnsWidget::isListedProvider(int id) const
{
    for (const ParlexDDNSProvider &provider : m_vecProviders)
        if (provider.get_id() == id)
            return true;
    return false;
}

bool ddnsWidget::isChanged() const
{
    if (m_pDDNS->isChecked() != m_objKept.get_enable())
        return true;
    if (m_pHostName->text().toStdString() != m_objKept.get_host_name() ||
        m_pAccount->text().toStdString() != m_objKept.get_account() ||
        m_pPassword->text().toStdString() != m_objKept.get_password())
        return true;
    const int kept = m_objKept.get_provider_id();
    // With kept id 7 and a list of 1 and 2, the box cannot show 7, so the difference does not
    // count as a change. With 7 in the list, any other selection does.
    return m_pProviderBox->currentData().toInt() != kept && isListedProvider(kept);
}

void ddnsWidget::restoreParam()
{
    m_pHostName->setText(QString::fromStdString(m_objKept.get_host_name()));
    m_pAccount->setText(QString::fromStdString(m_objKept.get_account()));
    m_pPassword->setText(QString::fromStdString(m_objKept.get_password()));
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pDDNS->setChecked(m_objKept.get_enable());
    // If this changes the provider, the slot fills the edits from m_objKept once more, with the
    // same values as above.
    selectProvider(m_objKept.get_provider_id());
}

void ddnsWidget::clearInput()
{
    for (QLineEdit *edit : {m_pHostName, m_pAccount, m_pPassword}) {
        edit->clear();
        edit->setPlaceholderText(QString());
    }
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pDDNS->setChecked(false);
    m_pProviderBox->clear();
    m_pNetworkCardBox->clear();
    // Has to follow setChecked(false), whose toggled signal may just have disabled the button.
    m_pTestDDNSButton->setEnabled(true);
    m_objKept = constructedParam();
    m_vecProviders.clear();
}

// Appends the reason to error, so messages already there stay. A null edit fails without a
// message, and so does an empty edit that is none of the three; a filled one of that kind passes.
bool ddnsWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (!edit)
        return false;
    const QString text = edit->text();
    if (text.isEmpty()) {
        if (edit == m_pHostName)
            error += devConfigTr("TK_HostNameEmpty");
        else if (edit == m_pAccount)
            error += devConfigTr("TK_AccountEmpty");
        else if (edit == m_pPassword)
            error += devConfigTr("TK_PasswordEmpty");
        return false;
    }
    QString message;
    if (edit == m_pHostName || edit == m_pAccount) {
        if (!checkStringLength(text, message, 1, 32)) {
            error += message;
            return false;
        }
    } else if (edit == m_pPassword) {
        // A failure of the password rule skips the length check, so one password adds one message
        // at most.
        if (!checkDevicePassword(text, message) || !checkStringLength(text, message, 1, 32)) {
            error += message;
            return false;
        }
    }
    return true;
}

bool ddnsWidget::isInputComplete()
{
    // The results are stored first so that all three edits get checked; chaining the calls with &&
    // would stop at the first failure.
    const bool host = checkLineEdit(m_pHostName);
    const bool account = checkLineEdit(m_pAccount);
    const bool password = checkLineEdit(m_pPassword);
    return host && account && password && m_pNetworkCardBox->currentIndex() >= 0 &&
            m_pProviderBox->currentIndex() >= 0;
}

// Flips its own flag instead of using checked, because the eye action is not made checkable and
// its triggered signal then passes false each time.
void ddnsWidget::viewPassword(bool checked)
{
    Q_UNUSED(checked)
    m_bPasswordShown = !m_bPasswordShown;
    m_pPassword->setEchoMode(m_bPasswordShown ? QLineEdit::Normal : QLineEdit::Password);
    m_pEyeAction->setIcon(QIcon(viewPasswordIconPath(m_bPasswordShown)));
}

void ddnsWidget::testDDNSSlot(bool checked)
{
    Q_UNUSED(checked)
    emit testDDNS();
}

// Keeps the texts of one provider from showing under another. With kept id 2, choosing id 5
// empties the three edits, and going back to 2 brings the kept texts, not what was typed in
// between.
void ddnsWidget::switchDDNSProviderSlot(int index)
{
    if (index < 0)
        return;
    const int id = m_pProviderBox->itemData(index).toInt();
    if (id == m_objKept.get_provider_id()) {
        m_pAccount->setText(QString::fromStdString(m_objKept.get_account()));
        m_pPassword->setText(QString::fromStdString(m_objKept.get_password()));
        m_pHostName->setText(QString::fromStdString(m_objKept.get_host_name()));
    } else {
        m_pAccount->clear();
        m_pPassword->clear();
        m_pHostName->clear();
    }
}

void ddnsWidget::on_DDNS_toggled(bool on)
{
    m_pTestDDNSButton->setEnabled(on);
}
