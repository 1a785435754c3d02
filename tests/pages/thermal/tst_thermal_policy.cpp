// The thermal snapshot strategy page against platformd: the thermal cameras in the tree (one
// item per camera, its first channel), input checks, loading and saving a channel's strategy
// with its defence times, the device configuration jump, and copying a strategy to the other
// cameras.

#include "app/core/PageCreators.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/thermal/ThermalInstall.h"
#include "pages/thermal/snappolicy/FormStrategyCopyWidget.h"
#include "pages/thermal/snappolicy/FormThermalSnapPolicy.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/thermal/ThermalCameraChannels.h"
#include "serverlink/thermal/ZRPClientThermalSnapManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/HeldSubmit.h"
#include "tests/common/MessageLog.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/schedule/ScheduleTimeWidget.h"
#include "widgets/tree/KtTreeView.h"
#include "widgets/tree/Node.h"

#include <memory>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Drives FormThermalSnapPolicy through its slots and edits, then asks the running platform what
// was really stored. One platform process and one logged-in client, both started in initTestCase,
// serve the whole class; the page tests build fresh pages but share the stored strategies.
// thermalNodes() supplies the tree items that are clicked to load a channel, and storedStrategy()
// reads a channel's strategy back past the page. Qt Test runs the slots in declaration order, and
// that order matters: copyAsOperatorWithPartialRights() needs the camera and strategy that
// cameraAddedWhileOpenGetsItsFirstStrategy() leaves behind.
class TestThermalPolicy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstChannelOfThermalCameras();
    void pageRegisteredAndTreeFilled();
    void inputsChecked_data();
    void inputsChecked();
    void loadModifyAndReadBack();
    void applyWaitsAndSendsOnce();
    void defenceTimesRequiredAndWholeWeekDefault();
    void alarmConfigGoesToDeviceConfiguration();
    void copyToOtherCameras();
    void deletedCameraClearsEditor();
    void cameraAddedWhileOpenGetsItsFirstStrategy();
    void copyAsOperatorWithPartialRights();

private:
    // The tree nodes of the thermal cameras as the page builds them.
    QVector<Node> thermalNodes() const;
    // The strategy the platform holds for a channel. A failed query and a channel without a
    // strategy both give a default structure, recognisable by strategy_id -99999.
    ST_MSGThermalStrategyParamsInfo storedStrategy(const QString &uid) const;

    PlatformdFixture m_pd;
};

void TestThermalPolicy::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    ThermalInstall::install();
    // QSignalSpy can record only argument types known to the meta-type system.
    // alarmConfigGoesToDeviceConfiguration() reads a ParamMap back out of a recorded signal, so
    // the types are registered before any spy exists.
    qRegisterMetaType<FunctionWidget>("FunctionWidget");
    qRegisterMetaType<ParamMap>("ParamMap");
    // The platform has to run before the client can log in, and thermalNodes() needs the devices
    // and channels that the login brings. A failure here stops the whole class, because Qt Test
    // skips the other slots when initTestCase fails.
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    // Copying needs a target beside the source, and deletedCameraClearsEditor() takes the first
    // and the last node as two different cameras.
    QVERIFY2(thermalNodes().size() >= 2, "the demo data has at least two thermal cameras");
}

QVector<Node> TestThermalPolicy::thermalNodes() const
{
    ZrpClient *client = ZrpClient::instance();
    // A local copy of the device list, because filterDevices() narrows the vector in place and the
    // client's own list has to stay whole.
    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, 4);
    QVector<Node> nodes;
    // The tree is built from the same first-channel map that firstChannelOfThermalCameras()
    // checks, and with the page's own configure privilege, so the nodes depend on who is logged
    // in. The node's record is read throughout these tests as the ParlexChannel it stands for.
    client->initDeviceTree(devices, thermalCameraFirstChannels(devices, client->getChannelList()),
                           FormThermalSnapPolicy::kConfigPrivilege, nodes);
    return nodes;
}

