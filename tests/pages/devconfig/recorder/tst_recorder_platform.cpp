// platformd's simulated recorders through the device-parameter request manager: the record
// policies (one per channel in channel order, a changed schedule of channel 3 read back, the
// other channels untouched, bad sets refused); the disk report with status and sizes, a disk's
// parameter record saved and read back, a format acknowledged with the disk reporting
// "formatting" until it is done and empty; cameras and unknown disks are refused.

#include "platform/parlex/generated/ParlexStorage.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QtTest>

namespace {

// A seeded recorder (NVR, online) and a camera.
constexpr int kRecorder = 2;
constexpr int kCamera = 1;

template<typename Request>
void nameRecorder(Request &request, int deviceId)
{
    request.setCMUID("1");
    request.device_id = deviceId;
}

bool report(int deviceId, std::vector<ST_MSGDiskReport> &disks, int *code = nullptr)
{
    ParlexGetDiskReportRequestMessage request;
    nameRecorder(request, deviceId);
    request.second_value = -1;
    ParlexGetDiskReportResponseMessage response;
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    const bool ok = manager->getDiskReportList(request, response);
    if (code)
        *code = manager->getLastErrorCode();
    disks = response.disks;
    return ok;
}

int statusOf(int deviceId, int diskId)
{
    std::vector<ST_MSGDiskReport> disks;
    report(deviceId, disks);
    for (const ST_MSGDiskReport &d : disks)
        if (d.disk_id == diskId)
            return d.status;
    return -1;
}

} // namespace

class TestRecorderPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        ZrpClient::setRestartHandler([] {});
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    void policiesPerChannel()
    {
        ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
        ParlexGetRecordPolicyRequestMessage get;
        nameRecorder(get, kRecorder);
        get.second_value = 1;
        ParlexGetRecordPolicyResponseMessage got;
        QVERIFY(manager->getRecordStrategy(get, got));
        std::vector<ParlexChannel> channels;
        ZrpClient::instance()->getChannelsOfDevice(kRecorder, channels);
        QCOMPARE(got.policies.size(), channels.size());
        QVERIFY(got.policies.size() >= 3);
        for (size_t i = 0; i < got.policies.size(); ++i)
            QCOMPARE(got.policies[i].channel_number, int(i) + 1);
        const ST_MSGRecordPolicy second = got.policies[1];

        // Channel 3 records on Mondays 08-30 to 17-45 only, with audio.
        std::vector<ST_MSGRecordPolicy> all = got.policies;
        ST_MSGRecordPolicy &third = all[2];
        DefenceTimeSection monday;
        monday.set_day(1);
        monday.set_begin("08-30");
        monday.set_end("17-45");
        third.record_schedule = {monday};
        third.audio_enabled = true;
        ParlexSetRecordPolicyRequestMessage set;
        nameRecorder(set, kRecorder);
        set.record_policy_list = all;
        ParlexSetRecordPolicyResponseMessage setReply;
        QVERIFY(manager->setRecordStrategy(set, setReply));

        got = ParlexGetRecordPolicyResponseMessage();
        QVERIFY(manager->getRecordStrategy(get, got));
        QCOMPARE(got.policies[2].record_schedule.size(), size_t(1));
        QCOMPARE(got.policies[2].record_schedule[0].get_begin(), std::string("08-30"));
        QCOMPARE(got.policies[2].record_schedule[0].get_end(), std::string("17-45"));
        QVERIFY(got.policies[2].audio_enabled);
        QCOMPARE(got.policies[1], second);

        // A span past the end of the day, or a channel the recorder lacks: nothing stored.
        DefenceTimeSection late = monday;
        late.set_end("24-30");
        all[2].record_schedule = {late};
        all[2].audio_enabled = false;
        set.record_policy_list = all;
        QVERIFY(!manager->setRecordStrategy(set, setReply));
        ST_MSGRecordPolicy stranger = all[0];
        stranger.channel_number = 99;
        set.record_policy_list = {stranger};
        QVERIFY(!manager->setRecordStrategy(set, setReply));
        got = ParlexGetRecordPolicyResponseMessage();
        QVERIFY(manager->getRecordStrategy(get, got));
        QVERIFY(got.policies[2].audio_enabled);
        QCOMPARE(got.policies[2].record_schedule[0].get_end(), std::string("17-45"));
        // A camera has no record policies.
        ParlexGetRecordPolicyRequestMessage camera;
        nameRecorder(camera, kCamera);
        QVERIFY(!manager->getRecordStrategy(camera, got));
        QCOMPARE(manager->getLastErrorCode(), -13);
    }

    void reportListsTheDisks()
    {
        std::vector<ST_MSGDiskReport> disks;
        QVERIFY(report(kRecorder, disks));
        QCOMPARE(disks.size(), size_t(2));
        for (const ST_MSGDiskReport &d : disks) {
            QCOMPARE(d.status, 1);
            QVERIFY(d.total_size > 0);
            QVERIFY(d.free_size >= 0 && d.free_size <= d.total_size);
        }
        int code = 0;
        QVERIFY(!report(kCamera, disks, &code));
        QCOMPARE(code, -13);
    }

    void diskParamReadsBack()
    {
        ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
        ParlexGetDiskParamRequestMessage get;
        nameRecorder(get, kRecorder);
        get.disk_id = 2;
        ParlexGetDiskParamResponseMessage got;
        QVERIFY(manager->getDiskList(get, got));
        QCOMPARE(got.disk_params.size(), size_t(1));
        ST_MSGDiskParam param = got.disk_params.front();
        QCOMPARE(param.int_1, 2);
        param.disk_attribute = 2; // read-only
        ParlexSetDiskParamRequestMessage set;
        nameRecorder(set, kRecorder);
        set.setDiskParam(param);
        ParlexSetDiskParamResponseMessage setReply;
        QVERIFY(manager->setDiskParam(set, setReply));
        got = ParlexGetDiskParamResponseMessage();
        QVERIFY(manager->getDiskList(get, got));
        QCOMPARE(got.disk_params.front().disk_attribute, 2);
        // An attribute outside 1..4 or an unknown disk is refused and changes nothing.
        param.disk_attribute = 9;
        set.setDiskParam(param);
        QVERIFY(!manager->setDiskParam(set, setReply));
        get.disk_id = 7;
        QVERIFY(!manager->getDiskList(get, got));
        get.disk_id = 2;
        got = ParlexGetDiskParamResponseMessage();
        QVERIFY(manager->getDiskList(get, got));
        QCOMPARE(got.disk_params.front().disk_attribute, 2);
    }

    void formatShowsProgressThenAnEmptyDisk()
    {
        ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
        ParlexFormatDiskRequestMessage format;
        nameRecorder(format, kRecorder);
        format.disk_id = 1;
        ParlexFormatDiskResponseMessage formatted;
        QVERIFY(manager->formatDisk(format, formatted));
        QCOMPARE(statusOf(kRecorder, 1), 6);
        QCOMPARE(statusOf(kRecorder, 2), 1);
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(kRecorder, 1), 1, 15000);
        std::vector<ST_MSGDiskReport> disks;
        QVERIFY(report(kRecorder, disks));
        QCOMPARE(disks.front().free_size, disks.front().total_size);
        // No such disk: refused.
        format.disk_id = 9;
        QVERIFY(!manager->formatDisk(format, formatted));
    }

private:
    PlatformdFixture m_pd;
};

QTEST_MAIN(TestRecorderPlatform)
#include "tst_recorder_platform.moc"
