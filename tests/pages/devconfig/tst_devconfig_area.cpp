// The configuration area without a platform: its replies (stale handle, error code, no reply,
// unknown class), the information per device type, the dialog bound per item kind, what the
// dialog is handed for a device without channels, the upgrade button and dialog, and renaming.

#include "app/core/DeviceDialogHooks.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/recorder/FormNvrAndDvrConfigSetWidget.h"
#include "pages/devconfig/recorder/NewNvrRecordConfigWidget.h"
#include "pages/devconfig/recorder/NewNvrStorageConfigWidget.h"
#include "platform/parlex/generated/ParlexCoreMeta.h"
#include "platform/parlex/generated/ParlexDevicemgmtMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "tests/pages/devconfig/DevConfigTestCache.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace dev_config_test;

namespace {

void deliver(FormDevConfigWidget &area, ParlexMessage *response, int code, long handle)
{
    ZRPAsyncMessageRecvEvent event(response, code, int(handle));
    QCoreApplication::sendEvent(&area, &event);
}

ParlexGetDeviceBaseParamResponseMessage *areaBaseReply(int type)
{
    auto *r = new ParlexGetDeviceBaseParamResponseMessage;
    r->device_type = type;
    r->ip_address = "10.1.2.3";
    r->id_text = "TD-ID";
    r->product_model = "KT-M";
    r->hardware_version = "HW 1";
    r->software_version = "V2";
    r->serial_number = "SN-1";
    r->face_algorithm_version = "FA 3";
    return r;
}

ParlexDetectDeviceUpdatePortResponseMessage *upgradeReply(const std::vector<bool> &supported)
{
    auto *r = new ParlexDetectDeviceUpdatePortResponseMessage;
    for (bool s : supported)
        r->entry_list.push_back(s ? 1 : 0);
    if (!supported.empty()) {
        r->entry_device_uid = "TD1";
        r->entry_supported = supported.front();
    }
    return r;
}

// Stands in for device management's upgrade dialog.
class FakeUpgradeDialog : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    int deviceId = 0;
signals:
    void signalCloseDlg();
};

// A camera, a recorder with three channels, a recorder without channels, a four-sensor camera.
void fillAreaCache()
{
    resetCache();
    addDevice(1, 1, 1);
    addDevice(2, 2, 3);
    addDevice(3, 5, 0);
    addDevice(4, 11, 2);
}

struct Sent
{
    QStringList classes;
    QVector<ParlexModifyDeviceNameRequestMessage> deviceNames;
    QVector<ParlexModifyChannelNameRequestMessage> channelNames;
    bool renameResult = true;
    bool refreshEnabledWhileSending = true;
    QPushButton *refresh = nullptr;
};

} // namespace

class TestDevConfigArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ktInitResources();
        Node::registerMetaTypes();
        qRegisterMetaType<ParlexDevice>("ParlexDevice");
        // The data functions build their items before init() runs.
        fillAreaCache();
    }
    void init();
    void cleanup()
    {
        FormDevConfigWidget::resetRequests();
        DeviceDialogHooks::reset();
        KtMessageBoxFlowDownWidget::hideMessage();
    }

    void staleReplyIsDropped();
    void failedReplyClearsInformation_data();
    void failedReplyClearsInformation();
    void unknownReplyChangesNothing();
    void informationPerType_data();
    void informationPerType();
    void dialogBoundPerKind_data();
    void dialogBoundPerKind();
    void dialogGetsAChannel_data();
    void dialogGetsAChannel();
    void refreshReloadsWithButtonDisabled();
    void upgradeButtonAndDialog();
    void upgradeAbilityUnknown();
    void renameDevice();
    void renameRefusedRestoresName();
    void renameEmptyKeepsEditing();
    void renameChannelAndCancel();
    void switchingItemsDisablesTheDialogsAtOnce();
    void recorderFollowsTheChosenRecorder();
    void removedDeviceLeavesANote();

private:
    void load(FormDevConfigWidget &area, const Node &node, int type);
    // The area shown with the camera (device 1) loaded in its camera dialog.
    void openOnTheCamera(FormDevConfigWidget &area);
    Sent m_sent;
};

