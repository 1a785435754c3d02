// The IP-camera configuration dialog without a platform: which tabs a device's base parameters
// give, where a hidden tab comes back, what each tab loads, how replies are checked and fill
// the pages (chains, stale handles, refusals, stream and network card counts), what Apply
// sends per tab, the questions and their answers, the image mode timers, the DDNS test and
// the factory restore.

#include "app/core/DeviceConfigTabHooks.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "media/MediaInstall.h"
#include "media/configpreview/ConfigVideoWin.h"
#include "pages/devconfig/camera/FormConfigSetWidget.h"
#include "pages/devconfig/encoding/VideoCodeInfoWidget.h"
#include "pages/devconfig/facedetect/FaceDetectionParamWidget.h"
#include "pages/devconfig/image/SensorParamSetWin.h"
#include "pages/devconfig/motion/DetectionParamConfig.h"
#include "pages/devconfig/network/ddnsWidget.h"
#include "pages/devconfig/network/networkWidget.h"
#include "platform/parlex/generated/ParlexCoreMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "tests/pages/devconfig/DevConfigTestCache.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include <map>
#include <memory>

using dev_config_test::addDevice;
using dev_config_test::channelNode;
using dev_config_test::deviceNode;
using dev_config_test::resetCache;
using dev_config_test::toastText;
using dev_config_test::tr_;

namespace {

// What the dialog sent, and how the fake platform answers synchronous requests.
struct FakePlatform
{
    // Owns a clone of each asynchronous request in the order sent. No answer comes by itself: a
    // test plays the reply with deliver(), so it can hold one back, send it late or refuse it.
    std::vector<std::unique_ptr<ParlexMessage>> async;
    // Clones of the synchronous requests, the library query included. Binding a dialog with
    // setDeviceBaseParam() can therefore leave an entry here, which is why tests clear the list
    // before the action they measure.
    std::vector<std::unique_ptr<ParlexMessage>> sync;
    // Raised before it is returned, so the first request gets 101 and no handle comes twice within
    // a test. Stale replies are told from current ones by this number.
    long nextHandle = 100;
    // Per request class: result code and what goes into the response.
    std::map<std::string, std::function<int(ParlexResponseMessage *)>> answers;
    // Result code of the library query unless a test changes it. The rows of ddnsTestCodes call
    // -13 "unsupported", so by default the camera answers that it can't list its libraries.
    int libCode = -13;
    // One library per entry, the entry becoming its enabled flag. Left empty, the response's list
    // stays as the dialog passed it in.
    std::vector<int> libFlags;
    // Counted apart from the sync list so that a test can demand exactly one query per set of base
    // parameters, and none for category 21, even after the list was cleared.
    int libQueries = 0;

    // Names in sending order. Comparing the whole list checks the classes, their order and their
    // number at once, so one request too many fails the test as well.
    QStringList asyncClasses() const
    {
        QStringList names;
        for (const auto &m : async)
            names << QString::fromStdString(m->getClassName());
        return names;
    }
    QStringList syncClasses() const
    {
        QStringList names;
        for (const auto &m : sync)
            names << QString::fromStdString(m->getClassName());
        return names;
    }
    // Searches from the newest request back and skips other classes, so a later request of another
    // kind does not hide the one wanted. Gives nullptr when none was sent since the last clear.
    // The pointer belongs to the list: it survives further sends but not sync.clear().
    template<typename T>
    const T *lastSync() const
    {
        for (auto it = sync.rbegin(); it != sync.rend(); ++it)
            if (auto *typed = dynamic_cast<const T *>(it->get()))
                return typed;
        return nullptr;
    }
    // The asynchronous twin of lastSync(), with the same rule: the result dies with async.clear(),
    // so read it before clearing the list.
    template<typename T>
    const T *lastAsync() const
    {
        for (auto it = async.rbegin(); it != async.rend(); ++it)
            if (auto *typed = dynamic_cast<const T *>(it->get()))
                return typed;
        return nullptr;
    }
};

// The request functions capture nothing and find the current fake through this pointer. It must
// name a living FakePlatform for as long as they are installed. init() sets it anew for each test.
FakePlatform *g_fake = nullptr;

// Replaces the three ways the dialog talks to the platform with functions that record the request
// and answer from `fake`. The caller keeps ownership and must keep `fake` alive until
// FormConfigSetWidget::resetRequests().
void installFake(FakePlatform &fake)
{
    g_fake = &fake;
    FormConfigSetWidget::Requests r;
    r.sendAsync = [](ParlexRequestMessage &request, QObject *) {
        // A clone is kept because tests read the request long after the dialog's call has
        // returned, when the object behind the reference may be gone.
        g_fake->async.push_back(request.clone());
        return ++g_fake->nextHandle;
    };
    r.sendSync = [](ParlexRequestMessage &request, ParlexResponseMessage *response) {
        // Recorded before the answer runs. An answer function can thus look up the very request it
        // is answering with lastSync(), as networkOfAnotherDeviceIsNotShown does to learn the
        // device.
        g_fake->sync.push_back(request.clone());
        auto it = g_fake->answers.find(request.getClassName());
        // A class without an entry succeeds with code 0 and an untouched response. Tests need to
        // set answers just for the requests whose content or failure matters to them.
        return it == g_fake->answers.end() ? 0 : it->second(response);
    };
    // This query has a function of its own with typed arguments, so it does not go through
    // `answers`; libCode and libFlags steer it instead.
    r.intelligenceLibInfo = [](ParlexGetIntelligenceLibInfoRequestMessage &request,
                               ParlexGetIntelligenceLibInfoResponseMessage &response) {
        g_fake->sync.push_back(request.clone());
        ++g_fake->libQueries;
        for (int flag : g_fake->libFlags) {
            ParlexIntelligenceLib lib;
            lib.enabled = flag;
            response.library_list.push_back(lib);
        }
        return g_fake->libCode;
    };
    FormConfigSetWidget::setRequests(r);
}

// Hands the dialog a reply to its last asynchronous request (or to `handle`).
void deliver(FormConfigSetWidget &dialog, ParlexMessage *response, int code = 0, long handle = -1)
{
    // A negative handle means "the request the dialog is waiting for now", read at the moment of
    // the call. Successive deliver() calls can thus walk a chain: the first reply makes the dialog
    // send the next request, and the second call picks up that new handle.
    ZRPAsyncMessageRecvEvent event(response, code,
                                   int(handle < 0 ? dialog.requestHandle() : handle));
    // sendEvent() runs the handler before it returns, so the dialog has already reacted, next
    // request included, when the test goes on. It also leaves the event with the caller, which is
    // why it can live on the stack.
    QCoreApplication::sendEvent(&dialog, &event);
}

// Sets the three base parameters that decide about tabs here: the category, the face flag and the
// capability value. The defaults describe a camera without faces and without a special capability.
ParlexGetDeviceBaseParamResponseMessage base(int category, bool face = false, int capability = 0)
{
    ParlexGetDeviceBaseParamResponseMessage b;
    b.device_category = category;
    b.face_detection_flag = face;
    b.capability_value = capability;
    return b;
}

// One resolution with its limits. The values of encodeChannel() lie inside them (20 frames in 1 to
// 25, I-frame interval 40 in 1 to 100, 2048 in 64 to 8192, quality 4 in 1 to 6), so a page filled
// from both can hold the camera's values as they are. Keep the two in step.
ParlexVideoEncoderParamItems encoderItem(const char *name, int width, int height)
{
    ParlexVideoEncoderParamItems i;
    i.set_resolution_name(name);
    i.set_width(width);
    i.set_height(height);
    i.set_minimum_frame_rate(1);
    i.set_maximum_frame_rate(25);
    i.set_minimum_i_frame_interval(1);
    i.set_maximum_i_frame_interval(100);
    i.set_bit_rate_types({1, 2});
    i.set_minimum_bit_rate(64);
    i.set_maximum_bit_rate(8192);
    i.set_minimum_quality(1);
    i.set_maximum_quality(6);
    return i;
}

// An ability of `count` streams: H264 at 720p and CIF each (the third stream, when
// `bareThird`, without any codec).
ParlexGetDeviceEncodeAbilityResponseMessage *abilityReply(int count, bool bareThird = false)
{
    auto *reply = new ParlexGetDeviceEncodeAbilityResponseMessage;
    std::vector<ParlexBaseStream> streams;
    for (int id = 1; id <= count; ++id) {
        ParlexVideoEncoderParam codec;
        codec.set_codec_number(1);
        codec.set_codec_name("H264");
        codec.set_level_numbers({1, 2, 3});
        codec.set_resolution_items({encoderItem("720P", 1280, 720), encoderItem("CIF", 352, 288)});
        ParlexBaseStream stream;
        stream.set_stream_id(id);
        // The bare third stream still has its id in the ability, just an empty encoder list, so it
        // counts as a stream the camera knows but offers no codec or resolution.
        if (!(bareThird && id == 3))
            stream.set_encoder_list({codec});
        streams.push_back(stream);
    }
    // All streams go into a single ability entry; `count` changes the stream list, not the number
    // of entries.
    ParlexVideoAbilityParam ability;
    ability.set_stream_list(streams);
    reply->ability_list.push_back(ability);
    return reply;
}

// The present settings of one stream. The channel uid is that of device 1 whatever dialog gets the
// reply, so tests that check the uid of a saved stream bind device 1.
ParlexVideoEncodeChannel encodeChannel(int streamId, int width, int height)
{
    ParlexVideoEncodeChannel c;
    c.set_channel_uid("TD1_001");
    c.set_stream_id(streamId);
    // The two carried values differ per stream, such as "carried-2" and 12 for stream 2. They have
    // to come back unchanged in the save, and a mix-up between streams shows at once.
    c.set_carried_text("carried-" + std::to_string(streamId));
    c.set_carried_int(10 + streamId);
    c.set_video_codec(1);
    c.set_level(2);
    // The same codec number that loadVideo() offers in its audio ability, so the value received is
    // among the choices.
    c.set_audio_codec(102);
    c.set_width(width);
    c.set_height(height);
    c.set_frame_rate(20);
    c.set_i_frame_interval(40);
    c.set_bit_rate_type(2);
    c.set_bit_rate(2048);
    c.set_quality(4);
    return c;
}

// Streams 1 and 2 use the two resolutions of abilityReply(). From the third on the size is 320 x
// 180, which no resolution item offers; a save that sends it must have taken it from this reply
// and not from a list.
ParlexGetVideoEncodeParamResponseMessage *encodeReply(int count)
{
    auto *reply = new ParlexGetVideoEncodeParamResponseMessage;
    for (int id = 1; id <= count; ++id)
        reply->add(id == 1           ? encodeChannel(1, 1280, 720)
                           : id == 2 ? encodeChannel(2, 352, 288)
                                     : encodeChannel(id, 320, 180));
    return reply;
}

// A camera (device 1, channel "TD1_001"), a face camera (device 2), a recorder (device 3).
void fillFormCache()
{
    // Emptied first, because tests add, rename and remove devices and the cache is shared by the
    // whole process. Device 4 (type 14, two channels) and device 5 (type 18) serve the cases where
    // the face tab depends on the device type and the channel number.
    resetCache();
    addDevice(1, 1, 1);
    addDevice(2, 15, 1);
    addDevice(3, 2, 2);
    addDevice(4, 14, 2);
    addDevice(5, 18, 1);
}

// A channel's id is the device id times ten plus its number: channel 2 of device 4 is 42. The
// pointer leads into the cache, whose records move when devices are added, so fetch it again after
// such a change.
ParlexChannel *formChannelOf(int deviceId, int n = 1)
{
    return ZrpClient::instance()->getChannelById(deviceId * 10 + n);
}

// The dialog bound to channel n of a device, its base parameters given as the area does.
void bind(FormConfigSetWidget &dialog, int deviceId,
          const ParlexGetDeviceBaseParamResponseMessage &b, int n = 1)
{
    // Chooses the channel first and gives the base parameters second. Afterwards, for an ordinary
    // camera, the video tab is current and its ability request is already waiting, so a following
    // deliver(abilityReply()) needs no tab change. The library query is left in the sync list.
    dialog.resize(900, 640);
    dialog.show();
    dialog.treeItemDoubleClickedSlot(formChannelOf(deviceId, n), channelNode(deviceId, n));
    dialog.setDeviceBaseParam(b);
}

// Goes by page, not by tab index, because positions are fixed while indexes shift when a tab is
// hidden: without the DDNS tab, position 5 sits at index 4. Selecting the page already on top
// emits no change and so starts no new load.
void selectTab(FormConfigSetWidget &dialog, int position)
{
    dialog.tabWidget()->setCurrentWidget(dialog.page(position));
}

// Loads the video tab of a bound dialog with `count` streams.
void loadVideo(FormConfigSetWidget &dialog, int count, bool bareThird = false)
{
    // The three replies must come in this order, as each answers the request that the one before
    // it set off: the ability, then the encoding parameters, then the audio ability. The video
    // load must be the one awaited, as it is right after bind() or a change to the tab.
    deliver(dialog, abilityReply(count, bareThird));
    deliver(dialog, encodeReply(count));
    auto *audio = new ParlexGetAudioEncodeAbilityResponseMessage;
    ParlexAudioEncodeType g711;
    g711.set_audio_codec_number(102);
    audio->audio_codec_list.push_back(g711);
    deliver(dialog, audio);
}

// Found by object name, so renaming the slider gives nullptr here and not a build error.
QSlider *qualitySlider(VideoCodeInfoWidget *page)
{
    return page->findChild<QSlider *>(QStringLiteral("QualitySlider"));
}

// A motion reply: enabled, with a sensitivity, an alarm interval and cells as given.
ParlexGetVideoMotionResponseMessage *motionReply(int sensitivity, int interval,
                                                 std::vector<int> cells = {})
{
    // The reply is handed out undelivered so that a caller can still add schedule entries, as
    // motionRequest does. The cells default to none.
    auto *motion = new ParlexGetVideoMotionResponseMessage;
    motion->enable = true;
    motion->sensitivity = sensitivity;
    motion->alarm_interval = interval;
    motion->cell_list = std::move(cells);
    return motion;
}

// Selects a tab and answers its load as a camera would (the video tab: two streams).
void loadTab(FormConfigSetWidget &dialog, int position)
{
    // The change of tab sends the load that the replies below answer. If the tab is already
    // current nothing is sent, so the earlier load must still be waiting; a test that repeats a
    // load goes to another tab first.
    selectTab(dialog, position);
    switch (position) {
    case FormConfigSetWidget::TabVideoCode:
        loadVideo(dialog, 2);
        break;
    case FormConfigSetWidget::TabOsd:
        deliver(dialog, new ParlexGetOSDAbilityResponseMessage);
        deliver(dialog, new ParlexGetOSDResponseMessage);
        break;
    case FormConfigSetWidget::TabMotion:
        deliver(dialog, new ParlexGetVideoMotionResponseMessage);
        break;
    case FormConfigSetWidget::TabDdns: {
        // The provider list comes before the parameters, and the parameters name provider 3 from
        // that list, so the page has an entry to select when they arrive.
        auto *providers = new ParlexGetDDNSProviderResponseMessage;
        ParlexDDNSProvider p;
        p.set_id(3);
        p.set_name("dyn");
        providers->provider_list.push_back(p);
        deliver(dialog, providers);
        auto *ddns = new ParlexGetDDNSResponseMessage;
        ddns->ddns_parameter.set_provider_id(3);
        ddns->ddns_parameter.set_network_card("eth0");
        deliver(dialog, ddns);
        break;
    }
    case FormConfigSetWidget::TabFaceDetection:
        deliver(dialog, new ParlexGetFaceDetectParamsResponseMessage);
        break;
    // The image tab is selected but gets no reply here. Tests that need sensor values deliver them
    // on their own.
    default:
        break;
    }
}

// The set requests Apply sent for a tab, by class name.
const char *setRequestOfTab(int position)
{
    // The image tab falls to the empty name because applyChangeSlot() sends no set request for it
    // in these tests. Compare the result with a request list just for the tabs named here.
    switch (position) {
    case FormConfigSetWidget::TabVideoCode:
        return "ParlexSetVideoEncodeParamRequestMessage";
    case FormConfigSetWidget::TabOsd:
        return "ParlexSetOSDRequestMessage";
    case FormConfigSetWidget::TabMotion:
        return "ParlexSetVideoMotionRequestMessage";
    case FormConfigSetWidget::TabDdns:
        return "ParlexSetDDNSRequestMessage";
    case FormConfigSetWidget::TabFaceDetection:
        return "ParlexSetFaceDetectParamsRequestMessage";
    default:
        return "";
    }
}

} // namespace

