#pragma once

#include "pages/playback/timeline/RecordBar.h"

#include <QGraphicsItemGroup>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QVector>

class CameraRecordInfoThread;
class QElapsedTimer;
class QGraphicsScene;
class QMouseEvent;
class QWidget;
class RecordBarListView;

// What the record strip of the time-grid view and the timeline panel share: the view over
// the scene of record bars, the pool of bars, their redraw, the answers of the background
// queries and the channels that leave them. Bar is RecordBar or a kind of it.
class RecordRows
{
public:
    // The rows of bars: one every RowPitch pixels (as the view draws them), BarHeight high.
    static constexpr int RowPitch = 14;
    static constexpr int BarHeight = 13;

    // The interval sent with queries of a span: span / 300 + 7, at least 3, at most 3600.
    static int intervalOfSpan(qint64 span);
    // The query window around t for a span: t - 3 / 2 span to t + 3 / 2 span.
    static void queryWindow(ulong t, ulong span, ulong &begin, ulong &end);
    static void setQueryWindow(CameraRecordInfoThread *thread, ulong t, ulong span);

    // The view over the bars: no drag, no frame, no focus, no horizontal scroll bar, drawn
    // from the top left; `rows` rows high at the most.
    static RecordBarListView *createView(QGraphicsScene *scene, QWidget *parent, int rows,
                                         Qt::ScrollBarPolicy vertical);
    // The group that moves the bars together, at `pos`.
    static QGraphicsItemGroup *createGroup(QGraphicsScene *scene, const QPointF &pos);
    // True when the group stands away from its anchor.
    static bool groupMoved(const QGraphicsItemGroup *group, const QPointF &anchor);

    // `count` hidden bars in the group.
    template<class Bar>
    static void fillPool(QGraphicsScene *scene, QGraphicsItemGroup *group, int count,
                         QList<Bar *> &pool)
    {
        for (int i = 0; i < count; ++i) {
            auto *bar = new Bar(scene, group);
            bar->setCacheMode(QGraphicsItem::ItemCoordinateCache);
            bar->hide();
            group->addToGroup(bar);
            pool.append(bar);
        }
    }

    // A bar of the pool that is neither shown nor listed; null when all are in use.
    template<class Bar>
    static Bar *freeBar(const QList<Bar *> &pool, const QList<Bar *> &shown)
    {
        for (Bar *bar : pool)
            if (!bar->isVisible() && !shown.contains(bar))
                return bar;
        return nullptr;
    }

    // A bar back in the pool: no label, no record, hidden.
    static void releaseBar(RecordBar *bar);

    // The bars drawn anew around `centre`, moved by `offset`.
    template<class Bar>
    static void redraw(const QList<Bar *> &bars, int offset, ulong centre, ulong span)
    {
        for (Bar *bar : bars) {
            bar->setXOffset(offset);
            bar->setCentreTime(centre);
            bar->setSpan(span);
            bar->refresh();
        }
    }

    // The shown bar of a channel; null when none shows it.
    template<class Bar>
    static Bar *barOfUid(const QList<Bar *> &shown, const QString &uid)
    {
        for (Bar *bar : shown)
            if (bar->recordInfo().channelUid == uid)
                return bar;
        return nullptr;
    }

    // A query's answer drawn on `target` (moved by `offset`, around `centre`; with
    // `storeInfo` the answer also becomes the bar's record and label), the other bars
    // refreshed.
    template<class Bar>
    static void applyAnswer(const QList<Bar *> &shown, Bar *target,
                            const RecordInfoBySegment &answer, int offset, ulong centre, ulong span,
                            bool storeInfo)
    {
        for (Bar *bar : shown) {
            if (bar != target) {
                bar->refresh();
                continue;
            }
            bar->setXOffset(offset);
            bar->setCentreTime(centre);
            bar->setSpan(span);
            if (storeInfo)
                bar->setRecordInfo(answer);
            bar->applyRecord(answer);
        }
    }

    // Whether a press or a double click may start: not within `gapMs` of the last one, not
    // while queries wait, not with the right button.
    static bool acceptsPress(const QElapsedTimer &last, qint64 gapMs,
                             const CameraRecordInfoThread *thread, const QMouseEvent *event);

    // The uids of the channels among `ids` that the client knows (an unnamed one as empty).
    static QStringList knownChannelUids(const QVector<int> &ids);
    // The channel leaves the queries, its waiting request too; false for an empty uid
    // (`owner` names the list in the log).
    static bool dropChannel(CameraRecordInfoThread *thread, const QString &uid, const char *owner);
};
