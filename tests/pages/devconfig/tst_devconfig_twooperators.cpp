// Two operators against platformd: while this client configures a camera and a recorder in the
// configuration area, a second session adds and removes devices, so the client's device cache
// grows and shrinks under the open dialogs. Every change lands on the device on screen and is
// read back; a device the other operator removes leaves the area with a note and nothing sent.

#include "media/MediaInstall.h"
#include "pages/devconfig/DevConfigInstall.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/camera/FormConfigSetWidget.h"
#include "pages/devconfig/image/SensorParamSetWin.h"
#include "pages/devconfig/motion/DetectionParamConfig.h"
#include "pages/devconfig/recorder/FormNvrAndDvrConfigSetWidget.h"
#include "pages/devconfig/recorder/NVRScheduleTime.h"
#include "pages/devconfig/recorder/NewNvrRecordConfigWidget.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexStorage.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "tests/pages/devconfig/recorder/RecorderTestSupport.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

using dev_config_test::itemOf;
using dev_config_test::toastText;
using dev_config_test::tr_;

namespace {

// Seeded devices: a camera (type 1) and a recorder (type 2), each with a seeded device just
// before it in the cache, which the other operator removes.
constexpr int kSharedCamera = 35;
constexpr int kBeforeCamera = 34;
constexpr int kSharedRecorder = 19;
constexpr int kBeforeRecorder = 18;

// The second operator: a session of its own that adds and removes devices.
struct OtherOperator
{
    long handle = 0;
    int code = 0;
    OtherOperator(const PlatformdFixture &pd)
    {
        long userId = 0;
        std::string cmu;
        code = ZRP_Login(pd.host(), pd.centralPort(), pd.adminUser(), pd.adminPassword(), &handle,
                         &userId, &cmu);
    }
    ~OtherOperator()
    {
        if (handle > 0)
            ZRP_Logout("", handle);
    }
    OtherOperator(const OtherOperator &) = delete;
    OtherOperator &operator=(const OtherOperator &) = delete;

    // Adds recorders with four channels each; their ids.
    std::vector<int> add(int count, int first)
    {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            const std::string ip =
                    "10.77." + std::to_string(first / 200) + "." + std::to_string(first % 200 + i);
            ParlexDevice fresh;
            fresh.set_device_name("Added " + std::to_string(first + i));
            fresh.set_device_ip(ip);
            fresh.set_device_port(8000);
            fresh.set_device_type_id(2);
            fresh.set_input_number(4);
            fresh.set_group_id(3);
            ParlexAddDeviceRequestMessage request;
            request.deviceInfo().addDevice(fresh);
            ParlexAddDeviceResponseMessage added;
            if (ZRP_AddDevice(handle, &request, &added) == 0)
                ids.push_back(added.getID(ip));
        }
        return ids;
    }
    bool remove(int id)
    {
        ParlexDelDeviceRequestMessage request;
        request.addID(id);
        ParlexDelDeviceResponseMessage removed;
        return ZRP_DeleteDevice(handle, &request, &removed) == 0;
    }
};

// Waits until the client's cache took the other operator's changes.
bool cacheHas(int deviceId)
{
    return ZrpClient::instance()->getDevicesById(deviceId) != nullptr;
}

// The configuration area with an item chosen, as the tree chooses it.
struct Area
{
    FormDevConfigWidget area;

    void choose(int deviceId, int kind)
    {
        area.resize(1300, 860);
        area.show();
        area.deviceOrChannelConfigSlot(kind);
        area.treeItemDoubleClickedSlot(itemOf(deviceId));
    }
    FormConfigSetWidget *camera() const
    {
        return qobject_cast<FormConfigSetWidget *>(area.cameraDialog());
    }
    FormNvrAndDvrConfigSetWidget *recorder() const
    {
        return qobject_cast<FormNvrAndDvrConfigSetWidget *>(area.recorderDialog());
    }
    void apply()
    {
        KtMessageBoxFlowDownWidget::hideMessage();
        area.applyButton()->setEnabled(true);
        area.applyButton()->click();
    }
};

