// The attribute and comparison searches without a platform: the range sliders and the
// conditions they send, the value texts and workbook rows, the picture paths of hostile names,
// the workbook writer (files, progress, a failed save), the export against a fake platform and
// transfer queue (pause and resume, retries, totals, one hand-over, cancel, refused tasks), the
// result intake of the page, the browser's crops, and the comparison grid, request and rows.
#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/attrsearch/AttrSearchRules.h"
#include "pages/face/attrsearch/CategoricalPropertyWriteExecl.h"
#include "pages/face/attrsearch/FormExportSet.h"
#include "pages/face/attrsearch/FormFieldedBigImageWidget.h"
#include "pages/face/attrsearch/FormPersonFielded.h"
#include "pages/face/comparesearch/AICompareSearchWidget.h"
#include "pages/face/comparesearch/CompareSearchRules.h"
#include "pages/face/comparesearch/CompareTableWidget.h"
#include "pages/face/comparesearch/CompareUnitPicLabel.h"
#include "pages/face/comparesearch/CompareUnitWidget.h"
#include "pages/face/library/FaceFileDialogs.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "platform/xlsx/xlsxdocument.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/layout/KtFlowView.h"
#include "widgets/picture/Piclab.h"
#include "widgets/slider/QxtSpanSlider.h"
#include "widgets/table/KtPageToolView.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

// Expected texts go through the same translation table as the code under test, so the comparisons
// hold in whatever language is active.
QString tk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Writes the unit into the program-wide settings, where it stays until the next call; 0 is Celsius
// and 1 is Fahrenheit. A test that changes it relies on cleanup() to put Celsius back.
void setUnit(int unit)
{
    AppConfigTemperatureUnit u;
    u.TemperatureUnit = unit;
    AppConfigHelper::instance()->setTemperatureUnitConfig(u);
}

// Builds a complete search result whose picture urls and snap minute follow from n, so records
// with different numbers have different pictures. attrRecord(1) gives /snap/1.png and 10:01:00;
// attrRecord(61) has the same time again, because the minute is n % 60. The server uid decides
// which handle the fake platform finds: one starting with IAU has a handle, another has none.
ST_MSGQueryCategoricalPropertyFaceNotifyInfo attrRecord(int n, const QString &server = "IAU0001")
{
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo r;
    r.n_record_id = n;
    r.str_iau_uid = server.toStdString();
    r.str_small_pic_url = QStringLiteral("/snap/%1.png").arg(n).toStdString();
    r.str_big_pic_url = QStringLiteral("/scene/%1.png").arg(n).toStdString();
    r.str_channel_uid = "KT0000000001#1";
    r.str_snap_time = QStringLiteral("2026-12-15 10:%1:00")
                              .arg(n % 60, 2, 10, QLatin1Char('0'))
                              .toStdString();
    r.n_similarity = 87;
    // The measured values sit where cutting and rounding differ: 36.58 must come out as 36.5.
    // Changing them means changing the expected texts of the value, workbook and detail tests.
    r.f_temperature = 36.58f;
    r.f_mass_fraction = 0.35f;
    r.f_confidence = 0.8f;
    r.n_face_width = 120;
    r.n_face_height = 140;
    r.f_ipd = 48.25f;
    r.f_drift_angle = 10;
    r.f_elevation_angle = 5.5f;
    r.f_roll_angle = 0;
    return r;
}

// A platform and a transfer queue that record what they are asked.
struct FakeAttrPlatform
{
    // tasks and taskIds grow together, so the same index in both belongs to one accepted task. A
    // refused task is entered in neither.
    QList<FileTransTask> tasks;
    QList<int> taskIds;
    QList<int> cancelled;
    // The command value and the login handle of each rate request, refused ones included. In the
    // export test the value 1 pauses a server and 2 resumes it.
    QList<QPair<int, long>> controls;
    QList<ParlexQueryCategoricalPropertyFaceRequestMessage> queries;
    bool queryOk = true;
    int controlFailures = 0; // controls refused before they succeed
    bool refuseTasks = false;
    // Ids count up from 1 in a fresh fake. Tests that post a report for task 1 or 2 by number
    // depend on this.
    int nextId = 1;
    QList<DetailImageInfo> details;
    // Comparison pages: records per page, the total, and pages that fail.
    int compareTotal = 0;
    QSet<int> failingPages;
    QList<int> comparePages;

    // The returned functions hold a pointer to this fake, not a copy. A test can therefore change
    // queryOk, refuseTasks or the record totals after the backend has been installed, and the next
    // call sees it; the fake has to outlive every use of the backend.
    AttrSearchBackend backend()
    {
        AttrSearchBackend b;
        b.queryAttributes = [this](ParlexQueryCategoricalPropertyFaceRequestMessage &req,
                                   ParlexQueryCategoricalPropertyFaceResponseMessage &, long) {
            // The request is noted before the answer is given, so a query that is refused is
            // counted as well.
            queries << req;
            return queryOk;
        };
        b.noticeRate = [this](int value, long handle) {
            controls << qMakePair(value, handle);
            // Refusals are used up by calls, whatever handle they carry: with controlFailures at 2
            // the first two calls return false and the third succeeds.
            if (controlFailures > 0) {
                --controlFailures;
                return false;
            }
            return true;
        };
        b.detailImages = [this](ParlexGetDetailImageInfoRequestMessage &,
                                ParlexGetDetailImageInfoResponseMessage &resp, long) {
            resp.detail_image_list.assign(details.begin(), details.end());
            resp.server_uid = "IAU0001";
            return true;
        };
        b.compareRecords = [this](ParlexGetSnapCompareResultRequestMessage &req,
                                  ParlexGetSnapCompareResultResponseMessage &resp) {
            // A page that fails is noted too, which lets the export test see that the failing page
            // was asked for.
            comparePages << req.page_number;
            if (failingPages.contains(req.page_number) || compareTotal <= 0)
                return false;
            // Pages are numbered from 1. With a total of 30 and 20 per page, page 2 starts at
            // record 20 and ends at 29, so it holds 10 records.
            const int first = (req.page_number - 1) * req.page_size;
            for (int i = first; i < qMin(compareTotal, first + req.page_size); ++i) {
                SnapCompareRecord r;
                r.set_analysis_server_uid("IAU0001");
                r.set_channel_uid("KT0000000001#1");
                r.set_snapshot_time("2026-12-15 10:00:00");
                // This person id marks a stranger, as compareCard() shows, so the records carry no
                // name and no library picture.
                r.set_person_id(-99999);
                r.set_small_picture_url(QStringLiteral("/snap/%1.png").arg(i).toStdString());
                r.set_big_picture_url(QStringLiteral("/scene/%1.png").arg(i).toStdString());
                r.set_temperature(36.5);
                r.set_normal_temperature_range("36.0-37.3");
                resp.record_list.push_back(r);
            }
            resp.page_number = req.page_number;
            resp.page_size = req.page_size;
            resp.total_count = compareTotal;
            // Division rounded up: 150 records at 100 a page give (150 + 99) / 100 = 2 pages.
            resp.page_count = (compareTotal + req.page_size - 1) / req.page_size;
            resp.record_count = int(resp.record_list.size());
            return true;
        };
        // A refusal returns a negative id and leaves nextId alone, so the ids of accepted tasks
        // have no gaps.
        b.addTask = [this](const FileTransTask &task) {
            if (refuseTasks)
                return -99999;
            tasks << task;
            taskIds << nextId;
            return nextId++;
        };
        b.cancelTasks = [this](const QList<int> &ids) { cancelled << ids; };
        // A handle of 0 stands for a server that is not logged in.
        // exportHandsOverOnceAndKeepsFailedRows() uses the uid XX to get such a record.
        b.handleOfServer = [](const QString &uid) { return uid.startsWith("IAU") ? 7L : 0L; };
        b.loginHandle = [] { return 1L; };
        // The leading space is part of the text: the export appends it to its own message, and
        // exportCancelIgnoresLateEvents() checks that the tip ends with exactly this.
        b.errorText = [] { return QStringLiteral(" (refused)"); };
        return b;
    }
};

// Reports the end of a transfer the way the queue does, as an event to the receiver. The event is
// posted, not sent, so nothing happens until the event loop runs; postEvent takes ownership of it,
// which is why it is created with new and not deleted here.
void postTransfer(QObject *receiver, int taskId, bool ok)
{
    auto *e = new FileTransStateEvent(0, taskId, 1, 1, ok, ok ? 100 : -1, 0, nullptr);
    QCoreApplication::postEvent(receiver, e);
}

