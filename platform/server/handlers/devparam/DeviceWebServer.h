#pragma once
// The web interface of one simulated device, on 127.0.0.1: it answers the login forms a
// client posts to decide whether to link to it ("/cgi-bin/web_login_ajax" with the page to
// open, "/cgi-bin/web_login" with a redirect to it) and serves that page. It takes no
// credentials and keeps nothing. `[DeviceWeb]` `Port` (0 = any free port) and `Device` (the id
// of the seeded device it belongs to, 0 = none).

#include <QByteArray>
#include <QString>
#include <QTcpServer>

class DeviceParamService;
class QTcpSocket;

class DeviceWebServer : public QTcpServer
{
    Q_OBJECT
public:
    /// Largest request read; a longer one is answered 413 and closed.
    static constexpr int MaxRequestBytes = 16 * 1024;
    /// A connection that sends no complete request in this time is closed.
    static constexpr int RequestTimeoutMs = 5000;
    /// The page the login answers lead to.
    static const char *const PagePath;

    /// Starts the web interface of the service's server when its settings name a device;
    /// returns it (null when off or when it cannot listen).
    static DeviceWebServer *start(DeviceParamService &service);
    /// The running web interface of the service's server, or null.
    static DeviceWebServer *of(const DeviceParamService &service);

    QString address() const;
    int port() const;

    /// The complete answer to one request (request line, headers, body), or empty while the
    /// request is not complete yet. Used for each connection's bytes; public for tests.
    QByteArray answer(const QByteArray &request, bool *complete) const;

private:
    explicit DeviceWebServer(QObject *parent);
    void serve(QTcpSocket *socket);
    QByteArray response(int status, const QByteArray &reason, const QByteArray &type,
                        const QByteArray &body, const QByteArray &extraHeaders = {}) const;
};
