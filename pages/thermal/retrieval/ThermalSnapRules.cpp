#include "pages/thermal/retrieval/ThermalSnapRules.h"

#include "app/files/PictureCachePath.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QStringList>

namespace thermal_snap_rules {

// One level of the export tree from the platform's text: its separators make no folders.
QString exportLevel(QString text)
{
    text.replace(QLatin1Char('/'), QLatin1Char('_'));
    text.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return text;
}

} // namespace thermal_snap_rules

QDateTime ThermalSnapRules::adjustedOtherEnd(bool startMoved, const QDateTime &changed,
                                             const QDateTime &other)
{
    const qint64 days = startMoved ? changed.daysTo(other) : other.daysTo(changed);
    // Counted in calendar days, so a start a little after the end on the same day is caught
    // by the times themselves.
    const bool backwards = startMoved ? other < changed : changed < other;
    if (!backwards && days <= kMaxSpanDays)
        return other;
    return changed.addMonths(startMoved ? 1 : -1);
}

std::string ThermalSnapRules::pictureUrl(const ST_MSGThermalSnapInfo &snap)
{
    return snap.picture_url.empty() ? snap.area_picture_url : snap.picture_url;
}

QString ThermalSnapRules::exportPath(const QString &folder, const QString &channelName,
                                     const ST_MSGThermalSnapInfo &snap)
{
    using thermal_snap_rules::exportLevel;
    const QString time = QString::fromStdString(snap.snapshot_time);
    const int space = time.indexOf(QLatin1Char(' '));
    const QString date = space < 0 ? QString() : time.left(space);
    QString stamp = time;
    stamp.replace(QLatin1Char(' '), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));

    // A snapshot with only a whole picture is named after that one.
    const QString named = QString::fromStdString(
            snap.area_picture_url.empty() ? snap.picture_url : snap.area_picture_url);
    const QStringList parts = named.split(QLatin1Char('-'));
    QString area;
    for (const QString &part : parts) {
        if (part.contains(QLatin1String("Area"))) {
            area = part;
            break;
        }
    }
    const QString pictureName = parts.last().section(QLatin1Char('.'), 0, 0);

    const QString channel = exportLevel(channelName);
    const QString file = exportLevel(channel + QLatin1Char('-') + stamp + QLatin1Char('-') +
                                     pictureName + QStringLiteral(".jpg"));
    // An empty level (no channel name, date or area) adds no folder; ".." is refused.
    QStringList levels {channel, exportLevel(date), exportLevel(area), file};
    levels.removeAll(QString());
    const QString relative = levels.join(QLatin1Char('/'));
    return PictureCachePath::exportFile(folder, relative);
}

ThermalSnapRules::PageQuery ThermalSnapRules::platformQuery(long handle)
{
    return [handle](ParlexGetThermalSnapRequestMessage &request,
                    ParlexGetThermalSnapResponseMessage &response) {
        return ZRP_SendReqAndRecvResp(handle, &request, &response);
    };
}

ThermalSnapRules::DownloadQueue ThermalSnapRules::transferQueue()
{
    return [](long handle, const QString &local, const QString &remote, QObject *receiver) {
        return FileTransThread::instance()->addDownloadTask(handle, {{local, remote}}, receiver,
                                                            nullptr);
    };
}
