#include "platform/server/store/seed/ThermalSnapSeed.h"

#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/thermalsnap/ThermalSnapHandlers.h"
#include "platform/server/handlers/thermalsnap/ThermalStrategyHandlers.h"
#include "platform/server/store/SeedPictureCache.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSet>

namespace thermal_snap_seed {

// Raise with any change to what drawThermal draws or how it encodes: cached pictures of the
// older drawing are then never served (SeedPictureCache).
const char kDrawVersion[] = "thermal 1";

// A false-colour picture: cool blue background, a warm blob where the face is.
bool drawThermal(int seed, QVector<QByteArray> &out)
{
    QImage img(160, 120, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 160, 120);
    g.setColorAt(0, QColor(20, 20, 120));
    g.setColorAt(1, QColor(40, 0, 90));
    p.fillRect(img.rect(), g);
    QRadialGradient warm(QPointF(60 + seed % 40, 55 + seed % 15), 38);
    warm.setColorAt(0, QColor(255, 250, 200));
    warm.setColorAt(0.4, QColor(255, 120, 0));
    warm.setColorAt(1, QColor(120, 0, 60, 0));
    p.setBrush(warm);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(60 + seed % 40, 55 + seed % 15), 38, 44);
    p.end();
    out = {SeedPictureCache::encode(img, "JPG")};
    return !out.at(0).isEmpty();
}

bool drawThermal(const SeedPictureCache &cache, const QString &path, int seed)
{
    return cache.write(QByteArray(kDrawVersion) + ' ' + QByteArray::number(seed), {path},
                       [seed](QVector<QByteArray> &out) { return drawThermal(seed, out); });
}

} // namespace thermal_snap_seed

bool ThermalSnapSeed::seed(PlatformServer &server)
{
    using namespace thermal_snap_seed;
    ServerStore &store = server.store();
    QSet<int> thermal;
    for (const QJsonObject &d : store.all(store_kinds::kDevice))
        if (d.value(QStringLiteral("device_type_id")).toInt() == 13)
            thermal.insert(d.value(QStringLiteral("id")).toInt());
    const QString folder = QDir(server.filesDir()).filePath(QStringLiteral("thermal"));
    const SeedPictureCache cache = SeedPictureCache::of(server);
    QDir().mkpath(folder);
    const QDateTime now = QDateTime::currentDateTime();
    bool ok = true;
    int snapId = 1;
    int strategyId = 1;
    const int perChannel =
            qBound(1,
                   server.settings()
                           .value(QStringLiteral("Seed/ThermalSnapsPerChannel"), SnapsPerChannel)
                           .toInt(),
                   MaxSnapsPerChannel);
    // Spread over the last two days whatever their number.
    const int spacing = qMax(1, 2 * 24 * 3600 / perChannel);
    for (const QJsonObject &c : store.all(store_kinds::kChannel)) {
        if (!thermal.contains(c.value(QStringLiteral("device_id")).toInt()))
            continue;
        const QString uid = c.value(QStringLiteral("channel_uid")).toString();
        ST_MSGThermalStrategyParamsInfo s;
        s.strategy_id = strategyId;
        s.channel_uid = uid.toStdString();
        s.enable = 1;
        s.snapshot_interval = 2;
        s.snapshot_count = 3;
        for (int day = 0; day < 7; ++day) {
            DefenceTimeSection section;
            section.set_day(day);
            section.set_begin("00-00");
            section.set_end("24-00");
            s.defence_times.push_back(section);
        }
        QJsonObject strategy = s.toJson();
        strategy.insert(QStringLiteral("id"), strategyId);
        ok = store.put(ThermalStrategyHandlers::kKind, strategyId++, strategy) && ok;
        for (int k = 0; k < perChannel; ++k) {
            const QString name = QStringLiteral("snap%1").arg(snapId);
            const QString whole = QStringLiteral("thermal/%1.jpg").arg(name);
            const QString area =
                    QStringLiteral("thermal/%1-Area%2-%3.jpg").arg(uid).arg(1 + k % 3).arg(name);
            ok = drawThermal(cache, QDir(server.filesDir()).filePath(whole), snapId) && ok;
            ok = drawThermal(cache, QDir(server.filesDir()).filePath(area), snapId + 7) && ok;
            ST_MSGThermalSnapInfo snap;
            snap.id = snapId;
            snap.channel_uid = uid.toStdString();
            snap.snapshot_time = now.addSecs(-qint64(spacing) * k - 37 * snapId)
                                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                         .toStdString();
            snap.picture_url = whole.toStdString();
            snap.area_picture_url = area.toStdString();
            QJsonObject record = snap.toJson();
            record.insert(QStringLiteral("id"), snapId);
            ok = store.put(ThermalSnapHandlers::kKind, snapId++, record) && ok;
        }
    }
    return ok;
}
