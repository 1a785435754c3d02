/*
 * Shows the recordings of the channels in playback as rows under a time strip, with the play time
 * at the middle. The centre is the committed play time, the anchor is the time at which the row
 * group sits at its base position, and a drag adds a preview time that is committed on release.
 * Jumps, drags and playback reports go through moveRowsTo, which shifts the rows by their distance
 * from the anchor; reAnchor brings that distance back to zero. A query thread supplies the
 * records, and its answers are matched to bars by channel uid. Ranges cut on the bars share one
 * start and end up in a download request.
 */
#include "pages/playback/timeline/FormRecordResultList.h"

#include "pages/playback/records/RecordRows.h"
#include "pages/playback/timeline/PlayReportFilter.h"

#include "pages/playback/timeline/RecordBar.h"
#include "pages/playback/timeline/RecordBarListView.h"
#include "pages/playback/timeline/TimeScale.h"
#include "pages/playback/timeline/ToolBarRect.h"

#include "media/playback/CameraRecordInfoThread.h"
#include "media/playback/PlaybackTime.h"
#include "media/playback/widgetCtrlPlay.h"
#include "media/util/TimeConvertHelper.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"

#include "app/style/QssFormatHelper.h"

#include <QDebug>
#include <QFrame>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kPreviewMs = 1000;
// Handed to acceptsPress for presses and for double clicks, each with its own timer, so the two do
// not hold each other back.
constexpr qint64 kPressGapMs = 500;
constexpr qint64 kMoveGapMs = 100;
// These two codes arise in the panel itself and get their text from the same translator as the
// query failures.
constexpr int kErrNoSelectedChannel = -10004;
constexpr int kErrDownloadTooShort = -10005;

quint32 secondsOf(const QDateTime &dateTime)
{
    return TimeConvertHelper::instance()->dateTimeToSeconds(dateTime);
}
} // namespace

int FormRecordResultList::intervalOfSpan(ulong span)
{
    return RecordRows::intervalOfSpan(qint64(span));
}

