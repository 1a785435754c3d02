// The player pool with the real player library: binding and freeing players, the 64-player
// limit, stops that always end the job, the speed table, the renewal of the grid pool and the
// time-slice dispatch.
#include "media/job/WorkThread.h"
#include "media/manager/MediaPathLog.h"
#include "media/manager/ObserverManage.h"
#include "media/manager/Player.h"
#include "media/manager/PlayerManager.h"

#include "platform/playerapi/RivoPlayerLoader.h"

#include "app/events/GridLocateSuccessEvent.h"
#include "app/events/VarnokEvent.h"

#include "tests/media/MediaTestServer.h"
#include "tests/media/job/JobTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

namespace {
// A window that keeps the play states and grid-locate answers posted to it.
class GridWindow : public EventWindow
{
public:
    QVector<bool> located;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == VarnokEvent::registeredGridLocateType()) {
            located.append(static_cast<GridLocateSuccessEvent *>(e)->isSuccess());
            return true;
        }
        return EventWindow::event(e);
    }
};

PlayerCommand command(int type, QWidget *window, const QByteArray &path = QByteArray("zrp://x"))
{
    PlayerCommand c;
    c.setCommandType(type);
    c.setWindow(window);
    c.setShowWindow(window);
    c.setWindowHandle(0x1000 + qint64(quintptr(window) & 0xffff));
    c.setMediaPath(path);
    c.setStartJobFlag(false);
    return c;
}

ST_AVFrameData frameAt(qint64 seconds, bool key = true)
{
    ST_AVFrameData frame {};
    frame.nFrameKind = RIVO_FRAME_VIDEO;
    frame.nCodecType = RIVO_CODEC_H264;
    frame.nFrameType = key ? RIVO_FRAMETYPE_KEY : 0;
    frame.nTimeStamp = seconds * 1000000;
    return frame;
}

int openJobs()
{
    return WorkThread::getPlayStatistics().openJobs;
}
} // namespace

class TestPlayerManager : public QObject
{
    Q_OBJECT

private:
    MediaTestServer server;
    static constexpr qint64 kRecorded = 1765000000; // 2025-12-06 05:46:40, ten minutes

    // Window 1 of the grid streams the recording; with the grid feed its frames go to the
    // dispatch, without it only the test's own frames do.
    bool startMaster(PlayerManager &manager, GridWindow &master, bool gridFeed)
    {
        PlayerCommand play = command(COMMAND_TYPE_PLAY_START, &master,
                                     server.url(2, 1, QStringLiteral("2025-12-06 05:46:40"),
                                                QStringLiteral("2025-12-06 05:56:40"),
                                                QStringLiteral("2025-12-06 05:46:40")));
        play.setStartJobFlag(true);
        play.setGridFeedFlag(gridFeed);
        play.setWindowId(1);
        if (manager.setGridControlPlayer({play}) != 0)
            return false;
        return QTest::qWaitFor([&] { return master.count(5) > 0; }, 20000); // first frame
    }

private slots:
    void initTestCase();
    void sixtyFifthPlayFindsNoPlayer();
    void failedPlayKeepsThePlayerUntilStop();
    void commandsWithoutAWindowOrPlayerAreIgnored();
    void playingAgainClosesTheOldPort();
    void secondPlayOfARunningWindowIsIgnored();
    void stopEndsTheJobEvenOnALibraryError();
    void recordingStartsStopsAndAnswersFailures();
    void speedTable_data();
    void speedTable();
    void pictureFormatIsAlwaysJpeg();
    void gridRenewalStopsTheOldPlayers();
    void sliceDispatchTakesBeginNotEnd_data();
    void sliceDispatchTakesBeginNotEnd();
    void sliceDispatchMovesWithTheLocate();
    void locatedPictureOfAStreamReachesItsCell();
    void sliceDispatchRacesWithGridChanges();
    void logNamesNoPassword_data();
    void logNamesNoPassword();
};

void TestPlayerManager::initTestCase()
{
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
}

