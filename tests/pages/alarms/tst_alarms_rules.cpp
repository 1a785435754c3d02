// The alarm pages' rules without widgets: which alarms have video, how alarm times and
// platform texts are shown, how a typed real temperature is read (format, unit, range),
// the similarity rings, and the clip around an alarm.

#include "pages/alarms/AlarmRules.h"

#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"

#include <QtTest>

// The rules are static calls with plain values in and out, so no test here needs a dialog or a
// platform. A slot whose name ends in _data fills the table for the slot named like it, which then
// runs once per row.
class TestAlarmsRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void noVideoAlarms_data();
    void noVideoAlarms();
    void alarmTimes_data();
    void alarmTimes();
    void realTemperature_data();
    void realTemperature();
    void ringValues_data();
    void ringValues();
    void ringMatchesTheList_data();
    void ringMatchesTheList();
    void clipAroundTheAlarm();
    void infoTextEscapesPlatformTexts();
    void thermalTitleNeedsAPreset();
    void queuedNotificationTakesItsSource();
};

// The rows stand at the edges: 1000 to 1999 has no video at either end, while 999 and 2000 lie
// just outside. In the 2000s single codes count, so 2003 and 2028 have none although 2001 and 2031
// do.
void TestAlarmsRules::noVideoAlarms_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("noVideo");
    QTest::newRow("999") << 999 << false;
    QTest::newRow("1000") << 1000 << true;
    QTest::newRow("1999") << 1999 << true;
    QTest::newRow("2000") << 2000 << false;
    QTest::newRow("2003 video blind") << 2003 << true;
    QTest::newRow("2028 plate") << 2028 << true;
    QTest::newRow("2001 motion") << 2001 << false;
    QTest::newRow("2031 thermal") << 2031 << false;
}

void TestAlarmsRules::noVideoAlarms()
{
    QFETCH(int, code);
    QFETCH(bool, noVideo);
    QCOMPARE(AlarmRules::isNoVideoAlarm(code), noVideo);
}

// Single-digit fields are padded to two digits. Text that cannot be read as a time gives an empty
// string, not the raw input.
void TestAlarmsRules::alarmTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short fields") << "2026-1-2 3:4:5"
                                  << "2026-01-02 03:04:05";
    QTest::newRow("full fields") << "2026-12-14 22:15:31"
                                 << "2026-12-14 22:15:31";
    QTest::newRow("garbage") << "yesterday"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
    // A day that does not exist is refused and is not carried over into March.
    QTest::newRow("impossible date") << "2026-02-30 10:00:00"
                                     << "";
}

void TestAlarmsRules::alarmTimes()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(AlarmRules::formatAlarmTime(text), shown);
}

// Unit 0 reads the text as Celsius and unit 1 as Fahrenheit; the result is in Celsius either way.
// The celsius column of a failing row is only a filler and is not compared.
void TestAlarmsRules::realTemperature_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QString>("error");
    const QString bad = QStringLiteral("TK_InvalidTempFormat");
    QTest::newRow("36.5") << "36.5" << 0 << true << 36.5 << "";
    QTest::newRow("36") << "36" << 0 << true << 36.0 << "";
    QTest::newRow("two decimals") << "36.55" << 0 << true << 36.55 << "";
    // Blanks around the number are tolerated, although the format is otherwise strict.
    QTest::newRow("blanks around") << " 37.2 " << 0 << true << 37.2 << "";
    QTest::newRow("slash is no number") << "36/5" << 0 << false << 0.0 << bad;
    // The point is the only decimal separator accepted, and the row below shows that it needs a
    // digit after it.
    QTest::newRow("comma") << "36,5" << 0 << false << 0.0 << bad;
    QTest::newRow("trailing point") << "36." << 0 << false << 0.0 << bad;
    QTest::newRow("negative") << "-36" << 0 << false << 0.0 << bad;
    // 365 and the 3 below are well-formed numbers, so it is the range that refuses them. They
    // report the same key as a bad format.
    QTest::newRow("implausibly high") << "365" << 0 << false << 0.0 << bad;
    QTest::newRow("implausibly low") << "3" << 0 << false << 0.0 << bad;
    // Empty input has a key of its own, so it has to be told apart before the format is judged.
    QTest::newRow("empty") << "" << 0 << false << 0.0 << "TK_ActTempCanNotEmpty";
    // (98.6 - 32) * 5 / 9 = 37.0; in the next row 68.4 * 5 / 9 = 38.0.
    QTest::newRow("fahrenheit to celsius") << "98.6" << 1 << true << 37.0 << "";
    QTest::newRow("fahrenheit 100.4") << "100.4" << 1 << true << 38.0 << "";
    // 37 degrees Fahrenheit is about 2.8 degrees Celsius, even lower than the 3 refused above, so
    // a reading typed in the wrong unit is caught by the range.
    QTest::newRow("celsius typed as fahrenheit") << "37" << 1 << false << 0.0 << bad;
}

