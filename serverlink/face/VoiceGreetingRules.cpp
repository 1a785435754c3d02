#include "serverlink/face/VoiceGreetingRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "widgets/schedule/ScheduleTimeText.h"

#include <algorithm>

int VoiceGreetingRules::pick(const QList<ST_MSGVoiceBroadcastStrategy> &strategies,
                             const Face &face)
{
    const bool registered = face.archiveGroupId != kUnset && !face.name.isEmpty();
    for (int i = 0; i < strategies.size(); ++i) {
        const ST_MSGVoiceBroadcastStrategy &s = strategies.at(i);
        const int type = s.strategy.get_recognition_type();
        if (!registered) {
            if (type == 2)
                return i;
            continue;
        }
        const auto &groups = s.person_group_ids;
        if (type == 1 &&
            std::find(groups.begin(), groups.end(), face.archiveGroupId) != groups.end())
            return i;
    }
    return -1;
}

int VoiceGreetingRules::dayNumber(const QDate &date)
{
    // Qt counts Monday 1 .. Sunday 7.
    return date.dayOfWeek() % 7;
}

bool VoiceGreetingRules::inWindow(const std::vector<DefenceTimeSection> &sections, int day,
                                  const QString &time)
{
    if (time.size() != 8)
        return false;
    const int seconds =
            time.mid(0, 2).toInt() * 3600 + time.mid(3, 2).toInt() * 60 + time.mid(6, 2).toInt();
    for (const DefenceTimeSection &section : sections) {
        if (section.get_day() != day)
            continue;
        const int begin = hourMinuteTextToSeconds(QString::fromStdString(section.get_begin()));
        const int end = hourMinuteTextToSeconds(QString::fromStdString(section.get_end()));
        if (begin <= seconds && seconds <= end)
            return true;
    }
    return false;
}

QString VoiceGreetingRules::speechText(const ParlexAiCompareVoiceBroadcastStrategy &s,
                                       const Face &face, int temperatureUnit)
{
    QString text;
    const bool registered = s.get_recognition_type() == 1;
    if (registered && s.get_show_name() == kOn)
        text += face.name;
    if (registered && s.get_show_time() == kOn)
        text += QLatin1Char(' ') + face.time + QLatin1Char(' ');
    const QString unit =
            AppLanguageTr::text(temperatureUnit == 1 ? QStringLiteral("TK_DegreesFahrenheit")
                                                     : QStringLiteral("TK_Degrees"));
    if (s.get_show_temperature() == kOn) {
        const int type = s.get_temperature_type();
        const int state = face.temperatureState;
        if ((type == 1 || type == 2) && state == 1)
            text += AppLanguageTr::text(QStringLiteral("TK_OverTemperature")) + face.temp + unit;
        else if ((type == 1 || type == 3) && (state == 2 || state == 3))
            text += AppLanguageTr::text(QStringLiteral("TK_AbnormalTempSpeech")) + face.temp + unit;
        else if (type == 1 && state == 0 && !face.temp.isEmpty())
            text += face.temp + unit;
    }
    if (s.get_show_content() == kOn) {
        const QString content = QString::fromStdString(s.get_speech_content());
        const bool key =
                content == QLatin1String("TK_VisitorHello") || content == QLatin1String("TK_Hello");
        text += key ? AppLanguageTr::text(content) : content;
    }
    return text;
}

QString VoiceGreetingRules::greeting(const QList<ST_MSGVoiceBroadcastStrategy> &strategies,
                                     const Face &face, const QDate &today, int temperatureUnit)
{
    const int index = pick(strategies, face);
    if (index < 0)
        return QString();
    const ST_MSGVoiceBroadcastStrategy &chosen = strategies.at(index);
    if (!inWindow(chosen.time_sections, dayNumber(today), face.time))
        return QString();
    return speechText(chosen.strategy, face, temperatureUnit);
}

int VoiceGreetingRules::displayMode(const QList<ST_MSGVoiceBroadcastStrategy> &strategies)
{
    return strategies.isEmpty() ? 1 : strategies.first().strategy.get_display_mode();
}

bool VoiceGreetingRules::showsStrangers(const QList<ST_MSGVoiceBroadcastStrategy> &strategies)
{
    return strategies.isEmpty() || strategies.first().strategy.get_show_stranger() == kOn;
}

std::vector<DefenceTimeSection> VoiceGreetingRules::wholeWeek()
{
    std::vector<DefenceTimeSection> week;
    for (int day = 0; day < 7; ++day) {
        DefenceTimeSection section;
        section.set_day(day);
        section.set_begin("00-00");
        section.set_end("24-00");
        week.push_back(section);
    }
    return week;
}

QList<ST_MSGVoiceBroadcastStrategy> VoiceGreetingRules::defaultPair(
        int userId, const std::vector<int> &groupIds)
{
    ST_MSGVoiceBroadcastStrategy common;
    ParlexAiCompareVoiceBroadcastStrategy &s = common.strategy;
    s.set_id(kUnset);
    s.set_user_id(userId);
    s.set_card_size(2);
    s.set_display_mode(2);
    s.set_show_name(kOn);
    s.set_show_stranger(kOn);
    s.set_show_content(kOff);
    s.set_show_temperature(kOn);
    s.set_temperature_type(2);
    common.person_group_ids = groupIds;
    common.time_sections = wholeWeek();
    ST_MSGVoiceBroadcastStrategy strangers = common;
    strangers.strategy.set_recognition_type(2);
    strangers.strategy.set_speech_content("TK_VisitorHello");
    ST_MSGVoiceBroadcastStrategy registered = common;
    registered.strategy.set_recognition_type(1);
    registered.strategy.set_speech_content("TK_Hello");
    registered.strategy.set_show_time(kOff);
    return {strangers, registered};
}

ST_MSGVoiceBroadcastStrategy VoiceGreetingRules::newRegisteredRule(const std::vector<int> &groupIds)
{
    ST_MSGVoiceBroadcastStrategy rule;
    ParlexAiCompareVoiceBroadcastStrategy &s = rule.strategy;
    s.set_id(kUnset);
    s.set_show_name(kOn);
    s.set_show_time(kOff);
    s.set_speech_content("TK_Hello");
    s.set_show_stranger(kOn);
    s.set_show_content(kOff);
    s.set_recognition_type(1);
    rule.time_sections = wholeWeek();
    rule.person_group_ids = groupIds;
    return rule;
}
