// The DDNS page: provider switching (kept texts only for the kept provider), what counts as a
// change, the input checks (empty, 1 to 32, the password's characters), restore and clear,
// and the password shown only while the eye is toggled.
#include "pages/devconfig/network/ddnsWidget.h"

#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "resources/KtResources.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Keeps the order of the list, which becomes the order in the provider box. In the tests here,
// index 0 is therefore id 3 and index 1 is id 5.
ParlexGetDDNSProviderResponseMessage providers(
        std::initializer_list<std::pair<int, const char *>> list)
{
    ParlexGetDDNSProviderResponseMessage r;
    for (const auto &p : list) {
        ParlexDDNSProvider provider;
        provider.set_id(p.first);
        provider.set_name(p.second);
        r.provider_list.push_back(provider);
    }
    return r;
}

// The texts are fixed and only provider and switch vary, so tests can compare with these literals
// or type them again to make a page equal to what it was loaded with.
ParlexGetDDNSResponseMessage param(int provider, bool enable = true)
{
    ParlexGetDDNSResponseMessage r;
    ParlexDDNSParam p;
    p.set_enable(enable);
    p.set_provider_id(provider);
    p.set_host_name("cam7.example.net");
    p.set_account("owner");
    p.set_password("s3cret!");
    p.set_network_card("eth0");
    r.ddns_parameter = p;
    return r;
}

// The order matters: clearing drops both the offered providers and the kept record, the providers
// are then offered, and the parameters come last so that their id can be found in the box. With
// the default of 5 the box ends at index 1.
void loaded(ddnsWidget &page, int keptProvider = 5, bool enable = true)
{
    page.clearInput();
    page.setDDNSProviders(providers({{3, "NoIP"}, {5, "DynDNS"}}));
    page.loadDDNSParam(param(keptProvider, enable));
}
} // namespace

class TestDdnsWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ktInitResources(); }
    void providerSwitchRestoresKeptTexts();
    void changes_data();
    void changes();
    void inputChecks_data();
    void inputChecks();
    void incompleteInputShowsEveryMessage();
    void readsThePage();
    void testButtonFollowsTheSwitch();
    void eyeShowsThePassword();
    void restoreAndClear();
};

// Starts on the first provider, 3, moves to 5 when the parameters arrive, and then switches away
// and back to show that the kept texts belong to provider 5 alone.
void TestDdnsWidget::providerSwitchRestoresKeptTexts()
{
    ddnsWidget page;
    page.setDDNSProviders(providers({{3, "NoIP"}, {5, "DynDNS"}}));
    QCOMPARE(page.providerBox()->currentData().toInt(), 3);
    page.loadDDNSParam(param(5));
    QCOMPARE(page.providerBox()->currentData().toInt(), 5);
    QCOMPARE(page.hostNameEdit()->text(), QStringLiteral("cam7.example.net"));
    // Index 0 is provider 3, not the kept one, so all three texts must go; otherwise one
    // provider's account would be offered for another.
    page.providerBox()->setCurrentIndex(0);
    QVERIFY(page.hostNameEdit()->text().isEmpty());
    QVERIFY(page.accountEdit()->text().isEmpty());
    QVERIFY(page.passwordEdit()->text().isEmpty());
    page.providerBox()->setCurrentIndex(1);
    QCOMPARE(page.accountEdit()->text(), QStringLiteral("owner"));
    QCOMPARE(page.passwordEdit()->text(), QStringLiteral("s3cret!"));
    QCOMPARE(page.networkCardBox()->currentText(), QStringLiteral("eth0"));
}

void TestDdnsWidget::changes_data()
{
    QTest::addColumn<int>("keptProvider");
    // A key that changes() turns into one edit; the empty key matches no branch and leaves the
    // page as loaded.
    QTest::addColumn<QString>("edit"); // what the operator changes
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << 5 << "" << false;
    QTest::newRow("switched off") << 5 << "enable" << true;
    QTest::newRow("host") << 5 << "host" << true;
    QTest::newRow("password") << 5 << "password" << true;
    QTest::newRow("listed provider") << 5 << "provider" << true;
    // 9 is not in the box, so the page can never show it as selected; the difference alone must
    // not count as an operator's change.
    QTest::newRow("unlisted kept provider") << 9 << "provider" << false;
    QTest::newRow("nothing loaded") << -99999 << "provider" << false;
    // The network card is left out of the comparison, so choosing another one does not make the
    // page changed.
    QTest::newRow("network card") << 5 << "card" << false;
}

