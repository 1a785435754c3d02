// platformd's comparison strategies, mail strategies, temperature thresholds and device base
// parameters: strategies deployed to several cameras and removed from some, the checks of
// what a strategy may hold, the caller's cameras, all-or-nothing deletions, the in-use
// answers; mail strategies added and changed without their password ever coming back, and
// a real SMTP test against a local listener; thresholds kept in order and to the last digit.

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpTypes.h"
#include "tests/common/PlatformdFixture.h"

#include <atomic>
#include <mutex>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

namespace {

// Seeded cameras: temperature detectors of devices 10 (the operator's region, with seeded
// strategies), 27 and 44; face cameras of devices 28 and 45; device 11 is an offline face
// camera, device 14 a face box.
const std::string kOperatorCamera = "KT0000000010_001";
// Device 27, which kCamA belongs to, is deleted by the last test. A test that deploys to this
// camera has to be declared before that one.
const std::string kCamA = "KT0000000027_001";
const std::string kCamB = "KT0000000044_001";
const std::string kCamC = "KT0000000028_001";
const std::string kCamD = "KT0000000045_001";

// A local SMTP server on its own thread: greets, offers AUTH PLAIN, takes the account
// "alarm"/"s3cret" only, refuses recipients containing "reject", never receives mail.
class FakeSmtp : public QThread
{
public:
    // quit() ends the event loop entered at the end of run(), and wait() holds until the thread
    // has finished, so the members it uses outlive it.
    ~FakeSmtp() override
    {
        quit();
        wait();
    }
    int port() const { return m_port.load(); }
    // Called from the test thread while the server thread may still be appending, hence the lock
    // and the copy.
    QStringList commands()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }
    // Returns once run() has published a port. Without the wait, port() could hand the test a 0
    // that no client can connect to.
    void startAndWait()
    {
        start();
        while (m_port.load() == 0)
            QThread::msleep(5);
    }

protected:
    void run() override
    {
        // Created here rather than as a member, so the server and its sockets belong to this
        // thread and their signals are served by the exec() below.
        QTcpServer server;
        // Port 0 lets the system pick a free port, so parallel runs don't collide. The chosen one
        // is read back with serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, this] {
            QTcpSocket *s = server.nextPendingConnection();
            s->write("220 fake ESMTP\r\n");
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, this] {
                // One readyRead may bring several lines or only part of one. Complete lines are
                // all handled here, and a partial line stays buffered for the next signal.
                while (s->canReadLine()) {
                    const QByteArray line = s->readLine().trimmed();
                    {
                        // Recorded before the reply is written, so a client that has its answer
                        // can rely on the command being in commands(). The lock covers only the
                        // append, not the socket writes.
                        std::lock_guard<std::mutex> lock(m_mutex);
                        m_commands << QString::fromUtf8(line);
                    }
                    // The first four letters are enough to pick the reply. For AUTH the
                    // credentials start at offset 11, the length of "AUTH PLAIN ", and the
                    // expected value is given with its length of 13 (1+5+1+6) because it holds
                    // zero bytes that would otherwise cut it short.
                    const QByteArray verb = line.left(4).toUpper();
                    if (verb == "EHLO")
                        s->write("250-fake\r\n250 AUTH PLAIN\r\n");
                    else if (verb == "AUTH")
                        s->write(QByteArray::fromBase64(line.mid(11)) ==
                                                 QByteArray("\0alarm\0s3cret", 13)
                                         ? "235 ok\r\n"
                                         : "535 no\r\n");
                    else if (verb == "RCPT")
                        s->write(line.contains("reject") ? "550 no such user\r\n" : "250 ok\r\n");
                    else if (verb == "QUIT") {
                        s->write("221 bye\r\n");
                        s->disconnectFromHost();
                    } else
                        s->write("250 ok\r\n");
                }
            });
        });
        // Stored only after listening and connecting the handler: a non-zero port is the signal
        // startAndWait() polls for.
        m_port.store(server.serverPort());
        exec();
    }

