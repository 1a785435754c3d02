// Map requests against platformd: the shared cache and its signals, refused adds, the map
// pictures moved through the SDK's file transfer with their progress, the monitoring view.

#include "platform/parlex/generated/ParlexMapsMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/maps/ZRPClientMapManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestMapManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QTemporaryDir m_tmp;

    static ZRPClientMapManager *maps() { return ZRPClientMapManager::instance(); }

    static ParlexLocalMap pictureMap(const std::string &name)
    {
        ParlexLocalMap map;
        map.set_local_map_name(name);
        map.set_local_map_type(2);
        map.set_local_map_code("001002");
        map.set_parent_map_id(2); // under the GIS world map, beside the site plan
        map.set_local_map_width(800);
        map.set_local_map_height(600);
        return map;
    }

    QString writeFile(const QString &name, int bytes)
    {
        const QString path = m_tmp.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        QByteArray data(bytes, '\0');
        for (int i = 0; i < bytes; ++i)
            data[i] = char((i * 131 + 7) & 0xff);
        f.write(data);
        return path;
    }

private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        QVERIFY(m_tmp.isValid());
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    void cleanup() { m_pd.clearFaults(); }

    void monitoringViewBeforeAndAfterSave()
    {
        int mapId = -1, zoom = -1;
        QPointF centre(1, 2);
        ParlexGroup orga;
        orga.set_id(77);
        std::vector<int> groups {5};
        QVERIFY(!maps()->getMonitorViewState(mapId, centre, zoom, orga, groups));
        QCOMPARE(mapId, -1);
        QCOMPARE(centre, QPointF(1, 2));
        QCOMPARE(orga.get_id(), 77);
        QCOMPARE(groups, std::vector<int> {5});

        ParlexGroup chosen;
        chosen.set_id(3);
        maps()->setMonitorViewState(4, QPointF(116.4, 39.9), 12, chosen, {1, 2});
        QVERIFY(maps()->getMonitorViewState(mapId, centre, zoom, orga, groups));
        QCOMPARE(mapId, 4);
        QCOMPARE(centre, QPointF(116.4, 39.9));
        QCOMPARE(zoom, 12);
        QCOMPARE(orga.get_id(), 3);
        QCOMPARE(groups, (std::vector<int> {1, 2}));
    }

    void listAddModifyDelete()
    {
        // The seed: the GIS world map "001" and the site plan under it.
        std::vector<ParlexLocalMap> &list = maps()->getMapList();
        QCOMPARE(int(list.size()), 2);
        QCOMPARE(QString::fromStdString(list.front().get_local_map_name()),
                 QStringLiteral("SitePlan"));
        QCOMPARE(list.front().get_local_map_code(), std::string("001001"));
        QCOMPARE(list.back().get_local_map_code(), std::string("001"));
        QSignalSpy changed(maps(), &ZRPClientMapManager::signalMapInfoChanged);

        ParlexLocalMap map = pictureMap("Warehouse");
        QVERIFY(maps()->addMap(map));
        QVERIFY(map.get_id() > 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<ParlexLocalMap>().get_id(), map.get_id());
        QCOMPARE(changed.at(0).at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_ADD);
        ParlexLocalMap found;
        QVERIFY(maps()->getMapById(map.get_id(), found));
        QVERIFY(found == map);

        map.set_local_map_note("update");
        QVERIFY(maps()->updateMap(map));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_MODIFY);
        QVERIFY(maps()->getMapById(map.get_id(), found));
        QCOMPARE(found.get_local_map_note(), std::string("update"));

        // The platform keeps what the cache shows.
        std::vector<ParlexLocalMap> &again = maps()->getMapList();
        QCOMPARE(int(again.size()), 3);
        QCOMPARE(again.back().get_local_map_note(), std::string("update"));

        QVERIFY(maps()->deleteMaps({map.get_id()}));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.at(2).at(0).value<ParlexLocalMap>().get_id(), map.get_id());
        QCOMPARE(changed.at(2).at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_DELETE);
        QVERIFY(!maps()->getMapById(map.get_id(), found));
        QCOMPARE(int(maps()->getMapList().size()), 2);
    }

    void refusedAddsChangeNothing()
    {
        QSignalSpy changed(maps(), &ZRPClientMapManager::signalMapInfoChanged);
        const size_t before = maps()->getMapList().size();

        // The platform refuses by a negative id: a name already used under the same parent.
        ParlexLocalMap twin = pictureMap("SitePlan");
        const int unset = twin.get_id();
        QVERIFY(!maps()->addMap(twin));
        QVERIFY(maps()->getLastErrorCode() < 0);
        QCOMPARE(twin.get_id(), unset);

        // The request itself fails.
        ParlexLocalMap other = pictureMap("Yard");
        QVERIFY(m_pd.fault(QStringLiteral("ParlexAddMapRequestMessage"), -7018));
        QVERIFY(!maps()->addMap(other));
        QCOMPARE(maps()->getLastErrorCode(), -7018);
        QCOMPARE(other.get_id(), unset);

        // A failed list keeps the cache as it was.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetMapRequestMessage"), -7018));
        QCOMPARE(maps()->getMapList().size(), before);
        QCOMPARE(changed.count(), 0);
    }

    void uploadOnceUntilStopped()
    {
        const QString empty = writeFile(QStringLiteral("empty.png"), 0);
        QVERIFY(!maps()->uploadMap(empty, QStringLiteral("map/empty.png")));
        QVERIFY(!maps()->uploadMap(m_tmp.filePath(QStringLiteral("missing.png")),
                                   QStringLiteral("map/missing.png")));

        const QString local = writeFile(QStringLiteral("yard.png"), 300000);
        QVERIFY(maps()->uploadMap(local, QStringLiteral("map/yard.png")));
        QTRY_COMPARE_WITH_TIMEOUT(maps()->getUploadState().m_nFileTransState,
                                  int(ZRP_FILE_TRANSFER_DONE), 20000);
        const MapFileTransState state = maps()->getUploadState();
        QCOMPARE(state.m_nFileSize, qint64(300000));
        QCOMPARE(state.m_nTransSize, qint64(300000));
        QCOMPARE(state.m_objFileName, local);
        QCOMPARE(QFileInfo(QDir(m_pd.filesDir()).filePath(QStringLiteral("map/yard.png"))).size(),
                 qint64(300000));

        // Finished but not stopped: the next upload is refused and the record stays.
        QVERIFY(!maps()->uploadMap(local, QStringLiteral("map/yard2.png")));
        QCOMPARE(maps()->getUploadState().m_nFileTransState, int(ZRP_FILE_TRANSFER_DONE));
        QVERIFY(maps()->stopUploadMap());
        QVERIFY(maps()->uploadMap(local, QStringLiteral("map/yard2.png")));
        QTRY_COMPARE_WITH_TIMEOUT(maps()->getUploadState().m_nFileTransState,
                                  int(ZRP_FILE_TRANSFER_DONE), 20000);
        QVERIFY(maps()->stopUploadMap());
    }

    void downloadReportsProgress()
    {
        const QString remote = QStringLiteral("map/001001.png");
        const qint64 size = QFileInfo(QDir(m_pd.filesDir()).filePath(remote)).size();
        QVERIFY(size > 100000);
        // Slow chunks so that the transfer is seen under way.
        QVERIFY(m_pd.set({{QStringLiteral("chunkDelayMs"), 20}}));
        const QString local = m_tmp.filePath(QStringLiteral("site-plan.png"));
        QVERIFY(maps()->downloadMap(local, remote));
        QCOMPARE(maps()->getDownloadState().m_nFileSize, size);
        QCOMPARE(maps()->getDownloadState().m_objFileName, local);
        QSet<qint64> seen;
        QElapsedTimer clock;
        clock.start();
        while (maps()->getDownloadState().m_nFileTransState != ZRP_FILE_TRANSFER_FINISHED &&
               clock.elapsed() < 30000) {
            const MapFileTransState s = maps()->getDownloadState();
            QVERIFY(s.m_nTransSize <= s.m_nFileSize);
            if (s.m_nTransSize > 0)
                seen.insert(s.m_nTransSize);
            QTest::qWait(5);
        }
        QVERIFY(m_pd.set({{QStringLiteral("chunkDelayMs"), 0}}));
        const MapFileTransState done = maps()->getDownloadState();
        QCOMPARE(done.m_nFileTransState, int(ZRP_FILE_TRANSFER_FINISHED));
        QCOMPARE(done.m_nTransSize, size);
        QVERIFY2(seen.size() >= 2, "progress reported along the way");
        QCOMPARE(QFileInfo(local).size(), size);
        QVERIFY(maps()->stopDownloadMap());

        // A picture the platform does not have: false, the caller stops it.
        QVERIFY(!maps()->downloadMap(m_tmp.filePath(QStringLiteral("none.png")),
                                     QStringLiteral("maps/none.png")));
        QVERIFY(maps()->getLastErrorCode() != 0);
        QVERIFY(maps()->stopDownloadMap());
    }
};

QTEST_GUILESS_MAIN(TestMapManager)
#include "tst_mapmanager.moc"
