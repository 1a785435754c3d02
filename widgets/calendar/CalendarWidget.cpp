/*
 * Runs the range popup as two stacks of pages, one per side, each holding a month grid and
 * choosers for year, month and time. Clicks and hovers on either grid reach shared slots, which
 * use sender() to tell the sides apart, paint the cells between the two days and write m_dtBegin
 * and m_dtEnd. The choosers and time edits change single fields of the same two values through
 * replaceDateTimeFields(). A saved pair, written by setDateTime() and OK, is what Cancel sends
 * back.
 */
#include "widgets/calendar/CalendarWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "widgets/calendar/CellPushButton.h"
#include "widgets/calendar/MonthSelectWidget.h"
#include "widgets/calendar/TimeSelectWidget.h"
#include "widgets/calendar/YearSelectWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

CalendarWidget::CalendarWidget(QWidget *parent)
    : BaseWidget(parent)
{
    // All child widgets must exist before the styles and connections below use them.
    buildForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    activateWindow();

    BaseHelper::setWidgetStyle(m_pButtonOk, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pButtonCancel, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pButtonTimeSelect, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    // The selectors match the object names buildForm() gives the two grids; renaming a page there
    // would leave its rule without a match.
    m_pStartGrid->setStyleSheet(QStringLiteral("TimeBaseWidget#widgetStartTime{border:0px;}"));
    m_pEndGrid->setStyleSheet(QStringLiteral("TimeBaseWidget#widgetEndTime{border:0px;}"));

    // Both sides share one set of slots, so the slots that depend on the side read it from
    // sender().
    for (TimeBaseWidget *grid : {m_pStartGrid, m_pEndGrid}) {
        connect(grid, &TimeBaseWidget::clearSelect, this, &CalendarWidget::clearSelect);
        connect(grid, &TimeBaseWidget::daySelect, this, &CalendarWidget::daySelect);
        connect(grid, &TimeBaseWidget::mouseEnterButton, this, &CalendarWidget::mouseEnterButton);
        connect(grid, &TimeBaseWidget::mouseLeaveButton, this, &CalendarWidget::mouseLeaveButton);
        connect(grid, &TimeBaseWidget::yearClicked, this, &CalendarWidget::yearClicked);
        connect(grid, &TimeBaseWidget::monthClicked, this, &CalendarWidget::monthClicked);
        connect(grid, &TimeBaseWidget::TimeEditChanged, this, &CalendarWidget::TimeEditChanged);
        connect(grid, &TimeBaseWidget::yearOrMonthChanged, this,
                &CalendarWidget::yearOrMonthChanged);
    }
    for (MonthSelectWidget *chooser : {m_pStartMonthSelect, m_pEndMonthSelect})
        connect(chooser, &MonthSelectWidget::selectFinished, this,
                &CalendarWidget::monthSelectFinished);
    for (YearSelectWidget *chooser : {m_pStartYearSelect, m_pEndYearSelect})
        connect(chooser, &YearSelectWidget::selectFinished, this,
                &CalendarWidget::yearSelectFinished);
    for (TimeSelectWidget *chooser : {m_pStartTimeSelect, m_pEndTimeSelect}) {
        connect(chooser, &TimeSelectWidget::hourChanged, this, &CalendarWidget::hourChanged);
        connect(chooser, &TimeSelectWidget::minuteChanged, this, &CalendarWidget::minuteChanged);
        connect(chooser, &TimeSelectWidget::secondChanged, this, &CalendarWidget::secondChanged);
    }

    hide();
    // Both buttons stay disabled until daySelect() has taken the second day of a range.
    m_pButtonOk->setEnabled(false);
    m_pButtonTimeSelect->setEnabled(false);
    m_pButtonTimeSelect->setVisible(false);
    retranslateTexts();
}

void CalendarWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CalendarWidget"));
    resize(534, 403);
    setWindowTitle(QStringLiteral("Form"));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 6);
    auto *inner = new QVBoxLayout();
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(6);
    inner->setContentsMargins(2, 2, 2, 0);

    auto *stacks = new QHBoxLayout();
    stacks->setObjectName(QStringLiteral("horizontalLayout_2"));
    stacks->setSpacing(0);
    // Only the side margins are cleared; top and bottom keep the values the layout already has.
    stacks->setContentsMargins(0, stacks->contentsMargins().top(), 0,
                               stacks->contentsMargins().bottom());
    m_pStackStart = new QStackedWidget(this);
    m_pStackStart->setObjectName(QStringLiteral("stackedWidgetStart"));
    m_pStackStart->setLineWidth(0);
    m_pStackStart->setFrameShadow(QFrame::Plain);
    m_pStackEnd = new QStackedWidget(this);
    m_pStackEnd->setObjectName(QStringLiteral("stackedWidgetEnd"));
    m_pStackEnd->setLineWidth(0);

    // A QStackedWidget shows the first page added to it, so each grid is added ahead of its
    // choosers to be the opening page.
    auto addPage = [](QStackedWidget *stack, QWidget *page, const char *name) {
        page->setObjectName(QString::fromLatin1(name));
        stack->addWidget(page);
    };
    m_pStartGrid = new TimeBaseWidget(m_pStackStart);
    addPage(m_pStackStart, m_pStartGrid, "widgetStartTime");
    m_pStartYearSelect = new YearSelectWidget(m_pStackStart);
    addPage(m_pStackStart, m_pStartYearSelect, "widgetStartYearSelect");
    m_pStartMonthSelect = new MonthSelectWidget(m_pStackStart);
    addPage(m_pStackStart, m_pStartMonthSelect, "widgetStartMonthSelect");
    m_pStartTimeSelect = new TimeSelectWidget(m_pStackStart);
    addPage(m_pStackStart, m_pStartTimeSelect, "widgetStartTimeSelect");
    m_pEndGrid = new TimeBaseWidget(m_pStackEnd);
    addPage(m_pStackEnd, m_pEndGrid, "widgetEndTime");
    m_pEndYearSelect = new YearSelectWidget(m_pStackEnd);
    addPage(m_pStackEnd, m_pEndYearSelect, "widgetEndYearSelect");
    m_pEndMonthSelect = new MonthSelectWidget(m_pStackEnd);
    addPage(m_pStackEnd, m_pEndMonthSelect, "widgetEndMonthSelect");
    m_pEndTimeSelect = new TimeSelectWidget(m_pStackEnd);
    addPage(m_pStackEnd, m_pEndTimeSelect, "widgetEndTimeSelect");
    stacks->addWidget(m_pStackStart);
    stacks->addWidget(m_pStackEnd);
    // The stretch of 1 gives the extra height to the pages, not to the line or the button row.
    inner->addLayout(stacks, 1);

    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFrameShadow(QFrame::Plain);
    m_pLine->setFixedHeight(1);
    inner->addWidget(m_pLine);

    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    QMargins margins = buttons->contentsMargins();
    margins.setRight(12);
    buttons->setContentsMargins(margins);
    // The expanding spacer goes in before the buttons and so pushes them to the right.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto makeButton = [this, buttons](const char *name) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumSize(80, 28);
        buttons->addWidget(button);
        return button;
    };
    m_pButtonTimeSelect = makeButton("pushButtonTimeSelect");
    m_pButtonOk = makeButton("pushButtonOk");
    m_pButtonCancel = makeButton("pushButtonCancel");
    inner->addLayout(buttons);
    outer->addLayout(inner);

    // Connects slots such as on_pushButtonOk_clicked() by object name. It looks through the
    // children that exist at this point, so it must follow the creation and naming of the buttons,
    // and those names must keep matching the slot names.
    QMetaObject::connectSlotsByName(this);
}