private:
    // 0 means not listening yet. Atomic because run() writes it while the test thread polls it.
    std::atomic<int> m_port {0};
    std::mutex m_mutex;
    QStringList m_commands;
};

// Builds a strategy the server accepts, with the same libraries on each camera given. Tests start
// from it and change single fields, so a refusal can be traced to that one change. Repeated camera
// names collapse into one map entry, and an empty list gives an empty map.
ParlexArchiveCompareParam strategyFor(const std::vector<std::string> &cameras,
                                      std::vector<int> libraries, int recognition = 1)
{
    ParlexAiCompareStrategy s;
    s.set_strategy_type(1);
    s.set_recognition_type(recognition);
    s.set_similarity(80.0f);
    s.set_enable_strategy(1);
    // 0 stands for no mail strategy. A non-zero id has to exist on the server, as the "unknown
    // mail" row shows.
    s.set_mail_id(0);
    s.set_io_port(1);
    ParlexArchiveCompareParam p;
    p.set_strategy(s);
    std::map<std::string, std::vector<int>> map;
    for (const std::string &c : cameras)
        map[c] = libraries;
    p.set_library_map(map);
    IoOutputParam out;
    out.set_port(1);
    out.set_duration(5000);
    out.set_selected(true);
    p.set_io_output_list({out});
    DefenceTimeSection day;
    day.set_day(0);
    day.set_begin("08-00");
    // 24-00 is accepted as the end of a day, which makes it the upper bound that the 25-00 row
    // steps over.
    day.set_end("24-00");
    p.set_defence_time_sections({day});
    return p;
}

// Builds a mail strategy whose host, port and password vary by test. An empty password means "use
// the stored one", both when changing a strategy and when testing one.
ST_MSGMailStrategy mailStrategy(const QString &host, int port, const std::string &password)
{
    ST_MSGMailStrategy m;
    // The order matters: FakeSmtp refuses the middle address, so the connectivity test can see
    // that the result list keeps its positions and that the dialogue goes on after a refusal.
    m.recipients = {"duty@example.org", "reject@example.org", "night@example.org"};
    m.strategy.set_strategy_name("Duty mail");
    m.strategy.set_host_adress(host.toStdString());
    m.strategy.set_host_port(port);
    m.strategy.set_user_name("alarm");
    m.strategy.set_user_pwd(password);
    m.strategy.set_sender("alarms@example.org");
    m.strategy.set_trans_mode(0);
    m.strategy.set_image_quality(2);
    return m;
}

} // namespace

// All tests share one running server and two logged-in sessions, and Qt Test runs the slots in
// declaration order, so stored data carries over from one to the next. The exact counts of seeded
// strategies are therefore checked first and the device deletion comes last. The tests between
// take back the comparison strategies they add, though some mail strategies stay.
class TestFaceCompareHandlers : public QObject
{
    Q_OBJECT

private:
    // Declared before the connections so that it is destroyed after them: the sessions are
    // released while the fixture still exists.
    PlatformdFixture m_pd;
    std::shared_ptr<ZrpConnection> m_admin;
    std::shared_ptr<ZrpConnection> m_operator;

    // Sends a request; the answer's code, the body parsed into `response` when given.
    static int send(ZrpConnection &c, const ParlexMessage &request,
                    ParlexMessage *response = nullptr, QByteArray *raw = nullptr)
    {
        // The message's class name serves as the request name. On a non-zero code `response` is
        // left untouched, so it keeps its defaults or what an earlier call parsed into it. `raw`
        // receives the payload whatever the code is.
        ZrpFrame reply;
        const int code = c.request(QString::fromStdString(request.getClassName()), request.toJson(),
                                   reply, 20000);
        QJsonObject envelope;
        reply.json(envelope);
        if (raw)
            *raw = reply.payload;
        if (response && code == 0)
            response->parse(envelope.value(QStringLiteral("body")).toObject());
        return code;
    }

