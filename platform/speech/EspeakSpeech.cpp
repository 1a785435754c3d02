/*
 * Turns queued texts into speech on a worker thread. speak() only queues; workerLoop() takes the
 * oldest text, and speakOne() sets up the engine if needed, applies voice, rate and volume, opens
 * the device and runs the synthesis, whose callback passes samples to the sink or the device.
 * Settings are atomics read when an utterance starts, so a change reaches the next text, not the
 * current one. stop() empties the queue and bumps a generation number that the callback compares
 * on each block of samples.
 */
#include "platform/speech/EspeakSpeech.h"

#include <QLocale>

#include <alsa/asoundlib.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <pcaudiolib/audio.h>

#include <algorithm>
#include <chrono>
#include <cstring>

// Voices of these locales come first, so that a short voice list still holds them.
static const char *const kEspeakPreferredLocales[] = {
        "zh-CN", "en-US", "en-GB", "ru-RU", "it-IT", "fr-FR", "es-ES", "th-TH", "ja-JP", "de-DE",
        "pt-BR", "pt-PT", "ko-KR", "vi-VN", "tr-TR", "pl-PL", "ar-EG", "nl-NL", "zh-HK",
};

// After a failed open, the audio device is not tried again for this long (each
// try costs time and fills the console with the sound system's complaints).
static const qint64 kEspeakAudioRetryMs = 30000;

// Steady time, so that setting the system clock neither shortens nor stretches the retry pause.
static qint64 espeakSteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

// A computer without a sound device is an ordinary case: the engine reports it once through
// its status, and the sound system must not print its own complaints on every try.
static void espeakQuietAlsaHandler(const char *, int, const char *, int, const char *, ...) { }

static void espeakSilenceSoundSystem()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&espeakQuietAlsaHandler); });
}

// Bumped by stop(): an utterance started under an older generation is cut off.
static std::atomic<unsigned> g_espeakStopGeneration {0};
// Set by the worker when it takes a text and compared in onSamples(), which synchronous output
// runs on that same thread.
static thread_local unsigned t_espeakUtteranceGeneration = 0;

EspeakSpeech::EspeakSpeech() = default;

EspeakSpeech::~EspeakSpeech()
{
    // The engine lives until the process ends; nothing to tear down in practice.
    if (m_worker.joinable())
        m_worker.detach();
}

QString EspeakSpeech::localeForLanguage(const QString &language)
{
    const QString lang = language.trimmed().toLower();
    if (lang == QLatin1String("cmn") || lang == QLatin1String("zh") ||
        lang == QLatin1String("zh-cmn") || lang.startsWith(QLatin1String("cmn-")))
        return QStringLiteral("zh-CN");
    if (lang == QLatin1String("yue") || lang == QLatin1String("zh-yue"))
        return QStringLiteral("zh-HK");
    const QStringList parts = lang.split(QLatin1Char('-'));
    QString name = parts.value(0);
    // Only a two-letter second part counts as a country: "en-gb-scotland" gives "en-GB", while
    // "es-419" is looked up as plain "es" and gets Qt's default country.
    if (parts.size() > 1 && parts.at(1).size() == 2)
        name += QLatin1Char('_') + parts.at(1).toUpper();
    const QLocale locale(name);
    // Qt falls back to the C locale for a language it does not know; the lower-case code is then
    // returned as it is.
    if (locale.language() == QLocale::C)
        return lang;
    return locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

int EspeakSpeech::synthCallback(short *wav, int count, void *events)
{
    auto *ev = static_cast<espeak_EVENT *>(events);
    auto *self = ev ? static_cast<EspeakSpeech *>(ev->user_data) : nullptr;
    return self ? self->onSamples(wav, count) : 0;
}

int EspeakSpeech::onSamples(short *wav, int count)
{
    if (g_espeakStopGeneration.load() != t_espeakUtteranceGeneration)
        return 1; // stopped: abort the synthesis
    if (!wav || count <= 0)
        return 0;
    {
        // The mutex stays locked while the sink runs, so a sink must not call setSampleSink()
        // itself: that would deadlock.
        std::lock_guard<std::mutex> lock(m_sinkMutex);
        if (m_sink) {
            m_sink(wav, count);
            return 0;
        }
    }
    if (m_audio)
        audio_object_write(m_audio, wav, size_t(count) * sizeof(short));
    return 0;
}

// The caller holds m_engineMutex. A failed start leaves m_engineReady false, so the next call
// tries again; an empty voice list counts as ready and is not read again.
bool EspeakSpeech::initEngineLocked()
{
    if (m_engineReady)
        return true;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS st = espeak_ng_Initialize(&context);
    if (context)
        espeak_ng_ClearErrorContext(&context);
    // Synchronous mode makes espeak-ng call back from inside the synthesis call, on the calling
    // thread; the thread-local generation check relies on that.
    if (st == ENS_OK)
        st = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 100, nullptr);
    if (st != ENS_OK) {
        m_engineStatus = StatusVoiceObjectFailed;
        return false;
    }
    m_sampleRate = espeak_ng_GetSampleRate();
    espeak_SetSynthCallback(reinterpret_cast<t_espeak_callback *>(&EspeakSpeech::synthCallback));

    std::vector<Voice> voices;
    const espeak_VOICE **list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i) {
        const espeak_VOICE *v = list[i];
        const char *languages = v->languages;
        // Each entry in languages starts with a priority byte, hence the + 1 before the code.
        const QString language =
                languages && languages[0] ? QString::fromUtf8(languages + 1) : QString();
        const QString locale = localeForLanguage(language);
        Voice voice;
        voice.display = (locale + QLatin1Char(' ') + QString::fromUtf8(v->name ? v->name : ""))
                                .trimmed()
                                .toStdString();
        voice.identifier = v->identifier ? v->identifier : "";
        voices.push_back(voice);
    }
    auto rank = [](const Voice &v) {
        for (size_t i = 0; i < sizeof(kEspeakPreferredLocales) / sizeof(kEspeakPreferredLocales[0]);
             ++i) {
            // The trailing space makes the whole locale match. The position is the rank: "zh-CN"
            // gives 0, "en-US" 1, an unlisted locale 1000.
            const std::string prefix = std::string(kEspeakPreferredLocales[i]) + ' ';
            if (v.display.compare(0, prefix.size(), prefix) == 0)
                return int(i);
        }
        return 1000;
    };
    // The stable sort keeps the engine's order within a locale. The resulting positions are the
    // indexes selectVoice() takes, so changing the order changes which voice a stored index means.
    std::stable_sort(voices.begin(), voices.end(),
                     [&](const Voice &a, const Voice &b) { return rank(a) < rank(b); });
    {
        std::lock_guard<std::mutex> lock(m_voicesMutex);
        m_voices = voices;
    }
    m_voiceCount = int(voices.size());
    m_engineStatus = voices.empty() ? StatusReadVoicesFailed : StatusOk;
    m_appliedVoice = -1;
    m_engineReady = true;
    return true;
}

