// The plate snapshot search without a server: the time range, the debounce of Find, the
// start checks, result pages with their numbering, late and missing pictures, the export of
// all pages into a workbook read back from disk (texts, text format, pictures anchored in
// their cells), a save that fails, the worker's progress, and the behaviour track's stops.
#include "pages/plates/bigimage/CarBigImageWidget.h"
#include "pages/plates/search/AiSearchWidget.h"
#include "pages/plates/search/PlateSearchQuery.h"
#include "pages/plates/search/PlateTrackBuilder.h"
#include "pages/plates/search/TimeConsumingWork.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "platform/xlsx/xlsxdocument.h"
#include "platform/xlsx/xlsxzipreader.h"
#include "resources/KtResources.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtTableView.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

namespace {

// Drives the search page, the export worker and the track builder against an in-memory platform.
// FakePlatform answers the page's hooks, so a search runs from Find through the query to queued
// picture tasks, and stays open until deliver() reports those tasks; tests set the timing by
// choosing when to call it. plateRecord() derives its fields from the record number, so rows,
// cells and pictures can be checked by arithmetic. The worker and the track builder are called
// directly, without a page. kWait is the upper limit in milliseconds for the waits on the page.
constexpr int kWait = 20000;

QString plateSearchTk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Builds record n so that a test can predict its cells. Record 7 has Camera 1 (7 % 3), time 10:07,
// plate KA1007 and the picture plate_7.jpg, and lies in no library because 7 is odd.
SnapInfoRecord plateRecord(int n, const QString &server = QStringLiteral("IAU0001"))
{
    SnapInfoRecord r;
    r.set_id(n);
    r.set_iau_server_uid(server.toStdString());
    r.set_channel_uid(QStringLiteral("KT%1_001").arg(n % 3).toStdString());
    r.set_camera_name(QStringLiteral("Camera %1").arg(n % 3).toStdString());
    // The remainder keeps the minute within 00 to 59, so record 120 is again at 10:00.
    r.set_snapshot_time(QStringLiteral("2026-12-15 10:%1:00")
                                .arg(n % 60, 2, 10, QLatin1Char('0'))
                                .toStdString());
    r.set_plate(QStringLiteral("KA%1").arg(1000 + n).toStdString());
    r.set_picture_url(QStringLiteral("plates/search/plate_%1.jpg").arg(n).toStdString());
    r.set_scene_picture_url(QStringLiteral("plates/search/scene_%1.jpg").arg(n).toStdString());
    // Even records lie in the library Staff with both validity ends at the 1970 date, which the
    // workbook shows as permanent validity. Odd ones leave all three fields unset and are shown as
    // not entered in a library.
    if (n % 2 == 0) {
        r.set_plate_library("Staff");
        r.set_validity_begin("1970-01-01 00:00:00");
        r.set_validity_end("1970-01-01 00:00:00");
    }
    return r;
}

// A search history of `total` plate snapshots answered a page at a time, and the pictures
// of an analysis server: queued tasks are written into the cache at once (except pictures
// named "missing") and reported when the test delivers them.
struct FakePlatform
{
    // The settings below are read when a hook is called, not when it is attached, so a test may
    // change total or groupResult between two searches.
    int total = 0;
    bool failQuery = false;
    QList<QPair<int, int>> pagesAsked; // (page number, page size)
    QList<ParlexGetSnapInfoRequestMessage> requests;
    // Ids handed to the page and not yet reported. A test that clears this list keeps those
    // reports back.
    QList<int> queued;
    std::set<int> missing; // record numbers whose picture never arrives
    std::set<int> unwritable; // record numbers whose camera name no cell can hold
    // Counts on across searches of one fake, so a later search never gets the id of an earlier
    // one.
    int nextTask = 100;
    int groupResult = SnapSearchRules::Grouped;