// Starts the page's search with one camera of analysis server 7.
void startSearch(FormPersonFielded &page)
{
    // The grouper replaces the lookup that sorts the chosen cameras by server, so no camera tree
    // has to be filled. It has to be set before the query button's slot runs, since that slot
    // starts the search.
    page.setChannelGrouper([](const QVector<Node> &, IAUChannelMap &out) {
        out.insert(7, {"KT0000000001#1"});
        return 0;
    });
    page.on_pushButtonQuery_clicked();
}

// A picture that can really be decoded. The fake queue downloads nothing, so tests save this one
// at a task's target path before they report the task as done.
QImage facePicture()
{
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

} // namespace

// The tests share one fake platform and one temporary folder. The fake is renewed after each test,
// but files stay in the folder until the object goes, so each workbook test uses file names of its
// own.
class TestAttrSearchRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void sliderScales_data();
    void sliderScales();
    void uncheckedRangesSendUnset();
    void valueTexts();
    void hostilePictureNames_data();
    void hostilePictureNames();
    void workbookCells_data();
    void workbookCells();
    void workbookProgressAndFiles();
    void workbookSplitsAbove100000();
    void failedSaveIsReported();
    void exportPausesResumesAndRetries();
    void exportHandsOverOnceAndKeepsFailedRows();
    void exportCancelIgnoresLateEvents();
    void exportTimeOutWritesWaitingRecordsAsFailed();
    void pageIntake();
    void pageCapAndDetailById();
    void browserDropsCropsOfAnEarlierPicture();
    void compareGrid();
    void compareRequest();
    void compareIdCheck_data();
    void compareIdCheck();
    void compareCard();
    void compareCardShowsNamesAsTheyAre();
    void compareRows_data();
    void compareRows();
    void comparePageReplacedWithPicturesPending();
    void compareExportWithAFailedPage();

private:
    FakeAttrPlatform m_fake;
    QTemporaryDir m_dir;
};

// Runs once before the first test. Resources and the widget kit are set up here because the tests
// build real pages and dialogs, and the unit is fixed before the first page is built since its
// sliders depend on it.
void TestAttrSearchRules::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    QVERIFY(m_dir.isValid());
    setUnit(0);
}

// Runs after every test and every data row, also after a failed one, so no fake backend, file
// chooser or unit leaks into the next. The fake is overwritten in place: its address stays the
// same, and backend functions that point to it remain usable until the real platform is put back.
void TestAttrSearchRules::cleanup()
{
    m_fake = FakeAttrPlatform();
    AttrSearchBackend::setCurrent(AttrSearchBackend::platform());
    FaceFileDialogs::setSaveChooser(nullptr);
    setUnit(0);
}

// Sliders hold whole numbers, and the scale turns a position into the real value. 350 to 420 at
// 0.1 is 35.0 to 42.0 degrees Celsius; 950 to 1076 is the same span in Fahrenheit, 95.0 to 107.6;
// a width position of 192 at 10 is 1920 pixels. Lower and upper are the handles' starting
// positions, which may lie inside the limits, as 0 and 80 do for the similarity.
void TestAttrSearchRules::sliderScales_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<double>("scale");
    QTest::newRow("similarity") << 0 << 0 << 0 << 100 << 0 << 80 << 1.0;
    QTest::newRow("temperature C") << 1 << 0 << 350 << 420 << 350 << 420 << 0.1;
    QTest::newRow("temperature F") << 1 << 1 << 950 << 1076 << 950 << 1076 << 0.1;
    QTest::newRow("mass fraction") << 2 << 0 << 0 << 10 << 0 << 7 << 0.1;
    QTest::newRow("confidence") << 3 << 0 << 0 << 10 << 0 << 8 << 0.1;
    QTest::newRow("face width") << 4 << 0 << 0 << 192 << 10 << 50 << 10.0;
    QTest::newRow("eye distance") << 6 << 0 << 0 << 192 << 10 << 50 << 10.0;
    QTest::newRow("roll") << 9 << 0 << 0 << 90 << 0 << 90 << 1.0;
}

// Checks each row twice: first the rule by itself, then the slider a freshly built page makes from
// it. The Fahrenheit row ends after the first half.
void TestAttrSearchRules::sliderScales()
{
    QFETCH(int, row);
    QFETCH(int, unit);
    const AttrSearchRules::SliderSpec spec = AttrSearchRules::sliderSpec(row, unit);
    QTEST(spec.minimum, "minimum");
    QTEST(spec.maximum, "maximum");
    QTEST(spec.lower, "lower");
    QTEST(spec.upper, "upper");
    QTEST(spec.scale, "scale");
    // The page's sliders follow the unit the program started with (Celsius here).
    if (unit != 0)
        return;
    FormPersonFielded page;
    QxtSpanSlider *s = page.slider(row);
    QVERIFY(s);
    QTEST(s->minimum(), "minimum");
    QTEST(s->maximum(), "maximum");
    QTEST(s->lowerValue(), "lower");
    QTEST(s->upperValue(), "upper");
    // A range can be moved only once its box is checked; an unchecked row counts as no condition.
    QVERIFY(!s->isEnabled());
    page.rangeBox(row)->setChecked(true);
    QVERIFY(s->isEnabled());
}

// Follows the ranges from slider positions to the request. -99999 is the mark for a condition that
// is not set, in whole-number and float fields alike.
void TestAttrSearchRules::uncheckedRangesSendUnset()
{
    using R = AttrSearchRules::RangeState;
    // One state for each slider row, indexed by the row constants. A state made without values is
    // unchecked, so the first pass has to send every range as unset.
    QVector<R> rows(AttrSearchRules::RowCount);
    ST_MSGQueryCategoricalPropertyFaceReq req;
    AttrSearchRules::applyRanges(req, rows, 0);
    QCOMPARE(req.similarity_lower, -99999);
    QCOMPARE(req.face_width_upper, -99999);
    QCOMPARE(req.body_temperature_lower, -99999.0f);
    QCOMPARE(req.roll_angle_upper, -99999.0f);
    // Checked rows: conversions of every kind.
    rows[AttrSearchRules::Similarity] = R {true, 10, 80};
    rows[AttrSearchRules::Temperature] = R {true, 350, 420};
    rows[AttrSearchRules::MassFraction] = R {true, 2, 7};
    // Pixel rows multiply by 10: positions 10 and 50 are sent as 100 and 500 pixels.
    rows[AttrSearchRules::PixWidth] = R {true, 10, 50};
    rows[AttrSearchRules::IPD] = R {true, 3, 9};
    rows[AttrSearchRules::DriftAngle] = R {true, 5, 45};
    // The same request is filled again, so this also shows that an earlier unset mark is replaced
    // once its row is checked.
    AttrSearchRules::applyRanges(req, rows, 0);
    QCOMPARE(req.similarity_lower, 10);
    QCOMPARE(req.similarity_upper, 80);
    QCOMPARE(req.body_temperature_lower, 35.0f);
    QCOMPARE(req.body_temperature_upper, 42.0f);
    // Compared with a tolerance because 7 times 0.1 has no exact value in single precision.
    QVERIFY(qAbs(req.mass_fraction_upper - 0.7f) < 1e-5f);
    QCOMPARE(req.face_width_lower, 100);
    QCOMPARE(req.face_width_upper, 500);
    QCOMPARE(req.interpupillary_distance_upper, 90.0f);
    QCOMPARE(req.drift_angle_upper, 45.0f);
    // The confidence row was left unchecked throughout, so checking other rows must not touch it.
    QCOMPARE(req.confidence_lower, -99999.0f);
    // Fahrenheit goes to the server in Celsius.
    rows[AttrSearchRules::Temperature] = R {true, 950, 1076};
    // Position 1076 is 107.6 degrees Fahrenheit, and (107.6 - 32) / 1.8 is 42.0 Celsius. Position
    // 950 becomes 35.0 in the same way.
    AttrSearchRules::applyRanges(req, rows, 1);
    QVERIFY(qAbs(req.body_temperature_lower - 35.0f) < 0.01f);
    QVERIFY(qAbs(req.body_temperature_upper - 42.0f) < 0.01f);
    // The page sends what the form shows.
    FormPersonFielded page;
    page.rangeBox(AttrSearchRules::Confidence)->setChecked(true);
    const ST_MSGQueryCategoricalPropertyFaceReq built = page.buildConditions();
    // Checking the box without moving the handles sends the starting range, whose upper position 8
    // at a scale of 0.1 is 0.8.
    QVERIFY(qAbs(built.confidence_upper - 0.8f) < 1e-5f);
    QCOMPARE(built.similarity_lower, -99999);
    QCOMPARE(built.strangers, 1);
}

