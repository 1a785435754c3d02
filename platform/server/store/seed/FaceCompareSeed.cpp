/*
 * Picks cameras from the device records by type, builds comparison strategies for them and passes
 * each to FaceCompareHandlers::store, where a result above 0 counts as success. The camera choice
 * rests on device ids and states, so the devices must be in the store before seed runs. A type
 * without an online device simply gets no strategy. A failed write shows in the final result but
 * does not stop the remaining ones.
 */
#include "platform/server/store/seed/FaceCompareSeed.h"

#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/FaceCompareHandlers.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <algorithm>

namespace face_compare_seed {

using namespace store_kinds;

// First channel of each online device of the types, in device order.
QStringList firstChannels(ServerStore &store, const QList<int> &types)
{
    QVector<QJsonObject> devices = store.all(kDevice);
    // Sorted here so that "first" means the lowest device id, whatever order the store returns.
    std::sort(devices.begin(), devices.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() < b.value(QStringLiteral("id")).toInt();
    });
    QStringList out;
    for (const QJsonObject &d : devices) {
        if (!types.contains(d.value(QStringLiteral("device_type_id")).toInt()) ||
            d.value(QStringLiteral("device_state")).toInt() != 1)
            continue;
        // The uid is composed from the device uid, not looked up in the channel records, so it
        // relies on first channels carrying the suffix _001.
        out << d.value(QStringLiteral("device_uid")).toString() + QStringLiteral("_001");
    }
    return out;
}

ParlexArchiveCompareParam strategy(int type, int recognition, float similarity,
                                   const QString &camera, const std::vector<int> &libraries)
{
    ParlexAiCompareStrategy s;
    s.set_strategy_type(type);
    s.set_recognition_type(recognition);
    s.set_similarity(similarity);
    s.set_enable_strategy(1);
    s.set_show_stranger(0);
    s.set_trigger_expired_alarm(0);
    // Recognition 1 switches on the compare info and compare alarm, 2 the stranger pair; another
    // value would leave all four off.
    s.set_show_compare_info(recognition == 1 ? 1 : 0);
    s.set_show_stranger_info(recognition == 2 ? 1 : 0);
    s.set_trigger_compare_alarm(recognition == 1 ? 1 : 0);
    s.set_trigger_stranger_alarm(recognition == 2 ? 1 : 0);
    s.set_trigger_mail_alarm(0);
    s.set_trigger_io_alarm(0);
    s.set_trigger_app_push(0);
    s.set_mail_id(0);
    s.set_io_port(0);
    s.set_app_temp_type(1);
    s.set_mail_temp_type(1);
    ParlexArchiveCompareParam p;
    p.set_strategy(s);
    p.set_library_map({{camera.toStdString(), libraries}});
    std::vector<DefenceTimeSection> week;
    // One section for each of the days 0 to 6, from 00-00 to 24-00, leaves no gap in the week.
    for (int day = 0; day < 7; ++day) {
        DefenceTimeSection section;
        section.set_day(day);
        section.set_begin("00-00");
        section.set_end("24-00");
        week.push_back(section);
    }
    p.set_defence_time_sections(week);
    return p;
}

} // namespace face_compare_seed

bool FaceCompareSeed::seed(PlatformServer &server)
{
    using namespace face_compare_seed;
    ServerStore &store = server.store();
    bool ok = true;

    // The first temperature detector (an operator's camera) and the first face or
    // multi-object camera; the others stay free to deploy to.
    const QStringList faces =
            firstChannels(store, {14}).mid(0, 1) + firstChannels(store, {15, 18}).mid(0, 1);
    const int admin = 1;
    // `faces` holds at most two cameras, since mid(0, 1) of an empty list is empty.
    for (int i = 0; i < faces.size(); ++i) {
        ok = FaceCompareHandlers::store(server, strategy(1, 2, 85.0f, faces.at(i), {2, 3, 4}),
                                        admin) > 0 &&
                ok;
        ok = FaceCompareHandlers::store(server, strategy(1, 1, 80.0f, faces.at(i), {2, 3}), admin) >
                        0 &&
                ok;
    }
    // Plate cameras: the first has a library strategy only; the next two a full set, the
    // library strategy stored first; the others stay free.
    const QStringList plates = firstChannels(store, {16});
    if (!plates.isEmpty())
        ok = FaceCompareHandlers::store(server, strategy(3, 1, 90.0f, plates.first(), {6}), admin) >
                        0 &&
                ok;
    // Index 0 was served above. With two plate cameras qMin gives 2 and only index 1 is handled;
    // with none or one the loop does not run.
    for (int i = 1; i < qMin(3, plates.size()); ++i) {
        ok = FaceCompareHandlers::store(
                     server, strategy(3, 1, 80.0f, plates.at(i), {i == 1 ? 6 : 7}), admin) > 0 &&
                ok;
        ok = FaceCompareHandlers::store(server, strategy(3, 2, 80.0f, plates.at(i), {5, 6, 7}),
                                        admin) > 0 &&
                ok;
    }
    return ok;
}
