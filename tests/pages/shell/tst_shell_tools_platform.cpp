// Lock screen and password change against platformd.
#include "ShellTestMain.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/shell/core/ShellCredential.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/core/ShellServerLinkBinding.h"
#include "pages/shell/nav/NavigationWidget.h"
#include "pages/shell/nav/WidgetManager.h"
#include "pages/shell/usermenu/LockScreen.h"
#include "pages/shell/usermenu/ModifyPwd.h"
#include "pages/shell/usermenu/SystemWidget.h"
#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "tests/common/DemoChannels.h"
#include "tests/common/PlatformdFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>

// Runs the lock screen, the password dialog and the title bar's alarm feed against a running
// platformd. One fixture serves the whole class, apart from the password change, which starts a
// second one because it alters the operator's account. The server link and the credential are
// process-wide, so init puts them back before each test and every test signs in again. The window
// tests then let a WidgetManager build the main window and call its slots directly, reading the
// result from the dialogs, which are found by object name.
class TestShellToolsPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void unlockWithTheSignInPassword();
    void lockBlocksEveryNavigationWindow();
    void passwordChangeReachesLockLinkAndLogin();
    void titleBarAlarmsAreWholeAndOfOwnChannels();

private:
    bool login(const std::string &user, const QString &password);
    static LockScreen *lockOf(NavigationWidget *window);

    std::unique_ptr<PlatformdFixture> m_pPlatform;
};

void TestShellToolsPlatform::initTestCase()
{
    m_pPlatform = std::make_unique<PlatformdFixture>();
    // When this check fails, Qt Test skips the test functions, so none of them has to deal with a
    // platform that did not start.
    QVERIFY2(m_pPlatform->start(), qPrintable(m_pPlatform->errorString()));
    ShellInstall::registerTools();
    // A changed password closes the user's sessions; the test process must not restart.
    ZrpClient::setRestartHandler([] {});
}

void TestShellToolsPlatform::init()
{
    // The link is reset first and bound second, so the binding goes onto a link that holds nothing
    // from the test before.
    ShellServerLink::instance()->reset();
    ShellServerLinkBinding::install();
    // A password kept from the previous sign-in must not decide what the lock screen accepts in
    // the next test.
    ShellCredential::instance()->forget();
}

void TestShellToolsPlatform::cleanupTestCase()
{
    m_pPlatform.reset();
}

// Signs in on the shared fixture only, since host and port are read from m_pPlatform. A test with
// a platform of its own has to call the link's login itself, as
// passwordChangeReachesLockLinkAndLogin does.
bool TestShellToolsPlatform::login(const std::string &user, const QString &password)
{
    return ShellServerLink::instance()->login(QString::fromStdString(m_pPlatform->host()),
                                              m_pPlatform->centralPort(),
                                              QString::fromStdString(user), password);
}

// Searches the window's children at every depth and gives null if none has that object name. Each
// window has its own lock object, so the result tells which window's lock is meant.
LockScreen *TestShellToolsPlatform::lockOf(NavigationWidget *window)
{
    return window->findChild<LockScreen *>(QStringLiteral("LockScreen"));
}

