// The IP-camera dialog against platformd's simulated cameras: a seeded face camera opened from
// the configuration area loads every tab; encoding, OSD, motion, DDNS and face detection are
// changed, applied and read back in a new dialog; a refused DDNS save keeps the page changed
// and asks again; a reply that comes too late is a time-out; the factory restore returns the
// image settings; the analysis-library query answers per camera type; Apply while the camera's
// answer is late waits, takes no second press and ends in one message.

#include "app/i18n/AppLanguageTr.h"
#include "media/MediaInstall.h"
#include "media/configpreview/ConfigVideoWin.h"
#include "pages/devconfig/DevConfigInstall.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/camera/FormConfigSetWidget.h"
#include "pages/devconfig/encoding/VideoCodeInfoWidget.h"
#include "pages/devconfig/facedetect/FaceDetectionParamWidget.h"
#include "pages/devconfig/image/SensorParamSetWin.h"
#include "pages/devconfig/motion/DetectionParamConfig.h"
#include "pages/devconfig/network/ddnsWidget.h"
#include "pages/devconfig/osd/OSDParamWidget.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "resources/KtResources.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/HeldSubmit.h"
#include "tests/common/MessageLog.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

using dev_config_test::itemOf;
using dev_config_test::toastText;
using dev_config_test::tr_;

namespace {

// The seeded face camera (type 15, online) and a plain camera.
constexpr int kFormFaceCamera = 28;
// Its analysis-library query is expected to end in -13, where the face camera's ends in 0; the
// tests on refused, late and dropped replies and on the factory restore use this camera too.
constexpr int kFormCamera = 1;

// The port and the admin account come from the fixture, so the platform must have been started
// first. The result is that of the login itself, for the caller to verify.
bool loginForForms(PlatformdFixture &pd)
{
    return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                        QString::fromStdString(pd.adminUser()),
                                        QString::fromStdString(pd.adminPassword()));
}

// The configuration area opened on a device, its camera dialog loaded.
struct OpenedCamera
{
    // The dialog below is looked up in this area, so both are used only while this struct lives; a
    // test that wants fresh widgets makes a new OpenedCamera.
    FormDevConfigWidget area;
    // Null until open() has succeeded. select() uses it unchecked, so each test verifies open()
    // first.
    FormConfigSetWidget *dialog = nullptr;

    // Calls the area's slots directly, in the order an operator would cause them: the
    // configuration mode, then a double click on the device's tree item. The cast gives null when
    // no dialog came up or it is of another class, and open() then returns false. The tabs may
    // still be waiting for the camera's replies at that point, so callers wait for the page they
    // need.
    bool open(int deviceId)
    {
        area.resize(1200, 800);
        area.show();
        area.deviceOrChannelConfigSlot(0);
        area.treeItemDoubleClickedSlot(itemOf(deviceId));
        dialog = qobject_cast<FormConfigSetWidget *>(area.cameraDialog());
        return dialog != nullptr;
    }
    // Goes by the page's widget and not by a tab index, so the position constants need not match
    // the tabs on show.
    void select(int position) { dialog->tabWidget()->setCurrentWidget(dialog->page(position)); }
    void apply()
    {
        // The previous save leaves the same success text on screen. Unless it is hidden first, the
        // next wait for that text could pass on the old message before the new save has ended.
        KtMessageBoxFlowDownWidget::hideMessage();
        // click() does nothing on a disabled button, so the button is enabled first to make sure
        // the press arrives.
        area.applyButton()->setEnabled(true);
        area.applyButton()->click();
    }
};

} // namespace

class TestFormConfigSetPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs this after each test function, also after one that failed halfway. Faults, the
    // reply limit and the message outlast a single dialog, so a value left behind would change the
    // next test.
    void cleanup()
    {
        m_pd.clearFaults();
        FormConfigSetWidget::setAsyncTimeoutSeconds(0);
        KtMessageBoxFlowDownWidget::hideMessage();
    }

    // QtTest runs these in the order declared here, against one platform and one session, so a new
    // test must go before the last one and must allow for what earlier ones saved.
    void changesReadBack();
    void refusedDdnsSaveAsksAgain();
    void lateReplyIsATimeOut();
    void factoryRestoreReturnsTheImage();
    void analysisLibraries();
    void applyWaitsAndSendsOnce();
    // Last: the dropped connection ends the session.
    void droppedReplyIsATimeOut();

private:
    // Shared by all tests: a setting saved in one is still there in the next. That is why new
    // values are chosen from the current ones instead of being fixed.
    PlatformdFixture m_pd;
};

