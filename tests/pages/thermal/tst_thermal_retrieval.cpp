// The thermal snapshot retrieval page: the span rule and the export folder tree as tables, a
// page of snapshots with its counters and the pager against a stand-in platform, the tiles
// (one per picture), the export's page loop and how it ends when a page cannot be read, and
// the whole road against platformd: search the seeded snapshots and export them.

#include "app/core/PageCreators.h"
#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/thermal/ThermalInstall.h"
#include "pages/thermal/retrieval/FormSnapshotRetrieval.h"
#include "pages/thermal/retrieval/ThermalSnapRules.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <atomic>
#include <memory>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Downloads without a server: a remote name holding "fail" fails, any other one is written
// as a small picture; the events come as the transfer queue's would, from any thread.
class FakeSnapTransfers
{
public:
    // Encodes one tiny JPEG in memory; every download that succeeds writes these same bytes, so
    // files differ by name and folder, not by content.
    FakeSnapTransfers()
    {
        QImage img(32, 24, QImage::Format_RGB32);
        img.fill(Qt::darkRed);
        QBuffer buffer(&m_jpeg);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPG");
    }

    // The returned callable keeps a bare pointer to this object, so the object has to outlive each
    // page it is given to. The test class holds it as a member, while the pages are locals of the
    // test functions.
    ThermalSnapRules::DownloadQueue queue()
    {
        return [this](long, const QString &local, const QString &remote, QObject *receiver) {
            // The atomic step gives each call its own task number, starting at 1, even when calls
            // come from several threads at once.
            const int task = ++m_next;
            bool ok = !remote.contains(QLatin1String("fail"));
            if (ok) {
                // QFile does not create missing folders, and an export writes into a tree that
                // does not exist yet. A remote name that fails gets here neither a folder nor a
                // file.
                QDir().mkpath(QFileInfo(local).absolutePath());
                QFile file(local);
                ok = file.open(QIODevice::WriteOnly) && file.write(m_jpeg) == m_jpeg.size();
            }
            // Posting is allowed from any thread and hands the event over to Qt. When the caller
            // runs on the receiver's thread, it has the task number back before the event is
            // handled; sending directly would turn that order round. This first event is an
            // unfinished one at 40.
            QCoreApplication::postEvent(
                    receiver, new FileTransStateEvent(0, task, 1, 1, false, 40, 0, nullptr));
            // The closing event: true with 100 once the file is completely written, false with -1
            // for a refused name or a file that could not be opened or written.
            QCoreApplication::postEvent(
                    receiver,
                    new FileTransStateEvent(0, task, 1, 1, ok, ok ? 100 : -1, 0, nullptr));
            return task;
        };
    }

private:
    QByteArray m_jpeg;
    std::atomic<int> m_next {0};
};

// Channel and time are the same for every record, so records differ by id and the two paths only.
// The fixed time is what puts exported files under 2026-12-16 with 2026-12-16-08-30-05 in their
// names.
ST_MSGThermalSnapInfo retrievalSnap(int id, const std::string &picture, const std::string &area)
{
    ST_MSGThermalSnapInfo s;
    s.id = id;
    s.channel_uid = "ch-uid";
    s.snapshot_time = "2026-12-16 08:30:05";
    s.picture_url = picture;
    s.area_picture_url = area;
    return s;
}

// A stand-in platform of `total` snapshots (pages of the asked size); the pages asked for
// are kept, and page `failingPage` answers `failCode`.
struct FakeSnapPlatform
{
    int total = 0;
    // With 0 no page fails, as long as the pages asked for start at 1.
    int failingPage = 0;
    int failCode = -3;
    // Leaves `total` alone: a test sets both, and the two may disagree.
    std::vector<ST_MSGThermalSnapInfo> records; ///< when set, page 1 answers them
    QMutex mutex;
    QList<QPair<int, int>> asked; ///< (page, size)

