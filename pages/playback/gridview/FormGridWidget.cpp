/*
 * Lays out the cells of the time grid in rows of four and fills them with pictures one after
 * another. startGrid sets the slices and asks the record list for recordings; the answer reaches
 * slot_addRecordList, which stores it and goes through slot_updateCurTime to restartLoading. From
 * there slot_reloaddingPixmap takes one step per call: it picks the next cell that needs a
 * picture, opens the stream or sends a locate, and returns. The need-load flags, m_nLocatingWinId
 * and the stream range carry the state from one step to the next.
 */
#include "pages/playback/gridview/FormGridWidget.h"

#include "pages/playback/gridview/FormGridRecordResultList.h"
#include "pages/playback/gridview/FormGridUnit.h"
#include "pages/playback/gridview/GridPixmapLabel.h"

#include "pages/playback/PlaybackTr.h"

#include "media/factory/VideoSubWinFactory.h"
#include "media/playback/PlaybackTime.h"
#include "media/util/TimeConvertHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {
const char kGridNoChannel[] = "m_pCameraRecordInfoManager or ChannelUID is null";

ulong gridSecondsOf(const QDateTime &dateTime)
{
    return TimeConvertHelper::instance()->dateTimeToSeconds(dateTime);
}

// Wall-clock seconds as date and time fields. The fields are kept in UTC so that stepping
// through them never meets a daylight-saving gap or overlap of the local zone.
QDateTime gridDateTimeOf(ulong seconds)
{
    QDateTime out(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    TimeConvertHelper::instance()->secondsToDateTime(quint32(seconds), out);
    return out;
}

// Relabels the fields as UTC without converting them: 14:30 in any time zone stays 14:30.
QDateTime gridWallClock(const QDateTime &time)
{
    return QDateTime(time.date(), time.time(), Qt::UTC);
}
} // namespace

// The factory has to exist before initForm, which returns without creating cells when it is
// missing; buildForm comes before it because the cells go into its layout.
FormGridWidget::FormGridWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("gridWidget"));
    qRegisterMetaType<QVector<RecordList>>("QVector<RecordList>");
    m_pVideoSubWinFactory = new VideoSubWinFactory(this);
    buildForm();
    initForm();
}

FormGridWidget::~FormGridWidget() = default;

void FormGridWidget::buildForm()
{
    resize(626, 407);
    setWindowTitle(QStringLiteral("Form"));
    m_pVerticalLayout = new QVBoxLayout(this);
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVerticalLayout->setSpacing(0);
    m_pVerticalLayout->setContentsMargins(0, 0, 0, 0);
    m_pCells = new QWidget(this);
    m_pCells->setObjectName(QStringLiteral("gridCells"));
    m_pGridLayout = new QGridLayout(m_pCells);
    m_pGridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pGridLayout->setSpacing(10);
    m_pGridLayout->setContentsMargins(0, 0, 0, 0);
    m_pVerticalLayout->addWidget(m_pCells, 1);
    m_pRecordsWait = new WaitingState(m_pCells);
    m_pRecordList = new FormGridRecordResultList(this);
    m_pRecordList->setObjectName(QStringLiteral("widgetRecordList"));
    m_pVerticalLayout->addWidget(m_pRecordList, 0);
}

