#pragma once
// The socket of one ZrpConnection, on the SDK's I/O thread.

#include "platform/zrp/ZrpFrame.h"

#include <memory>
#include <QObject>
#include <QTimer>

class QTcpSocket;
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
    qint64 bytesToWrite() const;
    void writeNow(const QByteArray &bytes);

private:
    void onReadyRead();
    void onDisconnected();
    void onError();

    std::weak_ptr<ZrpConnection> m_conn;
    QTcpSocket *m_socket = nullptr;
    QTimer m_sweep;
    ZrpFrameCodec m_codec;
    bool m_lostReported = false;
};
