/*
 * Takes MainWindow through login, wake-up and destruction with small recording objects in place of
 * the real shell. The window gets these objects from factories registered on the class, and each
 * factory also leaves its latest object in the fixture, where the tests emit its signals and read
 * its records. The registration outlasts a single test, so the test that clears the factories is
 * declared last, Qt Test running the slots in that order.
 */
#include "app/startup/MainWindow.h"

#include <QApplication>
#include <QtTest>

// Stand-ins of the shell's login window, window manager and map task.
class TstMainWindowLogin : public ILoginWidget
{
    Q_OBJECT
};

class TstMainWindowManager : public IWidgetManager
{
    Q_OBJECT
public:
    using IWidgetManager::IWidgetManager;
    // Holds the slot names in call order, so one comparison checks which slots ran, how often and
    // in what order.
    QStringList calls;
public slots:
    void onLoginSuccess() override { calls << "onLoginSuccess"; }
    void showMainWindow() override { calls << "showMainWindow"; }
    void slot_saveConfigParam() override { calls << "slot_saveConfigParam"; }
};

class TstMainWindowMapTask : public IMapTask
{
    Q_OBJECT
public:
    using IMapTask::IMapTask;
    // A count rather than a flag, so that a second start would be noticed.
    int started = 0;
public slots:
    void startUnzip() override { ++started; }
};

class TstAppMainWindow : public QObject
{
    Q_OBJECT

private:
    // These pointers own nothing. They refer to the objects of the latest window and dangle once
    // it is destroyed, until a factory runs again.
    TstMainWindowLogin *m_login = nullptr;
    TstMainWindowManager *m_manager = nullptr;
    TstMainWindowMapTask *m_mapTask = nullptr;

private slots:
    void initTestCase()
    {
        MainWindow::setLoginWidgetFactory([this] { return m_login = new TstMainWindowLogin; });
        MainWindow::setWidgetManagerFactory(
                [this](QObject *parent) { return m_manager = new TstMainWindowManager(parent); });
        MainWindow::setMapTaskFactory(
                [this](QObject *parent) { return m_mapTask = new TstMainWindowMapTask(parent); });
    }

    void loginThenWakeUp()
    {
        MainWindow window;
        QCOMPARE(window.objectName(), QString("MainWindow"));
        QCOMPARE(window.size(), QSize(400, 300));
        QCOMPARE(window.windowTitle(), QString("Form"));
        QVERIFY(!window.isVisible());
        QCOMPARE(window.loginWidget(), m_login);
        QVERIFY(m_login->isVisible());
        // Without a parent the login window is a top-level window and can be visible while the
        // main window stays hidden. Its deletion then needs more than Qt's parent rule, which
        // loginWindowOwnedByMainWindow() checks.
        QVERIFY(!m_login->parent());
        QCOMPARE(m_manager->parent(), &window);

        // Before login: the login window comes forward, nothing else happens.
        window.slotMessageReceived("Wake up!");
        QVERIFY(m_login->isVisible());
        QVERIFY(m_manager->calls.isEmpty());

        // The slots run inside the emit, all objects being on one thread, so the results can be
        // checked at once.
        emit m_login->loginSuccess();
        QVERIFY(m_login->isHidden());
        QCOMPARE(m_manager->calls, QStringList {"onLoginSuccess"});
        QVERIFY(m_mapTask);
        QCOMPARE(m_mapTask->parent(), &window);
        QCOMPARE(m_mapTask->started, 1);

        // After login: the navigation window comes forward and the open tabs are saved.
        m_manager->calls.clear();
        // A text other than the one used before login: the login state decides what happens here,
        // not the message.
        window.slotMessageReceived("anything");
        QCOMPARE(m_manager->calls, (QStringList {"showMainWindow", "slot_saveConfigParam"}));
        QVERIFY(!window.isVisible());
    }

    void loginWindowOwnedByMainWindow()
    {
        // QPointer turns null when its object is deleted, so it can be tested after the inner
        // block has destroyed the window.
        QPointer<QWidget> login;
        {
            MainWindow window;
            login = window.loginWidget();
            QVERIFY(login);
        }
        QVERIFY(!login);
    }

    void noShellRegistered()
    {
        // With no factory there is no login window, manager or map task, and each call below has
        // to cope with that.
        MainWindow::setLoginWidgetFactory(nullptr);
        MainWindow::setWidgetManagerFactory(nullptr);
        MainWindow::setMapTaskFactory(nullptr);
        MainWindow window;
        QVERIFY(!window.loginWidget());
        window.slotMessageReceived("Wake up!");
        window.onLoginSuccess();
        window.topWindow();
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TstAppMainWindow)
#include "tst_appmainwindow.moc"
