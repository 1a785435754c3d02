// platformd's camera configuration families through the request manager and the SDK: each
// family's set reads back, a value the camera does not offer is refused and leaves what is
// stored, a camera type without the family answers -13, the values outlive a restart, and a
// live stream opened after an encoding set runs at the stored size and frame rate.
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpStreamSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QMutex>
#include <QtTest>

#include <atomic>

namespace {
// Compared with both the plain return of send() and the manager's getLastErrorCode(), so the code
// has to come through unchanged on either route.
constexpr int kNotSupported = -13;

// The first channel of a device of one of these types.
const ParlexChannel *channelOfType(std::initializer_list<int> types)
{
    // The result points at the element the loop is on, not at a copy, so it is good only while the
    // client keeps that entry. After a second login it has to be looked up again, as
    // valuesOutliveARestart does.
    ZrpClient *client = ZrpClient::instance();
    for (const ParlexChannel &channel : client->getChannelMap()) {
        const ParlexDevice *device = client->getDevicesById(channel.get_device_id());
        // A channel whose device is not in the client's cache cannot be matched to a type and is
        // passed over.
        if (!device)
            continue;
        // The order of the types gives no preference: the order of the channels decides. For a
        // face capture camera and a face box, whichever has the earlier channel wins.
        for (int type : types)
            if (device->get_device_type_id() == type)
                return &channel;
    }
    // Null means that no device of these types has a channel. Callers check for it before
    // address() dereferences the pointer.
    return nullptr;
}

// A template because it uses the members of the concrete request by name. It overwrites the
// channel, the command and the device id and leaves the other fields alone, so a request that was
// already sent can be pointed at another channel by calling it again.
template<class Request>
void address(Request &request, const ParlexChannel *channel, const char *command)
{
    request.setChannelUID(channel->get_channel_uid());
    request.setCmd(command);
    request.device_id = channel->get_device_id();
}

// Goes past the parameter manager and returns the SDK's result code itself, 0 for success, where
// the manager's calls give only a bool. The login handle is fetched on each call, so it stays
// right after the second login.
int send(ParlexRequestMessage &request, ParlexResponseMessage &response)
{
    return ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
}

// Shared between frameCallback, which fills it, and the test that opened the stream. The mutex
// covers the three plain numbers.
struct FrameLog
{
    QMutex mutex;
    int width = 0;
    int height = 0;
    int frameRate = 0;
    // Atomic so that the test can poll it without taking the mutex.
    std::atomic<int> frames {0};
};

// The user pointer is the FrameLog given to ZRP_LiveOpen, and the cast holds only for that type.
// Frames with a negative sequence number or of a kind other than 1 are neither recorded nor
// counted.
int frameCallback(long, ST_SDKAVFrameInfo *frame, void *user)
{
    auto *log = static_cast<FrameLog *>(user);
    if (frame->nSequence < 0 || frame->nFrameKind != 1)
        return 0;
    QMutexLocker lock(&log->mutex);
    log->width = frame->nWidth;
    log->height = frame->nHeight;
    log->frameRate = frame->nFrameRate;
    // Counted last, under the lock, so a reader who sees the count go up finds the size and rate
    // of a counted frame already stored.
    ++log->frames;
    return 0;
}

// Stream events are ignored: a stream that never delivers shows as the frame wait running out of
// time.
int eventCallback(long, ZRPSocketEventType, void *)
{
    return 0;
}
} // namespace

// Qt Test runs the slots in the order of their declaration, and the slots share one platformd and
// what is stored in it. The refusal slots must leave the stored values alone, because the last
// slot looks for what the first sets wrote.
class TestCameraParamsPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Stores the width of 640 that valuesOutliveARestart expects, so it has to come before that
    // slot.
    void encodingSetReadsBackAndStreams();
    void encodingOutsideTheAbilityIsRefused_data();
    void encodingOutsideTheAbilityIsRefused();
    void motionSetReadsBack();
    void motionRefusals_data();
    void motionRefusals();
    void osdSetReadsBack();
    void ddnsSetTestAndUnsupported();
    void faceDetectionFamily();
    void networkIsDeviceWide();
    // Stays last: it restarts the platform and checks values stored by the encoding and motion
    // slots.
    void valuesOutliveARestart();

