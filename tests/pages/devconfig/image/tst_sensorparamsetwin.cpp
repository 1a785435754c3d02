// The image page: a reply on the controls (index maps, visibility, no request while filling,
// one connection per edit), change detection, the controls written into set requests, cancel,
// the FFC sequences, the live changes (300 ms groups, typed values, threshold coupling,
// HLC/BLC, FFC sliders), navigation, re-translation and the sensor mode, and refused sets.
#include "tests/pages/devconfig/image/SensorTestSupport.h"

#include "pages/devconfig/image/SensorSchemeWidget.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "widgets/controls/KtSwitchControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QtTest>

using namespace sensortest;

namespace {
// Finds a child of any depth by object name and type. findChild also accepts subclasses, so
// control<QWidget> matches any named widget, while a wrong concrete type counts as not found.
template<class T>
T *control(QWidget &page, const char *name)
{
    T *found = page.findChild<T *>(QString::fromLatin1(name));
    // qFatal ends the whole run, so callers use the result without a null check.
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// requestHeader expects these ids back in the requests: CMU 3 as text, device 7 as a number.
ParlexDevice device()
{
    ParlexDevice d;
    d.set_id(7);
    d.set_cmu_id(3);
    return d;
}

ParlexChannel channel()
{
    ParlexChannel c;
    c.set_id(70);
    c.set_channel_uid("CAM7_001");
    return c;
}

// A page bound to a channel of the client's cache and filled with the reply.
struct Fixture
{
    // The page is declared last, so it is destroyed before the device and channel it was set up
    // from.
    ParlexDevice dev = device();
    ParlexChannel chan = channel();
    CapturingSensorPage page;

    explicit Fixture(const ParlexGetSensorParamResponseMessage &r = sensorReply())
    {
        ZrpClient *client = ZrpClient::instance();
        // The client is one instance for the whole run. Its caches are emptied first, so that
        // entries of an earlier fixture with the same ids cannot mix with this one.
        client->resetCaches();
        client->addDeviceToCurUser(dev, {chan});
        page.resize(700, 900);
        // The page gets the client's cached entries, not the members above, so this lookup has to
        // follow addDeviceToCurUser. The target is set before the fill, which makes any request
        // sent by the fill show up in page.sent.
        page.setChannel(client->getChannelById(chan.get_id()));
        page.setDevice(client->getDevicesById(dev.get_id()));
        page.applySensorParam(r);
    }
};

// Stands in for typing and pressing Enter. setText does not emit editingFinished, so the signal is
// sent by hand; setText also passes by any validator, which lets a test enter text such as "lots".
void typeIntoSensorField(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->editingFinished();
}
} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows of the one it is named after. Tests build their own page, but the client's cache and the
// correction counters outlive it: Fixture resets the former, init() the latter.
class TestSensorParamSetWin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before each test function and each data row. The counters are static, so without the
    // reset ffcCorrectionSequencesWrap would start wherever earlier clicks left them instead of at
    // 1.
    void init() { SensorParamSetWin::resetCorrectionCounters(); }

    void fillShowsTheReply();
    void fillSendsNothing();
    void visibilityRules_data();
    void visibilityRules();
    void changeDetection_data();
    void changeDetection();
    void oneConnectionPerEditAfterRepeatedFills();
    void controlsWrittenIntoRequests_data();
    void controlsWrittenIntoRequests();
    void requestHeader();
    void noTargetSendsNothing();
    void ffcCorrectionSequencesWrap();
    void cancelSendsEverythingBackInOrder();
    void commitMakesTheEditsReceived();
    void sliderBurstSendsOncePerGroup();
    void typedValueSendsNowAndOnTheTimer();
    void thresholdsStayApart();
    void hlcAndBlcExcludeEachOther();
    void ffcSlidersSendOnRelease();
    void refusedSetShowsTheCameraValue();
    void navigationAndScroll();
    void retranslationKeepsTheReceivedCopy();
    void sensorModeSlot();
    void clearEmptiesAndKeepsNavigation();
};

void TestSensorParamSetWin::initTestCase()
{
    ktInitResources();
}

