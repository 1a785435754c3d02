// Figures of the attendance request manager against platformd on loopback: 10,000 persons
// made the members of one group, then read back page by page (target: 3 s).

#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

// Each stage feeds the next: the login needs the running server, the requests need the login, and
// the group id from the add answer goes into both the member write and the page reads. A failed
// setup stage ends with exit code 1; the read rounds only report in text.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr int kMembers = 10000;
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // The seeded groups take the first persons; the members come after them.
    o.settings.insert(QStringLiteral("Seed/Persons"), QString::number(kMembers + 100));
    // Five minutes, because the start includes seeding 10,100 persons.
    o.startTimeoutMs = 300000;
    QElapsedTimer t;
    t.start();
    if (!pd.start(o)) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    out << "platformd start with " << kMembers + 100 << " persons seeded: " << t.elapsed()
        << " ms\n";
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        out << "login failed\n";
        return 1;
    }
    ZRPClientAttendanceManager *m = ZRPClientAttendanceManager::instance();
    ParlexAddAttendanceGroupRequestMessage add;
    add.setName("Everyone");
    ParlexAddAttendanceGroupResponseMessage added;
    if (!m->addAttendanceGroup(add, added)) {
        out << "adding the group failed: " << m->getLastErrorCode() << "\n";
        return 1;
    }
    ParlexSetAttendanceArchiveRequestMessage set;
    set.group_id = added.id;
    // Runs from 101 to 10,100, so exactly 10,000 ids, and the highest equals the number of persons
    // seeded.
    for (int id = 101; id <= 100 + kMembers; ++id)
        set.archive_list.push_back(id);
    ParlexSetAttendanceArchiveResponseMessage setResp;
    // Restarted here so that the figure covers the member write alone, without the start and the
    // login.
    t.restart();
    if (!m->setAttendanceArchive(set, setResp)) {
        out << "setting the members failed: " << m->getLastErrorCode() << "\n";
        return 1;
    }
    out << "10,000 members stored in " << t.elapsed() << " ms\n";
    for (int round = 0; round < 3; ++round) {
        // A fresh vector for each round, since the read appends to what it is given and the
        // printed count would otherwise grow.
        std::vector<ST_MSGAttendanceArchive> members;
        t.restart();
        const bool ok = m->getAllAttendanceArchive(added.id, members);
        out << "round " << round + 1 << ": " << members.size() << " members "
            << (ok ? "read" : "FAILED") << " in " << t.elapsed() << " ms (target 3000 ms)\n";
    }
    return 0;
}
