#pragma once

#include "pages/attendance/rules/UnsavedEdits.h"
#include "widgets/dialog/KtDialog.h"

class ClassesMaintenanceWidget;
class ClassesSettTabWidget;
class QLabel;
class QPushButton;
class QTabWidget;

// The shift settings dialog: the shift tab and the time-rule tab. OK and Apply store what the
// current tab edits; OK closes only when that worked, Apply always tells the opener that
// shifts or schedules may have changed. Every save that worked tells the opener too, however
// it was asked for (OK, Apply, the Save of the question on leaving a record, a tab or the
// dialog), and so does a deletion. Each opening reloads both tabs.
//
// Edits not saved stay until the operator saves or discards them: leaving a tab, or closing
// the dialog (close button, Cancel, Escape), with edits not saved asks first (Save / Discard /
// Cancel); Cancel stays where the edits are.
class ClassesSettWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit ClassesSettWidget(QWidget *parent = nullptr);

    void showDialog();
    ClassesSettTabWidget *shiftTab() const { return m_pShiftTab; }
    ClassesMaintenanceWidget *timeRuleTab() const { return m_pTimeRuleTab; }
    QTabWidget *tabs() const { return tabWidget; }
    /// Asked before edits not saved are left, by the dialog and both tabs (tests answer it).
    void setUnsavedQuestion(const UnsavedEdits::Question &question);

signals:
    void signalUpdateSchedule();

public slots:
    void on_pushButtonClose_clicked();
    void on_cancelPushButton_clicked();
    void on_surePushButton_clicked();
    void on_applyPushButton_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

private:
    void initConnections();
    /// The save of the current tab.
    bool saveCurrent();
    /// The tab whose page is shown changed (the tab bar, a key, the program): the edits of the
    /// tab left are settled first, or it is shown again.
    void followTab(int index);
    /// True when the tab's edits may be left (none, saved or discarded).
    bool settleTab(QWidget *tab);
    /// Closes once the edits of both tabs are settled.
    void closeSettled();
    /// A tab stored or deleted a record: the opener follows (Apply tells it once itself).
    void followSave();

    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QTabWidget *tabWidget = nullptr;
    QPushButton *surePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;
    QPushButton *applyPushButton = nullptr;
    ClassesSettTabWidget *m_pShiftTab = nullptr;
    ClassesMaintenanceWidget *m_pTimeRuleTab = nullptr;
    /// The tab whose edits are being worked on (the current one, but while leaving it).
    int m_nShownTab = 0;
    bool m_bSettlingTab = false;
    bool m_bApplying = false;
};
