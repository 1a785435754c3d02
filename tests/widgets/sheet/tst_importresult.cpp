#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ImportResult.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QString importText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

// How every import ends: the kind of its message and its counts follow the result rows, and
// its result workbook is the input's header with a result column.
class TestImportResult : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppLanguageTr::instance()->loadAllLanguage(
                AppTranslationHelper::instance()->getLanguageList());
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    }

    void endings_data()
    {
        QTest::addColumn<QList<bool>>("outcomes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("summary");
        QTest::newRow("all done") << QList<bool> {true, true, true} << int(ImportResult::AllDone)
                                  << int(ImportResult::Success)
                                  << "Import completed: all 3 imported";
        QTest::newRow("some refused")
                << QList<bool> {false, true, false, true, false} << int(ImportResult::SomeRefused)
                << int(ImportResult::Warning) << "Import ended: 3 of 5 not imported";
        QTest::newRow("none done")
                << QList<bool> {false, false, false, false} << int(ImportResult::NoneDone)
                << int(ImportResult::Failure) << "Import failed: none of 4 imported";
        QTest::newRow("nothing to do") << QList<bool> {} << int(ImportResult::NothingToDo)
                                       << int(ImportResult::Warning) << "Nothing to import";
    }
    void endings()
    {
        QFETCH(QList<bool>, outcomes);
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(QString, summary);
        QTemporaryDir dir;
        ImportResult result;
        result.setHeader({"Plate", "Validity", "Library", "Remark"});
        for (int i = 0; i < outcomes.size(); ++i)
            result.addRow({QStringLiteral("KT%1").arg(i), "permanent", "Root"}, outcomes.at(i),
                          outcomes.at(i) ? QString() : QStringLiteral("The plate is taken"));
        QCOMPARE(int(result.kind()), kind);
        QCOMPARE(int(result.messageType()), type);
        QCOMPARE(result.summary(), summary);

        // The counts of the message are the rows' own, as the workbook holds them.
        const QString path = dir.filePath(QStringLiteral("result.xlsx"));
        const ExcelSaveResult saved = ExcelHelper::instance()->setExcel(path, result.sheetRows());
        QVERIFY(saved);
        QVariantList header;
        const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
        QCOMPARE(header,
                 (QVariantList {"Plate", "Validity", "Library", "Remark",
                                importText("TK_ImportResultColumn")}));
        QCOMPARE(rows.size(), result.total());
        int done = 0;
        int refused = 0;
        for (const QVariantList &row : rows) {
            // Under its caption also where the row was narrower than the header.
            const QString status = row.value(4).toString();
            if (status == importText("TK_Success"))
                ++done;
            else if (status == importText("TK_Fail") + QStringLiteral("(The plate is taken)"))
                ++refused;
            QCOMPARE(row.value(3).toString(), QString());
        }
        QCOMPARE(done, result.doneCount());
        QCOMPARE(refused, result.refusedCount());
        QCOMPARE(done + refused, outcomes.size());

        // Where the result went is part of the ending, and a result that could not be written
        // is never a success.
        const QString report = result.report(QString(), saved);
        QVERIFY2(report.startsWith(summary) && report.contains(QDir::toNativeSeparators(path)),
                 qPrintable(report));
        const ExcelSaveResult notSaved = ExcelHelper::instance()->setExcel(
                dir.filePath(QStringLiteral("missing/result.xlsx")), result.sheetRows());
        QVERIFY(!notSaved);
        QVERIFY(int(result.messageType(false, notSaved)) >= int(ImportResult::Warning));
        QVERIFY(result.report(QString(), notSaved).contains(importText("TK_ImportWriteRsFaile")));
        // A run that stopped on the way (a note) is no success either.
        QVERIFY(int(result.messageType(true)) >= int(ImportResult::Warning));
    }

    void kindOfCounts()
    {
        QCOMPARE(ImportResult::kindOf(0, 0), ImportResult::NothingToDo);
        QCOMPARE(ImportResult::kindOf(1, 0), ImportResult::AllDone);
        QCOMPARE(ImportResult::kindOf(1, 1), ImportResult::SomeRefused);
        QCOMPARE(ImportResult::kindOf(0, 203), ImportResult::NoneDone);
    }
};

QTEST_MAIN(TestImportResult)
#include "tst_importresult.moc"
