// The simulated devices' parameter service of platformd: routing by command text and class,
// what a request must name, the offline and coverage refusals, the base parameters of devices
// and channels, the web port and the simulated web interface, the upgrade ability, and the
// renames with their refusals, read back after a restart.

#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QtTest>

namespace device_param_service_test {

// Seeded devices: 1 camera (its web interface is simulated), 2 recorder with 6 channels,
// 3 speed dome (outside the operator's region), 4 recorder offline, 6 box camera without device
// services, 9 thermal camera, 14 face box.
QString deviceUid(int id)
{
    // The id is padded with zeros to ten digits, so 3 gives KT0000000003 and 14 gives
    // KT0000000014.
    return QStringLiteral("KT%1").arg(id, 10, 10, QLatin1Char('0'));
}

QString channelUid(int device, int n)
{
    // The channel number takes three digits after the device's uid: device 2, channel 3 gives
    // KT0000000002_003. Nothing checks that the channel exists, which the refusal rows use.
    return QStringLiteral("%1_%2").arg(deviceUid(device)).arg(n, 3, 10, QLatin1Char('0'));
}

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

// Builds the request the parameter tests send. An empty uid goes out as an empty string rather
// than being left out, and device_id holds -99999 in place of a real id, so the device is named by
// its uid unless a caller overwrites that field. The tests pass channel number -1 when they mean
// the device itself.
QJsonObject baseRequest(const QString &channel, const QString &device, qint64 channelNumber,
                        const QString &cmd = QStringLiteral("get_device_base_param"))
{
    return {{QStringLiteral("cmd"), cmd},
            {QStringLiteral("cmu_id"), QStringLiteral("1")},
            {QStringLiteral("channel_uid"), channel},
            {QStringLiteral("device_uid"), device},
            {QStringLiteral("device_id"), -99999},
            {QStringLiteral("channel_number"), channelNumber}};
}

// One element of device_uid_detect_port_list. The tests vary the uid alone; the other fields are
// the same in each entry.
QJsonObject detectEntry(const QString &uid)
{
    return {{QStringLiteral("cmu_id"), QStringLiteral("1")},
            {QStringLiteral("device_uid"), uid},
            {QStringLiteral("device_id"), -99999},
            {QStringLiteral("int_5"), -99999},
            {QStringLiteral("int_6"), -99999},
            {QStringLiteral("text_4"), QString()}};
}

// One HTTP exchange with the simulated web interface: the whole answer.
QByteArray http(int port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    // A port nobody listens on gives an empty answer, so the callers' checks on the status line
    // fail instead of hanging.
    if (!socket.waitForConnected(3000))
        return QByteArray();
    // write() just fills the socket's buffer. No event loop runs here, so the bytes leave during
    // the waits below.
    socket.write(request);
    QByteArray answer;
    // Reads until the peer closes or three seconds pass without new bytes. A server that keeps the
    // connection open therefore costs one extra wait, but the answer is still complete.
    while (socket.waitForReadyRead(3000))
        answer += socket.readAll();
    answer += socket.readAll();
    return answer;
}

} // namespace device_param_service_test

using namespace device_param_service_test;

// QtTest runs the slots in the order of their declaration, all against one platformd. The rename
// test changes devices 3 and 4 and restarts the service, so it stands last and the other tests see
// the seeded state.
class TestDeviceParamService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void baseParameters_data();
    void baseParameters();
    void requestsNameWhatTheyMean_data();
    void requestsNameWhatTheyMean();
    void operatorSeesOnlyItsDevices();
    void webPortAndWebInterface();
    void upgradeAbilityPerDevice();
    void renamesAreCheckedAndKept();

private:
    // Kept out of the slots section, because QtTest would otherwise take it for a test.
    std::unique_ptr<PlatformClient> admin();
    // Shared by all tests. Its restart() must keep the stored data, which the rename test relies
    // on.
    PlatformdFixture m_pd;
};

void TestDeviceParamService::initTestCase()
{
    // When this check fails, QtTest runs none of the tests, so they may take a running service for
    // granted.
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    PlatformClient::initSdk();
}

std::unique_ptr<PlatformClient> TestDeviceParamService::admin()
{
    // Each call makes a new client, so tests share no session and one that restarts the service
    // can simply ask for another. Callers check ok() before their first request.
    return std::make_unique<PlatformClient>(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                                            text(m_pd.adminPassword()));
}