ST_MSGThermalStrategyParamsInfo TestThermalPolicy::storedStrategy(const QString &uid) const
{
    std::vector<ST_MSGThermalStrategyParamsInfo> list;
    const int code =
            ZRPClientThermalSnapManager::instance()->queryThermalSnapInfo(uid.toStdString(), list);
    // The emptiness check comes before front(), which is undefined on an empty vector. Tests that
    // need to tell "no strategy" from a strategy compare strategy_id with -99999.
    return code == 0 && !list.empty() ? list.front() : ST_MSGThermalStrategyParamsInfo();
}

// Works on hand-made devices and needs nothing from the platform. Device 7 is a thermal camera
// (type 13) and device 8 is not; both get two channels of type 1.
void TestThermalPolicy::firstChannelOfThermalCameras()
{
    ParlexDevice thermal;
    thermal.set_id(7);
    thermal.set_device_type_id(13);
    ParlexDevice other;
    other.set_id(8);
    other.set_device_type_id(2);
    std::map<int, std::vector<ParlexChannel>> channels;
    for (int device : {7, 8}) {
        for (int n = 1; n <= 2; ++n) {
            ParlexChannel c;
            // Gives ids 71 and 72 for device 7, and 81 and 82 for device 8, so the id alone tells
            // which channel survived.
            c.set_id(device * 10 + n);
            c.set_channel_type_id(1);
            channels[device].push_back(c);
        }
    }
    const auto out = thermalCameraFirstChannels({thermal, other}, channels);
    QCOMPARE(out.at(7).size(), std::size_t(1));
    QCOMPARE(out.at(7).front().get_id(), 71);
    // The channel went in with type 1 and comes out with type 14: the function rewrites the type
    // of the channel it keeps, besides dropping the others.
    QCOMPARE(out.at(7).front().get_channel_type_id(), 14);
    QCOMPARE(out.at(8).size(), std::size_t(2)); // not a thermal camera: untouched
    QCOMPARE(out.at(8).front().get_channel_type_id(), 1);
}

void TestThermalPolicy::pageRegisteredAndTreeFilled()
{
    QVERIFY(PageCreators::hasCreator(FormThermalSnapPolicy::kFunctionId));
    // Goes through the registry as the application would, so a creator that makes some other
    // widget is caught by the qobject_cast below, which then gives null. The unique_ptr owns the
    // page, and page is just a view of it.
    std::unique_ptr<BaseWidget> created(PageCreators::creator(FormThermalSnapPolicy::kFunctionId)(
            FormThermalSnapPolicy::kFunctionId, 0, LastSaveInfo(), ParamMap()));
    auto *page = qobject_cast<FormThermalSnapPolicy *>(created.get());
    QVERIFY(page);
    QVERIFY(!page->policyWidget()->isEnabled());
    page->show();
    page->doAfterWidgetShow();
    // Every thermal camera is one item that stands for its first channel.
    for (const Node &node : thermalNodes()) {
        // One item per camera even when the camera has more channels. The record must be set
        // because the other tests dereference it without asking.
        QCOMPARE(node.count, 1);
        QVERIFY(node.record);
    }
    // An organization item leaves the editor disabled.
    Node orga;
    orga.type = 0;
    page->slot_treeItemClicked(orga);
    QVERIFY(!page->policyWidget()->isEnabled());
}

// Both numbers must lie in 1 to 10. The accepted row takes both ends at once, 1 and 10; each
// refused row spoils one edit with an empty text, 0 or 11 and leaves the other valid, so
// refusedEdit names the one possible culprit.
void TestThermalPolicy::inputsChecked_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("refusedEdit");
    QTest::newRow("both in range") << "1"
                                   << "10" << true << "";
    QTest::newRow("interval empty") << ""
                                    << "3" << false << "interval";
    QTest::newRow("interval 0") << "0"
                                << "3" << false << "interval";
    QTest::newRow("interval 11") << "11"
                                 << "3" << false << "interval";
    QTest::newRow("count empty") << "5"
                                 << "" << false << "count";
    QTest::newRow("count 0") << "5"
                             << "0" << false << "count";
    QTest::newRow("count 11") << "5"
                              << "11" << false << "count";
}

