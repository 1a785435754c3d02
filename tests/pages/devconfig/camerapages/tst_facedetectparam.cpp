// The face detection page: a reply shown and read back (combo boxes by their data, regions
// through the preview's overlay, the schedule through "hh-mm" texts), the input checks, the
// snapshot mode switching the interval, and the schedule dialog.
#include "pages/devconfig/facedetect/FaceDetectionParamWidget.h"

#include "media/MediaInstall.h"
#include "media/configpreview/FaceDetectionVideoWin.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/window/VideoSubWin.h"
#include "platform/parlex/generated/ParlexCommonMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "widgets/schedule/ScheduleTimeWidget.h"
#include "widgets/schedule/TimeCellWidget.h"
#include "widgets/schedule/TimeGrid.h"

#include "resources/KtResources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The texts are "hh-mm" and go in unchecked, which lets faceDetectReply() build malformed entries
// as well.
DefenceTimeSection section(int day, const char *begin, const char *end)
{
    DefenceTimeSection s;
    s.set_day(day);
    s.set_begin(begin);
    s.set_end(end);
    return s;
}

// Points are percent of the picture, in drawing order. fillAndReadBack() expects the same value
// number back with each region it looks at.
ParlexFaceDetectRegion region(std::initializer_list<std::pair<float, float>> points)
{
    ParlexFaceDetectRegion r;
    r.value = -99999;
    for (const auto &p : points) {
        ParlexFaceRegionPoint point;
        point.x = p.first;
        point.y = p.second;
        r.points.push_back(point);
    }
    return r;
}

// The reply most tests load. It passes every input check as it stands, so a test that needs a
// failing page changes one field. upper_body is left unset on purpose of the comparison: it has to
// come back false while its neighbours come back true.
ParlexGetFaceDetectParamsResponseMessage faceDetectReply()
{
    ParlexGetFaceDetectParamsResponseMessage r;
    ST_FaceDetectParam &p = r.face_detect_parameter;
    p.face_detection = true;
    p.full_body = true;
    p.trace_information = true;
    p.ftp_upload_of_the_whole_image = true;
    p.yaw_degree = 45;
    p.tilt_degree = 30;
    p.minimum_face_size = 40;
    p.maximum_face_size = 800;
    p.confidence_coefficient = 60;
    p.image_matting_quality = 80;
    p.snapshot_mode = 0;
    p.upload_image_matting_interval = 3;
    // The left half of the picture, then a square from 60 %, 10 % to 90 %, 40 %.
    p.regions = {region({{0, 0}, {50, 0}, {50, 100}, {0, 100}}),
                 region({{60, 10}, {90, 10}, {90, 40}, {60, 40}})};
    // Two of the four entries can be converted: day 1 and day 3. "24-00" is a valid end and stands
    // for 86400 seconds, the end of the day.
    p.schedule = {section(1, "09-30", "24-00"), section(3, "00-00", "12-00"),
                  section(9, "01-00", "02-00"), section(2, "0930", "10-00")};
    return r;
}

// A page with a preview to draw regions on. Members are destroyed in reverse order, so host goes
// first and deletes preview, its child; page is destroyed after the preview it was given is gone.
struct FaceTab
{
    FaceDetectionVideoWin *preview = nullptr;
    FaceDetectionParamWidget page;
    QWidget host;

    FaceTab()
    {
        host.resize(900, 500);
        preview = new FaceDetectionVideoWin(&host);
        preview->setGeometry(0, 0, 640, 360);
        preview->createDrawOverlay(true);
        preview->setDrawMode(103);
        // The page reads and writes its regions through this preview, so it has to be set before a
        // test loads a reply.
        page.setVideoWin(preview);
        preview->clearRegion(true);
    }
};
} // namespace

