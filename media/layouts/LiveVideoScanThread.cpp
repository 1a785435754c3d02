/*
 * Rotates channels through video windows on a background thread. run() repeats runOnce(), which
 * copies the plan under the mutex, sleeps while the tour is off or the dwell lasts, and otherwise
 * emits one channel for each window that has any. Other threads change the plan and index under
 * the same mutex, so each step checks before sending that its copy still holds.
 */
#include "media/layouts/LiveVideoScanThread.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMetaType>

namespace {

qint64 steadyMs()
{
    static QElapsedTimer timer;
    static const bool started = (timer.start(), true);
    Q_UNUSED(started)
    return timer.elapsed();
}

} // namespace

LiveVideoScanThread::LiveVideoScanThread(QObject *parent)
    : QThread(parent)
    , m_clock(steadyMs)
{
    // Needed for queued delivery: the signal leaves the scan thread, and Qt must know the type to
    // copy the pairs to the receiver's thread.
    qRegisterMetaType<QVector<QPair<int, int>>>("QVector<QPair<int,int>>");
    m_nClockStart = m_clock();
}

LiveVideoScanThread::~LiveVideoScanThread()
{
    // Destroying a QThread that still runs aborts the program, so the loop has to end first.
    stop();
}

void LiveVideoScanThread::setClock(Clock clock)
{
    m_clock = std::move(clock);
    // Times from two clocks cannot be compared, so the start is read again from the new one.
    m_nClockStart = m_clock();
}

void LiveVideoScanThread::setSleeper(Sleeper sleeper)
{
    m_sleeper = std::move(sleeper);
}

void LiveVideoScanThread::stop()
{
    if (isRunning() && m_bRunning) {
        m_bRunning = false;
        {
            // m_bRunning is cleared before this lock. sleepFor() checks it under the same lock, so
            // it either skips its wait or is already waiting when wakeAll() comes.
            QMutexLocker lock(&m_mutex);
            m_bActive = false;
            m_wake.wakeAll();
        }
        wait();
        quit();
    }
}

void LiveVideoScanThread::reset()
{
    // Makes the next active step switch at once instead of waiting for the dwell.
    m_bFirst = true;
    QMutexLocker lock(&m_mutex);
    m_bActive = false;
    m_nDwell = 0;
    m_nIndex = 1;
    m_mapChannels.clear();
}

void LiveVideoScanThread::setScanInfo(const int &dwellSeconds, const QMap<int, QVector<int>> &map)
{
    QMutexLocker lock(&m_mutex);
    m_nDwell = dwellSeconds;
    m_mapChannels = map;
}

void LiveVideoScanThread::setChannelMap(const QMap<int, QVector<int>> &map)
{
    QMutexLocker lock(&m_mutex);
    m_mapChannels = map;
}

void LiveVideoScanThread::setScanning(const bool &on)
{
    {
        QMutexLocker lock(&m_mutex);
        m_bActive = on;
        // A tour that starts shows its first channels at once, not after the idle wait.
        if (on)
            m_wake.wakeAll();
    }
    if (on)
        restartClock();
}

bool LiveVideoScanThread::isScanning()
{
    QMutexLocker lock(&m_mutex);
    return m_bActive;
}

void LiveVideoScanThread::restartClock()
{
    m_nClockStart = m_clock();
}

void LiveVideoScanThread::moveIndex(const int &step)
{
    QMutexLocker lock(&m_mutex);
    // The index already points one past the position on show, hence the extra -1. With position 3
    // shown the index is 4: step -1 gives 2, step 0 gives 3, and a positive step leaves 4, the
    // next one. It never falls below 1.
    if (step <= 0)
        m_nIndex = qMax<qint64>(1, m_nIndex + step - 1);
    qDebug() << "----------------m_nIndex = " << m_nIndex;
}

QMap<int, QVector<int>> LiveVideoScanThread::channelMap()
{
    QMutexLocker lock(&m_mutex);
    return m_mapChannels;
}

qint64 LiveVideoScanThread::index()
{
    QMutexLocker lock(&m_mutex);
    return m_nIndex;
}

void LiveVideoScanThread::sleepFor(int ms)
{
    if (m_sleeper) {
        // A replaced sleeper is not woken by wakeAll(), so stop() has to wait until it returns.
        m_sleeper(ms);
        return;
    }
    QMutexLocker lock(&m_mutex);
    if (m_bRunning)
        m_wake.wait(&m_mutex, ulong(ms));
}

void LiveVideoScanThread::run()
{
    while (m_bRunning) {
        if (!runOnce()) {
            qDebug() << "LiveVideoScanThread forced quited!";
            break;
        }
    }
    m_bRunning = false;
    QMutexLocker lock(&m_mutex);
    m_bActive = false;
}

bool LiveVideoScanThread::runOnce()
{
    QMap<int, QVector<int>> map;
    int dwell = 0;
    qint64 position = 1;
    bool active = false;
    {
        QMutexLocker lock(&m_mutex);
        map = m_mapChannels;
        dwell = m_nDwell;
        position = m_nIndex;
        active = m_bActive;
    }
    if (!active) {
        sleepFor(IdleSleepMs);
        return true;
    }
    if (m_bFirst) {
        // Whole seconds count: with a dwell of 5, 4999 ms still waits and 5000 ms switches.
        m_bFirst = false;
    } else if ((m_clock() - m_nClockStart) / 1000 < dwell) {
        sleepFor(DwellSleepMs);
        return true;
    }
    QVector<QPair<int, int>> pairs;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QVector<int> &channels = it.value();
        const int n = channels.size();
        if (n == 0)
            continue;
        int channel = channels.first();
        if (n > 1) {
            // Positions start at 1 and wrap for each window by its own channel count. With three
            // channels, position 3 gives remainder 0, taken as 3, the last channel; position 4
            // gives 1, the first again.
            qint64 r = qint64(quint64(position) % quint64(n));
            if (r == 0)
                r = n;
            if (r - 1 < 0 || r > n) {
                qDebug() << "--------------LiveVideoScanThread::run, index is out of range!";
                return false;
            }
            channel = channels.at(int(r - 1));
        }
        qInfo() << "------sendSelectedLayout scan, channelID = " << channel
                << ", winID = " << it.key();
        pairs.append(qMakePair(channel, it.key()));
    }
    switchBuilt();
    bool send = false;
    {
        QMutexLocker lock(&m_mutex);
        // A different index means it was moved or reset while the pairs were built, so they are
        // dropped and the new index is kept. A stopped tour or changed map also prevents sending.
        if (m_nIndex == position) {
            ++m_nIndex;
            send = m_bActive && m_mapChannels == map;
        }
    }
    // Emitted outside the lock, so a directly connected receiver can call the setters without
    // blocking on it.
    if (send)
        emit sendSelectedLayout(pairs, false);
    restartClock();
    return true;
}

#include "moc_LiveVideoScanThread.cpp"
