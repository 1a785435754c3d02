// The pure parts of the AI strategy page: the strategy table (camera map, rows, paging), the
// cameras a face strategy can be deployed to, the mail form's port check and test messages,
// the temperature tab's tool tip wrapping and unit conversion.

#include "pages/face/strategy/AiStrategyConfig.h"
#include "pages/face/strategy/EmailStrategyWidget.h"
#include "pages/face/strategy/FaceCompareCameraList.h"
#include "pages/face/strategy/FaceStrategyTable.h"

#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"

#include <QtTest>

namespace {

ParlexArchiveCompareParam strategy(int id, int type, int recognition,
                                   const std::map<std::string, std::vector<int>> &cameras)
{
    ParlexAiCompareStrategy s;
    s.set_id(id);
    s.set_strategy_type(type);
    s.set_recognition_type(recognition);
    ParlexArchiveCompareParam p;
    p.set_strategy(s);
    p.set_library_map(cameras);
    return p;
}

ParlexDevice device(int id, int type, const char *name)
{
    ParlexDevice d;
    d.set_id(id);
    d.set_device_type_id(type);
    d.set_device_name(name);
    return d;
}

ParlexChannel channel(int device, int n, int type)
{
    ParlexChannel c;
    c.set_id(device * 100 + n);
    c.set_device_id(device);
    c.set_channel_uid(QStringLiteral("D%1_%2").arg(device).arg(n).toStdString());
    c.set_channel_name(QStringLiteral("ch%1").arg(n).toStdString());
    c.set_channel_type_id(type);
    return c;
}

QString tr_(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

class TestFaceStrategyTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void tableListsStrangerRowsAndEveryCameraId()
    {
        // Strategy 7 compares on three cameras; the stranger strategies make the rows.
        const std::vector<ParlexArchiveCompareParam> list {
                strategy(3, 1, 2, {{"B", {2}}}),
                strategy(7, 1, 1, {{"A", {2}}, {"B", {3}}, {"C", {4}}}),
                strategy(9, 1, 2, {{"A", {2}}, {"C", {3}}}),
                strategy(11, 2, 2, {{"A", {2}}}), // kind 2 is never listed
                strategy(12, 1, 2, {{"B", {4}}}),
        };
        const FaceStrategyTable::Result r = FaceStrategyTable::build(list, 1, 10);
        QCOMPARE(r.total, 4);
        QCOMPARE(r.rows.size(), 4);
        QCOMPARE(r.rows.at(0).channelUid, QStringLiteral("B"));
        QCOMPARE(r.rows.at(1).channelUid, QStringLiteral("A"));
        QCOMPARE(r.rows.at(2).channelUid, QStringLiteral("C"));
        QCOMPARE(r.rows.at(3).number, 4);
        // Every camera knows every face strategy deployed to it.
        QCOMPARE(r.cameraStrategies.value("A"), QList<int>({7, 9}));
        QCOMPARE(r.cameraStrategies.value("B"), QList<int>({3, 7, 12}));
        QCOMPARE(r.cameraStrategies.value("C"), QList<int>({7, 9}));
    }

    void tablePages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstNumber");
        QTest::newRow("first page") << 1 << 50 << 50 << 1;
        QTest::newRow("second page") << 2 << 50 << 50 << 51;
        QTest::newRow("last page") << 3 << 50 << 20 << 101;
        QTest::newRow("past the end") << 4 << 50 << 0 << 0;
    }

    void tablePages()
    {
        QFETCH(int, page);
        QFETCH(int, size);
        QFETCH(int, rows);
        QFETCH(int, firstNumber);
        std::vector<ParlexArchiveCompareParam> list;
        for (int i = 0; i < 120; ++i)
            list.push_back(strategy(i + 1, 1, 2, {{"cam" + std::to_string(i), {2}}}));
        const FaceStrategyTable::Result r = FaceStrategyTable::build(list, page, size);
        QCOMPARE(r.total, 120);
        QCOMPARE(r.rows.size(), rows);
        if (rows > 0)
            QCOMPARE(r.rows.first().number, firstNumber);
        QCOMPARE(r.cameraStrategies.size(), 120);
    }

