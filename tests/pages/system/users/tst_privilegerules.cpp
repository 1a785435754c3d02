// The privilege rules of the role and user editors: the user's menu entries, device-tree checks
// into the working map, the request's channel lists, the menu grid, the temporary library and
// the library tree's parents; the role list's deletion split.

#include "pages/system/users/PrivilegePanel.h"
#include "pages/system/users/PrivilegeRules.h"
#include "pages/system/users/RoleWidget.h"

#include <QTableWidget>
#include <QtTest>

namespace {

ParlexMenuPrivilege menu(int id, int order, int type = 1)
{
    ParlexMenuPrivilege m;
    m.set_id(id);
    m.set_menu_privilege_order(order);
    m.set_menu_privilege_type(type);
    return m;
}

ParlexChannelPrivilege kind(int id)
{
    ParlexChannelPrivilege k;
    k.set_id(id);
    k.set_type(id < 3 ? 1 : 2);
    return k;
}

std::vector<int> kindIds(const std::vector<ParlexChannelPrivilege> &list)
{
    std::vector<int> out;
    for (const ParlexChannelPrivilege &p : list)
        out.push_back(p.get_id());
    return out;
}

Node node(int id, const QString &uid, int type, bool checked, int count = 1)
{
    Node n;
    n.id = id;
    n.uid = uid;
    n.type = type;
    n.checked = checked;
    n.count = count;
    return n;
}

bool isCamera(int type)
{
    return type == 1; // cameras in these tables; 2 is a recorder
}

using Entries = QList<QList<int>>; // {id, order, type, user id}
// User id of an entry that names no user (the record's unset value).
const int kNone = ParlexUserMenuPrivilege().get_user_id();

Entries entriesOf(const std::vector<ParlexUserMenuPrivilege> &list)
{
    Entries out;
    for (const ParlexUserMenuPrivilege &e : list)
        out << QList<int> {e.get_menu_privilege_id(), e.get_menu_privilege_order(),
                           e.get_menu_privilege_type(), e.get_user_id()};
    return out;
}

using Request = QMap<int, QList<int>>;

Request requestOf(const PrivilegeRules::RequestMap &map)
{
    Request out;
    for (const auto &e : map)
        out.insert(e.first, QList<int>(e.second.begin(), e.second.end()));
    return out;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestPrivilegeRules : public QObject
{
    Q_OBJECT

private slots:
    void buildUserMenuPrivileges_data()
    {
        QTest::addColumn<std::vector<int>>("checked");
        QTest::addColumn<QList<int>>("previous"); // ids held before, with orders 1.. and type 1
        QTest::addColumn<QList<int>>("roleMenus");
        QTest::addColumn<int>("userId");
        QTest::addColumn<Entries>("expected");
        // Logged-in user's menus: 1..6 with orders 10, 20, ... (5 has type 3).
        // New user: new group in the granting user's order, 1 and 2 appended with type 3.
        QTest::newRow("new user, no 1 and 2")
                << std::vector<int> {4, 3} << QList<int>() << QList<int> {3, 4} << -1
                << Entries {{3, 1, 1, kNone}, {4, 2, 1, kNone}, {1, 3, 3, kNone}, {2, 4, 3, kNone}};
        // Kept ones first in their previous order, then new ones; ids it lacks dropped.
        QTest::newRow("kept before new")
                << std::vector<int> {1, 6, 4, 99} << QList<int> {6, 4} << QList<int> {1, 4, 6} << 7
                << Entries {{6, 1, 1, 7}, {4, 2, 1, 7}, {1, 3, 1, 7}, {2, 4, 3, kNone}};
        // A type-3 entry of id 2 is lifted to 1 when the role holds it.
        QTest::newRow("type 3 lifted")
                << std::vector<int> {5, 2} << QList<int>() << QList<int> {2, 5} << 7
                << Entries {{2, 1, 1, 7}, {5, 2, 3, 7}, {1, 3, 3, kNone}};
        QTest::newRow("type 3 kept when the role lacks it")
                << std::vector<int> {5} << QList<int>() << QList<int> {1} << 7
                << Entries {{5, 1, 3, 7}, {1, 2, 3, kNone}, {2, 3, 3, kNone}};
    }

    void buildUserMenuPrivileges()
    {
        QFETCH(std::vector<int>, checked);
        QFETCH(QList<int>, previous);
        QFETCH(QList<int>, roleMenus);
        QFETCH(int, userId);
        QFETCH(Entries, expected);
        std::vector<ParlexMenuPrivilege> login;
        for (int id = 1; id <= 6; ++id)
            login.push_back(menu(id, id * 10, id == 5 || id == 2 ? 3 : 1));
        std::vector<ParlexMenuPrivilege> before;
        for (int i = 0; i < previous.size(); ++i)
            before.push_back(menu(previous.at(i), i + 1));
        std::vector<ParlexMenuPrivilege> role;
        for (int id : roleMenus)
            role.push_back(menu(id, 0));
        QCOMPARE(entriesOf(PrivilegeRules::buildUserMenuPrivileges(checked, login, before, role,
                                                                   userId)),
                 expected);
    }

    void applyTreeChecks_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("currentKind");
        QTest::addColumn<QList<int>>("before"); // kinds of channel 11; empty = not in the map
        QTest::addColumn<bool>("inMap");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<bool>("inMapAfter");
        QTest::newRow("check adds the kind")
                << true << 2 << QList<int> {1} << true << QList<int> {1, 2} << true;
        QTest::newRow("uncheck B keeps A")
                << false << 2 << QList<int> {1, 2} << true << QList<int> {1} << true;
        QTest::newRow("uncheck last leaves empty")
                << false << 1 << QList<int> {1} << true << QList<int>() << true;
        QTest::newRow("check a new channel")
                << true << 3 << QList<int>() << false << QList<int> {3} << true;
        QTest::newRow("uncheck unknown does nothing")
                << false << 3 << QList<int>() << false << QList<int>() << false;
        QTest::newRow("no current kind")
                << true << -1 << QList<int> {1} << true << QList<int> {1} << true;
    }

    void applyTreeChecks()
    {
        QFETCH(bool, checked);
        QFETCH(int, currentKind);
        QFETCH(QList<int>, before);
        QFETCH(bool, inMap);
        QFETCH(QList<int>, after);
        QFETCH(bool, inMapAfter);
        PrivilegeRules::KindMap kinds {{1, kind(1)}, {2, kind(2)}, {3, kind(3)}};
        PrivilegeRules::WorkingMap working;
        if (inMap)
            for (int k : before)
                working[11].push_back(kind(k));
        // A recorder node is never a camera and is left alone.
        PrivilegeRules::applyTreeChecks({node(11, "001#5", 1, checked), node(5, "001#6", 2, true)},
                                        currentKind, kinds, working, isCamera);
        QCOMPARE(working.count(11) > 0, inMapAfter);
        QCOMPARE(working.count(5), size_t(0));
        if (inMapAfter) {
            const std::vector<int> ids = kindIds(working[11]);
            QCOMPARE(QList<int>(ids.begin(), ids.end()), after);
        }
    }

    void assembleChannelRequest_data()
    {
        QTest::addColumn<bool>("forUser");
        QTest::addColumn<Request>("expected");
        // Shown channels 11, 12, 13 (cameras), 21 and 22 (channels of recorder 2, node type 2
        // for the device and 14 for its channels). Listed kinds 1 and 2, current kind 2.
        // Working map: 11 -> {1, 2, 3}, 12 -> {2}, 21 -> {}.
        // Role: every shown channel, empty where nothing is held; unlisted kinds dropped
        // from a checked camera; the current kind dropped from an unchecked one.
        QTest::newRow("role") << false
                              << Request {{11, {1, 2}}, {12, {}}, {13, {2}}, {21, {}}, {22, {}}};
        // User: channel nodes of type 14 with three uid parts count; empty lists dropped; the
        // unchecked recorder with nothing held removes its channels.
        QTest::newRow("user") << true << Request {{11, {1, 2}}, {13, {2}}};
    }

    void assembleChannelRequest()
    {
        QFETCH(bool, forUser);
        QFETCH(Request, expected);
        PrivilegeRules::WorkingMap working;
        working[11] = {kind(1), kind(2), kind(3)};
        working[12] = {kind(2)};
        working[21] = {};
        const QVector<Node> nodes {
                node(11, "001#1", 1, true),      node(12, "001#3", 1, false),
                node(13, "001#4", 1, true),      node(2, "001#2", 2, false, 2),
                node(21, "001#2#21", 14, false), node(22, "001#2#22", 14, false)};
        const auto request = PrivilegeRules::assembleChannelRequest(
                {11, 12, 13, 21, 22}, {1, 2}, 2, nodes, working, forUser, isCamera, [](int device) {
                    return device == 2 ? std::vector<int> {21, 22} : std::vector<int>();
                });
        QCOMPARE(requestOf(request), expected);
    }

    void assembleWithoutKinds()
    {
        // No kinds listed: every shown channel goes with an empty list, no node is read.
        const auto request = PrivilegeRules::assembleChannelRequest(
                {11, 12}, {}, -1, {node(11, "001#1", 1, true)}, {}, false, isCamera,
                [](int) { return std::vector<int>(); });
        QCOMPARE(requestOf(request), (Request {{11, {}}, {12, {}}}));
    }

    void menuGrid()
    {
        std::vector<ParlexMenuPrivilege> list;
        for (int i = 0; i < 7; ++i)
            list.push_back(menu(i + 1, i, i == 1 || i == 4 ? 3 : 1));
        // The role editor leaves type 3 out and the next one takes its cell.
        QCOMPARE(PrivilegeRules::shownMenuIndexes(list, true), (std::vector<int> {0, 2, 3, 5, 6}));
        QCOMPARE(PrivilegeRules::shownMenuIndexes(list, false).size(), size_t(7));
        QCOMPARE(PrivilegeRules::menuRowCount(7), 2);
        QCOMPARE(PrivilegeRules::menuRowCount(8), 3);
        QCOMPARE(PrivilegeRules::menuRow(5), 1);
        QCOMPARE(PrivilegeRules::menuColumn(5), 1);
    }

    void editorsShowEachFunctionOnce()
    {
        // The server list reached from the configuration pages (a function without a card of
        // its own, type 3) shares its name with the server page: neither editor shows it, so
        // "Servers" is listed once; the user editor keeps it for a user who has it.
        std::vector<ParlexMenuPrivilege> list {menu(1, 0), menu(5, 1), menu(20, 2, 3)};
        list[0].set_menu_privilege_name("Preview");
        list[1].set_menu_privilege_name("Servers");
        list[2].set_menu_privilege_name("Servers");
        for (const bool forUser : {true, false}) {
            PrivilegePanel panel(forUser);
            panel.organizeMenuPrivilegeTable(list,
                                             [](const ParlexMenuPrivilege &) { return true; });
            QCOMPARE(panel.menuTotal(), 2);
            const QTableWidget *table = panel.menuTableWidget;
            int servers = 0;
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (table->item(r, c) && table->item(r, c)->text() == QLatin1String("Servers"))
                        ++servers;
            QCOMPARE(servers, 1);
            std::vector<int> ids = panel.checkedMenuIds();
            std::sort(ids.begin(), ids.end());
            QCOMPARE(ids, forUser ? (std::vector<int> {1, 5, 20}) : (std::vector<int> {1, 5}));
        }
    }

    void tempLibraryPrivilege_data()
    {
        QTest::addColumn<int>("archiveGroupPrivilege");
        QTest::addColumn<int>("expected");
        const QList<QPair<int, int>> cases {{0, -1}, {3, -1},  {4, 4},   {7, 4},   {8, 8},
                                            {11, 8}, {12, 12}, {15, 12}, {16, -1}, {-5, -1}};
        for (const auto &c : cases)
            QTest::addRow("%d", c.first) << c.first << c.second;
    }

    void tempLibraryPrivilege()
    {
        QFETCH(int, archiveGroupPrivilege);
        QFETCH(int, expected);
        QCOMPARE(PrivilegeRules::tempLibraryPrivilege(archiveGroupPrivilege), expected);
    }

    void masksAndCodes()
    {
        QCOMPARE(PrivilegeRules::calcPersonGroupPrivilege(true, true, true, true), 15);
        QCOMPARE(PrivilegeRules::calcPersonGroupPrivilege(true, false, false, true), 12);
        QCOMPARE(PrivilegeRules::calcPersonGroupPrivilege(false, true, false, false), 1);
        const QSet<QString> known {QStringLiteral("001"), QStringLiteral("001002")};
        auto has = [&known](const QString &c) { return known.contains(c); };
        QCOMPARE(PrivilegeRules::parentCode(QStringLiteral("001002003"), has),
                 QStringLiteral("001002"));
        QCOMPARE(PrivilegeRules::parentCode(QStringLiteral("001005003"), has),
                 QStringLiteral("001"));
        QCOMPARE(PrivilegeRules::parentCode(QStringLiteral("002005"), has), QString());
        // Subtrees by prefix: "001" is not inside "002001".
        QVERIFY(PrivilegeRules::inSubtree(QStringLiteral("001002"), QStringLiteral("001")));
        QVERIFY(!PrivilegeRules::inSubtree(QStringLiteral("002001"), QStringLiteral("001")));
        QVERIFY(!PrivilegeRules::inSubtree(QStringLiteral("001"), QString()));
    }

    void deletableRoles()
    {
        // 3 free, 4 held, 5 whose check failed: only 3 is deleted.
        std::vector<int> free;
        std::vector<int> skipped;
        RoleWidget::splitDeletable(
                {3, 4, 5},
                [](int id, bool &ok) {
                    ok = id != 5;
                    return id == 4;
                },
                free, skipped);
        QCOMPARE(free, std::vector<int> {3});
        QCOMPARE(skipped, (std::vector<int> {4, 5}));
    }
};

QTEST_MAIN(TestPrivilegeRules)
#include "tst_privilegerules.moc"
