// The person and vehicle search without a server: the query built from the filters, the pager
// rules, the merge of several analysis servers' answers, the download count over synthetic
// transfer reports (late pages and scene pictures), the picture browser's rectangles and stale
// face downloads, and the quick capture's portrait cut.
#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/capture/FastCamera.h"
#include "pages/face/personcar/PersonCarDownloads.h"
#include "pages/face/personcar/PersonCarQuery.h"
#include "pages/face/personcar/PersonCarSearchWidget.h"
#include "pages/face/search/PictureBrowser.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "pages/face/FaceInstall.h"
#include "resources/KtResources.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/picture/Piclab.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The transfer queue and analysis server of the tests: tasks are taken and numbered, detail
// images answered from a list.
struct FakePersonCarPlatform
{
    // Tasks in the order they were added. The entry at index i was answered with number i + 1,
    // because the list and nextId start together and cleanup() resets both.
    QList<FileTransTask> tasks;
    // Starts at 1, so the tests can write task numbers down as constants: the third task asked for
    // is reported as 3.
    int nextId = 1;
    QList<DetailImageInfo> details;
    // The same server uid that personCarCachePicture() puts into its cache path. The two have to
    // agree for a picture to be found under the server that answered.
    QString serverUid = QStringLiteral("IAU0001");

    // Starts from the platform's functions and replaces four of them. Two of the lambdas hold a
    // pointer to this object, so it has to outlive the backend it hands out; m_fake does, being a
    // member that is reset in place.
    AttrSearchBackend backend()
    {
        AttrSearchBackend b = AttrSearchBackend::platform();
        // Nothing is transferred. The task is kept for counting and its number returned; the test
        // itself decides when and how it ends, through postPersonCarTransfer().
        b.addTask = [this](const FileTransTask &t) {
            tasks << t;
            return nextId++;
        };
        // Every named server gets handle 7, the key the tests use in the channel map and pass to
        // showPicture(). An empty uid gives -1.
        b.handleOfServer = [](const QString &uid) { return uid.isEmpty() ? -1L : 7L; };
        // The request and the handle are ignored. The list is read at the time of the call, so a
        // test can change details between two pictures.
        b.detailImages = [this](ParlexGetDetailImageInfoRequestMessage &,
                                ParlexGetDetailImageInfoResponseMessage &resp, long) {
            resp.detail_image_list.assign(details.begin(), details.end());
            resp.server_uid = serverUid.toStdString();
            return true;
        };
        b.errorText = [] { return QStringLiteral("failed"); };
        return b;
    }
};

// The rectangle is text of the form x-y-width-height: "5-6-7-8" is expected back as QRect(5, 6, 7,
// 8).
DetailImageInfo personCarDetail(const char *url, const char *rect)
{
    DetailImageInfo d;
    d.set_url(url);
    d.set_rect(rect);
    return d;
}

// The id goes into both picture addresses, so records have pictures of their own unless a test
// makes two of them share one.
ParlexSnapRetrieval personCarRecord(int id, const QString &time, const QString &server)
{
    ParlexSnapRetrieval r;
    r.set_id(id);
    r.set_snapshot_time(time.toStdString());
    r.set_iau_server_uid(server.toStdString());
    r.set_channel_uid("KT0000000013_001");
    r.set_picture_url(QStringLiteral("/personcar/target_%1.jpg").arg(id).toStdString());
    r.set_scene_picture_url(QStringLiteral("/personcar/scene_%1.jpg").arg(id).toStdString());
    r.set_colours({5});
    return r;
}

// The report is posted, not sent: the receiver sees it once the event loop runs, so callers follow
// with a QTRY_ check or qWait(). Qt owns and deletes the event after posting.
void postPersonCarTransfer(QObject *receiver, int taskId, bool ok)
{
    QCoreApplication::postEvent(
            receiver, new FileTransStateEvent(0, taskId, 1, 1, ok, ok ? 100 : -1, 0, nullptr));
}

