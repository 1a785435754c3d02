#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

// The spoken prompt of one screened person, from the user's voice broadcast strategies:
// the first strategy that fits the person (registered persons by person group, strangers by
// the stranger strategy) speaks when one of its time sections of today holds the snapshot's
// time, with the name and time, the temperature when its type asks for it, and a greeting.
class ThermalPromptBuilder
{
public:
    struct Input
    {
        QString name; // empty for a stranger or an uncompared snapshot
        QString temp; // configured unit, one decimal, no unit sign
        int temperatureState = 0;
        QString time; // "HH:mm:ss"
        int archiveGroupId = -99999;
    };

    // The prompt text, empty when nothing is to be spoken. Days count from Sunday = 0.
    static QString build(const QList<ST_MSGVoiceBroadcastStrategy> &strategies, const Input &in,
                         const QDate &today, int temperatureUnit);
    // The index of the strategy that fits, -1 when none.
    static int chooseStrategy(const QList<ST_MSGVoiceBroadcastStrategy> &strategies,
                              const Input &in);
    // The day number of a date in the strategies' count: Sunday 0 .. Saturday 6.
    static int dayNumber(const QDate &date);

    // The two strategies a user without any gets: strangers first, then registered persons
    // of the given person groups; both speak only over temperatures, all day every day.
    static QList<ST_MSGVoiceBroadcastStrategy> defaultPair(int userId,
                                                           const std::vector<int> &personGroupIds);

    static constexpr int kYes = 2;
};
