#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "pages/alarms/AlarmProcessing.h"
#include "pages/alarms/AlarmRules.h"

#include "media/alarm/AlarmDialogHooks.h"

#include "app/settings/AppConfigHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

// The queue of the dialog: alarms appended or pushed (one entry per alarm id, at most
// MaxQueue), stepping through them, and the countdown that jumps to the newest alarm while
// the pointer is outside.

void OverTemperatureProcessDialog::clearAlarms()
{
    m_listAlarms.clear();
    m_setQueuedIds.clear();
    m_nCurrentIndex = 0;
}

void OverTemperatureProcessDialog::appendAlarm(const QPair<int, QVariant> &alarm, bool realAlarm)
{
    if (addEntry(alarm, realAlarm))
        entriesAdded(true);
}

void OverTemperatureProcessDialog::queueAlarm(const QPair<int, QVariant> &alarm, bool realAlarm)
{
    m_listIncoming.append(AlarmQueueEntry {alarm.first, alarm.second, realAlarm, 0});
    if (m_bFlushQueued)
        return;
    m_bFlushQueued = true;
    QTimer::singleShot(QueueFlushMs, this, &OverTemperatureProcessDialog::flushQueuedAlarms);
}

void OverTemperatureProcessDialog::flushQueuedAlarms()
{
    m_bFlushQueued = false;
    const QList<AlarmQueueEntry> incoming = std::exchange(m_listIncoming, {});
    // Only the newest MaxQueue can stay in the queue.
    bool added = false;
    for (int i = qMax(0, incoming.size() - MaxQueue); i < incoming.size(); ++i)
        added = addEntry(qMakePair(incoming.at(i).kind, incoming.at(i).data),
                         incoming.at(i).realAlarm) ||
                added;
    if (added)
        entriesAdded(false);
}

bool OverTemperatureProcessDialog::addEntry(const QPair<int, QVariant> &alarm, bool realAlarm)
{
    const int id = AlarmRules::alarmOfQueueData(alarm.second).get_id();
    if (m_setQueuedIds.contains(id))
        return false;
    if (m_listAlarms.size() >= MaxQueue) {
        // The oldest leaves; the index keeps designating the entry on display (or the new
        // first one when that was the one dropped).
        removeEntry(0);
        if (m_nCurrentIndex > 0)
            --m_nCurrentIndex;
    }
    m_listAlarms.append(AlarmQueueEntry {alarm.first, alarm.second, realAlarm, id});
    m_setQueuedIds.insert(id);
    return true;
}

void OverTemperatureProcessDialog::entriesAdded(bool askedFor)
{
    m_pTextNote->setPlaceholderText(QString());
    if (isHidden()) {
        // The dialog shows with the alarm's own title and pictures, not first as another
        // kind's empty form.
        retranslateTexts();
        loadAlarmInfo();
        if (m_listAlarms.isEmpty() && m_vecSnapSources.isEmpty()) {
            // Every alarm just queued was one the user may not handle (its channel or device
            // is not the user's): nothing to show, and an empty dialog would process the
            // dropped alarm on Confirm. An operator who asked for it is told why nothing
            // opens; pushed alarms leave silently.
            m_objCurrentData = QVariant();
            if (askedFor)
                KtMessageBoxFlowDownWidget::showMessage(AlarmProcessing::text("TK_PrivilegeScarce"),
                                                        parentWidget() ? parentWidget() : this,
                                                        KtMessageBoxFlowDownWidget::MessageWarning);
            updateAlarmNavigation();
            return;
        }
        m_bLoadedBeforeShow = true;
        // Raised by a pushed alarm, it shows over the operator's work without taking the
        // keyboard from the window being typed in; opened by the operator, it takes it.
        setAttribute(Qt::WA_ShowWithoutActivating, !askedFor);
        showInCenter();
        // The record is asked for once the dialog is there to show that it waits.
        if (const quint64 ticket = std::exchange(m_nQueryAfterShow, 0))
            queryRecord(ticket);
    }
    updateAlarmNavigation();
}

