#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "pages/alarms/AlarmProcessing.h"
#include "pages/alarms/AlarmRules.h"

#include "media/alarm/AlarmDialogHooks.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/zrp/ZrpTypes.h"
#include "widgets/controls/CircleWidget.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

// The display of the current alarm by its kind: the over-temperature and comparison records
// asked for by alarm id (under the record area's waiting state), the channel alarm with its
// clip, the server or device alarm text.

void OverTemperatureProcessDialog::loadTemperatureInfo()
{
    qDebug() << " OverTemperatureProcessDialog::loadTemperatureInfo";
    if (!m_vecSnapSources.isEmpty()) {
        m_objSnapSource = m_vecSnapSources.first();
    } else {
        if (!m_objCurrentData.isValid()) {
            qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo  QVariant  isInValid";
            return;
        }
        ParlexAlarmMessage alarm;
        if (!getAlarmMeassage(alarm))
            return;
        // The source of the alarm itself, not the previous alarm's with a new id.
        if (AlarmRules::isCompareNotify(m_objCurrentData)) {
            m_objSnapSource =
                    m_objCurrentData.value<ParlexCompareNotifyMessage>().snapshot_side.get_source();
        } else {
            m_objSnapSource = ParlexSnapTargetSource();
            m_objSnapSource.set_alarm_id(alarm.get_id());
            m_objSnapSource.set_channel_uid(alarm.get_uid());
            m_objSnapSource.set_capture_time(alarm.get_alarm_time());
        }
        m_pTextNote->setPlainText(AppTranslationHelper::recordText(alarm.get_alarm_note()));
    }
    requestRecord();
}

void OverTemperatureProcessDialog::loadComparisonInfo()
{
    ParlexAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadComparisonInfo  failed";
        return;
    }
    m_pTextNote->setPlainText(AppTranslationHelper::recordText(alarm.get_alarm_note()));
    m_objCompareAlarm = alarm;
    requestRecord();
}

void OverTemperatureProcessDialog::clearRecord()
{
    m_bRecordLoaded = false;
    // Nothing of an earlier alarm may be confirmed or shown, its pictures included.
    m_objOverTemperature = ParlexQueryOverTemperatureAlarm();
    m_objCompare = ParlexQueryCompareAlarm();
    m_nTransferTaskId = -1;
    m_nTransferAlarmId = AlarmRules::Unset;
    for (QWidget *tile : {m_pSrc, m_pDst, m_pSrc2, m_pDst2})
        AlarmDialogHooks::fillPictureTile(tile, QString(), QString(), QString());
    for (CircleWidget *ring : {m_pCircle, m_pCircle2}) {
        ring->setMode(0); // the disc alone: no figure, no "stranger"
        ring->setData(CircleData());
    }
    m_pLabelTemperature->clear();
    m_pEditTemperature->clear();
    // No choice the operator did not make: the record's own come with it.
    for (QComboBox *c : {m_pComboConfirm, m_pComboReason, m_pComboCompare})
        c->setCurrentIndex(-1);
    m_pButtonConfirm->setEnabled(false);
}

void OverTemperatureProcessDialog::requestRecord()
{
    clearRecord();
    const WaitingState::Ticket ticket = m_pRecordWait->begin([this] { loadAlarmInfo(); });
    if (isVisible())
        queryRecord(ticket);
    else
        m_nQueryAfterShow = ticket; // asked for as soon as the dialog is on screen
}

void OverTemperatureProcessDialog::queryRecord(quint64 ticket)
{
    if (!m_pRecordWait->isCurrent(ticket))
        return;
    const bool temperature = m_nDialogType == 0;
    ParlexQueryOverTemperatureAlarm overTemperature;
    ParlexQueryCompareAlarm comparison;
    const int code = temperature ? getOverTemperatureInfo(overTemperature)
                                 : getCompareAlarmMessage(m_objCompareAlarm, comparison);
    // The operator moved on while the answer was awaited: it belongs to nothing on screen.
    if (!m_pRecordWait->isCurrent(ticket))
        return;
    if (code != 0) {
        m_pRecordWait->fail(ticket,
                            code == ZRP_ERR_NO_DATA ? AlarmProcessing::text("TK_GetFailed")
                                                    : AppLanguageTr::withReason(
                                                              AlarmProcessing::text("TK_GetFailed"),
                                                              WaitingState::failureText(code)));
        return;
    }
    m_pRecordWait->finish(ticket);
    if (temperature)
        m_objOverTemperature = overTemperature;
    else
        m_objCompare = comparison;
    m_bRecordLoaded = true;
    if (temperature && m_objOverTemperature.get_confirmation() > 1)
        m_pComboReason->show();
    m_pButtonConfirm->setEnabled(true);
    if (!startDownloadPic())
        setTips(AlarmProcessing::text("TK_DownloadFailed"), 3);
}