void TestSensorParamSetWin::fillShowsTheReply()
{
    Fixture f;
    QWidget &p = f.page;
    // KT_SCREENSHOT names a file for a picture of the filled page (to look at it).
    const QString shot = qEnvironmentVariable("KT_SCREENSHOT");
    // With the variable set, the checks below run on a page that has been through a resize and a
    // LanguageChange, so the filled values have to survive both.
    if (!shot.isEmpty()) {
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&p, &change);
        p.resize(900, 680);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.grab().save(shot);
    }
    // These are list positions, not camera values: index 2 here is meter mode 4, and index 5 of
    // the white balance is mode 9, as controlsWrittenIntoRequests shows for the way back.
    QCOMPARE(control<QComboBox>(p, "MererComboBox")->currentIndex(), 2);
    QCOMPARE(control<QComboBox>(p, "WBModeComboBox")->currentIndex(), 5);
    QCOMPARE(control<QComboBox>(p, "WBModeComboBox")->count(), 6);
    QCOMPARE(control<QComboBox>(p, "IRLEDComboBox")->currentIndex(), 1);
    // The minute lists go in steps of ten, so index 3 is minute 30.
    QCOMPARE(control<QComboBox>(p, "StartMinute")->currentIndex(), 3);
    QCOMPARE(control<QComboBox>(p, "EndHour")->currentText(), QStringLiteral("24"));
    // A minute without an entry of its own falls back to the first one. The last check of this
    // test shows that this difference alone does not count as a change.
    QCOMPARE(control<QComboBox>(p, "EndMinute")->currentIndex(), 0); // 15 is no step
    QCOMPARE(control<QComboBox>(p, "DNTimeMinute")->currentIndex(), 3);
    QCOMPARE(control<QComboBox>(p, "SchemeComboBox")->currentIndex(), 1);
    QCOMPARE(f.page.currentSchemeIndex(), 1);
    QCOMPARE(control<QSlider>(p, "BrightnessSlider")->value(), 40);
    QCOMPARE(control<QLineEdit>(p, "SharpnessValue")->text(), QStringLiteral("45"));
    QVERIFY(control<QCheckBox>(p, "AisleModeEnable")->isChecked());
    QVERIFY(control<QSlider>(p, "RedGainSlider")->isEnabled());
    // Compared through the item's data rather than its position, since the data holds the camera's
    // palette value.
    QCOMPARE(control<QComboBox>(p, "PseudoColorModeComboBox")->currentData().toInt(), 3);
    QVERIFY(control<KtSwitchControl>(p, "TempShowSwitch")->isToggled());
    QCOMPARE(control<QComboBox>(p, "ControlComboBox")->currentData().toInt(), 1);
    QCOMPARE(control<QLineEdit>(p, "FFCIntervalTimeValue")->text(), QStringLiteral("5"));
    QCOMPARE(control<QComboBox>(p, "ShutterComboBox")->currentText(), QStringLiteral("1/30"));
    QCOMPARE(f.page.getSensorMode(), 0);
    QVERIFY(!f.page.isSensorParamChanged());
}

void TestSensorParamSetWin::fillSendsNothing()
{
    Fixture f;
    QVERIFY(f.page.sent.isEmpty());
    // Refilled with other pseudo-colour and FFC values: still nothing goes to the camera.
    ParlexGetSensorParamResponseMessage r = sensorReply();
    // All three values differ from the default reply (palette 3, control mode 1), so the second
    // fill really moves the controls. Refilling with equal values would emit no change signals and
    // prove nothing.
    r.node_colour_mode.set_palette(7);
    r.node_colour_mode.set_temperature_strip(2);
    r.ffc_control.set_control_mode(0);
    f.page.applySensorParam(r);
    f.page.cancelSensorParam();
    QVERIFY(f.page.sent.size() > 0); // the cancel's own sends
    // The cancel's requests are dropped here, so that the last check sees only what the third fill
    // does when it moves palette 7 back to 3.
    f.page.sent.clear();
    f.page.applySensorParam(sensorReply());
    QVERIFY(f.page.sent.isEmpty());
}

// Each row names one change to the default reply and the controls that must then be hidden or
// shown. An empty list means that nothing is checked on that side, and rows with the same change
// look at different controls.
void TestSensorParamSetWin::visibilityRules_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("auto day/night")
            << "" << QStringList {"DNTimeHour", "StrengthSlider"}
            << QStringList {"TransiDNSlider", "DelaySlider", "PseudoColorWidget"};
    QTest::newRow("timing") << "mode 3" << QStringList {"TransiDNSlider", "DelaySlider"}
                            << QStringList {"DNTimeHour", "NDTimeMinute"};
    QTest::newRow("day mode") << "mode 1"
                              << QStringList {"TransiDNSlider", "DelaySlider", "DNTimeHour"}
                              << QStringList {};
    // For the IR enable, the palette and the FFC control mode, -1 in the reply stands for a
    // function the camera lacks, and its controls go away.
    QTest::newRow("no IR") << "no ir"
                           << QStringList {"IRLedCheckBox", "IRLEDComboBox", "StrengthSlider"}
                           << QStringList {};
    QTest::newRow("IR manual") << "ir manual" << QStringList {} << QStringList {"StrengthSlider"};
    QTest::newRow("no pseudo colour")
            << "no palette" << QStringList {"PseudoColorWidget"} << QStringList {"FFCWidget"};
    QTest::newRow("no FFC") << "no ffc" << QStringList {"FFCWidget"}
                            << QStringList {"PseudoColorWidget"};
    QTest::newRow("3D manual") << ""
                               << QStringList {"ThreeDMaxStrengthSlider", "TwoDManStrengthSlider"}
                               << QStringList {"ThreeDManStrengthSlider", "TwoDMaxStrengthSlider"};
}

