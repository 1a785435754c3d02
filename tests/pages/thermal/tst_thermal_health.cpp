// The health archives: the class text of person groups, the archive editor's checks and
// modes, the trend's points, the dynamics cards and their stale downloads, the history rows,
// the search's request packing, paging and export, the printable sheet, and the records page,
// the platform parts against platformd; and the over-temperature reason editor.

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/thermal/ThermalInstall.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "pages/thermal/health/HealthBaseInfoWidget.h"
#include "pages/thermal/health/HealthChartViewWidget.h"
#include "pages/thermal/health/HealthDynamicDlg.h"
#include "pages/thermal/health/HealthDynamicPic.h"
#include "pages/thermal/health/HealthDynamicWidget.h"
#include "pages/thermal/health/HealthHistoryWidget.h"
#include "pages/thermal/health/HealthRecordsWidget.h"
#include "pages/thermal/health/HealthSearchMoreInfoDlg.h"
#include "pages/thermal/health/HealthSearchWidget.h"
#include "pages/thermal/reasons/AddOverTmpReason.h"
#include "pages/thermal/snapshots/ThermalOverTempPicViewWidget.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"
#include "serverlink/thermal/ZRPClientThermalSnapManager.h"
#include "serverlink/transfer/FileTransThread.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/KtTabsWidget.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <algorithm>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes a person group from its id, its parent's id and a name, which may be plain text or a
// translation key such as TK_DefaultLib. A group whose parent is itself, as group(1, 1, ...),
// stands for the root.
ParlexPersonGroup group(int id, int parent, const char *name)
{
    ParlexPersonGroup g;
    g.set_id(id);
    g.set_parent_id(parent);
    g.set_group_name(name);
    return g;
}

// Makes one temperature reading at a quarter past the given hour, so that hour 8 becomes 08:15:00.
// The minute keeps the reading clear of the edges of the hour and the day into which the trend
// sorts it.
PersonTempRecord reading(const QDate &day, int hour, double celsius)
{
    PersonTempRecord r;
    r.set_time(QDateTime(day, QTime(hour, 15))
                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                       .toStdString());
    r.set_temperature(celsius);
    return r;
}

// Looks up the expected text as the pages do, so that the comparisons hold in whatever language
// the client runs.
QString trKey(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

// Tests of the health pages that share one platformd and one logged-in client. Qt Test runs the
// slots in the order declared here, and what a test writes to the platform stays there for the
// later ones. That order matters: failedExportKeepsOldFile stores a text too long for a workbook
// cell with person 3, so searchRowsAndExport, which exports all 24 archives, has to come before
// it.
class TestThermalHealth : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // manager
    void classNames_data();
    void classNames();
    void pagingCountersFollowOnlySuccess();
    // editor
    void editorFieldCheck_data();
    void editorFieldCheck();
    void editorSavePackingAndModes();
    void editorAddsExaminationThatBecomesCurrent();
    // trend
    void weekPointsGapsAndClamping();
    void dayPointsAndLabels();
    void normalRange_data();
    void normalRange();
    void wheelDayIndexAndClear();
    // dynamics
    void dynamicsCardsCapDateAndReason();
    void staleDownloadsAddNothing();
    void dynamicsLoadFromPlatform();
    // history
    void historyRowsAndFailedSecondLoad();
    // search and export
    void requestPacking_data();
    void requestPacking();
    void pageLoop_data();
    void pageLoop();
    void searchRowsAndExport();
    void failedExportKeepsOldFile();
    // sheet
    void sheetEscapesEveryValue();
    void sheetPdfWritten();
    // records page
    void personPaging_data();
    void personPaging();
    void recordsPageClickDedupe();
    // reasons
    void reasonEditorLoadsAddsAndDeletes();
    // thermal snapshot of an alarm
    void snapshotStripEarliestAndPicture();
    void snapshotStripShowsWhyNot();
    void snapshotStripTellsARefusedDownload();

private:
    // Started once in initTestCase. A fault, a held answer or a changed strategy set on it
    // outlives the test that set it, so each such test has to undo its own.
    PlatformdFixture m_pd;
    // Holds the exported workbooks and the PDF. The directory goes away with the test object, so
    // files of an earlier run cannot affect a test.
    QTemporaryDir m_tmp;
};

// Readies resources, widgets and the thermal pages, then the platform, and then logs in, since the
// person groups can be asked for only with a session. If a check fails here, Qt Test runs none of
// the tests.
void TestThermalHealth::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    ThermalInstall::install();
    PlatformdFixture::Options options;
    // Tests below count on exactly these 24 persons: the total in the paging counters, the rows of
    // the unfiltered search and the rows of its export.
    options.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("24"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    ZRPClientAIManager::instance()->initPersonGroup();
    QVERIFY(m_tmp.isValid());
}

// ---- manager ----

void TestThermalHealth::classNames_data()
{
    QTest::addColumn<int>("groupId");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("parent");
    // The root is its own parent, so it has no parent part: neither a slash nor a parent name,
    // rather than its own name twice.
    QTest::newRow("root") << 1 << trKey("TK_DefaultLib") << QString();
    QTest::newRow("child") << 2 << trKey("TK_DefaultLib") + QStringLiteral("/Staff")
                           << trKey("TK_DefaultLib");
    // Group 3 lies under 2, which lies under 1, yet the text names just the direct parent:
    // Staff/Night shift, without the root in front.
    QTest::newRow("grandchild, one level")
            << 3 << QStringLiteral("Staff/Night shift") << QStringLiteral("Staff");
    // Group 4 names parent 40, which is not in the list. The group keeps its own name, and the
    // unknown text takes the parent's place.
    QTest::newRow("missing parent")
            << 4 << trKey("TK_Unknown") + QStringLiteral("/Orphans") << trKey("TK_Unknown");
    // Both halves are keys here, so the parent's name and the group's own are each translated
    // before they are joined.
    QTest::newRow("built-in name is a key")
            << 5 << trKey("TK_DefaultLib") + QStringLiteral("/") + trKey("TK_StaffLibrary")
            << trKey("TK_DefaultLib");
    // Id 77 is in no group, which gives the unknown text once, without a slash, and the same text
    // as the parent's name.
    QTest::newRow("unknown id") << 77 << trKey("TK_Unknown") << trKey("TK_Unknown");
}

void TestThermalHealth::classNames()
{
    QFETCH(int, groupId);
    QFETCH(QString, expected);
    QFETCH(QString, parent);
    const std::vector<ParlexPersonGroup> groups {
            group(1, 1, "TK_DefaultLib"), group(2, 1, "Staff"), group(3, 2, "Night shift"),
            group(4, 40, "Orphans"), group(5, 1, "TK_StaffLibrary")};
    QString name;
    QString parentName;
    // The joined text is the return value, while the group's own name and its parent's come back
    // through the last two arguments. The own name is not compared here.
    QCOMPARE(ZRPClientHealthRecords::getClassName(groupId, groups, name, parentName), expected);
    QCOMPARE(parentName, parent);
}

// Runs a paged query that succeeds and then one that fails, and checks that the manager still
// reports the page, size and total of the first. A pager reading the counters after a failure thus
// goes on matching the rows it shows.
void TestThermalHealth::pagingCountersFollowOnlySuccess()
{
    ZRPClientHealthRecords *m = ZRPClientHealthRecords::instance();
    ParlexGetHealthArchiveRequestMessage request =
            HealthSearchWidget::packRequest(2, 10, 1, true, 1, QString(), QString(), QString());
    ParlexGetHealthArchiveResponseMessage response;
    QVERIFY(m->sendPagedQuery(request, response));
    const ZrpPageInfo before = m->getPageInfo();
    QCOMPARE(before.pageNumber, 2);
    QCOMPARE(before.pageSize, 10);
    QCOMPARE(before.totalCount, 24);
    // 24 archives in pages of 10 make pages of 10, 10 and 4, so three, and page 2 is a full one.
    QCOMPARE(before.pageCount, 3);
    QCOMPARE(int(response.archive_list.size()), 10);

    // Makes the platform answer the next archive request with -3, the code that getLastErrorCode
    // has to give back below.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetHealthArchiveRequestMessage"), -3, 0, false, 1));
    // Page and size differ from the first request on purpose. Had the failed query stored its own
    // values, the counters would read 1 and 50 instead of 2 and 10.
    ParlexGetHealthArchiveRequestMessage other =
            HealthSearchWidget::packRequest(1, 50, 1, true, 1, QString(), QString(), QString());
    ParlexGetHealthArchiveResponseMessage failed;
    QVERIFY(!m->sendPagedQuery(other, failed));
    QCOMPARE(m->getLastErrorCode(), -3);
    QCOMPARE(m->getPageInfo().pageNumber, 2);
    QCOMPARE(m->getPageInfo().pageSize, 10);
    QCOMPARE(m->getPageInfo().totalCount, 24);
    // The platform is shared, so a fault left in place could hit a request of a later test.
    QVERIFY(m_pd.clearFaults());
}