// The number texts follow different rules: oneDecimal() rounds 35.27 up to 35.3, while
// temperatureText() cuts 36.58 down to 36.5. Using one in place of the other changes what users
// read.
void TestAttrSearchRules::valueTexts()
{
    QCOMPARE(AttrSearchRules::oneDecimal(35.27f), QStringLiteral("35.3"));
    QCOMPARE(AttrSearchRules::temperatureText(-99999.0f), QStringLiteral("--"));
    QCOMPARE(AttrSearchRules::temperatureText(36.58f, 0), QStringLiteral("36.5\u00b0C"));
    // The similarity text has no special case for the unset mark and prints the number as it is,
    // unlike the temperature, which turns it into two dashes.
    QCOMPARE(AttrSearchRules::similarityText(-99999), QStringLiteral("-99999%"));
    QCOMPARE(AttrSearchRules::faceSizeText(120, 140), QStringLiteral("120x140PX"));
    // The page count has an upper limit: 10000 results at 50 a page would be 200 pages, but 120 is
    // returned. Below the limit it is rounded up, so 101 results need 3 pages.
    QCOMPARE(AttrSearchRules::pageCount(10000, 50), 120);
    QCOMPARE(AttrSearchRules::pageCount(101, 50), 3);
    QCOMPARE(AttrSearchRules::pageCount(0, 50), 0);
    QRect r;
    // The four numbers are x, y, width and height, joined by dashes. Too few parts, letters or an
    // empty text are refused through the return value.
    QVERIFY(AttrSearchRules::parseRect(QStringLiteral("10-20-30-40"), r));
    QCOMPARE(r, QRect(10, 20, 30, 40));
    QVERIFY(!AttrSearchRules::parseRect(QStringLiteral("5-5-1"), r));
    QVERIFY(!AttrSearchRules::parseRect(QStringLiteral("a-b-c-d"), r));
    QVERIFY(!AttrSearchRules::parseRect(QString(), r));
}

// Urls as a server might send them, and whether they may become a file name. A leading slash makes
// the difference for a drive: /C:/Windows/x.jpg is accepted, C:/Windows/x.jpg is not. Being
// accepted does not mean that the url's folders are used; the test below checks where the file
// ends up.
void TestAttrSearchRules::hostilePictureNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("kept");
    QTest::newRow("plain") << "/snap/0102/f.jpg" << true;
    QTest::newRow("prefix before slash") << "http:x/snap/f.jpg" << true;
    QTest::newRow("no slash") << "face.png" << true;
    QTest::newRow("drive inside") << "/C:/Windows/x.jpg" << true;
    QTest::newRow("parent") << "/../../etc/passwd" << false;
    QTest::newRow("parent inside") << "/snap/../../x.jpg" << false;
    QTest::newRow("drive") << "C:/Windows/x.jpg" << false;
    QTest::newRow("back-slash") << "/..\\..\\x.jpg" << false;
    QTest::newRow("only slashes") << "///" << false;
    QTest::newRow("empty") << "" << false;
}

// Passes each url through recordRow() in a mode with pictures, where the last cell holds the
// picture's path.
void TestAttrSearchRules::hostilePictureNames()
{
    QFETCH(QString, url);
    QFETCH(bool, kept);
    const QString folder = m_dir.filePath(QStringLiteral("pic"));
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo r = attrRecord(1);
    r.str_small_pic_url = url.toStdString();
    // The workbook cell of a picture is its file straight in the export's picture folder, the
    // one the export fetched it to; a refused name's cell is the failure text.
    const QStringList row = CategoricalPropertyWriteExecl::recordRow(r, 1, folder, QString());
    if (!kept) {
        QCOMPARE(row.last(), tk("TK_DownloadFailed"));
        return;
    }
    // Equal folders mean that the file lies directly in the picture folder: no directory of the
    // url survives, neither a drive nor a subfolder.
    QCOMPARE(QFileInfo(row.last()).absolutePath(), QDir(folder).absolutePath());
    // The cell has to be the path that PictureCachePath::locate() gives for the same server and
    // url. If the two ever differed, the workbook would point to files that were stored elsewhere.
    QCOMPARE(row.last(),
             PictureCachePath::locate(folder, QString::fromStdString(r.str_iau_uid), url).path);
}

// Expected cells of attrRecord(1) without a picture column. The temperature is cut to 36.5, and
// 0.35 becomes 0.3 because single precision holds it slightly below 0.35. The second row differs
// in the temperature alone, which shows two dashes when it was not measured.
void TestAttrSearchRules::workbookCells_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("temperature");
    QTest::addColumn<QStringList>("cells");
    const QString deg = QStringLiteral("\u00b0");
    QTest::newRow("no pictures") << 0 << 36.58f
                                 << QStringList {"2026-12-15 10:01:00", "Gate",     "87%",
                                                 "36.5" + deg + "C",    "0.3",      "0.8",
                                                 "120x140PX",           "48.2PX",   "10.0" + deg,
                                                 "5.5" + deg,           "0.0" + deg};
    QTest::newRow("unmeasured") << 0 << -99999.0f << QStringList {"2026-12-15 10:01:00",
                                                                  "Gate",
                                                                  "87%",
                                                                  "--",
                                                                  "0.3",
                                                                  "0.8",
                                                                  "120x140PX",
                                                                  "48.2PX",
                                                                  "10.0" + deg,
                                                                  "5.5" + deg,
                                                                  "0.0" + deg};
}

// Compares one record's cells in column order, with the channel name given by the caller and not
// taken from the record's channel uid.
void TestAttrSearchRules::workbookCells()
{
    QFETCH(int, mode);
    QFETCH(float, temperature);
    QFETCH(QStringList, cells);
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo r = attrRecord(1);
    r.f_temperature = temperature;
    const QStringList row = CategoricalPropertyWriteExecl::recordRow(r, mode, QString(), "Gate");
    // 48.25 is 48.2 as the nearest one-decimal text of the float.
    QCOMPARE(row.size(), 11);
    for (int i = 0; i < cells.size(); ++i)
        if (i != 7)
            QCOMPARE(row.at(i), cells.at(i));
    // 48.25 can be held exactly and lies halfway between two one-decimal texts, so either way of
    // rounding a tie is accepted here.
    QVERIFY(row.at(7) == "48.2PX" || row.at(7) == "48.3PX");
    // The header without pictures has as many columns as the record row, which keeps titles and
    // values lined up. Modes with pictures add the path as the last column.
    QCOMPARE(CategoricalPropertyWriteExecl::headerRow(0).size(), 11);
    QCOMPARE(CategoricalPropertyWriteExecl::headerRow(2).last(), tk("TK_picPath"));
}

// Calls the writer's working slot directly, so the whole workbook is written before the call
// returns and no thread or event loop is needed. The spies have to exist before that call, as all
// signals are emitted during it.
void TestAttrSearchRules::workbookProgressAndFiles()
{
    const QString path = m_dir.filePath(QStringLiteral("three.xlsx"));
    CategoricalPropertyWriteExecl writer;
    writer.setFilePath(path);
    writer.setData({attrRecord(1), attrRecord(2), attrRecord(3)});
    writer.setPicMode(1);
    QSignalSpy progress(&writer, &CategoricalPropertyWriteExecl::signal_process);
    QSignalSpy saved(&writer, &CategoricalPropertyWriteExecl::signal_saved);
    QSignalSpy complete(&writer, &CategoricalPropertyWriteExecl::signal_complete);
    writer.slot_doLongTimeWork();
    QList<int> currents;
    for (const auto &args : progress)
        currents << args.at(1).toInt();
    // The second argument is the number of records done. It starts with a 0 before the first
    // record and then rises by one for each, so three records give four signals.
    QCOMPARE(currents, (QList<int> {0, 1, 2, 3}));
    QCOMPARE(saved.size(), 1);
    QVERIFY(saved.first().first().toBool());
    QCOMPARE(complete.size(), 1);
    QXlsx::Document doc(path);
    // Row 1 holds the titles, so record n is found in row n + 1. Column 12 exists because the
    // picture mode is not 0.
    QCOMPARE(doc.read(1, 12).toString(), tk("TK_picPath"));
    const ST_MSGQueryCategoricalPropertyFaceNotifyInfo first = attrRecord(1);
    // The writer was given no picture folder; it takes the one named pic beside the workbook. The
    // export has to store its downloads there for the paths to match.
    QCOMPARE(doc.read(2, 12).toString(),
             PictureCachePath::locate(m_dir.filePath(QStringLiteral("pic")),
                                      QString::fromStdString(first.str_iau_uid),
                                      QString::fromStdString(first.str_small_pic_url))
                     .path);
    QCOMPARE(doc.read(4, 3).toString(), QStringLiteral("87%"));
    // Row 5 would be a fourth record, so it has to be empty.
    QVERIFY(doc.read(5, 1).toString().isEmpty());
}