// Every test makes its own FaceTab, so regions, schedule and edits start afresh each time.
class TestFaceDetectionParam : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fillAndReadBack();
    void regionsKeepTheirPercentOnAnotherSize();
    void unknownValueLeavesTheChoice();
    void snapshotModeSwitchesTheInterval();
    void inputChecks_data();
    void inputChecks();
    void validityRunsEveryCheck();
    void scheduleDialogReplacesOnOk();
    void clearAreaRemovesRegions();
};

// Runs once, before any test creates a preview window.
void TestFaceDetectionParam::initTestCase()
{
    ktInitResources();
    MediaInstall::install();
}

void TestFaceDetectionParam::fillAndReadBack()
{
    FaceTab t;
    t.page.setFaceDetectParam(faceDetectReply());
    QVERIFY(t.page.faceDetectionBox()->isChecked());
    // The combo boxes are compared by their item data, which holds the device's value, so the
    // order and the wording of the items do not matter here.
    QCOMPARE(t.page.confidenceBox()->currentData().toInt(), 60);
    QCOMPARE(t.page.qualityBox()->currentData().toInt(), 80);
    QCOMPARE(t.page.minPixelEdit()->text(), QStringLiteral("40"));
    // Malformed schedule entries (day 9, "0930") are left out.
    QCOMPARE(t.page.scheduleTime().size(), 2);
    // 09-30 is 9 * 3600 + 30 * 60 = 34200 seconds.
    QCOMPARE(t.page.scheduleTime().at(0).start, 34200);
    QCOMPARE(t.page.scheduleTime().at(0).end, 86400);

    ST_FaceDetectParam out;
    t.page.getFaceDetectParam(out);
    // Binding a const reference to a member of the returned temporary keeps the whole temporary
    // alive to the end of the test.
    const ST_FaceDetectParam &in = faceDetectReply().face_detect_parameter;
    QCOMPARE(out.face_detection, true);
    QCOMPARE(out.upper_body, false);
    QCOMPARE(out.full_body, true);
    QCOMPARE(out.trace_information, true);
    QCOMPARE(out.ftp_upload_of_the_whole_image, true);
    QCOMPARE(out.yaw_degree, in.yaw_degree);
    QCOMPARE(out.tilt_degree, in.tilt_degree);
    QCOMPARE(out.minimum_face_size, 40);
    QCOMPARE(out.maximum_face_size, 800);
    QCOMPARE(out.confidence_coefficient, 60);
    QCOMPARE(out.image_matting_quality, 80);
    QCOMPARE(out.snapshot_mode, 0);
    QCOMPARE(out.upload_image_matting_interval, 3);
    // faceDetectReply() does not set this field; the result is expected to hold this number all
    // the same.
    QCOMPARE(out.int_6_unused, -99999);
    QCOMPARE(out.regions.size(), size_t(2));
    QCOMPARE(out.regions[0].value, -99999);
    QCOMPARE(out.regions[0].points.size(), size_t(4));
    // Percentages pass through the overlay and back as floats, so they are compared within 0.001
    // and not for equality. Point 2 of the first region is 50 %, 100 %.
    QVERIFY(std::fabs(out.regions[0].points[2].x - 50.0f) < 1e-3f);
    QVERIFY(std::fabs(out.regions[0].points[2].y - 100.0f) < 1e-3f);
    QVERIFY(std::fabs(out.regions[1].points[0].x - 60.0f) < 1e-3f);
    // The malformed entries do not come back: what is read is built from the two segments the page
    // took in.
    QCOMPARE(out.schedule.size(), size_t(2));
    QCOMPARE(out.schedule[0].get_day(), 1);
    QCOMPARE(out.schedule[0].get_begin(), std::string("09-30"));
    QCOMPARE(out.schedule[0].get_end(), std::string("24-00"));
    QCOMPARE(out.schedule[1].get_end(), std::string("12-00"));
    // The page also keeps the reply it was given, apart from what its edits show.
    QCOMPARE(t.page.keptParam().minimum_face_size, 40);
}

