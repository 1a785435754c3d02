// Device-parameter requests against platformd: every synchronous operation sends its own
// class, keeps an injected failure code and logs its own failure text; the PTZ requests a
// holder makes; the stream and audio parameters platformd answers for a channel; the
// attendance filter.

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/KtPTZCtrlManager.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <functional>
#include <QLoggingCategory>
#include <QtTest>

namespace {

using ParamManager = ZRPClientDeviceParamManager;

// One row of the failure test. The call hides the differing signatures of the manager's methods,
// so a single test body can run them all.
struct SyncOperation
{
    const char *name;
    // Must be the exact class name the operation sends, since the fault rule is matched by it.
    // With a wrong name the fault would not strike and the row would fail.
    const char *requestClass;
    // Compared letter by letter, the trailing blank included, with the code's text appended. Odd
    // wording in the table is the wording the manager logs.
    const char *failText;
    std::function<bool(ParamManager *)> call;
};

// The four shape helpers turn a pointer to a manager method into a call that needs only the
// manager; the request and response types are deduced from the method. The requests are left as
// constructed, which is enough because the injected fault decides the answer.
template<class Req, class Resp>
std::function<bool(ParamManager *)> shapeA(bool (ParamManager::*op)(Req &, Resp &))
{
    return [op](ParamManager *m) {
        Req req;
        Resp resp;
        return (m->*op)(req, resp);
    };
}

// For methods without a response parameter. The request is a named local because the method takes
// it by non-const reference.
template<class Req>
std::function<bool(ParamManager *)> shapeB(bool (ParamManager::*op)(Req &))
{
    return [op](ParamManager *m) {
        Req req;
        return (m->*op)(req);
    };
}

// For methods that take the request by value, so a temporary will do.
template<class Req>
std::function<bool(ParamManager *)> shapeC(bool (ParamManager::*op)(Req))
{
    return [op](ParamManager *m) { return (m->*op)(Req()); };
}

// For methods that hand the response out through a pointer. With ownResponse true they get a null
// pointer instead, so the row also covers a caller who does not want the response.
template<class Req, class Resp>
std::function<bool(ParamManager *)> shapeCOut(bool (ParamManager::*op)(Req, Resp *),
                                              bool ownResponse)
{
    return [op, ownResponse](ParamManager *m) {
        Resp resp;
        return (m->*op)(Req(), ownResponse ? nullptr : &resp);
    };
}

// Built on first use and kept until the program ends. The data slot stores only an index into it
// and the test slot looks the row up again, so the order must not change while the program runs.
const std::vector<SyncOperation> &syncOperations()
{
    static const std::vector<SyncOperation> ops {
            {"getBaseParam", "ParlexGetDeviceBaseParamRequestMessage", "getBaseParam failed! ",
             shapeA(&ParamManager::getBaseParam)},
            {"getDeviceInfo", "ParlexGetDeviceInfoRequestMessage", "getDeviceInfo failed! ",
             shapeA(&ParamManager::getDeviceInfo)},
            {"getDeviceUpgradeState", "ParlexGetDeviceRequestMessage",
             "ZRPClientDeviceParamManager::getDeviceUpgradeState failed! ",
             shapeA(&ParamManager::getDeviceUpgradeState)},
            {"startDeviceUpgrade", "ParlexStartDeviceUpdateRequestMessage",
             "ZRPClientDeviceParamManager::startDeviceUpgrade failed! ",
             shapeA(&ParamManager::startDeviceUpgrade)},
            {"stopDeviceUpgrade", "ParlexStopDeviceUpdateRequestMessage",
             "ZRPClientDeviceParamManager::stopDeviceUpgrade failed! ",
             shapeA(&ParamManager::stopDeviceUpgrade)},
            {"setDeviceName", "ParlexModifyDeviceNameRequestMessage", "setDeviceName failed! ",
             shapeA(&ParamManager::setDeviceName)},
            {"setChannelName", "ParlexModifyChannelNameRequestMessage", "setChannelName failed! ",
             shapeA(&ParamManager::setChannelName)},
            {"getSensorParam", "ParlexGetSensorParamRequestMessage", "getSensorParam failed! ",
             shapeA(&ParamManager::getSensorParam)},
            {"setSensorParam", "ParlexSetSensorParamRequestMessage", "setSensorParam failed! ",
             shapeB(&ParamManager::setSensorParam)},
            {"restoreDevice", "ParlexRestoreSensorParamRequestMessage", "restoreDevice failed! ",
             shapeC(&ParamManager::restoreDevice)},
            {"getVideoEncodeParam", "ParlexGetVideoEncodeParamRequestMessage",
             "getVideoEncodeParam failed! ", shapeA(&ParamManager::getVideoEncodeParam)},
            {"setVideoEncodeParam", "ParlexSetVideoEncodeParamRequestMessage",
             "setVideoEncodeParam failed! ", shapeB(&ParamManager::setVideoEncodeParam)},
            {"setOsdParam", "ParlexSetOSDRequestMessage", "setOsdParam failed! ",
             shapeC(&ParamManager::setOsdParam)},
            {"setVideoMotionParam", "ParlexSetVideoMotionRequestMessage",
             "ParlexResponseMessage resp; failed! ", shapeB(&ParamManager::setVideoMotionParam)},
            {"setFaceDetectParam", "ParlexSetFaceDetectParamsRequestMessage",
             "setFaceDetectParam failed! ", shapeA(&ParamManager::setFaceDetectParam)},
            {"getFaceBoxAnithmeticParam", "ParlexGetFaceBoxAnithmeticParamsRequestMessage",
             "ZRPClientDeviceParamManager::getFaceBoxAnithmeticParam failed! ",
             shapeCOut(&ParamManager::getFaceBoxAnithmeticParam, false)},
            {"setFaceBoxAnithmeticParam", "ParlexSetFaceBoxAnithmeticParamsRequestMessage",
             "ZRPClientDeviceParamManager::setFaceBoxAnithmeticParam failed! ",
             shapeCOut(&ParamManager::setFaceBoxAnithmeticParam, true)},
            {"newFaceCompareParam", "ParlexAddFaceCompareParamRequestMessage",
             "newFaceCompareParam failed! ", shapeB(&ParamManager::newFaceCompareParam)},
            {"getFaceCompareParam", "ParlexGetFaceCompareParamRequestMessage",
             "getFaceCompareParam failed! ", shapeA(&ParamManager::getFaceCompareParam)},
            {"setFaceCompareParam", "ParlexSetFaceCompareParamRequestMessage",
             "setFaceCompareParam failed! ", shapeB(&ParamManager::setFaceCompareParam)},
            {"deleteFaceCompareParam", "ParlexDelFaceCompareParamRequestMessage",
             "deleteFaceCompareParam failed! ", shapeB(&ParamManager::deleteFaceCompareParam)},
            {"getNetworkParam", "ParlexGetDeviceNetworkParamRequestMessage",
             "getNetworkParam failed! ", shapeA(&ParamManager::getNetworkParam)},
            {"getNetworkAbility", "ParlexGetDeviceNetworkAbilityRequestMessage",
             "getNetworkAbility failed! ", shapeA(&ParamManager::getNetworkAbility)},
            {"getMtuValue", "ParlexGetDeviceMTURequestMessage", "getMtuValue failed! ",
             shapeA(&ParamManager::getMtuValue)},
            {"setDDNSParam", "ParlexSetDDNSRequestMessage", "setDDNSParam failed! ",
             shapeB(&ParamManager::setDDNSParam)},
            {"testDDNSParam", "ParlexTestDDNSRequestMessage", "testDDNSParam failed! ",
             shapeA(&ParamManager::testDDNSParam)},
            {"setTemperatureParam", "ParlexSetThermalBaseParamRequestMessage",
             "setTemperatureParam failed! ", shapeA(&ParamManager::setTemperatureParam)},
            {"setThermalAreaInfo", "ParlexSetThermalAreaInfoRequestMessage",
             "setThermalAreaInfo failed! ", shapeA(&ParamManager::setThermalAreaInfo)},
            {"setThermalBadPoint", "ParlexSetThermalBadPointRequestMessage",
             "setThermalBadPoint failed! ", shapeA(&ParamManager::setThermalBadPoint)},
            {"resetThermalBadPoint", "ParlexResetThermalBadPointRequestMessage",
             "resetThermalBadPoint failed! ", shapeA(&ParamManager::resetThermalBadPoint)},
            {"getRecordStrategy", "ParlexGetRecordPolicyRequestMessage",
             "getRecordStrategy failed! ", shapeA(&ParamManager::getRecordStrategy)},
            {"setRecordStrategy", "ParlexSetRecordPolicyRequestMessage",
             "setRecordStrategy failed! ", shapeA(&ParamManager::setRecordStrategy)},
            {"getDiskList", "ParlexGetDiskParamRequestMessage", "getDiskList failed! ",
             shapeA(&ParamManager::getDiskList)},
            {"setDiskParam", "ParlexSetDiskParamRequestMessage", "setDiskParam failed! ",
             shapeA(&ParamManager::setDiskParam)},
            {"getDiskReportList", "ParlexGetDiskReportRequestMessage", "getDiskReportList failed! ",
             shapeA(&ParamManager::getDiskReportList)},
            {"formatDisk", "ParlexFormatDiskRequestMessage", "formatDisk failed! ",
             shapeA(&ParamManager::formatDisk)},
            {"installDisk", "ParlexInstallDiskRequestMessage", "installDisk failed! ",
             shapeA(&ParamManager::installDisk)},
            {"uninstallDisk", "ParlexUninstallDiskRequestMessage", "uninstallDisk failed! ",
             shapeA(&ParamManager::uninstallDisk)},
    };
    return ops;
}

// A global because Qt takes the message handler as a plain function pointer, which cannot carry
// state of its own.
QStringList g_messages;
// What installFilter returned when debugOnForDefault went in. It is both called from there and put
// back afterwards.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// The test environment turns debug output off; the failure lines are debug lines.
void debugOnForDefault(QLoggingCategory *category)
{
    // The earlier filter runs first, so other categories keep their settings. The other way round
    // it could switch the default category's debug output off again.
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// While this is installed the messages are only collected, not printed.
void captureMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages << text;
}

// Takes the 1003 replies posted to it.
class DevParamReplyCatcher : public QObject
{
public:
    // Qt deletes a posted event once it is delivered, so what the tests need is moved or copied
    // out of it here. The reply then owns its response.
    struct Reply
    {
        int code;
        int handle;
        std::string responseClass;
        std::unique_ptr<ParlexMessage> response;
    };
    std::vector<Reply> replies;