// A workbook takes up to 100000 records. The one record beyond that goes to a second file, whose
// name gets _1 before the suffix.
void TestAttrSearchRules::workbookSplitsAbove100000()
{
    const QString path = m_dir.filePath(QStringLiteral("a.xlsx"));
    std::vector<ST_MSGQueryCategoricalPropertyFaceNotifyInfo> records(100001, attrRecord(5));
    // All records are equal, so the last one is marked to show that exactly this record, and no
    // earlier one, opens the second file.
    records.back().str_snap_time = "last";
    CategoricalPropertyWriteExecl writer;
    writer.setFilePath(path);
    writer.setData(records);
    QSignalSpy progress(&writer, &CategoricalPropertyWriteExecl::signal_process);
    writer.slot_doLongTimeWork();
    QVERIFY(QFile::exists(path));
    const QString second = m_dir.filePath(QStringLiteral("a_1.xlsx"));
    QVERIFY(QFile::exists(second));
    QXlsx::Document doc(second);
    // The title row is repeated in each file, which puts the single remaining record in row 2.
    QCOMPARE(doc.read(1, 1).toString(), tk("TK_SnapTime"));
    QCOMPARE(doc.read(2, 1).toString(), QStringLiteral("last"));
    // Total and progress run across all files and do not start again at the second one, so a
    // progress bar can reach its end.
    QCOMPARE(progress.last().at(0).toInt(), 100001);
    QCOMPARE(progress.last().at(1).toInt(), 100001);
    // A name without a suffix gets one. The dot in the folder y.z must not be taken for the start
    // of a suffix, or the number would land in the middle of the path.
    QCOMPARE(CategoricalPropertyWriteExecl::fileNameOf(QStringLiteral("/x/y.z/book"), 2, 200001),
             QStringLiteral("/x/y.z/book_2.xlsx"));
}

// Three ways to fail: a path that cannot be written, a text that fits no cell, and an export whose
// file cannot be created.
void TestAttrSearchRules::failedSaveIsReported()
{
    // A folder that is a regular file: nothing can be saved below it.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    CategoricalPropertyWriteExecl writer;
    writer.setFilePath(blocker + QStringLiteral("/out.xlsx"));
    writer.setData({attrRecord(1)});
    QSignalSpy saved(&writer, &CategoricalPropertyWriteExecl::signal_saved);
    QSignalSpy complete(&writer, &CategoricalPropertyWriteExecl::signal_complete);
    writer.slot_doLongTimeWork();
    QCOMPARE(saved.size(), 1);
    // A failure is carried by the value of signal_saved. signal_complete still comes exactly once,
    // so it says that the work is over, not that it succeeded.
    QVERIFY(!saved.first().first().toBool());
    QCOMPARE(complete.size(), 1);
    {
        // A text no cell holds fails the workbook instead of leaving its cell empty; the
        // workbook that was there stays.
        const QString kept = m_dir.filePath(QStringLiteral("kept.xlsx"));
        QFile old(kept);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier content");
        old.close();
        ST_MSGQueryCategoricalPropertyFaceNotifyInfo record = attrRecord(2);
        // An Excel cell holds at most 32767 characters, so 40000 is beyond what can be stored.
        record.str_snap_time = std::string(40000, '9');
        CategoricalPropertyWriteExecl longText;
        longText.setFilePath(kept);
        longText.setData({attrRecord(1), record});
        QSignalSpy longSaved(&longText, &CategoricalPropertyWriteExecl::signal_saved);
        longText.slot_doLongTimeWork();
        QCOMPARE(longSaved.size(), 1);
        QVERIFY(!longSaved.first().first().toBool());
        // The same file is read again after the failed run. Its old content has to be there byte
        // for byte, so the writer may not empty or replace the target before the new workbook is
        // complete.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier content"));
    }

    // The export says so with an error tip instead of success.
    AttrSearchBackend::setCurrent(m_fake.backend());
    FaceFileDialogs::setSaveChooser(
            [blocker](const QString &, const QString &) { return blocker + "/out.xlsx"; });
    FormExportSet dialog;
    QSignalSpy tips(&dialog, &FormExportSet::setExportTipsSignal);
    dialog.setIAUChannels({{7, {"KT0000000001#1"}}});
    dialog.okButton()->click();
    // The file cannot even be created: a warning and nothing sent.
    QCOMPARE(tips.size(), 1);
    // The second argument of the tip is its kind: 2 here and for workbooks with missing pictures,
    // 3 when every server refuses the query.
    QCOMPARE(tips.first().at(1).toInt(), 2);
    // No query went out, so the target file has to be tried before the servers are asked.
    // Otherwise they would start sending results that have nowhere to go.
    QVERIFY(m_fake.queries.isEmpty());
}

// Drives the flow control of the export with two servers: pausing at 7000 queued pictures,
// resuming at 3000, and the limit on repeated commands.
void TestAttrSearchRules::exportPausesResumesAndRetries()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    const QString path = m_dir.filePath(QStringLiteral("pause.xlsx"));
    FaceFileDialogs::setSaveChooser([path](const QString &, const QString &) { return path; });
    FormExportSet dialog;
    // The first value is the idle time-out; a minute keeps it from ending the export while the
    // test is still running.
    dialog.setTimeouts(60000, 20);
    dialog.slotGroupButtonClicked(1);
    dialog.setIAUChannels({{7, {"KT0000000001#1"}}, {8, {"KT0000000002#1"}}});
    dialog.okButton()->click();
    QCOMPARE(m_fake.queries.size(), 2);
    // Kind 2 marks the export's query, kind 1 that of the page. No result count is known at the
    // start, so it is sent as unset.
    QCOMPARE(m_fake.queries.first().query_kind, 2);
    QCOMPARE(m_fake.queries.first().result_count_so_far_total, -99999);
    // 7000 queued pictures pause both servers.
    ST_MSGQueryCategoricalPropertyFaceNotifyList page;
    // Half of the records name each server, so both of them have pictures in the queue.
    for (int i = 0; i < 7000; ++i)
        page.push_back(attrRecord(i, i < 3500 ? "IAU0001" : "IAU0002"));
    dialog.slot_processQueryCategoricalPropertyFaceNotify(page, 7500, false);
    // The total given with a page counts once for each server named in its records: 7500 for
    // IAU0001 plus 7500 for IAU0002.
    QCOMPARE(dialog.allTotal(), 15000);
    QCOMPARE(dialog.queuedCount(), 7000);
    // The state and the command use opposite numbers, which is easy to mix up: state 2 means
    // paused and is reached with command 1; state 1 means running and is reached with command 2.
    QCOMPARE(dialog.noticeState(), 2);
    QCOMPARE(m_fake.controls.size(), 2);
    QCOMPARE(m_fake.controls.first().first, 1);
    // Downloads down to 3000 resume them; one server refuses twice and is retried.
    m_fake.controlFailures = 2;
    m_fake.controls.clear();
    // The ids are copied first, because the dialog's own list shrinks with each report.
    const QList<int> ids = dialog.queuedTaskIds();
    for (int i = 0; i < 4000; ++i)
        postTransfer(&dialog, ids.at(i), true);
    // Delivers all the posted reports at once: 7000 queued minus 4000 done leaves 3000, the mark
    // at which the servers are resumed.
    QCoreApplication::processEvents();
    QCOMPARE(dialog.queuedCount(), 3000);
    QCOMPARE(dialog.noticeState(), 1);
    // Two refused calls plus one accepted call for each of the two servers make at least four. The
    // wait is needed because repeats are driven by a timer.
    QTRY_VERIFY_WITH_TIMEOUT(m_fake.controls.size() >= 4, 5000);
    QCOMPARE(m_fake.controls.last().first, 2);
    // A server that keeps refusing is given up after 5 passes.
    m_fake.controlFailures = 1000;
    m_fake.controls.clear();
    page.clear();
    // 4000 more records bring the queue from 3000 back to 7000 and so cause a new pause. Their
    // numbers start at 10000 so that their picture urls differ from those of the first page.
    for (int i = 0; i < 4000; ++i)
        page.push_back(attrRecord(10000 + i, "IAU0001"));
    dialog.slot_processQueryCategoricalPropertyFaceNotify(page, 7500, false);
    // Two servers with five passes each make 10 commands. The wait after it leaves time for an
    // eleventh, which must not come.
    QTRY_COMPARE_WITH_TIMEOUT(m_fake.controls.size(), 10, 5000);
    QTest::qWait(100);
    QCOMPARE(m_fake.controls.size(), 10);
    dialog.cancelButton()->click();
}