    // Replaces the page's four ways out to a server: grouping channels, querying, looking up
    // handles and queuing downloads. The hooks hold a pointer to this object.
    void attach(AiSearchWidget &page)
    {
        page.setChannelGrouper(
                [this](const QVector<Node> &, SnapSearchRules::ChannelsByServer &out) {
                    out.clear();
                    if (groupResult == SnapSearchRules::Grouped) {
                        // Two servers with two channels and one: channelMap() must then have 2
                        // entries, and the request must list KT0_001, KT1_001, KT2_001 in that
                        // order.
                        out[5] = {"KT0_001", "KT1_001"};
                        out[7] = {"KT2_001"};
                    }
                    return groupResult;
                });
        page.setSnapQuery([this](ParlexGetSnapInfoRequestMessage &request,
                                 ParlexGeSnapInfoResponseMessage &response) {
            // Recorded before the failure check, so a test can wait for a query that is going to
            // fail.
            requests << request;
            pagesAsked << qMakePair(request.page_number, request.page_size);
            if (failQuery)
                return false;
            // Keeps the page count below from dividing by zero when a request has page size 0.
            const int size = qMax(1, request.page_size);
            response.page_number = request.page_number;
            response.page_size = size;
            response.total_count = total;
            // Rounds up: 120 records at 50 a page give 169 / 50 = 3 pages, and 0 records give 0
            // pages.
            response.page_count = (total + size - 1) / size;
            for (int i = (request.page_number - 1) * size;
                 i < total && i < request.page_number * size; ++i) {
                // The index counts from 0 and the record number from 1: page 3 of 50 runs i from
                // 100 to 119 and returns records 101 to 120.
                response.records.push_back(plateRecord(i + 1));
                if (unwritable.count(i + 1))
                    response.records.back().set_camera_name(std::string(40000, 'c'));
            }
            return true;
        });
        // One server uid has a handle; for others the page gets -1 and must cope without a
        // download.
        page.setHandleLookup(
                [](const QString &uid) { return uid == QLatin1String("IAU0001") ? 3L : -1L; });
        page.setTaskQueue([this](long, const QList<QPair<QString, QString>> &files, QObject *) {
            const QString remote = files.first().second;
            // Takes the record number out of the remote name: "plates/search/plate_7.jpg" gives
            // "7.jpg" after the last underscore, then 7. Scene pictures are named alike, so a
            // number in missing stops both pictures of that record.
            const int n =
                    remote.section(QLatin1Char('_'), -1).section(QLatin1Char('.'), 0, 0).toInt();
            if (!missing.count(n)) {
                // Each picture its own (the workbook keeps equal pictures once).
                QImage picture(60, 20, QImage::Format_RGB32);
                // Neighbouring numbers differ by 997 in the colour value and PNG loses nothing, so
                // 120 records give 120 different files. Equal ones would lower the media count
                // checked in the export test.
                picture.fill(QColor::fromRgb(QRgb(0x100000 + n * 997)));
                picture.save(files.first().first, "PNG");
            } else {
                // An earlier test may have left a picture at the same cache path; without the
                // removal the missing one would be found there.
                QFile::remove(files.first().first);
            }
            queued << nextTask;
            // The returned id is the one just queued, which is how the page matches a later report
            // to its picture.
            return nextTask++;
        });
    }

    // Reports every queued task as ended (successful unless its picture is missing).
    void deliver(QObject *page)
    {
        // The list is copied and emptied first. The events are posted, not sent, so tasks the page
        // queues while handling them land in the fresh list and wait for the next deliver(). A
        // missing picture gets the same event as the others; the absent file is what makes the
        // page count it as failed.
        const QList<int> tasks = queued;
        queued.clear();
        for (int task : tasks)
            QCoreApplication::postEvent(
                    page, new FileTransStateEvent(0, task, 1, 1, true, 100, 0, nullptr));
    }

    // A first search of the page, its pictures delivered; false when it does not end.
    bool searchOnce(AiSearchWidget &page)
    {
        page.on_pushButtonFind_clicked();
        // Waits for exactly one request, and the list is never emptied, so this works for the
        // first search of a fake and not for a second.
        if (!QTest::qWaitFor([this] { return requests.size() == 1; }, kWait))
            return false;
        deliver(&page);
        return QTest::qWaitFor([&page] { return !page.isSearching(); }, kWait);
    }
};

// Puts an earlier workbook at path, the file the page's next export is to write; false when
// it cannot be made.
bool exportsOver(AiSearchWidget &page, const QString &path)
{
    QFile old(path);
    if (!old.open(QIODevice::WriteOnly) || old.write("earlier content") < 0)
        return false;
    // The path is captured by copy because the page calls the chooser after this function has
    // returned.
    page.fileChooser().setSave(
            [path](const QString &, const QString &, const QString &) { return path; });
    return true;
}

} // namespace

// Each test makes its own page and fake platform; what they share is m_dir. Workbooks written
// there need names of their own, since a file left by one test is still present for the next.
class TestPlateSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void timeRange_data();
    void timeRange();
    void startChecks_data();
    void startChecks();
    void findIsDebouncedAndPagesNumbered();
    void lateReportsOfAnEarlierSearchAreIgnored();
    void missingPicturesKeepTheirRows();
    void failedQueryEndsTheSearch();
    void scenePictureOpensTheBigPicture();
    void exportPagesAndWorkbook();
    void exportCancelKeepsTheEarlierWorkbook();
    void exportOfAFailedSave();
    void exportEndSaysWhatWasWritten_data();
    void exportEndSaysWhatWasWritten();
    void workerProgressAndSave_data();
    void workerProgressAndSave();
    void trackStops_data();
    void trackStops();

