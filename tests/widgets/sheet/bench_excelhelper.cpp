// Reading a 10,000-row, 10-column workbook, as XLSX and as XLS; the first
// read of a process; a 30,000 x 70 sheet with the memory it takes. A workbook
// named by KT_BENCH_XLSX (one written by another program) is timed as well.
// A 200,000 x 10 XLSX and a 30,000 x 10 XLS are read against a reference
// (inflating the parts and scanning their XML once, with QXmlStreamReader and
// with the reader's own scanner), against openpyxl and xlrd when they are
// installed, with the peak memory of each; both also into compact rows.
// Sheets of as many values as a read takes, and of one more, read or refused.
// Writing 200,000 x 10 with setExcel: its time, the memory the input rows hold, the
// resident size before the write and its peak, and what the write adds over its input
// (target: at most 64 MB, checked; the rows go to the file as they come), against the same
// rows written through the workbook layer (every cell in memory first).
// Small hostile workbooks (HostileWorkbooks): a cell of 262,144,000 characters, 15,000,000
// shared strings of which one is used, 12,000,000 cell formats, the three at once, one
// cell given 6,000,000 times, the workbook's own parts padded with 255 MB of white space,
// long sheet names, relationship targets and number format codes, and XLS sheets of 450,000
// cells of one shared string, each read (or refused) alone in a process by both paths, with
// its time and peak (target: at most 200 MB and 2 s each, printed, not checked).
#include "tests/platform/xlsx/StoredZip.h"
#include "tests/widgets/sheet/HostileWorkbooks.h"
#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ExcelRows.h"

#include "platform/xlsx/xlsxdocument.h"
#include "platform/xlsx/xlsxxmlscanner.h"
#include "platform/xlsx/xlsxzipreader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <malloc.h>
#include <time.h>
#include <xlsxwriter.h>

class BenchExcelHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstRead();
    void readXlsx();
    void readXls();
    void readGivenXlsx();
    void largeSheetMemory();
    void largeXlsxAgainstReference();
    void largeXlsAgainstXlrd();
    void sheetsAtTheLimit();
    void hostileWorkbooks_data();
    void hostileWorkbooks();
    void writeLarge();

private:
    static QVariant benchValue(int row, int column);
    // An XLS workbook of rowCount rows of benchValue()s, made by the test writer.
    static bool writeXls(const QString &path, int rowCount);
    static qint64 heapInUse() { return qint64(mallinfo2().uordblks); }
    static void resetPeak();
    // The processor time this process has used: unlike the wall time, not
    // stretched by other work on a loaded machine.
    static double cpuSeconds();
    // The processor seconds a Python script printed last on its line.
    static double pythonCpu(const QString &line)
    {
        return line.section(QLatin1Char(' '), -1).toDouble();
    }
    static qint64 peakKb();
    static qint64 rssKb();
    // A line of /proc/self/status in kB ("VmHWM:", "VmRSS:").
    static qint64 statusKb(const char *field);
    // Runs a Python script on path; its last output line, or empty when it cannot run.
    static QString runPython(const QString &script, const QString &path, double &seconds);
    // A read alone in a process of its own (excel_read_probe).
    struct ProbeRun
    {
        bool ran = false;
        int rows = -1; // the data rows read; -1 refused (getExcelRows), 0 none
        double wall = 0; // seconds
        double cpu = 0; // processor seconds
        qint64 peakKb = 0; // of the whole process
        qint64 beforeKb = 0; // resident before the read
        // The figures in a sentence.
        QString text() const;
    };
    // Reads path with getExcelList ("list") or getExcelRows ("rows") alone.
    static ProbeRun runProbe(const QString &mode, const QString &path);
    // The reference the read is held to: each part of path unzipped by
    // `unzip -p` and piped through a bare SAX scan (expat, no handlers).
    // Wall seconds and processor seconds of all its processes; false when
    // unzip or Python's expat is missing.
    static bool saxReference(const QString &path, const QStringList &parts, double &seconds,
                             double &cpu);
    QTemporaryDir m_tmp;
    QString m_xlsx;
    QString m_xls;
    QString m_small;
    QString m_smallXlsx;
};

