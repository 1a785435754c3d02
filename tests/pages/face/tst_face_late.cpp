// The face searches on a server that stalls (the search waits for the analysis servers, or the
// query waits before it goes: platformd pushes the hits before it answers, so holding its
// answer holds none of them):
// a search by picture and an attribute search show that they wait, and neither the "no
// results" of before nor a total of none, until their own answer came; then their hits show.

#include "pages/face/FaceInstall.h"
#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/attrsearch/FormPersonFielded.h"
#include "pages/face/search/AIFaceSearchWidget.h"
#include "pages/face/search/FaceSearchController.h"
#include "pages/face/search/FaceSearchResultView.h"
#include "pages/face/search/FaceSearchRules.h"
#include "pages/face/search/PlatformFaceSearchLeftWidget.h"
#include "pages/face/search/PlatformFaceSearchWidget.h"

#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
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
        QTRY_VERIFY_WITH_TIMEOUT(steps.done(), 60000);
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
        QTRY_VERIFY_WITH_TIMEOUT(steps.done(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isSearching(), 60000);
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QVERIFY(!page.tiles().isEmpty());
        QVERIFY(page.pageTool()->getTotalCount() > 0);
        QVERIFY(!page.searchWait()->isWaiting());
    }

private:
    PlatformdFixture m_pd;
};

QTEST_MAIN(TestFaceLate)
#include "tst_face_late.moc"