// Five records meet five fates: 1 arrives, 2 fails in transfer, 3 has no server handle, 4 has a
// refused picture name and 5 is turned down by the queue. All five must be written, four of them
// with the failure text.
void TestAttrSearchRules::exportHandsOverOnceAndKeepsFailedRows()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    const QString path = m_dir.filePath(QStringLiteral("once.xlsx"));
    FaceFileDialogs::setSaveChooser([path](const QString &, const QString &) { return path; });
    FormExportSet dialog;
    dialog.slotGroupButtonClicked(2);
    dialog.setIAUChannels({{7, {"KT0000000001#1"}}, {8, {"KT0000000002#1"}}});
    dialog.okButton()->click();
    QSignalSpy finished(&dialog, &FormExportSet::exportFinished);
    QSignalSpy tips(&dialog, &FormExportSet::setExportTipsSignal);
    // Server 1: two records, one download fails, one record whose server has no handle, one
    // with a hostile name; the queue then refuses a task.
    ST_MSGQueryCategoricalPropertyFaceNotifyList first {attrRecord(1), attrRecord(2)};
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo noHandle = attrRecord(3, "XX");
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo hostile = attrRecord(4);
    hostile.str_big_pic_url = "/../../outside.png";
    first.push_back(noHandle);
    first.push_back(hostile);
    // The last argument says that a server has sent all its results. One such message is not
    // enough here, since two servers were asked.
    dialog.slot_processQueryCategoricalPropertyFaceNotify(first, 5, true);
    m_fake.refuseTasks = true;
    dialog.slot_processQueryCategoricalPropertyFaceNotify({attrRecord(5)}, 5, false);
    // Records 1 and 2 are waiting for a picture. The other three were settled at once as failed
    // and must not hold up the end.
    QCOMPARE(dialog.queuedCount(), 2);
    // Both servers must end before the hand-over: server 1 ended, server 2 not yet.
    postTransfer(&dialog, 1, true);
    postTransfer(&dialog, 2, false);
    QCoreApplication::processEvents();
    QVERIFY(!dialog.isHandedOver());
    // A server without results still sends its end message. It brings the number of ended servers
    // to two, and as no picture is outstanding the records are handed over within this call.
    dialog.slot_processQueryCategoricalPropertyFaceNotify({}, 0, true);
    QVERIFY(dialog.isHandedOver());
    // The totals of the servers named by the records, summed.
    QCOMPARE(dialog.allTotal(), 10);
    // A late page after the hand-over is not written.
    dialog.slot_processQueryCategoricalPropertyFaceNotify({attrRecord(9)}, 5, true);
    // The workbook is written after the hand-over, so the end has to be waited for. Exactly one
    // end is expected, even though another page came in after the hand-over.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QVERIFY(finished.first().first().toBool());
    // Written, and said to miss pictures.
    QCOMPARE(tips.last().at(1).toInt(), 2);
    QVERIFY(tips.last().at(0).toString().contains(path));
    QXlsx::Document doc(path);
    QStringList pictureCells;
    // Rows 2 to 6 are the five records. Row 7 is read as well: it has to be empty, which proves
    // that the late record 9 was left out.
    for (int row = 2; row <= 7; ++row)
        pictureCells << doc.read(row, 12).toString();
    QCOMPARE(pictureCells.count(tk("TK_DownloadFailed")), 4);
    QVERIFY(pictureCells.last().isEmpty());
    // Seen from the pic folder, one step up is the test's folder and two steps up is its parent,
    // so both places are checked for the file with the hostile name.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("outside.png"))));
    QVERIFY(!QFileInfo::exists(QFileInfo(m_dir.path()).path() + QStringLiteral("/outside.png")));
}

// Cancelling withdraws the tasks, but reports already on their way still reach the dialog. They
// must neither write a workbook nor raise a tip.
void TestAttrSearchRules::exportCancelIgnoresLateEvents()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    const QString path = m_dir.filePath(QStringLiteral("cancel.xlsx"));
    FaceFileDialogs::setSaveChooser([path](const QString &, const QString &) { return path; });
    FormExportSet dialog;
    dialog.slotGroupButtonClicked(1);
    dialog.setIAUChannels({{7, {"KT0000000001#1"}}});
    QSignalSpy finished(&dialog, &FormExportSet::exportFinished);
    QSignalSpy tips(&dialog, &FormExportSet::setExportTipsSignal);
    dialog.okButton()->click();
    dialog.slot_processQueryCategoricalPropertyFaceNotify({attrRecord(1), attrRecord(2)}, 2, true);
    QCOMPARE(dialog.queuedCount(), 2);
    dialog.cancelButton()->click();
    QCOMPARE(m_fake.cancelled.size(), 2);
    postTransfer(&dialog, 1, true);
    postTransfer(&dialog, 2, true);
    // Gives the late reports, and a writer they might wrongly start, time to show an effect before
    // the spies are checked.
    QTest::qWait(200);
    QVERIFY(finished.isEmpty());
    QVERIFY(tips.isEmpty());
    // The size is 0 both for an empty file and for one that does not exist, so either is accepted;
    // what must not be there is a written workbook.
    QCOMPARE(QFileInfo(path).size(), 0);

    // Every server refusing the query: an error tip with the error text, no workbook.
    m_fake.queryOk = false;
    // The same dialog is started again after the cancel, so cancelling has to leave it ready for
    // another run.
    dialog.okButton()->click();
    QCOMPARE(tips.size(), 1);
    QCOMPARE(tips.first().at(1).toInt(), 3);
    QVERIFY(tips.first().at(0).toString().endsWith(QStringLiteral(" (refused)")));
    QVERIFY(!dialog.isExporting());
}

// Of two pictures one is reported and the other stays open, so nothing but the idle time-out can
// end this export.
void TestAttrSearchRules::exportTimeOutWritesWaitingRecordsAsFailed()
{
    // A picture that never arrives: at the idle time-out its record is written, marked as a
    // failed download, instead of being left out; the workbook that was at the path stays
    // until the new one replaces it, and the end says pictures are missing.
    AttrSearchBackend::setCurrent(m_fake.backend());
    const QString path = m_dir.filePath(QStringLiteral("timeout.xlsx"));
    {
        // The file object lives in a block of its own, so the text is flushed and the file closed
        // before the export looks at the path.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the workbook that was there");
    }
    FaceFileDialogs::setSaveChooser([path](const QString &, const QString &) { return path; });
    FormExportSet dialog;
    // 300 milliseconds without any report end the waiting, which keeps the test short.
    dialog.setTimeouts(300, 20);
    dialog.slotGroupButtonClicked(1);
    dialog.setIAUChannels({{7, {"KT0000000001#1"}}});
    QSignalSpy finished(&dialog, &FormExportSet::exportFinished);
    QSignalSpy tips(&dialog, &FormExportSet::setExportTipsSignal);
    dialog.okButton()->click();
    // 27 is the length of the old text. Trying the target file at the start of an export must
    // therefore not cut it to nothing.
    QCOMPARE(QFileInfo(path).size(), qint64(27));
    dialog.slot_processQueryCategoricalPropertyFaceNotify({attrRecord(1), attrRecord(2)}, 2, true);
    QCOMPARE(dialog.queuedCount(), 2);
    postTransfer(&dialog, dialog.queuedTaskIds().first(), true);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QVERIFY(finished.first().first().toBool());
    QXlsx::Document doc(path);
    QVERIFY(doc.isLoadPackage());
    QStringList pictureCells;
    for (int row = 2; row <= 3; ++row)
        pictureCells << doc.read(row, 12).toString();
    // Exactly one cell has the failure text: the picture that did arrive keeps its path when the
    // other one is given up.
    QCOMPARE(pictureCells.count(tk("TK_DownloadFailed")), 1);
    // Nothing follows the two records, so a record settled by the time-out is not written a second
    // time.
    QVERIFY(doc.read(4, 1).isNull());
    QCOMPARE(tips.last().at(1).toInt(), 2);
    QVERIFY(tips.last().at(0).toString().contains(path));
}

