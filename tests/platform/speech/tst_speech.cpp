// The speech engine on espeak-ng: voice names with locale names, speaking that
// never blocks the caller, stop, voice selection and the no-audio-device status.
#include "platform/speech/EspeakSpeech.h"
#include "platform/speech/SpeechFactory.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

// The tests share one engine, taken from SpeechFactory and set up once in initTestCase(). A sample
// sink stands in for the sound device: it counts samples, or holds the engine's thread on a
// semaphore so that the test can look at the engine in the middle of an utterance. To synchronise,
// a test notes finishedCount(), queues texts and waits until the count has grown by their number;
// differences are compared because the engine carries its count from test to test. The tests that
// block the sink put the counting one back, and the last test runs without a sink to try the real
// device.
class TestSpeech : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void localeForLanguage_data();
    void localeForLanguage();
    void voicesCarryLocales();
    void speakingNeverBlocks();
    void stopDropsQueuedTexts();
    void voiceSelection();
    void withoutSinkStatusTellsAboutDevice();

private:
    EspeakSpeech *m_engine = nullptr;
    // Atomic because the sink adds to it on the engine's thread while the tests read it on theirs.
    std::atomic<long> m_samples {0};
};

void TestSpeech::initTestCase()
{
    IParlexSpeech *engine = SpeechFactory::create();
    QVERIFY(engine);
    QCOMPARE(SpeechFactory::create(), engine); // one engine per process
    m_engine = dynamic_cast<EspeakSpeech *>(engine);
    QVERIFY(m_engine);
    // The sink goes in before init(). Without one, init() may answer StatusNoAudioDevice, as the
    // last test allows, and the check for 0 below would then depend on the machine's sound
    // hardware.
    m_engine->setSampleSink([this](const short *, int count) { m_samples += count; });
    const int status = m_engine->init();
    // A skip inside initTestCase() makes Qt Test skip the remaining tests too, so a machine
    // without voice data does not report failures.
    if (status == IParlexSpeech::StatusVoiceObjectFailed ||
        status == IParlexSpeech::StatusReadVoicesFailed)
        QSKIP("the espeak-ng data is not installed here");
    QCOMPARE(status, 0);
}

void TestSpeech::localeForLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale");
    QTest::newRow("mandarin") << "cmn"
                              << "zh-CN";
    QTest::newRow("zh") << "zh"
                        << "zh-CN";
    QTest::newRow("cantonese") << "yue"
                               << "zh-HK";
    QTest::newRow("american") << "en-us"
                              << "en-US";
    QTest::newRow("british") << "en-gb"
                             << "en-GB";
    QTest::newRow("russian") << "ru"
                             << "ru-RU";
    QTest::newRow("french") << "fr-fr"
                            << "fr-FR";
    QTest::newRow("unknown kept") << "qya"
                                  << "qya";
}

void TestSpeech::localeForLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QCOMPARE(EspeakSpeech::localeForLanguage(language), locale);
}

void TestSpeech::voicesCarryLocales()
{
    std::string voices[50];
    // The second argument is the capacity of the array, and the result is the number of names
    // filled in.
    const int n = m_engine->getVoiceList(voices, 50);
    QVERIFY(n > 0 && n <= 50);
    QVERIFY(voices[n - 1].size() > 0);
    for (int i = n; i < 50; ++i)
        QVERIFY(voices[i].empty()); // entries beyond the last voice stay empty
    // Gives the index of the first voice whose name contains the locale, or -1. Case is ignored
    // and a partial match suffices, because the name may hold more than the locale.
    auto find = [&](const char *locale) {
        for (int i = 0; i < n; ++i) {
            if (QString::fromStdString(voices[i]).contains(QLatin1String(locale),
                                                           Qt::CaseInsensitive))
                return i;
        }
        return -1;
    };
    // The client's languages are within the first 50 names.
    QVERIFY(find("zh-CN") >= 0);
    QVERIFY(find("en-US") >= 0);
    QVERIFY(find("ru-RU") >= 0);
    QVERIFY(find("fr-FR") >= 0);
    std::string few[3];
    QCOMPARE(m_engine->getVoiceList(few, 3), 3);
    // A null array gives 0 voices, whatever capacity is claimed.
    QCOMPARE(m_engine->getVoiceList(nullptr, 3), 0);
}

void TestSpeech::speakingNeverBlocks()
{
    // The sink holds the engine's thread until the test lets it go; speak() must
    // return all the same.
    QSemaphore gate;
    std::atomic<bool> reached {false};
    // This sink refers to the local gate and flag, so the counting sink has to be back in place
    // before the function ends.
    m_engine->setSampleSink([&](const short *, int count) {
        reached = true;
        gate.acquire();
        m_samples += count;
    });
    const int before = m_engine->finishedCount();
    QElapsedTimer t;
    t.start();
    QCOMPARE(m_engine->speak("Alarm at the main gate"), 0);
    QCOMPARE(m_engine->speak("Second prompt"), 0);
    QCOMPARE(m_engine->getStatus(), 0); // status does not wait for the utterance either
    QTRY_VERIFY_WITH_TIMEOUT(reached.load(), 30000);
    // An unchanged count shows that both speak() calls returned while the first text was still
    // being spoken.
    QCOMPARE(m_engine->finishedCount(), before);
    // While the sink holds the engine's thread, the status still answers at once.
    std::atomic<int> status {-1};
    // The status is asked on a second thread so that a blocked getStatus() leaves -1 behind after
    // 10 s; asked here, it would hang the test.
    std::thread asker([&] { status = m_engine->getStatus(); });
    QElapsedTimer waited;
    waited.start();
    while (status.load() == -1 && waited.elapsed() < 10000)
        QThread::msleep(5);
    // Read before the gate opens, so that an answer that arrives because of the release does not
    // count.
    const int seen = status.load();
    // Each sink call takes one permit. A million of them let the remaining chunks of both texts
    // pass without another release.
    gate.release(1000000);
    // The join precedes the comparison because a failed QCOMPARE returns at once, and destroying a
    // joinable std::thread ends the program.
    asker.join();
    QCOMPARE(seen, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->finishedCount(), before + 2, 60000);
    QVERIFY(m_samples.load() > 0);
    m_engine->setSampleSink([this](const short *, int count) { m_samples += count; });
}

