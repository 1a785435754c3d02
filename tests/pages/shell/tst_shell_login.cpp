// Login window: input checks, remembered logins, auto login, what a login writes.
#include "ShellTestMain.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/shell/cards/CardWidget.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/core/ShellServerLinkBinding.h"
#include "pages/shell/login/LoginWidget.h"
#include "pages/shell/nav/NavigationWidget.h"
#include "pages/shell/nav/WidgetManager.h"
#include "pages/shell/tabs/TabWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Drives the login window through its child widgets and checks what reaches the server link, what
// is stored in the settings and what the next window shows. Qt Test calls init() and cleanup()
// around each test and data row; init() replaces the link's login call with a recorder that fills
// m_listAttempts and answers m_bAccept, so these tests need no server. The two endToEnd tests drop
// that recorder and install the real binding against a platformd started in the test itself. The
// link and the settings are singletons shared by all tests, which is why both are put back to a
// known state before a LoginWidget is built.
class TestShellLogin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void inputChecks_data();
    void inputChecks();
    void rememberAndAutoTicks();
    void autoLoginNeedsBothTicks_data();
    void autoLoginNeedsBothTicks();
    void loginWritesSettingsAndHistory_data();
    void loginWritesSettingsAndHistory();
    void failedLoginToastsAndWritesNothing();
    void savedUserFillsPassword();
    void serverAndPortAreRemembered();
    void passwordVisibility();
    void endToEndHomeCardsFollowTheUser();
    void endToEndWrongPasswordToasts();

private:
    // One login call that got past the window's own checks. init() fills it by position, so the
    // member order must stay that of the login handler's arguments.
    struct Attempt
    {
        QString server;
        int port;
        QString user;
        QString password;
    };
    QList<Attempt> m_listAttempts;
    // Read when the login call is made, not when the handler is set, so a test can still change it
    // after init().
    bool m_bAccept = true;
};

void TestShellLogin::init()
{
    // One test object serves the whole run; without clearing, the attempts of an earlier row would
    // count in the sizes compared later.
    m_listAttempts.clear();
    m_bAccept = true;
    ShellServerLink::instance()->reset();
    ShellServerLink::instance()->setLogin(
            [this](const QString &server, int port, const QString &user, const QString &password) {
                m_listAttempts.append({server, port, user, password});
                return m_bAccept;
            });
    // A fixed text, so the failed login test can compare the toast word for word.
    ShellServerLink::instance()->setLastErrorText(
            [] { return QStringLiteral("user or password wrong"); });
    // Default settings take the place of what the previous test stored; otherwise a remembered
    // user or an auto login tick would reach the next LoginWidget.
    AppConfigHelper::instance()->setLoginConfig(AppConfigLogin());
}

void TestShellLogin::cleanup()
{
    // The handlers set in init() capture this object while the link is a singleton, so the link is
    // reset after each test, also after one that installed the real binding.
    ShellServerLink::instance()->reset();
}

void TestShellLogin::inputChecks_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    // Names the one field that must be refused, empty when the row must pass; inputChecks() maps
    // the name to the widget it inspects.
    QTest::addColumn<QString>("bad");
    QTest::newRow("all good") << "admin"
                              << "admin123"
                              << "127.0.0.1"
                              << "10086"
                              << "";
    // Two characters are too short, while the five of the first row pass.
    QTest::newRow("short user") << "ab"
                                << "admin123"
                                << "127.0.0.1"
                                << "10086"
                                << "user";
    // Six characters is a length between names that are accepted elsewhere here, five and eight,
    // so the hyphen alone is what gets it refused.
    QTest::newRow("hyphen user") << "ad-min"
                                 << "admin123"
                                 << "127.0.0.1"
                                 << "10086"
                                 << "user";
    QTest::newRow("empty user") << ""
                                << "admin123"
                                << "127.0.0.1"
                                << "10086"
                                << "user";
    // 21 letters must be refused; the accepted row has 8 characters.
    QTest::newRow("long password") << "admin" << QString(21, QLatin1Char('a')) << "127.0.0.1"
                                   << "10086"
                                   << "password";
    QTest::newRow("empty password") << "admin"
                                    << ""
                                    << "127.0.0.1"
                                    << "10086"
                                    << "password";
    QTest::newRow("empty server") << "admin"
                                  << "admin123"
                                  << ""
                                  << "10086"
                                  << "server";
    QTest::newRow("empty port") << "admin"
                                << "admin123"
                                << "127.0.0.1"
                                << ""
                                << "port";
    // 70000 has five digits like the accepted 10086 but lies above 65535, the highest TCP port, so
    // the check has to look at the value and not at the length.
    QTest::newRow("bad port") << "admin"
                              << "admin123"
                              << "127.0.0.1"
                              << "70000"
                              << "port";
}