std::vector<ST_MSGRecordPolicy> storedPolicies(int deviceId)
{
    ParlexGetRecordPolicyRequestMessage get;
    get.setCMUID("1");
    get.device_id = deviceId;
    get.second_value = 1;
    ParlexGetRecordPolicyResponseMessage got;
    ZRPClientDeviceParamManager::instance()->getRecordStrategy(get, got);
    return got.policies;
}

int storedBrightness(int deviceId)
{
    const ParlexDevice *device = ZrpClient::instance()->getDevicesById(deviceId);
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(deviceId, channels);
    if (!device || channels.empty())
        return -1;
    ParlexGetSensorParamRequestMessage request;
    request.setCmd("get_sensor_param");
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.device_id = deviceId;
    request.setChannelUID(channels.front().get_channel_uid());
    request.scheme_index = -1;
    ParlexGetSensorParamResponseMessage response;
    if (!ZRPClientDeviceParamManager::instance()->getSensorParam(request, response))
        return -1;
    return response.image.get_brightness_value();
}

} // namespace

class TestDevConfigTwoOperators : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        recorder_test::setUpTexts();
        MediaInstall::install();
        DevConfigInstall::install();
        ScheduleTimeParam::registerMetaType();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
    }
    void cleanup() { KtMessageBoxFlowDownWidget::hideMessage(); }

    void cameraChangesLandOnTheCameraOnScreen();
    void recorderChangesLandOnTheRecorderOnScreen();
    // Last: the camera is removed.
    void removedCameraLeavesANote();

private:
    PlatformdFixture m_pd;
    int m_nextAdd = 1;
};

void TestDevConfigTwoOperators::cameraChangesLandOnTheCameraOnScreen()
{
    OtherOperator other(m_pd);
    QCOMPARE(other.code, 0);
    int sensitivity = 0;
    int brightness = 0;
    {
        Area a;
        a.choose(kSharedCamera, 0);
        FormConfigSetWidget *d = a.camera();
        QVERIFY(d);
        d->tabWidget()->setCurrentWidget(d->page(FormConfigSetWidget::TabMotion));
        QTRY_VERIFY_WITH_TIMEOUT(d->isTabLoaded(FormConfigSetWidget::TabMotion), 10000);

        // The other operator adds devices and removes the one before the camera.
        const std::vector<int> added = other.add(12, m_nextAdd);
        m_nextAdd += 12;
        QCOMPARE(int(added.size()), 12);
        QVERIFY(other.remove(kBeforeCamera));
        QTRY_VERIFY_WITH_TIMEOUT(cacheHas(added.back()) && !cacheHas(kBeforeCamera), 10000);

        sensitivity = d->motionPage()->getSensitivity() == 4 ? 9 : 4;
        d->motionPage()->sensitivitySlider()->setValue(sensitivity);
        a.apply();
        QTRY_COMPARE(toastText(), tr_("TK_ModifySuccess"));

        // The image page writes its changes at once, to the same camera.
        d->tabWidget()->setCurrentWidget(d->page(FormConfigSetWidget::TabPicture));
        QTRY_VERIFY_WITH_TIMEOUT(d->isTabLoaded(FormConfigSetWidget::TabPicture), 10000);
        const std::vector<int> more = other.add(12, m_nextAdd);
        m_nextAdd += 12;
        QTRY_VERIFY_WITH_TIMEOUT(!more.empty() && cacheHas(more.back()), 10000);
        auto *slider = d->sensorPage()->findChild<QSlider *>(QStringLiteral("BrightnessSlider"));
        auto *edit = d->sensorPage()->findChild<QLineEdit *>(QStringLiteral("BrightnessValue"));
        QVERIFY(slider && edit);
        brightness = slider->value() == slider->minimum() + 7 ? slider->minimum() + 3
                                                              : slider->minimum() + 7;
        edit->setText(QString::number(brightness));
        emit edit->editingFinished();
        QTRY_COMPARE_WITH_TIMEOUT(storedBrightness(kSharedCamera), brightness, 5000);
    }
    // A new area reads the camera's settings back.
    Area a;
    a.choose(kSharedCamera, 0);
    FormConfigSetWidget *d = a.camera();
    d->tabWidget()->setCurrentWidget(d->page(FormConfigSetWidget::TabMotion));
    QTRY_VERIFY_WITH_TIMEOUT(d->isTabLoaded(FormConfigSetWidget::TabMotion), 10000);
    QCOMPARE(d->motionPage()->getSensitivity(), sensitivity);
}

