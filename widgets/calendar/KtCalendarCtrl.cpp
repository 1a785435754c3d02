/*
 * Shows one month as a page of 42 day cells under a header for changing month and year. Two dates
 * drive it: m_currentDate decides which month is shown, m_highlightedDate which day is marked, and
 * they can lie in different months after paging. Each navigation path changes m_currentDate,
 * redraws the page and only then emits, so a listener can answer with setRecordDays() on the new
 * cells. The constructor builds the frame only; initCalendar() must follow to create the month
 * menu and the day cells.
 */
#include "widgets/calendar/KtCalendarCtrl.h"

#include "app/i18n/AppLanguageTr.h"
#include "widgets/calendar/KtDayButton.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

KtCalendarCtrl::KtCalendarCtrl(QWidget *parent)
    : QFrame(parent)
    , m_currentDate(QDate::currentDate())
    , m_highlightedDate(QDate::currentDate())
    , m_dayColor(QStringLiteral("#bababa"))
{
    buildForm();
    // Lets retranslate() work from now on; before this point the labels and buttons it uses may
    // not exist.
    m_bInitialised = true;
}

void KtCalendarCtrl::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KtCalendarCtrl"));
    resize(400, 304);
    setFocusPolicy(Qt::ClickFocus);
    setWindowTitle(QString());

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(5);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *header = new QHBoxLayout();
    header->setObjectName(QStringLiteral("horizontalLayout"));
    header->setSpacing(0);
    auto makeArrow = [this](const char *name) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(30, 30);
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        return button;
    };
    m_pPreMonthButton = makeArrow("m_pobjPreMonthButton");
    header->addWidget(m_pPreMonthButton);
    m_pDateLayout = new QHBoxLayout();
    m_pDateLayout->setObjectName(QStringLiteral("horizontalLayoutDate"));
    m_pDateLayout->setSpacing(0);
    m_pDateLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pButtonMonth = new QPushButton(this);
    m_pButtonMonth->setObjectName(QStringLiteral("pushButtonMonth"));
    m_pButtonMonth->setFlat(true);
    m_pButtonMonth->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_pDateLayout->addWidget(m_pButtonMonth);
    m_pLabelSeperator = new QLabel(this);
    m_pLabelSeperator->setObjectName(QStringLiteral("labelSeperator"));
    m_pDateLayout->addWidget(m_pLabelSeperator);
    m_pButtonYear = new QPushButton(this);
    m_pButtonYear->setObjectName(QStringLiteral("pushButtonYear"));
    m_pButtonYear->setFlat(true);
    m_pDateLayout->addWidget(m_pButtonYear);
    m_pSpinBoxYear = new QSpinBox(this);
    m_pSpinBoxYear->setObjectName(QStringLiteral("spinBoxYear"));
    m_pDateLayout->addWidget(m_pSpinBoxYear);
    m_pDateLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Items 0 and 5 are the two spacers; equal stretch keeps the month, separator and year between
    // them centred.
    m_pDateLayout->setStretch(0, 1);
    m_pDateLayout->setStretch(5, 1);
    header->addLayout(m_pDateLayout);
    m_pNextMonthButton = makeArrow("m_pobjNextMonthButton");
    header->addWidget(m_pNextMonthButton);
    outer->addLayout(header);

    auto *weekRow = new QHBoxLayout();
    weekRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    weekRow->setSpacing(5);
    static const char *const labelNames[7] = {"m_pSunLabel", "m_pMonLabel", "m_pTueLabel",
                                              "m_pWedLabel", "m_pThuLabel", "m_pFriLabel",
                                              "m_pSatLabel"};
    for (const char *name : labelNames) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        weekRow->addWidget(label);
        m_vecWeekLabels.append(label);
    }
    outer->addLayout(weekRow);

    m_pGridLayout = new QGridLayout();
    m_pGridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pGridLayout->setSpacing(5);
    outer->addLayout(m_pGridLayout, 1);

    // Finds pushButtonYear and spinBoxYear by object name for the on_... slots, so it must come
    // after they are created and named.
    QMetaObject::connectSlotsByName(this);
}

