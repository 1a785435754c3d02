// libFuzzer target: decoding untrusted message envelopes and record forms must never crash,
// whatever the bytes. The first byte picks the entry point.
//
// Runs with -detect_leaks=0 (its kt_add_fuzzer OPTIONS): Qt 5's own JSON parser (still used
// by the QJsonObject entry points) leaks on some inputs with duplicate keys.

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexAll.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), int(size - 1));
    ParlexParseLimits limits;
    limits.maxElements = 100000;
    QString error;
    switch (data[0] % 4) {
    case 0: {
        // Whole envelope: {"class": ..., "body": ...}
        std::unique_ptr<ParlexMessage> msg = ParlexFactory::decode(input, &error, limits);
        if (msg) {
            const QByteArray again = ParlexFactory::encode(*msg);
            std::unique_ptr<ParlexMessage> back = ParlexFactory::decode(again, &error);
            // What we wrote must read back to the same form (NaN reads back as NaN, so
            // compare the encoded texts rather than the objects).
            if (!back || ParlexFactory::encode(*back) != again)
                __builtin_trap();
            (void)msg->toString();
        }
        break;
    }
    case 1: {
        ParlexGetUserChannelResponseMessage resp;
        resp.parse(input, &error, limits);
        break;
    }
    case 2: {
        // A body for every registered class in turn, picked by the second byte.
        const auto classes = ParlexFactory::classes();
        if (input.isEmpty())
            break;
        const ParlexClassInfo *info =
                classes[std::size_t(std::uint8_t(input[0])) * 7 % classes.size()];
        void *obj = info->create();
        const QJsonDocument doc = QJsonDocument::fromJson(input.mid(1));
        if (doc.isObject())
            info->parse(obj, doc.object(), &error);
        info->destroy(obj);
        // The same text through the streaming reader of a message of the class, if it is one.
        if (std::unique_ptr<ParlexMessage> msg = ParlexFactory::create(info->name)) {
            msg->parse(input.mid(1), &error, limits);
            msg->parsePartial(input.mid(1), &error, limits);
        }
        break;
    }
    default: {
        ParlexSetThermalAreaInfoRequestMessage req;
        req.parse(input, &error, limits);
        break;
    }
    }
    return 0;
}
