#pragma once

#include "pages/face/search/FaceSearchTypes.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class FileTransStateEvent;
class FileTransTask;
class IAUSearch;
class QTimer;

// Runs one face search at a time: on the platform (one page of records in the answer) or on
// the face-analysis servers (the sample picture uploaded to each, the records pushed as
// notifications). Every record's face picture is fetched into the picture cache; each record
// whose download has ended is handed on with recordReady, and the search ends when every
// expected record has ended, at the time-out or on a stop. Transfers are matched by task id;
// the reports and notifications that come after the end, or for other searches, are ignored.
class FaceSearchController : public QObject
{
    Q_OBJECT
public:
    // What the controller asks of the platform; tests replace it.
    struct Backend
    {
        std::function<bool(ParlexSearchSnapFaceRequestMessage &,
                           ParlexSearchSnapFaceResponseMessage &, long handle)>
                search;
        std::function<bool(long handle)> stop;
        std::function<int(const FileTransTask &task)> addTask;
        std::function<void(const QList<int> &taskIds)> cancelTasks;
        std::function<long(const QString &serverUid)> handleOfServer;
        std::function<QString(long handle)> uidOfHandle;
        std::function<long()> loginHandle;
        std::function<QString()> errorText;
        // Copies the sample picture into the cache: its local path and its remote name.
        std::function<bool(const QString &source, QString &local, QString &remote)> copyForUpload;
        // The local file of a server's picture; empty for a name that gets none.
        std::function<QString(const QString &serverUid, const QString &remoteName)> cachePath;
    };
    static Backend defaultBackend();

    static constexpr int kPlatformTimeoutMs = 20000;
    static constexpr int kPictureTimeoutMs = 60000;
    static const QString kUnloadedPicture;

    explicit FaceSearchController(QObject *parent = nullptr);
    ~FaceSearchController() override;

    void setBackend(const Backend &backend) { m_backend = backend; }
    // Shorter time-outs (tests).
    void setTimeouts(int platformMs, int pictureMs, int jobMs);
    // The page and size a request without paging takes (the page tool's).
    void setPageDefaults(int pageNumber, int pageSize);

    void start(bool platform, const ParlexSearchSnapFaceRequestMessage &req,
               const IAUChannelMap &channels, const QString &picturePath);
    // The operator's stop: outstanding downloads withdrawn, the servers told to stop.
    void stopByUser();
    // Ends the search for good (the page closes): timers, jobs and downloads; no signal.
    void shutdown();
    // Gives up the search running (a new sample picture came): its downloads withdrawn, the
    // servers told to stop, and whatever it still brings dropped; no tip.
    void cancel();
    void stopAllSearch();

    bool isSearching() const { return m_bSearching; }
    bool isPlatformSearch() const { return m_bPlatformSearch; }
    int total() const { return m_nTotal; }
    int downloadSuccess() const { return m_nDownloadSuccess; }
    int downloadFail() const { return m_nDownloadFail; }
    QList<int> pendingTaskIds() const { return m_mapDownloadTask.keys(); }
    QList<IAUSearch *> jobs() const { return m_hashIAUSearch.values(); }
    QString uploadedName() const { return m_strFaceUrl; }
    const IAUChannelMap &channels() const { return m_mapIAUChannels; }

    bool event(QEvent *event) override;

public slots:
    void slotSearchSnapFaceNotifyReceived(const ParlexSearchSnapFaceInfoList &list, int total,
                                          bool end);
    void slotSearchSnapFaceFromIAU(long handle);
    void slotSearchOutTime();

signals:
    void searchingChanged(bool searching);
    // A record whose picture download ended (failed: the placeholder picture).
    void recordReady(const ParlexSearchSnapFaceInfo &record, bool failed);
    // Records are coming: the result page, or the prompt with the searching text.
    void resultsExpected();
    void pageInfo(int pageCount, int pageNumber, int pageSize, int total);
    // The search ended with this many records; show what has arrived.
    void finished(int total);
    // Stopped or timed out: show what has arrived.
    void interrupted();
    // The platform refused or failed the search.
    void failed();
    void tip(const QString &text, int kind);

private:
    void searchSnapFaceFromCMU(ParlexSearchSnapFaceRequestMessage req);
    void uploadPic(const QString &path);
    void downloadPic(const ParlexSearchSnapFaceInfo &record);
    void processTransEvent(const FileTransStateEvent *event);
    bool isIAUSearchFinished();
    void isDownloadFinished();
    void searchFinished(int total);
    void stopSearch(long handle);
    void setSearching(bool searching);
    void cancelDownloads();
    void deleteJobs();
    IAUSearch *jobOfHandle(long handle) const;
    IAUSearch *jobOfServer(const QString &uid) const;

    Backend m_backend;
    bool m_bSearching = false;
    // Counts the searches started and given up: the answer of a platform search that is no
    // longer the one running is dropped.
    int m_nSearchSerial = 0;
    bool m_bAcceptResult = false;
    bool m_bPlatformSearch = true;
    int m_nTotal = 0;
    int m_nDownloadSuccess = 0;
    int m_nDownloadFail = 0;
    QList<int> m_listTaskId;
    QMap<int, ParlexSearchSnapFaceInfo> m_mapDownloadTask;
    QTimer *m_pSearchTimer = nullptr;
    IAUChannelMap m_mapIAUChannels;
    // The server searches of a picture search, by connection handle: two servers whose uid
    // cannot be told still have a search each.
    QHash<long, IAUSearch *> m_hashIAUSearch;
    ParlexSearchSnapFaceRequestMessage m_objSearchReq;
    QString m_strFaceUrl;
    int m_nPlatformTimeoutMs = kPlatformTimeoutMs;
    int m_nPictureTimeoutMs = kPictureTimeoutMs;
    int m_nJobTimeoutMs = 0;
    int m_nDefaultPage = 1;
    int m_nDefaultPageSize = 50;
};