// Builds the date from padded text: 2024, 3, 5 becomes "20240305". The year is not padded, so it
// needs four digits; a month or day that does not exist gives an invalid QDate.
QDate CalendarWidget::dateOf(int year, int month, int day)
{
    return QDate::fromString(QStringLiteral("%1%2%3")
                                     .arg(year)
                                     .arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(day, 2, 10, QLatin1Char('0')),
                             QStringLiteral("yyyyMMdd"));
}

// A null cell is skipped, so callers can pass m_pFirstCell or m_pSecondCell without a check.
void CalendarWidget::paintCell(CellPushButton *cell, int kind)
{
    if (cell)
        BaseHelper::setWidgetStyle(cell, kind);
}

void CalendarWidget::emitChanged()
{
    emit signalDataTimeChanged(m_dtBegin, m_dtEnd);
}

// Gives 0 for the start grid and 1 for any other sender, even none. The side therefore means
// something only when isGrid comes back true, and callers test that first. It works only inside a
// slot that a signal has called, because sender() is null otherwise.
int CalendarWidget::gridSenderSide(bool &isGrid) const
{
    QObject *source = sender();
    isGrid = qobject_cast<TimeBaseWidget *>(source) != nullptr;
    return source == m_pStartGrid ? 0 : 1;
}

