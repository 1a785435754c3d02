// The link to a device's web interface: the credential encoding, the login form the probe
// posts, the verdict on the device's answer, and the probe of the configuration area against a
// local server standing in for the device's web port.

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "pages/devconfig/DeviceWebLink.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "resources/KtResources.h"
#include "tests/pages/devconfig/DevConfigTestCache.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace dev_config_test;
using Verdict = DeviceWebLink::Verdict;

namespace {

// The device's web port: keeps what each connection sent and answers it with `answer` (or
// nothing while `answer` is empty).
class FakeDeviceWeb : public QObject
{
public:
    FakeDeviceWeb()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                ++connections;
                sockets << s;
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    requests.last() += s->readAll();
                    if (!answer.isEmpty() && requests.last().contains("\r\n\r\n") &&
                        !answered.contains(s)) {
                        answered << s;
                        s->write(answer);
                        if (closeAfter)
                            s->disconnectFromHost();
                    }
                });
                QObject::connect(s, &QTcpSocket::disconnected, this, [this] { ++closed; });
                requests << QByteArray();
            }
        });
    }
    int port() const { return server.serverPort(); }

    QTcpServer server;
    QByteArray answer;
    bool closeAfter = true;
    QList<QByteArray> requests;
    QList<QPointer<QTcpSocket>> sockets;
    QList<QTcpSocket *> answered;
    int connections = 0;
    int closed = 0;
};

QByteArray httpAnswer(const QByteArray &statusLine, const QByteArray &headers,
                      const QByteArray &body)
{
    return statusLine + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
            "\r\n\r\n" + body;
}

// Hands the area an asynchronous reply as the protocol library posts it.
void deliver(FormDevConfigWidget &area, ParlexMessage *response, int code, int handle)
{
    ZRPAsyncMessageRecvEvent event(response, code, handle);
    QCoreApplication::sendEvent(&area, &event);
}

ParlexGetDeviceBaseParamResponseMessage *baseReply(int type)
{
    auto *r = new ParlexGetDeviceBaseParamResponseMessage;
    r->ip_address = "127.0.0.1";
    r->device_type = type;
    r->web_port = 80;
    return r;
}

} // namespace

class TestDevConfigWebLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }
    void cleanup() { FormDevConfigWidget::resetRequests(); }

    void credentialEncoding_data();
    void credentialEncoding();
    void loginForms_data();
    void loginForms();
    void statusLine_data();
    void statusLine();
    void verdicts_data();
    void verdicts();
    void linkIsEscaped();
    void probeShowsLinkWithoutSendingCredentials_data();
    void probeShowsLinkWithoutSendingCredentials();
    void classicFormFallsBackAfter500ms();
    void garbageShowsNoLink();
    void oneSocketForEveryProbe();
    void noProbeWhileHidden();
};

void TestDevConfigWebLink::credentialEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digits");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("admin") << QStringLiteral("admin") << 8 * 3; // "YWRtaW4=" has 8 characters
    QTest::newRow("30 bytes") << QString(30, QLatin1Char('p')) << 40 * 3;
    // Past the 127 digits a fixed buffer had room for, sized from the input.
    QTest::newRow("93 bytes") << QString(93, QLatin1Char('p')) << 124 * 3;
    QTest::newRow("94 bytes refused") << QString(94, QLatin1Char('p')) << 0;
    QTest::newRow("1000 bytes refused") << QString(1000, QLatin1Char('p')) << 0;
}

void TestDevConfigWebLink::credentialEncoding()
{
    QFETCH(QString, text);
    QFETCH(int, digits);
    const QString encoded = DeviceWebLink::encodeCredential(text);
    QCOMPARE(encoded.size(), digits);
    QVERIFY(encoded.size() % 3 == 0);
    // Each Base64 character comes back from its three digits.
    QByteArray base64;
    for (int i = 0; i < encoded.size(); i += 3)
        base64 += char(DeviceWebLink::EncodingBase - encoded.mid(i, 3).toInt());
    QCOMPARE(QByteArray::fromBase64(base64), text.toLatin1().left(digits ? text.size() : 0));
}