void TestDevConfigTwoOperators::recorderChangesLandOnTheRecorderOnScreen()
{
    OtherOperator other(m_pd);
    QCOMPARE(other.code, 0);
    const std::vector<ST_MSGRecordPolicy> before = storedPolicies(kSharedRecorder);
    QVERIFY(before.size() >= 2);
    Area a;
    a.choose(kSharedRecorder, 1);
    FormNvrAndDvrConfigSetWidget *d = a.recorder();
    QVERIFY(d);
    QCOMPARE(d->deviceId(), kSharedRecorder);
    NewNvrRecordConfigWidget *page = d->recordPage();
    QTRY_VERIFY_WITH_TIMEOUT(page->canApply(kSharedRecorder), 10000);

    // The first channel's schedule is edited, then the second's; meanwhile the other
    // operator adds devices and removes the one before the recorder.
    page->channelBox()->setCurrentIndex(0);
    page->recordSwitch()->setToggle(true);
    page->scheduleEditor()->setScheduleTime(
            recorder_test::schedule({recorder_test::span(1, 0, 7200)}));
    const std::vector<int> added = other.add(12, m_nextAdd);
    m_nextAdd += 12;
    QVERIFY(other.remove(kBeforeRecorder));
    QTRY_VERIFY_WITH_TIMEOUT(!added.empty() && cacheHas(added.back()) && !cacheHas(kBeforeRecorder),
                             10000);
    page->channelBox()->setCurrentIndex(1);
    page->recordSwitch()->setToggle(true);
    page->scheduleEditor()->setScheduleTime(
            recorder_test::schedule({recorder_test::span(2, 3600, 10800)}));
    a.apply();
    QTRY_COMPARE(toastText(), tr_("TK_SaveSuccess"));

    const std::vector<ST_MSGRecordPolicy> after = storedPolicies(kSharedRecorder);
    QCOMPARE(after.size(), before.size());
    auto sections = [](const ST_MSGRecordPolicy &p) {
        QStringList out;
        for (const DefenceTimeSection &s : p.record_schedule)
            out << QStringLiteral("%1 %2 %3")
                            .arg(s.get_day())
                            .arg(QString::fromStdString(s.get_begin()),
                                 QString::fromStdString(s.get_end()));
        return out;
    };
    QCOMPARE(sections(after[0]), QStringList {"1 00-00 02-00"});
    QCOMPARE(sections(after[1]), QStringList {"2 01-00 03-00"});
    for (size_t i = 2; i < after.size(); ++i)
        QCOMPARE(after[i], before[i]);
}

void TestDevConfigTwoOperators::removedCameraLeavesANote()
{
    OtherOperator other(m_pd);
    QCOMPARE(other.code, 0);
    Area a;
    a.choose(kSharedCamera, 0);
    FormConfigSetWidget *d = a.camera();
    d->tabWidget()->setCurrentWidget(d->page(FormConfigSetWidget::TabMotion));
    QTRY_VERIFY_WITH_TIMEOUT(d->isTabLoaded(FormConfigSetWidget::TabMotion), 10000);
    QVERIFY(other.remove(kSharedCamera));
    QTRY_VERIFY_WITH_TIMEOUT(!cacheHas(kSharedCamera), 10000);
    QVERIFY(!a.area.noteLabel()->isHidden());
    QCOMPARE(a.area.noteLabel()->text(), tr_("TK_ConfiguredDeviceRemoved"));
    QVERIFY(!a.area.applyButton()->isEnabled());
    QVERIFY(!d->channel());
    // Apply has nothing to send: no success, no failure from the platform.
    a.apply();
    QTest::qWait(300);
    QVERIFY(toastText() != tr_("TK_ModifySuccess"));
}

QTEST_MAIN(TestDevConfigTwoOperators)
#include "tst_devconfig_twooperators.moc"
