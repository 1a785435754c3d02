#pragma once

#include "media/player/KtPlayer.h"

#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QWidget>

#include <atomic>

class PlayerCommand;
class WorkThread;
struct FisheyeCtrlParam;
struct ShareCtrlParam;
struct FoureyeCtrlParam;

// One player of the pool: a player-library wrapper and, while it plays a stream, one play job.
// Executes the player commands by number. Created and deleted only by the player manager.
class Player : public QObject
{
    Q_OBJECT
public:
    explicit Player(QObject *parent = nullptr);
    ~Player() override;

    int executeCommand(const PlayerCommand &command);
    int executeShareCommand(const ShareCtrlParam &param);
    int executeFoureyeCommand(const FoureyeCtrlParam &param);
    int executeFisheyeCommand(FisheyeCtrlParam &param);

    int playVideo(const PlayerCommand &command);
    /// Stops the play job and (with closeStream) the stream in the library. The job is always
    /// stopped and the port always closed, even when the library refuses the stop; the first
    /// library error is returned.
    int stopVideo(const bool &closeStream);
    int setDecodeMode(const int &mode);
    /// Low 32 bits of the window handle (the registry skips players where it is not above 0).
    int getWindowHandle() const;
    qint64 windowHandle() const { return m_hHandle; }
    void setWindowHandle(qint64 handle);

    int getWindowId() const { return m_nWindowId; }
    void setWindowId(int id) { m_nWindowId = id; }
    int getGridLocateTime() const { return m_nGridLocateTime; }
    /// The server has answered the last grid locate (frames after it are the located picture).
    bool isGridLocateAnswered() const { return m_bGridLocateAnswered; }
    /// A grid locate without a play job (nothing can answer it).
    static constexpr int kNoJobToLocate = -1;
    /// A grid locate while the job's source is not open yet (or already stopped).
    static constexpr int kSourceNotOpen = 4;
    int getSliceBegin() const { return m_nSliceBegin; }
    int getSliceEnd() const { return m_nSliceEnd; }
    void setSlice(int begin, int end);
    void clearGridTimes();
    QObject *getWindow() const { return m_pWindow.data(); }

    bool hasJob();
    /// True when there is no job or the job has stopped.
    bool isJobStopped();
    KtPlayer &wrapper() { return m_objKtPlayer; }

    /// Speed factor of a speed index; the sign gives the direction.
    static float speedFactor(int index);

signals:
    void sendVideoFrame(const ST_AVFrameData &frame);

public slots:
    void workThreadfinished(void *job);
    void slot_interrupt();

private:
    int continuePlay();
    template<typename Fn>
    int withJob(Fn fn);

    int m_nWindowId = 0;
    qint64 m_hHandle = 0;
    // Read by the grid's frame dispatch on the stream's thread.
    std::atomic<int> m_nGridLocateTime {0};
    std::atomic<bool> m_bGridLocateAnswered {false};
    std::atomic<int> m_nSliceBegin {0};
    std::atomic<int> m_nSliceEnd {0};
    KtPlayer m_objKtPlayer;
    WorkThread *m_pWorkThread = nullptr;
    QRecursiveMutex m_mutex;
    QPointer<QWidget> m_pWindow;
    bool m_bGridFeed = false;
    bool m_bStreamOpen = false; ///< a port of the library is open
    std::atomic<int> m_nRunningJobs {0};
};
