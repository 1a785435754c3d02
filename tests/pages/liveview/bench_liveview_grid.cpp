// The live grid with 16 and 64 windows playing platformd channels under Xvfb: after a
// warm-up, the pictures drawn per second over 30 s (all windows and the slowest one, from the
// player's counts), the client's CPU share and resident memory. Run by hand:
//   xvfb-run -a -s "-screen 0 1600x1000x24" ./bench_liveview_grid [seconds]

#include "pages/liveview/LiveViewInstall.h"
#include "pages/liveview/LiveViewWidget.h"

#include "media/MediaInstall.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/manager/Player.h"
#include "media/manager/PlayerManager.h"
#include "media/window/VideoSubWin.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {
// Measures playback by difference: drawn pictures and CPU time are read before and after a timed
// wait, then divided by the time that really passed. main starts a platformd, logs in, collects
// channels and calls run twice in one process, for 16 and then 64 windows. The waits run an event
// loop, so the page and its players go on working meanwhile. A failed start or login, or fewer
// than 64 channels, ends the program with code 1 before anything is measured.
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Processor time of the whole process, all threads together, so the share can pass 100%: 45 CPU
// seconds within 30 s print as 150%.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Takes the number out of a line such as "VmRSS:   204800 kB": the six label characters go, the
// blanks are trimmed, and the first word is 204800. Gives 0 if the file cannot be opened or has no
// such line.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// One count per window in play state 3, so the size of the list is also the number of playing
// windows; run waits on that.
QVector<qint64> drawnCounts(LiveViewWidget &page)
{
    QVector<qint64> counts;
    for (const QPointer<VideoSubWin> &win : page.videoPlayer()->player()->factory()->subWins()) {
        if (!win || win->getPlayState() != 3)
            continue;
        Player *player = PlayerManager::instance()->playerOf(win.data());
        // Stays 0 for a window without a player, which still gets its entry in the list.
        qint64 decoded = 0, drawn = 0, dropped = 0;
        if (player)
            player->wrapper().getPlayStatistics(&decoded, &drawn, &dropped);
        counts.append(drawn);
    }
    return counts;
}

// Needs at least one channel, since the channel index is taken modulo their number.
void run(int windows, int seconds, const QVector<int> &channels)
{
    LiveViewWidget page;
    page.resize(1600, 950);
    page.show();
    waitMs(1000);
    ParamMap params;
    // Keys are window numbers padded to three digits, 7 becoming "007". With fewer channels than
    // windows the channels repeat from the first.
    for (int i = 0; i < windows; ++i)
        params.insert(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                      QString::number(channels.at(i % channels.size())));
    page.processSpecialParam(params);
    QElapsedTimer wait;
    wait.start();
    // Gives up after 60 s and measures what plays by then; the printed "playing" count shows the
    // shortfall.
    while (drawnCounts(page).size() < windows && wait.elapsed() < 60000)
        waitMs(200);
    waitMs(5000);
    const QVector<qint64> before = drawnCounts(page);
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    waitMs(seconds * 1000);
    // The measured time, not the requested one, because the event loop may return late.
    const double elapsed = clock.elapsed() / 1000.0;
    const QVector<qint64> after = drawnCounts(page);
    const double cpu = cpuSeconds() - cpuBefore;
    double total = 0;
    double slowest = 1e9;
    const int n = qMin(before.size(), after.size());
    for (int i = 0; i < n; ++i) {
        // 750 more pictures over 30.0 s give 25.0 per second.
        const double fps = (after.at(i) - before.at(i)) / elapsed;
        total += fps;
        slowest = qMin(slowest, fps);
    }
    std::printf("windows=%d playing=%d frames/s total=%.1f slowest=%.1f cpu=%.0f%% rss=%ld MiB\n",
                windows, n, total, n ? slowest : 0.0, 100.0 * cpu / elapsed, residentKiB() / 1024);
    // Shows this result at once, before the next run's long waits.
    std::fflush(stdout);
    // The page closes while the event loop can still run for two seconds, before its destructor.
    page.doBeforeClose();
    waitMs(2000);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // At least 5 s; text that is no number converts to 0 and so also gives 5.
    const int seconds = argc > 1 ? qMax(5, QByteArray(argv[1]).toInt()) : 30;
    ktInitResources();
    MediaInstall::install();
    LiveViewInstall::install();
    PlatformdFixture pd;
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("1"));
    if (!pd.start(options)) {
        std::fprintf(stderr, "platformd: %s\n", qPrintable(pd.errorString()));
        return 1;
    }
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword())))
        return 1;
    QVector<int> channels;
    for (const auto &entry : ZrpClient::instance()->getChannelList())
        for (const ParlexChannel &c : entry.second)
            if (c.get_channel_state() == 1)
                channels.append(c.get_id());
    // Enough for the larger run to give each window a channel of its own.
    if (channels.size() < 64)
        return 1;
    run(16, seconds, channels);
    run(64, seconds, channels);
    return 0;
}