// ---- editor ----

void TestThermalHealth::editorFieldCheck_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    // Height and weight share one range, 1.0 to 300.0 with both ends allowed: 1 and 300 pass,
    // while 0.5 and 300.1 are refused. Text that is no number gets the same range message.
    const QString range = trKey("TK_NumberRand");
    const QString sight = trKey("TK_InvalidSightFormat");
    QTest::newRow("height 0.5") << "height"
                                << "0.5" << false << range;
    QTest::newRow("height 300.1") << "height"
                                  << "300.1" << false << range;
    QTest::newRow("height 300") << "height"
                                << "300" << true << QString();
    QTest::newRow("height 1") << "height"
                              << "1" << true << QString();
    QTest::newRow("weight 170.5") << "weight"
                                  << "170.5" << true << QString();
    QTest::newRow("weight not a number") << "weight"
                                         << "abc" << false << range;
    QTest::newRow("height empty") << "height"
                                  << "" << false << trKey("TK_StrCanNotEmpty");
    // An eyesight has to have a point and one decimal: 5.0 passes, 5 lacks the decimal, 5.10 has
    // one too many, and a fraction such as 4/8 is no decimal at all.
    QTest::newRow("sight 5.0") << "left"
                               << "5.0" << true << QString();
    QTest::newRow("sight fraction refused") << "right"
                                            << "4/8" << false << sight;
    QTest::newRow("sight 5") << "left"
                             << "5" << false << sight;
    QTest::newRow("sight 5.10") << "left"
                                << "5.10" << false << sight;
    QTest::newRow("sight a.b") << "right"
                               << "a.b" << false << sight;
    QTest::newRow("sight empty") << "right"
                                 << "" << false << trKey("TK_StrCanNotEmpty");
    // An empty illness is refused like the other empty fields but gives no message. The empty
    // error column makes the test demand that the message stays empty.
    QTest::newRow("illness empty") << "illness"
                                   << "" << false << QString();
    QTest::newRow("illness text") << "illness"
                                  << "Asthma" << true << QString();
}

void TestThermalHealth::editorFieldCheck()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    HealthBaseInfoWidget editor;
    // Any field name other than the four tested for falls through to the important illness edit,
    // which is how the "illness" rows reach it. A misspelt name in a new row would quietly test
    // that edit instead.
    QLineEdit *edit = field == QLatin1String("height") ? editor.heightEdit()
            : field == QLatin1String("weight")         ? editor.weightEdit()
            : field == QLatin1String("left")           ? editor.sightLeftEdit()
            : field == QLatin1String("right")          ? editor.sightRightEdit()
                                                       : editor.importantIllnessEdit();
    edit->setText(text);
    QString out;
    QCOMPARE(editor.checkLineEditInput(edit, out), ok);
    // The message is compared by its beginning, because more may follow the translated text, as
    // the allowed range does for a number.
    if (error.isEmpty())
        QVERIFY2(out.isEmpty(), qPrintable(out));
    else
        QVERIFY2(out.startsWith(error), qPrintable(out));
    if (error == trKey("TK_NumberRand"))
        QVERIFY(out.contains(QStringLiteral("1.0-300.0")));
}

void TestThermalHealth::editorSavePackingAndModes()
{
    HealthBaseInfoWidget editor;
    editor.show();
    // View mode: no save or cancel; update and history wait for an archive.
    QVERIFY(!editor.isEditMode());
    QVERIFY(!editor.saveButton()->isVisible());
    QVERIFY(!editor.heightEdit()->isEnabled());
    // The slot is called directly because the button cannot be clicked here: no archive is loaded
    // yet, and the button waits for one. Editing starts all the same.
    editor.on_pushButtonUpdateRecords_clicked();
    QVERIFY(editor.isEditMode());
    QVERIFY(editor.saveButton()->isVisible());
    QVERIFY(editor.cancelButton()->isVisible());
    QVERIFY(!editor.historyButton()->isVisible());
    QVERIFY(!editor.updateButton()->isVisible());
    QVERIFY(editor.heightEdit()->isEnabled());
    // Viewing shows both eyes in one joined label such as 4.9/5.1, and editing swaps it for one
    // edit per eye, so the label and the edits must not be visible together.
    QVERIFY(editor.sightLeftEdit()->isVisible());
    QVERIFY(!editor.sightValue()->isVisible());

    editor.heightEdit()->setText(QStringLiteral("170.5"));
    editor.weightEdit()->setText(QStringLiteral("61"));
    editor.sightLeftEdit()->setText(QStringLiteral("4.8"));
    editor.sightRightEdit()->setText(QStringLiteral("5.0"));
    editor.importantIllnessEdit()->setText(QStringLiteral("Asthma"));
    editor.familyIllnessEdit()->setText(QString());
    // Packs what stands in the edits into an examination for person 9 without sending it. It does
    // not go through the checks of saving: the family illness left blank is packed as an empty
    // string.
    const ParlexHealthArchive h = editor.buildExamination(9);
    QCOMPARE(h.get_obj_id(), 9);
    QCOMPARE(h.get_height(), 170.5f);
    QCOMPARE(h.get_weight(), 61.0f);
    QCOMPARE(h.get_left_eyesight(), 4.8f);
    QCOMPARE(h.get_right_eyesight(), 5.0f);
    QCOMPARE(QString::fromStdString(h.get_past_medical()), QStringLiteral("Asthma"));
    QVERIFY(h.get_family_medical().empty());

    // Compact mode keeps history and update hidden whatever is shown.
    HealthBaseInfoWidget compact;
    compact.setCompactMode();
    compact.show();
    ParlexHealthArchiveInfo archive;
    archive.set_name("Ada");
    ParlexBodyExamInfo exam;
    exam.set_height(170);
    // The archive gets an examination so that there is a history to offer. That the button stays
    // hidden is then due to the compact mode and not to a lack of data.
    archive.set_body_examinations({exam});
    compact.setShowData(archive);
    QVERIFY(!compact.historyButton()->isVisible());
    QVERIFY(!compact.updateButton()->isVisible());
    compact.clearShowData();
    QVERIFY(!compact.historyButton()->isVisible());
    QVERIFY(!compact.updateButton()->isVisible());
    // Without examinations: no history, but a first one can be added.
    editor.setEditMode(false);
    archive.set_body_examinations({});
    editor.setShowData(archive);
    QVERIFY(!editor.historyButton()->isVisible());
    QVERIFY(editor.updateButton()->isVisible());
}

