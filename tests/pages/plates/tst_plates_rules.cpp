// The plate rules that need no platform: validity states (permanent markers, not yet valid,
// unreadable dates), the buttons of a privilege mask, paging and row numbers, the checks of
// a plate and a library name, the workbook's validity cell and the plate record.
#include "pages/plates/LicensePlateLib.h"
#include "pages/plates/PlateRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"

#include <QtTest>

namespace {

// Looks the key up at run time, so the tests compare with whatever the current language table
// holds and not with fixed wording.
QString ruleTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

// Qt Test runs the private slots in order, initTestCase() first. A slot whose name ends in _data
// only fills a table; the slot of the same name then runs once for each row and reads the columns
// with QFETCH, so column names and types must match on both sides.
class TestPlatesRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void validityState_data();
    void validityState();
    void validityTexts();
    void maskToButtons_data();
    void maskToButtons();
    void paging_data();
    void paging();
    void plateText_data();
    void plateText();
    void libraryName_data();
    void libraryName();
    void validityCell_data();
    void validityCell();
    void plateRecordAndRows();
};

void TestPlatesRules::initTestCase()
{
    ktInitResources();
}

void TestPlatesRules::validityState_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("state");
    // The state numbers are 0 permanent, 1 expired, 2 running, 3 not yet valid and 4 unreadable,
    // measured against the noon of 2026-06-15 set in validityState(). A permanent plate can be
    // written in three ways: the 1970 pair, the year 0 pair or two empty strings.
    QTest::newRow("permanent 1970") << "1970-01-01 00:00:00"
                                    << "1970-01-01 00:00:00" << 0;
    QTest::newRow("permanent 0000") << "0000-01-01 00:00:00"
                                    << "0000-01-01 00:00:00" << 0;
    QTest::newRow("permanent empty") << ""
                                     << "" << 0;
    QTest::newRow("running") << "2026-01-01 00:00:00"
                             << "2026-12-31 23:59:59" << 2;
    // The end second itself still counts as valid: an end of 12:00:00 equals the clock and gives
    // 2, while 11:59:59 in the next row gives 1.
    QTest::newRow("ends this second") << "2026-01-01 00:00:00"
                                      << "2026-06-15 12:00:00" << 2;
    QTest::newRow("over") << "2025-01-01 00:00:00"
                          << "2026-06-15 11:59:59" << 1;
    QTest::newRow("not yet valid") << "2026-06-15 12:00:01"
                                   << "2027-01-01 00:00:00" << 3;
    QTest::newRow("end unreadable") << "2026-01-01 00:00:00"
                                    << "someday" << 4;
    // The text has the right shape, but 30 February is no date, so the period is unreadable even
    // though its end is fine.
    QTest::newRow("begin unreadable") << "2026-02-30 00:00:00"
                                      << "2027-01-01 00:00:00" << 4;
    // Both dates can be read, yet the order is checked before the clock: a begin in 2027 alone
    // would give 3 and an end in January 2026 alone would give 1, but the reversed pair must give
    // 4.
    QTest::newRow("begin after end") << "2027-01-01 00:00:00"
                                     << "2026-01-01 00:00:00" << 4;
    // Each end is a permanent marker on its own, but the two are of different forms, and such a
    // pair does not count as permanent.
    QTest::newRow("mixed markers") << "1970-01-01 00:00:00"
                                   << "" << 4;
}

void TestPlatesRules::validityState()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, state);
    // A fixed clock keeps the results independent of the day the test runs.
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0, 0));
    QCOMPARE(PlateRules::getValidityState(begin, end, now), state);
}

void TestPlatesRules::validityTexts()
{
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0, 0));
    QCOMPARE(PlateRules::validityText(QString(), QString(), now), ruleTr("TK_PermanentValidity"));
    QCOMPARE(PlateRules::validityText("2025-01-01 00:00:00", "2025-02-01 00:00:00", now),
             ruleTr("TK_HaveExpired"));
    QCOMPARE(PlateRules::validityText("2027-01-01 00:00:00", "2027-02-01 00:00:00", now),
             ruleTr("TK_NotYetValid"));
    // A running period has no translated text; it shows its two dates joined with "~".
    QCOMPARE(PlateRules::validityText("2026-01-01 00:00:00", "2026-12-01 00:00:00", now),
             QStringLiteral("2026-01-01 00:00:00~2026-12-01 00:00:00"));
    // Each state reads differently.
    const QSet<QString> texts {ruleTr("TK_PermanentValidity"), ruleTr("TK_HaveExpired"),
                               ruleTr("TK_NotYetValid"), ruleTr("TK_ValidityUnreadable")};
    // A set drops duplicates, so two keys with the same text would leave 3 entries and fail here.
    QCOMPARE(texts.size(), 4);
}

