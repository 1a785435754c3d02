// The access-control records without a server: table rows and data ids, card numbers kept as
// text, the work number range, the editor's save checks, the picture cache's refusal of
// unsafe remote names, the register-folder copy, the history range rule, the template, and
// Escape in the dialogs.
#include "tests/pages/accesscontrol/AcsTestMain.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/accesscontrol/AcsAddPerson.h"
#include "pages/accesscontrol/AcsEventRecord.h"
#include "pages/accesscontrol/AcsPersonRecord.h"
#include "pages/accesscontrol/AcsPictureStore.h"
#include "pages/accesscontrol/PersonInfoDlg.h"
#include "tests/common/EscapeChecks.h"
#include "tests/pages/accesscontrol/AcsTestFiles.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// Makes a person valid from 2020 to 2030. The work number is cast to 16 bits, so a value above
// 65535 would wrap silently; callers stay within 0 to 65535.
ST_MSGNvrPersonIndex person(const char *name, const char *card, int work)
{
    ST_MSGNvrPersonIndex p;
    p.name = name;
    p.card_number = card;
    p.work_number = std::uint16_t(work);
    p.validity_begin = "2020-01-01 00:00:00";
    p.validity_end = "2030-12-31 23:59:59";
    return p;
}

// Reads local time in one fixed pattern. A text in another form gives an invalid QDateTime instead
// of an error, so the table rows must keep to the pattern.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One table serves both the slot that adds the rows and the slot that checks them, so the two
// cannot drift apart. A further dialog needs just one more entry here.
const QVector<EscapeChecks::Case> &acsDialogs()
{
    static const QVector<EscapeChecks::Case> cases = {
            {"AcsAddPerson", EscapeChecks::centred<AcsAddPerson>},
            {"PersonInfoDlg", EscapeChecks::centred<PersonInfoDlg>},
    };
    return cases;
}

} // namespace

// QtTest pairs each slot with the slot of the same name ending in _data and runs it once per row,
// so the columns added there must match the QFETCH names and types.
class TestAcsRecords : public QObject
{
    Q_OBJECT

private slots:
    void personRows()
    {
        // The second argument is the number shown in the first cell. 65535 is the largest 16-bit
        // value, so a detour through a signed 16-bit type would show up as -1.
        const KtTableDataList row = AcsPersonRecord::personRow(person("Ada", "007", 65535), 3);
        QCOMPARE(row.size(), 5);
        QCOMPARE(row.at(0).m_strText, QStringLiteral("3"));
        QVERIFY(row.at(0).m_bEnabled);
        // The data id is the card number behind a hash, with its zeros kept. Only the first cell
        // carries it; the loop below holds the other four to an empty id.
        QCOMPARE(row.at(0).m_strDataId, QStringLiteral("#007"));
        QCOMPARE(row.at(2).m_strText, QStringLiteral("007"));
        QCOMPARE(row.at(3).m_strText, QStringLiteral("65535"));
        QCOMPARE(row.at(4).m_strText, QStringLiteral("2020-01-01 00:00:00-2030-12-31 23:59:59"));
        for (int i = 1; i < row.size(); ++i)
            QVERIFY(row.at(i).m_strDataId.isEmpty());
        // Rows are numbered on the whole list from 1.
        QCOMPARE(AcsPersonRecord::rowNumber(1, 50, 0), 1);
        // Arguments are page, page size and index in the page: (3 - 1) * 20 + 4 + 1 = 45.
        QCOMPARE(AcsPersonRecord::rowNumber(3, 20, 4), 45);
        // Page 0 counts as page 1. Without that the formula would give (0 - 1) * 20 + 0 + 1 = -19.
        QCOMPARE(AcsPersonRecord::rowNumber(0, 20, 0), 1);
    }

    void cardsOfDataIds_data()
    {
        QTest::addColumn<QString>("dataId");
        QTest::addColumn<QString>("card");
        QTest::newRow("leading zeros stay") << "#007"
                                            << "007";
        // 98765432109876 lies far above 4294967295, so a card that passed through a 32-bit integer
        // on its way would come back changed.
        QTest::newRow("beyond 32 bits") << "#98765432109876"
                                        << "98765432109876";
        // An id without the hash is not read as a card at all, so a plain "007" gives an empty
        // text just as a lone hash does.
        QTest::newRow("no hash") << "007"
                                 << "";
        QTest::newRow("empty card") << "#"
                                    << "";
        // The cut is made at the first hash only; a hash inside the card number belongs to the
        // card.
        QTest::newRow("after the first hash") << "#a#b"
                                              << "a#b";
    }
    void cardsOfDataIds()
    {
        QFETCH(QString, dataId);
        QFETCH(QString, card);
        QCOMPARE(AcsPersonRecord::cardOfDataId(dataId), card);
    }

