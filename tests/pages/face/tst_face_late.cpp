// The face searches on a server that stalls (the search waits for the analysis servers, or the
// query waits before it goes: platformd pushes the hits before it answers, so holding its
// answer holds none of them):
// a search by picture and an attribute search show that they wait, and neither the "no
// results" of before nor a total of none, until their own answer came; then their hits show.
// The person and vehicle search shows none of its last cards or total while its query waits,
// a Stop meanwhile drops the late answer, and a failure is said over the results with Retry.
// The person types and the face strategies asked for again while their answer is late show
// nothing of before and wait; the answer asked for meanwhile shows, the late one is dropped.

#include "pages/face/FaceInstall.h"
#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/attrsearch/FormPersonFielded.h"
#include "pages/face/library/KtTabsComboWidget.h"
#include "pages/face/personcar/PersonCarSearchWidget.h"
#include "pages/face/search/AIFaceSearchWidget.h"
#include "pages/face/search/FaceSearchController.h"
#include "pages/face/search/FaceSearchResultView.h"
#include "pages/face/search/FaceSearchRules.h"
#include "pages/face/search/PlatformFaceSearchLeftWidget.h"
#include "pages/face/search/PlatformFaceSearchWidget.h"
#include "pages/face/search/PlatformPersonTree.h"
#include "pages/face/strategy/AiStrategyConfig.h"

#include "resources/KtResources.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/KtTabsWidget.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <memory>
#include <QDateTimeEdit>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// What a waiting result area must show: nothing of before, no total, and that it waits.
void checkWaiting(NestedSteps &steps, WaitingState *wait, KtPageToolView *pager)
{
    steps.check(!partShowsContent(wait), "what was shown before the search shows");
    steps.check(pager->getTotalCount() == 0, "a total before the answer");
    steps.check(wait->isWaiting(), "waiting");
}

// Runs the event loop, as a request waiting for its answer does, until `released` is set.
void waitUntil(const bool &released)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (released)
            loop.quit();
    });
    poll.start(20);
    loop.exec();
}

} // namespace

