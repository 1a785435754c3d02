// Streams end to end: platformd's media server, the SDK's stream calls and the player library.
#include "platform/mediasynth/MediaSynthPlayout.h"
#include "platform/playerapi/RivoPlayerLoader.h"
#include "platform/playerapi/RivoPlayerSDK.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpStreamSdk.h"
#include "platform/zrp/ZrpStreamWire.h"

#include "tests/common/PlatformdFixture.h"
#include "tests/common/RawLink.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexCore.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpConnection.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {
// The channel most tests open. newTicket() and playbackOpen() both default to it, so that a ticket
// and the open that spends it name the same channel.
const char kChannel[] = "KT0000000001_001";

// Now on the scale of the streams' time stamps: local date and time fields read as UTC.
qint64 mediaWallClockUs()
{
    // offsetFromUtc() is in seconds, so it is scaled to milliseconds before the sum is scaled to
    // microseconds. Two hours east of UTC adds 7200 * 1000 ms. The result has millisecond steps
    // only, which is ample for checks with a second or more of slack.
    const QDateTime now = QDateTime::currentDateTime();
    return (now.toMSecsSinceEpoch() + qint64(now.offsetFromUtc()) * 1000) * 1000;
}

// What a stream delivered, filled on the SDK's stream thread.
struct StreamLog
{
    // Guards the vectors, which the stream thread appends to while the test thread polls. The
    // port, the input function and mainThread are not guarded: they have to be set before the
    // stream opens.
    QMutex mutex;
    QVector<ST_SDKAVFrameInfo> frames; // pData cleared
    QVector<int> events; // negative sequence numbers
    QVector<int> linkEvents; // 4 / 5
    // Runs parallel to events: the entry at an index is the clock's reading as that event came.
    QVector<qint64> eventAfterMs;
    QVector<qint64> frameAfterMs;
    QVector<qint64> frameWallUs; // the wall clock as each frame came
    // playbackOpen() starts it just before the open. speedTwoHalvesTheWallTime takes the
    // difference of two readings, so the starting moment drops out.
    QElapsedTimer clock;
    // Atomic because the callback sets it without taking the mutex.
    std::atomic<bool> wrongThread {false};
    Qt::HANDLE mainThread = nullptr;
    // Frames are fed to the player only when both this and input are set; a log that leaves them
    // alone just records.
    int32_t port = 0; // player port fed with the frames (0: none)
    RivoFn_Player_InputAVFrame input = nullptr;

    // Takes the mutex itself, and QMutex is not recursive: calling this, or the other counters
    // below, while holding a lock on the same log would deadlock. The tests therefore poll first
    // and lock the log only for their final checks.
    int frameCount()
    {
        QMutexLocker l(&mutex);
        return frames.size();
    }
    int eventCount()
    {
        QMutexLocker l(&mutex);
        return events.size();
    }
    // The first frame's time stamp (0: none yet), read while the stream thread may append.
    qint64 firstTimeStamp()
    {
        QMutexLocker l(&mutex);
        return frames.isEmpty() ? 0 : frames.first().nTimeStamp;
    }
    int linkEventCount()
    {
        QMutexLocker l(&mutex);
        return linkEvents.size();
    }
};

// Receives everything the stream delivers and tells the two kinds apart by the sign of nSequence:
// negative numbers are events, the rest are frames. A frame goes to the player before it is
// logged, so any frame that frameCount() reports has already been put in.
int streamFrameCallback(long, ST_SDKAVFrameInfo *frame, void *user)
{
    auto *log = static_cast<StreamLog *>(user);
    // Noted rather than checked here, because a QtTest macro failing in a callback would only
    // return from the callback. The tests read the flag once the stream is closed.
    if (QThread::currentThreadId() == log->mainThread)
        log->wrongThread = true;
    // Events return before the player's part, so an end marker is neither decoded nor counted as a
    // frame. That is what lets the tests compare exact frame counts.
    if (frame->nSequence < 0) {
        QMutexLocker lock(&log->mutex);
        log->events.append(frame->nSequence);
        log->eventAfterMs.append(log->clock.elapsed());
        return 0;
    }
    // Zero-initialised, so fields not copied below reach the player as 0. The call is made without
    // the mutex: a slow player then never keeps the test thread waiting in frameCount().
    if (log->port && log->input) {
        ST_AVFrameData data {};
        data.nFrameKind = frame->nFrameKind;
        data.nCodecType = frame->nCodecType;
        data.nSequence = frame->nSequence;
        data.nFrameType = frame->nFrameType;
        data.nTimeStamp = frame->nTimeStamp;
        data.pData = frame->pData;
        data.nDataLen = frame->nDataLen;
        data.nFrameRate = frame->nFrameRate;
        data.nWord56 = 1;
        data.nWidth = frame->nWidth;
        data.nHeight = frame->nHeight;
        // The comparison gives 1 for frame kind 1, the kind the H.264 frames carry, and 0 for any
        // other, such as the kind 2 that talkBackOnLiveStream uses for audio.
        data.nVideoFlag = frame->nFrameKind == 1;
        log->input(log->port, &data);
    }
    ST_SDKAVFrameInfo copy = *frame;
    // The log outlives this call and does not own the payload, so the pointer is dropped. Checks
    // made later can use the header fields only.
    copy.pData = nullptr;
    QMutexLocker lock(&log->mutex);
    // All three appends happen under one lock, so the same index means the same frame in each
    // vector. The live test relies on this when it sets frameWallUs[i] against the time stamp of
    // frames[i].
    log->frames.append(copy);
    log->frameAfterMs.append(log->clock.elapsed());
    log->frameWallUs.append(mediaWallClockUs());
    return 0;
}