void TestDevConfigWebLink::loginForms_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("channelItem");
    QTest::addColumn<int>("languageId");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray shortBody = "User=&Pwd=&LanguageParam=2";
    QTest::newRow("camera item") << 1 << true << 0
                                 << QByteArray("POST /cgi-bin/web_login_ajax HTTP/1.1\r\n"
                                               "Host:10.0.0.5:8080\r\n"
                                               "Connection: keep-alive\r\n"
                                               "Content-Length: 26\r\n"
                                               "Referer: http://10.0.0.5:8080/page/common/"
                                               "login.html?id=2&ret=1\r\n\r\n") +
                    shortBody;
    QTest::newRow("recorder 5, language 2")
            << 5 << true << 2
            << QByteArray("POST /cgi-bin/web_login HTTP/1.1\r\nHost:10.0.0.5:8080\r\n"
                          "Connection: keep-alive\r\nContent-Length: 74\r\n"
                          "Referer: http://10.0.0.5:8080/page/common/login.html?id=2&ret=1\r\n\r\n"
                          "UserName=&Password=&LanguageParam=1&Usr=&Pwd=&languageType=1"
                          "&languageType=");
    QTest::newRow("thermal detector device")
            << 14 << false << 1
            << QByteArray("POST /cgi-bin/web_login_ajax HTTP/1.1\r\nHost:10.0.0.5:8080\r\n"
                          "Connection: keep-alive\r\nContent-Length: 26\r\n"
                          "Referer: http://10.0.0.5:8080/page/common/login.html?id=2&ret=1\r\n\r\n"
                          "User=&Pwd=&LanguageParam=2");
    QTest::newRow("other device") << 11 << false << 0 << QByteArray();
}

void TestDevConfigWebLink::loginForms()
{
    QFETCH(int, type);
    QFETCH(bool, channelItem);
    QFETCH(int, languageId);
    QFETCH(QByteArray, expected);
    const DeviceWebLink::Form form = DeviceWebLink::formFor(type, channelItem);
    const QByteArray request = DeviceWebLink::loginRequest(
            form, QStringLiteral("10.0.0.5:8080"), DeviceWebLink::languageParam(languageId));
    if (expected.isEmpty()) {
        QVERIFY(form == DeviceWebLink::Form::Classic);
        return;
    }
    QCOMPARE(request, expected);
}

void TestDevConfigWebLink::statusLine_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::newRow("200") << QByteArray("HTTP/1.1 200 OK\r\n") << 200;
    QTest::newRow("404") << QByteArray("HTTP/1.0 404 Not Found\r\n") << 404;
    QTest::newRow("incomplete") << QByteArray("HTTP/1.1 20") << -1;
    QTest::newRow("not http") << QByteArray("SSH-2.0-OpenSSH\r\n") << -1;
    QTest::newRow("404 in a header")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 404\r\n") << 200;
    QTest::newRow("odd code") << QByteArray("HTTP/1.1 2000 OK\r\n") << -1;
}

void TestDevConfigWebLink::statusLine()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QCOMPARE(DeviceWebLink::statusCode(answer), status);
}

void TestDevConfigWebLink::verdicts_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("url");
    const QString base = QStringLiteral("http://10.0.0.5:8080");
    const QByteArray page = "szPath=../../page/main.html\n";
    QTest::newRow("200 with a page") << httpAnswer("HTTP/1.1 200 OK", "", page) << false << 1
                                     << int(Verdict::Plain) << base + "/page/main.html";
    QTest::newRow("200 without a page") << httpAnswer("HTTP/1.1 200 OK", "", "ok") << false << 1
                                        << int(Verdict::Themed) << base;
    QTest::newRow("404 in a header only") << httpAnswer("HTTP/1.1 200 OK", "X-Trace: 404\r\n", "ok")
                                          << false << 1 << int(Verdict::Themed) << base;
    QTest::newRow("404 with a page") << httpAnswer("HTTP/1.1 404 Not Found", "", page) << false << 1
                                     << int(Verdict::None) << QString();
    QTest::newRow("404 without a page") << httpAnswer("HTTP/1.1 404 Not Found", "", "no") << false
                                        << 1 << int(Verdict::Themed) << base;
    QTest::newRow("302 to the device")
            << httpAnswer("HTTP/1.1 302 Found", "Location: http://10.0.0.5:8080/index.html\r\n", "")
            << false << 5 << int(Verdict::Plain)
            << QStringLiteral("http://10.0.0.5:8080/index.html");
    QTest::newRow("302 elsewhere")
            << httpAnswer("HTTP/1.1 302 Found", "Location: http://evil.example/\r\n", "") << false
            << 5 << int(Verdict::None) << QString();
    QTest::newRow("302 with credentials in the URL")
            << httpAnswer("HTTP/1.1 302 Found", "Location: http://u:p@10.0.0.5/\r\n", "") << false
            << 2 << int(Verdict::None) << QString();
    QTest::newRow("script location")
            << httpAnswer("HTTP/1.1 302 Found", "Location: javascript:alert(1)\r\n", "") << false
            << 10 << int(Verdict::None) << QString();
    QTest::newRow("recorder without location") << httpAnswer("HTTP/1.1 200 OK", "", page) << false
                                               << 2 << int(Verdict::None) << QString();
    QTest::newRow("page leaving the device")
            << httpAnswer("HTTP/1.1 200 OK", "", "szPath=../..@evil.example/x\n") << false << 1
            << int(Verdict::Plain) << base + "/@evil.example/x";
    QTest::newRow("half an answer")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nszP") << false << 1
            << int(Verdict::Pending) << QString();
    QTest::newRow("closed before the end")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nok") << true << 1
            << int(Verdict::Themed) << base;
    QTest::newRow("garbage, closed")
            << QByteArray("\x01\x02garbage") << true << 1 << int(Verdict::None) << QString();
}

