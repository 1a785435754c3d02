#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "pages/alarms/AlarmProcessing.h"
#include "pages/alarms/AlarmRules.h"

#include "media/alarm/AlarmDialogHooks.h"

#include "app/settings/AppConfigHelper.h"
#include "app/ui/InputValidator.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

// Processing the alarm on display: the checks of the inputs, the request of its kind, and
// what follows (the next alarm, or the dialog closes when the queue is empty).

bool OverTemperatureProcessDialog::getAlarmMeassage(ParlexAlarmMessage &out)
{
    if (!m_objCurrentData.isValid()) {
        qDebug() << "OverTemperatureProcessDialog::getAlarmMeassage  QVariant  isInValid";
        return false;
    }
    out = AlarmRules::alarmOfQueueData(m_objCurrentData);
    const bool processed = out.get_alarm_status() == 2;
    setProcessedMode(processed);
    m_pButtonCancel->setText(AlarmProcessing::text(processed ? "TK_Close" : "TK_Cancel"));
    if (!alarmIsValid(out)) {
        if (!m_listAlarms.isEmpty())
            QTimer::singleShot(0, this, [this]() { loadAlarmInfo(); });
        else
            closeDialog();
        return false;
    }
    return true;
}

void OverTemperatureProcessDialog::setProcessedMode(bool processed)
{
    m_pTextNote->setEnabled(!processed);
    m_pEditTemperature->setReadOnly(processed);
    for (QComboBox *c : {m_pComboConfirm, m_pComboReason, m_pComboAlarm, m_pComboCompare})
        c->setEnabled(!processed);
    m_pButtonConfirm->setVisible(!processed);
}

void OverTemperatureProcessDialog::selectByData(QComboBox *combo, int data)
{
    const int index = combo->findData(data);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void OverTemperatureProcessDialog::on_comboBoxConfirm_activated(int index)
{
    m_pComboReason->setVisible(index == 1);
    m_pLabelReason->setVisible(index == 1);
}

void OverTemperatureProcessDialog::on_checkBoxOpenDialog_toggled(bool checked)
{
    AppConfigAlarm config = AppConfigHelper::instance()->getAlarmConfig();
    config.OpenDialog = checked;
    AppConfigHelper::instance()->setAlarmConfig(config);
}

void OverTemperatureProcessDialog::on_pushButtonAddType_clicked()
{
    AlarmDialogHooks::openReasonEditor(this);
}

void OverTemperatureProcessDialog::doConfirm()
{
    on_pushButtonConfirm_clicked();
}

void OverTemperatureProcessDialog::doCancel()
{
    on_pushButtonClose_clicked();
}

void OverTemperatureProcessDialog::on_pushButtonConfirm_clicked()
{
    // A record still awaited (or that failed to come) has nothing to confirm; a Confirm on its
    // way takes no second one.
    if ((m_nDialogType <= 1 && !m_bRecordLoaded) || m_pConfirmWait->isBusy())
        return;
    const QString note = m_pTextNote->toPlainText();
    if (!note.isEmpty()) {
        QString error;
        if (checkSpecialChar(note, error) || !checkStringLength(note, error, 1, 50)) {
            // The note stays as typed, with why it is refused.
            markRefusedInput(m_pTextNote, error);
            return;
        }
    }
    markRefusedInput(m_pTextNote, QString());
    if (m_nDialogType == 0) {
        double celsius = 0;
        if (!AlarmProcessing::readRealTemperature(m_pEditTemperature, celsius))
            return;
    }
    setButtonsEnabled(false);
    // The dialog shows that it waits until the platform answered.
    const SubmitWait::Scope waiting(m_pConfirmWait);
    slotProcess();
}

void OverTemperatureProcessDialog::slotProcess()
{
    if (m_nDialogType == 0)
        processTemperatureAlarm();
    else
        processRealTimeAlarm();
}

void OverTemperatureProcessDialog::setButtonsEnabled(bool enabled)
{
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *b : buttons)
        b->setEnabled(enabled);
    if (enabled) {
        m_pButtonConfirm->setEnabled(m_nDialogType > 1 || m_bRecordLoaded);
        updateAlarmNavigation();
    }
}

