#pragma once

#include "platform/parlex/generated/ParlexPtz.h"

#include <vector>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

// What a PTZ request is about: the channel and its device, the action and speed, the preset
// or cruise, the action's further integers, the cruise being stored or the cruises to delete,
// and the object that takes the replies (event 1003). Its user fills it and hands it to one
// of ZRPClientDeviceParamManager's PTZ operations; a field keeps its value for later requests.
//
// The holder also keeps the handles of the requests sent for it that are still unanswered, so
// that its user takes only the replies of its own requests (and drops those of a channel it
// has since left, once it forgets them).
class KtPTZCtrlManager : public QObject
{
    Q_OBJECT
public:
    explicit KtPTZCtrlManager(QObject *parent = nullptr);
    ~KtPTZCtrlManager() override;

    void setChannelUid(const QString &uid) { m_strChannelUid = uid; }
    QString getChannelUid() const { return m_strChannelUid; }
    void setPresetName(const QString &name) { m_strPresetName = name; }
    QString getPresetName() const { return m_strPresetName; }
    void setTourName(const QString &name) { m_strTourName = name; }
    QString getTourName() const { return m_strTourName; }
    void setTourId(int id) { m_nTourId = id; }
    int getTourId() const { return m_nTourId; }
    void setPresetFlag(int flag) { m_nPresetFlag = flag; }
    int getPresetFlag() const { return m_nPresetFlag; }
    void setIndex(const int &index) { m_nIndex = index; }
    int getIndex() const { return m_nIndex; }
    void setAction(const int &action) { m_nAction = action; }
    int getAction() const { return m_nAction; }
    void setDeviceId(int id) { m_nDeviceId = id; }
    int getDeviceId() const { return m_nDeviceId; }
    void setSpeed(int speed) { m_nSpeed = speed; }
    int getSpeed() const { return m_nSpeed; }
    void setChannelId(int id) { m_nChannelId = id; }
    int getChannelId() const { return m_nChannelId; }
    void setReceiver(QObject *receiver) { m_pReceiver = receiver; }
    QObject *getReceiver() const { return m_pReceiver.data(); }
    void setTourPoints(const std::vector<ST_TourPoint> &points) { m_vecTourPoints = points; }
    std::vector<ST_TourPoint> getTourPoints() const { return m_vecTourPoints; }
    void setTourParams(const std::vector<ST_TourParam> &params) { m_vecTourParams = params; }
    std::vector<ST_TourParam> getTourParams() const { return m_vecTourParams; }
    void setParams(QVector<int> params) { m_vecParams = std::move(params); }
    void getParams(QVector<int> &params) const { params = m_vecParams; }

    // ---- replies ----
    // Remembers the handle of a request sent for this holder.
    void addPendingReply(long handle);
    // True when the handle is one of this holder's unanswered requests; it is then answered.
    bool takePendingReply(long handle);
    bool hasPendingReply(long handle) const;
    // Forgets every unanswered request: their replies will be dropped.
    void clearPendingReplies();

private:
    QString m_strChannelUid;
    QString m_strPresetName;
    QString m_strTourName;
    int m_nTourId = 0;
    int m_nSpare = -1;
    int m_nPresetFlag = -1;
    int m_nIndex = 0;
    int m_nAction = -1;
    int m_nDeviceId = 0;
    int m_nSpeed = 0;
    int m_nChannelId = 0;
    QPointer<QObject> m_pReceiver;
    std::vector<ParlexTour> m_vecTours;
    std::vector<ST_TourPoint> m_vecTourPoints;
    std::vector<ST_TourParam> m_vecTourParams;
    QVector<int> m_vecParams;
    QSet<long> m_setPending;
};