// A failure here makes QtTest skip every test. Resources, media and configuration parts are set up
// before a dialog is built, and the platform must run before the login can read its port.
void TestFormConfigSetPlatform::initTestCase()
{
    ktInitResources();
    MediaInstall::install();
    DevConfigInstall::install();
    ScheduleTimeParam::registerMetaType();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    // With an empty handler, a restart asked for by the client does nothing to the test process.
    ZrpClient::setRestartHandler([] {});
    QVERIFY(loginForForms(m_pd));
}

// The encoding page's Apply while the platform holds the camera's answer: the dialogs show
// that they wait, Apply (and Return) send nothing more, one message at the end.
void TestFormConfigSetPlatform::applyWaitsAndSendsOnce()
{
    OpenedCamera cam;
    QVERIFY(cam.open(kFormFaceCamera));
    FormConfigSetWidget *d = cam.dialog;
    cam.select(FormConfigSetWidget::TabVideoCode);
    QTRY_VERIFY_WITH_TIMEOUT(d->isTabLoaded(FormConfigSetWidget::TabVideoCode), 20000);
    // A quality above 0 shows that the camera's encoding values have arrived; the slider's new
    // position below is worked out from them.
    QTRY_VERIFY_WITH_TIMEOUT(d->streamPage(0)->getQuality() > 0, 10000);
    QSlider *slider = d->streamPage(0)->findChild<QSlider *>(QStringLiteral("QualitySlider"));
    // Jumps to whichever end the slider is not at: from the minimum to the maximum, from anywhere
    // else to the minimum. The value therefore differs from the loaded one and there is something
    // to send.
    slider->setValue(slider->value() == slider->minimum() ? slider->maximum() : slider->minimum());
    cam.area.applyButton()->setEnabled(true);
    MessageLog log;
    // The helper gets the set request to hold, the wait state to watch, the buttons concerned and
    // the press itself. It returns its findings as texts, so an empty list is a pass and a failure
    // prints them all.
    const QStringList failures = held_submit::run(
            m_pd, QStringLiteral("ParlexSetVideoEncodeParamRequestMessage"), cam.area.applyWait(),
            {cam.area.applyButton(), cam.area.refreshButton()},
            [&] { cam.area.applyButton()->click(); }, log);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    QCOMPARE(log.last(), tr_("TK_ModifySuccess"));
}