// Each test builds its own dialog on the stack, so the dialog is gone before cleanup() takes the
// request functions away. Functions ending in _data supply the rows of the test named before the
// suffix, which then runs once per row with a new fake and a refilled cache.
class TestFormConfigSet : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Resources, media and metatypes are process-wide and must be
    // ready before a dialog is built.
    void initTestCase()
    {
        ktInitResources();
        MediaInstall::install();
        Node::registerMetaTypes();
        ScheduleTimeParam::registerMetaType();
    }
    // The cache is filled before the test builds a dialog, and the new fake is installed straight
    // after the old one is destroyed, so g_fake does not stay on a dead object.
    void init()
    {
        fillFormCache();
        m_fake = std::make_unique<FakePlatform>();
        installFake(*m_fake);
    }
    // Requests, tab hooks and the toast are shared by the process and would leak into the next
    // test. QtTest calls this after a failed test too, so resetting belongs here and not at the
    // end of a test body.
    void cleanup()
    {
        FormConfigSetWidget::resetRequests();
        DeviceConfigTabHooks::reset();
        KtMessageBoxFlowDownWidget::hideMessage();
    }

    void tabsOfTheBaseParameters_data();
    void tabsOfTheBaseParameters();
    void faceAlgorithmTabNeedsItsPage();
    void hiddenTabComesBackBetweenItsNeighbours();
    void networkPageNeverATab();
    void loadPerTab_data();
    void loadPerTab();
    void onlyTheLastReplyCounts();
    void refusalDisablesThePage();
    void missingOrStrangeReplies();
    void videoChainAndStreamPages_data();
    void videoChainAndStreamPages();
    void otherChains();
    void motionScheduleFromText();
    void networkCards_data();
    void networkCards();
    void networkOfAnotherDeviceIsNotShown();
    void faceBoxTakesOnlyReplies();
    void applyPerTab_data();
    void applyPerTab();
    void motionRequest();
    void streamListHasARecordPerStream();
    void failedVideoSaveAsksAgain();
    void questionRoutingOneConnection();
    void sensorSaveCancelAndTimers();
    void ddnsSaveAndQuestion();
    void ddnsTestKeepsTheQuestionWired();
    void ddnsTestCodes_data();
    void ddnsTestCodes();
    void faceDetectionSave();
    void factoryRestore();
    void applyAfterAFailedLoadSendsNothing_data();
    void applyAfterAFailedLoadSendsNothing();
    void applyAfterAnotherChannelsLoadSendsNothing();
    void requestsFollowTheCacheAsItChanges();
    void removedDeviceGetsNothing();
    void streamsTheCameraDoesNotReportAreHidden();
    void motionCellsInAnyOrderSurviveASave();
    void tabMovedByAnotherIsNotLoadedAgain();

private:
    // Held by the fixture because the installed functions reach it through g_fake for the length
    // of the test. init() replaces it, which drops the recorded requests, the answers and the
    // handle count.
    std::unique_ptr<FakePlatform> m_fake;
};

// Device and channel choose a record of the cache, while category, face flag and capability go
// into the base parameters. Rows with equal parameters but another device show that the tabs
// depend on both sources.
void TestFormConfigSet::tabsOfTheBaseParameters_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("face");
    QTest::addColumn<int>("capability");
    QTest::addColumn<QStringList>("tabs");
    // The tabs common to the ordinary rows, in display order; the test compares order as well as
    // content.
    const QStringList camera {"VideoCodeTab", "PictureTab", "OSDTab", "MoveDetectionTab",
                              "DDNSTab"};
    QTest::newRow("camera") << 1 << 1 << 0 << false << 0 << camera;
    QTest::newRow("camera with faces")
            << 2 << 1 << 0 << true << 0 << (QStringList(camera) << "FaceDetectionTab");
    // Capability 9999 takes away the DDNS tab alone. The face tab stays and moves up behind motion
    // detection.
    QTest::newRow("no DDNS") << 2 << 1 << 0 << true << 9999
                             << QStringList {"VideoCodeTab", "PictureTab", "OSDTab",
                                             "MoveDetectionTab", "FaceDetectionTab"};
    // The same base parameters as "camera with faces". What differs is the cached device type, 2
    // here against 15 there, and it outweighs the face flag.
    QTest::newRow("recorder: no faces") << 3 << 1 << 0 << true << 0 << camera;
    QTest::newRow("type 18: no faces") << 5 << 1 << 0 << true << 0 << camera;
    // On the type 14 device the face tab belongs to channel 1; the next row asks for channel 2
    // with everything else equal and must not get it.
    QTest::newRow("detector channel 1")
            << 4 << 1 << 14 << true << 0 << (QStringList(camera) << "FaceDetectionTab");
    QTest::newRow("detector channel 2") << 4 << 2 << 14 << true << 0 << camera;
    QTest::newRow("thermal") << 1 << 1 << 13 << false << 0
                             << (QStringList(camera) << "InfraredThermalConfigTab");
    // No test hook supplies a face-algorithm page here, since cleanup() resets the hooks. Category
    // 21 drops the camera tabs as well, so the tab list ends up empty.
    QTest::newRow("face box without its page") << 1 << 1 << 21 << false << 0 << QStringList();
}