static constexpr int kBenchRows = 10000;
static constexpr int kBenchColumns = 10;

QVariant BenchExcelHelper::benchValue(int row, int column)
{
    switch (column % 4) {
    case 0:
        return QStringLiteral("名称 %1-%2").arg(row).arg(column);
    case 1:
        return row * 10 + column;
    case 2:
        return row + column / 100.0;
    default:
        return QStringLiteral("text %1").arg(row % 97);
    }
}

bool BenchExcelHelper::writeXls(const QString &path, int rowCount)
{
    QList<QVariantList> rows;
    for (int r = 0; r < rowCount; ++r) {
        QVariantList row;
        for (int c = 0; c < kBenchColumns; ++c)
            row.append(benchValue(r, c));
        rows.append(row);
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
            f.write(XlsTestWriter::compoundFile(XlsTestWriter::workbookStream({rows}, true))) > 0;
}

void BenchExcelHelper::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // KT_BENCH_KEEP=1 keeps the workbooks written, to profile a read of one alone.
    if (qEnvironmentVariableIntValue("KT_BENCH_KEEP")) {
        m_tmp.setAutoRemove(false);
        qInfo("workbooks kept in %s", qPrintable(m_tmp.path()));
    }
    m_xlsx = m_tmp.filePath(QStringLiteral("bench.xlsx"));
    m_xls = m_tmp.filePath(QStringLiteral("bench.xls"));
    m_small = m_tmp.filePath(QStringLiteral("small.xls"));
    m_smallXlsx = m_tmp.filePath(QStringLiteral("small.xlsx"));
    // Written without the workbook layer, so that the first read below is
    // the first use of what reading needs.
    QVERIFY(writeXls(m_xls, kBenchRows));
    QFile small(m_small);
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write(XlsTestWriter::compoundFile(XlsTestWriter::workbookStream(
            {{QVariantList({QStringLiteral("a"), 1}), QVariantList({QStringLiteral("b"), 2})}})));
    small.close();
    QXlsx::Document smallXlsx;
    QVERIFY(smallXlsx.write(1, 1, QStringLiteral("a")));
    QVERIFY(smallXlsx.write(2, 1, 2));
    QVERIFY(smallXlsx.saveAs(m_smallXlsx));
}

void BenchExcelHelper::firstRead()
{
    // The first read of a process pays for what the process sets up once.
    for (const QString &path : {m_smallXlsx, m_small}) {
        QElapsedTimer timer;
        QVariantList header;
        timer.start();
        QCOMPARE(ExcelHelper::instance()->getExcelList(path, header).size(), 1);
        const qint64 first = timer.nsecsElapsed();
        timer.restart();
        QCOMPARE(ExcelHelper::instance()->getExcelList(path, header).size(), 1);
        const qint64 second = timer.nsecsElapsed();
        qInfo("first read of %s: %.1f ms, the second: %.1f ms", qPrintable(path.section('.', -1)),
              first / 1e6, second / 1e6);
    }

    QXlsx::Document doc;
    for (int r = 0; r < kBenchRows; ++r) {
        for (int c = 0; c < kBenchColumns; ++c)
            QVERIFY(doc.write(r + 1, c + 1, benchValue(r, c)));
    }
    QVERIFY(doc.saveAs(m_xlsx));
}

void BenchExcelHelper::readXlsx()
{
    QBENCHMARK
    {
        QVariantList header;
        QCOMPARE(ExcelHelper::instance()->getExcelList(m_xlsx, header).size(), kBenchRows - 1);
    }
}