void TestPlayerManager::sixtyFifthPlayFindsNoPlayer()
{
    PlayerManager manager;
    QCOMPARE(manager.freePlayerCount(), PlayerManager::PlayerCount);
    std::vector<std::unique_ptr<EventWindow>> windows;
    for (int i = 0; i < 65; ++i)
        windows.push_back(std::make_unique<EventWindow>());
    for (int i = 0; i < 64; ++i)
        QCOMPARE(manager.setControlPlayer({command(COMMAND_TYPE_PLAY_START, windows[i].get())}), 0);
    QCOMPARE(manager.freePlayerCount(), 0);
    EventWindow *last = windows[64].get();
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_REFRESH, last)});
    QCoreApplication::sendPostedEvents();
    QVERIFY(last->states.isEmpty()); // only a play is told
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_START, last)});
    QCoreApplication::sendPostedEvents();
    QCOMPARE(last->states.size(), 1);
    QVERIFY(last->has(11, PlayerManager::ErrNoFreePlayer));
    QVERIFY(!manager.playerOf(last));
    QCOMPARE(manager.freePlayerCount(), 0);
    for (int i = 0; i < 64; ++i)
        QVERIFY(windows[i]->states.isEmpty());
    // A stop frees a player; the next play gets it.
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_STOP, windows[3].get())});
    QCOMPARE(manager.freePlayerCount(), 1);
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_START, last)});
    QVERIFY(manager.playerOf(last));
    QCOMPARE(manager.freePlayerCount(), 0);
}

void TestPlayerManager::failedPlayKeepsThePlayerUntilStop()
{
    PlayerManager manager;
    EventWindow window;
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_START, &window, QByteArray())});
    QCoreApplication::sendPostedEvents();
    QVERIFY(window.has(12, 0));
    QVERIFY(manager.playerOf(&window));
    QCOMPARE(manager.freePlayerCount(), PlayerManager::PlayerCount - 1);
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &window)});
    QVERIFY(!manager.playerOf(&window));
    QCOMPARE(manager.freePlayerCount(), PlayerManager::PlayerCount);
}

void TestPlayerManager::commandsWithoutAWindowOrPlayerAreIgnored()
{
    PlayerManager manager;
    EventWindow window;
    PlayerCommand orphan = command(COMMAND_TYPE_PLAY_START, nullptr);
    QCOMPARE(manager.setControlPlayer({orphan}), 0);
    QCOMPARE(manager.setGridControlPlayer({orphan}), 0);
    QCOMPARE(manager.setControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &window)}), 0);
    QCOMPARE(manager.setGridControlPlayer({command(COMMAND_TYPE_PLAY_GRIDLOCATE, &window)}), 0);
    QCOMPARE(manager.freePlayerCount(), PlayerManager::PlayerCount);
    ShareCtrlParam share;
    share.window = &window;
    share.commandType = COMMAND_TYPE_PLAY_AUTOCRUISE;
    QCOMPARE(manager.setShareControl({share, ShareCtrlParam()}), 0);
    QVector<FisheyeCtrlParam> fisheye(1);
    fisheye[0].window = &window;
    fisheye[0].commandType = COMMAND_TYPE_GET_FISHEYE_PARAM;
    QCOMPARE(manager.setFisheyeControl(fisheye), 0);
    QCOMPARE(fisheye[0].mountType, -1);
    QCoreApplication::sendPostedEvents();
    QVERIFY(window.states.isEmpty());
}

void TestPlayerManager::playingAgainClosesTheOldPort()
{
    PlayerManager manager;
    EventWindow window;
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_START, &window)});
    Player *player = manager.playerOf(&window);
    QVERIFY(player && !player->hasJob());
    const int first = player->wrapper().port();
    auto pause = RivoPlayerLoader::resolve<RivoFn_PortInt>("Player_Pause");
    QVERIFY(pause);
    QCOMPARE(pause(first, 0), 0);
    // No job runs, so the play goes through again: on a fresh port, the old one closed.
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_START, &window)});
    QCOMPARE(manager.playerOf(&window), player);
    QVERIFY(player->wrapper().port() != first);
    QCOMPARE(pause(first, 0), RIVO_ERR_PORT);
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &window)});
    QVERIFY(!manager.playerOf(&window));
}

