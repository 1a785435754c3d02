#pragma once

#include "pages/thermal/retrieval/ThermalSnapRules.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <string>
#include <vector>

class FileTransStateEvent;

// Writes every thermal snapshot of a search into a folder tree (ThermalSnapRules::exportPath),
// page after page of ThermalSnapRules::kPageSize: a page's pictures are queued for download,
// the next page is asked for once each of them succeeded or failed. Made to live on a thread
// of its own, so that neither the queries nor the transfer events hold up the GUI; it talks
// to the page through its signals only.
//
// The export ends after the last page, with a page without records, or with the first page
// query that fails (its code in finished(); what was written stays).
class ThermalSnapExporter : public QObject
{
    Q_OBJECT
public:
    struct Job
    {
        QString folder;
        std::string startTime;
        std::string endTime;
        std::vector<std::string> channelUids;
        QHash<QString, QString> channelNames; ///< channel uid -> name
        long loginHandle = 0;
    };

    explicit ThermalSnapExporter(QObject *parent = nullptr);

    void setPageQuery(ThermalSnapRules::PageQuery query) { m_query = std::move(query); }
    void setDownloadQueue(ThermalSnapRules::DownloadQueue queue) { m_queue = std::move(queue); }

    // Runs on the exporter's thread; an export already running is not disturbed.
    void start(const Job &job);
    bool isRunning() const { return m_bRunning; }

signals:
    // The whole export's snapshot count, its failed and its written pictures so far.
    void progress(int total, int failed, int done);
    // 0 when every page was read, else the code of the page query that failed.
    void finished(int code, int total, int failed, int done);

protected:
    bool event(QEvent *event) override;

private:
    void queryPage();
    void downloadRecord(const ST_MSGThermalSnapInfo &snap);
    void processTransEvent(FileTransStateEvent *event);
    void countDownload(bool ok);
    void checkPage();
    void finish(int code);

    ThermalSnapRules::PageQuery m_query; ///< set by a caller; else the platform's
    ThermalSnapRules::PageQuery m_activeQuery;
    ThermalSnapRules::DownloadQueue m_queue;
    Job m_job;
    bool m_bRunning = false;
    int m_nPage = 1;
    int m_nPageCount = 0;
    int m_nTotal = 0;
    int m_nExpected = 0;
    int m_nPageDone = 0;
    int m_nPageFailed = 0;
    int m_nDone = 0;
    int m_nFailed = 0;
    QSet<int> m_setTasks;
};