void BenchExcelHelper::readXls()
{
    QBENCHMARK
    {
        QVariantList header;
        QCOMPARE(ExcelHelper::instance()->getExcelList(m_xls, header).size(), kBenchRows - 1);
    }
}

void BenchExcelHelper::readGivenXlsx()
{
    const QString path = qEnvironmentVariable("KT_BENCH_XLSX");
    if (path.isEmpty())
        QSKIP("KT_BENCH_XLSX names no workbook");
    QBENCHMARK
    {
        QVariantList header;
        QVERIFY(!ExcelHelper::instance()->getExcelList(path, header).isEmpty());
    }
}

void BenchExcelHelper::largeSheetMemory()
{
    // 30,000 x 70 numbers through the workbook layer, then through ExcelHelper.
    const QString path = m_tmp.filePath(QStringLiteral("large.xlsx"));
    {
        QXlsx::Document doc;
        for (int r = 0; r < 30000; ++r) {
            for (int c = 0; c < 70; ++c)
                QVERIFY(doc.write(r + 1, c + 1, r * 70 + c));
        }
        QVERIFY(doc.saveAs(path));
    }
    const qint64 before = heapInUse();
    QElapsedTimer timer;
    timer.start();
    {
        QXlsx::Document doc(path, QXlsx::Document::CurrentSheetOnly);
        QVERIFY(doc.isLoadPackage());
        qInfo("workbook layer: %.0f ms, %.0f bytes a cell", timer.nsecsElapsed() / 1e6,
              double(heapInUse() - before) / 2100000.0);
    }
    const qint64 between = heapInUse();
    timer.restart();
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(rows.size(), 29999);
    qInfo("ExcelHelper: %.0f ms, the result %.0f bytes a value", timer.nsecsElapsed() / 1e6,
          double(heapInUse() - between) / 2100000.0);
}

double BenchExcelHelper::cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