void TestFormConfigSet::tabsOfTheBaseParameters()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, category);
    QFETCH(bool, face);
    QFETCH(int, capability);
    QFETCH(QStringList, tabs);
    FormConfigSetWidget dialog;
    // Before any base parameters every tab but the network tab is there.
    QCOMPARE(dialog.tabNames().size(), 9);
    QVERIFY(!dialog.tabNames().contains(QStringLiteral("NetWorkTab")));
    // This moves the dialog from its full set of tabs to those of the row, so tabs are taken out
    // here and not put in. Putting them back is the subject of
    // hiddenTabComesBackBetweenItsNeighbours.
    bind(dialog, device, base(category, face, capability), channel);
    QCOMPARE(dialog.tabNames(), tabs);
    if (category != 21)
        QCOMPARE(m_fake->libQueries, 1);
}

void TestFormConfigSet::faceAlgorithmTabNeedsItsPage()
{
    // The counters are captured by reference and declared before the dialog, so they outlive it.
    // `loads` counts a call just when it brings a channel; a load without one would leave it at 0
    // and fail the test.
    int loads = 0;
    int applies = 0;
    DeviceConfigTabHooks::setFaceAlgorithmTab(
            [](QWidget *parent) { return new QLabel(parent); },
            [&loads](QWidget *, ParlexChannel *channel) { loads += channel ? 1 : 0; },
            [&applies](QWidget *) { ++applies; });
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(21));
    QCOMPARE(dialog.tabNames(), QStringList {"FaceAlgorithmTab"});
    QVERIFY(dialog.faceAlgorithmPage());
    QCOMPARE(dialog.faceAlgorithmPage()->objectName(), QStringLiteral("faceAlgorithmTabWidget"));
    // No library query for a face box; its page loads and saves itself.
    QCOMPARE(m_fake->libQueries, 0);
    // One load for the whole of bind(): choosing the channel and giving the base parameters
    // together must not load the page twice.
    QCOMPARE(loads, 1);
    // Apply goes to the page's own function. The empty sync list checked below shows that the
    // dialog sends nothing of its own beside it.
    dialog.applyChangeSlot();
    QCOMPARE(applies, 1);
    QVERIFY(m_fake->sync.empty());
    // Back to a camera: the video tab is first again, the face-algorithm tab gone.
    dialog.setDeviceBaseParam(base(0));
    QCOMPARE(dialog.tabNames().first(), QStringLiteral("VideoCodeTab"));
    QVERIFY(!dialog.tabNames().contains(QStringLiteral("FaceAlgorithmTab")));
}

void TestFormConfigSet::hiddenTabComesBackBetweenItsNeighbours()
{
    FormConfigSetWidget dialog;
    // The three settings take the tabs through different gaps: faces without DDNS, then DDNS
    // without faces, then both. Simply appending a returning tab would go wrong on one of these
    // ways, since DDNS has to land before the face tab.
    bind(dialog, 2, base(0, true, 9999));
    QVERIFY(!dialog.tabNames().contains(QStringLiteral("DDNSTab")));
    dialog.setDeviceBaseParam(base(0, false, 0));
    dialog.setDeviceBaseParam(base(0, true, 0));
    QCOMPARE(dialog.tabNames(),
             (QStringList {"VideoCodeTab", "PictureTab", "OSDTab", "MoveDetectionTab", "DDNSTab",
                           "FaceDetectionTab"}));
    // A hidden page stays a child of the dialog, hidden.
    dialog.setDeviceBaseParam(base(0, false, 9999));
    QWidget *ddns = dialog.page(FormConfigSetWidget::TabDdns);
    QVERIFY(ddns);
    QCOMPARE(ddns->parentWidget(), &dialog);
    QVERIFY(ddns->isHidden());
}

void TestFormConfigSet::networkPageNeverATab()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    const QStringList before = dialog.tabNames();
    // Setting the texts again touches each tab by its place. Doing it twice shows that the network
    // page is not slipped in as a tab, the first time or on a repeat.
    dialog.retranslateTexts();
    dialog.retranslateTexts();
    QCOMPARE(dialog.tabNames(), before);
    QVERIFY(!before.contains(QStringLiteral("NetWorkTab")));
    QCOMPARE(dialog.tabWidget()->tabText(0), tr_("TK_VideoCode"));
    QVERIFY(dialog.networkPage(0));
    // The third stream page is the second secondary stream, so page index 2 carries the number 2
    // in its title.
    QCOMPARE(dialog.streamPage(2)->findChild<QLabel *>(QStringLiteral("TitleNameText"))->text(),
             tr_("TK_Secondarystream") + QStringLiteral("2"));
}

// Positions are the dialog's fixed tab numbers, and the command is compared with getCmd() of the
// request. An empty command, as for video, is an expectation too: that request must carry none.
void TestFormConfigSet::loadPerTab_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("command");
    QTest::newRow("video") << 0 << "ParlexGetDeviceEncodeAbilityRequestMessage"
                           << "";
    QTest::newRow("image") << 1 << "ParlexGetSensorParamRequestMessage"
                           << "get_sensor_param";
    QTest::newRow("OSD") << 2 << "ParlexGetOSDAbilityRequestMessage"
                         << "get_video_osd_ability";
    QTest::newRow("motion") << 3 << "ParlexGetVideoMotionRequestMessage"
                            << "get_video_motion_param";
    QTest::newRow("DDNS") << 4 << "ParlexGetDDNSProviderRequestMessage"
                          << "get_ddns_provider";
    QTest::newRow("face") << 5 << "ParlexGetFaceDetectParamsRequestMessage"
                          << "get_facedetect_params";
}

void TestFormConfigSet::loadPerTab()
{
    QFETCH(int, position);
    QFETCH(QString, request);
    QFETCH(QString, command);
    FormConfigSetWidget dialog;
    bind(dialog, 2, base(0, true));
    QSignalSpy defaults(&dialog, &FormConfigSetWidget::hideOrShowDefaultConfigSignal);
    m_fake->async.clear();
    // After bind() the video tab is already current, and selecting it again would send nothing.
    // The detour over another tab makes the later selection a real change; the second clear below
    // then drops the detour's request.
    if (position == 0)
        selectTab(dialog, 1);
    m_fake->async.clear();
    defaults.clear();
    selectTab(dialog, position);
    QCOMPARE(dialog.loadedTab(), position);
    QCOMPARE(m_fake->asyncClasses(), QStringList {request});
    // Common base of the load requests, through which the command and the address can be checked
    // without knowing the row's class.
    const auto *sent =
            dynamic_cast<const ParlexDeviceParamRequestMessage *>(m_fake->async.back().get());
    QCOMPARE(QString::fromStdString(sent->getCmd()), command);
    QCOMPARE(sent->getCMUID(), std::string("1"));
    QCOMPARE(sent->getChannelUID(), std::string("TD2_001"));
    QCOMPARE(sent->device_id, 2);
    // The first emission of the change withdraws the factory default button for any tab, and the
    // last one offers it again just for the image tab. For that row the signal must therefore come
    // at least twice, false before true.
    QCOMPARE(defaults.first().at(0).toBool(), false);
    QCOMPARE(defaults.last().at(0).toBool(), position == 1);
    if (position == 1) {
        const auto *sensor = m_fake->lastAsync<ParlexGetSensorParamRequestMessage>();
        // -1 asks for the scheme in use and not for a numbered one; a scheme switch sends its own
        // index, such as 2 in sensorSaveCancelAndTimers.
        QCOMPARE(sensor->scheme_index, -1);
        QCOMPARE(sensor->further_int, 0);
    }
}

void TestFormConfigSet::onlyTheLastReplyCounts()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    // The handle of the ability request that bind() sent. Changing the tab replaces the awaited
    // handle, which makes any reply to this one stale.
    const long first = dialog.requestHandle();
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    QVERIFY(dialog.requestHandle() != first);
    QSignalSpy apply(&dialog, &FormConfigSetWidget::hideOrShowApplyButton);
    // The encoding ability arriving late fills nothing and asks nothing further.
    m_fake->async.clear();
    deliver(dialog, abilityReply(2), 0, first);
    QVERIFY(m_fake->async.empty());
    // The apply signal marks a reply that was taken, so a count of 0 shows the late one was
    // dropped whole, not just kept off the page.
    QCOMPARE(apply.count(), 0);
    auto *motion = new ParlexGetVideoMotionResponseMessage;
    motion->enable = true;
    motion->sensitivity = 7;
    motion->alarm_interval = 30;
    // The grid has 22 x 18 = 396 cells, so 0 and 395 are its first and last numbers and test both
    // ends.
    motion->cell_list = {0, 5, 395};
    deliver(dialog, motion);
    QCOMPARE(apply.count(), 1);
    QVERIFY(dialog.motionPage()->usingCheckBox()->isChecked());
    std::vector<int> cells;
    dialog.motionPreview()->getSelectedCells(cells);
    QCOMPARE(cells, (std::vector<int> {0, 5, 395}));
    QCOMPARE(dialog.motionPage()->getSensitivity(), 7);
    // Leaving the motion tab clears the cells.
    selectTab(dialog, FormConfigSetWidget::TabOsd);
    cells.clear();
    dialog.motionPreview()->getSelectedCells(cells);
    QVERIFY(cells.empty());
}