// Writes a small picture where the cache keeps `url` of the analysis server.
void personCarCachePicture(const std::string &url)
{
    const QString path =
            PictureCachePath::forServer(QStringLiteral("IAU0001"), QString::fromStdString(url));
    // QImage::save() does not create folders, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // A failure here leaves this helper alone: the calling test goes on, already marked as failed.
    QVERIFY(image.save(path, "JPG"));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds a slot from the one
// named like it with _data, once for each row. cleanup() follows every such run, so no row or test
// inherits the fake queue of the one before.
class TestPersonCarRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void colourCodes_data();
    void colourCodes();
    void nonMotorCodes_data();
    void nonMotorCodes();
    void requestShapes();
    void pagerRules_data();
    void pagerRules();
    void mergeOrdersAcrossServers();
    void colourIcons_data();
    void colourIcons();
    void countsOnlyTheCurrentPage();
    void pageFormFilters();
    void browserRectangles_data();
    void browserRectangles();
    void browserModeOneTakesTheLastRectangle();
    void browserDropsFacesOfAnEarlierPicture();
    void portraitCut_data();
    void portraitCut();
    void cutReplacesTheFileOrKeepsIt();

private:
    FakePersonCarPlatform m_fake;
};

void TestPersonCarRules::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    FaceInstall::install();
}

// Also runs after a failed test. The platform's backend goes back first, so the installed one no
// longer points at m_fake when its tasks and numbering are cleared.
void TestPersonCarRules::cleanup()
{
    AttrSearchBackend::setCurrent(AttrSearchBackend::platform());
    m_fake = FakePersonCarPlatform();
}

// Select-all and an empty selection both end as the single code -99999. Twelve separately checked
// buttons do not: without the select-all flag their codes are sent as a list.
void TestPersonCarRules::colourCodes_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QList<int>>("sent");
    const QList<int> twelve = PersonCarQuery::colourButtonCodes();
    QTest::newRow("select-all wins over the buttons")
            << true << QList<int> {2, 6} << QList<int> {-99999};
    QTest::newRow("twelve buttons one by one") << false << twelve << twelve;
    QTest::newRow("none checked") << false << QList<int> {} << QList<int> {-99999};
    QTest::newRow("two in button order") << false << QList<int> {2, 5} << QList<int> {2, 5};
}

void TestPersonCarRules::colourCodes()
{
    QFETCH(bool, all);
    QFETCH(QList<int>, checked);
    QFETCH(QList<int>, sent);
    const std::vector<int> codes = PersonCarQuery::colourCodes(all, checked);
    QCOMPARE(QList<int>(codes.begin(), codes.end()), sent);
}

// Unlike the colours there is no select-all flag, so a full set is recognised from the codes
// themselves and becomes -99999, just as an empty one does. A partial set is sent as checked, in
// its own order.
void TestPersonCarRules::nonMotorCodes_data()
{
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QList<int>>("sent");
    QTest::newRow("all three") << QList<int> {2, 3, 1} << QList<int> {-99999};
    QTest::newRow("none") << QList<int> {} << QList<int> {-99999};
    QTest::newRow("bicycle and none") << QList<int> {2, 1} << QList<int> {2, 1};
}

void TestPersonCarRules::nonMotorCodes()
{
    QFETCH(QList<int>, checked);
    QFETCH(QList<int>, sent);
    const std::vector<int> codes = PersonCarQuery::nonMotorCodes(checked);
    QCOMPARE(QList<int>(codes.begin(), codes.end()), sent);
}

// One filter object serves both requests. It describes a vehicle until the flag is cleared, which
// switches the image type from 4 to 2. Fields this test leaves unset, such as brand and age group,
// have to arrive as -99999.
void TestPersonCarRules::requestShapes()
{
    PersonCarFilters f;
    f.beginTime = QStringLiteral("2026-01-01 00:00:00");
    f.endTime = QStringLiteral("2026-01-02 00:00:00");
    f.allColours = false;
    f.checkedColours = {5};
    f.carType = 3;
    f.plate = QStringLiteral("KT1");
    const std::vector<std::string> channels {"a_001", "b_001"};
    ParlexGetSnapInfoRequestMessage car = PersonCarQuery::build(f, channels, 3, 20);
    QCOMPARE(car.image_type_list, std::vector<int>({4}));
    QCOMPARE(car.chn_uid_list, channels);
    // Page 3 of 20 is cut from every server's first 60.
    QCOMPARE(car.page_number, 1);
    QCOMPARE(car.page_size, 60);
    QCOMPARE(car.begin_time, std::string("2026-01-01 00:00:00"));
    QCOMPARE(car.vehicle.get_colour_codes(), std::vector<int>({5}));
    QCOMPARE(car.vehicle.get_vehicle_type_code(), 3);
    QCOMPARE(car.vehicle.get_brand_code(), -99999);
    QCOMPARE(car.vehicle.get_licence_plate(), std::string("KT1"));
    QCOMPARE(car.vehicle.get_fifth_int(), -99999);

    // The colours, type and plate set above stay in the filters; the flag alone decides which kind
    // of request is built.
    f.vehicle = false;
    f.gender = 2;
    f.checkedNonMotor = {3};
    ParlexGetSnapInfoRequestMessage person = PersonCarQuery::build(f, channels, 1, 50);
    QCOMPARE(person.image_type_list, std::vector<int>({2}));
    QCOMPARE(person.person.get_gender_code(), 2);
    QCOMPARE(person.person.get_age_group_code(), -99999);
    QCOMPARE(person.person.get_non_motor_vehicle_codes(), std::vector<int>({3}));
}