private:
    // Deleted with its contents when the test object goes. One test also looks through it for
    // leftover hidden files, so no test should create such a file here.
    QTemporaryDir m_dir;
};

void TestPlateSearch::initTestCase()
{
    // Qt Test calls this before the other tests, so resources and the widget kit are ready before
    // the first page is built.
    ktInitResources();
    KtWidgetKit::install();
    QVERIFY(m_dir.isValid());
}

void TestPlateSearch::timeRange_data()
{
    // startChanged names the picker that is moved. That one must keep its new value, and the other
    // must follow when the range is reversed or longer than a month.
    QTest::addColumn<bool>("startChanged");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("expectedStart");
    QTest::addColumn<QDateTime>("expectedEnd");
    // Well before the pickers' limit (a day ahead of now).
    const QDateTime base(QDate::currentDate().addDays(-90), QTime(8, 0));
    // 40 days are more than any calendar month, so the end is pulled back to one month after the
    // new start.
    QTest::newRow("start 40 days before end")
            << true << base.addDays(-40) << base << base.addDays(-40)
            << base.addDays(-40).addMonths(1);
    // The end is the picker moved, so here the start gives way: it goes to one month before the
    // new end.
    QTest::newRow("end before start") << false << base << base.addDays(-2)
                                      << base.addDays(-2).addMonths(-1) << base.addDays(-2);
    // No month is shorter than 28 days, so this range stays untouched on whatever date the test
    // runs.
    QTest::newRow("28 days kept") << true << base.addDays(-28) << base << base.addDays(-28) << base;
    // A start one day past the end does not merely drag the end along; the end lands a full month
    // after the start.
    QTest::newRow("start after end")
            << true << base.addDays(1) << base << base.addDays(1) << base.addDays(1).addMonths(1);
}

void TestPlateSearch::timeRange()
{
    QFETCH(bool, startChanged);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, expectedStart);
    QFETCH(QDateTime, expectedEnd);
    AiSearchWidget page;
    {
        // With signals blocked, the page does not correct the starting range while it is being set
        // up.
        const QSignalBlocker a(page.startEdit());
        const QSignalBlocker b(page.endEdit());
        // The picker under test first gets a value other than its final one, for example a start
        // of end minus 1 day before it moves to end minus 28. QDateTimeEdit signals a change only
        // when the value differs, so setting the same value again would test nothing.
        page.startEdit()->setDateTime(startChanged ? end.addDays(-1) : start);
        page.endEdit()->setDateTime(startChanged ? end : start.addDays(1));
    }
    if (startChanged)
        page.startEdit()->setDateTime(start);
    else
        page.endEdit()->setDateTime(end);
    QCOMPARE(page.startEdit()->dateTime(), expectedStart);
    QCOMPARE(page.endEdit()->dateTime(), expectedEnd);
}

void TestPlateSearch::startChecks_data()
{
    // Pairs each grouping outcome with the tip the page must show. The tip of the "grouped" row is
    // not read, as that case checks the request instead.
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("tip");
    QTest::newRow("nothing checked")
            << int(SnapSearchRules::NothingChecked) << plateSearchTk("TK_NoDeviceSelected");
    QTest::newRow("no analysis server")
            << int(SnapSearchRules::NoAnalysisServer) << plateSearchTk("TK_NoIAUConfig");
    QTest::newRow("slow node") << int(SnapSearchRules::TookTooLong) << plateSearchTk("TK_TimeOut");
    QTest::newRow("grouped") << int(SnapSearchRules::Grouped) << QString();
}