void TestFormConfigSet::refusalDisablesThePage()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    selectTab(dialog, FormConfigSetWidget::TabOsd);
    m_fake->async.clear();
    // A toast left from before would spoil the check that follows, which wants no toast at all
    // after this refusal.
    KtMessageBoxFlowDownWidget::hideMessage();
    deliver(dialog, nullptr, -13);
    QVERIFY(!dialog.page(FormConfigSetWidget::TabOsd)->isEnabled());
    // Routine for a camera that lacks the page: a note over the tabs, no error message.
    QVERIFY(toastText().isEmpty());
    QVERIFY(!dialog.noteLabel()->isHidden());
    QCOMPARE(dialog.noteLabel()->text(), tr_("TK_PageNotSupportedByDevice"));
    // Apply on the refused page sends nothing.
    m_fake->sync.clear();
    dialog.applyChangeSlot();
    QVERIFY(m_fake->sync.empty());
    // The chain stops; the other pages stay usable and the next load enables the page again.
    QVERIFY(m_fake->async.empty());
    QVERIFY(dialog.page(FormConfigSetWidget::TabMotion)->isEnabled());
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    QVERIFY(dialog.noteLabel()->isHidden());
    selectTab(dialog, FormConfigSetWidget::TabOsd);
    QVERIFY(dialog.page(FormConfigSetWidget::TabOsd)->isEnabled());
    // Any other code shows its text over the page, with Retry, and leaves the page enabled.
    deliver(dialog, nullptr, -3241);
    QVERIFY(dialog.page(FormConfigSetWidget::TabOsd)->isEnabled());
    QCOMPARE(dialog.tabWait()->messageText(), ZRPErrorCodeTranslator::instance()->translate(-3241));
}

void TestFormConfigSet::missingOrStrangeReplies()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    // No response to a tab's request: the time-out text over the page.
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    QVERIFY(dialog.tabWait()->isWaiting());
    // Code 0 without a response is a failure of its own: the code alone reports success, so the
    // dialog has to look at the response pointer too.
    deliver(dialog, nullptr, 0);
    QCOMPARE(dialog.tabWait()->messageText(), WaitingState::failureText(0));
    selectTab(dialog, FormConfigSetWidget::TabVideoCode);
    QVERIFY(!dialog.tabWait()->isMessageShown());
    // A response of a class nobody asked for fills nothing and sends nothing.
    m_fake->async.clear();
    // The stray response carries the awaited handle, so the handle check lets it through and the
    // class has to stop it. The ability reply delivered next is still accepted, so a stray one
    // must not end the load.
    deliver(dialog, new ParlexGetDeviceBaseParamResponseMessage);
    QVERIFY(m_fake->async.empty());
    // Device with fewer streams than its ability claims: only the received streams are shown.
    deliver(dialog, abilityReply(3));
    deliver(dialog, encodeReply(1));
    deliver(dialog, new ParlexGetAudioEncodeAbilityResponseMessage);
    QVERIFY(!dialog.streamPage(0)->isHidden());
    QVERIFY(dialog.streamPage(1)->isHidden());
    QVERIFY(dialog.streamPage(2)->isHidden());
    // Apply sends one stream only.
    dialog.applyChangeSlot();
    const auto *set = m_fake->lastSync<ParlexSetVideoEncodeParamRequestMessage>();
    QVERIFY(set);
    QCOMPARE(set->av_stream_param_list.size(), size_t(1));
}

// The dialog has three stream pages. With four streams none of them is shown, so `shown` is 0 in
// that row and not 3.
void TestFormConfigSet::videoChainAndStreamPages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("four") << 4 << 0;
}

void TestFormConfigSet::videoChainAndStreamPages()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    m_fake->async.clear();
    deliver(dialog, abilityReply(count));
    QCOMPARE(m_fake->asyncClasses(), QStringList {"ParlexGetVideoEncodeParamRequestMessage"});
    const auto *param = m_fake->lastAsync<ParlexGetVideoEncodeParamRequestMessage>();
    // Both numbers are -1 although the ability reply listed the streams; a change that puts a
    // stream number here fails the test.
    QCOMPARE(param->further_int_a, -1);
    QCOMPARE(param->further_int_b, -1);
    deliver(dialog, encodeReply(count));
    QCOMPARE(m_fake->asyncClasses().last(),
             QStringLiteral("ParlexGetAudioEncodeAbilityRequestMessage"));
    deliver(dialog, new ParlexGetAudioEncodeAbilityResponseMessage);
    // isHidden() tells what the dialog decided for the page itself. isVisible() would also be
    // false whenever a parent, such as a tab in the background, is not on screen.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(!dialog.streamPage(i)->isHidden(), i < shown);
    // Limited to the three pages there are. In the row of four the pages are hidden but still
    // filled with streams 1 to 3, and filling must not count as an edit, or leaving the tab would
    // ask about changes nobody made.
    for (int i = 0; i < std::min(count, 3); ++i) {
        QCOMPARE(dialog.streamPage(i)->streamId(), i + 1);
        QVERIFY(!dialog.streamPage(i)->isVideoEncodeChanged());
    }
}

void TestFormConfigSet::otherChains()
{
    FormConfigSetWidget dialog;
    bind(dialog, 2, base(0, true));
    // OSD: ability, then the items.
    selectTab(dialog, FormConfigSetWidget::TabOsd);
    // Cleared after the tab change so that the list holds just what the next reply sets off. The
    // same pattern follows for DDNS.
    m_fake->async.clear();
    deliver(dialog, new ParlexGetOSDAbilityResponseMessage);
    QCOMPARE(m_fake->asyncClasses(), QStringList {"ParlexGetOSDRequestMessage"});
    QCOMPARE(m_fake->lastAsync<ParlexGetOSDRequestMessage>()->further_int, 1);
    QCOMPARE(m_fake->lastAsync<ParlexGetOSDRequestMessage>()->getCmd(),
             std::string("get_video_osd_param"));
    // DDNS: providers, then the parameters.
    selectTab(dialog, FormConfigSetWidget::TabDdns);
    m_fake->async.clear();
    auto *providers = new ParlexGetDDNSProviderResponseMessage;
    ParlexDDNSProvider p;
    p.set_id(3);
    p.set_name("dyn");
    providers->provider_list.push_back(p);
    deliver(dialog, providers);
    QCOMPARE(m_fake->asyncClasses(), QStringList {"ParlexGetDDNSRequestMessage"});
    auto *ddns = new ParlexGetDDNSResponseMessage;
    ddns->ddns_parameter.set_enable(true);
    ddns->ddns_parameter.set_provider_id(3);
    ddns->ddns_parameter.set_host_name("cam.example.org");
    deliver(dialog, ddns);
    QCOMPARE(dialog.ddnsPage()->hostNameEdit()->text(), QStringLiteral("cam.example.org"));
    // Face detection: no request without the flag.
    dialog.setDeviceBaseParam(base(0, false));
    m_fake->async.clear();
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    m_fake->async.clear();
    // The flag goes on and off again while the motion tab is current. The face tab that appears in
    // between must be gone at the end.
    dialog.setDeviceBaseParam(base(0, true));
    dialog.setDeviceBaseParam(base(0, false));
    QVERIFY(!dialog.tabNames().contains(QStringLiteral("FaceDetectionTab")));
}

void TestFormConfigSet::motionScheduleFromText()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    auto *motion = new ParlexGetVideoMotionResponseMessage;
    motion->sensitivity = 5;
    ParlexVideoMotionSchedule day;
    // The begin and end texts are hours and minutes joined by a dash and become seconds of the
    // day: 08-30 gives 8 x 3600 + 30 x 60 = 30600, and 17-00 gives 61200.
    day.set_day(1);
    day.set_begin("08-30");
    day.set_end("17-00");
    motion->add(day);
    ParlexVideoMotionSchedule broken;
    // Out of form at both ends: a colon where the dash belongs, and hour 25. The entry is left out
    // as a whole while its neighbours stay, so three entries give a schedule of two.
    broken.set_day(2);
    broken.set_begin("8:30");
    broken.set_end("25-00");
    motion->add(broken);
    ParlexVideoMotionSchedule whole;
    // A whole day ends at 24-00, which is valid as an end and equals 86400 seconds, as the check
    // of scheduleSeconds() below shows.
    whole.set_day(0);
    whole.set_begin("00-00");
    whole.set_end("24-00");
    motion->add(whole);
    deliver(dialog, motion);
    ScheduleTimeParam schedule;
    dialog.motionPage()->getScheduleTime(schedule);
    QCOMPARE(schedule.size(), 2);
    // Looks for day 1 by its number, so the test does not depend on the order in which the page
    // returns its segments. The flag makes sure the inner checks ran at all.
    bool found = false;
    for (const ScheduleTimeSegment &s : schedule)
        if (s.day == 1) {
            QCOMPARE(s.start, 30600);
            QCOMPARE(s.end, 61200);
            found = true;
        }
    QVERIFY(found);
    int seconds = 0;
    QVERIFY(FormConfigSetWidget::scheduleSeconds("24-00", seconds));
    QCOMPARE(seconds, 86400);
    QVERIFY(!FormConfigSetWidget::scheduleSeconds("ab-cd", seconds));
}

// There are two network pages. Three cards are more than they can show, so neither page appears,
// as with four streams on the video tab.
void TestFormConfigSet::networkCards_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("one") << 1 << true << false;
    QTest::newRow("two") << 2 << true << true;
    QTest::newRow("three") << 3 << false << false;
}

