/*
 * Shows the record bars of channels under a time ruler with tick lines, and lets the user drag or
 * set the time they are centred on. m_ulCurrentTime is the time at the middle line; a change moves
 * the ruler, the tick texts and the bars, then asks the query thread whether a new query is
 * needed. Answers come back by signal, are compared with the awaited range and are drawn in the
 * bar of their channel. The zoom level gives the line count, the snap step and the span, which
 * setGridType and updateSpan apply separately.
 */
#include "pages/playback/gridview/FormGridRecordResultList.h"

#include "pages/playback/PlaybackTr.h"
#include "pages/playback/gridview/GridRecordBar.h"
#include "pages/playback/records/RecordRows.h"
#include "pages/playback/timeline/RecordBarListView.h"
#include "pages/playback/timeline/TimeScale.h"

#include "media/playback/CameraRecordInfoThread.h"
#include "media/playback/PlaybackTime.h"
#include "media/util/TimeConvertHelper.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"

#include "app/style/QssFormatHelper.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr qint64 kListPressGapMs = 500;
// Moves that follow the last handled one by less than 100 ms are dropped, so a drag is previewed
// about ten times a second at most.
constexpr qint64 kListMoveGapMs = 100;
constexpr int kListSecondsOfDay = 86400;
const char kListNoChannel[] = "m_pCameraRecordInfoManager or ChannelUID is null";

quint32 listSecondsOf(const QDateTime &dateTime)
{
    return TimeConvertHelper::instance()->dateTimeToSeconds(dateTime);
}

// The time of day of t shifted by delta seconds, wrapped around midnight.
int listDayTime(ulong t, int delta)
{
    const int tod = int(quint32(t) % quint32(kListSecondsOfDay));
    // The first remainder can be negative; adding a day and taking it again brings it into 0 to
    // 86399. 01:00 is 3600, and shifted by -7200 it gives -3600, then 82800, which is 23:00.
    return ((tod + delta) % kListSecondsOfDay + kListSecondsOfDay) % kListSecondsOfDay;
}
} // namespace

// The step in seconds a drag snaps to: two hours, ten minutes or one minute. At levels 0 and 1
// this is also the distance between two lines; at level 2 the lines stand 24 s apart. Values other
// than 0 and 1 count as level 2.
int FormGridRecordResultList::stepOfLevel(int level)
{
    return level == 0 ? 7200 : level == 1 ? 600 : 60;
}

// The seconds on one side of the middle line; the ruler covers twice as much, for example 48 hours
// at level 0.
int FormGridRecordResultList::spanOfLevel(int level)
{
    return level == 0 ? 86400 : level == 1 ? 7200 : 720;
}

// n lines cut the ruler into n + 1 parts: 23 lines over 48 hours stand 2 hours apart. The count is
// odd so that one line falls on the middle.
int FormGridRecordResultList::lineCountOfLevel(int level)
{
    return level == 2 ? 59 : 23;
}

// At level 1 an offset of 1499 gives 1200 and -1499 gives -1200; an offset shorter than one step
// gives 0, which the mouse release takes as no drag.
int FormGridRecordResultList::snapOffset(int offset, int level)
{
    // The remainder keeps the sign: negative offsets move towards zero.
    return offset - offset % stepOfLevel(level);
}

int FormGridRecordResultList::intervalOfSpan(int span)
{
    return RecordRows::intervalOfSpan(span);
}

void FormGridRecordResultList::queryWindow(ulong t, int span, ulong &begin, ulong &end)
{
    RecordRows::queryWindow(t, ulong(span), begin, end);
}

bool FormGridRecordResultList::isLongLine(int i, int level)
{
    switch (level) {
    case 0:
        return i % 2 == 1;
    case 1:
        return i % 6 == 0;
    default:
        return i % 10 == 0;
    }
}