private:
    bool login();

    PlatformdFixture m_pd;
    // Points into the client's channels and is not owned here. It is set after the first login and
    // again after the one that follows the restart.
    const ParlexChannel *m_camera = nullptr;
};

// The port and the account are read from the fixture at each call, so the same function serves the
// first start and the restart.
bool TestCameraParamsPlatform::login()
{
    return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                        QString::fromStdString(m_pd.adminUser()),
                                        QString::fromStdString(m_pd.adminPassword()));
}

void TestCameraParamsPlatform::initTestCase()
{
    // The order matters: login() needs the port of a running platform, and the channel lookup
    // needs the channels and devices the client has after logging in.
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    // An empty handler, put in place before the first login, so that a restart asked for by the
    // client does nothing in the test process.
    ZrpClient::setRestartHandler([] {});
    QVERIFY(login());
    m_camera = channelOfType({PARLEX_DEVICE_IPC});
    QVERIFY(m_camera);
}

void TestCameraParamsPlatform::encodingSetReadsBackAndStreams()
{
    // The encoding requests are addressed with an empty command, while the motion, OSD, DDNS and
    // face requests each name theirs.
    ParlexGetDeviceEncodeAbilityRequestMessage abilityRequest;
    address(abilityRequest, m_camera, "");
    ParlexGetDeviceEncodeAbilityResponseMessage ability;
    QCOMPARE(send(abilityRequest, ability), 0);
    QCOMPARE(ability.ability_list.size(), size_t(1));
    QCOMPARE(ability.ability_list[0].get_stream_list().size(), size_t(3));

    ParlexSetVideoEncodeParamRequestMessage set;
    address(set, m_camera, "");
    // On a fresh platform the first stream is 1280x720 at 25 frames a second, as
    // tst_deviceparammanager.cpp reads it. With 640x360 at 12 the checks below cannot pass on the
    // initial values.
    ST_ParlexAVStreamInfo main;
    main.stream_id = 1;
    main.video_codec = 1;
    main.level = 2;
    main.audio_codec = 102;
    main.width = 640;
    main.height = 360;
    main.frame_rate = 12;
    main.i_frame_interval = 24;
    main.bit_rate_type = 2;
    main.bit_rate = 1024;
    main.quality = 4;
    // Only stream 1 is sent, yet the read below must still give three streams: a set changes the
    // streams it lists and does not replace the whole list.
    set.av_stream_param_list = {main};
    QVERIFY(ZRPClientDeviceParamManager::instance()->setVideoEncodeParam(set));

    ParlexGetVideoEncodeParamRequestMessage get;
    address(get, m_camera, "");
    ParlexGetVideoEncodeParamResponseMessage read;
    QVERIFY(ZRPClientDeviceParamManager::instance()->getVideoEncodeParam(get, read));
    QCOMPARE(read.channels.size(), size_t(3));
    QCOMPARE(read.channels[0].get_width(), 640);
    QCOMPARE(read.channels[0].get_frame_rate(), 12u);
    QCOMPARE(read.channels[0].get_bit_rate(), 1024u);
    QCOMPARE(read.channels[1].get_width(), 640); // stream 2 as before

    // A live stream opened now runs at the stored size and rate.
    ParlexGetMediaServerRequestMessage lookup;
    // The reply to this lookup supplies the address, port, user name and password for
    // ZRP_LiveOpen, so it has to succeed before the stream is opened.
    lookup.setChannelUID(m_camera->get_channel_uid());
    lookup.stream_id_field = 1;
    ParlexGetMediaServerResponseMessage media;
    QCOMPARE(send(lookup, media), 0);
    FrameLog log;
    long handle = 0;
    QCOMPARE(ZRP_LiveOpen(media.media_server_address, media.port, media.user_name, media.password,
                          m_camera->get_channel_uid(), 1, &frameCallback, &eventCallback, &log,
                          &handle, 0),
             0);
    // Waits up to 30 seconds for at least four counted frames, so the verdict does not hang on a
    // single first frame.
    QTRY_VERIFY_WITH_TIMEOUT(log.frames.load() > 3, 30000);
    ZRP_LiveClose(handle, true);
    // The close comes first, then the lock, because the three numbers are plain ints that the
    // callback writes under this mutex.
    QMutexLocker lock(&log.mutex);
    QCOMPARE(log.width, 640);
    QCOMPARE(log.height, 360);
    QCOMPARE(log.frameRate, 12);
}

