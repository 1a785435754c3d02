// Pages opened while platformd holds every answer: the GUI thread keeps answering.

#include "ClientInstall.h"
#include "app/events/NestedEventLoop.h"
#include "app/ui/BaseWidget.h"
#include "pages/shell/tabs/FunctionPageFactory.h"
#include "pages/shell/tabs/TabWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/FirstShow.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/shell/ShellTestMain.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QPointer>
#include <QtTest>

namespace {

QList<int> stallFunctionIds()
{
    QList<int> ids;
    for (int id = 1; id < 100; ++id)
        if (FunctionPageFactory::hasPage(id))
            ids << id;
    return ids;
}

} // namespace

class TestShellGuiStall : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    TabWidget *m_tabs = nullptr;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void guiAnswersWhileAPageWaits_data();
    void guiAnswersWhileAPageWaits();
};

void TestShellGuiStall::initTestCase()
{
    installClientLayers();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    ZRP_SetRequestTimeout(5000);
    m_tabs = new TabWidget;
    m_tabs->addFunctionPage(0, 0);
    m_tabs->resize(1500, 950);
    m_tabs->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tabs));
}

void TestShellGuiStall::cleanupTestCase()
{
    delete m_tabs;
}

void TestShellGuiStall::guiAnswersWhileAPageWaits_data()
{
    QTest::addColumn<int>("functionId");
    for (int id : stallFunctionIds())
        QTest::newRow(qPrintable(FunctionPageFactory::titleKey(id) + QLatin1Char(' ') +
                                 QString::number(id)))
                << id;
}

void TestShellGuiStall::guiAnswersWhileAPageWaits()
{
    QFETCH(int, functionId);
    QVERIFY(m_pd.hold(QStringLiteral("*")));
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worst = 0;
    qint64 worstAt = 0;
    QTimer tick;
    int blocked = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (QGuiApplication::modalWindow() && m_pd.heldCount() > 0)
            ++blocked;
        if (now - last > worst) {
            worst = now - last;
            worstAt = now;
        }
        last = now;
    });
    tick.start(10);
    int releases = 0;
    QTimer release;
    QObject::connect(&release, &QTimer::timeout, [&] {
        m_pd.release();
        if (++releases >= 6) {
            release.stop();
            m_pd.clearFaults();
        }
    });
    release.start(1000);
    m_tabs->addFunctionPage(functionId, 1);
    QPointer<BaseWidget> page = qobject_cast<BaseWidget *>(m_tabs->currentWidget());
    if (page)
        runFirstShowNow(page);
    QTRY_VERIFY_WITH_TIMEOUT(releases >= 6, 120000);
    qInfo().noquote() << functionId << "worst stall" << worst << "at" << worstAt << "blocked"
                      << blocked;
    // Closing while held.
    QTest::qWait(1500);
    QVERIFY(m_pd.hold(QStringLiteral("*")));
    if (page) {
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && !b->isCheckable() &&
                QRegularExpression(QStringLiteral("refresh|search|query|inquir|retriev"),
                                   QRegularExpression::CaseInsensitiveOption)
                        .match(b->objectName())
                        .hasMatch()) {
                QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
                break;
            }
    }
    QTest::qWait(800);
    worst = 0;
    last = clock.elapsed();
    const int held = m_pd.heldCount();
    if (page && m_tabs->indexOf(page) >= 0)
        m_tabs->slot_closeTab(m_tabs->indexOf(page));
    QTest::qWait(1500);
    qInfo().noquote() << functionId << "close stall" << worst << "held" << held;
    m_pd.clearFaults();
    tick.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!page && NestedEventLoop::depth() == 0, 30000);
    QVERIFY2(worst < 1000, qPrintable(QString::number(worst)));
}

SHELL_TEST_MAIN(TestShellGuiStall)
#include "tst_shell_gui_stall.moc"