// Regions are stored relative to the picture, so halving the preview must not change the
// percentages read back.
void TestFaceDetectionParam::regionsKeepTheirPercentOnAnotherSize()
{
    FaceTab t;
    // A hidden widget gets its resize event when it is shown. The host must be visible for the
    // resize below to reach the drawing window at once.
    t.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.host));
    t.page.setFaceDetectParam(faceDetectReply());
    t.preview->resize(320, 180);
    // Proves that the drawing window followed the resize; otherwise the percentages would be
    // checked against the old size and pass for nothing.
    QCOMPARE(t.preview->factory()->getSubWin(1)->size(), QSize(320, 180));
    ST_FaceDetectParam out;
    t.page.getFaceDetectParam(out);
    QVERIFY(std::fabs(out.regions[0].points[1].x - 50.0f) < 1e-3f);
    // Point 2 of the second region was given as 90 %, 40 %.
    QVERIFY(std::fabs(out.regions[1].points[2].y - 40.0f) < 1e-3f);
}

// Index 2 holds 90, and no item holds 50. The failed search must leave the index alone: setting it
// to -1 would clear the choice, and its data would read as 0.
void TestFaceDetectionParam::unknownValueLeavesTheChoice()
{
    FaceTab t;
    t.page.confidenceBox()->setCurrentIndex(2);
    auto r = faceDetectReply();
    r.face_detect_parameter.confidence_coefficient = 50;
    t.page.setFaceDetectParam(r);
    QCOMPARE(t.page.confidenceBox()->currentData().toInt(), 90);
}

// Mode 1 disables the interval edit and mode 0 enables it. The same text, 99, is first skipped and
// then refused, so validity depends on the enabled state as well as on the text.
void TestFaceDetectionParam::snapshotModeSwitchesTheInterval()
{
    FaceTab t;
    auto r = faceDetectReply();
    r.face_detect_parameter.snapshot_mode = 1;
    t.page.setFaceDetectParam(r);
    QVERIFY(!t.page.intervalEdit()->isEnabled());
    // The disabled interval is not checked, but still read.
    t.page.intervalEdit()->setText(QStringLiteral("99"));
    QVERIFY(t.page.isInputValid());
    ST_FaceDetectParam out;
    t.page.getFaceDetectParam(out);
    QCOMPARE(out.upload_image_matting_interval, 99);
    // A change of index from code emits currentIndexChanged like a choice by the user, so the edit
    // is enabled again with 99 still in it.
    t.page.snapshotModeBox()->setCurrentIndex(0);
    QVERIFY(t.page.intervalEdit()->isEnabled());
    QVERIFY(!t.page.isInputValid());
}

// Each row names an edit, a text and whether it passes. Rows come in pairs around a limit where
// one is tested, as with interval 10 and 11; the length of the text counts besides its value.
void TestFaceDetectionParam::inputChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("min 40") << "min"
                            << "40" << true;
    QTest::newRow("min 5 too short") << "min"
                                     << "5" << false;
    QTest::newRow("min 301") << "min"
                             << "301" << false;
    QTest::newRow("min empty") << "min"
                               << "" << false;
    QTest::newRow("min letters") << "min"
                                 << "ab" << false;
    QTest::newRow("max 299") << "max"
                             << "299" << false;
    QTest::newRow("max 3000") << "max"
                              << "3000" << true;
    QTest::newRow("tilt 95") << "tilt"
                             << "95" << false;
    // 045 is the number 45, but its three characters are refused.
    QTest::newRow("tilt 045 too long") << "tilt"
                                       << "045" << false;
    QTest::newRow("tilt 0") << "tilt"
                            << "0" << true;
    QTest::newRow("yaw 90") << "yaw"
                            << "90" << true;
    QTest::newRow("interval 10") << "interval"
                                 << "10" << true;
    QTest::newRow("interval 11") << "interval"
                                 << "11" << false;
}

