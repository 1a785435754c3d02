// The plate pages on a server that stalls (platformd holds the answers): a library opened while
// another library's plates are late shows none of their rows or total and shows that it waits;
// a library opened meanwhile is the one shown, the late answer dropped; a search page asked for
// while another's answer is late shows none of its rows or total. The plate strategies asked for
// again while their answer is late show nothing of before and wait, the late answer dropped;
// an import shows its progress from its first row's checks on, also while they wait for a
// stalled server.

#include "pages/plates/LicensePlateLib.h"
#include "pages/plates/LicensePlateLibTrreView.h"
#include "pages/plates/PlateImportRun.h"
#include "pages/plates/PlatesInstall.h"
#include "pages/plates/search/AiSearchWidget.h"
#include "pages/plates/strategy/LicensePlateComparison.h"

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
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The seeded plate libraries: the root and two below it.
constexpr int kLateRoot = 5;
constexpr int kLateAllowed = 6;
constexpr int kLateBlocked = 7;

const QString kArchives = QStringLiteral("ParlexGetArchiveRequestMessage");
const QString kSnaps = QStringLiteral("ParlexGetSnapInfoRequestMessage");

int plateCountOf(int library)
{
    ParlexGetArchiveRequestMessage request;
    request.setListGroupID({library});
    request.page_number = 1;
    request.page_size = 10;
    request.include_sub_groups_flag = 0;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetArchiveResponseMessage response;
    return ZRPClientAIManager::instance()->getArchive(request, response) ? response.total_count
                                                                         : -1;
}

} // namespace

class TestPlatesLate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        PlatesInstall::install();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        ZRPClientAIManager::instance()->initIAUServerHandles();
    }
    void cleanup() { m_pd.clearFaults(); }

    void libraryOpenedWhileAnotherIsLate()
    {
        LicensePlateLib page;
        page.resize(1400, 900);
        page.show();
        page.libTree()->initLibTree();
        QVERIFY(page.libTree()->selectLibrary(kLateRoot));
        QTRY_COMPARE_WITH_TIMEOUT(page.pageTool()->getTotalCount(), plateCountOf(kLateRoot), 20000);
        const int blocked = plateCountOf(kLateBlocked);
        QVERIFY(blocked > 0 && blocked != plateCountOf(kLateAllowed));
        WaitingState *wait = page.recordsWait();
        QVERIFY(wait);

        // The allowed list's plates are held; the operator opens the blocked list, whose
        // plates come; then the allowed list's arrive.
        QVERIFY(m_pd.hold(kArchives, 1));
        NestedSteps steps;
        lateListSteps(
                steps, m_pd, kArchives, wait, page.pageTool(),
                [wait] { return partShowsContent(wait); },
                [&] {
                    steps.check(wait->overlay()->parentWidget() == page.table(),
                                "the spinner covers the plates");
                    steps.check(page.libTree()->selectLibrary(kLateBlocked), "blocked list");
                });
        steps.start();
        page.libTree()->selectLibrary(kLateAllowed);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTest::qWait(200);
        QCOMPARE(page.libraryId(), kLateBlocked);
        QCOMPARE(page.pageTool()->getTotalCount(), blocked);
        QVERIFY(partShowsContent(wait));
        QVERIFY(page.table()->rowCount() > 0);
    }

    void searchPageAskedWhileAnotherIsLate()
    {
        AiSearchWidget page;
        page.resize(1400, 900);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.tree()->isEmpty(), 20000);
        page.tree()->setRootCheckState(Qt::Checked);
        const QDateTime now = QDateTime::currentDateTime();
        page.startEdit()->setDateTime(now.addDays(-5));
        page.endEdit()->setDateTime(now.addSecs(60));
        page.on_pushButtonFind_clicked();
        QTRY_VERIFY_WITH_TIMEOUT(page.pageTool()->getTotalCount() > 50, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isSearching(), 30000);

        QVERIFY(m_pd.hold(kSnaps, 1));
        NestedSteps steps;
        lateListSteps(
                steps, m_pd, kSnaps, page.listWait(), page.pageTool(),
                [&] { return page.table()->rowCount() > 0; }, [&] { page.slot_GoToPage(1, 50); });
        steps.start();
        page.slot_GoToPage(2, 50);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTest::qWait(200);
        QCOMPARE(page.pageNumber(), 1);
        QVERIFY(page.pageTool()->getTotalCount() > 50);
        page.doBeforeClose();
    }

    void strategiesAskedAgainWhileTheirAnswerIsLate()
    {
        LicensePlateComparison page;
        page.resize(1200, 700);
        page.show();
        // The work of the first show is done before the test's own loads.
        QTRY_VERIFY(!page.isFirstShow());
        LatePart part;
        part.held = QStringLiteral("ParlexGetFaceCompareParamRequestMessage");
        part.load = [&page] { page.loadStrategies(1, 50); };
        part.shown = [&page] { return page.table()->rowCount(); };
        part.clear = [&page] { page.table()->clearTable(); };
        part.wait = page.listWait()->state();
        part.pager = page.pager();
        part.load();
        checkPartAskedAgainWhileLate(m_pd, part);
    }

    void importShowsItsProgressWhileItsRowsAreChecked()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("plates.xlsx"));
        QVERIFY(QFile::copy(QStringLiteral(KT_TEST_DATA_DIR "/plate_import.xlsx"), source));
        LicensePlateLib page;
        page.resize(1300, 800);
        page.show();
        page.libTree()->initLibTree();
        page.importRun()->fileChooser().setSave(
                [&dir](const QString &, const QString &, const QString &) {
                    return dir.filePath(QStringLiteral("result.xlsx"));
                });
        // The rows are checked against the platform's libraries, whose list is late; then a
        // plate's add is late.
        const QString groups = QStringLiteral("ParlexGetArchiveGroupRequestMessage");
        const QString add = QStringLiteral("ParlexAddArchiveRequestMessage");
        QVERIFY(m_pd.hold(groups, 1));
        QVERIFY(m_pd.hold(add, 1));
        const auto progressShown = [&page](const char *failed) {
            DevProgressDialog *box = page.importRun()->progressDialog();
            return box && box->isVisible() && box->progressBar()->isVisible() &&
                    box->totalText() == QLatin1String("10") &&
                    box->failText() == QLatin1String(failed);
        };
        NestedSteps steps;
        steps.when([&] { return m_pd.heldCount(groups) == 1; },
                   [&] {
                       steps.check(progressShown("0"), "no progress while the rows are checked");
                       steps.check(m_pd.release(groups) == 1, "the libraries released");
                   });
        steps.when([&] { return m_pd.heldCount(add) == 1; },
                   [&] {
                       steps.check(progressShown("6"), "no progress while a plate is added");
                       steps.check(m_pd.release(add) == 1, "the add released");
                   });
        steps.start();
        page.slotImportFileSelected(source);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QCOMPARE(page.importRun()->succeededCount(), 4);
        QCOMPARE(page.importRun()->rejectedCount(), 6);
        QVERIFY(!page.importRun()->progressDialog());
    }

private:
    PlatformdFixture m_pd;
};

QTEST_MAIN(TestPlatesLate)
#include "tst_plates_late.moc"