void TestShellLogin::inputChecks()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(QString, bad);
    LoginWidget login;
    // Widgets are looked up by object name, and findChild gives null for an unknown one, so a
    // renamed form widget has to be renamed in these tests too.
    auto *comboUser = login.findChild<QComboBox *>(QStringLiteral("comboBoxUser"));
    auto *comboServer = login.findChild<QComboBox *>(QStringLiteral("comboBoxServerIp"));
    auto *editPassword = login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"));
    auto *editPort = login.findChild<QLineEdit *>(QStringLiteral("lineEditPort"));
    // Checked before the row's port is typed in: with the default settings from init() the field
    // starts at 10086.
    QCOMPARE(editPort->text(), QStringLiteral("10086"));
    comboUser->setEditText(user);
    comboServer->setEditText(server);
    editPassword->setText(password);
    editPort->setText(port);
    // Asks for the verdict directly; the button slot further down then shows that the same verdict
    // decides whether the link is called.
    QCOMPARE(login.checkInputs(), bad.isEmpty());

    // Stays null for the row that passes, which skips the checks on the refused field.
    QLineEdit *field = nullptr;
    if (bad == QLatin1String("user"))
        field = comboUser->lineEdit();
    else if (bad == QLatin1String("password"))
        field = editPassword;
    else if (bad == QLatin1String("server"))
        field = comboServer->lineEdit();
    else if (bad == QLatin1String("port"))
        field = editPort;
    if (field) {
        // The refused text stays for the operator to correct; the field says why.
        QVERIFY(!field->toolTip().isEmpty());
        // A line edit draws its placeholder only while it is empty, so an emptied field needs it
        // and a field with refused text relies on the tool tip.
        QVERIFY(!field->placeholderText().isEmpty());
    }
    // A refused input never reaches the server.
    login.on_pushButtonLogin_clicked();
    // The recorder adds one entry per login call: "all good" gives 1, "bad port" gives 0.
    QCOMPARE(m_listAttempts.size(), bad.isEmpty() ? 1 : 0);
}

void TestShellLogin::rememberAndAutoTicks()
{
    LoginWidget login;
    auto *remember = login.findChild<QCheckBox *>(QStringLiteral("checkBoxRememPWD"));
    auto *autoLogin = login.findChild<QCheckBox *>(QStringLiteral("checkBoxAutoLogin"));
    QVERIFY(!remember->isChecked());
    // click() toggles and emits clicked as the operator's mouse would. Written as remember/auto,
    // the test walks from off/off to on/on, then off/off, then on/off: auto login pulls remember
    // in, dropping remember drops auto login, and ticking remember again does not bring auto login
    // back.
    autoLogin->click();
    QVERIFY(autoLogin->isChecked());
    QVERIFY(remember->isChecked());
    remember->click();
    QVERIFY(!remember->isChecked());
    QVERIFY(!autoLogin->isChecked());
    remember->click();
    QVERIFY(remember->isChecked());
    QVERIFY(!autoLogin->isChecked());
}

void TestShellLogin::autoLoginNeedsBothTicks_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<int>("attempts");
    QTest::newRow("both") << true << true << 1;
    // The check boxes do not lead to this state, since ticking auto login ticks remember as well;
    // it can still stand in stored settings, and must not log in.
    QTest::newRow("auto only") << false << true << 0;
    QTest::newRow("remember only") << true << false << 0;
}