void TestDevConfigArea::init()
{
    fillAreaCache();
    m_sent = Sent();
    FormDevConfigWidget::setRequests(
            {[this](ParlexRequestMessage &request, QObject *) {
                 m_sent.classes << QString::fromStdString(request.getClassName());
                 if (m_sent.refresh)
                     m_sent.refreshEnabledWhileSending = m_sent.refresh->isEnabled();
                 return long(m_sent.classes.size());
             },
             [this](ParlexModifyDeviceNameRequestMessage &request) {
                 m_sent.deviceNames << request;
                 return m_sent.renameResult;
             },
             [this](ParlexModifyChannelNameRequestMessage &request) {
                 m_sent.channelNames << request;
                 return m_sent.renameResult;
             },
             [](ParlexGetDeviceInfoRequestMessage &, ParlexGetDeviceInfoResponseMessage &) {
                 return false;
             }});
}

void TestDevConfigArea::load(FormDevConfigWidget &area, const Node &node, int type)
{
    area.treeItemDoubleClickedSlot(node);
    deliver(area, areaBaseReply(type), 0, area.requestHandle());
}

void TestDevConfigArea::staleReplyIsDropped()
{
    FormDevConfigWidget area;
    area.show();
    load(area, deviceNode(1), 1);
    QCOMPARE(area.findLabel("IpValue")->text(), QStringLiteral("10.1.2.3"));
    // Another item chosen: the previous one's information goes at once, and a reply to an
    // earlier request changes nothing.
    area.treeItemDoubleClickedSlot(deviceNode(2));
    QVERIFY(area.findLabel("IpValue")->text().isEmpty());
    auto *late = areaBaseReply(7);
    late->ip_address = "10.9.9.9";
    deliver(area, late, 0, area.requestHandle() - 1);
    QVERIFY(area.findLabel("IpValue")->text().isEmpty());
    deliver(area, nullptr, -7008, area.requestHandle() - 1);
    QVERIFY(toastText().isEmpty());
}

void TestDevConfigArea::failedReplyClearsInformation_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no reply in time") << 0 << ZRPErrorCodeTranslator::instance()->translate(-4010);
    QTest::newRow("offline") << -3241 << ZRPErrorCodeTranslator::instance()->translate(-3241);
    QTest::newRow("not supported") << -13 << ZRPErrorCodeTranslator::instance()->translate(-13);
}

void TestDevConfigArea::failedReplyClearsInformation()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    FormDevConfigWidget area;
    area.show();
    load(area, deviceNode(1), 1);
    area.treeItemDoubleClickedSlot(deviceNode(1));
    deliver(area, nullptr, code, area.requestHandle());
    // Said over the dialogs, with Retry, rather than as a passing toast.
    QCOMPARE(area.baseParamWait()->messageText(), message);
    QVERIFY(area.baseParamWait()->overlay()->retryButton()->isVisible());
    QVERIFY(toastText().isEmpty());
    QVERIFY(area.findLabel("IpValue")->text().isEmpty());
    QVERIFY(area.findLabel("SerialNumValue")->text().isEmpty());
    // The item chosen keeps its name.
    QCOMPARE(area.nameEdit()->text(), deviceNode(1).name);
    QVERIFY(!area.linkWidget()->isVisible());
}

void TestDevConfigArea::unknownReplyChangesNothing()
{
    FormDevConfigWidget area;
    load(area, deviceNode(1), 1);
    area.treeItemDoubleClickedSlot(deviceNode(1));
    deliver(area, new ParlexGetDeviceInfoResponseMessage, 0, area.requestHandle());
    QCOMPARE(area.findLabel("IpValue")->text(), QStringLiteral("10.1.2.3"));
}

