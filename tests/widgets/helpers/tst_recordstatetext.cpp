// The recording state of a channel as text, plain and as the lists' rich text: only state 1
// counts as recording; the rich form carries the state's dot and the escaped text.

#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"
#include "widgets/helpers/RecordStateText.h"

#include <QtTest>

class TestRecordStateText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void texts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("dot");
        QTest::newRow("recording") << 1 << "TK_Recording"
                                   << "dot_normal.png";
        QTest::newRow("stopped") << 0 << "TK_NotRecording"
                                 << "dot_alarm.png";
        QTest::newRow("unset") << -99999 << "TK_NotRecording"
                               << "dot_alarm.png";
        QTest::newRow("other") << 2 << "TK_NotRecording"
                               << "dot_alarm.png";
    }
    void texts()
    {
        QFETCH(int, state);
        QFETCH(QString, key);
        QFETCH(QString, dot);
        const QString text = AppLanguageTr::text(key);
        QVERIFY(!text.isEmpty());
        QCOMPARE(recordStateText(state, false), text);
        const QString html = recordStateText(state, true);
        QVERIFY(html.contains(QStringLiteral(":/images/default/devmanage/") + dot));
        QVERIFY(html.endsWith(QStringLiteral(">") + text.toHtmlEscaped() +
                              QStringLiteral("</span>")));
        QVERIFY(QFile::exists(QStringLiteral(":/images/default/devmanage/") + dot));
    }
};

QTEST_MAIN(TestRecordStateText)
#include "tst_recordstatetext.moc"