void TestCameraParamsPlatform::encodingOutsideTheAbilityIsRefused_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<int>("bitRate");
    QTest::addColumn<int>("codec");
    // Each row spoils one value of the accepted set 640, 12, 1024 and codec 1, so a refusal can be
    // put down to that value alone.
    QTest::newRow("resolution") << 1920 << 12 << 1024 << 1;
    QTest::newRow("frame rate") << 640 << 60 << 1024 << 1;
    QTest::newRow("bit rate") << 640 << 12 << 100000 << 1;
    QTest::newRow("codec") << 640 << 12 << 1024 << 2;
}

void TestCameraParamsPlatform::encodingOutsideTheAbilityIsRefused()
{
    QFETCH(int, width);
    QFETCH(int, frameRate);
    QFETCH(int, bitRate);
    QFETCH(int, codec);
    ParlexGetVideoEncodeParamRequestMessage get;
    address(get, m_camera, "");
    ParlexGetVideoEncodeParamResponseMessage before;
    // Taken before the attempt, as the yardstick for "nothing changed" whatever earlier slots have
    // stored.
    QVERIFY(ZRPClientDeviceParamManager::instance()->getVideoEncodeParam(get, before));

    ParlexSetVideoEncodeParamRequestMessage set;
    address(set, m_camera, "");
    ST_ParlexAVStreamInfo s;
    s.stream_id = 1;
    s.video_codec = codec;
    // Level 1 here, like bit rate type 1 and quality 3 below, differs from the 2, 2 and 4 that the
    // first slot stored. A set that was refused but partly applied would therefore leave a trace.
    s.level = 1;
    s.audio_codec = 102;
    s.width = width;
    // The height follows the width, so the first row asks for a well-formed 1920x1080 and the
    // others for 640x360. The first row is thus refused for its size and not for an odd pair of
    // numbers.
    s.height = width == 1920 ? 1080 : 360;
    s.frame_rate = frameRate;
    s.i_frame_interval = 24;
    s.bit_rate_type = 1;
    s.bit_rate = bitRate;
    s.quality = 3;
    set.av_stream_param_list = {s};
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setVideoEncodeParam(set));
    ParlexGetVideoEncodeParamResponseMessage after;
    QVERIFY(ZRPClientDeviceParamManager::instance()->getVideoEncodeParam(get, after));
    QCOMPARE(after.channels, before.channels);
}

void TestCameraParamsPlatform::motionSetReadsBack()
{
    ParlexSetVideoMotionRequestMessage set;
    address(set, m_camera, "set_video_motion_param");
    set.enable_flag = true;
    set.sensitivity = 8;
    set.alarm_interval = 30;
    // 0 and 395 are the outermost cells that are taken: motionRefusals shows -1 and 396 refused.
    set.setCellNo({0, 21, 374, 395});
    // "24-00" is accepted as an end and must come back as written, not turned into "00-00". The
    // row "past midnight" in motionRefusals shows that "24-30" is too late.
    set.add(1, "09-30", "24-00");
    set.add(3, "00-00", "12-00");
    QVERIFY(ZRPClientDeviceParamManager::instance()->setVideoMotionParam(set));
    ParlexGetVideoMotionRequestMessage get;
    address(get, m_camera, "get_video_motion_param");
    ParlexGetVideoMotionResponseMessage read;
    // Read back with send() and not through the manager, so the check does not rest on the class
    // that made the set.
    QCOMPARE(send(get, read), 0);
    QVERIFY(read.enable);
    QCOMPARE(read.sensitivity, 8);
    QCOMPARE(read.alarm_interval, 30);
    QCOMPARE(read.cell_list, (std::vector<int> {0, 21, 374, 395}));
    QCOMPARE(read.schedules.size(), size_t(2));
    QCOMPARE(read.schedules[0].get_end(), std::string("24-00"));
}

void TestCameraParamsPlatform::motionRefusals_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("end");
    // As with the encoding rows, one value is wrong in each: sensitivity 5, cell 5 and the end
    // "12-00" are the harmless values for the other two columns.
    QTest::newRow("sensitivity 11") << 11 << 5 << "12-00";
    QTest::newRow("sensitivity 0") << 0 << 5 << "12-00";
    QTest::newRow("cell 396") << 5 << 396 << "12-00";
    QTest::newRow("negative cell") << 5 << -1 << "12-00";
    QTest::newRow("past midnight") << 5 << 5 << "24-30";
    QTest::newRow("malformed time") << 5 << 5 << "1200";
}