void TestPlayerManager::secondPlayOfARunningWindowIsIgnored()
{
    PlayerManager manager;
    EventWindow window;
    PlayerCommand play = command(COMMAND_TYPE_PLAY_START, &window, server.url(2, 0));
    play.setStartJobFlag(true);
    const int before = openJobs();
    QCOMPARE(manager.setControlPlayer({play}), 0);
    Player *player = manager.playerOf(&window);
    QVERIFY(player);
    QVERIFY(player->hasJob());
    QCOMPARE(openJobs(), before + 1);
    play.setMediaPath(server.url(2, 0));
    QCOMPARE(manager.setControlPlayer({play}), 0);
    QCOMPARE(manager.playerOf(&window), player);
    QCOMPARE(openJobs(), before + 1);
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &window)});
    QVERIFY(!manager.playerOf(&window));
    QTRY_COMPARE_WITH_TIMEOUT(openJobs(), before, 10000);
}

void TestPlayerManager::stopEndsTheJobEvenOnALibraryError()
{
    PlayerManager manager;
    EventWindow window;
    // Without opening the stream the player has no port: the library refuses the stop.
    PlayerCommand play = command(COMMAND_TYPE_PLAY_START, &window, server.url(2, 0));
    play.setStartJobFlag(true);
    play.setStreamFlag(false);
    const int before = openJobs();
    QCOMPARE(manager.setControlPlayer({play}), 0);
    Player *player = manager.playerOf(&window);
    QVERIFY(player && player->hasJob());
    QCOMPARE(openJobs(), before + 1);
    QVERIFY(player->wrapper().stop() != 0);
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &window)});
    QVERIFY(!manager.playerOf(&window));
    QVERIFY(!player->hasJob());
    QTRY_COMPARE_WITH_TIMEOUT(openJobs(), before, 10000);
    QCOMPARE(player->getWindowHandle(), 0);
}

void TestPlayerManager::recordingStartsStopsAndAnswersFailures()
{
    PlayerManager manager;
    EventWindow window;
    QTemporaryDir dir;
    PlayerCommand start = command(COMMAND_TYPE_RECORD_START, &window);
    start.setRecordFolder(dir.path());
    start.setRecordName(QStringLiteral("Cam"));
    start.setRecordSizeLimit(128);
    const PlayerCommand stop = command(COMMAND_TYPE_RECORD_STOP, &window);
    // No player for the window: nothing was recorded, and the answer says so.
    QVERIFY(manager.setControlPlayer({start}) != 0);

    PlayerCommand play = command(COMMAND_TYPE_PLAY_START, &window, server.url(2, 0));
    play.setStartJobFlag(true);
    QCOMPARE(manager.setControlPlayer({play}), 0);
    QVERIFY(QTest::qWaitFor([&] { return window.count(3) > 0 || window.count(5) > 0; }, 20000));
    QVERIFY(manager.setControlPlayer({stop}) != 0); // not recording yet
    QCOMPARE(manager.setControlPlayer({start}), 0);
    QVERIFY(manager.setControlPlayer({start}) != 0); // already recording
    const QStringList filters {QStringLiteral("*.mp4")};
    QVERIFY(QTest::qWaitFor(
            [&] {
                const QFileInfoList files = QDir(dir.path()).entryInfoList(filters, QDir::Files);
                return !files.isEmpty() && files.first().size() > 0;
            },
            20000));
    QTest::qWait(1500);
    QCOMPARE(manager.setControlPlayer({stop}), 0);
    // The stop finalised the file: its index is written and it no longer grows.
    const QFileInfoList files = QDir(dir.path()).entryInfoList(filters, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(files.first().filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("moov"));
    const qint64 size = files.first().size();
    QTest::qWait(500);
    QCOMPARE(QFileInfo(files.first().filePath()).size(), size);
    QVERIFY(manager.setControlPlayer({stop}) != 0); // stopped already
    manager.setControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &window)});
}

