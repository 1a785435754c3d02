// The image page against platformd's simulated cameras: a change reads back after the page is
// opened again, a cancel puts the received values back on the camera, a factory restore gives
// the camera's own settings, and a value the camera refuses leaves what it has.
#include "pages/devconfig/image/SensorParamSetWin.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

namespace {
template<class T>
T *sensorControl(QWidget &page, const char *name)
{
    return page.findChild<T *>(QString::fromLatin1(name));
}

// The channel of a camera with an IR LED.
ParlexChannel *cameraChannel()
{
    ZrpClient *client = ZrpClient::instance();
    for (const ParlexChannel &channel : client->getChannelMap()) {
        const ParlexDevice *device = client->getDevicesById(channel.get_device_id());
        // The loop's channel serves for the lookup, and the pointer returned is the client's own,
        // obtained by id.
        if (device && device->get_device_type_id() == PARLEX_DEVICE_IPC)
            return client->getChannelById(channel.get_id());
    }
    return nullptr;
}

// A scheme of -1 names no particular scheme, and the reply's scheme_index tells which one was
// read. A failed request gives a warning and a response that was not filled by the camera, so the
// failure shows in the caller's comparison.
ParlexGetSensorParamResponseMessage read(ParlexChannel *channel, int scheme = -1)
{
    ParlexGetSensorParamRequestMessage request;
    request.setChannelUID(channel->get_channel_uid());
    request.setCmd("get_sensor_param");
    request.scheme_index = scheme;
    ParlexGetSensorParamResponseMessage response;
    if (!ZRPClientDeviceParamManager::instance()->getSensorParam(request, response))
        qWarning("get_sensor_param failed");
    return response;
}

// The page as the dialog opens it: channel, device, the current parameters.
void open(SensorParamSetWin &page, ParlexChannel *channel)
{
    // The channel and the device are set before the parameters, so the page knows its camera when
    // the values arrive.
    page.setChannel(channel);
    page.setDevice(ZrpClient::instance()->getDevicesById(channel->get_device_id()));
    page.applySensorParam(read(channel));
}

void typeIntoSensor(QLineEdit *edit, const QString &text)
{
    // setText() does not emit editingFinished, so the signal is sent by hand. The page handles it
    // during the call, which is why tests can read the camera straight afterwards without waiting.
    edit->setText(text);
    emit edit->editingFinished();
}
} // namespace

// The tests share one platformd and one camera and run in the order declared, so a value set by
// one is still there for the next. Tests that compare with earlier values therefore read their own
// starting state first.
class TestSensorParamPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void changeReadsBackAfterReopening();
    void cancelRestoresTheReceivedValues();
    void restoreGivesTheCameraSettings();
    void refusedValueLeavesTheStore();
    void schemesAndSensorMode();

private:
    PlatformdFixture m_pd;
    ParlexChannel *m_channel = nullptr;
};

// Each step needs the one before it: the server has to run before the login, and the login has to
// succeed before channels can be found. If a check here fails, Qt Test skips the other tests, so
// they never see a null m_channel.
void TestSensorParamPlatform::initTestCase()
{
    ktInitResources();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    m_channel = cameraChannel();
    QVERIFY(m_channel);
}

