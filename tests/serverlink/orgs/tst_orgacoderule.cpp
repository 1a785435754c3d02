// The code of a new organization over a cache of known codes: the parent's code and three
// digits, 1 only for a first descendant, the numbers of deeper descendants avoided, nothing
// once every number is taken; and the rule as the organization manager's hook.

#include "serverlink/ZrpClient.h"
#include "serverlink/orgs/OrgaCodeRule.h"
#include "serverlink/orgs/ZrpClientOrgaManager.h"

#include <QtTest>

namespace {

ParlexGroup orga(int id, const QString &code, int parentId)
{
    ParlexGroup g;
    g.set_id(id);
    g.set_group_code(code.toStdString());
    g.set_group_parent_id(parentId);
    return g;
}

QList<ParlexGroup> cacheOf(const QStringList &codes)
{
    QList<ParlexGroup> list;
    int id = 100;
    for (const QString &code : codes)
        list << orga(++id, code, 0);
    return list;
}

} // namespace

class TestOrgaCodeRule : public QObject
{
    Q_OBJECT

private slots:
    void childCodes_data()
    {
        QTest::addColumn<QStringList>("cached");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no descendants") << QStringList {"001"} << "001001";
        QTest::newRow("two children") << QStringList {"001", "001001", "001002"} << "001003";
        QTest::newRow("1 is not reused") << QStringList {"001", "001002"} << "001003";
        QTest::newRow("grandchild numbers avoided")
                << QStringList {"001", "001001", "001001001"} << "001002";
        QTest::newRow("another branch does not count")
                << QStringList {"001", "002", "002001", "002002"} << "001001";
        QStringList full {"001"};
        for (int n = 1; n <= 999; ++n)
            full << QStringLiteral("001%1").arg(n, 3, 10, QLatin1Char('0'));
        QTest::newRow("every number taken") << full << QString();
        full.removeOne(QStringLiteral("001999"));
        QTest::newRow("the last number left") << full << "001999";
    }

    void childCodes()
    {
        QFETCH(QStringList, cached);
        QFETCH(QString, expected);
        QCOMPARE(OrgaCodeRule::createSubOrgaCode(QStringLiteral("001"), cacheOf(cached)), expected);
    }

    void fromTheClientCacheAndAsTheManagersRule()
    {
        QList<ParlexGroup> &cache = ZrpClient::instance()->getOrgas();
        cache = {orga(1, "001", 1), orga(2, "001001", 1), orga(3, "001001001", 2)};
        QCOMPARE(OrgaCodeRule::createSubOrgaCode(1), QStringLiteral("001002"));
        QCOMPARE(OrgaCodeRule::createSubOrgaCode(3), QStringLiteral("001001001001"));
        // A parent that is not cached gets no code.
        QVERIFY(OrgaCodeRule::createSubOrgaCode(42).isEmpty());

        // Where the manager's default and the rule differ (1 free, 2 taken), the installed rule
        // decides.
        cache = {orga(1, "001", 1), orga(2, "001002", 1)};
        ZrpClientOrgaManager::setGroupCodeMaker(nullptr);
        QCOMPARE(ZrpClientOrgaManager::makeGroupCode(1), QStringLiteral("001001"));
        OrgaCodeRule::install();
        QCOMPARE(ZrpClientOrgaManager::makeGroupCode(1), QStringLiteral("001003"));
        ZrpClientOrgaManager::setGroupCodeMaker(nullptr);
        cache.clear();
    }
};

QTEST_GUILESS_MAIN(TestOrgaCodeRule)
#include "tst_orgacoderule.moc"