void TestShellLogin::autoLoginNeedsBothTicks()
{
    QFETCH(bool, remember);
    QFETCH(bool, autoLogin);
    QFETCH(int, attempts);
    AppConfigLogin settings;
    settings.loginRememberPass = remember;
    settings.loginAuto = autoLogin;
    settings.username = QStringLiteral("admin");
    // The settings hold the password in its encrypted form; the window has to decrypt it, as the
    // plain text expected in the attempt shows.
    settings.password = QString::fromStdString(ZRP_TransEncrypt("admin123"));
    settings.serverIp = QStringLiteral("127.0.0.1");
    AppConfigHelper::instance()->setLoginConfig(settings);
    LoginWidget login;
    // The window is not shown here, so its after-show work is called directly and the attempts can
    // be counted at once.
    login.doAfterWidgetShow();
    // QCOMPARE leaves the test on a mismatch, so at(0) below is not reached with an empty list.
    QCOMPARE(m_listAttempts.size(), attempts);
    if (attempts) {
        QCOMPARE(m_listAttempts.at(0).user, QStringLiteral("admin"));
        QCOMPARE(m_listAttempts.at(0).password, QStringLiteral("admin123"));
        // No port was set in the settings above, so the attempt has to carry the default one.
        QCOMPARE(m_listAttempts.at(0).port, 10086);
    }
}

void TestShellLogin::loginWritesSettingsAndHistory_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("remembered") << true;
    QTest::newRow("not remembered") << false;
}

void TestShellLogin::loginWritesSettingsAndHistory()
{
    QFETCH(bool, remember);
    LoginWidget login;
    QSignalSpy success(&login, &LoginWidget::loginSuccess);
    // The settings are written only after the receivers of loginSuccess ran.
    QString userAtSuccess = QStringLiteral("unset");
    // The marker "unset" tells a slot that never ran from one that read an empty user name; the
    // check after the login accepts only the empty name.
    connect(&login, &LoginWidget::loginSuccess, this, [&userAtSuccess] {
        userAtSuccess = AppConfigHelper::instance()->getLoginConfig().username;
    });
    login.findChild<QComboBox *>(QStringLiteral("comboBoxUser"))
            ->setEditText(QStringLiteral("operator"));
    login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))
            ->setText(QStringLiteral("secret99"));
    login.findChild<QComboBox *>(QStringLiteral("comboBoxServerIp"))
            ->setEditText(QStringLiteral("10.0.0.9"));
    login.findChild<QCheckBox *>(QStringLiteral("checkBoxRememPWD"))->setChecked(remember);
    login.on_pushButtonLogin_clicked();
    QCOMPARE(success.count(), 1);
    // Still the empty name stored by init(), which proves the order: signal first, settings
    // afterwards.
    QVERIFY(userAtSuccess.isEmpty());
    // After a success the button stays disabled, so the same window cannot start a second login; a
    // failure enables it again.
    QVERIFY(!login.findChild<QPushButton *>(QStringLiteral("pushButtonLogin"))->isEnabled());
    QVERIFY(login.loginLogSocket());

    const AppConfigLogin settings = AppConfigHelper::instance()->getLoginConfig();
    QCOMPARE(settings.username, QStringLiteral("operator"));
    QCOMPARE(settings.serverIp, QStringLiteral("10.0.0.9"));
    QCOMPARE(settings.loginRememberPass, remember);
    // The stored text is encrypted and is compared after decryption. Without the tick the user and
    // server are still stored, but the password is left empty.
    if (remember)
        QCOMPARE(QString::fromStdString(ZRP_TransDecrypt(settings.password.toStdString())),
                 QStringLiteral("secret99"));
    else
        QVERIFY(settings.password.isEmpty());
    // The newest login stands at index 0 of the history lists. value(0) gives an empty string for
    // an empty list, so a missing entry shows as a failed comparison and not as an assert.
    const AppConfigHistoryLogin history = AppConfigHelper::instance()->getHistoryLogins();
    QCOMPARE(history.users.value(0), QStringLiteral("operator"));
    QCOMPARE(history.serverIps.value(0), QStringLiteral("10.0.0.9"));
    if (!remember)
        QVERIFY(history.passwords.value(0).isEmpty());

    // The next start shows the user; the password only when it was remembered.
    LoginWidget next;
    QCOMPARE(next.findChild<QComboBox *>(QStringLiteral("comboBoxUser"))->currentText(),
             QStringLiteral("operator"));
    // text() returns the real text whatever the echo mode, so the hidden password can be compared
    // directly.
    QCOMPARE(next.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->text(),
             remember ? QStringLiteral("secret99") : QString());
    // findText gives the position, so 0 means the server just used is listed first; -1 would mean
    // it is missing.
    QCOMPARE(next.findChild<QComboBox *>(QStringLiteral("comboBoxServerIp"))
                     ->findText(QStringLiteral("10.0.0.9")),
             0);
}

