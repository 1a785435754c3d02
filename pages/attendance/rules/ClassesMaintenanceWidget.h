#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/attendance/rules/TimeRuleCheck.h"
#include "pages/attendance/rules/UnsavedEdits.h"
#include "platform/parlex/generated/ParlexAttendance.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimeEdit;
class SubmitWait;

// The time-rule tab of the shift settings dialog: every time rule in a list, the rule shown
// in an editor beside it. Add and Delete act at once; the editor's content is stored by
// saveTimeRule (the dialog's OK and Apply).
//
// The editor always shows the list's current item, however it became current (click,
// keyboard, delete), and a save writes into the record of the item shown, so no modify lands
// on another rule. Saving the default rule under its translated name keeps its stored key.
// Moving to another rule while the one shown has edits not saved asks first (Save / Discard /
// Cancel).
class ClassesMaintenanceWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kRecordRole = Qt::UserRole + 1;
    /// The item's rule as the platform last stored it (none for a rule never stored).
    static constexpr int kStoredRole = Qt::UserRole + 2;

    explicit ClassesMaintenanceWidget(QWidget *parent = nullptr);
    ~ClassesMaintenanceWidget() override;

    bool saveTimeRule();
    void loadTimeRules();
    bool checkTimeRule(QString &error);
    /// The editor's values as the checks read them.
    TimeRuleCheck::Form editorForm() const;
    /// A rule with the values a new rule starts from, named with the given number.
    static ParlexAttendanceTime newRule(int number);

    QListWidget *list() const { return listWidget; }
    /// A save or a delete on its way: the tab waits (its dialog adds its own buttons).
    SubmitWait *submitWait() const { return m_pSubmit; }
    /// Whether the rule shown has edits not saved: a rule never stored, or an editor that
    /// differs from the rule as it was shown or last saved.
    bool hasUnsavedEdits() const;
    /// Drops the edits of the rule shown: a rule never stored goes, another shows as stored.
    void discardEdits();
    /// What is asked before edits not saved are left (tests set its question).
    UnsavedEdits &unsavedEdits() { return m_unsaved; }
    /// True when the edits may be left: none, or saved or discarded as the operator says.
    bool settleEdits()
    {
        return m_unsaved.settle(
                hasUnsavedEdits(), [this] { return saveTimeRule(); }, [this] { discardEdits(); });
    }

signals:
    void updateScheduleTime();
    /// A time rule was stored on the platform or deleted there.
    void timeRuleSaved();

public slots:
    void slot_clickListItem(QListWidgetItem *item);
    void on_addPushButton_clicked();
    void on_deletePushButton_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override;

private:
    void buildForm();
    void initValidators();
    SubmitWait *m_pSubmit = nullptr;
    void showRule(const ParlexAttendanceTime &rule);
    /// The shown record with the editor's values.
    ParlexAttendanceTime editedRule(const ParlexAttendanceTime &base) const;
    static QString itemText(const ParlexAttendanceTime &rule);
    /// The list's current item changed: the edits of the rule shown are settled first.
    void followCurrentItem(QListWidgetItem *current);

    QPushButton *addPushButton = nullptr;
    QPushButton *deletePushButton = nullptr;
    QListWidget *listWidget = nullptr;
    QFrame *line = nullptr;
    QFrame *line_2 = nullptr;
    QFrame *line_3 = nullptr;
    QFrame *line_4 = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *nameLineEdit = nullptr;
    QLabel *showColorLabel = nullptr;
    QComboBox *showColorComboBox = nullptr;
    QLabel *attendanceRuleLabel = nullptr;
    QLabel *workTimeLabel = nullptr;
    QLabel *checkInLabel = nullptr;
    QTimeEdit *checkInLineEdit = nullptr;
    QLabel *checkOutLabel = nullptr;
    QTimeEdit *checkOutLineEdit = nullptr;
    QCheckBox *checkInCheckBox = nullptr;
    QLabel *checkInTipsLabel = nullptr;
    QLineEdit *beforeWorkTimeLineEdit = nullptr;
    QLabel *checkInTipsLabel_2 = nullptr;
    QLineEdit *affterWorkTimeLineEdit = nullptr;
    QLabel *checkInTipsLabel_1 = nullptr;
    QLabel *checkInTipsLabel_3 = nullptr;
    QLineEdit *lateMinuteLineEdit = nullptr;
    QLabel *checkInTipsLabel_4 = nullptr;
    QLabel *checkInTipsLabel_5 = nullptr;
    QComboBox *workStateComboBox = nullptr;
    QLineEdit *lateTimeLineEdit = nullptr;
    QLabel *checkInTipsLabel_6 = nullptr;
    QCheckBox *checkOutCheckBox = nullptr;
    QLabel *checkOutTipsLabel = nullptr;
    QLineEdit *beforeWorkOffLineEdit = nullptr;
    QLabel *checkOutTipsLabel_2 = nullptr;
    QLineEdit *affterWorkOffLineEdit = nullptr;
    QLabel *checkOutTipsLabel_1 = nullptr;
    QLabel *checkOutTipsLabel_3 = nullptr;
    QLineEdit *earlyMinuteLineEdit = nullptr;
    QLabel *checkOutTipsLabel_4 = nullptr;
    QLabel *checkOutTipsLabel_5 = nullptr;
    QComboBox *workStateComboBox_2 = nullptr;
    QLineEdit *earlyTimeLineEdit = nullptr;
    QLabel *checkOutTipsLabel_6 = nullptr;

    /// The item whose record the editor shows (the list's current item).
    QListWidgetItem *m_pShownItem = nullptr;
    /// The rule shown as the editor rendered it when it was shown or saved.
    ParlexAttendanceTime m_shownBaseline;
    UnsavedEdits m_unsaved {this, "TK_ShiftsMaintenance"};
};
