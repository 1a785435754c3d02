#include "pages/alarms/AlarmProcessing.h"

#include "pages/alarms/AlarmRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/ui/BaseWidget.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"

#include "platform/zrp/ZrpSdk.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QLineEdit>

QString AlarmProcessing::text(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

QString AlarmProcessing::nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void AlarmProcessing::fillRanks(QComboBox *combo)
{
    std::vector<ParlexAlarmRank> ranks;
    ZrpClient::instance()->getAlarmRankList(ranks);
    combo->clear();
    for (const ParlexAlarmRank &rank : ranks)
        combo->addItem(AppTranslationHelper::recordText(rank.get_rank_name()),
                       rank.get_rank_code());
}

void AlarmProcessing::fillTemperatureConfirmations(QComboBox *combo)
{
    combo->clear();
    combo->addItem(text("TK_MisInformation"), 1);
    combo->addItem(text("TK_OverTemperature"), 2);
}

void AlarmProcessing::fillOverTemperatureReasons(QComboBox *combo)
{
    combo->clear();
    for (const Node &reason : ZrpClient::instance()->getOverTempReasonList())
        combo->addItem(AppLanguageTr::text(reason.name), reason.id);
}

bool AlarmProcessing::readRealTemperature(QLineEdit *edit, double &celsius)
{
    QString errorKey;
    const int unit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit;
    if (AlarmRules::parseRealTemperature(edit->text(), unit, celsius, errorKey))
        return true;
    // The typed value stays, with why it is refused.
    BaseWidget::refuseInput(edit, AppLanguageTr::text(errorKey));
    return false;
}

void AlarmProcessing::markProcessed(ParlexAlarmMessage &alarm, const QString &note, int rankCode)
{
    ParlexUser user;
    ZrpClient::instance()->getCurrentUser(user);
    const std::string name = ZRP_TransDecrypt(user.get_user_name());
    alarm.set_alarm_note(note.trimmed().toStdString());
    alarm.set_accept_time(nowText().toStdString());
    alarm.set_accepter(name);
    alarm.set_occupier(name);
    alarm.set_alarm_status(2);
    alarm.set_rank_code(rankCode);
}

bool AlarmProcessing::storeProcessed(const std::vector<ParlexAlarmMessage> &alarms, QString &error)
{
    ZrpClientAlarmManager *manager = ZrpClientAlarmManager::instance();
    std::vector<ParlexAlarmMessage> outgoing = alarms;
    if (!manager->updateAlarms(outgoing)) {
        error = manager->getErrorString();
        qWarning() << "AlarmProcessing::storeProcessed updateAlarms fail" << error;
        return false;
    }
    for (const ParlexAlarmMessage &alarm : alarms)
        CuZRPClientLogManager::instance()->addUserLog(CuZRPClientLogManager::OptionProcessAlarm,
                                                      AlarmRules::processedLogNote(alarm));
    return true;
}

ParlexProcessOverTemperatureAlarm AlarmProcessing::overTemperatureRecord(
        int alarmId, const QString &note, double celsius, int confirmation, bool overTemperature,
        int reasonId)
{
    // The processor is the user name as the client holds it.
    ParlexUser user;
    ZrpClient::instance()->getCurrentUser(user);
    ParlexProcessOverTemperatureAlarm record;
    record.set_alarm_id(alarmId);
    record.set_processor(user.get_user_name());
    record.set_process_time(nowText().toStdString());
    record.set_note(note.toStdString());
    record.set_process_state(2);
    record.set_unnamed_int(AlarmRules::Unset);
    record.set_temperature(celsius);
    record.set_confirmation(confirmation);
    record.set_reason_type(overTemperature ? reasonId : AlarmRules::Unset);
    return record;
}

bool AlarmProcessing::storeOverTemperature(const ParlexProcessOverTemperatureAlarm &record,
                                           const ParlexAlarmMessage &alarm, QString &error)
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->setOverTemperatureAlarm({record})) {
        error = ai->getErrorString();
        qWarning() << "processOverTempAlarm failed! " << error;
        return false;
    }
    CuZRPClientLogManager::instance()->addUserLog(CuZRPClientLogManager::OptionProcessAlarm,
                                                  AlarmRules::processedLogNote(alarm));
    return true;
}
