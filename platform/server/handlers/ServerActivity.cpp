#include "platform/server/handlers/ServerActivity.h"

#include "platform/server/core/PlatformServer.h"

#include <QFile>
#include <QList>

namespace {

QByteArray readProc(const char *path)
{
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

ServerActivity::ServerActivity(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ServerActivity"));
}

ServerActivity &ServerActivity::of(PlatformServer &server)
{
    auto *activity = server.findChild<ServerActivity *>(QStringLiteral("ServerActivity"),
                                                        Qt::FindDirectChildrenOnly);
    if (!activity)
        activity = new ServerActivity(&server);
    return *activity;
}

void ServerActivity::setRelaySource(int mediaServerId, RelaySource source)
{
    m_mediaServerId = mediaServerId;
    m_relaySource = std::move(source);
}

std::vector<ParlexRelay> ServerActivity::relays() const
{
    return m_relaySource ? m_relaySource() : std::vector<ParlexRelay>();
}

void ServerActivity::countSnapshot(const QString &channelUid, bool face, bool valid)
{
    if (channelUid.isEmpty())
        return;
    if (!m_snaps.contains(channelUid)) {
        SnapCounter c;
        c.channelUid = channelUid;
        c.first = QDateTime::currentDateTime();
        m_snaps.insert(channelUid, c);
        m_snapOrder << channelUid;
    }
    SnapCounter &c = m_snaps[channelUid];
    (face ? c.faces : c.bodies) += 1;
    if (valid)
        (face ? c.validFaces : c.validBodies) += 1;
}

QList<ServerActivity::SnapCounter> ServerActivity::snapCounters() const
{
    QList<SnapCounter> out;
    for (const QString &uid : m_snapOrder)
        out << m_snaps.value(uid);
    return out;
}

bool ServerActivity::parseCpuLine(const QByteArray &statLine, qint64 &busy, qint64 &total)
{
    // "cpu  user nice system idle iowait irq softirq steal ..."
    const QList<QByteArray> parts = statLine.simplified().split(' ');
    if (parts.size() < 5 || parts.first() != "cpu")
        return false;
    qint64 sum = 0, idle = 0;
    for (int i = 1; i < parts.size() && i <= 8; ++i) {
        bool ok = false;
        const qint64 v = parts.at(i).toLongLong(&ok);
        if (!ok || v < 0)
            return false;
        sum += v;
        if (i == 4 || i == 5) // idle and iowait
            idle += v;
    }
    total = sum;
    busy = sum - idle;
    return true;
}

bool ServerActivity::parseMemInfo(const QByteArray &meminfo, qint64 &totalKb, qint64 &availableKb)
{
    totalKb = -1;
    availableKb = -1;
    for (const QByteArray &line : meminfo.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const qint64 v = parts.at(1).toLongLong(&ok);
        if (!ok)
            continue;
        if (parts.first() == "MemTotal:")
            totalKb = v;
        else if (parts.first() == "MemAvailable:")
            availableKb = v;
    }
    return totalKb > 0 && availableKb >= 0 && availableKb <= totalKb;
}

qint64 ServerActivity::parseOwnTicks(const QByteArray &selfStat)
{
    // The command name may hold spaces and parentheses: fields count from the last ")".
    const int close = selfStat.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> parts = selfStat.mid(close + 1).simplified().split(' ');
    // After ")": state(0) ... utime is field 14 of the line, index 11 here; stime index 12.
    if (parts.size() < 13)
        return -1;
    bool ok1 = false, ok2 = false;
    const qint64 user = parts.at(11).toLongLong(&ok1);
    const qint64 sys = parts.at(12).toLongLong(&ok2);
    return ok1 && ok2 ? user + sys : -1;
}

qint64 ServerActivity::parseRssKb(const QByteArray &selfStatus)
{
    for (const QByteArray &line : selfStatus.split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        bool ok = false;
        const qint64 v = parts.size() >= 2 ? parts.at(1).toLongLong(&ok) : -1;
        return ok ? v : -1;
    }
    return -1;
}

ServerActivity::Load ServerActivity::load()
{
    Load l;
    qint64 busy = 0, total = 0;
    const QByteArray stat = readProc("/proc/stat");
    const qint64 own = parseOwnTicks(readProc("/proc/self/stat"));
    if (parseCpuLine(stat.left(stat.indexOf('\n')), busy, total)) {
        const qint64 dTotal = total - m_lastTotal;
        const qint64 dBusy = busy - m_lastBusy;
        const qint64 dOwn = own >= 0 ? own - m_lastOwn : 0;
        if (dTotal > 0) {
            l.totalCpu = int(qBound<qint64>(0, dBusy * 100 / dTotal, 100));
            // Ticks of this process are per CPU; the machine's total counts every CPU.
            l.ownCpu = int(qBound<qint64>(0, dOwn * 100 / dTotal, l.totalCpu));
        }
        m_lastTotal = total;
        m_lastBusy = busy;
        if (own >= 0)
            m_lastOwn = own;
    }
    qint64 totalKb = 0, availableKb = 0;
    if (parseMemInfo(readProc("/proc/meminfo"), totalKb, availableKb)) {
        l.totalMemoryMb = int(totalKb / 1024);
        l.usedMemoryMb = int((totalKb - availableKb) / 1024);
        const qint64 rss = parseRssKb(readProc("/proc/self/status"));
        l.ownMemoryMb = rss > 0 ? int(qMin(rss, totalKb - availableKb) / 1024) : 0;
    }
    return l;
}

#include "moc_ServerActivity.cpp"
