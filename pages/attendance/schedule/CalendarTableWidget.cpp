/*
 * Lays out a seven-column grid of day cells for one month and puts schedule lines on the days they
 * cover. m_records is the lasting list of lines, and each cell is given those that cover its date,
 * so a month change first redates the cells and then rebuilds their lines from the records. Adding
 * and removing lines update the records and the cells together. The filter mode is held by the
 * cells alone.
 */
#include "pages/attendance/schedule/CalendarTableWidget.h"

#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/schedule/ScheduleItemWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Indexed by column, with Monday in column 0; each of the seven header labels needs an entry.
const char *const kDayKeysCalendarTableWidget[] = {"TK_WeekOne",  "TK_WeekTwo",  "TK_WeekThree",
                                                   "TK_WeekFour", "TK_WeekFive", "TK_WeekSix",
                                                   "TK_WeekSeven"};

} // namespace

CalendarTableWidget::CalendarTableWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_objDate(QDate::currentDate())
{
    setObjectName(QStringLiteral("CalendarTableWidget"));
    resize(481, 392);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(1);
    layout->setContentsMargins(9, 0, 9, 9);
    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(6);
    gridLayout_2->setVerticalSpacing(0);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(3);
    layout->addLayout(gridLayout_2, 1);
    layout->addLayout(gridLayout, 15);
    initForm();
}

void CalendarTableWidget::initForm()
{
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    for (int c = 0; c < 7; ++c) {
        auto *label = new QLabel(this);
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        gridLayout_2->addWidget(label, 0, c, Qt::AlignRight);
        m_headers.append(label);
    }
    for (int i = 0; i < kCells; ++i) {
        auto *cell = new ScheduleItemWidget(this);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        gridLayout->addWidget(cell, i / 7, i % 7);
        m_cells.append(cell);
    }
    retranslateTexts();
    updateCalendarDates();
}

void CalendarTableWidget::retranslateTexts()
{
    for (int c = 0; c < m_headers.size(); ++c)
        m_headers.at(c)->setText(attendanceTr(kDayKeysCalendarTableWidget[c]));
}

// dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the step back is 0 to 6 days. 1 May 2024
// is a Wednesday (3): 1 - 3 = -2 gives Monday 29 April.
QDate CalendarTableWidget::firstCellDate(const QDate &anyDayOfMonth)
{
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    return first.addDays(1 - first.dayOfWeek());
}

// The date changes at once but the cells only 10 ms later, so referenceDate() can be ahead of them
// for a moment. The delayed update reads m_objDate when it runs, so after several quick calls the
// last date wins.
void CalendarTableWidget::setCalendarDate(const QDate &date)
{
    m_objDate = date;
    QPointer<CalendarTableWidget> self(this);
    QTimer::singleShot(10, this, [self] {
        if (self)
            self->slot_updateCalendarTable();
    });
}

void CalendarTableWidget::slot_updateCalendarTable()
{
    updateCalendarDates();
    updateScheduleLines();
}

bool CalendarTableWidget::updateCalendarDates()
{
    if (!m_objDate.isValid() || m_cells.isEmpty())
        return false;
    const QDate first(m_objDate.year(), m_objDate.month(), 1);
    const int w = first.dayOfWeek();
    for (int i = 0; i < m_cells.size(); ++i) {
        m_cells.at(i)->setMonthDate(first);
        // The 1st lands in cell w - 1. Even with six leading days, a month of 31 days ends in the
        // 37th of the 42 cells, so it fits.
        m_cells.at(i)->setDate(first.addDays(i + 1 - w));
    }
    return true;
}

void CalendarTableWidget::updateScheduleLines()
{
    for (ScheduleItemWidget *cell : qAsConst(m_cells)) {
        const QDate date = cell->getDate();
        cell->clearScheduleLines();
        for (const ScheduleLineInfo &r : qAsConst(m_records))
            if (r.covers(date))
                cell->addScheduleLine(r);
        // The mode stays the same; it is set again because the cell's lines have just been
        // replaced.
        cell->setScheduleFilter(cell->getScheduleFilter());
    }
}

// A line that matches a kept one takes over its record, so a later rebuild does not show both.
void CalendarTableWidget::addScheduleLine(const ScheduleLineInfo &line)
{
    bool replaced = false;
    for (ScheduleLineInfo &kept : m_records) {
        if (kept.matches(line)) {
            kept = line;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_records.append(line);
    for (ScheduleItemWidget *cell : qAsConst(m_cells))
        if (line.covers(cell->getDate()))
            cell->addScheduleLine(line);
}

void CalendarTableWidget::removeScheduleLine(const ScheduleLineInfo &line)
{
    for (int i = 0; i < m_records.size(); ++i) {
        if (!m_records.at(i).matches(line))
            continue;
        m_records.removeAt(i);
        // All cells are asked, not just those the given line covers, so the removal does not
        // depend on its dates.
        for (ScheduleItemWidget *cell : qAsConst(m_cells))
            cell->removeScheduleLine(line);
        return;
    }
}

void CalendarTableWidget::clearScheduleLines()
{
    // If the records stayed, the next month change would bring the lines back.
    m_records.clear();
    for (ScheduleItemWidget *cell : qAsConst(m_cells))
        cell->clearScheduleLines();
}

void CalendarTableWidget::setScheduleFilter(int mode)
{
    for (ScheduleItemWidget *cell : qAsConst(m_cells))
        cell->setScheduleFilter(mode);
}
