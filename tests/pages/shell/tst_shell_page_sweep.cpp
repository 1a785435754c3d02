// Every page the function-page factory makes, against platformd with a stalled server: the
// page opens as a tab of the shell (logged in as administrator, as the client does), loads, and
// then platformd holds every answer while the page's first list -> detail switch (a click on
// its second row, then on its third) or its refresh / search runs; the tab is closed while the
// answers are held, and they are released. The program survives it (the test runs with freed
// memory scribbled over, so a late answer that reaches a freed page or row crashes), and the
// closed page is gone afterwards. A second pass closes each page while its own load is held.

#include "ClientInstall.h"
#include "app/core/PageCreators.h"
#include "app/events/NestedEventLoop.h"
#include "app/ui/BaseWidget.h"
#include "pages/shell/tabs/FunctionPageFactory.h"
#include "pages/shell/tabs/PlaceholderPage.h"
#include "pages/shell/tabs/TabWidget.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/FirstShow.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/shell/ShellTestMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTreeView>
#include <QtTest>

namespace {

// Ids the factory opens a page of its own for (every row of its table).
QList<int> sweepFunctionIds()
{
    QList<int> ids;
    for (int id = 1; id < 100; ++id)
        if (FunctionPageFactory::hasPage(id))
            ids << id;
    return ids;
}

// Runs the event loop until the condition holds or the time is up.
bool sweepWaitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The index `step` rows below the first one of a view, in the order shown.
QModelIndex sweepRowOf(QAbstractItemView *view, int step)
{
    QAbstractItemModel *model = view->model();
    if (!model || model->rowCount() == 0)
        return {};
    QModelIndex index = model->index(0, 0);
    auto *tree = qobject_cast<QTreeView *>(view);
    for (int i = 0; i < step && index.isValid(); ++i)
        index = tree ? tree->indexBelow(index) : model->index(index.row() + 1, 0);
    return index;
}

// The first list on screen with at least three rows.
QAbstractItemView *sweepListOf(QWidget *page)
{
    for (QAbstractItemView *view : page->findChildren<QAbstractItemView *>()) {
        if (view->isVisible() && view->isEnabled() && view->window() == page->window() &&
            sweepRowOf(view, 2).isValid())
            return view;
    }
    return nullptr;
}

// The refresh or search button on screen.
QAbstractButton *sweepButtonOf(QWidget *page)
{
    static const QRegularExpression names(QStringLiteral("refresh|search|query|inquir|retriev"),
                                          QRegularExpression::CaseInsensitiveOption);
    QAbstractButton *found = nullptr;
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (button->isCheckable() || !button->isVisible() || !button->isEnabled() ||
            !names.match(button->objectName()).hasMatch())
            continue;
        if (button->objectName().contains(QLatin1String("refresh"), Qt::CaseInsensitive))
            return button;
        if (!found)
            found = button;
    }
    return found;
}

void sweepClickRow(QAbstractItemView *view, int step)
{
    const QModelIndex index = sweepRowOf(view, step);
    if (!index.isValid())
        return;
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

class TestShellPageSweep : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    TabWidget *m_tabs = nullptr;

    // Opens the page of the id as a tab and lets it load.
    BaseWidget *open(int functionId);
    void closeTab(BaseWidget *page);
    // While the page's request waits for a held answer (or once nothing came for a moment):
    // `meanwhile`, then the page's tab closes, then every answer goes out. Returns how many
    // answers were held when the first step ran (filled in as the steps run).
    const int &closeWhileHeld(QPointer<BaseWidget> &page, std::function<void()> meanwhile);
    // The steps have run, the answers are out, the page is deleted and no request waits.
    bool finished(const QPointer<BaseWidget> &page);
    std::unique_ptr<NestedSteps> m_steps;
    int m_held = 0;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void factoryKnowsEveryPage();
    void pageClosedWhileItsActionWaits_data();
    void pageClosedWhileItsActionWaits();
    void pageClosedWhileItsLoadWaits_data();
    void pageClosedWhileItsLoadWaits();
};

void TestShellPageSweep::initTestCase()
{
    installClientLayers();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    m_tabs = new TabWidget;
    m_tabs->addFunctionPage(0, 0); // the home page stays, so closing a page leaves a tab
    m_tabs->resize(1500, 950);
    m_tabs->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tabs));
}

void TestShellPageSweep::cleanupTestCase()
{
    delete m_tabs;
}

void TestShellPageSweep::cleanup()
{
    m_pd.clearFaults();
}

BaseWidget *TestShellPageSweep::open(int functionId)
{
    m_tabs->addFunctionPage(functionId, 1);
    auto *page = qobject_cast<BaseWidget *>(m_tabs->currentWidget());
    if (!page || page->getFunctionId() != functionId)
        return nullptr;
    // The first-show work of the page and of its parts on screen runs now, not from their
    // timers; then the lists their answers fill get a moment to come.
    // Each first-show work runs the event loop, in which the page (closed meanwhile) or a
    // part of it may go: they are held by guards.
    QPointer<BaseWidget> guard(page);
    QList<QPointer<BaseWidget>> parts;
    for (BaseWidget *part : page->findChildren<BaseWidget *>())
        parts << part;
    runFirstShowNow(page);
    for (const QPointer<BaseWidget> &part : qAsConst(parts)) {
        if (guard && part && part->isVisible() && part->window() == guard->window())
            runFirstShowNow(part);
    }
    if (guard)
        sweepWaitFor([&] { return !guard || sweepListOf(guard); }, 600);
    return guard;
}