// Takes person 2 through a whole edit: load, save, read back from the platform, a refused save,
// cancel, and a corrected save. The steps build on each other, as the values read back are those
// that the refused save must leave alone.
void TestThermalHealth::editorAddsExaminationThatBecomesCurrent()
{
    HealthBaseInfoWidget editor;
    editor.show();
    editor.loadHealthArchive(2);
    QVERIFY(!editor.nameValue()->text().isEmpty());
    QVERIFY(!editor.classValue()->text().isEmpty());
    editor.on_pushButtonUpdateRecords_clicked();
    editor.heightEdit()->setText(QStringLiteral("181.5"));
    editor.weightEdit()->setText(QStringLiteral("77"));
    editor.sightLeftEdit()->setText(QStringLiteral("4.9"));
    editor.sightRightEdit()->setText(QStringLiteral("5.1"));
    // The angle brackets check that the text is stored and returned as typed and not taken for
    // markup.
    editor.importantIllnessEdit()->setText(QStringLiteral("<none>"));
    editor.familyIllnessEdit()->setText(QStringLiteral("Diabetes"));
    editor.on_pushButtonSave_clicked();
    QVERIFY(!editor.isEditMode());
    QCOMPARE(editor.sightValue()->text(), QStringLiteral("4.9/5.1"));
    QCOMPARE(editor.heightEdit()->text(), QStringLiteral("181.5"));

    // Read back: the new examination is the current one.
    editor.loadHealthArchive(2);
    QString picture;
    ParlexHealthArchiveInfo archive;
    editor.getCurrentArchive(picture, archive);
    QVERIFY(!archive.get_body_examinations().empty());
    // The newest examination stands first in the list, so the front one has to be the one just
    // saved, whatever examinations the person had before.
    const ParlexBodyExamInfo &current = archive.get_body_examinations().front();
    QCOMPARE(current.get_height(), 181.5f);
    QCOMPARE(current.get_weight(), 77.0f);
    QCOMPARE(QString::fromStdString(current.get_important_illnesses()), QStringLiteral("<none>"));
    QCOMPARE(editor.heightEdit()->text(), QStringLiteral("181.5"));
    QCOMPARE(editor.sightValue()->text(), QStringLiteral("4.9/5.1"));
    // The face picture arrives from the platform.
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The picture is fetched in the background. The check is repeated while events are
                // handled, until the path points into the local picture cache, and fails after 20
                // seconds.
                QString p;
                ParlexHealthArchiveInfo a;
                editor.getCurrentArchive(p, a);
                return p.startsWith(ZRPClientAIManager::getPicCacheDir());
            }(),
            20000);

    // An eyesight typed as a fraction is refused and nothing is sent: it stays as typed,
    // marked with the whole reason, and the other measurements keep theirs.
    editor.on_pushButtonUpdateRecords_clicked();
    // One wrong field has to stop the whole save. The editor stays in edit mode, and the valid
    // values next to it are neither cleared nor marked.
    editor.sightLeftEdit()->setText(QStringLiteral("4/8"));
    editor.on_pushButtonSave_clicked();
    QVERIFY(editor.isEditMode());
    QCOMPARE(editor.sightLeftEdit()->text(), QStringLiteral("4/8"));
    QVERIFY(editor.sightLeftEdit()->property("inputError").toBool());
    QCOMPARE(editor.sightLeftEdit()->toolTip(), trKey("TK_InvalidSightFormat"));
    QCOMPARE(editor.heightEdit()->text(), QStringLiteral("181.5"));
    QCOMPARE(editor.weightEdit()->text(), QStringLiteral("77"));
    QCOMPARE(editor.sightRightEdit()->text(), QStringLiteral("5.1"));
    QVERIFY(!editor.heightEdit()->property("inputError").toBool());
    // Typed values look typed, not like the dimmed hints of the view mode.
    QVERIFY(editor.heightEdit()->property("lineEditType").toString().isEmpty());
    // Cancelling goes back to the view mode, which dims the edits again and takes the error mark
    // off the refused eyesight.
    editor.doCancel();
    QCOMPARE(editor.heightEdit()->property("lineEditType").toString(),
             QStringLiteral("lineEditDisable"));
    QVERIFY(!editor.sightLeftEdit()->property("inputError").toBool());
    // Corrected, it is saved and no longer marked.
    editor.on_pushButtonUpdateRecords_clicked();
    editor.sightLeftEdit()->setText(QStringLiteral("4.8"));
    editor.on_pushButtonSave_clicked();
    QVERIFY(!editor.isEditMode());
    QVERIFY(!editor.sightLeftEdit()->property("inputError").toBool());
}

// ---- trend ----

void TestThermalHealth::weekPointsGapsAndClamping()
{
    // A fixed date keeps the expected keys constant: the week that ends on 21 March begins on 15
    // March, so index 0 is six days back and index 6 is today.
    const QDate today(2026, 3, 21);
    const std::vector<PersonTempRecord> records {
            reading(today.addDays(-6), 8, 36.5),  reading(today.addDays(-6), 14, 36.94),
            reading(today.addDays(-5), 9, 42.3), // drawn at the top, shown as read
            reading(today.addDays(-2), 9, 33.0), // low but measured: not a gap
            reading(today.addDays(-2), 10, 29.0), // below 30: ignored
            reading(today.addDays(-1), 9, 37.4),  reading(today.addDays(-9), 9, 39.0)};
    // The last argument is the unit, 0 for Celsius and 1 for Fahrenheit. The records stay in
    // Celsius in both calls, and the reading of nine days back lies outside the week and must not
    // appear.
    const QVector<TemperaturePoint> week =
            HealthChartViewWidget::buildWeekPoints(records, today, 0);
    QCOMPARE(week.size(), 7);
    QCOMPARE(week.first().key, QStringLiteral("03-15"));
    QCOMPARE(week.last().key, QStringLiteral("03-21"));
    QVERIFY(week[0].hasData);
    // The first day has 36.5 and 36.94. Its point comes from the second, rounded to one decimal:
    // 36.9.
    QCOMPARE(week[0].value, 36.9);
    // A point carries two numbers: value is where it is drawn, held to 35.0 to 41.0, and real is
    // what was measured. So 42.3 is drawn at 41.0 but can still be told as 42.3.
    QCOMPARE(week[1].value, 41.0);
    QCOMPARE(week[1].real, 42.3);
    QVERIFY(!week[2].hasData);
    // A day without readings also has the floor as its value, just like the measured 33.0 at index
    // 4. Only hasData tells a gap from a low reading, so code that uses the points has to ask it.
    QCOMPARE(week[2].value, 35.0);
    QVERIFY(week[4].hasData);
    QCOMPARE(week[4].value, 35.0);
    QCOMPARE(week[4].real, 33.0);
    QVERIFY(!week[6].hasData);
    // Days 1, 2 and 5, 6 with readings: two segments.
    const QVector<QVector<int>> segments = HealthChartViewWidget::buildSegments(week);
    // A segment is a run of neighbouring days with readings. Indexes 2, 3 and 6 are gaps, so the
    // line breaks there instead of being drawn along the floor.
    QCOMPARE(segments, (QVector<QVector<int>> {{0, 1}, {4, 5}}));
    // Fahrenheit: the floor, the clamp and the conversion.
    const QVector<TemperaturePoint> f = HealthChartViewWidget::buildWeekPoints(records, today, 1);
    // The floor is the converted one, 35 x 1.8 + 32 = 95. The ceiling is not: 41 °C would be
    // 105.8, but the Fahrenheit scale ends at the round 106.
    QCOMPARE(f[2].value, 95.0);
    QCOMPARE(f[1].value, 106.0);
    // The measured 42.3 °C becomes 108.14 °F, above the ceiling and not clamped. The comparison
    // leaves a tolerance because the conversion is done in floating point.
    QVERIFY(qAbs(f[1].real - (42.3 * 1.8 + 32)) < 1e-9);
    // No readings: seven labelled days, all gaps.
    const QVector<TemperaturePoint> empty = HealthChartViewWidget::buildWeekPoints({}, today, 0);
    QCOMPARE(empty.size(), 7);
    QVERIFY(HealthChartViewWidget::buildSegments(empty).isEmpty());
}

// Checks one day in hours: 24 points, one for each hour, and the labels made from their keys.
void TestThermalHealth::dayPointsAndLabels()
{
    const QDate today(2026, 3, 21);
    const std::vector<PersonTempRecord> records {
            reading(today.addDays(-3), 7, 36.6), reading(today.addDays(-3), 7, 36.8),
            reading(today.addDays(-3), 19, 37.0), reading(today.addDays(-2), 7, 39.0)};
    // The 3 stands for 18 March, which is three days before today and also index 3 of the week
    // that begins on 15 March.
    const QVector<TemperaturePoint> day =
            HealthChartViewWidget::buildDayPoints(records, 3, today, 0);
    QCOMPARE(day.size(), 24);
    // An hour's key is its date and hour joined by a hash. The label drops the date and adds
    // minutes, 03-18#07 becoming 07:00, while the keys of a week serve as labels unchanged.
    QCOMPARE(day[0].key, QStringLiteral("03-18#00"));
    // Two readings fall into this hour, 36.6 and 36.8, and the point shows 36.8. The 39.0 taken at
    // the same hour of the next day must not get in.
    QCOMPARE(day[7].value, 36.8);
    QCOMPARE(day[19].value, 37.0);
    QVERIFY(!day[8].hasData);
    const QStringList labels = HealthChartViewWidget::buildAxisLabels(day);
    QCOMPARE(labels.first(), QStringLiteral("00:00"));
    QCOMPARE(labels[7], QStringLiteral("07:00"));
    QCOMPARE(labels.last(), QStringLiteral("23:00"));
    QCOMPARE(HealthChartViewWidget::buildAxisLabels(
                     HealthChartViewWidget::buildWeekPoints({}, today, 0))
                     .first(),
             QStringLiteral("03-15"));
}

// Values on both sides of the upper limit of 37.3 °C, which itself still counts as normal.
void TestThermalHealth::normalRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("normal");
    QTest::newRow("37.3 C") << 37.3 << 0 << true;
    QTest::newRow("37.4 C") << 37.4 << 0 << false;
    // The value comes in the unit shown but the limit stays in Celsius. 37.3 °C is 99.14 °F, so
    // 99.1 is within it and 99.2 above.
    QTest::newRow("99.1 F") << 99.1 << 1 << true;
    QTest::newRow("99.2 F") << 99.2 << 1 << false;
    // There is no lower limit: a low reading is not marked as abnormal.
    QTest::newRow("low is normal") << 33.0 << 0 << true;
}

