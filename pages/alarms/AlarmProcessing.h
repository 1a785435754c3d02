#pragma once

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <QString>

#include <vector>

class QComboBox;
class QLineEdit;

// What the two processing dialogs share: the lists they offer (alarm ranks, temperature
// confirmations, over-temperature reasons), the reading of the typed real temperature, and the
// requests that mark alarms processed, each processed alarm noted in the operation log.
class AlarmProcessing
{
public:
    static QString text(const char *key);
    // The local time as the platform stores processing times.
    static QString nowText();

    // The platform's alarm ranks: translated name, rank code as data.
    static void fillRanks(QComboBox *combo);
    // "Misinformation" (data 1) and "over temperature" (data 2).
    static void fillTemperatureConfirmations(QComboBox *combo);
    // The platform's over-temperature reasons: translated name, reason id as data.
    static void fillOverTemperatureReasons(QComboBox *combo);

    // The real temperature typed in the display unit, in Celsius. False when it is no
    // plausible temperature: the field is emptied and its placeholder tells why.
    static bool readRealTemperature(QLineEdit *edit, double &celsius);

    // An alarm accepted by the logged-in user with the given note and rank.
    static void markProcessed(ParlexAlarmMessage &alarm, const QString &note, int rankCode);
    // Stores processed alarms in one request; false with the platform's error text.
    static bool storeProcessed(const std::vector<ParlexAlarmMessage> &alarms, QString &error);

    // The confirmation of one over-temperature alarm by the logged-in user; the reason counts
    // only when the alarm is confirmed as over temperature.
    static ParlexProcessOverTemperatureAlarm overTemperatureRecord(int alarmId, const QString &note,
                                                                   double celsius, int confirmation,
                                                                   bool overTemperature,
                                                                   int reasonId);
    // Stores one confirmation; false with the platform's error text.
    static bool storeOverTemperature(const ParlexProcessOverTemperatureAlarm &record,
                                     const ParlexAlarmMessage &alarm, QString &error);
};