// The state of the link comes through here, apart from the stream's own events, which arrive as
// frames with negative numbers. A clean run therefore has to leave both events and linkEvents
// empty.
int streamEventCallback(long, ZRPSocketEventType event, void *user)
{
    auto *log = static_cast<StreamLog *>(user);
    QMutexLocker lock(&log->mutex);
    log->linkEvents.append(int(event));
    return 0;
}

// A global count, as the player's callback is registered without a user pointer. It is atomic so
// that the decoding thread and the polling test can share it, and it has to be reset before a
// stream whose frames are to be counted.
std::atomic<int> g_decoded {0};
void streamDecodeCallback(int32_t, int32_t, int32_t, const ST_DecodedFrameInfo *, void *)
{
    ++g_decoded;
}
} // namespace

// One platformd serves all the tests. initTestCase() starts it, logs in through the SDK and opens
// a second connection, central, on which newTicket() fetches the credentials for each stream.
// QtTest runs the slots in the order of their declaration, with cleanupTestCase() after them all
// wherever it stands, so lostServerGivesLinkEvent, which stops the server, must remain the last
// test.
class TestMediaStream : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture platformd;
    // The SDK's login handle; 0 until ZRP_Login succeeds, which cleanupTestCase() uses to decide
    // whether there is anything to log out.
    long login = 0;
    std::string mediaHost, mediaUser, mediaPassword;
    int mediaPort = 0;
    // The admin's own connection beside the SDK's login, used for the media server lookups.
    // newTicket() fails while it is null.
    std::shared_ptr<ZrpConnection> central;
    // The start of the ranges whose frames the playback tests examine, so expected time stamps can
    // be written as exact offsets from it. The 64-bit constant matters: the product is 1.765e15,
    // far beyond a 32-bit int.
    const qint64 rangeStart = Q_INT64_C(1765000000) * 1000000; // 2025-12-06 05:46:40 UTC

    // A stream ticket opens its channel once: each stream asks the lookup for a new one.
    bool newTicket(const char *channel = kChannel)
    {
        // Replaces the user and password only; the host and port found by initTestCase() stay. If
        // it fails, the members still hold the previous ticket, so callers must check the result.
        // The lookup names stream 2, yet the ticket also opens stream 3 of the channel, as the
        // talk test does.
        ZrpFrame reply;
        if (!central ||
            central->request(QStringLiteral("ParlexGetMediaServerRequestMessage"),
                             {{QStringLiteral("channel_uid"), QString::fromLatin1(channel)},
                              {QStringLiteral("stream_id_field"), 2}},
                             reply) != 0)
            return false;
        QJsonObject envelope;
        if (!reply.json(envelope))
            return false;
        const QJsonObject media = envelope.value(QStringLiteral("body")).toObject();
        mediaUser = media.value(QStringLiteral("user_name")).toString().toStdString();
        mediaPassword = media.value(QStringLiteral("password")).toString().toStdString();
        return true;
    }

    // Opens a recording of kChannel with a fresh ticket and gives back the SDK's code, or -1 when
    // no ticket was had. Record type 0 plays and ends with ZRP_STREAM_PLAYBACK_END; type 1
    // downloads and ends with ZRP_STREAM_DOWNLOAD_END.
    int playbackOpen(StreamLog &log, qint64 start, qint64 end, int recordType, long *handle,
                     qint64 from = 0)
    {
        if (!newTicket())
            return -1;
        // The clock and the thread are set before the open, since the callback may run on the
        // stream thread before ZRP_PlayBackOpen has returned here.
        log.clock.start();
        log.mainThread = QThread::currentThreadId();
        // 0 stands for no position and is passed as an empty text: the stream then begins at
        // start. With from at rangeStart plus 30 s, the first frame carries exactly that time.
        const std::string fromText =
                from ? ZrpStreamWire::formatTime(from).toStdString() : std::string();
        return ZRP_PlayBackOpen(mediaHost, mediaPort, mediaUser, mediaPassword, kChannel, 2,
                                recordType, &streamFrameCallback, &streamEventCallback,
                                ZrpStreamWire::formatTime(start).toStdString(),
                                ZrpStreamWire::formatTime(end).toStdString(), fromText, &log,
                                handle, 77);
    }

    // The ticket is fetched for the very channel that is opened, since it is good for no other. A
    // result of -1 means the lookup failed and the SDK was never called.
    int liveOpen(StreamLog &log, const char *channel, int streamId, long *handle)
    {
        log.mainThread = QThread::currentThreadId();
        if (!newTicket(channel))
            return -1;
        return ZRP_LiveOpen(mediaHost, mediaPort, mediaUser, mediaPassword, channel, streamId,
                            &streamFrameCallback, &streamEventCallback, &log, handle, 0);
    }

    // A playback control through the SDK; -1 when the record library has no playback request.
    static int control(long handle, int code, int speed, qint64 timeUs)
    {
        // The request is made by its name, so this file builds even when the record library lacks
        // the class. A null message casts to null, so a missing class and one that is no request
        // both end in -1. message keeps ownership until the SDK call has returned.
        std::unique_ptr<ParlexMessage> message =
                ParlexFactory::create("ParlexPlayBackRequestMessage");
        auto *request = dynamic_cast<ParlexRequestMessage *>(message.get());
        if (!request)
            return -1;
        // The request's own fields are taken as JSON, the few that matter are overwritten, and the
        // whole is parsed back. A timeUs of 0 leaves play_rec_time as the new request had it,
        // which suits the controls that need no time.
        QJsonObject fields = request->toJson();
        fields.insert(QStringLiteral("control_code"), code);
        fields.insert(QStringLiteral("speed_member"), speed);
        if (timeUs)
            fields.insert(QStringLiteral("play_rec_time"), ZrpStreamWire::formatTime(timeUs));
        if (!request->parse(fields))
            return -1;
        return ZRP_PlayBackCtrl(handle, request, nullptr);
    }

    // Asked at the start of the tests that send controls, so they are skipped instead of failing
    // on the -1 from control().
    static bool haveControls()
    {
        return ParlexFactory::create("ParlexPlayBackRequestMessage") != nullptr;
    }