// A page below 1 resets both values, so a valid size of 100 still becomes 50. A size that is too
// small is replaced by 50 while the page stays.
void TestPersonCarRules::pagerRules_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("wantPage");
    QTest::addColumn<int>("wantSize");
    QTest::newRow("kept") << 2 << 20 << 2 << 20;
    QTest::newRow("page 0 takes size 50") << 0 << 100 << 1 << 50;
    QTest::newRow("size below 10") << 3 << 5 << 3 << 50;
}

void TestPersonCarRules::pagerRules()
{
    QFETCH(int, page);
    QFETCH(int, size);
    // Both arguments are changed in place, so the fetched copies are compared afterwards.
    PersonCarQuery::normalisePage(page, size);
    QTEST(page, "wantPage");
    QTEST(size, "wantSize");
}

void TestPersonCarRules::mergeOrdersAcrossServers()
{
    // Two servers, each answering its newest four: page 2 of 3 is the 4th to 6th newest of all.
    ParlexGeSnapInfoResponseMessage a;
    ParlexGeSnapInfoResponseMessage b;
    a.total_count = 10;
    b.total_count = 5;
    // Server a gets minutes 9, 7, 5, 3 for ids 100 to 103 and server b gets 8, 6, 4, 2 for ids 200
    // to 203, so the newest-first order alternates between them: 100, 200, 101, 201, 102, 202,
    // 103, 203.
    for (int i = 0; i < 4; ++i) {
        a.records.push_back(personCarRecord(
                100 + i, QStringLiteral("2026-01-01 10:0%1:00").arg(9 - 2 * i), "IAU0001"));
        b.records.push_back(personCarRecord(
                200 + i, QStringLiteral("2026-01-01 10:0%1:00").arg(8 - 2 * i), "IAU0002"));
    }
    // Page 2 of size 3 skips three records and takes 201, 102 and 202. The total is the sum of the
    // servers' own counts, 10 + 5, not of the eight records at hand, and 15 / 3 gives five pages.
    // Page 9 would start at index 24, past every record.
    const PersonCarPage page = PersonCarQuery::mergePage({a, b}, 2, 3);
    QCOMPARE(page.total, 15);
    QCOMPARE(page.pageCount, 5);
    QCOMPARE(int(page.records.size()), 3);
    QCOMPARE(page.records.at(0).get_id(), 201);
    QCOMPARE(page.records.at(1).get_id(), 102);
    QCOMPARE(page.records.at(2).get_id(), 202);
    // Past the end: an empty page, the totals kept.
    QVERIFY(PersonCarQuery::mergePage({a, b}, 9, 3).records.empty());
}

// The number in the icon's name does not follow the code: 0 leads to 10, 2 to 1 and 11 to 12.
// Codes just outside 0 to 11 give an empty path.
void TestPersonCarRules::colourIcons_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("icon");
    QTest::newRow("blue") << 0 << QStringLiteral(":/images/default/ai/color_10.png");
    QTest::newRow("black") << 2 << QStringLiteral(":/images/default/ai/color_1.png");
    QTest::newRow("colourful") << 11 << QStringLiteral(":/images/default/ai/color_12.png");
    QTest::newRow("unknown") << 12 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void TestPersonCarRules::colourIcons()
{
    QFETCH(int, code);
    QTEST(PersonCarQuery::colorIconPath(code), "icon");
}