void TestShellToolsPlatform::unlockWithTheSignInPassword()
{
    const QString password = QString::fromStdString(m_pPlatform->operatorPassword());
    QVERIFY(login(m_pPlatform->operatorUser(), password));
    WidgetManager manager;
    manager.onLoginSuccess();
    NavigationWidget *main = manager.mainWindow();
    QVERIFY(main);
    main->slot_Lockscreen();
    LockScreen *lock = lockOf(main);
    QVERIFY(lock);
    QVERIFY(lock->isVisible());
    // Only the end of the label is compared, so any words in front of the user name may change
    // with the language.
    QVERIFY(lock->findChild<QLabel *>(QStringLiteral("loginUserLab"))
                    ->text()
                    .endsWith(QString::fromStdString(m_pPlatform->operatorUser())));
    // Entries the lock must refuse. Two blanks count as empty, so the text is trimmed before it is
    // judged. The last row flips the case to prove that case matters: "Abc1" is tried as "ABC1",
    // while "ABC1", which toUpper leaves unchanged, is tried as "abc1". The operator's password
    // needs at least one letter for that row to differ from the real one.
    const struct
    {
        QString typed;
        const char *tip;
    } refused[] = {{QString(), "TK_PasswordEmpty"},
                   {QStringLiteral("  "), "TK_PasswordEmpty"},
                   {password + QStringLiteral("x"), "TK_WrongPwd"},
                   {password.toUpper() == password ? password.toLower() : password.toUpper(),
                    "TK_WrongPwd"}};
    // The same lock stays open through all attempts, so a refusal must neither close it nor stop
    // the next try. The tip is compared with the translated text of its key and not with fixed
    // words.
    for (const auto &attempt : refused) {
        lock->passwordEdit()->setText(attempt.typed);
        lock->on_pushBtnUnlock_clicked();
        QVERIFY(lock->isVisible());
        QCOMPARE(lock->tipText(), AppLanguageTr::text(QLatin1String(attempt.tip)));
    }
    // Blanks around the right password are dropped, so " Abc1 " unlocks just as "Abc1" does.
    lock->passwordEdit()->setText(QStringLiteral(" ") + password + QStringLiteral(" "));
    lock->on_pushBtnUnlock_clicked();
    QVERIFY(!lock->isVisible());
    // The typed password must not stay in the hidden field, where the next lock would show it
    // already filled in.
    QVERIFY(lock->passwordEdit()->text().isEmpty());

    // KT_SHELL_SHOTS=<folder> keeps pictures of the windows for a look by eye.
    const QString shots = qEnvironmentVariable("KT_SHELL_SHOTS");
    // Nothing in this block is asserted, so it only adds pictures to a run. The waits let the
    // event loop paint each window before it is grabbed.
    if (!shots.isEmpty()) {
        // An unset or non-numeric variable reads as 0, so anything but 25 ends up as 31.
        AppTranslationHelper::instance()->changeAppTranslation(
                qEnvironmentVariableIntValue("KT_SHELL_SHOTS_LANGUAGE") == 25 ? 25 : 31);
        BaseHelper::applyDefaultStyle();
        main->resize(1400, 800);
        main->show();
        main->slot_Lockscreen();
        // The wrong password comes first so that the picture includes the refusal. The right one
        // follows after the grab, because the lock is application modal and has to be gone before
        // the next dialog.
        lock->passwordEdit()->setText(QStringLiteral("wrong"));
        lock->doConfirm();
        QTest::qWait(600);
        lock->grab().save(shots + QStringLiteral("/lock.png"));
        lock->passwordEdit()->setText(password);
        lock->doConfirm();
        main->slot_ModifyPwd();
        auto *modify = main->findChild<ModifyPwd *>(QStringLiteral("ModifyPwd"));
        modify->currentEdit()->setText(QStringLiteral("x"));
        modify->on_pushBtnOK_clicked();
        QTest::qWait(300);
        modify->grab().save(shots + QStringLiteral("/modify.png"));
        modify->doCancel();
        main->slot_About();
        auto *about = main->findChild<QWidget *>(QStringLiteral("About"));
        QTest::qWait(300);
        about->grab().save(shots + QStringLiteral("/about.png"));
        about->close();
        main->slot_SettingClicked();
        auto *settings = main->findChild<SystemWidget *>(QStringLiteral("SystemWidget"));
        QTest::qWait(900);
        settings->grab().save(shots + QStringLiteral("/settings.png"));
        // Selecting a row from code does not emit the list's click signal, so the slot that reacts
        // to a click is called by hand afterwards.
        settings->findChild<QListWidget *>()->item(2)->setSelected(true);
        settings->slot_itemClicked(settings->findChild<QListWidget *>()->item(2));
        QTest::qWait(200);
        settings->grab().save(shots + QStringLiteral("/settings-shortcuts.png"));
        settings->close();
        main->slotEnterSystemWidget();
        auto *load = main->findChild<QWidget *>(QStringLiteral("KtSystem"));
        QTest::qWait(600);
        load->grab().save(shots + QStringLiteral("/load.png"));
        main->grab().save(shots + QStringLiteral("/main-with-load.png"));
        main->slotLeaveSystemWidget();
    }
}