void BenchExcelHelper::resetPeak()
{
    // Writing 5 resets the peak resident size the kernel keeps (VmHWM).
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

qint64 BenchExcelHelper::statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const int length = int(qstrlen(field));
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(length).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

qint64 BenchExcelHelper::peakKb()
{
    return statusKb("VmHWM:");
}

qint64 BenchExcelHelper::rssKb()
{
    return statusKb("VmRSS:");
}

BenchExcelHelper::ProbeRun BenchExcelHelper::runProbe(const QString &mode, const QString &path)
{
    ProbeRun run;
    QProcess probe;
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/excel_read_probe"),
                {mode, path});
    // Exit code 1: getExcelRows refused the file (the figures are printed all the same).
    if (!probe.waitForFinished(600000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() > 1)
        return run;
    // "rows wall-s processor-s peak-kB resident-kB-before"
    const QStringList f =
            QString::fromUtf8(probe.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (f.size() < 5)
        return run;
    run.ran = true;
    run.rows = f.at(0).toInt();
    run.wall = f.at(1).toDouble();
    run.cpu = f.at(2).toDouble();
    run.peakKb = f.at(3).toLongLong();
    run.beforeKb = f.at(4).toLongLong();
    return run;
}

QString BenchExcelHelper::ProbeRun::text() const
{
    if (!ran)
        return QStringLiteral("(the probe did not run)");
    return QStringLiteral("%1 s, processor %2 s, peak %3 MB (%4 MB before the read)")
            .arg(wall, 0, 'f', 3)
            .arg(cpu, 0, 'f', 3)
            .arg(peakKb / 1024)
            .arg(beforeKb / 1024);
}

bool BenchExcelHelper::saxReference(const QString &path, const QStringList &parts, double &seconds,
                                    double &cpu)
{
    // `times` prints the processor time of the shell's children last:
    // "0m1.080s 0m0.170s" (user, system).
    static const QString script = QStringLiteral(
            "set -o pipefail\n"
            "f=$1; shift\n"
            "for p in \"$@\"; do\n"
            "  unzip -p \"$f\" \"$p\" | /usr/bin/python3 -c 'import sys, xml.parsers.expat as e; "
            "e.ParserCreate().ParseFile(sys.stdin.buffer)' || exit 1\n"
            "done\n"
            "times\n");
    QProcess shell;
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("/bin/bash"),
                QStringList({QStringLiteral("-c"), script, QStringLiteral("sax"), path}) + parts);
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        return false;
    seconds = timer.nsecsElapsed() / 1e9;
    const QStringList lines =
            QString::fromUtf8(shell.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    cpu = 0;
    for (const QString &field : lines.last().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int m = field.indexOf(QLatin1Char('m'));
        cpu += field.left(m).toDouble() * 60 + field.mid(m + 1).chopped(1).toDouble();
    }
    return true;
}

QString BenchExcelHelper::runPython(const QString &script, const QString &path, double &seconds)
{
    QProcess python;
    QElapsedTimer timer;
    timer.start();
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        const QStringList errors =
                QString::fromUtf8(python.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
        qInfo("python: %s", qPrintable(errors.last()));
        return QString();
    }
    seconds = timer.nsecsElapsed() / 1e9;
    const QStringList lines =
            QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    return lines.last();
}

void BenchExcelHelper::largeXlsxAgainstReference()
{
    constexpr int kRows = 200000;
    const QString path = m_tmp.filePath(QStringLiteral("large200k.xlsx"));
    {
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kBenchColumns; ++c) {
                const QVariant v = benchValue(r, c);
                if (v.userType() == QMetaType::QString)
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c),
                                           v.toString().toUtf8().constData(), nullptr);
                else
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
            }
        }
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
    }

    // The reference: the sheet and the shared strings inflated and their XML
    // scanned once, token by token, doing nothing with it; scan gets each
    // part as it is inflated and adds up its tokens.
    auto scanParts = [&path](const std::function<bool(QIODevice *, qint64 &)> &scan,
                             qint64 &tokens) {
        QFile file(path);
        QXlsx::ZipReader zip;
        if (!file.open(QIODevice::ReadOnly) || !zip.open(file.readAll()))
            return false;
        for (const char *part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"}) {
            const auto device = zip.openEntry(QLatin1String(part));
            if (!device || !scan(device.get(), tokens))
                return false;
        }
        return true;
    };
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    double cpu = cpuSeconds();
    qint64 tokens = 0;
    QVERIFY(scanParts(
            [](QIODevice *device, qint64 &count) {
                QXmlStreamReader xml(device);
                while (!xml.atEnd()) {
                    xml.readNext();
                    ++count;
                }
                return !xml.hasError();
            },
            tokens));
    const double reference = timer.nsecsElapsed() / 1e9;
    const double referenceCpu = cpuSeconds() - cpu;
    const qint64 referencePeak = peakKb();

    // The same with the byte-level scanner the reader uses.
    resetPeak();
    timer.restart();
    cpu = cpuSeconds();
    qint64 scannedTokens = 0;
    QVERIFY(scanParts(
            [](QIODevice *device, qint64 &count) {
                QXlsx::XmlScanner xml(device);
                for (QXlsx::XmlScanner::Token tok = xml.next();
                     tok != QXlsx::XmlScanner::EndDocument; tok = xml.next()) {
                    if (tok == QXlsx::XmlScanner::Invalid)
                        return false;
                    ++count;
                }
                return true;
            },
            scannedTokens));
    const double scanReference = timer.nsecsElapsed() / 1e9;
    const double scanReferenceCpu = cpuSeconds() - cpu;
    const qint64 scanReferencePeak = peakKb();

    // The same with unzip -p, for comparison.
    double unzipSeconds = 0;
    {
        QProcess unzip;
        timer.restart();
        unzip.setStandardOutputFile(QProcess::nullDevice());
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml"),
                     QStringLiteral("xl/sharedStrings.xml")});
        if (unzip.waitForFinished(600000) && unzip.exitCode() == 0)
            unzipSeconds = timer.nsecsElapsed() / 1e9;
    }

    resetPeak();
    const qint64 before = peakKb();
    const qint64 heapBefore = heapInUse();
    timer.restart();
    cpu = cpuSeconds();
    double ours = 0;
    double oursCpu = 0;
    qint64 resultBytes = 0;
    {
        QVariantList header;
        const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
        ours = timer.nsecsElapsed() / 1e9;
        oursCpu = cpuSeconds() - cpu;
        resultBytes = heapInUse() - heapBefore;
        QCOMPARE(rows.size(), kRows - 1);
        QCOMPARE(rows.last().size(), kBenchColumns);
    }
    const qint64 peak = peakKb();

    resetPeak();
    timer.restart();
    cpu = cpuSeconds();
    double compact = 0;
    double compactCpu = 0;
    qint64 compactBytes = 0;
    {
        ExcelRows rows;
        QVERIFY(ExcelHelper::instance()->getExcelRows(path, rows));
        compact = timer.nsecsElapsed() / 1e9;
        compactCpu = cpuSeconds() - cpu;
        compactBytes = heapInUse() - heapBefore;
        QCOMPARE(rows.rowCount(), kRows - 1);
        QCOMPARE(rows.columnCount(), kBenchColumns);
    }
    const qint64 compactPeak = peakKb();

    // Each read alone in a fresh process, for the peak of the whole process
    // (as openpyxl's below), and the reference the target names.
    const ProbeRun listAlone = runProbe(QStringLiteral("list"), path);
    const ProbeRun rowsAlone = runProbe(QStringLiteral("rows"), path);
    double saxSeconds = 0;
    double saxCpu = 0;
    const bool sax = saxReference(
            path,
            {QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/sharedStrings.xml")},
            saxSeconds, saxCpu);

    double openpyxlSeconds = 0;
    const QString openpyxl =
            runPython(QStringLiteral("import sys, resource, openpyxl\n"
                                     "wb = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
                                     "n = sum(1 for _ in wb.active.iter_rows(values_only=True))\n"
                                     "r = resource.getrusage(resource.RUSAGE_SELF)\n"
                                     "print(n, r.ru_maxrss, r.ru_utime + r.ru_stime)"),
                      path, openpyxlSeconds);

    qInfo("200,000 x 10 XLSX (%lld bytes): read %.2f s, peak %lld MB (%lld MB before the read)",
          QFileInfo(path).size(), ours, peak / 1024, before / 1024);
    qInfo("the rows read hold %lld MB of the heap", resultBytes >> 20);
    qInfo("compact rows (getExcelRows): %.2f s, peak %lld MB; the rows read hold %lld MB", compact,
          compactPeak / 1024, compactBytes >> 20);
    qInfo("reference (inflate + bare QXmlStreamReader scan, %lld tokens): %.2f s, peak %lld MB; "
          "read / reference %.2f; unzip -p alone %.2f s",
          tokens, reference, referencePeak / 1024, ours / reference, unzipSeconds);
    qInfo("reference (inflate + bare byte-level scan, %lld tokens): %.2f s, peak %lld MB; "
          "read / reference %.2f, compact rows / reference %.2f",
          scannedTokens, scanReference, scanReferencePeak / 1024, ours / scanReference,
          compact / scanReference);
    qInfo("alone in a process: getExcelList %s; getExcelRows %s", qPrintable(listAlone.text()),
          qPrintable(rowsAlone.text()));
    if (sax) {
        qInfo("reference (unzip -p of the sheet and the shared strings through a bare SAX scan, "
              "expat): %.2f s, processor %.2f s; processor time alone / reference: "
              "getExcelList %.2f, getExcelRows %.2f; in this process %.2f, %.2f",
              saxSeconds, saxCpu, listAlone.cpu / saxCpu, rowsAlone.cpu / saxCpu, oursCpu / saxCpu,
              compactCpu / saxCpu);
    } else {
        qInfo("unzip or Python's expat not available: no SAX reference");
    }
    if (openpyxl.isEmpty())
        qInfo("openpyxl not available");
    else
        qInfo("openpyxl read-only: %.2f s (rows, peak kB, processor s: %s); openpyxl / read %.1f, "
              "openpyxl / "
              "compact rows %.1f",
              openpyxlSeconds, qPrintable(openpyxl), openpyxlSeconds / ours,
              openpyxlSeconds / compact);
    qInfo("processor time: read %.2f s, compact rows %.2f s, QXmlStreamReader reference %.2f s, "
          "byte-level reference %.2f s; read / byte-level reference %.2f, compact rows / "
          "byte-level reference %.2f",
          oursCpu, compactCpu, referenceCpu, scanReferenceCpu, oursCpu / scanReferenceCpu,
          compactCpu / scanReferenceCpu);
    if (!openpyxl.isEmpty())
        qInfo("processor time: openpyxl %.2f s; openpyxl / read %.1f, openpyxl / compact rows %.1f",
              pythonCpu(openpyxl), pythonCpu(openpyxl) / oursCpu, pythonCpu(openpyxl) / compactCpu);
}

