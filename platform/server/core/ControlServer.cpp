/*
 * Serves a line-based JSON command port on the local host, through which a running PlatformServer
 * can be steered. listen() creates a token and writes it to a file, and onReadyRead compares the
 * token in each parsed line with it before execute() runs the command. execute() tries the
 * built-in commands first and then those added with setCommand. Commands run one after the other
 * in the order of their lines, and their answers go back in that order.
 */
#include "platform/server/core/ControlServer.h"

#include "platform/server/core/FaultInjector.h"
#include "platform/server/core/NotificationScheduler.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/zrp/ZrpAuth.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

ControlServer::ControlServer(PlatformServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_tcp(new QTcpServer(this))
{
    connect(m_tcp, &QTcpServer::newConnection, this, &ControlServer::onNewConnection);
}

// Writes a fresh token and opens the port. On failure it returns false and, if error is not null,
// puts the reason there.
bool ControlServer::listen(quint16 port, const QString &tokenPath, QString *error)
{
    // 16 random bytes become 32 hex characters, which fit into a JSON string as they are.
    m_token = ZrpAuth::randomBytes(16).toHex();
    QFile f(tokenPath);
    // Truncating removes the token of an earlier run, which no longer matches.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(tokenPath);
        return false;
    }
    // Access is narrowed to the owner while the file is still empty, before the token goes in.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(m_token);
    f.close();
    // The token file is complete before the port opens, so a client that can connect finds the
    // current token there.
    if (!m_tcp->listen(QHostAddress::LocalHost, port)) {
        if (error)
            *error = QStringLiteral("control port: %1").arg(m_tcp->errorString());
        return false;
    }
    return true;
}

// The port in use, which matters when listen() was given 0 and the system picked one.
quint16 ControlServer::port() const
{
    return m_tcp->serverPort();
}

void ControlServer::onNewConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *s = m_tcp->nextPendingConnection()) {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
        // The server object is the parent, so without this closed sockets would pile up until it
        // is destroyed.
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

// Handles the complete lines that have arrived; a partial line stays in the socket's buffer until
// the rest comes.
void ControlServer::onReadyRead(QTcpSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(1024 * 1024);
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &err);
        QJsonObject answer;
        // A line that does not parse gets an error and the loop goes on with the next one, unlike
        // a wrong token below.
        if (err.error != QJsonParseError::NoError || !doc.isObject()) {
            answer = QJsonObject {{QStringLiteral("ok"), false},
                                  {QStringLiteral("error"), QStringLiteral("bad json")}};
        } else if (!ZrpAuth::equal(
                           doc.object().value(QStringLiteral("token")).toString().toLatin1(),
                           m_token)) {
            answer = QJsonObject {{QStringLiteral("ok"), false},
                                  {QStringLiteral("error"), QStringLiteral("bad token")}};
            socket->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
            // Closes after the pending answer has been written. Lines that follow in the buffer
            // are not executed.
            socket->disconnectFromHost();
            return;
        } else {
            answer = execute(doc.object());
        }
        // Compact JSON contains no line break, so the added newline marks the end of the answer.
        socket->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
    }
    // What remains here has no line end yet. Beyond 1048576 bytes the connection is cut, which
    // bounds the memory an endless line can take.
    if (socket->bytesAvailable() > 1024 * 1024)
        socket->abort();
}