void TestSensorParamSetWin::visibilityRules()
{
    QFETCH(QString, change);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);
    ParlexGetSensorParamResponseMessage r = sensorReply();
    if (change == QLatin1String("mode 3"))
        r.day_night.set_mode(3);
    else if (change == QLatin1String("mode 1"))
        r.day_night.set_mode(1);
    else if (change == QLatin1String("no ir"))
        r.day_night.set_ir_led_enable(-1);
    else if (change == QLatin1String("ir manual"))
        r.day_night.set_ir_led_mode(2);
    else if (change == QLatin1String("no palette"))
        r.node_colour_mode.set_palette(-1);
    else if (change == QLatin1String("no ffc"))
        r.ffc_control.set_control_mode(-1);
    // The default reply selects index 1 of the IR combo box, while IR mode 1 is index 0. Rows
    // without a change therefore set mode 1 here, otherwise StrengthSlider would not be hidden as
    // the first row expects.
    if (change.isEmpty())
        r.day_night.set_ir_led_mode(1);
    Fixture f(r);
    // Child widgets count as hidden until their window is first shown, so isHidden() tells
    // something about the page's rules only after this.
    f.page.show();
    for (const QString &name : hidden)
        QVERIFY2(control<QWidget>(f.page, name.toLatin1().constData())->isHidden(),
                 qPrintable(name));
    for (const QString &name : shown)
        QVERIFY2(!control<QWidget>(f.page, name.toLatin1().constData())->isHidden(),
                 qPrintable(name));
    auto *list = control<QListWidget>(f.page, "listWidget");
    // Compared with a condition instead of just true, so every row also checks that the navigation
    // entry stays when its group is there.
    QCOMPARE(list->item(SensorParamSetWin::PseudoColorRow)->isHidden(),
             change == QLatin1String("no palette"));
    QCOMPARE(list->item(SensorParamSetWin::FFCRow)->isHidden(), change == QLatin1String("no ffc"));
}

void TestSensorParamSetWin::changeDetection_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("night-to-day minute") << "ND minute" << true;
    QTest::newRow("brightness") << "brightness" << true;
    QTest::newRow("mirror") << "mirror" << true;
    QTest::newRow("white balance") << "white balance" << true;
    QTest::newRow("palette") << "palette" << true;
    // Detection compares values and does not remember that a field was touched: typing 70 over 40
    // is a change, typing 40 over 40 is none.
    QTest::newRow("the same brightness again") << "same brightness" << false;
}

void TestSensorParamSetWin::changeDetection()
{
    QFETCH(QString, edit);
    QFETCH(bool, changed);
    Fixture f;
    QWidget &p = f.page;
    if (edit == QLatin1String("ND minute"))
        control<QComboBox>(p, "NDTimeMinute")->setCurrentIndex(2);
    else if (edit == QLatin1String("brightness"))
        typeIntoSensorField(control<QLineEdit>(p, "BrightnessValue"), QStringLiteral("70"));
    else if (edit == QLatin1String("mirror"))
        control<QComboBox>(p, "MirrorComboBox")->setCurrentIndex(3);
    else if (edit == QLatin1String("white balance"))
        control<QComboBox>(p, "WBModeComboBox")->setCurrentIndex(2);
    else if (edit == QLatin1String("palette"))
        control<QComboBox>(p, "PseudoColorModeComboBox")->setCurrentIndex(0);
    else if (edit == QLatin1String("same brightness"))
        typeIntoSensorField(control<QLineEdit>(p, "BrightnessValue"), QStringLiteral("40"));
    QCOMPARE(f.page.isSensorParamChanged(), changed);
}

void TestSensorParamSetWin::oneConnectionPerEditAfterRepeatedFills()
{
    // With the fixture's own, the page is filled three times. A fill that added connections
    // without removing the old ones would make the single edit below send several requests instead
    // of one.
    Fixture f;
    f.page.applySensorParam(sensorReply());
    f.page.applySensorParam(sensorReply());
    f.page.sent.clear();
    typeIntoSensorField(control<QLineEdit>(f.page, "GainValue"), QStringLiteral("60"));
    QCOMPARE(f.page.kinds(), QVector<int> {SensorParamSetWin::KindExposure});
    // The slider of a refilled group still reaches its timer.
    control<QSlider>(f.page, "BrightnessSlider")->setValue(12);
    QVERIFY(f.page.imageTimer()->isActive());
}

// The kinds, as the checks below use them: 1 time segment, 3 scene, 4 day/night, 5 image
// enhancement, 6 exposure, 7 noise reduction, 8 white balance.
void TestSensorParamSetWin::controlsWrittenIntoRequests_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("kind");
    QTest::newRow("meter index 2") << "meter" << 6;
    QTest::newRow("white balance index 5") << "wb" << 8;
    QTest::newRow("IR mode index 0") << "ir mode" << 4;
    QTest::newRow("day-to-night minute index 3") << "dn minute" << 4;
    QTest::newRow("start minute index 5") << "start minute" << 1;
    QTest::newRow("aisle mode") << "aisle" << 3;
    QTest::newRow("WDR") << "wdr" << 5;
    QTest::newRow("manual 2D strength") << "2d manual" << 7;
}