int EspeakSpeech::init()
{
    if (!m_engineReady) { // later calls never wait for an utterance
        std::lock_guard<std::mutex> lock(m_engineMutex);
        if (!initEngineLocked())
            return m_engineStatus;
    }
    const bool haveSink = m_hasSink.load();
    if (!haveSink)
        espeakSilenceSoundSystem();
    // Look for an audio device at the first set-up and whenever none was found.
    if (!haveSink && (!m_audioProbed || m_audioStatus.load() != StatusOk)) {
        m_audioProbed = true;
        // The device is opened only to learn whether one works, then closed again; speakOne()
        // opens its own for each utterance.
        audio_object *probe = create_audio_device_object(nullptr, "client", "Spoken prompts");
        const bool ok = probe &&
                audio_object_open(probe, AUDIO_OBJECT_FORMAT_S16LE, uint32_t(m_sampleRate), 1) == 0;
        if (probe) {
            if (ok)
                audio_object_close(probe);
            audio_object_destroy(probe);
        }
        m_audioStatus = ok ? StatusOk : StatusNoAudioDevice;
        m_audioFailedAtMs = ok ? 0 : espeakSteadyMs();
    }
    {
        // speak() may start the worker too; checking under the queue mutex keeps it to one thread.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_worker.joinable())
            m_worker = std::thread([this] { workerLoop(); });
    }
    return getStatus();
}

// Engine errors come first, then a bad voice index, then the device. The index is checked only
// once the engine is ready, because the voice count is 0 until then.
int EspeakSpeech::getStatus()
{
    if (m_engineStatus != StatusOk)
        return m_engineStatus;
    if (m_engineReady && (m_voiceIndex < 0 || m_voiceIndex >= m_voiceCount))
        return StatusVoiceNotInstalled;
    return m_hasSink.load() ? StatusOk : m_audioStatus.load();
}

