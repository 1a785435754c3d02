#pragma once

#include "app/ui/BaseWidget.h"

#include <QDate>
#include <QVector>

class KtCalendarCtrl;
class QFrame;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;

// The record calendar of the playback page: the month calendar on which the page marks the
// days with recordings, a time editor with a locate button, a button that hides the calendar
// block and a button that switches the page between timeline and grid playback. It follows
// the play time: when the time leaves the selected day the calendar moves to the new day.
class FormRecordSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormRecordSearchWidget(QWidget *parent = nullptr);

    // A date in the month the calendar shows (today without a calendar).
    QDate shownDate() const;
    // The day the operator selected (today without a calendar).
    QDate selectedDay() const;
    void setRecordDays(const QVector<QDate> &days);
    void clearRecordDays();
    // The shown month or year changed since days were last marked.
    bool isMonthChanged() const;

    QVector<QDate> recordDays() const { return m_vecRecordDays; }
    bool isGridMode() const { return m_bGridMode; }
    /// Keeps the grid button's state when the page leaves the grid by another way.
    void setGridMode(bool grid)
    {
        m_bGridMode = grid;
        retranslateTexts();
    }
    bool isCalendarShown() const { return m_bCalendarShown; }
    KtCalendarCtrl *calendar() const { return m_pCalendar; }
    QTimeEdit *timeEdit() const { return m_pTimeEdit; }
    QPushButton *gridButton() const { return m_pButtonGrid; }

    void initForm() override;
    void retranslateTexts() override;

signals:
    void yearChanged(QDate date);
    void monthChanged(QDate date);
    void dateChanged(QDate date);
    void selectDayChanged(QDate date);
    void locateTime(ulong time);
    void gridHandle();

public slots:
    void slot_locate();
    void slot_calendarShow();
    void slot_gridHandle();
    void slot_handleTime(ulong p_nTime);
    void slot_setConvertDateFlag();

private:
    void buildForm();
    static QFrame *makeLine(QWidget *parent, const QString &name, bool horizontal);

    QVector<QDate> m_vecRecordDays;
    bool m_bDayStartValid = false;
    bool m_bCalendarShown = true;
    bool m_bGridMode = false;
    quint32 m_nDayStart = 0;
    int m_nDayMonth = 0;

    QVBoxLayout *m_pLayout = nullptr;
    QWidget *m_pBlock = nullptr;
    KtCalendarCtrl *m_pCalendar = nullptr;
    QTimeEdit *m_pTimeEdit = nullptr;
    QPushButton *m_pButtonLocate = nullptr;
    QPushButton *m_pButtonCalendarShow = nullptr;
    QPushButton *m_pButtonGrid = nullptr;
    QVector<QFrame *> m_vecLines;
};
