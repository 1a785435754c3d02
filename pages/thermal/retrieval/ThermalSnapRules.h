#pragma once

#include "platform/parlex/generated/ParlexThermal.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <string>

class QObject;

// What the thermal snapshot retrieval decides on its own: how the search span is kept within
// its limit, which picture of a snapshot is fetched and where an exported snapshot is written;
// and how the retrieval reaches the platform (replaceable, so the page and the export can run
// against stand-ins).
class ThermalSnapRules
{
public:
    static constexpr int kPageSize = 50;
    static constexpr int kMaxSpanDays = 28;

    // One page of snapshots: 0 on success, else the result code.
    using PageQuery = std::function<int(ParlexGetThermalSnapRequestMessage &,
                                        ParlexGetThermalSnapResponseMessage &)>;
    // Queues the download of `remote` into the local file over `handle`; the progress comes to
    // `receiver` as FileTransStateEvents of the returned task id (below 0: refused).
    using DownloadQueue = std::function<int(long handle, const QString &local,
                                            const QString &remote, QObject *receiver)>;

    // One end of the span moved to `changed`: the value the other end must take. A span
    // running backwards or over kMaxSpanDays days becomes one month from the moved end;
    // otherwise `other` stays.
    static QDateTime adjustedOtherEnd(bool startMoved, const QDateTime &changed,
                                      const QDateTime &other);

    // The picture a snapshot is fetched by: the whole picture, else the area picture.
    static std::string pictureUrl(const ST_MSGThermalSnapInfo &snap);

    // Where an exported snapshot goes:
    // "<folder>/<channel>/<date>/<area>/<channel>-<time>-<picture name>.jpg", with the date
    // the part of the time before its space, the time's spaces and colons turned into dashes,
    // the area the dash-part of the area picture's name that holds "Area" (no folder level
    // when there is none) and the picture name its last dash-part cut before the first dot.
    // Separators in the platform's texts do not make folders; empty when the result would not
    // lie inside `folder`.
    static QString exportPath(const QString &folder, const QString &channelName,
                              const ST_MSGThermalSnapInfo &snap);

    // The platform's query on a login handle, without touching any manager's state (so it
    // may run on any thread).
    static PageQuery platformQuery(long handle);
    // The process-wide file-transfer queue.
    static DownloadQueue transferQueue();
};