void TestThermalPolicy::inputsChecked()
{
    QFETCH(QString, interval);
    QFETCH(QString, count);
    QFETCH(bool, accepted);
    QFETCH(QString, refusedEdit);
    FormThermalSnapPolicy page;
    // The click also loads the camera's stored defence times. The accepted row relies on them,
    // since buildPolicyInfo() refuses a strategy without any, as
    // defenceTimesRequiredAndWholeWeekDefault() shows.
    page.slot_treeItemClicked(thermalNodes().front());
    QVERIFY(page.policyWidget()->isEnabled());
    page.intervalEdit()->setText(interval);
    page.countEdit()->setText(count);
    ST_MSGThermalStrategyParamsInfo info;
    QCOMPARE(page.buildPolicyInfo(info), accepted);
    if (accepted) {
        QCOMPARE(info.snapshot_interval, interval.toInt());
        QCOMPARE(info.snapshot_count, count.toInt());
        return;
    }
    QLineEdit *edit =
            refusedEdit == QLatin1String("interval") ? page.intervalEdit() : page.countEdit();
    // The refused number stays as typed (11 was emptied to its placeholder before), with why.
    QCOMPARE(edit->text(), refusedEdit == QLatin1String("interval") ? interval : count);
    // The mark and the tooltip must sit on the edit that was wrong. Checking just the false result
    // would let a refusal for another reason, such as missing defence times, pass unnoticed.
    QVERIFY(BaseWidget::isRefusedInput(edit));
    QCOMPARE(edit->toolTip(),
             AppLanguageTr::text(QStringLiteral("TK_NumberRand")) + QStringLiteral(" 1-10"));
}

// Apply while the platform holds the answer: the policy shows that it waits, Apply sends
// nothing more, and the change ends in one message.
void TestThermalPolicy::applyWaitsAndSendsOnce()
{
    // The last camera is used here, so the strategy that loadModifyAndReadBack() wrote to the
    // first one is left as it was.
    const Node node = thermalNodes().back();
    FormThermalSnapPolicy page;
    page.resize(1000, 700);
    page.show();
    page.slot_treeItemClicked(node);
    // Times, interval and count are all made valid first; otherwise buildPolicyInfo() would refuse
    // the input and no request would go out to be held.
    page.slot_SaveTime(ScheduleTimeParam {{1, 30600, 63900}});
    page.intervalEdit()->setText(QStringLiteral("5"));
    page.countEdit()->setText(QStringLiteral("3"));
    MessageLog log;
    // The request is named by its Set message because the demo camera already has a strategy; a
    // channel without one would send the Add message instead. Both buttons are handed over, since
    // copying is a way to write as well.
    const QStringList failures = held_submit::run(
            m_pd, QStringLiteral("ParlexSetThermalStrategyRequestMessage"), page.applyWait(),
            {page.applyButton(), page.copyButton()}, [&] { page.applyButton()->click(); }, log);
    QVERIFY2(failures.isEmpty(),
             qPrintable(failures.join(QStringLiteral("; ")) + " | " + log.joined()));
    QCOMPARE(log.last(), AppLanguageTr::text(QStringLiteral("TK_ModifySuccess")));
}

