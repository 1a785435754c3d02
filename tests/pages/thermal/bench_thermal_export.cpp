// Export of 2,000 thermal snapshots from platformd into the folder tree through the retrieval
// page: the time from the folder choice to the end of the export, and the longest stall of
// the GUI thread meanwhile. Prints the snapshots exported and failed, the time, and the
// longest stall and when it came. Targets: within 60 s, no stall over 100 ms. Run by hand:
// bench_thermal_export

#include "pages/thermal/retrieval/FormSnapshotRetrieval.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/GuiStallProbe.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    ktInitResources();
    KtWidgetKit::install();
    if (qEnvironmentVariableIntValue("BENCH_LOG") == 0)
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    constexpr int kWanted = 2000;
    PlatformdFixture pd;
    PlatformdFixture::Options options;
    // The demo data has few snapshots; this run asks for more of them.
    options.settings.insert(QStringLiteral("Seed/ThermalSnapsPerChannel"),
                            QString::number(kWanted / 2));
    options.startTimeoutMs = 180000;
    if (!pd.start(options)) {
        out << "platformd: " << pd.errorString() << "\n";
        return 1;
    }
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        out << "login failed\n";
        return 1;
    }
    FormSnapshotRetrieval page;
    page.resize(1600, 900);
    page.show();
    page.loadDeviceTree();
    page.slot_pushButtonReset_clicked();
    page.startEdit()->setDateTime(QDateTime::currentDateTime().addDays(-3));
    page.getIAUAndChannelsSelected();
    // The first two thermal cameras' snapshots: kWanted of them.
    const QStringList uids = page.selectedChannelUids().mid(0, 2);
    if (uids.size() < 2) {
        out << "expected two thermal cameras, got " << uids.size() << "\n";
        return 1;
    }
    page.setSelectedChannelUids(uids);

    QTemporaryDir folder;
    page.setFolderChooser([&folder](QWidget *) { return folder.path(); });
    int code = -1;
    int total = 0;
    int failed = 0;
    int done = 0;
    QEventLoop loop;
    QObject::connect(&page, &FormSnapshotRetrieval::exportFinished,
                     [&](int c, int t, int f, int d) {
                         code = c;
                         total = t;
                         failed = f;
                         done = d;
                         loop.quit();
                     });
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);
    GuiStallProbe probe;
    probe.start();
    QElapsedTimer timer;
    timer.start();
    page.slot_ExportImage();
    loop.exec();
    const qint64 ms = timer.elapsed();
    probe.stop();

    int files = 0;
    QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++files;
    }
    out << "exported " << done << " of " << total << " snapshots (" << failed << " failed, "
        << files << " files, code " << code << ") in " << ms << " ms (target 60000 ms)\n";
    out << "longest GUI stall " << probe.worstStall() << " ms at " << probe.worstAt()
        << " ms (target < 100 ms)\n";
    const bool ok = code == 0 && total >= kWanted && failed == 0 && files == total && ms <= 60000 &&
            probe.worstStall() < 100;
    return ok ? 0 : 2;
}
