#pragma once

#include "serverlink/thermal/SnapComparesMessage.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

#include <functional>
#include <map>

class FileTransStateEvent;

// The download side of the live comparison pages: the snapshot of a comparison and its
// person's picture (or the built-in no-person picture) are fetched from the comparison's
// analysis server, and the comparison is handed on (resultReady) once its pictures are on
// disk and pass the check of pictures.
//
// Every heap copy handed to a transfer task is kept here with its task id: a completion is
// taken only for a copy of this intake and of the task that carries it, a copy ends exactly
// once (shown, failed, unreadable, refused by the queue), two tasks never write one person
// picture at once (a picture still on its way is fetched again into a file of its own), and
// close() withdraws the waiting tasks and frees every copy still out, so that nothing is left
// when the page closes while downloads run. Results are handed on in the order their downloads
// were queued, whichever ends first: a result waits for those queued before it while they run
// (at most kMaxHeld wait, so a download that never ends holds nothing up for long).
class CompareDownloadIntake : public QObject
{
    Q_OBJECT
public:
    using FileList = QList<QPair<QString, QString>>;
    // The connection handle of an analysis server by uid (<= 0: none).
    using HandleLookup = std::function<long(const QString &serverUid)>;
    // Queues one download task; its id, or a negative value when refused.
    using TaskQueue = std::function<int(long handle, const FileList &files, QObject *receiver,
                                        void *userData)>;
    // Withdraws waiting tasks (the page closed).
    using TaskCancel = std::function<void(const QList<int> &taskIds)>;

    /// Results that wait at most for downloads queued before theirs.
    static constexpr int kMaxHeld = 64;

    explicit CompareDownloadIntake(QObject *parent = nullptr);
    ~CompareDownloadIntake() override;

    // Queues the downloads of one comparison; false when it was dropped (closed intake,
    // unusable picture name, no analysis server connection, refused by the queue). The
    // completions go to `receiver`, else to the receiver set, else to this intake.
    bool queueDownloads(SnapComparesMessage result, QObject *receiver = nullptr);
    // A completion of one of this intake's tasks; false when the event was not one.
    bool processTransEvent(FileTransStateEvent *event);
    // Withdraws the waiting tasks and frees every copy; later completions are ignored.
    void close();

    bool isClosed() const { return m_bClosed; }
    int pendingCount() const { return m_mapPending.size(); }
    /// Results whose pictures are there, waiting for downloads queued before theirs.
    int heldCount() const { return int(m_mapHeld.size()); }
    int lastTaskId() const { return m_nTaskID; }
    QList<int> pendingTaskIds() const { return m_mapPending.values(); }
    // Why the last comparison was dropped ("snapshot name", "analysis server", "queue").
    QString lastDropReason() const { return m_strDropReason; }

    void setHandleLookup(HandleLookup lookup) { m_fnHandle = std::move(lookup); }
    void setTaskQueue(TaskQueue queue) { m_fnQueue = std::move(queue); }
    void setTaskCancel(TaskCancel cancel) { m_fnCancel = std::move(cancel); }
    // The receiver of the completions (the page); this intake when none is set.
    void setReceiver(QObject *receiver) { m_pReceiver = receiver; }
    // Tracks a heap copy as if a task of any id carried it (tests post completions for it).
    SnapComparesMessage *track(const SnapComparesMessage &result);

    // The person picture of strangers (built in, never fetched).
    static QString noPersonPicture();
    // Whether a file reads as a picture of some size (its header, not a whole decode).
    static bool readsAsPicture(const QString &path);
    // Heap copies alive in the whole process (benchmarks check that none are left).
    static int liveCopies();

signals:
    void resultReady(const SnapComparesMessage &result);
    void analysisServerUnreachable(const QString &serverUid);

protected:
    bool event(QEvent *event) override;
    // Whether the person's picture is fetched with the snapshot (every comparison here).
    virtual bool fetchesPerson(const SnapComparesMessage &result) const;
    // Whether a downloaded comparison goes on; may put other pictures in. Here both pictures
    // must read as pictures (the cards decode them themselves: a whole decode here would
    // double the GUI thread's work under a burst).
    virtual bool checkPictures(SnapComparesMessage &result) const;

private:
    void release(SnapComparesMessage *copy);
    /// Hands on the held results that no running download queued before them holds up.
    void handOnInOrder();

    // Copy -> id of the task that carries it (-1: any).
    QHash<SnapComparesMessage *, int> m_mapPending;
    // Copy -> when it was queued; results that came, by when they were queued.
    QHash<SnapComparesMessage *, quint64> m_mapOrderOf;
    std::map<quint64, SnapComparesMessage> m_mapHeld;
    quint64 m_nQueued = 0;
    // Person pictures being fetched (local path -> tasks), and the path of each copy.
    QHash<QString, int> m_mapPersonInFlight;
    QHash<SnapComparesMessage *, QString> m_mapPersonPathOf;
    int m_nTaskID = -99999;
    bool m_bClosed = false;
    QString m_strDropReason;
    QObject *m_pReceiver = nullptr;
    HandleLookup m_fnHandle;
    TaskQueue m_fnQueue;
    TaskCancel m_fnCancel;
};