FormRecordResultList::FormRecordResultList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormRecordResultList"));
    // The query thread's answers cross a thread boundary, and Qt can queue a signal argument only
    // if its type is registered.
    qRegisterMetaType<RecordInfoBySegment>("RecordInfoBySegment");
    qRegisterMetaType<QVector<RecordList>>("QVector<RecordList>");
    qRegisterMetaType<QVector<RecordInfoBySegment>>("QVector<RecordInfoBySegment>");
    qRegisterMetaType<PlayerType>("PlayerType");
    // Drags and double clicks that would leave these limits are ignored. The upper one is midnight
    // at the start of the last day, not its end.
    m_ulLowerLimit = secondsOf(QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
    m_ulUpperLimit = secondsOf(QDateTime(QDate(2035, 12, 31), QTime(0, 0)));

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pRecordResultFrame = new QWidget(this);
    m_pRecordResultFrame->setObjectName(QStringLiteral("m_pRecordResultFrame"));
    outer->addWidget(m_pRecordResultFrame);
    auto *inner = new QVBoxLayout(m_pRecordResultFrame);
    inner->setSpacing(1);
    inner->setContentsMargins(0, 0, 0, 0);
    m_pTimeFrame = new QFrame(m_pRecordResultFrame);
    m_pTimeFrame->setObjectName(QStringLiteral("RecordResultFrame"));
    m_pTimeFrame->setFixedHeight(20);
    auto *timeLayout = new QVBoxLayout(m_pTimeFrame);
    timeLayout->setSpacing(0);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    m_pTimeScale = new TimeScale(m_pTimeFrame);
    timeLayout->addWidget(m_pTimeScale);
    inner->addWidget(m_pTimeFrame);

    // 1. Centre one hour before now, within the reachable limits.
    m_ulCentreTime =
            qBound<ulong>(m_ulLowerLimit, ulong(PlaybackTime::now() - 3600u), m_ulUpperLimit);
    // Every pixel offset is measured from the anchor, so it must equal the centre whenever the
    // group is at its base position.
    m_ulAnchorTime = m_ulCentreTime;
    m_pTimeScale->setTime(m_ulCentreTime);
    m_pTimeScale->setSpan(m_ulSpan);

    // 2. Scene, view, group, check column, preview timer.
    m_pScene = new QGraphicsScene(this);
    m_pView = RecordRows::createView(m_pScene, m_pRecordResultFrame, m_nMaxRows,
                                     Qt::ScrollBarAsNeeded);
    m_pView->setFixedHeight(73);
    inner->addWidget(m_pView);

    m_pGroup = RecordRows::createGroup(m_pScene, m_basePos);
    m_pToolBarRect = new ToolBarRect();
    m_pScene->addItem(m_pToolBarRect);
    m_pToolBarRect->setZValue(2);
    m_pToolBarRect->setPos(0, 0);
    m_pToolBarRect->hide();
    connect(m_pToolBarRect, &ToolBarRect::selectRecordUid, this,
            &FormRecordResultList::slot_selectRecordUid);
    m_pPreviewTimer = new QTimer(this);
    m_pPreviewTimer->setInterval(kPreviewMs);
    connect(m_pPreviewTimer, &QTimer::timeout, this, &FormRecordResultList::slot_dragPreview);

    // 3. The bar pool and the check boxes.
    RecordRows::fillPool(m_pScene, m_pGroup, m_nMaxRows, m_listBarPool);
    // m_nMaxRows still holds its initial 16 here, which is also the largest row count
    // slot_blankLayoutSelected sets. A layout change therefore needs no new bars or check items.
    m_pToolBarRect->createRowItems(m_nMaxRows);

    // 4. Ticks and the line under the strip.
    for (int i = 0; i < TickCount; ++i) {
        auto *tick = new QWidget(m_pRecordResultFrame);
        tick->setFocusPolicy(Qt::NoFocus);
        tick->setFocusProxy(this);
        tick->setGeometry(0, 0, 0, 0);
        // The ticks lie over the strip and the rows, so they let mouse events through; otherwise a
        // drag begun on the cursor line would not reach the panel.
        tick->setAttribute(Qt::WA_TransparentForMouseEvents);
        tick->hide();
        m_ticks.append(tick);
    }
    m_pLine = new QLabel(m_pRecordResultFrame);
    m_pLine->setObjectName(QStringLiteral("TimeHLine"));

    // 5. The background queries.
    m_pQueryThread = new CameraRecordInfoThread(this);
    RecordRows::setQueryWindow(m_pQueryThread, m_ulCentreTime, m_ulSpan);
    connect(m_pQueryThread, &CameraRecordInfoThread::querySuccess, this,
            &FormRecordResultList::slot_queryRecordInfoSuccess);
    connect(m_pQueryThread, &CameraRecordInfoThread::queryFailed, this,
            &FormRecordResultList::slot_queryFailed);
    // Started only after both signals are connected, so that no early answer is lost.
    if (!m_pQueryThread->isRunning())
        m_pQueryThread->start(QThread::InheritPriority);
}

FormRecordResultList::~FormRecordResultList()
{
    // Stop the queries first: no answer may arrive while the bars go.
    delete m_pQueryThread;
    m_pQueryThread = nullptr;
    // Both lists hold plain pointers to bars that the group owns, so they are emptied before the
    // group takes the bars with it.
    m_listShownBars.clear();
    m_listBarPool.clear();
    delete m_pGroup; // with every bar
    m_pGroup = nullptr;
}

RecordBar *FormRecordResultList::barOfUid(const QString &uid) const
{
    return RecordRows::barOfUid(m_listShownBars, uid);
}

// The scale shared by all conversions between pixels and time. With a span of 86400 s and a width
// of 960 it gives 90 s per pixel; without a width it gives 0, which offsetFromAnchor has to catch
// before dividing.
double FormRecordResultList::secondsPerPixel() const
{
    return width() > 0 ? double(m_ulSpan) / double(width()) : 0.0;
}

bool FormRecordResultList::withinLimits(quint32 t) const
{
    return quint32(m_ulLowerLimit) <= t && t <= quint32(m_ulUpperLimit);
}

void FormRecordResultList::alignView()
{
    // The visible part of the three-width scene is its middle third, x from 0 to w.
    m_pView->horizontalScrollBar()->setValue(0);
}

