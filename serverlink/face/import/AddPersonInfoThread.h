#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/face/import/ImportMetaTypes.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <map>
#include <string>

// The adder of the person import: adds the persons whose pictures are all uploaded in
// requests of at most 50, retrying the persons of a failed request one by one, and reports
// what the platform answered: every person sent ends with an answer, a person the platform's
// answer does not name (by its ID number) as not added. Its person map and pending numbers are
// guarded by its mutex, its counters are atomic, so the import's thread and the adder's may use it
// at once.
class AddPersonInfoThread : public QThread
{
    Q_OBJECT
public:
    // Sends one add request; false with the error text when the platform refused it.
    using Sender = std::function<bool(ParlexAddArchivesRequestMessage &request,
                                      ParlexAddArchivesResponseMessage &response, QString *error)>;
    using Sleeper = std::function<void(int ms)>;
    static constexpr int kBatch = 50;

    explicit AddPersonInfoThread(QObject *parent = nullptr);
    ~AddPersonInfoThread() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setSleeper(Sleeper sleeper) { m_sleeper = std::move(sleeper); }

    void setTotalCount(int total) { m_nTotal = total; }
    void setSuccessCount(int count) { m_nSuccess = count; }
    void setFailCount(int count) { m_nFailed = count; }
    void setPersonsList(const std::map<std::string, ParlexArchiveInfo> &persons);
    void addPersonKey(const std::string &number);
    void stop() { m_bStop = true; }
    void reset();
    int pendingCount() const;

signals:
    void sendSuccessItem(ParlexArchiveList archives);
    void sendFailItem(QString remark, ParlexArchiveInfoList persons);

protected:
    void run() override;

private:
    void pause(int ms);
    bool send(const ParlexArchiveInfoList &persons, ParlexArchiveList *out, QString *error);
    // Reports the answers to the persons sent: those named by their ID number as answered,
    // the others as not added.
    void reportAnswers(const ParlexArchiveInfoList &sent, const ParlexArchiveList &answered);

    std::atomic<bool> m_bStop {false};
    QList<std::string> m_listPending;
    std::map<std::string, ParlexArchiveInfo> m_mapPersons;
    std::atomic<int> m_nTotal {0};
    std::atomic<int> m_nSuccess {0};
    std::atomic<int> m_nFailed {0};
    QElapsedTimer m_objTimer;
    int m_nLastRequestMs = 0;
    mutable QMutex m_mutex;
    Sender m_sender;
    Sleeper m_sleeper;
};