void TestShellPageSweep::closeTab(BaseWidget *page)
{
    const int index = m_tabs->indexOf(page);
    if (index >= 0)
        m_tabs->slot_closeTab(index);
}

const int &TestShellPageSweep::closeWhileHeld(QPointer<BaseWidget> &page,
                                              std::function<void()> meanwhile)
{
    // A step's action runs inside the steps' timer, which Qt does not start again until the
    // action returns: what may wait in a request is posted to a timer of its own, so the
    // next steps run inside its wait.
    m_steps.reset(new NestedSteps);
    m_held = 0;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto closed = std::make_shared<bool>(false);
    NestedSteps *steps = m_steps.get();
    steps->when([this, clock] { return m_pd.heldCount() > 0 || clock->hasExpired(500); },
                [this, clock, meanwhile] {
                    m_held = m_pd.heldCount();
                    clock->restart();
                    QTimer::singleShot(0, meanwhile);
                });
    steps->when([this, clock] { return m_pd.heldCount() > m_held || clock->hasExpired(300); },
                [this, clock, closed, &page] {
                    clock->restart();
                    QTimer::singleShot(0, [this, closed, &page] {
                        if (page)
                            closeTab(page);
                        *closed = true;
                    });
                });
    steps->when([clock, closed] { return *closed || clock->hasExpired(300); },
                [this, steps] {
                    steps->check(m_pd.clearFaults(), QStringLiteral("answers released"));
                });
    steps->start();
    return m_held;
}

bool TestShellPageSweep::finished(const QPointer<BaseWidget> &page)
{
    if (!sweepWaitFor([this] { return m_steps->done(); }, 60000))
        return false;
    if (!m_steps->failures().isEmpty()) {
        qWarning().noquote() << m_steps->failures().join(QStringLiteral("; "));
        return false;
    }
    // A page made only after the release is closed now.
    if (page && m_tabs->indexOf(page) >= 0)
        closeTab(page);
    if (!sweepWaitFor([&] { return !page && NestedEventLoop::depth() == 0; }, 30000))
        return false;
    // What came after the release is handled by a program that still runs.
    QTest::qWait(50);
    return m_pd.heldCount() == 0;
}

void TestShellPageSweep::factoryKnowsEveryPage()
{
    const QList<int> ids = sweepFunctionIds();
    QCOMPARE(ids.size(), 41);
    // Every id has its page library's creator: none opens the placeholder.
    for (int id : ids)
        QVERIFY2(FunctionPageFactory::hasCreator(id), qPrintable(QString::number(id)));
}

void TestShellPageSweep::pageClosedWhileItsActionWaits_data()
{
    QTest::addColumn<int>("functionId");
    for (int id : sweepFunctionIds())
        QTest::newRow(qPrintable(FunctionPageFactory::titleKey(id) + QLatin1Char(' ') +
                                 QString::number(id)))
                << id;
}

void TestShellPageSweep::pageClosedWhileItsActionWaits()
{
    QFETCH(int, functionId);
    QPointer<BaseWidget> page = open(functionId);
    QVERIFY(page);
    QVERIFY(!qobject_cast<PlaceholderPage *>(page.data()));
    // The page's refresh or search; else its first list -> detail switch.
    QPointer<QAbstractButton> button = sweepButtonOf(page);
    QPointer<QAbstractItemView> list = button ? nullptr : sweepListOf(page);
    const QString action = button ? button->objectName()
            : list                ? QStringLiteral("rows of ") + list->metaObject()->className()
                                  : QStringLiteral("no action");

    QVERIFY(m_pd.hold(QStringLiteral("*")));
    const int &asked = closeWhileHeld(page, [&] {
        // The operator goes on meanwhile: another row, or the same button again.
        if (list && page)
            sweepClickRow(list, 2);
        else if (button && page)
            QTest::mouseClick(button, Qt::LeftButton);
    });
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else if (list)
        sweepClickRow(list, 1);
    QVERIFY(finished(page));
    qInfo().noquote() << functionId << action << asked << "held";
}

void TestShellPageSweep::pageClosedWhileItsLoadWaits_data()
{
    pageClosedWhileItsActionWaits_data();
}

void TestShellPageSweep::pageClosedWhileItsLoadWaits()
{
    QFETCH(int, functionId);
    QVERIFY(m_pd.hold(QStringLiteral("*")));
    QPointer<BaseWidget> page;
    const int &asked = closeWhileHeld(page, [&] {
        if (!page) {
            // A page that asks while it is made is not a tab yet: it goes once it is one.
            auto *current = qobject_cast<BaseWidget *>(m_tabs->currentWidget());
            if (current && current->getFunctionId() == functionId)
                page = current;
        }
    });
    if (BaseWidget *opened = open(functionId))
        page = opened;
    QVERIFY(finished(page));
    qInfo().noquote() << functionId << "load" << asked << "held";
}

SHELL_TEST_MAIN(TestShellPageSweep)
#include "tst_shell_page_sweep.moc"
