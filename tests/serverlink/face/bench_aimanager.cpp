// Figures of the face request manager against platformd on loopback: seeding 10,000 archives,
// then loading all of them page by page and turning them into tree nodes (target: 3 s).

#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

// Starts platformd with 10,000 seeded persons, logs in, then three times loads the archives of
// groups 2, 3 and 4 and builds tree nodes from them. The login comes before the manager is first
// asked for, since its requests go over that login. A failed start or login ends the run with 1; a
// failed load is printed as FAILED and the exit code stays 0.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("10000"));
    // Five minutes, because start() also covers the seeding.
    o.startTimeoutMs = 300000;
    QElapsedTimer t;
    t.start();
    if (!pd.start(o)) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    out << "platformd start with 10,000 archives seeded: " << t.elapsed() << " ms\n";
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        out << "login failed\n";
        return 1;
    }
    // Fetched ahead of the rounds, so creating the manager is not part of round 1.
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    for (int round = 0; round < 3; ++round) {
        std::vector<ParlexArchive> archives;
        QVector<Node> nodes;
        t.restart();
        const bool ok = ai->getAllPersonInfoByPersonGroupID({2, 3, 4}, &archives);
        const qint64 loadMs = t.elapsed();
        ai->buildArchiveTreeNodes(nodes, archives);
        // Counted from the same restart as loadMs; the tree alone took totalMs - loadMs.
        const qint64 totalMs = t.elapsed();
        out << "round " << round + 1 << ": " << archives.size() << " archives "
            << (ok ? "loaded" : "FAILED") << " in " << loadMs << " ms, " << nodes.size()
            << " nodes after " << totalMs << " ms (target 3000 ms)\n";
    }
    return 0;
}