    // Recognises the reply by its C++ class and not by the event's type number. Other events go on
    // to QObject, which still has to handle them.
    bool event(QEvent *e) override
    {
        if (auto *r = dynamic_cast<ZRPAsyncMessageRecvEvent *>(e)) {
            // Braces make the order certain: the members are initialised from left to right, so
            // the class name is read before takeResponse() takes the response out of the event.
            // With no response the name stays empty.
            Reply reply {r->getResultCode(), r->getRequestHandle(),
                         r->getResponse() ? r->getResponse()->getClassName() : std::string(),
                         r->takeResponse()};
            replies.push_back(std::move(reply));
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

// The slots share one platformd and one login. Faults, the message handler and the attendance hook
// are global to the run, so cleanup() resets them and a slot that stops at a failed check does not
// disturb the next.
class TestDeviceParamManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    // A copy, as channelOfType returns one, so it does not depend on the client's cache staying as
    // it is.
    ParlexChannel m_camera; // an IPC's channel (has audio)
    ParlexChannel m_thermal; // a thermal camera's channel (no audio)

    // Gives the first channel whose device is cached and has this type. If there is none the
    // result is a default channel, not an error, and the caller has to look at its id.
    ParlexChannel channelOfType(int deviceType)
    {
        ZrpClient *client = ZrpClient::instance();
        for (const ParlexChannel &c : client->getChannelMap()) {
            const ParlexDevice *d = client->getDevicesById(c.get_device_id());
            if (d && d->get_device_type_id() == deviceType)
                return c;
        }
        return ParlexChannel();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        m_camera = channelOfType(1);
        m_thermal = channelOfType(13);
        // This is where a failed lookup comes to light; the later slots use both channels without
        // checking them again.
        QVERIFY(m_camera.get_id() > 0);
        QVERIFY(m_thermal.get_id() > 0);
    }

    // Qt Test calls this after each test function, and after each row of one with data, also when
    // a check has failed. A null message handler brings Qt's own back.
    void cleanup()
    {
        m_pd.clearFaults();
        qInstallMessageHandler(nullptr);
        ZRPClientDeviceParamManager::setAttendanceStrategyQuery(nullptr);
    }

    void syncOperationFailure_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < syncOperations().size(); ++i)
            QTest::newRow(syncOperations()[i].name) << int(i);
        // Keeps the table from losing rows unnoticed. An operation added to the table needs this
        // number raised as well.
        QCOMPARE(int(syncOperations().size()), 38);
    }