    void onlyComparisonStrategiesMakeNoRow()
    {
        const FaceStrategyTable::Result r =
                FaceStrategyTable::build({strategy(1, 1, 1, {{"A", {2}}})}, 1, 50);
        QCOMPARE(r.total, 0);
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(r.cameraStrategies.value("A"), QList<int>({1}));
    }

    void joinsLibraryNames()
    {
        QVector<Node> nodes(3);
        nodes[0].id = 2;
        nodes[0].name = QStringLiteral("Staff");
        nodes[1].id = 3;
        nodes[1].name = QStringLiteral("Visitors");
        nodes[2].id = 4;
        nodes[2].name = QStringLiteral("Blacklist");
        QCOMPARE(AiStrategyConfig::joinFaceLibNames(nodes, {4, 2}),
                 QStringLiteral("Blacklist, Staff"));
        QCOMPARE(AiStrategyConfig::joinFaceLibNames(nodes, {9}), QString());
    }

    void cameraList()
    {
        const std::vector<ParlexDevice> devices {
                device(1, 5, "NVR"),     device(2, 15, "Face"),  device(3, 1, "IPC"),
                device(4, 14, "Thermo"), device(5, 18, "Multi"), device(6, 21, "Box"),
        };
        const auto channelsOf = [](int id) {
            switch (id) {
            case 1:
                return std::vector<ParlexChannel> {channel(1, 1, 1), channel(1, 2, 15),
                                                   channel(1, 3, 14)};
            case 2:
                return std::vector<ParlexChannel> {channel(2, 1, 15), channel(2, 2, 15),
                                                   channel(2, 3, 15)};
            case 3:
                return std::vector<ParlexChannel> {channel(3, 1, 1)};
            case 4:
                return std::vector<ParlexChannel> {channel(4, 1, 14)};
            case 5:
                return std::vector<ParlexChannel> {channel(5, 1, 18)};
            default:
                return std::vector<ParlexChannel> {channel(6, 1, 21), channel(6, 2, 18)};
            }
        };
        // Camera D4_1 has a face strategy (also when it is not the map's first key); a plate
        // strategy on D5_1 does not count.
        const std::vector<ParlexArchiveCompareParam> existing {
                strategy(1, 1, 2, {{"D2_9", {2}}, {"D4_1", {2}}}),
                strategy(2, 3, 1, {{"D5_1", {6}}}),
                strategy(3, 1, 1, {}),
        };
        const QVector<FaceCompareCameraList::Camera> cameras =
                FaceCompareCameraList::build(devices, channelsOf, existing, QStringLiteral("F"));
        QStringList uids;
        for (const auto &c : cameras)
            uids << c.uid;
        QCOMPARE(uids, QStringList({"D1_2", "D1_3", "D2_1", "D4_1", "D5_1", "D6_2"}));
        QCOMPARE(cameras.at(0).label, QStringLiteral("ch2    "));
        QCOMPARE(cameras.at(3).label, QStringLiteral("ch1    F"));
        QVERIFY(cameras.at(3).taken);
        QVERIFY(!cameras.at(4).taken);
        for (int type : {2, 5, 14, 15, 16, 18, 21})
            QVERIFY(FaceCompareCameraList::takesFaceStrategies(type));
        for (int type : {1, 4, 10, 13, 104})
            QVERIFY(!FaceCompareCameraList::takesFaceStrategies(type));
    }

