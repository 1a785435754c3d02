// Curve mode of the temperature history page over one whole day of 5 s readings of a
// thermal camera with four measuring areas (4 x 17,280 = 69,120 records, pages of 1000):
// the time to fetch every page from platformd and to hand the set to the curve, which draws
// it. Prints the records, areas and requests, the fetch time and the fetch-and-draw time.
// Target: within 5 s. Run by hand: bench_thermal_history

#include "pages/thermal/history/ThermalHistoryTemperatureWidget.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    ktInitResources();
    KtWidgetKit::install();
    if (qEnvironmentVariableIntValue("BENCH_LOG") == 0)
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    PlatformdFixture pd;
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Seed/ThermalAreas"), QStringLiteral("4"));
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
    ThermalHistoryTemperatureWidget page;
    page.resize(1600, 900);
    page.show();
    page.resetFilters();
    page.curveButton()->click(); // the first camera's areas and today's curve
    const QList<int> areas = page.curveAreaIds();
    const ThermalHistoryTemperatureWidget::ChannelChoice camera = page.getCurveSelection();
    if (areas.size() != 4 || !camera.single) {
        out << "expected one camera with 4 areas, got " << areas.size() << "\n";
        return 1;
    }
    const QString day = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    QString cmu;
    ZrpClient::instance()->getCMUID(cmu);
    const ParlexQueryHistAreaTemp query = ThermalHistoryTemperatureWidget::packCurveQuery(
            camera, cmu, day + QStringLiteral(" 00:00:00"), day + QStringLiteral(" 23:59:59"),
            true);
    const auto pageQuery = ThermalHistoryTemperatureWidget::managerHistoryQuery();
    QElapsedTimer timer;
    timer.start();
    int requests = 0;
    const ThermalHistoryData data =
            ThermalHistoryTemperatureWidget::fetchAreas(areas, query, pageQuery, &requests);
    const qint64 fetchMs = timer.elapsed();
    page.curve()->setHourView(0);
    page.curve()->setData(data);
    QApplication::processEvents();
    const qint64 totalMs = timer.elapsed();
    qint64 records = 0;
    for (const auto &r : data)
        records += qint64(r.size());
    out << "records " << records << " in " << data.size() << " areas, " << requests
        << " requests\n";
    out << "fetch " << fetchMs << " ms, fetch and draw " << totalMs << " ms (target 5000 ms)\n";
    return records == 69120 && totalMs <= 5000 ? 0 : 2;
}