void TestDeviceParamService::baseParameters_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("type"); // -1: a camera type other than the recorder's
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("capability");
    QTest::addColumn<bool>("faceVersion");
    // Channel number -1 with an empty channel uid asks about the device itself.
    QTest::newRow("camera by device")
            << baseRequest(QString(), deviceUid(3), -1) << 4 << QStringLiteral("192.168.10.13")
            << QStringLiteral("KT004S00000003") << 0 << 0 << false;
    // The same dome reached through its channel, which has number 0. The expected values equal
    // those of the row above: a camera and its single channel give one answer.
    QTest::newRow("camera by channel") << baseRequest(channelUid(3, 1), deviceUid(3), 0) << 4
                                       << QStringLiteral("192.168.10.13")
                                       << QStringLiteral("KT004S00000003") << 0 << 0 << false;
    QTest::newRow("recorder itself")
            << baseRequest(QString(), deviceUid(2), -1) << 2 << QStringLiteral("192.168.10.12")
            << QStringLiteral("KT002S00000002") << 0 << 0 << false;
    // A recorder's channel answers with the recorder's address, and with the recorder's serial
    // followed by a dash and the channel number. The two zeros are placeholders, since category
    // and capability are not compared when the type is -1.
    QTest::newRow("recorder channel by uid")
            << baseRequest(channelUid(2, 3), deviceUid(2), 3) << -1
            << QStringLiteral("192.168.10.12") << QStringLiteral("KT002S00000002-3") << 0 << 0
            << false;
    // With no channel uid the number alone picks the channel: 5 on recorder 2 must end the serial
    // in "-5".
    QTest::newRow("recorder channel by number")
            << baseRequest(QString(), deviceUid(2), 5) << -1 << QStringLiteral("192.168.10.12")
            << QStringLiteral("KT002S00000002-5") << 0 << 0 << false;
    // The request goes to device 5; 6 is the type it must report. Its capability is 9999, where
    // the other cameras in the table expect 0 or 2.
    QTest::newRow("box camera without services")
            << baseRequest(QString(), deviceUid(5), -1) << 6 << QStringLiteral("192.168.10.15")
            << QStringLiteral("KT006S00000005") << 0 << 9999 << false;
    QTest::newRow("thermal camera")
            << baseRequest(QString(), deviceUid(9), -1) << 13 << QStringLiteral("192.168.10.19")
            << QStringLiteral("KT013S00000009") << 13 << 2 << false;
    // The one row that expects a face algorithm version. Type and category are both 21 here, as
    // both are 13 on the thermal camera.
    QTest::newRow("face box") << baseRequest(QString(), deviceUid(14), -1) << 21
                              << QStringLiteral("192.168.10.24") << QStringLiteral("KT021S00000014")
                              << 21 << 0 << true;
}

void TestDeviceParamService::baseParameters()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, type);
    QFETCH(QString, ip);
    QFETCH(QString, serial);
    QFETCH(int, category);
    QFETCH(int, capability);
    QFETCH(bool, faceVersion);
    auto client = admin();
    QVERIFY(client->ok());
    QJsonObject body;
    // The reply code is checked first, since the body's fields mean something just for a request
    // that succeeded.
    QCOMPARE(client->call(QStringLiteral("ParlexGetDeviceBaseParamRequestMessage"), request, &body),
             0);
    if (type < 0) // a recorder's channel: the type of the camera behind it
        QVERIFY(body.value(QStringLiteral("device_type")).toInt() > 0 &&
                body.value(QStringLiteral("device_type")).toInt() != 2);
    else
        QCOMPARE(body.value(QStringLiteral("device_type")).toInt(), type);
    QCOMPARE(body.value(QStringLiteral("ip_address")).toString(), ip);
    QCOMPARE(body.value(QStringLiteral("serial_number")).toString(), serial);
    // A recorder's channel reports its camera's category and capability.
    if (type >= 0) {
        QCOMPARE(body.value(QStringLiteral("device_category")).toInt(), category);
        QCOMPARE(body.value(QStringLiteral("capability_value")).toInt(), capability);
    }
    // Holds for every row. Device 1 is not in the table because its simulated web interface has a
    // port of its own, which webPortAndWebInterface checks.
    QCOMPARE(body.value(QStringLiteral("web_port")).toInt(), 80);
    // Compares whether a version is present with whether one is expected; the version text itself
    // is not fixed.
    QCOMPARE(!body.value(QStringLiteral("face_algorithm_version")).toString().isEmpty(),
             faceVersion);
    QVERIFY(!body.value(QStringLiteral("software_version")).toString().isEmpty());
    // Alarm outputs: four on a recorder, two on a dome, none on a face box.
    const int type_ = body.value(QStringLiteral("device_type")).toInt();
    // The branches go by the type the reply gives, not by the table's column, which is -1 for a
    // recorder's channel.
    const int outputs = body.value(QStringLiteral("alarm_output_count")).toInt();
    if (type_ == 2)
        QCOMPARE(outputs, 4);
    else if (type_ == 4)
        QCOMPARE(outputs, 2);
    else if (type_ == 21)
        QCOMPARE(outputs, 0);
}

