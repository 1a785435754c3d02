#pragma once
// The server's end of one client connection: TLS over an accepted descriptor, driven by OpenSSL
// on the server's own thread with a read and a write notifier. A write is encrypted and handed
// to the kernel at once; what the kernel does not take waits, in order, and goes out as the
// socket drains. Signals are only emitted from the notifiers (or a queued call), never from
// inside write() or flush(), so a caller may write while it walks its own state.

#include <memory>
#include <openssl/types.h>
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QSslCertificate;
class QSslKey;

class ServerTlsLink : public QObject
{
    Q_OBJECT
public:
    /// The server side's TLS context for its certificate and key: TLS 1.2 (AEAD suites only) or
    /// later, no client certificates. Null, with the reason in *error, when they cannot be used.
    static std::shared_ptr<SSL_CTX> makeContext(const QSslCertificate &certificate,
                                                const QSslKey &key, QString *error);

    /// The peer address of a connected descriptor (empty when unknown) and its port.
    static QString peerOf(int descriptor, quint16 *port = nullptr);

    /// Takes the accepted descriptor over (closed by abort() or the destructor); the handshake
    /// waits for start().
    ServerTlsLink(SSL_CTX *context, int descriptor, QObject *parent = nullptr);
    ~ServerTlsLink() override;

    /// Starts the server side of the handshake: encrypted() or handshakeFailed() follows.
    void start();
    bool isEncrypted() const { return m_state == State::Encrypted; }
    QString peerAddress() const { return m_peerAddress; }
    quint16 peerPort() const { return m_peerPort; }
    QString errorString() const { return m_error; }
    /// The link's channel binding for SCRAM logins (empty before the handshake, or when the
    /// link cannot give one).
    QByteArray channelBinding() const;

    /// Decrypted bytes not read yet.
    qint64 bytesAvailable() const { return m_in.size(); }
    QByteArray readAll();
    /// Encrypts and sends at once; what the kernel does not take is queued in order.
    void write(const QByteArray &bytes);
    /// Bytes written but not yet taken by the kernel.
    qint64 bytesToWrite() const { return m_out.size() - m_outPos; }
    /// Hands the kernel what it takes of the queue now, without waiting.
    void flush();
    /// Closes the connection now; what is still queued is lost.
    void abort();
    /// Stops taking the peer's bytes from the kernel (the peer's sending stalls once the
    /// socket buffers are full), or takes them again. Records TLS itself needs are still read.
    void setReadPaused(bool paused);
    bool isReadPaused() const { return m_readPaused; }

signals:
    void encrypted();
    void handshakeFailed(const QString &reason);
    void readyRead();
    /// Queued bytes went to the kernel (not emitted for what write() sent at once).
    void bytesWritten(qint64 bytes);
    /// The peer closed the connection, or it broke (errorString() says why).
    void disconnected();

private:
    enum class State { Idle, Handshake, Encrypted, Broken, Closed };
    enum class Io { Done, Again, Failed };

    void onReadable();
    void onWritable();
    void handshake();
    void readSome();
    /// Reads on in a later turn of the event loop (what waits does not show on the notifier).
    void readLater();
    Io drain();
    /// The error of the last OpenSSL call that failed with code e.
    QString ioError(int e) const;
    /// Stops all input and output and reports why on a later turn of the event loop.
    void breakLater(QString reason);
    /// Stops all input and output and reports why now.
    void breakNow(const QString &reason);

    int m_fd;
    SSL *m_ssl = nullptr;
    BIO *m_bio = nullptr; ///< owned by m_ssl
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    State m_state = State::Idle;
    QByteArray m_in;
    QByteArray m_out;
    qint64 m_outPos = 0;
    bool m_readWantsWrite = false;
    bool m_writeWantsRead = false;
    bool m_readPaused = false;
    QString m_peerAddress;
    quint16 m_peerPort = 0;
    QString m_error;
};