void FormGridWidget::initForm()
{
    if (!m_pVideoSubWinFactory || !m_listGridUnit.isEmpty())
        return;
    for (int i = 0; i < UnitCount; ++i) {
        auto *unit = new FormGridUnit(m_pCells);
        // Ids start at 1, which leaves 0 free to mean "no cell awaited" in m_nLocatingWinId. Index
        // 5 becomes window 6 in row 1, column 1.
        unit->setWinId(i + 1);
        m_pGridLayout->addWidget(unit, i / 4, i % 4);
        m_listGridUnit.append(unit);
        GridPixmapLabel *win = unit->getSubWin();
        m_pVideoSubWinFactory->addSubWin(i + 1, win);
        connect(unit, &FormGridUnit::doubleClickItem, this, &FormGridWidget::slot_doubleClickItem);
        connect(unit, &FormGridUnit::selectItem, this, &FormGridWidget::slot_selectItem);
        connect(unit, &FormGridUnit::connectSuccess, this, &FormGridWidget::slot_reloaddingPixmap);
        connect(unit, &FormGridUnit::locate, this, &FormGridWidget::locate);
        connect(win, &VideoSubWin::happenError, this, &FormGridWidget::slot_happenError);
        connect(win, &VideoSubWin::play, m_pVideoSubWinFactory,
                &VideoSubWinFactory::slot_playChannelId);
        connect(win, &VideoSubWin::playerRefresh, m_pVideoSubWinFactory,
                &VideoSubWinFactory::slot_playerRefresh);
        connect(win, &VideoSubWin::stop, m_pVideoSubWinFactory,
                &VideoSubWinFactory::slot_stopVideo);
    }
    FormGridRecordResultList *list = m_pRecordList;
    connect(list, &FormGridRecordResultList::updateGridType, this,
            &FormGridWidget::slot_updateGridType);
    connect(list, &FormGridRecordResultList::addRecordData, this,
            &FormGridWidget::slot_addRecordList);
    connect(list, &FormGridRecordResultList::queryError, this, &FormGridWidget::slot_queryError);
    connect(list, &FormGridRecordResultList::recordsAwaited, this,
            &FormGridWidget::slot_recordsAwaited);
    connect(list, &FormGridRecordResultList::updateCurTime, this,
            &FormGridWidget::slot_updateCurTime);
    connect(list, &FormGridRecordResultList::showtime, this, &FormGridWidget::showtime);
    connect(list, &FormGridRecordResultList::enterStep, this, &FormGridWidget::slot_enterStep);
    connect(this, &FormGridWidget::dateChanged, list, &FormGridRecordResultList::slot_setDate);
    connect(this, &FormGridWidget::locateTime, list, &FormGridRecordResultList::slot_handleTime);
    connect(this, &FormGridWidget::dragTime, m_pVideoSubWinFactory,
            qOverload<int, ulong, ulong, ulong>(&VideoSubWinFactory::slot_dragTime));
}

// Deals out adjoining slices: each end is the next cell's begin. From 14:37:25 a step of 7200
// gives 14:00 to 16:00, 16:00 to 18:00 and so on; a step of 600 drops only the seconds and gives
// 14:37 to 14:47. Past midnight the date moves on, though the label shows only the time.
void FormGridWidget::fillUnits(const QDateTime &time, int step)
{
    QDateTime t = gridWallClock(time);
    bool first = true;
    for (FormGridUnit *unit : qAsConst(m_listGridUnit)) {
        const QString text = step == 7200
                ? QString::asprintf("%02d:00:00", t.time().hour())
                : QString::asprintf("%02d:%02d:00", t.time().hour(), t.time().minute());
        if (first) {
            // What the label drops, the first cell's start drops too.
            t.setTime(QTime::fromString(text, QStringLiteral("hh:mm:ss")));
            first = false;
        }
        unit->setBeginTime(t);
        t = t.addSecs(step);
        unit->setEndTime(t);
        unit->setTimeText(text);
    }
}

// The list gets the same full hour that fillUnits gives the first cell, so 14:37 becomes 14:00 in
// both. The list's zoom level is not set here; startGrid does that before the call.
void FormGridWidget::fillTwoHourUnits(const QDateTime &time)
{
    m_nGridType = 0;
    fillUnits(time, 7200);
    const QDateTime hour(time.date(), QTime(time.time().hour(), 0), Qt::UTC);
    m_pRecordList->setListTime(gridSecondsOf(hour));
    m_pRecordList->updateSpan();
}

