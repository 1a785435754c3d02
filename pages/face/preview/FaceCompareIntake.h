#pragma once

#include "serverlink/thermal/SnapComparesMessage.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

#include <functional>

class FileTransStateEvent;

// The intake of the comparison previews: which comparisons of a notification the face
// preview shows, the download of the two pictures of each (the snapshot alone for a person or
// vehicle snapshot) from its analysis server, and the hand-over of a comparison (resultReady)
// once its pictures are on disk and load.
//
// Every heap copy handed to a transfer task is kept here with its task id: a completion is
// taken only for a copy of this intake and of the task that carries it, a copy ends exactly
// once (shown, failed, unreadable, refused by the queue), and close() withdraws the waiting
// tasks and frees every copy still out, so that nothing is left when the page closes while
// downloads run.
class FaceCompareIntake : public QObject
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

    explicit FaceCompareIntake(QObject *parent = nullptr);
    ~FaceCompareIntake() override;

    // The comparisons of one notification that the page shows: none unless a face-comparison
    // device (types 2, 5, 14, 15, 16, 18, 21) sent a face comparison (snapshot type 0); one
    // stranger comparison for an empty candidate list; candidates without a person
    // (-99999) only while strangers are shown.
    static QVector<SnapComparesMessage> buildPairs(const ParlexCompareNotifyMessage &notify,
                                                   bool showStranger);
    // Whether a result compares a face (snapshot type 0); person (2) and vehicle (3, 4)
    // snapshots have no person side, only their snapshot picture is fetched and checked.
    static bool isFaceComparison(const SnapComparesMessage &result);
    // Whether a comparison names a registered match: a person id and a picture.
    static bool isRegisteredMatch(const SnapComparesMessage &result);

    // Queues the downloads of one comparison; false when it was dropped (unusable picture
    // name, no analysis server connection, refused by the queue).
    bool processCompareResult(SnapComparesMessage result);
    // A completion of one of this intake's tasks; false when the event was not one.
    bool processTransEvent(FileTransStateEvent *event);
    // Withdraws the waiting tasks and frees every copy; later completions are ignored.
    void close();

    bool isClosed() const { return m_bClosed; }
    int pendingCount() const { return m_mapPending.size(); }
    int lastTaskId() const { return m_nTaskID; }
    QList<int> pendingTaskIds() const { return m_mapPending.values(); }

    void setHandleLookup(HandleLookup lookup) { m_fnHandle = std::move(lookup); }
    void setTaskQueue(TaskQueue queue) { m_fnQueue = std::move(queue); }
    void setTaskCancel(TaskCancel cancel) { m_fnCancel = std::move(cancel); }
    // The receiver of the completions (the page); this intake when none is set.
    void setReceiver(QObject *receiver) { m_pReceiver = receiver; }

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

private:
    void release(SnapComparesMessage *copy);

    // Copy -> id of the task that carries it.
    QHash<SnapComparesMessage *, int> m_mapPending;
    int m_nTaskID = -99999;
    bool m_bClosed = false;
    QObject *m_pReceiver = nullptr;
    HandleLookup m_fnHandle;
    TaskQueue m_fnQueue;
    TaskCancel m_fnCancel;
};
