// The platform's servers as platformd serves them: information and parameters, their checked
// change, the guarded delete, the machine's load and the online lists.

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/handlers/DomainHandlers.h"
#include "platform/server/handlers/ServerActivity.h"
#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpStreamSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "tests/common/PlatformdFixture.h"

#include <atomic>
#include <QtTest>

namespace {

// The stream test opens this channel and later looks for it in the relay list of MDU0001.
const char kDomainChannel[] = "KT0000000001_001";

// Atomic, so the stream callback may raise it on another thread while the test reads it. It is
// global because the callback is a plain function and the stream is opened with a null user
// pointer.
std::atomic<int> g_frames {0};

int countFrame(long, ST_SDKAVFrameInfo *, void *)
{
    ++g_frames;
    return 0;
}

// ZRP_LiveOpen is given an event callback as well; the test judges the stream by its frames, so
// this one does nothing.
int ignoreEvent(long, ZRPSocketEventType, void *)
{
    return 0;
}

} // namespace

// The slots share one platformd and run in the order of their declaration, and changes last from
// one to the next. operatorChangesNothing needs MDU-EAST-01, which deleteGuards removes, and
// informationByKind reads FaceAlgoMode as 1 before changeReadsBackAndLeavesTheRest sets it to 2.
// Keep that order when adding tests.
class TestDomainHandlers : public QObject
{
    Q_OBJECT

private:
    // Declared before the connections and therefore destroyed after them, so they are released
    // while the service object still exists.
    PlatformdFixture m_pd;
    std::shared_ptr<ZrpConnection> m_admin;
    // Stays logged in for the whole run; onlineLists expects to find this user online.
    std::shared_ptr<ZrpConnection> m_operator;

    // The reply body of a request; code out.
    static QJsonObject call(ZrpConnection &c, const ParlexMessage &request, int *code)
    {
        // The message class supplies both the class name to route by and the JSON body, so a test
        // just fills in the message.
        ZrpFrame reply;
        *code = c.request(QString::fromStdString(request.getClassName()), request.toJson(), reply);
        QJsonObject envelope;
        reply.json(envelope);
        // A reply without a body object gives an empty object here, so callers tell success by the
        // code.
        return envelope.value(QStringLiteral("body")).toObject();
    }

    // Reads a server's parameters as administrator, so tests can check what is stored after a
    // request from either account.
    ParlexGetServerParamResponseMessage params(const std::string &uid)
    {
        ParlexGetServerParamRequestMessage request;
        request.setUID(uid);
        int code = -1;
        ParlexGetServerParamResponseMessage response;
        const QJsonObject body = call(*m_admin, request, &code);
        // A refused request leaves the response as constructed. A test that needs the refusal code
        // uses call() directly.
        if (code == 0)
            response.parse(body);
        return response;
    }

    static QString param(const ParlexGetServerParamResponseMessage &r, const char *key)
    {
        for (const auto &p : r.getParamPairList())
            if (p.first == key)
                return QString::fromStdString(p.second);
        return QStringLiteral("<none>");
    }

    // Flattens the reply, in which servers are grouped by domain, into one list that covers the
    // branch domain too.
    std::vector<ParlexServer> allServers()
    {
        ParlexGetDomainServerRequestMessage request;
        int code = -1;
        ParlexGetDomainServerResponseMessage response;
        response.parse(call(*m_admin, request, &code));
        std::vector<ParlexServer> out;
        for (const ParlexDomain &d : response.domains)
            for (const ParlexServer &s : response.getServerList(d.get_id()))
                out.push_back(s);
        return out;
    }