void TestPlateSearch::startChecks()
{
    QFETCH(int, group);
    QFETCH(QString, tip);
    AiSearchWidget page;
    FakePlatform fake;
    fake.total = 3;
    fake.groupResult = group;
    fake.attach(page);
    page.on_pushButtonFind_clicked();
    if (group != SnapSearchRules::Grouped) {
        QTRY_COMPARE_WITH_TIMEOUT(page.lastTip(), tip, kWait);
        // A refused start must send no query and leave Find usable for another attempt.
        QVERIFY(fake.requests.isEmpty());
        QVERIFY(!page.isSearching());
        QVERIFY(page.findButton()->isEnabled());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(fake.requests.size(), 1, kWait);
    // The channels of both analysis servers go in one list, server by server.
    const ParlexGetSnapInfoRequestMessage &r = fake.requests.first();
    QCOMPARE(r.chn_uid_list, std::vector<std::string>({"KT0_001", "KT1_001", "KT2_001"}));
    QCOMPARE(r.image_type_list, std::vector<int>({3}));
    QCOMPARE(r.vehicle.get_fifth_int(), -99999);
    QCOMPARE(page.channelMap().size(), 2);
}

void TestPlateSearch::findIsDebouncedAndPagesNumbered()
{
    AiSearchWidget page;
    FakePlatform fake;
    fake.total = 120;
    fake.attach(page);
    page.plateEdit()->setText(QStringLiteral("KA"));
    page.on_pushButtonFind_clicked();
    // Both clicks come before the event loop runs again, so the debounce has to merge them into
    // one search.
    page.on_pushButtonFind_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(fake.requests.size(), 1, kWait);
    QCOMPARE(fake.requests.first().image_name, std::string("KA"));
    QCOMPARE(fake.pagesAsked.first(), qMakePair(1, 50));
    // The query has been answered, but its 50 pictures have not been reported. The search counts
    // as running until they are, and Find stays disabled.
    QVERIFY(page.isSearching());
    QVERIFY(!page.findButton()->isEnabled());
    fake.deliver(&page);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isSearching(), kWait);
    // Checked again after the search has ended, to catch a second click that was merely delayed
    // rather than dropped.
    QCOMPARE(fake.requests.size(), 1);
    QCOMPARE(int(page.pageRecords().size()), 50);
    QCOMPARE(page.table()->rowCount(), 50);
    QVERIFY(page.exportButton()->isEnabled());

    // Page 3 of 50: rows 101 to 120.
    page.slot_GoToPage(3, 50);
    // No wait is needed before this: turning a page is not debounced, so its query and downloads
    // are already queued when slot_GoToPage returns.
    fake.deliver(&page);
    QTRY_COMPARE_WITH_TIMEOUT(int(page.pageRecords().size()), 20, kWait);
    // Numbering goes on across pages: (3 - 1) * 50 + 1 = 101 in the first row, and 101 + 19 = 120
    // in the last.
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("101"));
    QCOMPARE(page.table()->getCellText(19, 0), QStringLiteral("120"));
    QCOMPARE(page.pageRecords().front().get_plate(), std::string("KA1101"));
    // A pager page below 1 asks for page 1.
    page.slot_GoToPage(0, 20);
    QCOMPARE(fake.pagesAsked.last(), qMakePair(1, 20));
}

void TestPlateSearch::lateReportsOfAnEarlierSearchAreIgnored()
{
    AiSearchWidget page;
    FakePlatform fake;
    fake.total = 4;
    fake.attach(page);
    page.on_pushButtonFind_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(fake.requests.size(), 1, kWait);
    // Four ids, 100 to 103, held back here and reported after the second search has started. That
    // search gets 104 and 105.
    const QList<int> firstTasks = fake.queued;
    fake.queued.clear();
    // Stopped, then searched again over a smaller history.
    page.slotFuzzyQuery();
    QVERIFY(!page.isSearching());
    // Smaller than the first search on purpose: if old reports were counted by number and not by
    // id, four of them would be enough to complete a batch of two.
    fake.total = 2;
    page.on_pushButtonFind_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(fake.requests.size(), 2, kWait);
    QCOMPARE(page.batch().expected(), 2);
    // The four reports of the first search count nothing.
    for (int task : firstTasks) {
        // sendEvent handles the report before it returns, so the counters can be checked without
        // waiting.
        FileTransStateEvent report(0, task, 1, 1, true, 100, 0, nullptr);
        QCoreApplication::sendEvent(&page, &report);
    }
    QCOMPARE(page.batch().succeeded(), 0);
    QVERIFY(page.isSearching());
    fake.deliver(&page);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isSearching(), kWait);
    QCOMPARE(int(page.pageRecords().size()), 2);
    QCOMPARE(page.batch().succeeded(), 2);
}

void TestPlateSearch::missingPicturesKeepTheirRows()
{
    AiSearchWidget page;
    FakePlatform fake;
    fake.total = 6;
    // Records 2 and 5 sit at indexes 1 and 4. Their picture paths must be empty while the rows,
    // and so the numbering, stay complete.
    fake.missing = {2, 5};
    fake.attach(page);
    page.setHandleLookup(
            [](const QString &uid) { return uid == QLatin1String("IAU0001") ? 3L : -1L; });
    QVERIFY(fake.searchOnce(page));
    QCOMPARE(int(page.pageRecords().size()), 6);
    QCOMPARE(page.table()->rowCount(), 6);
    QCOMPARE(page.batch().failed(), 2);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(page.pagePictures().at(i).isEmpty(), i == 1 || i == 4);
    // No row id holds a path outside the picture cache.
    QCOMPARE(page.table()->getCellText(1, 0), QStringLiteral("2"));
    // A server that cannot be reached counts as failed at once: the page still completes.
    AiSearchWidget other;
    FakePlatform down;
    down.total = 2;
    down.attach(other);
    other.setHandleLookup([](const QString &) { return -1L; });
    other.on_pushButtonFind_clicked();
    // Both conditions are needed: before the debounce has run out the page is not searching
    // either, and the wait could end before the search had begun. No deliver() follows, since
    // without a handle nothing is queued.
    QTRY_VERIFY_WITH_TIMEOUT(!down.requests.isEmpty() && !other.isSearching(), kWait);
    QCOMPARE(int(other.pageRecords().size()), 2);
    QVERIFY(down.queued.isEmpty());
}