    // The callable points back to this object, so the platform must live longer than the page
    // using it. The tests declare the platform first, which makes it the last of the two to be
    // destroyed.
    ThermalSnapRules::PageQuery query()
    {
        return [this](ParlexGetThermalSnapRequestMessage &req,
                      ParlexGetThermalSnapResponseMessage &resp) {
            {
                // A query may run on another thread than the test that reads the list. The page is
                // noted before the failure check, so a failed page also shows up among the pages
                // asked for.
                QMutexLocker lock(&mutex);
                asked << qMakePair(req.page_number, req.page_size);
            }
            if (req.page_number == failingPage)
                return failCode;
            // Keeps the division below from being by zero when a request carries no size.
            const int size = qMax(1, req.page_size);
            resp.page_number = req.page_number;
            resp.page_size = size;
            resp.total_count = total;
            // Rounds up so a partly filled last page counts: 120 snapshots by 50 give 169 / 50 = 3
            // pages.
            resp.page_count = (total + size - 1) / size;
            if (!records.empty()) {
                // The same records answer whichever page and size are asked for, unless that page
                // is the failing one.
                resp.record_list = records;
            } else {
                // Page 3 of 120 by 50 runs i from 100 to 119, giving ids 101 to 120; a page past
                // the end gives an empty list. Areas alternate with i, so p1 lies in Area1 and p2
                // in Area2, and each snapshot has a picture name of its own.
                for (int i = (req.page_number - 1) * size; i < qMin(total, req.page_number * size);
                     ++i)
                    resp.record_list.push_back(retrievalSnap(
                            i + 1, QStringLiteral("thermal/p%1.jpg").arg(i + 1).toStdString(),
                            QStringLiteral("thermal/ch-Area%1-p%2.jpg")
                                    .arg(1 + i % 2)
                                    .arg(i + 1)
                                    .toStdString()));
            }
            // Counts what is really in the answer: 20 on that last page, not the asked 50.
            resp.record_count = int(resp.record_list.size());
            return 0;
        };
    }
    // Hands out a copy taken under the lock, so a test can look through it while queries go on.
    QList<QPair<int, int>> pages()
    {
        QMutexLocker lock(&mutex);
        return asked;
    }
};

// Counts files at any depth and leaves folders out. Two snapshots exported to the same path count
// once, so comparing this with the number of snapshots also catches overwritten files.
int filesUnder(const QString &folder)
{
    int n = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

// Qt Test runs initTestCase first and calls each slot ending in _data to fill the table for the
// slot of the same name. The server, its login and the fake transfers are shared by all tests;
// each test makes its own page.
class TestThermalRetrieval : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void spanRule_data();
    void spanRule();
    void spanEditsKeepTheRule();
    void exportPath_data();
    void exportPath();
    void pageCountersAndPager();
    void nothingCheckedSearchesNothing();
    void onePicturePerTile();
    void exportWalksEveryPage();
    void exportEndsOnFailedPage();
    void searchAndExportSeededSnapshots();

private:
    std::unique_ptr<FormSnapshotRetrieval> fakePage(FakeSnapPlatform &platform);

    PlatformdFixture m_pd;
    FakeSnapTransfers m_transfers;
    QTemporaryDir m_cache;
};

// The resources, widgets and thermal module are set up before any test builds a page, and the
// server must be up before the login. If a check fails here, Qt Test runs none of the test
// functions.
void TestThermalRetrieval::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    ThermalInstall::install();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

// Search and export have separate query hooks. Both go to the same platform, so its list holds the
// pages asked for by either one, in order.
std::unique_ptr<FormSnapshotRetrieval> TestThermalRetrieval::fakePage(FakeSnapPlatform &platform)
{
    auto page = std::make_unique<FormSnapshotRetrieval>();
    page->setPageQuery(platform.query());
    page->setExportPageQuery(platform.query());
    page->setDownloadQueue(m_transfers.queue());
    page->resize(1200, 700);
    return page;
}

// Up to 28 days apart the other end stays; from 29 days on, or with the ends the wrong way round,
// it moves to one calendar month from the changed end. For a start on 1 March, an end on 29 March
// stays, while one on 30 March becomes 1 April, so the span may even grow. For a changed end of 1
// March the start becomes 1 February.
void TestThermalRetrieval::spanRule_data()
{
    QTest::addColumn<bool>("startMoved");
    QTest::addColumn<QDateTime>("changed");
    QTest::addColumn<QDateTime>("other");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime base(QDate(2026, 3, 1), QTime(10, 0));
    QTest::newRow("start inside") << true << base << base.addDays(10) << base.addDays(10);
    QTest::newRow("start 28 days back") << true << base << base.addDays(28) << base.addDays(28);
    QTest::newRow("start 29 days back") << true << base << base.addDays(29) << base.addMonths(1);
    QTest::newRow("start after end") << true << base << base.addSecs(-60) << base.addMonths(1);
    QTest::newRow("end inside") << false << base << base.addDays(-3) << base.addDays(-3);
    QTest::newRow("end 29 days on") << false << base << base.addDays(-29) << base.addMonths(-1);
    QTest::newRow("end before start") << false << base << base.addDays(1) << base.addMonths(-1);
}

