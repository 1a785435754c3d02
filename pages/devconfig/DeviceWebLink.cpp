/*
 * Builds the login request for a device's web port and turns the raw answer into a verdict about
 * the link. judge leads the reading side: isComplete says whether there is enough to read, then
 * the status, the path marker or the Location header yields a candidate address, and isOnDevice
 * must accept it before it becomes a link. Nothing is stored between calls and parsing starts at
 * the first byte, so the caller passes the whole answer collected so far each time.
 */
#include "pages/devconfig/DeviceWebLink.h"

#include <QHostAddress>
#include <QUrl>

namespace {

const QByteArray kPathMarker = QByteArrayLiteral("szPath=../..");

int headerEnd(const QByteArray &answer)
{
    // The result is the offset of the first body byte, four past the start of the blank line's
    // marker, or -1 while the header block is still open.
    const int end = answer.indexOf("\r\n\r\n");
    return end < 0 ? -1 : end + 4;
}

// The page after the path marker up to the line end; empty when there is none.
QString pathValue(const QByteArray &answer)
{
    const int at = answer.indexOf(kPathMarker);
    if (at < 0)
        return QString();
    const int from = at + kPathMarker.size();
    int to = answer.indexOf('\n', from);
    if (to < 0)
        to = answer.size();
    // For "szPath=../../page/a.html" followed by CR LF the result is "/page/a.html"; trimmed
    // removes the CR that stands before the newline.
    return QString::fromUtf8(answer.mid(from, to - from)).trimmed();
}

bool isRecorderWeb(int deviceType)
{
    return deviceType == 2 || deviceType == 3 || deviceType == 5 || deviceType == 10;
}

bool sameHost(const QString &a, const QString &b)
{
    const QHostAddress ha(a);
    const QHostAddress hb(b);
    // Two texts that both parse are compared as addresses, so an IPv4 address mapped into IPv6
    // equals its plain form; otherwise they are compared as names.
    if (!ha.isNull() && !hb.isNull())
        return ha.isEqual(hb, QHostAddress::TolerantConversion);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString DeviceWebLink::encodeCredential(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const QByteArray base64 = text.toLatin1().toBase64();
    if (base64.size() >= MaxBase64Length)
        return QString();
    QString out;
    out.reserve(base64.size() * 3);
    // "A" is "QQ==" in Base64; Q has code 81 and gives 252, = has code 61 and gives 272, so the
    // result is "252252272272".
    for (char c : base64)
        out += QStringLiteral("%1").arg(EncodingBase - int(uchar(c)), 3, 10, QLatin1Char('0'));
    return out;
}

DeviceWebLink::Form DeviceWebLink::formFor(int deviceType, bool channelItem)
{
    // Tested before channelItem, so a channel of a type 2 or 5 device still gets the classic form.
    if (deviceType == 5 || deviceType == 2)
        return Form::Classic;
    if (channelItem || deviceType == 14)
        return Form::Short;
    return Form::Classic;
}

int DeviceWebLink::languageParam(int languageId)
{
    return languageId == 2 ? 1 : 2;
}

QByteArray DeviceWebLink::loginRequest(Form form, const QString &host, int language,
                                       const QString &user, const QString &password)
{
    const QByteArray l = QByteArray::number(language);
    const QByteArray u = user.toUtf8();
    const QByteArray p = password.toUtf8();
    QByteArray body;
    QByteArray line;
    if (form == Form::Short) {
        body = "User=" + u + "&Pwd=" + p + "&LanguageParam=" + l;
        line = "POST /cgi-bin/web_login_ajax HTTP/1.1\r\n";
    } else {
        body = "UserName=&Password=&LanguageParam=" + l + "&Usr=" + u + "&Pwd=" + p +
                "&languageType=" + l + "&languageType=";
        line = "POST /cgi-bin/web_login HTTP/1.1\r\n";
    }
    const QByteArray h = host.toUtf8();
    QByteArray request = line;
    request += "Host:" + h + "\r\n";
    request += "Connection: keep-alive\r\n";
    // The body is already UTF-8 here, so its size is the byte count that Content-Length needs.
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    request += "Referer: http://" + h + "/page/common/login.html?id=2&ret=1\r\n";
    request += "\r\n";
    request += body;
    return request;
}

int DeviceWebLink::statusCode(const QByteArray &answer)
{
    const int end = answer.indexOf("\r\n");
    if (end < 0)
        return -1;
    // "HTTP/1.1 302 Found" splits into three parts and the second is the code; a reason text of
    // several words only adds parts behind it.
    const QList<QByteArray> parts = answer.left(end).split(' ');
    if (parts.size() < 2 || !parts.at(0).startsWith("HTTP/1."))
        return -1;
    const QByteArray &code = parts.at(1);
    if (code.size() != 3)
        return -1;
    bool ok = false;
    const int n = code.toInt(&ok);
    return ok && n >= 100 && n <= 599 ? n : -1;
}

QByteArray DeviceWebLink::headerValue(const QByteArray &answer, const QByteArray &name)
{
    const int end = headerEnd(answer);
    // While the header block is still open, the lines received so far are searched.
    const QByteArray block = end < 0 ? answer : answer.left(end);
    const QList<QByteArray> lines = block.split('\n');
    for (int i = 1; i < lines.size(); ++i) { // line 0 is the status line
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        // A line without a colon, or with nothing before it, is skipped; of several headers with
        // the same name the first counts.
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

bool DeviceWebLink::isComplete(const QByteArray &answer, bool peerClosed)
{
    const int end = headerEnd(answer);
    if (end < 0)
        return peerClosed && statusCode(answer) > 0;
    const QByteArray length = headerValue(answer, "Content-Length");
    // Without a length, 302 and 204 answers count as complete at the end of the headers, so a
    // connection that is kept open does not hold them up.
    if (length.isEmpty())
        return peerClosed || statusCode(answer) == 302 || statusCode(answer) == 204;
    bool ok = false;
    const qint64 n = length.toLongLong(&ok);
    if (!ok || n < 0)
        return peerClosed;
    // With headers of 120 bytes and a Content-Length of 50, the answer is complete from 170 bytes
    // on; a closed peer ends the wait earlier.
    return answer.size() - end >= n || peerClosed;
}

bool DeviceWebLink::isOnDevice(const QString &url, const QString &deviceAddress, int port)
{
    const QUrl u(url, QUrl::StrictMode);
    // A relative address is refused too, so a Location such as "/login.html" gives no link.
    if (!u.isValid() || u.isRelative() || !u.userInfo().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    if (deviceAddress.isEmpty() || !sameHost(u.host(), deviceAddress))
        return false;
    // An address without a port counts as 80 or, for https, 443; a port argument of 0 accepts
    // every port.
    return port <= 0 || u.port(scheme == QLatin1String("https") ? 443 : 80) == port;
}

QString DeviceWebLink::baseUrl(const QString &deviceAddress, int webPort)
{
    const QHostAddress address(deviceAddress);
    // The brackets keep the colons of an IPv6 address apart from the one before the port.
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
            ? QStringLiteral("[%1]").arg(deviceAddress)
            : deviceAddress;
    return QStringLiteral("http://%1:%2").arg(host).arg(webPort);
}

DeviceWebLink::Judgement DeviceWebLink::judge(const QByteArray &answer, bool peerClosed,
                                              int deviceType, const QString &deviceAddress,
                                              int webPort)
{
    Judgement j;
    if (!isComplete(answer, peerClosed)) {
        // After a close no more bytes can come, so an incomplete answer becomes final instead of
        // staying pending.
        j.verdict = peerClosed ? Verdict::None : Verdict::Pending;
        return j;
    }
    const QString base = baseUrl(deviceAddress, webPort);
    const int status = statusCode(answer);
    if (status < 0) {
        j.verdict = Verdict::None;
        return j;
    }
    const QString path = pathValue(answer);
    // Every link passes through here, so a candidate that isOnDevice refuses ends as None with an
    // empty url.
    auto linkTo = [&](const QString &url, Verdict verdict, int port) {
        if (isOnDevice(url, deviceAddress, port)) {
            j.verdict = verdict;
            j.url = url;
        } else {
            j.verdict = Verdict::None;
        }
        return j;
    };
    if (status != 404) {
        if (isRecorderWeb(deviceType)) {
            const QString location = QString::fromUtf8(headerValue(answer, "Location"));
            if (location.isEmpty()) {
                j.verdict = Verdict::None;
                return j;
            }
            // Port 0 lets a recorder send the browser to another port of the same device; the
            // other links must stay on webPort.
            return linkTo(location, Verdict::Plain, 0);
        }
        if (!path.isEmpty()) {
            QString page = path;
            if (!page.startsWith(QLatin1Char('/')))
                page.prepend(QLatin1Char('/'));
            return linkTo(base + page, Verdict::Plain, webPort);
        }
        return linkTo(base, Verdict::Themed, webPort);
    }
    if (!path.isEmpty()) {
        j.verdict = Verdict::None;
        return j;
    }
    return linkTo(base, Verdict::Themed, webPort);
}

QString DeviceWebLink::linkHtml(const QString &url, const QString &text, const QString &colour)
{
    // The one call with three arguments replaces the markers in a single pass, so a "%2" inside
    // the url is not taken for a marker.
    return QStringLiteral("<a href=\"%1\" style='color: %2; text-decoration: none; "
                          "font-style:normal;'>%3</a>")
            .arg(url.toHtmlEscaped(), colour.toHtmlEscaped(), text.toHtmlEscaped());
}
