// EspeakSpeech: IParlexSpeech on espeak-ng. Texts are spoken one after another
// on the engine's own thread, to the default audio device (pcaudiolib). Without
// an audio device the status is -5 and texts are dropped; a sample sink set for
// tests receives the synthesised samples instead of the device.
#pragma once

#include "platform/speech/IParlexSpeech.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct audio_object;

class EspeakSpeech : public IParlexSpeech
{
public:
    using SampleSink = std::function<void(const short *samples, int count)>;

    EspeakSpeech();
    ~EspeakSpeech() override;

    int speak(std::string text) override;
    int setRate(int wordsPerMinute) override;
    int selectVoice(int index) override;
    int setVolume(int percent) override;
    int init() override;
    int stop() override;
    int getStatus() override;
    int getVoiceList(std::string *voices, int capacity) override;

    // Samples go to the sink instead of the audio device (null: the device).
    void setSampleSink(SampleSink sink);
    // Texts taken off the queue and finished (spoken, dropped or stopped).
    int finishedCount() const { return m_finished.load(); }
    int queuedCount();

    // Texts waiting at most; the oldest is dropped beyond this.
    static constexpr size_t kMaxQueued = 100;

    // Locale of an espeak-ng language code: "cmn" -> "zh-CN", "en-us" -> "en-US".
    static QString localeForLanguage(const QString &language);

private:
    struct Voice
    {
        std::string display; // "<locale> <espeak name>"
        std::string identifier; // espeak-ng voice file name
    };

    static int synthCallback(short *wav, int count, void *events);
    int onSamples(short *wav, int count);
    bool initEngineLocked();
    void workerLoop();
    void speakOne(const std::string &utf8);

    std::mutex m_engineMutex; // every espeak-ng call
    std::atomic<bool> m_engineReady {false};
    std::atomic<int> m_engineStatus {StatusOk};
    int m_sampleRate = 22050;
    std::mutex m_voicesMutex; // m_voices, written once by the first set-up
    std::vector<Voice> m_voices;
    std::atomic<int> m_voiceCount {0};
    std::atomic<int> m_voiceIndex {0};
    std::atomic<int> m_appliedVoice {-1};
    std::atomic<int> m_rate {175};
    std::atomic<int> m_volume {100};
    std::atomic<int> m_audioStatus {StatusOk};
    std::atomic<bool> m_audioProbed {false};
    std::atomic<qint64> m_audioFailedAtMs {0}; // steady clock; 0: no failure yet
    std::atomic<bool> m_abort {false};
    std::atomic<int> m_finished {0};
    audio_object *m_audio = nullptr;

    std::mutex m_queueMutex;
    std::condition_variable m_queueWake;
    std::deque<std::string> m_queue;
    std::thread m_worker;
    SampleSink m_sink;
    std::mutex m_sinkMutex; // held while the sink runs: once replaced, the old one is done
    std::atomic<bool> m_hasSink {false}; // read without waiting for a sink that runs
};