void TestDeviceParamService::requestsNameWhatTheyMean_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    // Device 3 exists and is online, so the refusal comes from the mismatch alone: the base
    // parameter command is sent under the class of the device information request.
    QTest::newRow("a command routed in another class")
            << QStringLiteral("ParlexGetDeviceInfoRequestMessage")
            << QJsonObject {{QStringLiteral("cmd"), QStringLiteral("get_device_base_param")},
                            {QStringLiteral("device_uid"), deviceUid(3)}}
            << int(ZRP_ERR_INVALID_PARAM);
    // The empty command replaces baseRequest's default, which leaves the class name as the only
    // thing to route by.
    QTest::newRow("no command: routed by class")
            << QStringLiteral("ParlexGetDeviceBaseParamRequestMessage")
            << baseRequest(QString(), deviceUid(3), -1, QString()) << 0;
    // Both uids are empty and the channel number is -1, so there is nothing to look up. That is a
    // bad request, unlike the next rows, which name something that does not exist.
    QTest::newRow("names nothing")
            << QStringLiteral("ParlexGetDeviceBaseParamRequestMessage")
            << baseRequest(QString(), QString(), -1) << int(ZRP_ERR_INVALID_PARAM);
    QTest::newRow("unknown device")
            << QStringLiteral("ParlexGetDeviceBaseParamRequestMessage")
            << baseRequest(QString(), QStringLiteral("KT9999999999"), -1) << int(ZRP_ERR_NO_DATA);
    // The device uid is empty, so the lookup rests on the channel uid. Device 3 has one channel,
    // and 9 is not it.
    QTest::newRow("unknown channel")
            << QStringLiteral("ParlexGetDeviceBaseParamRequestMessage")
            << baseRequest(channelUid(3, 9), QString(), 0) << int(ZRP_ERR_NO_DATA);
    // insert() overwrites the -99999 that baseRequest put in device_id. The request now names a
    // channel of device 3 and the id of device 2, and the two must not disagree.
    QJsonObject wrongDevice = baseRequest(channelUid(3, 1), QString(), 0);
    wrongDevice.insert(QStringLiteral("device_id"), 2);
    QTest::newRow("channel of another device")
            << QStringLiteral("ParlexGetDeviceBaseParamRequestMessage") << wrongDevice
            << int(ZRP_ERR_INVALID_PARAM);
    // The same contradiction, this time between the two uids.
    QTest::newRow("channel of another device's uid")
            << QStringLiteral("ParlexGetDeviceBaseParamRequestMessage")
            << baseRequest(channelUid(3, 1), deviceUid(2), 0) << int(ZRP_ERR_INVALID_PARAM);
    // Recorder 2 has six channels, so number 40 finds none, although the device itself is known
    // and online.
    QTest::newRow("recorder channel it lacks")
            << QStringLiteral("ParlexGetDeviceBaseParamRequestMessage")
            << baseRequest(QString(), deviceUid(2), 40) << int(ZRP_ERR_NO_DATA);
    QTest::newRow("offline device") << QStringLiteral("ParlexGetDeviceBaseParamRequestMessage")
                                    << baseRequest(QString(), deviceUid(4), -1) << -3241;
    // The web port request gets the same offline code as the parameter request above, even though
    // the platform knows the device.
    QTest::newRow("offline device's web port")
            << QStringLiteral("ParlexGetDeviceInfoRequestMessage")
            << QJsonObject {{QStringLiteral("cmd"), QStringLiteral("get_device_info")},
                            {QStringLiteral("uid"), deviceUid(4)},
                            {QStringLiteral("device_uid"), deviceUid(4)}}
            << -3241;
}

