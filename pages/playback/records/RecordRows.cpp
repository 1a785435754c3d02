/*
 * Helpers for a strip of record bars: they size the time window of a query, build the view and the
 * group over one scene, and guard presses while queries wait. None of them keeps state; the caller
 * passes in the query thread, the timer and the bars. A bar that leaves the strip goes through
 * releaseBar, and its channel through dropChannel.
 */
#include "pages/playback/records/RecordRows.h"

#include "pages/playback/timeline/RecordBarListView.h"

#include "media/playback/CameraRecordInfoThread.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFrame>
#include <QGraphicsItemGroup>
#include <QMouseEvent>
#include <QPixmapCache>

#include <cmath>

// A span of 3600 gives 3600 / 300 + 7 = 19; the upper bound of 3600 is reached from a span of
// 1077900.
int RecordRows::intervalOfSpan(qint64 span)
{
    return int(qBound<qint64>(3, span / 300 + 7, 3600));
}

// Works in 32-bit seconds. Multiplying before halving keeps odd spans exact to the second: a span
// of 3600 gives a half of 5400, so the window is three spans wide.
void RecordRows::queryWindow(ulong t, ulong span, ulong &begin, ulong &end)
{
    const quint32 half = quint32(span) * 3u / 2u;
    begin = quint32(t) - half;
    end = quint32(t) + half;
}

void RecordRows::setQueryWindow(CameraRecordInfoThread *thread, ulong t, ulong span)
{
    ulong begin = 0;
    ulong end = 0;
    queryWindow(t, span, begin, end);
    thread->setBeginTime(begin);
    thread->setEndTime(end);
}

RecordBarListView *RecordRows::createView(QGraphicsScene *scene, QWidget *parent, int rows,
                                          Qt::ScrollBarPolicy vertical)
{
    auto *view = new RecordBarListView(scene, parent);
    view->setObjectName(QStringLiteral("RecordBarListView"));
    view->setDragMode(QGraphicsView::NoDrag);
    view->setRowCount(rows);
    view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(vertical);
    view->setOptimizationFlags(QGraphicsView::IndirectPainting);
    view->setCacheMode(QGraphicsView::CacheBackground);
    view->setTransformationAnchor(QGraphicsView::NoAnchor);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setFocusPolicy(Qt::NoFocus);
    view->setFrameShape(QFrame::NoFrame);
    // This limit is in kilobytes and holds for the whole process, not just for this view.
    QPixmapCache::setCacheLimit(20480);
    return view;
}

QGraphicsItemGroup *RecordRows::createGroup(QGraphicsScene *scene, const QPointF &pos)
{
    auto *group = new QGraphicsItemGroup();
    group->setPos(pos);
    // Lets mouse events reach the single bars instead of being taken by the group.
    group->setHandlesChildEvents(false);
    scene->addItem(group);
    return group;
}

// Compares with a tiny tolerance, so rounding in the coordinates does not count as a move.
bool RecordRows::groupMoved(const QGraphicsItemGroup *group, const QPointF &anchor)
{
    const QPointF pos = group->pos();
    return std::abs(pos.x() - anchor.x()) > 1e-12 || std::abs(pos.y() - anchor.y()) > 1e-12;
}

// freeBar also checks the shown list, so the caller must take the bar off that list before it can
// be reused.
void RecordRows::releaseBar(RecordBar *bar)
{
    bar->setLabelText(QString());
    bar->applyRecord(RecordInfoBySegment());
    bar->hide();
}

// A timer that was never started lets the first press through, and a null thread counts as having
// no waiting queries. The timer is only read here; restarting it is up to the caller.
bool RecordRows::acceptsPress(const QElapsedTimer &last, qint64 gapMs,
                              const CameraRecordInfoThread *thread, const QMouseEvent *event)
{
    if (last.isValid() && last.elapsed() <= gapMs)
        return false;
    return !(thread && !thread->isQueueEmpty()) && event->button() != Qt::RightButton;
}

// Unknown ids are skipped, so positions in the result need not match those in the input.
QStringList RecordRows::knownChannelUids(const QVector<int> &ids)
{
    QStringList uids;
    for (int id : ids)
        if (const ParlexChannel *channel = ZrpClient::instance()->getChannelById(id))
            uids << QString::fromStdString(channel->get_channel_uid());
    return uids;
}

// The lookup only serves the warning: a channel without a record is still removed. The thread must
// not be null.
bool RecordRows::dropChannel(CameraRecordInfoThread *thread, const QString &uid, const char *owner)
{
    RecordInfoBySegment record;
    if (!thread->getRecordInfo(uid, record))
        qWarning() << "it can not find the camera info of " << uid;
    if (uid.isEmpty()) {
        qWarning() << owner << "::slot_deleteChannel channel UID is NULL!";
        return false;
    }
    thread->removeChannel(uid);
    thread->removeQueuedRequest(uid);
    return true;
}