void TestShellLogin::failedLoginToastsAndWritesNothing()
{
    // Set after init(), so the recorder still notes the attempt but answers with a refusal.
    m_bAccept = false;
    LoginWidget login;
    login.show();
    QSignalSpy success(&login, &LoginWidget::loginSuccess);
    login.findChild<QComboBox *>(QStringLiteral("comboBoxUser"))
            ->setEditText(QStringLiteral("admin"));
    login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))
            ->setText(QStringLiteral("wrong123"));
    login.findChild<QComboBox *>(QStringLiteral("comboBoxServerIp"))
            ->setEditText(QStringLiteral("127.0.0.1"));
    // With remember ticked, a password would be kept on success; the empty settings checked below
    // therefore come from the refusal alone.
    login.findChild<QCheckBox *>(QStringLiteral("checkBoxRememPWD"))->setChecked(true);
    login.on_pushButtonLogin_clicked();
    QCOMPARE(success.count(), 0);
    // current() is null when no toast is up, so it is checked before its text is read.
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             QStringLiteral("user or password wrong"));
    // The button is enabled again and the typed password is kept, so the operator can correct it
    // and retry without entering everything anew.
    QVERIFY(login.findChild<QPushButton *>(QStringLiteral("pushButtonLogin"))->isEnabled());
    QCOMPARE(login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->text(),
             QStringLiteral("wrong123"));
    QVERIFY(AppConfigHelper::instance()->getLoginConfig().username.isEmpty());
    QVERIFY(!login.loginLogSocket());
    // A second press tries again.
    login.on_pushButtonLogin_clicked();
    // One attempt from each press: the first refusal must not block the second.
    QCOMPARE(m_listAttempts.size(), 2);
}

void TestShellLogin::savedUserFillsPassword()
{
    AppConfigLogin first;
    first.loginRememberPass = true;
    first.username = QStringLiteral("alice");
    first.password = QString::fromStdString(ZRP_TransEncrypt("alicepw1"));
    first.serverIp = QStringLiteral("10.0.0.1");
    // alice exists only in the history and with a password, bob only in the current settings and
    // without one, so each name in the list shows which source it came from.
    AppConfigHelper::instance()->addHistoryLogin(first);
    AppConfigLogin current;
    current.username = QStringLiteral("bob");
    current.serverIp = QStringLiteral("10.0.0.1");
    AppConfigHelper::instance()->setLoginConfig(current);

    LoginWidget login;
    auto *combo = login.findChild<QComboBox *>(QStringLiteral("comboBoxUser"));
    auto *password = login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"));
    QCOMPARE(combo->itemText(0), QStringLiteral("bob"));
    const int alice = combo->findText(QStringLiteral("alice"));
    // findText gives -1 for a missing name and bob holds index 0, so this checks both that alice
    // is listed and that she comes after the current user.
    QVERIFY(alice > 0);
    combo->setCurrentIndex(alice);
    QCOMPARE(password->text(), QStringLiteral("alicepw1"));
    // Going back to a user without a stored password must empty the field, or alice's password
    // would stand beside bob's name.
    combo->setCurrentIndex(0);
    QVERIFY(password->text().isEmpty());
    // A server already in the history is listed once.
    auto *servers = login.findChild<QComboBox *>(QStringLiteral("comboBoxServerIp"));
    // The same server comes in twice, from alice's history entry and from bob's settings, so a
    // list that merely joined both would count 2.
    int count = 0;
    for (int i = 0; i < servers->count(); ++i)
        count += servers->itemText(i) == QLatin1String("10.0.0.1") ? 1 : 0;
    QCOMPARE(count, 1);
}

