#include "platform/utility/System.h"

#include <QFile>
#include <QList>
#include <QThread>

static QByteArray systemReadProcFile(const char *path)
{
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll(); // proc files report size 0: read until the end
}

System *System::getInstance()
{
    static System *s_instance = new System; // lives until the process ends
    return s_instance;
}

int System::init()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_users;
    quint64 busy = 0, total = 0;
    if (!m_haveSample && parseCpuTimes(systemReadProcFile("/proc/stat"), busy, total)) {
        m_lastBusy = busy;
        m_lastTotal = total;
        m_haveSample = true;
    }
    return 0;
}

void System::unInit()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_users > 0 && --m_users == 0) {
        m_haveSample = false;
        m_haveLoad = false;
    }
}

bool System::parseCpuTimes(const QByteArray &procStat, quint64 &busy, quint64 &total)
{
    const QList<QByteArray> lines = procStat.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.isEmpty() || f.first() != "cpu")
            continue;
        if (f.size() < 5)
            return false;
        // user nice system idle iowait irq softirq steal (guest times are inside user/nice)
        quint64 values[8] = {};
        for (int i = 1; i < f.size() && i <= 8; ++i) {
            bool ok = false;
            values[i - 1] = f.at(i).toULongLong(&ok);
            if (!ok)
                return false;
        }
        const quint64 idle = values[3] + values[4];
        total = 0;
        for (quint64 v : values)
            total += v;
        busy = total - idle;
        return true;
    }
    return false;
}

bool System::parseMemInfo(const QByteArray &memInfo, quint64 &totalKb, quint64 &availableKb)
{
    bool haveTotal = false, haveAvailable = false;
    quint64 freeKb = 0, buffersKb = 0, cachedKb = 0;
    const QList<QByteArray> lines = memInfo.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 2)
            continue;
        bool ok = false;
        const quint64 v = f.at(1).toULongLong(&ok);
        if (!ok)
            continue;
        if (f.first() == "MemTotal:") {
            totalKb = v;
            haveTotal = true;
        } else if (f.first() == "MemAvailable:") {
            availableKb = v;
            haveAvailable = true;
        } else if (f.first() == "MemFree:") {
            freeKb = v;
        } else if (f.first() == "Buffers:") {
            buffersKb = v;
        } else if (f.first() == "Cached:") {
            cachedKb = v;
        }
    }
    if (!haveTotal)
        return false;
    if (!haveAvailable) // old kernels
        availableKb = freeKb + buffersKb + cachedKb;
    availableKb = qMin(availableKb, totalKb);
    return true;
}

unsigned System::cpuPercent(quint64 busy0, quint64 total0, quint64 busy1, quint64 total1)
{
    if (total1 <= total0 || busy1 < busy0)
        return 0;
    const quint64 dTotal = total1 - total0;
    const quint64 dBusy = qMin(busy1 - busy0, dTotal);
    return unsigned((dBusy * 100 + dTotal / 2) / dTotal);
}

bool System::spansEnough(quint64 total0, quint64 total1, unsigned cpuCount)
{
    // /proc/stat counts in ticks of 10 ms per CPU: two reads only a moment apart differ by
    // a tick or none, and their quotient is 0 or 100 % whatever the load. A tenth of a
    // second on every CPU gives a figure to the percent.
    return total1 > total0 && total1 - total0 >= quint64(10) * qMax(1u, cpuCount);
}

bool System::sampleCpu(unsigned &load, unsigned cpuCount)
{
    quint64 busy = 0, total = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_haveSample) {
        lock.unlock();
        quint64 busy0 = 0, total0 = 0;
        if (!parseCpuTimes(systemReadProcFile("/proc/stat"), busy0, total0))
            return false;
        lock.lock();
        m_lastBusy = busy0;
        m_lastTotal = total0;
        m_haveSample = true;
        m_haveLoad = false;
    }
    if (!parseCpuTimes(systemReadProcFile("/proc/stat"), busy, total))
        return false;
    if (!m_haveLoad && !spansEnough(m_lastTotal, total, cpuCount)) {
        // No figure yet (the first read after init, or right after it): one measured over
        // a short moment rather than a tick.
        lock.unlock();
        QThread::msleep(kFirstSampleMs);
        lock.lock();
        if (!parseCpuTimes(systemReadProcFile("/proc/stat"), busy, total))
            return false;
    }
    // A read soon after the last one (another reader's) keeps the last figure; the next
    // read measures over the whole time since.
    if (!m_haveLoad || spansEnough(m_lastTotal, total, cpuCount)) {
        m_lastLoad = cpuPercent(m_lastBusy, m_lastTotal, busy, total);
        m_lastBusy = busy;
        m_lastTotal = total;
        m_haveLoad = true;
    }
    load = m_lastLoad;
    return true;
}

bool System::getSystemCpuInfo(unsigned &cpuLoad, unsigned &cpuCount, int serviceType)
{
    if (serviceType != 0)
        return false;
    cpuCount = unsigned(qMax(1, QThread::idealThreadCount()));
    return getInstance()->sampleCpu(cpuLoad, cpuCount);
}

bool System::getSystemMemoryInfo(unsigned &total, unsigned &inUse, unsigned &available,
                                 int serviceType)
{
    if (serviceType != 0)
        return false;
    quint64 totalKb = 0, availableKb = 0;
    if (!parseMemInfo(systemReadProcFile("/proc/meminfo"), totalKb, availableKb))
        return false;
    total = unsigned(totalKb / 1024);
    available = unsigned(availableKb / 1024);
    inUse = total - qMin(total, available);
    return true;
}
