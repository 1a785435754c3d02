// platformd's simulated recorders through the device-parameter request manager: the record
// policies (one per channel in channel order, a changed schedule of channel 3 read back, the
// other channels untouched, bad sets refused); the disk report with status and sizes, a disk's
// parameter record saved and read back, a format acknowledged with the disk reporting
// "formatting" until it is done and empty; cameras and unknown disks are refused. Then the
// recorder dialog against the same server: channel 3's schedule and the storage choice saved
// and read back, a disk formatted from the storage page, DDNS tested and saved, and a device
// without record policies refused without a request.

#include "pages/devconfig/DevConfigNodes.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/network/ddnsWidget.h"
#include "pages/devconfig/recorder/FormNvrAndDvrConfigSetWidget.h"
#include "pages/devconfig/recorder/NVRScheduleTime.h"
#include "pages/devconfig/recorder/NewNvrRecordConfigWidget.h"
#include "pages/devconfig/recorder/NewNvrStorageConfigWidget.h"
#include "pages/devconfig/recorder/RecorderDiskFigures.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexStorage.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "tests/pages/devconfig/recorder/RecorderTestSupport.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/schedule/TimeGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {

// A seeded recorder (NVR, online) and a camera.
constexpr int kRecorder = 2;
// The camera is the negative case: policiesPerChannel, reportListsTheDisks and
// applyRefusedWhenNothingLoaded expect its recorder requests to be refused, so this id must name a
// seeded device that has channels but is no recorder.
constexpr int kCamera = 1;

// A template because the request types are only known to share setCMUID and device_id by name. The
// fields of one particular request, such as disk_id or record_policy_list, are left to the caller.
template<typename Request>
void nameRecorder(Request &request, int deviceId)
{
    request.setCMUID("1");
    request.device_id = deviceId;
}

// Fills disks from a fresh response whether or not the request succeeded, so entries from an
// earlier call never survive in the caller's vector. The error code is fetched straight after the
// call, because the manager keeps only the last one and another request could replace it.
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

// Asks the server again on every call, which is what lets QTRY_COMPARE_WITH_TIMEOUT poll it while
// a format runs. A refused report and a disk that is not listed both give -1, which matches
// neither of the statuses compared in this file, 1 and 6.
int statusOf(int deviceId, int diskId)
{
    std::vector<ST_MSGDiskReport> disks;
    report(deviceId, disks);
    for (const ST_MSGDiskReport &d : disks)
        if (d.disk_id == diskId)
            return d.status;
    return -1;
}

// Drops the result of the request and returns the list as the call left it. A caller that needs
// the reason for an empty list must read getLastErrorCode before it sends anything else, as
// foreignRecorderOffersNoRecorderPages does.
std::vector<ST_MSGRecordPolicy> policiesOf(int deviceId)
{
    ParlexGetRecordPolicyRequestMessage get;
    nameRecorder(get, deviceId);
    get.second_value = 1;
    ParlexGetRecordPolicyResponseMessage got;
    ZRPClientDeviceParamManager::instance()->getRecordStrategy(get, got);
    return got.policies;
}

// Reads one disk's record from the server, past any page, so that tests can compare what was
// stored with what a page shows. With no record in the answer it returns a default one, since
// front() on an empty vector is undefined.
ST_MSGDiskParam diskParamOf(int deviceId, int diskId)
{
    ParlexGetDiskParamRequestMessage get;
    nameRecorder(get, deviceId);
    get.disk_id = diskId;
    ParlexGetDiskParamResponseMessage got;
    ZRPClientDeviceParamManager::instance()->getDiskList(get, got);
    return got.disk_params.empty() ? ST_MSGDiskParam() : got.disk_params.front();
}

// Chooses the first channel of a device in the dialog, as the configuration area does.
bool choose(FormNvrAndDvrConfigSetWidget &dialog, int deviceId)
{
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(deviceId, channels);
    if (channels.empty())
        return false;
    // The pointer is looked up by uid instead of being taken from the local vector, whose elements
    // are destroyed when this function returns while the dialog may still use the channel.
    ParlexChannel *channel =
            ZrpClient::instance()->getChannelByUid(channels.front().get_channel_uid());
    if (!channel)
        return false;
    Node node;
    node.record = channel;
    // The slot reports no result, so true from this function means only that the dialog was given
    // the channel. For the camera it is true as well, although the page then stays empty.
    dialog.treeItemDoubleClickedSlot(channel, node);
    return true;
}

