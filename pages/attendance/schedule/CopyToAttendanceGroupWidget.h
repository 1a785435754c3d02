#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "widgets/dialog/KtDialog.h"

#include <QMap>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

class SubmitWait;

// Writes one group schedule to the attendance groups ticked: first every ticked group's
// current schedule is looked up (a failure writes nothing), then each is added or modified (a
// failure is reported and the others are still written).
class CopyToAttendanceGroupWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit CopyToAttendanceGroupWidget(QWidget *parent = nullptr);

    void setSchedule(const ParlexAttendanceGroupSchedule &schedule) { m_objSchedule = schedule; }
    ParlexAttendanceGroupSchedule schedule() const { return m_objSchedule; }
    /// Rebuilds the group boxes from the cached groups (also 500 ms after each showing).
    void rebuildGroups();
    QMap<int, QCheckBox *> groupBoxes() const { return m_mapGroupCheckBox; }
    QCheckBox *allBox() const { return allCheckBox; }

signals:
    /// Some ticked group's schedule was written.
    void copied();

public slots:
    void on_allCheckBox_toggled(bool checked);
    void slot_checkBoxChecked(bool checked);
    void on_surePushButton_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doConfirm() override;

private:
    QCheckBox *allCheckBox = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QPushButton *surePushButton = nullptr;
    QVBoxLayout *m_pLayout = nullptr;
    QMap<int, QCheckBox *> m_mapGroupCheckBox;
    ParlexAttendanceGroupSchedule m_objSchedule;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