void OverTemperatureProcessDialog::processTemperatureAlarm()
{
    const int id = m_objOverTemperature.get_alarm().get_id();
    if (id == m_nAlarmId) {
        qDebug() << "OverTemperatureProcessDialog::processTemperatureAlarm  Incorrect condition "
                    "alarmid m_nAlarmId"
                 << id << m_nAlarmId;
        setButtonsEnabled(true);
        return;
    }
    double celsius = 0;
    QString errorKey;
    const int unit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit;
    AlarmRules::parseRealTemperature(m_pEditTemperature->text(), unit, celsius, errorKey);
    const ParlexProcessOverTemperatureAlarm record = AlarmProcessing::overTemperatureRecord(
            id, m_pTextNote->toPlainText(), celsius, m_pComboConfirm->currentData().toInt(),
            m_pComboConfirm->currentIndex() == 1, m_pComboReason->currentData().toInt());
    QString error;
    if (AlarmProcessing::storeOverTemperature(record, m_objOverTemperature.get_alarm(), error)) {
        qDebug() << "OverTemperatureProcessDialog::processTemperatureAlarm  alarmid" << id;
        m_nAlarmId = id;
        processCompleted();
    } else {
        setTips(AlarmProcessing::text("TK_ProcessFailed") + error, 3);
    }
    // Also when the last alarm closed the dialog: it is reused for the next alarm.
    setButtonsEnabled(true);
}

void OverTemperatureProcessDialog::processRealTimeAlarm()
{
    // The entry on display, also when its page has not been loaded yet.
    if (m_nCurrentIndex >= 0 && m_nCurrentIndex < m_listAlarms.size())
        m_objCurrentData = m_listAlarms.at(m_nCurrentIndex).data;
    if (!m_objCurrentData.isValid()) {
        qDebug() << "OverTemperatureProcessDialog::processRealTimeAlarm  QVariant  isInValid";
        setButtonsEnabled(true);
        return;
    }
    ParlexAlarmMessage alarm = AlarmRules::alarmOfQueueData(m_objCurrentData);
    const int status = qMax(0, alarm.get_alarm_status());
    if (status != 0 || alarm.get_id() == m_nAlarmId) {
        qDebug() << "OverTemperatureProcessDialog::processRealTimeAlarm  Incorrect condition  "
                    "status alarmid m_nAlarmId"
                 << status << alarm.get_id() << m_nAlarmId;
        setButtonsEnabled(true);
        return;
    }
    AlarmProcessing::markProcessed(
            alarm, m_pTextNote->toPlainText(),
            (m_nDialogType == 1 ? m_pComboCompare : m_pComboAlarm)->currentData().toInt());
    QString error;
    if (AlarmProcessing::storeProcessed({alarm}, error)) {
        m_nAlarmId = alarm.get_id();
        qDebug() << "OverTemperatureProcessDialog::processRealTimeAlarm updateAlarms  ok alarmid"
                 << alarm.get_id();
        processCompleted();
    } else {
        // The alarm stays queued; the operator sees why.
        qWarning() << "OverTemperatureProcessDialog::processRealTimeAlarm alarmid"
                   << alarm.get_id();
        setTips(AlarmProcessing::text("TK_ProcessFailed") + error, 3);
    }
    // Also when the last alarm closed the dialog: it is reused for the next alarm.
    setButtonsEnabled(true);
}

void OverTemperatureProcessDialog::processCompleted()
{
    qDebug() << "OverTemperatureProcessDialog::processCompleted ";
    if (m_nCurrentIndex >= 0 && m_nCurrentIndex < m_listAlarms.size())
        removeEntry(m_nCurrentIndex);
    if (!m_listAlarms.isEmpty() && m_nCurrentIndex >= m_listAlarms.size())
        m_nCurrentIndex = m_listAlarms.size() - 1;
    updateAlarmNavigation();
    m_pTextNote->clear();
    if (m_listAlarms.isEmpty()) {
        if (m_nDialogType == 0)
            emit signalProcessFinished({m_objSnapSource});
        emit signalAlarmFinished();
        m_vecSnapSources.clear();
        stopVideo();
        closeDialog();
        return;
    }
    setTips(AlarmProcessing::text("TK_ProceeSuccess"), 1);
    emit signalAlarmFinished();
    setButtonsEnabled(true);
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::stopVideo()
{
    PlayCtrlParam param;
    param.winId = 1;
    param.kind = 0;
    emit stop(param);
    param.kind = 1;
    emit stop(param);
}

void OverTemperatureProcessDialog::on_pushButtonClose_clicked()
{
    // An answer still awaited is for a dialog that has gone.
    m_pRecordWait->cancel();
    m_nQueryAfterShow = 0;
    m_listAlarms.clear();
    m_setQueuedIds.clear();
    m_nCurrentIndex = 0;
    m_vecSnapSources.clear();
    m_nTransferTaskId = -1;
    m_nTransferAlarmId = AlarmRules::Unset;
    stopVideo();
    closeDialog();
    AlarmDialogHooks::showThermalPictures(this, false, QString(), QString(), QString());
}

void OverTemperatureProcessDialog::on_pushButtonCancel_clicked()
{
    on_pushButtonClose_clicked();
}
