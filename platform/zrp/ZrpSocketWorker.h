#pragma once
// The TLS socket of one ZrpConnection, on the SDK's I/O thread. The server's certificate is
// checked against ZrpTrust before anything is sent.

#include "platform/zrp/ZrpFrame.h"

#include <memory>
#include <QObject>
#include <QTimer>

class QSslSocket;
class ZrpConnection;

class ZrpSocketWorker : public QObject
{
    Q_OBJECT
public:
    explicit ZrpSocketWorker(std::weak_ptr<ZrpConnection> conn);
    ~ZrpSocketWorker() override;

    void connectTo(const QString &host, int port);
    void flush();
    void closeSocket(bool graceful = false);
    /// Bytes queued on the socket, before and after encryption.
    qint64 bytesToWrite() const;
    void writeNow(const QByteArray &bytes);

private:
    void onReadyRead();
    void onDisconnected();
    void onError();
    void onEncrypted();

    std::weak_ptr<ZrpConnection> m_conn;
    QSslSocket *m_socket = nullptr;
    QString m_host;
    int m_port = 0;
    QTimer m_sweep;
    ZrpFrameCodec m_codec;
    bool m_lostReported = false;
    bool m_trusted = false;
};