// Works in two halves. The inner block saves five settings from one dialog and then destroys it
// with its area, so the second half can only get the values from the platform. What is expected
// there is kept in the variables declared before the block.
void TestFormConfigSetPlatform::changesReadBack()
{
    int quality = 0;
    QString host;
    int sensitivity = 0;
    int minFace = 0;
    bool timeShown = false;
    {
        OpenedCamera cam;
        QVERIFY(cam.open(kFormFaceCamera));
        FormConfigSetWidget *d = cam.dialog;
        // The tab list is polled because it need not be complete when open() returns; the face tab
        // is used further down.
        QTRY_VERIFY_WITH_TIMEOUT(d->tabNames().contains(QStringLiteral("FaceDetectionTab")), 10000);
        // Encoding
        QTRY_VERIFY_WITH_TIMEOUT(!d->streamPage(0)->isHidden(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(d->streamPage(0)->getQuality() > 0, 10000);
        QSlider *slider = d->streamPage(0)->findChild<QSlider *>(QStringLiteral("QualitySlider"));
        QVERIFY(slider);
        quality = slider->value() == slider->minimum() ? slider->maximum() : slider->minimum();
        slider->setValue(quality);
        // Checked on both sides of the save: the page must count as changed before it, and as
        // unchanged after it, which shows that the saved values have become the ones it compares
        // with.
        QVERIFY(d->streamPage(0)->isVideoEncodeChanged());
        cam.apply();
        QTRY_COMPARE(toastText(), tr_("TK_ModifySuccess"));
        QVERIFY(!d->streamPage(0)->isVideoEncodeChanged());

        // OSD: the time item on or off
        cam.select(FormConfigSetWidget::TabOsd);
        QTRY_VERIFY_WITH_TIMEOUT(d->osdPage()->maximumItems() > 0, 10000);
        // The check box shows the camera's setting only once the reply is kept. Its state is read
        // and inverted next, so reading it earlier could start from the wrong value.
        QTRY_VERIFY_WITH_TIMEOUT(!d->osdPage()->keptReply().get().empty(), 10000);
        timeShown = !d->osdPage()->timeCheckBox()->isChecked();
        d->osdPage()->timeCheckBox()->click();
        // Proves that the click really toggled the box; a disabled one would ignore it and the
        // save would then test nothing.
        QCOMPARE(d->osdPage()->timeCheckBox()->isChecked(), timeShown);
        cam.apply();
        QTRY_COMPARE(toastText(), tr_("TK_ModifySuccess"));

        // Motion: on, sensitivity, some cells
        cam.select(FormConfigSetWidget::TabMotion);
        QTRY_VERIFY_WITH_TIMEOUT(d->motionPage()->getSensitivity() > 0, 10000);
        d->motionPage()->usingCheckBox()->setChecked(true);
        // Any value but 3 becomes 3, and 3 becomes 8, so a camera at 5 is saved with 3 and a
        // second run from 3 would save 8. The result always differs from the loaded value and
        // stays above 0, which the wait above relies on.
        sensitivity = d->motionPage()->getSensitivity() == 3 ? 8 : 3;
        d->motionPage()->sensitivitySlider()->setValue(sensitivity);
        // Given in ascending order, because the read-back compares whole vectors and so their
        // order too.
        d->motionPreview()->setSelectedCells({0, 23, 395});
        cam.apply();
        QTRY_COMPARE(toastText(), tr_("TK_ModifySuccess"));

        // DDNS
        cam.select(FormConfigSetWidget::TabDdns);
        QTRY_VERIFY_WITH_TIMEOUT(d->ddnsPage()->providerBox()->count() > 0, 10000);
        // Providers and DDNS parameters are loaded by separate calls, and the card box gets its
        // entry from the parameters. Waiting for both boxes keeps a later load from overwriting
        // the texts typed below.
        QTRY_VERIFY_WITH_TIMEOUT(d->ddnsPage()->networkCardBox()->count() > 0, 10000);
        d->ddnsPage()->ddnsBox()->setChecked(true);
        // Takes the quality chosen above into the name, so a quality of 1 gives gate1.example.org,
        // and the second half looks for exactly this text.
        host = QStringLiteral("gate%1.example.org").arg(quality);
        d->ddnsPage()->hostNameEdit()->setText(host);
        d->ddnsPage()->accountEdit()->setText(QStringLiteral("operator"));
        d->ddnsPage()->passwordEdit()->setText(QStringLiteral("Secret#2024"));
        cam.apply();
        QTRY_COMPARE(toastText(), tr_("TK_ModifySuccess"));
        QVERIFY(!d->ddnsPage()->isChanged());

        // Face detection
        cam.select(FormConfigSetWidget::TabFaceDetection);
        QTRY_VERIFY_WITH_TIMEOUT(!d->faceDetectionPage()->minPixelEdit()->text().isEmpty(), 10000);
        // As with the sensitivity, the new size is never the loaded one: 60 becomes 70, anything
        // else becomes 60.
        minFace = d->faceDetectionPage()->minPixelEdit()->text().toInt() == 60 ? 70 : 60;
        d->faceDetectionPage()->minPixelEdit()->setText(QString::number(minFace));
        cam.apply();
        QTRY_COMPARE(toastText(), tr_("TK_ModifySuccess"));
        // The page's kept record must hold the new size too, since it is filled from the save and
        // not just from the edit field.
        QCOMPARE(d->faceDetectionPage()->keptParam().minimum_face_size, minFace);
        // Leaving asks nothing: every page was saved.
        cam.select(FormConfigSetWidget::TabPicture);
        QVERIFY(!d->videoCodeDialog()->isVisible());
        QVERIFY(!d->ddnsDialog()->isVisible());
    }
    // A new dialog reads everything back.
    OpenedCamera cam;
    // Opens the same camera again; the page has to fetch its values, so most of the checks below
    // poll until the expected one appears.
    QVERIFY(cam.open(kFormFaceCamera));
    FormConfigSetWidget *d = cam.dialog;
    QTRY_VERIFY_WITH_TIMEOUT(!d->streamPage(0)->isHidden(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(d->streamPage(0)->getQuality(), quality, 10000);
    cam.select(FormConfigSetWidget::TabOsd);
    QTRY_VERIFY_WITH_TIMEOUT(!d->osdPage()->keptReply().get().empty(), 10000);
    // A plain comparison is enough here, as the wait above has already seen the reply.
    QCOMPARE(d->osdPage()->timeCheckBox()->isChecked(), timeShown);
    cam.select(FormConfigSetWidget::TabMotion);
    QTRY_COMPARE_WITH_TIMEOUT(d->motionPage()->getSensitivity(), sensitivity, 10000);
    QVERIFY(d->motionPage()->isMotionDetectionEnabled());
    std::vector<int> cells;
    d->motionPreview()->getSelectedCells(cells);
    QCOMPARE(cells, (std::vector<int> {0, 23, 395}));
    cam.select(FormConfigSetWidget::TabDdns);
    QTRY_COMPARE_WITH_TIMEOUT(d->ddnsPage()->hostNameEdit()->text(), host, 10000);
    QVERIFY(d->ddnsPage()->ddnsBox()->isChecked());
    cam.select(FormConfigSetWidget::TabFaceDetection);
    QTRY_COMPARE_WITH_TIMEOUT(d->faceDetectionPage()->minPixelEdit()->text(),
                              QString::number(minFace), 10000);
}

// Uses the plain camera, so the DDNS host saved on the face camera plays no part.
void TestFormConfigSetPlatform::refusedDdnsSaveAsksAgain()
{
    OpenedCamera cam;
    QVERIFY(cam.open(kFormCamera));
    FormConfigSetWidget *d = cam.dialog;
    QTRY_VERIFY_WITH_TIMEOUT(d->tabNames().contains(QStringLiteral("DDNSTab")), 10000);
    cam.select(FormConfigSetWidget::TabDdns);
    QTRY_VERIFY_WITH_TIMEOUT(d->ddnsPage()->networkCardBox()->count() > 0, 10000);
    d->ddnsPage()->ddnsBox()->setChecked(true);
    d->ddnsPage()->hostNameEdit()->setText(QStringLiteral("refused.example.org"));
    d->ddnsPage()->accountEdit()->setText(QStringLiteral("operator"));
    d->ddnsPage()->passwordEdit()->setText(QStringLiteral("Secret#2024"));
    // Set only after the page has loaded and only for the set request, so loading is not disturbed
    // and the save alone gets -3241.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexSetDDNSRequestMessage"), -3241));
    cam.apply();
    // Any text will do at first, as the wording of the refusal is not fixed here; the next check
    // only rules out the success message.
    QTRY_VERIFY(!toastText().isEmpty());
    QVERIFY(toastText() != tr_("TK_ModifySuccess"));
    QVERIFY(d->ddnsPage()->isChanged());
    // Moving to another tab with an unsaved page is what brings up the question.
    cam.select(FormConfigSetWidget::TabMotion);
    QVERIFY(d->ddnsDialog()->isVisible());
    // OK with the platform taking it now saves.
    m_pd.clearFaults();
    // Sends the dialog's confirmation signal directly instead of pressing its button. The message
    // on show is still the refusal, so the success text awaited next can only come from this
    // second save.
    emit d->ddnsDialog()->signalConfirmed(1);
    QTRY_COMPARE(toastText(), tr_("TK_ModifySuccess"));
    QVERIFY(!d->ddnsPage()->isChanged());
}

void TestFormConfigSetPlatform::lateReplyIsATimeOut()
{
    OpenedCamera cam;
    QVERIFY(cam.open(kFormCamera));
    FormConfigSetWidget *d = cam.dialog;
    QTRY_VERIFY_WITH_TIMEOUT(!d->streamPage(0)->isHidden(), 10000);
    // Lowered only after the first page has loaded, so that load is not held to one second. The
    // reply below is delayed by 3000 ms, three times the limit, so the wait must run out first.
    FormConfigSetWidget::setAsyncTimeoutSeconds(1);
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetVideoMotionRequestMessage"), 0, 3000));
    KtMessageBoxFlowDownWidget::hideMessage();
    cam.select(FormConfigSetWidget::TabMotion);
    QTRY_COMPARE_WITH_TIMEOUT(d->tabWait()->messageText(), WaitingState::failureText(0), 8000);
    // Other pages stay usable.
    m_pd.clearFaults();
    // Put back before the next tab is opened, otherwise the OSD request would also have just one
    // second.
    FormConfigSetWidget::setAsyncTimeoutSeconds(0);
    cam.select(FormConfigSetWidget::TabOsd);
    QTRY_VERIFY_WITH_TIMEOUT(!d->osdPage()->keptReply().get().empty(), 10000);
}

void TestFormConfigSetPlatform::factoryRestoreReturnsTheImage()
{
    OpenedCamera cam;
    QVERIFY(cam.open(kFormCamera));
    FormConfigSetWidget *d = cam.dialog;
    cam.select(FormConfigSetWidget::TabPicture);
    // -99999 marks a record nothing has been received for; once it is gone, the page shows the
    // camera's image settings.
    QTRY_VERIFY_WITH_TIMEOUT(d->sensorPage()->receivedParam().sensor_mode != -99999, 10000);
    QVERIFY(cam.area.defaultConfigButton()->isVisibleTo(&cam.area));
    // The camera's brightness as the platform has it now.
    const auto brightness = [d]() {
        // Asks the platform directly and waits for the answer, past the page and its kept values,
        // so the test can tell what the camera has from what the slider shows.
        ParlexGetSensorParamRequestMessage request;
        request.setCmd("get_sensor_param");
        request.setCMUID("1");
        request.setChannelUID(d->channel()->get_channel_uid());
        request.device_id = d->channel()->get_device_id();
        request.scheme_index = -1;
        request.further_int = 0;
        ParlexGetSensorParamResponseMessage response;
        ZRPClientDeviceParamManager::instance()->getSensorParam(request, response);
        return response.image.get_brightness_value();
    };
    // The current value stands for the factory one. This holds because no earlier test touches
    // this camera's image settings; one that did would have to restore them.
    const int factory = brightness();
    QSlider *slider = d->sensorPage()->findChild<QSlider *>(QStringLiteral("BrightnessSlider"));
    QVERIFY(slider);
    QCOMPARE(slider->value(), factory);
    // Moves 20 steps towards the other half: 50 becomes 70, 80 becomes 60. The change is clear and
    // cannot run off the end of the scale it starts near.
    const int changed = factory > 50 ? factory - 20 : factory + 20;
    slider->setValue(changed);
    // Apply is not pressed: the slider's change reaches the camera by itself, so the platform is
    // polled until it reports the new value.
    QTRY_COMPARE_WITH_TIMEOUT(brightness(), changed, 5000);
    // The restore question, then the factory image again on the camera and on the page.
    d->slot_RestoreFactorySetting();
    // The slot only asks; the restore starts with the confirmation sent next.
    QVERIFY(d->restoreDialog()->isVisible());
    emit d->restoreDialog()->signalConfirmed(1);
    QTRY_COMPARE(toastText(), tr_("TK_FactoryConfigRecoverySuccess"));
    QCOMPARE(brightness(), factory);
    QCOMPARE(slider->value(), factory);
    QVERIFY(!d->sensorPage()->isSensorParamChanged());
}

void TestFormConfigSetPlatform::analysisLibraries()
{
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    // Sends the query synchronously and returns the manager's last error code, which has to be
    // read before another request replaces it. The channel is the device's first; a device without
    // channels is asked about by its id alone.
    const auto query = [manager](int deviceId, ParlexGetIntelligenceLibInfoResponseMessage &r) {
        std::vector<ParlexChannel> channels;
        ZrpClient::instance()->getChannelsOfDevice(deviceId, channels);
        ParlexGetIntelligenceLibInfoRequestMessage request;
        request.setCMUID("1");
        request.device_id = deviceId;
        if (!channels.empty())
            request.setChannelUID(channels.front().get_channel_uid());
        manager->sendsyncMessage(request, r);
        return manager->getLastErrorCode();
    };
    ParlexGetIntelligenceLibInfoResponseMessage face;
    QCOMPARE(query(kFormFaceCamera, face), 0);
    // Without this, an empty list would pass the loop below with nothing checked.
    QVERIFY(!face.getLibraryList().empty());
    for (const ParlexIntelligenceLib &lib : face.getLibraryList())
        QCOMPARE(lib.enabled, 1);
    ParlexGetIntelligenceLibInfoResponseMessage plain;
    QCOMPARE(query(kFormCamera, plain), -13);
}

void TestFormConfigSetPlatform::droppedReplyIsATimeOut()
{
    OpenedCamera cam;
    QVERIFY(cam.open(kFormCamera));
    FormConfigSetWidget *d = cam.dialog;
    QTRY_VERIFY_WITH_TIMEOUT(!d->streamPage(0)->isHidden(), 10000);
    FormConfigSetWidget::setAsyncTimeoutSeconds(1);
    // No error code and no delay, but the connection is dropped in place of an answer. Set after
    // the first page has loaded, so the motion request is the one that meets it.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetVideoMotionRequestMessage"), 0, 0, true));
    KtMessageBoxFlowDownWidget::hideMessage();
    cam.select(FormConfigSetWidget::TabMotion);
    // The SDK ends the waiting request with the broken connection's code; the page says so.
    QTRY_COMPARE_WITH_TIMEOUT(d->tabWait()->messageText(),
                              ZRPErrorCodeTranslator::instance()->translate(-4011), 8000);
    // The failed load must not leave the page locked.
    QVERIFY(d->page(FormConfigSetWidget::TabMotion)->isEnabled());
}

QTEST_MAIN(TestFormConfigSetPlatform)
#include "tst_formconfigset_platform.moc"