// Takes the page through a whole search: query, records, picture reports, finished tiles, then an
// empty search and one while the export dialog is open.
void TestAttrSearchRules::pageIntake()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    FormPersonFielded page;
    startSearch(page);
    QVERIFY(page.isSearching());
    QCOMPARE(m_fake.queries.size(), 1);
    QCOMPARE(m_fake.queries.first().query_kind, 1);
    QCOMPARE(m_fake.queries.first().result_count_so_far_total, -99999);
    // The query button is locked until the first page of results is in. It is free again after
    // that, even with pictures still pending.
    QVERIFY(!page.queryButton()->isEnabled());
    // Three records, one a duplicate of another's picture; pictures land in the cache.
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo a = attrRecord(1);
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo b = attrRecord(2);
    ST_MSGQueryCategoricalPropertyFaceNotifyInfo dup = attrRecord(3);
    dup.str_small_pic_url = a.str_small_pic_url;
    a.str_snap_time = "2026-12-15 09:00:00";
    b.str_snap_time = "2026-12-15 11:00:00";
    page.slot_processQueryCategoricalPropertyFaceNotify({a, b, dup}, 3, false);
    QVERIFY(page.queryButton()->isEnabled());
    // The duplicate gets a task of its own as well; it is dropped later, when the tiles are made,
    // so three tasks lead to two tiles.
    QCOMPARE(page.pendingTaskIds().size(), 3);
    // Stands in for the downloads: each task's first file entry starts with the local path, and a
    // picture has to lie there before the task is reported as done.
    for (const FileTransTask &t : qAsConst(m_fake.tasks)) {
        QDir().mkpath(QFileInfo(t.fileList.first().first).absolutePath());
        QVERIFY(facePicture().save(t.fileList.first().first, "PNG"));
    }
    for (int id : m_fake.taskIds)
        postTransfer(&page, id, true);
    // No end message was sent. With all 3 of 3 records received, the last picture report completes
    // the search.
    QTRY_VERIFY(!page.isSearching());
    QCOMPARE(page.tiles().size(), 2);
    QCOMPARE(page.flowView()->count(), 2);
    // Newest first.
    auto *first = qobject_cast<Piclab *>(page.flowView()->findChildren<Piclab *>().value(0));
    QVERIFY(first);
    QList<QString> shown;
    // The second label of a tile holds the snap time, which tells which records were kept.
    for (Piclab *t : page.tiles())
        shown << t->getSecondLabelText();
    QVERIFY(shown.contains(QStringLiteral("2026-12-15 11:00:00")));
    QVERIFY(page.exportButton()->isEnabled());
    // An empty end message of a new search: no records.
    page.on_pushButtonQuery_clicked();
    page.slot_processQueryCategoricalPropertyFaceNotify({}, 0, true);
    QVERIFY(!page.isSearching());
    // The tiles of the previous search have to go even when the new one finds nothing.
    QVERIFY(page.tiles().isEmpty());
    // While the export dialog collects, pushed pages are not the page's.
    page.on_pushButtonQuery_clicked();
    page.on_pushButtonExport_clicked();
    page.slot_processQueryCategoricalPropertyFaceNotify({attrRecord(40)}, 1, true);
    // The pushed record 40 started no download on the page. Page and export receive the same kind
    // of message, so the page has to stand back while the dialog is collecting.
    QCOMPARE(page.pendingTaskIds().size(), 0);
    page.exportDialog()->close();
}

// Covers the way from a tile to its details: the click starts a transfer, and the panel is filled
// by the report that carries that transfer's id.
void TestAttrSearchRules::pageCapAndDetailById()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    FormPersonFielded page;
    startSearch(page);
    // 10000 results in pages of 50: 120 pages, the total as the server said.
    page.slot_processQueryCategoricalPropertyFaceNotify({attrRecord(1), attrRecord(2)}, 10000,
                                                        false);
    QCOMPARE(page.pageTool()->getTotalCount(), 10000);
    for (const FileTransTask &t : qAsConst(m_fake.tasks))
        QVERIFY(facePicture().save(t.fileList.first().first, "PNG"));
    // With 2 of 10000 records received the count cannot tell that the page is complete, so the end
    // message has to say so. The search then still waits for the two pictures.
    page.slot_processQueryCategoricalPropertyFaceNotify({}, 10000, true);
    postTransfer(&page, m_fake.taskIds.at(0), true);
    postTransfer(&page, m_fake.taskIds.at(1), true);
    QTRY_VERIFY(!page.isSearching());
    QCOMPARE(page.tiles().size(), 2);
    // A click fetches the scene picture; only that task's report fills the detail panel.
    Piclab *tile = page.tiles().first();
    QTest::mouseClick(tile, Qt::LeftButton);
    const int detailTask = page.detailTaskId();
    QVERIFY(detailTask > 0);
    // The id belongs to no task of this page. Without a comparison of ids, any finished download
    // would fill the panel too early.
    postTransfer(&page, 4242, true); // a download of someone else
    QCoreApplication::processEvents();
    QVERIFY(page.detailValue(QStringLiteral("labelSimilarityValue"))->text().isEmpty());
    // The transfer is reported as failed on purpose: the texts come from the record and have to
    // appear even without the scene picture.
    postTransfer(&page, detailTask, false);
    QTRY_COMPARE(page.detailValue(QStringLiteral("labelSimilarityValue"))->text(),
                 QStringLiteral("87%"));
    QCOMPARE(page.detailValue(QStringLiteral("labelSizeValue"))->text(),
             QStringLiteral("120x140PX"));
    // The selected record must be the one behind the clicked tile, whatever order the tiles were
    // placed in.
    QCOMPARE(page.selectedRecord().n_record_id, page.recordOf(tile).n_record_id);
}

// The browser asks for the face crops of the picture it shows. Reports for a picture that has
// since been replaced must not add thumbnails to the new one.
void TestAttrSearchRules::browserDropsCropsOfAnEarlierPicture()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    DetailImageInfo face;
    face.set_url("/crops/a_0.png");
    face.set_rect("10-20-30-40");
    DetailImageInfo bad;
    bad.set_url("/crops/a_1.png");
    bad.set_rect("5-5-1");
    DetailImageInfo other;
    other.set_url("/crops/a_2.png");
    other.set_rect("100-100-50-60");
    m_fake.details = {face, bad, other};
    FormFieldedBigImageWidget browser;
    browser.showPicture(attrRecord(1), 0, 7);
    // Three details but two tasks: the rectangle 5-5-1 cannot be read, so that crop is not
    // fetched.
    QCOMPARE(m_fake.tasks.size(), 2);
    const QList<int> firstIds = m_fake.taskIds;
    // A new picture before the first picture's crops came.
    m_fake.details = {};
    // This picture has no crops and therefore adds no task, which is why the ids of the third
    // picture can be found after the first two.
    browser.showPicture(attrRecord(2), 0, 7);
    QCOMPARE(browser.thumbnails().size(), 1); // the big picture itself, no frame
    QVERIFY(browser.currentRect().isEmpty());
    for (int id : firstIds)
        postTransfer(&browser, id, true);
    QTest::qWait(50);
    QCOMPARE(browser.thumbnails().size(), 1);
    // Crops of the shown picture come in; the first frames its face.
    m_fake.details = {face, other};
    browser.showPicture(attrRecord(3), 0, 7);
    const QList<int> ids = m_fake.taskIds.mid(2);
    QCOMPARE(ids.size(), 2);
    // The reports come out of order and the first one is a failure. The frame still goes to the
    // crop reported first, the rectangle at 100,100, and the failed crop keeps its thumbnail.
    postTransfer(&browser, ids.at(1), false);
    postTransfer(&browser, ids.at(0), true);
    QTRY_COMPARE(browser.thumbnails().size(), 2);
    QCOMPARE(browser.currentRect(), QRect(100, 100, 50, 60));
    QCOMPARE(browser.valueLabel(QStringLiteral("labelTemperatureValue"))->text(),
             QStringLiteral("36.5\u00b0C"));
    browser.on_pushButtonClose_clicked();
    QVERIFY(browser.valueLabel(QStringLiteral("labelSnapTimeContext"))->text().isEmpty());
    // Escape closes the viewer as its close button does.
    browser.showPicture(attrRecord(4), 0, 7);
    browser.show();
    QVERIFY(browser.isVisible());
    QTest::keyClick(&browser, Qt::Key_Escape);
    QTRY_VERIFY(!browser.isVisible());
    QVERIFY(browser.valueLabel(QStringLiteral("labelSnapTimeContext"))->text().isEmpty());
}

