#pragma once

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>

class IParlexSpeech;
class QTimer;

// The one queue of texts the client speaks aloud. Pages add translated texts with
// addSpeech(); a 1000 ms timer hands the oldest waiting text to the speech engine,
// one per tick. At most 10 texts wait (a full queue drops its oldest). The voice of
// the interface language is chosen at construction and again every 600 s (at the
// first tick with a text). A non-zero engine status (say, no audio device) is logged and
// reported with sendSpeechError once, when it first appears; it is reported again only after
// the engine was fine in between. The text is handed to the engine all the same.
class SpeechHelper : public QObject
{
    Q_OBJECT
public:
    using EngineProvider = std::function<IParlexSpeech *()>;
    using Clock = std::function<QDateTime()>;

    static const int MaxQueueLength = 10;
    static const int VoiceRefreshSeconds = 600;

    static SpeechHelper *instance();

    // A queue on its own engine and clock (the single instance uses SpeechFactory::create
    // and the system clock); for tests.
    SpeechHelper(EngineProvider engine, Clock clock, int languageId = -1);
    ~SpeechHelper() override;

    void addSpeech(const QString &text);
    void clearSpeech();
    void selectVoice();
    void speechSay();
    QStringList pendingTexts() const { return m_listQueue; }
    QTimer *timer() const { return m_pTimer; }

    // Index of the first voice name containing the locale name of the language
    // ("zh_CN" or "zh-CN"), case-insensitively; 0 when none does.
    static int voiceIndexFor(const QStringList &voiceNames, int languageId);

public slots:
    void timeout();

signals:
    void sendSpeechError(int status);

private:
    int currentLanguageId() const;

    EngineProvider m_fnEngine;
    Clock m_fnClock;
    int m_nLanguageId = -1;
    QList<QString> m_listQueue;
    int m_nMaxLength = MaxQueueLength;
    QTimer *m_pTimer = nullptr;
    QMutex m_mutex;
    QDateTime m_nextVoiceRefresh;
    // The engine status last reported (0: none, or the engine recovered since).
    int m_nReportedStatus = 0;
};