// The cells are created before refreshDays(), which gives up when there are none.
bool KtCalendarCtrl::initCalendar()
{
    initYMCtrl();
    m_pMonthMenu = new QMenu(this);
    m_pMonthMenu->setObjectName(QStringLiteral("MonthMenu"));
    for (int month = 1; month <= 12; ++month) {
        QAction *action = m_pMonthMenu->addAction(QString::number(month));
        // The month number travels as the action's data, so onMonthActionTriggered() does not
        // depend on the displayed text.
        action->setData(month);
    }
    m_pButtonMonth->setMenu(m_pMonthMenu);
    connect(m_pMonthMenu, &QMenu::triggered, this, &KtCalendarCtrl::onMonthActionTriggered);
    retranslate();
    createDayButtons();
    updateYearMonthText();
    refreshDays();
    return true;
}

void KtCalendarCtrl::initYMCtrl()
{
    m_pSpinBoxYear->setRange(MinYear, MaxYear);
    m_pSpinBoxYear->hide();
    // The unique connection keeps one click from turning two pages if this runs again.
    connect(m_pPreMonthButton, &QPushButton::clicked, this, &KtCalendarCtrl::minusMonthClicked,
            Qt::UniqueConnection);
    connect(m_pNextMonthButton, &QPushButton::clicked, this, &KtCalendarCtrl::addMonthClicked,
            Qt::UniqueConnection);
}

// Returns false while the day cells have not been created.
bool KtCalendarCtrl::initForm()
{
    updateYearMonthText();
    return refreshDays();
}

void KtCalendarCtrl::createDayButtons()
{
    qDeleteAll(m_vecDayButtons);
    m_vecDayButtons.clear();
    // Six rows of seven are needed for the longest case: a 31-day month starting on Saturday has
    // six cells before it and takes 37, more than five rows hold.
    for (int i = 1; i <= 42; ++i)
        m_vecDayButtons.append(createDayButton(QStringLiteral("DayButton%1").arg(i)));
    layoutDayButtons();
}

KtDayButton *KtCalendarCtrl::createDayButton(const QString &name)
{
    auto *button = new KtDayButton(this);
    button->setObjectName(name);
    button->setTextColor(m_dayColor);
    button->setFixedSize(30, 30);
    button->setAlignment(Qt::AlignCenter);
    connect(button, &KtDayButton::clicked, this, &KtCalendarCtrl::selectDayClicked);
    return button;
}

void KtCalendarCtrl::layoutDayButtons()
{
    // Fills row by row: index 9 goes to row 1, column 2.
    for (int k = 0; k < m_vecDayButtons.size(); ++k)
        m_pGridLayout->addWidget(m_vecDayButtons.at(k), k / 7, k % 7);
}

KtDayButton *KtCalendarCtrl::dayButtonOf(const QDate &date) const
{
    // Only the cell that shows the date itself; a date off the page has none.
    for (KtDayButton *button : m_vecDayButtons) {
        if (button->date() == date)
            return button;
    }
    return nullptr;
}