void TestSensorParamPlatform::changeReadsBackAfterReopening()
{
    {
        SensorParamSetWin page;
        open(page, m_channel);
        sensorControl<QSlider>(page, "BrightnessSlider")->setValue(73);
        // Moving the slider starts a timer instead of sending at once, so the new brightness
        // reaches the camera later. The next check polls for up to 3 seconds and keeps the event
        // loop running so that the timer can fire.
        QVERIFY(page.imageTimer()->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(read(m_channel).image.get_brightness_value(), 73, 3000);
        // Index 5 has to arrive at the camera as mode 9, which the last check of this test
        // confirms.
        sensorControl<QComboBox>(page, "WBModeComboBox")->setCurrentIndex(5);
        typeIntoSensor(sensorControl<QLineEdit>(page, "RedGainValue"), QStringLiteral("66"));
        QVERIFY(page.isSensorParamChanged());
        page.commitSensorParam();
    }
    // The first page is already destroyed, so what this one shows can come only from the camera.
    SensorParamSetWin again;
    open(again, m_channel);
    QCOMPARE(sensorControl<QSlider>(again, "BrightnessSlider")->value(), 73);
    QCOMPARE(sensorControl<QComboBox>(again, "WBModeComboBox")->currentIndex(), 5);
    QCOMPARE(sensorControl<QSlider>(again, "RedGainSlider")->value(), 66);
    QCOMPARE(read(m_channel).white_balance.get_mode(), 9);
}

void TestSensorParamPlatform::cancelRestoresTheReceivedValues()
{
    SensorParamSetWin page;
    open(page, m_channel);
    // Read before the edits, as the reference that the cancel has to reach.
    const ParlexGetSensorParamResponseMessage before = read(m_channel);
    typeIntoSensor(sensorControl<QLineEdit>(page, "ContrastValue"), QStringLiteral("12"));
    sensorControl<QComboBox>(page, "MirrorComboBox")->setCurrentIndex(3);
    sensorControl<QComboBox>(page, "DNSetComboBox")->setCurrentIndex(2);
    // The edits are already on the camera at this point. The cancel must therefore send the old
    // values back, and dropping them in the page would not be enough.
    QCOMPARE(read(m_channel).image.get_contrast_value(), 12);
    QCOMPARE(read(m_channel).scene.get_mirror(), 3);
    page.cancelSensorParam();
    const ParlexGetSensorParamResponseMessage after = read(m_channel);
    // Whole groups are compared, so a cancel that restored the edited field but disturbed a
    // neighbour would fail.
    QCOMPARE(after.image, before.image);
    QCOMPARE(after.scene, before.scene);
    QCOMPARE(after.day_night, before.day_night);
    QVERIFY(!page.isSensorParamChanged());
}

void TestSensorParamPlatform::restoreGivesTheCameraSettings()
{
    SensorParamSetWin page;
    open(page, m_channel);
    typeIntoSensor(sensorControl<QLineEdit>(page, "SaturationValue"), QStringLiteral("3"));
    QCOMPARE(read(m_channel).image.get_saturation_value(), 3);
    ParlexRestoreSensorParamRequestMessage restore;
    restore.setChannelUID(m_channel->get_channel_uid());
    restore.setCmd("restore_sensor_param");
    QVERIFY(ZRPClientDeviceParamManager::instance()->restoreDevice(restore));
    const ParlexGetSensorParamResponseMessage seeded = read(m_channel);
    QCOMPARE(seeded.image.get_saturation_value(), 50);
    // Brightness was not touched in this test, but changeReadsBackAfterReopening left it at 73, so
    // a 50 here shows that the restore covers more than the last edit.
    QCOMPARE(seeded.image.get_brightness_value(), 50);
    // The restore went through the manager and not through the page, so the page has to be given
    // the new values before its slider can show them.
    page.applySensorParam(seeded);
    QCOMPARE(sensorControl<QSlider>(page, "SaturationSlider")->value(), 50);
}

void TestSensorParamPlatform::refusedValueLeavesTheStore()
{
    const ParlexGetSensorParamResponseMessage before = read(m_channel);
    ParlexSetSensorParamRequestMessage request;
    request.setChannelUID(m_channel->get_channel_uid());
    request.setCmd("set_sensor_param");
    request.scheme_index = before.scheme_index;
    request.sensor_mode = before.sensor_mode;
    request.parameter_kind = SensorParamSetWin::KindWhiteBalance;
    ParlexWhiteBalanceParam whiteBalance = before.white_balance;
    whiteBalance.set_mode(7); // not offered
    request.setWhiteBalanceParam(whiteBalance);
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setSensorParam(request));
    // The same request is used again, and parameter_kind tells which group counts. The white
    // balance group still holds the refused mode 7, but this time the image group is the one under
    // test.
    request.parameter_kind = SensorParamSetWin::KindImage;
    request.image_param = before.image;
    request.image_param.set_brightness_value(101);
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setSensorParam(request));
    // Pseudo colour on a camera without it: -13.
    request.parameter_kind = SensorParamSetWin::KindPseudoColor;
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setSensorParam(request));
    QCOMPARE(ZRPClientDeviceParamManager::instance()->getLastErrorCode(), -13);
    const ParlexGetSensorParamResponseMessage after = read(m_channel);
    // Compares with the state before the three refusals: none of them may have stored part of its
    // group.
    QCOMPARE(after.white_balance, before.white_balance);
    QCOMPARE(after.image, before.image);

    // Through the page: the refused slider goes back to the camera's value.
    SensorParamSetWin page;
    open(page, m_channel);
    QVERIFY(ZRPClientDeviceParamManager::instance()->getLastErrorCode() == 0 ||
            ZRPClientDeviceParamManager::instance()->getLastErrorCode() == -13);
    // Set up after the page is open and for the set message by name, so the reads that filled the
    // page are not affected and the edit below meets the fault.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexSetSensorParamRequestMessage"), -7009, 0, false, 1));
    typeIntoSensor(sensorControl<QLineEdit>(page, "DelayValue"), QStringLiteral("20"));
    // The expected delay comes from the read made before the fault, so the slider has to drop the
    // typed 20 and return to the camera's value.
    QCOMPARE(sensorControl<QSlider>(page, "DelaySlider")->value(),
             after.day_night.get_delay().get_value());
    // A refused edit must not count as a change, or the page would report something to save that
    // the camera never took.
    QVERIFY(!page.isSensorParamChanged());
}

void TestSensorParamPlatform::schemesAndSensorMode()
{
    // Each scheme keeps its own time segment; the header-only request switches the mode.
    ParlexGetSensorParamResponseMessage scheme2 = read(m_channel, 2);
    QCOMPARE(scheme2.scheme_index, 2);
    SensorParamSetWin page;
    open(page, m_channel);
    page.switchSensorMode(0);
    QCOMPARE(read(m_channel).sensor_mode, 0);
    // The lambda is called on the spot to build the argument. The segment runs from 20:10 to
    // 24:00, with hour 24 standing for the end of the day, and is addressed to scheme 2 whatever
    // scheme the page is showing.
    page.sendTimeSegmentParam(2, [] {
        ParlexTimeSegmentParam t;
        t.set_use(1);
        t.set_start_hour(20);
        t.set_start_minute(10);
        t.set_end_hour(24);
        t.set_end_minute(0);
        return t;
    }());
    QCOMPARE(read(m_channel, 2).time_segment.get_start_hour(), 20);
    // Scheme 0 is read as a control: a store with one segment shared by the schemes would give 20
    // here as well.
    QVERIFY(read(m_channel, 0).time_segment.get_start_hour() != 20);
}

QTEST_MAIN(TestSensorParamPlatform)
#include "tst_sensorparam_platform.moc"