    // Fetches the list anew on each call, so it shows the state after a change or a delete. An
    // unknown uid gives a default server, which callers recognise by its id or its empty uid.
    ParlexServer serverByUid(const std::string &uid)
    {
        for (const ParlexServer &s : allServers())
            if (s.get_server_uid() == uid)
                return s;
        return ParlexServer();
    }

private slots:
    void initTestCase()
    {
        // The service has to run before the logins, which need its port.
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        ZrpConnection::LoginResult result;
        // Both logins happen once, here, and the tests reuse the connections. If either fails,
        // QtTest runs none of the tests.
        QCOMPARE(ZrpConnection::login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                      QByteArray::fromStdString(m_pd.adminUser()),
                                      QByteArray::fromStdString(m_pd.adminPassword()), m_admin,
                                      result),
                 0);
        QCOMPARE(ZrpConnection::login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                      QByteArray::fromStdString(m_pd.operatorUser()),
                                      QByteArray::fromStdString(m_pd.operatorPassword()),
                                      m_operator, result),
                 0);
    }

    void parameterValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        // The four numeric rows pin both ends of the range: 1 and 3285 pass, 0 and 3286 do not.
        QTest::newRow("days low") << 2 << "DataReserve"
                                  << "1" << true;
        QTest::newRow("days high") << 2 << "DataReserve"
                                   << "3285" << true;
        QTest::newRow("days zero") << 2 << "DataReserve"
                                   << "0" << false;
        QTest::newRow("days over") << 2 << "DataReserve"
                                   << "3286" << false;
        // The whole text must be a number; a leading 12 is not enough.
        QTest::newRow("days text") << 2 << "DataReserve"
                                   << "12a" << false;
        // Key and value are the same in this row and the next, and the kind of server alone
        // decides: 2 is the central server, 5 an analysis server.
        QTest::newRow("snap days on central") << 2 << "SnapReserve"
                                              << "30" << false;
        QTest::newRow("snap days on analysis") << 5 << "SnapReserve"
                                               << "30" << true;
        // 80 is a fine width, but a media server, kind 3, does not have this key.
        QTest::newRow("dialog key on media") << 3 << "FaceWidth"
                                             << "80" << false;
        QTest::newRow("log reserve") << 3 << "LogReserve"
                                     << "7" << true;
        // A level list is made of name:digit pairs joined by commas. The next two rows break it
        // with a letter for the digit and with an empty list.
        QTest::newRow("level list") << 2 << "LogLevel"
                                    << "main:7,access:3" << true;
        QTest::newRow("level no digit") << 2 << "LogLevel"
                                        << "main:x" << false;
        QTest::newRow("level empty") << 2 << "LogLevel"
                                     << "" << false;
        // 1920 is the largest size accepted. The row below tries one more, on the height, so both
        // keys are touched.
        QTest::newRow("width max") << 2 << "FaceWidth"
                                   << "1920" << true;
        QTest::newRow("width over") << 2 << "FaceHeight"
                                    << "1921" << false;
        QTest::newRow("interval 15") << 2 << "RegisterNoticyInterval"
                                     << "15" << true;
        QTest::newRow("interval 7") << 2 << "RegisterNoticyInterval"
                                    << "7" << false;
        // Both ends of the range from 0.0 to 1.0 are allowed, as this row and the next show, and
        // 1.5 falls outside.
        QTest::newRow("quality 1.0") << 2 << "FaceQulity"
                                     << "1.0" << true;
        QTest::newRow("quality 0.0") << 2 << "FaceConfi"
                                     << "0.0" << true;
        QTest::newRow("quality 1.5") << 2 << "FaceQulity"
                                     << "1.5" << false;
        // The switches take more than on and off: 2 is still valid, 3 is not.
        QTest::newRow("switch 2") << 2 << "SyncTimeSwitch"
                                  << "2" << true;
        QTest::newRow("switch 3") << 2 << "FaceRecognitionSwitch"
                                  << "3" << false;
        // An empty path is valid and means the default, while an empty level list above is
        // refused.
        QTest::newRow("path default") << 2 << "SnapPath"
                                      << "" << true;
        QTest::newRow("path") << 2 << "SnapPath"
                              << "/data/snap" << true;
        // Paths with a drive letter pass as well as those that start at the root. A bare name such
        // as "snap" does not.
        QTest::newRow("path drive") << 2 << "SnapPath"
                                    << "D:\\snap" << true;
        QTest::newRow("path no folder") << 2 << "SnapPath"
                                        << "snap" << false;
        // The path starts at the root and is refused all the same, because of the step up inside
        // it.
        QTest::newRow("path up") << 2 << "SnapPath"
                                 << "/data/../etc" << false;
        // Unknown keys are refused whatever their value; the same "1" passes for DataReserve.
        QTest::newRow("unknown key") << 2 << "Secret"
                                     << "1" << false;
    }

    void parameterValues()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, valid);
        // The rule is called directly, without a request, so the table tests it alone.
        // badChangeChangesNothing shows that the service applies it.
        QCOMPARE(DomainHandlers::validParam(kind, key, value), valid);
    }

    void procParsing()
    {
        qint64 busy = 0, total = 0;
        // The columns are user 100, nice 0, system 50, idle 800 and iowait 50. They sum to 1000;
        // busy leaves out idle and iowait, which gives 150.
        QVERIFY(ServerActivity::parseCpuLine("cpu  100 0 50 800 50 0 0 0 0 0", busy, total));
        QCOMPARE(total, qint64(1000));
        QCOMPARE(busy, qint64(150));
        QVERIFY(!ServerActivity::parseCpuLine("intr 1 2 3 4 5", busy, total));
        QVERIFY(!ServerActivity::parseCpuLine("cpu x", busy, total));
        qint64 memTotal = 0, available = 0;
        // Available memory must come from MemAvailable. The MemFree of 1 kB is there to catch a
        // parser that takes the wrong line.
        QVERIFY(ServerActivity::parseMemInfo(
                "MemTotal:  8192000 kB\nMemFree: 1 kB\nMemAvailable:  2048000 kB\n", memTotal,
                available));
        QCOMPARE(memTotal, qint64(8192000));
        QCOMPARE(available, qint64(2048000));
        // A total of zero is refused, and this text has no MemAvailable line either.
        QVERIFY(!ServerActivity::parseMemInfo("MemTotal: 0 kB\n", memTotal, available));
        // A command name with spaces and a parenthesis does not shift the fields.
        QCOMPARE(ServerActivity::parseOwnTicks(
                         "42 (a b) c) S 1 2 3 4 5 6 7 8 9 10 120 30 0 0 20 0 1 0 0"),
                 qint64(150));
        // In the line above, the fields are counted from the last closing parenthesis: the state
        // S, ten numbers, then user time 120 and system time 30, together 150. Text without these
        // fields gives -1, because 0 is a possible tick count.
        QCOMPARE(ServerActivity::parseOwnTicks("garbage"), qint64(-1));
        QCOMPARE(ServerActivity::parseRssKb("Name: x\nVmRSS:   51200 kB\n"), qint64(51200));
    }

    void informationByKind()
    {
        // Uid "1" is the central server, which is running, so it has a run state of 1 and a start
        // time.
        const ParlexGetServerParamResponseMessage central = params("1");
        QCOMPARE(central.run_state, 1);
        QVERIFY(!central.start_up_time.empty());
        QVERIFY(param(central, "DataReserve") != QLatin1String("<none>"));
        // The central server does not list the snapshot reserve, in line with validParam, which
        // refuses that key for kind 2.
        QCOMPARE(param(central, "SnapReserve"), QStringLiteral("<none>"));
        QCOMPARE(param(central, "FaceAlgoMode"), QStringLiteral("1"));
        const ParlexGetServerParamResponseMessage analysis = params("IAU0001");
        QCOMPARE(analysis.run_state, 1);
        QVERIFY(param(analysis, "SnapReserve") != QLatin1String("<none>"));
        QCOMPARE(params("MDU0001").run_state, 1);
        // The branch domain's servers are not run by this platform.
        const ParlexGetServerParamResponseMessage branch = params("CMU-EAST-01");
        QCOMPARE(branch.run_state, 0);
        QCOMPARE(branch.run_time, 0);
        // Sent through call() because params() does not hand back the code, and the code is the
        // point here.
        ParlexGetServerParamRequestMessage unknown;
        unknown.setUID("NOPE");
        int code = 0;
        call(*m_admin, unknown, &code);
        QCOMPARE(code, int(ZRP_ERR_NO_DATA));
    }

    void changeReadsBackAndLeavesTheRest()
    {
        ParlexModifyServerParamRequestMessage request;
        request.setUID("IAU0002");
        request.setName("Analysis-B");
        request.setRemoteIP("10.1.2.3");
        request.remote_port = 9000;
        // 1 goes with a request that carries a remote address; the dialog's request below sends 2
        // and sets no address.
        request.integer_field_that_follows_the_remote_port = 1;
        request.addServerParam("LogLevel", "main:7,access:7,media:7");
        request.addServerParam("SnapReserve", "365");
        int code = -1;
        call(*m_admin, request, &code);
        QCOMPARE(code, 0);
        const ParlexGetServerParamResponseMessage after = params("IAU0002");
        QCOMPARE(QString::fromStdString(after.name), QStringLiteral("Analysis-B"));
        QCOMPARE(QString::fromStdString(after.remote_ip), QStringLiteral("10.1.2.3"));
        QCOMPARE(after.remote_port, 9000);
        QCOMPARE(param(after, "LogLevel"), QStringLiteral("main:7,access:7,media:7"));
        QCOMPARE(param(after, "SnapReserve"), QStringLiteral("365"));
        // This key was not in the request, so it keeps its earlier value. A change updates the
        // keys it names and does not replace the set.
        QCOMPARE(param(after, "LogReserve"), QStringLiteral("30"));
        // The new name must also reach the domain's server list, which is a different request from
        // the parameters.
        QCOMPARE(serverByUid("IAU0002").get_server_name(), std::string("Analysis-B"));

        // The parameter dialog's change leaves the remote address alone.
        ParlexModifyServerParamRequestMessage dialog;
        dialog.setUID("1");
        dialog.setName("Central-server");
        dialog.integer_field_that_follows_the_remote_port = 2;
        dialog.addServerParam("FaceWidth", "120");
        dialog.addServerParam("FaceAlgoMode", "2");
        call(*m_admin, dialog, &code);
        QCOMPARE(code, 0);
        const ParlexGetServerParamResponseMessage central = params("1");
        QCOMPARE(param(central, "FaceWidth"), QStringLiteral("120"));
        QCOMPARE(param(central, "FaceAlgoMode"), QStringLiteral("2"));
        // Only the width was sent, so the height keeps its 80.
        QCOMPARE(param(central, "FaceHeight"), QStringLiteral("80"));
    }

    void badChangeChangesNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("remoteIp");
        // Zero lies just below the allowed range, which starts at 1.
        QTest::newRow("days") << "DataReserve"
                              << "0"
                              << "";
        // A valid number under a key that the central server does not have.
        QTest::newRow("wrong kind") << "SnapReserve"
                                    << "10"
                                    << "";
        // The parameter is valid here; the address with three parts instead of four must sink the
        // whole change.
        QTest::newRow("remote address") << "LogReserve"
                                        << "7"
                                        << "10.0.0";
    }

    void badChangeChangesNothing()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, remoteIp);
        // Read first and compared afterwards, because an earlier test has already changed this
        // server and fixed values would tie the two together.
        const ParlexGetServerParamResponseMessage before = params("1");
        ParlexModifyServerParamRequestMessage request;
        request.setUID("1");
        request.setName("Renamed");
        request.setRemoteIP(remoteIp.toStdString());
        request.integer_field_that_follows_the_remote_port = 1;
        request.addServerParam("LogReserve", "7"); // valid, must not land either
        // Added after the valid pair on purpose: a service that stored each pair as it checked it
        // would already have kept the first one.
        request.addServerParam(key.toStdString(), value.toStdString());
        int code = 0;
        call(*m_admin, request, &code);
        QCOMPARE(code, int(ZRP_ERR_INVALID_PARAM));
        const ParlexGetServerParamResponseMessage after = params("1");
        // The name is valid in all rows, so it would show a change that was applied in part.
        QCOMPARE(after.name, before.name);
        QCOMPARE(param(after, "LogReserve"), param(before, "LogReserve"));
        QCOMPARE(after.remote_ip, before.remote_ip);
    }

    void operatorChangesNothing()
    {
        ParlexModifyServerParamRequestMessage modify;
        modify.setUID("1");
        modify.setName("Mine");
        modify.addServerParam("LogReserve", "1");
        int code = 0;
        call(*m_operator, modify, &code);
        QCOMPARE(code, int(ZRP_ERR_NO_PRIVILEGE));
        // Read back through the administrator's connection, so the check does not depend on what
        // the operator may see.
        QVERIFY(params("1").name != "Mine");

        // This server is offline, and deleteGuards shows that an administrator may delete it. The
        // refusal here is therefore due to the account.
        const ParlexServer branch = serverByUid("MDU-EAST-01");
        QVERIFY(branch.get_id() > 0);
        ST_ParlexServerDel del;
        del.id = branch.get_id();
        del.uid = branch.get_server_uid();
        ParlexDeleteServerRequestMessage remove;
        remove.setList({del});
        call(*m_operator, remove, &code);
        QCOMPARE(code, int(ZRP_ERR_NO_PRIVILEGE));
        QCOMPARE(serverByUid("MDU-EAST-01").get_id(), branch.get_id());

        // The list of online users is closed to the operator even for reading.
        ParlexGetCMUOnlineUsersRequestMessage users;
        users.setUID("1");
        call(*m_operator, users, &code);
        QCOMPARE(code, int(ZRP_ERR_NO_PRIVILEGE));
    }

    void deleteGuards_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("code");
        // The first two rows are refused although an administrator asks: the management server,
        // and a server that is online. The third is offline and may go.
        QTest::newRow("management server") << "1" << int(ZRP_ERR_NO_PRIVILEGE);
        QTest::newRow("online analysis server") << "IAU0001" << int(ZRP_ERR_NO_PRIVILEGE);
        QTest::newRow("offline branch server") << "MDU-EAST-01" << 0;
    }

    void deleteGuards()
    {
        QFETCH(QString, uid);
        QFETCH(int, code);
        // Looked up before the delete, because the request needs the numeric id as well as the
        // uid.
        const ParlexServer srv = serverByUid(uid.toStdString());
        QVERIFY(srv.get_id() > 0);
        ST_ParlexServerDel del;
        del.id = srv.get_id();
        del.uid = srv.get_server_uid();
        ParlexDeleteServerRequestMessage remove;
        remove.setList({del});
        int got = -1;
        call(*m_admin, remove, &got);
        QCOMPARE(got, code);
        // One comparison covers both outcomes: after a delete the lookup finds nothing and the uid
        // is empty, after a refusal the server is still listed.
        QCOMPARE(serverByUid(uid.toStdString()).get_server_uid().empty(), code == 0);
    }

    void payload()
    {
        ParlexGetServerPayloadRequestMessage request;
        request.setUID("IAU0001");
        int code = -1;
        ParlexGetServerPayloadResponseMessage response;
        response.parse(call(*m_admin, request, &code));
        QCOMPARE(code, 0);
        const ParlexMemory &mem = response.memory_record;
        QVERIFY(mem.get_total_memory() > 0);
        // The figures are real and vary with the machine, so just their order is checked: the
        // server's share lies within the used memory, and that within the total.
        QVERIFY(mem.get_used_memory() > 0 && mem.get_used_memory() <= mem.get_total_memory());
        QVERIFY(mem.get_server_memory() > 0 && mem.get_server_memory() <= mem.get_used_memory());
        QVERIFY(response.cpu_record.get_total_cpu_usage() >= 0 &&
                response.cpu_record.get_total_cpu_usage() <= 100);
        QVERIFY(response.cpu_record.get_server_cpu_usage() <=
                response.cpu_record.get_total_cpu_usage());
        QCOMPARE(response.run_environment_code, 2);
        // A branch server is not run by this platform, so there is no load to report. Any refusal
        // code will do.
        request.setUID("CMU-EAST-01");
        call(*m_admin, request, &code);
        QVERIFY(code != 0);
    }

    void onlineLists()
    {
        ParlexGetCMUOnlineUsersRequestMessage users;
        users.setUID("1");
        users.page_size = 50;
        int code = -1;
        ParlexGetCMUOnlineUsersResponseMessage userPage;
        userPage.parse(call(*m_admin, users, &code));
        QCOMPARE(code, 0);
        QStringList names;
        // Both test logins came over the loopback address, so each entry must show it.
        for (const ParlexOnlineUser &u : userPage.getUserList()) {
            names << QString::fromStdString(u.get_user_name());
            QCOMPARE(QString::fromStdString(u.get_ip_address()), QStringLiteral("127.0.0.1"));
            QVERIFY(u.get_port() > 0 && u.get_online_time() >= 0);
        }
        QVERIFY(names.contains(QStringLiteral("admin")));
        QVERIFY(names.contains(QStringLiteral("operator")));
        users.setUID("MDU0001"); // not a management server
        call(*m_admin, users, &code);
        QCOMPARE(code, int(ZRP_ERR_NO_DATA));

        ParlexGetCMUOnlineDevicesRequestMessage devices;
        devices.setUID("1");
        devices.page_size = 10;
        ParlexGetCMUOnlineDevicesResponseMessage devicePage;
        devicePage.parse(call(*m_admin, devices, &code));
        QCOMPARE(code, 0);
        QVERIFY(devicePage.total_count > 0);
        // total_count covers all online devices, while the list holds one page of at most ten.
        QVERIFY(int(devicePage.getDeviceList().size()) <= 10);
        // Division rounded up: 10 devices give 19 / 10 = 1 page, 11 give 20 / 10 = 2.
        QCOMPARE(devicePage.page_count, (devicePage.total_count + 9) / 10);
    }

    void relayListShowsAnOpenStream()
    {
        char sdkUid[17] = {0};
        ZRP_GenerateUID(sdkUid, sizeof sdkUid);
        // The stream SDK is set up separately from the two connections, and before the first
        // stream is opened.
        ZRP_SDKInit(sdkUid, nullptr, nullptr);
        ZrpFrame reply;
        // Live video takes two steps: the platform names the media server with port, user and
        // password, then the SDK opens the stream there with these values. Channel and stream
        // number must be the same in both.
        QCOMPARE(m_admin->request(
                         QStringLiteral("ParlexGetMediaServerRequestMessage"),
                         {{QStringLiteral("channel_uid"), QString::fromLatin1(kDomainChannel)},
                          {QStringLiteral("stream_id_field"), 2}},
                         reply),
                 0);
        QJsonObject envelope;
        QVERIFY(reply.json(envelope));
        const QJsonObject media = envelope.value(QStringLiteral("body")).toObject();
        long handle = 0;
        QCOMPARE(ZRP_LiveOpen(media.value(QStringLiteral("media_server_address"))
                                      .toString()
                                      .toStdString(),
                              media.value(QStringLiteral("port")).toInt(),
                              media.value(QStringLiteral("user_name")).toString().toStdString(),
                              media.value(QStringLiteral("password")).toString().toStdString(),
                              kDomainChannel, 2, &countFrame, &ignoreEvent, nullptr, &handle, 0),
                 0);
        // Waits up to 20 seconds for more than five frames, so that the relay has carried data
        // before its bitrates are read.
        QTRY_VERIFY_WITH_TIMEOUT(g_frames.load() > 5, 20000);

        ParlexGetMDURelayInfoRequestMessage relays;
        relays.setUID("MDU0001");
        int code = -1;
        ParlexGetMDURelayInfoResponseMessage page;
        page.parse(call(*m_admin, relays, &code));
        QCOMPARE(code, 0);
        // Exactly one relay is expected, because no other test here opens a stream.
        QCOMPARE(int(page.getRelayList().size()), 1);
        const ParlexRelay &relay = page.getRelayList().front();
        QCOMPARE(QString::fromStdString(relay.get_channel_uid()),
                 QString::fromLatin1(kDomainChannel));
        QVERIFY(relay.get_input_bitrate() > 0);
        QVERIFY(relay.get_output_bitrate() > 0);
        QVERIFY(!relay.get_request_time().empty());
        ZRP_LiveClose(handle, true);
    }

    void snapshotCountersFollowThePushes()
    {
        // Starts the simulated pushes at an interval of 20 ms; the control call further down sets
        // it back to 0.
        QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("schedule")},
                              {QStringLiteral("compareMs"), 20}})
                        .value(QStringLiteral("ok"))
                        .toBool());
        ParlexGetIAUSnapInfoRequestMessage snaps;
        snaps.setUID("IAU0001");
        ParlexGetIAUSnapInfoResponseMessage page;
        int code = -1;
        // The condition is evaluated again until it holds, and the comma makes each round fetch a
        // fresh page before judging it. The outer parentheses keep the macro from splitting at
        // that comma. Asking for more than one snapshot shows that the counter moves.
        QTRY_VERIFY_WITH_TIMEOUT((page.parse(call(*m_admin, snaps, &code)),
                                  code == 0 && !page.snapshot_list.empty() &&
                                          page.snapshot_list.front().get_face_snapshot_count() > 1),
                                 20000);
        m_pd.control({{QStringLiteral("cmd"), QStringLiteral("schedule")},
                      {QStringLiteral("compareMs"), 0}});
        // The second analysis server took none.
        snaps.setUID("IAU0002");
        page.parse(call(*m_admin, snaps, &code));
        // A server without snapshots answers with success and an empty list, not with an error.
        QCOMPARE(code, 0);
        QVERIFY(page.snapshot_list.empty());
    }
};

// The QCoreApplication created here also drives the waiting checks above, which process events
// between their tries.
QTEST_GUILESS_MAIN(TestDomainHandlers)
#include "tst_domainhandlers.moc"