// Starts at the given minute without rounding to tens; alignTenMinuteUnits is the variant that
// rounds.
void FormGridWidget::fillTenMinuteUnits(const QDateTime &time)
{
    m_nGridType = 1;
    fillUnits(time, 600);
    m_pRecordList->setMinusButtonEnabled(true);
    m_pRecordList->setGridType(1);
    m_pRecordList->setListTime(gridSecondsOf(time));
    m_pRecordList->updateSpan();
}

// Serves the change to level 1 reported by the list, when the first start may be any minute: 14:37
// loses 37 % 10 = 7 minutes and the cells begin at 14:30.
void FormGridWidget::alignTenMinuteUnits(const QDateTime &time)
{
    m_nGridType = 1;
    const QDateTime start = gridWallClock(time).addSecs(-60 * (time.time().minute() % 10));
    fillUnits(start, 600);
    m_pRecordList->setListTime(gridSecondsOf(start));
    m_pRecordList->updateSpan();
}

// The finest level, where zoomIn stops, so the add button is disabled.
void FormGridWidget::fillOneMinuteUnits(const QDateTime &time)
{
    m_nGridType = 2;
    fillUnits(time, 60);
    m_pRecordList->setGridType(2);
    m_pRecordList->setAddButtonEnabled(false);
    m_pRecordList->setListTime(gridSecondsOf(time));
    m_pRecordList->updateSpan();
}

// Begins anew at the two-hour level. An empty uid leaves the cells with their times but sends no
// query and starts no wait.
void FormGridWidget::startGrid(const ulong &time, const QString &channelUid)
{
    resetGrid();
    m_pRecordList->clearAllBars();
    m_pRecordList->setTickLinesVisible(false);
    m_pRecordList->setGridType(0);
    m_pRecordList->setMinusButtonEnabled(false);
    m_pRecordList->setAddButtonEnabled(true);
    fillTwoHourUnits(gridDateTimeOf(time));
    if (channelUid.isEmpty()) {
        qWarning() << kGridNoChannel;
        return;
    }
    // The wait begins before the query goes out, so that the ticket is in place when
    // slot_addRecordList or slot_queryError has to close it.
    m_nRecordsTicket = m_pRecordsWait->begin([this] { m_pRecordList->requeryNow(); });
    m_pRecordList->queryChannel(channelUid);
}

void FormGridWidget::slot_recordsAwaited()
{
    // Another time's recordings are on their way: no slice keeps a picture or a "no
    // recording" of the time shown before; the slices show that they wait.
    resetGrid();
    m_nRecordsTicket = m_pRecordsWait->begin([this] { m_pRecordList->requeryNow(); });
}

// An unknown id gives an invalid date, on which zoomIn and slot_updateGridType leave the slices
// alone.
QDateTime FormGridWidget::getUnitStartTime(const int &winId) const
{
    for (FormGridUnit *unit : m_listGridUnit)
        if (unit->getWinId() == winId)
            return unit->getBeginTime();
    return QDateTime();
}

ulong FormGridWidget::getUnitBeginTime(const int &winId) const
{
    const QDateTime t = getUnitStartTime(winId);
    return t.isValid() ? gridSecondsOf(t) : 0;
}

// The chosen cell's start becomes the first start of the finer level: the cell 14:00 to 16:00
// opens as 14:00, 14:10, 14:20 and so on.
void FormGridWidget::zoomIn(int winId)
{
    if (m_nGridType == 2)
        return;
    const QDateTime t = getUnitStartTime(winId);
    if (!t.isValid())
        return;
    if (m_nGridType == 0)
        fillTenMinuteUnits(t);
    else
        fillOneMinuteUnits(t);
}

void FormGridWidget::slot_doubleClickItem(int p_nId)
{
    zoomIn(p_nId);
}

void FormGridWidget::slot_enterStep()
{
    zoomIn(1);
}

