// The recordings platformd reports: record days of a month and hour-long segments of a span,
// cut at the present moment.

#include "platform/server/handlers/RecordHandlers.h"

#include <QtTest>

namespace {

// Reads the text and then relabels it as UTC. setTimeSpec keeps the clock reading and converts
// nothing, so "2026-03-15 12:00:00" stays noon whatever zone the machine is in. Without it the
// spans would be in local time and could shift across a daylight saving change.
QDateTime at(const char *text)
{
    QDateTime t = QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    t.setTimeSpec(Qt::UTC);
    return t;
}

} // namespace

// Both tests are table driven: a slot ending in _data supplies the rows for the slot of the same
// name. The present moment is passed in as an argument, so results do not change with the day of
// the run.
class TestRecordSchedule : public QObject
{
    Q_OBJECT

private slots:
    // "count" is the number of days expected and "last" the final one. "last" is compared only
    // when count is above zero, so rows without days leave it empty.
    void recordDays_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        // "now" is 2026-03-15 12:00:00.
        QTest::newRow("past month") << 2026 << 2 << 28 << QStringLiteral("2026-02-28");
        QTest::newRow("leap February") << 2024 << 2 << 29 << QStringLiteral("2024-02-29");
        // March has 31 days but "now" is the 15th, so 15 are expected: today counts although it is
        // only half over.
        QTest::newRow("current month up to today")
                << 2026 << 3 << 15 << QStringLiteral("2026-03-15");
        QTest::newRow("future month") << 2026 << 4 << 0 << QString();
        // An impossible month has to give an empty list, not roll over into January 2027.
        QTest::newRow("month 13") << 2026 << 13 << 0 << QString();
    }

    void recordDays()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, count);
        QFETCH(QString, last);
        const QStringList days = RecordHandlers::recordDays(year, month, at("2026-03-15 12:00:00"));
        QCOMPARE(days.size(), count);
        // first() and last() need a list that is not empty, so the rows expecting no days stop at
        // the size check.
        if (count > 0) {
            QCOMPARE(days.first().right(2), QStringLiteral("01"));
            QCOMPARE(days.last(), last);
        }
    }

    // There is no column for the start of the first segment, since it has to equal "begin" in each
    // row that has segments.
    void segments_data()
    {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstEnd");
        QTest::addColumn<QString>("lastBegin");
        QTest::addColumn<QString>("lastEnd");
        // "now" is 2026-03-15 12:00:00.
        QTest::newRow("whole hours")
                << QStringLiteral("2026-03-14 00:00:00") << QStringLiteral("2026-03-14 03:00:00")
                << 3 << QStringLiteral("2026-03-14 01:00:00")
                << QStringLiteral("2026-03-14 02:00:00") << QStringLiteral("2026-03-14 03:00:00");
        // No hour mark lies inside the span, so one segment is both the first and the last, and it
        // keeps the ragged ends.
        QTest::newRow("inside one hour")
                << QStringLiteral("2026-03-14 05:10:00") << QStringLiteral("2026-03-14 05:20:00")
                << 1 << QStringLiteral("2026-03-14 05:20:00")
                << QStringLiteral("2026-03-14 05:10:00") << QStringLiteral("2026-03-14 05:20:00");
        // Cuts fall on the clock hour, not every 60 minutes from the start: 05:30-06:00,
        // 06:00-07:00 and 07:00-07:15 make three. Counting 60 minutes from 05:30 would give two.
        QTest::newRow("ragged ends")
                << QStringLiteral("2026-03-14 05:30:00") << QStringLiteral("2026-03-14 07:15:00")
                << 3 << QStringLiteral("2026-03-14 06:00:00")
                << QStringLiteral("2026-03-14 07:00:00") << QStringLiteral("2026-03-14 07:15:00");
        QTest::newRow("across midnight")
                << QStringLiteral("2026-03-14 23:30:00") << QStringLiteral("2026-03-15 00:30:00")
                << 2 << QStringLiteral("2026-03-15 00:00:00")
                << QStringLiteral("2026-03-15 00:00:00") << QStringLiteral("2026-03-15 00:30:00");
        // The end is pulled back from 18:00 to "now" at 12:00, which leaves 10:30-11:00 and
        // 11:00-12:00.
        QTest::newRow("cut at now")
                << QStringLiteral("2026-03-15 10:30:00") << QStringLiteral("2026-03-15 18:00:00")
                << 2 << QStringLiteral("2026-03-15 11:00:00")
                << QStringLiteral("2026-03-15 11:00:00") << QStringLiteral("2026-03-15 12:00:00");
        QTest::newRow("empty span")
                << QStringLiteral("2026-03-14 05:00:00") << QStringLiteral("2026-03-14 05:00:00")
                << 0 << QString() << QString() << QString();
        QTest::newRow("end before begin")
                << QStringLiteral("2026-03-14 06:00:00") << QStringLiteral("2026-03-14 05:00:00")
                << 0 << QString() << QString() << QString();
        // The whole span lies after "now", so the cut leaves nothing of it.
        QTest::newRow("future") << QStringLiteral("2026-03-16 00:00:00")
                                << QStringLiteral("2026-03-16 05:00:00") << 0 << QString()
                                << QString() << QString();
    }

    void segments()
    {
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(int, count);
        QFETCH(QString, firstEnd);
        QFETCH(QString, lastBegin);
        QFETCH(QString, lastEnd);
        const QDateTime now = at("2026-03-15 12:00:00");
        const QDateTime b = at(qPrintable(begin));
        const QDateTime e = at(qPrintable(end));
        // The count comes from a call of its own, so it is held against the table separately from
        // the length of the list.
        QCOMPARE(RecordHandlers::segmentCount(b, e, now), count);
        // The last two arguments are the index of the first segment wanted and the most to return.
        // 1000 is far above the largest count in the table, so this is the whole list.
        const auto all = RecordHandlers::segments(b, e, now, 0, 1000);
        QCOMPARE(all.size(), count);
        // Without segments there is no first or last one to look at, and the count - 1 used below
        // would be -1.
        if (count == 0)
            return;
        const QString f = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(all.first().first, b);
        QCOMPARE(all.first().second.toString(f), firstEnd);
        QCOMPARE(all.last().first.toString(f), lastBegin);
        QCOMPARE(all.last().second.toString(f), lastEnd);
        // Segments join without gaps, and a page starting further in continues the list.
        for (int i = 1; i < all.size(); ++i)
            QCOMPARE(all.at(i).first, all.at(i - 1).second);
        // Starting at the last index with room for five must give just the one segment left. For
        // "ragged ends" that is index 2, 07:00-07:15.
        const auto tail = RecordHandlers::segments(b, e, now, count - 1, 5);
        QCOMPARE(tail.size(), 1);
        QCOMPARE(tail.first(), all.last());
    }
};

QTEST_GUILESS_MAIN(TestRecordSchedule)
#include "tst_recordschedule.moc"