void BenchExcelHelper::largeXlsAgainstXlrd()
{
    // As large as the test writer's compound file holds.
    constexpr int kRows = 30000;
    const QString path = m_tmp.filePath(QStringLiteral("large30k.xls"));
    QVERIFY(writeXls(path, kRows));
    resetPeak();
    const qint64 before = peakKb();
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    double ours = 0;
    double oursCpu = 0;
    {
        QVariantList header;
        QCOMPARE(ExcelHelper::instance()->getExcelList(path, header).size(), kRows - 1);
        ours = timer.nsecsElapsed() / 1e9;
        oursCpu = cpuSeconds() - cpu;
    }
    const qint64 peak = peakKb();

    resetPeak();
    timer.restart();
    double compact = 0;
    {
        ExcelRows rows;
        QVERIFY(ExcelHelper::instance()->getExcelRows(path, rows));
        compact = timer.nsecsElapsed() / 1e9;
        QCOMPARE(rows.rowCount(), kRows - 1);
    }
    const qint64 compactPeak = peakKb();
    const ProbeRun listAlone = runProbe(QStringLiteral("list"), path);
    const ProbeRun rowsAlone = runProbe(QStringLiteral("rows"), path);
    double xlrdSeconds = 0;
    const QString xlrd =
            runPython(QStringLiteral("import sys, resource, xlrd\n"
                                     "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                     "n = sum(1 for r in range(s.nrows) if s.row_values(r))\n"
                                     "r = resource.getrusage(resource.RUSAGE_SELF)\n"
                                     "print(n, r.ru_maxrss, r.ru_utime + r.ru_stime)"),
                      path, xlrdSeconds);
    qInfo("30,000 x 10 XLS (%lld bytes): read %.2f s, peak %lld MB (%lld MB before the read)",
          QFileInfo(path).size(), ours, peak / 1024, before / 1024);
    qInfo("compact rows (getExcelRows): %.2f s, peak %lld MB", compact, compactPeak / 1024);
    if (xlrd.isEmpty())
        qInfo("xlrd not available");
    else
        qInfo("xlrd: %.2f s (rows, peak kB, processor s: %s); xlrd / read %.1f; processor time: "
              "read %.2f s, xlrd / read %.1f; xlrd / compact rows %.1f",
              xlrdSeconds, qPrintable(xlrd), xlrdSeconds / ours, oursCpu, pythonCpu(xlrd) / oursCpu,
              xlrdSeconds / compact);
    // Alone in a fresh process, as xlrd is measured.
    qInfo("alone in a process: getExcelList %s; getExcelRows %s", qPrintable(listAlone.text()),
          qPrintable(rowsAlone.text()));
    if (listAlone.ran && rowsAlone.ran && !xlrd.isEmpty())
        qInfo("alone, xlrd / getExcelList: wall %.1f, processor %.1f; xlrd / getExcelRows: "
              "wall %.1f, processor %.1f",
              xlrdSeconds / listAlone.wall, pythonCpu(xlrd) / listAlone.cpu,
              xlrdSeconds / rowsAlone.wall, pythonCpu(xlrd) / rowsAlone.cpu);
}