void TestSpeech::stopDropsQueuedTexts()
{
    QSemaphore gate;
    std::atomic<bool> reached {false};
    std::atomic<int> chunksAfterStop {0};
    std::atomic<bool> stopped {false};
    m_engine->setSampleSink([&](const short *, int) {
        if (stopped)
            ++chunksAfterStop;
        reached = true;
        gate.acquire();
    });
    const int before = m_engine->finishedCount();
    m_engine->speak("One two three four five six seven eight nine ten eleven twelve");
    m_engine->speak("queued one");
    m_engine->speak("queued two");
    QTRY_VERIFY_WITH_TIMEOUT(reached.load(), 30000);
    // Set before stop() is called, so that a chunk begun from here on is counted. The chunk held
    // at the gate passed this check earlier and is not.
    stopped = true;
    QCOMPARE(m_engine->stop(), 0);
    QCOMPARE(m_engine->queuedCount(), 0);
    gate.release(1000000);
    // Dropped texts count as finished as well: the one cut off plus the two queued ones make 3.
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->finishedCount(), before + 3, 60000);
    QVERIFY(chunksAfterStop.load() <= 1); // the running utterance was cut off
    m_engine->setSampleSink([this](const short *, int count) { m_samples += count; });
}

void TestSpeech::voiceSelection()
{
    QCOMPARE(m_engine->selectVoice(-1), int(IParlexSpeech::StatusVoiceNotInstalled));
    QCOMPARE(m_engine->selectVoice(100000), int(IParlexSpeech::StatusVoiceNotInstalled));
    // A refused index is remembered: the status keeps reporting it until a valid voice is chosen.
    QCOMPARE(m_engine->getStatus(), int(IParlexSpeech::StatusVoiceNotInstalled));
    const int before = m_engine->finishedCount();
    const long samplesBefore = m_samples.load();
    m_engine->speak("not spoken");
    // With no valid voice a text is still taken from the queue and counted, but yields no samples.
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->finishedCount(), before + 1, 30000);
    QCOMPARE(m_samples.load(), samplesBefore);

    QCOMPARE(m_engine->selectVoice(0), 0); // the first voice: Chinese
    m_engine->speak("\xe4\xbd\xa0\xe5\xa5\xbd"); // UTF-8 is the local 8-bit encoding here
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->finishedCount(), before + 2, 30000);
    QVERIFY(m_samples.load() > samplesBefore);
}

namespace {
// What the process writes to its standard error while it lives.
class StderrCapture
{
public:
    // Redirects the file descriptor itself, so text that C libraries print directly is caught as
    // well.
    StderrCapture()
    {
        // If the temporary file cannot be opened, m_saved stays -1, restore() does nothing and
        // stderr is left as it was.
        if (!m_file.open())
            return;
        // Text buffered so far belongs to the old stderr and is flushed there before the switch.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QByteArray take()
    {
        // Restoring first flushes pending text into the file. The writes moved the shared file
        // position to the end, hence the seek before reading.
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        // Makes a second call harmless: take() restores, and the destructor calls restore() again.
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};
} // namespace

void TestSpeech::withoutSinkStatusTellsAboutDevice()
{
    m_engine->setSampleSink(nullptr);
    // Looking for a device that is not there is told by the status alone: the sound system
    // prints nothing of its own.
    StderrCapture console;
    const int status = m_engine->init();
    // Taken before the checks, so that their failure messages reach the real stderr.
    const QByteArray printed = console.take();
    if (status == IParlexSpeech::StatusNoAudioDevice)
        QVERIFY2(!printed.contains("ALSA"), printed.constData());
    QVERIFY2(status == 0 || status == IParlexSpeech::StatusNoAudioDevice,
             qPrintable(QString::number(status)));
    // Set on a machine known to have no sound device, this variable turns the tolerated status
    // into the required one.
    if (qEnvironmentVariableIsSet("KT_EXPECT_NO_AUDIO"))
        QCOMPARE(status, int(IParlexSpeech::StatusNoAudioDevice));
    const int before = m_engine->finishedCount();
    m_engine->setVolume(0); // quiet if a device does exist
    m_engine->speak("x");
    // A text is counted as finished even without a device, so a caller waiting for it is not left
    // hanging.
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->finishedCount(), before + 1, 60000);
    const int after = m_engine->getStatus();
    QVERIFY(after == 0 || after == IParlexSpeech::StatusNoAudioDevice);
    m_engine->setVolume(100);
}

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
