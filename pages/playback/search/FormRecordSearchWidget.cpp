/*
 * Builds the calendar block with its time editor and the button row below it, and turns clicks
 * into signals for the page. The constructor lays out the widgets first and then connects them. In
 * the other direction, slot_handleTime receives the play time and moves the calendar once that
 * time leaves the selected day. To do so cheaply it caches the start of the day, which is dropped
 * whenever the calendar's day changes.
 */
#include "pages/playback/search/FormRecordSearchWidget.h"

#include "app/events/NestedEventLoop.h"
#include "app/style/BaseHelper.h"
#include "media/util/TimeConvertHelper.h"
#include "pages/playback/PlaybackTr.h"
#include "widgets/calendar/KtCalendarCtrl.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Style kind of the separator lines.
const int kLineStyle = 12;
// Seconds of a day, last second.
const quint32 kLastSecondOfDay = 86399;

// Returns a new item per call, because the layout it is added to takes ownership; one item cannot
// be shared between places.
QSpacerItem *expanding()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// buildForm must come first, since initForm uses the calendar, buttons and lines without null
// checks. Called from the constructor, initForm resolves to this class's version even if a
// subclass overrides it.
FormRecordSearchWidget::FormRecordSearchWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

// Fixes only the thin side to one pixel; the layout stretches the other.
QFrame *FormRecordSearchWidget::makeLine(QWidget *parent, const QString &name, bool horizontal)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    if (horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

// Separator lines are also collected in m_vecLines, so that initForm can style them together. The
// calendar and the block around it have stretch 1 and take the spare height, while the clock frame
// and the button row keep theirs.
void FormRecordSearchWidget::buildForm()
{
    setObjectName(QStringLiteral("FormRecordSearchWidget"));
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(11, 11, 11, 11);

    m_vecLines.append(makeLine(this, QStringLiteral("lineSpliter"), true));
    m_pLayout->addWidget(m_vecLines.last());

    m_pBlock = new QWidget(this);
    m_pBlock->setObjectName(QStringLiteral("widget"));
    auto *blockLayout = new QVBoxLayout(m_pBlock);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    m_pCalendar = new KtCalendarCtrl(m_pBlock);
    m_pCalendar->setObjectName(QStringLiteral("FrameCalendarCtrl"));
    m_pCalendar->setFrameShape(QFrame::StyledPanel);
    m_pCalendar->setFrameShadow(QFrame::Raised);
    m_pCalendar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    blockLayout->addWidget(m_pCalendar, 1);

    // The clock frame is a child of m_pBlock, so hiding the calendar hides the time editor and the
    // locate button with it.
    auto *clock = new QFrame(m_pBlock);
    clock->setObjectName(QStringLiteral("frameClock"));
    clock->setFrameShape(QFrame::StyledPanel);
    clock->setFrameShadow(QFrame::Raised);
    auto *clockLayout = new QHBoxLayout(clock);
    clockLayout->setSpacing(5);
    clockLayout->setContentsMargins(5, 2, 5, 2);
    clockLayout->addItem(expanding());
    m_pTimeEdit = new QTimeEdit(clock);
    m_pTimeEdit->setObjectName(QStringLiteral("timeEdit"));
    m_pTimeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_pTimeEdit->setMinimumHeight(20);
    m_pTimeEdit->setFrame(true);
    m_pTimeEdit->setAlignment(Qt::AlignCenter);
    m_pTimeEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pTimeEdit->setCalendarPopup(false);
    m_pTimeEdit->setTimeSpec(Qt::LocalTime);
    m_pTimeEdit->setCurrentSection(QDateTimeEdit::HourSection);
    clockLayout->addWidget(m_pTimeEdit);
    clockLayout->addItem(expanding());
    m_pButtonLocate = new QPushButton(clock);
    m_pButtonLocate->setObjectName(QStringLiteral("pushButtonTimeLocation"));
    m_pButtonLocate->setFixedSize(32, 32);
    clockLayout->addWidget(m_pButtonLocate);
    blockLayout->addWidget(clock);
    m_pLayout->addWidget(m_pBlock, 1);

    m_vecLines.append(makeLine(this, QStringLiteral("line"), true));
    m_pLayout->addWidget(m_vecLines.last());

    auto *row = new QHBoxLayout();
    row->addItem(expanding());
    m_pButtonCalendarShow = new QPushButton(this);
    m_pButtonCalendarShow->setObjectName(QStringLiteral("pushButtonCalendarShow"));
    m_pButtonCalendarShow->setFixedSize(36, 36);
    row->addWidget(m_pButtonCalendarShow);
    row->addItem(expanding());
    m_vecLines.append(makeLine(this, QStringLiteral("line_2"), false));
    row->addWidget(m_vecLines.last());
    row->addItem(expanding());
    m_pButtonGrid = new QPushButton(this);
    m_pButtonGrid->setObjectName(QStringLiteral("pushButtonGrid"));
    m_pButtonGrid->setFixedSize(36, 36);
    row->addWidget(m_pButtonGrid);
    row->addItem(expanding());
    m_pLayout->addLayout(row);
}

// Each run adds its connections and shortcuts anew. After a second run one click on the grid
// button would flip the mode twice and leave it as it was.
void FormRecordSearchWidget::initForm()
{
    m_pCalendar->initCalendar();
    // The leading dot limits the border to plain QFrame objects; subclasses such as QLabel inside
    // the calendar stay without one.
    m_pCalendar->setStyleSheet(
            QStringLiteral(".QFrame{border:1px solid black; margin:1px 2px 0px 2px;}"));
    if (!m_vecRecordDays.isEmpty())
        m_pCalendar->setRecordDays(m_vecRecordDays);
    for (QFrame *line : qAsConst(m_vecLines))
        BaseHelper::setWidgetStyle(line, kLineStyle);

    connect(m_pCalendar, &KtCalendarCtrl::yearChanged, this, &FormRecordSearchWidget::yearChanged);
    connect(m_pCalendar, &KtCalendarCtrl::monthChanged, this,
            &FormRecordSearchWidget::monthChanged);
    connect(m_pCalendar, &KtCalendarCtrl::dayChanged, this, &FormRecordSearchWidget::dateChanged);
    // A new day makes the cached day start stale, so the same signal that is passed on to the page
    // also drops the cache.
    connect(m_pCalendar, &KtCalendarCtrl::dayChanged, this,
            &FormRecordSearchWidget::slot_setConvertDateFlag);
    connect(m_pCalendar, &KtCalendarCtrl::selectDayChanged, this,
            &FormRecordSearchWidget::selectDayChanged);
    connect(m_pButtonLocate, &QPushButton::clicked, this, &FormRecordSearchWidget::slot_locate);
    connect(m_pButtonCalendarShow, &QPushButton::clicked, this,
            &FormRecordSearchWidget::slot_calendarShow);
    connect(m_pButtonGrid, &QPushButton::clicked, this, &FormRecordSearchWidget::slot_gridHandle);

    retranslateTexts();

    // Enter and Return locate as the button does (the base would take them as confirm).
    for (const int key : {int(Qt::Key_Enter), int(Qt::Key_Return)}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        // The keys act only while the focus is in this widget or one of its children, which leaves
        // Enter free for the rest of the window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &FormRecordSearchWidget::slot_locate);
    }
    NestedEventLoop::processEvents();
}

// Two tooltips name what the next click will do, so this runs after each change of the flags as
// well as on a change of language.
void FormRecordSearchWidget::retranslateTexts()
{
    m_pButtonLocate->setToolTip(playbackTr("TK_Location"));
    m_pButtonCalendarShow->setToolTip(
            playbackTr(m_bCalendarShown ? "TK_HideCalendar" : "TK_ShowCalendar"));
    m_pButtonGrid->setToolTip(playbackTr(m_bGridMode ? "TK_QuitGrid" : "TK_InGrid"));
}

QDate FormRecordSearchWidget::shownDate() const
{
    return m_pCalendar ? m_pCalendar->selectedDate() : QDate::currentDate();
}

// Prefers the highlighted date and falls back to the selected one when none is highlighted,
// whereas shownDate reads the selected date alone.
QDate FormRecordSearchWidget::selectedDay() const
{
    if (!m_pCalendar)
        return QDate::currentDate();
    const QDate marked = m_pCalendar->highlightedDate();
    return marked.isValid() ? marked : m_pCalendar->selectedDate();
}

// Replaces the whole list. The copy is kept because slot_handleTime marks the days again after it
// has moved the calendar.
void FormRecordSearchWidget::setRecordDays(const QVector<QDate> &days)
{
    m_vecRecordDays = days;
    if (m_pCalendar)
        m_pCalendar->setRecordDays(days);
}

// Takes the marks off the calendar only; recordDays() still returns the stored list.
void FormRecordSearchWidget::clearRecordDays()
{
    if (m_pCalendar)
        m_pCalendar->clearRecordDays();
}

bool FormRecordSearchWidget::isMonthChanged() const
{
    return m_pCalendar && m_pCalendar->isMonthChanged();
}

// Joins the calendar's date with the editor's time and sends it as seconds; with 14 March selected
// and 08:30:00 in the editor, the page is asked for 08:30:00 on that day. Nothing is sent for an
// invalid date.
void FormRecordSearchWidget::slot_locate()
{
    const QDate day = shownDate();
    if (!day.isValid())
        return;
    const QDateTime at(day, m_pTimeEdit->time());
    emit locateTime(ulong(TimeConvertHelper::instance()->dateTimeToSeconds(at)));
}

// Only the block is hidden; the button row lies outside it, so the calendar can be brought back.
void FormRecordSearchWidget::slot_calendarShow()
{
    m_bCalendarShown = !m_bCalendarShown;
    m_pBlock->setVisible(m_bCalendarShown);
    retranslateTexts();
}

// The flag flips before the signal, so receivers already read the new mode from isGridMode(). The
// tooltips come last and therefore also fit if a receiver sets the mode back through
// setGridMode().
void FormRecordSearchWidget::slot_gridHandle()
{
    m_bGridMode = !m_bGridMode;
    emit gridHandle();
    retranslateTexts();
}

// Only marks the cache as stale; slot_handleTime computes the new day start when the next time
// arrives.
void FormRecordSearchWidget::slot_setConvertDateFlag()
{
    m_bDayStartValid = false;
}

// Takes the play time in seconds and does nothing while it stays within the selected day. The day
// start is converted once and reused, so the usual call costs one subtraction and one comparison.
void FormRecordSearchWidget::slot_handleTime(ulong p_nTime)
{
    TimeConvertHelper *convert = TimeConvertHelper::instance();
    if (!m_bDayStartValid) {
        const QDate day = shownDate();
        m_nDayStart = convert->dateTimeToSeconds(QDateTime(day, QTime(0, 0, 0)));
        m_nDayMonth = day.month();
        m_bDayStartValid = true;
    }
    // Wall-clock seconds are 32-bit: a time before the day start wraps to a large difference.
    const quint32 intoDay = quint32(p_nTime) - m_nDayStart;
    // With a day start of 1000000, time 1086399 gives 86399 and stays in the day, while 1086400
    // gives 86400 and moves on. Time 999999 wraps to 4294967295, so this single comparison catches
    // both directions.
    if (intoDay <= kLastSecondOfDay || !m_pCalendar)
        return;
    QDateTime at;
    convert->secondsToDateTime(quint32(p_nTime), at);
    const QDate date = at.date();
    if (!date.isValid())
        return;
    // The shown month is switched before the day in it is selected; within the same month the
    // selection alone is enough.
    if (date.month() != m_nDayMonth)
        m_pCalendar->setDate(date);
    m_pCalendar->setSelectedDate(date);
    m_pCalendar->setRecordDays(m_vecRecordDays);
    // The cache still holds the old day. Left valid, it would put every following time of the new
    // day outside the range and move the calendar again on each call.
    m_bDayStartValid = false;
}

#include "moc_FormRecordSearchWidget.cpp"