// Level 2 changes only m_nGridType here. For 1 and 0 the cells are refilled from window 1's
// present start, rounded down to ten minutes or to the hour.
void FormGridWidget::slot_updateGridType(int p_nType)
{
    m_nGridType = p_nType;
    const QDateTime t = getUnitStartTime(1);
    if (!t.isValid())
        return;
    if (p_nType == 1)
        alignTenMinuteUnits(t);
    else if (p_nType == 0)
        fillTwoHourUnits(t);
}

void FormGridWidget::slot_addRecordList(ulong p_ulCurTime, QVector<RecordList> p_vecRecordList)
{
    // Closed ahead of the checks, so the wait ends even when the records cannot be used.
    m_pRecordsWait->finish(m_nRecordsTicket);
    if (p_vecRecordList.isEmpty()) {
        // Nothing recorded around this time: every cell says so.
        m_vecRecordList.resize(0);
        m_bRecordsAnswered = true;
        slot_updateCurTime(p_ulCurTime);
        return;
    }
    const QString uid = p_vecRecordList.first().channelUid;
    if (uid.isEmpty()) {
        qWarning() << kGridNoChannel;
        return;
    }
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(uid.toStdString());
    if (!channel)
        return;
    const int channelId = channel->get_id();
    for (FormGridUnit *unit : qAsConst(m_listGridUnit)) {
        unit->setChannelId(channelId);
        unit->getSubWin()->slot_play(p_ulCurTime, p_ulCurTime, p_ulCurTime + 10, false);
    }
    // Window 1's stream now covers only those ten seconds: a slice's segment elsewhere opens
    // it again rather than being located in a stream that never reaches it.
    m_ulStreamBegin = p_ulCurTime;
    m_ulStreamEnd = p_ulCurTime + 10;
    // Records and answered flag are stored before slot_updateCurTime, because the loading it
    // starts searches the one and shows the no-recording text only with the other.
    m_vecRecordList = p_vecRecordList;
    m_bRecordsAnswered = true;
    slot_updateCurTime(p_ulCurTime);
}

void FormGridWidget::setAllUnitsNeedLoad(bool need)
{
    for (FormGridUnit *unit : qAsConst(m_listGridUnit))
        unit->setNeedLoad(need);
}

// The flags go up and the slices move before loading starts, because loading reads both. The zoom
// level stays as it is.
void FormGridWidget::slot_updateCurTime(ulong p_nTime)
{
    setAllUnitsNeedLoad(true);
    const QDateTime t = gridDateTimeOf(p_nTime);
    if (m_nGridType == 0)
        fillTwoHourUnits(t);
    else if (m_nGridType == 1)
        fillTenMinuteUnits(t);
    else
        fillOneMinuteUnits(t);
    restartLoading();
}

void FormGridWidget::restartLoading()
{
    // A locate sent for the earlier slices no longer counts.
    m_nLocatingWinId = 0;
    bool hasFirst = false;
    for (FormGridUnit *unit : qAsConst(m_listGridUnit)) {
        GridPixmapLabel *win = unit->getSubWin();
        win->refreshGridStatus(1, 0);
        hasFirst = hasFirst || unit->getWinId() == 1;
        // A slice without a recording (a gap, or still to come) says so instead of staying
        // blank; the others get their first pictures below.
        if (m_bRecordsAnswered &&
            findRecordSegment(gridSecondsOf(unit->getBeginTime()) + LocateDelay,
                              gridSecondsOf(unit->getEndTime()))
                            .play == 0)
            win->showErrorText(playbackTr("TK_NoRecord"));
    }
    if (hasFirst)
        slot_reloaddingPixmap();
}

