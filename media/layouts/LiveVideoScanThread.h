#pragma once

#include <QMap>
#include <QMutex>
#include <QPair>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <atomic>
#include <functional>

// The channel tour of one grid: while touring is on, every dwell each window of the map shows
// its next channel (a window of one channel is sent again every switch). Runs for the grid's
// lifetime, idle while touring is off. Every operation but run is called on the GUI thread;
// the switches reach the grid only through the queued sendSelectedLayout signal. A map or
// position changed while a switch is built drops that switch.
class LiveVideoScanThread : public QThread
{
    Q_OBJECT
public:
    /// Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;
    /// Waits up to the given milliseconds; a test's may just move its clock on.
    using Sleeper = std::function<void(int)>;

    static constexpr int IdleSleepMs = 2000;
    static constexpr int DwellSleepMs = 500;

    explicit LiveVideoScanThread(QObject *parent = nullptr);
    ~LiveVideoScanThread() override;

    void setClock(Clock clock);
    void setSleeper(Sleeper sleeper);

    void reset();
    void setScanInfo(const int &dwellSeconds, const QMap<int, QVector<int>> &map);
    void setChannelMap(const QMap<int, QVector<int>> &map);
    void setScanning(const bool &on);
    bool isScanning();
    void restartClock();
    /// 0: the coming switch shows the current channels again; -1: the previous ones.
    void moveIndex(const int &step);
    QMap<int, QVector<int>> channelMap();
    qint64 index();
    /// Ends the loop at once (a sleep in progress wakes) and waits for it.
    void stop();

    /// One pass of the loop; false ends the thread.
    bool runOnce();

signals:
    void sendSelectedLayout(QVector<QPair<int, int>> layout, bool clearScan);

protected:
    void run() override;
    /// Called between building a switch and sending it.
    virtual void switchBuilt() { }

private:
    void sleepFor(int ms);

    std::atomic<bool> m_bRunning {true};
    std::atomic<bool> m_bFirst {true};
    std::atomic<qint64> m_nClockStart {0};
    Clock m_clock;
    Sleeper m_sleeper;
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_bActive = false;
    int m_nDwell = 0;
    qint64 m_nIndex = 1;
    QMap<int, QVector<int>> m_mapChannels;
};
