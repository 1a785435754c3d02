#pragma once

#include "pages/attendance/schedule/TempScheduleCheck.h"
#include "platform/parlex/generated/ParlexAttendance.h"
#include "widgets/dialog/KtDialog.h"

#include <functional>
#include <QList>

class CalendarTableWidget;
class CopyTempScheduleToAttendanceGroupWidget;
class KtMessageDialog;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class SchedulingInfoItem;
class ShiftColorItemWidget;
class ShitfColorListWidget;
struct ScheduleLineInfo;

// One member's schedules: the group's days schedule (its shift over a range of dates) and the
// member's temporary schedules, in two lists that select as one, a form for the selected
// schedule, a colour legend of the time rules and a month calendar of both. Temporary
// schedules are added, checked against the group's shift and the member's other temporary
// schedules, saved, deleted and copied to the member's group.
//
class SubmitWait;

// A row not saved yet (id -99999) is removed locally when deleted: there is nothing to delete
// on the platform.
class PersonScheduleWidget : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int kRecordRole = Qt::UserRole + 1;
    /// Asks a question: 1 yes, 0 no. By default the view's message dialog in a local loop.
    using Confirmation = std::function<int(const QString &title, const QString &text)>;

    explicit PersonScheduleWidget(QWidget *parent = nullptr);
    ~PersonScheduleWidget() override;

    void setPersonInfo(const ST_MSGAttendanceArchiveDetail &member);
    void setConfirmation(Confirmation confirmation) { m_confirmation = std::move(confirmation); }

    bool readTempScheduleForm(ParlexAttendanceArchiveTempSchedule &out);
    bool checkTempScheduleConflict(const ParlexAttendanceArchiveTempSchedule &schedule);
    static bool intersectPeriods(const QDateTime &s1, const QDateTime &e1, const QDateTime &s2,
                                 const QDateTime &e2, QDateTime &lo, QDateTime &hi);
    static bool hasTimeConflict(int start, int end, const std::vector<int> &ids);

    void loadGroupSchedule();
    void loadTempSchedules();
    void addTempScheduleToCalendar(const ParlexAttendanceArchiveTempSchedule &schedule);
    void removeTempScheduleFromCalendar(const ParlexAttendanceArchiveTempSchedule &schedule);

    QListWidget *normalList() const { return listWidgetNormal; }
    QListWidget *tempList() const { return listWidgetTemp; }
    CalendarTableWidget *calendar() const { return calendarTable; }
    QComboBox *shiftBox() const { return shiftComboBox; }
    QComboBox *yearBox() const { return yearComboBox; }
    QDateEdit *startEdit() const { return startDateEdit; }
    QDateEdit *endEdit() const { return endDateEdit; }
    const QList<ShiftColorItemWidget *> &legendItems() const { return m_listColorItems; }
    ShitfColorListWidget *colorList() const { return m_pColorListWidget; }
    bool colorDropShown() const;
    bool editorEnabled() const;
    CopyTempScheduleToAttendanceGroupWidget *copyDialog() const { return m_pCopyDialog; }
    static SchedulingInfoItem *rowOf(QListWidget *list, QListWidgetItem *item);

signals:
    void updatePersonSchedule();

public slots:
    void on_addTempSchedulePushButton_clicked();
    void on_copyPushButton_clicked();
    void on_applyPushButton_clicked();
    void slot_deleteItem(QListWidgetItem *item);
    void on_pushButtonClose_clicked();
    void slot_currentTempScheduleItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void slot_clickedNormalScheduleItem(QListWidgetItem *item);
    void slot_clickedTempScheduleItem(QListWidgetItem *item);
    void slot_changeCalendarDate(int index);
    void on_scheduleComboBox_activated(int index);
    void on_colorListDropPushButton_clicked();
    void slot_updateUIParam();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void doCancel() override;

private:
    void buildForm();
    void initConnections();
    int ask(const QString &title, const QString &text);
    QListWidgetItem *appendTempRow(const ParlexAttendanceArchiveTempSchedule &schedule,
                                   const QString &name);
    void clearLegend();
    static ScheduleLineInfo tempLine(const ParlexAttendanceArchiveTempSchedule &schedule,
                                     const ParlexAttendanceTime &rule);

    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QPushButton *addTempSchedulePushButton = nullptr;
    QLabel *daysScheduleText = nullptr;
    QListWidget *listWidgetNormal = nullptr;
    QLabel *tempScheduleText = nullptr;
    QListWidget *listWidgetTemp = nullptr;
    QLabel *personNameText = nullptr;
    QLabel *personNameLabel = nullptr;
    QLabel *attendanceLibText = nullptr;
    QLabel *attendanceLibLabel = nullptr;
    QLabel *shiftText = nullptr;
    QComboBox *shiftComboBox = nullptr;
    QLabel *effectText = nullptr;
    QDateEdit *startDateEdit = nullptr;
    QDateEdit *endDateEdit = nullptr;
    QCheckBox *freeCheckInBox = nullptr;
    QCheckBox *freeCheckOutBox = nullptr;
    QCheckBox *holidayVaildCheckBox = nullptr;
    QPushButton *copyPushButton = nullptr;
    QPushButton *applyPushButton = nullptr;
    QHBoxLayout *horizontalLayoutColorList = nullptr;
    QPushButton *colorListDropPushButton = nullptr;
    QComboBox *scheduleComboBox = nullptr;
    QComboBox *yearComboBox = nullptr;
    QComboBox *mouthComboBox = nullptr;
    CalendarTableWidget *calendarTable = nullptr;
    QList<QFrame *> m_lines;

    KtMessageDialog *m_pMessageDialog = nullptr;
    int m_nAttendanceGroupId = -99999;
    int m_nArchiveId = -99999;
    int m_nShiftId = -99999;
    QString m_strShiftLabelKey = QStringLiteral("TK_Shifts");
    ShitfColorListWidget *m_pColorListWidget = nullptr;
    QList<ShiftColorItemWidget *> m_listColorItems;
    CopyTempScheduleToAttendanceGroupWidget *m_pCopyDialog = nullptr;
    Confirmation m_confirmation;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