// Gives every cell its date, mark and colour for the month of m_currentDate. Record marks are
// cleared as well, so they have to be set again after each redraw. Returns false for an invalid
// date or when there are no cells.
bool KtCalendarCtrl::refreshDays()
{
    for (QLabel *label : qAsConst(m_vecWeekLabels))
        label->setAlignment(Qt::AlignCenter);
    if (!m_currentDate.isValid() || m_vecDayButtons.isEmpty())
        return false;
    const QDate first(m_currentDate.year(), m_currentDate.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0, the first column.
    // 1 March 2024 is a Friday, so the offset is -5 and the page starts on Sunday 25 February.
    const int offset = -(first.dayOfWeek() % 7);
    for (int k = 0; k < m_vecDayButtons.size(); ++k) {
        KtDayButton *button = m_vecDayButtons.at(k);
        const QDate date = first.addDays(offset + k);
        button->setDate(date);
        button->setSelected(date == m_highlightedDate);
        button->setRecord(false);
        // Days of the neighbouring months fill the page and get a different colour.
        button->setTextColor(date.month() == m_currentDate.month()
                                     ? m_dayColor
                                     : QColor(QStringLiteral("#686868")));
    }
    return true;
}

bool KtCalendarCtrl::updateYearMonthText()
{
    m_pLabelSeperator->setText(QStringLiteral("-"));
    // The layout holds month, separator and year in that order; running it from right to left
    // displays them as 2024-03.
    m_pDateLayout->setDirection(QBoxLayout::RightToLeft);
    m_pButtonMonth->setText(QString::asprintf("%02d", m_currentDate.month()));
    m_pButtonYear->setText(QString::number(m_currentDate.year()));
    return true;
}

// Turns the page without any signal; callers emit what fits their case afterwards.
void KtCalendarCtrl::showDate(const QDate &date)
{
    m_currentDate = date;
    updateYearMonthText();
    refreshDays();
}

void KtCalendarCtrl::retranslate()
{
    if (!m_bInitialised)
        return;
    // The keys start with Sunday to match the order in which buildForm() adds the labels.
    static const char *const weekKeys[7] = {"TK_WeekSeven", "TK_WeekOne",  "TK_WeekTwo",
                                            "TK_WeekThree", "TK_WeekFour", "TK_WeekFive",
                                            "TK_WeekSix"};
    for (int i = 0; i < m_vecWeekLabels.size() && i < 7; ++i)
        m_vecWeekLabels.at(i)->setText(AppLanguageTr::text(QString::fromLatin1(weekKeys[i])));
    m_pPreMonthButton->setToolTip(AppLanguageTr::text(QStringLiteral("TK_LastMonth")));
    m_pNextMonthButton->setToolTip(AppLanguageTr::text(QStringLiteral("TK_NextMonth")));
    updateYearMonthText();
}

// Steps the day down until the date exists: 31 February 2023 is tried as 30, 29 and then 28. It
// stops at 28, which every month has, so a bad month or year still gives an invalid date.
QDate KtCalendarCtrl::clampedDate(int year, int month, int day)
{
    QDate date(year, month, day);
    for (int d = day; !date.isValid() && d > 28; --d)
        date = QDate(year, month, d - 1);
    return date;
}

// Shows the month of the given date and leaves the highlighted day as it is. Invalid dates are
// ignored. A different year emits yearChanged alone, even if the month differs too; a different
// month emits monthChanged; a change of day emits neither.
void KtCalendarCtrl::setDate(const QDate &date)
{
    if (!date.isValid())
        return;
    const QDate old = m_currentDate;
    // The page stays within the permitted years. Moving 29 February to a boundary year may hit a
    // date that does not exist, which is why clampedDate() is used.
    const int year = qBound(int(MinYear), date.year(), int(MaxYear));
    m_currentDate = year == date.year() ? date : clampedDate(year, date.month(), date.day());
    updateYearMonthText();
    refreshDays();
    if (date.year() != old.year()) {
        m_bMonthChanged = true;
        emit yearChanged(date);
    } else if (date.month() != old.month()) {
        m_bMonthChanged = true;
        emit monthChanged(date);
    }
}

void KtCalendarCtrl::setSelectedDate(const QDate &date)
{
    if (KtDayButton *old = dayButtonOf(m_highlightedDate))
        old->setSelected(false);
    KtDayButton *button = dayButtonOf(date);
    if (!button)
        return;
    m_highlightedDate = date;
    button->setSelected(true);
    m_currentDate = clampedDate(m_currentDate.year(), m_currentDate.month(), date.day());
    emit selectDayChanged(m_currentDate);
}

// Only adds marks: days that are not on the page are skipped and earlier marks stay until
// clearRecordDays() or a redraw. Clearing m_bMonthChanged notes that the page has received its
// records.
void KtCalendarCtrl::setRecordDays(const QVector<QDate> &days)
{
    for (const QDate &day : days) {
        if (KtDayButton *button = dayButtonOf(day))
            button->setRecord(true);
    }
    m_bMonthChanged = false;
}

void KtCalendarCtrl::clearRecordDays()
{
    for (KtDayButton *button : qAsConst(m_vecDayButtons))
        button->setRecord(false);
}

void KtCalendarCtrl::addMonthClicked()
{
    // addMonths() shortens the day where needed: 31 January 2024 goes to 29 February, and the next
    // step gives 29 March, not 31. A step beyond MaxYear is ignored.
    const QDate candidate = m_currentDate.addMonths(1);
    if (candidate.year() > MaxYear)
        return;
    m_currentDate = candidate;
    m_bMonthChanged = true;
    showDate(candidate);
    emit monthChanged(candidate);
}

void KtCalendarCtrl::minusMonthClicked()
{
    // The counterpart of addMonthClicked(), ending at MinYear.
    const QDate candidate = m_currentDate.addMonths(-1);
    if (candidate.year() < MinYear)
        return;
    m_currentDate = candidate;
    m_bMonthChanged = true;
    showDate(candidate);
    emit monthChanged(candidate);
}

void KtCalendarCtrl::onMonthActionTriggered(QAction *p_pAction)
{
    if (!p_pAction)
        return;
    const int month = p_pAction->data().toInt();
    if (month == m_currentDate.month())
        return;
    // The day is kept if the new month has it; 31 March with April chosen becomes 30 April.
    m_currentDate = clampedDate(m_currentDate.year(), month, m_currentDate.day());
    showDate(m_currentDate);
    m_bMonthChanged = true;
    emit monthChanged(m_currentDate);
}

// Puts the spin box in place of the year button. The text is selected so that typing replaces it,
// and the focus is needed because losing it is one of the ways editing ends.
void KtCalendarCtrl::on_pushButtonYear_clicked()
{
    m_pButtonYear->hide();
    m_pSpinBoxYear->setValue(m_pButtonYear->text().toInt());
    m_pSpinBoxYear->show();
    m_pSpinBoxYear->selectAll();
    m_pSpinBoxYear->setFocus();
}

void KtCalendarCtrl::on_spinBoxYear_editingFinished()
{
    m_pSpinBoxYear->hide();
    m_pButtonYear->show();
    const int year = m_pSpinBoxYear->text().toInt();
    // Qt sends editingFinished on Return and on loss of focus, so one edit can report more than
    // once; a repeat finds the year already shown and stops here.
    if (year == m_currentDate.year() || year < MinYear || year > MaxYear)
        return;
    m_currentDate = clampedDate(year, m_currentDate.month(), m_currentDate.day());
    showDate(m_currentDate);
    m_bMonthChanged = true;
    emit monthChanged(m_currentDate);
}

// Moves the mark to the clicked day and turns the page if that day belongs to a neighbouring
// month. Clicking the highlighted day again, or a day outside the permitted years, does nothing.
void KtCalendarCtrl::selectDayClicked(QDate p_objDate)
{
    if (p_objDate == m_highlightedDate || p_objDate.year() < MinYear || p_objDate.year() > MaxYear)
        return;
    // Swallow further clicks until the change has been handled.
    if (m_pLabelSeperator->isVisible())
        m_pLabelSeperator->grabMouse(Qt::WaitCursor);
    // Started before the early returns below, so that the grab is released whichever way this
    // method ends.
    QTimer::singleShot(10, this, &KtCalendarCtrl::enableMouse);

    // After paging, the highlighted day may be off the page; the cell of m_currentDate then takes
    // its place.
    KtDayButton *marked = dayButtonOf(m_highlightedDate);
    if (!marked)
        marked = dayButtonOf(m_currentDate);
    if (!marked)
        return;
    marked->setSelected(false);
    // Must be set before showDate(), because refreshDays() marks the cell that equals it.
    m_highlightedDate = p_objDate;
    KtDayButton *button = dayButtonOf(p_objDate);
    if (!button)
        return;
    if (p_objDate.month() == m_currentDate.month()) {
        button->setSelected(true);
        m_currentDate = p_objDate;
    } else {
        // Clicking 2 April on the March page shows April and emits monthChanged, followed by
        // dayChanged.
        showDate(p_objDate);
        m_bMonthChanged = true;
        emit monthChanged(p_objDate);
    }
    // Looked up again because a monthChanged listener may have moved the page; dayChanged goes out
    // only if the day is still shown.
    if (dayButtonOf(p_objDate))
        emit dayChanged(p_objDate);
}

void KtCalendarCtrl::enableMouse()
{
    // The timer also fires when the label was hidden and never took the mouse, so only a grab held
    // by the label is released.
    if (QWidget::mouseGrabber() == m_pLabelSeperator)
        m_pLabelSeperator->releaseMouse();
}

void KtCalendarCtrl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void KtCalendarCtrl::showEvent(QShowEvent *event)
{
    updateYearMonthText();
    QFrame::showEvent(event);
}

#include "moc_KtCalendarCtrl.cpp"
