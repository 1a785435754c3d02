// Pages opened while platformd holds every answer: the window keeps taking input. A page made
// under the tab widget's input-blocking spinner asks the platform only once it is in its tab,
// and its waits run the event loop, so a timer keeps firing, the page can be closed meanwhile,
// and nothing is left running once the answers come.

#include "ClientInstall.h"
#include "app/events/NestedEventLoop.h"
#include "app/ui/BaseWidget.h"
#include "pages/shell/tabs/FunctionPageFactory.h"
#include "pages/shell/tabs/TabWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/GuiStallProbe.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/shell/ShellTestMain.h"
#include "widgets/dialog/KtLoaddingWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

class TestShellGuiStall : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    TabWidget *m_tabs = nullptr;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowTakesInputWhileAPageWaits_data();
    void windowTakesInputWhileAPageWaits();
    void noPageOpensWhileAnotherIsMade();
};

void TestShellGuiStall::initTestCase()
{
    installClientLayers();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    // A held answer ends in a time-out well within the test's time.
    ZRP_SetRequestTimeout(4000);
    m_tabs = new TabWidget;
    m_tabs->addFunctionPage(0, 0);
    m_tabs->resize(1500, 950);
    m_tabs->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tabs));
}

void TestShellGuiStall::cleanupTestCase()
{
    delete m_tabs;
    m_pd.clearFaults();
}

void TestShellGuiStall::windowTakesInputWhileAPageWaits_data()
{
    QTest::addColumn<int>("functionId");
    // The pages made under the spinner, and every page that asks the platform as it opens.
    for (int id : {7, 30, 41, 45, 46})
        QTest::newRow(qPrintable(FunctionPageFactory::titleKey(id))) << id;
}

void TestShellGuiStall::windowTakesInputWhileAPageWaits()
{
    QFETCH(int, functionId);
    QVERIFY(m_pd.hold(QStringLiteral("*")));
    // The window takes no input while a modal window is up; how long at most that lasted
    // while the server held an answer.
    QElapsedTimer blockedFor;
    qint64 longestBlocked = 0;
    QTimer blockedProbe;
    bool spinnerShown = false;
    connect(&blockedProbe, &QTimer::timeout, this, [&] {
        if (m_pd.heldCount() > 0)
            for (KtLoaddingWidget *spinner : m_tabs->findChildren<KtLoaddingWidget *>())
                spinnerShown = spinnerShown || spinner->isVisible();
        if (!QApplication::activeModalWidget() || m_pd.heldCount() == 0) {
            blockedFor.invalidate();
            return;
        }
        if (!blockedFor.isValid())
            blockedFor.start();
        longestBlocked = qMax(longestBlocked, blockedFor.elapsed());
    });
    blockedProbe.start(10);
    GuiStallProbe stalls;
    stalls.start();
    // Each answer comes once it was held for a while, as from a slow server.
    QTimer slowServer;
    connect(&slowServer, &QTimer::timeout, this, [this] { m_pd.release(); });
    slowServer.start(800);

    m_tabs->addFunctionPage(functionId, 1);
    QPointer<BaseWidget> page = qobject_cast<BaseWidget *>(m_tabs->currentWidget());
    QVERIFY(page);
    QCOMPARE(page->getFunctionId(), functionId);
    QVERIFY2(longestBlocked < 300, qPrintable(QString::number(longestBlocked)));
    // The page's own wait showed meanwhile.
    QVERIFY(spinnerShown);

    // Once in its tab the page may ask again; it is closed while that waits, goes once the
    // wait ends, and leaves nothing running.
    slowServer.stop();
    const bool asksAgain = QTest::qWaitFor([this] { return m_pd.heldCount() > 0; }, 2000);
    Q_UNUSED(asksAgain)
    m_tabs->slot_closeTab(m_tabs->indexOf(page));
    m_pd.clearFaults();
    m_pd.release();
    QTRY_VERIFY_WITH_TIMEOUT(!page && NestedEventLoop::depth() == 0, 30000);
    QVERIFY2(longestBlocked < 300, qPrintable(QString::number(longestBlocked)));
    QVERIFY2(stalls.worstStall() < 1000, qPrintable(QString::number(stalls.worstStall())));
}

void TestShellGuiStall::noPageOpensWhileAnotherIsMade()
{
    // The operator opens another page while the monitoring page is made on a slow server:
    // the page being made ends in its own tab, the other is not opened under it. Closed at
    // once, before its first-show work came, the page is torn down without that work.
    QVERIFY(m_pd.hold(QStringLiteral("*")));
    const int tabs = m_tabs->count();
    bool tried = false;
    QTimer slowServer;
    connect(&slowServer, &QTimer::timeout, this, [&] {
        if (m_pd.heldCount() == 0)
            return;
        if (!tried) {
            tried = true;
            m_tabs->addFunctionPage(8, 1);
        }
        m_pd.release();
    });
    slowServer.start(300);
    m_tabs->addFunctionPage(45, 1);
    slowServer.stop();
    QVERIFY(tried);
    QCOMPARE(m_tabs->count(), tabs + 1);
    QPointer<BaseWidget> page = qobject_cast<BaseWidget *>(m_tabs->currentWidget());
    QVERIFY(page);
    QCOMPARE(page->getFunctionId(), 45);
    m_tabs->slot_closeTab(m_tabs->indexOf(page));
    m_pd.clearFaults();
    m_pd.release();
    QTRY_VERIFY_WITH_TIMEOUT(!page && NestedEventLoop::depth() == 0, 30000);
}

SHELL_TEST_MAIN(TestShellGuiStall)
#include "tst_shell_gui_stall.moc"
