#pragma once

#include "pages/face/search/FaceSearchTypes.h"

#include <QObject>
#include <QString>

class FileTransStateEvent;
class QTimer;

// The search of one face-analysis server within a picture search: its channels, the upload of
// the sample picture to it, and its state (0 running, 1 failed or timed out, 2 finished) and
// result total. After the upload the server has kJobTimeoutMs to end its search.
class IAUSearch : public QObject
{
    Q_OBJECT
public:
    enum State { Running = 0, Failed = 1, Finished = 2 };
    static constexpr int kJobTimeoutMs = 20000;

    explicit IAUSearch(QObject *parent = nullptr);

    void setIAUChannelMap(const IAUChannelMap &map, const QString &uid);
    const IAUChannelMap &channelMap() const { return m_channelMap; }
    long handle() const { return m_channelMap.isEmpty() ? -1 : m_channelMap.firstKey(); }
    QString uid() const { return m_strIAUUid; }
    int state() const { return m_nState; }
    void setState(int state) { m_nState = state; }
    int total() const { return m_nTotal; }
    void setTotal(int total) { m_nTotal = total; }
    void setTimeoutMs(int ms) { m_nTimeoutMs = ms; }
    void stopTimer();

    bool event(QEvent *event) override;

signals:
    void upLoadSuccess(long handle);
    void upLoadFail(QString uid);
    void signalTimeOut();

private slots:
    void slotSearchOutTime();

private:
    void processTransEvent(const FileTransStateEvent *event);

    IAUChannelMap m_channelMap;
    int m_nTotal = 0;
    int m_nState = Running;
    QString m_strIAUUid;
    QTimer *m_pTimer = nullptr;
    int m_nTimeoutMs = kJobTimeoutMs;
};
