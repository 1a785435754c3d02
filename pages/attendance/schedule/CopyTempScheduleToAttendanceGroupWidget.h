#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "widgets/dialog/KtDialog.h"

#include <functional>
#include <QMap>

class KtMessageDialog;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

class SubmitWait;

// Applies a person's temporary schedule to the members of the person's attendance group with
// one request, after a confirmation.
class CopyTempScheduleToAttendanceGroupWidget : public KtDialog
{
    Q_OBJECT
public:
    /// Asks a question: 1 yes, 0 no. By default a message dialog in a local loop.
    using Confirmation = std::function<int(const QString &title, const QString &text)>;

    explicit CopyTempScheduleToAttendanceGroupWidget(QWidget *parent = nullptr);

    void setAttendanceGroupId(int id) { m_nAttendanceGroupId = id; }
    void setTempSchedule(const ParlexAttendanceArchiveTempSchedule &schedule);
    void setConfirmation(Confirmation confirmation) { m_confirmation = std::move(confirmation); }
    QMap<int, QCheckBox *> groupBoxes() const { return m_mapGroupCheckBox; }
    QCheckBox *allBox() const { return allCheckBox; }

signals:
    /// The schedule was stored for the ticked groups.
    void copied();

public slots:
    void on_allCheckBox_toggled(bool checked);
    void slot_checkBoxChecked(bool checked);
    void on_surePushButton_clicked();
    void on_pushButtonClose_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

private:
    QCheckBox *allCheckBox = nullptr;
    QPushButton *tipsPushButton = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QPushButton *surePushButton = nullptr;
    QMap<int, QCheckBox *> m_mapGroupCheckBox;
    QVBoxLayout *m_pGroupLayout = nullptr;
    KtMessageDialog *m_pMessageDialog = nullptr;
    ParlexAttendanceArchiveTempSchedule m_objTempSchedule;
    int m_nAttendanceGroupId = -99999;
    Confirmation m_confirmation;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
