#include "media/factory/VideoSubWinFactory.h"

#include "media/grid/MediaGridHooks.h"
#include "media/util/TimeConvertHelper.h"
#include "media/window/VideoSubWin.h"

#include "serverlink/ZrpClient.h"

#include <QDateTime>
#include <QDebug>

// ---- record segments of playback ----

void VideoSubWinFactory::insertRecordSegment(const QPair<uint, uint> &segment,
                                             QVector<QPair<uint, uint>> &list)
{
    const uint a = segment.first;
    const uint b = segment.second;
    if (list.isEmpty()) {
        list.append(segment);
        return;
    }
    for (int i = 0; i < list.size(); ++i) {
        QPair<uint, uint> &p = list[i];
        const quint64 b1 = quint64(b) + 1;
        if (b1 < p.first) {
            list.insert(i, segment);
            return;
        }
        if (b1 == p.first || b == p.first) {
            p.first = qMin(a, p.first);
            return;
        }
        if (b <= p.second) {
            if (a < p.first)
                p.first = a;
            return;
        }
        if (quint64(a) > quint64(p.second) + 1)
            continue;
        if (a < p.first)
            p.first = a;
        p.second = b;
        while (i + 1 < list.size()) {
            const QPair<uint, uint> q = list.at(i + 1);
            if (b1 < q.first)
                return;
            if (b1 == q.first || b <= q.second) {
                list[i].second = q.second;
                list.removeAt(i + 1);
                return;
            }
            list.removeAt(i + 1);
        }
        return;
    }
    list.append(segment);
}

void VideoSubWinFactory::mergeRecordSegments(const QVector<QPair<uint, uint>> &segments)
{
    if (m_vecRecordSegments.isEmpty()) {
        m_vecRecordSegments = segments;
        return;
    }
    for (const QPair<uint, uint> &segment : segments)
        insertRecordSegment(segment, m_vecRecordSegments);
}

void VideoSubWinFactory::rebuildRecordSegments()
{
    m_vecRecordSegments.clear();
    for (auto it = m_mapChannelRecordSegments.constBegin();
         it != m_mapChannelRecordSegments.constEnd(); ++it)
        if (it.key() > 0)
            mergeRecordSegments(it.value());
}

void VideoSubWinFactory::setChannelRecordSegments(const int &channelId,
                                                  const QVector<QPair<uint, uint>> &segments)
{
    if (VideoSubWin *win = getSubWinByChannelId(channelId))
        win->setRecordSegments(segments);
}

void VideoSubWinFactory::removeChannelRecords(const int &channelId)
{
    m_mapChannelRecordSegments.remove(channelId);
    rebuildRecordSegments();
    if (VideoSubWin *win = getSubWinByChannelId(channelId)) {
        win->clearPlaySource();
        win->clearRecordTimes();
    }
}

void VideoSubWinFactory::clearPlaybackData(const bool &clearState)
{
    m_vecRecordSegments.clear();
    m_mapChannelRecordSegments.clear();
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
        if (!win || win->getChannelId() <= 0)
            continue;
        if (clearState)
            win->clearPlaySource();
        win->clearRecordTimes();
    }
}

void VideoSubWinFactory::recordSegmentsFromList(const QVector<RecordList> &records,
                                                QVector<QPair<uint, uint>> &segments)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    for (const RecordList &record : records) {
        const QDateTime begin = QDateTime::fromString(record.beginTime, format);
        const QDateTime end = QDateTime::fromString(record.endTime, format);
        if (!begin.isValid() || !end.isValid())
            continue;
        const uint b = TimeConvertHelper::instance()->dateTimeToSeconds(begin);
        const uint e = TimeConvertHelper::instance()->dateTimeToSeconds(end);
        if (e >= b)
            insertRecordSegment(qMakePair(b, e), segments);
    }
}

void VideoSubWinFactory::slot_addRecordList(ulong currTime, QVector<RecordList> records)
{
    if (records.isEmpty())
        return;
    const QString uid = records.first().channelUid.trimmed();
    if (uid.isEmpty())
        return;
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(uid.toStdString());
    if (!channel || channel->get_id() < 1)
        return;
    const int channelId = channel->get_id();
    m_ulCurrTime = currTime;
    QVector<QPair<uint, uint>> segments;
    recordSegmentsFromList(records, segments);
    m_mapChannelRecordSegments.insert(channelId, segments);
    mergeRecordSegments(segments);
    setChannelRecordSegments(channelId, segments);
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
        if (!win)
            return;
        if (win->getChannelId() == channelId) {
            win->setRecordRange(false, MediaGridHooks::isPlayForward(), true, m_ulCurrTime,
                                m_vecRecordSegments);
            return;
        }
    }
}

void VideoSubWinFactory::slot_noRecordList(QString channelUid)
{
    const ParlexChannel *channel =
            ZrpClient::instance()->getChannelByUid(channelUid.trimmed().toStdString());
    if (!channel || channel->get_id() < 1)
        return;
    const int channelId = channel->get_id();
    m_mapChannelRecordSegments.insert(channelId, {});
    rebuildRecordSegments();
    if (VideoSubWin *win = getSubWinByChannelId(channelId))
        win->showNoRecordInRange();
}

void VideoSubWinFactory::slot_isSkipTime(int recordBegin, int recordEnd)
{
    qint64 skip = 0;
    if (MediaGridHooks::isPlayForward()) {
        const qint64 t = qint64(uint(recordEnd)) + 1;
        for (const QPair<uint, uint> &segment : qAsConst(m_vecRecordSegments)) {
            if (segment.first <= t && t <= segment.second)
                break;
            if (segment.first > t) {
                skip = segment.first;
                break;
            }
        }
    } else {
        const qint64 t = qint64(uint(recordBegin)) - 1;
        bool inside = false;
        for (const QPair<uint, uint> &segment : qAsConst(m_vecRecordSegments)) {
            if (segment.first <= t && t <= segment.second) {
                inside = true;
                break;
            }
            if (segment.second < t)
                skip = segment.second;
        }
        if (inside)
            skip = 0;
    }
    if (skip > 0) {
        qDebug() << "--------channels need to skip, nCurrTime = " << skip;
        slot_updateActionByCurTime(false, int(skip));
    }
}

void VideoSubWinFactory::slot_updateActionByCurTime(bool locate, int time)
{
    // The loop may run into the event loop (a start waits for its player); a time that
    // arrives meanwhile must not take the windows still to come elsewhere.
    const ulong currTime = ulong(uint(time));
    m_ulCurrTime = currTime;
    if (m_vecRecordSegments.isEmpty())
        return;
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
        if (!win || win->getChannelId() <= 0)
            continue;
        const int channelId = win->getChannelId();
        const auto it = m_mapChannelRecordSegments.constFind(channelId);
        if (it == m_mapChannelRecordSegments.constEnd()) {
            qWarning() << "The record time for nChannelId = " << channelId << " is not exists";
            continue;
        }
        if (it.value().isEmpty()) {
            qDebug() << "The size of vecRecordTimeParam is empty";
            continue;
        }
        win->setRecordRange(locate, MediaGridHooks::isPlayForward(), false, currTime,
                            m_vecRecordSegments);
    }
}

void VideoSubWinFactory::slot_queryError(QString error, QString channelUid)
{
    Q_UNUSED(error)
    Q_UNUSED(channelUid)
}