private slots:
    void initTestCase()
    {
        // The ticket's challenge is read by hand, which cannot bind to its link.
        PlatformdFixture::setUnboundLoginAllowed(true);
        QVERIFY2(platformd.start(), qPrintable(platformd.errorString()));
        char uid[17] = {0};
        ZRP_GenerateUID(uid, sizeof uid);
        QCOMPARE(ZRP_SDKInit(uid, nullptr, nullptr), 0);
        long userId = 0;
        std::string cmuId;
        QCOMPARE(ZRP_Login(platformd.host(), platformd.centralPort(), platformd.adminUser(),
                           platformd.adminPassword(), &login, &userId, &cmuId),
                 0);

        // The media server lookup of a channel gives address, port and a stream ticket.
        ZrpConnection::LoginResult result;
        // The SDK's login gives only a handle, while the lookup is sent as a raw request, so a
        // connection of its own is opened with the same admin account.
        QCOMPARE(ZrpConnection::login(
                         QString::fromStdString(platformd.host()), platformd.centralPort(),
                         QByteArray::fromStdString(platformd.adminUser()),
                         QByteArray::fromStdString(platformd.adminPassword()), central, result),
                 0);
        ZrpFrame reply;
        QCOMPARE(central->request(QStringLiteral("ParlexGetMediaServerRequestMessage"),
                                  {{QStringLiteral("channel_uid"), QString::fromLatin1(kChannel)},
                                   {QStringLiteral("stream_id_field"), 2}},
                                  reply),
                 0);
        // The result of request() and the code inside the reply are checked separately before the
        // body is trusted to hold the media server's details.
        QCOMPARE(reply.code, 0);
        QJsonObject envelope;
        QVERIFY(reply.json(envelope));
        const QJsonObject media = envelope.value(QStringLiteral("body")).toObject();
        mediaHost = media.value(QStringLiteral("media_server_address")).toString().toStdString();
        mediaPort = media.value(QStringLiteral("port")).toInt();
        mediaUser = media.value(QStringLiteral("user_name")).toString().toStdString();
        mediaPassword = media.value(QStringLiteral("password")).toString().toStdString();
        QCOMPARE(QString::fromStdString(mediaHost), QStringLiteral("127.0.0.1"));
        // The media server must listen on a port of its own; the central port here would mean that
        // the lookup named the wrong service.
        QVERIFY(mediaPort > 0 && mediaPort != platformd.centralPort());
        QVERIFY(!mediaUser.empty() && mediaPassword.size() >= 16);

        QCOMPARE(central->request(QStringLiteral("ParlexGetMediaServerRequestMessage"),
                                  {{QStringLiteral("channel_uid"), QStringLiteral("NOPE_001")}},
                                  reply),
                 int(ZRP_STREAM_NO_CHANNEL));
    }

    void streamTicketKeysAreLightUserKeysAreNot()
    {
        // A ticket's password is a random one-time secret: its keys take the smallest count
        // the client accepts (a grid of 64 windows asks for 64 at once), they are kept in
        // memory only, and the stream still opens with it; people's passwords keep the full
        // count.
        QVERIFY(newTicket());
        // The handshake below is broken off after the challenge, which does not spend the ticket:
        // the ZRP_LiveOpen at the end of this test still logs in with it.
        const QString ticketUser = QString::fromStdString(mediaUser);
        {
            // The count the media server's challenge names for the ticket.
            QSslSocket s;
            QVERIFY(raw_link::connectTls(s, mediaPort));
            // The server speaks first. Its opening frame has to be read off, or it would be taken
            // for the answer to the message sent next.
            QCOMPARE(raw_link::readFrame(s).kind, 0x01);
            s.write(raw_link::frameBytes(
                    0x02, 1,
                    raw_link::jsonBytes(
                            {{QStringLiteral("scram"),
                              QString::fromLatin1(ZrpAuth::unboundGs2Header() +
                                                  ZrpAuth::clientFirstBare(ticketUser.toUtf8(),
                                                                           ZrpAuth::nonce()))}})));
            const raw_link::Frame challenge = raw_link::readFrame(s);
            // The challenge is SCRAM's server-first message, a list of single-letter attributes; i
            // is the iteration count the client has to use for its salted password.
            const QMap<char, QByteArray> a = ZrpAuth::parse(
                    challenge.json().value(QStringLiteral("scram")).toString().toLatin1());
            QCOMPARE(a.value('i').toInt(), ZrpAuth::LegacyIterations);
        }
        // Reads an account's iteration count straight from the server's database. -1 means no such
        // row, but also a database that did not open; the admin's lookup, which must find a real
        // count, shows that the ticket's -1 is a missing row.
        auto iterationsOf = [this](const QString &name) {
            const QString connection = QStringLiteral("tickets-%1").arg(name);
            int iterations = -1;
            {
                // The inner block destroys the query and the database object before
                // removeDatabase() runs. Qt requires that: removing a connection still in use
                // leaves its queries invalid and prints a warning.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(
                        QDir(platformd.dataDir()).filePath(QStringLiteral("platform.db")));
                // platformd is running on this same file, so the test opens it for reading only.
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
                if (db.open()) {
                    QSqlQuery q(db);
                    q.prepare(QStringLiteral("SELECT iterations FROM accounts WHERE name = ?"));
                    q.addBindValue(name);
                    if (q.exec() && q.next())
                        iterations = q.value(0).toInt();
                }
            }
            QSqlDatabase::removeDatabase(connection);
            return iterations;
        };
        QCOMPARE(iterationsOf(ticketUser), -1); // not in the store
        QVERIFY(iterationsOf(QString::fromStdString(platformd.adminUser())) >=
                ZrpAuth::MinIterations);
        StreamLog log;
        long handle = 0;
        QCOMPARE(ZRP_LiveOpen(mediaHost, mediaPort, mediaUser, mediaPassword, kChannel, 2,
                              &streamFrameCallback, &streamEventCallback, &log, &handle, 0),
                 0);
        QCOMPARE(ZRP_LiveClose(handle, true), 0);
    }

    void lookupFollowsChannelRights()
    {
        // The seeded operator's role covers the cameras of some organizations only: the
        // stream account is handed out for those and refused for the others.
        std::shared_ptr<ZrpConnection> central;
        // The local central above hides the member of that name. The operator's rights are thus
        // tested on a connection of their own, and the member stays logged in as admin for
        // newTicket().
        ZrpConnection::LoginResult result;
        QCOMPARE(ZrpConnection::login(
                         QString::fromStdString(platformd.host()), platformd.centralPort(),
                         QByteArray::fromStdString(platformd.operatorUser()),
                         QByteArray::fromStdString(platformd.operatorPassword()), central, result),
                 0);
        ZrpFrame reply;
        QCOMPARE(central->request(
                         QStringLiteral("ParlexGetMediaServerRequestMessage"),
                         {{QStringLiteral("channel_uid"), QStringLiteral("KT0000000001_001")}},
                         reply),
                 0);
        QCOMPARE(reply.code, 0);
        // The refusal has to be about rights: an unknown channel is answered with
        // ZRP_STREAM_NO_CHANNEL instead, as initTestCase() checks.
        QCOMPARE(central->request(
                         QStringLiteral("ParlexGetMediaServerRequestMessage"),
                         {{QStringLiteral("channel_uid"), QStringLiteral("KT0000000003_001")}},
                         reply),
                 int(ZRP_ERR_NO_PRIVILEGE));
        central->logout();
    }

    // By now lostServerGivesLinkEvent has normally stopped the server, so the results of the
    // logouts are not checked. The two conditions cover a setup that failed before either login
    // was made.
    void cleanupTestCase()
    {
        if (central)
            central->logout();
        if (login)
            ZRP_Logout("", login);
        platformd.stop();
    }

    void liveStreamDecodesInThePlayer()
    {
        auto openStream = RivoPlayerLoader::resolve<RivoFn_Player_OpenStream>("Player_OpenStream");
        auto closeStream = RivoPlayerLoader::resolve<RivoFn_PortOnly>("Player_CloseStream");
        auto setCallback = RivoPlayerLoader::resolve<RivoFn_Player_SetDecodeCallBack>(
                "Player_SetDecodeCallBack");
        StreamLog log;
        log.input = RivoPlayerLoader::resolve<RivoFn_Player_InputAVFrame>("Player_InputAVFrame");
        QVERIFY(openStream && closeStream && setCallback && log.input);
        QCOMPARE(openStream(&log.port, 0, 0, RIVO_OPEN_NORMAL), 0);
        // Reset, and the callback registered, before the stream opens, so that the count covers
        // every frame this port decodes and can be compared with the frames received.
        g_decoded = 0;
        setCallback(log.port, &streamDecodeCallback, nullptr);
        log.mainThread = QThread::currentThreadId();

        QVERIFY(newTicket());
        // Taken after the ticket and right before the open. Together with opened it brackets the
        // first frame's time stamp, with two seconds of slack on either side.
        const qint64 before = mediaWallClockUs();
        long handle = 0;
        QCOMPARE(ZRP_LiveOpen(mediaHost, mediaPort, mediaUser, mediaPassword, kChannel, 2,
                              &streamFrameCallback, &streamEventCallback, &log, &handle, 12),
                 0);
        // The open is answered once the channel's clip is encoded, which takes a while on a
        // busy machine; the stream's time starts in between.
        const qint64 opened = mediaWallClockUs();
        QVERIFY(handle != 0);
        QTest::qWait(2000);
        QCOMPARE(ZRP_LiveClose(handle, true), 0);
        const int received = log.frameCount();
        QTest::qWait(200);
        QCOMPARE(log.frameCount(), received); // nothing after the close
        // Decoding runs behind delivery, so the port may be closed only when as many frames have
        // been decoded as were received; closing it sooner would cut the count short.
        QTRY_COMPARE_WITH_TIMEOUT(g_decoded.load(), received, 20000);
        closeStream(log.port);

        QMutexLocker lock(&log.mutex);
        // Two seconds at 25 frames a second give about 50 frames; the limits leave room for a slow
        // start and for a wait that overruns.
        QVERIFY2(received >= 30 && received <= 60, qPrintable(QString::number(received)));
        QVERIFY(!log.wrongThread);
        QVERIFY(log.events.isEmpty() && log.linkEvents.isEmpty());
        QCOMPARE(log.frames.first().nFrameType, 1);
        QVERIFY(log.frames.first().nTimeStamp > before - 2000000 &&
                log.frames.first().nTimeStamp < opened + 2000000);
        for (int i = 0; i < log.frames.size(); ++i) {
            const ST_SDKAVFrameInfo &f = log.frames[i];
            QCOMPARE(f.nFrameKind, 1);
            QCOMPARE(f.nCodecType, int(RIVO_CODEC_H264));
            QCOMPARE(f.nWidth, 640);
            QCOMPARE(f.nHeight, 360);
            QCOMPARE(f.nFrameRate, 25);
            QCOMPARE(f.nSequence, i);
            // Type 1 is expected at frames 0, 50 and so on, one in every two seconds at this rate,
            // and nowhere else.
            QCOMPARE(f.nFrameType == 1, i % 50 == 0);
            // Each frame carries the wall clock's time as it left: within a second of the
            // clock as it came.
            QVERIFY2(qAbs(log.frameWallUs[i] - f.nTimeStamp) < 1000000,
                     qPrintable(QStringLiteral("frame %1: %2 us")
                                        .arg(i)
                                        .arg(log.frameWallUs[i] - f.nTimeStamp)));
            // Only growth is asked for, not an even 40000 us step as in playback, because live
            // stamps follow the wall clock.
            if (i > 0)
                QVERIFY(f.nTimeStamp > log.frames[i - 1].nTimeStamp);
        }
        // The handle ended with the first close, so a second one is refused as a broken connection
        // instead of succeeding again.
        QCOMPARE(ZRP_LiveClose(handle, true), int(ZRP_ERR_CONNECTION_BROKEN));
    }

    void fisheyeAndFourEyeChannelsStreamTheirLens()
    {
        // Camera 006 of the seed is a fisheye camera (device type 9), camera 008 a four-eye
        // camera (type 11). The fisheye stream drawn through a fisheye port comes out as a
        // panorama with the scene's marks where the lens puts them.
        auto openStream = RivoPlayerLoader::resolve<RivoFn_Player_OpenStream>("Player_OpenStream");
        auto closeStream = RivoPlayerLoader::resolve<RivoFn_PortOnly>("Player_CloseStream");
        auto snapshot = RivoPlayerLoader::resolve<RivoFn_Player_Snapshot>("Player_Snapshot");
        auto showMode = RivoPlayerLoader::resolve<RivoFn_PortInt>(
                "Player_SetFisheyeCeilingDesktopShowMode");
        StreamLog log;
        log.input = RivoPlayerLoader::resolve<RivoFn_Player_InputAVFrame>("Player_InputAVFrame");
        QVERIFY(openStream && closeStream && snapshot && showMode && log.input);
        // The port's kind and its show mode are both set before the stream opens, so that every
        // picture it draws is already a panorama.
        QCOMPARE(openStream(&log.port, 0, 0, RIVO_OPEN_FISHEYE), 0);
        QCOMPARE(showMode(log.port, RIVO_FISHEYE_SHOW_PANORAMA_360), 0);
        long handle = 0;
        QCOMPARE(liveOpen(log, "KT0000000006_001", 2, &handle), 0);
        QTRY_VERIFY_WITH_TIMEOUT(log.frameCount() >= 10, 10000);
        QCOMPARE(ZRP_LiveClose(handle, true), 0);
        QTemporaryDir dir;
        const QByteArray path = dir.filePath(QStringLiteral("panorama.bmp")).toUtf8();
        // A snapshot fails until a picture has been drawn, so it is tried again until it succeeds,
        // and the port is closed only afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(snapshot(log.port, path.constData(), "BMP"), 0, 10000);
        closeStream(log.port);
        const QImage image(QString::fromUtf8(path));
        QCOMPARE(image.size(), QSize(640, 124));
        // The mark 60 degrees off the lens axis, a quarter of the way round the circle.
        int brightest = 0;
        // The mark is expected around (160, 53): x = 160 is a quarter of the 640 pixel width. The
        // brightest of a 5 by 5 window is taken, so scaling or coding that shifts the mark by up
        // to two pixels does no harm.
        for (int y = 51; y <= 55; ++y)
            for (int x = 158; x <= 162; ++x)
                brightest = std::max(brightest, qGray(image.pixel(x, y)));
        QVERIFY2(brightest > 170, qPrintable(QString::number(brightest)));

        // A second log with no player port: only the picture size is of interest here, so the
        // frames are just recorded.
        StreamLog fourEye;
        QCOMPARE(liveOpen(fourEye, "KT0000000008_001", 2, &handle), 0);
        QTRY_VERIFY_WITH_TIMEOUT(fourEye.frameCount() >= 3, 10000);
        QCOMPARE(ZRP_LiveClose(handle, true), 0);
        QMutexLocker lock(&fourEye.mutex);
        // Four 4:3 sensor pictures side by side.
        QCOMPARE(fourEye.frames.first().nWidth, 640);
        // 640 / 4 = 160 pixels for each picture, and 160 by 120 is 4:3.
        QCOMPARE(fourEye.frames.first().nHeight, 120);
    }

    void playbackLocateLandsWithinOneSecond()
    {
        if (!haveControls())
            QSKIP("the record library has no playback request yet");
        StreamLog log;
        long handle = 0;
        QCOMPARE(playbackOpen(log, rangeStart, rangeStart + 600 * Q_INT64_C(1000000), 0, &handle),
                 0);
        QTRY_VERIFY(log.frameCount() >= 3);
        QCOMPARE(log.firstTimeStamp(), rangeStart);
        const qint64 target = rangeStart + 317 * Q_INT64_C(1000000);
        // Counted before the control is sent, so every frame the locate brings has this index or a
        // later one. The search below can start here without missing the landing.
        const int before = log.frameCount();
        QCOMPARE(control(handle, MediaSynthPlayout::CtrlLocate, 0, target), 0);
        QTRY_VERIFY(log.frameCount() > before + 3);
        QCOMPARE(ZRP_PlayBackClose(handle, true), 0);
        QMutexLocker lock(&log.mutex);
        int i = before;
        while (i < log.frames.size() && qAbs(log.frames[i].nTimeStamp - target) > 1000000)
            ++i;
        QVERIFY2(i < log.frames.size(), "no frame near the target after the locate");
        // Frames sent before the locate may still be on their way (many on a loaded machine);
        // they continue the old position, nothing in between.
        for (int k = before; k < i; ++k)
            QVERIFY2(log.frames[k].nTimeStamp < target - 60 * Q_INT64_C(1000000),
                     "a frame of neither the old position nor the target");
        // The landing frame must be of type 1, like the first frame of a stream, and from there on
        // the stamps step by 40000 us, one frame at 25 a second. A repeated or dropped frame after
        // the jump would break that step.
        QCOMPARE(log.frames[i].nFrameType, 1);
        for (int k = i + 1; k < log.frames.size(); ++k)
            QCOMPARE(log.frames[k].nTimeStamp - log.frames[k - 1].nTimeStamp, Q_INT64_C(40000));
    }

    void speedTwoHalvesTheWallTime()
    {
        if (!haveControls())
            QSKIP("the record library has no playback request yet");
        qint64 elapsed[2] = {0, 0};
        const int speedIndex[2] = {3, 4}; // x1, x2
        // The first stream of a recording prepares its clip, which takes seconds on a loaded
        // machine: it is fetched once whole before either play is timed.
        {
            StreamLog warm;
            long handle = 0;
            QCOMPARE(
                    playbackOpen(warm, rangeStart, rangeStart + 4 * Q_INT64_C(1000000), 1, &handle),
                    0);
            QTRY_COMPARE_WITH_TIMEOUT(warm.eventCount(), 1, 30000);
            QCOMPARE(ZRP_PlayBackClose(handle, true), 0);
        }
        for (int k = 0; k < 2; ++k) {
            StreamLog log;
            long handle = 0;
            QCOMPARE(playbackOpen(log, rangeStart, rangeStart + 4 * Q_INT64_C(1000000), 0, &handle),
                     0);
            QCOMPARE(control(handle, MediaSynthPlayout::CtrlSpeed, speedIndex[k], 0), 0);
            QTRY_COMPARE_WITH_TIMEOUT(log.eventCount(), 1, 30000);
            QCOMPARE(ZRP_PlayBackClose(handle, true), 0);
            QMutexLocker lock(&log.mutex);
            QCOMPARE(log.events.first(), int(ZRP_STREAM_PLAYBACK_END));
            // Four seconds at 25 frames a second are 100 frames, and the one at the very end of
            // the range makes 101.
            QCOMPARE(log.frames.size(), 101);
            // From the first frame: the opening is no part of the pace.
            elapsed[k] = log.eventAfterMs.first() - log.frameAfterMs.first();
        }
        // At x1 the 4 s range takes about 4000 ms and at x2 about 2000 ms, a ratio near 2. The
        // limits are wide to allow for timers on a busy machine, and qMax() prevents a division by
        // zero.
        const double ratio = double(elapsed[0]) / double(qMax<qint64>(1, elapsed[1]));
        QVERIFY2(ratio > 1.5 && ratio < 2.6,
                 qPrintable(QStringLiteral("%1 ms vs %2 ms").arg(elapsed[0]).arg(elapsed[1])));
    }

    void controlsAnswerOrRefuse()
    {
        if (!haveControls())
            QSKIP("the record library has no playback request yet");
        StreamLog log;
        long handle = 0;
        // The range is 60 s long and the last argument starts the play halfway into it, which the
        // first frame's stamp confirms.
        QCOMPARE(playbackOpen(log, rangeStart, rangeStart + 60 * Q_INT64_C(1000000), 0, &handle,
                              rangeStart + 30 * Q_INT64_C(1000000)),
                 0);
        QTRY_VERIFY(log.frameCount() >= 1);
        QCOMPARE(log.firstTimeStamp(), rangeStart + 30 * Q_INT64_C(1000000));
        QCOMPARE(control(handle, MediaSynthPlayout::CtrlPause, 0, 0), 0);
        // Frames already under way when the pause is answered get time to arrive. Counted too
        // early, they would be added to the single frame that the step must bring.
        QTest::qWait(200);
        const int paused = log.frameCount();
        QCOMPARE(control(handle, MediaSynthPlayout::CtrlStep, 0, 0), 0);
        QTRY_COMPARE(log.frameCount(), paused + 1);
        QCOMPARE(control(handle, MediaSynthPlayout::CtrlContinue, 0, 0), 0);
        QTRY_VERIFY(log.frameCount() > paused + 5);
        QCOMPARE(control(handle, MediaSynthPlayout::CtrlSpeedReverse, 10, 0), 0);
        // One second before the start of the opened range: a locate outside it is refused, and the
        // stream stays open for the controls that follow.
        QCOMPARE(control(handle, MediaSynthPlayout::CtrlLocate, 0, rangeStart - 1000000),
                 int(ZRP_STREAM_BAD_TIME));
        // Both a control code that does not exist and a speed index beyond the accepted ones give
        // the same refusal; index 10 was accepted just above for reverse play.
        QCOMPARE(control(handle, 99, 0, 0), int(ZRP_STREAM_BAD_CONTROL));
        QCOMPARE(control(handle, MediaSynthPlayout::CtrlSpeed, 14, 0), int(ZRP_STREAM_BAD_CONTROL));
        QCOMPARE(ZRP_PlayBackClose(handle, true), 0);
        QCOMPARE(control(handle, MediaSynthPlayout::CtrlPause, 0, 0),
                 int(ZRP_ERR_CONNECTION_BROKEN));
        ParlexLogoutRequestMessage wrongClass;
        // The handle is already closed, yet the answer is about the parameter and not the
        // connection: the message's class is checked first.
        QCOMPARE(ZRP_PlayBackCtrl(handle, &wrongClass, nullptr), int(ZRP_ERR_INVALID_PARAM));
    }

    void downloadEndsWithItsEvent()
    {
        StreamLog log;
        long handle = 0;
        QCOMPARE(playbackOpen(log, rangeStart, rangeStart + 3 * Q_INT64_C(1000000), 1, &handle), 0);
        QTRY_COMPARE_WITH_TIMEOUT(log.eventCount(), 1, 30000);
        QCOMPARE(ZRP_PlayBackClose(handle, true), 0);
        QMutexLocker lock(&log.mutex);
        QCOMPARE(log.events.first(), int(ZRP_STREAM_DOWNLOAD_END));
        // 3 s * 25 + 1 = 76 frames. The end of the range is included, as the last frame's stamp
        // confirms.
        QCOMPARE(log.frames.size(), 76);
        QCOMPARE(log.frames.last().nTimeStamp, rangeStart + 3 * Q_INT64_C(1000000));
    }

    void openErrors()
    {
        StreamLog log;
        long handle = 0;
        // Refused opens leave the ticket unspent.
        QVERIFY(newTicket());
        QCOMPARE(ZRP_LiveOpen(mediaHost, mediaPort, mediaUser, mediaPassword, "NOPE_001", 1,
                              &streamFrameCallback, &streamEventCallback, &log, &handle, 0),
                 int(ZRP_STREAM_NO_CHANNEL));
        // The channel exists but has no stream 7; that gives the same code as an unknown channel.
        QCOMPARE(ZRP_LiveOpen(mediaHost, mediaPort, mediaUser, mediaPassword, kChannel, 7,
                              &streamFrameCallback, &streamEventCallback, &log, &handle, 0),
                 int(ZRP_STREAM_NO_CHANNEL));
        QCOMPARE(ZRP_LiveOpen(mediaHost, mediaPort, mediaUser, "wrong", kChannel, 1,
                              &streamFrameCallback, &streamEventCallback, &log, &handle, 0),
                 int(ZRP_ERR_PASSWORD));
        // Month 13 and hour 99 make the start time unreadable, so the open is refused for its
        // time.
        QCOMPARE(ZRP_PlayBackOpen(mediaHost, mediaPort, mediaUser, mediaPassword, kChannel, 1, 0,
                                  &streamFrameCallback, &streamEventCallback, "2025-13-40 99:00:00",
                                  "2025-12-01 10:00:00", "", &log, &handle, 0),
                 int(ZRP_STREAM_BAD_TIME));
        // The times are in order here, so only record type 5, neither play nor download, can be
        // the cause of the refusal.
        QCOMPARE(ZRP_PlayBackOpen(mediaHost, mediaPort, mediaUser, mediaPassword, kChannel, 1, 5,
                                  &streamFrameCallback, &streamEventCallback, "2025-12-01 10:00:00",
                                  "2025-12-01 11:00:00", "", &log, &handle, 0),
                 int(ZRP_ERR_INVALID_PARAM));
        // A refused open must leave the caller's handle untouched and never call back, so both are
        // still as they began after all five.
        QCOMPARE(handle, 0L);
        QCOMPARE(log.frameCount(), 0);
    }

    void talkBackOnLiveStream()
    {
        StreamLog log;
        long handle = 0;
        QCOMPARE(liveOpen(log, kChannel, 3, &handle), 0);
        // Talk is opened on the handle of a running live stream, so that stream has to be open
        // first and is closed last.
        QCOMPARE(ZRP_TalkOpen(handle, RIVO_AUDIO_ENC_G711A), 0);
        // G.711 has 8000 one-byte samples a second, so 800 bytes are a tenth of a second of sound.
        // The array is declared outside the loop, as each frame only points into it.
        QByteArray packet(800, '\xD5');
        for (int i = 0; i < 5; ++i) {
            ST_SDKAVFrameInfo audio;
            audio.nFrameKind = 2;
            audio.nCodecType = RIVO_CODEC_G711A;
            audio.nSequence = i;
            audio.pData = reinterpret_cast<const uint8_t *>(packet.constData());
            audio.nDataLen = packet.size();
            QCOMPARE(ZRP_SendMediaData(handle, &audio), 0);
        }
        ST_SDKAVFrameInfo empty;
        QCOMPARE(ZRP_SendMediaData(handle, &empty), int(ZRP_ERR_INVALID_PARAM));
        // The control interface counts the packets of each talk stream and its last number.
        QJsonObject received;
        // Packets are sent without waiting for the server to count them, so the lambda asks again
        // on every try. It keeps the last talk stream that has packets in received, whose
        // lastSequence is checked afterwards: five packets numbered from 0 end at 4.
        QTRY_VERIFY([&] {
            const QJsonArray streams =
                    platformd.control({{QStringLiteral("cmd"), QStringLiteral("talkStreams")}})
                            .value(QStringLiteral("streams"))
                            .toArray();
            for (const QJsonValue &stream : streams)
                if (stream.toObject().value(QStringLiteral("packets")).toInt() > 0)
                    received = stream.toObject();
            return received.value(QStringLiteral("packets")).toInt() == 5;
        }());
        QCOMPARE(received.value(QStringLiteral("lastSequence")).toInt(), 4);
        QCOMPARE(ZRP_TalkClose(handle, false), 0);
        QTRY_VERIFY(log.frameCount() > 10); // video went on through the talk
        QCOMPARE(log.eventCount(), 0);
        QCOMPARE(ZRP_LiveClose(handle, true), 0);
    }

    void aWallOfStreamsOpensAtOnceInOrder()
    {
        // A wall of windows opens a link per stream, all at once, from one address, while the
        // server keeps only a few of an address's links that have not logged in yet: every
        // stream opens all the same, and each delivers its frames in order and none after
        // its close.
        constexpr int streams = 24;
        // All tickets are fetched beforehand on the test's thread, because newTicket() overwrites
        // the shared mediaUser and mediaPassword. The opening threads then read only their own
        // copy.
        std::vector<std::pair<std::string, std::string>> tickets;
        for (int i = 0; i < streams; ++i) {
            QVERIFY(newTicket());
            tickets.emplace_back(mediaUser, mediaPassword);
        }
        // A StreamLog holds a mutex and an atomic and cannot be moved. Keeping each behind a
        // pointer also keeps its address, which the SDK hands to the callbacks, fixed while the
        // vector grows.
        std::vector<std::unique_ptr<StreamLog>> logs;
        for (int i = 0; i < streams; ++i) {
            logs.push_back(std::make_unique<StreamLog>());
            logs.back()->mainThread = QThread::currentThreadId();
        }
        // Sized before any thread starts. Each thread writes only its own elements, so no lock is
        // needed as long as neither vector is resized while they run.
        std::vector<long> handles(streams, 0);
        std::vector<int> results(streams, -1);
        std::vector<std::thread> openers;
        for (int i = 0; i < streams; ++i)
            openers.emplace_back([&, i] {
                // i is captured by value: by reference, the thread would see the loop's later
                // values and open with another stream's ticket and log.
                results[size_t(i)] = ZRP_LiveOpen(mediaHost, mediaPort, tickets[size_t(i)].first,
                                                  tickets[size_t(i)].second, kChannel, 2,
                                                  &streamFrameCallback, &streamEventCallback,
                                                  logs[size_t(i)].get(), &handles[size_t(i)], i);
            });
        // Every thread is joined before the first check. A failing QVERIFY2 returns from the test,
        // and destroying a thread that is still joinable would end the whole program.
        for (std::thread &t : openers)
            t.join();
        for (int i = 0; i < streams; ++i)
            QVERIFY2(results[size_t(i)] == 0,
                     qPrintable(QStringLiteral("stream %1: %2").arg(i).arg(results[size_t(i)])));
        for (const auto &log : logs)
            QTRY_VERIFY_WITH_TIMEOUT(log->frameCount() > 10, 20000);
        std::vector<int> received;
        for (int i = 0; i < streams; ++i) {
            QCOMPARE(ZRP_LiveClose(handles[size_t(i)], true), 0);
            // Counted right after each close has returned. The same count 200 ms later shows that
            // no frame came after the close, even while the other streams were still being closed.
            received.push_back(logs[size_t(i)]->frameCount());
        }
        QTest::qWait(200);
        for (int i = 0; i < streams; ++i) {
            StreamLog &log = *logs[size_t(i)];
            QMutexLocker lock(&log.mutex);
            QCOMPARE(log.frames.size(), received[size_t(i)]);
            QVERIFY(log.events.isEmpty() && log.linkEvents.isEmpty() && !log.wrongThread);
            // Numbers run from 0 without a gap in every log, so a lost, repeated or swapped frame
            // shows, as does one that went to another stream's log.
            for (int k = 0; k < log.frames.size(); ++k)
                QCOMPARE(log.frames[k].nSequence, k);
        }
    }

    void lostServerGivesLinkEvent()
    {
        // Last: ends the server.
        StreamLog log;
        long handle = 0;
        QCOMPARE(liveOpen(log, kChannel, 3, &handle), 0);
        QTRY_VERIFY(log.frameCount() > 2);
        platformd.stop();
        // The loss must be reported once; it comes through the link callback and not as a frame
        // event.
        QTRY_COMPARE_WITH_TIMEOUT(log.linkEventCount(), 1, 20000);
        {
            QMutexLocker lock(&log.mutex);
            QVERIFY(log.linkEvents.first() == 4 || log.linkEvents.first() == 5);
        }
        // After the loss a new talk is refused, but the handle still exists: the caller has to
        // close it, and that close succeeds.
        QCOMPARE(ZRP_TalkOpen(handle, RIVO_AUDIO_ENC_G711A), int(ZRP_ERR_CONNECTION_BROKEN));
        QCOMPARE(ZRP_LiveClose(handle, true), 0);
    }
};

// Runs with a QCoreApplication, so no display is needed; QImage works without a GUI application.
// The include that follows brings in the moc code for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMediaStream)
#include "tst_mediastream.moc"