void TestDevConfigWebLink::verdicts()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, closed);
    QFETCH(int, type);
    QFETCH(int, verdict);
    QFETCH(QString, url);
    const DeviceWebLink::Judgement j =
            DeviceWebLink::judge(answer, closed, type, QStringLiteral("10.0.0.5"), 8080);
    QCOMPARE(int(j.verdict), verdict);
    QCOMPARE(j.url, url);
}

void TestDevConfigWebLink::linkIsEscaped()
{
    const QString html = DeviceWebLink::linkHtml(QStringLiteral("http://10.0.0.5/\"><b>x"),
                                                 QStringLiteral("<Web>"), QStringLiteral("white"));
    QVERIFY(!html.contains(QStringLiteral("\"><b>")));
    QVERIFY(html.contains(QStringLiteral("&quot;&gt;&lt;b&gt;x")));
    QVERIFY(html.contains(QStringLiteral("&lt;Web&gt;")));
}

void TestDevConfigWebLink::probeShowsLinkWithoutSendingCredentials_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("path");
    QTest::newRow("camera") << 1 << httpAnswer("HTTP/1.1 200 OK", "", "szPath=../../web.html\n")
                            << QStringLiteral("/web.html");
    QTest::newRow("recorder") << 2 << QByteArray() << QStringLiteral("/rec.html");
}

void TestDevConfigWebLink::probeShowsLinkWithoutSendingCredentials()
{
    QFETCH(int, type);
    QFETCH(QByteArray, answer);
    QFETCH(QString, path);
    resetCache();
    addDevice(950, type, type == 2 ? 2 : 1);
    FakeDeviceWeb device;
    if (answer.isEmpty())
        answer = httpAnswer("HTTP/1.1 302 Found",
                            "Location: http://127.0.0.1:" + QByteArray::number(device.port()) +
                                    path.toLatin1() + "\r\n",
                            "");
    device.answer = answer;
    long handle = 0;
    FormDevConfigWidget::setRequests(
            {[&handle](ParlexRequestMessage &, QObject *) { return ++handle; }, nullptr, nullptr,
             [&device](ParlexGetDeviceInfoRequestMessage &request,
                       ParlexGetDeviceInfoResponseMessage &response) {
                 if (request.uid != "TD950")
                     return false;
                 response.http_port = device.port();
                 return true;
             }});
    FormDevConfigWidget area;
    area.resize(800, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.treeItemDoubleClickedSlot(deviceNode(950));
    deliver(area, baseReply(type), 0, int(area.requestHandle()));
    const QString expected = QStringLiteral("http://127.0.0.1:%1%2").arg(device.port()).arg(path);
    QTRY_COMPARE_WITH_TIMEOUT(area.webLinkUrl(), expected, 5000);
    QVERIFY(area.linkWidget()->isVisible());
    QVERIFY(area.linkLabel()->text().contains(expected.toHtmlEscaped()));
    QCOMPARE(device.requests.size(), 1);
    const QByteArray sent = device.requests.first();
    // The device's login name and password never leave the client.
    QVERIFY(!sent.contains("admin"));
    QVERIFY(!sent.contains(DeviceWebLink::encodeCredential(QStringLiteral("admin")).toLatin1()));
    QVERIFY(!sent.contains(
            DeviceWebLink::encodeCredential(QStringLiteral("device-secret")).toLatin1()));
    QVERIFY(sent.contains("Pwd=&"));
}

void TestDevConfigWebLink::classicFormFallsBackAfter500ms()
{
    resetCache();
    addDevice(951, 5, 2);
    FakeDeviceWeb device; // accepts, never answers
    long handle = 0;
    FormDevConfigWidget::setRequests(
            {[&handle](ParlexRequestMessage &, QObject *) { return ++handle; }, nullptr, nullptr,
             [&device](ParlexGetDeviceInfoRequestMessage &, ParlexGetDeviceInfoResponseMessage &r) {
                 r.http_port = device.port();
                 return true;
             }});
    FormDevConfigWidget area;
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.treeItemDoubleClickedSlot(deviceNode(951));
    deliver(area, baseReply(5), 0, int(area.requestHandle()));
    QTRY_COMPARE_WITH_TIMEOUT(area.webLinkUrl(),
                              QStringLiteral("http://127.0.0.1:%1").arg(device.port()), 5000);
    // The socket is closed with the link shown.
    QTRY_COMPARE(device.closed, 1);
    // Following the link opens it; when no browser opens it, the address shows beside the
    // link with a Copy button.
    QStringList opened;
    bool browser = true;
    FormDevConfigWidget::setUrlOpener([&opened, &browser](const QString &url) {
        opened << url;
        return browser;
    });
    KtMessageBoxFlowDownWidget::hideMessage();
    emit area.linkLabel()->linkActivated(area.webLinkUrl());
    QCOMPARE(opened, QStringList {area.webLinkUrl()});
    QVERIFY(dev_config_test::toastText().isEmpty());
    QVERIFY(!area.webAddressEdit()->isVisible());
    browser = false;
    emit area.linkLabel()->linkActivated(area.webLinkUrl());
    QCOMPARE(opened.size(), 2);
    QVERIFY(area.webAddressEdit()->isVisible());
    QVERIFY(area.webAddressCopyButton()->isVisible());
    QCOMPARE(area.webAddressEdit()->text(), area.webLinkUrl());
    QGuiApplication::clipboard()->clear();
    area.webAddressCopyButton()->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), area.webLinkUrl());
    // A link the probe did not judge is never opened.
    emit area.linkLabel()->linkActivated(QStringLiteral("http://198.51.100.7/"));
    QCOMPARE(opened.size(), 2);
}

