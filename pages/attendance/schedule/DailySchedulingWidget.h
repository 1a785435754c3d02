#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "widgets/dialog/KtDialog.h"

#include <functional>

class CopyToAttendanceGroupWidget;
class KtMessageDialog;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

// An attendance group's schedule: which shift it works from which date to which, whether
// clocking in or out is free and whether it applies on holidays. Loads the group's schedule,
// saves it as an add or a modify after a confirmation.
//
class SubmitWait;

// Each group starts without a schedule id; while its schedule could not be read, saving is
// refused (it could otherwise overwrite a schedule of another group, or add a second one).
class DailySchedulingWidget : public KtDialog
{
    Q_OBJECT
public:
    /// Asks a question: 1 yes, 0 no. By default the dialog's message dialog in a local loop.
    using Confirmation = std::function<int(const QString &title, const QString &text)>;

    explicit DailySchedulingWidget(QWidget *parent = nullptr);

    void setAttendanceGroup(int groupId);
    void setConfirmation(Confirmation confirmation) { m_confirmation = std::move(confirmation); }
    /// The schedule the form describes.
    ParlexAttendanceGroupSchedule formSchedule() const;
    int scheduleId() const { return m_nScheduleId; }
    bool loaded() const { return m_bLoaded; }

    QComboBox *groupBox() const { return attendanceGroupComboBox; }
    QComboBox *shiftBox() const { return shiftsComboBox; }
    QDateEdit *startEdit() const { return startDateEdit; }
    QDateEdit *endEdit() const { return endDateEdit; }
    QCheckBox *freeCheckInBox() const { return freeCheckInCheckBox; }
    QCheckBox *holidayBox() const { return holidayVaildCheckBox; }
    CopyToAttendanceGroupWidget *copyDialog() const { return m_pCopyDialog; }

signals:
    void signalUpdateSchedule();

public slots:
    void on_surePushButton_clicked();
    void on_copyPushButton_clicked();
    void on_cancelPushButton_clicked();
    void on_pushButtonClose_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

private:
    void resetForm();
    int ask(const QString &title, const QString &text);

    QLabel *titleLabel = nullptr;
    QPushButton *tipsPushButton = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *attendanceGroupLabel = nullptr;
    QComboBox *attendanceGroupComboBox = nullptr;
    QLabel *shiftsLabel = nullptr;
    QComboBox *shiftsComboBox = nullptr;
    QLabel *startDateLabel = nullptr;
    QDateEdit *startDateEdit = nullptr;
    QLabel *endDateLabel = nullptr;
    QDateEdit *endDateEdit = nullptr;
    QCheckBox *freeCheckInCheckBox = nullptr;
    QCheckBox *freeCheckOutCheckBox = nullptr;
    QCheckBox *holidayVaildCheckBox = nullptr;
    QPushButton *copyPushButton = nullptr;
    QPushButton *surePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;

    int m_nGroupId = -99999;
    int m_nScheduleId = -99999;
    bool m_bLoaded = false;
    KtMessageDialog *m_pMessageDialog = nullptr;
    CopyToAttendanceGroupWidget *m_pCopyDialog = nullptr;
    Confirmation m_confirmation;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