int OverTemperatureProcessDialog::getOverTemperatureInfo(ParlexQueryOverTemperatureAlarm &record)
{
    qDebug() << "getOverTemperatureInfo  AlarmMessageId" << m_objSnapSource.get_alarm_id();
    ParlexGetOverTemperatureAlarmRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.alarm_id = m_objSnapSource.get_alarm_id();
    request.person_group_id = AlarmRules::Unset;
    request.processing_state = AlarmRules::Unset;
    request.page_number = 1;
    request.page_size = 1;
    ParlexGetOverTemperatureAlarmResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->getOverTemperatureAlarmMessage(request, response)) {
        qWarning() << "OverTemperatureProcessDialog::getOverTemperatureInfo failed!"
                   << ai->getErrorString();
        return ai->getLastErrorCode() != 0 ? ai->getLastErrorCode() : int(ZRP_ERR_NO_DATA);
    }
    if (response.alarm_list.empty()) {
        qDebug() << "OverTemperatureProcessDialog::getOverTemperatureInfo   overTemperatureAlarm "
                    "is empty";
        return ZRP_ERR_NO_DATA;
    }
    record = response.alarm_list.front();
    return 0;
}

int OverTemperatureProcessDialog::getCompareAlarmMessage(const ParlexAlarmMessage &alarm,
                                                         ParlexQueryCompareAlarm &record)
{
    ParlexGetCompareAlarmRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.alarm_id = alarm.get_id();
    request.person_group_id = 1;
    request.page_number = 1;
    request.page_size = 1;
    ParlexGetCompareAlarmResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->getGetCompareResult(request, response)) {
        qWarning() << "getCompareAlarmMessage failed!" << ai->getErrorString();
        return ai->getLastErrorCode() != 0 ? ai->getLastErrorCode() : int(ZRP_ERR_NO_DATA);
    }
    if (response.alarm_list.empty())
        return ZRP_ERR_NO_DATA;
    record = response.alarm_list.front();
    return 0;
}

void OverTemperatureProcessDialog::loadChannelInfo()
{
    ParlexAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadChannelInfo  failed";
        return;
    }
    ZrpClient *client = ZrpClient::instance();
    const bool thermal =
            AlarmRules::isThermalAlarm(alarm.get_device_type_code(), alarm.get_alarm_type_code());
    const QString line = AlarmRules::channelTitle(
            alarm, AppTranslationHelper::recordText(alarm.get_device_name()),
            AppLanguageTr::text(client->getAlarmTypeName(alarm.get_alarm_type_code())), thermal);
    if (thermal) {
        m_objThermalAlarm = alarm;
        m_pButtonViewPic->setVisible(AlarmDialogHooks::hasThermalPictures());
    } else {
        m_pButtonViewPic->hide();
    }
    m_pLabelVideoTitle->setText(line);
    m_pTextNote->setPlainText(AppTranslationHelper::recordText(alarm.get_alarm_note()));
    selectByData(m_pComboAlarm, alarm.get_rank_code());

    const QString uid = QString::fromStdString(alarm.get_uid()).trimmed();
    if (uid.isEmpty()) {
        qDebug() << "Uid is empty!";
        return;
    }
    const ParlexChannel *channel = client->getChannelByUid(uid.toStdString());
    if (!channel) {
        qDebug() << "pChannel is NULL!";
        return;
    }
    QString begin;
    QString end;
    AlarmRules::clipRange(QString::fromStdString(alarm.get_alarm_time()), begin, end);
    const int type = isRealAlarm() ? 32 : 16;
    emit playWndVideo(1, channel->get_id(), type, begin, begin, end, type == 32 ? 2 : 1);
    qDebug() << "OverTemperatureProcessDialog::loadChannelInfo emit playWndVideo";
}

void OverTemperatureProcessDialog::loadRealTimeInfo()
{
    ParlexAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadRealTimeInfo  failed";
        return;
    }
    const QString typeName = AppLanguageTr::text(
            ZrpClient::instance()->getAlarmTypeName(alarm.get_alarm_type_code()));
    qDebug() << "alarmMessage id name" << alarm.get_id() << typeName;
    m_pLabelAlarmInfo->setText(AlarmRules::alarmInfoText(
            QString::fromStdString(alarm.get_alarm_time()),
            AppTranslationHelper::recordText(alarm.get_device_name()), typeName));
    m_pLabelAlarmLogo->setPixmap(QPixmap(QStringLiteral(":/images/default/alarm/hddAlarm.png")));
    m_pTextNote->setPlainText(AppTranslationHelper::recordText(alarm.get_alarm_note()));
    selectByData(m_pComboAlarm, alarm.get_rank_code());
}

void OverTemperatureProcessDialog::slotClickedViewPic()
{
    const QDateTime at =
            QDateTime::fromString(QString::fromStdString(m_objThermalAlarm.get_alarm_time()),
                                  QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    AlarmDialogHooks::showThermalPictures(
            this, true, QString::fromStdString(m_objThermalAlarm.get_uid()),
            QString::fromStdString(m_objThermalAlarm.get_alarm_time()),
            at.addSecs(20).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

QString OverTemperatureProcessDialog::alarmInfoText() const
{
    return m_pLabelAlarmInfo->text();
}

QString OverTemperatureProcessDialog::videoTitleText() const
{
    return m_pLabelVideoTitle->text();
}