QStringList FormGridRecordResultList::tickTexts(ulong t, int level)
{
    QStringList texts;
    switch (level) {
    // At 10:00 the first text is 36000 - 79200 = -43200, wrapped to 43200, so "12" of the day
    // before.
    case 0:
        // Lines 1, 3 ... 23 stand 22 h before to 22 h after the current time.
        for (int i = 0; i < 12; ++i)
            texts << QString::asprintf("%02d", listDayTime(t, -79200 + i * 14400) / 3600);
        break;
    case 1:
        for (int i = 0; i < 3; ++i)
            texts << QString::asprintf("%02d", listDayTime(t, -3600 + i * 3600) / 3600);
        break;
    default: {
        // 59 lines over two spans of 720 s: 24 s apart, so lines 10, 20 ... 50 stand 240 s
        // apart around the middle one. Each text is the time of its line.
        for (int i = 0; i < 5; ++i) {
            // At 00:05:00 the first text is 300 - 480 = -180, wrapped to 86220, which prints as
            // 23:57:00.
            const int s = listDayTime(t, -480 + i * 240);
            texts << QString::asprintf("%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        }
        break;
    }
    }
    return texts;
}

FormGridRecordResultList::FormGridRecordResultList(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormGridRecordResultList"));
    // A queued signal can carry only registered types, so this is done before initForm starts the
    // query thread.
    qRegisterMetaType<RecordInfoBySegment>("RecordInfoBySegment");
    qRegisterMetaType<QVector<RecordList>>("QVector<RecordList>");
    qRegisterMetaType<PlayerType>("PlayerType");
    // Both limits are needed before initForm, which clamps the first time to them; drags and
    // double clicks are checked against them later.
    m_ulMinTime = listSecondsOf(QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
    m_ulMaxTime = listSecondsOf(QDateTime(QDate(2035, 12, 31), QTime(0, 0)));
    installEventFilter(this);
    buildForm();
    initForm();
}

FormGridRecordResultList::~FormGridRecordResultList()
{
    // Stop the queries first: no answer may arrive while the bars go.
    delete m_pCameraRecordInfoManager;
    m_pCameraRecordInfoManager = nullptr;
    m_listShownBars.clear();
    m_listBarPool.clear();
}

void FormGridRecordResultList::buildForm()
{
    resize(208, 206);
    setWindowTitle(QStringLiteral("Form"));
    m_pHorizontalLayout2 = new QHBoxLayout(this);
    m_pHorizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pHorizontalLayout2->setSpacing(0);
    m_pHorizontalLayout2->setContentsMargins(0, 0, 0, 0);

    auto *left = new QVBoxLayout();
    left->setObjectName(QStringLiteral("verticalLayout_4"));
    left->setSpacing(0);
    m_pLeftWidget = new QWidget(this);
    m_pLeftWidget->setObjectName(QStringLiteral("widget"));
    // The width of this column is also the x where the ruler area begins: layoutTickLines and
    // middleLineX subtract it from the full width.
    m_pLeftWidget->setFixedSize(52, 58);
    auto *buttonsColumn = new QVBoxLayout(m_pLeftWidget);
    buttonsColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    buttonsColumn->setSpacing(0);
    buttonsColumn->setContentsMargins(7, 0, 7, 0);
    buttonsColumn->addItem(new QSpacerItem(52, 42, QSizePolicy::Fixed, QSizePolicy::Fixed));
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    m_pAddButton = new QPushButton(m_pLeftWidget);
    m_pAddButton->setObjectName(QStringLiteral("addButton"));
    m_pAddButton->setFixedSize(16, 16);
    m_pAddButton->setText(QStringLiteral("+"));
    buttons->addWidget(m_pAddButton);
    m_pMinusButton = new QPushButton(m_pLeftWidget);
    m_pMinusButton->setObjectName(QStringLiteral("minusButton"));
    m_pMinusButton->setFixedSize(16, 16);
    m_pMinusButton->setText(QStringLiteral("-"));
    buttons->addWidget(m_pMinusButton);
    buttonsColumn->addLayout(buttons);
    left->addWidget(m_pLeftWidget);
    left->addItem(new QSpacerItem(52, 13, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_pHorizontalLayout2->addLayout(left);

    auto *right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayout"));
    right->setSpacing(6);
    m_pTimeScale = new TimeScale(this);
    m_pTimeScale->setObjectName(QStringLiteral("labelTimeScale"));
    // Minimum and maximum height are equal, so the ruler stays 50 high however the form is
    // resized; the lines take their y from that height.
    m_pTimeScale->setMinimumSize(0, 50);
    m_pTimeScale->setMaximumSize(16777215, 50);
    right->addWidget(m_pTimeScale);
    m_pWidgetRecordTime = new QWidget(this);
    m_pWidgetRecordTime->setObjectName(QStringLiteral("widgetRecordTime"));
    m_pVerticalLayout3 = new QVBoxLayout(m_pWidgetRecordTime);
    m_pVerticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    m_pVerticalLayout3->setSpacing(0);
    m_pVerticalLayout3->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_pWidgetRecordTime, 1);
    m_pHorizontalLayout2->addLayout(right, 1);
}

// Can be run again, for example after doBeforeClose: the scene with its bars and labels is made
// once, the query thread is made when there is none, and the unique connections do not double the
// button clicks.
void FormGridRecordResultList::initForm()
{
    // 1. Time, ruler and the selectable range.
    m_nLastMoveMs = 0;
    m_anchorPos = QPointF();
    m_bFirstShow = true;
    // The list opens one hour before the present time.
    const ulong t = PlaybackTime::now() - 3600u;
    m_ulCurrentTime = t;
    m_pTimeScale->setTime(t);
    setTickTexts(t);
    if (t < m_ulMinTime)
        setListTime(m_ulMinTime);
    else if (t > m_ulMaxTime)
        setListTime(m_ulMaxTime);
    // Set after the clamping, since offsetOfTime measures the position of the bars from this time.
    m_ulAnchorTime = m_ulCurrentTime;
    m_nDragOffset = 0;
    m_pTimeScale->setLabelAlignment(1);
    m_pTimeScale->setFormatMode(1);
    // One span to the left and one to the right of the current time.
    m_pTimeScale->setSpan(ulong(2 * m_nSpan));

    // 2. Scene and view.
    if (!m_pScene) {
        // The order inside matters: the view and the group need the scene, and the pool of bars is
        // filled with the scene and the group.
        m_pScene = new QGraphicsScene(this);
        m_pView = RecordRows::createView(m_pScene, m_pWidgetRecordTime, m_nMaxRows,
                                         Qt::ScrollBarAlwaysOff);
        m_pView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_pView->setFixedHeight(23);
        m_pVerticalLayout3->addWidget(m_pView);

        // 3. The bar group.
        m_pGroup = RecordRows::createGroup(m_pScene, QPointF(0, 0));

        // 4. - 5. Bars and tick labels.
        createRecordBars();
        createTickLabels();
    }
    // 6. Queries, texts, buttons.
    createQueryThread();
    retranslateTexts();
    connect(m_pMinusButton, &QPushButton::clicked, this, &FormGridRecordResultList::slot_return,
            Qt::UniqueConnection);
    connect(m_pAddButton, &QPushButton::clicked, this, &FormGridRecordResultList::slot_enter,
            Qt::UniqueConnection);
}

void FormGridRecordResultList::retranslateTexts()
{
    m_pMinusButton->setToolTip(playbackTr("TK_TimeAxisMinus"));
    m_pAddButton->setToolTip(playbackTr("TK_TimeAxisMinusAdd"));
}

// The thread goes first, so that no answer reaches a bar that has been released. Until initForm
// makes a new one, the methods that need the thread return early.
void FormGridRecordResultList::doBeforeClose()
{
    delete m_pCameraRecordInfoManager;
    m_pCameraRecordInfoManager = nullptr;
    for (GridRecordBar *bar : qAsConst(m_listShownBars))
        RecordRows::releaseBar(bar);
    m_listShownBars.clear();
}

void FormGridRecordResultList::createRecordBars()
{
    RecordRows::fillPool(m_pScene, m_pGroup, m_nMaxRows, m_listBarPool);
}

// The labels are made once and shown or hidden per level; layoutTickLines needs at least 59 lines
// for level 2.
void FormGridRecordResultList::createTickLabels()
{
    for (int i = 0; i < TickLineCount; ++i) {
        auto *line = new QLabel(this);
        // Mouse events pass through to this form, whose handlers expect positions in its own
        // coordinates.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->hide();
        m_vecTickLines.append(line);
    }
    m_pTimeHLine = new QLabel(this);
    m_pTimeHLine->setObjectName(QStringLiteral("TimeHLine"));
    m_pTimeHLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pTimeHLine->hide();
    for (int i = 0; i < TickTextCount; ++i) {
        auto *text = new QLabel(this);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->hide();
        m_vecTickTexts.append(text);
    }
}

void FormGridRecordResultList::createQueryThread()
{
    if (m_pCameraRecordInfoManager)
        return;
    m_pCameraRecordInfoManager = new CameraRecordInfoThread(this);
    // Range and margin are set and the signals connected before the start, so the thread does not
    // run with an unset range or answer to nobody.
    setQueryWindow(m_ulCurrentTime);
    m_pCameraRecordInfoManager->setSpanMargin(86400);
    connect(m_pCameraRecordInfoManager, &CameraRecordInfoThread::querySuccess, this,
            &FormGridRecordResultList::slot_queryRecordInfoSuccess);
    connect(m_pCameraRecordInfoManager, &CameraRecordInfoThread::queryFailed, this,
            &FormGridRecordResultList::slot_queryFailed);
    if (!m_pCameraRecordInfoManager->isRunning())
        m_pCameraRecordInfoManager->start(QThread::InheritPriority);
}

void FormGridRecordResultList::setQueryWindow(ulong t)
{
    if (!m_pCameraRecordInfoManager)
        return;
    RecordRows::setQueryWindow(m_pCameraRecordInfoManager, t, ulong(m_nSpan));
}

int FormGridRecordResultList::rulerWidth() const
{
    return m_pTimeScale->width();
}

int FormGridRecordResultList::middleLineX() const
{
    const int n = m_nVLineCount;
    const double step = double(width() - m_pLeftWidget->width()) / double(n + 1);
    return int(int(n * 0.5 + 0.5) * step + m_pLeftWidget->width());
}

void FormGridRecordResultList::alignView()
{
    // The ruler's left edge is one span before the current time: scene x 0.
    m_pView->horizontalScrollBar()->setValue(0);
}

void FormGridRecordResultList::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    if (m_bFirstShow) {
        m_bFirstShow = false;
        const int w = rulerWidth();
        // The ruler has its real width only once the form is shown. The scene is half as wide
        // again, with a quarter to the left: a ruler of 960 gives x -240 and width 1440, which
        // leaves room to move the bars in a drag.
        m_pScene->setSceneRect(-w / 4, 0, w * 3 / 2, RecordRows::BarHeight);
        // The resting place of the group; later moves are set relative to it.
        m_anchorPos = m_pGroup->mapToParent(QPointF(0, 0));
        m_pView->setContentsMargins(0, 0, 0, 0);
        m_ulAnchorTime = m_ulCurrentTime;
        layoutTickLines();
        alignView();
    }
    // Updated at every show and not at a resize, so rescaleBars compares with the width of the
    // last show.
    m_nShowWidth = width();
}

void FormGridRecordResultList::queryChannel(const QString &uid)
{
    if (!m_pCameraRecordInfoManager || uid.isEmpty()) {
        qWarning() << kListNoChannel;
        return;
    }
    if (!ZrpClient::instance()->getChannelByUid(uid.toStdString()))
        return;
    // The awaited range is noted before the channel is added; otherwise its answer would be
    // compared with an older range and dropped.
    setQueryWindow(m_ulCurrentTime);
    awaitQueryWindow();
    const int interval = intervalOfSpan(m_nSpan);
    m_pCameraRecordInfoManager->addChannel(uid, 1, interval, {0}, {0});
    RecordInfoBySegment info;
    if (!m_pCameraRecordInfoManager->getRecordInfo(uid, info))
        qDebug() << "it can not find the camera info of " << uid;
    // The bar is added at once with what the thread has so far; the answer fills it later, through
    // updateRecordBar.
    addRecordBar(info);
}

GridRecordBar *FormGridRecordResultList::takeFreeBar()
{
    return RecordRows::freeBar(m_listBarPool, m_listShownBars);
}

void FormGridRecordResultList::addRecordBar(const RecordInfoBySegment &info)
{
    if (m_listShownBars.size() >= m_nMaxRows)
        return;
    // A group moved away from its resting place is put back first, and the shown bars are
    // refreshed, so the new bar lines up with them.
    if (RecordRows::groupMoved(m_pGroup, m_anchorPos)) {
        resetBarGroup();
        for (GridRecordBar *bar : qAsConst(m_listShownBars))
            bar->refresh();
    }
    GridRecordBar *bar = takeFreeBar();
    if (!bar)
        return;
    const int w = rulerWidth();
    // The number of bars already shown is the new row, which holds because layoutBarRects closes
    // the gaps after a removal.
    bar->setBarRect(-w / 4, m_listShownBars.size() * RecordRows::RowPitch, w * 3 / 2,
                    RecordRows::BarHeight);
    bar->setSpan(ulong(m_nSpan));
    bar->setCentreTime(m_ulCurrentTime);
    bar->setRecordInfo(info);
    bar->applyRecord(info);
    bar->show();
    m_listShownBars.append(bar);
}

// Pixels the bars must move so that t stands at the middle line. With a ruler of 960, a span of
// 86400 and ratio 1, a pixel is 180 s; a time 7200 s past the anchor gives -40. A width, span or
// ratio of zero or less gives 0 instead of a division by zero.
int FormGridRecordResultList::offsetOfTime(ulong t, double ratio) const
{
    const int w = rulerWidth();
    if (w <= 0 || m_nSpan <= 0 || ratio <= 0)
        return 0;
    const double secondsPerPixel = 2.0 * double(m_nSpan) / double(w) / ratio;
    // Both times are widened to signed 64 bits first, because an unsigned difference could not go
    // below zero.
    const qint64 d = qint64(quint32(t)) - qint64(quint32(m_ulAnchorTime));
    const int x = int(std::abs(double(d)) / secondsPerPixel);
    // The bars move left when the time moves on past the anchor.
    return d > 0 ? -x : x;
}

bool FormGridRecordResultList::updateRecordBar(const RecordInfoBySegment &info)
{
    GridRecordBar *target = RecordRows::barOfUid(m_listShownBars, info.channelUid);
    if (!target) {
        // The channel left the list while its query was under way.
        return false;
    }
    int offset = 0;
    // During a drag the group stays where the mouse has put it and the bar is drawn with the
    // offset from the anchor; otherwise the group returns to rest and the offset is 0.
    if (m_bPressed)
        offset = offsetOfTime(m_ulCurrentTime);
    else
        resetBarGroup();
    RecordRows::applyAnswer(m_listShownBars, target, info, offset, m_ulCurrentTime, ulong(m_nSpan),
                            true);
    return true;
}

// The range is compared as text, and both ends must match. If nothing is awaited or the answer has
// no begin time, the comparison is skipped and the answer is taken.
void FormGridRecordResultList::slot_queryRecordInfoSuccess(RecordInfoBySegment p_objRecordInfo)
{
    // The answer of a query around a time left since (another day chosen while it was on its
    // way) belongs to nothing shown: the query of the time shown comes after it.
    if (!m_strAwaitedBegin.isEmpty() && !p_objRecordInfo.beginTime.isEmpty() &&
        (p_objRecordInfo.beginTime != m_strAwaitedBegin ||
         p_objRecordInfo.endTime != m_strAwaitedEnd)) {
        qDebug() << "FormGridRecordResultList: records of another time dropped"
                 << p_objRecordInfo.beginTime << p_objRecordInfo.endTime;
        return;
    }
    // Segments are passed on only if a bar of that channel is still shown, so a channel removed in
    // the meantime sends nothing to the players.
    if (updateRecordBar(p_objRecordInfo))
        emit addRecordData(m_ulCurrentTime, p_objRecordInfo.segments);
}

void FormGridRecordResultList::slot_queryFailed(int p_nError, QString p_strChannelUid)
{
    emit queryError(ZRPErrorCodeTranslator::instance()->translate(p_nError), p_strChannelUid);
}

void FormGridRecordResultList::setTickTexts(ulong t)
{
    // Labels beyond the texts of this level get an empty text, which placeTickText and
    // setTickLinesVisible take as a sign to keep them hidden.
    const QStringList texts = tickTexts(t, m_nGridType);
    for (int i = 0; i < m_vecTickTexts.size(); ++i)
        m_vecTickTexts.at(i)->setText(i < texts.size() ? texts.at(i) : QString());
    // Keep the shown texts where they stand; their widths may have changed.
    for (QLabel *label : qAsConst(m_vecTickTexts))
        if (label->isVisible() && !label->text().isEmpty())
            label->resize(3 * label->fontMetrics().horizontalAdvance(label->text()),
                          label->height());
}

// Leaves the bars and the queries alone; initForm uses it before there are any bars.
void FormGridRecordResultList::setListTime(ulong t)
{
    m_ulCurrentTime = t;
    m_pTimeScale->setTime(t);
    setTickTexts(t);
}

// Returns true if new queries were started. Callers emit updateCurTime only on false, because with
// true recordsAwaited has already been sent.
bool FormGridRecordResultList::setTimeAndLocate(ulong t)
{
    m_ulCurrentTime = t;
    m_pTimeScale->setTime(t);
    setTickTexts(t);
    moveBarsTo(t);
    return locateQuery(t);
}

// The new range is set first, then noted as awaited, then queried: noted too early it would be the
// old range, too late an answer could be dropped.
bool FormGridRecordResultList::locateQuery(ulong t)
{
    if (!m_pCameraRecordInfoManager)
        return false;
    if (!m_pCameraRecordInfoManager->needRequery(t, true))
        return false;
    setQueryWindow(t);
    awaitQueryWindow();
    m_pCameraRecordInfoManager->requeryAll();
    emit recordsAwaited();
    return true;
}

// Reads the range back from the thread instead of working it out again, so the texts match what is
// really queried. The thread must exist; the callers check that.
void FormGridRecordResultList::awaitQueryWindow()
{
    m_strAwaitedBegin = PlaybackTime::format(quint32(m_pCameraRecordInfoManager->beginTime()));
    m_strAwaitedEnd = PlaybackTime::format(quint32(m_pCameraRecordInfoManager->endTime()));
}

// Unlike locateQuery this does not ask needRequery, so the query runs even if the thread's range
// would still do.
void FormGridRecordResultList::requeryNow()
{
    if (!m_pCameraRecordInfoManager)
        return;
    setQueryWindow(m_ulCurrentTime);
    awaitQueryWindow();
    m_pCameraRecordInfoManager->requeryAll();
    emit recordsAwaited();
}

void FormGridRecordResultList::moveBarsTo(ulong t)
{
    m_pTimeScale->setTime(t);
    for (GridRecordBar *bar : qAsConst(m_listShownBars))
        bar->setCentreTime(t);
    // The offset is taken from the anchor and not from the last position, so the cut-off fractions
    // of a pixel do not add up over a long drag.
    const int offset = offsetOfTime(t);
    for (GridRecordBar *bar : qAsConst(m_listShownBars))
        bar->setXOffset(offset);
    m_pGroup->setPos(m_anchorPos.x() + offset, m_anchorPos.y());
}

// m_ulCurrentTime is left alone, so that the next move of the same drag still counts from the time
// at which it began.
void FormGridRecordResultList::previewTime(ulong t)
{
    m_pTimeScale->setTime(t);
    setTickTexts(t);
    moveBarsTo(t);
}

// Makes the current time the new anchor at the resting place. The bars still have to be redrawn
// around it, which the callers do next.
void FormGridRecordResultList::resetBarGroup()
{
    m_pGroup->setPos(m_anchorPos);
    // Goes through the whole pool and not just the shown bars, so a bar taken later starts without
    // an old offset.
    for (GridRecordBar *bar : qAsConst(m_listBarPool))
        bar->setXOffset(0);
    m_ulAnchorTime = m_ulCurrentTime;
}

// Changes the lines and texts only. The span, the ruler's range and the bars follow in updateSpan,
// which reads the level set here and so has to come after.
void FormGridRecordResultList::setGridType(int level)
{
    m_nGridType = level;
    m_nVLineCount = lineCountOfLevel(level);
    setTickTexts(m_ulCurrentTime);
    layoutTickLines();
}

void FormGridRecordResultList::updateSpan()
{
    const int span = spanOfLevel(m_nGridType);
    if (span == m_nSpan)
        return;
    if (m_pCameraRecordInfoManager) {
        m_pCameraRecordInfoManager->setSpanMargin(span);
        // The interval of the span before the change, as the queries had it.
        m_pCameraRecordInfoManager->setQueryRange(m_ulCurrentTime, ulong(span),
                                                  intervalOfSpan(m_nSpan));
    }
    m_pTimeScale->setSpan(ulong(2 * span));
    resetBarGroup();
    // Changed after the query range, which still needs the old span, and before the redraw, which
    // scales the bars by the new one.
    m_nSpan = span;
    RecordRows::redraw(m_listShownBars, 0, m_ulCurrentTime, ulong(m_nSpan));
}

void FormGridRecordResultList::setTickLinesVisible(bool visible)
{
    for (QLabel *line : qAsConst(m_vecTickLines))
        line->setVisible(visible);
    m_pTimeHLine->setVisible(visible);
    for (QLabel *text : qAsConst(m_vecTickTexts))
        text->setVisible(visible && !text->text().isEmpty());
}

void FormGridRecordResultList::setAddButtonEnabled(bool enabled)
{
    m_pAddButton->setEnabled(enabled);
}

void FormGridRecordResultList::setMinusButtonEnabled(bool enabled)
{
    m_pMinusButton->setEnabled(enabled);
}

void FormGridRecordResultList::placeTickText(int &next, int x, int rulerHeight)
{
    if (next >= m_vecTickTexts.size())
        return;
    // The index moves on even when the text is empty, so that the texts after it keep to their own
    // lines.
    QLabel *label = m_vecTickTexts.at(next++);
    if (label->text().isEmpty())
        return;
    // The text starts 4 px right of its line and ends 2 px above the lower edge of the ruler.
    // Three times the text width leaves room for a wider text, since setTickTexts may change it
    // without a new layout.
    label->setGeometry(x + 4, rulerHeight - 18, 3 * fontMetrics().horizontalAdvance(label->text()),
                       16);
    label->show();
    label->raise();
}

void FormGridRecordResultList::layoutTickLines()
{
    // The loop below takes line i - 1 without a check, so there must be at least as many labels as
    // lines.
    if (m_vecTickTexts.size() >= m_vecTickLines.size() || m_vecTickLines.size() < m_nVLineCount) {
        qWarning() << "The count of remark is more than the count of line, RemarkSize = "
                   << m_vecTickTexts.size() << ", m_nVLineCount = " << m_nVLineCount
                   << ", VLinesize = " << m_vecTickLines.size();
        return;
    }
    // Hides everything first: after a change from 59 to 23 lines the other 36 would otherwise stay
    // on view.
    for (QLabel *line : qAsConst(m_vecTickLines))
        line->hide();
    m_pTimeHLine->hide();
    for (QLabel *text : qAsConst(m_vecTickTexts))
        text->hide();
    const int L = m_pLeftWidget->width();
    const int W = width();
    const int n = m_nVLineCount;
    const int H = m_pTimeScale->height();
    const double step = double(W - L) / double(n + 1);
    const int middle = int(n * 0.5 + 0.5);
    const QString grey = QStringLiteral("QLabel{border: 0; background-color: #77787a;}");
    const QString accent = QStringLiteral("QLabel{border: 0; background-color: ") +
            QssFormatHelper::instance()->getValue(QStringLiteral("$word_color_4")) +
            QStringLiteral("}");
    int nextText = 0;
    for (int i = 1; i <= n; ++i) {
        const int x = int(i * step + L);
        QLabel *line = m_vecTickLines.at(i - 1);
        // Tested before isLongLine, because at levels 1 and 2 the middle line is also a long one.
        // It runs from the ruler down through the bars: with a ruler of 50 and a form 206 high, y
        // is 34 and the height 172.
        if (i == middle) {
            line->setGeometry(x, H - 16, 1, height() - H + 16);
            line->setStyleSheet(accent);
            if (m_nGridType == 1 || m_nGridType == 2)
                placeTickText(nextText, x, H);
        } else if (isLongLine(i, m_nGridType)) {
            line->setGeometry(x, H - 16, 1, 16);
            line->setStyleSheet(grey);
            placeTickText(nextText, x, H);
        } else {
            line->setGeometry(x, H - 8, 1, 8);
            line->setStyleSheet(grey);
        }
        line->show();
        line->raise();
    }
    m_pTimeHLine->setGeometry(L, H, int((n + 1) * step), 1);
    m_pTimeHLine->show();
}

// Zooms out by one level and stops at level 0. Both levels it can reach have 23 lines. The span
// stays as it is until updateSpan is called.
void FormGridRecordResultList::slot_return()
{
    if (m_nGridType == 2) {
        m_nGridType = 1;
        m_pAddButton->setEnabled(true);
    } else if (m_nGridType == 1) {
        m_nGridType = 0;
        m_pMinusButton->setEnabled(false);
    } else {
        return;
    }
    m_nVLineCount = 23;
    setTickTexts(m_ulCurrentTime);
    layoutTickLines();
    emit updateGridType(m_nGridType);
}

// Only asks for the next level, while slot_return changes the level itself; m_nGridType is not
// touched here.
void FormGridRecordResultList::slot_enter()
{
    if (m_nGridType != 2)
        emit enterStep();
}

// Both ends are included. The signed 64-bit argument lets a sum below zero fail the test instead
// of wrapping to a huge time.
bool FormGridRecordResultList::withinLimits(qint64 t) const
{
    return qint64(m_ulMinTime) <= t && t <= qint64(m_ulMaxTime);
}

void FormGridRecordResultList::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!RecordRows::acceptsPress(m_pressTimer, kListPressGapMs, m_pCameraRecordInfoManager, event))
        return;
    m_bPressed = true;
    m_nPressX = event->pos().x();
    m_pressTimer.start();
}

void FormGridRecordResultList::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_bPressed)
        return;
    const qint64 now = TimeConvertHelper::currentLocalMSecs();
    if (m_nLastMoveMs != 0 && qAbs(now - m_nLastMoveMs) < kListMoveGapMs)
        return;
    m_nLastMoveMs = now;
    const QPoint pos = event->pos();
    const int w = rulerWidth();
    // A press position of 0 stands for no press, as mouseReleaseEvent leaves it.
    if (!rect().contains(pos) || m_nPressX == 0 || w <= 0)
        return;
    // Dragging to the left goes forward in time. With a ruler of 960 at a span of 86400, 50 px to
    // the left are 9000 s, which snaps to 7200.
    const int offset = int(double(m_nPressX - pos.x()) * 2.0 * m_nSpan / w);
    // The offset is tested before it is snapped. Snapping moves it towards zero, so if the current
    // time is within the limits, the snapped time is too.
    if (!withinLimits(qint64(quint32(m_ulCurrentTime)) + offset))
        return;
    m_nDragOffset = snapOffset(offset, m_nGridType);
    previewTime(ulong(qint64(quint32(m_ulCurrentTime)) + m_nDragOffset));
}

