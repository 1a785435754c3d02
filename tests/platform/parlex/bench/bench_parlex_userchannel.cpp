// Encodes and decodes a user-channel answer of 10,000 devices with 4 channels each and
// prints the times. Built by the `benchmarks` target; not part of the test run.

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexDevices.h"

#include <QElapsedTimer>

#include <cstdio>

int main()
{
    const int devices = 10000;
    const int channelsPerDevice = 4;
    ParlexGetUserChannelResponseMessage resp;
    resp.page_number = 1;
    resp.page_count = 1;
    resp.page_size = devices;
    resp.total_count = devices;
    ParlexDeviceChannelPrivilege &set = resp.deviceChannelPrivilege();
    for (int d = 0; d < devices; ++d) {
        ParlexDevice dev;
        dev.set_id(d + 1);
        dev.set_device_uid("DEV" + std::to_string(100000 + d));
        dev.set_device_name("Camera " + std::to_string(d));
        dev.set_device_ip("10.0." + std::to_string(d / 250) + "." + std::to_string(d % 250));
        dev.set_device_port(8000);
        dev.set_device_state(1);
        dev.set_device_type_id(1);
        dev.set_group_id(1 + d % 20);
        set.AddDevice(dev);
        std::vector<ParlexChannel> channels;
        for (int c = 0; c < channelsPerDevice; ++c) {
            ParlexChannel ch;
            ch.set_id(d * channelsPerDevice + c + 1);
            ch.set_channel_uid(dev.get_device_uid() + "_00" + std::to_string(c + 1));
            ch.set_channel_name("Channel " + std::to_string(c + 1));
            ch.set_channel_state(1);
            ch.set_channel_type_id(1);
            ch.set_device_id(d + 1);
            channels.push_back(ch);
        }
        set.AddChannel(d + 1, channels);
    }

    QElapsedTimer t;
    t.start();
    const QByteArray wire = ParlexFactory::encode(resp);
    const qint64 encodeMs = t.elapsed();

    t.restart();
    QString error;
    std::unique_ptr<ParlexMessage> back = ParlexFactory::decode(wire, &error);
    const qint64 decodeMs = t.elapsed();
    if (!back || !back->equals(resp)) {
        std::fprintf(stderr, "decode failed: %s\n", qPrintable(error));
        return 1;
    }

    t.restart();
    std::unique_ptr<ParlexMessage> copy = resp.clone();
    const qint64 copyMs = t.elapsed();

    std::printf("user-channel answer: %d devices x %d channels, %lld bytes of JSON\n", devices,
                channelsPerDevice, static_cast<long long>(wire.size()));
    std::printf("encode %lld ms, decode %lld ms, copy %lld ms\n", static_cast<long long>(encodeMs),
                static_cast<long long>(decodeMs), static_cast<long long>(copyMs));
    return copy ? 0 : 1;
}
