#pragma once
// What the platform's servers are doing, for the server management requests: the open media
// streams (through the media server's source), the snapshot counters of the analysis servers
// and the machine's load read from /proc. One per platform server, its child.

#include "platform/parlex/generated/ParlexAll.h"

#include <functional>
#include <vector>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>

class PlatformServer;

class ServerActivity : public QObject
{
    Q_OBJECT
public:
    using RelaySource = std::function<std::vector<ParlexRelay>()>;

    struct Load
    {
        int totalCpu = 0; ///< per cent of the machine
        int ownCpu = 0; ///< per cent taken by this process
        int totalMemoryMb = 0;
        int usedMemoryMb = 0;
        int ownMemoryMb = 0;
    };

    struct SnapCounter
    {
        QString channelUid;
        QDateTime first;
        int faces = 0;
        int validFaces = 0;
        int bodies = 0;
        int validBodies = 0;
    };

    /// The platform server's activity record, made on first use.
    static ServerActivity &of(PlatformServer &server);

    QDateTime startedAt() const { return m_started; }

    /// The media server of that record id serves its streams through the source (null: stops).
    void setRelaySource(int mediaServerId, RelaySource source);
    int mediaServerId() const { return m_relaySource ? m_mediaServerId : 0; }
    std::vector<ParlexRelay> relays() const;

    /// A snapshot the analysis servers took on a channel.
    void countSnapshot(const QString &channelUid, bool face, bool valid);
    QList<SnapCounter> snapCounters() const;

    /// The machine's CPU since the previous call (since boot on the first) and its memory.
    Load load();

    /// Load figures from the text of /proc files; exposed for tests.
    static bool parseCpuLine(const QByteArray &statLine, qint64 &busy, qint64 &total);
    static bool parseMemInfo(const QByteArray &meminfo, qint64 &totalKb, qint64 &availableKb);
    static qint64 parseOwnTicks(const QByteArray &selfStat);
    static qint64 parseRssKb(const QByteArray &selfStatus);

private:
    explicit ServerActivity(QObject *parent);

    QDateTime m_started = QDateTime::currentDateTime();
    int m_mediaServerId = 0;
    RelaySource m_relaySource;
    QHash<QString, SnapCounter> m_snaps;
    QStringList m_snapOrder;
    qint64 m_lastBusy = 0;
    qint64 m_lastTotal = 0;
    qint64 m_lastOwn = 0;
};