void FormGridRecordResultList::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (!RecordRows::acceptsPress(m_doubleClickTimer, kListPressGapMs, m_pCameraRecordInfoManager,
                                  event))
        return;
    const QPoint pos = event->pos();
    const int w = rulerWidth();
    if (!rect().contains(pos) || w <= 0)
        return;
    // Measured from the middle line, which stands for the current time.
    const int offset = int(double(pos.x() - middleLineX()) * 2.0 * m_nSpan / w);
    if (!withinLimits(qint64(quint32(m_ulCurrentTime)) + offset))
        return;
    // Only the offset is stored; the release that ends the double click applies it. That release
    // needs m_bPressed, which the first click leaves set because its own release finds an offset
    // of 0.
    m_nDragOffset = snapOffset(offset, m_nGridType);
    m_doubleClickTimer.start();
}

void FormGridRecordResultList::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release without an offset returns before the state is cleared. The double click depends on
    // this, so clearing m_bPressed here would stop it from changing the time.
    if (event->button() != Qt::LeftButton || !m_bPressed || m_nDragOffset == 0)
        return;
    const ulong t = ulong(qint64(quint32(m_ulCurrentTime)) + m_nDragOffset);
    if (!setTimeAndLocate(t))
        emit updateCurTime(t);
    emit showtime(t);
    m_bPressed = false;
    m_nPressX = 0;
    m_nDragOffset = 0;
}

