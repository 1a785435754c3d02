#pragma once

#include "serverlink/thermal/SnapComparesMessage.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class FileTransStateEvent;

// The intake of the screening page: filters the comparison notifications of temperature
// devices, splits each into one result per matched person, fetches the snapshot and the
// person's picture of each result from its analysis server and hands a result on
// (resultReady) once both pictures are on disk and load. Every heap copy waiting for its
// pictures is tracked here: completions naming an unknown copy are ignored, the copies of
// a closed intake are freed without being shown, and the destructor frees what is left.
class ThermalCompareIntake : public QObject
{
    Q_OBJECT
public:
    // The connection handle of an analysis server by uid (<= 0: none). Tests replace it.
    using HandleLookup = std::function<long(const QString &serverUid)>;
    // Queues one download task; returns its id or a negative value when refused.
    using TaskQueue = std::function<int(long handle, const QList<QPair<QString, QString>> &files,
                                        QObject *receiver, void *userData)>;

    explicit ThermalCompareIntake(QObject *parent = nullptr);
    ~ThermalCompareIntake() override;

    // Whether the page takes the notification: one of a temperature device (type 14) with
    // notification kind 0.
    static bool accepts(const ParlexCompareNotifyMessage &notify);
    // The results of one notification: none unless it is accepted; strangers (person id
    // -99999) only when shown.
    static QVector<SnapComparesMessage> splitNotify(const ParlexCompareNotifyMessage &notify,
                                                    bool showStranger);
    // Whether the device behind the channel belongs to the organization or one of its
    // sub-organizations (its organization's group code contains the chosen one's).
    static bool isInOrganization(const std::string &channelUid, int orgaId);

    // Starts the download of one result; false when it was dropped (no analysis server
    // connection, refused by the queue). The receiver of the completions is `receiver`
    // (this intake when null), which hands them to processTransEvent.
    bool compareNotifyReceived(SnapComparesMessage result, QObject *receiver = nullptr);
    // Completion of a download; true when the event was one of this intake's tasks.
    bool processTransEvent(FileTransStateEvent *event);

    // From now on completions free their copies without showing them (the page closed).
    void close() { m_bClosed = true; }
    bool isClosed() const { return m_bClosed; }
    int pendingCount() const { return m_setPending.size(); }
    int lastTaskId() const { return m_nTaskID; }
    QString lastDropReason() const { return m_strDropReason; }

    void setHandleLookup(HandleLookup lookup) { m_fnHandle = std::move(lookup); }
    void setTaskQueue(TaskQueue queue) { m_fnQueue = std::move(queue); }
    // Tracks a heap copy as if it were queued (tests post completions for it).
    SnapComparesMessage *track(const SnapComparesMessage &result);

    // The local picture of a stranger's person part (built in, never fetched).
    static QString noPersonPicture();
    static QString unloadedFacePicture();

signals:
    void resultReady(const SnapComparesMessage &result);
    // The analysis server of a result could not be reached (uid of the server).
    void analysisServerUnreachable(const QString &serverUid);

protected:
    bool event(QEvent *event) override;

private:
    void release(SnapComparesMessage *copy);

    QSet<SnapComparesMessage *> m_setPending;
    // Person pictures being fetched (local path -> tasks): a second task for the same
    // person meanwhile fetches a copy of its own rather than write the same file.
    QHash<QString, int> m_mapPersonInFlight;
    QHash<SnapComparesMessage *, QString> m_mapPersonPathOf;
    int m_nTaskID = -99999;
    bool m_bClosed = false;
    QString m_strDropReason;
    HandleLookup m_fnHandle;
    TaskQueue m_fnQueue;
};