void TestPlayerManager::speedTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("factor");
    const float factors[] = {0.125f, 0.25f, 0.5f, 1, 2, 4, 8, 16, 32, -2, -4, -8, -16, -32};
    for (int i = 0; i < 14; ++i)
        QTest::addRow("index %d", i) << i << factors[i];
    QTest::newRow("index 14") << 14 << 1.0f;
    QTest::newRow("index -1") << -1 << 1.0f;
}

void TestPlayerManager::speedTable()
{
    QFETCH(int, index);
    QFETCH(float, factor);
    QCOMPARE(Player::speedFactor(index), factor);
}

void TestPlayerManager::pictureFormatIsAlwaysJpeg()
{
    PlayerCommand a;
    QCOMPARE(QByteArray(a.getPictureFormat()), QByteArray("JPG"));
    a.setPictureFormat("PNGXXXXXXXXXXXXX");
    QCOMPARE(QByteArray(a.getPictureFormat()), QByteArray("JPG"));
    PlayerCommand b;
    b.setCommandType(76);
    b = a;
    QCOMPARE(QByteArray(b.getPictureFormat()), QByteArray("JPG"));
    QCOMPARE(b.getCommandType(), 0);
    QCOMPARE(b.getWindowHandle(), qint64(-1));
    QVERIFY(b.getStepFlag() && b.getStartJobFlag() && b.getStreamFlag() && b.getDrawVideoFlag());
}

void TestPlayerManager::gridRenewalStopsTheOldPlayers()
{
    PlayerManager manager;
    const int registered = ObserverManage::instance()->playerCount();
    std::vector<std::unique_ptr<GridWindow>> windows;
    QVector<Player *> old;
    for (int i = 0; i < 13; ++i)
        windows.push_back(std::make_unique<GridWindow>());
    for (int i = 0; i < 12; ++i) {
        PlayerCommand play = command(COMMAND_TYPE_PLAY_START, windows[i].get());
        play.setWindowId(i + 1);
        QCOMPARE(manager.setGridControlPlayer({play}), 0);
        old.append(manager.gridPlayerOf(windows[i].get()));
        QVERIFY(old.last());
        QCOMPARE(old.last()->wrapper().pause(0), 0); // the port is open
    }
    QCOMPARE(manager.freeGridPlayerCount(), 0);
    PlayerCommand play = command(COMMAND_TYPE_PLAY_START, windows[12].get());
    play.setWindowId(1);
    manager.setGridControlPlayer({play});
    QCoreApplication::sendPostedEvents();
    QVERIFY(windows[12]->states.isEmpty());
    QVERIFY(manager.gridPlayerOf(windows[12].get()));
    QCOMPARE(manager.freeGridPlayerCount(), PlayerManager::GridPlayerCount - 1);
    // The old windows lost their players, and those players were stopped: ports closed.
    for (int i = 0; i < 12; ++i) {
        QVERIFY(!manager.gridPlayerOf(windows[i].get()));
        if (old[i] != manager.gridPlayerOf(windows[12].get()))
            QCOMPARE(old[i]->wrapper().pause(0), RIVO_ERR_PORT);
    }
    // No player was made or lost on the way.
    QCOMPARE(ObserverManage::instance()->playerCount(), registered);
}

void TestPlayerManager::sliceDispatchTakesBeginNotEnd_data()
{
    // Frames as seconds; a negative one is a delta frame of that second.
    QTest::addColumn<QVector<int>>("frames");
    QTest::addColumn<QVector<bool>>("located");
    QTest::newRow("begin is inside") << QVector<int> {100} << QVector<bool> {true};
    QTest::newRow("middle") << QVector<int> {150} << QVector<bool> {true};
    QTest::newRow("last second") << QVector<int> {199} << QVector<bool> {true};
    QTest::newRow("end is outside") << QVector<int> {200} << QVector<bool> {false};
    QTest::newRow("before") << QVector<int> {99} << QVector<bool> {false};
    QTest::newRow("one answer per locate") << QVector<int> {150, 160, 250} << QVector<bool> {true};
    QTest::newRow("a wrong picture ends it") << QVector<int> {99, 150} << QVector<bool> {false};
    QTest::newRow("delta frames answer nothing")
            << QVector<int> {-150, -250, 160} << QVector<bool> {true};
}