    // The fault rule names the request class: only that class fails, so a false with the
    // injected code shows which class went out. The code stays the last result code and the
    // log line is the operation's own text followed by the code's text.
    void syncOperationFailure()
    {
        QFETCH(int, index);
        const SyncOperation &op = syncOperations()[size_t(index)];
        ParamManager *m = ParamManager::instance();
        const int code = -6161;
        // Names one class only. If the operation sent another, the injected code would not come
        // back and the comparison with -6161 below would fail.
        QVERIFY(m_pd.fault(QString::fromLatin1(op.requestClass), code, 0, false, 1));
        // Installing a filter runs it over the categories that already exist, so the default
        // category has its debug output on before the operation is called.
        g_previousFilter = QLoggingCategory::installFilter(debugOnForDefault);
        // Drops the messages of the previous row, which could otherwise satisfy the search below.
        g_messages.clear();
        qInstallMessageHandler(captureMessages);
        const bool ok = op.call(m);
        // Handler and filter are put back before the first check, because a failing QVERIFY leaves
        // the function at once.
        qInstallMessageHandler(nullptr);
        QLoggingCategory::installFilter(g_previousFilter);
        QVERIFY(!ok);
        QCOMPARE(m->getLastErrorCode(), code);
        // For the row getMtuValue this is "getMtuValue failed! " followed by the translator's text
        // for -6161, with nothing in between.
        const QString expected = QString::fromLatin1(op.failText) +
                ZRPErrorCodeTranslator::instance()->translate(code);
        // Looks for the line among the messages, since the call may log others too. On failure the
        // captured lines are printed, separated by bars.
        QVERIFY2(g_messages.contains(expected), qPrintable(g_messages.join(QLatin1Char('|'))));
    }