void CalendarWidget::setDateTime(const QDateTime &begin, const QDateTime &end)
{
    QDateTime to = end;
    // An end that is equal to or before the begin is replaced by one month after the begin: 10
    // March 08:00 for both gives 10 April 08:00 as the end.
    if (!(begin < end))
        to = begin.addMonths(1);
    m_dtBegin = begin;
    m_dtEnd = to;
    // Cancel reports this pair, so it takes the corrected end as well.
    m_dtSavedBegin = begin;
    m_dtSavedEnd = to;
    m_pButtonTimeSelect->setText(AppLanguageTr::text(QStringLiteral("TK_SelectTime")));
    // show() on a visible popup sends no show event, so the selection is opened directly here; a
    // hidden popup gets there through showEvent().
    if (isVisible())
        openSelection();
    else
        show();
}

void CalendarWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    openSelection();
}

void CalendarWidget::openSelection()
{
    // With no first cell, the next daySelect() starts a new range instead of closing an old one.
    m_pFirstCell = nullptr;
    m_pSecondCell = nullptr;
    // Every opening starts both grids afresh, so that showing the months of the new
    // range is not taken as paging by the user.
    m_pStartGrid->reset();
    m_pEndGrid->reset();
    const QDate beginDate = m_dtBegin.date();
    const QDate endDate = m_dtEnd.date();
    m_pStartGrid->setDate(beginDate, false);
    // Two grids showing the same month would be redundant, so for 10 to 20 March the end grid
    // moves on to April and both days are selected in the start grid. With different months each
    // grid shows and selects its own day.
    if (endDate.year() == beginDate.year() && endDate.month() == beginDate.month()) {
        m_pEndGrid->setDate(endDate.addMonths(1), false);
        m_pStartGrid->selectDate(beginDate);
        m_pStartGrid->selectDate(endDate);
    } else {
        m_pEndGrid->setDate(endDate, false);
        m_pStartGrid->selectDate(beginDate);
        m_pEndGrid->selectDate(endDate);
    }
    m_pStartGrid->setTime(m_dtBegin.time());
    m_pEndGrid->setTime(m_dtEnd.time());
}

// Each click falls into one of three states: no day chosen yet, a full range that this click
// replaces, or one day chosen and this click closing the range. The dates change and the signal
// goes out only in the last state.
void CalendarWidget::daySelect(CellPushButton *pBtn)
{
    bool isGrid = false;
    const int side = gridSenderSide(isGrid);
    if (!isGrid || !pBtn)
        return;
    if (!m_pFirstCell) {
        m_pFirstCell = pBtn;
        m_nFirstSide = side;
    } else if (m_pSecondCell) {
        // The old ends and the cells between them are unpainted separately, since computeRange()
        // leaves the ends out of its lists.
        paintCell(m_pFirstCell, BaseHelper::StyleNoSelect);
        paintCell(m_pSecondCell, BaseHelper::StyleNoSelect);
        m_pFirstCell = nullptr;
        m_pSecondCell = nullptr;
        for (CellPushButton *cell : qAsConst(m_listRangeA))
            paintCell(cell, BaseHelper::StyleNoSelect);
        for (CellPushButton *cell : qAsConst(m_listRangeB))
            paintCell(cell, BaseHelper::StyleNoSelect);
        m_listRangeA.clear();
        m_listRangeB.clear();
        m_pFirstCell = pBtn;
        m_nFirstSide = side;
    } else {
        m_pSecondCell = pBtn;
        m_nSecondSide = side;
        // Fresh lists are filled first and then kept in the members, so that a later click or
        // reset knows exactly which cells to unpaint.
        QList<CellPushButton *> listA;
        QList<CellPushButton *> listB;
        computeRange(m_pFirstCell, m_nFirstSide, m_pSecondCell, m_nSecondSide, listA, listB);
        for (CellPushButton *cell : qAsConst(listA))
            paintCell(cell, BaseHelper::StyleArea);
        for (CellPushButton *cell : qAsConst(listB))
            paintCell(cell, BaseHelper::StyleArea);
        m_listRangeA = listA;
        m_listRangeB = listB;
        m_pButtonOk->setEnabled(true);
        m_pButtonTimeSelect->setEnabled(true);
        emitChanged();
    }
    // The clicked cell is painted last, so that it ends up with the selected look even if hovering
    // had given it the area look.
    paintCell(pBtn, BaseHelper::StyleSelect);
    if (m_pFirstCell && m_pFirstCell == m_pSecondCell)
        m_pStartGrid->setTime(QTime(0, 0, 0));
}

