// A 64-window video area plays 64 platformd sub-streams through the real player library.
// Measures the time from applying the 64-channel layout until every window shows state 3,
// then the pictures drawn per second. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//       build/tests/media/grid/bench_formvideoplayer [seconds] [screenshot.png]
// With a file name it then maximises window 1, takes a snapshot, records it for 3 s and saves
// a screenshot of the screen.
#include "tests/media/factory/GridTestSupport.h"

#include "media/factory/VideoSubWinFactory.h"
#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/manager/Player.h"
#include "media/manager/PlayerManager.h"

#include "app/settings/AppConfigHelper.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QTextStream>

// Logs in to a local platformd, shows a FormVideoPlayer made of test windows and gives windows 1
// to 64 the same channel in one layout call. It polls the factory until the windows report state
// 3, then compares the players' drawn counters before and after a timed wait. Failed setup ends
// the run with 1, whereas a start-up that reaches its time limit is only printed as a lower count.
// The optional last part works on the same grid, so it runs after the measurement and cannot
// disturb the figures.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10;
    QTextStream out(stdout);
    GridTestWindow::registerType();
    // Sub streams for every window, as the grid chooses them for 64 windows.
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.DefaultStream = 2;
    // The whole login configuration is read, one field changed and all of it written back, so the
    // other fields keep their values.
    AppConfigHelper::instance()->setLoginConfig(login);

    PlatformdFixture platformd;
    if (!platformd.start()) {
        out << "platformd: " << platformd.errorString() << Qt::endl;
        return 1;
    }
    ZrpClient *client = ZrpClient::instance();
    if (!client->login(QString::fromStdString(platformd.host()), platformd.centralPort(),
                       QString::fromStdString(platformd.adminUser()),
                       QString::fromStdString(platformd.adminPassword()))) {
        out << "login failed" << Qt::endl;
        return 1;
    }
    // The channel the play-job benchmark streams 64 times.
    const ParlexChannel *channel = client->getChannelByUid("KT0000000001_001");
    if (!channel) {
        out << "no streaming channel" << Qt::endl;
        return 1;
    }
    const int channelId = channel->get_id();

    // Declared after platformd, so on return from main it is destroyed before the server it plays
    // from.
    FormVideoPlayer player;
    player.setFunctionWidget(GridTestWindow::Type);
    player.resize(1600, 1000);
    player.show();
    // Waits until the window is really on screen, which keeps the time for opening the container
    // out of the clock started below.
    if (!QTest::qWaitForWindowExposed(&player))
        return 1;
    FormPlayer *grid = player.player();
    VideoSubWinFactory *factory = grid->factory();

    QVector<QPair<int, int>> pairs;
    for (int window = 1; window <= 64; ++window)
        pairs.append(qMakePair(channelId, window));
    QElapsedTimer clock;
    clock.start();
    // The 8 is a split mode, not a window count; the layout bar's slot_layout64 chooses the same
    // value.
    player.setLayoutWithChannels(8, pairs);
    auto allPlaying = [&] {
        for (int window = 1; window <= 64; ++window)
            if (!factory->getSubWin(window) || factory->getSubWin(window)->getPlayState() != 3)
                return false;
        return true;
    };
    // qWait runs the event loop, without which the windows could not change state. The result is
    // up to about 20 ms late, and after 120 s the wait gives up.
    while (!allPlaying() && clock.elapsed() < 120000)
        QTest::qWait(20);
    const qint64 startMs = clock.elapsed();
    int playing = 0;
    for (int window = 1; window <= 64; ++window)
        playing += factory->getSubWin(window)->getPlayState() == 3 ? 1 : 0;
    out << "64 windows: " << playing << " playing after " << startMs << " ms" << Qt::endl;

    // Adds up the drawn counters of the 64 players. A window without a player adds 0, because the
    // counters start at 0 on each pass.
    auto drawnNow = [&] {
        qint64 sum = 0;
        for (int window = 1; window <= 64; ++window) {
            Player *p = PlayerManager::instance()->playerOf(factory->getSubWin(window));
            qint64 decoded = 0, drawn = 0, dropped = 0;
            if (p)
                p->wrapper().getPlayStatistics(&decoded, &drawn, &dropped);
            sum += drawn;
        }
        return sum;
    };
    const qint64 drawn0 = drawnNow();
    QElapsedTimer run;
    run.start();
    QTest::qWait(seconds * 1000);
    // Divides by the time that really passed, as qWait may overrun. For example, 16000 more
    // pictures in 10.0 s give 1600.0 fps in all and 25.00 per window.
    const double elapsed = run.elapsed() / 1000.0;
    const double fps = double(drawnNow() - drawn0) / elapsed;
    out << QStringLiteral("drawn %1 fps in all, %2 per window over %3 s")
                    .arg(fps, 0, 'f', 1)
                    .arg(fps / 64, 0, 'f', 2)
                    .arg(elapsed, 0, 'f', 1)
        << Qt::endl;
    if (argc > 2) {
        // The settings keep only folders that exist.
        const QString folder = QDir::temp().filePath(QStringLiteral("kt_grid_bench"));
        QDir().mkpath(folder + QStringLiteral("/pictures"));
        QDir().mkpath(folder + QStringLiteral("/records"));
        AppConfigFilePath paths = AppConfigHelper::instance()->getFilePathConfig();
        paths.PictureSavePath = folder + QStringLiteral("/pictures");
        paths.VideoSavePath = folder + QStringLiteral("/records");
        AppConfigHelper::instance()->setFilePathConfig(paths);
        factory->selectWindow(1, true);
        grid->slot_handleDoubleClickWinEvent(1);
        QTest::qWait(2000);
        factory->slot_snapShot();
        factory->slot_ctrlRecord(1, true);
        QTest::qWait(3000);
        factory->slot_ctrlRecord(1, false);
        QTest::qWait(500);
        // The second double click brings the 64 windows back, so the screenshot shows the whole
        // grid.
        grid->slot_handleDoubleClickWinEvent(1);
        QTest::qWait(2000);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
        // QDir::Time puts the newest file first, so first() is this run's snapshot even if earlier
        // runs left pictures in the folder.
        const QStringList pictures = QDir(paths.PictureSavePath).entryList(QDir::Files, QDir::Time);
        out << "snapshot: " << (pictures.isEmpty() ? QStringLiteral("none") : pictures.first())
            << Qt::endl;
        QDirIterator records(folder + QStringLiteral("/records"), QDir::Files,
                             QDirIterator::Subdirectories);
        out << "recording: " << (records.hasNext() ? records.next() : QStringLiteral("none"))
            << Qt::endl;
    }
    player.doBeforeClose();
    return 0;
}
