/*
 * Queues texts and passes them to the speech engine one per timer tick. Callers append with
 * addSpeech; each tick runs speechSay, which renews the voice when that is due, takes the oldest
 * text, reports a changed engine status and hands the text over in the locale's encoding. The
 * queue is changed under the mutex, and the engine is called outside it. The engine is fetched
 * from the provider at each use and may be null.
 */
#include "widgets/helpers/SpeechHelper.h"

#include "app/i18n/AppTranslationHelper.h"
#include "platform/speech/IParlexSpeech.h"
#include "platform/speech/SpeechFactory.h"

#include <QDebug>
#include <QLocale>
#include <QMutexLocker>
#include <QTextCodec>
#include <QTimer>

#include <string>
#include <vector>

SpeechHelper *SpeechHelper::instance()
{
    // The first call builds the instance. Its timer belongs to the thread of that call, which has
    // to run an event loop for the ticks to come.
    static SpeechHelper *const helper = new SpeechHelper(
            [] { return SpeechFactory::create(); }, [] { return QDateTime::currentDateTime(); });
    return helper;
}

SpeechHelper::SpeechHelper(EngineProvider engine, Clock clock, int languageId)
    : QObject(nullptr)
    , m_fnEngine(std::move(engine))
    , m_fnClock(std::move(clock))
    , m_nLanguageId(languageId)
{
    selectVoice();
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &SpeechHelper::timeout);
    m_pTimer->start(1000);
    const QDateTime now = m_fnClock();
    m_nextVoiceRefresh = now.addSecs(VoiceRefreshSeconds);
}

SpeechHelper::~SpeechHelper() = default;

int SpeechHelper::currentLanguageId() const
{
    // A negative id means the interface language at the time of the call, so a change of language
    // reaches the voice at the next refresh.
    return m_nLanguageId >= 0 ? m_nLanguageId
                              : AppTranslationHelper::instance()->currentLanguageId();
}

void SpeechHelper::addSpeech(const QString &text)
{
    // The speech thread takes from the queue under the same lock.
    QMutexLocker locker(&m_mutex);
    while (m_listQueue.size() >= m_nMaxLength)
        m_listQueue.removeFirst();
    m_listQueue.append(text);
    qDebug() << "SpeechHelper::addSpeech size" << m_listQueue.size() << text;
}

void SpeechHelper::clearSpeech()
{
    if (IParlexSpeech *engine = m_fnEngine())
        engine->stop();
    QMutexLocker locker(&m_mutex);
    m_listQueue.clear();
}

int SpeechHelper::voiceIndexFor(const QStringList &voiceNames, int languageId)
{
    // No language chosen (or an unknown id): no voice is preferred.
    if (languageId <= QLocale::C || languageId > QLocale::LastLanguage)
        return 0;
    const QString locale = AppTranslationHelper::localeOf(languageId).name();
    QString dashed = locale;
    dashed.replace(QLatin1Char('_'), QLatin1Char('-'));
    for (int i = 0; i < voiceNames.size(); ++i) {
        const QString &name = voiceNames.at(i);
        if (name.contains(locale, Qt::CaseInsensitive) ||
            name.contains(dashed, Qt::CaseInsensitive))
            return i;
    }
    return 0;
}

void SpeechHelper::selectVoice()
{
    IParlexSpeech *engine = m_fnEngine();
    if (!engine)
        return;
    engine->init();
    // Slots the engine leaves unfilled become empty names, which match no locale; they are kept so
    // that a position in names is the same as in voices.
    std::vector<std::string> voices(50);
    engine->getVoiceList(voices.data(), int(voices.size()));
    QStringList names;
    for (const std::string &voice : voices)
        names.append(QString::fromUtf8(voice.c_str()));
    engine->selectVoice(voiceIndexFor(names, currentLanguageId()));
}

void SpeechHelper::timeout()
{
    speechSay();
}

void SpeechHelper::speechSay()
{
    if (m_listQueue.isEmpty())
        return;
    const QDateTime now = m_fnClock();
    // Reached only with a text waiting: if the voice was chosen at 0 s and the next text comes at
    // 900 s, the refresh happens at 900 s and is next due at 1500 s.
    if (now.toSecsSinceEpoch() >= m_nextVoiceRefresh.toSecsSinceEpoch()) {
        if (IParlexSpeech *engine = m_fnEngine())
            engine->stop();
        selectVoice();
        m_nextVoiceRefresh = now.addSecs(VoiceRefreshSeconds);
    }
    QString text;
    {
        // clearSpeech may have emptied the queue since the check above, and takeFirst needs a
        // non-empty list.
        QMutexLocker locker(&m_mutex);
        if (m_listQueue.isEmpty())
            return;
        text = m_listQueue.takeFirst();
    }
    qDebug() << "SpeechHelper::speechSay" << text;
    IParlexSpeech *engine = m_fnEngine();
    if (!engine)
        return;
    // Trouble of the engine (no sound device above all) lasts: it is told once, not with
    // every prompt.
    const int status = engine->getStatus();
    // Only a change counts: statuses 0, 5, 5, 0, 5 emit the signal at the second and the last. A
    // change from one non-zero status to another is reported too.
    if (status != m_nReportedStatus) {
        m_nReportedStatus = status;
        if (status != 0) {
            qWarning() << "SpeechHelper::speechSay speech engine status" << status
                       << "- prompts cannot be heard";
            emit sendSpeechError(status);
        } else {
            qInfo() << "SpeechHelper::speechSay speech engine available again";
        }
    }
    QTextCodec *codec = QTextCodec::codecForLocale();
    const QByteArray local = codec ? codec->fromUnicode(text) : text.toLocal8Bit();
    engine->speak(std::string(local.constData(), size_t(local.size())));
}

#include "moc_SpeechHelper.cpp"