void TestThermalPolicy::loadModifyAndReadBack()
{
    const Node node = thermalNodes().front();
    const QString uid = QString::fromStdString(
            static_cast<const ParlexChannel *>(node.record)->get_channel_uid());
    const ST_MSGThermalStrategyParamsInfo before = storedStrategy(uid);
    // The test is about modifying, so a strategy must exist already. Without this check a failed
    // query would pass its defaults on as the expected values.
    QVERIFY(before.strategy_id != -99999);

    FormThermalSnapPolicy page;
    page.slot_treeItemClicked(node);
    QCOMPARE(page.currentChannelUid(), uid);
    // enable is a number in the stored strategy and a toggle on the page: 1 or more shows as on,
    // and switching off stores 0.
    QCOMPARE(page.switchControl()->isToggled(), before.enable >= 1);
    QCOMPARE(page.intervalEdit()->text(), QString::number(before.snapshot_interval));
    QCOMPARE(page.defenceTimes().size(), int(before.defence_times.size()));

    // Monday 08:30 to 17:45 and the whole of Saturday ("24-00" is the end of the day).
    page.slot_SaveTime(ScheduleTimeParam {{1, 30600, 63900}, {6, 0, 86400}});
    page.switchControl()->setToggle(false);
    page.intervalEdit()->setText(QStringLiteral("7"));
    page.countEdit()->setText(QStringLiteral("4"));
    // The store is queried directly after the click, with no retry, so the test relies on click()
    // not returning before the platform has answered.
    page.applyButton()->click();

    const ST_MSGThermalStrategyParamsInfo after = storedStrategy(uid);
    QCOMPARE(after.strategy_id, before.strategy_id); // modified, not added
    QCOMPARE(after.enable, 0);
    QCOMPARE(after.snapshot_interval, 7);
    QCOMPARE(after.snapshot_count, 4);
    QCOMPARE(int(after.defence_times.size()), 2);
    QCOMPARE(after.defence_times[0].get_day(), 1);
    QCOMPARE(after.defence_times[0].get_begin(), std::string("08-30"));
    QCOMPARE(after.defence_times[0].get_end(), std::string("17-45"));
    QCOMPARE(after.defence_times[1].get_end(), std::string("24-00"));

    // Read back by a new page: the stored times come back as seconds.
    FormThermalSnapPolicy again;
    again.slot_treeItemClicked(node);
    QVERIFY(!again.switchControl()->isToggled());
    QCOMPARE(again.countEdit()->text(), QStringLiteral("4"));
    // Closes the circle from seconds to text and back. "24-00" has to become 86400 again; read as
    // 0 it would turn the whole Saturday into an empty segment.
    QCOMPARE(again.defenceTimes(), (ScheduleTimeParam {{1, 30600, 63900}, {6, 0, 86400}}));
}

void TestThermalPolicy::defenceTimesRequiredAndWholeWeekDefault()
{
    FormThermalSnapPolicy page;
    page.slot_treeItemClicked(thermalNodes().front());
    // An empty list replaces the times loaded by the click. Both numbers below are valid, so the
    // missing times are the one reason left for the refusal.
    page.slot_SaveTime(ScheduleTimeParam());
    page.intervalEdit()->setText(QStringLiteral("2"));
    page.countEdit()->setText(QStringLiteral("2"));
    ST_MSGThermalStrategyParamsInfo info;
    QVERIFY(!page.buildPolicyInfo(info)); // no defence time: nothing to send

    // The first opening of the dialog with no times gives the whole week.
    page.slot_deployed();
    QVERIFY(page.scheduleWidget());
    QCOMPARE(page.defenceTimes().size(), 7);
    for (int day = 0; day < 7; ++day)
        QCOMPARE(page.defenceTimes().at(day), (ScheduleTimeSegment {day, 0, 86400}));
    QVERIFY(page.buildPolicyInfo(info));
    QCOMPARE(int(info.defence_times.size()), 7);
    page.scheduleWidget()->hide();
}

void TestThermalPolicy::alarmConfigGoesToDeviceConfiguration()
{
    FormThermalSnapPolicy page;
    QSignalSpy spy(&page, &FormThermalSnapPolicy::gotoFunctionCard);
    page.slot_alarmConfig(); // no channel chosen: nothing to configure
    QCOMPARE(spy.count(), 0);

    const Node node = thermalNodes().front();
    page.slot_treeItemClicked(node);
    page.alarmConfigButton()->click();
    QCOMPARE(spy.count(), 1);
    // The signal carries two arguments, the number of the function to open and a map telling it
    // which device and which tab to show. The page knows a channel, so the expected device is
    // looked up through the channel's device id.
    QCOMPARE(spy.at(0).at(0).toInt(), FormThermalSnapPolicy::kDeviceConfigFunctionId);
    const auto params = spy.at(0).at(1).value<ParamMap>();
    const auto *channel = static_cast<const ParlexChannel *>(node.record);
    const ParlexDevice *device = ZrpClient::instance()->getDevicesById(channel->get_device_id());
    QVERIFY(device);
    QCOMPARE(params.value(QStringLiteral("deviceUid")),
             QString::fromStdString(device->get_device_uid()));
    QCOMPARE(params.value(QStringLiteral("tabIndex")), QStringLiteral("InfraredThermalConfigTab"));
}