void TestPlatesRules::maskToButtons_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("shown");
    // The lists are compared in order, so buttonsOfMask() must return the add buttons first, then
    // delete, then edit, as the row for 15 joins them.
    const QStringList add {"addlibPushButton", "pushButtonAddLib", "enterPushButton"};
    const QStringList del {"deletePushButton", "pushButtonDeleteLib"};
    const QStringList edit {"pushButtonEditLib"};
    QTest::newRow("0") << 0 << QStringList();
    QTest::newRow("16") << 16 << QStringList();
    // A negative mask must be turned away before its bits are tested: in two's complement the low
    // four bits of -99999 are 0001, so a plain test of bit 1 would show the add buttons.
    QTest::newRow("-99999") << -99999 << QStringList();
    QTest::newRow("1 add") << 1 << add;
    QTest::newRow("2 delete") << 2 << del;
    QTest::newRow("4 edit") << 4 << edit;
    // The view bit brings no button of its own, which is why 9 (8 + 1) shows the same buttons as
    // 1.
    QTest::newRow("8 view") << 8 << QStringList();
    QTest::newRow("15 all") << 15 << (add + del + edit);
    QTest::newRow("9 view and add") << 9 << add;
}

void TestPlatesRules::maskToButtons()
{
    QFETCH(int, mask);
    QFETCH(QStringList, shown);
    QCOMPARE(LicensePlateLib::buttonsOfMask(mask), shown);
}

void TestPlatesRules::paging_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("wantPage");
    QTest::addColumn<int>("wantSize");
    QTest::addColumn<int>("firstRow");
    // One bad value resets both: page 0 also turns the acceptable size 20 into 50.
    QTest::newRow("page 0") << 0 << 20 << 1 << 50 << 1;
    QTest::newRow("size 5") << 1 << 5 << 1 << 50 << 1;
    // Row numbers run on across pages: (3 - 1) * 20 + 1 = 41.
    QTest::newRow("page 3 of 20") << 3 << 20 << 3 << 20 << 41;
    QTest::newRow("page 2 of 100") << 2 << 100 << 2 << 100 << 101;
}

void TestPlatesRules::paging()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(int, wantPage);
    QFETCH(int, wantSize);
    QFETCH(int, firstRow);
    // clampPage() changes both variables in place, so the comparisons and firstRowNumber() below
    // work on the corrected values.
    LibraryPageBase::clampPage(page, size);
    QCOMPARE(page, wantPage);
    QCOMPARE(size, wantSize);
    QCOMPARE(PlateRules::firstRowNumber(page, size), firstRow);
}

void TestPlatesRules::plateText_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "KT1234" << true;
    QTest::newRow("blanks around") << "  KT1234 " << true;
    // The limit of 20 is inclusive; the next row is one character over it.
    QTest::newRow("20 characters") << QString(20, QLatin1Char('A')) << true;
    QTest::newRow("21 characters") << QString(21, QLatin1Char('A')) << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("special character") << "KT#12" << false;
    QTest::newRow("tilde") << "KT~12" << false;
    // Blanks are tolerated only around the plate, not within it.
    QTest::newRow("blank inside") << "KT 12" << false;
    // The three escaped bytes form one UTF-8 character. The literal is split because B is a hex
    // digit and would otherwise be read as part of the last escape.
    QTest::newRow("province character") << QString::fromUtf8("\xe7\xb2\xa4"
                                                             "B12345")
                                        << true;
}

void TestPlatesRules::plateText()
{
    QFETCH(QString, plate);
    QFETCH(bool, accepted);
    // An empty error text means the plate is accepted; the wording of a refusal is not checked.
    QCOMPARE(PlateRules::plateTextError(plate).isEmpty(), accepted);
}

void TestPlatesRules::libraryName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Trucks" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("21 characters") << QString(21, QLatin1Char('x')) << false;
    QTest::newRow("special character") << "Trucks/2" << false;
}

void TestPlatesRules::libraryName()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(PlateRules::libraryNameError(name).isEmpty(), accepted);
}

