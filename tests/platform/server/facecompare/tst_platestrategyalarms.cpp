// platformd's plate recognitions go through the plate strategies of their camera: the
// scheduler's recognitions are watched as an operator's client receives them, and each raises
// exactly one plate alarm when a strategy of its camera matches it (a plate in no library and
// the camera's no-library strategy with its alarm; a library plate and a strategy for that
// library with its plate-identified alarm, or its expired-plate alarm for an expired entry),
// and none when no strategy does. The alarm's plate record names the plate recognised, and a
// strategy switched off raises nothing.

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpTypes.h"
#include "tests/common/PlatformdFixture.h"

#include <map>
#include <mutex>
#include <QtTest>

namespace {

// What the client received: the plate recognitions and the alarms, as they came.
struct PlateStrategyLog
{
    std::mutex mutex;
    QList<ParlexCompareNotifyMessage> recognitions;
    QList<ParlexAlarmInfo> alarms;

    void attach(ZrpConnection &link)
    {
        link.setNotifyHandler([this](long, const ZrpFrame &frame) {
            QJsonObject envelope;
            if (!frame.json(envelope))
                return;
            const QString kind = envelope.value(QStringLiteral("class")).toString();
            const QJsonObject body = envelope.value(QStringLiteral("body")).toObject();
            std::lock_guard<std::mutex> lock(mutex);
            if (kind == QLatin1String("ParlexCompareNotifyWrapperMessage")) {
                ParlexCompareNotifyWrapperMessage m;
                if (m.parse(body))
                    for (const ParlexCompareNotifyMessage &r : m.result_list)
                        if (r.snapshot_side.get_source().get_snapshot_type() == 3)
                            recognitions << r;
            } else if (kind == QLatin1String("ParlexAlarmNotifyMessage")) {
                ParlexAlarmNotifyMessage m;
                if (m.parse(body) && m.parlex_alarm_info.get_alarm_type_code() == 2028)
                    alarms << m.parlex_alarm_info;
            }
        });
    }
    int recognitionCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return recognitions.size();
    }
};

QString plateStrategyKey(const std::string &uid, const std::string &time)
{
    return QString::fromStdString(uid) + QLatin1Char('|') + QString::fromStdString(time);
}

bool plateStrategyExpired(const std::string &end)
{
    const QString e = QString::fromStdString(end);
    if (e.isEmpty() || e.startsWith(QLatin1String("1970-01-01")))
        return false;
    const QDateTime until = QDateTime::fromString(e, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return !until.isValid() || until < QDateTime::currentDateTime();
}

} // namespace

class TestPlateStrategyAlarms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void oneAlarmPerMatchingRecognition();
    void strategySwitchedOffRaisesNothing();

private:
    static int send(ZrpConnection &c, const ParlexMessage &request, ParlexMessage *response)
    {
        ZrpFrame reply;
        const int code = c.request(QString::fromStdString(request.getClassName()), request.toJson(),
                                   reply, 20000);
        QJsonObject envelope;
        reply.json(envelope);
        if (response && code == 0)
            response->parse(envelope.value(QStringLiteral("body")).toObject());
        return code;
    }
    std::vector<ParlexArchiveCompareParam> plateStrategies()
    {
        ParlexGetFaceCompareParamRequestMessage req;
        req.setCmd("get_face_compare_param");
        req.strategy_type = 3;
        req.archive_group_id = 0;
        ParlexGetFaceCompareParamResponseMessage resp;
        return send(*m_admin, req, &resp) == 0 ? resp.strategy_list
                                               : std::vector<ParlexArchiveCompareParam>();
    }
    // Whether the camera's strategies raise an alarm for the recognition (all of them are on
    // the whole week).
    static bool matches(const std::vector<ParlexArchiveCompareParam> &strategies,
                        const ParlexCompareNotifyMessage &r)
    {
        const std::string camera = r.snapshot_side.get_source().get_channel_uid();
        for (const ParlexArchiveCompareParam &p : strategies) {
            const ParlexAiCompareStrategy &s = p.get_strategy();
            const auto at = p.get_library_map().find(camera);
            if (s.get_enable_strategy() != 1 || at == p.get_library_map().end())
                continue;
            if (r.compare_info_vec.empty()) {
                if (s.get_recognition_type() == 2 && s.get_trigger_stranger_alarm() == 1)
                    return true;
                continue;
            }
            for (const ComparePersonInfo &entry : r.compare_info_vec) {
                const int library = entry.get_archive().get_archive_group_id();
                const bool listed = std::find(at->second.begin(), at->second.end(), library) !=
                        at->second.end();
                if (s.get_recognition_type() == 1 && listed &&
                    (s.get_trigger_compare_alarm() == 1 ||
                     (s.get_trigger_expired_alarm() == 1 &&
                      plateStrategyExpired(entry.get_archive().get_valid_time_end()))))
                    return true;
            }
        }
        return false;
    }
    // Lets the scheduler push `count` more recognitions, then stops it; the alarms that go
    // with them have come by then.
    void watch(int count)
    {
        const int before = m_log.recognitionCount();
        QVERIFY(m_pd.schedule(150));
        QTRY_VERIFY_WITH_TIMEOUT(m_log.recognitionCount() >= before + count, 60000);
        QVERIFY(m_pd.schedule(0));
        QTest::qWait(500);
    }

    PlatformdFixture m_pd;
    std::shared_ptr<ZrpConnection> m_admin;
    PlateStrategyLog m_log;
};