void TestShellToolsPlatform::lockBlocksEveryNavigationWindow()
{
    const QString password = QString::fromStdString(m_pPlatform->adminPassword());
    QVERIFY(login(m_pPlatform->adminUser(), password));
    WidgetManager manager;
    manager.onLoginSuccess();
    NavigationWidget *main = manager.mainWindow();
    NavigationWidget *second = manager.createWindow(QRect(100, 100, 800, 600));
    QVERIFY(main && second);
    QCOMPARE(manager.windows().size(), 2);
    main->show();
    second->show();

    // Locked from the second window: one lock for the whole client.
    second->slot_Lockscreen();
    LockScreen *lock = lockOf(second);
    QVERIFY(lock->isVisible());
    // The lock is found under the second window, yet application modality makes it block user
    // input to the main window as well.
    QCOMPARE(lock->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), lock);
    // A lock request while another window holds the lock does nothing: the main window's own lock
    // object stays hidden, so one password entry is enough to unlock.
    main->slot_Lockscreen();
    QVERIFY(!lockOf(main)->isVisible());

    // No window acts on its keys while locked: the settings shortcut opens nothing.
    AppContext::instance()->loadShortcutConfig();
    const QString settingsKey = AppContext::instance()->getSystemConfigurationShortcut();
    // With an empty shortcut the key sent below would be 0, and the loop would pass without
    // testing anything.
    QVERIFY(!settingsKey.isEmpty());
    const QKeySequence sequence(settingsKey);
    for (NavigationWidget *window : manager.windows()) {
        // A sequence entry holds key and modifiers in one number, while QKeyEvent wants them
        // apart. For Ctrl+F2 the first mask leaves F2 and the second leaves Ctrl.
        QKeyEvent press(QEvent::KeyPress, sequence[0] & ~Qt::KeyboardModifierMask,
                        Qt::KeyboardModifiers(sequence[0] & Qt::KeyboardModifierMask));
        // sendEvent hands the key straight to the window and does not pass the modal filter for
        // user input, so this tests the window's own check for the lock.
        QApplication::sendEvent(window, &press);
        auto *settings = window->findChild<SystemWidget *>(QStringLiteral("SystemWidget"));
        QVERIFY(settings);
        QVERIFY(!settings->isVisible());
    }

    lock->passwordEdit()->setText(password);
    lock->doConfirm();
    QVERIFY(!LockScreen::isAnyLocked());
    // Unlocked, the same key opens the settings again.
    QKeyEvent press(QEvent::KeyPress, sequence[0] & ~Qt::KeyboardModifierMask,
                    Qt::KeyboardModifiers(sequence[0] & Qt::KeyboardModifierMask));
    QApplication::sendEvent(main, &press);
    // This is the counter-check: the key does open the settings, so the silence in the loop came
    // from the lock and not from a wrong key.
    QVERIFY(main->findChild<SystemWidget *>(QStringLiteral("SystemWidget"))->isVisible());
}

void TestShellToolsPlatform::passwordChangeReachesLockLinkAndLogin()
{
    // A platform of its own: the operator's password changes here.
    PlatformdFixture platform;
    QVERIFY2(platform.start(), qPrintable(platform.errorString()));
    const QString host = QString::fromStdString(platform.host());
    const QString user = QString::fromStdString(platform.operatorUser());
    const QString old = QString::fromStdString(platform.operatorPassword());
    ShellServerLink *link = ShellServerLink::instance();
    QVERIFY(link->login(host, platform.centralPort(), user, old));
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin remembered = config->getLoginConfig();
    remembered.username = user;
    remembered.loginRememberPass = true;
    // The remembered password is stored encrypted. It is saved before the change so that the check
    // further down can see it being replaced.
    remembered.password = QString::fromStdString(ZRP_TransEncrypt(old.toStdString()));
    remembered.serverIp = host;
    config->setLoginConfig(remembered);

    // The platform checks the current password itself.
    QString error;
    // Calling the link directly leaves the dialog out, so the refusal and its error text come from
    // below the dialog.
    QVERIFY(!link->modifyPassword(QStringLiteral("not_the_password"), QStringLiteral("abc_123"),
                                  error));
    QVERIFY(!error.isEmpty());

    WidgetManager manager;
    manager.onLoginSuccess();
    NavigationWidget *main = manager.mainWindow();
    auto *dialog = main->findChild<ModifyPwd *>(QStringLiteral("ModifyPwd"));
    QVERIFY(dialog);
    QSignalSpy success(dialog, &ModifyPwd::signalModifySuccess);
    main->slot_ModifyPwd();
    dialog->currentEdit()->setText(old);
    // The blanks are deliberate: the two entries match only if both are trimmed, and the password
    // that takes effect is "New_pw_42".
    dialog->newEdit()->setText(QStringLiteral(" New_pw_42 "));
    dialog->repeatEdit()->setText(QStringLiteral("New_pw_42"));
    dialog->on_pushBtnOK_clicked();
    QCOMPARE(success.count(), 1);
    QVERIFY(!dialog->isVisible());
    const QString fresh = QStringLiteral("New_pw_42");

    // The lock takes the new password and refuses the old one.
    main->slot_Lockscreen();
    LockScreen *lock = lockOf(main);
    lock->passwordEdit()->setText(old);
    lock->doConfirm();
    QVERIFY(lock->isVisible());
    lock->passwordEdit()->setText(fresh);
    lock->doConfirm();
    QVERIFY(!lock->isVisible());

    // The server link's sign-in password and the remembered one follow.
    QString server, name, password;
    int port = 0;
    ZrpClient::instance()->getLoginInfo(server, port, name, password);
    QCOMPARE(password, fresh);
    // The stored value is decrypted before comparing, so the test does not depend on what the
    // encrypted form looks like.
    QCOMPARE(QString::fromStdString(
                     ZRP_TransDecrypt(config->getLoginConfig().password.toStdString())),
             fresh);

    // A second change needs the new password as the current one.
    main->slot_ModifyPwd();
    dialog->currentEdit()->setText(old);
    // New and repeated entry agree here, which leaves the outdated current password as the reason
    // for the tip.
    dialog->newEdit()->setText(QStringLiteral("abc"));
    dialog->repeatEdit()->setText(QStringLiteral("abc"));
    dialog->on_pushBtnOK_clicked();
    QCOMPARE(success.count(), 1);
    QCOMPARE(dialog->currentTip()->text(), AppLanguageTr::text(QStringLiteral("TK_WrongPwd")));
    dialog->doCancel();

    // A fresh login: the new password gets in, the old one not.
    QVERIFY(!link->login(host, platform.centralPort(), user, old));
    QVERIFY(link->login(host, platform.centralPort(), user, fresh));
}