    // Type -99999 asks for all types and library 0 for no library filter. A failed request gives
    // an empty list, the same as no match, so pass `code` where the difference matters.
    std::vector<ParlexArchiveCompareParam> strategies(ZrpConnection &c, int type = 1,
                                                      int library = 0, int *code = nullptr)
    {
        ParlexGetFaceCompareParamRequestMessage req;
        req.setCmd("get_face_compare_param");
        req.strategy_type = type;
        req.archive_group_id = library;
        ParlexGetFaceCompareParamResponseMessage resp;
        const int rc = send(c, req, &resp);
        if (code)
            *code = rc;
        return resp.strategy_list;
    }

    // The pointer refers into `list`, so callers that go on to read the entry keep the list in a
    // named variable. Passing a temporary is fine only for a null check within the same
    // expression.
    static const ParlexArchiveCompareParam *byId(const std::vector<ParlexArchiveCompareParam> &list,
                                                 int id)
    {
        for (const ParlexArchiveCompareParam &p : list)
            if (p.get_strategy().get_id() == id)
                return &p;
        return nullptr;
    }

    // Returns the new strategy's id, or 0 when the server refuses it. Tests of refusals read the
    // reason from `code`.
    int add(ZrpConnection &c, const ParlexArchiveCompareParam &p, int *code = nullptr)
    {
        ParlexAddFaceCompareParamRequestMessage req;
        req.setCmd("add_face_compare_param");
        req.setFaceCompareParam(p);
        ParlexAddFaceCompareParamResponseMessage resp;
        const int rc = send(c, req, &resp);
        if (code)
            *code = rc;
        return rc == 0 ? resp.id : 0;
    }

    // Each pair of strategy id and camera becomes an entry of its own. To take one strategy off
    // several cameras, repeat its id: {{id, kCamB}, {id, kCamC}}.
    int remove(ZrpConnection &c, const std::vector<std::pair<int, std::string>> &entries)
    {
        ParlexDelFaceCompareParamRequestMessage req;
        req.setCmd("del_face_compare_param");
        std::vector<DelFaceCompareParam> list;
        for (const auto &e : entries) {
            DelFaceCompareParam d;
            d.set_id(e.first);
            d.set_channel_uids({e.second});
            list.push_back(d);
        }
        req.setParamIdList(list);
        return send(c, req);
    }

    // Adds as the administrator, since operators may not write mail strategies. Returns 0 on a
    // refusal.
    int addMail(const ST_MSGMailStrategy &m)
    {
        ParlexAddMailStrategyRequestMessage req;
        req.setMailStrategyParamsInfo(m);
        ParlexAddMailStrategyResponseMessage resp;
        return send(*m_admin, req, &resp) == 0 ? resp.id : 0;
    }

    // Two outcomes come back: `code` is the answer to the request itself, while result_code in the
    // response tells how the SMTP dialogue went. A strategyId of -99999 names no stored strategy.
    ParlexTestMailConnectivityResponseMessage testMail(const ST_MSGMailStrategy &m, int strategyId,
                                                       int *code)
    {
        ParlexTestMailConnectivityRequestMessage req;
        req.setHostAdress(m.strategy.get_host_adress());
        req.port = m.strategy.get_host_port();
        req.setUser(m.strategy.get_user_name());
        req.setPassword(m.strategy.get_user_pwd());
        req.transport_mode = m.strategy.get_trans_mode();
        req.setSender(m.strategy.get_sender());
        req.setRecipientList(m.recipients);
        req.strategy_id = strategyId;
        ParlexTestMailConnectivityResponseMessage resp;
        *code = send(*m_admin, req, &resp);
        return resp;
    }