void FormGridRecordResultList::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    layoutTickLines();
    rescaleBars();
}

// Gives the bars their rows by place in the list, which closes the gap left by a removed bar.
void FormGridRecordResultList::layoutBarRects()
{
    const int w = rulerWidth();
    for (int i = 0; i < m_listShownBars.size(); ++i)
        m_listShownBars.at(i)->setBarRect(-w / 4, i * RecordRows::RowPitch, w * 3 / 2,
                                          RecordRows::BarHeight);
}

void FormGridRecordResultList::rescaleBars()
{
    // Without a width from an earlier show there is nothing to compare with, and the ratio would
    // divide by zero.
    if (width() == 0 || m_nShowWidth == 0)
        return;
    const double r = double(width()) / double(m_nShowWidth);
    const int w = rulerWidth();
    const QRectF wanted(int(-w * r * 0.25), 0, int(w * r * 3 * 0.5), RecordRows::BarHeight);
    // The scene grows but does not shrink here. A ruler of 960 at ratio 1.5 asks for x -360 and
    // width 2160.
    if (wanted.width() > m_pScene->sceneRect().width())
        m_pScene->setSceneRect(wanted);
    layoutBarRects();
    int offset = 0;
    if (m_bPressed)
        offset = offsetOfTime(m_ulCurrentTime, r);
    else
        resetBarGroup();
    RecordRows::redraw(m_listShownBars, offset, m_ulCurrentTime, ulong(m_nSpan));
    alignView();
}