void BenchExcelHelper::sheetsAtTheLimit()
{
    // Rows of 10 numbers: the most values a read takes, then one more.
    for (const qint64 values : {ExcelHelper::kMaxValues, ExcelHelper::kMaxValues + 1}) {
        const QString path = m_tmp.filePath(QStringLiteral("limit%1.xlsx").arg(values));
        {
            QByteArray xml = "<worksheet><sheetData>";
            xml.reserve(int(values * 20 + 64));
            for (qint64 i = 0; i < values; ++i) {
                if (i % kBenchColumns == 0)
                    xml += i ? "</row><row>" : "<row>";
                xml += "<c><v>" + QByteArray::number(i) + "</v></c>";
            }
            xml += "</row></sheetData></worksheet>";
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(StoredZip::archive(StoredZip::minimalPackage(xml))) > 0);
        }
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        int rowCount = 0;
        {
            QVariantList header;
            rowCount = ExcelHelper::instance()->getExcelList(path, header).size();
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        qInfo("%lld values: %s after %.2f s, peak %lld MB", values, rowCount ? "read" : "refused",
              seconds, peakKb() / 1024);
        QCOMPARE(rowCount > 0, values <= ExcelHelper::kMaxValues);
        QFile::remove(path);
    }
}

void BenchExcelHelper::hostileWorkbooks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a long cell text, many shared strings and many styles")
            << HostileWorkbooks::longTextManyStringsAndFormats(262144000, 15000000, 12000000);
    QTest::newRow("one cell of 262,144,000 characters")
            << HostileWorkbooks::longCellText(262144000);
    QTest::newRow("15,000,000 shared strings, one used")
            << HostileWorkbooks::manySharedStrings(15000000);
    QTest::newRow("12,000,000 cell formats") << HostileWorkbooks::manyCellFormats(12000000);
    QTest::newRow("one cell 6,000,000 times") << HostileWorkbooks::repeatedCell(6000000);
    QTest::newRow("elements nested 36,000,000 deep") << HostileWorkbooks::nestedElements(36000000);
    constexpr qint64 kPadding = 255 * 1024 * 1024;
    QTest::newRow("workbook part with 255 MB of white space")
            << HostileWorkbooks::paddedOwnPart(HostileWorkbooks::WorkbookPart, kPadding);
    QTest::newRow("workbook relationships with 255 MB of white space")
            << HostileWorkbooks::paddedOwnPart(HostileWorkbooks::WorkbookRelationships, kPadding);
    QTest::newRow("package relationships with 255 MB of white space")
            << HostileWorkbooks::paddedOwnPart(HostileWorkbooks::PackageRelationships, kPadding);
    QTest::newRow("64 sheet names of 3,900,000 characters")
            << HostileWorkbooks::longSheetNames(64, 3900000);
    QTest::newRow("1,024 sheet names of 32,767 characters")
            << HostileWorkbooks::longSheetNames(1024, 32767);
    QTest::newRow("64 relationship targets of 3,900,000 characters")
            << HostileWorkbooks::longTargets(64, 3900000);
    QTest::newRow("64 number format codes of 3,900,000 characters")
            << HostileWorkbooks::longFormatCodes(64, 3900000);
    QTest::newRow("256 number format codes of 32,767 characters")
            << HostileWorkbooks::longFormatCodes(256, 32767);
    QTest::newRow("XLS: 450,000 cells of a shared string of 32,767 characters")
            << HostileWorkbooks::xlsSharedCells(450000, QString(32767, QLatin1Char('s')));
    QTest::newRow("XLS: 450,000 cells of a shared string of 1 character")
            << HostileWorkbooks::xlsSharedCells(450000, QStringLiteral("s"));
}