void TestThermalPolicy::copyToOtherCameras()
{
    const QVector<Node> nodes = thermalNodes();
    const auto *source = static_cast<const ParlexChannel *>(nodes.front().record);
    FormThermalSnapPolicy page;
    page.slot_treeItemClicked(nodes.front());
    // These values are never applied on the page, yet the targets end up with them: the copy takes
    // what the editor shows, not what is stored for the source.
    page.slot_SaveTime(ScheduleTimeParam {{3, 3600, 7200}});
    page.intervalEdit()->setText(QStringLiteral("9"));
    page.countEdit()->setText(QStringLiteral("8"));
    page.copyButton()->click();

    FormStrategyCopyWidget *dialog = page.copyWidget();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->okButton()->isEnabled());
    QVector<Node> targets;
    // Read straight after opening, so this also shows that every target starts out checked.
    dialog->targetCombo()->getCheckedNodes(targets);
    QCOMPARE(targets.size(), nodes.size() - 1); // every other camera, once
    for (const Node &target : qAsConst(targets))
        QVERIFY(target.uid != QString::fromStdString(source->get_channel_uid()));

    QVERIFY(dialog->errorList()->isHidden());
    // Nothing checked: OK closes the dialog without writing.
    const ST_MSGThermalStrategyParamsInfo untouched = storedStrategy(targets.front().uid);
    dialog->targetCombo()->AllCheckBoxState(false);
    dialog->okButton()->click();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(storedStrategy(targets.front().uid), untouched);
    // Opening again checks all the targets anew. The second OK relies on that, because the boxes
    // were cleared just before.
    page.copyButton()->click();
    QVERIFY(dialog->isVisible());

    // Ids from before the copy. An unchanged id afterwards proves that the target's strategy was
    // modified and not deleted and added again.
    QMap<QString, int> idsBefore;
    for (const Node &target : qAsConst(targets))
        idsBefore.insert(target.uid, storedStrategy(target.uid).strategy_id);
    dialog->okButton()->click();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->errorList()->count(), 0);
    for (const Node &target : qAsConst(targets)) {
        const ST_MSGThermalStrategyParamsInfo copied = storedStrategy(target.uid);
        QCOMPARE(copied.strategy_id, idsBefore.value(target.uid)); // modified in place
        QCOMPARE(copied.snapshot_interval, 9);
        QCOMPARE(copied.snapshot_count, 8);
        QCOMPARE(int(copied.defence_times.size()), 1);
        QCOMPARE(copied.defence_times.front().get_begin(), std::string("01-00"));
    }
}

void TestThermalPolicy::deletedCameraClearsEditor()
{
    const QVector<Node> nodes = thermalNodes();
    const auto *shown = static_cast<const ParlexChannel *>(nodes.front().record);
    const auto *other = static_cast<const ParlexChannel *>(nodes.back().record);
    const ParlexDevice *otherDevice = ZrpClient::instance()->getDevicesById(other->get_device_id());
    const ParlexDevice *shownDevice = ZrpClient::instance()->getDevicesById(shown->get_device_id());
    // With one and the same device the first notification would already clear the editor, and the
    // two cases could not be told apart.
    QVERIFY(otherDevice && shownDevice && otherDevice != shownDevice);

    FormThermalSnapPolicy page;
    page.show();
    page.doAfterWidgetShow();
    page.slot_treeItemClicked(nodes.front());
    QVERIFY(page.policyWidget()->isEnabled());
    const QString interval = page.intervalEdit()->text();
    // Another camera deleted while the shown channel has a stored strategy: nothing changes.
    page.slot_DeviceInfoChanged(*otherDevice, PARLEX_OPERATOR_DELETE);
    QVERIFY(page.policyWidget()->isEnabled());
    QCOMPARE(page.intervalEdit()->text(), interval);
    // The shown camera deleted: the editor is cleared and disabled.
    page.slot_DeviceInfoChanged(*shownDevice, PARLEX_OPERATOR_DELETE);
    QVERIFY(!page.policyWidget()->isEnabled());
    QVERIFY(!page.switchControl()->isToggled());
    QCOMPARE(page.intervalEdit()->text(), QStringLiteral("1"));
    QCOMPARE(page.countEdit()->text(), QStringLiteral("1"));
    QVERIFY(page.defenceTimes().isEmpty());
}