class TestFaceLate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        FaceInstall::install();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        ZRPClientAIManager::instance()->initIAUServerHandles();
        ZRPClientAIManager::instance()->initPersonGroup();
    }
    void cleanup()
    {
        m_pd.clearFaults();
        AttrSearchBackend::setCurrent(AttrSearchBackend::platform());
    }

    void searchByPictureWaitsWithoutNoResults()
    {
        AIFaceSearchWidget page;
        page.resize(1500, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        PlatformFaceSearchLeftWidget *conditions = page.conditions();
        conditions->deviceTree()->setRootCheckState(Qt::Checked);
        const QDateTime now = QDateTime::currentDateTime();
        conditions->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))
                ->setDateTime(now.addDays(-4));
        conditions->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"))
                ->setDateTime(now.addSecs(60));
        const QString sample =
                QDir(m_pd.filesDir()).filePath(QStringLiteral("faces/person0002.png"));
        page.processSpecialParam({{QStringLiteral("url"), sample}});
        FaceSearchResultView *view = page.results()->resultView();
        FaceSearchController *run = page.results()->controller();

        // Grouping the channels by analysis server asks the platform for its servers: it waits
        // (the event loop running) until the steps let it go.
        bool released = false;
        conditions->setChannelGrouper([&released](const QVector<Node> &nodes, IAUChannelMap &out) {
            waitUntil(released);
            return FaceSearchRules::groupChannelsByServer(nodes, out);
        });
        NestedSteps steps;
        steps.when([&] { return view->searchWait()->isBusyShown(); },
                   [&] {
                       checkWaiting(steps, view->searchWait(), view->pageTool());
                       released = true;
                   });
        steps.start();
        page.searchButton()->click();
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QTRY_VERIFY_WITH_TIMEOUT(!run->isSearching(), 60000);
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QVERIFY(!view->tiles().isEmpty());
        QVERIFY(view->pageTool()->getTotalCount() > 0);
        QVERIFY(!view->searchWait()->isWaiting());
        QVERIFY(partShowsContent(view->searchWait()));
        page.doBeforeClose();
    }

    void attributeSearchWaitsWithoutNoResults()
    {
        FormPersonFielded page;
        page.resize(1500, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.deviceTree()->setRootCheckState(Qt::Checked);
        const QDateTime now = QDateTime::currentDateTime();
        page.endEdit()->setDateTime(now.addSecs(60));
        page.beginEdit()->setDateTime(now.addDays(-4));

        // The query waits (the event loop running, as in a request) until the steps let it go.
        bool released = false;
        AttrSearchBackend backend = AttrSearchBackend::platform();
        const auto query = backend.queryAttributes;
        backend.queryAttributes = [&released, query](auto &request, auto &response, long handle) {
            waitUntil(released);
            return query(request, response, handle);
        };
        AttrSearchBackend::setCurrent(backend);
        NestedSteps steps;
        steps.when([&] { return page.searchWait()->isBusyShown(); },
                   [&] {
                       checkWaiting(steps, page.searchWait(), page.pageTool());
                       released = true;
                   });
        steps.start();
        page.on_pushButtonQuery_clicked();
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QTRY_VERIFY_WITH_TIMEOUT(!page.isSearching(), 60000);
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QVERIFY(!page.tiles().isEmpty());
        QVERIFY(page.pageTool()->getTotalCount() > 0);
        QVERIFY(!page.searchWait()->isWaiting());
    }

    void personCarSearchWaitsAndItsStopDropsTheAnswer()
    {
        PersonCarSearchWidget page;
        page.resize(1500, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.findChild<KtTreeView *>(QStringLiteral("treeView"))->setRootCheckState(Qt::Checked);
        const QDateTime now = QDateTime::currentDateTime();
        page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))
                ->setDateTime(now.addDays(-4));
        page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"))
                ->setDateTime(now.addSecs(60));
        auto *search = page.findChild<QPushButton *>(QStringLiteral("pushButtonsearch"));
        QSignalSpy ended(&page, &PersonCarSearchWidget::searchEnded);
        search->click();
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 30000);
        QVERIFY(!page.cards().isEmpty());
        QVERIFY(page.pageTool()->getTotalCount() > 0);

        // The next query waits (the event loop running, as in a request) until the steps let
        // it go; the operator stops the search meanwhile.
        bool released = false;
        const auto platform = [](ParlexGetSnapInfoRequestMessage &request,
                                 ParlexGeSnapInfoResponseMessage &response, long handle) {
            return ZRPClientAIManager::instance()->getSnapInfo(request, response, handle);
        };
        page.setSnapQuery([&released, platform](auto &request, auto &response, long handle) {
            waitUntil(released);
            return platform(request, response, handle);
        });
        NestedSteps steps;
        steps.when([&] { return page.resultsWait()->isBusyShown(); },
                   [&] {
                       checkWaiting(steps, page.resultsWait(), page.pageTool());
                       search->click();
                   });
        steps.when([&] { return !page.isSearching(); }, [&] { released = true; });
        steps.start();
        search->click();
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTRY_VERIFY_WITH_TIMEOUT(!page.resultsWait()->isWaiting(), 30000);
        // The answer of the stopped search filled nothing.
        QVERIFY(page.cards().isEmpty());
        QCOMPARE(page.pageTool()->getTotalCount(), 0);

        // A query that fails is said over the results; Retry asks again.
        page.setSnapQuery([](auto &, auto &, long) { return false; });
        search->click();
        QTRY_VERIFY_WITH_TIMEOUT(page.resultsWait()->isMessageShown(), 30000);
        page.setSnapQuery(platform);
        QTest::mouseClick(page.resultsWait()->overlay()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.cards().isEmpty(), 30000);
        QVERIFY(!page.resultsWait()->isMessageShown());
        page.doBeforeClose();
    }

    void personTreeShownAgainWhileItsPersonsLoad()
    {
        PlatformPersonTree tree;
        tree.resize(400, 600);
        tree.show();
        QTRY_VERIFY(!tree.isFirstShow());
        tree.doAfterWidgetShow();
        const std::vector<int> once = tree.getCheckedPersonIds();
        QVERIFY(!once.empty());

        // The tree is loaded again while its persons are read: the load begun last is the
        // one shown, and the late answer of the one it overtook (read before a person was
        // added meanwhile) adds nothing to it.
        bool waited = false;
        bool nested = false;
        PlatformPersonTree::setPersonQuery([&](ParlexGetPersonRequestMessage &request,
                                               ParlexGetPersonResponseMessage &response) {
            const bool late = !nested;
            if (late) {
                nested = true;
                waited = tree.treeWait()->isWaiting();
                tree.doAfterWidgetShow();
            }
            const bool ok = ZRPClientAIManager::instance()->getPerson(request, response);
            if (late && !response.persons.empty()) {
                ParlexPerson gone = response.persons.front();
                gone.set_id(987654);
                response.persons.push_back(gone);
            }
            return ok;
        });
        tree.doAfterWidgetShow();
        PlatformPersonTree::setPersonQuery(nullptr);
        QVERIFY(nested && waited);
        QVERIFY(!tree.treeWait()->isWaiting());
        QCOMPARE(tree.getCheckedPersonIds(), once);
    }

    void choicesAskedAgainWhileTheirAnswerIsLate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("person types") << QStringLiteral("types");
        QTest::newRow("face strategies") << QStringLiteral("strategies");
    }

    void choicesAskedAgainWhileTheirAnswerIsLate()
    {
        QFETCH(QString, kind);
        LatePart part;
        std::unique_ptr<QWidget> page;
        if (kind == QLatin1String("types")) {
            auto *types = new KtTabsComboWidget();
            page.reset(types);
            part.held = QStringLiteral("ParlexGetPersonTypeRequestMessage");
            part.load = [types] { types->openTypes(); };
            // The last chip adds a type.
            part.shown = [types] { return types->chips().size() - 1; };
            part.change = [this] {
                ParlexAddPersonTypeRequestMessage request;
                request.setTypeName(QStringLiteral("Late %1").arg(++m_nTypes).toStdString());
                ParlexAddPersonTypeResponseMessage response;
                QVERIFY(ZRPClientAIManager::instance()->addPersonType(request, response));
            };
            part.wait = types->typesWait();
        } else {
            auto *strategies = new AiStrategyConfig();
            page.reset(strategies);
            strategies->showOnlyTab(AiStrategyConfig::FaceMode);
            strategies->resize(1200, 700);
            strategies->show();
            // The work of the first show is done before the test's own loads.
            QTRY_VERIFY(!strategies->isFirstShow());
            part.held = QStringLiteral("ParlexGetFaceCompareParamRequestMessage");
            part.load = [strategies] { strategies->refreshStrategyTable(1, 50); };
            part.shown = [strategies] { return strategies->table()->rowCount(); };
            part.clear = [strategies] { strategies->table()->clearTable(); };
            part.wait = strategies->listWait()->state();
            part.pager = strategies->pager();
        }
        part.load();
        checkPartAskedAgainWhileLate(m_pd, part);
    }

private:
    PlatformdFixture m_pd;
    int m_nTypes = 0;
};

QTEST_MAIN(TestFaceLate)
#include "tst_face_late.moc"
