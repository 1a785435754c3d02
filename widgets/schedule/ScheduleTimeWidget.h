#pragma once

#include "widgets/dialog/KtDialog.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <QVector>

class QLabel;
class QPushButton;
class TimeGrid;

// The weekly schedule dialog ("defence time"): day labels, a toggle button per day and one
// for the whole week, an hour ruler and the schedule grid. The owner gives the stored
// schedule with setScheduleTime() and shows the dialog; OK reads the grid into the stored
// schedule, emits signal_SaveTime with it and hides the dialog, whose owner deletes it later.
// Closing without OK leaves the stored schedule as it was: only OK confirms.
class ScheduleTimeWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit ScheduleTimeWidget(BaseWidget *parent = nullptr);

    void setScheduleTime(const ScheduleTimeParam &schedule);
    // The segments of the grid's selected cells (a schedule never crosses midnight); `schedule`
    // is left as it was without a grid.
    void getScheduleTime(ScheduleTimeParam &schedule) const;
    // The schedule as last given or confirmed with OK.
    ScheduleTimeParam storedScheduleTime() const { return m_objSchedule; }

    TimeGrid *timeGrid() const { return m_pTimeGrid; }
    QPushButton *confirmButton() const { return m_pConfirmButton; }
    QPushButton *clearButton() const { return m_pClearButton; }
    QPushButton *closeButton() const { return m_pCloseButton; }
    QPushButton *allDaysButton() const { return m_pAllDaysButton; }
    // Sunday (0) to Saturday (6).
    QPushButton *dayButton(int day) const { return m_vecDayButtons.value(day); }
    QLabel *titleLabel() const { return m_pTitleText; }

    void initForm() override;
    void retranslateTexts() override;

signals:
    void signal_SaveTime(ScheduleTimeParam schedule);

private slots:
    void confirmSlot(bool checked = false);
    void clearSlot(bool checked = false);
    void pSunButtonClicked();
    void PMonButtonClicked();
    void PTueButtonClicked();
    void pWedButtonClicked();
    void pThursButtonClicked();
    void pFriButtonClicked();
    void pSatButtonClicked();
    void pClearAllButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    QWidget *buildWeekLabels();
    QWidget *buildDayButtons();
    QWidget *buildHourRuler();

    QLabel *m_pTitleText = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QPushButton *m_pConfirmButton = nullptr;
    QPushButton *m_pClearButton = nullptr;
    QPushButton *m_pAllDaysButton = nullptr;
    QVector<QPushButton *> m_vecDayButtons;
    TimeGrid *m_pTimeGrid = nullptr;
    ScheduleTimeParam m_objSchedule;
    bool m_bScheduleSet = false;
};
