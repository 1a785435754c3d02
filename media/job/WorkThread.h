#pragma once
// A play job: carries one stream of one video window from open to close on the shared pool of
// at most 128 threads. It listens to its stream source, feeds video to the player library,
// keeps statistics, records local MP4 files and downloads, and reports to the window with
// posted events (play state 1001, play time 1002, download progress 1005 and failure 1006).

#include "media/source/AVStreamListener.h"

#include "platform/playerapi/RivoPlayerSDK.h"

#include <Poco/Mutex.h>

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRunnable>
#include <QString>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class KtPlayer;
class MP4Recorder;
class ParseFile;
class QEvent;
class QThreadPool;

class WorkThread : public QObject, public QRunnable, public AVStreamListener
{
    Q_OBJECT
public:
    /// Play states posted with event 1001.
    enum State {
        StateOpening = 2,
        StateOpenFailed = 3,
        StateFirstFrame = 5,
        StateStatistics = 6,
        StateStreamError = 7,
        StateEnded = 13
    };
    static constexpr int MaxPoolThreads = 128;
    static constexpr int ErrConnectionLost = -4011;
    static constexpr int ErrNoPoolThread = -10002;
    static constexpr int VideoLostSeconds = 30;
    static constexpr int StatisticsSeconds = 3;

    explicit WorkThread(QObject *parent = nullptr);
    ~WorkThread() override;

    void setGridFeed(bool gridFeed);
    void setFilePath(const QByteArray &path);
    void setPlayer(KtPlayer *player);
    void setWinId(qint64 winId);
    void setWidget(QPointer<QWidget> *window);
    bool openDataSource();
    /// Opens with a source made elsewhere (the job takes it); the path stays the job's own.
    bool openDataSource(std::unique_ptr<ParseFile> source);
    /// Starts the job on the pool; false when no pool thread was free (the job then ends at
    /// once: a failure state with -10002, statistics released, stopped, finished emitted).
    bool startThread();
    void stopThread();
    bool isStopped() override;
    bool waitStopped(int ms) override;
    void run() override;

    /// Seconds clock used for video-lost and statistics timing; the wall clock by default.
    void setClock(std::function<qint64()> clock);

    int locate(int seconds);
    int drag(int seconds);
    int locateGridPixmap(int seconds);
    int pause();
    int resume();
    int stepFrame(bool forward);
    int setSpeed(int index);
    int continuePlay(const QString &time);
    int startTalk(int encoderType);
    int stopTalk();
    bool startRecordMediaStream(const QString &folder, const QString &name, int sizeLimitMB);
    bool stopRecordMediaStream();
    bool isRecording();

    void handleAVFrame(const ST_AVFrameData *frame) override;
    void handleAVEvent(int code) override;
    void handleIdelEvent() override;

    int playType() const { return m_nPlayType; }
    ParseFile *dataSource();
    int streamId() const { return m_nStreamId; }

    struct PlayStatistics
    {
        int openJobs = 0;
        int liveMainJobs = 0;
        QMap<quint32, QByteArray> paths; ///< window id (low 32 bits) -> media path
    };
    static PlayStatistics getPlayStatistics();
    static QThreadPool *threadPool();

signals:
    void finished(void *job);
    void interrupt();
    void sendVideoFrame(const ST_AVFrameData &frame);

public slots:
    int playVideo();
    void slot_manageAVPlayerError(const int &code);
    void slot_sendFrameData(const ST_AVFrameData &frame);
    void slot_decodeTime(const qint64 &time);

private:
    // Records whether a control the stream took leaves it resting (paused, stepping) or going.
    int settleSource(int rc, bool resting);
    static void decodeCallBack(int32_t port, int32_t frameType, int32_t reserved,
                               const ST_DecodedFrameInfo *frame, void *user);
    static void audioCaptureCallBack(int32_t port, const ST_AVFrameData *frame, void *user);

    void postState(int state, int code, const int *statistics = nullptr);
    void postToWindow(QEvent *event, int state = -1);
    void releaseStatistics();
    void setStopped(bool stopped);
    void recordFrame(const ST_AVFrameData *frame);
    QString downloadKey() const;
    QString logName() const;
    qint64 now() const;

    Poco::Mutex m_stateMutex;
    Poco::Mutex m_sourceMutex;
    Poco::Mutex m_recorderMutex;
    bool m_bStopped = true;
    std::mutex m_stopWaitMutex; // wakes the source's play loop at once when the job stops
    std::condition_variable m_stopWake;
    bool m_bStatisticsReleased = true;

    QByteArray m_strFilePath;
    QString m_strLogName;
    qint64 m_nWinId = 0;
    KtPlayer *m_pobjLivePlayer = nullptr;
    std::unique_ptr<ParseFile> m_pParseFile;
    QPointer<QWidget> m_window; // the window the job was given (setWidget)
    int m_nPlayType = 0;
    int m_nStreamId = 0;
    bool m_bGridFeed = false;

    std::atomic<bool> m_bFirstFrame {true};
    std::atomic<int> m_nLastState {0};
    std::atomic<int> m_nPrevSequence {-1};
    std::atomic<qint64> m_nByteCount {0};
    std::atomic<qint64> m_nLastVideoTime {0};
    // Paused, stepping or showing one located picture: no pictures are due, so no loss is
    // reported however long the stream rests.
    std::atomic<bool> m_bSourceResting {false};
    qint64 m_nLastReportTime = 0;
    std::atomic<int> m_nWidth {0};
    std::atomic<int> m_nHeight {0};
    std::atomic<int> m_nFrameRate {0};
    std::atomic<int> m_nCodecType {0};

    std::unique_ptr<MP4Recorder> m_pMP4Recorder;

    QString m_strChannelUid;
    QString m_strStartTime;
    QString m_strEndTime;
    qint64 m_nStartSeconds = 0;
    qint64 m_nEndSeconds = 0;
    qint64 m_nProgressTime = -1;

    std::function<qint64()> m_clock;
};