void TestThermalRetrieval::spanRule()
{
    QFETCH(bool, startMoved);
    QFETCH(QDateTime, changed);
    QFETCH(QDateTime, other);
    QFETCH(QDateTime, expected);
    QCOMPARE(ThermalSnapRules::adjustedOtherEnd(startMoved, changed, other), expected);
}

void TestThermalRetrieval::spanEditsKeepTheRule()
{
    FormSnapshotRetrieval page;
    const QDateTime end = page.endEdit()->dateTime();
    // Six weeks back: the end follows to one month after the new start, and stays there.
    const QDateTime start = end.addDays(-42);
    page.startEdit()->setDateTime(start);
    // Moving the end for the user must not set off the rule a second time. With a start of 31
    // March the end goes to 30 April, and a second pass from that end would pull the start to 30
    // March.
    QCOMPARE(page.startEdit()->dateTime(), start);
    QCOMPARE(page.endEdit()->dateTime(), start.addMonths(1));
    // An end before the start pulls the start one month before it.
    const QDateTime early = start.addDays(-2);
    page.endEdit()->setDateTime(early);
    QCOMPARE(page.endEdit()->dateTime(), early);
    QCOMPARE(page.startEdit()->dateTime(), early.addMonths(-1));
    // Nothing later than a day from now.
    page.endEdit()->setDateTime(QDateTime::currentDateTime().addDays(5));
    // The clock is read again after the edit, so the limit can be slightly later than the one the
    // page used; hence a comparison with <= and not equality.
    QVERIFY(page.endEdit()->dateTime() <= QDateTime::currentDateTime().addDays(1));
}

void TestThermalRetrieval::exportPath_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected"); // under the folder; empty: refused
    // The usual shape: channel, date and area are folders, and the file name repeats the channel
    // and adds the full time, with the space and colons turned into dashes.
    QTest::newRow("plain") << "Gate"
                           << "2026-12-16 08:30:05"
                           << "thermal/ch-Area2-snap7.jpg"
                           << "thermal/snap7.jpg"
                           << "Gate/2026-12-16/Area2/Gate-2026-12-16-08-30-05-snap7.jpg";
    // With no area between the dashes the area folder is left out altogether, not replaced by an
    // empty one.
    QTest::newRow("no area part") << "Gate"
                                  << "2026-12-16 08:30:05"
                                  << "thermal/ch-snap7.jpg"
                                  << ""
                                  << "Gate/2026-12-16/Gate-2026-12-16-08-30-05-snap7.jpg";
    // The date folder is the part before the space. Without a space there is no such folder, and
    // the time goes into the file name as it is.
    QTest::newRow("time without space") << "Gate"
                                        << "20261216"
                                        << "x-Area1-s.jpg"
                                        << ""
                                        << "Gate/Area1/Gate-20261216-s.jpg";
    // Slashes in a channel name become underscores, so the name stays a single folder however many
    // steps it spells.
    QTest::newRow("channel with slashes")
            << "../../etc/x"
            << "2026-12-16 08:30:05"
            << "x-Area1-s.jpg"
            << ""
            << ".._.._etc_x/2026-12-16/Area1/.._.._etc_x-2026-12-16-08-30-05-s.jpg";
    QTest::newRow("absolute channel") << "/root"
                                      << "2026-12-16 08:30:05"
                                      << "x-Area1-s.jpg"
                                      << ""
                                      << "_root/2026-12-16/Area1/_root-2026-12-16-08-30-05-s.jpg";
    // There is no slash to replace here, and the bare name would still mean the parent folder, so
    // the whole path is refused. The date in the next row is treated the same way.
    QTest::newRow("channel is ..") << ".."
                                   << "2026-12-16 08:30:05"
                                   << "x-Area1-s.jpg"
                                   << ""
                                   << "";
    QTest::newRow("date is ..") << "Gate"
                                << ".. 08:30:05"
                                << "x-Area1-s.jpg"
                                << ""
                                << "";
    // Everything before the only dash becomes one folder name with its slashes replaced; the dots
    // stay but no longer lead upwards.
    QTest::newRow("area climbing")
            << "Gate"
            << "2026-12-16 08:30:05"
            << "../../Area9/../x-s.jpg"
            << ""
            << "Gate/2026-12-16/.._.._Area9_.._x/Gate-2026-12-16-08-30-05-s.jpg";
    // In the file name the climbing steps are dropped, not replaced by underscores, and only
    // ".jpg" is left of it.
    QTest::newRow("name climbing") << "Gate"
                                   << "2026-12-16 08:30:05"
                                   << "x-Area1-../../s.jpg"
                                   << ""
                                   << "Gate/2026-12-16/Area1/Gate-2026-12-16-08-30-05-.jpg";
    // With no area picture, the name comes from the whole picture's path and there is no area
    // folder.
    QTest::newRow("whole picture only") << "Gate"
                                        << "2026-12-16 08:30:05"
                                        << ""
                                        << "ch-snap8.jpg"
                                        << "Gate/2026-12-16/Gate-2026-12-16-08-30-05-snap8.jpg";
    // Backslashes are replaced just like slashes, whatever the platform's own separator is.
    QTest::newRow("backslashes") << "a\\b"
                                 << "2026-12-16 08:30:05"
                                 << "x-Area1\\..\\..-s.jpg"
                                 << ""
                                 << "a_b/2026-12-16/Area1_.._../a_b-2026-12-16-08-30-05-s.jpg";
}

