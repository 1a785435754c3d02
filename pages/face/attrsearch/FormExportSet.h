#pragma once

#include "pages/face/attrsearch/FaceExportDialog.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <string>
#include <vector>

class DevProgressDialog;
class FileTransStateEvent;
class KtLoaddingWidget;
class QThread;

// The export of the attribute search: sends the page's last query once more to every
// face-analysis server of the chosen cameras (kind 2), takes the result pages they push,
// downloads the chosen pictures into a "pic" folder beside the workbook (pausing the servers
// while 7000 downloads wait and resuming them at 3000), and hands every record once to the
// workbook writer on a thread of its own: when every server has ended and every download has,
// or after 30 s without progress. A record whose picture cannot be had keeps its row with the
// download failure text. Pages and transfer reports that come after the hand-over or after a
// cancel are ignored.
class FormExportSet : public FaceExportDialog
{
    Q_OBJECT
public:
    static constexpr int kIdleTimeoutMs = 30000;
    static constexpr int kRetryMs = 2000;
    static constexpr int kMaxControlPasses = 5;
    static constexpr int kPauseAt = 7000;
    static constexpr int kResumeAt = 3000;
    static constexpr int kQueueFull = 9999;
    static constexpr int kPageSize = 50;

    explicit FormExportSet(QWidget *parent = nullptr);
    ~FormExportSet() override;

    void setQueryInfo(const ST_MSGQueryCategoricalPropertyFaceReq &query) { m_query = query; }
    void setIAUChannels(const QMap<int, std::vector<std::string>> &channels)
    {
        m_serverChannels = channels;
    }
    // Shorter time-outs (tests).
    void setTimeouts(int idleMs, int retryMs);

    // State for the page and tests.
    bool isExporting() const { return m_bExporting; }
    bool isHandedOver() const { return m_bHandedOver; }
    int allTotal() const { return m_allTotal; }
    int queuedCount() const { return m_objTasks.size(); }
    QList<int> queuedTaskIds() const { return m_objTasks.keys(); }
    int noticeState() const { return m_nNoticeState; }
    int downloadsSucceeded() const { return m_nSuccess; }
    int downloadsFailed() const { return m_nFailed; }
    QString workbookPath() const { return m_strFilePath; }

    bool event(QEvent *event) override;

public slots:
    void slot_processQueryCategoricalPropertyFaceNotify(
            ST_MSGQueryCategoricalPropertyFaceNotifyList list, int total, bool endFlag);
    void slotOutTime();
    void slotRetransmissOutTime();
    void slot_writeFileResponse(int total, int current);
    void slot_writeFileFinished();

signals:
    void setExportTipsSignal(const QString &text, int kind);
    // The writer's thread has ended (tests).
    void exportFinished(bool saved);

protected:
    void on_pushButtonOK_clicked() override;
    void on_pushButtonCancel_clicked() override;

private:
    void resetExportState();
    void exprotLogicProcessing(int pageIndex, int pageSize);
    void downloadPic(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record);
    void keepFailed(ST_MSGQueryCategoricalPropertyFaceNotifyInfo record);
    void processTransEvent(const FileTransStateEvent *e);
    void showDownloadProgress();
    void checkHandOver();
    void startWriteFile();
    void controlServers(bool stop);
    void endWithoutWorkbook();
    void withdrawDownloads();
    void stopSpinner();
    // Restarts the inactivity time-out.
    void noteProgress();

    ST_MSGQueryCategoricalPropertyFaceReq m_query;
    QMap<int, std::vector<std::string>> m_serverChannels;
    QTimer m_objOutTimer;
    QElapsedTimer m_progressClock;
    int m_nIdleMs = kIdleTimeoutMs;
    QTimer m_objRetransmissTimer;
    int m_nRetryMs = kRetryMs;
    // Downloads queued and not yet reported, by task id, with their records.
    QHash<int, ST_MSGQueryCategoricalPropertyFaceNotifyInfo> m_objTasks;
    std::vector<ST_MSGQueryCategoricalPropertyFaceNotifyInfo> m_results;
    QMap<QString, int> m_serverTotals;
    int m_allTotal = -99999;
    int m_actualReceiveNum = 0;
    int m_nSuccess = 0;
    int m_nFailed = 0;
    int m_nAccepted = 0;
    int m_nEnded = 0;
    QString m_strFilePath;
    bool m_bExporting = false;
    bool m_bHandedOver = false;
    bool m_bQueryAccepted = true;
    bool m_bSaved = false;
    bool m_bStopNext = true;
    int m_nControlRetries = 0;
    int m_nNoticeState = 1;
    QList<int> m_controlList;
    QPointer<DevProgressDialog> m_pProgress;
    QPointer<KtLoaddingWidget> m_pSpinner;
    QPointer<QThread> m_pThread;
};