void TestDevConfigArea::informationPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<bool>("faceRow");
    QTest::newRow("camera") << 1 << AppTranslationHelper::getDeviceTypeText(1) << false;
    QTest::newRow("recorder") << 5 << AppTranslationHelper::getDeviceTypeText(5) << false;
    QTest::newRow("partner recorder") << 101 << QStringLiteral("Partner DVR 2") << false;
    QTest::newRow("face box") << 21 << AppTranslationHelper::getDeviceTypeText(21) << true;
    QTest::newRow("unknown type") << 77 << QString() << false;
    QTest::newRow("other") << 999 << AppTranslationHelper::getDeviceTypeText(999) << false;
}

void TestDevConfigArea::informationPerType()
{
    QFETCH(int, type);
    QFETCH(QString, typeText);
    QFETCH(bool, faceRow);
    FormDevConfigWidget area;
    area.show();
    load(area, deviceNode(1), type);
    QCOMPARE(area.findLabel("TypeValue")->text(), typeText);
    QCOMPARE(area.findLabel("IdValue")->text(), QStringLiteral("TD-ID"));
    QCOMPARE(area.findLabel("ProductModelValue")->text(), QStringLiteral("KT-M"));
    QCOMPARE(area.findLabel("HardwareVValue")->text(), QStringLiteral("HW 1"));
    QCOMPARE(area.findLabel("SofVerValue")->text(), QStringLiteral("V2"));
    QCOMPARE(area.findLabel("SerialNumValue")->text(), QStringLiteral("SN-1"));
    QCOMPARE(area.findLabel("labelFaceAlgorithmVer")->isVisible(), faceRow);
    QCOMPARE(area.findLabel("labelFaceAlgorithmVerValue")->isVisible(), faceRow);
    // The name comes from the tree, not from the device.
    QCOMPARE(area.nameEdit()->text(), QStringLiteral("Device 1"));
    QCOMPARE(area.findLabel("BaseInfoLabel")->text(), tr_("TK_DeviceInfo"));
    load(area, channelNode(2, 2), type);
    QCOMPARE(area.findLabel("BaseInfoLabel")->text(), tr_("TK_ChannelInfo"));
    QCOMPARE(area.findLabel("NameLabel")->text(), tr_("TK_ChannelName") + tr_("TK_SpaceColon"));
    QCOMPARE(area.nameEdit()->text(), QStringLiteral("Device 2-2"));
}

void TestDevConfigArea::dialogBoundPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("recorder");
    QTest::newRow("channel or camera") << 0 << true << false;
    QTest::newRow("recorder") << 1 << false << true;
    QTest::newRow("other device") << 2 << false << false;
}

void TestDevConfigArea::dialogBoundPerKind()
{
    QFETCH(int, kind);
    QFETCH(bool, camera);
    QFETCH(bool, recorder);
    FormDevConfigWidget area;
    area.show();
    area.deviceOrChannelConfigSlot(1 - qMin(kind, 1)); // something else first
    area.deviceOrChannelConfigSlot(kind);
    QCOMPARE(area.cameraDialog()->isVisibleTo(&area), camera);
    QCOMPARE(area.recorderDialog()->isVisibleTo(&area), recorder);
}

void TestDevConfigArea::dialogGetsAChannel_data()
{
    QTest::addColumn<Node>("node");
    QTest::addColumn<int>("channelId"); // 0: nothing is sent
    QTest::newRow("camera") << deviceNode(1) << 11;
    QTest::newRow("recorder channel") << channelNode(2, 2) << 22;
    QTest::newRow("recorder: its first channel") << deviceNode(2) << 21;
    // The tree lists no device without channels; other pages may still name one.
    Node bare;
    bare.id = 3;
    bare.uid = QStringLiteral("001#3");
    bare.name = QStringLiteral("Device 3");
    bare.type = 5;
    QTest::newRow("recorder without channels") << bare << 0;
}

void TestDevConfigArea::dialogGetsAChannel()
{
    QFETCH(Node, node);
    QFETCH(int, channelId);
    QVERIFY(!node.uid.isEmpty());
    FormDevConfigWidget area;
    QVector<QPair<int, QString>> sent;
    connect(&area, &FormDevConfigWidget::treeItemDoubleClickedSignal, this,
            [&sent](ParlexChannel *channel, Node item) {
                sent.append({channel ? channel->get_id() : -1, item.uid});
            });
    load(area, node, 1);
    if (channelId == 0) {
        QVERIFY(sent.isEmpty());
        return;
    }
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].first, channelId);
    QCOMPARE(sent[0].second, node.uid);
}

