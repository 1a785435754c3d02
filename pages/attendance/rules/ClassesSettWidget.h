#pragma once

#include "widgets/dialog/KtDialog.h"

class ClassesMaintenanceWidget;
class ClassesSettTabWidget;
class QLabel;
class QPushButton;
class QTabWidget;

// The shift settings dialog: the shift tab and the time-rule tab. OK and Apply store what the
// current tab edits; OK closes only when that worked, Apply always tells the opener that
// shifts or schedules may have changed. Each opening reloads both tabs.
class ClassesSettWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit ClassesSettWidget(QWidget *parent = nullptr);

    void showDialog();
    ClassesSettTabWidget *shiftTab() const { return m_pShiftTab; }
    ClassesMaintenanceWidget *timeRuleTab() const { return m_pTimeRuleTab; }
    QTabWidget *tabs() const { return tabWidget; }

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

    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QTabWidget *tabWidget = nullptr;
    QPushButton *surePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;
    QPushButton *applyPushButton = nullptr;
    ClassesSettTabWidget *m_pShiftTab = nullptr;
    ClassesMaintenanceWidget *m_pTimeRuleTab = nullptr;
};