// The ticks are in no layout, so they must be placed again after each change of size. They split
// the width into 24 equal parts: at width 960 they stand at 0, 40, 80 and so on, and the last is
// pulled in to 959 to stay visible.
void FormRecordResultList::layoutTicks()
{
    const int h = m_pTimeFrame->height();
    const int w = width();
    const QString tickStyle = QStringLiteral("QWidget{border: 0; background-color: #77787a;}");
    const QString cursorStyle = QStringLiteral("QWidget{border: 0; background-color: ") +
            QssFormatHelper::instance()->getValue(QStringLiteral("$word_color_4")) +
            QStringLiteral("}");
    for (int i = 0; i < TickCount; ++i) {
        QWidget *tick = m_ticks.at(i);
        const int x = i == TickCount - 1 ? w - 1 : int(i * w / 24.0);
        // Tick 12 of 0 to 24 is the cursor. It starts level with the others but runs down across
        // the rows: with a strip of 20 and a panel of 100 it covers y from 12 to 98.
        if (i == TickCount / 2) {
            tick->setGeometry(x, h - 8, 1, height() - h + 7);
            tick->setStyleSheet(cursorStyle);
        } else {
            tick->setGeometry(x, h - 8, 1, 8);
            tick->setStyleSheet(tickStyle);
        }
        tick->raise();
    }
    m_pLine->setGeometry(0, h, w + 1, 1);
}

void FormRecordResultList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int w = width();
    // The scene depends on the real width, which the constructor does not have yet. It is made
    // three widths wide so that the rows can shift either way without showing an empty edge.
    if (m_bFirstShow) {
        m_bFirstShow = false;
        m_pScene->setSceneRect(-w, 0, 3 * w, 69);
        m_basePos = m_pGroup->pos();
        m_ulAnchorTime = m_ulCentreTime;
        m_pToolBarRect->setRect(0, 0, 14, 69);
        alignView();
    }
    layoutTicks();
    for (QWidget *tick : qAsConst(m_ticks))
        tick->show();
    m_pLine->show();
    // Until this is set, resizeEvent does no more than place the ticks.
    m_nWidthAtShow = w;
}

// Makes the current centre the new zero point without painting anything. Callers must redraw or
// refresh the bars afterwards, and m_ulCentreTime must already hold the new time.
void FormRecordResultList::reAnchor()
{
    m_pGroup->setPos(m_basePos);
    for (RecordBar *bar : qAsConst(m_listBarPool))
        bar->setXOffset(0);
    m_ulAnchorTime = m_ulCentreTime;
}

void FormRecordResultList::reAnchorAndRepaint()
{
    // The bars keep a cached picture: after the anchor moves they are painted again around the
    // new centre, else they go on showing the stretches of the old position.
    reAnchor();
    RecordRows::redraw(m_listShownBars, 0, m_ulCentreTime, m_ulSpan);
}

// Gives the horizontal shift in pixels that puts t under the cursor. Later times lie to the right,
// so moving forward shifts the rows left: at 90 s per pixel, a time 3600 s after the anchor gives
// -40 and one 3600 s before it gives 40.
int FormRecordResultList::offsetFromAnchor(quint32 t) const
{
    const double k = secondsPerPixel();
    if (k <= 0)
        return 0;
    const qint64 d = qint64(t) - qint64(quint32(m_ulAnchorTime));
    const int offset = int(std::abs(double(d)) / k);
    return d > 0 ? -offset : offset;
}

// Shows t under the cursor but leaves m_ulCentreTime alone, which lets a drag use it for a mere
// preview. The strip, the bars and the group have to move together, since the bars are told the
// same offset by which the group is shifted.
void FormRecordResultList::moveRowsTo(quint32 t)
{
    m_pTimeScale->setTime(t);
    for (RecordBar *bar : qAsConst(m_listShownBars))
        bar->setCentreTime(t);
    for (RecordBar *bar : qAsConst(m_listShownBars)) {
        // Bars being cut report the stretch from their cut start to t, so the marked range follows
        // the cursor.
        if (!bar->isCutMode())
            continue;
        ulong start = 0;
        ulong end = 0;
        bar->cutRange(start, end);
        emit selectrecordtimesegment(bar->recordInfo().channelUid, bar->cutStart(), t);
    }
    const int offset = offsetFromAnchor(t);
    for (RecordBar *bar : qAsConst(m_listShownBars))
        bar->setXOffset(offset);
    m_pGroup->setPos(m_basePos.x() + offset, m_basePos.y());
}

