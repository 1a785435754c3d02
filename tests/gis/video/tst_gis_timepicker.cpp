// The time picker of the map alarm video window: the last day at first, the two ends kept
// within 28 days by moving the other one a calendar month (February 2020 included), no time
// later than a day after now, invalid times refused, Return confirming and Escape closing.

#include "gis/video/MapAlarmVideoTimeWidget.h"

#include "resources/KtResources.h"

#include <QDateTimeEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Sets times on a picker through its two edits or through setDateTimes and reads back what the
// picker made of them. Each test builds its own picker, so nothing carries over. Changing one edit
// can move the other, which is why the tests set one end and then check both.
const QString kPickerFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The text must match kPickerFormat; otherwise the result is an invalid QDateTime.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), kPickerFormat);
}

} // namespace

class TestGisTimePicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void freshPickerShowsTheLastDay();
    void endsStayWithinAMonth_data();
    void endsStayWithinAMonth();
    void nothingLaterThanADayAfterNow();
    void invalidTimesChangeNothing();
    void returnConfirmsEscapeCloses();
};

void TestGisTimePicker::freshPickerShowsTheLastDay()
{
    MapAlarmVideoTimeWidget picker;
    const QDateTime end = picker.endEdit()->dateTime();
    const QDateTime start = picker.startEdit()->dateTime();
    // The clock runs on between building the picker and this check, so a few seconds are allowed.
    QVERIFY(qAbs(end.secsTo(QDateTime::currentDateTime())) < 5);
    QCOMPARE(start.secsTo(end), 86400);
    QCOMPARE(picker.startEdit()->displayFormat(), kPickerFormat);
}

void TestGisTimePicker::endsStayWithinAMonth_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("moveStart");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("startAfter");
    QTest::addColumn<QString>("endAfter");
    // The ends would be three months apart, so the end becomes the new start plus one month. The
    // 31 days between them stand, although they are more than 28.
    QTest::newRow("start far back pulls the end")
            << "2020-03-01 00:00:00"
            << "2020-04-01 00:00:00" << true << "2020-01-01 00:00:00"
            << "2020-01-01 00:00:00"
            << "2020-02-01 00:00:00";
    // The start becomes 5 March less one calendar month, 5 February: 28 days in 2021.
    QTest::newRow("end before the start pulls the start (2021)")
            << "2021-03-10 00:00:00"
            << "2021-03-20 00:00:00" << false << "2021-03-05 00:00:00"
            << "2021-02-05 00:00:00"
            << "2021-03-05 00:00:00";
    // The same move in a leap year spans 29 days, which shows that a month is taken off and not a
    // fixed number of days.
    QTest::newRow("end before the start, leap February (2020)")
            << "2020-03-10 00:00:00"
            << "2020-03-20 00:00:00" << false << "2020-03-05 00:00:00"
            << "2020-02-05 00:00:00"
            << "2020-03-05 00:00:00";
    // From 1 to 29 June is exactly 28 days, the largest distance that leaves the other end alone.
    QTest::newRow("28 days stay") << "2020-06-01 00:00:00"
                                  << "2020-06-10 00:00:00" << false << "2020-06-29 00:00:00"
                                  << "2020-06-01 00:00:00"
                                  << "2020-06-29 00:00:00";
    // One day more moves the start to 30 June less a month, 30 May.
    QTest::newRow("29 days move the other end")
            << "2020-06-01 00:00:00"
            << "2020-06-10 00:00:00" << false << "2020-06-30 00:00:00"
            << "2020-05-30 00:00:00"
            << "2020-06-30 00:00:00";
}

void TestGisTimePicker::endsStayWithinAMonth()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, moveStart);
    QFETCH(QString, to);
    QFETCH(QString, startAfter);
    QFETCH(QString, endAfter);
    MapAlarmVideoTimeWidget picker;
    QVERIFY(picker.setDateTimes(QDateTime::fromString(start, kPickerFormat),
                                QDateTime::fromString(end, kPickerFormat)));
    (moveStart ? picker.startEdit() : picker.endEdit())
            ->setDateTime(QDateTime::fromString(to, kPickerFormat));
    QCOMPARE(picker.startEdit()->dateTime().toString(kPickerFormat), startAfter);
    QCOMPARE(picker.endEdit()->dateTime().toString(kPickerFormat), endAfter);
}

void TestGisTimePicker::nothingLaterThanADayAfterNow()
{
    MapAlarmVideoTimeWidget picker;
    const QDateTime now = at("2022-07-01 10:00:00");
    picker.setClock([now] { return now; });
    // With this start, 9 July is within 28 days, so only the limit of one day after now can change
    // the end.
    picker.startEdit()->setDateTime(at("2022-06-30 09:00:00"));
    picker.endEdit()->setDateTime(at("2022-07-09 00:00:00"));
    // 9 July is cut to 2 July 10:00:00, a day after the fixed clock.
    QCOMPARE(picker.endEdit()->dateTime(), now.addDays(1));
}

void TestGisTimePicker::invalidTimesChangeNothing()
{
    MapAlarmVideoTimeWidget picker;
    QVERIFY(picker.setDateTimes(at("2020-05-01 00:00:00"), at("2020-05-02 00:00:00")));
    // One invalid end rejects the whole call: the valid end of 2 June is not taken over either.
    QVERIFY(!picker.setDateTimes(QDateTime(), at("2020-06-02 00:00:00")));
    QCOMPARE(picker.startEdit()->dateTime(), at("2020-05-01 00:00:00"));
    QCOMPARE(picker.endEdit()->dateTime(), at("2020-05-02 00:00:00"));
}

void TestGisTimePicker::returnConfirmsEscapeCloses()
{
    MapAlarmVideoTimeWidget picker;
    picker.setDateTimes(at("2020-05-01 00:00:00"), at("2020-05-02 00:00:00"));
    QSignalSpy picked(&picker, &MapAlarmVideoTimeWidget::timeSelected);
    picker.show();
    // Escape hides the picker without a signal, so the single signal counted below comes from
    // Return.
    QTest::keyClick(&picker, Qt::Key_Escape);
    QCOMPARE(picked.count(), 0);
    QVERIFY(!picker.isVisible());
    picker.show();
    QTest::keyClick(&picker, Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    // The signal carries the start first, then the end.
    QCOMPARE(picked.first().at(0).toDateTime(), at("2020-05-01 00:00:00"));
    QCOMPARE(picked.first().at(1).toDateTime(), at("2020-05-02 00:00:00"));
    QVERIFY(!picker.isVisible());
}

QTEST_MAIN(TestGisTimePicker)
#include "tst_gis_timepicker.moc"