    // Reads the record straight from the server's database, since the password is left out of the
    // answers and its stored form can't be checked through them. Returns an empty string if the
    // database doesn't open or the row is missing, so check for something expected before checking
    // that something is absent.
    QString storedBody(const QString &kind, int id)
    {
        const QString name = QStringLiteral("facecompare-store");
        QString body;
        {
            // The inner block destroys the query and the database handle before removeDatabase().
            // Qt requires that no copy of the connection is left by then.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QDir(m_pd.dataDir()).filePath(QStringLiteral("platform.db")));
            // The server is running on this file, so the test opens it without the right to write.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT body FROM records WHERE kind = ? AND id = ?"));
                q.addBindValue(kind);
                q.addBindValue(id);
                if (q.exec() && q.next())
                    body = q.value(0).toString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return body;
    }

private slots:
    // A failure here makes Qt Test skip the other tests, so they can use both sessions without
    // checking them.
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        ZrpConnection::LoginResult result;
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

    void seededStrategiesByTypeAndCaller()
    {
        const auto all = strategies(*m_admin, 1);
        QCOMPARE(int(all.size()), 4); // stranger and library strategy on two cameras
        for (const auto &p : all)
            QCOMPARE(p.get_strategy().get_strategy_type(), 1);
        // Plates: a library strategy on the first plate camera, a full set on the second.
        QCOMPARE(int(strategies(*m_admin, 3).size()), 3);
        // Both types together: the 4 of type 1 and the 3 of type 3.
        QCOMPARE(int(strategies(*m_admin, -99999).size()), 7);
        // The operator sees only the strategies of the camera in its region.
        const auto mine = strategies(*m_operator, 1);
        QCOMPARE(int(mine.size()), 2);
        for (const auto &p : mine) {
            QCOMPARE(int(p.get_library_map().size()), 1);
            QCOMPARE(p.get_library_map().begin()->first, kOperatorCamera);
        }
        // By library: only those comparing against it (the seeded stranger strategies hold 4).
        QCOMPARE(int(strategies(*m_admin, 1, 4).size()), 2);
        // None of the seeded type 1 strategies is expected to hold library 7, so the filter leaves
        // nothing.
        QCOMPARE(int(strategies(*m_admin, 1, 7).size()), 0);
        // Another user's view is the administrator's business only.
        ParlexGetFaceCompareParamRequestMessage other;
        other.strategy_type = 1;
        other.user_id = 1;
        QCOMPARE(send(*m_operator, other), int(ZRP_ERR_NO_PRIVILEGE));
    }

    void deployEditAndRemoveFromSomeCameras()
    {
        // Three cameras with equal libraries, so that the edit and the removals below each show up
        // on exactly one of them.
        const int id = add(*m_admin, strategyFor({kCamA, kCamB, kCamC}, {2, 3}));
        QVERIFY(id > 0);
        const auto list1 = strategies(*m_admin);
        const auto *added = byId(list1, id);
        QVERIFY(added);
        QCOMPARE(int(added->get_library_map().size()), 3);
        QCOMPARE(added->get_strategy().get_id(), id);

        // Editing one camera changes its entry and the settings; the others keep theirs.
        ParlexArchiveCompareParam edit = strategyFor({kCamB}, {4});
        ParlexAiCompareStrategy s = edit.get_strategy();
        // The id makes this a change of the existing strategy. The similarity set next belongs to
        // the strategy as a whole, not to a camera.
        s.set_id(id);
        s.set_similarity(91.0f);
        edit.set_strategy(s);
        ParlexSetFaceCompareParamRequestMessage set;
        set.setCmd("set_face_compare_param");
        set.setFaceCompareParam(edit);
        QCOMPARE(send(*m_admin, set), 0);
        const auto list2 = strategies(*m_admin);
        const auto *edited = byId(list2, id);
        QVERIFY(edited);
        QCOMPARE(edited->get_strategy().get_similarity(), 91.0f);
        QCOMPARE(edited->get_library_map().at(kCamB), std::vector<int>({4}));
        QCOMPARE(edited->get_library_map().at(kCamA), std::vector<int>({2, 3}));
        QCOMPARE(edited->get_library_map().at(kCamC), std::vector<int>({2, 3}));

        // Removed from one camera, kept on the two others.
        QCOMPARE(remove(*m_admin, {{id, kCamA}}), 0);
        const auto list3 = strategies(*m_admin);
        const auto *left = byId(list3, id);
        QVERIFY(left);
        QCOMPARE(int(left->get_library_map().size()), 2);
        QVERIFY(!left->get_library_map().count(kCamA));
        // From a camera it is no longer on: nothing to delete.
        QCOMPARE(remove(*m_admin, {{id, kCamA}}), int(ZRP_ERR_NO_DATA));
        // Removed from the last cameras, the strategy goes.
        QCOMPARE(remove(*m_admin, {{id, kCamB}, {id, kCamC}}), 0);
        QVERIFY(!byId(strategies(*m_admin), id));
    }

    void deletionIsAllOrNothing()
    {
        const int id = add(*m_admin, strategyFor({kCamD}, {2}));
        QVERIFY(id > 0);
        // The valid entry comes first on purpose: a server that deleted while walking the list
        // would already have removed it before reaching the unknown id. The strategy still being
        // there shows the list is checked as a whole.
        QCOMPARE(remove(*m_admin, {{id, kCamD}, {id + 1000, kCamD}}), int(ZRP_ERR_NO_DATA));
        QVERIFY(byId(strategies(*m_admin), id));
        QCOMPARE(remove(*m_admin, {{id, kCamD}}), 0);
    }

    void refusedStrategies_data()
    {
        // `fault` selects the case in refusedStrategies() that spoils the valid strategy. Unknown
        // libraries and mail strategies answer ZRP_ERR_NO_DATA, whereas an unknown camera counts
        // as an invalid parameter.
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("code");
        QTest::newRow("similarity 0") << 0 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("recognition 3") << 1 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("unknown library") << 2 << int(ZRP_ERR_NO_DATA);
        QTest::newRow("unknown camera") << 3 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("no camera") << 4 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("output duration 0") << 5 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("output port 17") << 6 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("defence 25-00") << 7 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("defence ends before") << 8 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("unknown mail") << 9 << int(ZRP_ERR_NO_DATA);
        QTest::newRow("no library") << 10 << int(ZRP_ERR_INVALID_PARAM);
    }

    void refusedStrategies()
    {
        QFETCH(int, fault);
        QFETCH(int, code);
        ParlexArchiveCompareParam p = strategyFor({kCamA}, {2});
        // Working copies: changes to them reach `p` only through the setters after the switch.
        ParlexAiCompareStrategy s = p.get_strategy();
        std::vector<IoOutputParam> outs = p.get_io_output_list();
        std::vector<DefenceTimeSection> days = p.get_defence_time_sections();
        switch (fault) {
        case 0:
            s.set_similarity(0.0f);
            break;
        case 1:
            s.set_recognition_type(3);
            break;
        case 2:
            // Library 2 exists and 999 does not, so one unknown library is enough to refuse the
            // whole strategy.
            p.set_library_map({{kCamA, {2, 999}}});
            break;
        case 3:
            p.set_library_map({{"KT9999999999_001", {2}}});
            break;
        case 4:
            p.set_library_map({});
            break;
        case 5:
            outs[0].set_duration(0);
            break;
        case 6:
            // Only the output list is changed; the strategy's own io_port stays at the valid 1.
            outs[0].set_port(17);
            break;
        case 7:
            days[0].set_end("25-00");
            break;
        case 8:
            // Each time is valid by itself. Only the order is wrong, as 12-00 lies after 11-30.
            days[0].set_begin("12-00");
            days[0].set_end("11-30");
            break;
        case 9:
            s.set_mail_id(4242);
            break;
        case 10:
            // Unlike case 4, the camera is there but has nothing to compare against.
            p.set_library_map({{kCamA, {}}});
            break;
        }
        p.set_strategy(s);
        p.set_io_output_list(outs);
        p.set_defence_time_sections(days);
        // Counted over all types and compared with itself, so the check doesn't depend on what
        // earlier tests left. A refused strategy must not be stored, not even in part.
        const size_t before = strategies(*m_admin, -99999).size();
        int rc = 0;
        QCOMPARE(add(*m_admin, p, &rc), 0);
        QCOMPARE(rc, code);
        QCOMPARE(strategies(*m_admin, -99999).size(), before);
    }

    void operatorWritesOnlyItsCameras()
    {
        int rc = 0;
        QCOMPARE(add(*m_operator, strategyFor({kCamA}, {2}), &rc), 0);
        QCOMPARE(rc, int(ZRP_ERR_NO_PRIVILEGE));
        // The same kind of strategy is accepted on the operator's own camera, so the refusal above
        // is due to the camera and not to the write.
        const int own = add(*m_operator, strategyFor({kOperatorCamera}, {3}));
        QVERIFY(own > 0);
        // A strategy spanning a camera outside the region cannot be removed from it.
        const int shared = add(*m_admin, strategyFor({kOperatorCamera, kCamA}, {2}));
        QVERIFY(shared > 0);
        QCOMPARE(remove(*m_operator, {{shared, kCamA}}), int(ZRP_ERR_NO_PRIVILEGE));
        // Allowed although the strategy also runs on kCamA, because the right is checked for the
        // camera named in the request.
        QCOMPARE(remove(*m_operator, {{shared, kOperatorCamera}}), 0);
        // The strategy lives on at kCamA, where the administrator sees it. The operator no longer
        // does, as none of its cameras is left in it.
        QVERIFY(byId(strategies(*m_admin), shared));
        QVERIFY(!byId(strategies(*m_operator), shared));
        QCOMPARE(remove(*m_operator, {{own, kOperatorCamera}}), 0);
        QCOMPARE(remove(*m_admin, {{shared, kCamA}}), 0);
    }

    void mailStrategyInUseByAStrategy()
    {
        const int mail = addMail(mailStrategy(QStringLiteral("mail.example.org"), 25, "pw"));
        QVERIFY(mail > 0);
        ParlexArchiveCompareParam p = strategyFor({kCamA}, {2});
        ParlexAiCompareStrategy s = p.get_strategy();
        // This reference is what keeps the mail strategy from being deleted.
        s.set_mail_id(mail);
        s.set_trigger_mail_alarm(1);
        p.set_strategy(s);
        const int id = add(*m_admin, p);
        QVERIFY(id > 0);
        ParlexDelMailStrategyRequestMessage del;
        del.setListID({mail});
        // -6173 is the answer for a mail strategy still in use. The same request succeeds below
        // once the comparison strategy is gone, so the order of the two deletions matters.
        QCOMPARE(send(*m_admin, del), -6173);
        QCOMPARE(remove(*m_admin, {{id, kCamA}}), 0);
        QCOMPARE(send(*m_admin, del), 0);
    }

    void mailStrategyKeepsItsPassword()
    {
        const int id = addMail(mailStrategy(QStringLiteral("mail.example.org"), 587, "s3cret"));
        QVERIFY(id > 0);
        // Stored sealed, never answered.
        const QString stored = storedBody(QStringLiteral("ST_MSGMailStrategy"), id);
        // Checked first because storedBody() returns an empty string when nothing was found, and
        // that would pass the next check without proving anything.
        QVERIFY(stored.contains(QLatin1String("sealed:")));
        QVERIFY(!stored.contains(QLatin1String("s3cret")));
        ParlexGetMailStrategyRequestMessage list;
        ParlexGetMailStrategyResponseMessage listed;
        QByteArray raw;
        QCOMPARE(send(*m_admin, list, &listed, &raw), 0);
        // Searches the raw payload, so the password would be noticed even in a field the response
        // class doesn't read.
        QVERIFY(!raw.contains("s3cret"));
        bool found = false;
        for (const ST_MSGMailStrategy &m : listed.strategy_list) {
            // Holds for each listed strategy, not only for the one added here.
            QVERIFY(m.strategy.get_user_pwd().empty());
            if (m.strategy.get_id() == id) {
                found = true;
                QCOMPARE(int(m.recipients.size()), 3);
            }
        }
        QVERIFY(found);

        // A change without password keeps the stored one; a port out of range is refused.
        ST_MSGMailStrategy change = mailStrategy(QStringLiteral("relay.example.org"), 2525, "");
        change.strategy.set_id(id);
        ParlexSetMailStrategyRequestMessage set;
        set.setMailStrategyParamsInfo(change);
        QCOMPARE(send(*m_admin, set), 0);
        QVERIFY(storedBody(QStringLiteral("ST_MSGMailStrategy"), id)
                        .contains(QLatin1String("sealed:")));
        // Above 65535, the highest TCP port.
        change.strategy.set_host_port(70000);
        set.setMailStrategyParamsInfo(change);
        QCOMPARE(send(*m_admin, set), int(ZRP_ERR_INVALID_PARAM));
        // Operators change no mail strategy.
        change.strategy.set_host_port(25);
        set.setMailStrategyParamsInfo(change);
        QCOMPARE(send(*m_operator, set), int(ZRP_ERR_NO_PRIVILEGE));
    }

    void connectivityTestSpeaksSmtp()
    {
        // Lives until the end of the test, where its destructor stops the thread.
        FakeSmtp smtp;
        smtp.startAndWait();
        const ST_MSGMailStrategy good =
                mailStrategy(QStringLiteral("127.0.0.1"), smtp.port(), "s3cret");
        int code = -1;
        ParlexTestMailConnectivityResponseMessage r = testMail(good, -99999, &code);
        QCOMPARE(code, 0);
        // One refused recipient doesn't fail the test as a whole. The result is 0, and the refusal
        // shows only in the list below, where the listener's 550 becomes -550 at the second
        // position.
        QCOMPARE(r.result_code, 0);
        QCOMPARE(r.per_recipient_results, std::vector<int>({0, -550, 0}));
        const QStringList seen = smtp.commands();
        // This address comes after the refused one, so its command proves that the remaining
        // recipients were still tried.
        QVERIFY(!seen.filter(QStringLiteral("RCPT TO:<night@example.org>")).isEmpty());
        QVERIFY(seen.filter(QStringLiteral("DATA")).isEmpty()); // no mail goes out

        // A wrong password is a refused login.
        r = testMail(mailStrategy(QStringLiteral("127.0.0.1"), smtp.port(), "wrong"), -99999,
                     &code);
        // The listener's 535 reply to the login comes back as -6535.
        QCOMPARE(r.result_code, -6535);

        // No password typed: the stored strategy lends its own.
        const int id = addMail(good);
        QVERIFY(id > 0);
        // The listener accepts just one password and the request carries none, so a result of 0
        // shows that the stored one was unsealed and used.
        r = testMail(mailStrategy(QStringLiteral("127.0.0.1"), smtp.port(), ""), id, &code);
        QCOMPARE(r.result_code, 0);

        // Nothing listening: no session.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const int deadPort = closed.serverPort();
        closed.close();
        r = testMail(mailStrategy(QStringLiteral("127.0.0.1"), deadPort, "s3cret"), -99999, &code);
        QCOMPARE(r.result_code, -6025);

        // Parameters that cannot make an SMTP dialogue.
        ST_MSGMailStrategy bad = good;
        // SMTP commands end at a line break, so this single address would be sent as two commands.
        // It is refused with -1.
        bad.recipients = {"duty@example.org\r\nRCPT TO:<other@example.org>"};
        r = testMail(bad, -99999, &code);
        QCOMPARE(r.result_code, -1);
        bad = good;
        // Port 0 also gives -1, not the -6025 of a failed connection: the parameters are judged by
        // themselves.
        bad.strategy.set_host_port(0);
        r = testMail(bad, -99999, &code);
        QCOMPARE(r.result_code, -1);
    }

    void temperatureThresholds()
    {
        ParlexGetTemperatureParamRequestMessage get;
        ParlexGetTemperatureParamResponseMessage loaded;
        // Operators may read the thresholds; only writing them is refused further down.
        QCOMPARE(send(*m_operator, get, &loaded), 0);
        QCOMPARE(loaded.id, 1);
        QVERIFY(loaded.lower_threshold < loaded.normal_minimum);
        QVERIFY(loaded.normal_maximum < loaded.upper_threshold);

        ParlexSetTemperatureParamRequestMessage set;
        set.id = 1;
        set.lower_threshold = 35.0f;
        set.normal_minimum = 36.0f;
        set.normal_maximum = 37.2f;
        // Two decimals on purpose. QCOMPARE allows floats a relative difference of about one in
        // 100000, so a value rounded to 37.3 or 37.4 on the way would fail.
        set.upper_threshold = 37.35f;
        set.alarm_interval = 10;
        set.low_temperature_alarm = 2;
        QCOMPARE(send(*m_admin, set), 0);
        // The very values just accepted from the administrator, so only the caller can be the
        // reason.
        QCOMPARE(send(*m_operator, set), int(ZRP_ERR_NO_PRIVILEGE));
        ParlexGetTemperatureParamResponseMessage back;
        QCOMPARE(send(*m_admin, get, &back), 0);
        QCOMPARE(back.upper_threshold, 37.35f);
        QCOMPARE(back.alarm_interval, 10);
        QCOMPARE(back.low_temperature_alarm, 2);

        // Each variant starts again from the accepted set, so it has exactly one fault.
        ParlexSetTemperatureParamRequestMessage wrong = set;
        // The order is strict: a lower threshold of 35.0 with a normal minimum of 35.0 is refused.
        wrong.normal_minimum = 35.0f; // equal to the lower threshold
        QCOMPARE(send(*m_admin, wrong), int(ZRP_ERR_INVALID_PARAM));
        wrong = set;
        wrong.alarm_interval = 0;
        QCOMPARE(send(*m_admin, wrong), int(ZRP_ERR_INVALID_PARAM));
        wrong = set;
        wrong.id = 2;
        QCOMPARE(send(*m_admin, wrong), int(ZRP_ERR_NO_DATA));
        QCOMPARE(send(*m_admin, get, &back), 0);
        // Would read 35.0 if the first refused set had been stored.
        QCOMPARE(back.normal_minimum, 36.0f);
    }

    void deviceBaseParameters()
    {
        ParlexGetDeviceBaseParamRequestMessage req;
        req.setCmd("get_device_base_param");
        req.setDeviceUID("KT0000000010");
        req.setCMUID("1");
        ParlexGetDeviceBaseParamResponseMessage resp;
        QCOMPARE(send(*m_operator, req, &resp), 0);
        QVERIFY(resp.alarm_output_count > 0); // the strategy page links these outputs
        QCOMPARE(resp.device_type, 14);
        QVERIFY(!resp.serial_number.empty());
        req.setDeviceUID("KT0000000011"); // offline: "device not online"
        // Asked as the administrator, so the answer can't come from a missing right.
        QCOMPARE(send(*m_admin, req), -3241);
        req.setDeviceUID("KT0000000027"); // outside the operator's region
        QCOMPARE(send(*m_operator, req), int(ZRP_ERR_NO_PRIVILEGE));
    }

    void deletedDeviceLeavesTheStrategies()
    {
        // Spans two devices, so that deleting one of them leaves the strategy with a camera.
        const int id = add(*m_admin, strategyFor({kCamA, kCamB}, {2}));
        QVERIFY(id > 0);
        ParlexDelDeviceRequestMessage del;
        // The device's numeric id; kCamA carries the same number in its name. Its camera goes with
        // it, which is why this test stays last.
        del.setListID({27});
        QCOMPARE(send(*m_admin, del), 0);
        const auto list4 = strategies(*m_admin);
        const auto *left = byId(list4, id);
        QVERIFY(left);
        // Of {kCamA, kCamB} only kCamB is left. The strategy itself survives, just as when it is
        // removed from a single camera.
        QCOMPARE(int(left->get_library_map().size()), 1);
        QVERIFY(left->get_library_map().count(kCamB));
    }
};

// The tests need an event loop and networking but no display, so they also run on a machine
// without one.
QTEST_GUILESS_MAIN(TestFaceCompareHandlers)
#include "tst_facecomparehandlers.moc"