// The dialog shown on the recorder's DDNS tab, its providers loaded.
bool openDdns(FormNvrAndDvrConfigSetWidget &dialog, int deviceId)
{
    dialog.show();
    if (!choose(dialog, deviceId))
        return false;
    dialog.tabChangeSlot(FormNvrAndDvrConfigSetWidget::TabDdns);
    // The providers arrive through the event loop, so the wait has to keep it running. Only the
    // providers are covered: network cards and the saved settings may come later, and callers that
    // need them wait for them separately.
    return QTest::qWaitFor([&dialog] { return dialog.ddnsPage()->providerBox()->count() > 0; },
                           15000);
}

} // namespace

// The slots run in the order they are declared, against one server that keeps its state, so
// earlier tests prepare later ones. Channel 3 is changed by policiesPerChannel before the dialog
// changes it again, and ddnsApplyAfterAFailedLoadSendsNothing expects the host name saved by
// dialogTestsAndSavesDdns. Moving or removing a slot can therefore break another one.
class TestRecorderPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        recorder_test::setUpTexts();
        // The server has to be up before the client can log in to it. If a check fails here, Qt
        // Test runs none of the test slots, so they can take the login for granted.
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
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
        // The test indexes policies 1 and 2 below, so fewer than three channels must stop it here.
        // The loop that follows also fixes the order: index i holds channel i + 1, which is why
        // all[2] is channel 3.
        QVERIFY(got.policies.size() >= 3);
        for (size_t i = 0; i < got.policies.size(); ++i)
            QCOMPARE(got.policies[i].channel_number, int(i) + 1);
        // A copy of channel 2 taken before the change. It is compared as a whole after the set, to
        // show that sending the full list does not disturb a neighbour.
        const ST_MSGRecordPolicy second = got.policies[1];

        // Channel 3 records on Mondays 08-30 to 17-45 only, with audio.
        std::vector<ST_MSGRecordPolicy> all = got.policies;
        // A reference into the list that will be sent, so the edits land in all. The set request
        // receives a copy of that list, hence it has to be assigned again after each later change.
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

        // The response is replaced by an empty one before it is reused, so the checks below cannot
        // pass on values left from the first reading.
        got = ParlexGetRecordPolicyResponseMessage();
        QVERIFY(manager->getRecordStrategy(get, got));
        QCOMPARE(got.policies[2].record_schedule.size(), size_t(1));
        QCOMPARE(got.policies[2].record_schedule[0].get_begin(), std::string("08-30"));
        QCOMPARE(got.policies[2].record_schedule[0].get_end(), std::string("17-45"));
        QVERIFY(got.policies[2].audio_enabled);
        QCOMPARE(got.policies[1], second);

        // A span past the end of the day, or a channel the recorder lacks: nothing stored.
        DefenceTimeSection late = monday;
        // Only the end is out of range. Day and begin are those of the section accepted above, so
        // a refusal can come from nothing but 24-30.
        late.set_end("24-30");
        all[2].record_schedule = {late};
        // Acts as a probe for partial storing. The server holds audio as true, so if any of the
        // refused set were kept, the reading at the end of this test would find false.
        all[2].audio_enabled = false;
        set.record_policy_list = all;
        QVERIFY(!manager->setRecordStrategy(set, setReply));
        // Copied from a policy the server itself delivered, so the channel number 99 is the only
        // thing wrong with it.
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
        // Read directly after the refused request, while the last error still belongs to it.
        QCOMPARE(manager->getLastErrorCode(), -13);
    }

    void reportListsTheDisks()
    {
        std::vector<ST_MSGDiskReport> disks;
        QVERIFY(report(kRecorder, disks));
        QCOMPARE(disks.size(), size_t(2));
        for (const ST_MSGDiskReport &d : disks) {
            // Holds because this slot runs before any disk is formatted. A format under way would
            // show status 6 instead of 1.
            QCOMPARE(d.status, 1);
            QVERIFY(d.total_size > 0);
            // Both bounds are included: a full disk has nothing free, and an empty one has as much
            // free as its total, which is what formatShowsProgressThenAnEmptyDisk later expects.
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
        // int_1 carries the disk id, so this confirms that the answer is about the disk asked for
        // and not simply the first one.
        QCOMPARE(param.int_1, 2);
        // The change is made on the record just read, so the set sends every other field back with
        // its stored value.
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
        // So is a negative expiration of recordings.
        param.disk_attribute = 1;
        // The attribute was put back to a valid 1 first, leaving the negative number as the only
        // reason for a refusal.
        param.ints_3_5[0] = -5;
        set.setDiskParam(param);
        QVERIFY(!manager->setDiskParam(set, setReply));
        // The request object is shared with the readings before and after, so disk 7 is asked for
        // once and the id then returns to 2.
        get.disk_id = 7;
        QVERIFY(!manager->getDiskList(get, got));
        get.disk_id = 2;
        got = ParlexGetDiskParamResponseMessage();
        QVERIFY(manager->getDiskList(get, got));
        // Still 2, the value of the accepted set. Reading 9 would mean the first bad record was
        // stored, and reading 1 would mean the second was stored in part, as its attribute was
        // valid by itself.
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
        // formatDisk returns once the format has been accepted, not when it is finished, so the
        // status read right after it has to be 6. The next line checks that the other disk keeps
        // status 1 meanwhile.
        QCOMPARE(statusOf(kRecorder, 1), 6);
        QCOMPARE(statusOf(kRecorder, 2), 1);
        // Each attempt sends a new disk report, so the end of the format is seen on the server
        // itself. The free size is compared only after this wait, when the disk is back to status
        // 1.
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(kRecorder, 1), 1, 15000);
        std::vector<ST_MSGDiskReport> disks;
        QVERIFY(report(kRecorder, disks));
        // Relies on disk 1 being the first entry of the report. Equal free and total sizes mean
        // that nothing is left on the disk.
        QCOMPARE(disks.front().free_size, disks.front().total_size);
        // No such disk: refused.
        format.disk_id = 9;
        QVERIFY(!manager->formatDisk(format, formatted));
    }

    // Channel 3 of the recorder: Monday 08-00 to 12-00 with audio, saved through the dialog's
    // Apply and shown again by a fresh dialog; the other channels stay as they were.
    void dialogSavesChannelSchedule()
    {
        // Taken from the server at this point and not assumed from the seed, because
        // policiesPerChannel has already changed channel 3.
        const std::vector<ST_MSGRecordPolicy> before = policiesOf(kRecorder);
        QVERIFY(before.size() >= 3);
        FormNvrAndDvrConfigSetWidget dialog;
        dialog.show();
        // The spy must exist before the device is chosen, since it records only signals emitted
        // after its construction. Exactly one signal with true is expected from the choice.
        QSignalSpy applyButton(&dialog, &FormNvrAndDvrConfigSetWidget::hideOrShowApplyButton);
        QVERIFY(choose(dialog, kRecorder));
        QCOMPARE(applyButton.count(), 1);
        QCOMPARE(applyButton.at(0).at(0).toBool(), true);
        NewNvrRecordConfigWidget *page = dialog.recordPage();
        QCOMPARE(page->channelBox()->count(), int(before.size()));
        // The channel is found by the number stored as item data, so neither the label nor the
        // position in the box matters. It is chosen before the switches and the schedule are set,
        // so that those edits belong to channel 3.
        page->channelBox()->setCurrentIndex(page->channelBox()->findData(3));
        page->recordSwitch()->setToggle(true);
        page->audioSwitch()->setToggle(true);
        ScheduleTimeParam monday;
        ScheduleTimeSegment morning;
        morning.day = 1;
        // Times are seconds since midnight: 8 * 3600 is 28800 for 08-00, and 12 * 3600 is 43200
        // for 12-00.
        morning.start = 8 * 3600;
        morning.end = 12 * 3600;
        monday.append(morning);
        page->scheduleEditor()->setScheduleTime(monday);
        // The slot is called directly, and the toast is compared on the very next line without a
        // wait, so the save has to be finished when the slot returns.
        dialog.applyChangeSlot();
        QCOMPARE(dev_config_test::toastText(), dev_config_test::tr_("TK_SaveSuccess"));

        const std::vector<ST_MSGRecordPolicy> after = policiesOf(kRecorder);
        // Must come before the loop, which uses the same index in both lists.
        QCOMPARE(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i].channel_number != 3)
                QCOMPARE(after[i], before[i]);
        // A second dialog holds none of the edits made in the first, so what it shows can only
        // have come from the server.
        FormNvrAndDvrConfigSetWidget again;
        QVERIFY(choose(again, kRecorder));
        NewNvrRecordConfigWidget *shown = again.recordPage();
        shown->channelBox()->setCurrentIndex(shown->channelBox()->findData(3));
        QVERIFY(shown->audioSwitch()->isToggled());
        ScheduleTimeParam read;
        shown->scheduleEditor()->getScheduleTime(read);
        QCOMPARE(read, monday);
    }

    // The expiration choice goes into the disk's parameter record and comes back selected.
    void dialogSavesStorageChoice()
    {
        FormNvrAndDvrConfigSetWidget dialog;
        dialog.show();
        QVERIFY(choose(dialog, kRecorder));
        QListWidgetItem *storageRow = dialog.pageList()->item(1);
        dialog.pageList()->setCurrentItem(storageRow);
        // setCurrentItem moves the selection but does not emit itemClicked, which Qt sends for a
        // mouse click. The test emits it by hand to switch the page as a user would.
        emit dialog.pageList()->itemClicked(storageRow);
        NewNvrStorageConfigWidget *page = dialog.storagePage();
        QCOMPARE(page->diskList()->count(), 2);
        QVERIFY(dialog.recordPage()->isHidden());
        const int diskId = page->currentDiskId();
        QVERIFY(diskId > 0);
        // The whole record is kept, so that the comparison after the save also shows that the
        // fields the page does not edit went back unchanged.
        const ST_MSGDiskParam before = diskParamOf(kRecorder, diskId);
        QComboBox *box = page->expirationBox();
        // findData gives -1 when no item carries 30. That would leave the box without a selection,
        // and the comparison with the expected record would then fail.
        box->setCurrentIndex(box->findData(30));
        dialog.applyChangeSlot();
        QCOMPARE(dev_config_test::toastText(), dev_config_test::tr_("TK_SaveSuccess"));
        ST_MSGDiskParam expected = before;
        recorder_disk::setExpirationDays(expected, 30);
        QCOMPARE(diskParamOf(kRecorder, diskId), expected);

        // Showing the device again makes the page read the disk anew, so the 30 checked next is
        // the stored value and not the selection left in the box.
        page->showDevice(kRecorder);
        QCOMPARE(page->expirationBox()->currentData().toInt(), 30);
        // A value no item offers selects none and goes back unchanged.
        ST_MSGDiskParam odd = expected;
        // 45 is written through the manager because the box has no such item. This is how the page
        // comes to meet a value it cannot show.
        recorder_disk::setExpirationDays(odd, 45);
        ParlexSetDiskParamRequestMessage set;
        nameRecorder(set, kRecorder);
        set.setDiskParam(odd);
        ParlexSetDiskParamResponseMessage setReply;
        QVERIFY(ZRPClientDeviceParamManager::instance()->setDiskParam(set, setReply));
        page->showDevice(kRecorder);
        QCOMPARE(page->expirationBox()->currentIndex(), -1);
        dialog.applyChangeSlot();
        // With index -1 there is no chosen value to send, so Apply must leave the expiration
        // alone. Falling back to the first item, for instance, would silently replace the 45 days.
        QCOMPARE(recorder_disk::expirationDays(diskParamOf(kRecorder, diskId)), 45);
    }

    void storagePageFormatsADisk()
    {
        NewNvrStorageConfigWidget page;
        page.resize(800, 500);
        page.showDevice(kRecorder);
        // Disk 2 must be at status 1 before its format starts, or the later 6 would prove nothing.
        // The page is then shown again so that it starts from the settled report.
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(kRecorder, 2), 1, 15000);
        page.showDevice(kRecorder);
        page.diskList()->setCurrentRow(1);
        QCOMPARE(page.currentDiskId(), 2);
        // The click only opens the question. Nothing is sent until the dialog's confirmation,
        // which the test emits itself in place of a click on its button.
        page.formatButton()->click();
        QVERIFY(page.formatDialog()->isVisible());
        emit page.formatDialog()->signalConfirmed();
        QCOMPARE(page.statusValueLabel()->text(),
                 dev_config_test::tr_("TK_PARLEX_DISK_STATUS_FORMATTING"));
        QCOMPARE(dev_config_test::toastText(), dev_config_test::tr_("TK_StartFormat"));
        // The page's label and the server's report are checked separately, as the label alone
        // would not show that the request had arrived.
        QCOMPARE(statusOf(kRecorder, 2), 6);
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(kRecorder, 2), 1, 15000);
        // The wait above followed the server and not the page, so the page is loaded again before
        // its label is read, and the row is selected once more because the list was filled anew.
        page.showDevice(kRecorder);
        page.diskList()->setCurrentRow(1);
        QCOMPARE(page.statusValueLabel()->text(), dev_config_test::tr_("TK_Normal"));
        // After a format nothing is used, and the page shows dashes for that instead of a size of
        // zero.
        QCOMPARE(page.usedSizeValueLabel()->text(), QStringLiteral("---"));
    }

    // DDNS of a recorder: the providers and settings load asynchronously, a test passes and a
    // save reads back after the tab is loaded again.
    void dialogTestsAndSavesDdns()
    {
        FormNvrAndDvrConfigSetWidget dialog;
        QVERIFY(openDdns(dialog, kRecorder));
        ddnsWidget *page = dialog.ddnsPage();
        // openDdns waited only for the providers. The network cards arrive in an answer of their
        // own, and the fields are edited only once they are there.
        QTRY_VERIFY_WITH_TIMEOUT(page->networkCardBox()->count() > 0, 15000);
        page->ddnsBox()->setChecked(true);
        page->providerBox()->setCurrentIndex(0);
        page->hostNameEdit()->setText(QStringLiteral("nvr2.example.net"));
        page->accountEdit()->setText(QStringLiteral("owner"));
        page->passwordEdit()->setText(QStringLiteral("pass.word1"));
        dialog.slot_TestDDNS();
        QCOMPARE(dev_config_test::toastText(), dev_config_test::tr_("TK_TestDDNSOK"));
        // The space and the exclamation mark make this an invalid host name while the account and
        // password stay as they were, so the failing test is down to the name alone.
        page->hostNameEdit()->setText(QStringLiteral("bad host!"));
        dialog.slot_TestDDNS();
        QCOMPARE(dev_config_test::toastText(), dev_config_test::tr_("TK_TestDDNSFail"));
        // The valid name has to be put back before Apply, otherwise the bad one would be the value
        // being saved.
        page->hostNameEdit()->setText(QStringLiteral("nvr2.example.net"));
        dialog.applyChangeSlot();
        QCOMPARE(dev_config_test::toastText(), dev_config_test::tr_("TK_ModifySuccess"));
        // After a successful save the page counts its contents as unchanged. The tab change below
        // depends on it, as it must pass without the question dialog.
        QVERIFY(!page->isChanged());

        dialog.tabChangeSlot(FormNvrAndDvrConfigSetWidget::TabRecordConfig);
        QVERIFY(!dialog.questionDialog()->isVisible());
        dialog.tabChangeSlot(FormNvrAndDvrConfigSetWidget::TabDdns);
        QTRY_COMPARE_WITH_TIMEOUT(page->hostNameEdit()->text(), QStringLiteral("nvr2.example.net"),
                                  15000);
        QCOMPARE(page->accountEdit()->text(), QStringLiteral("owner"));
    }

    // The recorder's DDNS settings fail to load (the providers came): the failure is said over
    // the page, which shows nothing of this recorder, so Apply sends nothing and the saved
    // settings stay.
    void ddnsApplyAfterAFailedLoadSendsNothing()
    {
        // Set before the dialog is opened, because opening the tab is what sends the request. It
        // concerns this one request type only, so the providers still load and openDdns succeeds.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetDDNSRequestMessage"), -3241));
        FormNvrAndDvrConfigSetWidget dialog;
        QVERIFY(openDdns(dialog, kRecorder));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.tabWait()->isMessageShown(), 15000);
        QVERIFY(!dialog.isDdnsLoaded());
        // Removes a toast that may still be on display, so the text compared next must come from
        // this Apply.
        KtMessageBoxFlowDownWidget::hideMessage();
        dialog.applyChangeSlot();
        QCOMPARE(dev_config_test::toastText(), dev_config_test::tr_("TK_NothingLoadedToApply"));
        // The faults are cleared before the second dialog loads, which would otherwise fail in the
        // same way and could not show that the stored settings survived.
        QVERIFY(m_pd.clearFaults());

        FormNvrAndDvrConfigSetWidget again;
        QVERIFY(openDdns(again, kRecorder));
        QTRY_VERIFY_WITH_TIMEOUT(again.isDdnsLoaded(), 15000);
        QCOMPARE(again.ddnsPage()->hostNameEdit()->text(), QStringLiteral("nvr2.example.net"));
        QVERIFY(again.ddnsPage()->isDDNSEnabled());
    }

    // A recorder chosen in the configuration area gets the recorder dialog, with its DDNS.
    void configurationAreaHostsTheRecorderDialog()
    {
        FormDevConfigWidget area;
        area.resize(1200, 800);
        area.show();
        // The kind is set first, so that the area is already in its recorder configuration when
        // the item is double-clicked.
        area.deviceOrChannelConfigSlot(dev_config_nodes::KindRecorder);
        area.treeItemDoubleClickedSlot(dev_config_test::itemOf(kRecorder));
        // The area hands out its recorder dialog under a more general type. The cast gives null
        // for any other widget, and the check after it stops the test before the pointer is used.
        auto *dialog = qobject_cast<FormNvrAndDvrConfigSetWidget *>(area.recorderDialog());
        QVERIFY(dialog);
        // The box fills while the event loop runs, hence the wait. Six is the number of channels
        // of the seeded recorder.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->recordPage()->channelBox()->count(), 6, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(area.applyButton()->isEnabled(), 15000);
        dialog->tabChangeSlot(FormNvrAndDvrConfigSetWidget::TabDdns);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->ddnsPage()->providerBox()->count() > 0, 15000);
        QVERIFY(dialog->tabWidget()->currentWidget()->isEnabled());
    }

    // A camera has no record policies (-13): the page stays empty and Apply sends nothing.
    void applyRefusedWhenNothingLoaded()
    {
        FormNvrAndDvrConfigSetWidget dialog;
        dialog.show();
        QVERIFY(choose(dialog, kCamera));
        // The choice itself succeeds for a camera. The empty channel box is what shows that no
        // policies were loaded, and Apply has to notice this by itself.
        QCOMPARE(dialog.recordPage()->channelBox()->count(), 0);
        dialog.applyChangeSlot();
        QCOMPARE(dev_config_test::toastText(), dev_config_test::tr_("TK_NothingLoadedToApply"));
    }

    // A recorder reached through a foreign protocol (capability 9999) offers no record
    // policies, disks or DDNS.
    void foreignRecorderOffersNoRecorderPages()
    {
        ParlexDevice foreign;
        foreign.set_device_name("Foreign recorder");
        foreign.set_device_ip("10.9.8.7");
        foreign.set_device_port(8000);
        foreign.set_device_type_id(2);
        foreign.set_input_number(4);
        foreign.set_group_id(3);
        foreign.set_access_protocol(1);
        // The device is passed without an id, and the requests below use foreign.get_id(), so
        // addDevice has to fill in the new id. The device stays on the server, which disturbs no
        // other test because this slot is the last.
        QVERIFY(CuZRPClientDeviceManager::instance()->addDevice(foreign));
        ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
        std::vector<ST_MSGDiskReport> disks;
        int code = 0;
        QVERIFY(!report(foreign.get_id(), disks, &code));
        QCOMPARE(code, -13);
        QVERIFY(policiesOf(foreign.get_id()).empty());
        // Belongs to the request that policiesOf sent on the line above. Another request in
        // between would replace the code.
        QCOMPARE(manager->getLastErrorCode(), -13);
        ParlexTestDDNSRequestMessage ddns;
        // This request is given its command by the test, unlike the policy and disk requests in
        // this file, which only have their fields filled in.
        ddns.setCmd("test_ddns_param");
        nameRecorder(ddns, foreign.get_id());
        ParlexTestDDNSResponseMessage ddnsReply;
        QVERIFY(!manager->testDDNSParam(ddns, ddnsReply));
        QCOMPARE(manager->getLastErrorCode(), -13);
        // The seeded recorder still offers them.
        QVERIFY(report(kRecorder, disks));
    }

private:
    // One server serves all slots. As a member it lives longer than the dialogs, which are local
    // to each slot.
    PlatformdFixture m_pd;
};

// The macro supplies main with the application object that widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRecorderPlatform)
#include "tst_recorder_platform.moc"
