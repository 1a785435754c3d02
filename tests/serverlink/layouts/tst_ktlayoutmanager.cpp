// The layout front against platformd: the seeded layouts, add/list/update/delete with their
// signals, touring windows kept in order, a failed listing that keeps the cache, and another
// user's layouts out of reach.

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/layouts/KtLayoutManager.h"
#include "serverlink/layouts/ZRPClientLayoutManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const KtLayoutInfo *layoutByName(const QVector<KtLayoutInfo> &layouts, const QByteArray &name)
{
    for (const KtLayoutInfo &l : layouts)
        if (l.getName() == name)
            return &l;
    return nullptr;
}

QVector<QPair<int, int>> entries(const KtLayoutInfo &layout)
{
    QVector<QPair<int, int>> out;
    for (const LayoutinfoStruct &w : layout.getWindows())
        out.append(qMakePair(w.windowIndex, w.channelId));
    return out;
}

} // namespace

class TestKtLayoutManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QList<int> m_channels;

    bool loginAs(const std::string &user, const std::string &password)
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(user),
                                            QString::fromStdString(password));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
        m_channels = ZrpClient::instance()->getChannelMap().keys().mid(0, 6);
        QCOMPARE(m_channels.size(), 6);
    }

    void cleanup() { m_pd.clearFaults(); }

    void seededLayoutsOfBothUsers_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::newRow("admin") << true;
        QTest::newRow("operator") << false;
    }

    void seededLayoutsOfBothUsers()
    {
        QFETCH(bool, admin);
        QVERIFY(admin ? loginAs(m_pd.adminUser(), m_pd.adminPassword())
                      : loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
        QVector<KtLayoutInfo> listed;
        QCOMPARE(KtLayoutManager::instance()->listLayouts(listed), 0);
        const KtLayoutInfo *quad = layoutByName(listed, "Quad view");
        const KtLayoutInfo *tour = layoutByName(listed, "Entrance tour");
        QVERIFY(quad && tour);
        QCOMPARE(quad->getWindows().size(), 4);
        QCOMPARE(tour->getPollingTime(), 2);
        QCOMPARE(KtLayoutInfo::dwellSeconds(tour->getPollingTime()), 10);
        int inFirst = 0;
        for (const LayoutinfoStruct &w : tour->getWindows())
            if (w.windowIndex == 1) {
                ++inFirst;
                QVERIFY(!w.channelUid.isEmpty());
            }
        QCOMPARE(inFirst, 3);
        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
    }

    void addListUpdateDelete()
    {
        KtLayoutManager *m = KtLayoutManager::instance();
        QSignalSpy added(ZRPClientLayoutManager::instance(), &CuZRPClientManager::addLayoutInfo);
        QSignalSpy updated(m, &KtLayoutManager::updateLayoutInfo);
        QSignalSpy deleted(m, &KtLayoutManager::deleteLayoutInfo);

        KtLayoutInfo layout;
        layout.setName("Tour of three");
        layout.setNote("kept note");
        layout.setPollingTime(2);
        layout.setDivisionModel(1);
        // Window 1 tours three channels, in this order; window 2 shows one.
        layout.setWindows({{m_channels[2], 1, {}},
                           {m_channels[0], 1, {}},
                           {m_channels[1], 1, {}},
                           {m_channels[3], 2, {}}});
        QCOMPARE(m->addLayout(layout, 4), 0);
        QVERIFY(layout.getId() > 0);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(1).toInt(), 4);
        // The cache follows only at the next listing.
        QVERIFY(!layoutByName(m->layouts(), "Tour of three"));

        QVector<KtLayoutInfo> listed;
        QCOMPARE(m->listLayouts(listed), 0);
        const KtLayoutInfo *back = layoutByName(listed, "Tour of three");
        QVERIFY(back);
        QCOMPARE(back->getId(), layout.getId());
        QCOMPARE(entries(*back), entries(layout));
        QCOMPARE(m->layouts().size(), listed.size());

        KtLayoutInfo changed = *back;
        changed.setName("Tour renamed");
        changed.setWindows({{m_channels[4], 3, {}}});
        QCOMPARE(m->updateLayout(changed), 0);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.at(0).at(0).value<KtLayoutInfo>().getId(), layout.getId());
        QCOMPARE(m->listLayouts(listed), 0);
        back = layoutByName(listed, "Tour renamed");
        QVERIFY(back);
        QCOMPARE(back->getNote(), QByteArray("kept note"));
        QCOMPARE(entries(*back), (QVector<QPair<int, int>> {{3, m_channels[4]}}));

        QCOMPARE(m->deleteLayouts({*back}), 0);
        QCOMPARE(deleted.count(), 1);
        const auto gone = deleted.at(0).at(0).value<QVector<KtLayoutInfo>>();
        QCOMPARE(gone.size(), 1);
        QCOMPARE(gone[0].getName(), QByteArray("Tour renamed"));
        QCOMPARE(m->listLayouts(listed), 0);
        QVERIFY(!layoutByName(listed, "Tour renamed"));

        // An empty vector still goes out but is never announced.
        m->deleteLayouts({});
        QCOMPARE(deleted.count(), 1);
    }

    void refusalsSignalNothing()
    {
        KtLayoutManager *m = KtLayoutManager::instance();
        QSignalSpy updated(m, &KtLayoutManager::updateLayoutInfo);
        QSignalSpy deleted(m, &KtLayoutManager::deleteLayoutInfo);
        KtLayoutInfo layout;
        layout.setName("Six in one");
        QVector<LayoutinfoStruct> six;
        for (int c : m_channels)
            six.append({c, 1, {}});
        layout.setWindows(six);
        QVERIFY(m->addLayout(layout, 1) != 0);
        QCOMPARE(layout.getId(), -1);

        KtLayoutInfo missing;
        missing.setId(999999);
        missing.setName("missing");
        QVERIFY(m->updateLayout(missing) != 0);
        QVERIFY(m->deleteLayouts({missing}) != 0);
        QCOMPARE(updated.count(), 0);
        QCOMPARE(deleted.count(), 0);
    }

    void failedListingKeepsTheCache()
    {
        KtLayoutManager *m = KtLayoutManager::instance();
        QVector<KtLayoutInfo> first;
        QCOMPARE(m->listLayouts(first), 0);
        QVERIFY(!first.isEmpty());
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetLayoutRequestMessage"), -6161, 0, false, 1));
        QVector<KtLayoutInfo> second {KtLayoutInfo(77, "stale")};
        QCOMPARE(m->listLayouts(second), -1);
        QCOMPARE(second.size(), first.size());
        QCOMPARE(second.first().getId(), first.first().getId());
        QCOMPARE(m->layouts().size(), first.size());
    }

    void anotherUsersLayoutIsOutOfReach()
    {
        KtLayoutManager *m = KtLayoutManager::instance();
        QVector<KtLayoutInfo> admins;
        QCOMPARE(m->listLayouts(admins), 0);
        const KtLayoutInfo *quad = layoutByName(admins, "Quad view");
        QVERIFY(quad);
        const KtLayoutInfo target = *quad;
        QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
        KtLayoutInfo renamed = target;
        renamed.setName("taken over");
        QVERIFY(m->updateLayout(renamed) != 0);
        QVERIFY(m->deleteLayouts({target}) != 0);
        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
        QVector<KtLayoutInfo> after;
        QCOMPARE(m->listLayouts(after), 0);
        QVERIFY(layoutByName(after, "Quad view"));
    }
};

QTEST_GUILESS_MAIN(TestKtLayoutManager)
#include "tst_ktlayoutmanager.moc"