// Loads a page, makes the one edit named by the row and asks isChanged(). The extra steps for kept
// providers other than 5 bring the texts back in line, so that a true result could only come from
// the provider.
void TestDdnsWidget::changes()
{
    QFETCH(int, keptProvider);
    QFETCH(QString, edit);
    QFETCH(bool, changed);
    ddnsWidget page;
    loaded(page, keptProvider);
    if (keptProvider != 5) {
        // Texts as kept, so only the provider differs.
        page.hostNameEdit()->setText(QStringLiteral("cam7.example.net"));
        page.accountEdit()->setText(QStringLiteral("owner"));
        page.passwordEdit()->setText(QStringLiteral("s3cret!"));
    }
    // Gives the page a record with the unset id but with the switch and texts equal to what it
    // shows, which leaves the provider as the only difference.
    if (keptProvider == -99999) {
        ParlexDDNSParam unset;
        unset.set_provider_id(-99999);
        unset.set_enable(true);
        unset.set_host_name("cam7.example.net");
        unset.set_account("owner");
        unset.set_password("s3cret!");
        page.setDDNSParam(unset);
    }
    if (edit == QLatin1String("enable"))
        page.ddnsBox()->setChecked(false);
    else if (edit == QLatin1String("host"))
        page.hostNameEdit()->setText(QStringLiteral("cam8.example.net"));
    else if (edit == QLatin1String("password"))
        page.passwordEdit()->setText(QStringLiteral("other"));
    else if (edit == QLatin1String("provider")) {
        // The box has two entries, so this picks the other one. With 5 kept it goes from index 1
        // to 0, that is to provider 3.
        const int other = page.providerBox()->currentIndex() == 0 ? 1 : 0;
        page.providerBox()->setCurrentIndex(other);
        // Switching to a provider that is not kept empties the texts, which would count as a
        // change of their own, so they are typed again.
        if (keptProvider != 5) {
            page.hostNameEdit()->setText(QStringLiteral("cam7.example.net"));
            page.accountEdit()->setText(QStringLiteral("owner"));
            page.passwordEdit()->setText(QStringLiteral("s3cret!"));
        }
    } else if (edit == QLatin1String("card")) {
        // The loaded card is at index 0, so the added one is at 1.
        page.networkCardBox()->addItem(QStringLiteral("eth1"));
        page.networkCardBox()->setCurrentIndex(1);
    }
    QCOMPARE(page.isChanged(), changed);
}

// Rows of 32 and 33 characters sit on both sides of the length limit. The password gets one row
// for each group of refused characters, and one accepted row that mixes letters, a digit, a space
// and the permitted signs.
void TestDdnsWidget::inputChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("host") << "host"
                          << "cam7.example.net" << true;
    QTest::newRow("host empty") << "host"
                                << "" << false;
    QTest::newRow("host 32") << "host" << QString(32, QLatin1Char('h')) << true;
    QTest::newRow("host 33") << "host" << QString(33, QLatin1Char('h')) << false;
    QTest::newRow("account empty") << "account"
                                   << "" << false;
    QTest::newRow("password") << "password"
                              << "Ab1.?:{}~!@#$^*-_+ []()" << true;
    QTest::newRow("password comma") << "password"
                                    << "pass,word" << false;
    QTest::newRow("password slash") << "password"
                                    << "pass/word" << false;
    QTest::newRow("password semicolon") << "password"
                                        << "pass;word" << false;
    QTest::newRow("password angle") << "password"
                                    << "pass<word>" << false;
    QTest::newRow("password equals") << "password"
                                     << "pass=word" << false;
    QTest::newRow("password backslash") << "password"
                                        << "pass\\word" << false;
    QTest::newRow("password 33") << "password" << QString(33, QLatin1Char('p')) << false;
}

void TestDdnsWidget::inputChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    ddnsWidget page;
    // Any key other than host or account means the password field.
    QLineEdit *edit = field == QLatin1String("host") ? page.hostNameEdit()
            : field == QLatin1String("account")      ? page.accountEdit()
                                                     : page.passwordEdit();
    edit->setText(text);
    QString error;
    QCOMPARE(page.checkLineEditInput(edit, error), valid);
    // The error text must be filled exactly when the input is refused: "pass,word" gives false and
    // a text, a valid host gives true and none.
    QCOMPARE(error.isEmpty(), valid);
}

