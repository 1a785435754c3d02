#include "platform/server/store/seed/ManagementSeed.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/DomainHandlers.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/ThermalHistoryHandlers.h"
#include "platform/server/store/SeedPictureCache.h"
#include "platform/server/store/StoreKinds.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QSettings>

const char *const ManagementSeed::kMapPicture = "map/001001.png";

namespace {

// Stores a record with the fields its class has and the seed does not give at their defaults;
// fields of the server's own (a server's domain) are kept as given.
bool putRecord(ServerStore &store, const QString &kind, int id, QJsonObject values)
{
    values.insert(QStringLiteral("id"), id);
    QJsonObject record = GenericHandler::defaultJson(kind);
    for (auto it = values.begin(); it != values.end(); ++it)
        record.insert(it.key(), it.value());
    return store.put(kind, id, record);
}

bool seedDomains(ServerStore &store)
{
    bool ok = putRecord(store, DomainHandlers::kDomainKind, 2,
                        {{QStringLiteral("id"), 2},
                         {QStringLiteral("node_name"), QStringLiteral("East branch")}});
    auto server = [&](const QString &name, int type, const QString &uid, const QString &ip) {
        const int id = store.nextId(store_kinds::kServer);
        ok = putRecord(store, store_kinds::kServer, id,
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("server_name"), name},
                        {QStringLiteral("server_type_code"), type},
                        {QStringLiteral("server_uid"), uid},
                        {QStringLiteral("server_ip"), ip},
                        {QStringLiteral("server_port"), 10086},
                        {QStringLiteral("domain_id"), 2},
                        {QStringLiteral("server_state"), 0}}) &&
                ok;
    };
    server(QStringLiteral("East-central-server"), PARLEX_SERVER_CMU, QStringLiteral("CMU-EAST-01"),
           QStringLiteral("10.20.0.1"));
    server(QStringLiteral("East-media-server"), PARLEX_SERVER_MDU, QStringLiteral("MDU-EAST-01"),
           QStringLiteral("10.20.0.2"));
    return ok;
}

ThermalAreaRule rule(int id, const char *name, int type, std::vector<std::pair<int, int>> points)
{
    ThermalAreaRule r;
    r.set_id(id);
    r.set_name(name);
    r.set_enable(1);
    r.set_area_type(type);
    r.set_emissivity(0.95f);
    r.set_distance(3.0f);
    r.set_alarm_enable(1);
    r.set_alarm_type(1);
    r.set_alarm_value(float(ThermalHistoryHandlers::kAlarmTemperature));
    // Warned half a degree below the alarm; the upper bound is the one a section alarm uses.
    r.set_warning_value(float(ThermalHistoryHandlers::kAlarmTemperature - 0.5));
    r.set_alarm_value_max(float(ThermalHistoryHandlers::kAlarmTemperature + 2.0));
    r.set_points(points);
    return r;
}

// Three measuring areas per thermal channel; "Seed/ThermalAreas" asks for up to four.
bool seedThermalAreas(ServerStore &store, int areaCount)
{
    QSet<int> thermalDevices;
    QHash<int, QString> deviceNames;
    for (const QJsonObject &d : store.all(store_kinds::kDevice)) {
        const int type = d.value(QStringLiteral("device_type_id")).toInt();
        if (type == PARLEX_DEVICE_THERMAL_CAMERA || type == PARLEX_DEVICE_TEMPERATURE_DETECTOR) {
            const int id = d.value(QStringLiteral("id")).toInt();
            thermalDevices.insert(id);
            deviceNames.insert(id, d.value(QStringLiteral("device_name")).toString());
        }
    }
    bool ok = true;
    for (const QJsonObject &c : store.all(store_kinds::kChannel)) {
        const int deviceId = c.value(QStringLiteral("device_id")).toInt();
        if (!thermalDevices.contains(deviceId))
            continue;
        const int channelId = c.value(QStringLiteral("id")).toInt();
        ParlexThermalTemperatureParam group;
        group.set_measure_mode(0);
        group.set_preset_id(-1);
        std::vector<ThermalAreaRule> rules {
                // The first rule measures the whole picture (it is not drawn); the others
                // a line and points in it.
                rule(1, "Entrance", 3, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}),
                rule(2, "Gate line", 2, {{50, 20}, {90, 20}}), rule(3, "Desk spot", 1, {{70, 70}}),
                rule(4, "Shelf spot", 1, {{20, 80}})};
        rules.resize(size_t(areaCount));
        group.set_rules(rules);
        const QJsonArray groups {group.toJson()};
        ok = store.put(ThermalHistoryHandlers::kAreasKind, channelId,
                       {{QStringLiteral("id"), channelId},
                        {QStringLiteral("channel_uid"), c.value(QStringLiteral("channel_uid"))},
                        {QStringLiteral("device_name"), deviceNames.value(deviceId)},
                        {QStringLiteral("rule_groups"), groups}}) &&
                ok;
    }
    return ok;
}

