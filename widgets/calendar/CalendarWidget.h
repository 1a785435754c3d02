#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/calendar/TimeBaseWidget.h"

#include <QDateTime>
#include <QList>

class CellPushButton;
class MonthSelectWidget;
class QFrame;
class QPushButton;
class QStackedWidget;
class TimeSelectWidget;
class YearSelectWidget;

// Popup in which the user picks a time range on two month grids (start grid left,
// end grid right), each with its own time edit. Two clicked days give the begin and
// end dates (the earlier one is the begin); every change is reported at once with
// signalDataTimeChanged(begin, end). OK keeps the range and hides the popup; Cancel
// reports the range of the last setDateTime()/OK again and hides it; Escape hides it
// without a signal.
//
// Use: make one popup with the page as parent, connect signalDataTimeChanged, then
// on a click of the range field move it below the field and call setDateTime().
// Every opening shows exactly the values given to setDateTime() (the grids start
// afresh, so month changes made by the opening itself move nothing).
class CalendarWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit CalendarWidget(QWidget *parent = nullptr);

    void setDateTime(const QDateTime &begin, const QDateTime &end);
    QDateTime beginDateTime() const { return m_dtBegin; }
    QDateTime endDateTime() const { return m_dtEnd; }

    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

    // Replaces the fields of target that are 0 or more (year, month, day, hour, minute,
    // second); false, and target unchanged, when target or the result is invalid.
    static bool replaceDateTimeFields(QDateTime &target, int year, int month, int day, int hour,
                                      int minute, int second);

signals:
    void signalDataTimeChanged(QDateTime begin, QDateTime end);

public slots:
    void daySelect(CellPushButton *pBtn);
    void clearSelect();
    void monthClicked();
    void yearClicked();
    void monthSelectFinished(int data);
    void yearSelectFinished(int data);

private slots:
    void on_pushButtonTimeSelect_clicked();
    void hourChanged(QString text);
    void minuteChanged(QString text);
    void secondChanged(QString text);
    void on_pushButtonOk_clicked();
    void yearOrMonthChanged(int year, int month, DateChangeFlg flg);
    void on_pushButtonCancel_clicked();
    void mouseEnterButton(CellPushButton *pBtn);
    void mouseLeaveButton(CellPushButton *pBtn);
    void TimeEditChanged(QTime time);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void openSelection();
    void resetSelection();
    void computeRange(CellPushButton *first, int firstSide, CellPushButton *second, int secondSide,
                      QList<CellPushButton *> &listA, QList<CellPushButton *> &listB);
    void appendCells(TimeBaseWidget *grid, QDate from, const QDate &to, int direction,
                     QList<CellPushButton *> &list) const;
    TimeBaseWidget *gridOf(int side) const { return side == 0 ? m_pStartGrid : m_pEndGrid; }
    QStackedWidget *stackOf(int side) const { return side == 0 ? m_pStackStart : m_pStackEnd; }
    int gridSenderSide(bool &isGrid) const;
    void emitChanged();
    static void paintCell(CellPushButton *cell, int kind);
    static QDate dateOf(int year, int month, int day);

    QStackedWidget *m_pStackStart = nullptr;
    QStackedWidget *m_pStackEnd = nullptr;
    TimeBaseWidget *m_pStartGrid = nullptr;
    TimeBaseWidget *m_pEndGrid = nullptr;
    YearSelectWidget *m_pStartYearSelect = nullptr;
    YearSelectWidget *m_pEndYearSelect = nullptr;
    MonthSelectWidget *m_pStartMonthSelect = nullptr;
    MonthSelectWidget *m_pEndMonthSelect = nullptr;
    TimeSelectWidget *m_pStartTimeSelect = nullptr;
    TimeSelectWidget *m_pEndTimeSelect = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pButtonTimeSelect = nullptr;
    QPushButton *m_pButtonOk = nullptr;
    QPushButton *m_pButtonCancel = nullptr;

    CellPushButton *m_pFirstCell = nullptr;
    int m_nFirstSide = 0;
    CellPushButton *m_pSecondCell = nullptr;
    int m_nSecondSide = 1;
    QList<CellPushButton *> m_listRangeA;
    QList<CellPushButton *> m_listRangeB;
    QDateTime m_dtBegin;
    QDateTime m_dtEnd;
    CellPushButton *m_pHoverCell = nullptr;
    QDateTime m_dtSavedBegin;
    QDateTime m_dtSavedEnd;
};