void TestCameraParamsPlatform::motionRefusals()
{
    QFETCH(int, sensitivity);
    QFETCH(int, cell);
    QFETCH(QString, end);
    ParlexGetVideoMotionRequestMessage get;
    address(get, m_camera, "get_video_motion_param");
    ParlexGetVideoMotionResponseMessage before;
    QCOMPARE(send(get, before), 0);
    ParlexSetVideoMotionRequestMessage set;
    address(set, m_camera, "set_video_motion_param");
    set.sensitivity = sensitivity;
    // The interval of 5 and the entry for 2 differ from the 30 and the entries for 1 and 3 stored
    // by motionSetReadsBack, so a partly applied request would make the two reads differ.
    set.alarm_interval = 5;
    set.setCellNo({cell});
    set.add(2, "00-00", end.toStdString());
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setVideoMotionParam(set));
    ParlexGetVideoMotionResponseMessage after;
    QCOMPARE(send(get, after), 0);
    QVERIFY(after == before);
}

void TestCameraParamsPlatform::osdSetReadsBack()
{
    ParlexGetOSDAbilityRequestMessage abilityRequest;
    address(abilityRequest, m_camera, "get_video_osd_ability");
    ParlexGetOSDAbilityResponseMessage ability;
    QCOMPARE(send(abilityRequest, ability), 0);
    const int items = ability.maximum_number_of_osd_items;
    // The code below reaches up to osd_list[3], so fewer than four items would run past the end of
    // the list.
    QVERIFY(items >= 4);
    ParlexGetOSDRequestMessage get;
    address(get, m_camera, "get_video_osd_param");
    ParlexGetOSDResponseMessage read;
    QCOMPARE(send(get, read), 0);
    QCOMPARE(int(read.osd_list.size()), items);
    QCOMPARE(read.osd_list[0].get_id(), 1);
    QCOMPARE(read.osd_list[0].get_type(), 4);

    ParlexSetOSDRequestMessage set;
    address(set, m_camera, "set_video_osd_param");
    // Starts from the list just read, so the set carries all items and the fields not touched here
    // keep values the camera itself reported.
    set.osd_list = read.osd_list;
    set.osd_list[1].set_enable(true);
    set.osd_list[1].setPlainText("Gate");
    set.osd_list[1].set_x(40);
    for (ParlexOSD &o : set.osd_list)
        o.set_transparency(32);
    QVERIFY(ZRPClientDeviceParamManager::instance()->setOsdParam(set));
    ParlexGetOSDResponseMessage again;
    QCOMPARE(send(get, again), 0);
    QCOMPARE(again.osd_list[1].get_text(), std::string("Gate"));
    QCOMPARE(again.osd_list[1].get_x(), 40);
    // Item 3 had nothing but its transparency changed, which shows that the set reaches beyond the
    // item with the new text.
    QCOMPARE(again.osd_list[3].get_transparency(), 32);

    // A transparency the camera does not offer: refused, the list as it was.
    set.osd_list[2].set_transparency(20);
    // The request still holds the list accepted above except for one transparency, so a single bad
    // item must sink the whole set, good items included.
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setOsdParam(set));
    ParlexGetOSDResponseMessage unchanged;
    QCOMPARE(send(get, unchanged), 0);
    QCOMPARE(unchanged.osd_list, again.osd_list);
}