void TestThermalRetrieval::exportPath()
{
    QFETCH(QString, channel);
    QFETCH(QString, time);
    QFETCH(QString, area);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).absolutePath();
    ST_MSGThermalSnapInfo snap;
    snap.snapshot_time = time.toStdString();
    snap.area_picture_url = area.toStdString();
    snap.picture_url = picture.toStdString();
    const QString path = ThermalSnapRules::exportPath(root, channel, snap);
    // A refused row ends here, since there is no path to compare.
    if (expected.isEmpty()) {
        QVERIFY2(path.isEmpty(), qPrintable(path));
        return;
    }
    QCOMPARE(path, root + QLatin1Char('/') + expected);
    // cleanPath resolves any ".." that is a path step of its own, so a path leaving the folder
    // fails here even if its text matched the table. Names such as ".._.._etc_x" are ordinary
    // folders and pass.
    QVERIFY(QDir::cleanPath(path).startsWith(root + QLatin1Char('/')));
}

void TestThermalRetrieval::pageCountersAndPager()
{
    FakeSnapPlatform platform;
    // Differs from the five records below on purpose of the check: the pager has to show the
    // platform's total of 12, not the number of records received.
    platform.total = 12;
    platform.records = {retrievalSnap(1, "thermal/a.jpg", "thermal/c-Area1-a.jpg"),
                        retrievalSnap(2, "thermal/b.jpg", ""),
                        retrievalSnap(3, "", "thermal/c-Area1-c.jpg"), retrievalSnap(4, "", ""),
                        retrievalSnap(5, "thermal/fail-d.jpg", "")};
    auto page = fakePage(platform);
    page->show();
    page->searchSnapFaceFromCMU(1, 5);
    // Waits on the sum, because two of the five records never become done. The wait also runs the
    // event loop, which delivers the posted transfer events.
    QTRY_COMPARE_WITH_TIMEOUT(page->doneCount() + page->failedCount(), 5, 10000);
    QCOMPARE(page->expectedCount(), 5);
    QCOMPARE(page->doneCount(), 3); // a, b and c by its area picture
    QCOMPARE(page->failedCount(), 2); // no picture at all; a failed download
    QCOMPARE(page->tiles().size(), 3);
    QVERIFY(!page->isSearching());
    QVERIFY(page->exportButton()->isEnabled());
    QCOMPARE(page->pager()->getTotalCount(), 12);
    QCOMPARE(page->pager()->getCurrentPageIndex(), 0); // the first page

    // The pager's pages: sizes under 10 and pages under 1 fall back to the first 50.
    page->slot_GoToPage(2, 5);
    page->slot_GoToPage(0, 20);
    page->slot_GoToPage(3, 20);
    // Read without waiting, so this relies on each call above having sent its query before
    // returning. Entry 0 is the direct search at the top.
    const QList<QPair<int, int>> asked = platform.pages();
    QCOMPARE(asked.size(), 4);
    // Size 5 becomes 50 but page 2 is kept. Page 0 becomes page 1 and its size of 20 is replaced
    // by 50 as well.
    QCOMPARE(asked.at(1), qMakePair(2, 50));
    QCOMPARE(asked.at(2), qMakePair(1, 50));
    QCOMPARE(asked.at(3), qMakePair(3, 20));
    QVERIFY(page->findButton()->isEnabled());

    // A failing query ends the search with its error and leaves no tiles.
    platform.failingPage = 2;
    page->slot_GoToPage(2, 20);
    QVERIFY(page->tiles().isEmpty());
    QVERIFY(!page->isSearching());
}

