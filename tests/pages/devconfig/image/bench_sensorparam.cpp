// "set_sensor_param" round trips through the request manager against platformd: each one
// blocks the user interface while a slider moves, so the median must stay under 5 ms and the
// 99th percentile under 20 ms.
#include "platform/parlex/generated/ParlexConstants.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>

class BenchSensorParam : public QObject
{
    Q_OBJECT
private slots:
    void setRoundTrips();
};

void BenchSensorParam::setRoundTrips()
{
    PlatformdFixture pd;
    QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    // The empty handler means a restart request from the client does nothing here.
    ZrpClient::setRestartHandler([] {});
    QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                         QString::fromStdString(pd.adminUser()),
                                         QString::fromStdString(pd.adminPassword())));
    std::string uid;
    // Takes the first channel whose device is an IPC. The device lookup can give null, so it is
    // checked before the type is read.
    for (const ParlexChannel &channel : ZrpClient::instance()->getChannelMap()) {
        const ParlexDevice *device = ZrpClient::instance()->getDevicesById(channel.get_device_id());
        if (device && device->get_device_type_id() == PARLEX_DEVICE_IPC) {
            uid = channel.get_channel_uid();
            break;
        }
    }
    QVERIFY(!uid.empty());
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    constexpr int kRounds = 1000;
    std::vector<double> times;
    times.reserve(kRounds);
    QElapsedTimer clock;
    for (int i = 0; i < kRounds; ++i) {
        ParlexSetSensorParamRequestMessage request;
        request.setChannelUID(uid);
        request.setCmd("set_sensor_param");
        request.scheme_index = 0;
        request.sensor_mode = 0;
        request.parameter_kind = 2;
        // Runs through 0 to 100 and starts again: round 100 sends 100 and round 101 sends 0.
        // Neighbouring requests therefore always carry a different brightness, and 101, which the
        // camera refuses, is never sent.
        request.image_param.set_brightness_value(i % 101);
        request.image_param.set_saturation_value(50);
        request.image_param.set_contrast_value(50);
        request.image_param.set_fourth_value(50);
        // Started after the request is filled, so the time covers the manager's call and not the
        // setup.
        clock.start();
        const bool ok = manager->setSensorParam(request);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        QVERIFY(ok);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    // After sorting, 1000 samples give index 500 for the median and 1000 * 99 / 100 = 990 here,
    // which leaves nine samples above it. The multiplication has to come first, since 99 / 100 is
    // 0 in integers.
    const double p99 = times[times.size() * 99 / 100];
    qInfo("set_sensor_param, %d round trips: median %.3f ms, 99th percentile %.3f ms, worst %.3f "
          "ms",
          kRounds, median, p99, times.back());
    QVERIFY2(median < 5.0, "median round trip of 5 ms or more");
    QVERIFY2(p99 < 20.0, "99th percentile round trip of 20 ms or more");
}

QTEST_MAIN(BenchSensorParam)
#include "bench_sensorparam.moc"