    void syncOperationSuccessClearsTheCode()
    {
        ParamManager *m = ParamManager::instance();
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetDeviceMTURequestMessage"), -6161, 0, false, 1));
        ParlexGetDeviceMTURequestMessage req;
        ParlexGetDeviceMTUResponseMessage resp;
        // The failure comes first on purpose: it leaves -6161 as the last code. Without it the 0
        // at the end could simply be the value the manager started with.
        QVERIFY(!m->getMtuValue(req, resp));
        ParlexGetVideoEncodeParamRequestMessage encode;
        encode.setCmd("get_video_encode_param");
        encode.setChannelUID(m_camera.get_channel_uid());
        ParlexGetVideoEncodeParamResponseMessage streams;
        // A different operation from the one that failed, so the code is shown to be kept for the
        // manager as a whole and not for each operation.
        QVERIFY(m->getVideoEncodeParam(encode, streams));
        QCOMPARE(m->getLastErrorCode(), 0);
    }

    void videoEncodeParameters_data()
    {
        QTest::addColumn<bool>("thermal");
        QTest::addColumn<int>("audioCodec");
        QTest::newRow("camera with audio") << false << 102;
        // The thermal camera's channel has no audio and reports audio codec 0 on its streams,
        // where the other camera reports 102.
        QTest::newRow("thermal camera") << true << 0;
    }