// Collects the cells from one day to another, both included, walking forwards for a positive
// direction and backwards otherwise. If from already lies past to in that direction, nothing is
// added; days for which the grid has no cell are skipped.
void CalendarWidget::appendCells(TimeBaseWidget *grid, QDate from, const QDate &to, int direction,
                                 QList<CellPushButton *> &list) const
{
    if (!from.isValid() || !to.isValid())
        return;
    for (QDate day = from; direction > 0 ? day <= to : day >= to; day = day.addDays(direction)) {
        if (CellPushButton *cell = grid->getCellByDate(day))
            list.append(cell);
    }
}

// Sets the dates of m_dtBegin and m_dtEnd from the two cells and lists the cells strictly between
// them. If either cell has no valid date, both the range and the lists stay as they were. When the
// cells lie in different grids, listA belongs to the grid of the first click; within one grid,
// listA serves the start grid and listB the end grid.
void CalendarWidget::computeRange(CellPushButton *first, int firstSide, CellPushButton *second,
                                  int secondSide, QList<CellPushButton *> &listA,
                                  QList<CellPushButton *> &listB)
{
    const QDate dF = gridOf(firstSide)->getCellDate(first);
    const QDate dG = gridOf(secondSide)->getCellDate(second);
    if (!dF.isValid() || !dG.isValid())
        return;
    // The days are ordered but the times stay with their ends: clicking the 20th and then the 10th
    // gives the 10th with the begin time and the 20th with the end time.
    m_dtBegin = QDateTime(qMin(dF, dG), m_dtBegin.time(), Qt::LocalTime);
    m_dtEnd = QDateTime(qMax(dF, dG), m_dtEnd.time(), Qt::LocalTime);
    if (firstSide == secondSide) {
        QList<CellPushButton *> &list = firstSide == 0 ? listA : listB;
        // The walk goes from the first click towards the second and leaves both out: 7 then 10
        // lists 8 and 9, 10 then 7 lists 9 and 8. The same day twice, or two neighbouring days,
        // lists nothing.
        const int direction = dF <= dG ? 1 : -1;
        appendCells(gridOf(firstSide), dF.addDays(direction), dG.addDays(-direction), direction,
                    list);
    } else if (firstSide == 0) {
        // The range crosses the gap between the grids: for 28 March and 3 April it takes 29 March
        // up to the month's last day, then 2 April back to the date getCurrentMonth() returns.
        appendCells(m_pStartGrid, dF.addDays(1), m_pStartGrid->getMonthLastDay(), 1, listA);
        appendCells(m_pEndGrid, dG.addDays(-1), m_pEndGrid->getCurrentMonth(), -1, listB);
    } else {
        // The same two stretches when the first click was in the end grid, so the lists change
        // places.
        appendCells(m_pEndGrid, dF.addDays(-1), m_pEndGrid->getCurrentMonth(), -1, listA);
        appendCells(m_pStartGrid, dG.addDays(1), m_pStartGrid->getMonthLastDay(), 1, listB);
    }
}