// The first segment that ends inside the slice, starts inside it, or covers it wholly;
// played from its start or the slice's, whichever is later. Segments whose texts do not
// parse are passed over.
FormGridWidget::Segment FormGridWidget::findRecordSegment(const QVector<RecordList> &records,
                                                          ulong begin, ulong end)
{
    const quint32 B = quint32(begin);
    const quint32 E = quint32(end);
    for (const RecordList &record : records) {
        quint32 s = 0;
        quint32 e = 0;
        if (!PlaybackTime::parse(record.beginTime, s) || !PlaybackTime::parse(record.endTime, e))
            continue;
        // With B = 100 and E = 200, a segment 50 to 150 plays from 100, 120 to 300 from 120 and 50
        // to 200 from 100, while 20 to 99 does not match. E is exclusive: a segment starting at
        // 200 belongs to the next slice. Callers add LocateDelay to B, so a segment that ends
        // within that delay is passed over.
        if ((B <= e && e < E) || (B <= s && s < E) || (s <= B && e >= E))
            return Segment {s, e, qMax(s, B)};
    }
    return Segment();
}

// Takes one step and returns, so at most one cell is awaited at a time. Besides connectSuccess,
// restartLoading and slot_happenError call it directly, both after setting the awaited id to 0.
void FormGridWidget::slot_reloaddingPixmap()
{
    if (!m_pVideoSubWinFactory) {
        qWarning() << "m_pVideoSubWinFactory is NULL";
        return;
    }
    if (m_listGridUnit.isEmpty())
        return;
    // A cell's answer ends its wait. Anything else while a cell waits is window 1's stream
    // (re)opened: a locate sent before the stream was open is sent again, the cell keeps its
    // turn.
    auto *from = qobject_cast<FormGridUnit *>(sender());
    if (m_nLocatingWinId != 0 && from && from->getWinId() == m_nLocatingWinId)
        m_nLocatingWinId = 0;
    if (m_nLocatingWinId != 0) {
        for (FormGridUnit *unit : qAsConst(m_listGridUnit)) {
            if (unit->getWinId() != m_nLocatingWinId)
                continue;
            const ulong cellBegin = gridSecondsOf(unit->getBeginTime());
            const ulong cellEnd = gridSecondsOf(unit->getEndTime());
            const Segment segment = findRecordSegment(cellBegin + LocateDelay, cellEnd);
            // The locate is repeated only if the range now open holds the play time; otherwise the
            // wait is dropped below. The cell's need-load flag is already down, so the search then
            // goes on to other cells.
            if (segment.play != 0 && segment.play >= m_ulStreamBegin &&
                segment.play <= m_ulStreamEnd && !unit->getSubWin()->isNeedReopen()) {
                emit dragTime(unit->getWinId(), segment.play, cellBegin, cellEnd);
                return;
            }
            break;
        }
        m_nLocatingWinId = 0;
    }
    const bool reopen = m_listGridUnit.first()->getSubWin()->isNeedReopen();
    for (FormGridUnit *unit : qAsConst(m_listGridUnit)) {
        if (!unit->isNeedLoad())
            continue;
        const ulong cellBegin = gridSecondsOf(unit->getBeginTime());
        const ulong cellEnd = gridSecondsOf(unit->getEndTime());
        const Segment segment = findRecordSegment(cellBegin + LocateDelay, cellEnd);
        // Nothing recorded here: the flag stays up, which is why slot_happenError looks for a
        // segment as well as at the flag.
        if (segment.play == 0)
            continue;
        if (reopen || segment.play < m_ulStreamBegin || segment.play > m_ulStreamEnd) {
            // The stream must be (re)opened; window 1 reports back once it plays.
            unit->getSubWin()->playSegment(segment.play, segment.begin, segment.end);
            // The cell's flag is still up, so the next report picks it again. With a range of 1000
            // to 1010, a play time of 6000 in a segment 5000 to 9000 opens that segment; at the
            // next step 6000 lies inside the range and, if no reopening is needed, the locate goes
            // out.
            m_ulStreamBegin = segment.begin;
            m_ulStreamEnd = segment.end;
            return;
        }
        // Flag and id are set before the signal, because a directly connected receiver runs inside
        // emit and an answer given there must find this cell awaited.
        unit->setNeedLoad(false);
        m_nLocatingWinId = unit->getWinId();
        emit dragTime(unit->getWinId(), segment.play, cellBegin, cellEnd);
        return;
    }
}