void TestThermalHealth::normalRange()
{
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(bool, normal);
    QCOMPARE(HealthChartViewWidget::isWithinNormalTemp(value, 37.3f, unit), normal);
}

void TestThermalHealth::wheelDayIndexAndClear()
{
    // The arguments are the position and the width. With a width of 0 or 6 the seven days get less
    // than a pixel each, so there is no day to point at, and the result is -1.
    QCOMPARE(HealthChartViewWidget::wheelDayIndex(10, 0), -1);
    QCOMPARE(HealthChartViewWidget::wheelDayIndex(3, 6), -1);
    QCOMPARE(HealthChartViewWidget::wheelDayIndex(0, 700), 0);
    // At a width of 700 each day is 100 wide, so position 350 lies in the fourth, index 3.
    QCOMPARE(HealthChartViewWidget::wheelDayIndex(350, 700), 3);
    QCOMPARE(HealthChartViewWidget::wheelDayIndex(699, 700), 6);
    // The right edge itself would work out as an eighth day, 703 / 100 = 7 in whole numbers, so
    // the result is held at the last index, 6.
    QCOMPARE(HealthChartViewWidget::wheelDayIndex(703, 703), 6);

    HealthChartViewWidget chart;
    chart.resize(900, 350);
    chart.show();
    // Before any parameter read the normal range has its default.
    QCOMPARE(chart.normalUpper(), HealthChartViewWidget::kDefaultNormalUpper);
    chart.loadPersonTemperature(1);
    QVERIFY(!chart.records().empty());
    QVERIFY(chart.isWeekMode());
    // Index 6 is the last day of the week, today. Opening it replaces the seven daily points with
    // 24 hourly ones.
    chart.openDay(6);
    QVERIFY(!chart.isWeekMode());
    QCOMPARE(chart.points().size(), 24);
    // Clearing forgets the readings: a later day view is empty too.
    chart.clearChart();
    QVERIFY(chart.records().empty());
    QVERIFY(chart.isWeekMode());
    chart.openDay(6);
    QVERIFY(HealthChartViewWidget::buildSegments(chart.points()).isEmpty());
    // A failed load does not leave the previous person's trend.
    chart.loadPersonTemperature(1);
    QVERIFY(!chart.records().empty());
    // Person 1's readings are loaded at this point, so a chart that kept its old data on an error
    // would show them under person 5.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetPersonTempRequestMessage"), -3, 0, false, 1));
    chart.loadPersonTemperature(5);
    QVERIFY(chart.records().empty());
    QVERIFY(HealthChartViewWidget::buildSegments(chart.points()).isEmpty());
    QVERIFY(m_pd.clearFaults());
    // The picture for the sheet.
    const QString picture = chart.saveChartPicture();
    QVERIFY(!picture.isEmpty());
    QVERIFY(QImage(picture).width() > 0);
}

// ---- dynamics ----

void TestThermalHealth::dynamicsCardsCapDateAndReason()
{
    ParlexOvertempDiagnosisInfo record;
    record.set_time("2020-04-15 10:30:00");
    record.set_illness_reason(0);
    record.set_body_temperature(37.26);
    // The handler's name is encrypted in the record, so it has to be decrypted on the way into the
    // card to read "operator" again.
    record.set_handler(ZRP_TransEncrypt("operator"));
    HealthDynamicInfo info =
            HealthDynamicWidget::dynamicInfoOf(record, QStringLiteral("/no/such.png"));
    QCOMPARE(info.date, QStringLiteral("04-15"));
    QCOMPARE(info.illnessReason, trKey("TK_CommonCold"));
    QCOMPARE(info.handler, QStringLiteral("operator"));
    record.set_illness_reason(3);
    QCOMPARE(HealthDynamicWidget::dynamicInfoOf(record, QString()).illnessReason,
             trKey("TK_Influenza"));

    HealthDynamicPic card(info);
    // The card rounds 37.26 to one decimal, while the dialog it opens shows the value in full.
    QCOMPARE(card.temperatureValue()->text(), QStringLiteral("37.3"));
    card.on_pushButtonNext_clicked();
    QCOMPARE(card.dialog()->temperatureValue()->text(), QStringLiteral("37.26"));
    // A picture that does not load shows the no-data picture.
    QVERIFY(!card.dialog()->pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    card.dialog()->on_pushButtonOk_clicked();
    QVERIFY(!card.dialog()->isVisible());
    // The card always shows one decimal and the dialog drops a zero it does not need, so the same
    // 38 degrees read 38.0 and 38.
    QCOMPARE(HealthDynamicInfo::cardTemperature(38.0f), QStringLiteral("38.0"));
    QCOMPARE(HealthDynamicInfo::dialogTemperature(38.0f), QStringLiteral("38"));

    HealthDynamicWidget list;
    // Five cards more than the list holds. New cards go in at the top and the oldest fall off the
    // bottom, so of cards 0 to 54 the numbers 54 down to 5 remain.
    for (int i = 0; i < 55; ++i) {
        info.date = QStringLiteral("card %1").arg(i);
        list.addDynamicItem(info);
    }
    QCOMPARE(list.listWidget()->count(), HealthDynamicWidget::kMaxCards);
    auto *top = qobject_cast<HealthDynamicPic *>(
            list.listWidget()->itemWidget(list.listWidget()->item(0)));
    QVERIFY(top);
    QCOMPARE(top->info().date, QStringLiteral("card 54"));
    auto *bottom = qobject_cast<HealthDynamicPic *>(list.listWidget()->itemWidget(
            list.listWidget()->item(HealthDynamicWidget::kMaxCards - 1)));
    QCOMPARE(bottom->info().date, QStringLiteral("card 5"));
}

// Plays the transfer queue by sending its events to the list by hand, so that the late and the
// unfinished download come at an exact moment and without a real transfer. A card is made only
// when an event's task is tracked, its generation is the present one and the transfer has ended.
void TestThermalHealth::staleDownloadsAddNothing()
{
    HealthDynamicWidget list;
    ParlexOvertempDiagnosisInfo record;
    record.set_time("2026-02-03 10:00:00");
    record.set_picture_url("/no/such/picture.png");
    // Taken before the clear, so that the event for task 902 can carry the number under which its
    // download was started.
    const int generation = list.loadGeneration();
    list.trackDownload(901, record);
    list.trackDownload(902, record);
    // A failed download still makes a card, with the failed picture.
    FileTransStateEvent failed(0, 901, 1, 1, false, -1, generation, nullptr);
    // sendEvent delivers the event before it returns, so the card can be counted on the next line
    // and the event may live on the stack.
    QCoreApplication::sendEvent(&list, &failed);
    QCOMPARE(list.listWidget()->count(), 1);
    auto *card = qobject_cast<HealthDynamicPic *>(
            list.listWidget()->itemWidget(list.listWidget()->item(0)));
    QCOMPARE(card->info().picturePath, QLatin1String(HealthArchiveText::kFailedPicture));
    // A clear (another person chosen) makes the pending download stale.
    list.clearDynamics();
    // This download succeeded, so its old generation is what must keep the card out. Otherwise a
    // picture of the previous person would turn up in the list of the next one.
    FileTransStateEvent late(0, 902, 1, 1, true, 100, generation, nullptr);
    QCoreApplication::sendEvent(&list, &late);
    QCOMPARE(list.listWidget()->count(), 0);
    QCOMPARE(list.pendingDownloads(), 0);
    // Progress of a current download adds nothing until it finishes.
    list.trackDownload(903, record);
    // Neither success nor failure: at 40 percent the download stays tracked, so that the finishing
    // event for the same task can still make the card.
    FileTransStateEvent progress(0, 903, 1, 1, false, 40, list.loadGeneration(), nullptr);
    QCoreApplication::sendEvent(&list, &progress);
    QCOMPARE(list.listWidget()->count(), 0);
    FileTransStateEvent done(0, 903, 1, 1, true, 100, list.loadGeneration(), nullptr);
    QCoreApplication::sendEvent(&list, &done);
    QCOMPARE(list.listWidget()->count(), 1);
}

// Loads the processed events of person 1 with their real pictures, then person 2, who has none, to
// see that the first person's cards go.
void TestThermalHealth::dynamicsLoadFromPlatform()
{
    ZRPClientAIManager::instance()->initIAUServerHandles();
    HealthDynamicWidget list;
    list.resize(400, 600);
    list.show();
    list.loadDynamics(1); // the seeded person 1 has processed over-temperature events
    QVERIFY(!list.records().empty());
    // The records are there when loadDynamics returns, but a card is added only once its picture
    // has come, so the count is polled until the two agree.
    QTRY_COMPARE_WITH_TIMEOUT(list.listWidget()->count(), int(list.records().size()), 20000);
    auto *card = qobject_cast<HealthDynamicPic *>(
            list.listWidget()->itemWidget(list.listWidget()->item(0)));
    QCOMPARE(card->info().handler, QStringLiteral("admin"));
    QVERIFY2(card->info().picturePath.startsWith(ZRPClientAIManager::getPicCacheDir()),
             qPrintable(card->info().picturePath));
    list.loadDynamics(2); // none
    QVERIFY(list.records().empty());
    QCOMPARE(list.listWidget()->count(), 0);
}

// ---- history ----

void TestThermalHealth::historyRowsAndFailedSecondLoad()
{
    ParlexHealthArchiveInfo archive;
    ParlexBodyExamInfo a;
    a.set_examination_time("2026-01-02 10:00:00");
    a.set_height(172.5f);
    a.set_weight(60.0f);
    a.set_left_eyesight(5.0f);
    a.set_right_eyesight(4.8f);
    a.set_important_illnesses("Asthma");
    ParlexBodyExamInfo b = a;
    b.set_height(170.0f);
    // The same examination stands first and last with a different one between them, so rows that
    // were merged or sorted would show.
    archive.set_body_examinations({a, b, a});
    const QList<KtTableDataList> rows = HealthHistoryWidget::buildRows(archive);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[2][0].m_strText, QStringLiteral("3"));
    // Height and weight lose a decimal they do not need, 172.5cm but 60kg, while an eyesight
    // always keeps one, 5.0/4.8.
    QCOMPARE(rows[0][2].m_strText, QStringLiteral("172.5cm"));
    QCOMPARE(rows[0][3].m_strText, QStringLiteral("60kg"));
    QCOMPARE(rows[0][4].m_strText, QStringLiteral("5.0/4.8"));
    QCOMPARE(rows[1][2].m_strText, QStringLiteral("170cm"));
    QCOMPARE(rows[0].size(), 7);
    // Values without a text of their own, such as 0 and 3, show as unknown and not as an empty
    // cell.
    QCOMPARE(HealthArchiveText::genderText(0), trKey("TK_Unknown"));
    QCOMPARE(HealthArchiveText::genderText(3), trKey("TK_Unknown"));
    QCOMPARE(HealthArchiveText::genderText(2), trKey("TK_female"));

    HealthHistoryWidget dialog;
    dialog.loadHistory(1);
    QVERIFY(!dialog.nameValue()->text().isEmpty());
    QVERIFY(dialog.table()->rowCount() >= 1);
    // The dialog still shows person 1 when the query for person 3 fails. It has to end up empty,
    // or person 1's history would be read as person 3's.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetHealthArchiveRequestMessage"), -3, 0, false, 1));
    dialog.loadHistory(3);
    QVERIFY(dialog.nameValue()->text().isEmpty());
    QVERIFY(dialog.genderValue()->text().isEmpty());
    QCOMPARE(dialog.table()->rowCount(), 0);
    QVERIFY(m_pd.clearFaults());
}

