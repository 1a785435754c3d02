#pragma once
// One listening port of the server and the role it plays there: the central server, a
// face-analysis server, or a role an extension adds (for example the media server). Every
// connection is TLS with the server's own certificate.

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

class ServerListener;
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
    void onAcceptError();

    PlatformServer *m_server;
    ServerListener *m_tcp;
    QTimer m_backOff;
    int m_backOffMs = 0;
    QString m_role;
    QString m_realm;
    int m_serverId;
};
