#include "platform/server/handlers/devconfig/RecorderDiskHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/CameraParamCall.h"
#include "platform/server/handlers/RouteTable.h"
#include "platform/server/handlers/devconfig/RecorderRequest.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSettings>

namespace {

const QString kRecorderDiskKind = QStringLiteral("RecorderDisks");

// One disk as stored: its report, its parameter record and when a running format ends.
struct StoredDisk
{
    ST_MSGDiskReport report;
    ST_MSGDiskParam param;
    qint64 formatEndsMs = 0;
};

// A disk's parameter record names the disk in its first integer.
ST_MSGDiskParam defaultDiskParam(int diskId)
{
    ST_MSGDiskParam p;
    p.flag = true;
    p.int_1 = diskId;
    p.disk_attribute = 1; // read-write
    p.ints_3_5 = {{0, 0, 0}};
    return p;
}

// The recorder's disks (seeded on first use); a finished format is applied on reading.
std::vector<StoredDisk> readDisks(PlatformServer &server, int deviceId)
{
    std::vector<StoredDisk> disks;
    QJsonObject stored;
    if (server.store().get(kRecorderDiskKind, deviceId, stored)) {
        for (const QJsonValue &v : stored.value(QStringLiteral("disks")).toArray()) {
            const QJsonObject o = v.toObject();
            StoredDisk d;
            if (!d.report.parse(o.value(QStringLiteral("report")).toObject()) ||
                !d.param.parse(o.value(QStringLiteral("param")).toObject()))
                continue;
            d.formatEndsMs = qint64(o.value(QStringLiteral("format_ends_ms")).toDouble());
            disks.push_back(d);
        }
    }
    if (disks.empty()) {
        for (const ST_MSGDiskReport &r : RecorderDiskHandlers::seededDisks(deviceId)) {
            StoredDisk d;
            d.report = r;
            d.param = defaultDiskParam(r.disk_id);
            disks.push_back(d);
        }
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (StoredDisk &d : disks) {
        if (d.formatEndsMs > 0 && now >= d.formatEndsMs) {
            d.formatEndsMs = 0;
            d.report.status = RecorderDiskHandlers::StatusNormal;
            d.report.free_size = d.report.total_size;
        }
    }
    return disks;
}

bool writeDisks(PlatformServer &server, int deviceId, const std::vector<StoredDisk> &disks)
{
    QJsonArray list;
    for (const StoredDisk &d : disks)
        list.append(QJsonObject {{QStringLiteral("report"), d.report.toJson()},
                                 {QStringLiteral("param"), d.param.toJson()},
                                 {QStringLiteral("format_ends_ms"), double(d.formatEndsMs)}});
    return server.store().put(kRecorderDiskKind, deviceId,
                              QJsonObject {{QStringLiteral("disks"), list}});
}

StoredDisk *diskOf(std::vector<StoredDisk> &disks, int diskId)
{
    for (StoredDisk &d : disks)
        if (d.report.disk_id == diskId)
            return &d;
    return nullptr;
}

ServerReply diskReport(PlatformServer &server, const ParlexGetDiskReportRequestMessage &req,
                       const CameraParamTarget &t)
{
    std::vector<StoredDisk> disks = readDisks(server, t.deviceId);
    writeDisks(server, t.deviceId, disks);
    ParlexGetDiskReportResponseMessage resp;
    for (const StoredDisk &d : disks)
        if (req.second_value == -1 || req.second_value == -99999 ||
            req.second_value == d.report.disk_id)
            resp.disks.push_back(d.report);
    return RecordJson::reply(resp);
}

ServerReply diskParam(PlatformServer &server, const ParlexGetDiskParamRequestMessage &req,
                      const CameraParamTarget &t)
{
    std::vector<StoredDisk> disks = readDisks(server, t.deviceId);
    const StoredDisk *disk = diskOf(disks, req.disk_id);
    if (!disk)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ParlexGetDiskParamResponseMessage resp;
    resp.disk_params.push_back(disk->param);
    return RecordJson::reply(resp);
}

ServerReply setDiskParam(PlatformServer &server, const ParlexSetDiskParamRequestMessage &req,
                         const CameraParamTarget &t)
{
    std::vector<StoredDisk> disks = readDisks(server, t.deviceId);
    StoredDisk *disk = diskOf(disks, req.disk_param.int_1);
    const int attribute = req.disk_param.disk_attribute;
    // The third integer keeps recordings that many days (0 overwrites the oldest); unset
    // keeps the stored value.
    const int expiration = req.disk_param.ints_3_5[0];
    const bool expirationOk = expiration == -99999 ||
            (expiration >= 0 && expiration <= RecorderDiskHandlers::MaxExpirationDays);
    if (!disk || attribute < 1 || attribute > 4 || req.disk_param.text.size() > 64 || !expirationOk)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int keptExpiration = disk->param.ints_3_5[0];
    disk->param = req.disk_param;
    if (expiration == -99999)
        disk->param.ints_3_5[0] = keptExpiration;
    if (!writeDisks(server, t.deviceId, disks))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetDiskParamResponseMessage());
}

ServerReply formatDisk(PlatformServer &server, const ParlexFormatDiskRequestMessage &req,
                       const CameraParamTarget &t)
{
    std::vector<StoredDisk> disks = readDisks(server, t.deviceId);
    StoredDisk *disk = diskOf(disks, req.disk_id);
    // Only a disk the recorder recognises can be formatted, and only once at a time.
    if (!disk || disk->report.status == 0 || disk->report.status == 7)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (disk->formatEndsMs == 0) {
        const int ms = server.settings()
                               .value(QStringLiteral("DiskFormat/Milliseconds"),
                                      RecorderDiskHandlers::DefaultFormatMs)
                               .toInt();
        disk->formatEndsMs = QDateTime::currentMSecsSinceEpoch() + qBound(0, ms, 600000);
        disk->report.status = RecorderDiskHandlers::StatusFormatting;
    }
    if (!writeDisks(server, t.deviceId, disks))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexFormatDiskResponseMessage());
}

} // namespace

std::vector<ST_MSGDiskReport> RecorderDiskHandlers::seededDisks(int deviceId)
{
    std::vector<ST_MSGDiskReport> disks;
    for (int id = 1; id <= 2; ++id) {
        ST_MSGDiskReport d;
        d.disk_id = id;
        d.field_2 = 0;
        d.status = StatusNormal;
        d.total_size = qint64(id) * 1907729; // 2 TB and 4 TB disks, in MB
        d.free_size = d.total_size / 100 * ((deviceId * 13 + id * 29) % 90 + 5);
        disks.push_back(d);
    }
    return disks;
}

void RecorderDiskHandlers::install(PlatformServer &server)
{
    RouteTable::install(server,
                        {{"ParlexGetDiskReportRequestMessage",
                          &CameraParamCall::serve<diskReport, &recorder_request::resolve>},
                         {"ParlexGetDiskParamRequestMessage",
                          &CameraParamCall::serve<diskParam, &recorder_request::resolve>},
                         {"ParlexSetDiskParamRequestMessage",
                          &CameraParamCall::serve<setDiskParam, &recorder_request::resolve>},
                         {"ParlexFormatDiskRequestMessage",
                          &CameraParamCall::serve<formatDisk, &recorder_request::resolve>}});
}
