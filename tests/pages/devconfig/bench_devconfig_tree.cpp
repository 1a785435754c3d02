// Fills the configuration tree for 2,000 seeded recorders of ten channels each (20,000
// channels, plus the demo devices) and prints how long building it took; the target is 1 s.

#include "pages/devconfig/FormDevTreeWidget.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/tree/KtTreeView.h"

#include <cstdio>
#include <ctime>
#include <QApplication>
#include <QElapsedTimer>

namespace {

// CPU time of the calling thread in ms: on a busy shared machine the wall clock also counts
// the time other processes held the core.
qint64 threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ktInitResources();
    Node::registerMetaTypes();
    PlatformdFixture pd;
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("2000"));
    options.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("10"));
    options.startTimeoutMs = 180000;
    if (!pd.start(options)) {
        std::fprintf(stderr, "platformd: %s\n", qPrintable(pd.errorString()));
        return 1;
    }
    ZrpClient::setRestartHandler([] {});
    ZrpClient *client = ZrpClient::instance();
    if (!client->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                       QString::fromStdString(pd.adminUser()),
                       QString::fromStdString(pd.adminPassword()))) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    size_t channels = 0;
    for (const auto &entry : client->getChannelList())
        channels += entry.second.size();
    qint64 best = -1;
    int items = 0;
    for (int round = 0; round < 3; ++round) {
        FormDevTreeWidget tree;
        QElapsedTimer clock;
        const qint64 cpuStart = threadCpuMs();
        clock.start();
        tree.doAfterWidgetShow();
        const qint64 ms = clock.elapsed();
        const qint64 cpuMs = threadCpuMs() - cpuStart;
        best = best < 0 ? ms : qMin(best, ms);
        QVector<Node> all;
        tree.treeView()->getAllItemData(all);
        items = all.size();
        std::printf("round %d: %lld ms (thread CPU %lld ms)\n", round + 1, ms, cpuMs);
    }
    std::printf("devices %zu, channels %zu, tree items %d: best %lld ms (target 1000 ms) %s\n",
                client->getDevices().size(), channels, items, best, best <= 1000 ? "PASS" : "FAIL");
    return best <= 1000 ? 0 : 2;
}