// Returns true if the records around t had to be asked for again. Playback is then stopped before
// the new range is set, and the callers leave out updateCurTime.
bool FormRecordResultList::requeryCheck(quint32 t)
{
    if (!m_pQueryThread || !m_pQueryThread->needRequery(t, false))
        return false;
    emit stopAllChannel(PlayerTypePlayback, false, false);
    m_pQueryThread->setQueryRange(t, m_ulSpan, intervalOfSpan(m_ulSpan));
    m_pQueryThread->requeryAll();
    return true;
}

void FormRecordResultList::setCentreTime(quint32 t)
{
    // The stamp and the target make slot_playbackTime ignore reports from before the jump. The
    // first report it accepts sets the stamp back to 0.
    m_ulRelocationStamp = PlaybackTime::now();
    m_ulRelocationTarget = t;
    m_relocationClock.start();
    // Must be set before the repaint below, because reAnchor takes the anchor from it.
    m_ulCentreTime = t;
    moveRowsTo(t);
    // A jump (double click, locate, -30/+30 s) is not a drag: the bars are drawn anew at once.
    if (!m_bPressed)
        reAnchorAndRepaint();
    if (!requeryCheck(t))
        emit updateCurTime(true, int(t));
}

void FormRecordResultList::relocate(quint32 t)
{
    if (t == quint32(m_ulCentreTime))
        return;
    setCentreTime(t);
    emit showtime(t);
}

void FormRecordResultList::placeBarInRow(RecordBar *bar, int row)
{
    const int w = width();
    bar->setBarRect(-w, RecordRows::RowPitch * row, 3 * w, RecordRows::BarHeight);
}

void FormRecordResultList::addBar(const QString &uid, const RecordInfoBySegment &record)
{
    if (m_listShownBars.size() >= m_nMaxRows)
        return;
    // A new bar is set up with offset 0, which fits only a group at its base position. If the rows
    // have moved, they are anchored again first and the bars already shown are refreshed.
    if (RecordRows::groupMoved(m_pGroup, m_basePos)) {
        reAnchor();
        for (RecordBar *bar : qAsConst(m_listShownBars))
            bar->refresh();
    }
    RecordBar *free = RecordRows::freeBar(m_listBarPool, m_listShownBars);
    if (!free)
        return;
    // The index in m_listShownBars is the row number, so the size before the append is the next
    // free row.
    placeBarInRow(free, m_listShownBars.size());
    free->setSpan(m_ulSpan);
    free->setCentreTime(m_ulCentreTime);
    free->setXOffset(0);
    RecordInfoBySegment shown = record;
    // Bars are found by the uid in their record. A record that came back empty gets it here,
    // otherwise cutting would pass over the row.
    if (shown.channelUid.isEmpty())
        shown.channelUid = uid;
    free->setRecordInfo(shown);
    free->applyRecord(shown);
    free->show();
    m_listShownBars.append(free);
    m_pToolBarRect->addRowItem(uid, m_bCutMode ? 1 : 0, m_nMaxRows, RecordRows::BarHeight);
}

void FormRecordResultList::slot_addChannel(QVector<int> p_vecChannel)
{
    if (!m_pQueryThread)
        return;
    for (const QString &uid : RecordRows::knownChannelUids(p_vecChannel)) {
        // The window is passed on before each channel is added, so that its first query covers the
        // centre and span now on screen.
        RecordRows::setQueryWindow(m_pQueryThread, m_ulCentreTime, m_ulSpan);
        m_pQueryThread->addChannel(uid, 1, intervalOfSpan(m_ulSpan), {0}, {0});
        RecordInfoBySegment record;
        // A failed lookup is only logged. The row is still added, and the answer to the query can
        // fill it later.
        if (!m_pQueryThread->getRecordInfo(uid, record))
            qWarning() << "it can not find the camera info of " << uid;
        addBar(uid, record);
    }
}

