// Encodes and decodes a user-channel answer of 10,000 devices with 4 channels each and
// prints the times next to RapidJSON's (and Qt's) on the same text. Built by the `benchmarks`
// target; not part of the test run.

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexDevices.h"

#include <QElapsedTimer>
#include <QJsonDocument>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <cstdio>
#include <ctime>

int main(int, char **)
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

    // Each figure is the median of a few runs of the thread's CPU time (steadier than wall
    // time on a shared machine); the references work on the same bytes.
    const int runs = 7;
    auto cpuMs = [] {
        timespec ts {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    };
    auto median = [runs, cpuMs](const std::function<void()> &fn) {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            const double start = cpuMs();
            fn();
            ms.push_back(cpuMs() - start);
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };

    QByteArray wire;
    const double encodeMs = median([&] { wire = ParlexFactory::encode(resp); });
    QString error;
    std::unique_ptr<ParlexMessage> back;
    const double decodeMs = median([&] { back = ParlexFactory::decode(wire, &error); });
    if (!back || !back->equals(resp)) {
        std::fprintf(stderr, "decode failed: %s\n", qPrintable(error));
        return 1;
    }
    std::unique_ptr<ParlexMessage> copy;
    const double copyMs = median([&] { copy = resp.clone(); });

    // References: RapidJSON's own parse into a document and write of that document, and
    // Qt's JSON document.
    rapidjson::Document dom;
    const double rjParseMs = median([&] {
        rapidjson::Document fresh; // a document of its own each run, as the decode has
        fresh.Parse(wire.constData(), std::size_t(wire.size()));
        dom.Swap(fresh);
    });
    rapidjson::StringBuffer text;
    const double rjWriteMs = median([&] {
        text.Clear();
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        dom.Accept(writer);
    });
    QJsonDocument qdoc;
    const double qtParseMs = median([&] { qdoc = QJsonDocument::fromJson(wire); });
    QByteArray qtText;
    const double qtWriteMs = median([&] { qtText = qdoc.toJson(QJsonDocument::Compact); });

    std::printf("user-channel answer: %d devices x %d channels, %lld bytes of JSON\n", devices,
                channelsPerDevice, static_cast<long long>(wire.size()));
    std::printf("medians of %d runs (ms of CPU)\n", runs);
    std::printf("  decode  %8.1f   RapidJSON parse %8.1f   ratio %.2f   (QJsonDocument %8.1f)\n",
                decodeMs, rjParseMs, decodeMs / rjParseMs, qtParseMs);
    std::printf("  encode  %8.1f   RapidJSON write %8.1f   ratio %.2f   (QJsonDocument %8.1f)\n",
                encodeMs, rjWriteMs, encodeMs / rjWriteMs, qtWriteMs);
    std::printf("  copy    %8.1f\n", copyMs);
    return copy && text.GetSize() > 0 && !qtText.isEmpty() ? 0 : 1;
}
