// Reads one workbook the way the client does, alone in a process of its own,
// so that the process's peak resident size is what that read costs, as the
// peak of another reader's process is (the benchmark compares them).
//
//   excel_read_probe list|rows <workbook>
// prints one line: rows, wall seconds, processor seconds, peak resident kB
// of the whole process, resident kB before the read.

#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ExcelRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <sys/resource.h>

namespace {

double probeCpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
            double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

qint64 probeStatusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 ||
        (args.at(1) != QLatin1String("list") && args.at(1) != QLatin1String("rows"))) {
        std::fprintf(stderr, "usage: excel_read_probe list|rows <workbook>\n");
        return 2;
    }
    const QString path = args.at(2);
    const qint64 before = probeStatusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const double cpu = probeCpuSeconds();
    int rowCount = -1;
    if (args.at(1) == QLatin1String("list")) {
        QVariantList header;
        rowCount = ExcelHelper::instance()->getExcelList(path, header).size();
    } else {
        ExcelRows rows;
        if (ExcelHelper::instance()->getExcelRows(path, rows))
            rowCount = rows.rowCount();
    }
    const double wall = timer.nsecsElapsed() / 1e9;
    const double used = probeCpuSeconds() - cpu;
    std::printf("%d %.3f %.3f %lld %lld\n", rowCount, wall, used, probeStatusKb("VmHWM:"), before);
    return rowCount < 0 ? 1 : 0;
}
