#pragma once

#include "app/ui/BaseWidget.h"

#include <QDate>
#include <QMap>
#include <QTime>

class CellPushButton;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimeEdit;

// Kind of a change of the shown month: 0 the year changed, 1 the month number
// changed, 2 both.
enum DateChangeFlg { DateChangeYear = 0, DateChangeMonth = 1, DateChangeYearMonth = 2 };

// One month as a table of day buttons, Monday first: a weekday header and six rows
// of 42 days starting with the Monday on or before the first of the month (days of
// neighbouring months greyed). A navigation row above (year and month back and
// forward, year and month buttons) and a label with a time edit below.
//
// The grid knows nothing of ranges; its owner paints the cells it reports
// (style kinds StyleSelect / StyleArea) and listens to:
//   daySelect(cell)           a day of the shown month was clicked
//   clearSelect()             a greyed day was clicked, right before paging to it
//   yearOrMonthChanged(...)   the shown month is about to change (not reported for the
//                             first change after construction or reset())
//   mouseEnterButton(cell)    pointer entered a day of the shown month
//   mouseLeaveButton(cell)    pointer left any day
//   TimeEditChanged(time)     the time edit changed
//
// The shown year and month are read back from the texts of the year and month buttons.
class TimeBaseWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TimeBaseWidget(QWidget *parent = nullptr);

    void setDate(const QDate &date, bool click);
    void selectDate(const QDate &date);
    void reset();
    QDate getCurrentMonth() const { return m_dateShownMonth; }
    QDate getMonthLastDay() const;
    CellPushButton *getCellByDate(const QDate &date) const;
    QDate getCellDate(CellPushButton *cell) const;
    void setTime(const QTime &time);
    void setLabelText(const QString &text);

    // Monday on or before the first day of the month (invalid for an invalid month).
    static QDate getFirstShowDate(int year, int month);
    // The day cells in grid order (row 1..6, column 0..6); for the owner and tests.
    QList<CellPushButton *> dayCells() const { return m_listDayCells; }
    bool isCurrentMonthCell(CellPushButton *cell, QDate &date) const;

    void retranslateTexts() override;

signals:
    void daySelect(CellPushButton *pBtn);
    void clearSelect();
    void yearClicked();
    void monthClicked();
    void yearOrMonthChanged(int year, int month, DateChangeFlg flg);
    void mouseEnterButton(CellPushButton *pBtn);
    void mouseLeaveButton(CellPushButton *pBtn);
    void TimeEditChanged(QTime time);

public slots:
    void slot_CellClicked();
    void slot_mouseEnterCell();
    void slot_mouseLeaveCell();

private slots:
    void on_pushButtonLastYear_clicked();
    void on_pushButtonLastMonth_clicked();
    void on_pushButtonNextMonth_clicked();
    void on_pushButtonNextYear_clicked();
    void on_pushButtonYear_clicked();
    void on_pushButtonMonth_clicked();

private:
    void buildForm();
    // Weekday name of a header column, Monday first.
    static QString weekdayText(int column);
    void initTable();
    void initCells();
    void fillCells(const QDate &firstDate, int month);
    void setYearMonth(int year, int month);
    void showYearMonth(int year, int month);
    int shownYear() const;
    int shownMonth() const;

    QPushButton *m_pButtonLastYear = nullptr;
    QPushButton *m_pButtonLastMonth = nullptr;
    QPushButton *m_pButtonYear = nullptr;
    QPushButton *m_pButtonMonth = nullptr;
    QPushButton *m_pButtonNextMonth = nullptr;
    QPushButton *m_pButtonNextYear = nullptr;
    QTableWidget *m_pTable = nullptr;
    QFrame *m_pLineDev = nullptr;
    QLabel *m_pLabel = nullptr;
    QTimeEdit *m_pTimeEdit = nullptr;
    QList<CellPushButton *> m_listHeaderCells;
    QList<CellPushButton *> m_listDayCells;

    QMap<CellPushButton *, QDate> m_mapCellDates;
    QDate m_dateShownMonth;
    bool m_bFirstChange = true;
};
