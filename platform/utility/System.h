// System: the computer's load figures, from /proc.
//
//   System::getInstance()->init();          start measuring (counted; unInit stops)
//   System::getSystemCpuInfo(load, cpus, 0) CPU load in percent since the previous
//                                           figure (or since init; over at least a
//                                           tenth of a second), and the CPU count
//   System::getSystemMemoryInfo(total, inUse, available, 0)
//                                           memory in MB; in use = total - available
// Only service type 0 (the whole computer) is measured; others return false.
// All calls are thread-safe.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <mutex>

class System
{
public:
    static System *getInstance();

    int init();
    void unInit();

    static bool getSystemCpuInfo(unsigned &cpuLoad, unsigned &cpuCount, int serviceType = 0);
    static bool getSystemMemoryInfo(unsigned &total, unsigned &inUse, unsigned &available,
                                    int serviceType = 0);

    // Parsers of /proc/stat's "cpu" line and of /proc/meminfo (kB).
    static bool parseCpuTimes(const QByteArray &procStat, quint64 &busy, quint64 &total);
    static bool parseMemInfo(const QByteArray &memInfo, quint64 &totalKb, quint64 &availableKb);
    // Load in percent between two samples, 0..100.
    static unsigned cpuPercent(quint64 busy0, quint64 total0, quint64 busy1, quint64 total1);
    // Whether two samples of the CPU times lie far enough apart for a figure.
    static bool spansEnough(quint64 total0, quint64 total1, unsigned cpuCount);

private:
    System() = default;
    bool sampleCpu(unsigned &load, unsigned cpuCount);

    // How long the first read waits for a second sample when there is no figure yet.
    static constexpr unsigned long kFirstSampleMs = 120;

    std::mutex m_mutex;
    int m_users = 0;
    bool m_haveSample = false;
    quint64 m_lastBusy = 0;
    quint64 m_lastTotal = 0;
    unsigned m_lastLoad = 0;
    bool m_haveLoad = false;
};