// ---- search and export ----

void TestThermalHealth::requestPacking_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("wantPage");
    QTest::addColumn<int>("wantSize");
    QTest::addColumn<QString>("wantFrom");
    QTest::addColumn<QString>("wantTo");
    // Page 0 is raised to 1 and size 5 to 10. The time field holds both ends of the span, split at
    // the tilde.
    QTest::newRow("clamped") << 0 << 5 << "2026-01-01 00:00:00~2026-01-02 00:00:00"
                             << "" << 1 << 10 << "2026-01-01 00:00:00"
                             << "2026-01-02 00:00:00";
    // With no time text both ends stay empty, which means no time filter. The size of 50 is passed
    // on as it is.
    QTest::newRow("negative page") << -4 << 50 << ""
                                   << "Ada" << 1 << 50 << ""
                                   << "";
    // Anything but two parts is no span. Neither end is filled then, not even from the first two
    // parts.
    QTest::newRow("three parts, no time") << 3 << 20 << "a~b~c"
                                          << "" << 3 << 20 << ""
                                          << "";
}

void TestThermalHealth::requestPacking()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(QString, time);
    QFETCH(QString, name);
    QFETCH(int, wantPage);
    QFETCH(int, wantSize);
    QFETCH(QString, wantFrom);
    QFETCH(QString, wantTo);
    const ParlexGetHealthArchiveRequestMessage r =
            HealthSearchWidget::packRequest(page, size, 1, false, 7, time, name, QString());
    QCOMPARE(r.page_number, wantPage);
    QCOMPARE(r.page_size, wantSize);
    QCOMPARE(QString::fromStdString(r.search_time), wantFrom);
    QCOMPARE(QString::fromStdString(r.search_time_end), wantTo);
    QCOMPARE(QString::fromStdString(r.name), name);
    QVERIFY(r.certificate_no.empty());
    QCOMPARE(r.list_pa_group_id, std::vector<int> {1});
    QCOMPARE(r.exam_scope_flag, 1);
    QCOMPARE(r.user_id, 7);

    // A page that never filled its group combo asks for the root group.
    HealthSearchWidget page0;
    // An empty group list would leave open where to search, so one group is always sent, even
    // before the combo has any entry.
    QCOMPARE(page0.buildRequest(1, 20).list_pa_group_id.size(), size_t(1));
}

void TestThermalHealth::pageLoop_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("requests");
    // 120 rows in pages of 50 come as 50, 50 and 20, so three requests.
    QTest::newRow("120/50") << 120 << 50 << 3;
    // The first page is full but already reaches the total, so no second, empty page is asked for.
    QTest::newRow("50/50") << 50 << 50 << 1;
    QTest::newRow("120/20") << 120 << 20 << 6;
    // The total is known only from an answer, so even an empty result costs one request.
    QTest::newRow("0") << 0 << 20 << 1;
}

void TestThermalHealth::pageLoop()
{
    QFETCH(int, total);
    QFETCH(int, pageSize);
    QFETCH(int, requests);
    QList<int> pages;
    std::vector<ParlexHealthArchiveInfo> all;
    // The loop knows nothing of the platform: the callback gets the page number, counted from 1,
    // appends that page's rows and reports the total, from which the loop sees when to stop.
    QVERIFY(HealthSearchWidget::collectAllPages(
            pageSize,
            [&](int page, std::vector<ParlexHealthArchiveInfo> &out, int &count) {
                pages << page;
                count = total;
                // For page 3 of 120 rows in pages of 50 this gives rows 100 to 119. The upper
                // bound cuts the last page at the total.
                for (int i = (page - 1) * pageSize; i < qMin(total, page * pageSize); ++i) {
                    ParlexHealthArchiveInfo a;
                    a.set_person_id(i);
                    out.push_back(a);
                }
                return true;
            },
            all));
    QCOMPARE(pages.size(), requests);
    // The count and the last number agree, so the pages ran from 1 upwards with none asked for
    // twice.
    QCOMPARE(pages.last(), requests);
    QCOMPARE(int(all.size()), total);
    // A failing page drops what was collected.
    QVERIFY(!HealthSearchWidget::collectAllPages(
            10,
            [](int page, std::vector<ParlexHealthArchiveInfo> &out, int &count) {
                // Page 1 brings ten rows and page 2 fails. The result still holds the rows of the
                // run above, and these must go as well, so that a failure never leaves part of a
                // list to be exported.
                count = 100;
                out.resize(10);
                return page < 2;
            },
            all));
    QVERIFY(all.empty());
}