int EspeakSpeech::getVoiceList(std::string *voices, int capacity)
{
    if (!voices || capacity <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(m_voicesMutex);
    const int n = std::min<int>(capacity, int(m_voices.size()));
    for (int i = 0; i < n; ++i)
        voices[i] = m_voices[size_t(i)].display;
    return n;
}

// The index is stored unchecked. One out of range shows up in the returned status, and speakOne()
// drops texts until a valid one is chosen.
int EspeakSpeech::selectVoice(int index)
{
    m_voiceIndex = index;
    return getStatus();
}

int EspeakSpeech::setRate(int wordsPerMinute)
{
    m_rate = std::clamp(wordsPerMinute, 80, 450);
    return 0;
}

int EspeakSpeech::setVolume(int percent)
{
    m_volume = std::clamp(percent, 0, 100);
    return 0;
}

int EspeakSpeech::speak(std::string text)
{
    if (text.empty())
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // With 100 texts waiting, the next one pushes out the oldest, which still counts as
        // finished so that the count covers dropped texts.
        if (m_queue.size() >= kMaxQueued) { // a caller faster than speech loses its oldest text
            m_queue.pop_front();
            ++m_finished;
        }
        m_queue.push_back(std::move(text));
        if (!m_worker.joinable())
            m_worker = std::thread([this] { workerLoop(); });
    }
    m_queueWake.notify_one();
    return 0;
}

int EspeakSpeech::stop()
{
    {
        // Clearing and bumping share the mutex under which the worker takes a text and its
        // generation. A text is therefore either still queued and cleared, or already taken with
        // the old generation and cut off.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_finished += int(m_queue.size());
        m_queue.clear();
        ++g_espeakStopGeneration;
    }
    return 0;
}

int EspeakSpeech::queuedCount()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return int(m_queue.size());
}

void EspeakSpeech::setSampleSink(SampleSink sink)
{
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    // The flag is set before the move, which may leave sink empty.
    m_hasSink = bool(sink);
    m_sink = std::move(sink);
}

void EspeakSpeech::workerLoop()
{
    for (;;) {
        std::string text;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_queueWake.wait(lock, [this] { return !m_queue.empty(); });
            text = std::move(m_queue.front());
            m_queue.pop_front();
            t_espeakUtteranceGeneration = g_espeakStopGeneration.load();
        }
        // Queued texts are in the system's 8-bit encoding; the synthesis call expects UTF-8.
        speakOne(QString::fromLocal8Bit(text.data(), int(text.size())).toStdString());
        ++m_finished;
    }
}

// Holds m_engineMutex for the whole utterance. Each early return drops the text, and workerLoop()
// still counts it as finished.
void EspeakSpeech::speakOne(const std::string &utf8)
{
    std::lock_guard<std::mutex> lock(m_engineMutex);
    if (!initEngineLocked() || m_engineStatus != StatusOk)
        return;
    const int index = m_voiceIndex.load();
    if (index < 0 || index >= m_voiceCount)
        return;
    if (m_appliedVoice != index) {
        std::string identifier;
        {
            std::lock_guard<std::mutex> voicesLock(m_voicesMutex);
            identifier = m_voices[size_t(index)].identifier;
        }
        // On failure m_appliedVoice keeps its old value, so the next text tries this voice again.
        if (espeak_ng_SetVoiceByName(identifier.c_str()) != ENS_OK)
            return;
        m_appliedVoice = index;
    }
    espeak_SetParameter(espeakRATE, m_rate.load(), 0);
    espeak_SetParameter(espeakVOLUME, m_volume.load(), 0);

    const bool haveSink = m_hasSink.load();
    // After a failure at 100000 ms, a text at 120000 is dropped without touching the device; one
    // at 130000 tries again, as the difference is no longer below 30000.
    if (!haveSink && m_audioStatus == StatusNoAudioDevice && m_audioFailedAtMs != 0 &&
        espeakSteadyMs() - m_audioFailedAtMs < kEspeakAudioRetryMs)
        return; // no device a moment ago: the text is dropped
    if (!haveSink) {
        espeakSilenceSoundSystem();
        m_audio = create_audio_device_object(nullptr, "client", "Spoken prompts");
        if (!m_audio ||
            audio_object_open(m_audio, AUDIO_OBJECT_FORMAT_S16LE, uint32_t(m_sampleRate), 1) != 0) {
            if (m_audio)
                audio_object_destroy(m_audio);
            m_audio = nullptr;
            m_audioStatus = StatusNoAudioDevice; // the text is dropped
            m_audioFailedAtMs = espeakSteadyMs();
            return;
        }
        m_audioStatus = StatusOk;
    }
    // The size includes the terminating zero. The last argument comes back as user_data in the
    // events, which is how synthCallback() finds this object.
    espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, this);
    espeak_ng_Synchronize();
    if (m_audio) {
        // A stopped utterance discards what the device still buffers; a finished one waits until
        // it has been played, since closing at once could cut off its end.
        if (g_espeakStopGeneration.load() != t_espeakUtteranceGeneration)
            audio_object_flush(m_audio);
        else
            audio_object_drain(m_audio);
        audio_object_close(m_audio);
        audio_object_destroy(m_audio);
        m_audio = nullptr;
    }
}
