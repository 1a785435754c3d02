// LAN discovery of a ServerSession: results are pushed until the client stops the search.
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/security/RightsTable.h"
#include "platform/zrp/ZrpTypes.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QRegularExpression>

static void serverSearchCollectIps(const QJsonValue &v, QStringList &out)
{
    static const QRegularExpression ipv4(
            QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    if (v.isString()) {
        if (ipv4.match(v.toString()).hasMatch())
            out << v.toString();
    } else if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            serverSearchCollectIps(e, out);
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            serverSearchCollectIps(it.value(), out);
    }
}

void ServerSession::handleSearchStart(const ZrpFrame &frame)
{
    QJsonObject env;
    if (!frame.json(env)) {
        sendReply(frame.seq, ServerReply::error(ZRP_ERR_PARSE));
        return;
    }
    // Checked before any search field changes, so a refused start leaves a running search as it
    // was.
    if (!maySearch(env.value(QStringLiteral("class")).toString(),
                   env.value(QStringLiteral("body")).toObject())) {
        sendReply(frame.seq, ServerReply::error(ZRP_ERR_NO_PRIVILEGE));
        return;
    }
    QStringList ips;
    serverSearchCollectIps(
            env.value(QStringLiteral("body")).toObject().value(QStringLiteral("ip_range")), ips);
    quint32 first = QHostAddress(QStringLiteral("192.168.1.1")).toIPv4Address();
    quint32 last = first + 63;
    if (ips.size() >= 2) {
        bool ok1 = false, ok2 = false;
        const quint32 a = QHostAddress(ips.at(0)).toIPv4Address(&ok1);
        const quint32 b = QHostAddress(ips.at(1)).toIPv4Address(&ok2);
        if (!ok1 || !ok2 || b < a) {
            sendReply(frame.seq, ServerReply::error(ZRP_ERR_INVALID_PARAM));
            return;
        }
        first = a;
        last = b;
    }
    // A session has one search at a time, and a new start replaces the old one. The request's seq
    // becomes the number its results carry.
    m_searchId = frame.seq;
    m_searchFirst = first;
    // Both ends count: .10 to .12 gives 3 addresses. A wider range is cut to its first 1024.
    m_searchCount = qMin<quint32>(last - first + 1, 1024);
    m_searchCursor = 0;
    const QJsonObject body = env.value(QStringLiteral("body")).toObject();
    m_searchUser = body.value(QStringLiteral("user")).toString();
    m_searchPassword = body.value(QStringLiteral("pwd")).toString();
    // The reply goes out ahead of the first results, which are then pushed at once instead of
    // after the first interval.
    sendReply(frame.seq, ServerReply());
    m_searchTimer.start(m_server->discoveryIntervalMs());
    pushSearchResults();
}

void ServerSession::handleSearchStop(const ZrpFrame &frame)
{
    m_searchTimer.stop();
    // Zero marks that no search runs; pushSearchResults then sends nothing.
    m_searchId = 0;
    m_searchPassword.clear();
    sendReply(frame.seq, ServerReply());
}

bool ServerSession::maySearch(const QString &className, const QJsonObject &body)
{
    // The request passes the rights table like any other, and what discovery is for (adding
    // devices, with their logins) is an administrator's, on the central server.
    ServerCall call;
    call.session = this;
    call.className = className;
    call.body = body;
    return className == QLatin1String("ParlexStartSearchRequestMessage") &&
            m_endpoint->isCentral() && RightsTable::check(*m_server, call) == ZRP_OK &&
            isAdministrator();
}

void ServerSession::pushSearchResults()
{
    // A zero count, which the full 32-bit range wraps to, would divide by zero below.
    if (m_searchId == 0 || m_searchCount == 0)
        return;
    // Rights are checked on each push, as a search can outlast the role that allowed it.
    if (!isAdministrator()) {
        // Demoted meanwhile: the search ends.
        m_searchTimer.stop();
        m_searchId = 0;
        return;
    }
    QJsonArray devices;
    for (int i = 0; i < 4; ++i) {
        // The cursor runs on between pushes and wraps around the range: with 6 addresses the first
        // push covers 0 to 3, the next 4, 5, 0, 1.
        const quint32 index = m_searchCursor++ % m_searchCount;
        devices.append(m_server->discoveredDevice(m_searchFirst + index, int(index), m_searchUser,
                                                  m_searchPassword));
    }
    sendFrame(ZrpFrame::makeJson(ZrpFrameKind::SearchResult, m_searchId, 0,
                                 QJsonObject {{QStringLiteral("devices"), devices}}));
}