void TestPlayerManager::sliceDispatchTakesBeginNotEnd()
{
    QFETCH(QVector<int>, frames);
    QFETCH(QVector<bool>, located);
    PlayerManager manager;
    GridWindow master;
    GridWindow slice;
    GridWindow idle;
    QVERIFY(startMaster(manager, master, false));
    PlayerCommand second = command(COMMAND_TYPE_PLAY_START, &slice);
    second.setWindowId(2);
    manager.setGridControlPlayer({second});
    PlayerCommand third = command(COMMAND_TYPE_PLAY_START, &idle);
    third.setWindowId(3);
    manager.setGridControlPlayer({third});

    // Frames before any locate answer nothing.
    manager.slot_sendVideoFrame(frameAt(kRecorded + 150));
    PlayerCommand locate = command(COMMAND_TYPE_PLAY_GRIDLOCATE, &slice);
    locate.setTimeSeconds(int(kRecorded + 100));
    locate.setSlice(int(kRecorded + 100), int(kRecorded + 200));
    QCOMPARE(manager.setGridControlPlayer({locate}), 0);
    QCOMPARE(manager.gridPlayerOf(&master)->getGridLocateTime(), int(kRecorded + 100));
    QVERIFY(manager.gridPlayerOf(&master)->isGridLocateAnswered());
    QCOMPARE(manager.gridPlayerOf(&idle)->getSliceBegin(), 0);
    for (const int seconds : frames)
        manager.slot_sendVideoFrame(frameAt(kRecorded + qAbs(seconds), seconds > 0));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(slice.located, located);
    QVERIFY(idle.located.isEmpty());
    QVERIFY(master.located.isEmpty());
    manager.setGridControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &master)});
    QVERIFY(!manager.gridPlayerOf(&master));
}

void TestPlayerManager::sliceDispatchMovesWithTheLocate()
{
    PlayerManager manager;
    GridWindow master;
    auto slice = std::make_unique<GridWindow>();
    GridWindow idle;
    QVERIFY(startMaster(manager, master, false));
    for (QWidget *window : {static_cast<QWidget *>(slice.get()), static_cast<QWidget *>(&idle)}) {
        PlayerCommand cell = command(COMMAND_TYPE_PLAY_START, window);
        cell.setWindowId(window == &idle ? 3 : 2);
        manager.setGridControlPlayer({cell});
    }
    PlayerCommand locate = command(COMMAND_TYPE_PLAY_GRIDLOCATE, slice.get());
    locate.setTimeSeconds(int(kRecorded + 100));
    locate.setSlice(int(kRecorded + 100), int(kRecorded + 200));
    manager.setGridControlPlayer({locate});

    // A window that is gone gets nothing, and nothing breaks.
    slice.reset();
    manager.slot_sendVideoFrame(frameAt(kRecorded + 150));
    QCoreApplication::sendPostedEvents();

    // Locating another window moves the only slice there.
    PlayerCommand again = command(COMMAND_TYPE_PLAY_GRIDLOCATE, &idle);
    again.setTimeSeconds(int(kRecorded + 300));
    again.setSlice(int(kRecorded + 300), int(kRecorded + 400));
    manager.setGridControlPlayer({again});
    manager.slot_sendVideoFrame(frameAt(kRecorded + 350));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(idle.located, QVector<bool>({true}));
    manager.setGridControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &master)});
    QVERIFY(!manager.gridPlayerOf(&master));
}