// Checks the rows built from archives alone, then the page against the platform: the first search,
// the export of all matches, a search by name, and the sub-group box.
void TestThermalHealth::searchRowsAndExport()
{
    // Rows: temperature as coloured rich text, empty without a measurement or examination.
    ParlexHealthArchiveInfo hot;
    hot.set_person_id(5);
    hot.set_name("Hot");
    hot.set_body_temperature(38.25f);
    hot.set_temperature_state(1);
    ParlexBodyExamInfo exam;
    exam.set_height(170.0f);
    exam.set_weight(60.5f);
    exam.set_left_eyesight(1.0f);
    exam.set_right_eyesight(0.8f);
    hot.set_body_examinations({exam});
    ParlexHealthArchiveInfo cold;
    // Zero stands for no measurement, so the cell stays empty instead of showing 0.0.
    cold.set_body_temperature(0.0f);
    const QList<KtTableDataList> rows = HealthSearchWidget::buildRows({hot, cold}, {});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].size(), 11);
    QCOMPARE(rows[0][0].m_strText, QStringLiteral("1"));
    // The first cell shows the running number but carries the person's id, so that a row leads
    // back to its person whatever its place in the table.
    QCOMPARE(rows[0][0].m_strDataId, QStringLiteral("5"));
    QVERIFY(rows[0][4].m_strText.isEmpty());
    QVERIFY(rows[0][4].m_strLabelText.contains(QStringLiteral("38.2")));
    // The colour follows the archive's temperature state, here 1, and is not worked out from the
    // degrees.
    QVERIFY(rows[0][4].m_strLabelText.contains(AppTranslationHelper::getTempStateColor(1).name()));
    QCOMPARE(rows[0][6].m_strText, QStringLiteral("170cm"));
    QCOMPARE(rows[0][8].m_strText, QStringLiteral("1.0/0.8"));
    QVERIFY(rows[1][4].m_strLabelText.isEmpty());
    // Columns 6 to 10 hold the examination's values, and this archive has no examination. They are
    // empty, without units or zeros.
    for (int c = 6; c <= 10; ++c)
        QVERIFY(rows[1][c].m_strText.isEmpty());

    // The search page against the platform: its first search (the page's tab shown) finds
    // every archive of the root and its sub-groups, as the other archive pages do.
    HealthSearchWidget page;
    page.show();
    QVERIFY(page.subGroupBox()->isChecked());
    page.timeEdit()->clear(); // no time filter
    page.refreshSearch();
    // Showing the page has not searched by itself; this one search comes from refreshSearch.
    QCOMPARE(page.searchesDone(), 1);
    // The table holds one page of the result, so it may show fewer than the 24 matches. The export
    // below has to fetch the rest and write all 24.
    QCOMPARE(page.table()->rowCount(), qMin(24, page.pageTool()->getPageSize()));
    const QString file = m_tmp.filePath(QStringLiteral("health.xlsx"));
    QVERIFY(page.exportTo(file));
    QVariantList header;
    const QList<QVariantList> read = ExcelHelper::instance()->getExcelList(file, header);
    // One column fewer than the table's eleven: the running number is left out and the name comes
    // first.
    QCOMPARE(header.size(), 10);
    QCOMPARE(header.first().toString(), trKey("TK_Name"));
    QCOMPARE(read.size(), 24);
    // A nested search replaces the first: the one started last fills the table.
    page.nameEdit()->setText(QStringLiteral("Ada"));
    page.on_pushButtonSearch_clicked();
    QVERIFY(page.table()->rowCount() >= 1);
    QVERIFY(page.table()->rowCount() < 20);
    // Without its sub-groups the root holds no archive of its own: unchecked, it searches at
    // once and finds none.
    page.nameEdit()->clear();
    // Counted just before the box changes, so that exactly one more search shows that the box
    // itself started it.
    const int searches = page.searchesDone();
    page.subGroupBox()->setChecked(false);
    QCOMPARE(page.searchesDone(), searches + 1);
    QCOMPARE(page.table()->rowCount(), 0);
}

// Three exports onto an existing file, each failing for its own reason: the query, the writing,
// and no match. Each must leave the old file as it was, so nothing may touch it before the new
// workbook is complete.
void TestThermalHealth::failedExportKeepsOldFile()
{
    const QString file = m_tmp.filePath(QStringLiteral("old.xlsx"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    HealthSearchWidget page;
    page.timeEdit()->clear();
    // The very first page fails here, before there is anything to write.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetHealthArchiveRequestMessage"), -3, 0, false, 1));
    QVERIFY(!page.exportTo(file));
    QVERIFY(m_pd.clearFaults());
    QFile old(file);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old content"));
    // A workbook that cannot be written (a value longer than a cell holds) keeps the file.
    ParlexHealthArchive exam;
    exam.set_obj_id(3);
    exam.set_height(170.0f);
    exam.set_weight(60.0f);
    exam.set_left_eyesight(5.0f);
    exam.set_right_eyesight(5.0f);
    // Ten characters over what a cell holds. It is sent straight to the platform, so the query
    // succeeds and the export fails later, at the writing.
    exam.set_past_medical(std::string(size_t(ExcelHelper::kMaxCellText) + 10, 'x'));
    ParlexAddHealthArchiveRequestMessage add;
    add.setHealthArchiveInfo(exam);
    ParlexAddHealthArchiveResponseMessage added;
    QVERIFY(ZRPClientHealthRecords::instance()->sendRequest(add, added));
    // Narrows the export to the archive that has just got the long text.
    page.numberEdit()->setText(QStringLiteral("E000003"));
    QVERIFY(!page.exportTo(file));
    QFile again(file);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("old content"));
    page.numberEdit()->clear();
    // No match at all: "no data" and the file stays.
    page.nameEdit()->setText(QStringLiteral("nobody-is-called-this"));
    QVERIFY(!page.exportTo(file));
    // "old content" is 11 bytes, so the size shows that the file was neither emptied nor replaced.
    QCOMPARE(QFileInfo(file).size(), qint64(11));
}

// ---- sheet ----

void TestThermalHealth::sheetEscapesEveryValue()
{
    ParlexHealthArchiveInfo a;
    // Name and illness hold markup on purpose. In the sheet they have to appear as the characters
    // typed; unescaped, they would be taken as tags and an image and change the page.
    a.set_name("<b>Eve</b><img src=\"/etc/passwd\">");
    a.set_gender(3);
    a.set_birthday("1990-05-01 00:00:00");
    a.set_id_card_number("A&B");
    a.set_creation_time("2026-01-02 03:04:05");
    ParlexBodyExamInfo exam;
    exam.set_height(170.0f);
    exam.set_weight(60.5f);
    exam.set_left_eyesight(5.0f);
    exam.set_right_eyesight(4.8f);
    exam.set_important_illnesses("<script>x</script>");
    a.set_body_examinations({exam});
    const QString html = HealthSearchMoreInfoDlg::buildArchiveHtml(a, QStringLiteral("/tmp/f.png"),
                                                                   QStringLiteral("/tmp/c.png"));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<body>")));
    QVERIFY(!html.contains(QStringLiteral("<b>Eve")));
    // The quote is escaped too, not just the angle brackets, so a value cannot end an attribute.
    QVERIFY(!html.contains(QStringLiteral("/etc/passwd\">")));
    QVERIFY(html.contains(QStringLiteral(
            "<td>&lt;b&gt;Eve&lt;/b&gt;&lt;img src=&quot;/etc/passwd&quot;&gt;</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>A&amp;B</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>&lt;script&gt;x&lt;/script&gt;</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>%1</td>").arg(trKey("TK_Unknown"))));
    // The stored times are cut to the day, for the birthday and for the creation of the archive
    // alike.
    QVERIFY(html.contains(QStringLiteral("<td>1990-05-01</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>2026-01-02</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>170cm</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>60.5kg</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>5.0/4.8</td>")));
    QVERIFY(html.contains(QStringLiteral("<img src=\"/tmp/c.png\" width=700 height=320>")));
    // Without examinations: the labels stay, the values are empty; without a chart picture
    // there is no chart.
    a.set_body_examinations({});
    const QString bare =
            HealthSearchMoreInfoDlg::buildArchiveHtml(a, QStringLiteral("/tmp/f.png"), QString());
    // The row stays with an empty value, and the unit goes with the value, so the sheet keeps its
    // layout and shows no lone "cm".
    QVERIFY(bare.contains(QStringLiteral("<td>%1:</td><td></td>").arg(trKey("TK_Height"))));
    QVERIFY(!bare.contains(QStringLiteral("cm</td>")));
    QVERIFY(bare.contains(trKey("TK_FamilyIllness")));
    QVERIFY(!bare.contains(QStringLiteral("width=700 height=320")));
}

void TestThermalHealth::sheetPdfWritten()
{
    // The ending is added when the name has none. A name that already has one is kept, even if it
    // is not .pdf.
    QCOMPARE(HealthSearchMoreInfoDlg::pdfFileName(QStringLiteral("/x/sheet")),
             QStringLiteral("/x/sheet.pdf"));
    QCOMPARE(HealthSearchMoreInfoDlg::pdfFileName(QStringLiteral("/x/sheet.txt")),
             QStringLiteral("/x/sheet.txt"));
    ParlexHealthArchiveInfo a;
    a.set_name("Ada");
    const QString pdf = m_tmp.filePath(QStringLiteral("sheet.pdf"));
    {
        // Written and closed before the export, so that writePdf meets an existing file and has to
        // replace its content.
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("stale");
    }
    QVERIFY(HealthSearchMoreInfoDlg::writePdf(
            HealthSearchMoreInfoDlg::buildArchiveHtml(a, QString(), QString()), pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF begins with these five characters, so the check fails if the old text is still there
    // or HTML was written.
    QVERIFY(file.read(5) == "%PDF-");

    // The dialog loads the person's archive and trend.
    HealthSearchMoreInfoDlg dialog;
    dialog.showArchive(1);
    QString face;
    ParlexHealthArchiveInfo shown;
    dialog.baseInfo()->getCurrentArchive(face, shown);
    QCOMPARE(shown.get_person_id(), 1);
    QVERIFY(!dialog.chartView()->records().empty());
    // The dialog embeds the same archive panel as the records page, but it is for reading and
    // printing: the history button stays hidden even though person 1 has examinations.
    QVERIFY(!dialog.baseInfo()->historyButton()->isVisible());
}

// ---- records page ----

void TestThermalHealth::personPaging_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("requests");
    // The persons come in pages of 100: 100, 100 and 50, so three requests.
    QTest::newRow("250") << true << 250 << 3;
    QTest::newRow("100") << true << 100 << 1;
    // Without a group there is nobody to ask for, so no request is sent at all, whatever the total
    // would be.
    QTest::newRow("0 groups") << false << 250 << 0;
}

void TestThermalHealth::personPaging()
{
    QFETCH(bool, groups);
    QFETCH(int, total);
    QFETCH(int, requests);
    QList<int> pages;
    std::vector<ParlexPerson> persons;
    const int sent = HealthRecordsWidget::loadAllPersons(
            groups,
            [&](int page, std::vector<ParlexPerson> &out, int &count) {
                pages << page;
                count = total;
                // Page 3 of 250 gets 250 - 200 = 50 rows. The lower bound matters for a page past
                // the end: a negative count turned into size_t would ask for an enormous vector.
                out.resize(size_t(qMax(0, qMin(100, total - (page - 1) * 100))));
                return true;
            },
            persons);
    QCOMPARE(sent, requests);
    QCOMPARE(pages.size(), requests);
    QCOMPARE(int(persons.size()), groups ? total : 0);
}

// Clicks through the tree and counts the loads: a second click on the same person loads nothing,
// while going to a group empties the panels and forgets the person.
void TestThermalHealth::recordsPageClickDedupe()
{
    HealthRecordsWidget page;
    page.resize(1500, 900);
    page.show();
    // The tree is filled once, after the first show.
    QVector<Node> nodes;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Emptied on each try, so that the test looks at the tree as it is now and not at
                // nodes gathered in earlier tries.
                nodes.clear();
                page.treeView()->getAllItemData(nodes);
                return std::any_of(nodes.cbegin(), nodes.cend(),
                                   [](const Node &n) { return n.type == Node::KindMember; });
            }(),
            20000);
    QCOMPARE(page.personLoads(), 0); // the root group is current, the panels empty
    Node person;
    Node other;
    Node group;
    // Takes the first two persons and group 2 from the tree. An id of 0 means not found yet, which
    // the checks after the loop rely on too.
    for (const Node &n : nodes) {
        if (n.type == Node::KindMember && person.id == 0)
            person = n;
        else if (n.type == Node::KindMember && other.id == 0)
            other = n;
        else if (n.type == Node::KindGroup && n.id == 2)
            group = n;
    }
    QVERIFY(person.id > 0);
    QVERIFY(other.id > 0);
    QVERIFY(group.id == 2);
    page.treeItemClicked(person);
    page.treeItemClicked(person);
    QCOMPARE(page.personLoads(), 1);
    QVERIFY(!page.baseInfo()->nameValue()->text().isEmpty());
    page.treeItemClicked(other);
    QCOMPARE(page.personLoads(), 2);
    page.treeItemClicked(group);
    QVERIFY(page.baseInfo()->nameValue()->text().isEmpty());
    QVERIFY(page.chart()->records().empty());
    QCOMPARE(page.dynamics()->listWidget()->count(), 0);
    // The same person as before the group is clicked, yet it loads again: the group in between
    // emptied the panels, so skipping the load would leave them blank.
    page.treeItemClicked(group);
    page.treeItemClicked(other);
    QCOMPARE(page.personLoads(), 3);
    // The search tab searches again when it becomes current.
    const int before = page.search()->searchesDone();
    page.tabWidget()->setCurrentIndex(1);
    QCOMPARE(page.search()->searchesDone(), before + 1);
    page.tabWidget()->setCurrentIndex(0);
    // Leaving the search tab must not search, so the count is the same as after entering it.
    QCOMPARE(page.search()->searchesDone(), before + 1);
}

