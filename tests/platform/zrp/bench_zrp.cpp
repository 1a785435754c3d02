// Loopback figures of the protocol SDK against platformd:
//  - synchronous round trips per second (one thread, then eight);
//  - time to load a user-channel list of 10,000 channels page by page (100 devices a page).
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/PlatformdFixture.h"

#include <atomic>
#include <thread>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

static int benchRoundTrips(long handle, int count)
{
    int ok = 0;
    for (int i = 0; i < count; ++i) {
        ParlexGetOrgaRequestMessage req;
        req.setUserID(1);
        ParlexGetOrgaResponseMessage resp;
        if (ZRP_GetOrgas(handle, &req, &resp) == 0)
            ++ok;
    }
    return ok;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Seed/Devices"), QStringLiteral("0"));
    o.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("157"));
    o.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("64"));
    QElapsedTimer t;
    t.start();
    if (!pd.start(o)) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    out << "platformd start with 10,048 channels seeded: " << t.elapsed() << " ms\n";
    char uid[17] = {0};
    ZRP_GenerateUID(uid, 17);
    ZRP_SDKInit(uid, nullptr, nullptr);
    long h = 0, user = 0;
    std::string cmu;
    if (ZRP_Login(pd.host(), pd.centralPort(), pd.adminUser(), pd.adminPassword(), &h, &user,
                  &cmu) != 0) {
        out << "login failed\n";
        return 1;
    }

    benchRoundTrips(h, 200); // warm up
    const int n = 5000;
    t.restart();
    const int ok = benchRoundTrips(h, n);
    out << "sync round trips, 1 thread: " << ok << " in " << t.elapsed()
        << " ms = " << qRound(ok * 1000.0 / qMax<qint64>(1, t.elapsed())) << "/s\n";

    std::atomic<int> total {0};
    t.restart();
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { total += benchRoundTrips(h, n / 8); });
    for (auto &th : threads)
        th.join();
    out << "sync round trips, 8 threads: " << total.load() << " in " << t.elapsed()
        << " ms = " << qRound(total.load() * 1000.0 / qMax<qint64>(1, t.elapsed())) << "/s\n";

    for (int round = 0; round < 3; ++round) {
        t.restart();
        int channels = 0, pages = 0, devices = 0;
        ParlexGetUserChannelRequestMessage req;
        req.setUserID(int(user));
        req.page_size = 100;
        int pageCount = 1;
        for (int page = 1; page <= pageCount; ++page) {
            req.page_number = page;
            ParlexGetUserChannelResponseMessage resp;
            if (ZRP_GetUserChannel(h, &req, &resp) != 0) {
                out << "page " << page << " failed\n";
                return 1;
            }
            pageCount = resp.page_count;
            ++pages;
            for (const ParlexDevice &d : resp.getDeviceChannelPrivilege().GetDevice()) {
                ++devices;
                channels += int(resp.getDeviceChannelPrivilege().GetChannel(d.get_id()).size());
            }
        }
        out << "user-channel list: " << devices << " devices, " << channels << " channels in "
            << pages << " pages: " << t.elapsed() << " ms\n";
    }
    ZRP_Logout("admin", h);
    return 0;
}