// Previews the range while one day is chosen and the pointer moves over the cells. Before the
// first click and after the second it does nothing.
void CalendarWidget::mouseEnterButton(CellPushButton *pBtn)
{
    bool isGrid = false;
    const int side = gridSenderSide(isGrid);
    if (!isGrid || !pBtn || !m_pFirstCell || m_pSecondCell)
        return;
    m_nSecondSide = side;
    // The previous preview is unpainted before the new one is drawn, or cells would stay marked
    // when the pointer moves back towards the first day. The first cell keeps its selected look
    // throughout.
    for (CellPushButton *cell : m_listRangeA + m_listRangeB) {
        if (cell != m_pFirstCell)
            paintCell(cell, BaseHelper::StyleNoSelect);
    }
    // The cell hovered last is an end of the previewed range and so is in neither list; it needs
    // its own unpainting.
    if (m_pHoverCell && m_pHoverCell != m_pFirstCell)
        paintCell(m_pHoverCell, BaseHelper::StyleNoSelect);
    m_listRangeA.clear();
    m_listRangeB.clear();
    // The hovered cell stands in as the second one only for this call. computeRange() moves
    // m_dtBegin and m_dtEnd here too, but no signal goes out before the click.
    m_pSecondCell = pBtn;
    QList<CellPushButton *> listA;
    QList<CellPushButton *> listB;
    computeRange(m_pFirstCell, m_nFirstSide, m_pSecondCell, m_nSecondSide, listA, listB);
    for (CellPushButton *cell : listA + listB) {
        if (cell != m_pFirstCell)
            paintCell(cell, BaseHelper::StyleArea);
    }
    if (pBtn != m_pFirstCell)
        paintCell(pBtn, BaseHelper::StyleArea);
    m_listRangeA = listA;
    m_listRangeB = listB;
    m_pHoverCell = pBtn;
    // Cleared again so that daySelect() still takes the next click as the second day.
    m_pSecondCell = nullptr;
}

// Leaving a cell changes nothing: the preview stays until the pointer enters another cell.
void CalendarWidget::mouseLeaveButton(CellPushButton *pBtn)
{
    Q_UNUSED(pBtn)
}

void CalendarWidget::clearSelect()
{
    bool isGrid = false;
    const int side = gridSenderSide(isGrid);
    if (!isGrid)
        return;
    paintCell(m_pFirstCell, BaseHelper::StyleNoSelect);
    paintCell(m_pSecondCell, BaseHelper::StyleNoSelect);
    m_pFirstCell = nullptr;
    m_nFirstSide = side;
}

// Unpaints both ends and the cells between them, then forgets them, so the next click counts as a
// first one. The dates in m_dtBegin and m_dtEnd are kept.
void CalendarWidget::resetSelection()
{
    for (CellPushButton *cell : qAsConst(m_listRangeA))
        paintCell(cell, BaseHelper::StyleNoSelect);
    paintCell(m_pFirstCell, BaseHelper::StyleNoSelect);
    m_pFirstCell = nullptr;
    m_listRangeA.clear();
    for (CellPushButton *cell : qAsConst(m_listRangeB))
        paintCell(cell, BaseHelper::StyleNoSelect);
    paintCell(m_pSecondCell, BaseHelper::StyleNoSelect);
    m_listRangeB.clear();
    m_pSecondCell = nullptr;
}

// Follows paging in one grid: it moves the other grid if the two would meet or cross, then carries
// the change into that side's end of the range.
void CalendarWidget::yearOrMonthChanged(int year, int month, DateChangeFlg flg)
{
    const QDate date = dateOf(year, month, 1);
    // A value of -1 tells replaceDateTimeFields() to leave the field alone. A month change thus
    // keeps the year, a year change keeps the month, and any other flag sets both.
    const int newYear = flg == DateChangeMonth ? -1 : year;
    const int newMonth = flg == DateChangeYear ? -1 : month;
    const bool fromStart = sender() == m_pStartGrid;
    if (fromStart) {
        // If the start grid goes to May while the end grid shows April, the end grid is sent on to
        // June.
        if (date >= m_pEndGrid->getCurrentMonth())
            m_pEndGrid->setDate(date.addMonths(1), false);
        replaceDateTimeFields(m_dtBegin, newYear, newMonth, -1, -1, -1, -1);
    } else {
        // The mirror case: an end grid turned to March while the start grid shows April sends the
        // start grid back to February.
        if (date <= m_pStartGrid->getCurrentMonth())
            m_pStartGrid->setDate(date.addMonths(-1), false);
        replaceDateTimeFields(m_dtEnd, newYear, newMonth, -1, -1, -1, -1);
    }
    emitChanged();
    // The kept cell pointers refer to buttons that now may show other days, so the marks must go.
    resetSelection();
}