void FormRecordResultList::slot_queryRecordInfoSuccess(RecordInfoBySegment p_objRecordInfo)
{
    RecordBar *target = barOfUid(p_objRecordInfo.channelUid);
    if (!target) {
        // The channel left playback while its query was under way.
        return;
    }
    int offset = 0;
    // While the button is held the anchor stays put, so the answer is drawn at the offset of the
    // committed centre. Otherwise the rows go back to the anchor and offset 0 is right.
    if (m_bPressed)
        offset = offsetFromAnchor(quint32(m_ulCentreTime));
    else
        reAnchor();
    RecordRows::applyAnswer(m_listShownBars, target, p_objRecordInfo, offset, m_ulCentreTime,
                            m_ulSpan, false);
    emit addRecordData(m_ulCentreTime, p_objRecordInfo.segments);
    if (p_objRecordInfo.segments.isEmpty())
        emit noRecordData(p_objRecordInfo.channelUid);
}

void FormRecordResultList::slot_queryFailed(int p_nError, QString p_strChannelUid)
{
    emit queryError(ZRPErrorCodeTranslator::instance()->translate(p_nError), p_strChannelUid);
}

void FormRecordResultList::slot_playbackTime(ulong p_nTime, ulong p_nSystem)
{
    // During a drag the rows follow the mouse, and reports from the running playback would pull
    // them back.
    if (m_bPreviewActive || m_listShownBars.isEmpty())
        return;
    const quint32 p = quint32(p_nTime);
    const quint32 s = quint32(p_nSystem);
    // After a jump at stamp 200, a report stamped 200 or earlier still describes the old place;
    // one stamped 201 goes on to the next check.
    if (m_ulRelocationStamp != 0 && s <= quint32(m_ulRelocationStamp))
        return;
    if (m_relocationClock.isValid() && m_relocationClock.elapsed() < RelocationGraceMs &&
        !PlayReportFilter::nearTarget(p, m_ulRelocationTarget, m_relocationClock.elapsed(),
                                      widgetCtrlPlay::isForwardPlay()))
        return;
    quint32 t = p;
    // In steady play the cursor moves only in the play direction. With the centre at 1000, forward
    // play drops a report of 1000 or 995 and takes 1001; reverse play takes 998 but holds 1003
    // down to 1000. The first report accepted after a jump is taken as it is, even if it lies
    // slightly behind.
    if (m_ulRelocationStamp == 0) {
        if (widgetCtrlPlay::isForwardPlay()) {
            if (!(p > quint32(m_ulCentreTime)))
                return;
        } else {
            t = qMin(p, quint32(m_ulCentreTime));
        }
    }
    m_ulCentreTime = t;
    m_ulRelocationStamp = 0;
    moveRowsTo(t);
    // Playing moves the rows a little each second; once they have gone a quarter of the width
    // the bars are drawn anew around the play time.
    if (!m_bPressed && std::abs(offsetFromAnchor(t)) > width() / 4)
        reAnchorAndRepaint();
    if (!requeryCheck(t))
        emit updateCurTime(false, int(t));
    emit showtime(t);
}

void FormRecordResultList::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!RecordRows::acceptsPress(m_pressTimer, kPressGapMs, m_pQueryThread, event))
        return;
    m_bPressed = true;
    m_nPressX = event->pos().x();
    m_pressTimer.start();
}

void FormRecordResultList::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_bPressed)
        return;
    const qint64 now = TimeConvertHelper::currentLocalMSecs();
    if (m_nLastMove != 0 && qAbs(now - m_nLastMove) <= kMoveGapMs)
        return;
    m_nLastMove = now;
    const QPoint pos = event->pos();
    if (!rect().contains(pos) || m_nPressX == 0)
        return;
    // Measured from the press point each time, not from the last move, so moves dropped by the
    // time gap lose nothing. Pulling 10 pixels to the right at 90 s per pixel gives -900, an
    // earlier time.
    const int offset = int((m_nPressX - pos.x()) * secondsPerPixel());
    // A negative offset works because unsigned addition wraps round: adding quint32(-900) takes
    // 900 off.
    const quint32 t = quint32(m_ulCentreTime) + quint32(offset);
    if (!withinLimits(t))
        return;
    m_nDragOffset = offset;
    moveRowsTo(t);
    m_ulPreviewTime = t;
    m_bPreviewActive = true;
    // The timer is not restarted by further moves, so a long drag still sends a browse request
    // each second, with the latest preview time.
    if (!m_pPreviewTimer->isActive())
        m_pPreviewTimer->start();
}