    // The three streams as the media server sends them: H.264, 1280x720, 640x360, 352x288,
    // 25 frames a second.
    void videoEncodeParameters()
    {
        QFETCH(bool, thermal);
        QFETCH(int, audioCodec);
        const ParlexChannel &channel = thermal ? m_thermal : m_camera;
        ParlexGetVideoEncodeParamRequestMessage req;
        req.setCmd("get_video_encode_param");
        req.setChannelUID(channel.get_channel_uid());
        ParlexGetVideoEncodeParamResponseMessage resp;
        QVERIFY(ParamManager::instance()->getVideoEncodeParam(req, resp));
        // The sizes below are the platform's initial ones. They hold because no slot in this class
        // stores encoding values: the one setVideoEncodeParam call is made to fail.
        QCOMPARE(int(resp.channels.size()), 3);
        const int sizes[3][2] = {{1280, 720}, {640, 360}, {352, 288}};
        for (int i = 0; i < 3; ++i) {
            const ParlexVideoEncodeChannel &s = resp.channels[size_t(i)];
            // Stream ids count from 1 and the list from 0, so entry 0 is stream 1 with 1280x720
            // and entry 2 is stream 3 with 352x288.
            QCOMPARE(s.get_stream_id(), i + 1);
            QCOMPARE(s.get_video_codec(), 1);
            QCOMPARE(s.get_width(), sizes[i][0]);
            QCOMPARE(s.get_height(), sizes[i][1]);
            // The rate is unsigned and QCOMPARE wants both sides of one type, hence the cast.
            QCOMPARE(int(s.get_frame_rate()), 25);
            QCOMPARE(s.getChannelUID(), channel.get_channel_uid());
            QCOMPARE(s.get_audio_codec(), audioCodec);
        }
    }

    void audioAbilityAsync_data()
    {
        QTest::addColumn<bool>("thermal");
        QTest::addColumn<bool>("ability");
        QTest::newRow("camera with audio") << false << true;
        QTest::newRow("thermal camera") << true << false;
    }

    // As the video window asks: asynchronously, the reply posted to the window.
    void audioAbilityAsync()
    {
        QFETCH(bool, thermal);
        QFETCH(bool, ability);
        const ParlexChannel &channel = thermal ? m_thermal : m_camera;
        ParlexGetAudioEncodeAbilityRequestMessage req;
        req.setChannelUID(channel.get_channel_uid());
        DevParamReplyCatcher catcher;
        // The returned handle is the only link between this request and its reply, so it is kept
        // for the comparison below. Zero would mean that nothing was sent.
        const long handle = ParamManager::instance()->sendAsyncMessage(req, &catcher, 0);
        QVERIFY(handle != 0);
        // The reply is a posted event and arrives only when events are processed, which this macro
        // does while it waits. A plain comparison here would find the list empty.
        QTRY_COMPARE(catcher.replies.size(), size_t(1));
        const DevParamReplyCatcher::Reply &r = catcher.replies.front();
        QCOMPARE(r.code, 0);
        QCOMPARE(long(r.handle), handle);
        // The response is held by its base class. The cast gives null for any other response
        // class, so the next line checks the type too.
        auto *resp = dynamic_cast<ParlexGetAudioEncodeAbilityResponseMessage *>(r.response.get());
        QVERIFY(resp);
        QCOMPARE(bool(resp->ability_value), ability);
        // The codec list must agree with the flag: empty without the ability, at least one entry
        // with it.
        QCOMPARE(resp->audio_codec_list.empty(), !ability);
    }