void TestSensorParamSetWin::controlsWrittenIntoRequests()
{
    QFETCH(QString, action);
    QFETCH(int, kind);
    Fixture f;
    QWidget &p = f.page;
    // Each control is moved away and back, so that the last request carries the value asked for.
    auto choose = [&p](const char *name, int away, int index) {
        // A combo box emits nothing when it is set to the index it already has. The IR combo box
        // is filled with index 1, so for it the first step is silent and only the move to 0 sends.
        control<QComboBox>(p, name)->setCurrentIndex(away);
        control<QComboBox>(p, name)->setCurrentIndex(index);
    };
    auto clickTwice = [&p](const char *name) {
        // Two clicks bring the box back to its filled state. Aisle mode is filled checked, so the
        // last request carries the checked value, 2.
        control<QCheckBox>(p, name)->click();
        control<QCheckBox>(p, name)->click();
    };
    if (action == QLatin1String("meter"))
        choose("MererComboBox", 0, 2);
    else if (action == QLatin1String("wb"))
        choose("WBModeComboBox", 0, 5);
    else if (action == QLatin1String("ir mode"))
        choose("IRLEDComboBox", 1, 0);
    else if (action == QLatin1String("dn minute"))
        choose("DNTimeMinute", 0, 3);
    else if (action == QLatin1String("start minute"))
        choose("StartMinute", 0, 5);
    else if (action == QLatin1String("aisle"))
        clickTwice("AisleModeEnable");
    else if (action == QLatin1String("wdr"))
        clickTwice("WDRCheckBox");
    else if (action == QLatin1String("2d manual"))
        typeIntoSensorField(control<QLineEdit>(p, "TwoDManStrengthValue"), QStringLiteral("77"));
    QVERIFY(!f.page.sent.isEmpty());
    // Moving a control away sends a request too, so only the last one is looked at.
    const ParlexSetSensorParamRequestMessage &r = f.page.sent.last();
    QCOMPARE(r.parameter_kind, kind);
    if (action == QLatin1String("meter"))
        QCOMPARE(r.exposure_param.get_meter_mode(), 4);
    else if (action == QLatin1String("wb"))
        QCOMPARE(r.white_balance_param.get_mode(), 9);
    else if (action == QLatin1String("ir mode"))
        QCOMPARE(r.day_night_param.get_ir_led_mode(), 1);
    else if (action == QLatin1String("dn minute"))
        QCOMPARE(r.day_night_param.get_day_to_night_minute(), 30);
    else if (action == QLatin1String("start minute"))
        QCOMPARE(r.time_segment_param.get_start_minute(), 50);
    else if (action == QLatin1String("aisle"))
        QCOMPARE(r.scene_param.get_aisle_mode(), 2);
    else if (action == QLatin1String("wdr"))
        QCOMPARE(r.enhance_image_param.get_wdr_enable(), 1);
    else if (action == QLatin1String("2d manual")) {
        QCOMPARE(r.noise_reduction_param.get_f_2_d_manual_strength().get_value(), 77);
        // Only the manual strength was edited. The maximum and the enable value must still be
        // there, because a request carries its whole group as the controls show it, not just the
        // edited field.
        QCOMPARE(r.noise_reduction_param.get_f_2_d_maximum_strength().get_value(), 50);
        QCOMPARE(r.noise_reduction_param.get_f_2_d_enable(), 2);
    }
}

void TestSensorParamSetWin::requestHeader()
{
    Fixture f;
    // Any edit would do to get a request. The index has to differ from the filled one, or the
    // combo box stays silent and sent.last() has nothing to return.
    control<QComboBox>(f.page, "SceneComboBox")->setCurrentIndex(0);
    // The reference points into the page's list of requests, so it is read before the next edit
    // adds to that list.
    const ParlexSetSensorParamRequestMessage &r = f.page.sent.last();
    QCOMPARE(r.getCmd(), std::string("set_sensor_param"));
    QCOMPARE(r.getChannelUID(), std::string("CAM7_001"));
    QCOMPARE(r.getCMUID(), std::string("3"));
    QCOMPARE(r.device_id, 7);
    QCOMPARE(r.scheme_index, 1);
    QCOMPARE(r.sensor_mode, 0);

    // Another scheme picked: requests keep the scheme whose values the page shows.
    QSignalSpy schemes(&f.page, &SensorParamSetWin::signal_SchemeSwitch);
    // Picking a scheme only announces it. The page still shows the values of scheme 1 until a new
    // reply is filled in, so an edit sent as scheme 3 would write scheme 1's values into the wrong
    // scheme.
    control<QComboBox>(f.page, "SchemeComboBox")->setCurrentIndex(3);
    QCOMPARE(schemes.count(), 1);
    QCOMPARE(schemes.at(0).at(0).toInt(), 3);
    control<QComboBox>(f.page, "SceneComboBox")->setCurrentIndex(1);
    QCOMPARE(f.page.sent.last().scheme_index, 1);
    // The time segment goes to that scheme too, never to -1.
    control<QComboBox>(f.page, "StartHour")->setCurrentIndex(8);
    QCOMPARE(f.page.sent.last().parameter_kind, 1);
    QCOMPARE(f.page.sent.last().scheme_index, 1);
    // Without a scheme selected the groups carry 0; the page's segment still its own scheme.
    control<QComboBox>(f.page, "SchemeComboBox")->setCurrentIndex(-1);
    control<QComboBox>(f.page, "SceneComboBox")->setCurrentIndex(0);
    QCOMPARE(f.page.sent.last().scheme_index, 0);
    // A scheme outside 0 .. 3 from the scheme window sends nothing.
    const int before = f.page.sent.size();
    f.page.sendTimeSegmentParam(-1, ParlexTimeSegmentParam());
    QCOMPARE(f.page.sent.size(), before);
}