void TestPersonCarRules::countsOnlyTheCurrentPage()
{
    // Installed before the page is built, so that its downloads go to the fake queue.
    AttrSearchBackend::setCurrent(m_fake.backend());
    PersonCarSearchWidget page;
    // Captured by reference in the query below: refilling this list changes what the next page
    // request is answered with.
    QList<ParlexSnapRetrieval> served;
    // Whatever is selected in the tree, one channel under handle 7 is returned, so the page has
    // one server to ask.
    page.setChannelGrouper([](const QVector<Node> &, IAUChannelMap &out) {
        out.insert(7, {"KT0000000013_001"});
        return 0;
    });
    page.setSnapQuery([&](ParlexGetSnapInfoRequestMessage &req,
                          ParlexGeSnapInfoResponseMessage &resp, long) {
        // The total counts everything served while the records are cut to the requested size, as
        // the page has to tell the two apart.
        resp.total_count = served.size();
        resp.records.assign(served.begin(), served.begin() + qMin(req.page_size, served.size()));
        return true;
    });
    // Page 1: three records, the second and third sharing one picture.
    for (int i = 0; i < 3; ++i)
        served << personCarRecord(i + 1, QStringLiteral("2026-01-01 10:0%1:00").arg(9 - i),
                                  QStringLiteral("IAU0001"));
    // Shared on purpose: counting by picture address instead of by task would leave this search
    // one result short.
    served[2].set_picture_url(served[1].get_picture_url());
    // The fake queue fetches no files, so the pictures have to lie in the cache before a download
    // is reported as done.
    for (const ParlexSnapRetrieval &r : qAsConst(served))
        personCarCachePicture(r.get_picture_url());
    // Watches from before the click, so that an early or repeated end of the search would be
    // counted too.
    QSignalSpy ended(&page, &PersonCarSearchWidget::searchEnded);
    page.findChild<QPushButton *>(QStringLiteral("pushButtonsearch"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_fake.tasks.size(), 3, 5000);
    QVERIFY(page.isSearching());
    const int firstOfPage1 = 1;
    // A scene picture asked for meanwhile is not counted with the results.
    postPersonCarTransfer(&page, firstOfPage1, true);
    QTRY_COMPARE(page.cards().size(), 1);
    // The slot or signal is looked up by this text at run time, so the spelling must match the
    // card's own. A mismatch would compile and show only as the missing fourth task below.
    QMetaObject::invokeMethod(page.cards().first(), "singalClieck");
    QTRY_COMPARE(m_fake.tasks.size(), 4);
    postPersonCarTransfer(&page, 4, true);
    // The count is expected not to change, so a QTRY_ check would pass before the report was even
    // handled. The wait gives it time to arrive.
    QTest::qWait(50);
    QCOMPARE(page.downloads().succeeded(), 1);
    QVERIFY(page.isSearching());
    // Two records sharing a picture are still two results with a card each; the search ends
    // once.
    postPersonCarTransfer(&page, 2, true);
    postPersonCarTransfer(&page, 3, true);
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(page.cards().size(), 3);

    // Page 2 starts while nothing is owed; a late report of page 1's task is ignored.
    served.clear();
    // Ids 50 to 61 with falling times from 09:59 to 09:48. Page 2 of size 10 skips ten of the
    // twelve and leaves ids 60 and 61, which become tasks 5 and 6.
    for (int i = 0; i < 12; ++i)
        served << personCarRecord(50 + i, QStringLiteral("2026-01-01 09:%1:00").arg(59 - i),
                                  QStringLiteral("IAU0001"));
    for (const ParlexSnapRetrieval &r : qAsConst(served))
        personCarCachePicture(r.get_picture_url());
    page.slot_GoToPage(2, 10);
    // Checked without waiting: the new page's expected count has to be set by the time the call
    // returns.
    QCOMPARE(page.downloads().expected(), 2);
    QTRY_COMPARE(m_fake.tasks.size(), 6);
    postPersonCarTransfer(&page, 1, true); // page 1's, already taken
    // Reported as failed, so that accepting it by mistake would show in failed().
    postPersonCarTransfer(&page, 3, false);
    postPersonCarTransfer(&page, 5, true);
    // Events posted to one receiver arrive in the order of posting. Once task 5 is counted, the
    // two stale reports before it have been handled as well, and the checks below need no extra
    // wait.
    QTRY_COMPARE(page.downloads().succeeded(), 1);
    QCOMPARE(page.downloads().failed(), 0);
    QCOMPARE(page.cards().size(), 1);
    QCOMPARE(page.recordOf(page.cards().first()).get_id(), 60);
}

// No backend is replaced here because no search is started; the form's buttons are read through
// currentFilters().
void TestPersonCarRules::pageFormFilters()
{
    PersonCarSearchWidget page;
    auto *all = page.findChild<QCheckBox *>(QStringLiteral("checkBox_all_color"));
    QVERIFY(all->isChecked());
    QCOMPARE(page.currentFilters().checkedColours.size(), 12);
    // Clearing select-all also unchecks the twelve buttons, so a user picks colours from an empty
    // set.
    all->setChecked(false);
    QVERIFY(page.currentFilters().checkedColours.isEmpty());
    // The number in the button's name is not the colour code: this one stands for 5.
    page.findChild<QPushButton *>(QStringLiteral("btn_color_4"))->click();
    QCOMPARE(page.currentFilters().checkedColours, QList<int> {5});
    // The colour buttons leave this group untouched. The brackets around the list keep the macro
    // from splitting it at its commas.
    QCOMPARE(page.currentFilters().checkedNonMotor, (QList<int> {2, 3, 1}));
    // Reset checks everything again.
    page.on_pushButtonReset_clicked();
    QVERIFY(page.currentFilters().allColours);
    QCOMPARE(page.currentFilters().checkedColours.size(), 12);
}

void TestPersonCarRules::browserRectangles_data()
{
    QTest::addColumn<QRect>("face");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QRect>("drawn");
    // The label is half the picture in both directions, so there is no margin and each of the four
    // numbers is halved.
    QTest::newRow("half size") << QRect(100, 50, 200, 100) << QSize(1920, 1080) << QSize(960, 540)
                               << QRect(50, 25, 100, 50);
    // A scale of 2/3 turns 10 into 6.67, which is cut to 6 rather than rounded to 7.
    QTest::newRow("truncated") << QRect(10, 10, 10, 10) << QSize(3, 3) << QSize(2, 2)
                               << QRect(6, 6, 6, 6);
    QTest::newRow("empty picture") << QRect(1, 1, 5, 5) << QSize() << QSize(10, 10) << QRect();
    // A portrait picture keeps its proportions, centred on the wide label.
    QTest::newRow("portrait") << QRect(100, 50, 200, 100) << QSize(1080, 1920) << QSize(960, 540)
                              << QRect(356, 14, 56, 28);
}

void TestPersonCarRules::browserRectangles()
{
    QFETCH(QRect, face);
    QFETCH(QSize, picture);
    QFETCH(QSize, label);
    // For the portrait row the height decides the scale: 540 / 1920 = 0.28125. The picture is then
    // about 303 wide, which leaves a margin of 328 on the left. x becomes 328 + 28 = 356, y 14,
    // and the size 56 by 28.
    QTEST(PictureBrowser::scaledRect(face, picture, label), "drawn");
}

void TestPersonCarRules::browserModeOneTakesTheLastRectangle()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    const QString cache = ZRPClientAIManager::getPicCacheDir();
    // The middle entry has three numbers instead of four and is no rectangle; it must not keep the
    // browser from reaching the last one.
    m_fake.details = {personCarDetail("/a.jpg", "1-2-3-4"), personCarDetail("/b.jpg", "10-20-30"),
                      personCarDetail("/c.jpg", "5-6-7-8")};
    PictureBrowser browser;
    browser.showPicture(cache + QStringLiteral("/s.jpg"), QStringLiteral("personcar/s.jpg"), 1, 7);
    QCOMPARE(browser.selection().rect, QRect(5, 6, 7, 8));
    // Mode 1 takes its rectangle from the details alone and downloads no face pictures.
    QVERIFY(m_fake.tasks.isEmpty());
    // Mode 2 only shows the picture.
    browser.showPicture(cache + QStringLiteral("/s.jpg"), QStringLiteral("personcar/s.jpg"), 2, 7);
    // The same browser and the same details are used again, so this also shows that the selection
    // of mode 1 is cleared.
    QVERIFY(browser.selection().rect.isNull());
}