void TestPlateSearch::failedQueryEndsTheSearch()
{
    AiSearchWidget page;
    FakePlatform fake;
    fake.total = 3;
    fake.failQuery = true;
    fake.attach(page);
    page.on_pushButtonFind_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(fake.requests.size(), 1, kWait);
    // With no pictures to wait for, the failed query itself has to end the search.
    QVERIFY(!page.isSearching());
    // Compares the beginning only, so the tip may go on with further detail.
    QVERIFY(page.lastTip().startsWith(plateSearchTk("TK_GetFailed")));
    QVERIFY(!page.exportButton()->isEnabled());
}

void TestPlateSearch::scenePictureOpensTheBigPicture()
{
    AiSearchWidget page;
    FakePlatform fake;
    fake.total = 3;
    fake.attach(page);
    QVERIFY(fake.searchOnce(page));
    // A data id naming no row fetches nothing.
    page.slot_OperatorButtonClicked(KtOperatorReviewImages, QStringLiteral("x#y#z"));
    // This id is well formed, but 9 names no record in a result of three.
    page.slot_OperatorButtonClicked(KtOperatorReviewImages, QStringLiteral("9#KT0_001#p"));
    QVERIFY(fake.queued.isEmpty());
    QVERIFY(!page.bigImage());
    // The second row's scene picture: the dialog opens once it has arrived.
    KtTableData row;
    QVERIFY(page.table()->getRowData(page.table()->tableWidget()->item(1, 0), row));
    // The data id is read back from the table, so the test does not depend on how the page
    // composes it. The second row asks for scene_2.jpg.
    page.slot_OperatorButtonClicked(KtOperatorReviewImages, row.m_strDataId);
    QCOMPARE(fake.queued.size(), 1);
    QVERIFY(!page.bigImage());
    fake.deliver(&page);
    QTRY_VERIFY_WITH_TIMEOUT(page.bigImage() && page.bigImage()->isVisible(), kWait);
    // Counting the search's pictures is not disturbed.
    QCOMPARE(page.batch().succeeded(), 3);
    // Escape closes it, as every dialog.
    QTest::keyClick(page.bigImage(), Qt::Key_Escape);
    QTRY_VERIFY(!page.bigImage()->isVisible());
}

void TestPlateSearch::exportCancelKeepsTheEarlierWorkbook()
{
    AiSearchWidget page;
    FakePlatform fake;
    // Three pages of 50, so the export is still far from its end when it is cancelled on the
    // first.
    fake.total = 120;
    fake.attach(page);
    QVERIFY(fake.searchOnce(page));

    const QString path = m_dir.filePath(QStringLiteral("kept.xlsx"));
    QVERIFY(exportsOver(page, path));
    QFile old(path);
    page.slot_ExportLicensePlateInfo(false);
    QVERIFY(page.isExporting());
    // The pictures of the first page never come: the operator stops the export.
    DevProgressDialog *progress = page.findChild<DevProgressDialog *>();
    QVERIFY(progress && progress->isVisible());
    QVERIFY(!progress->cancelButton()->isHidden());
    progress->cancelButton()->click();
    QVERIFY(!page.isExporting());
    // Waited for, because the dialog may be deleted a little later, from the event loop.
    QTRY_VERIFY(!page.findChild<DevProgressDialog *>());
    // Reports arriving after the cancel must not revive the export; the short wait gives the page
    // time to handle them before the state is checked again.
    fake.deliver(&page);
    QTest::qWait(100);
    QVERIFY(!page.isExporting());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier content"));
}