// Three fields are wrong at once, and each must show its own message, so the check may not stop at
// the first. Empty fields carry it as placeholder text, which is visible only without input; the
// refused password keeps its text and so needs a mark and a tooltip.
void TestDdnsWidget::incompleteInputShowsEveryMessage()
{
    ddnsWidget page;
    loaded(page);
    page.hostNameEdit()->clear();
    page.accountEdit()->clear();
    page.passwordEdit()->setText(QStringLiteral("bad;pw"));
    QVERIFY(!page.isInputComplete());
    QVERIFY(!page.hostNameEdit()->placeholderText().isEmpty());
    QVERIFY(!page.accountEdit()->placeholderText().isEmpty());
    // The refused password stays as typed, marked with why.
    QCOMPARE(page.passwordEdit()->text(), QStringLiteral("bad;pw"));
    QVERIFY(BaseWidget::isRefusedInput(page.passwordEdit()));
    QVERIFY(!page.passwordEdit()->toolTip().isEmpty());
    QVERIFY(page.hostNameEdit()->placeholderText() != page.accountEdit()->placeholderText());

    // Loading valid values again makes the same page complete, so the earlier refusals do not
    // stick.
    loaded(page);
    QVERIFY(page.isInputComplete());
    // No provider offered: incomplete.
    ddnsWidget bare;
    // The host, account and password are all valid here, so the missing provider is the only
    // reason left for the refusal.
    bare.loadDDNSParam(param(5));
    QVERIFY(!bare.isInputComplete());
}

// getDDNSParam() collects what the widgets show, while the kept record stays as loaded: after the
// edit one says "ops" and the other still "owner". isChanged() depends on the two staying apart.
void TestDdnsWidget::readsThePage()
{
    ddnsWidget page;
    loaded(page);
    page.accountEdit()->setText(QStringLiteral("ops"));
    ParlexDDNSParam out;
    page.getDDNSParam(out);
    QVERIFY(out.get_enable());
    QCOMPARE(out.get_provider_id(), 5);
    QCOMPARE(out.get_account(), std::string("ops"));
    QCOMPARE(out.get_network_card(), std::string("eth0"));
    QCOMPARE(page.keptParam().get_account(), std::string("owner"));
    // The password never shows in the record's log form.
    QVERIFY(!QString::fromStdString(out.toString()).contains(QLatin1String("s3cret")));
}

// Loaded with DDNS off, so the button starts disabled. The click comes only after the switch is
// on, because a disabled button would send no signal and the count would stay 0.
void TestDdnsWidget::testButtonFollowsTheSwitch()
{
    ddnsWidget page;
    loaded(page, 5, false);
    QVERIFY(!page.testButton()->isEnabled());
    page.ddnsBox()->setChecked(true);
    QVERIFY(page.testButton()->isEnabled());
    QSignalSpy spy(&page, &ddnsWidget::testDDNS);
    QTest::mouseClick(page.testButton(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    page.ddnsBox()->setChecked(false);
    QVERIFY(!page.testButton()->isEnabled());
}

// The eye's state and the field's echo mode are checked separately, because a restore changes only
// the second.
void TestDdnsWidget::eyeShowsThePassword()
{
    ddnsWidget page;
    loaded(page);
    QCOMPARE(page.passwordEdit()->echoMode(), QLineEdit::Password);
    page.eyeAction()->trigger();
    QVERIFY(page.isPasswordShown());
    QCOMPARE(page.passwordEdit()->echoMode(), QLineEdit::Normal);
    // Restore hides the text again; the eye stays on "shown" until the next click.
    page.restoreParam();
    QCOMPARE(page.passwordEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(page.isPasswordShown());
    // The eye still counts as shown, so this click turns it to hidden; the text was hidden already
    // and the echo mode stays the same.
    page.eyeAction()->trigger();
    QVERIFY(!page.isPasswordShown());
    QCOMPARE(page.passwordEdit()->echoMode(), QLineEdit::Password);
}

void TestDdnsWidget::restoreAndClear()
{
    ddnsWidget page;
    loaded(page);
    page.hostNameEdit()->setText(QStringLiteral("x"));
    page.ddnsBox()->setChecked(false);
    // Done last, as it also empties the texts: the restore then has to bring back the provider,
    // the switch and the host together.
    page.providerBox()->setCurrentIndex(0);
    page.restoreParam();
    QCOMPARE(page.hostNameEdit()->text(), QStringLiteral("cam7.example.net"));
    QVERIFY(page.ddnsBox()->isChecked());
    QCOMPARE(page.providerBox()->currentData().toInt(), 5);
    QVERIFY(!page.isChanged());
    page.clearInput();
    QCOMPARE(page.providerBox()->count(), 0);
    // Clearing resets the kept record to the unset id, the same value the "nothing loaded" row
    // uses.
    QCOMPARE(page.keptParam().get_provider_id(), -99999);
    // With nothing loaded, the button is enabled again and does not keep the state of the last
    // camera.
    QVERIFY(page.testButton()->isEnabled());
    QVERIFY(page.passwordEdit()->text().isEmpty());
}

QTEST_MAIN(TestDdnsWidget)
#include "tst_ddnswidget.moc"