// This page is filled but has neither channel nor device. A group edit, a time segment edit and a
// cancel each have to stop before anything is sent.
void TestSensorParamSetWin::noTargetSendsNothing()
{
    CapturingSensorPage page;
    page.applySensorParam(sensorReply());
    control<QComboBox>(page, "SceneComboBox")->setCurrentIndex(0);
    control<QComboBox>(page, "StartHour")->setCurrentIndex(3);
    page.cancelSensorParam();
    QVERIFY(page.sent.isEmpty());
}

void TestSensorParamSetWin::ffcCorrectionSequencesWrap()
{
    Fixture f;
    auto *shutter = control<QPushButton>(f.page, "CorrectionShutterPushButton");
    auto *background = control<QPushButton>(f.page, "CorrectionBackgroundPushButton");
    QVector<int> sequence;
    // Nine clicks for a counter that runs from 1 to 8: the ninth shows the wrap back to 1, not to
    // 0 and not on to 9.
    for (int i = 0; i < 9; ++i) {
        shutter->click();
        const ParlexFFCControlParam &ffc = f.page.sent.last().ffc_control_param;
        sequence.append(ffc.get_shutter_correction_operation());
        // -1 marks the correction that is not asked for, so one button never starts the other's
        // correction.
        QCOMPARE(ffc.get_background_correction_operation(), -1);
    }
    QCOMPARE(sequence, (QVector<int> {1, 2, 3, 4, 5, 6, 7, 8, 1}));
    // The two buttons count apart: after nine shutter clicks the first background click still
    // sends 1.
    background->click();
    QCOMPARE(f.page.sent.last().ffc_control_param.get_background_correction_operation(), 1);
    QCOMPARE(f.page.sent.last().ffc_control_param.get_shutter_correction_operation(), -1);
}

void TestSensorParamSetWin::cancelSendsEverythingBackInOrder()
{
    Fixture f;
    typeIntoSensorField(control<QLineEdit>(f.page, "BrightnessValue"), QStringLiteral("80"));
    control<QComboBox>(f.page, "MirrorComboBox")->setCurrentIndex(0);
    QVERIFY(f.page.isSensorParamChanged());
    // The two edits sent requests of their own. They are dropped so that the list below holds only
    // the cancel's.
    f.page.sent.clear();
    f.page.cancelSensorParam();
    // Cancel sends every group, edited or not, and the order is part of the check. The first entry
    // has the kind that sensorModeSlot sees for a mode switch; the positions used below (1 time
    // segment, 2 image, 3 scene) follow from this list.
    QCOMPARE(f.page.kinds(), (QVector<int> {-99999, 1, 2, 3, 6, 8, 4, 7, 5, 10, 11}));
    QCOMPARE(f.page.sent.at(1).scheme_index, 1);
    // The requests carry the received 40 and mirror 2, not the edited 80 and 0, so the camera gets
    // back what it had before the edits.
    QCOMPARE(f.page.sent.at(2).image_param.get_brightness_value(), 40);
    QCOMPARE(f.page.sent.at(3).scene_param.get_mirror(), 2);
    QCOMPARE(control<QSlider>(f.page, "BrightnessSlider")->value(), 40);
    QVERIFY(!f.page.isSensorParamChanged());
    QCOMPARE(f.page.currentSchemeIndex(), 1);
}

void TestSensorParamSetWin::commitMakesTheEditsReceived()
{
    Fixture f;
    typeIntoSensorField(control<QLineEdit>(f.page, "ContrastValue"), QStringLiteral("90"));
    QVERIFY(f.page.isSensorParamChanged());
    // Commit takes the values from the controls into the received copy, without another fill.
    // Change detection compares with that copy, so contrast 90 is no longer a change.
    f.page.commitSensorParam();
    QVERIFY(!f.page.isSensorParamChanged());
    QCOMPARE(f.page.receivedParam().image.get_contrast_value(), 90);
}

