/*
 * Gives the channels of the terminals (device type 18) a run of snapshots, vehicles and persons in
 * turn, each with a scene picture and the target cut out of it. Only terminals whose iau_id leads
 * to a server with a uid take part, since that uid goes into the record. For each snapshot random
 * values are drawn, the pictures are written through SeedPictureCache, and the record is stored
 * once that has succeeded. One generator with a fixed start value supplies every random value, so
 * the order of the draws is part of the data.
 */
#include "platform/server/store/seed/PersonCarSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/SeedPictureCache.h"
#include "platform/server/store/StatisticsRecords.h"
#include "platform/server/store/StoreKinds.h"

#include <random>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>

namespace person_car_seed {

using namespace store_kinds;

// The colour of a vehicle colour code (0 blue ... 11 colourful).
QColor vehicleColour(int code)
{
    static const QColor colours[] = {
            QColor(40, 80, 200),   QColor(230, 200, 40), QColor(25, 25, 28),
            QColor(235, 235, 235), QColor(50, 160, 70),  QColor(200, 40, 40),
            QColor(130, 130, 135), QColor(120, 50, 160), QColor(235, 140, 180),
            QColor(120, 80, 40),   QColor(40, 190, 200), QColor(200, 120, 30)};
    // Codes outside the table take the nearest end: -1 gives blue, 12 the last colour.
    return colours[qBound(0, code, 11)];
}

// One scene with its target drawn in; `target` is where it lies.
QImage drawScene(bool vehicle, int variant, const QRect &target)
{
    QImage scene(PersonCarSeed::kSceneWidth, PersonCarSeed::kSceneHeight, QImage::Format_RGB32);
    scene.fill(QColor(110, 130, 140));
    QPainter p(&scene);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 72, 76));
    p.drawRect(0, PersonCarSeed::kSceneHeight / 2, PersonCarSeed::kSceneWidth,
               PersonCarSeed::kSceneHeight);
    if (vehicle) {
        p.setBrush(vehicleColour(variant));
        // Body and cabin overlap. In a target 150 high the body starts 50 down and the cabin ends
        // at 75, drawn 44 in from each side of the 220 width.
        p.drawRoundedRect(target.adjusted(0, target.height() / 3, 0, 0), 18, 18);
        p.drawRoundedRect(
                target.adjusted(target.width() / 5, 0, -target.width() / 5, -target.height() / 2),
                14, 14);
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(QRect(target.left() + 10, target.bottom() - 40, 40, 40));
        p.drawEllipse(QRect(target.right() - 50, target.bottom() - 40, 40, 40));
    } else {
        // Steps of 47 degrees keep neighbouring variants apart in hue: 7 gives 329, 8 wraps to 16.
        p.setBrush(QColor::fromHsv((variant * 47) % 360, 150, 200));
        const int cx = target.center().x();
        p.drawEllipse(QPoint(cx, target.top() + 18), 16, 16);
        // Head, trunk and legs fit the target by fixed offsets. At height 230 the trunk is 115
        // high and the legs 75, ending 38 + 115 + 75 = 228 down. A target of 80 or less would
        // leave no legs.
        p.drawRoundedRect(QRect(cx - 22, target.top() + 38, 44, target.height() / 2), 8, 8);
        p.setBrush(QColor(40, 40, 60));
        p.drawRect(QRect(cx - 20, target.top() + 38 + target.height() / 2, 16,
                         target.height() / 2 - 40));
        p.drawRect(QRect(cx + 4, target.top() + 38 + target.height() / 2, 16,
                         target.height() / 2 - 40));
    }
    return scene;
}

// Raise with any change to what drawPictures draws or how it encodes: cached pictures of the
// older drawing are then never served (SeedPictureCache).
const char kDrawVersion[] = "personcar 1";

// The scene and its target, encoded: a function of the arguments alone.
bool drawPictures(bool vehicle, int variant, const QRect &target, QVector<QByteArray> &out)
{
    const QImage scene = drawScene(vehicle, variant, target);
    // The scene comes first, the target second; the file paths given to the cache in seed() follow
    // the same order.
    out = {SeedPictureCache::encode(scene, "JPG", 80),
           SeedPictureCache::encode(scene.copy(target), "JPG", 85)};
    return !out.at(0).isEmpty() && !out.at(1).isEmpty();
}

} // namespace person_car_seed

