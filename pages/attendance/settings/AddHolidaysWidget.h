#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "widgets/dialog/KtDialog.h"

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class SubmitWait;

// Adds (mode 0) or modifies (mode 1) one holiday: a name of 1 to 20 characters and a start
// and end date (a one-day holiday has equal dates). The id -99999 marks a new holiday.
class AddHolidaysWidget : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int kNewHolidayId = -99999;

    explicit AddHolidaysWidget(QWidget *parent = nullptr);
    ~AddHolidaysWidget() override;

    void showMode(int mode);
    void setHoliday(const ParlexAttendanceHoliday &holiday);
    int holidayId() const { return m_nId; }
    QLineEdit *nameEdit() const { return holidaysNameLineEdit; }
    QDateEdit *startEdit() const { return startDateEdit; }
    QDateEdit *endEdit() const { return endDateEdit; }
    QString titleText() const;

signals:
    void updateHolidays();

public slots:
    void on_surePushButton_clicked();
    void on_cancelPushButton_clicked();
    void on_pushButtonClose_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doConfirm() override;
    void doCancel() override;

private:
    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *holidaysNameLabel = nullptr;
    QLineEdit *holidaysNameLineEdit = nullptr;
    QLabel *startDateLabel = nullptr;
    QDateEdit *startDateEdit = nullptr;
    QLabel *endDateLabel = nullptr;
    QDateEdit *endDateEdit = nullptr;
    QFrame *line = nullptr;
    QPushButton *surePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;

    int m_nMode = 0;
    int m_nId = kNewHolidayId;
    const char *m_titleKey = "TK_title";
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