void TestDevConfigArea::refreshReloadsWithButtonDisabled()
{
    FormDevConfigWidget area;
    m_sent.refresh = area.refreshButton();
    load(area, channelNode(2, 3), 1);
    m_sent.classes.clear();
    area.refreshButton()->click();
    QCOMPARE(m_sent.classes,
             QStringList {QStringLiteral("ParlexGetDeviceBaseParamRequestMessage")});
    QVERIFY(!m_sent.refreshEnabledWhileSending);
    QVERIFY(area.refreshButton()->isEnabled());
    QCOMPARE(area.currentItem().uid, channelNode(2, 3).uid);
}

void TestDevConfigArea::upgradeButtonAndDialog()
{
    {
        // Without device management's dialog there is no button.
        FormDevConfigWidget area;
        area.show();
        load(area, deviceNode(1), 1);
        deliver(area, upgradeReply({true}), 0, area.requestHandle());
        QVERIFY(area.isUpgradeSupported());
        QVERIFY(!area.upgradeButton()->isVisible());
    }
    QPointer<FakeUpgradeDialog> made;
    DeviceDialogHooks::setUpgradeDialog(
            [&made](QWidget *parent) {
                made = new FakeUpgradeDialog(parent);
                return made.data();
            },
            [](QWidget *dialog, const ParlexDevice *device) {
                static_cast<FakeUpgradeDialog *>(dialog)->deviceId = device ? device->get_id() : 0;
            });
    FormDevConfigWidget area;
    area.show();
    load(area, deviceNode(2), 2);
    QCOMPARE(m_sent.classes.last(), QStringLiteral("ParlexDetectDeviceUpdatePortRequestMessage"));
    QVERIFY(!area.upgradeButton()->isVisible());
    deliver(area, upgradeReply({false, true}), 0, area.requestHandle());
    QVERIFY(!area.upgradeButton()->isVisible()); // the first entry decides
    load(area, deviceNode(2), 2);
    deliver(area, upgradeReply({true}), 0, area.requestHandle());
    QVERIFY(area.upgradeButton()->isVisible());
    area.upgradeButton()->click();
    QVERIFY(made);
    QCOMPARE(made->deviceId, 2);
    QVERIFY(made->isVisible());
    FakeUpgradeDialog *first = made;
    area.upgradeButton()->click();
    QCOMPARE(made.data(), first); // the same dialog again
    emit made->signalCloseDlg();
    QTRY_VERIFY(!made);
    QVERIFY(!area.upgradeDialog());
}

void TestDevConfigArea::upgradeAbilityUnknown()
{
    DeviceDialogHooks::setUpgradeDialog([](QWidget *parent) { return new QWidget(parent); },
                                        [](QWidget *, const ParlexDevice *) {});
    FormDevConfigWidget area;
    area.show();
    load(area, deviceNode(1), 1);
    deliver(area, upgradeReply({}), 0, area.requestHandle());
    QCOMPARE(toastText(), tr_("TK_GetUpgradeAbilityFail"));
    QVERIFY(!area.upgradeButton()->isVisible());
}