bool PersonCarSeed::seed(PlatformServer &server)
{
    using namespace person_car_seed;
    ServerStore &store = server.store();
    QHash<int, QString> serverUids;
    for (const QJsonObject &o : store.all(kServer))
        serverUids.insert(o.value(QStringLiteral("id")).toInt(),
                          o.value(QStringLiteral("server_uid")).toString());
    QHash<int, QJsonObject> terminals;
    for (const QJsonObject &d : store.all(kDevice))
        if (d.value(QStringLiteral("device_type_id")).toInt() == 18 &&
            !serverUids.value(d.value(QStringLiteral("iau_id")).toInt()).isEmpty())
            terminals.insert(d.value(QStringLiteral("id")).toInt(), d);
    // No terminal means nothing to do; this comes before the folder is created.
    if (terminals.isEmpty())
        return true;
    const QDir files(server.filesDir());
    if (!files.mkpath(QStringLiteral("personcar")))
        return false;
    const SeedPictureCache cache = SeedPictureCache::of(server);
    // The fixed start value repeats the draws on each run. Adding, removing or moving a draw
    // changes the values after it.
    std::mt19937 rng(0x9e45c4);
    auto uniform = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    const QDateTime now = QDateTime::currentDateTime();
    bool ok = true;
    int next = store.nextId(kSnapshot);
    for (const QJsonObject &c : store.all(kChannel)) {
        const QJsonObject device = terminals.value(c.value(QStringLiteral("device_id")).toInt());
        if (device.isEmpty())
            continue;
        const QString serverUid = serverUids.value(device.value(QStringLiteral("iau_id")).toInt());
        for (int day = 0; day < kDays; ++day) {
            for (int n = 0; n < kPerChannelAndDay; ++n) {
                const bool vehicle = n % 2 == 0;
                const int colour = uniform(0, 11);
                // Both ranges end at x = 600 (380 + 220 and 520 + 80). The scene must be at least
                // that wide, as the target is cut out of it.
                const QRect target = vehicle ? QRect(uniform(40, 380), 150, 220, 150)
                                             : QRect(uniform(40, 520), 110, 80, 230);
                const int variant = vehicle ? colour : n + day;
                const QString sceneName = QStringLiteral("personcar/scene_%1.jpg").arg(next);
                const QString targetName = QStringLiteral("personcar/target_%1.jpg").arg(next);
                // Holds the version and every argument of drawPictures, so equal keys mean equal
                // pictures. A new argument must be added here too, or a picture drawn for another
                // value could be served. Example: "personcar 1 v 3 40 150 220 150".
                const QByteArray key = QByteArray(kDrawVersion) + ' ' + (vehicle ? 'v' : 'p') +
                        ' ' + QByteArray::number(variant) + ' ' + QByteArray::number(target.x()) +
                        ' ' + QByteArray::number(target.y()) + ' ' +
                        QByteArray::number(target.width()) + ' ' +
                        QByteArray::number(target.height());
                // Without its pictures a snapshot is left out. The number in next is not advanced,
                // so the following snapshot takes it over.
                if (!cache.write(key, {files.filePath(sceneName), files.filePath(targetName)},
                                 [&](QVector<QByteArray> &out) {
                                     return drawPictures(vehicle, variant, target, out);
                                 })) {
                    ok = false;
                    continue;
                }
                // 86000 is less than a day's 86400 seconds, so days do not overlap: day 1 covers
                // 86460 to 172400 seconds ago.
                const QDateTime at = now.addSecs(-qint64(day) * 86400 - uniform(60, 86000));
                const int nonMotor = uniform(0, 3);
                // The draws in this braced list run from left to right, which the language
                // guarantees, so reordering fields changes the data. Number fields that do not fit
                // the kind of target hold -1, and a person's non_motor is -1 when 0 was drawn.
                QJsonObject s {
                        {QStringLiteral("id"), next},
                        {QStringLiteral("channel_uid"), c.value(QStringLiteral("channel_uid"))},
                        {QStringLiteral("time"), StatisticsRecords::timeText(at)},
                        {QStringLiteral("image_type"), vehicle ? 4 : 2},
                        {QStringLiteral("with_persons_and_vehicles"), false},
                        {QStringLiteral("car_type"), vehicle ? uniform(0, 6) : -1},
                        {QStringLiteral("car_brand"), vehicle ? uniform(1, 64) : -1},
                        {QStringLiteral("car_color"), vehicle ? colour : -1},
                        {QStringLiteral("direction"), vehicle ? uniform(0, 3) : -1},
                        {QStringLiteral("orientation"), vehicle ? uniform(0, 2) : -1},
                        {QStringLiteral("age"), vehicle ? -1 : uniform(1, 4)},
                        {QStringLiteral("gender"), vehicle ? -1 : uniform(1, 2)},
                        {QStringLiteral("non_motor"), vehicle || nonMotor == 0 ? -1 : nonMotor},
                        {QStringLiteral("plate"),
                         vehicle ? QStringLiteral("KT%1").arg(uniform(1000, 9999)) : QString()},
                        {QStringLiteral("server_uid"), serverUid},
                        {QStringLiteral("picture_url"), targetName},
                        {QStringLiteral("scene_url"), sceneName},
                        {QStringLiteral("target_rect"),
                         QStringLiteral("%1-%2-%3-%4")
                                 .arg(target.x())
                                 .arg(target.y())
                                 .arg(target.width())
                                 .arg(target.height())},
                        {QStringLiteral("person_id"), -99999},
                        {QStringLiteral("temperature"), 0}};
                if (!vehicle) {
                    // The age in years within the age group.
                    const int group = s.value(QStringLiteral("age")).toInt();
                    s.insert(QStringLiteral("age_years"),
                             group == 1           ? uniform(6, 17)
                                     : group == 2 ? uniform(18, 30)
                                     : group == 3 ? uniform(31, 55)
                                                  : uniform(56, 80));
                }
                // The id is used up even when the write fails; its number is already in the
                // picture names.
                ok = store.put(kSnapshot, next++, s) && ok;
            }
        }
    }
    return ok;
}