void TestPlatesRules::validityCell_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::newRow("permanent") << "1970-01-01 00:00:00~1970-01-01 00:00:00" << true
                               << "1970-01-01 00:00:00"
                               << "1970-01-01 00:00:00";
    QTest::newRow("period") << "2026-01-01 08:00:00~2026-02-01 18:00:00" << true
                            << "2026-01-01 08:00:00"
                            << "2026-02-01 18:00:00";
    // The cell must split into exactly two parts at "~"; one part or three are refused. The empty
    // begin and end of refused rows are fillers that validityCell() does not compare.
    QTest::newRow("no tilde") << "2026-01-01 08:00:00" << false << ""
                              << "";
    QTest::newRow("three parts") << "2026-01-01 08:00:00~2026-02-01 18:00:00~x" << false << ""
                                 << "";
    QTest::newRow("bad month") << "2026-13-01 08:00:00~2027-01-01 00:00:00" << false << ""
                               << "";
    QTest::newRow("reversed") << "2027-01-01 00:00:00~2026-01-01 00:00:00" << false << ""
                              << "";
    // Every form the platform keeps a permanent plate in reads as the permanent pair.
    QTest::newRow("blank") << " " << true << "1970-01-01 00:00:00"
                           << "1970-01-01 00:00:00";
    QTest::newRow("empty pair") << "~" << true << "1970-01-01 00:00:00"
                                << "1970-01-01 00:00:00";
    // The parser normalises: a year 0 pair goes in and the 1970 pair comes out.
    QTest::newRow("year 0 pair") << "0000-01-01 00:00:00~0000-01-01 00:00:00" << true
                                 << "1970-01-01 00:00:00"
                                 << "1970-01-01 00:00:00";
    // An empty end beside a real date is neither a permanent pair nor a period, so the cell is
    // refused.
    QTest::newRow("one end empty") << "~2026-01-01 00:00:00" << false << ""
                                   << "";
}

void TestPlatesRules::validityCell()
{
    QFETCH(QString, cell);
    QFETCH(bool, accepted);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QString b, e;
    QCOMPARE(PlateRules::parseValidityCell(cell, b, e), accepted);
    if (accepted) {
        QCOMPARE(b, begin);
        QCOMPARE(e, end);
    }
}

void TestPlatesRules::plateRecordAndRows()
{
    // The plate is trimmed and stored as both name and certificate number, while the address keeps
    // its blanks. Without the last argument the id is -99999.
    const ParlexArchive permanent =
            PlateRules::plateRecord(QStringLiteral(" KT7 "), 6, QStringLiteral(" gate "),
                                    PlateRules::permanentText(), PlateRules::permanentText());
    QCOMPARE(permanent.get_id(), -99999);
    QCOMPARE(permanent.get_name(), std::string("KT7"));
    QCOMPARE(permanent.get_certificate_no(), std::string("KT7"));
    QCOMPARE(permanent.get_certificate_type(), 4);
    QCOMPARE(permanent.get_archive_type_code(), 2);
    QCOMPARE(permanent.get_archive_group_id(), 6);
    QCOMPARE(permanent.get_address(), std::string(" gate "));
    const ParlexArchive custom = PlateRules::plateRecord(
            QStringLiteral("KT8"), 7, QString(), "2026-01-01 00:00:00", "2026-02-01 00:00:00", 42);
    QCOMPARE(custom.get_id(), 42);
    // The workbook row joins the validity with "~" and names the library path.
    const QVariantList row = PlateRules::sheetRow(custom, QStringLiteral("Root/Cars"));
    QCOMPARE(row.size(), 4);
    QCOMPARE(row.at(1).toString(), QStringLiteral("2026-01-01 00:00:00~2026-02-01 00:00:00"));
    QCOMPARE(row.at(2).toString(), QStringLiteral("Root/Cars"));
    QCOMPARE(PlateRules::sheetHeader().size(), 4);
    // The header shows the permanent pair in the same form that parseValidityCell() accepts.
    QVERIFY(PlateRules::sheetHeader().at(1).toString().contains(
            QStringLiteral("(1970-01-01 00:00:00~1970-01-01 00:00:00 ")));
    // Table rows: the index cell carries the plate id and the row number.
    const QList<KtTableDataList> rows = PlateRules::tableRows({permanent, custom}, 41);
    QCOMPARE(rows.size(), 2);
    // The second row is numbered 41 + 1 = 42, which equals the plate's id. The first row tells the
    // two apart: its text is 41 although its id is -99999.
    QCOMPARE(rows.at(1).at(0).m_strText, QStringLiteral("42"));
    QCOMPARE(rows.at(1).at(0).m_strDataId, QStringLiteral("42"));
    QCOMPARE(rows.at(0).at(0).m_strText, QStringLiteral("41"));
    // tableRows() is given no clock, so the validity column is checked on the permanent plate,
    // whose text does not depend on the time.
    QCOMPARE(rows.at(0).at(2).m_strText, ruleTr("TK_PermanentValidity"));
}

// Supplies main(). The moc include below it is needed because a Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TestPlatesRules)
#include "tst_plates_rules.moc"