    void videoEncodeAsyncAndUnknownChannel()
    {
        DevParamReplyCatcher catcher;
        ParlexGetVideoEncodeParamRequestMessage req;
        req.setCmd("get_video_encode_param");
        req.setChannelUID(m_camera.get_channel_uid());
        QVERIFY(ParamManager::instance()->getVideoEncodeParamAsync(req, &catcher) != 0);
        ParlexGetVideoEncodeParamRequestMessage unknown;
        unknown.setChannelUID("NOSUCHDEVICE_001");
        // An unknown channel is no reason for sending to fail. The call still gives a handle and
        // the refusal arrives as the code of the reply.
        QVERIFY(ParamManager::instance()->getVideoEncodeParamAsync(unknown, &catcher) != 0);
        QTRY_COMPARE(catcher.replies.size(), size_t(2));
        // The two replies may come in either order. Sorting by falling code puts the success, 0,
        // first and the negative error code second, so the checks below can use fixed places.
        std::sort(catcher.replies.begin(), catcher.replies.end(),
                  [](const auto &a, const auto &b) { return a.code > b.code; });
        QCOMPARE(catcher.replies[0].code, 0);
        QCOMPARE(catcher.replies[0].responseClass,
                 std::string("ParlexGetVideoEncodeParamResponseMessage"));
        QCOMPARE(catcher.replies[1].code, int(ZRP_ERR_NO_DATA));
    }

    // ---- PTZ ----

    void ptzControlParameters_data()
    {
        QTest::addColumn<QList<int>>("params");
        QTest::addColumn<QList<int>>("sent");
        // A control request always carries three parameters: missing ones are filled with 0, and
        // the last row shows that a fourth and fifth are dropped.
        QTest::newRow("none: three zeros") << QList<int>() << QList<int> {0, 0, 0};
        QTest::newRow("two: third at its default") << QList<int> {7, 8} << QList<int> {7, 8, 0};
        QTest::newRow("five: the first three")
                << QList<int> {1, 2, 3, 4, 5} << QList<int> {1, 2, 3};
    }

    void ptzControlParameters()
    {
        QFETCH(QList<int>, params);
        QFETCH(QList<int>, sent);
        KtPTZCtrlManager holder;
        holder.setChannelUid(QStringLiteral("KT0000000001_001"));
        holder.setDeviceId(1);
        holder.setAction(21);
        holder.setSpeed(5);
        holder.setIndex(3);
        holder.setParams(params.toVector());
        // Only built, not sent, so the channel and device in the holder need not exist on the
        // platform.
        const ParlexPTZCtrlRequestMessage req = ParamManager::buildPTZControl(holder);
        QCOMPARE(QList<int>({req.params[0], req.params[1], req.params[2]}), sent);
        QCOMPARE(req.getCmd(), std::string("ptz_ctrl"));
        QCOMPARE(req.getCMUID(), std::string("-99999"));
        QCOMPARE(req.getChannelUID(), holder.getChannelUid().toStdString());
        QCOMPARE(req.action, 21);
        QCOMPARE(req.speed, 5);
        QCOMPARE(req.index, 3);
        QCOMPARE(req.device_id, 1);
        // These three do not come from the holder: the builder sets them to the same values in
        // every row.
        QCOMPARE(QList<int>({req.constant3, req.constant5, req.constant6}), QList<int>({1, 0, 1}));
    }

