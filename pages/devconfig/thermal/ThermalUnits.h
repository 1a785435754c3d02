#pragma once

#include <QString>

// Temperature units of the thermal camera pages: conversion between Celsius and Fahrenheit,
// the unit the camera's measuring ranges are in, and reading a temperature the operator typed.
// Units are the camera's codes: 0 Celsius, 1 Fahrenheit; anything else is unknown.
namespace thermal_units {

constexpr int Celsius = 0;
constexpr int Fahrenheit = 1;

bool isKnownUnit(int unit);

// F = C x 1.8 + 32, computed in double precision and kept in single precision.
float celsiusToFahrenheit(float celsius);
// C = (F - 32) / 1.8: the subtraction in single precision, the division in double.
float fahrenheitToCelsius(float fahrenheit);
// A value shown in the other unit, converted into `unit` (Celsius for 0, else Fahrenheit).
float toUnit(float value, int unit);

// The bounds of a measuring range, stored in `storedUnit`, as shown under `chosenUnit`.
// Nothing is converted while either unit is unknown (no base parameters yet) or both agree.
void rangeInUnit(int storedUnit, int chosenUnit, float &low, float &high);

// A temperature the operator typed: a real number (decimals allowed); false for anything else.
bool readTemperature(const QString &text, double &value);

// The texts the pages show: two decimals for ambient and internal temperatures, one for
// ranges and thresholds.
QString twoDecimals(double value);
QString oneDecimal(double value);

} // namespace thermal_units
