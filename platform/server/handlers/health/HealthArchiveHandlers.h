#pragma once
// Health archives of the face-library persons: the archive query (one person, or persons of
// person groups with their sub-groups, filtered by name, certificate number and the time of
// the latest temperature measurement; every examination or only the current one), adding an
// examination (it becomes the current one), the over-temperature diagnoses of a person and a
// person's temperature readings of a time span.
//
// Stored kinds: "HealthExam" (person_id, examination_time, height, weight, left_eyesight,
// right_eyesight, important_illnesses, family_illnesses), "HealthTemperature" (person_id,
// time, temperature in °C) and "HealthDiagnosis" (person_id, picture_server_uid, picture_url,
// handler in the SDK's transformed form, illness_reason, body_temperature, time).

#include <QString>

class PlatformServer;

class HealthArchiveHandlers
{
public:
    static void install(PlatformServer &server);

    static const QString kExam;
    static const QString kTemperature;
    static const QString kDiagnosis;
};