void TestFaceDetectionParam::inputChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    FaceTab t;
    // A field name that matches none of the four falls through to the interval edit, so a misspelt
    // name in a new row would test the wrong edit without an error.
    QLineEdit *edit = field == QLatin1String("min") ? t.page.minPixelEdit()
            : field == QLatin1String("max")         ? t.page.maxPixelEdit()
            : field == QLatin1String("tilt")        ? t.page.tiltEdit()
            : field == QLatin1String("yaw")         ? t.page.yawEdit()
                                                    : t.page.intervalEdit();
    edit->setText(text);
    QString error;
    // The check judges the edit it is handed, so no reply has to be loaded first.
    QCOMPARE(t.page.checkLineEditInput(edit, error), valid);
    // The error text is set exactly when the check fails; the page can rely on it to say why.
    QCOMPARE(error.isEmpty(), valid);
}

// Two edits fail at once, and both must be marked. A check that stopped at the first failure would
// leave the second without its message.
void TestFaceDetectionParam::validityRunsEveryCheck()
{
    FaceTab t;
    t.page.setFaceDetectParam(faceDetectReply());
    QVERIFY(t.page.isInputValid());
    // The maximum row is hidden: its edit is not checked.
    t.page.maxPixelEdit()->clear();
    QVERIFY(t.page.isInputValid());
    // Showing the optional rows brings the emptied maximum edit into the check, so it now fails
    // together with the minimum typed below.
    t.page.setOptionalRowsVisible(true);
    t.page.minPixelEdit()->setText(QStringLiteral("5"));
    QVERIFY(!t.page.isInputValid());
    // Both failing edits say why; the typed one keeps its text.
    QCOMPARE(t.page.minPixelEdit()->text(), QStringLiteral("5"));
    QVERIFY(BaseWidget::isRefusedInput(t.page.minPixelEdit()));
    // A placeholder shows just in an empty edit, so it can carry the reason for the cleared
    // maximum; the minimum, which keeps its text, is marked as refused instead.
    QVERIFY(!t.page.maxPixelEdit()->placeholderText().isEmpty());
}

// Closing drops the change and OK replaces the stored schedule with the grid's. The pointer is
// fetched again after each opening.
void TestFaceDetectionParam::scheduleDialogReplacesOnOk()
{
    FaceTab t;
    t.page.setFaceDetectParam(faceDetectReply());
    QTest::mouseClick(t.page.scheduleButton(), Qt::LeftButton);
    ScheduleTimeWidget *dialog = t.page.scheduleDialog();
    QVERIFY(dialog);
    // Cell 0 is the first half hour of day 0, a day the loaded schedule does not use, so it adds a
    // segment of its own.
    dialog->timeGrid()->cell(0)->select();
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    QCOMPARE(t.page.scheduleTime().size(), 2);
    QTest::mouseClick(t.page.scheduleButton(), Qt::LeftButton);
    dialog = t.page.scheduleDialog();
    QVERIFY(!dialog->timeGrid()->cell(0)->isSelected());
    dialog->timeGrid()->cell(0)->select();
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(t.page.scheduleTime().size(), 3);
    // The new segment comes first although it was picked last: segments follow the order of the
    // grid, day 0 before days 1 and 3.
    QCOMPARE(t.page.scheduleTime().at(0).day, 0);
}

// Clearing removes the drawn regions, and these are what is read for saving. The kept reply still
// has its two: neither the click nor getFaceDetectParam() writes to it.
void TestFaceDetectionParam::clearAreaRemovesRegions()
{
    FaceTab t;
    t.page.setFaceDetectParam(faceDetectReply());
    QTest::mouseClick(t.page.clearAreaButton(), Qt::LeftButton);
    ST_FaceDetectParam out;
    t.page.getFaceDetectParam(out);
    QVERIFY(out.regions.empty());
    QCOMPARE(t.page.keptParam().regions.size(), size_t(2));
}

QTEST_MAIN(TestFaceDetectionParam)
#include "tst_facedetectparam.moc"