void TestSensorParamSetWin::sliderBurstSendsOncePerGroup()
{
    Fixture f;
    auto *brightness = control<QSlider>(f.page, "BrightnessSlider");
    auto *contrast = control<QSlider>(f.page, "ContrastSlider");
    auto *delay = control<QSlider>(f.page, "DelaySlider");
    // The loop never returns to the event loop, so no timer can fire in between, and the twenty
    // steps only start the group's timer.
    for (int v = 41; v <= 60; ++v)
        brightness->setValue(v);
    contrast->setValue(20);
    delay->setValue(9);
    QVERIFY(f.page.sent.isEmpty());
    QVERIFY(f.page.imageTimer()->isActive());
    QCOMPARE(f.page.imageTimer()->interval(), 300);
    // The timers fire: one request per group, each with the values of that moment.
    f.page.slot_ImageTimerOut();
    f.page.slot_DayNightTimerOut();
    // Brightness and contrast share the image group and its timer, so they go out in one request.
    // The delay belongs to day/night, which has its own timer and request.
    QCOMPARE(f.page.kinds(), (QVector<int> {2, 4}));
    QCOMPARE(f.page.sent.at(0).image_param.get_brightness_value(), 60);
    QCOMPARE(f.page.sent.at(0).image_param.get_contrast_value(), 20);
    QCOMPARE(f.page.sent.at(1).day_night_param.get_delay().get_value(), 9);
    // The slot was called directly, so the timer can only be inactive because the slot stopped it.
    // If it ran on, it would send the same values a second time.
    QVERIFY(!f.page.imageTimer()->isActive());
    QCOMPARE(control<QLineEdit>(f.page, "BrightnessValue")->text(), QStringLiteral("60"));
    // Moving on starts a new run.
    brightness->setValue(61);
    QVERIFY(f.page.imageTimer()->isActive());

    // With the real clock: a burst gives one request 300 ms after its first movement.
    f.page.sent.clear();
    // The step to 61 left the timer running; its request would otherwise be counted with the burst
    // below.
    f.page.imageTimer()->stop();
    brightness->setValue(62);
    QTest::qWait(100);
    // The second movement falls within the 300 ms of the first. One request must cover both, with
    // the value at the time of sending, 63.
    brightness->setValue(63);
    // Runs the event loop until the request is there, for at most two seconds, which leaves room
    // for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(f.page.sent.size(), 1, 2000);
    QCOMPARE(f.page.sent.at(0).image_param.get_brightness_value(), 63);
}

void TestSensorParamSetWin::typedValueSendsNowAndOnTheTimer()
{
    Fixture f;
    typeIntoSensorField(control<QLineEdit>(f.page, "GainValue"), QStringLiteral("75"));
    // Typing sends at once and also moves the slider, which starts the group's timer. That is why
    // calling the timer's slot below adds a second request of kind 6.
    QCOMPARE(f.page.kinds(), QVector<int> {6});
    QCOMPARE(f.page.sent.at(0).exposure_param.get_maximum_gain().get_value(), 75);
    // The one gain control fills two fields of the exposure group, and both must hold the same
    // number.
    QCOMPARE(f.page.sent.at(0).exposure_param.get_gain_value(), 75);
    f.page.slot_ExposureTimerOut();
    QCOMPARE(f.page.kinds(), (QVector<int> {6, 6}));
    // The slider's own value: once only.
    f.page.sent.clear();
    // The slider already stands at 75 and emits no valueChanged, but the finished edit is still
    // sent.
    typeIntoSensorField(control<QLineEdit>(f.page, "GainValue"), QStringLiteral("75"));
    QCOMPARE(f.page.kinds(), QVector<int> {6});
    // An IR strength that is no number reads 0 and is limited by the slider.
    typeIntoSensorField(control<QLineEdit>(f.page, "StrengthValue"), QStringLiteral("lots"));
    QCOMPARE(control<QSlider>(f.page, "StrengthSlider")->value(), 0);
    QCOMPARE(control<QLineEdit>(f.page, "StrengthValue")->text(), QStringLiteral("0"));
}

void TestSensorParamSetWin::thresholdsStayApart()
{
    Fixture f;
    auto *dn = control<QSlider>(f.page, "TransiDNSlider");
    auto *nd = control<QSlider>(f.page, "TransiNDSlider");
    dn->setValue(30); // below night-to-day 40
    // Day-to-night must stay above night-to-day. 30 is not above 40, so the slider is put to 40 +
    // 1 = 41.
    QCOMPARE(dn->value(), 41);
    QCOMPARE(control<QLineEdit>(f.page, "TransiDNValue")->text(), QStringLiteral("41"));
    nd->setValue(70);
    // The moved slider gives way, not the other one: with day-to-night now at 41, a night-to-day
    // of 70 becomes 41 - 1 = 40.
    QCOMPARE(nd->value(), 40);
    QVERIFY(f.page.dayNightTimer()->isActive());
}

void TestSensorParamSetWin::hlcAndBlcExcludeEachOther()
{
    Fixture f;
    auto *hlc = control<QCheckBox>(f.page, "HLCCheckBox");
    auto *blc = control<QCheckBox>(f.page, "BLCCheckBox");
    // click() toggles the box as a user would, with its signals. While HLC is on, BLC is locked
    // and the HLC slider is free.
    hlc->click();
    QVERIFY(!blc->isEnabled());
    QVERIFY(control<QSlider>(f.page, "HLCSlider")->isEnabled());
    QCOMPARE(f.page.sent.last().enhance_image_param.get_hlc_enable(), 1);
    hlc->click();
    // Has to hold before the next click: a disabled button ignores click(), and the check after it
    // would then fail for another reason.
    QVERIFY(blc->isEnabled());
    blc->click();
    QVERIFY(!hlc->isEnabled());
}