void TestThermalRetrieval::nothingCheckedSearchesNothing()
{
    FakeSnapPlatform platform;
    auto page = fakePage(platform);
    QVERIFY(!page->exportButton()->isEnabled()); // nothing to export before a search
    page->slot_pushButtonFind_clicked(); // the tree was never filled: nothing checked
    QVERIFY(!page->isSearching());
    // Not even one query may go out: an empty selection must not turn into a search over all
    // channels.
    QVERIFY(platform.pages().isEmpty());
    QCOMPARE(page->findButton()->text(), AppLanguageTr::text(QStringLiteral("TK_Search")));
}

void TestThermalRetrieval::onePicturePerTile()
{
    FakeSnapPlatform platform;
    platform.total = 5;
    // Records 1 and 2 share the whole picture though their area pictures differ. Record 3 names
    // the same file, but as its area picture. Records 4 and 5 share an area picture.
    platform.records = {retrievalSnap(1, "thermal/same.jpg", "thermal/c-Area1-x.jpg"),
                        retrievalSnap(2, "thermal/same.jpg", "thermal/c-Area2-y.jpg"),
                        retrievalSnap(3, "", "thermal/same.jpg"),
                        retrievalSnap(4, "", "thermal/c-Area1-z.jpg"),
                        retrievalSnap(5, "", "thermal/c-Area1-z.jpg")};
    auto page = fakePage(platform);
    page->show();
    page->searchSnapFaceFromCMU(1, 50);
    // All five count as done although only three tiles appear: the counter follows records, the
    // tiles follow pictures.
    QTRY_COMPARE_WITH_TIMEOUT(page->doneCount(), 5, 10000);
    // Same whole picture: one tile; an area picture is another field, even with the same
    // local file; the same area picture twice: one tile.
    QCOMPARE(page->tiles().size(), 3);
    QSet<int> ids;
    for (Piclab *tile : page->tiles())
        ids.insert(page->tileRecord(tile).id);
    // A tile keeps the first record that brought its picture, so 2 and 5 are missing. Comparing
    // sets leaves the order of the tiles open.
    QCOMPARE(ids, (QSet<int> {1, 3, 4}));
    for (Piclab *tile : page->tiles())
        QVERIFY(QFileInfo::exists(tile->getPicPath()));
}

void TestThermalRetrieval::exportWalksEveryPage()
{
    FakeSnapPlatform platform;
    platform.total = 120;
    auto page = fakePage(platform);
    QTemporaryDir out;
    // Takes the place of asking the user for a folder. The lambda refers to the local folder
    // object, which therefore has to stay alive until the export has ended.
    page->setFolderChooser([&out](QWidget *) { return out.path(); });
    page->show();
    // Attached before the export starts, so the closing signal cannot be missed.
    QSignalSpy finished(page.get(), &FormSnapshotRetrieval::exportFinished);
    page->slot_ExportImage();
    // The slot returns while the export is still running; its result comes later with the signal.
    QVERIFY(page->isExporting());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    const QList<QVariant> end = finished.front();
    // The first argument is the result code, 0 for success; the second matches the platform's
    // total and the fourth the number of files written.
    QCOMPARE(end.at(0).toInt(), 0);
    QCOMPARE(end.at(1).toInt(), 120);
    QCOMPARE(end.at(2).toInt(), 0);
    QCOMPARE(end.at(3).toInt(), 120);
    QCOMPARE(platform.pages(), (QList<QPair<int, int>> {{1, 50}, {2, 50}, {3, 50}}));
    QCOMPARE(filesUnder(out.path()), 120);
    // The test's channel has no name here, so the path has no channel folder and the file name
    // starts with the dash that would follow it.
    QVERIFY(QFileInfo::exists(out.path() +
                              QStringLiteral("/2026-12-16/Area1/-2026-12-16-08-30-05-p1.jpg")));
    QVERIFY(!page->isExporting());
    QVERIFY(!page->progressDialog());
}

