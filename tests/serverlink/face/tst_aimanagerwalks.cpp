// Tree walks of person groups and plate libraries, node codes and radix conversion of the face
// request manager (no server needed).

#include "serverlink/face/LibraryTreeWalk.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QtTest>

namespace {

// Builds an entry of either list type through the setters both share, so the person and plate
// tests can run on the same tree. Nothing is checked here: parents, codes and duplicate ids go in
// as given.
template<class G>
G group(int id, int parent, const char *code, const char *name)
{
    G g;
    g.set_id(id);
    g.set_parent_id(parent);
    g.set_code(code);
    g.set_group_name(name);
    return g;
}

ParlexPersonGroup pg(int id, int parent, const char *code, const char *name)
{
    return group<ParlexPersonGroup>(id, parent, code, name);
}

ParlexArchiveGroup lib(int id, int parent, const char *code, const char *name)
{
    return group<ParlexArchiveGroup>(id, parent, code, name);
}

} // namespace

// The slots share no state; each builds its own list and passes it to static functions. Qt Test
// runs a slot once per row of the _data slot that carries its name.
class TestAIManagerWalks : public QObject
{
    Q_OBJECT

private slots:
    // A new code is the parent's code followed by the lowest free three-digit number, whatever
    // order the children come in. With 001001, 001002 and 001004 taken, the gap 001003 is filled
    // before 001005 is used.
    void groupCode_data()
    {
        QTest::addColumn<QStringList>("childCodes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gap") << QStringList {"001001", "001002", "001004"} << "001003";
        QTest::newRow("out of order") << QStringList {"001002", "001001"} << "001003";
        QTest::newRow("no children") << QStringList {} << "001001";
        QStringList full;
        for (int i = 1; i <= 999; ++i)
            full << QStringLiteral("001%1").arg(i, 3, 10, QLatin1Char('0'));
        // A 1000th child would need a fourth digit: refused.
        QTest::newRow("999 children") << full << QString();
        // The index counts from 0 and 001001 sits at 0, so removing index 500 frees 001501.
        QStringList almost = full;
        almost.removeAt(500);
        QTest::newRow("one free in 999") << almost << "001501";
    }

    void groupCode()
    {
        QFETCH(QStringList, childCodes);
        QFETCH(QString, expected);
        // The root is its own parent. It must not count as one of its own children: with no
        // others, the expected code is 001001.
        std::vector<ParlexPersonGroup> persons {pg(1, 1, "001", "root")};
        std::vector<ParlexArchiveGroup> plates {lib(1, 1, "001", "root")};
        // Id 1 belongs to the root, so the children count up from 2.
        int id = 2;
        for (const QString &c : childCodes) {
            // The temporary byte array behind constData() lives until the end of this statement,
            // so the pointer stays valid during the call.
            persons.push_back(pg(id, 1, c.toLatin1().constData(), "child"));
            plates.push_back(lib(id, 1, c.toLatin1().constData(), "child"));
            ++id;
        }
        QCOMPARE(ZRPClientAIManager::makePersonGroupCode(1, persons), expected);
        QCOMPARE(ZRPClientAIManager::makeLicensePlateGroupCode(1, plates), expected);
    }

    void groupCodeWithoutParent()
    {
        // An empty list yields the first root code even though parent 1 is not in it; a filled
        // list that lacks the parent yields an empty code.
        QCOMPARE(ZRPClientAIManager::makePersonGroupCode(1, {}), QStringLiteral("001"));
        QCOMPARE(ZRPClientAIManager::makePersonGroupCode(9, {pg(1, 1, "001", "root")}), QString());
    }

    void walks()
    {
        // The tree is A with the children B and the nameless group 4, and C below B.
        const std::vector<ParlexPersonGroup> list {pg(1, 1, "001", "A"), pg(2, 1, "001001", "B"),
                                                   pg(3, 2, "001001001", "C"),
                                                   pg(4, 1, "001002", "")};
        QString name;
        // Starts at a value no group has, so a lookup that leaves it untouched fails the check.
        int id = -1;
        ZRPClientAIManager::getRootPersonGroup(list, name, id);
        QCOMPARE(name, QStringLiteral("A"));
        QCOMPARE(id, 1);
        QMap<int, QString> children;
        // Only direct, named children are expected: C is a grandchild, A is its own parent, and
        // group 4 has an empty name.
        ZRPClientAIManager::getChildPersonGroupNames(list, 1, children);
        QCOMPARE(children, (QMap<int, QString> {{2, QStringLiteral("B")}}));
        QMap<QString, int> tops;
        ZRPClientAIManager::getTopPersonGroupIds(list, tops);
        QCOMPARE(tops, (QMap<QString, int> {{QStringLiteral("A"), 1}}));
        QCOMPARE(ZRPClientAIManager::getPersonGroupParentId(list, 3), 2);
        QCOMPARE(ZRPClientAIManager::getPersonGroupParentId(list, 99), -1);

        using Walk = LibraryTreeWalk<ParlexPersonGroup>;
        // The walk climbs 3, 2, 1 and puts each name in front; the stop group's own name is part
        // of the path.
        QCOMPARE(Walk::path(list, 3, 1, false), QStringLiteral("A/B/C"));
        QCOMPARE(Walk::path(list, 1, 1, false), QStringLiteral("A"));
        // A stop group that is no ancestor ends at the root instead of looping.
        QCOMPARE(Walk::path(list, 3, 42, false), QStringLiteral("A/B/C"));
    }