void TestCameraParamsPlatform::ddnsSetTestAndUnsupported()
{
    ParlexGetDDNSProviderRequestMessage providersRequest;
    address(providersRequest, m_camera, "get_ddns_provider");
    ParlexGetDDNSProviderResponseMessage providers;
    QCOMPARE(send(providersRequest, providers), 0);
    // Two are needed because the second provider is used below. Its id comes from the camera's own
    // list and is not a fixed number that could go stale.
    QVERIFY(providers.provider_list.size() >= 2);

    ParlexDDNSParam p;
    p.set_enable(true);
    p.set_provider_id(providers.provider_list[1].get_id());
    p.set_host_name("cam7.example.net");
    p.set_account("owner");
    p.set_password("s3cret!");
    p.set_network_card("eth0");
    ParlexSetDDNSRequestMessage set;
    address(set, m_camera, "set_ddns_param");
    set.setDDNSParam(p);
    QVERIFY(ZRPClientDeviceParamManager::instance()->setDDNSParam(set));
    ParlexGetDDNSRequestMessage get;
    address(get, m_camera, "get_ddns_param");
    ParlexGetDDNSResponseMessage read;
    QCOMPARE(send(get, read), 0);
    QCOMPARE(read.ddns_parameter, p);

    // A provider the camera does not list: refused.
    ParlexDDNSParam unknown = p;
    // A copy of the accepted parameter with only the provider changed, so nothing else can be the
    // reason for the refusal.
    unknown.set_provider_id(77);
    set.setDDNSParam(unknown);
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setDDNSParam(set));
    QCOMPARE(send(get, read), 0);
    QCOMPARE(read.ddns_parameter, p);

    // The test answers by the host's form.
    ParlexTestDDNSRequestMessage test;
    address(test, m_camera, "test_ddns_param");
    test.setDDNSParam(p);
    ParlexTestDDNSResponseMessage tested;
    QVERIFY(ZRPClientDeviceParamManager::instance()->testDDNSParam(test, tested));
    ParlexDDNSParam bad = p;
    // The blank and the exclamation mark make this no valid host name; the rest is the parameter
    // that has just passed the test.
    bad.set_host_name("no host!");
    test.setDDNSParam(bad);
    QVERIFY(!ZRPClientDeviceParamManager::instance()->testDDNSParam(test, tested));

    // Devices without the network services answer -13.
    const ParlexChannel *terminal =
            channelOfType({PARLEX_DEVICE_ACCESS_TERMINAL, PARLEX_DEVICE_TEMPERATURE_DETECTOR});
    QVERIFY(terminal);
    // Reuses the request for the other device. The answer must be the code -13 and not a success
    // with an empty provider list.
    address(providersRequest, terminal, "get_ddns_provider");
    QCOMPARE(send(providersRequest, providers), kNotSupported);
}

void TestCameraParamsPlatform::faceDetectionFamily()
{
    const ParlexChannel *face =
            channelOfType({PARLEX_DEVICE_FACE_CAPTURE_CAMERA, PARLEX_DEVICE_FACE_BOX});
    QVERIFY(face);
    ParlexGetFaceDetectParamsRequestMessage get;
    address(get, face, "get_facedetect_params");
    ParlexGetFaceDetectParamsResponseMessage read;
    QCOMPARE(send(get, read), 0);
    // Built on what the camera reported, so the fields not set here stay acceptable to it.
    ST_FaceDetectParam p = read.face_detect_parameter;
    p.yaw_degree = 60;
    p.minimum_face_size = 50;
    ParlexFaceDetectRegion half;
    half.value = -99999;
    // The corners in order round the edge, on a scale where 100 is the full width or height: x
    // from 0 to 50 and y from 0 to 100 is the left half of the picture.
    for (const auto &c : {std::make_pair(0.0f, 0.0f), std::make_pair(50.0f, 0.0f),
                          std::make_pair(50.0f, 100.0f), std::make_pair(0.0f, 100.0f)}) {
        ParlexFaceRegionPoint point;
        point.x = c.first;
        point.y = c.second;
        half.points.push_back(point);
    }
    p.regions = {half};
    ParlexSetFaceDetectParamsRequestMessage set;
    address(set, face, "set_facedetect_params");
    set.setFaceDetectParam(p);
    ParlexSetFaceDetectParamsResponseMessage setReply;
    QVERIFY(ZRPClientDeviceParamManager::instance()->setFaceDetectParam(set, setReply));
    QCOMPARE(send(get, read), 0);
    QCOMPARE(read.face_detect_parameter, p);

    // A region outside the picture: refused, nothing changed.
    ST_FaceDetectParam outside = p;
    // Moves the corner (50, 0) to (120, 0), past the right edge at 100, and leaves the other three
    // corners valid.
    outside.regions[0].points[1].x = 120.0f;
    set.setFaceDetectParam(outside);
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setFaceDetectParam(set, setReply));
    QCOMPARE(send(get, read), 0);
    QCOMPARE(read.face_detect_parameter, p);

    // A camera without face detection: -13 both ways.
    address(get, m_camera, "get_facedetect_params");
    QCOMPARE(send(get, read), kNotSupported);
    address(set, m_camera, "set_facedetect_params");
    set.setFaceDetectParam(p);
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setFaceDetectParam(set, setReply));
    // The manager's call says only false, so the reason is read from its last code. It has to be
    // read before the next manager call, since a success sets it back to 0.
    QCOMPARE(ZRPClientDeviceParamManager::instance()->getLastErrorCode(), kNotSupported);
}

