// 10,000 plates exported from one library with its sub-library, and 1,000 plates imported
// from a workbook (a few new libraries on their paths), against platformd.
#include "pages/plates/LicensePlateLib.h"
#include "pages/plates/PlateExportRun.h"
#include "pages/plates/PlateImportRun.h"
#include "pages/plates/PlateRules.h"

#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

// Fills a running platformd with 10,000 plates, exports them through the page's export run, then
// builds a 1,000-row workbook and imports it through the import run. Both runs belong to the same
// page and work on the same server, so the import meets a server that already holds the exported
// plates. Row counts are checked as well as times, so a run that is quick because it dropped
// plates still fails.
class BenchPlates : public QObject
{
    Q_OBJECT

private slots:
    void exportTenThousandImportThousand()
    {
        // Resources and the widget kit are set up before the first widget is constructed.
        ktInitResources();
        KtWidgetKit::install();
        QTemporaryDir dir;
        PlatformdFixture pd;
        QVERIFY2(pd.start(), qPrintable(pd.errorString()));
        ZrpClient::setRestartHandler([] {});
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                             QString::fromStdString(pd.adminUser()),
                                             QString::fromStdString(pd.adminPassword())));
        ZRPClientAIManager *ai = ZRPClientAIManager::instance();
        ai->initLicensePlateGroup();
        int bulk = 0;
        int sub = 0;
        QVERIFY(ai->createLicensePlateGroup(5, QStringLiteral("Bulk"), QString(), &bulk));
        QVERIFY(ai->createLicensePlateGroup(bulk, QStringLiteral("Vans"), QString(), &sub));
        const QString permanent = PlateRules::permanentText();
        // BK00000 to BK09999: i % 4 == 0 puts 2,500 plates into the sub-library and leaves 7,500
        // in the parent. The export names the parent alone, so reading 10,000 rows back also
        // proves that the sub-library was followed.
        for (int i = 0; i < 10000; ++i) {
            ParlexAddArchiveRequestMessage request;
            request.setArchive(PlateRules::plateRecord(
                    QStringLiteral("BK%1").arg(i, 5, 10, QLatin1Char('0')), i % 4 == 0 ? sub : bulk,
                    QStringLiteral("bulk"), permanent, permanent));
            ParlexAddArchiveResponseMessage response;
            QVERIFY(ai->addArchive(request, response));
        }
        LicensePlateLib page;
        page.show();
        PlateExportRun run(&page);
        const QString target = dir.filePath(QStringLiteral("export.xlsx"));
        QElapsedTimer t;
        t.start();
        QCOMPARE(run.run(target, bulk, true), PlateExportRun::Written);
        const qint64 exportMs = t.elapsed();
        QVariantList header;
        QCOMPARE(ExcelHelper::instance()->getExcelList(target, header).size(), 10000);

        QList<QVariantList> rows {PlateRules::sheetHeader()};
        // Plates IM0000 to IM0999; i % 5 spreads them over five library paths, 200 rows each.
        for (int i = 0; i < 1000; ++i)
            rows << QVariantList {QStringLiteral("IM%1").arg(i, 4, 10, QLatin1Char('0')),
                                  permanent + QLatin1Char('~') + permanent,
                                  QStringLiteral("Plate libraries/Imported %1").arg(i % 5),
                                  QStringLiteral("row %1").arg(i)};
        const QString source = dir.filePath(QStringLiteral("import.xlsx"));
        QVERIFY(ExcelHelper::instance()->setExcel(source, rows));
        PlateImportRun import(&page);
        // Answers the chooser with a fixed path, so no dialog waits for a user during the timed
        // import.
        const QString result = dir.filePath(QStringLiteral("result.xlsx"));
        import.fileChooser().setSave(
                [result](const QString &, const QString &, const QString &) { return result;
    });
    // Restarted here so that building the source workbook is not counted in the import time.
    t.restart();
    QCOMPARE(import.run(source), PlateImportRun::Done);
    const qint64 importMs = t.elapsed();
    QCOMPARE(import.succeededCount(), 1000);
    qInfo("plates: export of 10000 %lld ms, import of 1000 %lld ms", exportMs, importMs);
    QVERIFY2(exportMs < 10000, qPrintable(QString::number(exportMs)));
    QVERIFY2(importMs < 20000, qPrintable(QString::number(importMs)));
}
}
;

QTEST_MAIN(BenchPlates)
#include "bench_plates.moc"
