// Saved layouts against platformd: add, list, update and delete with the windows and their
// channel uids; a name taken twice; the operator's layouts apart from the administrator's;
// failures that leave the caller's data as it was.

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/layouts/ZRPClientLayoutManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QtTest>

namespace {

KtLayoutInfo makeLayout(const QByteArray &name, const QList<ParlexChannel> &channels)
{
    KtLayoutInfo layout;
    layout.setName(name);
    layout.setNote("note of " + name);
    layout.setPollingTime(15);
    layout.setDivisionModel(2);
    QVector<LayoutinfoStruct> windows;
    int window = 0;
    for (const ParlexChannel &c : channels) {
        LayoutinfoStruct w;
        w.channelId = c.get_id();
        w.windowIndex = ++window;
        windows.append(w);
    }
    layout.setWindows(windows);
    return layout;
}

const KtLayoutInfo *findByName(const QVector<KtLayoutInfo> &layouts, const QByteArray &name)
{
    for (const KtLayoutInfo &l : layouts)
        if (l.getName() == name)
            return &l;
    return nullptr;
}

} // namespace

class TestLayoutManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QList<ParlexChannel> m_channels;

    bool loginAs(const std::string &user, const std::string &password)
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(user),
                                            QString::fromStdString(password));
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<KtLayoutInfo>();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
        m_channels = ZrpClient::instance()->getChannelMap().values().mid(0, 4);
        QCOMPARE(m_channels.size(), 4);
    }

    void cleanup() { m_pd.clearFaults(); }

    void roundTrip()
    {
        ZRPClientLayoutManager *m = ZRPClientLayoutManager::instance();
        QVector<KtLayoutInfo> before;
        QCOMPARE(m->listLayout(before), 0);

        // Added: the caller's layout gets the id, and the signal carries that very object.
        KtLayoutInfo layout = makeLayout("Round trip", m_channels);
        int added = 0;
        KtLayoutInfo *seen = nullptr;
        int seenTag = 0;
        connect(m, &CuZRPClientManager::addLayoutInfo, this,
                [&](KtLayoutInfo &info, const int &tag) {
                    ++added;
                    seen = &info;
                    seenTag = tag;
                });
        QCOMPARE(m->addLayout(layout, 77), 0);
        QVERIFY(layout.getId() > 0);
        QCOMPARE(added, 1);
        QCOMPARE(seen, &layout);
        QCOMPARE(seenTag, 77);
        disconnect(m, &CuZRPClientManager::addLayoutInfo, this, nullptr);

        // Listed with its windows, in order, each with its channel uid.
        QVector<KtLayoutInfo> listed;
        QCOMPARE(m->listLayout(listed), 0);
        QCOMPARE(listed.size(), before.size() + 1);
        const KtLayoutInfo *back = findByName(listed, "Round trip");
        QVERIFY(back);
        QCOMPARE(back->getId(), layout.getId());
        QCOMPARE(back->getNote(), QByteArray("note of Round trip"));
        QCOMPARE(back->getPollingTime(), 15);
        QCOMPARE(back->getDivisionModel(), 2);
        QCOMPARE(back->getWindows().size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(back->getWindows()[i].channelId, m_channels[i].get_id());
            QCOMPARE(back->getWindows()[i].windowIndex, i + 1);
            QCOMPARE(back->getWindows()[i].channelUid,
                     QString::fromStdString(m_channels[i].get_channel_uid()));
        }

        // Updated: new name, split and windows (one window left).
        KtLayoutInfo changed = *back;
        changed.setName("Round trip 2");
        changed.setDivisionModel(0);
        changed.setWindows({changed.getWindows().at(2)});
        QCOMPARE(m->updateLayout(changed), 0);
        QCOMPARE(m->listLayout(listed), 0);
        back = findByName(listed, "Round trip 2");
        QVERIFY(back);
        QVERIFY(!findByName(listed, "Round trip"));
        QCOMPARE(back->getDivisionModel(), 0);
        QCOMPARE(back->getWindows().size(), 1);
        QCOMPARE(back->getWindows()[0].channelUid,
                 QString::fromStdString(m_channels[2].get_channel_uid()));

        // Deleted.
        QVector<KtLayoutInfo> gone {*back};
        QCOMPARE(m->deleteLayout(gone), 0);
        QCOMPARE(m->listLayout(listed), 0);
        QCOMPARE(listed.size(), before.size());
        QVERIFY(!findByName(listed, "Round trip 2"));
    }

    void layoutWithoutWindows()
    {
        ZRPClientLayoutManager *m = ZRPClientLayoutManager::instance();
        KtLayoutInfo empty = makeLayout("Empty", {});
        QCOMPARE(m->addLayout(empty, 0), 0);
        QCOMPARE(m->updateLayout(empty), 0);
        QVector<KtLayoutInfo> listed;
        QCOMPARE(m->listLayout(listed), 0);
        QVERIFY(findByName(listed, "Empty"));
        QVERIFY(findByName(listed, "Empty")->getWindows().isEmpty());
        QVector<KtLayoutInfo> gone {empty};
        QCOMPARE(m->deleteLayout(gone), 0);
        // An empty delete is still sent; platformd refuses to report work it did not do.
        QVector<KtLayoutInfo> nothing;
        QCOMPARE(m->deleteLayout(nothing), int(ZRP_ERR_INVALID_PARAM));
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));
    }

    // A name the user already has: the platform answers the negative id; the layout keeps -1
    // and nothing is announced. The same name on an update is refused with that code.
    void takenNameGivesANegativeId()
    {
        ZRPClientLayoutManager *m = ZRPClientLayoutManager::instance();
        KtLayoutInfo first = makeLayout("Twice", m_channels.mid(0, 1));
        QCOMPARE(m->addLayout(first, 0), 0);
        KtLayoutInfo second = makeLayout("Twice", m_channels.mid(1, 1));
        int added = 0;
        connect(m, &CuZRPClientManager::addLayoutInfo, this, [&added] { ++added; });
        QCOMPARE(m->addLayout(second, 0), -3230);
        QCOMPARE(m->getLastErrorCode(), -3230);
        QCOMPARE(second.getId(), -1);
        QCOMPARE(added, 0);
        disconnect(m, &CuZRPClientManager::addLayoutInfo, this, nullptr);

        KtLayoutInfo other = makeLayout("Other", {});
        QCOMPARE(m->addLayout(other, 0), 0);
        other.setName("Twice");
        QCOMPARE(m->updateLayout(other), -3230);
        QVector<KtLayoutInfo> both {first, other};
        QCOMPARE(m->deleteLayout(both), 0);
    }

    void failuresKeepTheCallersData()
    {
        ZRPClientLayoutManager *m = ZRPClientLayoutManager::instance();
        QVector<KtLayoutInfo> kept {makeLayout("kept", {})};
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetLayoutRequestMessage"), -6161, 0, false, 1));
        QCOMPARE(m->listLayout(kept), -1);
        QCOMPARE(m->getLastErrorCode(), -6161);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].getName(), QByteArray("kept"));

        KtLayoutInfo layout = makeLayout("Faulty", {});
        QVERIFY(m_pd.fault(QStringLiteral("ParlexAddLayoutRequestMessage"), -6161, 0, false, 1));
        QCOMPARE(m->addLayout(layout, 0), -6161);
        QCOMPARE(layout.getId(), -1);

        // Deleting a layout that is not there deletes nothing else named with it.
        QCOMPARE(m->addLayout(layout, 0), 0);
        KtLayoutInfo missing;
        missing.setId(999999);
        QVector<KtLayoutInfo> mixed {layout, missing};
        QVERIFY(m->deleteLayout(mixed) != 0);
        QVector<KtLayoutInfo> listed;
        QCOMPARE(m->listLayout(listed), 0);
        QVERIFY(findByName(listed, "Faulty"));
        QVector<KtLayoutInfo> gone {layout};
        QCOMPARE(m->deleteLayout(gone), 0);
    }

    // A link lost in the middle of a list: -1 with the SDK's code, the caller's layouts as
    // they were, no crash; a new login works again.
    void lostLinkKeepsTheCallersData()
    {
        int restarts = 0;
        ZrpClient::setRestartHandler([&restarts] { ++restarts; });
        ZRPClientLayoutManager *m = ZRPClientLayoutManager::instance();
        QVector<KtLayoutInfo> kept {makeLayout("kept", {})};
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetLayoutRequestMessage"), 0, 0, true, 1));
        QCOMPARE(m->listLayout(kept), -1);
        QVERIFY(m->getLastErrorCode() != 0);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].getName(), QByteArray("kept"));
        QTRY_VERIFY(restarts > 0);
        ZrpClient::setRestartHandler([] {}); // the test goes on with a new login
        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
        QCOMPARE(m->listLayout(kept), 0);
    }

    // Each user sees and changes only their own layouts, and a layout holds only channels the
    // user's role covers.
    void layoutsBelongToTheirUser()
    {
        ZRPClientLayoutManager *m = ZRPClientLayoutManager::instance();
        KtLayoutInfo adminLayout = makeLayout("Admin only", m_channels.mid(0, 1));
        QCOMPARE(m->addLayout(adminLayout, 0), 0);

        QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
        QVector<KtLayoutInfo> mine;
        QCOMPARE(m->listLayout(mine), 0);
        QVERIFY(!findByName(mine, "Admin only"));
        // The operator has the seeded layout of their own.
        QVERIFY(!mine.isEmpty());
        QCOMPARE(m->updateLayout(adminLayout), int(ZRP_ERR_NO_PRIVILEGE));
        QVector<KtLayoutInfo> theirs {adminLayout};
        QVERIFY(m->deleteLayout(theirs) != 0);

        // A channel outside the operator's role cannot be saved into a layout.
        const QMap<int, ParlexChannel> &visible = ZrpClient::instance()->getChannelMap();
        QVERIFY(!visible.isEmpty());
        ParlexChannel outside;
        for (const ParlexChannel &c : m_channels)
            if (!visible.contains(c.get_id()))
                outside = c;
        if (outside.get_id() > 0) {
            KtLayoutInfo sneaky = makeLayout("Sneaky", {outside});
            QCOMPARE(m->addLayout(sneaky, 0), int(ZRP_ERR_NO_PRIVILEGE));
        }
        KtLayoutInfo own = makeLayout("Admin only", visible.values().mid(0, 2));
        QCOMPARE(m->addLayout(own, 0), 0); // the name is per user
        QVector<KtLayoutInfo> gone {own};
        QCOMPARE(m->deleteLayout(gone), 0);

        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
        QVector<KtLayoutInfo> admins;
        QCOMPARE(m->listLayout(admins), 0);
        QVERIFY(findByName(admins, "Admin only"));
        QVector<KtLayoutInfo> cleanupList {adminLayout};
        QCOMPARE(m->deleteLayout(cleanupList), 0);
    }
};

QTEST_MAIN(TestLayoutManager)
#include "tst_layoutmanager.moc"
