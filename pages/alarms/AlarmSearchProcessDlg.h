#pragma once

#include "widgets/dialog/KtDialog.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <QMap>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SubmitWait;
class QTextEdit;

// Processing of alarms picked in an alarm list: a remark and an alarm rank for ordinary
// alarms (one request for all), or the real temperature, confirmation and reason for
// over-temperature alarms (one request per alarm, stopping at the first refusal). Tells its
// owner when processing has ended so that the list reloads.
class AlarmSearchProcessDlg : public KtDialog
{
    Q_OBJECT
public:
    explicit AlarmSearchProcessDlg(QWidget *parent = nullptr);
    ~AlarmSearchProcessDlg() override;

    // Over-temperature alarms by alarm id.
    void openDialog(const QMap<int, ParlexQueryOverTemperatureAlarm> &alarms);
    // Every other alarm.
    void openDialog(const QVector<ParlexAlarmMessage> &alarms);

    int typeFlag() const { return m_nTypeFlag; }

    void initForm() override;
    void retranslateTexts() override;
    bool lineEditFocusIn(QLineEdit *) override { return true; }
    bool textEditFocusIn(QTextEdit *) override { return true; }
    bool checkLineEditInput(QLineEdit *, QString &) override { return true; }
    void doConfirm() override { on_pushButtonOk_clicked(); }
    void doCancel() override { closeDialog(); }

signals:
    void signalAlarmFinished();

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slotTempConfirmChanged(int index);
    void getOverTempType();
    void on_pushbuttonAddType_clicked();

private:
    void buildForm();
    void showRowsFor(int typeFlag);
    bool processAlarm(QVector<ParlexAlarmMessage> alarms);
    bool processOverTemperature(QMap<int, ParlexQueryOverTemperatureAlarm> alarms, double celsius);

    QVector<ParlexAlarmMessage> m_vecAlarms;
    QMap<int, ParlexQueryOverTemperatureAlarm> m_mapOverTemperature;
    int m_nTypeFlag = 0;

    QLabel *m_pLabelProcess = nullptr;
    QLabel *m_pLabelActualTemp = nullptr;
    QLineEdit *m_pEditActualTemp = nullptr;
    QLabel *m_pLabelTempConfirm = nullptr;
    QComboBox *m_pComboTempConfirm = nullptr;
    QLabel *m_pLabelOverTempReason = nullptr;
    QComboBox *m_pComboReason = nullptr;
    QPushButton *m_pButtonAddType = nullptr;
    QLabel *m_pLabelRank = nullptr;
    QComboBox *m_pComboRank = nullptr;
    QLabel *m_pLabelNote = nullptr;
    QTextEdit *m_pTextNote = nullptr;
    QPushButton *m_pButtonOk = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    SubmitWait *m_pSubmit = nullptr;
};