void TestFormConfigSet::networkCards()
{
    QFETCH(int, cards);
    QFETCH(bool, first);
    QFETCH(bool, second);
    m_fake->answers["ParlexGetDeviceNetworkAbilityRequestMessage"] =
            [cards](ParlexResponseMessage *r) {
                auto *ability = dynamic_cast<ParlexGetDeviceNetworkAbilityResponseMessage *>(r);
                for (int i = 0; i < cards; ++i) {
                    ParlexDeviceNetworkAbility a;
                    a.set_card_name("eth" + std::to_string(i));
                    ability->ability.push_back(a);
                }
                return 0;
            };
    m_fake->answers["ParlexGetDeviceNetworkParamRequestMessage"] =
            [cards](ParlexResponseMessage *r) {
                auto *param = dynamic_cast<ParlexGetDeviceNetworkParamResponseMessage *>(r);
                for (int i = 0; i < cards; ++i) {
                    ParlexHostNetwork n;
                    n.set_ip_address("10.0.0." + std::to_string(i + 1));
                    n.set_ip_protocol(1);
                    param->network_list.push_back(n);
                }
                return 0;
            };
    // The MTU query fails: the page shows no MTU rather than an unset value.
    m_fake->answers["ParlexGetDeviceMTURequestMessage"] = [](ParlexResponseMessage *) {
        return -3241;
    };
    FormConfigSetWidget dialog;
    dialog.show();
    // A recorder's device node is not a playable item: only the network queries go out.
    const Node node = deviceNode(3);
    // Guards the premise: the rest of the test makes sense just for a node marked as a recorder.
    QVERIFY(node.record);
    dialog.treeItemDoubleClickedSlot(formChannelOf(3), node);
    QVERIFY(m_fake->async.empty());
    // The three queries go out in this order and before the double click returns. No library query
    // is among them, since no base parameters were given.
    QCOMPARE(m_fake->syncClasses(),
             (QStringList {"ParlexGetDeviceNetworkAbilityRequestMessage",
                           "ParlexGetDeviceNetworkParamRequestMessage",
                           "ParlexGetDeviceMTURequestMessage"}));
    const auto *param = m_fake->lastSync<ParlexGetDeviceNetworkParamRequestMessage>();
    // The channel uid is empty although a channel was passed along with the node: the queries
    // address the device as a whole.
    QCOMPARE(param->getChannelUID(), std::string());
    QCOMPARE(param->device_id, 3);
    QCOMPARE(param->further_int_a, -1);
    QCOMPARE(param->further_int_b, 1);
    QCOMPARE(param->further_int_c, 1);
    QCOMPARE(!dialog.networkPage(0)->isHidden(), first);
    QCOMPARE(!dialog.networkPage(1)->isHidden(), second);
    if (first) {
        QCOMPARE(dialog.networkPage(0)->cardName()->text(), QStringLiteral("eth0"));
        QCOMPARE(dialog.networkPage(0)->ipAddressEdit()->text(), QStringLiteral("10.0.0.1"));
        QVERIFY(dialog.networkPage(0)->mtuEdit()->text().isEmpty());
    }
    if (second)
        QCOMPARE(dialog.networkPage(1)->ipAddressEdit()->text(), QStringLiteral("10.0.0.2"));
}

void TestFormConfigSet::networkOfAnotherDeviceIsNotShown()
{
    // Each device answers with an address of its own; device 3's parameters are late: device 4
    // is chosen while they are awaited (the request lets the event loop run).
    m_fake->answers["ParlexGetDeviceNetworkAbilityRequestMessage"] = [](ParlexResponseMessage *r) {
        ParlexDeviceNetworkAbility card;
        card.set_card_name("eth0");
        dynamic_cast<ParlexGetDeviceNetworkAbilityResponseMessage *>(r)->ability.push_back(card);
        return 0;
    };
    FormConfigSetWidget dialog;
    dialog.resize(900, 640);
    dialog.show();
    // These three are shared by reference with the answer function below, so they are declared
    // before it and live as long as the test. The test steers later answers by changing them,
    // without installing a new function.
    bool stillShown = true;
    int paramCode = 0;
    std::function<void()> whileLate;
    m_fake->answers["ParlexGetDeviceNetworkParamRequestMessage"] = [&](ParlexResponseMessage *r) {
        // Taken before the nested click below. That click sends a parameter request of its own,
        // after which lastSync() would name device 4 and this answer would carry the wrong
        // address.
        const int device = m_fake->lastSync<ParlexGetDeviceNetworkParamRequestMessage>()->device_id;
        if (whileLate) {
            stillShown = !dialog.networkPage(0)->isHidden();
            // The hook is emptied before it is called, because the click inside it comes back into
            // this same function through device 4's request. If it were still set then, it would
            // call itself without end.
            std::exchange(whileLate, nullptr)();
        }
        ParlexHostNetwork n;
        n.set_ip_address("10.0.0." + std::to_string(device));
        n.set_ip_protocol(1);
        dynamic_cast<ParlexGetDeviceNetworkParamResponseMessage *>(r)->network_list.push_back(n);
        // The failure code applies to device 4 alone, so device 3 can still be shown in between
        // while device 4 is made to fail.
        return device == 4 ? paramCode : 0;
    };
    dialog.treeItemDoubleClickedSlot(formChannelOf(4), deviceNode(4));
    QCOMPARE(dialog.networkPage(0)->ipAddressEdit()->text(), QStringLiteral("10.0.0.4"));
    QVERIFY(!dialog.tabWait()->isWaiting());

    whileLate = [&] { dialog.treeItemDoubleClickedSlot(formChannelOf(4), deviceNode(4)); };
    dialog.treeItemDoubleClickedSlot(formChannelOf(3), deviceNode(3));
    QVERIFY2(!stillShown, "device 4's card shown while device 3's parameters were awaited");
    // The late answer of device 3 fills nothing: device 4, chosen last, is the one shown.
    QVERIFY(!dialog.tabWait()->isWaiting());
    QVERIFY(!dialog.networkPage(0)->isHidden());
    QCOMPARE(dialog.networkPage(0)->ipAddressEdit()->text(), QStringLiteral("10.0.0.4"));

    // A failure is said over the page, with no card of the device shown before; Retry reads the
    // device again.
    paramCode = -3241;
    // Device 3 is shown first so that a page of another device is up when device 4 fails. Its
    // address must not stay under the error message.
    dialog.treeItemDoubleClickedSlot(formChannelOf(3), deviceNode(3));
    QCOMPARE(dialog.networkPage(0)->ipAddressEdit()->text(), QStringLiteral("10.0.0.3"));
    dialog.treeItemDoubleClickedSlot(formChannelOf(4), deviceNode(4));
    QVERIFY(dialog.tabWait()->isMessageShown());
    QVERIFY(dialog.networkPage(0)->isHidden());
    paramCode = 0;
    // The code is back to 0, so Retry can succeed. It has to ask for device 4, chosen last, and
    // bring its page back.
    dialog.tabWait()->retry();
    QVERIFY(!dialog.tabWait()->isWaiting());
    QVERIFY(!dialog.networkPage(0)->isHidden());
    QCOMPARE(dialog.networkPage(0)->ipAddressEdit()->text(), QStringLiteral("10.0.0.4"));
}

void TestFormConfigSet::faceBoxTakesOnlyReplies()
{
    // The load and apply functions are empty here, so the tab has to work with a page alone.
    DeviceConfigTabHooks::setFaceAlgorithmTab([](QWidget *parent) { return new QLabel(parent); },
                                              nullptr, nullptr);
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(21));
    QSignalSpy apply(&dialog, &FormConfigSetWidget::hideOrShowApplyButton);
    deliver(dialog, abilityReply(1));
    QCOMPARE(apply.count(), 1);
    // Other events still reach the dialog: a language change sets the tab texts again.
    QCOMPARE(dialog.tabNames(), QStringList {"FaceAlgorithmTab"});
    // A wrong text is written in first. Without it the check after the language change would pass
    // even if the event did nothing.
    dialog.tabWidget()->setTabText(0, QStringLiteral("stale"));
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &languageChange);
    QCOMPARE(dialog.tabWidget()->tabText(0), tr_("TK_FaceAlgorithm"));
    // Still one: the language change was handled as such and not taken for another reply.
    QCOMPARE(apply.count(), 1);
}

// An empty request name means that Apply must send nothing for the tab. The image row has it, as
// that page does not save through this path.
void TestFormConfigSet::applyPerTab_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("command");
    QTest::newRow("video") << 0 << "ParlexSetVideoEncodeParamRequestMessage"
                           << "";
    QTest::newRow("image") << 1 << ""
                           << "";
    QTest::newRow("OSD") << 2 << "ParlexSetOSDRequestMessage"
                         << "set_video_osd_param";
    QTest::newRow("motion") << 3 << "ParlexSetVideoMotionRequestMessage"
                            << "set_video_motion_param";
    QTest::newRow("DDNS") << 4 << "ParlexSetDDNSRequestMessage"
                          << "set_ddns_param";
    QTest::newRow("face") << 5 << "ParlexSetFaceDetectParamsRequestMessage"
                          << "set_facedetect_params";
}

void TestFormConfigSet::applyPerTab()
{
    QFETCH(int, position);
    QFETCH(QString, request);
    QFETCH(QString, command);
    FormConfigSetWidget dialog;
    bind(dialog, 2, base(0, true));
    // The video load that bind() started is answered first, so no load is left open when another
    // tab is selected. The pages count as unchanged, so leaving them asks no question.
    loadVideo(dialog, 2);
    if (position != FormConfigSetWidget::TabVideoCode)
        loadTab(dialog, position);
    // Drops the library query left by bind(); the list must then hold the one set request and
    // nothing else.
    m_fake->sync.clear();
    KtMessageBoxFlowDownWidget::hideMessage();
    dialog.applyChangeSlot();
    if (request.isEmpty()) {
        QVERIFY(m_fake->sync.empty());
        return;
    }
    if (position == FormConfigSetWidget::TabFaceDetection) {
        // An empty face page is not valid input: nothing goes out.
        QVERIFY(m_fake->sync.empty());
        QCOMPARE(toastText(), tr_("TK_Fail"));
        return;
    }
    QCOMPARE(m_fake->syncClasses(), QStringList {request});
    const auto *sent =
            dynamic_cast<const ParlexDeviceParamRequestMessage *>(m_fake->sync.back().get());
    QCOMPARE(QString::fromStdString(sent->getCmd()), command);
    QCOMPARE(sent->device_id, 2);
    QCOMPARE(sent->getCMUID(), std::string("1"));
    QCOMPARE(toastText(), tr_("TK_ModifySuccess"));
}

void TestFormConfigSet::motionRequest()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    auto *motion = motionReply(6, 20);
    // Day 3 makes the full way round: the texts are read into the page's schedule and must be
    // written back as the same 00-00 and 24-00.
    ParlexVideoMotionSchedule whole;
    whole.set_day(3);
    whole.set_begin("00-00");
    whole.set_end("24-00");
    motion->add(whole);
    deliver(dialog, motion);
    dialog.motionPreview()->setSelectedCells({1, 22, 395});
    m_fake->sync.clear();
    dialog.applyChangeSlot();
    const auto *set = m_fake->lastSync<ParlexSetVideoMotionRequestMessage>();
    QVERIFY(set);
    QCOMPARE(set->getChannelUID(), std::string("TD1_001"));
    QCOMPARE(set->device_id, 1);
    QVERIFY(set->enable_flag);
    QCOMPARE(set->sensitivity, 6);
    QCOMPARE(set->alarm_interval, 20);
    QCOMPARE(set->further_int, 1);
    QCOMPARE(set->grid_width, 22);
    QCOMPARE(set->grid_height, 18);
    std::vector<int> cells;
    dialog.motionPreview()->getSelectedCells(cells);
    // Compared with what the preview reports and not with the literal list, so the request has to
    // carry exactly the cells on screen.
    QCOMPARE(set->cell_no, cells);
    QCOMPARE(set->schedule.size(), size_t(1));
    QCOMPARE(set->schedule[0].get_day(), 3);
    QCOMPARE(set->schedule[0].get_begin(), std::string("00-00"));
    QCOMPARE(set->schedule[0].get_end(), std::string("24-00"));
    // A refusal says so.
    m_fake->answers["ParlexSetVideoMotionRequestMessage"] = [](ParlexResponseMessage *) {
        return -1;
    };
    dialog.applyChangeSlot();
    QCOMPARE(toastText(), tr_("TK_Fail"));
}

