// Figures of the attendance member dialog against platformd on loopback: opening it over
// 10,000 persons of the face libraries (every library's persons and every group's members read,
// the trees built and the membership checks made; target: 3 s).

#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/groups/AttendanceListManageWidget.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ktInitResources();
    QTextStream out(stdout);
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("10000"));
    o.startTimeoutMs = 300000;
    QElapsedTimer t;
    t.start();
    if (!pd.start(o)) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    out << "platformd start with 10,000 persons seeded: " << t.elapsed() << " ms\n";
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        out << "login failed\n";
        return 1;
    }
    ZRPClientAttendanceManager::instance()->initAttendanceGroup();
    AttendanceListManageWidget dialog;
    for (int round = 0; round < 3; ++round) {
        dialog.setGroupInfo(QStringLiteral("Head office"), 2);
        t.restart();
        dialog.loadTrees();
        out << "round " << round + 1 << ": " << (dialog.isComplete() ? "loaded" : "INCOMPLETE")
            << " in " << t.elapsed() << " ms, counters " << dialog.libraryCount() << " and "
            << dialog.memberCount() << " (target 3000 ms)\n";
    }
    return 0;
}
