// Lock screen and password change against platformd.
#include "ShellTestMain.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "pages/shell/core/ShellCredential.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/core/ShellServerLinkBinding.h"
#include "pages/shell/nav/NavigationWidget.h"
#include "pages/shell/nav/WidgetManager.h"
#include "pages/shell/usermenu/LockScreen.h"
#include "pages/shell/usermenu/ModifyPwd.h"
#include "pages/shell/usermenu/SystemWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

class TestShellToolsPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void unlockWithTheSignInPassword();
    void lockBlocksEveryNavigationWindow();

private:
    bool login(const std::string &user, const QString &password);
    static LockScreen *lockOf(NavigationWidget *window);

    std::unique_ptr<PlatformdFixture> m_pPlatform;
};

void TestShellToolsPlatform::initTestCase()
{
    m_pPlatform = std::make_unique<PlatformdFixture>();
    QVERIFY2(m_pPlatform->start(), qPrintable(m_pPlatform->errorString()));
    ShellInstall::registerTools();
}

void TestShellToolsPlatform::init()
{
    ShellServerLink::instance()->reset();
    ShellServerLinkBinding::install();
    ShellCredential::instance()->forget();
}

void TestShellToolsPlatform::cleanupTestCase()
{
    m_pPlatform.reset();
}

bool TestShellToolsPlatform::login(const std::string &user, const QString &password)
{
    return ShellServerLink::instance()->login(QString::fromStdString(m_pPlatform->host()),
                                              m_pPlatform->centralPort(),
                                              QString::fromStdString(user), password);
}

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
    QVERIFY(lock->findChild<QLabel *>(QStringLiteral("loginUserLab"))
                    ->text()
                    .endsWith(QString::fromStdString(m_pPlatform->operatorUser())));
    const struct
    {
        QString typed;
        const char *tip;
    } refused[] = {{QString(), "TK_PasswordEmpty"},
                   {QStringLiteral("  "), "TK_PasswordEmpty"},
                   {password + QStringLiteral("x"), "TK_WrongPwd"},
                   {password.toUpper() == password ? password.toLower() : password.toUpper(),
                    "TK_WrongPwd"}};
    for (const auto &attempt : refused) {
        lock->passwordEdit()->setText(attempt.typed);
        lock->on_pushBtnUnlock_clicked();
        QVERIFY(lock->isVisible());
        QCOMPARE(lock->tipText(), AppLanguageTr::text(QLatin1String(attempt.tip)));
    }
    lock->passwordEdit()->setText(QStringLiteral(" ") + password + QStringLiteral(" "));
    lock->on_pushBtnUnlock_clicked();
    QVERIFY(!lock->isVisible());
    QVERIFY(lock->passwordEdit()->text().isEmpty());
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
    QCOMPARE(lock->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), lock);
    main->slot_Lockscreen();
    QVERIFY(!lockOf(main)->isVisible());

    // No window acts on its keys while locked: the settings shortcut opens nothing.
    AppContext::instance()->loadShortcutConfig();
    const QString settingsKey = AppContext::instance()->getSystemConfigurationShortcut();
    QVERIFY(!settingsKey.isEmpty());
    const QKeySequence sequence(settingsKey);
    for (NavigationWidget *window : manager.windows()) {
        QKeyEvent press(QEvent::KeyPress, sequence[0] & ~Qt::KeyboardModifierMask,
                        Qt::KeyboardModifiers(sequence[0] & Qt::KeyboardModifierMask));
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
    QVERIFY(main->findChild<SystemWidget *>(QStringLiteral("SystemWidget"))->isVisible());
}

SHELL_TEST_MAIN(TestShellToolsPlatform)

#include "tst_shell_tools_platform.moc"