void TestFormConfigSet::streamListHasARecordPerStream()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    // The third stream offers no resolution: it must not take the second stream's.
    loadVideo(dialog, 3, true);
    // The function fills the map it is given. It stays empty for the bare stream, which shows that
    // nothing was taken over from the page before it.
    QMap<int, int> none;
    dialog.streamPage(2)->getResolution(none);
    QVERIFY(none.isEmpty());
    m_fake->sync.clear();
    dialog.applyChangeSlot();
    const auto *set = m_fake->lastSync<ParlexSetVideoEncodeParamRequestMessage>();
    QVERIFY(set);
    QCOMPARE(set->getChannelUID(), std::string("TD1_001"));
    QCOMPARE(set->av_stream_param_list.size(), size_t(3));
    // The sizes of encodeReply() for streams 1 to 3. The last one, 320 x 180, has no matching
    // choice on its page and must still be saved as received.
    const int widths[] = {1280, 352, 320};
    const int heights[] = {720, 288, 180};
    for (int i = 0; i < 3; ++i) {
        const ST_ParlexAVStreamInfo &s = set->av_stream_param_list[size_t(i)];
        QCOMPARE(s.stream_id, i + 1);
        QCOMPARE(s.text, "carried-" + std::to_string(i + 1));
        // The carried number is 10 plus the stream id, so index 0 expects 11.
        QCOMPARE(s.int_10, 11 + i);
        QCOMPARE(s.width, widths[i]);
        QCOMPARE(s.height, heights[i]);
        // The third stream has no codec list, so codec, frame rate and bit rate are checked just
        // for the first two.
        if (i < 2) {
            QCOMPARE(s.video_codec, 1);
            QCOMPARE(s.frame_rate, 20);
            QCOMPARE(s.bit_rate, 2048);
        }
    }
}

void TestFormConfigSet::failedVideoSaveAsksAgain()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    loadVideo(dialog, 1);
    QSlider *quality = qualitySlider(dialog.streamPage(0));
    QVERIFY(quality);
    // Picks a value that differs from the present one. QSlider does not report a change when it is
    // set to the value it already has, and the page would then stay unchanged.
    quality->setValue(quality->value() == 2 ? 3 : 2);
    QVERIFY(dialog.streamPage(0)->isVideoEncodeChanged());
    m_fake->answers["ParlexSetVideoEncodeParamRequestMessage"] = [](ParlexResponseMessage *) {
        return -3241;
    };
    dialog.applyChangeSlot();
    QCOMPARE(toastText(), ZRPErrorCodeTranslator::instance()->translate(-3241));
    // A refused save must leave the page marked as changed, or the user's edit would be lost
    // without a question when the tab is left.
    QVERIFY(dialog.streamPage(0)->isVideoEncodeChanged());
    // Leaving the tab asks about the unsaved stream.
    selectTab(dialog, FormConfigSetWidget::TabOsd);
    QVERIFY(dialog.videoCodeDialog()->isVisible());
    // Cancel puts the received values back.
    emit dialog.videoCodeDialog()->signalCanceled(0);
    QVERIFY(!dialog.streamPage(0)->isVideoEncodeChanged());
    // 4 is the quality that encodeChannel() reports, so Cancel goes back to the camera's value and
    // not to a default of the page.
    QCOMPARE(dialog.streamPage(0)->getQuality(), 4);
    // A save the camera takes makes the page unchanged.
    m_fake->answers.clear();
    quality->setValue(5);
    // Emitting the signal stands for pressing OK, so the test needs no open question here. The
    // save it sets off is synchronous, and its outcome can be checked on the next line.
    emit dialog.videoCodeDialog()->signalConfirmed(1);
    QVERIFY(!dialog.streamPage(0)->isVideoEncodeChanged());
    QCOMPARE(m_fake->lastSync<ParlexSetVideoEncodeParamRequestMessage>()
                     ->av_stream_param_list[0]
                     .quality,
             5);
}

void TestFormConfigSet::questionRoutingOneConnection()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    loadVideo(dialog, 1);
    QSlider *quality = qualitySlider(dialog.streamPage(0));
    quality->setValue(2);
    // Two tab changes ask twice; one answer still saves once.
    selectTab(dialog, FormConfigSetWidget::TabOsd);
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    m_fake->sync.clear();
    // Had each question connected the answer again, this one emission would save twice. The exact
    // list below would then hold two requests and fail.
    emit dialog.videoCodeDialog()->signalConfirmed(1);
    QCOMPARE(m_fake->syncClasses(), QStringList {"ParlexSetVideoEncodeParamRequestMessage"});
    // Cancel of the normal-mode question runs nothing.
    m_fake->sync.clear();
    dialog.slot_SwitchSensorMode();
    emit dialog.sensorModeDialog()->signalCanceled(0);
    QVERIFY(m_fake->sync.empty());
}

void TestFormConfigSet::sensorSaveCancelAndTimers()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    selectTab(dialog, FormConfigSetWidget::TabPicture);
    auto *sensor = new ParlexGetSensorParamResponseMessage;
    sensor->sensor_mode = 0; // debug mode
    deliver(dialog, sensor);
    // Mode 0 has to reach the page, because the later steps depend on it: in debug mode both OK
    // and Cancel lead to the question about normal mode.
    QCOMPARE(dialog.sensorPage()->getSensorMode(), 0);
    // The camera stays in debug mode whatever scheme is read.
    m_fake->answers["ParlexGetSensorParamRequestMessage"] = [](ParlexResponseMessage *r) {
        dynamic_cast<ParlexGetSensorParamResponseMessage *>(r)->sensor_mode = 0;
        return 0;
    };
    // Unchanged with a scheme switch pending: the scheme is re-read, nothing asked.
    m_fake->sync.clear();
    dialog.slot_SchemeSwitch(2);
    // The scheme is read synchronously, so the page is up to date when the slot returns. With
    // nothing edited there is nothing to ask, and the pending switch is used up at once.
    QCOMPARE(m_fake->syncClasses(), QStringList {"ParlexGetSensorParamRequestMessage"});
    QCOMPARE(m_fake->lastSync<ParlexGetSensorParamRequestMessage>()->scheme_index, 2);
    QVERIFY(!dialog.isSchemeSwitched());
    QVERIFY(!dialog.sensorDialog()->isVisible());
    // OK in debug mode offers normal mode 100 ms later.
    dialog.slot_SensorSave();
    // Checked right after the slot, before any timer can run, to show that the question really is
    // delayed. QTRY_VERIFY then runs the event loop until it appears.
    QVERIFY(!dialog.sensorModeDialog()->isVisible());
    QTRY_VERIFY(dialog.sensorModeDialog()->isVisible());
    // Its OK switches the mode and re-reads the image parameters a second later.
    m_fake->sync.clear();
    m_fake->async.clear();
    emit dialog.sensorModeDialog()->signalConfirmed(1);
    QVERIFY(m_fake->syncClasses().contains(QStringLiteral("ParlexSetSensorParamRequestMessage")) ||
            m_fake->sync.empty());
    // The new read must not go out together with the mode change. The timed check below allows
    // 5000 ms for the one-second timer, which leaves room on a slow machine.
    QVERIFY(m_fake->async.empty());
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->asyncClasses(),
                              QStringList {"ParlexGetSensorParamRequestMessage"}, 5000);
    // Cancel in debug mode asks at once; after a scheme switch it does not.
    dialog.sensorModeDialog()->hide();
    dialog.slot_SensorCancel();
    QVERIFY(dialog.sensorModeDialog()->isVisible());
    dialog.sensorModeDialog()->hide();
    // With a fixed sensor mode Apply on the image tab does nothing.
    dialog.setDeviceBaseParam(base(0, false, 2));
    // setDeviceBaseParam() sends a library query of its own, so the list is cleared after it and
    // not before.
    m_fake->sync.clear();
    dialog.applyChangeSlot();
    QVERIFY(m_fake->sync.empty());
    QVERIFY(!dialog.sensorDialog()->isVisible());
}

void TestFormConfigSet::ddnsSaveAndQuestion()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    // Provider 3 and card "eth0", DDNS off.
    loadTab(dialog, FormConfigSetWidget::TabDdns);
    ddnsWidget *page = dialog.ddnsPage();
    // The starting point for the rest: a page filled from the camera is unchanged, so the changes
    // seen later come from the edits. The edits follow the load because its replies would
    // overwrite them.
    QVERIFY(!page->isChanged());
    page->ddnsBox()->setChecked(true);
    page->hostNameEdit()->setText(QStringLiteral("cam.example.org"));
    page->accountEdit()->setText(QStringLiteral("operator"));
    // The password is still empty, which makes the input incomplete while DDNS is switched on. The
    // page counts as changed all the same.
    QVERIFY(page->isChanged());
    // Incomplete input while enabled: nothing sent, still changed.
    m_fake->sync.clear();
    dialog.applyChangeSlot();
    QVERIFY(m_fake->sync.empty());
    QCOMPARE(toastText(), tr_("TK_Fail"));
    QVERIFY(page->isChanged());
    page->passwordEdit()->setText(QStringLiteral("Secret123"));
    // Refused: the translated error, the page still changed, the question comes on leaving.
    m_fake->answers["ParlexSetDDNSRequestMessage"] = [](ParlexResponseMessage *) { return -1; };
    dialog.applyChangeSlot();
    QCOMPARE(toastText(), ZRPErrorCodeTranslator::instance()->translate(-1));
    QVERIFY(page->isChanged());
    // Leaving the tab with a refused save brings up the question. Its OK takes the same path as
    // Apply, now with a camera that accepts.
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    QVERIFY(dialog.ddnsDialog()->isVisible());
    // OK saves; taken, the page is unchanged.
    m_fake->answers.clear();
    emit dialog.ddnsDialog()->signalConfirmed(1);
    QCOMPARE(toastText(), tr_("TK_ModifySuccess"));
    QVERIFY(!page->isChanged());
    const auto *set = m_fake->lastSync<ParlexSetDDNSRequestMessage>();
    QCOMPARE(set->ddns_param.get_host_name(), std::string("cam.example.org"));
    QCOMPARE(set->getCmd(), std::string("set_ddns_param"));
}