// A successful row checks the number and a failing one checks the error key; what the other output
// holds is left open.
void TestAlarmsRules::realTemperature()
{
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(bool, ok);
    QFETCH(double, celsius);
    QFETCH(QString, error);
    // No row expects -1, so a call that reports success without writing the result fails the
    // comparison.
    double out = -1;
    QString key;
    QCOMPARE(AlarmRules::parseRealTemperature(text, unit, out, key), ok);
    if (ok)
        QVERIFY2(qAbs(out - celsius) < 0.005, qPrintable(QString::number(out)));
    else
        QCOMPARE(key, error);
}

// The second argument caps the figure at 99, as the over-temperature ring needs; a comparison may
// reach 100. The percent is cut and not rounded: 0.876 gives 87, not 88.
void TestAlarmsRules::ringValues_data()
{
    QTest::addColumn<float>("similarity");
    QTest::addColumn<bool>("cap");
    QTest::addColumn<int>("value");
    QTest::newRow("1.0 over-temperature") << 1.0f << true << 99;
    QTest::newRow("1.0 comparison") << 1.0f << false << 100;
    QTest::newRow("0.876 cut") << 0.876f << true << 87;
    QTest::newRow("stranger") << 0.0f << true << 0;
}

void TestAlarmsRules::ringValues()
{
    QFETCH(float, similarity);
    QFETCH(bool, cap);
    QFETCH(int, value);
    QCOMPARE(AlarmRules::ringValue(similarity, cap), value);
}

// The stored fraction (single precision, as the platform's record holds it), the list's text
// and the ring's figure: the ring cuts the percent the list shows, never one just below it.
void TestAlarmsRules::ringMatchesTheList_data()
{
    // The first column is a float on purpose, because the rounding error of single precision is
    // what these rows are about.
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<int>("ring");
    QTest::newRow("0.0") << 0.0f << "0%" << 0;
    QTest::newRow("0.5") << 0.5f << "50%" << 50;
    // The nearest float to 0.82 is about 0.81999999. Multiplied by 100 and cut directly it would
    // give 81, while the list says 82%. The 0.94 row has the same trap.
    QTest::newRow("0.82") << 0.82f << "82%" << 82;
    QTest::newRow("0.94") << 0.94f << "94%" << 94;
    // The list keeps one decimal where there is one, and the ring drops it: 99.5% becomes 99.
    QTest::newRow("0.995") << 0.995f << "99.5%" << 99;
    QTest::newRow("1.0") << 1.0f << "100%" << 100;
}

// Each stored value goes through both functions, so a change to the rounding in one of them shows
// up as a mismatch with the other.
void TestAlarmsRules::ringMatchesTheList()
{
    QFETCH(float, stored);
    QFETCH(QString, listText);
    QFETCH(int, ring);
    // The list text is checked against its column first, since the ring's expected figure is
    // derived from that text below.
    QCOMPARE(AlarmRules::similarityText(stored), listText);
    QCOMPARE(AlarmRules::ringValue(stored, false), ring);
    // The figure is the list's number cut toward zero; the over-temperature ring caps it.
    QCOMPARE(ring, int(listText.chopped(1).toDouble()));
    // The cap changes only the 1.0 row, from 100 to 99; the others give the same figure with and
    // without it.
    QCOMPARE(AlarmRules::ringValue(stored, true), qMin(ring, 99));
    // The same fraction read back from the platform's JSON (a double of the float).
    QCOMPARE(AlarmRules::ringValue(float(double(stored)), false), ring);
}

// The clip reaches 15 seconds to each side of the alarm, so 12:00:00 gives 11:59:45 to 12:00:15.
void TestAlarmsRules::clipAroundTheAlarm()
{
    QString begin;
    QString end;
    QVERIFY(AlarmRules::clipRange(QStringLiteral("2020-03-01 12:00:00"), begin, end));
    QCOMPARE(begin, QStringLiteral("2020-03-01 11:59:45"));
    QCOMPARE(end, QStringLiteral("2020-03-01 12:00:15"));
    // Across midnight.
    QVERIFY(AlarmRules::clipRange(QStringLiteral("2020-03-02 00:00:05"), begin, end));
    // 15 seconds before 00:00:05 falls on the previous day, so the date has to move along with the
    // time.
    QCOMPARE(begin, QStringLiteral("2020-03-01 23:59:50"));
    // An unreadable time is reported by the return value. What begin and end hold then is not
    // checked, so a caller should not use them.
    QVERIFY(!AlarmRules::clipRange(QStringLiteral("not a time"), begin, end));
}