// The whole way with platformd: the master streams a recording, a locate asks for one picture,
// and that picture reaches the located cell once, however soon it comes (it may come before
// the answer to the request). A locate the server refuses is told to the cell as well.
void TestPlayerManager::locatedPictureOfAStreamReachesItsCell()
{
    const qint64 start = kRecorded;
    PlayerManager manager;
    GridWindow master;
    GridWindow cell;
    QVERIFY(startMaster(manager, master, true));
    PlayerCommand second = command(COMMAND_TYPE_PLAY_START, &cell);
    second.setGridFeedFlag(true);
    second.setWindowId(2);
    QCOMPARE(manager.setGridControlPlayer({second}), 0);

    for (const qint64 cellBegin : {start + 300, start + 120, start + 480}) {
        cell.located.clear();
        PlayerCommand locate = command(COMMAND_TYPE_PLAY_GRIDLOCATE, &cell);
        locate.setTimeSeconds(int(cellBegin + 3));
        locate.setSlice(int(cellBegin), int(cellBegin + 60));
        QCOMPARE(manager.setGridControlPlayer({locate}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(cell.located, QVector<bool>({true}), 20000);
    }

    cell.located.clear();
    PlayerCommand outside = command(COMMAND_TYPE_PLAY_GRIDLOCATE, &cell);
    outside.setTimeSeconds(int(start + 7200));
    outside.setSlice(int(start + 7197), int(start + 7260));
    manager.setGridControlPlayer({outside});
    QTRY_COMPARE_WITH_TIMEOUT(cell.located, QVector<bool>({false}), 20000);
    QCOMPARE(manager.gridPlayerOf(&cell)->getSliceBegin(), 0);
    manager.setGridControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &master)});
    manager.setGridControlPlayer({command(COMMAND_TYPE_PLAY_STOP, &cell)});
}

void TestPlayerManager::sliceDispatchRacesWithGridChanges()
{
    PlayerManager manager;
    GridWindow master;
    QVERIFY(startMaster(manager, master, false));
    std::atomic<bool> done {false};
    std::atomic<int> dispatched {0};
    std::unique_ptr<QThread> feeder(QThread::create([&] {
        qint64 seconds = 0;
        while (!done.load()) {
            manager.slot_sendVideoFrame(frameAt(kRecorded + 100 + (seconds++ % 50)));
            ++dispatched;
        }
    }));
    feeder->start();
    std::vector<std::unique_ptr<GridWindow>> windows;
    for (int round = 0; round < 40; ++round) {
        auto window = std::make_unique<GridWindow>();
        PlayerCommand next = command(COMMAND_TYPE_PLAY_START, window.get());
        next.setWindowId(2 + round % 11);
        manager.setGridControlPlayer({next});
        PlayerCommand locate = command(COMMAND_TYPE_PLAY_GRIDLOCATE, window.get());
        locate.setTimeSeconds(int(kRecorded + 100));
        locate.setSlice(int(kRecorded + 100), int(kRecorded + 150));
        manager.setGridControlPlayer({locate});
        if (round % 3 == 0)
            manager.setGridControlPlayer({command(COMMAND_TYPE_PLAY_STOP, window.get())});
        windows.push_back(std::move(window));
    }
    QTRY_VERIFY(dispatched.load() > 100);
    done = true;
    feeder->wait();
    QCoreApplication::sendPostedEvents();
    windows.clear();
}

void TestPlayerManager::logNamesNoPassword_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("play url") << QByteArray("zrp://10.0.0.1:9000/?username=u&password=secret&"
                                            "channelUid=KT1_001&streamId=2")
                              << "channel KT1_001 stream 2";
    QTest::newRow("url without channel")
            << QByteArray("rtsp://admin:secret@10.0.0.1/live") << "rtsp stream";
    QTest::newRow("local file") << QByteArray("/home/op/video/secret/a.mp4") << "a.mp4";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestPlayerManager::logNamesNoPassword()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, expected);
    const QString text = mediaPathForLog(path);
    QCOMPARE(text, expected);
    QVERIFY(!text.contains(QLatin1String("secret")));
}

QTEST_MAIN(TestPlayerManager)
#include "tst_playermanager.moc"