void TestDeviceParamService::requestsNameWhatTheyMean()
{
    QFETCH(QString, className);
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    // All rows run as administrator, so a missing right cannot be the cause of a refusal here.
    // Rights are tested in operatorSeesOnlyItsDevices.
    auto client = admin();
    QVERIFY(client->ok());
    QCOMPARE(client->call(className, request), code);
}

void TestDeviceParamService::operatorSeesOnlyItsDevices()
{
    // Built directly, because admin() logs in with the administrator's account.
    PlatformClient op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
                      text(m_pd.operatorPassword()));
    QVERIFY(op.ok());
    // Recorder 2 lies in the operator's region. Its success shows that the operator may send this
    // request, so the refusal for device 3 comes from coverage.
    QCOMPARE(op.call(QStringLiteral("ParlexGetDeviceBaseParamRequestMessage"),
                     baseRequest(QString(), deviceUid(2), -1)),
             0);
    QCOMPARE(op.call(QStringLiteral("ParlexGetDeviceBaseParamRequestMessage"),
                     baseRequest(QString(), deviceUid(3), -1)),
             int(ZRP_ERR_NO_PRIVILEGE));
    // A second device uid in `uid` does not smuggle in a device outside the role.
    QCOMPARE(op.call(QStringLiteral("ParlexGetDeviceInfoRequestMessage"),
                     {{QStringLiteral("cmd"), QStringLiteral("get_device_info")},
                      {QStringLiteral("device_uid"), deviceUid(2)},
                      {QStringLiteral("uid"), deviceUid(3)}}),
             int(ZRP_ERR_INVALID_PARAM));
    // The rename names its device by numeric id instead of uid, and the coverage check must hold
    // on that path too.
    QCOMPARE(op.call(QStringLiteral("ParlexModifyDeviceNameRequestMessage"),
                     {{QStringLiteral("cmd"), QStringLiteral("modify_device_name")},
                      {QStringLiteral("device_id"), 3},
                      {QStringLiteral("device_name"), QStringLiteral("Mine now")}}),
             int(ZRP_ERR_NO_PRIVILEGE));
}