    // Compared as numbers, both cards would be 7 and the first entry would win for either. The
    // result is the index in the page, or -1 when no card has exactly this text.
    void cardsMatchAsText()
    {
        // "7" and "007" are two persons: the view never mixes them up.
        const std::vector<ST_MSGNvrPersonIndex> page {person("Seven", "7", 1),
                                                      person("Bond", "007", 2)};
        QCOMPARE(AcsPersonRecord::indexOfCard(page, QStringLiteral("007")), 1);
        QCOMPARE(AcsPersonRecord::indexOfCard(page, QStringLiteral("7")), 0);
        QCOMPARE(AcsPersonRecord::indexOfCard(page, QStringLiteral("0007")), -1);
    }

    void workNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");
        QTest::newRow("empty is 0") << "" << true << 0;
        QTest::newRow("largest") << "65535" << true << 65535;
        QTest::newRow("spaces") << " 12 " << true << 12;
        // A plain cast to 16 bits would leave 70000 - 65536 = 4464, the work number of somebody
        // else.
        QTest::newRow("70000 refused, never cut to 4464") << "70000" << false << 0;
        QTest::newRow("negative") << "-1" << false << 0;
        QTest::newRow("not a number") << "12a" << false << 0;
    }
    void workNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        // 777 is no expected value in the table, so a parser that accepts a text but forgets to
        // write its result fails the comparison below. For refused texts the output is not
        // checked.
        quint16 out = 777;
        QCOMPARE(AcsPersonRecord::parseWorkNumber(text, out), accepted);
        if (accepted)
            QCOMPARE(int(out), value);
        ST_MSGNvrPersonIndex built;
        QString error;
        // The same text goes through the editor's builder, which must accept and refuse exactly
        // what the parser does. A difference would let the editor store a number that the parser
        // turns down, or the reverse.
        QCOMPARE(AcsAddPerson::buildPerson(QStringLiteral("Ada"), QStringLiteral("1"), text,
                                           AcsPersonRecord::kDefaultValidity,
                                           QStringLiteral("r.png"), built, error),
                 accepted);
        if (accepted) {
            QCOMPARE(int(built.work_number), value);
            // The default validity arrives as one text and must be split into its begin and its
            // end, each with its time of day.
            QCOMPARE(built.validity_begin, std::string("2000-01-01 00:00:00"));
            QCOMPARE(built.validity_end, std::string("2037-01-01 23:59:59"));
            QCOMPARE(built.face_pictures, std::vector<std::string> {"r.png"});
        }
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("key");
        // All three fields are empty here and only the name is reported, so the name check has to
        // come first.
        QTest::newRow("name first") << ""
                                    << ""
                                    << ""
                                    << "TK_NameEmpty";
        // An empty work number is reported only when the card is empty too. With a card present it
        // passes, as the row "valid without work number" shows.
        QTest::newRow("card and work empty") << "Ada"
                                             << ""
                                             << ""
                                             << "TK_WorkIdEmpty";
        QTest::newRow("card empty") << "Ada"
                                    << ""
                                    << "5"
                                    << "TK_CardNumberEmpty";
        QTest::newRow("card format") << "Ada"
                                     << "1-2"
                                     << "5"
                                     << "TK_FormatError";
        // Name and card are good in this row, so the check gets as far as the range of the work
        // number: 70000 is above 65535.
        QTest::newRow("work out of range") << "Ada"
                                           << "12"
                                           << "70000"
                                           << "TK_WorkNumberInvalid";
        QTest::newRow("valid without work number") << "Ada"
                                                   << "12"
                                                   << ""
                                                   << "";
        QTest::newRow("valid") << "Ada"
                               << "007"
                               << "65535"
                               << "";
    }
    void saveChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, card);
        QFETCH(QString, work);
        QFETCH(QString, key);
        // An empty key means that nothing stands in the way of saving; otherwise the key names the
        // one message to show.
        QCOMPARE(AcsAddPerson::saveCheckKey(name, card, work), key);
    }

    void registerCopies()
    {
        QTemporaryDir dir;
        // Two dots on purpose: the copy must keep everything from the first dot on, ".v2.png", and
        // not just ".png".
        const QString source = dir.filePath(QStringLiteral("face.v2.png"));
        QVERIFY(acs_test::writePicture(source));
        const QString cache = dir.filePath(QStringLiteral("cache"));
        QSet<QString> names;
        // Many copies within one millisecond: the counter, not the clock, names them.
        for (int i = 0; i < 20; ++i) {
            QString remote;
            QString local;
            QVERIFY(AcsPictureStore::registerCopyIn(cache, source, remote, local));
            QVERIFY(remote.startsWith(QStringLiteral("smart-device/register/defaultPackage/")));
            QVERIFY(remote.endsWith(QStringLiteral(".v2.png")));
            // The remote name is a relative path that is repeated below the cache folder, so the
            // local path is the absolute cache folder, a slash and the remote name.
            QCOMPARE(local, QDir(cache).absolutePath() + QLatin1Char('/') + remote);
            QVERIFY(QFileInfo(local).isFile());
            names.insert(remote);
        }
        // A set drops duplicates, so 20 entries prove that no two copies got the same name.
        QCOMPARE(names.size(), 20);
        // Both outputs start with a text, so that the checks below show a failed copy clearing
        // them and not merely leaving them alone.
        QString remote = QStringLiteral("x");
        QString local = QStringLiteral("y");
        QVERIFY(!AcsPictureStore::registerCopyIn(cache, dir.filePath(QStringLiteral("none.png")),
                                                 remote, local));
        QVERIFY(remote.isEmpty());
        QVERIFY(local.isEmpty());
    }

    void historyRange_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<bool>("startChanged");
        QTest::addColumn<QDateTime>("wantStart");
        QTest::addColumn<QDateTime>("wantEnd");
        // Must be the same moment as the one given to adjustRange in historyRange(), because the
        // last two rows expect the limit now plus a day, 2026-06-16 12:00:00.
        const QDateTime now = at("2026-06-15 12:00:00");
        QTest::newRow("28 days stay")
                << at("2026-05-01 08:00:00") << at("2026-05-29 08:00:00") << true
                << at("2026-05-01 08:00:00") << at("2026-05-29 08:00:00");
        // From 29 days on the range is reset to one calendar month, not cut to 28 days. The start
        // was edited and stays, so the end becomes 05-01 plus a month, 06-01, which is 31 days.
        QTest::newRow("29 days: end a month after the start")
                << at("2026-05-01 08:00:00") << at("2026-05-30 08:00:00") << true
                << at("2026-05-01 08:00:00") << at("2026-06-01 08:00:00");
        QTest::newRow("40 days before the end")
                << at("2026-04-01 08:00:00") << at("2026-05-11 08:00:00") << true
                << at("2026-04-01 08:00:00") << at("2026-05-01 08:00:00");
        // The end was edited, so it is kept and the start moves: 05-01 less a month is 04-01.
        QTest::newRow("end before the start: start a month before the end")
                << at("2026-05-10 08:00:00") << at("2026-05-01 08:00:00") << false
                << at("2026-04-01 08:00:00") << at("2026-05-01 08:00:00");
        // The same dates as in the 29-day row above, but with the end edited: now the start gives
        // way, to 05-30 less a month, 04-30.
        QTest::newRow("29 days by the end")
                << at("2026-05-01 08:00:00") << at("2026-05-30 08:00:00") << false
                << at("2026-04-30 08:00:00") << at("2026-05-30 08:00:00");
        // The end is held at 06-16 12:00. The start is 06-10 either way, since a month back from
        // the given end, 07-10, lands on the same day.
        QTest::newRow("no end past now plus a day")
                << at("2026-06-10 08:00:00") << at("2026-07-10 08:00:00") << false
                << at("2026-06-10 08:00:00") << now.addDays(1);
        // The end lies before the edited start, so it would move to 07-01. That is past the limit,
        // which therefore has to be applied after the month has been added.
        QTest::newRow("a month after a late start is held at the limit")
                << at("2026-06-01 08:00:00") << at("2026-05-01 08:00:00") << true
                << at("2026-06-01 08:00:00") << now.addDays(1);
    }
    void historyRange()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(bool, startChanged);
        QFETCH(QDateTime, wantStart);
        QFETCH(QDateTime, wantEnd);
        // Both times are changed in place. The current time is passed in, so the result does not
        // depend on the day the test runs.
        AcsEventRecord::adjustRange(start, end, startChanged, at("2026-06-15 12:00:00"));
        QCOMPARE(start, wantStart);
        QCOMPARE(end, wantEnd);
    }

    void punchTypes()
    {
        QCOMPARE(AcsEventRecord::punchTypeKey(0), QStringLiteral("TK_ALL"));
        QCOMPARE(AcsEventRecord::punchTypeKey(3), QStringLiteral("TK_FaceSuccessfully"));
        // Numbers outside the known types, above as well as below zero, give an empty text and no
        // fallback label.
        QCOMPARE(AcsEventRecord::punchTypeText(5), QString());
        QCOMPARE(AcsEventRecord::punchTypeText(-1), QString());
        QCOMPARE(AcsEventRecord::punchTypeText(4),
                 AppLanguageTr::text(QStringLiteral("TK_FaceFailure")));
    }

    void templateReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("templetAccessControl.xlsx"));
        const QVariantList header = AcsPersonRecord::templateHeader();
        QCOMPARE(header.size(), 5);
        // The header cell shows the validity format by example, with the same begin and end as the
        // editor's default, joined by a tilde.
        QVERIFY(header.at(3).toString().contains(
                QStringLiteral("2000-01-01 00:00:00~2037-01-01 23:59:59")));
        // The header is the only row written. On reading, the first row goes to readHeader, so the
        // list of data rows must come back empty.
        QVERIFY(ExcelHelper::instance()->setExcel(path, {header}));
        QVariantList readHeader;
        const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, readHeader);
        QVERIFY(rows.isEmpty());
        QCOMPARE(readHeader, header);
    }

    // Escape closes the editor and the person's details as their close buttons do.
    void dialogsCloseOnEscape_data() { EscapeChecks::addRows(acsDialogs()); }
    void dialogsCloseOnEscape() { EscapeChecks::check(acsDialogs()); }
};

ACS_TEST_MAIN(TestAcsRecords)
#include "tst_acsrecords.moc"