// ---- over-temperature reasons ----

void TestThermalHealth::reasonEditorLoadsAddsAndDeletes()
{
    QWidget host;
    // The host is declared first so that the editor is destroyed before it. The other way round,
    // the host would delete the editor as its child although it lives on the stack.
    AddOverTmpReason editor(&host);
    editor.getOverTmpReasonType();
    // The seeded reasons are named; a name that is a key shows translated.
    QVERIFY(editor.reasons().size() >= 3);
    // The reason list keeps the name as stored, here a key, and only the tab shows its
    // translation.
    QCOMPARE(QString::fromStdString(editor.reasons().front().second), QStringLiteral("TK_Fever"));
    // One tab for each reason and one more at the end, which belongs to no reason and has its own
    // mode, 2.
    QCOMPARE(editor.tabs().size(), int(editor.reasons().size()) + 1);
    QCOMPARE(editor.tabs().first()->tabText(), trKey("TK_Fever"));
    QCOMPARE(editor.tabs().last()->tabMode(), 2);

    QSignalSpy changed(ZrpClient::instance(), &ZrpClient::signalOverTmpReasonChanged);
    editor.slotAddType(QStringLiteral("Hot bath"));
    QCOMPARE(changed.count(), 1);
    // The platform gives the new reason its id. The reason is appended, so the last entry is the
    // one to look up here and to delete below.
    const int added = editor.reasons().back().first;
    QCOMPARE(QString::fromStdString(editor.reasons().back().second), QStringLiteral("Hot bath"));
    QVERIFY(ZrpClient::instance()->getOverTempReasonById(added));

    // A reason a processed alarm gives stays, told as "in use".
    const int used = editor.reasons().at(1).first;
    // Settles alarm 1 with this reason, so that the platform has a record which refers to it and
    // has to refuse its deletion.
    ParlexProcessOverTemperatureAlarm alarm;
    alarm.set_alarm_id(1);
    alarm.set_confirmation(1);
    alarm.set_temperature(37.9);
    alarm.set_reason_type(used);
    QVERIFY(ZRPClientAIManager::instance()->setOverTemperatureAlarm({alarm}));
    const size_t before = editor.reasons().size();
    editor.slotDeleteType(used);
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), AddOverTmpReason::kReasonInUse);
    QCOMPARE(editor.lastTip(), trKey("TK_OverReasonTypeUsing"));
    QCOMPARE(editor.reasons().size(), before);
    // Any other refusal tells the platform's error, not "in use".
    QVERIFY(m_pd.fault(QStringLiteral("ParlexDeleteOverTemperatureReasonRequestMessage"), -3, 0,
                       false, 1));
    // The same call as the successful one further down. It fails here just because of the fault,
    // so the reason must still be there to be deleted afterwards.
    editor.slotDeleteType(added);
    QVERIFY(m_pd.clearFaults());
    QVERIFY(editor.lastTip() != trKey("TK_OverReasonTypeUsing"));
    QCOMPARE(editor.lastTip(), ZRPClientAIManager::instance()->getErrorString());
    QCOMPARE(AddOverTmpReason::deleteFailureText(-3, QStringLiteral("e")), QStringLiteral("e"));
    // A reason nobody gives goes, from the platform and the client's table.
    editor.slotDeleteType(added);
    // One signal for the addition and one for this deletion. The two refused deletions have sent
    // none.
    QCOMPARE(changed.count(), 2);
    // The earlier count included "Hot bath", so one fewer means that this reason is gone and the
    // seeded ones are still there.
    QCOMPARE(editor.reasons().size(), before - 1);
    QVERIFY(!ZrpClient::instance()->getOverTempReasonById(added));
}

// ---- thermal snapshot of an alarm ----

