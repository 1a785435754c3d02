// Exports the status list of 2,000 seeded recorders of four channels (plus the demo devices),
// all pages requested at once, and prints the total time and the longest stall of the GUI
// thread (the largest gap between ticks of a 5 ms timer).

#include "pages/devices/DevStatusDlg.h"
#include "pages/devices/DevicesInstall.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/table/KtPageToolView.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ktInitResources();
    DevicesInstall::install();
    PlatformdFixture pd;
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("2000"));
    options.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("4"));
    options.startTimeoutMs = 120000;
    if (!pd.start(options)) {
        std::fprintf(stderr, "platformd: %s\n", qPrintable(pd.errorString()));
        return 1;
    }
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    QTemporaryDir dir;
    DevStatusDlg dlg;
    dlg.setPathChooser([&](const QString &) { return dir.filePath(QStringLiteral("s.xlsx")); });
    dlg.openDialog();
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (dlg.tableWidget()->rowCount() > 0)
                loop.quit();
        });
        poll.start(20);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const int total = dlg.pageTool()->getTotalCount();

    qint64 longestStall = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStall = qMax(longestStall, sinceTick.restart()); });
    QEventLoop loop;
    bool written = false;
    QObject::connect(&dlg, &DevStatusDlg::exportFinished, &loop, [&](bool ok) {
        written = ok;
        loop.quit();
    });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start(5);
    dlg.on_pushButtonExport_clicked();
    loop.exec();
    const qint64 elapsed = clock.elapsed();
    ticker.stop();
    std::printf("devices %d, rows %d, written %s: total %lld ms, longest GUI stall %lld ms\n",
                total, dlg.exportRowCount(), written ? "yes" : "no",
                static_cast<long long>(elapsed), static_cast<long long>(longestStall));
    return written ? 0 : 1;
}