void TestShellToolsPlatform::titleBarAlarmsAreWholeAndOfOwnChannels()
{
    // The title bar (and the processing queue it feeds) gets what the alarm manager keeps:
    // the whole alarm with its id and channel, and only alarms of the user's own channels.
    QVERIFY(login(m_pPlatform->operatorUser(),
                  QString::fromStdString(m_pPlatform->operatorPassword())));
    ZrpClient *client = ZrpClient::instance();
    const QString outside = test_channels::channelOutsideView(client);
    // Without a channel outside the user's view there would be nothing to filter out, and the test
    // would prove nothing.
    QVERIFY(!outside.isEmpty());
    QVERIFY(!client->getChannelMap().isEmpty());
    const std::string inside = client->getChannelMap().first().get_channel_uid();
    QSignalSpy titleBar(ShellServerLink::instance(), &ShellServerLink::signalAlarmNotifyReceived);
    // The alarm manager is a singleton and may already hold alarms, so the count is checked
    // relative to this value: 4 before means 5 expected.
    const int before = ZrpClientAlarmManager::instance()->getRealAlarmCount();
    // The foreign alarm goes out first. When the user's own alarm arrives, the other has already
    // had its turn, and the ids 9201 and 9202 tell which one came through.
    for (const auto &[id, uid] :
         {std::make_pair(9201, outside.toStdString()), std::make_pair(9202, inside)}) {
        ParlexAlarmNotifyMessage push;
        push.parlex_alarm_info.set_alarm_id(id);
        push.parlex_alarm_info.set_alarm_type_code(2001);
        push.parlex_alarm_info.set_uid(uid);
        push.parlex_alarm_info.set_alarm_time("2026-01-02 03:04:05");
        push.parlex_alarm_info.set_channel_name("Camera");
        QVERIFY(m_pPlatform->push(QStringLiteral("ParlexAlarmNotifyMessage"), push.toJson()));
    }
    // This returns as soon as one alarm has arrived. The further 200 ms give a wrongly passed
    // second alarm time to show up, which would make the count 2.
    QTRY_COMPARE(titleBar.count(), 1);
    QTest::qWait(200);
    QCOMPARE(titleBar.count(), 1);
    const auto alarm = titleBar.first().at(0).value<ParlexAlarmMessage>();
    QCOMPARE(alarm.get_id(), 9202);
    QCOMPARE(alarm.get_uid(), inside);
    QVERIFY(client->isAlarmValid(alarm));
    QCOMPARE(titleBar.first().at(1).toInt(), before + 1);
}

SHELL_TEST_MAIN(TestShellToolsPlatform)

#include "tst_shell_tools_platform.moc"
