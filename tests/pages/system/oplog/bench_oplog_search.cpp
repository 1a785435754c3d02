// Benchmark (run by hand): one 50-entry page with a keyword of a 100,000-entry operation log,
// through the client SDK against platformd. Prints the first search (the server reads the log)
// and the median of the following ones.
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "tests/common/PlatformdFixture.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>

// Seeds a platform, logs in through the shared client and times 21 searches. It returns 1 as soon
// as the start, the login or a search fails, so figures are printed only for a complete run.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ZrpClient::setRestartHandler([] {});
    // The first argument replaces the number of entries. Text that is not a number converts to 0,
    // and the first search then fails for lack of a full page.
    const int entries = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    PlatformdFixture pd;
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Seed/LogEntries"), QString::number(entries));
    // The entries are generated while platformd starts, so the start may take up to ten minutes.
    options.startTimeoutMs = 600000;
    QElapsedTimer seeding;
    seeding.start();
    if (!pd.start(options)) {
        std::fprintf(stderr, "platformd: %s\n", qPrintable(pd.errorString()));
        return 1;
    }
    std::printf("platformd with %d generated entries started in %lld ms\n", entries,
                seeding.elapsed());
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    CuZRPClientLogManager *logs = CuZRPClientLogManager::instance();
    // A search counts only if it fills its page of 50. A short page would be quicker and would
    // flatter the result.
    auto search = [&](int page, qint64 *ms) {
        std::vector<ParlexLog> found;
        QElapsedTimer t;
        t.start();
        const bool ok = logs->getUserLog(page, 50, QString(), QStringLiteral("camera 01"),
                                         QStringLiteral("2000-01-01 00:00:00"),
                                         QStringLiteral("2100-01-01 00:00:00"), {}, found);
        *ms = t.elapsed();
        return ok && found.size() == 50;
    };
    qint64 first = 0;
    if (!search(1, &first)) {
        std::fprintf(stderr, "search failed\n");
        return 1;
    }
    std::vector<qint64> times;
    for (int i = 0; i < 20; ++i) {
        qint64 ms = 0;
        // The 20 searches go through pages 1 to 5 four times, so the log needs at least 250
        // matches.
        if (!search(1 + i % 5, &ms))
            return 1;
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    // After sorting, index 10 of the 20 times is the upper of the two middle values, and the last
    // element is the slowest search.
    std::printf("matches: %d; first search %lld ms; median %lld ms; worst %lld ms (target < 300 "
                "ms)\n",
                logs->getPageInfo().totalCount, first, times[times.size() / 2], times.back());
    return 0;
}
