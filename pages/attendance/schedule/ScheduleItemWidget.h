#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/attendance/schedule/ScheduleLineInfo.h"
#include "platform/parlex/generated/ParlexAttendance.h"

#include <vector>
#include <QMap>

class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TimeLineCellWidget;

// One day of the schedule calendar: its day number and one line per schedule that applies on
// that day, filtered by kind.
class ScheduleItemWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ScheduleItemWidget(QWidget *parent = nullptr);

    void setMonthDate(const QDate &firstOfMonth) { m_objMonthDate = firstOfMonth; }
    void setDate(const QDate &date);
    QDate getDate() const { return m_objDate; }
    int getScheduleFilter() const { return m_nFilter; }
    void setScheduleFilter(int mode);
    void addScheduleLine(const ScheduleLineInfo &line);
    void removeScheduleLine(const ScheduleLineInfo &line);
    void clearScheduleLines();

    /// The lines of the cell, in layout order, and which of them the filter shows.
    QList<TimeLineCellWidget *> lines() const;
    ScheduleLineInfo lineInfo(TimeLineCellWidget *line) const { return m_lines.value(line); }
    QString dayColor() const { return m_strDayColor; }
    QString dayText() const;

    /// Whether a record has a line on a date: not on a holiday unless it applies on holidays;
    /// a shift line only on its weekday, or on its position of a day cycle counted from the
    /// schedule's start (a remainder 0 being the cycle's last day).
    static bool drawsOn(const ScheduleLineInfo &line, const QDate &date,
                        const std::vector<ParlexAttendanceHoliday> &holidays);

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    void applyFilter();

    QFrame *line = nullptr;
    QLabel *dayLabel = nullptr;
    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *m_pLinesLayout = nullptr;
    QDate m_objMonthDate;
    QDate m_objDate;
    QMap<TimeLineCellWidget *, ScheduleLineInfo> m_lines;
    QList<TimeLineCellWidget *> m_order;
    int m_nFilter = 1;
    QString m_strDayColor;
};