void TestShellLogin::serverAndPortAreRemembered()
{
    auto field = [](LoginWidget &w, const char *name) {
        return w.findChild<QLineEdit *>(QLatin1String(name));
    };
    auto combo = [](LoginWidget &w, const char *name) {
        return w.findChild<QComboBox *>(QLatin1String(name));
    };
    // Each call builds its own window and destroys it on return, so whatever the later window
    // offers must have been stored outside the widget.
    auto logIn = [&](const QString &user, const QString &server, const QString &port) {
        LoginWidget login;
        combo(login, "comboBoxUser")->setEditText(user);
        field(login, "lineEditPassword")->setText(QStringLiteral("secret99"));
        combo(login, "comboBoxServerIp")->setEditText(server);
        field(login, "lineEditPort")->setText(port);
        login.on_pushButtonLogin_clicked();
    };
    // Servers and ports differ between the two logins, so a port shown with the wrong user cannot
    // go unnoticed.
    logIn(QStringLiteral("alice"), QStringLiteral("10.0.0.1"), QStringLiteral("10200"));
    logIn(QStringLiteral("bob"), QStringLiteral("10.0.0.9"), QStringLiteral("10099"));
    QCOMPARE(m_listAttempts.size(), 2);
    QCOMPARE(m_listAttempts.last().port, 10099);

    // The next start offers the last server with its port, and each remembered user brings
    // the server and port of that user's last login.
    LoginWidget next;
    QCOMPARE(combo(next, "comboBoxServerIp")->currentText(), QStringLiteral("10.0.0.9"));
    QCOMPARE(field(next, "lineEditPort")->text(), QStringLiteral("10099"));
    QComboBox *users = combo(next, "comboBoxUser");
    // The window starts on bob, the last login. A combo box reports a changed index only when it
    // really changes, so alice is chosen first and bob after her, which tests the switch in both
    // directions.
    users->setCurrentIndex(users->findText(QStringLiteral("alice")));
    QCOMPARE(combo(next, "comboBoxServerIp")->currentText(), QStringLiteral("10.0.0.1"));
    QCOMPARE(field(next, "lineEditPort")->text(), QStringLiteral("10200"));
    users->setCurrentIndex(users->findText(QStringLiteral("bob")));
    QCOMPARE(field(next, "lineEditPort")->text(), QStringLiteral("10099"));
}

void TestShellLogin::passwordVisibility()
{
    LoginWidget login;
    auto *password = login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // The slot is called directly and flips the mode on each call: hidden, shown, hidden.
    login.on_pushButtonViewPass_clicked();
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    // viewPassStyle is static and depends on its argument here, not on this window; the icon's
    // file name in the style tells the two states apart.
    QVERIFY(LoginWidget::viewPassStyle(true).contains(QStringLiteral("showS.png")));
    login.on_pushButtonViewPass_clicked();
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(LoginWidget::viewPassStyle(false).contains(QStringLiteral("show_hover.png")));
}

