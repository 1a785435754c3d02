// Seconds and date/time fields both read as UTC, whatever the local zone (the test runs in a
// zone eight hours east of UTC).
#include "media/util/TimeConvertHelper.h"

#include <QtTest>

class TestTimeConvertHelper : public QObject
{
    Q_OBJECT

private slots:
    void convert_data()
    {
        QTest::addColumn<quint32>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("epoch") << 0u << "1970-01-01 00:00:00";
        QTest::newRow("one day") << 86400u << "1970-01-02 00:00:00";
        QTest::newRow("2025") << 1735689600u << "2025-01-01 00:00:00";
        QTest::newRow("leap day") << 1709210096u << "2024-02-29 12:34:56";
        QTest::newRow("last 32-bit") << 4294967295u << "2106-02-07 06:28:15";
    }

    void convert()
    {
        QFETCH(quint32, seconds);
        QFETCH(QString, text);
        TimeConvertHelper *helper = TimeConvertHelper::instance();
        QDateTime local; // a local-time value: only its fields are set
        helper->secondsToDateTime(seconds, local);
        QCOMPARE(local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), text);
        QCOMPARE(helper->dateTimeToSeconds(local), seconds);
        const QDateTime parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(helper->dateTimeToSeconds(parsed), seconds);
    }

    void beforeEpochIsZero()
    {
        const QDateTime old(QDate(1969, 12, 31), QTime(23, 0));
        QCOMPARE(TimeConvertHelper::instance()->dateTimeToSeconds(old), 0u);
    }
};

QTEST_GUILESS_MAIN(TestTimeConvertHelper)
#include "tst_timeconverthelper.moc"
