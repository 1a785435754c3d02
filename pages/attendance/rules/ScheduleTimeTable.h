#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/attendance/rules/ScheduleTimeRule.h"

#include <QPair>
#include <QVector>

class QFrame;
class QLabel;

// The time rules of a shift's cycle days: one bar per day covering its 24 hours, each rule a
// coloured segment from its clock-in to its clock-out with both times written inside. A rule
// running past midnight continues at the start of the next day's bar (of the first day's
// after the last). A left click selects a rule; hovering shows its times.
class ScheduleTimeTable : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 10;
    /// Results of a hit test.
    enum Hit { NoRules = 1, Missed = 2, OnRule = 3 };

    explicit ScheduleTimeTable(QWidget *parent = nullptr);
    ~ScheduleTimeTable() override;

    /// Shows `count` rows (at most 10) named by weekday for unit 1, by number otherwise.
    void setCycle(int unit, int count);
    int rowCount() const { return m_nRowCount; }
    void setRules(const ScheduleTimeRuleVec &rules);
    ScheduleTimeRuleVec rules() const { return m_rules; }
    /// Empties every list (the lists stay) and clears the selection.
    void clearRules();
    /// Removes the first rule of r's day and time rule; a list left empty goes.
    void removeRule(const DayScheduleTimeRule &r);
    DayScheduleTimeRule selectedRule() const { return m_selected; }
    bool hasSelection() const { return m_bSelected; }

    /// The rules drawn on a row (from 0): its day's list, headed by the part after midnight of
    /// the previous day's first rule that runs past midnight.
    DayScheduleTimeRuleList rowRules(int row) const;
    /// What an x position (in the row's pixels) of a row hits, and the rule hit.
    int hitTest(int row, int x, DayScheduleTimeRule *hit = nullptr) const;
    QFrame *rowFrame(int row) const;
    QString rowName(int row) const;
    /// "hh:mm" of a minute of the day; 1440 is "24:00".
    static QString minuteText(int minutes);
    /// Where a minute of the day lies on a row (or the hour scale) of that width.
    static int hourX(int minutes, int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;

private:
    int rowOf(QObject *frame) const;
    void paintRow(int row);
    void paintHours();
    bool pressRow(int row, const QPoint &globalPos);
    void showRuleTip(int row, const QPoint &globalPos);
    void repaintRows();
    /// The first list with rules whose first rule lies on the day.
    const DayScheduleTimeRuleList *listOfDay(int day) const;

    QWidget *m_pHourWidget = nullptr;
    QWidget *m_pDayWidget = nullptr;
    QWidget *m_pTimeLineWidget = nullptr;
    QVector<QPair<QLabel *, QFrame *>> m_rows;
    int m_nUnit = 1;
    int m_nRowCount = 7;
    ScheduleTimeRuleVec m_rules;
    DayScheduleTimeRule m_selected;
    bool m_bSelected = false;
};