void TestCameraParamsPlatform::networkIsDeviceWide()
{
    // address() is not used in this slot: the requests carry a device id and no channel, because
    // these settings belong to the device as a whole.
    ParlexGetDeviceNetworkAbilityRequestMessage abilityRequest;
    abilityRequest.setCmd("get_device_network_ability");
    abilityRequest.device_id = m_camera->get_device_id();
    ParlexGetDeviceNetworkAbilityResponseMessage ability;
    QVERIFY(ZRPClientDeviceParamManager::instance()->getNetworkAbility(abilityRequest, ability));
    QCOMPARE(ability.ability.size(), size_t(1));
    ParlexGetDeviceNetworkParamRequestMessage paramRequest;
    paramRequest.setCmd("get_device_network_param");
    paramRequest.device_id = m_camera->get_device_id();
    ParlexGetDeviceNetworkParamResponseMessage params;
    QVERIFY(ZRPClientDeviceParamManager::instance()->getNetworkParam(paramRequest, params));
    QCOMPARE(params.network_list.size(), size_t(1));
    QCOMPARE(params.network_list[0].get_ip_protocol(), 1);
    ParlexGetDeviceMTURequestMessage mtuRequest;
    mtuRequest.setCmd("get_device_mtu");
    mtuRequest.device_id = m_camera->get_device_id();
    ParlexGetDeviceMTUResponseMessage mtu;
    QVERIFY(ZRPClientDeviceParamManager::instance()->getMtuValue(mtuRequest, mtu));
    QCOMPARE(mtu.mtu_value, 1500);
}

void TestCameraParamsPlatform::valuesOutliveARestart()
{
    ParlexGetVideoMotionRequestMessage get;
    address(get, m_camera, "get_video_motion_param");
    ParlexGetVideoMotionResponseMessage before;
    QCOMPARE(send(get, before), 0);
    ParlexGetOSDRequestMessage getOsd;
    address(getOsd, m_camera, "get_video_osd_param");
    ParlexGetOSDResponseMessage osdBefore;
    QCOMPARE(send(getOsd, osdBefore), 0);

    // Both reads above must be finished by now, as they are the only record of the state before
    // the restart.
    QVERIFY(m_pd.restart());
    QVERIFY(login());
    // The pointer from before the second login must not be used any more, so the channel is looked
    // up anew and the requests are addressed again from it.
    m_camera = channelOfType({PARLEX_DEVICE_IPC});
    QVERIFY(m_camera);
    address(get, m_camera, "get_video_motion_param");
    ParlexGetVideoMotionResponseMessage after;
    QCOMPARE(send(get, after), 0);
    QVERIFY(after == before);
    // Before and after would also agree if both held initial values. The 8 from motionSetReadsBack
    // shows that it is the stored set that survived.
    QCOMPARE(after.sensitivity, 8);
    address(getOsd, m_camera, "get_video_osd_param");
    ParlexGetOSDResponseMessage osdAfter;
    QCOMPARE(send(getOsd, osdAfter), 0);
    QCOMPARE(osdAfter.osd_list, osdBefore.osd_list);
    ParlexGetVideoEncodeParamRequestMessage encode;
    address(encode, m_camera, "");
    ParlexGetVideoEncodeParamResponseMessage streams;
    QVERIFY(ZRPClientDeviceParamManager::instance()->getVideoEncodeParam(encode, streams));
    // No read was made before the restart for this family: 640 is what the first slot stored,
    // against 1280 on a fresh platform.
    QCOMPARE(streams.channels[0].get_width(), 640);
}

QTEST_MAIN(TestCameraParamsPlatform)
#include "tst_cameraparams_platform.moc"
