// 1,000 persons with one picture each: imported from a workbook, then exported with their
// pictures, against platformd.
#include "pages/face/library/ExportPersons.h"
#include "pages/face/library/FaceFileDialogs.h"

#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/face/import/ImportPersonInfoTask.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Generates persons and JPEGs in a temporary directory, writes them to a workbook, times
// ImportPersonInfoTask on it, then times ExportPersons writing the same library out again. The
// export needs the library that the import filled, so both measurements share one test slot. Both
// stages are checked for a total of 1000 and held to 30 seconds.
class BenchFaceImport : public QObject
{
    Q_OBJECT

private slots:
    void importAndExportThousand()
    {
        ktInitResources();
        KtWidgetKit::install();
        QTemporaryDir dir;
        PlatformdFixture pd;
        QVERIFY2(pd.start(), qPrintable(pd.errorString()));
        ZrpClient::setRestartHandler([] {});
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                             QString::fromStdString(pd.adminUser()),
                                             QString::fromStdString(pd.adminPassword())));
        // Set by createPersonGroup through the pointer and passed to the export dialog below to
        // select the same group.
        int library = 0;
        QVERIFY(ZRPClientAIManager::instance()->createPersonGroup(3, QStringLiteral("Bulk"),
                                                                  QString(), &library));
        QList<QVariantList> rows {{"Name", "Gender", "Birthday", "Number", "Type", "Library",
                                   "Pictures", "Validity", "Remark"}};
        for (int i = 0; i < 1000; ++i) {
            const QString picture = QStringLiteral("p%1.jpg").arg(i);
            QImage image(320, 400, QImage::Format_RGB32);
            // The hue wraps at 360 to stay in the range QColor accepts, so picture 360 has the
            // colour of picture 0.
            image.fill(QColor::fromHsv(i % 360, 120, 200));
            QVERIFY(image.save(dir.filePath(picture), "JPEG", 85));
            // Values follow the header's column order. For i = 7 the row holds gender "2" and
            // number "BULK00007". The picture is a bare file name, saved in the same directory as
            // the workbook, and the library path ends in the group created above.
            rows.append({QStringLiteral("Person %1").arg(i), QString::number(i % 2 + 1),
                         "1990-01-01", QStringLiteral("BULK%1").arg(i, 5, 10, QLatin1Char('0')),
                         "1", "TK_DefaultLib/TK_VisitorLibrary/Bulk", picture, "", ""});
        }
        const QString book = dir.filePath(QStringLiteral("bulk.xlsx"));
        QVERIFY(ExcelHelper::instance()->setExcel(book, rows));

        ImportPersonInfoTask task;
        task.setFilePath(book);
        QSignalSpy done(&task, &QThread::finished);
        QElapsedTimer t;
        t.start();
        task.start();
        QVERIFY(done.wait(120000));
        const qint64 importMs = t.elapsed();
        QCOMPARE(task.added(), 1000);

        const QString target = dir.filePath(QStringLiteral("out/bulk.xlsx"));
        // A separate directory keeps the export, also named bulk.xlsx, from overwriting the
        // workbook that was imported.
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
        // Answers with a fixed path, whatever the arguments. The path is captured by value, so the
        // chooser holds no reference to a local of this function.
        FaceFileDialogs::setSaveChooser(
                [target](const QString &, const QString &) { return target; });
        ExportPersons dialog;
        dialog.setGroups({{library, QStringLiteral("Bulk")}});
        QSignalSpy exported(&dialog, &ExportPersons::exportSuccess);
        t.restart();
        dialog.on_pushButtonExportPersons_clicked();
        // The export may already have signalled during the click. wait() only counts signals that
        // arrive after it is called, so the count is tested first.
        QVERIFY(exported.count() == 1 || exported.wait(120000));
        const qint64 exportMs = t.elapsed();
        QCOMPARE(exported.first().at(0).toBool(), true);
        QCOMPARE(dialog.total(), 1000);
        qInfo("1000 persons with one picture each: import %lld ms, export %lld ms", importMs,
              exportMs);
        // Checked after the figures are printed, so a slow run still reports both times. The 120
        // second waits leave room for that.
        QVERIFY2(importMs < 30000, qPrintable(QString::number(importMs)));
        QVERIFY2(exportMs < 30000, qPrintable(QString::number(exportMs)));
    }
};

QTEST_MAIN(BenchFaceImport)
#include "bench_faceimport.moc"