// Raise with any change to what drawSitePlan draws or how it encodes: cached pictures of the
// older drawing are then never served (SeedPictureCache).
const char kSitePlanVersion[] = "site plan 1";
constexpr int kSitePlanWidth = 1600;
constexpr int kSitePlanHeight = 1000;

// A site plan: a few buildings on a lawn, large enough that its download takes several
// progress reports. The same picture on every start.
bool drawSitePlan(QVector<QByteArray> &out)
{
    QImage img(kSitePlanWidth, kSitePlanHeight, QImage::Format_RGB32);
    img.fill(QColor(0xd8, 0xe8, 0xc8));
    QPainter p(&img);
    p.setPen(QPen(Qt::darkGray, 4));
    p.setBrush(QColor(0xb0, 0xb8, 0xc8));
    for (int i = 0; i < 6; ++i)
        p.drawRect(120 + (i % 3) * 480, 140 + (i / 3) * 420, 360, 260);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 40));
    p.drawLine(0, 500, 1600, 500);
    // Grass texture: a fixed pseudo-random speckle, so the file is the same on every start.
    quint32 seed = 12345;
    for (int y = 0; y < 1000; y += 2)
        for (int x = 0; x < 1600; ++x) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 3 == 0)
                img.setPixel(x, y,
                             qRgb(0xb8 + int(seed >> 27), 0xd0 + int((seed >> 22) & 31), 0xa8));
        }
    p.end();
    out = {SeedPictureCache::encode(img, "PNG")};
    return !out.at(0).isEmpty();
}

bool seedMap(PlatformServer &server)
{
    const QString path =
            QDir(server.filesDir()).filePath(QLatin1String(ManagementSeed::kMapPicture));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!SeedPictureCache::of(server).write(kSitePlanVersion, {path}, drawSitePlan))
        return false;
    // A picture map under the GIS world map (MapSeed): its picture lies at "map/" + url. It
    // stands above the world map's grid of cameras, not among them, so its icon and name are
    // not covered by theirs.
    return putRecord(server.store(), QStringLiteral("ParlexLocalMap"), 1,
                     {{QStringLiteral("id"), 1},
                      {QStringLiteral("local_map_name"), QStringLiteral("SitePlan")},
                      {QStringLiteral("local_map_code"), QStringLiteral("001001")},
                      {QStringLiteral("local_map_type"), 2},
                      {QStringLiteral("local_map_url"), QStringLiteral("001001.png")},
                      {QStringLiteral("local_map_postion_x"), 116.3275},
                      {QStringLiteral("local_map_position_y"), 39.92},
                      {QStringLiteral("local_map_width"), kSitePlanWidth},
                      {QStringLiteral("local_map_height"), kSitePlanHeight},
                      {QStringLiteral("local_map_zoomlevel"), 1},
                      {QStringLiteral("parent_map_id"), 2}});
}

} // namespace

bool ManagementSeed::seed(PlatformServer &server)
{
    bool ok = seedDomains(server.store());
    const int areas =
            qBound(1, server.settings().value(QStringLiteral("Seed/ThermalAreas"), 3).toInt(), 4);
    ok = seedThermalAreas(server.store(), areas) && ok;
    ok = seedMap(server) && ok;
    return ok;
}
