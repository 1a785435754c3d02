#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/attendance/rules/ScheduleTimeRule.h"
#include "pages/attendance/rules/UnsavedEdits.h"
#include "platform/parlex/generated/ParlexAttendance.h"

#include <functional>
#include <QList>

class AddScheduleTimeWidget;
class KtMessageDialog;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class ScheduleTimeTable;
class ShiftColorItemWidget;
class ShitfColorListWidget;
class SubmitWait;

// The shift tab of the shift settings dialog: the platform's shifts in a list, the shift
// shown in an editor (name, cycle of a week or 1 to 10 days, the time rules of each cycle day
// in a time table) with a colour legend of the time rules. saveShift (the dialog's OK and
// Apply) adds or modifies the shift shown; deleting asks first.
//
// The editor always shows the list's current item, however it became current, and a save
// writes into the record of the item shown. Saving the default shift under its translated
// name keeps its stored key.
//
// The edits of the shift shown stay until they are saved or discarded: moving to another
// shift with edits not saved asks first (Save / Discard / Cancel), and a change of the time
// rules refreshes the legend and the rules placed in the table without touching the edits.
class ClassesSettTabWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kRecordRole = Qt::UserRole + 1;
    /// The item's shift as the platform last stored it (none for a shift never stored).
    static constexpr int kStoredRole = Qt::UserRole + 2;
    /// Asks whether picked rules may replace the rules they overlap: 1 yes, 0 no. By default
    /// the tab's question dialog in a local event loop.
    using OverlapQuestion = std::function<int()>;

    explicit ClassesSettTabWidget(QWidget *parent = nullptr);
    ~ClassesSettTabWidget() override;

    bool saveShift();
    void reloadShiftList();
    void setOverlapQuestion(OverlapQuestion question) { m_overlapQuestion = std::move(question); }
    /// Whether the shift shown has edits not saved: a shift never stored, or an editor that
    /// differs from the shift as it was shown or last saved.
    bool hasUnsavedEdits() const;
    /// Drops the edits of the shift shown: a shift never stored goes, another shows as stored.
    void discardEdits();
    /// What is asked before edits not saved are left (tests set its question).
    UnsavedEdits &unsavedEdits() { return m_unsaved; }
    /// True when the edits may be left: none, or saved or discarded as the operator says.
    bool settleEdits()
    {
        return m_unsaved.settle(
                hasUnsavedEdits(), [this] { return saveShift(); }, [this] { discardEdits(); });
    }

    QListWidget *list() const { return listWidget; }
    /// A save or a delete on its way: the tab waits (its dialog adds its own buttons).
    SubmitWait *submitWait() const { return m_pSubmit; }
    ScheduleTimeTable *timeTable() const { return scheduleTimeWidget; }
    AddScheduleTimeWidget *picker() const { return m_pPicker; }
    ShitfColorListWidget *colorList() const { return m_pColorList; }
    /// The inline legend items (the first three time rules).
    const QList<ShiftColorItemWidget *> &legendItems() const { return m_legend; }
    bool colorDropShown() const;

signals:
    void updateShift();
    /// A shift was stored on the platform (whichever way its save was asked for).
    void shiftSaved();

public slots:
    void slot_updateUIParam();
    void slot_clickShiftItem(QListWidgetItem *item);
    void slot_activeCircle(int index);
    void slot_activeCircleTime(int index);
    void slot_addScheduleTime(ScheduleTimeRuleVec picked);
    void slot_confirmToDeleteShifts();
    void on_addPushButton_clicked();
    void on_deletePushButton_clicked();
    void on_addTimePushButton_clicked();
    void on_deleteTimePushButton_clicked();
    void on_clearTimePushButton_clicked();
    void on_colorListDropPushButton_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override;

private:
    void buildForm();
    void fillLengths(bool days);
    int askOverlap();
    static QString itemText(const ST_MSGAttendanceShift &shift);
    /// The list's current item changed (click, keyboard, program): the edits of the shift
    /// shown are settled before the other one shows.
    void followCurrentItem(QListWidgetItem *current);
    /// The record of the shift shown with the editor's name, cycle and rules.
    ST_MSGAttendanceShift editedShift() const;
    /// The editor's rules read again with the time rules now cached (times and colours).
    void refreshPlacedRules();

    QPushButton *addPushButton = nullptr;
    QPushButton *deletePushButton = nullptr;
    QListWidget *listWidget = nullptr;
    QLabel *shiftsLabel = nullptr;
    QLineEdit *shiftsLineEdit = nullptr;
    QLabel *circleLabel = nullptr;
    QComboBox *timesComboBox = nullptr;
    QComboBox *circleComboBox = nullptr;
    QHBoxLayout *horizontalLayoutColorList = nullptr;
    QPushButton *colorListDropPushButton = nullptr;
    QPushButton *addTimePushButton = nullptr;
    QPushButton *deleteTimePushButton = nullptr;
    QPushButton *clearTimePushButton = nullptr;
    ScheduleTimeTable *scheduleTimeWidget = nullptr;
    QList<QFrame *> m_lines;

    KtMessageDialog *m_pMessageDialog = nullptr;
    AddScheduleTimeWidget *m_pPicker = nullptr;
    QList<ShiftColorItemWidget *> m_legend;
    ShitfColorListWidget *m_pColorList = nullptr;
    /// The item whose shift the editor shows (the list's current item).
    QListWidgetItem *m_pShownItem = nullptr;
    OverlapQuestion m_overlapQuestion;
    UnsavedEdits m_unsaved {this, "TK_ShiftsSet"};
    /// The shift shown as the editor rendered it when it was shown or saved.
    ST_MSGAttendanceShift m_shownBaseline;
    SubmitWait *m_pSubmit = nullptr;
};