void TestPlateSearch::exportPagesAndWorkbook()
{
    AiSearchWidget page;
    FakePlatform fake;
    fake.total = 120;
    // One picture short, which decides the result below: the export ends as partial, with 119
    // pictures for 120 rows.
    fake.missing = {7};
    fake.attach(page);
    QVERIFY(fake.searchOnce(page));

    const QString path = m_dir.filePath(QStringLiteral("plates.xlsx"));
    // The path is given out only if the page proposes an .xlsx name, so the proposal is tested
    // along with the export.
    page.fileChooser().setSave([&](const QString &, const QString &proposed, const QString &) {
        return proposed.endsWith(QLatin1String(".xlsx")) ? path : QString();
    });
    // The search has already asked for page 1. Cleared, the list holds the export's own pages and
    // can be compared whole.
    fake.pagesAsked.clear();
    page.slot_ExportLicensePlateInfo(false);
    QVERIFY(page.isExporting());
    // The export runs on the page's downloads: neither a search nor a second export meanwhile.
    const int asked = fake.requests.size();
    page.slotFuzzyQuery();
    page.slot_ExportLicensePlateInfo(false);
    QCOMPARE(page.lastTip(), plateSearchTk("TK_ExportRunning"));
    QCOMPARE(fake.requests.size(), asked);
    // The page shows its tips a moment later: let that one go up before the export ends, so
    // that the end message is the last one shown.
    QTRY_VERIFY(KtMessageBoxFlowDownWidget::current() &&
                KtMessageBoxFlowDownWidget::current()->text() == plateSearchTk("TK_ExportRunning"));
    // 120 records make three pages. The next page is asked for once the pictures of the current
    // one are reported, so each round waits for its query and then delivers.
    for (int round = 0; round < 3; ++round) {
        QTRY_COMPARE_WITH_TIMEOUT(fake.pagesAsked.size(), round + 1, kWait);
        fake.deliver(&page);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!page.isExporting(), kWait);
    const QList<QPair<int, int>> exportPages {qMakePair(1, 50), qMakePair(2, 50), qMakePair(3, 50)};
    QCOMPARE(fake.pagesAsked, exportPages);
    // The export sends no vehicle filter.
    QCOMPARE(fake.requests.last().vehicle, ParlexRetrievalVehicle());
    // One picture did not arrive: its row is written, and the export says it is incomplete
    // and where it went.
    QCOMPARE(page.lastExportResult(), int(AiSearchWidget::ExportPartial));
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             plateSearchTk("TK_ExportPartial") + QStringLiteral(": ") + path);
    QVERIFY(!page.findChild<DevProgressDialog *>());

    QXlsx::Document book(path);
    QVERIFY2(book.isLoadPackage(), qPrintable(book.errorString()));
    const char *headers[] = {"TK_VideoCamera",     "TK_Time",
                             "TK_LicensePlate",    "TK_LicensePlateImage",
                             "TK_LicensePlateLib", "TK_ValidTime"};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(book.read(1, c + 1).toString(), plateSearchTk(headers[c]));
    // 120 records below one header row. QXlsx counts rows and columns from 1, so record n stands
    // in row n + 1: row 8 holds record 7 and row 3 holds record 2.
    QCOMPARE(book.dimension().lastRow(), 121);
    QCOMPARE(book.read(8, 3).toString(), QStringLiteral("KA1007"));
    QCOMPARE(book.read(3, 5).toString(), QStringLiteral("Staff"));
    QCOMPARE(book.read(3, 6).toString(), plateSearchTk("TK_PermanentValidity"));
    // A plate in no library says so, as the page's row does.
    QCOMPARE(book.read(2, 5).toString(), plateSearchTk("TK_NoEnterLib"));
    QCOMPARE(book.read(2, 6).toString(), QStringLiteral("---"));
    // Built-in number format 49 is Excel's text format. It is checked in the first and the last
    // data row, so a format applied to part of the sheet is noticed.
    QCOMPARE(book.cellAt(2, 1)->format().numberFormatIndex(), 49);
    QCOMPARE(book.cellAt(121, 3)->format().numberFormatIndex(), 49);

    // The pictures: one per row that has one, anchored in column D of its row.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The package is opened as a plain zip to count the stored pictures and read their anchors
    // directly from the XML.
    QXlsx::ZipReader zip;
    QVERIFY(zip.open(file.readAll()));
    int media = 0;
    for (const QString &name : zip.fileNames())
        media += name.startsWith(QLatin1String("xl/media/")) ? 1 : 0;
    QCOMPARE(media, 119);
    QByteArray drawing;
    QVERIFY(zip.fileData(QStringLiteral("xl/drawings/drawing1.xml"), drawing));
    // Captures the column and row where a picture starts; the lazy middle part skips the offset
    // element between them.
    static const QRegularExpression from(
            QStringLiteral("<xdr:from><xdr:col>(\\d+)</xdr:col>.*?<xdr:row>(\\d+)</xdr:row>"));
    std::set<int> rows;
    for (auto it = from.globalMatch(QString::fromUtf8(drawing)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Anchors count from 0, unlike cells, so column 3 is D.
        QCOMPARE(m.captured(1).toInt(), 3);
        rows.insert(m.captured(2).toInt());
    }
    QCOMPARE(int(rows.size()), 119);
    // Anchor row 7 is sheet row 8, the row of record 7, whose picture never came. Rows 1 and 120
    // are the first and last records, and row 0 is the header, which must have no picture.
    QVERIFY(!rows.count(7));
    QVERIFY(rows.count(1) && rows.count(120) && !rows.count(0));
}

