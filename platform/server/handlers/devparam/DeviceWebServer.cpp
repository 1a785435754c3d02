#include "platform/server/handlers/devparam/DeviceWebServer.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"

#include <memory>
#include <QHostAddress>
#include <QPointer>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>

const char *const DeviceWebServer::PagePath = "/page/index.html";

namespace device_web_server {

const QString kWebServerObjectName = QStringLiteral("DeviceWebServer");

const char kPage[] = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                     "<title>Device web interface</title></head>\n<body>"
                     "<h1>Device web interface</h1>"
                     "<p>This is the web interface of a simulated device. Its settings are "
                     "changed through the platform.</p>"
                     "<form><label>User <input name=\"user\"></label> "
                     "<label>Password <input name=\"pwd\" type=\"password\"></label> "
                     "<button type=\"button\" disabled>Log in</button></form>"
                     "</body></html>\n";

// Length of the header block (up to and with the blank line), -1 while incomplete.
int headerLength(const QByteArray &request)
{
    const int end = request.indexOf("\r\n\r\n");
    return end < 0 ? -1 : end + 4;
}

int contentLength(const QByteArray &headers)
{
    for (const QByteArray &line : headers.split('\n')) {
        const QByteArray l = line.trimmed();
        const int colon = l.indexOf(':');
        if (colon > 0 && l.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            const int n = l.mid(colon + 1).trimmed().toInt(&ok);
            return ok && n >= 0 ? n : -1;
        }
    }
    return 0;
}

} // namespace device_web_server

using namespace device_web_server;

DeviceWebServer::DeviceWebServer(QObject *parent)
    : QTcpServer(parent)
{
    setObjectName(kWebServerObjectName);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection())
            serve(socket);
    });
}

DeviceWebServer *DeviceWebServer::start(DeviceParamService &service)
{
    if (DeviceWebServer *running = of(service))
        return running;
    QSettings &settings = service.server().settings();
    if (settings.value(QStringLiteral("DeviceWeb/Device"), 1).toInt() <= 0)
        return nullptr;
    const int port = qBound(0, settings.value(QStringLiteral("DeviceWeb/Port"), 0).toInt(), 65535);
    auto *web = new DeviceWebServer(&service);
    if (!web->listen(QHostAddress::LocalHost, quint16(port))) {
        qWarning("platformd: the device web interface cannot listen on port %d: %s", port,
                 qPrintable(web->errorString()));
        delete web;
        return nullptr;
    }
    return web;
}

DeviceWebServer *DeviceWebServer::of(const DeviceParamService &service)
{
    return service.findChild<DeviceWebServer *>(kWebServerObjectName, Qt::FindDirectChildrenOnly);
}

QString DeviceWebServer::address() const
{
    return serverAddress().toString();
}

int DeviceWebServer::port() const
{
    return serverPort();
}

void DeviceWebServer::serve(QTcpSocket *socket)
{
    socket->setParent(this);
    auto buffer = std::make_shared<QByteArray>();
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(RequestTimeoutMs, socket, [guard] {
        if (guard)
            guard->abort();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        bool complete = false;
        const QByteArray out = answer(*buffer, &complete);
        if (!complete)
            return;
        socket->write(out);
        socket->disconnectFromHost();
    });
}

QByteArray DeviceWebServer::response(int status, const QByteArray &reason, const QByteArray &type,
                                     const QByteArray &body, const QByteArray &extraHeaders) const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    out += "Content-Type: " + type + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += extraHeaders;
    out += "Connection: close\r\n\r\n";
    out += body;
    return out;
}

QByteArray DeviceWebServer::answer(const QByteArray &request, bool *complete) const
{
    *complete = false;
    if (request.size() > MaxRequestBytes) {
        *complete = true;
        return response(413, "Payload Too Large", "text/plain", "too large\n");
    }
    const int headers = headerLength(request);
    if (headers < 0)
        return QByteArray();
    const int length = contentLength(request.left(headers));
    if (length < 0 || headers + qint64(length) > MaxRequestBytes) {
        *complete = true;
        return response(400, "Bad Request", "text/plain", "bad request\n");
    }
    if (request.size() < headers + length)
        return QByteArray();
    *complete = true;
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return response(400, "Bad Request", "text/plain", "bad request\n");
    const QByteArray method = requestLine.at(0);
    const QByteArray path = requestLine.at(1);
    const QByteArray page = QByteArray(PagePath);
    if (method == "POST" && path == "/cgi-bin/web_login_ajax")
        return response(200, "OK", "text/plain", "result=0\nszPath=../.." + page + "\n");
    if (method == "POST" && path == "/cgi-bin/web_login") {
        const QByteArray location =
                "http://" + address().toLatin1() + ':' + QByteArray::number(port()) + page;
        return response(302, "Found", "text/plain", QByteArray(), "Location: " + location + "\r\n");
    }
    if (method == "GET" && (path == "/" || path == page))
        return response(200, "OK", "text/html; charset=utf-8", QByteArray(kPage));
    return response(404, "Not Found", "text/plain", "not found\n");
}