void FormRecordResultList::slot_dragPreview()
{
    if (m_ulPreviewTime != 0)
        emit browse(m_ulPreviewTime);
}

void FormRecordResultList::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A plain click has no offset and returns here with m_bPressed still set. The release that
    // ends a double click depends on this to get past the check.
    if (event->button() != Qt::LeftButton || !m_bPressed || m_nDragOffset == 0)
        return;
    m_pPreviewTimer->stop();
    const quint32 t = quint32(m_ulCentreTime) + quint32(m_nDragOffset);
    m_bPreviewActive = false;
    m_ulPreviewTime = 0;
    // Cleared before setCentreTime, which repaints the bars around the new time only when no press
    // is active.
    m_bPressed = false;
    m_nPressX = 0;
    m_nDragOffset = 0;
    if (t != quint32(m_ulCentreTime)) {
        setCentreTime(t);
        emit showtime(t);
    }
    reAnchorAndRepaint();
    moveRowsTo(quint32(m_ulCentreTime));
}

// Works out the jump but does not carry it out: the offset is stored, and the release that follows
// commits it like a drag. A click 100 pixels right of the middle at 90 s per pixel gives 9000 s
// later.
void FormRecordResultList::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (!RecordRows::acceptsPress(m_doubleClickTimer, kPressGapMs, m_pQueryThread, event))
        return;
    const QPoint pos = event->pos();
    if (!rect().contains(pos))
        return;
    const int offset = int((pos.x() - width() / 2) * secondsPerPixel());
    const quint32 t = quint32(m_ulCentreTime) + quint32(offset);
    if (!withinLimits(t))
        return;
    m_nDragOffset = offset;
    m_doubleClickTimer.start();
}

void FormRecordResultList::slot_handleTime(ulong p_ulTime)
{
    relocate(quint32(p_ulTime));
}

void FormRecordResultList::slot_locateTime(long p_nTime)
{
    // The argument is a signed step, not a time: -30 wraps to an unsigned value and takes 30 s off
    // the centre.
    relocate(quint32(m_ulCentreTime) + quint32(qint32(p_nTime)));
}

void FormRecordResultList::slot_setDate(QDate p_Date)
{
    if (!p_Date.isValid())
        return;
    QDateTime current;
    TimeConvertHelper::instance()->secondsToDateTime(quint32(m_ulCentreTime), current);
    // Only the day changes; the time of day under the cursor is kept. Unlike relocate, this path
    // sends no showtime and also runs when the time stays the same.
    const quint32 t = secondsOf(QDateTime(p_Date, current.time()));
    setCentreTime(t);
}

void FormRecordResultList::slot_setSpanTime(ulong p_ulTime)
{
    // A span of 0 would make the scale 0 and pin every offset to 0.
    if (p_ulTime == 0)
        return;
    if (m_pQueryThread) {
        emit stopAllChannel(PlayerTypePlayback, false, false);
        m_pQueryThread->setSpanMargin(int(p_ulTime));
        m_pQueryThread->setQueryRange(m_ulCentreTime, p_ulTime, intervalOfSpan(p_ulTime));
    }
    m_pTimeScale->setSpan(p_ulTime);
    reAnchor();
    m_ulSpan = p_ulTime;
    RecordRows::redraw(m_listShownBars, 0, m_ulCentreTime, m_ulSpan);
}

void FormRecordResultList::slot_blankLayoutSelected(int p_nLayoutMode)
{
    // The scene keeps a height of at least five rows even where the layout allows fewer channels.
    // Lowering m_nMaxRows takes no bars away; it only makes addBar refuse new ones.
    int sceneRows = 0;
    switch (p_nLayoutMode) {
    case 0:
        m_nMaxRows = 1;
        sceneRows = 5;
        break;
    case 1:
        m_nMaxRows = 4;
        sceneRows = 5;
        break;
    case 5:
        m_nMaxRows = 9;
        sceneRows = 9;
        break;
    case 6:
        m_nMaxRows = 16;
        sceneRows = 16;
        break;
    case 12:
        m_nMaxRows = 2;
        sceneRows = 5;
        break;
    default:
        break;
    }
    const int w = width();
    m_pView->setRowCount(m_nMaxRows);
    m_pScene->setSceneRect(-w, 0, 3 * w, sceneRows * RecordRows::RowPitch - 1);
    m_pToolBarRect->setRect(0, 0, 14, sceneRows * RecordRows::RowPitch - 1);
    alignView();
}

