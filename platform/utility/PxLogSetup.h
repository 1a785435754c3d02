// PxLogSetup: the state behind PX_InitLog and PX_WatchLogLevelChanged: the
// settings read from the Log group, the output channels and the level watcher.
#pragma once

#include <QMap>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class PxLogSetup
{
public:
    struct Config
    {
        int type = 3;
        QMap<QString, int> levels;
        int sizeMb = 10;
        int days = 7;
        QString fileName = QStringLiteral("cu.log");
    };

    static PxLogSetup &instance();

    int init(const QString &iniFile, int defaultType, int defaultLevel, const QString &logFolder);
    int startWatch();
    void stopWatch();

    // "CU:3, ZRP:7" -> {CU: 3, ZRP: 7}; malformed pairs are skipped, levels kept in 0..8.
    static QMap<QString, int> parseLevels(const QString &text);
    static Config readConfig(const QString &iniFile, int defaultType);
    // Turns '\' into '/' and drops trailing separators (a lone "/" stays).
    static QString normalisedFolder(const QString &path);

    // Milliseconds between two looks at the settings file.
    void setWatchInterval(int ms) { m_watchIntervalMs = ms; }

private:
    PxLogSetup() = default;
    void applyLevels(const QMap<QString, int> &levels);
    void watchLoop();

    std::mutex m_mutex;
    QString m_iniFile;
    int m_defaultType = 3;
    int m_defaultLevel = 3;
    QMap<QString, int> m_applied;
    QString m_lastStamp;

    std::mutex m_watchMutex;
    std::condition_variable m_watchWake;
    std::thread m_watcher;
    bool m_stop = false;
    std::atomic<int> m_watchIntervalMs {1000};
};