void BenchExcelHelper::hostileWorkbooks()
{
    QFETCH(QByteArray, content);
    const QString path = m_tmp.filePath(QStringLiteral("hostile.xlsx"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), qint64(content.size()));
    }
    auto outcome = [](const ProbeRun &run) {
        return run.rows > 0 ? QStringLiteral("%1 rows read").arg(run.rows)
                            : QStringLiteral("refused");
    };
    const ProbeRun list = runProbe(QStringLiteral("list"), path);
    const ProbeRun rows = runProbe(QStringLiteral("rows"), path);
    qInfo("%s (%lld KB): getExcelList %s, %s; getExcelRows %s, %s", QTest::currentDataTag(),
          qint64(content.size()) / 1024, qPrintable(outcome(list)), qPrintable(list.text()),
          qPrintable(outcome(rows)), qPrintable(rows.text()));
    QFile::remove(path);
}

void BenchExcelHelper::writeLarge()
{
    constexpr int kRows = 200000;
    const QString path = m_tmp.filePath(QStringLiteral("written200k.xlsx"));
    malloc_trim(0);
    const qint64 heapBefore = heapInUse();
    qint64 inputBytes = 0;
    {
        QList<QVariantList> rows;
        rows.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            QVariantList row;
            row.reserve(kBenchColumns);
            for (int c = 0; c < kBenchColumns; ++c)
                row.append(benchValue(r, c));
            rows.append(row);
        }
        inputBytes = heapInUse() - heapBefore;

        resetPeak();
        const qint64 before = rssKb();
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpuSeconds();
        const ExcelSaveResult saved = ExcelHelper::instance()->setExcel(path, rows);
        const double seconds = timer.nsecsElapsed() / 1e9;
        const double writeCpu = cpuSeconds() - cpu;
        const qint64 peak = peakKb();
        QVERIFY(saved);
        qInfo("200,000 x 10 written by setExcel (%lld bytes): %.2f s, processor %.2f s; the input "
              "rows hold %lld MB; resident %lld MB before the write, peak %lld MB: the write "
              "adds %lld kB over its input",
              QFileInfo(path).size(), seconds, writeCpu, inputBytes >> 20, before / 1024,
              peak / 1024, peak - before);
        constexpr qint64 kWriteTargetKb = 64 * 1024;
        QVERIFY2(peak - before <= kWriteTargetKb,
                 qPrintable(QStringLiteral("the write adds %1 kB over its input, more than %2 kB")
                                    .arg(peak - before)
                                    .arg(kWriteTargetKb)));

        // The same rows through the workbook layer, which holds every cell before it saves.
        resetPeak();
        const qint64 layerBefore = rssKb();
        timer.restart();
        {
            QXlsx::Document doc;
            QXlsx::Format text;
            text.setNumberFormatIndex(49);
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows.at(r).size(); ++c)
                    doc.write(r + 1, c + 1, rows.at(r).at(c).toString(), text);
            QVERIFY(doc.saveAs(m_tmp.filePath(QStringLiteral("layer200k.xlsx"))));
        }
        const qint64 layerPeak = peakKb();
        qInfo("the same through the workbook layer: %.2f s, peak %lld MB: %lld MB over the input",
              timer.nsecsElapsed() / 1e9, layerPeak / 1024, (layerPeak - layerBefore) / 1024);
    }
    // What was written reads back whole.
    QVariantList header;
    QCOMPARE(ExcelHelper::instance()->getExcelList(path, header).size(), kRows - 1);
}

QTEST_GUILESS_MAIN(BenchExcelHelper)
#include "bench_excelhelper.moc"