    // The queries and the control carry the CMU id "-99999" (the platform finds the channel's
    // server), never the main server's; the edits leave it unset.
    void ptzRequestsOfAHolder()
    {
        ZrpClient::instance(); // the main server's CMU id is known after login
        QString cmu;
        ZrpClient::instance()->getCMUID(cmu);
        // Guards the checks below. If the main server's own id were "-99999", they could not tell
        // which of the two a request carries.
        QVERIFY(cmu != QLatin1String("-99999"));
        KtPTZCtrlManager holder;
        holder.setChannelUid(QString::fromStdString(m_camera.get_channel_uid()));
        holder.setDeviceId(m_camera.get_device_id());
        // The index 4, the flag 9 and the tour id 2 differ from one another, so a builder that
        // mixed up these fields would be caught.
        holder.setIndex(4);
        holder.setPresetName(QStringLiteral("Gate"));
        holder.setPresetFlag(9);
        holder.setTourId(2);
        holder.setTourName(QStringLiteral("Round"));
        ST_TourPoint p;
        p.preset_number = 4;
        // The same point twice: a tour may come back to a point, and the count of 2 further down
        // shows that duplicates are kept.
        holder.setTourPoints({p, p});
        ST_TourParam t;
        t.cruise_id = 2;
        holder.setTourParams({t});

        const auto ability = ParamManager::buildPTZAbility(holder);
        const auto presets = ParamManager::buildPTZPreset(holder);
        const auto tours = ParamManager::buildPTZTour(holder);
        // The three requests are of different classes, and a braced list needs a single element
        // type, hence the casts to their common base.
        for (const ParlexDeviceParamRequestMessage *r :
             {static_cast<const ParlexDeviceParamRequestMessage *>(&ability),
              static_cast<const ParlexDeviceParamRequestMessage *>(&presets),
              static_cast<const ParlexDeviceParamRequestMessage *>(&tours)}) {
            QCOMPARE(r->getCMUID(), std::string("-99999"));
            QCOMPARE(r->getChannelUID(), holder.getChannelUid().toStdString());
            QCOMPARE(r->device_id, holder.getDeviceId());
        }
        QCOMPARE(ability.getCmd(), std::string("get_ptz_capability"));
        QCOMPARE(presets.getCmd(), std::string("get_ptz_preset"));
        QCOMPARE(tours.getCmd(), std::string("get_ptz_tour"));

        const auto addPreset = ParamManager::buildAddPTZPreset(holder);
        QCOMPARE(addPreset.getCmd(), std::string("add_ptz_preset"));
        QCOMPARE(addPreset.index, 4);
        QCOMPARE(addPreset.preset_name, std::string("Gate"));
        QCOMPARE(addPreset.preset_flag, 9);
        QCOMPARE(addPreset.constant_0, 0);
        // Empty here, unlike the queries above, which have "-99999" filled in.
        QVERIFY(addPreset.getCMUID().empty());
        const auto delPreset = ParamManager::buildDeletePTZPreset(holder);
        QCOMPARE(delPreset.getCmd(), std::string("del_ptz_preset"));
        QCOMPARE(delPreset.index, 4);
        QCOMPARE(delPreset.constant_1, 1);
        const auto addTour = ParamManager::buildAddPTZTour(holder);
        QCOMPARE(addTour.getCmd(), std::string("add_ptz_tour"));
        QCOMPARE(addTour.tour_name, std::string("Round"));
        QCOMPARE(int(addTour.tour_point_list.size()), 2);
        QCOMPARE(addTour.tour_id, 2);
        QCOMPARE(addTour.constant_1, 1);
        const auto delTour = ParamManager::buildDeletePTZTour(holder);
        QCOMPARE(delTour.getCmd(), std::string("del_ptz_tour"));
        // The deletion takes its list from the tour parameters, one entry here, and not from the
        // two tour points.
        QCOMPARE(int(delTour.tour_list.size()), 1);
        QCOMPARE(delTour.constant_1, 1);

        // Sent for real: the control and the ability query are answered to the receiver.
        DevParamReplyCatcher catcher;
        // Has to be set before anything is sent, as the replies are posted to this object. The
        // builders above did without it.
        holder.setReceiver(&catcher);
        holder.setAction(21);
        const long control = ParamManager::instance()->ptzControl(&holder);
        const long ability2 = ParamManager::instance()->getPTZAbility(&holder);
        // The holder notes a handle when the request is sent. No events have been processed here
        // yet, so neither reply can have been taken in the meantime.
        QVERIFY(holder.hasPendingReply(control));
        QVERIFY(holder.hasPendingReply(ability2));
        QTRY_COMPARE(catcher.replies.size(), size_t(2));
        // The camera is no speed dome: its abilities say so, a control is refused.
        for (const auto &r : catcher.replies) {
            // Each reply must carry a handle the holder is still waiting for.
            QVERIFY(holder.takePendingReply(r.handle));
            // The replies may arrive in either order, so the handle and not the position tells the
            // query from the control.
            if (r.handle == ability2)
                QCOMPARE(r.code, 0);
            else
                QCOMPARE(r.code, int(ZRP_ERR_INVALID_PARAM));
        }
    }

    // ---- attendance ----

