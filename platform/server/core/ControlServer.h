#pragma once
// Control interface for tests, on 127.0.0.1 only: one JSON object per line, each carrying
// the token the server wrote into its data folder; one JSON answer per line.
//
// Commands ("cmd"): "ping"; "push" {class, body, user}; "fault" {class, delayMs, code, drop,
// count, after, hold}; "release" {class} (held answers go out); "held" {class}; "clearFaults"
// (held answers go out too); "rewrite" {from, to, key}; "drop" {user}; "sessions"; "set"
// {maxTransfers, chunkDelayMs, discoveryIntervalMs}; "schedule" {alarmMs, deviceStateMs,
// compareMs}; further commands that other roles install with setCommand (the media server:
// "streamEvent" {channelUid, code, end}).

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>

#include <functional>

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
    /// Installs a further command; the handler answers with the reply object.
    void setCommand(const QString &name, std::function<QJsonObject(const QJsonObject &)> handler);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);

    PlatformServer *m_server;
    QTcpServer *m_tcp;
    QByteArray m_token;
    QHash<QString, std::function<QJsonObject(const QJsonObject &)>> m_commands;
};