    void ports_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        for (const char *ok : {"1", "25", "587", "65535"})
            QTest::newRow(ok) << QString::fromLatin1(ok) << true;
        for (const char *bad : {"0", "025", "65536", "99999", "100000", "", "2 5", "-25", "x"})
            QTest::newRow(*bad ? bad : "empty") << QString::fromLatin1(bad) << false;
    }

    void ports()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(EmailStrategyWidget::portAccepted(text), accepted);
    }

    void testMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QVector<int>>("recipients");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        const QString ok = tr_("TK_MailTestSuccess");
        QTest::newRow("parameters") << -1 << QVector<int>() << tr_("TK_ParamError") << 2;
        QTest::newRow("no server") << -6025 << QVector<int>() << tr_("TK_InitMailError") << 2;
        QTest::newRow("login") << -6535 << QVector<int>() << tr_("TK_LoginMailError") << 2;
        QTest::newRow("nothing to say") << 0 << QVector<int>() << QString() << 2;
        QTest::newRow("all reached") << 0 << QVector<int>({0, 0}) << ok << 1;
        QTest::newRow("second failed")
                << 0 << QVector<int>({0, -550, 0})
                << ok + tr_("TK_Recipient") + QStringLiteral("2") + tr_("TK_SendFail") << 2;
    }

    void testMessages()
    {
        QFETCH(int, code);
        QFETCH(QVector<int>, recipients);
        QFETCH(QString, text);
        QFETCH(int, kind);
        int k = 0;
        QCOMPARE(EmailStrategyWidget::testResultText(
                         code, std::vector<int>(recipients.begin(), recipients.end()), &k),
                 text);
        QCOMPARE(k, kind);
    }

    void unknownNegativeTestCodeIsAFailure()
    {
        int kind = 0;
        const QString text = EmailStrategyWidget::testResultText(-4004, {0}, &kind);
        QVERIFY(text.startsWith(tr_("TK_MailTestFail")));
        QCOMPARE(kind, 3);
    }

    void tipWrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("45 without spaces") << QString(45, QLatin1Char('x'))
                                           << QString(20, QLatin1Char('x')) + "\n" +
                        QString(20, QLatin1Char('x')) + "\n" + QString(5, QLatin1Char('x'));
        QTest::newRow("40 without spaces")
                << QString(40, QLatin1Char('y'))
                << QString(20, QLatin1Char('y')) + "\n" + QString(20, QLatin1Char('y')) + "\n";
        QTest::newRow("short words") << QStringLiteral("one two") << QStringLiteral("one two ");
        QTest::newRow("broken after 30")
                << QStringLiteral("aaaaaaaaaa bbbbbbbbbb cccccccccc dd")
                << QStringLiteral("aaaaaaaaaa bbbbbbbbbb cccccccccc\n dd ");
    }

    void tipWrapping()
    {
        QFETCH(QString, text);
        QFETCH(QString, wrapped);
        QCOMPARE(AiStrategyConfig::wrapTipText(text), wrapped);
    }

    void fahrenheitToCelsius_data()
    {
        QTest::addColumn<float>("typed");
        QTest::addColumn<float>("celsius");
        QTest::newRow("95.0") << 95.0f << 35.0f;
        QTest::newRow("96.8") << 96.8f << 36.0f;
        QTest::newRow("99.5") << 99.5f << 37.5f;
        QTest::newRow("100.4") << 100.4f << 38.0f;
    }

    void fahrenheitToCelsius()
    {
        QFETCH(float, typed);
        QFETCH(float, celsius);
        QVERIFY(qAbs(AiStrategyConfig::toCelsius(typed, 1) - celsius) < 1e-4f);
        QCOMPARE(AiStrategyConfig::toCelsius(typed, 0), typed);
    }

    void modesOfFunctions()
    {
        QCOMPARE(AiStrategyConfig::modeOfFunction(32), 0);
        QCOMPARE(AiStrategyConfig::modeOfFunction(33), 1);
        QCOMPARE(AiStrategyConfig::modeOfFunction(42), 2);
        QCOMPARE(AiStrategyConfig::modeOfFunction(43), 3);
        QCOMPARE(AiStrategyConfig::modeOfFunction(14), -1);
    }
};

QTEST_MAIN(TestFaceStrategyTables)
#include "tst_face_strategy_tables.moc"
