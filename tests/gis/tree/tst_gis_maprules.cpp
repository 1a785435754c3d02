// The rules over the map list: the code of a new child (first free number, 999 refused), the
// depth, sub-maps, the path of names and the alarm codes that name a device.

#include "gis/tree/MapListRules.h"

#include "tests/gis/FakeGisPort.h"
#include "tests/gis/GisTestCache.h"

#include <QtTest>

using gis_test::FakeGisPort;

// The rules are called as plain functions on map lists built by hand, with no tree or port object.
// FakeGisPort::map() takes id, code, name, map type and parent id; a root names itself as parent.
// Only the last test depends on shared client state.
class TestGisMapRules : public QObject
{
    Q_OBJECT

private slots:
    void childCodes_data();
    void childCodes();
    void nineHundredNinetyNineChildrenAreTheLimit();
    void depthAndSubMaps();
    void pathLabels();
    void deviceAlarmCodes();
    void editingIsForAdministrators();
};

void TestGisMapRules::childCodes_data()
{
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("code");
    QTest::newRow("no child") << QStringList() << "001001";
    QTest::newRow("001001 and 001003") << QStringList {"001001", "001003"} << "001002";
    QTest::newRow("only 001001") << QStringList {"001001"} << "001002";
    // A gap between two children is filled, but one below the lowest child is not: with only
    // 001002 present the answer is 001003, not 001001.
    QTest::newRow("only 001002") << QStringList {"001002"} << "001003";
    QTest::newRow("001002 and 001003") << QStringList {"001002", "001003"} << "001004";
}

void TestGisMapRules::childCodes()
{
    QFETCH(QStringList, children);
    QFETCH(QString, code);
    std::vector<ParlexLocalMap> maps {FakeGisPort::map(1, "001", "root", 1, 1)};
    int id = 10;
    for (const QString &c : children)
        maps.push_back(FakeGisPort::map(id++, c.toLatin1().constData(), "child", 2, 1));
    QCOMPARE(map_rules::organizeMapCode(maps, 1), code);
    // With an empty list the parent id does not matter, and the first root code comes back.
    QCOMPARE(map_rules::organizeMapCode({}, 1), QStringLiteral("001"));
    QCOMPARE(map_rules::organizeMapCode(maps, 77), QString()); // unknown parent
}

void TestGisMapRules::nineHundredNinetyNineChildrenAreTheLimit()
{
    std::vector<ParlexLocalMap> maps {FakeGisPort::map(1, "001", "root", 1, 1)};
    // Fills 001001 to 001998, padding each number to three digits (7 becomes "001007"), so exactly
    // one code is left.
    for (int n = 1; n <= 998; ++n)
        maps.push_back(FakeGisPort::map(
                100 + n,
                QStringLiteral("001%1").arg(n, 3, 10, QLatin1Char('0')).toLatin1().constData(), "c",
                2, 1));
    QCOMPARE(map_rules::organizeMapCode(maps, 1), QStringLiteral("001999"));
    maps.push_back(FakeGisPort::map(5000, "001999", "last", 2, 1));
    // Each level of a code is three digits wide, so a number 1000 would break the reading of every
    // deeper level. An empty code means there is no room.
    QCOMPARE(map_rules::organizeMapCode(maps, 1), QString()); // never a fourth digit
}

void TestGisMapRules::depthAndSubMaps()
{
    // Maps 4 and 5 name each other as parent. Without a guard, a walk up from either would never
    // end.
    std::vector<ParlexLocalMap> maps {
            FakeGisPort::map(1, "001", "a", 1, 1), FakeGisPort::map(2, "001001", "b", 2, 1),
            FakeGisPort::map(3, "001001001", "c", 2, 2), FakeGisPort::map(4, "009", "loop", 2, 5),
            FakeGisPort::map(5, "010", "loop", 2, 4)};
    QCOMPARE(map_rules::mapDepth(maps, 1), 0);
    // From 3 to 2 to 1 is two steps; map 1 is its own parent, so the walk stops there.
    QCOMPARE(map_rules::mapDepth(maps, 3), 2);
    QVERIFY(map_rules::mapDepth(maps, 4) <= 2); // a cycle ends the walk
    QVERIFY(map_rules::hasSubMap(maps, 1));
    QVERIFY(map_rules::hasSubMap(maps, 2));
    QVERIFY(!map_rules::hasSubMap(maps, 3));
    QCOMPARE(map_rules::findMapInList(maps, 3).get_local_map_name(), std::string("c"));
    QCOMPARE(map_rules::findMapInList(maps, 42).get_id(), ParlexLocalMap().get_id()); // unset
}

void TestGisMapRules::pathLabels()
{
    std::vector<ParlexLocalMap> maps {FakeGisPort::map(1, "001", "World", 1, 1),
                                      FakeGisPort::map(2, "001001", "Plant", 2, 1),
                                      FakeGisPort::map(3, "001001001", "Hall2", 2, 2)};
    QCOMPARE(map_rules::pathLabel(maps, QStringLiteral("001001001")),
             QStringLiteral("World>>Plant>>Hall2"));
    // Removes Plant (001001), so the middle prefix of 001001001 no longer matches a map.
    maps.erase(maps.begin() + 1);
    QCOMPARE(map_rules::pathLabel(maps, QStringLiteral("001001001")),
             QStringLiteral("World>>Hall2")); // a level without a map is left out
}

void TestGisMapRules::deviceAlarmCodes()
{
    for (int code : {2007, 2009, 2010, 2011, 2013, 2014, 2027})
        QVERIFY(map_rules::isDeviceAlarmCode(code));
    // 2008 and 2012 lie between accepted codes, so a simple range test would fail here.
    for (int code : {2001, 2002, 2008, 2012, 2020, 2028})
        QVERIFY(!map_rules::isDeviceAlarmCode(code));
}

void TestGisMapRules::editingIsForAdministrators()
{
    gis_test::resetClient();
    // The second argument decides: 3 is refused and 1 is admitted, whatever the user id.
    gis_test::signIn(1, 3);
    QVERIFY(!map_rules::mayEditMaps()); // user id 1 is no reason by itself
    gis_test::signIn(7, 1);
    QVERIFY(map_rules::mayEditMaps());
}

QTEST_MAIN(TestGisMapRules)
#include "tst_gis_maprules.moc"
