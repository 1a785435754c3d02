#pragma once
// One listening port of the server and the role it plays there: the central server, a
// face-analysis server, or a role an extension adds (for example the media server).

#include <QHostAddress>
#include <QObject>
#include <QString>

class QTcpServer;
class PlatformServer;

class ServerEndpoint : public QObject
{
    Q_OBJECT
public:
    /// role: "central", "analysis", ...; realm: where its accounts live ("central", "iau1", ...).
    ServerEndpoint(PlatformServer *server, const QString &role, const QString &realm, int serverId,
                   QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port, QString *error);
    quint16 port() const;
    QString role() const { return m_role; }
    QString realm() const { return m_realm; }
    /// Id of the server record this endpoint stands for.
    int serverId() const { return m_serverId; }
    bool isCentral() const { return m_role == QLatin1String("central"); }

private:
    void onNewConnection();

    PlatformServer *m_server;
    QTcpServer *m_tcp;
    QString m_role;
    QString m_realm;
    int m_serverId;
};