void TestThermalRetrieval::exportEndsOnFailedPage()
{
    FakeSnapPlatform platform;
    platform.total = 120;
    platform.failingPage = 2;
    platform.failCode = -17;
    auto page = fakePage(platform);
    QTemporaryDir out;
    page->setFolderChooser([&out](QWidget *) { return out.path(); });
    page->show();
    QSignalSpy finished(page.get(), &FormSnapshotRetrieval::exportFinished);
    page->slot_ExportImage();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    const QList<QVariant> end = finished.front();
    QCOMPARE(end.at(0).toInt(), -17); // the failed page's code, not a success
    QCOMPARE(end.at(3).toInt(), 50); // the first page is written
    // The loop stops at the failed page: page 3 is never asked for.
    QCOMPARE(platform.pages(), (QList<QPair<int, int>> {{1, 50}, {2, 50}}));
    QVERIFY(!page->isExporting());
    QVERIFY(!page->progressDialog());

    // A later export starts again from the first page and counts afresh.
    platform.failingPage = 0;
    // Cleared without the lock, which works because the export has already been seen to end.
    // Otherwise the front entry checked below would still be the first run's.
    platform.asked.clear();
    QTemporaryDir again;
    page->setFolderChooser([&again](QWidget *) { return again.path(); });
    page->slot_ExportImage();
    // The same spy goes on collecting, so the second export's result is entry 1. Its count must be
    // 120; carrying over the first run's 50 would give 170.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
    QCOMPARE(finished.at(1).at(0).toInt(), 0);
    QCOMPARE(finished.at(1).at(3).toInt(), 120);
    QCOMPARE(platform.pages().front(), qMakePair(1, 50));
}

// Unlike the other page tests, this one sets no query or download hooks, so the page works with
// its own against the running server. Only the folder choice is replaced.
void TestThermalRetrieval::searchAndExportSeededSnapshots()
{
    QVERIFY(PageCreators::hasCreator(FormSnapshotRetrieval::kFunctionId));
    std::unique_ptr<BaseWidget> created(PageCreators::creator(FormSnapshotRetrieval::kFunctionId)(
            0, 0, LastSaveInfo(), ParamMap()));
    // The cast only borrows the page, which `created` still owns. It gives null if the creator
    // made another type, and the check below stops the test before the pointer is used.
    auto *page = qobject_cast<FormSnapshotRetrieval *>(created.get());
    QVERIFY(page);
    page->resize(1400, 800);
    // The tree has to be filled before the reset, as there would be no cameras to check otherwise.
    page->loadDeviceTree();
    page->slot_pushButtonReset_clicked(); // every camera checked
    page->startEdit()->setDateTime(QDateTime::currentDateTime().addDays(-3));
    page->slot_pushButtonFind_clicked();
    QVERIFY(page->selectedChannelUids().size() >= 2);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isSearching(), 30000);
    QCOMPARE(page->failedCount(), 0);
    QVERIFY(page->doneCount() > 0);
    // One tile per finished record means that no two snapshots on this page share a picture.
    QCOMPARE(page->tiles().size(), page->doneCount());
    const int total = page->pager()->getTotalCount();
    // The total spans all pages while the done count covers the page on show, so they need not be
    // equal. The export below must reach the full total.
    QVERIFY(total >= page->doneCount());

    QTemporaryDir out;
    page->setFolderChooser([&out](QWidget *) { return out.path(); });
    QSignalSpy finished(page, &FormSnapshotRetrieval::exportFinished);
    page->slot_ExportImage();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QCOMPARE(finished.front().at(0).toInt(), 0);
    QCOMPARE(finished.front().at(1).toInt(), total);
    QCOMPARE(finished.front().at(2).toInt(), 0);
    QCOMPARE(filesUnder(out.path()), total);
    // "<channel>/<date>/Area<n>/<channel>-<time>-<name>.jpg"
    const ST_MSGThermalSnapInfo first = page->tileRecord(page->tiles().front());
    const QString channel = ZrpClient::instance()->getChannelNameByUid(first.channel_uid);
    const QString date =
            QString::fromStdString(first.snapshot_time).section(QLatin1Char(' '), 0, 0);
    const QDir day(out.path() + QLatin1Char('/') + channel + QLatin1Char('/') + date);
    QVERIFY2(day.exists(), qPrintable(day.path()));
    // The "." and ".." entries are left out, as they would fail the name check below.
    const QStringList areas = day.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!areas.isEmpty());
    for (const QString &area : areas)
        QVERIFY2(area.startsWith(QLatin1String("Area")), qPrintable(area));
}

// Supplies main() with the Qt application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestThermalRetrieval)
#include "tst_thermal_retrieval.moc"