void TestDeviceParamService::webPortAndWebInterface()
{
    auto client = admin();
    QVERIFY(client->ok());
    QJsonObject body;
    QCOMPARE(client->call(QStringLiteral("ParlexGetDeviceInfoRequestMessage"),
                          {{QStringLiteral("cmd"), QStringLiteral("get_device_info")},
                           {QStringLiteral("uid"), deviceUid(3)},
                           {QStringLiteral("device_uid"), deviceUid(3)}},
                          &body),
             0);
    QCOMPARE(body.value(QStringLiteral("http_port")).toInt(), 80);

    // Device 1's web interface is simulated on 127.0.0.1.
    QCOMPARE(client->call(QStringLiteral("ParlexGetDeviceInfoRequestMessage"),
                          {{QStringLiteral("cmd"), QStringLiteral("get_device_info")},
                           {QStringLiteral("uid"), deviceUid(1)}},
                          &body),
             0);
    // Kept for the requests below. The number is not fixed by the test; it just has to differ from
    // the 80 that the other devices report.
    const int port = body.value(QStringLiteral("http_port")).toInt();
    QVERIFY(port > 0 && port != 80);
    // Base parameters and device information must agree on the port, since a client may build the
    // web address from either reply.
    QCOMPARE(client->call(QStringLiteral("ParlexGetDeviceBaseParamRequestMessage"),
                          baseRequest(channelUid(1, 1), deviceUid(1), 0), &body),
             0);
    QCOMPARE(body.value(QStringLiteral("ip_address")).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(body.value(QStringLiteral("web_port")).toInt(), port);

    // User and password are empty and the login is still answered with the page path.
    // Content-Length below is taken from this text, 26 bytes, so header and body stay in step when
    // the form changes.
    const QByteArray form = "User=&Pwd=&LanguageParam=2";
    const QByteArray ajax = http(port,
                                 "POST /cgi-bin/web_login_ajax HTTP/1.1\r\nHost:127.0.0.1\r\n"
                                 "Content-Length: " +
                                         QByteArray::number(form.size()) + "\r\n\r\n" + form);
    QVERIFY2(ajax.startsWith("HTTP/1.1 200 "), ajax.constData());
    // The newline belongs to the check: the path has to end its line, with nothing after the page
    // name.
    QVERIFY(ajax.contains("szPath=../../page/index.html\n"));
    // The classic login has no body and is answered by a redirect, where the one above returns 200
    // with the path in its text.
    const QByteArray classic = http(port,
                                    "POST /cgi-bin/web_login HTTP/1.1\r\n"
                                    "Content-Length: 0\r\n\r\n");
    QVERIFY2(classic.startsWith("HTTP/1.1 302 "), classic.constData());
    // The redirect has to be absolute and carry the simulated port; without it a browser would go
    // to port 80.
    QVERIFY(classic.contains("Location: http://127.0.0.1:" + QByteArray::number(port) +
                             "/page/index.html\r\n"));
    QVERIFY(http(port, "GET / HTTP/1.1\r\n\r\n").contains("<html>"));
    QVERIFY(http(port, "GET /etc/passwd HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 404 "));
    QVERIFY(http(port, "garbage\r\n\r\n").startsWith("HTTP/1.1 400 "));
    // The header announces 99999999 bytes and none follow. The refusal must come from the header
    // alone, because http() gives up after three seconds without data.
    QVERIFY(http(port, "POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n")
                    .startsWith("HTTP/1.1 400 "));
}

void TestDeviceParamService::upgradeAbilityPerDevice()
{
    auto client = admin();
    QVERIFY(client->ok());
    QJsonObject body;
    // Device 1 stands here twice to show that duplicates are not merged. Device 5 has no device
    // services and device 4 is offline; each gets a 0 in its place, so the expected list is 1, 1,
    // 0, 0.
    const QJsonArray asked {detectEntry(deviceUid(1)), detectEntry(deviceUid(1)),
                            detectEntry(deviceUid(5)), detectEntry(deviceUid(4))};
    QCOMPARE(client->call(QStringLiteral("ParlexDetectDeviceUpdatePortRequestMessage"),
                          {{QStringLiteral("cmd"), QStringLiteral("detect_device_update_port")},
                           {QStringLiteral("device_uid_detect_port_list"), asked}},
                          &body),
             0);
    // One entry per device asked about, in order; the first one's uid and flag beside them.
    QCOMPARE(body.value(QStringLiteral("entry_list")).toArray(), (QJsonArray {1, 1, 0, 0}));
    QCOMPARE(body.value(QStringLiteral("entry_device_uid")).toString(), deviceUid(1));
    QVERIFY(body.value(QStringLiteral("entry_supported")).toBool());
    // No command is sent here, so the class name routes the request. An empty list names no device
    // and is refused.
    QCOMPARE(client->call(QStringLiteral("ParlexDetectDeviceUpdatePortRequestMessage"),
                          {{QStringLiteral("device_uid_detect_port_list"), QJsonArray()}}),
             int(ZRP_ERR_INVALID_PARAM));
    // An unknown uid fails the whole call, unlike an offline device, which merely gets a 0.
    QCOMPARE(client->call(QStringLiteral("ParlexDetectDeviceUpdatePortRequestMessage"),
                          {{QStringLiteral("device_uid_detect_port_list"),
                            QJsonArray {detectEntry(QStringLiteral("KT9999999999"))}}}),
             int(ZRP_ERR_NO_DATA));

    // Only administrators upgrade: an operator learns that its device takes none from it.
    PlatformClient op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
                      text(m_pd.operatorPassword()));
    QVERIFY(op.ok());
    QCOMPARE(op.call(QStringLiteral("ParlexDetectDeviceUpdatePortRequestMessage"),
                     {{QStringLiteral("device_uid_detect_port_list"),
                       QJsonArray {detectEntry(deviceUid(1))}}},
                     &body),
             0);
    // The administrator was told 1 for this same device. The operator's call succeeds as well; the
    // answer differs, not the reply code.
    QCOMPARE(body.value(QStringLiteral("entry_list")).toArray(), (QJsonArray {0}));
    QVERIFY(!body.value(QStringLiteral("entry_supported")).toBool());
}

