// Spoken prompt queue with a fake engine and a controlled clock.
#include "platform/speech/IParlexSpeech.h"
#include "widgets/helpers/SpeechHelper.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class FakeSpeech : public IParlexSpeech
{
public:
    int speak(std::string text) override
    {
        calls << QStringLiteral("speak ") + QString::fromLocal8Bit(text.c_str());
        return 0;
    }
    int setRate(int) override { return 0; }
    int selectVoice(int index) override
    {
        calls << QStringLiteral("voice %1").arg(index);
        return 0;
    }
    int setVolume(int) override { return 0; }
    int init() override
    {
        calls << QStringLiteral("init");
        return 0;
    }
    int stop() override
    {
        calls << QStringLiteral("stop");
        return 0;
    }
    int getStatus() override { return status; }
    // Fills the caller's array up to its capacity and returns the number of names written: 2 for
    // the two voices below and a capacity of 50.
    int getVoiceList(std::string *list, int capacity) override
    {
        calls << QStringLiteral("list %1").arg(capacity);
        for (int i = 0; i < voices.size() && i < capacity; ++i)
            list[i] = voices.at(i).toStdString();
        return qMin(int(voices.size()), capacity);
    }

    QStringList calls;
    // English is voice 0 and Chinese voice 1; the tests that expect "voice 0" or "voice 1" depend
    // on this order.
    QStringList voices {QStringLiteral("en-US default"), QStringLiteral("ZH_cn cmn")};
    int status = 0;
};

class TstKit2Speech : public QObject
{
    Q_OBJECT

private:
    FakeSpeech m_engine;
    QDateTime m_now;

    // The queue calls back into m_engine and m_now, so a later change to either is seen at its
    // next tick. Construction already uses the engine: on return the log holds init, list and
    // voice, and tests that compare the whole log clear it first.
    std::unique_ptr<SpeechHelper> makeQueue(int languageId = QLocale::English)
    {
        m_engine.calls.clear();
        m_now = QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0));
        auto queue = std::make_unique<SpeechHelper>([this] { return &m_engine; },
                                                    [this] { return m_now; }, languageId);
        queue->timer()->stop(); // ticks are driven by the test
        return queue;
    }
    // Leaves out the init, list, voice and stop entries, so a voice refresh in between does not
    // disturb the comparison.
    QStringList spoken() const { return m_engine.calls.filter(QStringLiteral("speak ")); }

