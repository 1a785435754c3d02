// Rules of the person-library page without a platform: the validity a person shows, paging,
// library names, and which face-comparison strategies are extended to a new library.
#include "pages/face/library/PersonLibraryRules.h"

#include "media/library/LibraryPageBase.h"
#include "resources/KtResources.h"
#include "serverlink/face/CompareStrategyRequests.h"

#include <QtTest>

namespace {

// Wraps one recognition type and its map, from a camera key to the library ids it compares
// against, into the parameter form that extendToNewLibraries takes and returns.
ParlexArchiveCompareParam strategy(int recognitionType,
                                   const std::map<std::string, std::vector<int>> &map)
{
    ParlexAiCompareStrategy s;
    s.set_recognition_type(recognitionType);
    ParlexArchiveCompareParam p;
    p.set_strategy(s);
    p.set_library_map(map);
    return p;
}

} // namespace

class TestFaceLibRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    // State 0 is permanent, 2 is valid now and 1 is not valid now. The rows are built around the
    // fixed moment in validity(), 2026-03-10 12:00.
    void validity_data()
    {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("state");
        const QString permanent = QStringLiteral("1970-01-01 00:00:00");
        QTest::newRow("permanent") << permanent << permanent << 0;
        QTest::newRow("permanent, zero year") << "0000-01-01 00:00:00"
                                              << "0000-01-01 00:00:00" << 0;
        QTest::newRow("permanent, empty") << ""
                                          << "" << 0;
        QTest::newRow("yesterday to tomorrow") << "2026-03-09 12:00:00"
                                               << "2026-03-11 12:00:00" << 2;
        // The end lies 36 hours before the fixed moment. A range that has not begun shares state 1
        // with one that is over, so the state alone does not tell which it is.
        QTest::newRow("ended") << "2026-03-01 00:00:00"
                               << "2026-03-09 00:00:00" << 1;
        QTest::newRow("not begun") << "2026-03-11 00:00:00"
                                   << "2026-03-20 00:00:00" << 1;
        // The two sides are not treated alike: an unreadable begin makes the person invalid, while
        // an unreadable end after a begin already reached leaves the person valid.
        QTest::newRow("unreadable begin") << "soon"
                                          << "2026-03-20 00:00:00" << 1;
        QTest::newRow("unreadable end") << "2026-03-01 00:00:00"
                                        << "later" << 2;
        // One permanent side is not enough for state 0; the row counts as an ordinary valid range.
        QTest::newRow("one side permanent") << permanent << "2026-03-20 00:00:00" << 2;
    }
    void validity()
    {
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(int, state);
        // The moment is passed in rather than read from the clock, so the rows hold on whatever
        // day the test runs.
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        QCOMPARE(PersonLibraryRules::getValidityState(begin, end, now), state);
    }

    void paging_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("wantPage");
        QTest::addColumn<int>("wantSize");
        QTest::newRow("normal") << 3 << 20 << 3 << 20;
        // Both values change here: page 0 becomes 1, and size 100 comes back as 50.
        QTest::newRow("page below 1") << 0 << 100 << 1 << 50;
        QTest::newRow("size below 10") << 2 << 5 << 2 << 50;
        QTest::newRow("size 10 kept") << 2 << 10 << 2 << 10;
    }
    void paging()
    {
        QFETCH(int, page);
        QFETCH(int, size);
        QFETCH(int, wantPage);
        QFETCH(int, wantSize);
        // The arguments are corrected in place, so the fetched values themselves hold the result
        // afterwards.
        LibraryPageBase::clampPage(page, size);
        QCOMPARE(page, wantPage);
        QCOMPARE(size, wantSize);
    }

    void libraryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Visitors" << true;
        QTest::newRow("20 characters") << QString(20, QLatin1Char('a')) << true;
        QTest::newRow("21 characters") << QString(21, QLatin1Char('a')) << false;
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("hyphen") << "a-b" << false;
        QTest::newRow("full stop") << "a.b" << false;
        QTest::newRow("underscore and blank") << "night shift_2" << true;
        // 24 characters in all, yet accepted: the blanks around the name do not count towards the
        // limit of 20.
        QTest::newRow("20 characters and blanks around")
                << "  " + QString(20, QLatin1Char('b')) << true;
    }
    void libraryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // An empty error text means the name is accepted; the wording of a refusal is not
        // compared.
        QCOMPARE(PersonLibraryRules::libraryNameError(name).isEmpty(), accepted);
    }

    void extendCompareParams()
    {
        const QList<int> before {1, 2, 3};
        const QList<int> now {1, 2, 3, 9};
        // Only cam-a and cam-d qualify. cam-a lists 3, 1, 2, so order does not matter; cam-b lacks
        // 3, and so does cam-f, whose 4 does not make up for it. cam-c and cam-e cover everything
        // but have types 0 and 3, which are not extended.
        const std::vector<ParlexArchiveCompareParam> strategies {
                strategy(1, {{"cam-a", {3, 1, 2}}, {"cam-b", {1, 2}}}),
                strategy(0, {{"cam-c", {1, 2, 3}}}),
                strategy(2, {{"cam-d", {1, 2, 3}}}),
                strategy(3, {{"cam-e", {1, 2, 3}}}),
                strategy(1, {{"cam-f", {1, 2, 4}}}),
        };
        const std::vector<ParlexArchiveCompareParam> out =
                CompareStrategyRequests::extendToNewLibraries(strategies, before, now);
        QCOMPARE(int(out.size()), 2);
        // Each is sent whole: the entry that covered every library is replaced, the other
        // entry of the strategy is kept as it was.
        const auto &first = out.at(0).get_library_map();
        QCOMPARE(first.at("cam-a"), std::vector<int>({1, 2, 3, 9}));
        QCOMPARE(first.at("cam-b"), std::vector<int>({1, 2}));
        QCOMPARE(out.at(0).get_strategy().get_recognition_type(), 1);
        QCOMPARE(out.at(1).get_library_map().at("cam-d"), std::vector<int>({1, 2, 3, 9}));
        QCOMPARE(out.at(1).get_strategy().get_recognition_type(), 2);

        // Nothing added, or a library removed meanwhile: nothing is sent.
        QVERIFY(CompareStrategyRequests::extendToNewLibraries(strategies, before, before).empty());
        // Library 3 went while 9 came, so the count is still three; the rule has to compare ids,
        // not sizes.
        QVERIFY(CompareStrategyRequests::extendToNewLibraries(strategies, before, {1, 2, 9})
                        .empty());
        // With no library before, every map would trivially cover them all, so an empty list must
        // extend nothing.
        QVERIFY(CompareStrategyRequests::extendToNewLibraries(strategies, {}, now).empty());
    }
};

QTEST_GUILESS_MAIN(TestFaceLibRules)
#include "tst_facelib_rules.moc"