// The table has three columns below a width of 1300 and four from there on. 50 cards in four
// columns need 13 rows, and index 7 is row 1, column 3, since 1 * 4 + 3 = 7.
void TestAttrSearchRules::compareGrid()
{
    QCOMPARE(CompareTableWidget::columnsFor(1299), 3);
    QCOMPARE(CompareTableWidget::columnsFor(1300), 4);
    CompareTableWidget table;
    table.resize(1300, 600);
    table.setPageSize(50);
    table.updateDataFromCache();
    QCOMPARE(table.columnCount(), 4);
    QCOMPARE(table.rowCount(), 13);
    int row = -1;
    int column = -1;
    QVERIFY(table.getRowAndColumnByIndex(7, row, column));
    QCOMPARE(row, 1);
    QCOMPARE(column, 3);
    // 13 rows of 4 make 52 cells with the indexes 0 to 51, so 52 is the first index outside the
    // grid.
    QVERIFY(!table.getRowAndColumnByIndex(52, row, column));
    for (int i = 0; i < 5; ++i) {
        CompareUnitInfo info;
        info.strName = QString::number(i);
        // The positions stored here belong to the four-column layout, where card 3 is in row 0,
        // column 3.
        table.getRowAndColumnByIndex(i, info.nRow, info.nColumn);
        table.setCompareInfo(info);
        table.appendCompareInfo(info);
    }
    table.resize(1299, 600);
    // In three columns the cards are placed again by their order in the cache. Card 3 moves to row
    // 1, column 0, so its stored row and column must not be relied on; 50 cards now need 17 rows.
    table.updateDataFromCache();
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.rowCount(), 17);
    QVERIFY(table.cardAt(1, 0));
    QCOMPARE(table.cardAt(1, 0)->info().strName, QStringLiteral("3"));
    // Three dots stand for a missing temperature and are passed through without markup, even when
    // the state is 1.
    QCOMPARE(CompareUnitWidget::temperatureMarkup(QStringLiteral("..."), 1), QStringLiteral("..."));
    QVERIFY(CompareUnitWidget::temperatureMarkup(QStringLiteral("38.2"), 1).contains("38.2"));
}

// Names from the platform on a comparison card are shown as they are: markup is not rendered,
// a name equal to a translation key is not translated, tool tips show the text itself.
void TestAttrSearchRules::compareCardShowsNamesAsTheyAre()
{
    CompareUnitWidget card;
    CompareUnitInfo info;
    info.strName = QStringLiteral("<img src=\"x.png\"><b>Ann</b>");
    // A library name that is also a real translation key. If the card translated its texts, this
    // one would change.
    info.strLibrary = QStringLiteral("TK_SaveAs");
    info.strLibraryFullName = QStringLiteral("<i>Root</i>/Staff");
    info.strChannelName = QStringLiteral("<a href=\"x\">Gate</a>");
    info.strTemperature = QStringLiteral("36.5");
    card.setCompareInfo(info);
    auto *src = card.findChild<CompareUnitPicLabel *>(QStringLiteral("widgetSrc"));
    auto *dst = card.findChild<CompareUnitPicLabel *>(QStringLiteral("widgetDst"));
    QVERIFY(src && dst);
    QCOMPARE(src->secondLabelText(), info.strName);
    QCOMPARE(src->thirdLabelText(), info.strLibrary);
    QCOMPARE(dst->secondLabelText(), info.strChannelName);
    for (CompareUnitPicLabel *side : {src, dst}) {
        auto *second = side->findChild<QLabel *>(QStringLiteral("secondLabel"));
        QVERIFY(second);
        // A QLabel left to itself guesses the format and would render a name that looks like
        // markup, so plain text has to be set explicitly on each name label.
        QCOMPARE(second->textFormat(), Qt::PlainText);
    }
    QCOMPARE(src->findChild<QLabel *>(QStringLiteral("thirdLabel"))->textFormat(), Qt::PlainText);
    // The tool tips are markup of the client's own around the escaped names.
    QTextDocument tip;
    // Reads the tool tip as rich text and takes the visible characters. An unescaped name would
    // lose its tags here, so equality with the original proves that it was escaped.
    tip.setHtml(src->toolTip());
    QCOMPARE(tip.toPlainText(), info.strLibraryFullName);
    tip.setHtml(dst->toolTip());
    QCOMPARE(tip.toPlainText(), info.strChannelName);
}

// Turns the form's conditions into a request, first searching by person and then by camera.
void TestAttrSearchRules::compareRequest()
{
    CompareSearchRules::Conditions c;
    c.userId = 3;
    // Start and end come in one text and are split at the tilde.
    c.timeText = QStringLiteral("2026-12-14 00:00:00~2026-12-15 10:00:00");
    c.groupId = 0;
    c.pageSize = 5;
    c.idText = QStringLiteral("E000001");
    ParlexGetSnapCompareResultRequestMessage req = CompareSearchRules::buildRequest(c);
    QCOMPARE(req.user_id, 3);
    QCOMPARE(req.start_time, std::string("2026-12-14 00:00:00"));
    QCOMPARE(req.end_time, std::string("2026-12-15 10:00:00"));
    QCOMPARE(req.search_type, 1);
    // Two inputs are corrected on the way: library 0 is sent as 1, and a page size of 5 is sent as
    // 10. A person type that was not chosen goes out as unset.
    QCOMPARE(req.person_group_id, 1);
    QCOMPARE(req.page_size, 10);
    QCOMPARE(req.person_type, -99999);
    QCOMPARE(req.certificate_no, std::string("E000001"));
    c.searchType = 2;
    c.channelUids = {"KT1#1", "KT2#1"};
    // The index says whether a person type was chosen at all; the type itself may be 0, which has
    // to be sent as 0 and not as unset.
    c.personTypeIndex = 1;
    c.personType = 0;
    c.temperatureState = 2;
    c.timeText = QStringLiteral("broken");
    req = CompareSearchRules::buildRequest(c);
    QCOMPARE(req.dev_uid_list.size(), size_t(2));
    // When searching by camera the library does not apply and is sent as unset; the list of camera
    // uids takes its place.
    QCOMPARE(req.person_group_id, -99999);
    QCOMPARE(req.person_type, 0);
    QCOMPARE(req.temperature_state, 2);
    // A time text without a tilde gives an empty start time rather than a wrong one.
    QVERIFY(req.start_time.empty());
}

// An id may be left out, since an empty text sets no condition. Otherwise 20 characters pass and
// 21 do not, and a space or a quote is refused.
void TestAttrSearchRules::compareIdCheck_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("plain") << "E_0001" << true;
    QTest::newRow("20") << QString(20, QLatin1Char('a')) << true;
    QTest::newRow("21") << QString(21, QLatin1Char('a')) << false;
    QTest::newRow("space") << "E 1" << false;
    QTest::newRow("quote") << "E'1" << false;
}

void TestAttrSearchRules::compareIdCheck()
{
    QFETCH(QString, id);
    QString error;
    QTEST(CompareSearchRules::checkId(id, error), "ok");
}