void TestShellLogin::endToEndHomeCardsFollowTheUser()
{
    PlatformdFixture platform;
    QVERIFY2(platform.start(), qPrintable(platform.errorString()));
    // Filled in the order of the accounts, so index 0 is the administrator and index 1 the
    // operator in the comparison at the end.
    QList<int> cardCounts;
    const std::pair<std::string, std::string> accounts[] = {
            {platform.adminUser(), platform.adminPassword()},
            {platform.operatorUser(), platform.operatorPassword()}};
    for (const auto &account : accounts) {
        // The recorder from init() has to go before the real calls are installed, or the login
        // would not reach platformd. It is repeated per account so that both logins start alike.
        ShellServerLink::instance()->reset();
        ShellServerLinkBinding::install();
        LoginWidget login;
        QSignalSpy success(&login, &LoginWidget::loginSuccess);
        login.findChild<QComboBox *>(QStringLiteral("comboBoxUser"))
                ->setEditText(QString::fromStdString(account.first));
        login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))
                ->setText(QString::fromStdString(account.second));
        login.findChild<QComboBox *>(QStringLiteral("comboBoxServerIp"))
                ->setEditText(QString::fromStdString(platform.host()));
        // The preset port does not apply here: the fixture says which port its platformd uses.
        login.findChild<QLineEdit *>(QStringLiteral("lineEditPort"))
                ->setText(QString::number(platform.centralPort()));
        login.on_pushButtonLogin_clicked();
        // Counted right after the slot returns, so a successful login has to finish within the
        // press of the button.
        QCOMPARE(success.count(), 1);
        // The login-log connection goes once its local address is known.
        QTRY_VERIFY(!login.loginLogSocket());

        WidgetManager manager;
        // Nothing in this test connects loginSuccess to the manager, so the step is made by hand,
        // and only after the login has succeeded; mainWindow() is asked for afterwards.
        manager.onLoginSuccess();
        NavigationWidget *main = manager.mainWindow();
        QVERIFY(main);
        // The home page is expected as the first tab; the cast gives null for any other kind of
        // page, which the next check catches.
        auto *home = qobject_cast<CardWidget *>(main->getTabWidget()->widget(0));
        QVERIFY(home);
        QVERIFY(!home->allFeatureCards().isEmpty());
        QVERIFY(home->commonCards().size() > 1);
        cardCounts.append(home->allFeatureCards().size());
        // KT_SHELL_SHOTS=<folder> keeps pictures of the windows for a look by eye.
        const QString shots = qEnvironmentVariable("KT_SHELL_SHOTS");
        // Skipped when the variable is unset or empty. save() does not create folders, so the
        // named one must exist already.
        if (!shots.isEmpty()) {
            BaseHelper::applyDefaultStyle();
            const QString who = QString::fromStdString(account.first);
            main->resize(1600, 900);
            // Runs the event loop for a moment so that the new size and style are laid out before
            // the grab.
            QTest::qWait(100);
            // The account's user name goes into the file name, so the second round does not
            // overwrite the first one's pictures.
            login.grab().save(shots + QStringLiteral("/login-%1.png").arg(who));
            main->grab().save(shots + QStringLiteral("/home-%1.png").arg(who));
            // Comes after the home picture is saved, because these clicks change what the main
            // window shows.
            manager.slot_clickedItem(3, main, PreviewConfigParam(), ParamMap());
            manager.slot_clickedItem(1, main, PreviewConfigParam(), ParamMap());
            QTest::qWait(100);
            main->grab().save(shots + QStringLiteral("/pages-%1.png").arg(who));
        }
        QVERIFY(!main->roleText().isEmpty());
        QVERIFY(ShellServerLink::instance()->hasMenuPrivilege(1));
    }
    // Compared only after both rounds; a failed check inside the loop leaves the test, so both
    // entries are there.
    QVERIFY2(cardCounts.at(1) < cardCounts.at(0), "the operator sees fewer functions");
}

void TestShellLogin::endToEndWrongPasswordToasts()
{
    PlatformdFixture platform;
    QVERIFY2(platform.start(), qPrintable(platform.errorString()));
    ShellServerLink::instance()->reset();
    ShellServerLinkBinding::install();
    LoginWidget login;
    login.show();
    QSignalSpy success(&login, &LoginWidget::loginSuccess);
    login.findChild<QComboBox *>(QStringLiteral("comboBoxUser"))
            ->setEditText(QStringLiteral("admin"));
    // Made of letters and digits like the accepted passwords, so the refusal is the server's and
    // not that of the input checks.
    login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))
            ->setText(QStringLiteral("notright1"));
    login.findChild<QComboBox *>(QStringLiteral("comboBoxServerIp"))
            ->setEditText(QString::fromStdString(platform.host()));
    login.findChild<QLineEdit *>(QStringLiteral("lineEditPort"))
            ->setText(QString::number(platform.centralPort()));
    login.on_pushButtonLogin_clicked();
    QCOMPARE(success.count(), 0);
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    // The text comes through the real binding here, so it is only required to be present; the
    // exact wording is compared in the test with the fixed text.
    QVERIFY(!KtMessageBoxFlowDownWidget::current()->text().isEmpty());
    QVERIFY(AppConfigHelper::instance()->getLoginConfig().username.isEmpty());
}

// The class has Q_OBJECT inside a .cpp, so its moc output must be included in this same file,
// after the class is defined.
SHELL_TEST_MAIN(TestShellLogin)

#include "tst_shell_login.moc"