void TestFormConfigSet::ddnsTestKeepsTheQuestionWired()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    loadTab(dialog, FormConfigSetWidget::TabDdns);
    dialog.ddnsPage()->ddnsBox()->setChecked(true);
    dialog.ddnsPage()->hostNameEdit()->setText(QStringLiteral("cam.example.org"));
    dialog.ddnsPage()->accountEdit()->setText(QStringLiteral("operator"));
    dialog.ddnsPage()->passwordEdit()->setText(QStringLiteral("Secret123"));
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    QVERIFY(dialog.ddnsDialog()->isVisible());
    // The test is run while the question about unsaved changes is open. It has its own request
    // class and must not touch the connection of the question's OK.
    emit dialog.ddnsPage()->testDDNS();
    const auto *test = m_fake->lastSync<ParlexTestDDNSRequestMessage>();
    QVERIFY(test);
    QCOMPARE(test->getCmd(), std::string("test_ddns_param"));
    m_fake->sync.clear();
    emit dialog.ddnsDialog()->signalConfirmed(1);
    // Exactly one save: the answer was neither disconnected by the test nor connected a second
    // time.
    QCOMPARE(m_fake->syncClasses(), QStringList {"ParlexSetDDNSRequestMessage"});
}

void TestFormConfigSet::ddnsTestCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << 0 << tr_("TK_TestDDNSOK");
    QTest::newRow("refused") << -1 << tr_("TK_TestDDNSFail");
    // Code -13 gets the same text as any other failed test here, although it has a text of its own
    // when saving face detection.
    QTest::newRow("unsupported") << -13 << tr_("TK_TestDDNSFail");
}

void TestFormConfigSet::ddnsTestCodes()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    m_fake->answers["ParlexTestDDNSRequestMessage"] = [code](ParlexResponseMessage *) {
        return code;
    };
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    // Provider and card first: choosing a provider refills the texts.
    dialog.ddnsPage()->providerBox()->addItem(QStringLiteral("dyn"), 3);
    // Filled in by hand, with no load answered for this page. Unlike Apply, the DDNS test goes by
    // the entries on the page and does not need a loaded tab.
    dialog.ddnsPage()->networkCardBox()->addItem(QStringLiteral("eth0"));
    dialog.ddnsPage()->ddnsBox()->setChecked(true);
    dialog.ddnsPage()->hostNameEdit()->setText(QStringLiteral("cam.example.org"));
    dialog.ddnsPage()->accountEdit()->setText(QStringLiteral("operator"));
    dialog.ddnsPage()->passwordEdit()->setText(QStringLiteral("Secret123"));
    emit dialog.ddnsPage()->testDDNS();
    QCOMPARE(toastText(), text);
    // Incomplete input: nothing sent.
    m_fake->sync.clear();
    dialog.ddnsPage()->hostNameEdit()->clear();
    emit dialog.ddnsPage()->testDDNS();
    QVERIFY(m_fake->sync.empty());
}

void TestFormConfigSet::faceDetectionSave()
{
    FormConfigSetWidget dialog;
    bind(dialog, 2, base(0, true));
    selectTab(dialog, FormConfigSetWidget::TabFaceDetection);
    auto *reply = new ParlexGetFaceDetectParamsResponseMessage;
    // A reference into the reply, so it must be filled before deliver() hands the reply over. The
    // values are complete because a page with invalid input sends nothing, as applyPerTab shows
    // for an empty one.
    ST_FaceDetectParam &param = reply->face_detect_parameter;
    param.face_detection = true;
    param.yaw_degree = 45;
    param.tilt_degree = 30;
    param.minimum_face_size = 40;
    param.maximum_face_size = 800;
    param.confidence_coefficient = 60;
    param.image_matting_quality = 80;
    param.snapshot_mode = 0;
    param.upload_image_matting_interval = 3;
    deliver(dialog, reply);
    FaceDetectionParamWidget *page = dialog.faceDetectionPage();
    // A copy of the values taken from the camera, to compare with after the refused save. The edit
    // that follows changes the text field, not the kept values.
    const ST_FaceDetectParam kept = page->keptParam();
    page->minPixelEdit()->setText(QStringLiteral("50"));
    // Refused: nothing taken as kept.
    m_fake->answers["ParlexSetFaceDetectParamsRequestMessage"] = [](ParlexResponseMessage *) {
        return -13;
    };
    dialog.applyChangeSlot();
    QCOMPARE(toastText(), tr_("TK_DEVICE_NOT_SUPPORT"));
    QCOMPARE(page->keptParam().minimum_face_size, kept.minimum_face_size);
    m_fake->answers.clear();
    dialog.applyChangeSlot();
    QCOMPARE(toastText(), tr_("TK_ModifySuccess"));
    // Just the accepted save moves the edited 50 into the kept values, so after a refusal the page
    // still knows what the camera has.
    QCOMPARE(page->keptParam().minimum_face_size, 50);
    QCOMPARE(m_fake->lastSync<ParlexSetFaceDetectParamsRequestMessage>()
                     ->face_detect_param.minimum_face_size,
             50);
}

void TestFormConfigSet::factoryRestore()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    selectTab(dialog, FormConfigSetWidget::TabPicture);
    // One confirmation, reused.
    dialog.slot_RestoreFactorySetting();
    KtMessageDialog *question = dialog.restoreDialog();
    QVERIFY(question && question->isVisible());
    question->hide();
    dialog.slot_RestoreFactorySetting();
    QCOMPARE(dialog.restoreDialog(), question);
    // Five questions belong to the dialog: video, image, image mode, DDNS and this one. Building a
    // new one for the second call would make it six.
    QCOMPARE(dialog.findChildren<KtMessageDialog *>().size(), 5);
    // Success: restore, then a re-read of the current scheme.
    m_fake->sync.clear();
    m_fake->answers["ParlexGetSensorParamRequestMessage"] = [](ParlexResponseMessage *r) {
        dynamic_cast<ParlexGetSensorParamResponseMessage *>(r)->sensor_mode = 1;
        return 0;
    };
    // Restore and re-read are both synchronous, so the list holds both in order when the signal
    // returns. The mode 1 answered above must then show on the page, which proves that it was
    // filled again.
    emit question->signalConfirmed(1);
    QCOMPARE(m_fake->syncClasses(),
             (QStringList {"ParlexRestoreSensorParamRequestMessage",
                           "ParlexGetSensorParamRequestMessage"}));
    QCOMPARE(m_fake->lastSync<ParlexRestoreSensorParamRequestMessage>()->getCmd(),
             std::string("restore_sensor_param"));
    QCOMPARE(m_fake->lastSync<ParlexGetSensorParamRequestMessage>()->scheme_index, -1);
    QCOMPARE(toastText(), tr_("TK_FactoryConfigRecoverySuccess"));
    QCOMPARE(dialog.sensorPage()->getSensorMode(), 1);
    // Restore refused: the error, no re-read.
    m_fake->sync.clear();
    m_fake->answers["ParlexRestoreSensorParamRequestMessage"] = [](ParlexResponseMessage *) {
        return -3241;
    };
    // Calls the confirmed step directly, without the question, to look at the refusal alone. One
    // request in the list means that the re-read was skipped.
    dialog.slot_ConfirmedRestoreFactory();
    QCOMPARE(m_fake->sync.size(), size_t(1));
    QCOMPARE(toastText(), ZRPErrorCodeTranslator::instance()->translate(-3241));
    // Re-read refused: the page is emptied, the error shown.
    m_fake->answers.erase("ParlexRestoreSensorParamRequestMessage");
    m_fake->answers["ParlexGetSensorParamRequestMessage"] = [](ParlexResponseMessage *) {
        return -1;
    };
    dialog.slot_ConfirmedRestoreFactory();
    QCOMPARE(toastText(), ZRPErrorCodeTranslator::instance()->translate(-1));
}

// Five tabs times four kinds of failure give 20 rows with names such as "OSD, time-out". The image
// tab is left out, since Apply sends no set request for it.
void TestFormConfigSet::applyAfterAFailedLoadSendsNothing_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("failure"); // 0 refused, 1 time-out, 2 not supported, 3 not answered
    const struct
    {
        const char *name;
        int position;
    } tabs[] = {{"video", FormConfigSetWidget::TabVideoCode},
                {"OSD", FormConfigSetWidget::TabOsd},
                {"motion", FormConfigSetWidget::TabMotion},
                {"DDNS", FormConfigSetWidget::TabDdns},
                {"face", FormConfigSetWidget::TabFaceDetection}};
    const char *failures[] = {"refused", "time-out", "not supported", "not answered"};
    for (const auto &tab : tabs)
        for (int failure = 0; failure < 4; ++failure)
            QTest::addRow("%s, %s", tab.name, failures[failure]) << tab.position << failure;
}

void TestFormConfigSet::applyAfterAFailedLoadSendsNothing()
{
    QFETCH(int, position);
    QFETCH(int, failure);
    FormConfigSetWidget dialog;
    bind(dialog, 2, base(0, true));
    // The video load is already waiting after bind(), so just the other tabs have to be selected
    // to start theirs.
    if (position != FormConfigSetWidget::TabVideoCode)
        selectTab(dialog, position);
    KtMessageBoxFlowDownWidget::hideMessage();
    if (failure == 0)
        deliver(dialog, nullptr, -3241);
    else if (failure == 1)
        deliver(dialog, nullptr, 0);
    else if (failure == 2)
        deliver(dialog, nullptr, -13);
    // All four outcomes end in the same state, "not loaded". That state is what keeps Apply from
    // writing a page of defaults to the camera.
    QVERIFY(!dialog.isTabLoaded(position));
    m_fake->sync.clear();
    KtMessageBoxFlowDownWidget::hideMessage();
    dialog.applyChangeSlot();
    QVERIFY2(!m_fake->syncClasses().contains(QLatin1String(setRequestOfTab(position))),
             qPrintable(m_fake->syncClasses().join(QLatin1Char(' '))));
    // A page still enabled says why nothing was saved.
    if (failure != 2)
        QCOMPARE(toastText(), tr_("TK_PageNotLoadedNothingSaved"));
    // Once the reload goes through, Apply saves again.
    selectTab(dialog, FormConfigSetWidget::TabPicture);
    // The image tab was selected in between, so this is a real change of tab and sends a fresh
    // load. After the replies the earlier failure must leave no trace.
    loadTab(dialog, position);
    QVERIFY(dialog.isTabLoaded(position));
    m_fake->sync.clear();
    dialog.applyChangeSlot();
    if (position != FormConfigSetWidget::TabFaceDetection) // an empty face page is invalid
        QVERIFY(m_fake->syncClasses().contains(QLatin1String(setRequestOfTab(position))));
}

