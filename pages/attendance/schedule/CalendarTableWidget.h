#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/attendance/schedule/ScheduleLineInfo.h"

#include <QList>

class QGridLayout;
class QLabel;
class ScheduleItemWidget;

// The month view of the person schedule dialog: six weeks of days from a Monday, each showing
// a line per schedule that applies on it (the group's shift and the person's temporary
// schedules), filtered by kind.
class CalendarTableWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kCells = 42;

    explicit CalendarTableWidget(QWidget *parent = nullptr);

    /// Shows the month of the date (after 10 ms).
    void setCalendarDate(const QDate &date);
    bool updateCalendarDates();
    void updateScheduleLines();
    void addScheduleLine(const ScheduleLineInfo &line);
    void removeScheduleLine(const ScheduleLineInfo &line);
    void clearScheduleLines();
    void setScheduleFilter(int mode);

    QList<ScheduleItemWidget *> cells() const { return m_cells; }
    QList<ScheduleLineInfo> records() const { return m_records; }
    QDate referenceDate() const { return m_objDate; }
    /// The date of the top-left cell of a month's grid: the Monday of the 1st's week.
    static QDate firstCellDate(const QDate &anyDayOfMonth);

public slots:
    void slot_updateCalendarTable();

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    QGridLayout *gridLayout_2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    QList<QLabel *> m_headers;
    QList<ScheduleItemWidget *> m_cells;
    QDate m_objDate;
    QList<ScheduleLineInfo> m_records;
};