// An empty or unknown uid turns all labels white but leaves m_strSelectedUid as it was.
void FormRecordResultList::slot_winSelected(QString p_strChannelUid)
{
    const QString uid = p_strChannelUid.trimmed();
    for (RecordBar *bar : qAsConst(m_listShownBars)) {
        if (!uid.isEmpty() && uid == bar->recordInfo().channelUid) {
            m_strSelectedUid = p_strChannelUid;
            bar->setLabelBrush(
                    QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_4")));
        } else {
            bar->setLabelBrush(Qt::white);
        }
    }
}

void FormRecordResultList::startCutOn(const QString &uid)
{
    RecordBar *bar = barOfUid(uid);
    if (!bar || !bar->hasSegments())
        return;
    bar->setCutMode(true);
    // The first bar to be cut sets the start and later ones take it over, so all ranges begin at
    // the same time, even for a row ticked later.
    if (m_ulSharedCutStart != 0)
        bar->setCutStart(m_ulSharedCutStart);
    else
        m_ulSharedCutStart = bar->cutStart();
}

void FormRecordResultList::endCutOn(const QString &uid)
{
    RecordBar *bar = barOfUid(uid);
    if (!bar || !bar->hasSegments())
        return;
    bar->setCutMode(false);
    ulong start = 0;
    ulong end = 0;
    bar->cutRange(start, end);
    RecordInfoBySegment range;
    range.channelUid = uid;
    // The range is stored as text like any recorded stretch; slot_startDownload parses it back to
    // check its length.
    RecordList stretch;
    stretch.beginTime = PlaybackTime::format(quint32(start));
    stretch.endTime = PlaybackTime::format(quint32(end));
    stretch.channelUid = uid;
    range.segments.append(stretch);
    bar->addDownloadRanges(range);
}

void FormRecordResultList::slot_cutRecord()
{
    m_bCutMode = true;
    for (RecordBar *bar : qAsConst(m_listShownBars)) {
        const QString uid = bar->recordInfo().channelUid;
        if (uid.trimmed().isEmpty() || !bar->hasSegments())
            continue;
        startCutOn(uid);
        m_pToolBarRect->checkRowItem(uid);
    }
    // Every row may now be toggled by the operator.
    m_pToolBarRect->setAllActiveStates(1);
    m_pToolBarRect->show();
}

// Must run after the bar in question has been cleared or removed. As long as one shown bar still
// has a start, the next cut joins it; once none has, the next cut sets its own.
void FormRecordResultList::resetSharedCutStartIfIdle()
{
    for (RecordBar *bar : qAsConst(m_listShownBars))
        if (bar->cutStart() != 0)
            return;
    m_ulSharedCutStart = 0;
}

void FormRecordResultList::slot_selectRecordUid(QString p_strChannelUid, bool p_bSelected)
{
    if (p_bSelected) {
        startCutOn(p_strChannelUid);
        return;
    }
    if (RecordBar *bar = barOfUid(p_strChannelUid))
        bar->clearCut();
    resetSharedCutStartIfIdle();
}

void FormRecordResultList::slot_clearSelectedRecord()
{
    for (RecordBar *bar : qAsConst(m_listShownBars))
        bar->clearCut();
    m_ulSharedCutStart = 0;
    m_bCutMode = false;
    m_pToolBarRect->uncheckAll();
    m_pToolBarRect->hide();
}

void FormRecordResultList::slot_startDownload(int p_nStreamId)
{
    m_bCutMode = false;
    // Read first, because slot_clearSelectedRecord unticks the rows.
    const QVector<QString> checked = m_pToolBarRect->getCheckedUids();
    m_pToolBarRect->hide();
    if (checked.isEmpty()) {
        emit showDownloadError(
                ZRPErrorCodeTranslator::instance()->translate(kErrNoSelectedChannel));
        return;
    }
    for (const QString &uid : checked)
        endCutOn(uid);
    QVector<RecordInfoBySegment> collected;
    for (RecordBar *bar : qAsConst(m_listShownBars)) {
        if (bar->downloadRanges().isEmpty())
            continue;
        RecordInfoBySegment record = bar->recordInfo();
        // The copy keeps the channel data but carries the marked ranges in place of the recorded
        // segments. Bars without ranges were skipped, so first() below always has an element.
        record.segments = bar->downloadRanges();
        collected.append(record);
    }
    if (collected.isEmpty()) {
        emit showDownloadError(
                ZRPErrorCodeTranslator::instance()->translate(kErrNoSelectedChannel));
        return;
    }
    for (const RecordInfoBySegment &record : qAsConst(collected)) {
        const RecordList &first = record.segments.first();
        quint32 begin = 0;
        quint32 end = 0;
        // The order is checked as well, since an unsigned end - begin would wrap to a huge length.
        if (!PlaybackTime::parse(first.beginTime, begin) ||
            !PlaybackTime::parse(first.endTime, end) || end < begin)
            continue;
        // One first range longer than 4 s is enough to send the whole set: with 3 s on one channel
        // and 10 s on another, both go out. If the longest is exactly 4 s, nothing is sent and the
        // error is shown.
        if (end - begin > 4) {
            for (RecordInfoBySegment &r : collected)
                r.streamId = p_nStreamId;
            emit download(collected);
            slot_clearSelectedRecord();
            return;
        }
    }
    slot_clearSelectedRecord();
    emit showDownloadError(ZRPErrorCodeTranslator::instance()->translate(kErrDownloadTooShort));
}

void FormRecordResultList::slot_deleteChannel(QVector<int> p_vecChannel)
{
    if (!m_pQueryThread)
        return;
    for (const QString &uid : RecordRows::knownChannelUids(p_vecChannel)) {
        if (!RecordRows::dropChannel(m_pQueryThread, uid, "FormRecordResultList"))
            continue;
        if (m_strSelectedUid == uid)
            m_strSelectedUid.clear();
        if (RecordBar *bar = barOfUid(uid)) {
            bar->clearCut();
            RecordRows::releaseBar(bar);
            m_listShownBars.removeOne(bar);
        }
        // The rows below the removed one move up, which keeps list index and row number equal.
        for (int row = 0; row < m_listShownBars.size(); ++row)
            placeBarInRow(m_listShownBars.at(row), row);
        resetSharedCutStartIfIdle();
        m_pToolBarRect->removeRowItemAndRelayout(uid);
    }
    emit deleteChannel(p_vecChannel);
}

void FormRecordResultList::slot_clearAllChannel()
{
    m_bCutMode = false;
    if (m_pQueryThread)
        emit stopAllChannel(PlayerTypePlayback, true, true);
    for (RecordBar *bar : qAsConst(m_listShownBars)) {
        bar->clearCut();
        RecordRows::releaseBar(bar);
    }
    m_listShownBars.clear();
    m_ulSharedCutStart = 0;
    m_strSelectedUid.clear();
    if (m_pQueryThread)
        m_pQueryThread->clearAll();
    m_pToolBarRect->clearRowItems();
    m_pToolBarRect->hide();
}

void FormRecordResultList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTicks();
    const int w = width();
    // Before the first show there is no width to compare with, and the ratio below would divide by
    // zero.
    if (w == 0 || m_nWidthAtShow == 0)
        return;
    const double r = double(w) / double(m_nWidthAtShow);
    const QRectF wanted(-w * r, 0, 3 * w * r, m_nMaxRows * RecordRows::RowPitch - 1);
    // The scene is only ever widened here; a narrower panel keeps the wider scene.
    if (wanted.width() > m_pScene->sceneRect().width())
        m_pScene->setSceneRect(wanted);
    m_pToolBarRect->setRect(0, 0, 14, m_nMaxRows * RecordRows::RowPitch - 1);
    for (int row = 0; row < m_listShownBars.size(); ++row)
        placeBarInRow(m_listShownBars.at(row), row);
    int offset = 0;
    if (m_bPressed)
        offset = offsetFromAnchor(quint32(m_ulCentreTime));
    else
        reAnchor();
    RecordRows::redraw(m_listShownBars, offset, m_ulCentreTime, m_ulSpan);
    alignView();
}

#include "moc_FormRecordResultList.cpp"
