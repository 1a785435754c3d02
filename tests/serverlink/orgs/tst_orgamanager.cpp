// Organization requests against platformd: paths to ids and back over the seeded tree,
// missing levels created once, the refusals -1 to -4, the group-code rule and the cache kept
// in step with the platform.

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/orgs/ZrpClientOrgaManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QSignalSpy>
#include <QtTest>

class TestOrgaManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QString m_root; // the root's name as paths show it

    static ZrpClientOrgaManager *orgas() { return ZrpClientOrgaManager::instance(); }
    static int cachedCount() { return ZrpClient::instance()->getOrgas().size(); }
    static const ParlexGroup *cached(int id) { return ZrpClient::instance()->getOrgaById(id); }

    bool login()
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(m_pd.adminUser()),
                                            QString::fromStdString(m_pd.adminPassword()));
    }

private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(login());
        int rootId = 0;
        orgas()->getRootOrga(&m_root, &rootId);
        QCOMPARE(rootId, 1);
        QVERIFY(!m_root.isEmpty());
    }

    void cleanup()
    {
        m_pd.clearFaults();
        ZrpClientOrgaManager::setGroupCodeMaker(nullptr);
    }

    void pathsOfTheSeededTree_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tail");
        QTest::newRow("root") << 1 << QString();
        QTest::newRow("region") << 2 << QStringLiteral("/North region");
        QTest::newRow("site") << 4 << QStringLiteral("/North region/North site 2");
        QTest::newRow("other branch") << 9 << QStringLiteral("/South region/South site 1");
    }

    void pathsOfTheSeededTree()
    {
        QFETCH(int, id);
        QFETCH(QString, tail);
        const QString path = orgas()->getOrgaPath(id);
        QCOMPARE(path, m_root + tail);
        // And back, without creating anything.
        const int before = cachedCount();
        int found = 0;
        QCOMPARE(orgas()->getOrgaIdByPath(path, &found), 0);
        QCOMPARE(found, id);
        QCOMPARE(cachedCount(), before);
    }

    void unknownOrganizationHasNoPath() { QVERIFY(orgas()->getOrgaPath(4242).isEmpty()); }

    void refusedPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("trailing slash") << QStringLiteral("%root/") << -1;
        QTest::newRow("empty middle") << QStringLiteral("%root//North region") << -1;
        QTest::newRow("not under the root") << QStringLiteral("Elsewhere/North region") << -3;
        QTest::newRow("root name in another case") << QStringLiteral("%ROOT/North region") << -3;
    }

    void refusedPaths()
    {
        QFETCH(QString, path);
        QFETCH(int, code);
        path.replace(QLatin1String("%root"), m_root);
        path.replace(QLatin1String("%ROOT"), m_root.toUpper());
        const int before = cachedCount();
        int id = -5;
        QCOMPARE(orgas()->getOrgaIdByPath(path, &id), code);
        QCOMPARE(id, -5);
        QCOMPARE(cachedCount(), before);
    }

    void missingLevelsAreCreatedOnce()
    {
        QSignalSpy changed(ZrpClient::instance(), &ZrpClient::signalOrgaInfoChanged);
        const QString path = m_root + QStringLiteral("/North region/Depot/Gate");
        int id = 0;
        QCOMPARE(orgas()->getOrgaIdByPath(path, &id), 0);
        QCOMPARE(changed.count(), 2);
        const ParlexGroup *gate = cached(id);
        QVERIFY(gate);
        QCOMPARE(QString::fromStdString(gate->get_note()), QStringLiteral("import auto add"));
        const ParlexGroup *depot = cached(gate->get_group_parent_id());
        QVERIFY(depot);
        QCOMPARE(depot->get_group_parent_id(), 2);
        // Codes follow the tree: the parent's code and three digits.
        QCOMPARE(QString::fromStdString(depot->get_group_code()), QStringLiteral("001001003"));
        QCOMPARE(QString::fromStdString(gate->get_group_code()),
                 QString::fromStdString(depot->get_group_code()) + QStringLiteral("001"));
        QCOMPARE(orgas()->getOrgaPath(id), path);

        // The same path again creates nothing.
        int again = 0;
        QCOMPARE(orgas()->getOrgaIdByPath(path, &again), 0);
        QCOMPARE(again, id);
        QCOMPARE(changed.count(), 2);

        // The platform has them too: a fresh login reads them back.
        QVERIFY(login());
        QVERIFY(cached(id));
        QCOMPARE(orgas()->getOrgaPath(id), path);
    }

    void failedLevelGivesMinusFourAndKeepsWhatWasMade()
    {
        // The second add fails: the first level stays, the caller sees -4.
        QVERIFY(m_pd.control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("fault")},
                                          {QStringLiteral("class"),
                                           QStringLiteral("ParlexAddOrgaRequestMessage")},
                                          {QStringLiteral("code"), -7018},
                                          {QStringLiteral("count"), 1},
                                          {QStringLiteral("after"), 1}})
                        .value(QStringLiteral("ok"))
                        .toBool());
        int id = 0;
        QCOMPARE(orgas()->getOrgaIdByPath(m_root + QStringLiteral("/Annex/Wing/Room"), &id), -4);
        QCOMPARE(id, 0);
        QCOMPARE(orgas()->getLastErrorCode(), -7018);
        int annex = 0;
        QCOMPARE(orgas()->getOrgaIdByPath(m_root + QStringLiteral("/Annex"), &annex), 0);
        QVERIFY(annex > 0);
        QCOMPARE(QString::fromStdString(cached(annex)->get_note()),
                 QStringLiteral("import auto add"));
    }

    void emptyCacheGivesMinusTwo()
    {
        const QList<ParlexGroup> saved = ZrpClient::instance()->getOrgas();
        ZrpClient::instance()->getOrgas().clear();
        int id = 0;
        QCOMPARE(orgas()->getOrgaIdByPath(m_root, &id), -2);
        QVERIFY(orgas()->getOrgaPath(2).isEmpty());
        ZrpClient::instance()->getOrgas() = saved;
    }

    void addModifyDelete()
    {
        QSignalSpy changed(ZrpClient::instance(), &ZrpClient::signalOrgaInfoChanged);
        ParlexGroup group;
        group.set_group_name("Workshop");
        group.set_group_parent_id(5);
        group.set_group_code(ZrpClientOrgaManager::makeGroupCode(5).toStdString());
        QVERIFY(orgas()->addOrga(group));
        QVERIFY(group.get_id() > 10);
        QCOMPARE(QString::fromStdString(group.get_group_code()), QStringLiteral("001002003"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_ADD);

        // A sibling of the same name is refused with -3041 and changes nothing.
        ParlexGroup twin = group;
        twin.set_id(0);
        const int before = cachedCount();
        QVERIFY(!orgas()->addOrga(twin));
        QCOMPARE(orgas()->getLastErrorCode(), -3041);
        QCOMPARE(cachedCount(), before);
        QCOMPARE(twin.get_id(), 0);

        group.set_group_name("Workshop 2");
        QVERIFY(orgas()->updateOrga(group));
        QCOMPARE(QString::fromStdString(cached(group.get_id())->get_group_name()),
                 QStringLiteral("Workshop 2"));
        QCOMPARE(changed.last().at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_MODIFY);

        // Renaming to a sibling's name is refused as well.
        ParlexGroup clash = group;
        clash.set_group_name("Central site 1");
        QVERIFY(!orgas()->updateOrga(clash));
        QCOMPARE(orgas()->getLastErrorCode(), -3041);
        QCOMPARE(QString::fromStdString(cached(group.get_id())->get_group_name()),
                 QStringLiteral("Workshop 2"));

        // An organization with something filed under it stays; an empty one goes.
        QVERIFY(!orgas()->deleteOrga(5));
        QVERIFY(cached(5));
        QVERIFY(orgas()->deleteOrga(group.get_id()));
        QVERIFY(!cached(group.get_id()));
        QCOMPARE(changed.last().at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_DELETE);
        QVERIFY(!orgas()->deleteOrga(group.get_id()));
    }

    void groupCodeRuleAndHook()
    {
        // The default rule takes the smallest free number among the children.
        QCOMPARE(ZrpClientOrgaManager::defaultGroupCode(8), QStringLiteral("001003003"));
        QCOMPARE(ZrpClientOrgaManager::defaultGroupCode(9), QStringLiteral("001003001001"));
        QVERIFY(ZrpClientOrgaManager::defaultGroupCode(4242).isEmpty());

        // A full parent gives no code, and an import under it adds nothing.
        QList<ParlexGroup> &cache = ZrpClient::instance()->getOrgas();
        const QList<ParlexGroup> saved = cache;
        for (int n = 1; n <= 999; ++n) {
            ParlexGroup child;
            child.set_id(100000 + n);
            child.set_group_parent_id(10);
            child.set_group_code(
                    QStringLiteral("001003002%1").arg(n, 3, 10, QLatin1Char('0')).toStdString());
            cache.append(child);
        }
        QVERIFY(ZrpClientOrgaManager::defaultGroupCode(10).isEmpty());
        int id = 0;
        QCOMPARE(orgas()->getOrgaIdByPath(m_root + QStringLiteral("/South region/South site 2/X"),
                                          &id),
                 -4);
        cache = saved;

        // The organization page's own rule replaces the default.
        QList<int> asked;
        ZrpClientOrgaManager::setGroupCodeMaker([&asked](int parent) {
            asked << parent;
            return QString();
        });
        QVERIFY(!orgas()->importAutoAddOrga(QStringLiteral("Refused"), 3, &id));
        QCOMPARE(asked, QList<int> {3});
    }
};

QTEST_GUILESS_MAIN(TestOrgaManager)
#include "tst_orgamanager.moc"
