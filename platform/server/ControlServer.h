#pragma once
// Control interface for tests, on 127.0.0.1 only: one JSON object per line, each carrying
// the token the server wrote into its data folder; one JSON answer per line.
//
// Commands ("cmd"): "ping"; "push" {class, body, user}; "fault" {class, delayMs, code, drop,
// count}; "clearFaults"; "drop" {user}; "sessions"; "set" {maxTransfers, chunkDelayMs,
// discoveryIntervalMs}; "schedule" {alarmMs, deviceStateMs, compareMs}.

#include <QByteArray>
#include <QJsonObject>
#include <QObject>

class QTcpServer;
class QTcpSocket;
class PlatformServer;

class ControlServer : public QObject
{
    Q_OBJECT
public:
    ControlServer(PlatformServer *server, QObject *parent = nullptr);

    bool listen(quint16 port, const QString &tokenPath, QString *error);
    quint16 port() const;
    QJsonObject execute(const QJsonObject &command);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);

    PlatformServer *m_server;
    QTcpServer *m_tcp;
    QByteArray m_token;
};