namespace {

ST_MSGThermalSnapInfo snapAt(const char *time, const char *picture, const char *area)
{
    ST_MSGThermalSnapInfo s;
    s.snapshot_time = time;
    s.picture_url = picture;
    s.area_picture_url = area;
    return s;
}

// Returns the channel uid of the first device of type 13 that has a channel, or an empty string if
// there is none. A device without channels is passed over.
QString firstThermalChannel()
{
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices()) {
        if (d.get_device_type_id() != 13)
            continue;
        std::vector<ParlexChannel> channels;
        ZrpClient::instance()->getChannelsOfDevice(d.get_id(), channels);
        if (!channels.empty())
            return QString::fromStdString(channels.front().get_channel_uid());
    }
    return QString();
}

// Asks for one channel's snapshots from the given number of days back until now. The span ends a
// minute ahead, so that a snapshot stamped at this very moment is still inside it.
ParlexGetThermalSnapRequestMessage snapRequest(const QString &uid, int daysBack)
{
    const QDateTime now = QDateTime::currentDateTime();
    ParlexGetThermalSnapRequestMessage r;
    r.setChannelUIDList({uid.toStdString()});
    r.setStartTime(
            now.addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
    r.setEndTime(now.addSecs(60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
    return r;
}

} // namespace

void TestThermalHealth::snapshotStripEarliestAndPicture()
{
    std::vector<ST_MSGThermalSnapInfo> snaps {snapAt("2026-01-01 10:00:05", "a", ""),
                                              snapAt("2026-01-01 10:00:01", "b", "b-Area1-x.jpg"),
                                              snapAt("2026-01-01 10:00:03", "c", "")};
    // The strip shows the earliest snapshot of the alarm. A stable sort keeps those with the same
    // time in the order received, so which one comes first does not vary.
    std::stable_sort(snaps.begin(), snaps.end(), &ThermalOverTempPicViewWidget::compareSnapTime);
    QCOMPARE(snaps.front().snapshot_time, std::string("2026-01-01 10:00:01"));
    // The picture of the measuring area is preferred. The last snapshot, of 10:00:05, has none, so
    // its whole picture "a" is used.
    QCOMPARE(ThermalOverTempPicViewWidget::pictureOf(snaps.front()), std::string("b-Area1-x.jpg"));
    QCOMPARE(ThermalOverTempPicViewWidget::pictureOf(snaps.back()), std::string("a"));

    const QString uid = firstThermalChannel();
    QVERIFY(!uid.isEmpty());
    ThermalOverTempPicViewWidget strip;
    strip.loadAlarmPictures(snapRequest(uid, 3));
    QVERIFY(strip.isVisible());
    // loadAlarmPictures shows the strip at once, but the picture comes through the transfer queue
    // and needs the event loop to arrive.
    QTRY_VERIFY_WITH_TIMEOUT(strip.hasPicture(), 20000);
    QVERIFY(!strip.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    // After the download the shown snapshot holds the local file in place of the platform's
    // address, in the same field.
    const QString local = QString::fromStdString(strip.shownSnapshot().area_picture_url);
    QVERIFY2(local.startsWith(ZRPClientAIManager::getPicCacheDir()), qPrintable(local));
    // The beginning of the path alone would also accept a folder below the cache. The picture has
    // to lie directly in it.
    QCOMPARE(QFileInfo(local).absolutePath(), ZRPClientAIManager::getPicCacheDir());
}

// Each reason for having no picture has its own text: no snapshot in the span, a strategy switched
// off, a failed query. After these comes an answer that is overtaken by another alarm.
void TestThermalHealth::snapshotStripShowsWhyNot()
{
    const QString uid = firstThermalChannel();
    ThermalOverTempPicViewWidget strip;
    // No snapshot in the span.
    ParlexGetThermalSnapRequestMessage empty = snapRequest(uid, 3);
    empty.setStartTime("2001-01-01 00:00:00");
    empty.setEndTime("2001-01-01 00:00:20");
    strip.loadAlarmPictures(empty);
    QCOMPARE(strip.pictureLabel()->text(), trKey("TK_DataError"));
    // The strategy switched off: no snapshot is looked for.
    ZRPClientThermalSnapManager *m = ZRPClientThermalSnapManager::instance();
    std::vector<ST_MSGThermalStrategyParamsInfo> list;
    QCOMPARE(m->queryThermalSnapInfo(uid.toStdString(), list), 0);
    QVERIFY(!list.empty());
    // A copy of the strategy as it stands, in which nothing but the switch changes, so that
    // writing it back later restores the channel.
    ST_MSGThermalStrategyParamsInfo off = list.front();
    off.enable = 0;
    QCOMPARE(m->modifyThermalSnapInfo(off), 0);
    strip.loadAlarmPictures(snapRequest(uid, 3));
    QCOMPARE(strip.pictureLabel()->text(), trKey("TK_NotConfigStrategy"));
    QVERIFY(!strip.hasPicture());
    off.enable = 1;
    // Switched on again for the rest of this test and for the next, which uses the same channel.
    // Left off, both would end at "no strategy" before asking for any snapshot.
    QCOMPARE(m->modifyThermalSnapInfo(off), 0);
    // A failing strategy query shows the platform's error text.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetThermalStrategyRequestMessage"), -3, 0, false, 1));
    strip.loadAlarmPictures(snapRequest(uid, 3));
    QVERIFY(m_pd.clearFaults());
    QCOMPARE(strip.pictureLabel()->text(), m->getErrorString());

    // The snapshots of one alarm are late and another alarm (none in its span) is shown
    // meanwhile: the late answer shows nothing of the first alarm over it.
    const QString snaps = QStringLiteral("ParlexGetThermalSnapRequestMessage");
    // The platform keeps back the answer to one snapshot request. The second alarm's request below
    // is not held and is answered while the first still waits.
    QVERIFY(m_pd.hold(snaps, 1));
    NestedSteps steps;
    // The steps run from the event loop. This one starts once the first request is held, so inside
    // the wait of the loadAlarmPictures call further down, which has not returned yet.
    steps.when([&] { return m_pd.heldCount(snaps) == 1; },
               [&] {
                   steps.check(strip.snapshotWait()->isWaiting(), "waiting");
                   strip.loadAlarmPictures(empty);
                   // Let go only after the second alarm is fully shown, so the first answer is
                   // certain to come last.
                   steps.check(m_pd.release(snaps) == 1, "released");
               });
    // Has to be started before the next line, which does not return until a step has released its
    // answer.
    steps.start();
    strip.loadAlarmPictures(snapRequest(uid, 3));
    QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    // The text belongs to the second alarm, whose span is empty. Had the late answer been used,
    // the first alarm's snapshot would stand here.
    QCOMPARE(strip.pictureLabel()->text(), trKey("TK_DataError"));
    QVERIFY(strip.shownSnapshot().snapshot_time.empty());
    // Both calls have waited, one inside the other, and the late one has to end its wait as well,
    // even though it shows nothing.
    QVERIFY(!strip.snapshotWait()->isWaiting());
}

// Fills the transfer queue so that it takes no more tasks, then asks for an alarm's picture.
// Nothing will ever report on a download that was not accepted, so the strip has to show the
// failed picture by itself.
void TestThermalHealth::snapshotStripTellsARefusedDownload()
{
    const QString uid = firstThermalChannel();
    // The transfer queue is full: it refuses the snapshot's download.
    FileTransThread *queue = FileTransThread::instance();
    // While the queue is paused nothing leaves it, so the waiting tasks add up and the number
    // stays exact.
    queue->setPaused(true);
    QList<int> filler;
    QTemporaryDir dir;
    // Goes on until more tasks wait than the limit allows, so there is no room left for the
    // strip's own. The ids are kept to take the fillers out again.
    while (queue->waitingCount() <= FileTransThread::kMaxWaiting) {
        FileTransTask task;
        task.init(0,
                  {{dir.filePath(QStringLiteral("f%1").arg(filler.size())), QStringLiteral("x")}},
                  0, nullptr, nullptr);
        filler << queue->addTransTask(task);
    }
    ThermalOverTempPicViewWidget strip;
    strip.loadAlarmPictures(snapRequest(uid, 3));
    // The fillers are taken out before the queue runs on; otherwise it would start on thousands of
    // downloads of a file that does not exist, or however many the limit allows.
    queue->cancelTasks(filler);
    queue->setPaused(false);
    // Not a blank window: the picture of a failed download, at once.
    QVERIFY(!strip.hasPicture());
    QVERIFY(!strip.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    // The shown snapshot holds the path of the built-in failed picture, in the field that
    // otherwise gets the local file.
    QCOMPARE(strip.shownSnapshot().area_picture_url,
             std::string(":/images/default/ai/image_unload_face.png"));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the test class with its Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestThermalHealth)
#include "tst_thermal_health.moc"