void FormGridWidget::slot_happenError(int p_nError)
{
    const bool awaited = m_nLocatingWinId != 0;
    m_nLocatingWinId = 0; // the error is the waiting cell's answer
    bool loadable = false;
    for (FormGridUnit *unit : qAsConst(m_listGridUnit))
        loadable = loadable ||
                (unit->isNeedLoad() &&
                 findRecordSegment(gridSecondsOf(unit->getBeginTime()) + LocateDelay,
                                   gridSecondsOf(unit->getEndTime()))
                                 .play != 0);
    // With every cell loaded, the report is the idle stream's own (a paused stream is taken for
    // lost video after a while): no cell's picture is replaced by it. Window 1 reopens the
    // stream at the next loading.
    if (!awaited && !loadable)
        return;
    bool pendingSeen = false;
    // Cells are served in order and lose their flag when their locate goes out, so the last one
    // without it is the latest served. With 1 to 3 sent, 4 without a recording and 5 still to
    // come, the search passes 5 and 4 and stops at 3.
    for (int i = m_listGridUnit.size() - 1; i >= 0; --i) {
        FormGridUnit *unit = m_listGridUnit.at(i);
        if (unit->isNeedLoad()) {
            pendingSeen = true;
            continue;
        }
        // Code 0, which the resets pass when there is no error, is replaced by ErrLocateFailed.
        unit->getSubWin()->refreshGridStatus(
                0, p_nError == 0 ? GridPixmapLabel::ErrLocateFailed : p_nError);
        break;
    }
    // One failed cell does not hold up the rest: with the awaited id at 0, loading moves on
    // instead of repeating the locate.
    if (pendingSeen)
        slot_reloaddingPixmap();
}

void FormGridWidget::slot_selectItem(int p_nId)
{
    for (FormGridUnit *unit : qAsConst(m_listGridUnit))
        unit->setSelected(unit->getWinId() == p_nId);
}

void FormGridWidget::slot_play(ulong p_nCurrTime, ulong p_nBeginTime, ulong p_nEndTime,
                               bool p_bWriteLog)
{
    for (FormGridUnit *unit : qAsConst(m_listGridUnit))
        unit->getSubWin()->slot_play(p_nCurrTime, p_nBeginTime, p_nEndTime, p_bWriteLog);
}

void FormGridWidget::resetGrid()
{
    m_nLocatingWinId = 0;
    // No play time that counts lies in a range of 0 to 0, so the next loading has to open a
    // stream.
    m_ulStreamBegin = 0;
    m_ulStreamEnd = 0;
    m_vecRecordList.resize(0);
    m_bRecordsAnswered = false;
    // The state is cleared before the windows are stopped, so a report they send meanwhile finds
    // no cell awaited and none to load.
    setAllUnitsNeedLoad(false);
    for (FormGridUnit *unit : qAsConst(m_listGridUnit)) {
        GridPixmapLabel *win = unit->getSubWin();
        win->stopPlay(1, win->isGridPlay());
        win->refreshGridStatus(1, 0);
    }
}

void FormGridWidget::slot_stop()
{
    m_pRecordsWait->cancel();
    resetGrid();
    m_pRecordList->clearAllBars();
}

// The wait is told of the error under its ticket, then the cells are emptied, so no loading goes
// on after a failed query.
void FormGridWidget::slot_queryError(QString p_strError, QString p_strChannelUid)
{
    m_pRecordsWait->fail(m_nRecordsTicket, p_strError);
    resetGrid();
    emit queryError(p_strError, p_strChannelUid);
}

#include "moc_FormGridWidget.cpp"