void TestFormConfigSet::applyAfterAnotherChannelsLoadSendsNothing()
{
    for (int position : {FormConfigSetWidget::TabVideoCode, FormConfigSetWidget::TabOsd,
                         FormConfigSetWidget::TabMotion, FormConfigSetWidget::TabDdns}) {
        // A new dialog per tab, so nothing loaded in one round can help or disturb the next.
        FormConfigSetWidget dialog;
        bind(dialog, 1, base(0));
        loadTab(dialog, position);
        QVERIFY(dialog.isTabLoaded(position));
        // The next camera's load goes out; its answer has not come yet.
        m_fake->async.clear();
        // A single camera is a device item of the tree.
        dialog.treeItemDoubleClickedSlot(formChannelOf(2), deviceNode(2));
        QVERIFY(!m_fake->async.empty());
        QCOMPARE(dynamic_cast<const ParlexDeviceParamRequestMessage &>(*m_fake->async.back())
                         .device_id,
                 2);
        // Choosing another camera must reset the loaded state at once, before its reply comes.
        // Otherwise Apply would write the first camera's settings to the second.
        QVERIFY(!dialog.isTabLoaded(position));
        m_fake->sync.clear();
        dialog.applyChangeSlot();
        QVERIFY2(m_fake->sync.empty(), qPrintable(m_fake->syncClasses().join(QLatin1Char(' '))));
        // Nothing of the previous camera is left to save: no stream pages, no DDNS entries.
        QVERIFY(dialog.streamPage(0)->isHidden());
        QVERIFY(dialog.ddnsPage()->hostNameEdit()->text().isEmpty());
        // A late reply of the previous camera's load is not taken for this one.
        if (position == FormConfigSetWidget::TabMotion) {
            auto *motion = new ParlexGetVideoMotionResponseMessage;
            motion->cell_list = {7};
            // Handles rise by one per request, so one less than the awaited handle is that of the
            // request sent just before. The class fits the current tab, so the handle alone can
            // tell that the reply is old.
            deliver(dialog, motion, 0, dialog.requestHandle() - 1);
            QVERIFY(!dialog.isTabLoaded(position));
        }
    }
}

void TestFormConfigSet::requestsFollowTheCacheAsItChanges()
{
    // The dialog is bound to the face camera (device 2) and has loaded its motion settings.
    FormConfigSetWidget dialog;
    bind(dialog, 2, base(0, true));
    selectTab(dialog, FormConfigSetWidget::TabPicture);
    // Answers the image load so that the sensor page is filled and bound as well; it is checked
    // further down for still naming the same camera.
    deliver(dialog, new ParlexGetSensorParamResponseMessage);
    loadTab(dialog, FormConfigSetWidget::TabMotion);
    // Another operator adds many devices (the cache's records move) and removes one before it.
    for (int id = 100; id < 180; ++id)
        addDevice(id, 1, 1);
    // Taking out device 1, which stands before device 2, shifts the records behind it. A pointer
    // or index kept from before would then lead to another device, so the dialog must go by ids.
    ZrpClient::instance()->removeDevicesFromCurUser({1});
    m_fake->sync.clear();
    dialog.applyChangeSlot();
    const auto *set = m_fake->lastSync<ParlexSetVideoMotionRequestMessage>();
    QVERIFY(set);
    QCOMPARE(set->device_id, 2);
    QCOMPARE(set->getChannelUID(), std::string("TD2_001"));
    QCOMPARE(set->getCMUID(), std::string("1"));
    // Both are looked up again on each of these checks by what they return: device 2 and its first
    // channel, 2 x 10 + 1 = 21.
    QCOMPARE(dialog.device()->get_id(), 2);
    QCOMPARE(dialog.channel()->get_id(), 21);
    // The image page writes to the same camera, looked up again.
    QCOMPARE(dialog.sensorPage()->deviceId(), 2);
    QCOMPARE(dialog.sensorPage()->channelId(), 21);
    // A device item's network queries name its device after the cache changed too.
    m_fake->sync.clear();
    // The node is taken before the next 80 devices are added and the channel pointer after, so the
    // node must still lead to its device once the cache has changed.
    const Node recorder = deviceNode(3);
    for (int id = 180; id < 260; ++id)
        addDevice(id, 1, 1);
    dialog.treeItemDoubleClickedSlot(formChannelOf(3), recorder);
    const auto *network = m_fake->lastSync<ParlexGetDeviceNetworkParamRequestMessage>();
    QVERIFY(network);
    QCOMPARE(network->device_id, 3);
}

void TestFormConfigSet::removedDeviceGetsNothing()
{
    FormConfigSetWidget dialog;
    bind(dialog, 2, base(0, true));
    loadTab(dialog, FormConfigSetWidget::TabMotion);
    QVERIFY(dialog.isTabLoaded(FormConfigSetWidget::TabMotion));
    // Another operator renames it: a change, not a removal.
    ParlexDevice renamed = *ZrpClient::instance()->getDevicesById(2);
    renamed.set_device_name("Renamed elsewhere");
    ZrpClient::instance()->modifyDeviceOfCurUser(renamed);
    // Runs the event loop for a moment, so that a wrong reaction to the rename that comes later
    // than the call has time to show.
    QTest::qWait(50);
    QCOMPARE(dialog.channelId(), 21);
    QVERIFY(dialog.isTabLoaded(FormConfigSetWidget::TabMotion));
    ZrpClient::instance()->removeDevicesFromCurUser({2});
    // The dialog may learn of the removal through the event loop, so the check waits for it. A
    // channel id of 0 means that no channel is bound.
    QTRY_COMPARE(dialog.channelId(), 0);
    QVERIFY(!dialog.channel());
    QVERIFY(!dialog.isTabLoaded(FormConfigSetWidget::TabMotion));
    m_fake->sync.clear();
    m_fake->async.clear();
    // Three ways to reach the camera are tried one after another: saving, loading another tab and
    // restoring the factory settings. All of them must stop when no channel is bound.
    dialog.applyChangeSlot();
    selectTab(dialog, FormConfigSetWidget::TabOsd);
    dialog.slot_ConfirmedRestoreFactory();
    QVERIFY(m_fake->sync.empty());
    QVERIFY(m_fake->async.empty());
}

void TestFormConfigSet::streamsTheCameraDoesNotReportAreHidden()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(13));
    // The camera's ability knows two streams; its encoding reply lists a third one, unset.
    deliver(dialog, abilityReply(2));
    auto *encode = encodeReply(2);
    // Carries just an id and the channel uid. Its other values keep their defaults, which the
    // check at the end recognises by a frame rate of -99999; a save must not pass such a value on
    // to the camera.
    ParlexVideoEncodeChannel unset;
    unset.set_channel_uid("TD1_001");
    unset.set_stream_id(3);
    encode->add(unset);
    deliver(dialog, encode);
    deliver(dialog, new ParlexGetAudioEncodeAbilityResponseMessage);
    QVERIFY(!dialog.streamPage(0)->isHidden());
    QVERIFY(!dialog.streamPage(1)->isHidden());
    QVERIFY(dialog.streamPage(2)->isHidden());
    m_fake->sync.clear();
    dialog.applyChangeSlot();
    const auto *set = m_fake->lastSync<ParlexSetVideoEncodeParamRequestMessage>();
    QVERIFY(set);
    // Two records and not three: the hidden stream is left out of the save as well as off the
    // screen.
    QCOMPARE(set->av_stream_param_list.size(), size_t(2));
    for (const ST_ParlexAVStreamInfo &stream : set->av_stream_param_list)
        QVERIFY(stream.frame_rate != -99999);
}

void TestFormConfigSet::motionCellsInAnyOrderSurviveASave()
{
    FormConfigSetWidget dialog;
    bind(dialog, 1, base(0));
    selectTab(dialog, FormConfigSetWidget::TabMotion);
    // Seven numbers, unsorted, with 23 and 0 given twice. The save must hold the five different
    // ones in rising order, so no cell is lost because of the order in which a camera lists them.
    deliver(dialog, motionReply(5, 10, {395, 23, 0, 23, 374, 21, 0}));
    m_fake->sync.clear();
    dialog.applyChangeSlot();
    const auto *set = m_fake->lastSync<ParlexSetVideoMotionRequestMessage>();
    QVERIFY(set);
    QCOMPARE(set->cell_no, (std::vector<int> {0, 21, 23, 374, 395}));
}

void TestFormConfigSet::tabMovedByAnotherIsNotLoadedAgain()
{
    FormConfigSetWidget dialog;
    bind(dialog, 2, base(0, true));
    selectTab(dialog, FormConfigSetWidget::TabFaceDetection);
    QCOMPARE(m_fake->lastAsync<ParlexGetFaceDetectParamsRequestMessage>() != nullptr, true);
    deliver(dialog, new ParlexGetFaceDetectParamsResponseMessage);
    QVERIFY(dialog.isTabLoaded(FormConfigSetWidget::TabFaceDetection));
    // The DDNS tab before it goes: the face page moves one place but stays on screen, loaded.
    m_fake->async.clear();
    dialog.setDeviceBaseParam(base(0, true, 9999));
    QVERIFY(!dialog.tabNames().contains(QStringLiteral("DDNSTab")));
    // The position stays the same although the page's index in the tab bar goes from 5 to 4. Code
    // that compared indexes would see a change here and load the page again.
    QCOMPARE(dialog.currentTabPosition(), int(FormConfigSetWidget::TabFaceDetection));
    QVERIFY(m_fake->async.empty());
    QVERIFY(dialog.isTabLoaded(FormConfigSetWidget::TabFaceDetection));
}

// Supplies main() with the application object the widgets need. The .moc file included after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFormConfigSet)
#include "tst_formconfigset.moc"
