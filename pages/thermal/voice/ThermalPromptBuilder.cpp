/*
 * Turns a person's screening result into the sentence to be spoken. build picks one strategy
 * through chooseStrategy, checks the snapshot's time against that strategy's sections for the day,
 * and then joins the parts its switches allow. defaultPair creates strategies in the form build
 * reads, with days numbered as dayNumber does. Nothing is stored between calls.
 */
#include "pages/thermal/voice/ThermalPromptBuilder.h"

#include "app/i18n/AppLanguageTr.h"
#include "widgets/schedule/ScheduleTimeText.h"

#include <algorithm>

namespace {
QString promptTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
} // namespace

int ThermalPromptBuilder::dayNumber(const QDate &date)
{
    // Qt counts Monday 1 .. Sunday 7.
    return date.dayOfWeek() % 7;
}

int ThermalPromptBuilder::chooseStrategy(const QList<ST_MSGVoiceBroadcastStrategy> &strategies,
                                         const Input &in)
{
    // Both a group and a name are required; a person with a group but an empty name is matched
    // like a stranger.
    const bool registered = in.archiveGroupId != -99999 && !in.name.isEmpty();
    // List order decides between several fitting strategies. The time sections play no part here,
    // so build does not fall back to a later strategy when the first one is silent at that hour.
    for (int i = 0; i < strategies.size(); ++i) {
        const ST_MSGVoiceBroadcastStrategy &s = strategies.at(i);
        const int type = s.strategy.get_recognition_type();
        if (registered && type == 1 &&
            std::find(s.person_group_ids.begin(), s.person_group_ids.end(), in.archiveGroupId) !=
                    s.person_group_ids.end())
            return i;
        if (!registered && type == 2)
            return i;
    }
    return -1;
}

QString ThermalPromptBuilder::build(const QList<ST_MSGVoiceBroadcastStrategy> &strategies,
                                    const Input &in, const QDate &today, int temperatureUnit)
{
    const int index = chooseStrategy(strategies, in);
    // The length test protects the fixed positions read below; a time in another length gives no
    // prompt.
    if (index < 0 || in.time.size() != 8)
        return QString();
    const ST_MSGVoiceBroadcastStrategy &chosen = strategies.at(index);
    // Seconds after midnight, so that the time compares with the section limits: "08:30:15" gives
    // 28800 + 1800 + 15 = 30615.
    const int t = in.time.mid(0, 2).toInt() * 3600 + in.time.mid(3, 2).toInt() * 60 +
            in.time.mid(6, 2).toInt();
    const int day = dayNumber(today);
    bool inSection = false;
    for (const DefenceTimeSection &section : chosen.time_sections) {
        if (section.get_day() != day)
            continue;
        const int begin = hourMinuteTextToSeconds(QString::fromStdString(section.get_begin()));
        const int end = hourMinuteTextToSeconds(QString::fromStdString(section.get_end()));
        // Both limits belong to the section. One whose begin lies after its end matches no time,
        // so a span over midnight needs a section on each day.
        if (begin <= t && t <= end) {
            inSection = true;
            break;
        }
    }
    if (!inSection)
        return QString();

    const ParlexAiCompareVoiceBroadcastStrategy &s = chosen.strategy;
    QString text;
    if (s.get_recognition_type() == 1 && s.get_show_name() == kYes)
        text += in.name;
    if (s.get_recognition_type() == 1 && s.get_show_time() == kYes)
        text += QLatin1Char(' ') + in.time + QLatin1Char(' ');
    const QString unit =
            temperatureUnit == 1 ? promptTr("TK_DegreesFahrenheit") : promptTr("TK_Degrees");
    if (s.get_show_temperature() == kYes) {
        // Type 1 speaks the temperature in every state handled here, type 2 only in state 1, type
        // 3 only in states 2 and 3. With type 1 and state 0 the value is spoken without a leading
        // phrase, and an empty value is left out so that the unit is not spoken alone.
        const int o = s.get_temperature_type();
        const int state = in.temperatureState;
        if ((o == 1 || o == 2) && state == 1)
            text += promptTr("TK_OverTemperature") + in.temp + unit;
        else if ((o == 1 || o == 3) && (state == 2 || state == 3))
            text += promptTr("TK_AbnormalTempSpeech") + in.temp + unit;
        else if (o == 1 && state == 0 && !in.temp.isEmpty())
            text += in.temp + unit;
    }
    if (s.get_show_content() == kYes) {
        const QString content = QString::fromStdString(s.get_speech_content());
        // These two values are text keys and are translated when spoken, so they follow the
        // current language; other content is spoken as it was entered.
        if (content == QLatin1String("TK_VisitorHello") || content == QLatin1String("TK_Hello"))
            text += AppLanguageTr::text(content);
        else
            text += content;
    }
    return text;
}

QList<ST_MSGVoiceBroadcastStrategy> ThermalPromptBuilder::defaultPair(
        int userId, const std::vector<int> &personGroupIds)
{
    ST_MSGVoiceBroadcastStrategy common;
    ParlexAiCompareVoiceBroadcastStrategy &s = common.strategy;
    s.set_user_id(userId);
    s.set_card_size(2);
    s.set_display_mode(2);
    s.set_show_stranger(kYes);
    s.set_show_name(kYes);
    s.set_show_temperature(kYes);
    s.set_temperature_type(2);
    // build speaks a part only when its switch equals kYes, which is 2, so 1 leaves the content
    // out.
    s.set_show_content(1);
    common.person_group_ids = personGroupIds;
    for (int day = 0; day < 7; ++day) {
        DefenceTimeSection section;
        section.set_day(day);
        section.set_begin("00-00");
        section.set_end("24-00");
        common.time_sections.push_back(section);
    }
    // Both strategies are copied from the finished common one, so settings meant for both must be
    // made above this line.
    ST_MSGVoiceBroadcastStrategy strangers = common;
    strangers.strategy.set_recognition_type(2);
    strangers.strategy.set_speech_content("TK_VisitorHello");
    ST_MSGVoiceBroadcastStrategy registered = common;
    registered.strategy.set_recognition_type(1);
    registered.strategy.set_speech_content("TK_Hello");
    registered.strategy.set_show_time(1);
    return {strangers, registered};
}