void TestPersonCarRules::browserDropsFacesOfAnEarlierPicture()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    const QString cache = ZRPClientAIManager::getPicCacheDir();
    m_fake.details = {personCarDetail("/f1.jpg", "1-2-3-4"), personCarDetail("/f2.jpg", "5-6-7-8")};
    PictureBrowser browser;
    browser.showPicture(cache + QStringLiteral("/one.jpg"), QStringLiteral("one.jpg"), 0, 7);
    // Mode 0 asks for one download per face: f1 is task 1 and f2 is task 2.
    QCOMPARE(m_fake.tasks.size(), 2);
    // The second face fails: it still shows, with the placeholder, and is selected first.
    postPersonCarTransfer(&browser, 2, false);
    QTRY_COMPARE(browser.thumbnails().size(), 1);
    QCOMPARE(browser.selection().rect, QRect(5, 6, 7, 8));
    QCOMPARE(browser.selection().path, QString::fromLatin1(PictureBrowser::kUnloadedFace));

    // Another picture: the old thumbnails go, and the first picture's late face is dropped.
    m_fake.details = {personCarDetail("/g1.jpg", "9-9-9-9")};
    browser.showPicture(cache + QStringLiteral("/two.jpg"), QStringLiteral("two.jpg"), 0, 7);
    QVERIFY(browser.thumbnails().isEmpty());
    // Task 1 is still unreported but no longer owed; only g1, which became task 3, is.
    QCOMPARE(browser.pendingDownloads(), 1);
    postPersonCarTransfer(&browser, 1, true);
    // An ignored report leaves nothing to wait for, so the test allows it time to be handled
    // before looking.
    QTest::qWait(50);
    QVERIFY(browser.thumbnails().isEmpty());
    postPersonCarTransfer(&browser, 3, true);
    QTRY_COMPARE(browser.thumbnails().size(), 1);
    QCOMPARE(browser.selection().rect, QRect(9, 9, 9, 9));
}