namespace {

// A new thermal camera of the organization; its one channel is named after it.
ParlexDevice addThermalCamera(const QString &name, const QString &ip)
{
    ParlexDevice d;
    d.set_device_name(name.toStdString());
    d.set_device_ip(ip.toStdString());
    d.set_device_port(8000);
    d.set_device_type_id(13);
    d.set_device_authname("admin");
    d.set_device_authpassword("pass1");
    d.set_group_id(1);
    // addDevice() also puts the new id into d. On failure a default device is returned, so callers
    // check get_id() > 0 before going on.
    if (!CuZRPClientDeviceManager::instance()->addDevice(d))
        return ParlexDevice();
    return d;
}

QString firstChannelUid(int deviceId)
{
    // A new device can exist before its channels are known here. The empty string stands for "not
    // yet", which lets callers poll this function with QTRY_VERIFY_WITH_TIMEOUT.
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(deviceId, channels);
    return channels.empty() ? QString()
                            : QString::fromStdString(channels.front().get_channel_uid());
}

// The page's tree node that stands for the channel, if it holds one.
bool nodeOfChannel(FormThermalSnapPolicy &page, const QString &uid, Node &out)
{
    QVector<Node> nodes;
    page.treeView()->getAllItemData(nodes);
    for (const Node &n : qAsConst(nodes)) {
        const auto *channel = static_cast<const ParlexChannel *>(n.record);
        // The record is read as a channel only after the type says the item is a camera; items of
        // other types may hold something else or nothing. out is written on a match alone, so
        // after false it still has its old content.
        if (channel && n.type == 13 && QString::fromStdString(channel->get_channel_uid()) == uid) {
            out = n;
            return true;
        }
    }
    return false;
}

} // namespace

void TestThermalPolicy::cameraAddedWhileOpenGetsItsFirstStrategy()
{
    FormThermalSnapPolicy page;
    page.show();
    page.doAfterWidgetShow();
    ParlexDevice camera = addThermalCamera(QStringLiteral("Twin"), QStringLiteral("10.13.0.1"));
    QVERIFY(camera.get_id() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!firstChannelUid(camera.get_id()).isEmpty(), 20000);
    const QString uid = firstChannelUid(camera.get_id());
    // Added while the page is open: its tree shows the camera.
    Node node;
    QTRY_VERIFY_WITH_TIMEOUT(nodeOfChannel(page, uid, node), 20000);
    // Modified while open: the item follows.
    camera.set_device_name("Twin (east door)");
    QVERIFY(CuZRPClientDeviceManager::instance()->updateDevice(camera));
    // The macro evaluates the expression again on each try. nodeOfChannel() stands first so that
    // node is refreshed before its name is compared; otherwise the loop would keep testing the old
    // name.
    QTRY_VERIFY_WITH_TIMEOUT(nodeOfChannel(page, uid, node) &&
                                     node.name == QStringLiteral("Twin (east door)"),
                             20000);

    // A channel without a strategy: switched off, "1" in both edits, no defence times.
    QCOMPARE(storedStrategy(uid).strategy_id, -99999);
    page.slot_treeItemClicked(node);
    QVERIFY(page.policyWidget()->isEnabled());
    QVERIFY(!page.switchControl()->isToggled());
    QCOMPARE(page.intervalEdit()->text(), QStringLiteral("1"));
    QCOMPARE(page.countEdit()->text(), QStringLiteral("1"));
    QVERIFY(page.defenceTimes().isEmpty());
    // Saving adds it ...
    page.slot_SaveTime(ScheduleTimeParam {{2, 0, 43200}});
    page.switchControl()->setToggle(true);
    page.intervalEdit()->setText(QStringLiteral("3"));
    page.countEdit()->setText(QStringLiteral("2"));
    page.applyButton()->click();
    // The first Apply found no strategy and had to add one, hence an id above 0. The end of 43200
    // seconds is 12 * 3600 and is stored as "12-00".
    const ST_MSGThermalStrategyParamsInfo added = storedStrategy(uid);
    QVERIFY(added.strategy_id > 0);
    QCOMPARE(added.enable, 1);
    QCOMPARE(added.snapshot_interval, 3);
    QCOMPARE(added.defence_times.front().get_end(), std::string("12-00"));
    // ... and saving again modifies the strategy the query now finds.
    page.intervalEdit()->setText(QStringLiteral("4"));
    page.applyButton()->click();
    const ST_MSGThermalStrategyParamsInfo modified = storedStrategy(uid);
    QCOMPARE(modified.strategy_id, added.strategy_id);
    QCOMPARE(modified.snapshot_interval, 4);
    // The matching id alone would not reveal a second entry behind the first, since
    // storedStrategy() looks at the front of the list. The count shows that the second Apply added
    // nothing.
    std::vector<ST_MSGThermalStrategyParamsInfo> all;
    QCOMPARE(ZRPClientThermalSnapManager::instance()->queryThermalSnapInfo(uid.toStdString(), all),
             0);
    QCOMPARE(int(all.size()), 1);
}