void FormGridRecordResultList::slot_setDate(QDate p_Date)
{
    if (!p_Date.isValid())
        return;
    QDateTime current;
    TimeConvertHelper::instance()->secondsToDateTime(quint32(m_ulCurrentTime), current);
    // Joins the new date to the present time of day, so the ruler keeps its clock time when the
    // day changes.
    const ulong t = listSecondsOf(QDateTime(p_Date, current.time()));
    if (!setTimeAndLocate(t))
        emit updateCurTime(t);
}

void FormGridRecordResultList::slot_handleTime(ulong p_ulTime)
{
    if (!setTimeAndLocate(p_ulTime))
        emit updateCurTime(p_ulTime);
    emit showtime(p_ulTime);
}

// The argument is a shift in seconds and may be negative: -30 goes half a minute back from the
// current time.
void FormGridRecordResultList::slot_locateTime(long p_nTime)
{
    slot_handleTime(ulong(qint64(quint32(m_ulCurrentTime)) + p_nTime));
}

void FormGridRecordResultList::slot_clearAllChannel()
{
    if (!m_pCameraRecordInfoManager)
        return;
    // The players are told to stop before the bars and the thread's channels are cleared.
    emit stopAllChannel(PlayerTypePlayback, true, true);
    clearAllBars();
}