// Swaps the sender's grid for its year chooser and drops the selection. The side comes from the
// sender, so a direct call from other code does nothing.
void CalendarWidget::yearClicked()
{
    bool isGrid = false;
    const int side = gridSenderSide(isGrid);
    if (!isGrid)
        return;
    const int year = gridOf(side)->getCurrentMonth().year();
    YearSelectWidget *chooser = side == 0 ? m_pStartYearSelect : m_pEndYearSelect;
    // Passes the shown year as the upper bound and ten years earlier as the lower one: 2014 and
    // 2024 for a grid showing 2024.
    chooser->initItems(year - 10, year);
    stackOf(side)->setCurrentWidget(chooser);
    resetSelection();
}

void CalendarWidget::monthClicked()
{
    bool isGrid = false;
    const int side = gridSenderSide(isGrid);
    if (!isGrid)
        return;
    const QDate shown = gridOf(side)->getCurrentMonth();
    MonthSelectWidget *chooser = side == 0 ? m_pStartMonthSelect : m_pEndMonthSelect;
    // The chooser gets the month the grid shows, which can differ from the month in m_dtBegin or
    // m_dtEnd.
    chooser->initItems(shown.year(), shown.month());
    stackOf(side)->setCurrentWidget(chooser);
    resetSelection();
}

// Takes the chosen year into the grid and into that side's end of the range, and brings the grid
// page back. Any sender but the start chooser counts as the end side.
void CalendarWidget::yearSelectFinished(int data)
{
    const int side = sender() == m_pStartYearSelect ? 0 : 1;
    TimeBaseWidget *grid = gridOf(side);
    // Day 1 exists in every month, so the grid gets a valid date even when the range's own day
    // does not occur in the new year, as with 29 February.
    grid->setDate(dateOf(data, grid->getCurrentMonth().month(), 1), false);
    stackOf(side)->setCurrentWidget(grid);
    replaceDateTimeFields(side == 0 ? m_dtBegin : m_dtEnd, data, -1, -1, -1, -1, -1);
    emitChanged();
}

// Works like yearSelectFinished(), with the grid's year kept and the month replaced.
void CalendarWidget::monthSelectFinished(int data)
{
    const int side = sender() == m_pStartMonthSelect ? 0 : 1;
    TimeBaseWidget *grid = gridOf(side);
    grid->setDate(dateOf(grid->getCurrentMonth().year(), data, 1), false);
    stackOf(side)->setCurrentWidget(grid);
    replaceDateTimeFields(side == 0 ? m_dtBegin : m_dtEnd, -1, data, -1, -1, -1, -1);
    emitChanged();
}

void CalendarWidget::TimeEditChanged(QTime time)
{
    bool isGrid = false;
    const int side = gridSenderSide(isGrid);
    if (!isGrid)
        return;
    // An invalid time turns into an empty string, which splits into fewer than three parts and is
    // dropped below. 08:05:30 gives 8, 5 and 30.
    const QStringList parts = time.toString(QStringLiteral("HH-mm-ss")).split(QLatin1Char('-'));
    if (parts.size() < 3)
        return;
    replaceDateTimeFields(side == 0 ? m_dtBegin : m_dtEnd, -1, -1, -1, parts.at(0).toInt(),
                          parts.at(1).toInt(), parts.at(2).toInt());
    emitChanged();
}

// Changes the hour alone; minuteChanged() and secondChanged() do the same for their fields. Text
// that is not a number converts to 0 and is stored as 0.
void CalendarWidget::hourChanged(QString text)
{
    replaceDateTimeFields(sender() == m_pStartTimeSelect ? m_dtBegin : m_dtEnd, -1, -1, -1,
                          text.toInt(), -1, -1);
    emitChanged();
}

void CalendarWidget::minuteChanged(QString text)
{
    replaceDateTimeFields(sender() == m_pStartTimeSelect ? m_dtBegin : m_dtEnd, -1, -1, -1, -1,
                          text.toInt(), -1);
    emitChanged();
}

void CalendarWidget::secondChanged(QString text)
{
    replaceDateTimeFields(sender() == m_pStartTimeSelect ? m_dtBegin : m_dtEnd, -1, -1, -1, -1, -1,
                          text.toInt());
    emitChanged();
}