void TestPlateSearch::exportOfAFailedSave()
{
    AiSearchWidget page;
    FakePlatform fake;
    fake.total = 2;
    fake.attach(page);
    QVERIFY(fake.searchOnce(page));
    // A path under a regular file cannot be opened: nothing is asked, nothing written.
    QFile plain(m_dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // "plain" is an ordinary file, so no folder of that name can exist and opening the target
    // fails at once.
    const QString under = m_dir.filePath(QStringLiteral("plain/out.xlsx"));
    page.fileChooser().setSave(
            [&](const QString &, const QString &, const QString &) { return under; });
    const int asked = fake.requests.size();
    page.slot_ExportLicensePlateInfo(false);
    QVERIFY(!page.isExporting());
    // The target has to be tried before the first query, so that an unusable path does not cost a
    // download of all pages.
    QCOMPARE(fake.requests.size(), asked);
    QVERIFY(!QFile::exists(under));
}

void TestPlateSearch::exportEndSaysWhatWasWritten_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("whole") << true;
    QTest::newRow("a cell refused while writing") << false;
}

void TestPlateSearch::exportEndSaysWhatWasWritten()
{
    // The end of an export always says so, naming the workbook: written whole, or not
    // written at all, the workbook that was there left as it was.
    QFETCH(bool, writable);
    AiSearchWidget page;
    FakePlatform fake;
    fake.total = 3;
    // Record 2 gets a camera name of 40,000 characters, which is refused as too long when its cell
    // is written, after the export has already begun.
    if (!writable)
        fake.unwritable = {2};
    fake.attach(page);
    QVERIFY(fake.searchOnce(page));
    const QString path = m_dir.filePath(QStringLiteral("end_%1.xlsx").arg(int(writable)));
    QVERIFY(exportsOver(page, path));
    QFile old(path);
    fake.pagesAsked.clear();
    page.slot_ExportLicensePlateInfo(false);
    QVERIFY(page.isExporting());
    // Three records fit on one page, so a single query and one deliver() complete the export.
    QTRY_COMPARE_WITH_TIMEOUT(fake.pagesAsked.size(), 1, kWait);
    fake.deliver(&page);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isExporting(), kWait);
    QVERIFY(!page.findChild<DevProgressDialog *>());
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    const QString said = KtMessageBoxFlowDownWidget::current()->text();
    QVERIFY(old.open(QIODevice::ReadOnly));
    if (writable) {
        QCOMPARE(page.lastExportResult(), int(AiSearchWidget::ExportWhole));
        QCOMPARE(said, plateSearchTk("TK_ExportSuccess") + QStringLiteral(": ") + path);
        QXlsx::Document book(path);
        QVERIFY2(book.isLoadPackage(), qPrintable(book.errorString()));
        QCOMPARE(book.dimension().lastRow(), 4);
    } else {
        // The expected message names row 3, column 1: record 2 comes below the header, and the
        // camera is the first column.
        QCOMPARE(page.lastExportResult(), int(AiSearchWidget::ExportFailed));
        // The cell at fault: the camera of the second record.
        QCOMPARE(said,
                 ExcelSaveResult::failed(path, ExcelSaveResult::TextTooLong, QString(), 3, 1)
                         .report(QString(), plateSearchTk("TK_ExportFailed")));
        // The earlier workbook survives byte for byte, so a failed write must not have touched the
        // target.
        QCOMPARE(old.readAll(), QByteArray("earlier content"));
    }
    // Nothing else left in the folder by the write.
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
}

void TestPlateSearch::workerProgressAndSave_data()
{
    // The number of records and whether the target folder exists. The "folder missing" row checks
    // that a failure is reported through the same signals as a success.
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("writable");
    QTest::newRow("none") << 0 << true;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("three") << 3 << true;
    QTest::newRow("folder missing") << 2 << false;
}