    void filterAttendanceDevicesEmptyListAsksNothing()
    {
        int asked = 0;
        // The hook answers true, so the false below cannot come from a failed query: it is the
        // filter's own answer to an empty list. The counter is captured by reference, which holds
        // because cleanup() removes the hook before the next slot.
        ParamManager::setAttendanceStrategyQuery([&asked](auto &, auto &) {
            ++asked;
            return true;
        });
        std::vector<ParlexDevice> none;
        QVERIFY(!ParamManager::instance()->filterAttendanceDevices(none));
        QCOMPARE(asked, 0);
    }

    void filterAttendanceDevices()
    {
        ZrpClient *client = ZrpClient::instance();
        // Five devices of the cache; the attendance points are on the 2nd and the 4th.
        std::vector<ParlexDevice> devices(client->getDevices().begin(),
                                          client->getDevices().begin() + 5);
        std::vector<ParlexChannel> second, fourth;
        client->getChannelsOfDevice(devices[1].get_id(), second);
        client->getChannelsOfDevice(devices[3].get_id(), fourth);
        // The first channel of each device is used below, so neither list may be empty.
        QVERIFY(!second.empty() && !fourth.empty());
        CuZRPClientManager writer;
        for (const ParlexChannel *c : {&second.front(), &fourth.front()}) {
            ParlexAddAttendanceMapDeviceStrategyRequestMessage add;
            ST_MSGAttendanceMapDeviceStrategy point;
            // A point names a channel, while the filter works on devices. It therefore has to find
            // the device behind each channel.
            point.dev_chn_uid = c->get_channel_uid();
            point.enable_state = 2;
            add.setAttendanceMapDeviceStrategy(point);
            ParlexAddAttendanceMapDeviceStrategyResponseMessage added;
            QVERIFY(writer.sendsyncMessage(add, added));
        }

        // Asked through the default (the base's send): the order of the rest is kept.
        std::vector<ParlexDevice> kept = devices;
        QVERIFY(ParamManager::instance()->filterAttendanceDevices(kept));
        QCOMPARE(int(kept.size()), 2);
        // Of the places 0 to 4 only 1 and 3 have points, and they must come out in that order.
        QCOMPARE(kept[0].get_id(), devices[1].get_id());
        QCOMPARE(kept[1].get_id(), devices[3].get_id());

        // None of them has a point: emptied, true.
        std::vector<ParlexDevice> others {devices[0], devices[2], devices[4]};
        // True says that the query worked, not that something is left. A caller has to look at the
        // list to learn that no device qualifies.
        QVERIFY(ParamManager::instance()->filterAttendanceDevices(others));
        QVERIFY(others.empty());

        // A failed query leaves the list as it was.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetAttendanceMapDeviceStrategyRequestMessage"),
                           -6161, 0, false, 1));
        std::vector<ParlexDevice> unchanged = devices;
        // False together with an untouched list sets a failed query apart from the case above,
        // where the list is emptied and the answer is true.
        QVERIFY(!ParamManager::instance()->filterAttendanceDevices(unchanged));
        QCOMPARE(unchanged.size(), devices.size());
    }

    // The attendance manager, once it exists, answers instead of the default; a point on a
    // channel the cache does not know keeps nothing.
    void filterAttendanceDevicesThroughTheHook()
    {
        ParamManager::setAttendanceStrategyQuery([](auto &request, auto &response) {
            // Answers only if the filter asks for the logged-in user. With any other id the query
            // fails, and the check for true below fails with it.
            if (request.user_id != int(ZrpClient::instance()->getUserId()))
                return false;
            ST_MSGAttendanceMapDeviceStrategy point;
            point.dev_chn_uid = "NOSUCHDEVICE_001";
            response.points.push_back(point);
            return true;
        });
        std::vector<ParlexDevice> devices(ZrpClient::instance()->getDevices().begin(),
                                          ZrpClient::instance()->getDevices().begin() + 3);
        QVERIFY(ParamManager::instance()->filterAttendanceDevices(devices));
        // The previous slot left a real point on the second device of the cache, which is among
        // these three. An empty result thus also shows that the hook was asked and not the
        // platform.
        QVERIFY(devices.empty());
    }
};

QTEST_MAIN(TestDeviceParamManager)
#include "tst_deviceparammanager.moc"