void CalendarWidget::on_pushButtonTimeSelect_clicked()
{
    // The button's own text serves as the mode: "select time" is read as the day grids being
    // shown. Other code that sets this text therefore also decides what the next click does.
    if (m_pButtonTimeSelect->text() == AppLanguageTr::text(QStringLiteral("TK_SelectTime"))) {
        m_pButtonTimeSelect->setText(AppLanguageTr::text(QStringLiteral("TK_SelectDate")));
        m_pStackStart->setCurrentWidget(m_pStartTimeSelect);
        m_pStackEnd->setCurrentWidget(m_pEndTimeSelect);
        // The time choosers are loaded on each switch, so they start from the current range.
        m_pStartTimeSelect->setDateTime(m_dtBegin);
        m_pEndTimeSelect->setDateTime(m_dtEnd);
    } else {
        m_pButtonTimeSelect->setText(AppLanguageTr::text(QStringLiteral("TK_SelectTime")));
        m_pStackStart->setCurrentWidget(m_pStartGrid);
        m_pStackEnd->setCurrentWidget(m_pEndGrid);
    }
}

// Writes the date as fixed-width text, overwrites the wanted digits and parses it back. All fields
// are replaced before the single check, so month 2 and day 15 can be set together on a 31 March,
// while month 2 alone would give 31 February and be refused. Milliseconds are not in the text and
// become 0.
bool CalendarWidget::replaceDateTimeFields(QDateTime &target, int year, int month, int day,
                                           int hour, int minute, int second)
{
    if (!target.isValid())
        return false;
    QString text = target.toString(QStringLiteral("yyyyMMddhhmmss"));
    if (year >= 0)
        text.replace(0, 4, QString::number(year));
    // After the four year digits each field takes two: month at 4, day at 6, hour at 8, minute at
    // 10, second at 12. Padding to two digits keeps the later positions right; for the same reason
    // the year must have four digits.
    const int fields[5] = {month, day, hour, minute, second};
    for (int i = 0; i < 5; ++i) {
        if (fields[i] >= 0)
            text.replace(4 + 2 * i, 2,
                         QStringLiteral("%1").arg(fields[i], 2, 10, QLatin1Char('0')));
    }
    const QDateTime result = QDateTime::fromString(text, QStringLiteral("yyyyMMddhhmmss"));
    if (!result.isValid())
        return false;
    target = result;
    return true;
}

// Makes the current range the one Cancel returns to. No signal is sent, since each accepted change
// has been reported already; grids and buttons go back to their opening state for the next use.
void CalendarWidget::on_pushButtonOk_clicked()
{
    m_dtSavedBegin = m_dtBegin;
    m_dtSavedEnd = m_dtEnd;
    m_pStackStart->setCurrentWidget(m_pStartGrid);
    m_pStackEnd->setCurrentWidget(m_pEndGrid);
    m_pStartGrid->reset();
    m_pEndGrid->reset();
    m_pButtonOk->setEnabled(false);
    m_pButtonTimeSelect->setEnabled(false);
    hide();
}

void CalendarWidget::on_pushButtonCancel_clicked()
{
    // Listeners have already received the changes made meanwhile, so the old range has to be sent
    // to undo them.
    emit signalDataTimeChanged(m_dtSavedBegin, m_dtSavedEnd);
    hide();
}

// The constructor calls this last, as it needs the buttons and grids from buildForm().
void CalendarWidget::retranslateTexts()
{
    m_pButtonTimeSelect->setText(AppLanguageTr::text(QStringLiteral("TK_SelectTime")));
    m_pButtonOk->setText(AppLanguageTr::text(QStringLiteral("TK_OK")));
    m_pButtonCancel->setText(AppLanguageTr::text(QStringLiteral("TK_Cancel")));
    m_pStartGrid->setLabelText(AppLanguageTr::text(QStringLiteral("TK_StartTime")));
    m_pEndGrid->setLabelText(AppLanguageTr::text(QStringLiteral("TK_EndTime")));
}

// Takes the same path as the OK button, so the saved range and the page reset cannot differ
// between the two.
void CalendarWidget::doConfirm()
{
    on_pushButtonOk_clicked();
}

void CalendarWidget::doCancel()
{
    close();
}

#include "moc_CalendarWidget.cpp"