// Both texts passed in carry markup, one in the name and one in the description, so escaping only
// one of them fails here.
void TestAlarmsRules::infoTextEscapesPlatformTexts()
{
    const QString text = AlarmRules::alarmInfoText(QStringLiteral("2026-01-02 03:04:05"),
                                                   QStringLiteral("<img src=x>Cam & 1"),
                                                   QStringLiteral("Disk <b>full</b>"));
    QVERIFY(!text.contains(QStringLiteral("<img")));
    QVERIFY(!text.contains(QStringLiteral("<b>")));
    // The ampersand is escaped too, and once only: "Cam & 1" becomes "Cam &amp; 1".
    QVERIFY(text.contains(QStringLiteral("&lt;img src=x&gt;Cam &amp; 1")));
    // The line's own paragraph tag and non-breaking spaces must stay as markup, so escaping
    // belongs to the single texts and not to the finished line.
    QVERIFY(text.startsWith(QStringLiteral("<p> 2026-01-02 03:04:05 &nbsp;&nbsp; ")));
}

// An alarm counts as thermal only if both numbers fit: 13 with 2031 or 2038 does, but 1 with 2031
// and 13 with 2001 do not.
void TestAlarmsRules::thermalTitleNeedsAPreset()
{
    QVERIFY(AlarmRules::isThermalAlarm(13, 2031));
    QVERIFY(AlarmRules::isThermalAlarm(13, 2038));
    QVERIFY(!AlarmRules::isThermalAlarm(1, 2031));
    QVERIFY(!AlarmRules::isThermalAlarm(13, 2001));
    ParlexAlarmMessage alarm;
    alarm.set_alarm_time("2026-01-02 03:04:05");
    alarm.set_alarm_type_code(2031);
    // No preset: the plain line.
    QCOMPARE(AlarmRules::channelTitle(alarm, QStringLiteral("Cam"), QStringLiteral("Over"), true),
             QStringLiteral("2026-01-02 03:04:05  Cam  (Over)"));
    // The preset id makes the difference: the same alarm gave a single line before it was set and
    // gets a second line with the details now.
    alarm.set_presetid(4);
    alarm.set_area_name("Gate");
    // Temperatures are shown with one decimal, so 38.64 appears as 38.6.
    alarm.set_max_temperature(38.64f);
    alarm.set_min_temperature(21.5f);
    alarm.set_temperature_threshold(37.3f);
    const QString details =
            AlarmRules::channelTitle(alarm, QStringLiteral("Cam"), QStringLiteral("Over"), true);
    // The plain line stays unchanged in front, and the details follow after the line break.
    QVERIFY(details.startsWith(QStringLiteral("2026-01-02 03:04:05  Cam  (Over)\r\n")));
    // These checks begin at the colon, so they test the values and do not depend on the wording of
    // the labels before them.
    QVERIFY(details.contains(QStringLiteral(": 4  ")));
    QVERIFY(details.contains(QStringLiteral(": Gate")));
    QVERIFY(details.contains(QStringLiteral(": 38.6")));
    QVERIFY(details.contains(QStringLiteral(": 37.3")));
    // A channel alarm of another kind never gets them.
    QVERIFY(!AlarmRules::channelTitle(alarm, QStringLiteral("Cam"), QStringLiteral("Over"), false)
                     .contains(QStringLiteral("\r\n")));
}

// The queue holds different message types in a QVariant. The rule returns an alarm message for
// either, so callers can read the id and channel without asking which type was queued.
void TestAlarmsRules::queuedNotificationTakesItsSource()
{
    ParlexCompareNotifyMessage compare;
    ParlexSnapTargetSource source;
    source.set_alarm_id(4711);
    // The channel is set as the source's channel uid and has to come back as the alarm's uid.
    source.set_channel_uid("KT0000000013_001");
    source.set_capture_time("2026-01-02 03:04:05");
    CompareSnapInfo side;
    side.set_source(source);
    compare.snapshot_side = side;
    // Only the snapshot side carries a source here, so the id and uid below can have come from
    // nowhere else.
    const ParlexAlarmMessage alarm = AlarmRules::alarmOfQueueData(QVariant::fromValue(compare));
    QCOMPARE(alarm.get_id(), 4711);
    QCOMPARE(QString::fromStdString(alarm.get_uid()), QStringLiteral("KT0000000013_001"));
    QVERIFY(AlarmRules::isCompareNotify(QVariant::fromValue(compare)));
    ParlexAlarmMessage plain;
    plain.set_id(5);
    // An ordinary alarm is returned with its own id.
    QCOMPARE(AlarmRules::alarmOfQueueData(QVariant::fromValue(plain)).get_id(), 5);
}

// The include below supplies the moc output for the Q_OBJECT class declared in this .cpp file, so
// it has to stay after the class.
QTEST_MAIN(TestAlarmsRules)
#include "tst_alarms_rules.moc"
