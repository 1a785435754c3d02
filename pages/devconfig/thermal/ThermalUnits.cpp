#include "pages/devconfig/thermal/ThermalUnits.h"

#include <cmath>

namespace thermal_units {

bool isKnownUnit(int unit)
{
    return unit == Celsius || unit == Fahrenheit;
}

float celsiusToFahrenheit(float celsius)
{
    return static_cast<float>(static_cast<double>(celsius) * 1.8 + 32.0);
}

float fahrenheitToCelsius(float fahrenheit)
{
    const float shifted = fahrenheit - 32.0f;
    return static_cast<float>(static_cast<double>(shifted) / 1.8);
}

float toUnit(float value, int unit)
{
    return unit == Celsius ? fahrenheitToCelsius(value) : celsiusToFahrenheit(value);
}

void rangeInUnit(int storedUnit, int chosenUnit, float &low, float &high)
{
    if (!isKnownUnit(storedUnit) || !isKnownUnit(chosenUnit) || storedUnit == chosenUnit)
        return;
    low = toUnit(low, chosenUnit);
    high = toUnit(high, chosenUnit);
}

bool readTemperature(const QString &text, double &value)
{
    bool ok = false;
    const double read = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace thermal_units