void TestDevConfigWebLink::garbageShowsNoLink()
{
    resetCache();
    addDevice(952, 1, 1);
    FakeDeviceWeb device;
    device.answer = QByteArray("\x16\x03\x01 not http at all\r\n\r\n", 24);
    long handle = 0;
    FormDevConfigWidget::setRequests(
            {[&handle](ParlexRequestMessage &, QObject *) { return ++handle; }, nullptr, nullptr,
             [&device](ParlexGetDeviceInfoRequestMessage &, ParlexGetDeviceInfoResponseMessage &r) {
                 r.http_port = device.port();
                 return true;
             }});
    FormDevConfigWidget area;
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.treeItemDoubleClickedSlot(deviceNode(952));
    deliver(area, baseReply(1), 0, int(area.requestHandle()));
    QTRY_COMPARE_WITH_TIMEOUT(device.closed, 1, 5000);
    QTest::qWait(600);
    QVERIFY(area.webLinkUrl().isEmpty());
    QVERIFY(!area.linkWidget()->isVisible());
}

void TestDevConfigWebLink::oneSocketForEveryProbe()
{
    resetCache();
    addDevice(953, 1, 1);
    FakeDeviceWeb device; // never answers: each probe's connection stays open until replaced
    long handle = 0;
    FormDevConfigWidget::setRequests(
            {[&handle](ParlexRequestMessage &, QObject *) { return ++handle; }, nullptr, nullptr,
             [&device](ParlexGetDeviceInfoRequestMessage &, ParlexGetDeviceInfoResponseMessage &r) {
                 r.http_port = device.port();
                 return true;
             }});
    FormDevConfigWidget area;
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QTcpSocket *socket = area.probeSocket();
    for (int i = 0; i < 3; ++i) {
        area.treeItemDoubleClickedSlot(deviceNode(953));
        deliver(area, baseReply(1), 0, int(area.requestHandle()));
        QTRY_COMPARE_WITH_TIMEOUT(device.connections, i + 1, 5000);
    }
    QCOMPARE(area.probeSocket(), socket);
    // Each new probe closed the one before it.
    QTRY_COMPARE(device.closed, 2);
    QCOMPARE(area.findChildren<QTcpSocket *>().size(), 1);
}

void TestDevConfigWebLink::noProbeWhileHidden()
{
    resetCache();
    addDevice(954, 1, 1);
    FakeDeviceWeb device;
    int asked = 0;
    FormDevConfigWidget::setRequests(
            {[](ParlexRequestMessage &, QObject *) { return 1L; }, nullptr, nullptr,
             [&](ParlexGetDeviceInfoRequestMessage &, ParlexGetDeviceInfoResponseMessage &r) {
                 ++asked;
                 r.http_port = device.port();
                 return true;
             }});
    FormDevConfigWidget area; // never shown
    area.treeItemDoubleClickedSlot(deviceNode(954));
    deliver(area, baseReply(1), 0, 1);
    QTest::qWait(700);
    QCOMPARE(asked, 0);
    QCOMPARE(device.connections, 0);
}

QTEST_MAIN(TestDevConfigWebLink)
#include "tst_devconfig_weblink.moc"