// The cut keeps the full height, is three quarters of it wide and is centred: 1080 * 3 / 4 = 810
// and (1920 - 810) / 2 = 555. A picture narrower than that is not clamped: 400 high wants 300, so
// with a width of 100 the cut starts at -100.
void TestPersonCarRules::portraitCut_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("cut");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QRect(555, 0, 810, 1080);
    QTest::newRow("1280x720") << QSize(1280, 720) << QRect(370, 0, 540, 720);
    QTest::newRow("already cut") << QSize(810, 1080) << QRect(0, 0, 810, 1080);
    QTest::newRow("narrow") << QSize(100, 400) << QRect(-100, 0, 300, 400);
}

void TestPersonCarRules::portraitCut()
{
    QFETCH(QSize, size);
    QTEST(FastCamera::portraitRect(size), "cut");
}

void TestPersonCarRules::cutReplacesTheFileOrKeepsIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("snap.jpg"));
    QImage image(1280, 720, QImage::Format_RGB32);
    image.fill(Qt::white);
    QVERIFY(image.save(path));
    QImage cut;
    QVERIFY(FastCamera::cropInPlace(path, &cut));
    QCOMPARE(cut.size(), QSize(540, 720));
    // Loaded again from disk, because the returned image alone would not prove that the file was
    // replaced.
    QCOMPARE(QImage(path).size(), QSize(540, 720));
    // A second report cuts the cut to itself.
    QVERIFY(FastCamera::cropInPlace(path, &cut));
    QCOMPARE(QImage(path).size(), QSize(540, 720));

    // Not a picture: left as it is.
    const QString text = dir.filePath(QStringLiteral("note.jpg"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    QVERIFY(!FastCamera::cropInPlace(text, &cut));
    // cut still held the 540 by 720 picture of the call before, so a failure has to empty it.
    QVERIFY(cut.isNull());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("not a picture"));
    f.close();

    // A folder that cannot be written: the whole snapshot stays.
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    // Saved while the folder is still writable, then locked.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    const QString kept = locked + QStringLiteral("/snap.jpg");
    QVERIFY(image.save(kept));
    // Read and execute still let the picture be opened, but no entry in the folder can be created,
    // renamed or removed. The file's own permissions are unchanged, so it is the folder that makes
    // the cut fail.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QVERIFY(!FastCamera::cropInPlace(kept, &cut));
    QCOMPARE(QImage(kept).size(), QSize(1280, 720));
    // Write permission comes back so that QTemporaryDir can remove the folder when it goes out of
    // scope.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPersonCarRules)
#include "tst_personcar_rules.moc"