void TestSensorParamSetWin::ffcSlidersSendOnRelease()
{
    Fixture f;
    auto *time = control<QSlider>(f.page, "FFCIntervalTimeSlider");
    // Stands for a drag in progress: the number beside the slider follows, but nothing goes out
    // yet.
    time->setValue(20);
    QCOMPARE(control<QLineEdit>(f.page, "FFCIntervalTimeValue")->text(), QStringLiteral("20"));
    QVERIFY(f.page.sent.isEmpty());
    // setValue never emits sliderReleased, which comes from letting go of the handle, so the test
    // emits it by hand.
    emit time->sliderReleased();
    QCOMPARE(f.page.kinds(), QVector<int> {11});
    QCOMPARE(f.page.sent.last().ffc_control_param.get_interval_time().get_value(), 20);
}

void TestSensorParamSetWin::refusedSetShowsTheCameraValue()
{
    Fixture f;
    // From here on the capturing page treats each set as refused and lists it in reported.
    f.page.refuse = true;
    typeIntoSensorField(control<QLineEdit>(f.page, "BrightnessValue"), QStringLiteral("90"));
    QCOMPARE(f.page.reported.size(), 1);
    QCOMPARE(control<QSlider>(f.page, "BrightnessSlider")->value(), 40);
    QCOMPARE(control<QLineEdit>(f.page, "BrightnessValue")->text(), QStringLiteral("40"));
    // Slider and field are back at the received 40, so a refused edit leaves no change behind to
    // save or cancel.
    QVERIFY(!f.page.isSensorParamChanged());
    control<QComboBox>(f.page, "MirrorComboBox")->setCurrentIndex(0);
    QCOMPARE(control<QComboBox>(f.page, "MirrorComboBox")->currentIndex(), 2);
    // Putting the combo box back to index 2 changes its index once more. If that sent a request,
    // it would be refused as well and the count would be above 2.
    QCOMPARE(f.page.reported.size(), 2);
}

void TestSensorParamSetWin::navigationAndScroll()
{
    Fixture f;
    // A low window makes the groups taller than the view, so that there is something to scroll.
    f.page.resize(700, 500);
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    auto *list = control<QListWidget>(f.page, "listWidget");
    auto *area = control<QScrollArea>(f.page, "scrollArea");
    QVERIFY(list->item(0)->isSelected());
    // Lets pending layout events run; the y() positions and the scroll bar's maximum used below
    // come from the finished layout.
    QTest::qWait(50);
    // A click scrolls its group to the top.
    QListWidgetItem *exposure = list->item(5);
    emit list->itemClicked(exposure);
    // A group near the end cannot reach the top, because the bar stops at its maximum, so the
    // smaller of the two is expected.
    QCOMPARE(area->verticalScrollBar()->value(),
             qMin(control<QWidget>(f.page, "ExposureWidget")->y(),
                  area->verticalScrollBar()->maximum()));
    QVERIFY(exposure->isSelected());
    // Scrolling by hand selects the topmost visible group.
    area->verticalScrollBar()->setValue(control<QWidget>(f.page, "PseudoColorWidget")->y() + 2);
    QVERIFY(list->item(3)->isSelected());
    QVERIFY(!list->item(5)->isSelected());
    // A hidden group is never the topmost one.
    ParlexGetSensorParamResponseMessage r = sensorReply();
    r.node_colour_mode.set_palette(-1);
    f.page.applySensorParam(r);
    // The layout closes the gap of the hidden group only when its events are handled. Without
    // this, the y() of FFCWidget below would be the old position.
    QCoreApplication::processEvents();
    // FFC now sits where pseudo colour was: scroll away first so that the value changes.
    area->verticalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(control<QWidget>(f.page, "FFCWidget")->y() + 2);
    QVERIFY(!list->item(3)->isSelected());
    QVERIFY(list->item(4)->isSelected());
}

void TestSensorParamSetWin::retranslationKeepsTheReceivedCopy()
{
    Fixture f;
    auto *palette = control<QComboBox>(f.page, "PseudoColorModeComboBox");
    typeIntoSensorField(control<QLineEdit>(f.page, "SaturationValue"), QStringLiteral("85"));
    // A text that no translation gives, to show that the event really rewrites the items even if
    // the language itself is the same as before.
    palette->setItemText(0, QStringLiteral("stale"));
    f.page.sent.clear();
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the page has been re-translated when the next line runs.
    QCoreApplication::sendEvent(&f.page, &change);
    // Items show the text of their own value; the edit stays; nothing is sent.
    QCOMPARE(palette->itemText(0), AppLanguageTr::text(QStringLiteral("TK_WhiteHotThermal")));
    QCOMPARE(control<QSlider>(f.page, "SaturationSlider")->value(), 85);
    QVERIFY(f.page.sent.isEmpty());
    // The received copy is as received: the change is still a change, and cancel goes back.
    QVERIFY(f.page.isSensorParamChanged());
    f.page.cancelSensorParam();
    // Back to the received 50. Had the re-translation taken the controls into the received copy,
    // cancel would have kept the edited 85.
    QCOMPARE(control<QSlider>(f.page, "SaturationSlider")->value(), 50);
}