    void plateTwinDifferences()
    {
        // Plate paths keep the "/" of an ancestor with an empty name; person paths drop it.
        const std::vector<ParlexArchiveGroup> plates {
                lib(1, 1, "001", "root"), lib(2, 1, "001001", ""), lib(3, 2, "001001001", "C")};
        const std::vector<ParlexPersonGroup> persons {
                pg(1, 1, "001", "root"), pg(2, 1, "001001", ""), pg(3, 2, "001001001", "C")};
        QCOMPARE(LibraryTreeWalk<ParlexArchiveGroup>::path(plates, 3, 1, true),
                 QStringLiteral("root//C"));
        QCOMPARE(LibraryTreeWalk<ParlexPersonGroup>::path(persons, 3, 1, false),
                 QStringLiteral("root/C"));
    }

    void ensurePathCreatesOnlyMissing()
    {
        const std::vector<ParlexPersonGroup> list {pg(1, 1, "001", "A"), pg(2, 1, "001001", "B")};
        QList<QPair<int, QString>> created;
        int next = 10;
        // Stands in for the server: it records each request and hands out the ids 10, 11 and so
        // on.
        auto create = [&](int parent, const QString &name, int *id) {
            created.append({parent, name});
            *id = next++;
            return true;
        };
        auto top = [](const QString &p) { return p == QLatin1String("A") ? 1 : -1; };
        using Walk = LibraryTreeWalk<ParlexPersonGroup>;
        int id = 0;
        // A resolves to 1 through top, and B is found in the list as 2. C is then created under 2
        // as 10 and D under 10 as 11, which is the id handed back.
        QCOMPARE(Walk::ensurePath(list, QStringLiteral("A/B/C/D"), QStringLiteral("/"), top, create,
                                  &id),
                 0);
        // C is created under B, and D under the new C (never looked up in the old list).
        QCOMPARE(
                created,
                (QList<QPair<int, QString>> {{2, QStringLiteral("C")}, {10, QStringLiteral("D")}}));
        QCOMPARE(id, 11);
        // Emptied so that the last check proves none of the refused paths below created anything.
        created.clear();
        // Each refusal has its own code: -1 for an empty path segment, -2 for an empty list even
        // though top knows A, -3 for an unknown top group, -4 for a failed creation.
        QCOMPARE(Walk::ensurePath(list, QStringLiteral("A//B"), QStringLiteral("/"), top, create,
                                  &id),
                 -1);
        QCOMPARE(Walk::ensurePath({}, QStringLiteral("A/B"), QStringLiteral("/"), top, create, &id),
                 -2);
        QCOMPARE(Walk::ensurePath(list, QStringLiteral("X/B"), QStringLiteral("/"), top, create,
                                  &id),
                 -3);
        auto failing = [](int, const QString &, int *) { return false; };
        QCOMPARE(Walk::ensurePath(list, QStringLiteral("A/Z"), QStringLiteral("/"), top, failing,
                                  &id),
                 -4);
        QVERIFY(created.isEmpty());
    }

    // The index is written in base 20 with the digits 0-9 and A-J, padded to three places: 399 =
    // 19 * 20 + 19 gives 0JJ. The largest is 20^3 - 1 = 7999; 8000 would need a fourth digit and
    // gives an empty code.
    void nodeCode_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::newRow("1") << 1 << "001";
        QTest::newRow("20") << 20 << "010";
        QTest::newRow("399") << 399 << "0JJ";
        QTest::newRow("7999") << 7999 << "JJJ";
        QTest::newRow("8000") << 8000 << "";
    }

    void nodeCode()
    {
        QFETCH(int, index);
        QFETCH(QString, code);
        QCOMPARE(ZRPClientAIManager::makeNodeCode(index), code);
    }

    void radix_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("out");
        QTest::newRow("zero") << "0" << 10 << 20 << "0";
        QTest::newRow("dec to hex") << "255" << 10 << 16 << "FF";
        QTest::newRow("hex to dec") << "FF" << 16 << 10 << "255";
        QTest::newRow("base 20") << "7999" << 10 << 20 << "JJJ";
        QTest::newRow("bad digit") << "1Z" << 10 << 20 << "";
    }

    void radix()
    {
        QFETCH(QString, digits);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, out);
        // Filled beforehand so that the bad-digit row proves the old text is replaced by an empty
        // result.
        QString result = QStringLiteral("stale");
        ZRPClientAIManager::convertRadix(digits, result, from, to);
        QCOMPARE(result, out);
    }
};

QTEST_MAIN(TestAIManagerWalks)
#include "tst_aimanagerwalks.moc"