void OverTemperatureProcessDialog::removeEntry(int index)
{
    if (index < 0 || index >= m_listAlarms.size())
        return;
    m_setQueuedIds.remove(m_listAlarms.at(index).alarmId);
    m_listAlarms.removeAt(index);
}

void OverTemperatureProcessDialog::setOpenDialogCheckVisible(bool visible)
{
    m_pCheckOpenDialog->setVisible(visible);
}

void OverTemperatureProcessDialog::openDialog(const ParlexSnapTargetSource &source,
                                              bool showCountdownNumber)
{
    qDebug() << "openDialog";
    qDebug() << "OverTemperatureProcessDialog" << source.get_alarm_id();
    m_bShowCountdownNumber = showCountdownNumber;
    clearDialog();
    m_nCurrentIndex = 0;
    m_vecSnapSources = {source};
    m_pTextNote->setPlaceholderText(QString());
    setDialogType(0, QString());
    m_pCheckOpenDialog->hide();
    // The record is asked for once the dialog has shown; it waits for it from now on.
    clearRecord();
    m_pRecordWait->begin([this] { loadAlarmInfo(); });
    showInCenter();
}

void OverTemperatureProcessDialog::clearDialog()
{
    qDebug() << "clearDialog";
    clearRecord();
    m_pTextNote->setPlaceholderText(QString());
    m_pTextNote->clear();
    m_pCheckOpenDialog->setChecked(AppConfigHelper::instance()->getAlarmConfig().OpenDialog);
    m_nCountdown = 60;
    m_pLabelCloseCounter->setText(QString::number(m_nCountdown));
    m_pLabelCloseCounter->setVisible(m_bShowCountdownNumber);
}

bool OverTemperatureProcessDialog::isCountdownRunning() const
{
    return m_pCountdown->isActive();
}

void OverTemperatureProcessDialog::updateAlarmNavigation()
{
    const int n = m_listAlarms.size();
    auto countdownLabels = [this](bool show) {
        m_pLabelCloseCounter->setVisible(show);
        m_pLabelSecond->setVisible(show);
        m_pLabelCounter->setVisible(show);
    };
    if (n <= 1) {
        m_nCurrentIndex = 0;
        m_pLabelMessageCount->hide();
        m_pButtonNext->hide();
        m_pButtonPre->hide();
        m_pCountdown->stop();
        countdownLabels(false);
    } else {
        m_pLabelMessageCount->show();
        m_pButtonNext->show();
        m_pButtonPre->show();
        const bool last = m_nCurrentIndex >= n - 1;
        m_pButtonNext->setEnabled(!last);
        m_pButtonPre->setEnabled(m_nCurrentIndex > 0);
        if (last) {
            m_pCountdown->stop();
            countdownLabels(false);
        } else if (!m_pCountdown->isActive() && !m_bPointerInside) {
            m_pCountdown->start(1000);
        }
    }
    m_pLabelMessageCount->setText(QStringLiteral("%1/%2").arg(m_nCurrentIndex + 1).arg(n));
    const auto combos = findChildren<QComboBox *>();
    for (QComboBox *c : combos)
        c->setFixedWidth(c == m_pComboReason ? 214 : 250);
    {
        const QSignalBlocker block(m_pCheckOpenDialog);
        m_pCheckOpenDialog->setChecked(AppConfigHelper::instance()->getAlarmConfig().OpenDialog);
    }
    if (m_pCountdown->isActive())
        countdownLabels(true);
}