void TestAttrSearchRules::compareCard()
{
    // Three nested libraries: 1 is its own parent and so the root, 2 lies below it and 5 below 2.
    std::vector<ParlexPersonGroup> groups(3);
    groups[0].set_id(1);
    groups[0].set_parent_id(1);
    groups[0].set_group_name("TK_PersonLibrary");
    groups[1].set_id(2);
    groups[1].set_parent_id(1);
    groups[1].set_group_name("Staff");
    groups[2].set_id(5);
    groups[2].set_parent_id(2);
    groups[2].set_group_name("Night");
    SnapCompareRecord r;
    r.set_person_id(4);
    r.set_person_name("Ada Lind");
    r.set_gender(2);
    r.set_person_group_id(2);
    r.set_person_picture_url("/tmp/p.png");
    r.set_small_picture_url("/tmp/s.png");
    r.set_snapshot_time("2026-12-15 10:11:12");
    r.set_similarity(0.876f);
    r.set_temperature(-1);
    r.set_temperature_state(1);
    CompareUnitInfo info = CompareSearchRules::cardInfo(r, groups, "Gate", "Full", 0);
    // The percentage is cut, not rounded: 0.876 gives 87.
    QCOMPARE(info.nSimilarity, 87);
    // The ring cuts the percent the table's cell shows, also for fractions single precision
    // holds just below it.
    for (const float stored : {0.82f, 0.94f, 0.995f}) {
        // 0.82 is stored slightly below its decimal value, so cutting a hundred times that number
        // can give 81 instead of 82. The ring is compared with the cell's own text so that both
        // show the same percentage.
        r.set_similarity(stored);
        const int ring = CompareSearchRules::cardInfo(r, groups, "Gate", "Full", 0).nSimilarity;
        QCOMPARE(ring, int(CompareSearchRules::similarityCell(stored).toDouble()));
    }
    r.set_similarity(0.876f);
    QCOMPARE(info.strTime, QStringLiteral("2026-12-15\n10:11:12"));
    QCOMPARE(info.strName, QStringLiteral("Ada Lind ") + tk("TK_female"));
    // A library is shown with its direct parent. A name that is a translation key is translated
    // here, while the record is turned into card data; the card itself then shows the text
    // unchanged.
    QCOMPARE(info.strLibrary, tk("TK_PersonLibrary") + QStringLiteral("/Staff"));
    // A negative temperature counts as not measured and becomes three dots, although the record's
    // state is 1.
    QCOMPARE(info.strTemperature, QStringLiteral("..."));
    // Library 5 has two ancestors, but only the nearest one is named, so the root does not appear.
    QCOMPARE(CompareSearchRules::libraryText(5, groups), QStringLiteral("Staff/Night"));
    // A stranger.
    r.set_person_id(-99999);
    r.set_person_picture_url(CompareSearchRules::kNoDataFace.toStdString());
    info = CompareSearchRules::cardInfo(r, groups, "Gate", "Full", 0);
    QCOMPARE(info.nSimilarity, 0);
    QVERIFY(info.strName.isEmpty());
    QCOMPARE(info.strLibrary, tk("TK_unregistered"));
    QCOMPARE(info.strPersonPic, CompareSearchRules::kNoDataFace);
}

void TestAttrSearchRules::compareRows_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QString>("band");
    const QString c = QStringLiteral("\u00b0C");
    QTest::newRow("37.3 range, 37.4") << 37.4 << "36.0-37.3"
                                      << "37.4" + c << "<=37.4" + c;
    QTest::newRow("between first bands") << 37.45 << "36.0-37.3"
                                         << "37.4" + c << "37.5-38.0" + c;
    QTest::newRow("38.0") << 38.0 << "36-37"
                          << ""
                          << "37.5-38.0" + c;
    QTest::newRow("between second bands") << 38.05 << "bad"
                                          << ""
                                          << "38.1-39.0" + c;
    QTest::newRow("39.0") << 39.0 << "36.0-37.3"
                          << "37.4" + c << "38.1-39.0" + c;
    QTest::newRow("39.2") << 39.2 << "36.0-37.3"
                          << "37.4" + c << ">=39.1" + c;
}

// Checks the cells by position, so a new or moved column means changing the indexes here. The
// similarity keeps one decimal in the workbook, 87.5, where the card's ring cuts it to 87.
void TestAttrSearchRules::compareRows()
{
    QFETCH(double, temperature);
    QFETCH(QString, range);
    SnapCompareRecord r;
    r.set_person_name("Bo Park");
    r.set_gender(1);
    r.set_person_group_id(-99999);
    r.set_temperature(temperature);
    r.set_normal_temperature_range(range.toStdString());
    r.set_similarity(0.875f);
    r.set_temperature_state(1);
    r.set_small_picture_url("/x/pic/s.png");
    const QVariantList row = CompareSearchRules::recordRow(r, 1, "lib", "Gate", 0);
    // 12 columns plus the picture path, which is there because the mode is 1; the title row for
    // mode 0 has 12.
    QCOMPARE(row.size(), 13);
    QTEST(row.at(5).toString(), "alarm");
    QTEST(row.at(7).toString(), "band");
    QCOMPARE(row.at(1).toString(), tk("TK_Male"));
    QCOMPARE(row.at(2).toString(), tk("TK_unregistered"));
    QCOMPARE(row.at(10).toString(), QStringLiteral("87.5"));
    QCOMPARE(row.at(11).toString(), tk("TK_OverTemperature"));
    QCOMPARE(row.at(12).toString(), QStringLiteral("/x/pic/s.png"));
    QCOMPARE(CompareSearchRules::titleRow(0).size(), 12);
    if (range == QLatin1String("36.0-37.3"))
        QCOMPARE(row.at(8).toString(), QStringLiteral("36.0-37.3\u00b0C"));
}

// The page holds back its cards until pictures are settled, so changing pages in between leaves
// reports that belong to records no longer shown.
void TestAttrSearchRules::comparePageReplacedWithPicturesPending()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    m_fake.compareTotal = 30;
    AICompareSearchWidget page;
    page.resize(1400, 800);
    page.slotGoToPage(1, 20);
    QCOMPARE(m_fake.tasks.size(), 20);
    QVERIFY(!page.searchButton()->isEnabled());
    const QList<int> firstIds = m_fake.taskIds;
    // Page 2 replaces page 1 while its pictures are still coming: they are withdrawn, and
    // reports that still arrive make no card of the new page.
    page.slotGoToPage(2, 20);
    QCOMPARE(m_fake.cancelled.size(), 20);
    // Page 2 of 30 records has 10 left. The pending ids are those of the new page alone, which is
    // how late reports can be told apart.
    QCOMPARE(page.pendingTaskIds().size(), 10);
    for (int id : firstIds)
        postTransfer(&page, id, false);
    QCoreApplication::processEvents();
    // None of the new page's own pictures has been reported yet, so any card in the cache would
    // have come from an old id.
    QVERIFY(page.table()->cache().isEmpty());
    // A refused task fails at once: its card shows the placeholder and the page completes.
    m_fake.refuseTasks = true;
    // No event loop runs after this call: refused tasks have to be settled inside it, otherwise
    // the search button would stay locked with no report left to come.
    page.slotGoToPage(1, 20);
    QCOMPARE(page.table()->cache().size(), 20);
    QCOMPARE(page.table()->cache().first().strSnapPic, CompareSearchRules::kUnloadedFace);
    QVERIFY(page.searchButton()->isEnabled());
}

// Exports 150 records, of which the second page cannot be fetched. The records of the first page
// must still reach the workbook.
void TestAttrSearchRules::compareExportWithAFailedPage()
{
    AttrSearchBackend::setCurrent(m_fake.backend());
    m_fake.compareTotal = 150;
    m_fake.failingPages = {2};
    AICompareSearchWidget page;
    QSignalSpy ended(&page, &AICompareSearchWidget::exportEnded);
    const QString path = m_dir.filePath(QStringLiteral("cmp/failed-page.xlsx"));
    QDir().mkpath(QFileInfo(path).path());
    page.slotExportParamConfirmed(path, 1);
    // The export fetches 100 records a page, so 150 records mean two requests. The failed page is
    // asked for once and ends the fetching.
    QCOMPARE(m_fake.comparePages, (QList<int> {1, 2}));
    QCOMPARE(m_fake.tasks.size(), 100);
    // One picture fails, the others arrive; the export ends without the failed page's records.
    postTransfer(&page, m_fake.taskIds.first(), false);
    for (int id : m_fake.taskIds.mid(1))
        postTransfer(&page, id, true);
    // wait() notices only signals emitted after it was called; the second half accepts an end that
    // came earlier.
    QVERIFY(ended.wait(20000) || !ended.isEmpty());
    QVERIFY(ended.first().first().toBool());
    QXlsx::Document doc(path);
    QCOMPARE(doc.read(1, 13).toString(), tk("TK_picPath"));
    QStringList cells;
    // Column 10 is filled for every written record, so the first empty cell marks the end of the
    // data. The loop therefore counts the rows instead of assuming 100.
    for (int row = 2; !doc.read(row, 10).toString().isEmpty(); ++row)
        cells << doc.read(row, 13).toString();
    QCOMPARE(cells.size(), 100);
    QCOMPARE(cells.count(tk("TK_DownloadFailed")), 1);
    const QString folder = QFileInfo(m_dir.filePath(QStringLiteral("cmp/pic"))).absoluteFilePath();
    // Each path has to lie directly in the pic folder beside the workbook, the same rule that the
    // attribute export follows.
    for (const QString &c : qAsConst(cells))
        QVERIFY2(c == tk("TK_DownloadFailed") || QFileInfo(c).absolutePath() == folder,
                 qPrintable(c));
}

// Supplies main() with the application object that widgets need, then runs the private slots as
// tests. The moc file below has to be included here because the class with Q_OBJECT is declared in
// a source file and not in a header.
QTEST_MAIN(TestAttrSearchRules)
#include "tst_attrsearch_rules.moc"