void FormGridRecordResultList::removeRecordBar(const QString &uid)
{
    if (GridRecordBar *bar = RecordRows::barOfUid(m_listShownBars, uid)) {
        RecordRows::releaseBar(bar);
        m_listShownBars.removeOne(bar);
    }
}

void FormGridRecordResultList::slot_deleteChannel(QVector<int> p_vecChannel)
{
    if (!m_pCameraRecordInfoManager)
        return;
    for (const QString &uid : RecordRows::knownChannelUids(p_vecChannel)) {
        // A channel the thread did not drop keeps its bar, and the loop goes on with the next one.
        if (!RecordRows::dropChannel(m_pCameraRecordInfoManager, uid, "FormGridRecordResultList"))
            continue;
        removeRecordBar(uid);
        // Of three bars with the first removed, the others move to rows 0 and 1, and the next new
        // bar takes row 2 without covering one.
        layoutBarRects();
    }
}

// Also works without the thread: the bars are released either way, and the thread's channels are
// cleared if it exists.
void FormGridRecordResultList::clearAllBars()
{
    for (GridRecordBar *bar : qAsConst(m_listShownBars))
        RecordRows::releaseBar(bar);
    m_listShownBars.clear();
    if (m_pCameraRecordInfoManager)
        m_pCameraRecordInfoManager->clearAll();
}

#include "moc_FormGridRecordResultList.cpp"