void TestDeviceParamService::renamesAreCheckedAndKept()
{
    // The helpers take the client as a parameter because the test uses one before the restart and
    // another after it.
    auto renameDevice = [](PlatformClient &c, int id, const QString &name) {
        return c.call(QStringLiteral("ParlexModifyDeviceNameRequestMessage"),
                      {{QStringLiteral("cmd"), QStringLiteral("modify_device_name")},
                       {QStringLiteral("device_id"), id},
                       {QStringLiteral("device_name"), name}});
    };
    auto renameChannel = [](PlatformClient &c, int id, const QString &name) {
        return c.call(QStringLiteral("ParlexModifyChannelNameRequestMessage"),
                      {{QStringLiteral("cmd"), QStringLiteral("modify_channel_name")},
                       {QStringLiteral("channel_id"), id},
                       {QStringLiteral("channel_name"), name}});
    };
    // Returns how many devices the list request finds under a name. One set of filters has to find
    // both the online dome and the offline recorder, hence the -1 for type and state.
    auto devicesNamed = [](PlatformClient &c, const QString &name) {
        QJsonObject body;
        c.call(QStringLiteral("ParlexGetDeviceRequestMessage"),
               {{QStringLiteral("page_number"), 1},
                {QStringLiteral("page_size"), 100},
                {QStringLiteral("device_type"), -1},
                {QStringLiteral("state"), -1},
                {QStringLiteral("device_name"), name}},
               &body);
        return body.value(QStringLiteral("total_count")).toInt();
    };
    // Returns the whole reply as compact JSON text, so a name can be searched for without knowing
    // which field holds it.
    auto channelsText = [](PlatformClient &c) {
        QJsonObject body;
        c.call(QStringLiteral("ParlexGetUserChannelRequestMessage"),
               {{QStringLiteral("page_number"), 1}, {QStringLiteral("page_size"), 100}}, &body);
        return QJsonDocument(body).toJson(QJsonDocument::Compact);
    };
    {
        // This client lives in its own block, so it is gone before the service restarts.
        auto client = admin();
        QVERIFY(client->ok());
        // Blanks are trimmed before the check, so three spaces count as an empty name.
        QCOMPARE(renameDevice(*client, 3, QStringLiteral("   ")), -3100);
        // Seeded names are written like "Camera 003", so the lower-case spelling shows that taken
        // names are matched regardless of case.
        QCOMPARE(renameDevice(*client, 3, QStringLiteral("camera 001")), -3107); // device 1's
        // A name of 65 characters is too long, and gets the general parameter code instead of a
        // rename code.
        QCOMPARE(renameDevice(*client, 3, QString(65, QLatin1Char('x'))),
                 int(ZRP_ERR_INVALID_PARAM));
        // Offline devices are renamed too: the name is the platform's.
        QCOMPARE(renameDevice(*client, 4, QStringLiteral("Store recorder")), 0);
        // Stored without the outer blanks: the search after the restart looks for "Gate dome".
        QCOMPARE(renameDevice(*client, 3, QStringLiteral("  Gate dome ")), 0);
        // Channel 2 of recorder 2 (channel ids 2..7 belong to it).
        QCOMPARE(renameChannel(*client, 3, QString()), -3140);
        // Id 3 is the recorder's channel 2, so "Camera 002-3" is the name of its neighbour and is
        // refused as taken.
        QCOMPARE(renameChannel(*client, 3, QStringLiteral("Camera 002-3")), -3146);
        QCOMPARE(renameChannel(*client, 3, QStringLiteral("Loading bay")), 0);
        QCOMPARE(renameChannel(*client, 99999, QStringLiteral("Nowhere")), int(ZRP_ERR_NO_DATA));
    }
    // Everything checked from here on must come from stored data, not from the memory of the
    // process that took the renames.
    QVERIFY2(m_pd.restart(), qPrintable(m_pd.errorString()));
    auto client = admin();
    QVERIFY(client->ok());
    QCOMPARE(devicesNamed(*client, QStringLiteral("Gate dome")), 1);
    QCOMPARE(devicesNamed(*client, QStringLiteral("Store recorder")), 1);
    // The seeded name finds nothing any more, so the rename replaced it rather than adding a
    // second name.
    QCOMPARE(devicesNamed(*client, QStringLiteral("Camera 003")), 0);
    const QByteArray channels = channelsText(*client);
    // The quotes are part of the search: the name must be a complete JSON string, not a piece of a
    // longer one.
    QVERIFY(channels.contains("\"Loading bay\""));
    // The dome's one channel follows its name.
    QVERIFY(channels.contains("\"Gate dome\""));
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDeviceParamService)
#include "tst_deviceparamservice.moc"