void TestSensorParamSetWin::sensorModeSlot()
{
    Fixture f;
    // isVisible() is true only within a shown window, and the mask and its note are checked with
    // it below.
    f.page.show();
    auto *mode = control<QComboBox>(f.page, "SensorModeCombox");
    QSignalSpy normal(&f.page, &SensorParamSetWin::signal_SensorModeSwitch);
    QSignalSpy schemes(&f.page, &SensorParamSetWin::signal_SchemeSwitch);
    // The groups lie on the page's own background, not on the window colour the scroll area
    // paints by default (the theme's text colour would be lost on it).
    QVERIFY(!control<QWidget>(f.page, "scrollAreaWidgetContents")->autoFillBackground());
    mode->setCurrentIndex(1);
    // Index 1 is the normal mode. The page only announces the wish by a signal and sends nothing
    // itself.
    QCOMPARE(normal.count(), 1);
    QVERIFY(f.page.sent.isEmpty());
    QVERIFY(f.page.maskWidget()->isVisible());
    // Outside debug mode the parameters stay readable under a light mask, which says why
    // they cannot be changed.
    QVERIFY(SensorParamSetWin::MaskOpacity <= 0.5f);
    QVERIFY(f.page.maskNote()->isVisible());
    QCOMPARE(f.page.maskNote()->text(),
             AppLanguageTr::text(QStringLiteral("TK_ImageNormalModeNote")));
    // The note has its own row above the parameters: none of them (the first, the time
    // segment's title and "Enable") is under the note; they are all under the mask.
    const auto placed = [&f](const QWidget *w) {
        // Maps a widget's corner into the page's coordinates, so that widgets with different
        // parents can be compared.
        return QRect(w->mapTo(&f.page, QPoint(0, 0)), w->size());
    };
    const QRect parameters = placed(control<QWidget>(f.page, "scrollArea"));
    QVERIFY(!placed(f.page.maskNote()).intersects(parameters));
    const QRect enable = placed(control<QCheckBox>(f.page, "TimeUse"));
    QVERIFY(f.page.maskWidget()->geometry().contains(enable.center()));
    QVERIFY(!control<QComboBox>(f.page, "SchemeComboBox")->isEnabled());
    mode->setCurrentIndex(0);
    // Going back to debug mode does send, one request that carries mode 0. No scheme is announced,
    // because one is still selected.
    QCOMPARE(f.page.kinds(), QVector<int> {-99999});
    QCOMPARE(f.page.sent.last().sensor_mode, 0);
    QVERIFY(!f.page.maskWidget()->isVisible());
    QCOMPARE(schemes.count(), 0);
    // Debug mode with no scheme selected: scheme 0.
    control<QComboBox>(f.page, "SchemeComboBox")->clear();
    schemes.clear(); // the clear itself announced index -1
    mode->setCurrentIndex(1);
    mode->setCurrentIndex(0);
    QCOMPARE(schemes.count(), 1);
    QCOMPARE(schemes.last().at(0).toInt(), 0);
    // Switched by the dialog: no signal, the request carries the mode.
    normal.clear();
    // Unlike a choice in the combo box, this call sends the normal mode itself and gives no
    // signal.
    f.page.switchSensorMode(1);
    QCOMPARE(normal.count(), 0);
    QCOMPARE(f.page.sent.last().sensor_mode, 1);
    // A locked mode shows and sends debug mode.
    f.page.setSensorModeDisabled(true);
    ParlexGetSensorParamResponseMessage r = sensorReply();
    // The reply says normal mode, but while the mode is locked the page has to show index 0 all
    // the same, with both combo boxes disabled.
    r.sensor_mode = 1;
    f.page.applySensorParam(r);
    QCOMPARE(mode->currentIndex(), 0);
    QVERIFY(!mode->isEnabled());
    QVERIFY(!control<QComboBox>(f.page, "SchemeComboBox")->isEnabled());
}

void TestSensorParamSetWin::clearEmptiesAndKeepsNavigation()
{
    Fixture f;
    typeIntoSensorField(control<QLineEdit>(f.page, "BrightnessValue"), QStringLiteral("99"));
    f.page.clearSensorParam();
    // The edit to 99 is dropped with the received copy, so an emptied page has nothing to save.
    QVERIFY(!f.page.isSensorParamChanged());
    QCOMPARE(control<QComboBox>(f.page, "SensorModeCombox")->count(), 0);
    QCOMPARE(control<QSlider>(f.page, "BrightnessSlider")->maximum(), 0);
    QVERIFY(!control<QSlider>(f.page, "WDRSlider")->isEnabled());
    f.page.sent.clear();
    control<QSlider>(f.page, "BrightnessSlider")->setValue(0);
    // The first item added to an empty combo box becomes the current one and emits a change. On a
    // cleared page this must not turn into a request.
    control<QComboBox>(f.page, "SceneComboBox")->addItem(QStringLiteral("x"));
    QVERIFY(f.page.sent.isEmpty());
    f.page.applySensorParam(sensorReply());
    control<QSlider>(f.page, "BrightnessSlider")->setValue(33);
    // Clearing must not be final: after a new fill the sliders reach their timers again.
    QVERIFY(f.page.imageTimer()->isActive());
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSensorParamSetWin)
#include "tst_sensorparamsetwin.moc"
