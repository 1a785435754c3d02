#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <QList>

class QLabel;
class QPushButton;
class TimeGrid;

// The weekly record schedule of a recorder channel: 7 day rows (Sunday on top) of 48
// half-hour cells, an hour header, the day names and a button per day that empties the day
// when any of its cells is selected and fills it otherwise; the top button does the same for
// the whole week. The page paints a schedule with setScheduleTime and reads the cells back as
// one span per run of selected cells within a day with getScheduleTime.
class NVRScheduleTime : public BaseWidget
{
    Q_OBJECT
public:
    explicit NVRScheduleTime(QWidget *parent = nullptr);
    ~NVRScheduleTime() override;

    void initForm() override;
    void retranslateTexts() override;

    // Keeps the schedule and paints it; a second call first clears what the first painted.
    void setScheduleTime(const ScheduleTimeParam &schedule);
    // The selected cells as spans (runs split at gaps and at the start of every day); the
    // result is also kept as the stored schedule.
    void getScheduleTime(ScheduleTimeParam &schedule);

    TimeGrid *timeGrid() const { return m_pTimeGrid; }
    QPushButton *clearAllButton() const { return m_pClearAllButton; }
    // The button of a day (0 Sunday .. 6 Saturday).
    QPushButton *dayButton(int day) const;
    QLabel *dayLabel(int row) const { return m_listWeekLabels.value(row); }
    const ScheduleTimeParam &storedSchedule() const { return m_objSchedule; }

public slots:
    void pSunButtonClicked();
    void PMonButtonClicked();
    void PTueButtonClicked();
    void pWedButtonClicked();
    void pThursButtonClicked();
    void pFriButtonClicked();
    void pSatButtonClicked();
    void pClearAllButtonClicked();
    // Paints the stored schedule again.
    void clearSlot(bool checked = false);

private:
    void buildForm();
    void toggleDay(int day);

    QWidget *m_pWeekWidget = nullptr;
    QWidget *m_pIconWidget = nullptr;
    QWidget *m_pTimeWidget = nullptr;
    QWidget *m_pGridWidget = nullptr;
    TimeGrid *m_pTimeGrid = nullptr;
    QPushButton *m_pClearAllButton = nullptr;
    QPushButton *m_pSunButton = nullptr;
    QPushButton *m_pMonButton = nullptr;
    QPushButton *m_pTueButton = nullptr;
    QPushButton *m_pWedButton = nullptr;
    QPushButton *m_pThursButton = nullptr;
    QPushButton *m_pFriButton = nullptr;
    QPushButton *m_pSatButton = nullptr;
    bool m_bScheduleSet = false;
    ScheduleTimeParam m_objSchedule;
    QList<QLabel *> m_listWeekLabels;
};