private slots:
    void voiceMatching_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("index");
        QTest::newRow("dash form")
                << QStringList {"en-US a", "zh-CN b"} << int(QLocale::Chinese) << 1;
        // Matching ignores case and takes underscore and dash as the same, so "ZH_cn b" at index 2
        // fits Chinese.
        QTest::newRow("underscore, other case")
                << QStringList {"en-US a", "x", "ZH_cn b"} << int(QLocale::Chinese) << 2;
        QTest::newRow("no match: voice 0")
                << QStringList {"fr-FR a", "de-DE b"} << int(QLocale::Chinese) << 0;
        QTest::newRow("first match wins")
                << QStringList {"x", "en-US a", "en_us b"} << int(QLocale::English) << 1;
        // No interface language chosen yet, or an id QLocale does not know: voice 0 (the
        // locale of such an id was read past QLocale's tables and crashed now and then).
        QTest::newRow("no language yet") << QStringList {"en-US a", "zh-CN b"} << -1 << 0;
        QTest::newRow("unknown id")
                << QStringList {"en-US a", "zh-CN b"} << int(QLocale::LastLanguage) + 1000 << 0;
    }
    void voiceMatching()
    {
        QFETCH(QStringList, names);
        QFETCH(int, language);
        QFETCH(int, index);
        QCOMPARE(SpeechHelper::voiceIndexFor(names, language), index);
    }

    void constructionSelectsTheLanguageVoice()
    {
        auto queue = makeQueue(QLocale::Chinese);
        QCOMPARE(m_engine.calls, (QStringList {"init", "list 50", "voice 1"}));
        QVERIFY(queue->timer()->interval() == 1000);
    }

    void atMostTenOldestDroppedOnePerTick()
    {
        auto queue = makeQueue();
        m_engine.calls.clear();
        // Eleven texts go into a queue that holds ten, so "text 1" is dropped and "text 2" becomes
        // the oldest.
        for (int i = 1; i <= 11; ++i)
            queue->addSpeech(QStringLiteral("text %1").arg(i));
        QCOMPARE(queue->pendingTexts().size(), 10);
        QCOMPARE(queue->pendingTexts().first(), QStringLiteral("text 2"));
        for (int tick = 0; tick < 3; ++tick) {
            m_now = m_now.addSecs(1);
            queue->speechSay();
        }
        QCOMPARE(spoken(), (QStringList {"speak text 2", "speak text 3", "speak text 4"}));
        // Seven texts are left after the first three ticks; the other 13 ticks find the queue
        // empty and must not speak.
        for (int tick = 0; tick < 20; ++tick) {
            m_now = m_now.addSecs(1);
            queue->speechSay();
        }
        QCOMPARE(spoken().size(), 10);
        QCOMPARE(spoken().last(), QStringLiteral("speak text 11"));
        QVERIFY(queue->pendingTexts().isEmpty());
    }

    void timerSpeaksOnePerSecond()
    {
        auto queue = makeQueue();
        queue->addSpeech(QStringLiteral("a"));
        queue->addSpeech(QStringLiteral("b"));
        // Real time passes here while m_now stands still, so the timer's ticks alone bring out the
        // texts. They come a second apart, which lets the wait below see a count of exactly 1
        // before it becomes 2.
        queue->timer()->start(1000);
        QTRY_COMPARE_WITH_TIMEOUT(spoken().size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(spoken().size(), 2, 5000);
        QCOMPARE(spoken(), (QStringList {"speak a", "speak b"}));
    }

    void idleEngineUntouchedThenVoiceRefresh()
    {
        auto queue = makeQueue();
        m_engine.calls.clear();
        // 700 s after construction the 600 s voice refresh is overdue, but with nothing to say it
        // must wait for the next text.
        m_now = m_now.addSecs(700);
        queue->speechSay(); // empty queue: nothing happens
        QVERIFY(m_engine.calls.isEmpty());
        queue->addSpeech(QStringLiteral("hello"));
        queue->speechSay();
        // The refresh runs in the same tick and before the text, so the text is already spoken
        // with the newly chosen voice.
        QCOMPARE(m_engine.calls,
                 (QStringList {"stop", "init", "list 50", "voice 0", "speak hello"}));
        // The next refresh is 600 s after this one.
        m_engine.calls.clear();
        // This is 1299 s after construction but only 599 s after the refresh, so a refresh counted
        // from construction would show up here.
        m_now = m_now.addSecs(599);
        queue->addSpeech(QStringLiteral("again"));
        queue->speechSay();
        QCOMPARE(m_engine.calls, QStringList {"speak again"});
    }

    // Lasting trouble of the engine (no sound device) is told once, not with every prompt and
    // not again every few minutes; a new fault after the engine recovered is told again.
    void engineTroubleToldOncePerFault()
    {
        auto queue = makeQueue();
        QSignalSpy errors(queue.get(), &SpeechHelper::sendSpeechError);
        // The offset counts seconds from the start at noon, not from the previous call. Each call
        // queues one text and runs one tick.
        const auto sayAt = [&](int offset) {
            m_now = QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0)).addSecs(offset);
            queue->addSpeech(QStringLiteral("t%1").arg(offset));
            queue->speechSay();
        };
        m_engine.status = IParlexSpeech::StatusNoAudioDevice;
        // Seven prompts over 400 s, with gaps from 1 s to 270 s, meet the same fault and give one
        // report.
        for (int offset : {0, 1, 60, 119, 120, 130, 400})
            sayAt(offset);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toInt(), int(IParlexSpeech::StatusNoAudioDevice));
        m_engine.status = IParlexSpeech::StatusOk;
        // A prompt that finds the engine well reports nothing, but it makes the next fault news:
        // 501 is reported and 502 is not.
        sayAt(500);
        QCOMPARE(errors.count(), 1);
        m_engine.status = IParlexSpeech::StatusNoAudioDevice;
        sayAt(501);
        sayAt(502);
        QCOMPARE(errors.count(), 2);
        // Another kind of trouble is news too.
        m_engine.status = IParlexSpeech::StatusVoiceNotInstalled;
        // The status goes from one fault straight to another, with no recovery between them, and
        // that alone gives the third report.
        sayAt(503);
        QCOMPARE(errors.count(), 3);
        QCOMPARE(errors.at(2).at(0).toInt(), int(IParlexSpeech::StatusVoiceNotInstalled));
        // The engine is shared by the tests and makeQueue() does not reset its status, so the
        // fault must not be left set.
        m_engine.status = IParlexSpeech::StatusOk;
        QCOMPARE(spoken().size(), 11); // every text is still handed to the engine
    }

    void clearStopsAndEmpties()
    {
        auto queue = makeQueue();
        queue->addSpeech(QStringLiteral("a"));
        queue->addSpeech(QStringLiteral("b"));
        m_engine.calls.clear();
        queue->clearSpeech();
        // The engine is stopped at once, without waiting for a tick, and even though no text has
        // been spoken yet.
        QCOMPARE(m_engine.calls, QStringList {"stop"});
        queue->speechSay();
        QVERIFY(spoken().isEmpty());
        // Clearing only empties the queue; texts added afterwards are spoken as usual.
        queue->addSpeech(QStringLiteral("c"));
        queue->speechSay();
        QCOMPARE(spoken(), QStringList {"speak c"});
    }
};

QTEST_MAIN(TstKit2Speech)
#include "tst_speechqueue.moc"