void TestDevConfigArea::renameDevice()
{
    FormDevConfigWidget area;
    area.show();
    load(area, deviceNode(2), 2);
    QSignalSpy changed(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged);
    area.editButton()->click();
    QVERIFY(area.isEditing());
    QVERIFY(area.nameEdit()->isEnabled());
    QVERIFY(area.cancelButton()->isVisible());
    QCOMPARE(area.editButton()->text(), tr_("TK_Save"));
    area.nameEdit()->setText(QStringLiteral("Yard recorder"));
    area.editButton()->click();
    QCOMPARE(m_sent.deviceNames.size(), 1);
    QCOMPARE(m_sent.deviceNames[0].device_id, 2);
    QCOMPARE(m_sent.deviceNames[0].device_name, std::string("Yard recorder"));
    QCOMPARE(m_sent.deviceNames[0].getCmd(), std::string("modify_device_name"));
    QCOMPARE(toastText(), tr_("TK_DeviceNameModifSuccess"));
    QVERIFY(!area.isEditing());
    QVERIFY(!area.nameEdit()->isEnabled());
    QCOMPARE(area.currentItem().name, QStringLiteral("Yard recorder"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<ParlexDevice>().get_device_name(),
             std::string("Yard recorder"));
    // The cache keeps the new name, so a rebuilt tree shows it.
    QCOMPARE(ZrpClient::instance()->getDevicesById(2)->get_device_name(),
             std::string("Yard recorder"));
}

void TestDevConfigArea::renameRefusedRestoresName()
{
    m_sent.renameResult = false;
    FormDevConfigWidget area;
    area.show();
    load(area, deviceNode(2), 2);
    area.editButton()->click();
    area.nameEdit()->setText(QStringLiteral("Taken name"));
    area.editButton()->click();
    QCOMPARE(toastText(), tr_("TK_DeviceNameModifFailed"));
    QCOMPARE(area.nameEdit()->text(), QStringLiteral("Device 2"));
    QCOMPARE(area.currentItem().name, QStringLiteral("Device 2"));
    QCOMPARE(ZrpClient::instance()->getDevicesById(2)->get_device_name(), std::string("Device 2"));
}

void TestDevConfigArea::renameEmptyKeepsEditing()
{
    FormDevConfigWidget area;
    area.show();
    load(area, deviceNode(2), 2);
    area.editButton()->click();
    area.nameEdit()->setText(QStringLiteral("   "));
    area.editButton()->click();
    QCOMPARE(toastText(), tr_("TK_NameEmpty"));
    QVERIFY(area.isEditing());
    QVERIFY(m_sent.deviceNames.isEmpty());
    // A language change keeps the save text while editing.
    area.retranslateTexts();
    QCOMPARE(area.editButton()->text(), tr_("TK_Save"));
}

void TestDevConfigArea::renameChannelAndCancel()
{
    FormDevConfigWidget area;
    area.show();
    load(area, channelNode(2, 3), 1);
    area.editButton()->click();
    area.nameEdit()->setText(QStringLiteral("Back door"));
    area.cancelButton()->click();
    QCOMPARE(area.nameEdit()->text(), QStringLiteral("Device 2-3"));
    QVERIFY(!area.isEditing());
    QVERIFY(m_sent.channelNames.isEmpty());

    area.editButton()->click();
    area.nameEdit()->setText(QStringLiteral("Back door"));
    area.editButton()->click();
    QCOMPARE(m_sent.channelNames.size(), 1);
    QCOMPARE(m_sent.channelNames[0].channel_id, 23);
    QCOMPARE(m_sent.channelNames[0].getCmd(), std::string("modify_channel_name"));
    QVERIFY(m_sent.deviceNames.isEmpty());
    QCOMPARE(toastText(), tr_("TK_ChannelNameModifSuccess"));
    QCOMPARE(ZrpClient::instance()->getChannelById(23)->get_channel_name(),
             std::string("Back door"));
}

void TestDevConfigArea::openOnTheCamera(FormDevConfigWidget &area)
{
    area.resize(1000, 700);
    area.show();
    area.deviceOrChannelConfigSlot(0);
    load(area, deviceNode(1), 1);
}

void TestDevConfigArea::switchingItemsDisablesTheDialogsAtOnce()
{
    FormDevConfigWidget area;
    openOnTheCamera(area);
    QVERIFY(area.cameraDialog()->isEnabled());
    // The recorder is chosen: until its base parameters arrive nothing of the camera is on
    // screen to be edited or applied.
    area.deviceOrChannelConfigSlot(1);
    area.treeItemDoubleClickedSlot(deviceNode(2));
    QVERIFY(!area.cameraDialog()->isEnabled());
    QVERIFY(!area.recorderDialog()->isEnabled());
    QVERIFY(!area.applyButton()->isEnabled());
    QVERIFY(area.findLabel("IpValue")->text().isEmpty());
    deliver(area, areaBaseReply(2), 0, area.requestHandle());
    QVERIFY(area.recorderDialog()->isEnabled());
    // A refused reply leaves the dialog disabled.
    area.treeItemDoubleClickedSlot(channelNode(2, 1));
    deliver(area, nullptr, -3241, area.requestHandle());
    QVERIFY(!area.recorderDialog()->isEnabled());
}

void TestDevConfigArea::recorderFollowsTheChosenRecorder()
{
    FormDevConfigWidget area;
    area.resize(1000, 700);
    area.show();
    auto *recorder = qobject_cast<FormNvrAndDvrConfigSetWidget *>(area.recorderDialog());
    QVERIFY(recorder);
    area.deviceOrChannelConfigSlot(1);
    load(area, deviceNode(2), 2);
    QCOMPARE(recorder->deviceId(), 2);
    // A recorder without channels hands the dialog no channel: it follows the choice anyway.
    Node bare;
    bare.id = 3;
    bare.uid = QStringLiteral("001#3");
    bare.name = QStringLiteral("Device 3");
    bare.type = 5;
    area.treeItemDoubleClickedSlot(bare);
    QCOMPARE(recorder->deviceId(), 3);
    QCOMPARE(recorder->storagePage()->deviceId(), 0);
    deliver(area, areaBaseReply(5), 0, area.requestHandle());
    QCOMPARE(recorder->deviceId(), 3);
    QVERIFY(recorder->isEnabled());
    // Back to the first recorder, whose base parameters fail: its pages are empty, bound to
    // it, and nothing of recorder 3 can be formatted.
    area.treeItemDoubleClickedSlot(deviceNode(2));
    deliver(area, nullptr, -3241, area.requestHandle());
    QCOMPARE(recorder->deviceId(), 2);
    QCOMPARE(recorder->storagePage()->currentDiskId(), -1);
    QVERIFY(recorder->recordPage()->storedPolicies().empty());
    QVERIFY(!recorder->isEnabled());
}

void TestDevConfigArea::removedDeviceLeavesANote()
{
    FormDevConfigWidget area;
    openOnTheCamera(area);
    area.hideOrShowApplyButtonSlot(true);
    QVERIFY(area.noteLabel()->isHidden());
    // Other devices come and go: the item on screen stays.
    for (int id = 100; id < 160; ++id)
        addDevice(id, 1, 1);
    ZrpClient::instance()->removeDevicesFromCurUser({4});
    QVERIFY(area.noteLabel()->isHidden());
    QCOMPARE(area.currentDevice()->get_id(), 1);
    // Renamed by another operator: still the device on screen.
    ParlexDevice renamed = *ZrpClient::instance()->getDevicesById(1);
    renamed.set_device_name("Renamed elsewhere");
    ZrpClient::instance()->modifyDeviceOfCurUser(renamed);
    QTest::qWait(50);
    QVERIFY(area.noteLabel()->isHidden());
    QVERIFY(area.cameraDialog()->isEnabled());
    // The one on screen is removed by another operator.
    ZrpClient::instance()->removeDevicesFromCurUser({1});
    QTRY_VERIFY(!area.noteLabel()->isHidden());
    QCOMPARE(area.noteLabel()->text(), tr_("TK_ConfiguredDeviceRemoved"));
    QVERIFY(!area.currentDevice());
    QVERIFY(!area.applyButton()->isEnabled());
    QVERIFY(!area.editButton()->isEnabled());
    QVERIFY(!area.cameraDialog()->isEnabled());
    QVERIFY(area.findLabel("IpValue")->text().isEmpty());
    // Its late reply fills nothing in.
    m_sent.classes.clear();
    area.refreshButton()->click();
    QVERIFY(m_sent.classes.isEmpty());
    // Another item is configurable again.
    load(area, deviceNode(2), 2);
    QVERIFY(area.noteLabel()->isHidden());
    QVERIFY(area.editButton()->isEnabled());
}

QTEST_MAIN(TestDevConfigArea)
#include "tst_devconfig_area.moc"