void TestPlateStrategyAlarms::initTestCase()
{
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    ZrpConnection::LoginResult result;
    QCOMPARE(ZrpConnection::login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                  QByteArray::fromStdString(m_pd.adminUser()),
                                  QByteArray::fromStdString(m_pd.adminPassword()), m_admin, result),
             0);
    m_log.attach(*m_admin);
}

void TestPlateStrategyAlarms::cleanupTestCase()
{
    if (m_admin)
        m_admin->logout();
}

void TestPlateStrategyAlarms::oneAlarmPerMatchingRecognition()
{
    const std::vector<ParlexArchiveCompareParam> strategies = plateStrategies();
    QVERIFY(!strategies.empty());
    watch(24);
    std::lock_guard<std::mutex> lock(m_log.mutex);
    // Recognitions of one camera within one second share their key: counted together.
    std::map<QString, int> expected;
    std::map<QString, QStringList> plates;
    int matching = 0;
    int other = 0;
    for (const ParlexCompareNotifyMessage &r : qAsConst(m_log.recognitions)) {
        const ParlexSnapTargetSource &s = r.snapshot_side.get_source();
        const QString key = plateStrategyKey(s.get_channel_uid(), s.get_capture_time());
        const bool alarms = matches(strategies, r);
        expected[key] += alarms ? 1 : 0;
        if (alarms)
            plates[key] << QString::fromStdString(
                    r.snapshot_side.get_face_attributes().get_field_6_carried());
        ++(alarms ? matching : other);
    }
    // Both kinds among them: the sample shows something.
    QVERIFY2(matching > 0 && other > 0,
             qPrintable(QStringLiteral("%1 %2").arg(matching).arg(other)));
    std::map<QString, int> raised;
    for (const ParlexAlarmInfo &a : qAsConst(m_log.alarms))
        ++raised[plateStrategyKey(a.get_uid(), a.get_alarm_time())];
    for (auto &e : expected)
        QCOMPARE(raised[e.first], e.second);
    for (const auto &r : raised)
        QVERIFY2(expected.count(r.first), qPrintable(r.first));

    // Each alarm's plate record names a plate recognised with it.
    ParlexGetTargetCompareAlarmRequestMessage req;
    req.page_number = 1;
    req.page_size = 1000;
    req.processing_state = -1;
    ParlexGetTargetCompareAlarmResponseMessage resp;
    QCOMPARE(send(*m_admin, req, &resp), 0);
    int found = 0;
    for (const ParlexQueryTargetCompareAlarm &a : resp.alarm_list) {
        const QString key =
                plateStrategyKey(a.get_alarm().get_uid(), a.get_alarm().get_alarm_time());
        if (!plates.count(key))
            continue; // a seeded one
        QVERIFY2(plates[key].contains(QString::fromStdString(a.get_plate_text())), qPrintable(key));
        ++found;
    }
    QCOMPARE(found, int(m_log.alarms.size()));
}

void TestPlateStrategyAlarms::strategySwitchedOffRaisesNothing()
{
    // Every plate strategy off.
    for (ParlexArchiveCompareParam p : plateStrategies()) {
        ParlexAiCompareStrategy s = p.get_strategy();
        s.set_enable_strategy(0);
        p.set_strategy(s);
        ParlexSetFaceCompareParamRequestMessage req;
        req.setCmd("set_face_compare_param");
        req.setFaceCompareParam(p);
        ParlexSetFaceCompareParamResponseMessage resp;
        QCOMPARE(send(*m_admin, req, &resp), 0);
    }
    int alarmsBefore = 0;
    {
        std::lock_guard<std::mutex> lock(m_log.mutex);
        alarmsBefore = m_log.alarms.size();
    }
    watch(8);
    std::lock_guard<std::mutex> lock(m_log.mutex);
    QCOMPARE(m_log.alarms.size(), alarmsBefore);
}

QTEST_GUILESS_MAIN(TestPlateStrategyAlarms)
#include "tst_platestrategyalarms.moc"