void TestPlateSearch::workerProgressAndSave()
{
    QFETCH(int, records);
    QFETCH(bool, writable);
    std::vector<SnapInfoRecord> list;
    for (int i = 0; i < records; ++i)
        list.push_back(plateRecord(i + 1));
    const QString path = writable ? m_dir.filePath(QStringLiteral("worker_%1.xlsx").arg(records))
                                  : m_dir.filePath(QStringLiteral("no/such/folder/w.xlsx"));
    TimeConsumingWork worker;
    worker.setFilePath(path);
    worker.setRecords(list);
    QSignalSpy progress(&worker, &TimeConsumingWork::signal_process);
    // The type must be registered before the spy below is made, or the spy could not store the
    // signal's argument.
    qRegisterMetaType<ExcelSaveResult>();
    QSignalSpy saved(&worker, &TimeConsumingWork::signal_saved);
    QSignalSpy complete(&worker, &TimeConsumingWork::signal_complete);
    // Called directly on this thread, so all signals have been recorded when it returns.
    worker.slot_doLongTimeWork();
    QList<QPair<int, int>> seen;
    for (const QList<QVariant> &args : qAsConst(progress))
        seen << qMakePair(args.at(0).toInt(), args.at(1).toInt());
    // One step before each record and one at the end: three records give (3,0), (3,1), (3,2),
    // (3,3), and none gives just (0,0). The sequence is the same when the save fails afterwards.
    QList<QPair<int, int>> expected;
    for (int i = 0; i < records; ++i)
        expected << qMakePair(records, i);
    expected << qMakePair(records, records);
    QCOMPARE(seen, expected);
    QCOMPARE(saved.size(), 1);
    const ExcelSaveResult result = saved.first().at(0).value<ExcelSaveResult>();
    QCOMPARE(result.isSaved(), writable);
    QCOMPARE(result.filePath(), path);
    QCOMPARE(complete.size(), 1);
    QCOMPARE(QFile::exists(path), writable);
    if (writable) {
        QXlsx::Document book(path);
        QVERIFY(book.isLoadPackage());
        // With no records the workbook is still written and holds the header row alone.
        QCOMPARE(book.dimension().lastRow(), records + 1);
    }
}

void TestPlateSearch::trackStops_data()
{
    QTest::addColumn<QStringList>("rows"); // channel uids of the checked rows, in order
    QTest::addColumn<QList<int>>("segments"); // points per segment
    QTest::addColumn<bool>("abandoned");
    // Neighbouring stops on one map form one segment, so a1, a2, a3 on map 1 and b1, b2 on map 2
    // give 3 and 2 points.
    QTest::newRow("three on A, two on B")
            << QStringList {"a1", "a2", "a3", "b1", "b2"} << QList<int> {3, 2} << false;
    // The repeated a1 adds no second point: three rows become two points.
    QTest::newRow("same camera twice in a row")
            << QStringList {"a1", "a1", "a2"} << QList<int> {2} << false;
    // Coming back to map 1 opens a new segment and does not extend the first, which keeps the
    // order of travel.
    QTest::newRow("back to A") << QStringList {"a1", "b1", "a2"} << QList<int> {1, 1, 1} << false;
    // An unknown camera is skipped, whereas a known one whose map is not held, as in the next row,
    // abandons the whole track.
    QTest::newRow("unknown camera left out") << QStringList {"zz", "a1"} << QList<int> {1} << false;
    QTest::newRow("camera on no map") << QStringList {"a1", "n1"} << QList<int> {} << true;
    // Nothing checked is not a failure: the build succeeds with no segments.
    QTest::newRow("no row checked") << QStringList {} << QList<int> {} << false;
}

void TestPlateSearch::trackStops()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, segments);
    QFETCH(bool, abandoned);
    // Cameras a* lie on map 1, b* on map 2, n* on map 9 that is not held.
    std::map<QString, ParlexChannel> channels;
    int id = 10;
    for (const char *uid : {"a1", "a2", "a3", "b1", "b2", "n1"}) {
        ParlexChannel c;
        c.set_id(++id);
        c.set_channel_uid(uid);
        c.set_channel_name(uid);
        // The first letter picks the map; 9 is the one the map lookup below refuses.
        c.set_map_id(uid[0] == 'a' ? 1 : uid[0] == 'b' ? 2 : 9);
        c.set_position("10,20");
        channels[QLatin1String(uid)] = c;
    }
    QList<PlateTrackBuilder::Row> input;
    for (const QString &uid : rows)
        input << PlateTrackBuilder::Row {uid, uid + QStringLiteral(".png")};
    QList<TrackStop> stops;
    QMap<int, QString> maps;
    const bool ok = PlateTrackBuilder::buildStops(
            input,
            [&](const QString &uid) -> const ParlexChannel * {
                // The returned pointer leads into channels, which outlives the call and is not
                // changed during it.
                const auto it = channels.find(uid);
                return it == channels.end() ? nullptr : &it->second;
            },
            [](int mapId, QString &file) {
                file = QStringLiteral("map_%1.png").arg(mapId);
                return mapId != 9;
            },
            stops, maps);
    QCOMPARE(ok, !abandoned);
    QList<QList<TrackPoint>> built;
    QList<QStringList> pictures;
    // Also run after an abandoned build, where no segment may come out: the stop a1 found before
    // n1 must not remain.
    buildTrackSegments(stops, built, pictures);
    QList<int> sizes;
    for (const QList<TrackPoint> &s : qAsConst(built))
        sizes << s.size();
    QCOMPARE(sizes, segments);
    // Pictures and points run in parallel, so a merged or skipped row must disappear from both
    // lists.
    for (int i = 0; i < built.size(); ++i)
        QCOMPARE(pictures.at(i).size(), built.at(i).size());
}

QTEST_MAIN(TestPlateSearch)
#include "tst_platesearch.moc"
