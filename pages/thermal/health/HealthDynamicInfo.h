#pragma once

#include "pages/thermal/health/HealthArchiveText.h"

#include <QString>

// What one dynamics card shows of a processed over-temperature event.
struct HealthDynamicInfo
{
    float bodyTemperature = 0.0f; ///< °C as received
    QString illnessReason;
    QString handler;
    QString date; ///< MM-dd
    QString picturePath = QLatin1String(HealthArchiveText::kNoDataPicture);

    // Card text of a temperature (one decimal) and the detail dialog's (up to 6 digits).
    static QString cardTemperature(float celsius)
    {
        return QString::number(double(celsius), 'f', 1);
    }
    static QString dialogTemperature(float celsius)
    {
        return QString::number(double(celsius), 'g', 6);
    }
};