// Runs one command and returns its answer. The token has been checked by the caller, not here.
// Missing numbers read as 0, missing flags as false and missing texts as empty, except where a
// default is given.
QJsonObject ControlServer::execute(const QJsonObject &c)
{
    const QString cmd = c.value(QStringLiteral("cmd")).toString();
    QJsonObject ok {{QStringLiteral("ok"), true}};
    if (cmd == QLatin1String("ping"))
        return ok;
    if (cmd == QLatin1String("push")) {
        const QString cls = c.value(QStringLiteral("class")).toString();
        if (cls.isEmpty())
            return QJsonObject {{QStringLiteral("ok"), false},
                                {QStringLiteral("error"), QStringLiteral("no class")}};
        // The answer reports what pushNotify returned.
        ok.insert(QStringLiteral("sent"),
                  m_server->pushNotify(cls, c.value(QStringLiteral("body")).toObject(),
                                       c.value(QStringLiteral("user")).toInt()));
        return ok;
    }
    if (cmd == QLatin1String("fault")) {
        FaultInjector::Rule r;
        r.delayMs = c.value(QStringLiteral("delayMs")).toInt();
        r.code = c.value(QStringLiteral("code")).toInt();
        r.drop = c.value(QStringLiteral("drop")).toBool();
        // Without a count the rule gets -1 and stays until it is cleared. With after 2 and count
        // 1, two requests pass, the third is hit and the rule is gone.
        r.remaining = c.value(QStringLiteral("count")).toInt(-1);
        r.after = qMax(0, c.value(QStringLiteral("after")).toInt());
        r.hold = c.value(QStringLiteral("hold")).toBool();
        // A command without a class sets the "*" rule.
        m_server->faults().set(c.value(QStringLiteral("class")).toString(QStringLiteral("*")), r);
        return ok;
    }
    if (cmd == QLatin1String("clearFaults")) {
        // Nothing stays held once the rules are gone.
        m_server->faults().clear();
        ok.insert(QStringLiteral("released"), m_server->faults().release(QString()));
        return ok;
    }
    if (cmd == QLatin1String("release")) {
        ok.insert(QStringLiteral("released"),
                  m_server->faults().release(c.value(QStringLiteral("class")).toString()));
        return ok;
    }
    if (cmd == QLatin1String("held")) {
        ok.insert(QStringLiteral("held"),
                  m_server->faults().heldCount(c.value(QStringLiteral("class")).toString()));
        return ok;
    }
    if (cmd == QLatin1String("rewrite")) {
        // An empty "from" removes the rewrites set so far instead of adding one.
        m_server->faults().setRewrite(c.value(QStringLiteral("from")).toString(),
                                      c.value(QStringLiteral("to")).toString(),
                                      c.value(QStringLiteral("key")).toString());
        return ok;
    }
    if (cmd == QLatin1String("drop")) {
        ok.insert(QStringLiteral("dropped"),
                  m_server->dropSessions(c.value(QStringLiteral("user")).toInt()));
        return ok;
    }
    if (cmd == QLatin1String("dropAnalysis")) {
        // Closes the sessions on one face-analysis server (0: on every one), of one user or all.
        const int serverId = c.value(QStringLiteral("server")).toInt();
        const int user = c.value(QStringLiteral("user")).toInt();
        int dropped = 0;
        for (ServerSession *s : m_server->sessions()) {
            // The filters combine: server 3 with user 0 closes the analysis sessions of all users
            // on server 3, while both at 0 closes those on every analysis server.
            if (s->endpoint()->role() != QLatin1String("analysis") ||
                (serverId != 0 && s->endpoint()->serverId() != serverId) ||
                (user != 0 && s->userId() != user))
                continue;
            s->drop(QStringLiteral("control: dropAnalysis"));
            ++dropped;
        }
        ok.insert(QStringLiteral("dropped"), dropped);
        return ok;
    }
    if (cmd == QLatin1String("sessions")) {
        QJsonArray list;
        for (ServerSession *s : m_server->sessions())
            list.append(QJsonObject {{QStringLiteral("id"), s->id()},
                                     {QStringLiteral("user"), s->userId()},
                                     {QStringLiteral("loggedIn"), s->isLoggedIn()},
                                     {QStringLiteral("role"), s->endpoint()->role()}});
        ok.insert(QStringLiteral("sessions"), list);
        return ok;
    }
    if (cmd == QLatin1String("store")) {
        ok.insert(QStringLiteral("readOnly"), m_server->isReadOnly());
        ok.insert(QStringLiteral("reason"), m_server->readOnlyReason());
        return ok;
    }
    if (cmd == QLatin1String("set")) {
        // A setting changes only when its key is present, so one can be adjusted without touching
        // the others.
        if (c.contains(QStringLiteral("maxTransfers")))
            m_server->setMaxTransfersPerSession(c.value(QStringLiteral("maxTransfers")).toInt());
        if (c.contains(QStringLiteral("chunkDelayMs")))
            m_server->setChunkDelayMs(c.value(QStringLiteral("chunkDelayMs")).toInt());
        if (c.contains(QStringLiteral("discoveryIntervalMs")))
            m_server->setDiscoveryIntervalMs(
                    c.value(QStringLiteral("discoveryIntervalMs")).toInt());
        return ok;
    }
    if (cmd == QLatin1String("schedule")) {
        // Unlike "set", there is no test for missing keys: those left out are passed on as 0. A
        // caller who wants to keep a value has to send it again.
        m_server->scheduler()->setIntervals(c.value(QStringLiteral("alarmMs")).toInt(),
                                            c.value(QStringLiteral("deviceStateMs")).toInt(),
                                            c.value(QStringLiteral("compareMs")).toInt());
        m_server->scheduler()->setAlarmRate(c.value(QStringLiteral("alarmsPerSecond")).toInt());
        return ok;
    }
    // Reached after the built-in names, so an installed command cannot replace one of those. An
    // empty handler counts as unknown.
    const auto command = m_commands.constFind(cmd);
    if (command != m_commands.constEnd() && command.value())
        return command.value()(c);
    return QJsonObject {{QStringLiteral("ok"), false},
                        {QStringLiteral("error"), QStringLiteral("unknown command")}};
}

// Installing under a name already in the table replaces the earlier handler.
void ControlServer::setCommand(const QString &name,
                               std::function<QJsonObject(const QJsonObject &)> handler)
{
    m_commands.insert(name, std::move(handler));
}

#include "moc_ControlServer.cpp"