void TestThermalPolicy::copyAsOperatorWithPartialRights()
{
    // Cameras: the source, a twin with a strategy (the previous test's), a second twin of the
    // same name without one, and one the operator only watches.
    const QVector<Node> demo = thermalNodes();
    QVERIFY(demo.size() >= 2);
    // Copies: the cache is loaded anew at the operator's login.
    const ParlexChannel source = *static_cast<const ParlexChannel *>(demo.front().record);
    // Finds the camera the previous test added and takes its channel's name. Run alone, this test
    // stops at the check below, because that camera does not exist then.
    QString twinName;
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
        if (d.get_device_type_id() == 13 && d.get_device_ip() == "10.13.0.1")
            twinName = ZrpClient::instance()->getChannelNameByUid(
                    firstChannelUid(d.get_id()).toStdString());
    QVERIFY(!twinName.isEmpty());
    // Named after the first twin's channel, so that two channels bear one name and a list of
    // errors keyed by name would lose a row.
    ParlexDevice second = addThermalCamera(twinName, QStringLiteral("10.13.0.2"));
    QVERIFY(second.get_id() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!firstChannelUid(second.get_id()).isEmpty(), 20000);
    QStringList twins;
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
        if (d.get_device_type_id() == 13 && d.get_device_ip().rfind("10.13.0.", 0) == 0)
            twins << firstChannelUid(d.get_id());
    QCOMPARE(twins.size(), 2);
    for (const QString &uid : qAsConst(twins))
        QCOMPARE(ZrpClient::instance()->getChannelNameByUid(uid.toStdString()), twinName);
    // The demo nodes were collected after the previous test, so they include the first twin, which
    // must be ruled out along with the source. If several cameras qualify, the last one is taken.
    ParlexChannel watched;
    for (const Node &n : demo) {
        const auto *c = static_cast<const ParlexChannel *>(n.record);
        if (c->get_id() != source.get_id() &&
            !twins.contains(QString::fromStdString(c->get_channel_uid())))
            watched = *c;
    }
    QVERIFY(watched.get_id() > 0);
    // The order of the device list is not assumed: whichever twin has a strategy is the one to be
    // modified, and the other is the one to be added to.
    const QString withStrategy =
            storedStrategy(twins.at(0)).strategy_id > 0 ? twins.at(0) : twins.at(1);
    const QString without = withStrategy == twins.at(0) ? twins.at(1) : twins.at(0);
    QCOMPARE(storedStrategy(without).strategy_id, -99999);

    // A role that may configure the source and the twins, and only watch the last camera.
    ParlexAddRoleRequestMessage role;
    ParlexRole r;
    r.set_role_name("Thermal partial");
    r.set_group_id(1);
    role.setRole(r);
    // Privilege 2 makes the difference: the source and the twins get 1 and 2, the watched camera
    // gets 1 alone. That is why it is visible to the operator but must be missing among the copy
    // targets.
    const std::vector<int> configure {1, 2};
    role.setChannelPrivilegeID(source.get_id(), configure);
    role.setChannelPrivilegeID(watched.get_id(), {1});
    for (const QString &uid : qAsConst(twins))
        role.setChannelPrivilegeID(
                ZrpClient::instance()->getChannelByUid(uid.toStdString())->get_id(), configure);
    ParlexAddRoleResponseMessage roleResponse;
    QCOMPARE(ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &role, &roleResponse),
             0);
    QVERIFY(roleResponse.getID() > 0);
    ParlexUser user;
    // The request carries name and password passed through ZRP_TransEncrypt, while the login
    // further down is given them as plain text.
    user.set_user_name(ZRP_TransEncrypt("thermalop"));
    user.set_user_pwd(ZRP_TransEncrypt("thermal_pass1"));
    user.set_group_id(1);
    user.set_role_id(roleResponse.getID());
    ParlexAddUserRequestMessage addUser;
    addUser.setUser(user);
    QVERIFY(CuZRPClientUserManager::instance()->addUser(addUser));
    // Switches the one shared client to the new user, so the page, its tree and storedStrategy()
    // all work with the operator's rights from here on.
    QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                         QStringLiteral("thermalop"),
                                         QStringLiteral("thermal_pass1")));
    ZrpClient *client = ZrpClient::instance();
    // The channel has to be present first. Its absence would otherwise look like a missing
    // privilege, and the next check dereferences the lookup.
    QVERIFY(client->getChannelByUid(watched.get_channel_uid()));
    QVERIFY(!client->hasChannelPrivilege(
            client->getChannelByUid(watched.get_channel_uid())->get_id(), 2));

    FormThermalSnapPolicy page;
    page.show();
    page.doAfterWidgetShow();
    Node sourceNode;
    QVERIFY(nodeOfChannel(page, QString::fromStdString(source.get_channel_uid()), sourceNode));
    page.slot_treeItemClicked(sourceNode);
    QVERIFY(page.policyWidget()->isEnabled());
    page.slot_SaveTime(ScheduleTimeParam {{5, 3600, 7200}});
    page.intervalEdit()->setText(QStringLiteral("6"));
    page.countEdit()->setText(QStringLiteral("5"));
    page.copyButton()->click();
    FormStrategyCopyWidget *dialog = page.copyWidget();
    QVERIFY(dialog->isVisible());
    // Only the cameras this operator may configure are offered.
    QVector<Node> targets;
    dialog->targetCombo()->getCheckedNodes(targets);
    QStringList offered;
    for (const Node &t : qAsConst(targets))
        offered << t.uid;
    offered.sort();
    // Both lists are sorted because the combo's order is not part of the rule; which cameras are
    // offered is.
    QStringList expected = twins;
    expected.sort();
    QCOMPARE(offered, expected);

    // The platform refuses every write: one row per camera, though both bear one name.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexSetThermalStrategyRequestMessage"), -9, 0, false, 1));
    QVERIFY(m_pd.fault(QStringLiteral("ParlexAddThermalStrategyRequestMessage"), -9, 0, false, 1));
    dialog->okButton()->click();
    // Lifted right after the failed attempt, so that the second copy below reaches the platform
    // normally.
    QVERIFY(m_pd.clearFaults());
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->errorList()->isHidden());
    QCOMPARE(dialog->errorList()->count(), 2);
    for (int row = 0; row < 2; ++row)
        QVERIFY(dialog->errorList()->item(row)->text().startsWith(twinName +
                                                                  QStringLiteral("    ")));
    QVERIFY(!dialog->okButton()->isEnabled());
    QCOMPARE(storedStrategy(without).strategy_id, -99999);

    // Written: the twin without a strategy gets one, the other keeps its own, modified. The
    // copy opened again shows nothing of the failed one.
    const int kept = storedStrategy(withStrategy).strategy_id;
    page.copyButton()->click();
    QVERIFY(dialog->errorList()->isHidden());
    QCOMPARE(dialog->errorList()->count(), 0);
    QVERIFY(dialog->okButton()->isEnabled());
    dialog->okButton()->click();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(storedStrategy(withStrategy).strategy_id, kept);
    const ST_MSGThermalStrategyParamsInfo added = storedStrategy(without);
    // Above 0 means it was really added, and different from kept means the twin did not end up
    // sharing the other camera's strategy.
    QVERIFY(added.strategy_id > 0 && added.strategy_id != kept);
    for (const QString &uid : qAsConst(twins)) {
        QCOMPARE(storedStrategy(uid).snapshot_interval, 6);
        QCOMPARE(storedStrategy(uid).snapshot_count, 5);
    }
    // Leaves the shared client logged in as it was after initTestCase(), so that a test placed
    // after this one does not run with the operator's partial rights.
    QVERIFY(loginClientAsAdmin(m_pd));
}

QTEST_MAIN(TestThermalPolicy)
#include "tst_thermal_policy.moc"
