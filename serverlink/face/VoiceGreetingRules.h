#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

// The greeting rules of the live previews, over a user's voice-broadcast strategies: which
// strategy greets a face (registered persons by person group, strangers by the first
// stranger strategy), whether one of its weekly windows holds the capture time, and the text
// spoken. Days count 0 = Sunday to 6 = Saturday, as the weekly time dialog numbers them.
// Also the strategies the previews and the settings dialog create.
class VoiceGreetingRules
{
public:
    struct Face
    {
        QString name; // the registered person's name; empty for strangers
        QString temp; // the temperature in the configured unit, no unit sign; empty: none
        int temperatureState = 0;
        QString time; // "hh:mm:ss"
        int archiveGroupId = -99999;
    };

    // The index of the strategy that greets the face, -1 when none does. A face counts as
    // registered when it has a person group and a name.
    static int pick(const QList<ST_MSGVoiceBroadcastStrategy> &strategies, const Face &face);
    // Sunday 0 .. Saturday 6.
    static int dayNumber(const QDate &date);
    // Whether a window of `day` holds `time` ("hh:mm:ss", exactly 8 characters); both ends
    // count ("00-00" to "24-00" is the whole day).
    static bool inWindow(const std::vector<DefenceTimeSection> &sections, int day,
                         const QString &time);
    // The spoken text of a strategy for a face (without the window check).
    static QString speechText(const ParlexAiCompareVoiceBroadcastStrategy &strategy,
                              const Face &face, int temperatureUnit);
    // What is spoken for the face today; empty when nothing is.
    static QString greeting(const QList<ST_MSGVoiceBroadcastStrategy> &strategies, const Face &face,
                            const QDate &today, int temperatureUnit);

    // The first strategy's display mode (1 card strip over the grid's full screen, 2 the
    // page's own full screen), 1 without strategies.
    static int displayMode(const QList<ST_MSGVoiceBroadcastStrategy> &strategies);
    // Whether strangers are shown: no strategy, or the first shows them.
    static bool showsStrangers(const QList<ST_MSGVoiceBroadcastStrategy> &strategies);

    // Seven windows, Sunday to Saturday, each the whole day.
    static std::vector<DefenceTimeSection> wholeWeek();
    // The two strategies of a user without any: strangers first, then registered persons.
    static QList<ST_MSGVoiceBroadcastStrategy> defaultPair(int userId,
                                                           const std::vector<int> &groupIds);
    // A new, never saved rule for registered persons of the person groups.
    static ST_MSGVoiceBroadcastStrategy newRegisteredRule(const std::vector<int> &groupIds);

    static constexpr int kOn = 2;
    static constexpr int kOff = 1;
    static constexpr int kUnset = -99999;
};