void OverTemperatureProcessDialog::slotCloseDialog()
{
    if (m_nCountdown > 0) {
        m_pLabelCloseCounter->setText(QString::number(m_nCountdown));
        --m_nCountdown;
        return;
    }
    m_nCountdown = CountdownStart;
    if (m_listAlarms.isEmpty() || m_nCurrentIndex >= m_listAlarms.size() - 1)
        return;
    m_nCurrentIndex = m_listAlarms.size() - 1;
    m_pLabelCloseCounter->hide();
    m_pLabelSecond->hide();
    m_pLabelCounter->hide();
    m_pLabelCloseCounter->setText(QStringLiteral("5"));
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::enterEvent(QEvent *event)
{
    m_bPointerInside = true;
    m_pCountdown->stop();
    KtDialog::enterEvent(event);
}

void OverTemperatureProcessDialog::leaveEvent(QEvent *event)
{
    m_bPointerInside = false;
    if (!m_pCountdown->isActive())
        m_pCountdown->start(1000);
    KtDialog::leaveEvent(event);
}

void OverTemperatureProcessDialog::on_pushButtonNextAlarm_clicked()
{
    AlarmDialogHooks::showThermalPictures(this, false, QString(), QString(), QString());
    ++m_nCurrentIndex;
    if (m_nCurrentIndex < m_listAlarms.size())
        loadAlarmInfo();
    else
        m_nCurrentIndex = qMax(0, m_listAlarms.size() - 1);
}

void OverTemperatureProcessDialog::on_pushButtonPreAlarm_clicked()
{
    AlarmDialogHooks::showThermalPictures(this, false, QString(), QString(), QString());
    --m_nCurrentIndex;
    if (m_nCurrentIndex >= 0)
        loadAlarmInfo();
    else
        m_nCurrentIndex = 0;
}

void OverTemperatureProcessDialog::loadAlarmInfo()
{
    qDebug() << "OverTemperatureProcessDialog::loadAlarmInfo ";
    if (m_listAlarms.isEmpty()) {
        loadTemperatureInfo();
        qDebug() << "OverTemperatureProcessDialog::doAfterWidgetShow  Alarmlist is empty";
        return;
    }
    m_nCurrentIndex = qBound(0, m_nCurrentIndex, m_listAlarms.size() - 1);
    const AlarmQueueEntry &entry = m_listAlarms.at(m_nCurrentIndex);
    m_nCurrentKind = entry.kind;
    m_objCurrentData = entry.data;
    switch (m_nCurrentKind) {
    case AlarmRules::Server:
        setDialogType(3, AlarmProcessing::text("TK_ServerAlarm"));
        loadRealTimeInfo();
        break;
    case AlarmRules::Device:
        setDialogType(3, AlarmProcessing::text("TK_DeviceAlarm"));
        loadRealTimeInfo();
        break;
    case AlarmRules::Channel:
        setDialogType(2, AlarmProcessing::text("TK_ChannelAlarm"));
        loadChannelInfo();
        break;
    case AlarmRules::Plate:
        setDialogType(2, AlarmProcessing::text("TK_LicensePlateAlarm"));
        loadChannelInfo();
        break;
    case AlarmRules::Comparison:
        setDialogType(1, QString());
        loadComparisonInfo();
        break;
    case AlarmRules::OverTemperature:
        setDialogType(0, QString());
        loadTemperatureInfo();
        break;
    default:
        break;
    }
    updateAlarmNavigation();
}

ParlexAlarmMessage OverTemperatureProcessDialog::currentAlarm() const
{
    return AlarmRules::alarmOfQueueData(m_objCurrentData);
}

bool OverTemperatureProcessDialog::isRealAlarm() const
{
    return m_nCurrentIndex >= 0 && m_nCurrentIndex < m_listAlarms.size() &&
            m_listAlarms.at(m_nCurrentIndex).realAlarm;
}

bool OverTemperatureProcessDialog::alarmIsValid(const ParlexAlarmMessage &alarm)
{
    if (m_nCurrentIndex < 0 || m_nCurrentIndex >= m_listAlarms.size() || !isRealAlarm() ||
        AlarmRules::isCompareNotify(m_objCurrentData) || ZrpClient::instance()->isAlarmValid(alarm))
        return true;
    qDebug() << "OverTemperatureProcessDialog::alarmIsValid  removeAt" << m_nCurrentIndex;
    removeEntry(m_nCurrentIndex);
    if (m_nCurrentIndex >= m_listAlarms.size())
        m_nCurrentIndex = qMax(0, m_listAlarms.size() - 1);
    updateAlarmNavigation();
    return false;
}
