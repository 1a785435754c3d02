#pragma once

#include <QString>

// Checks of one typed value. The check* functions with an error argument clear it
// first and fill it with a translated TK_ text when the value is refused; they
// return true exactly when the value is acceptable.

bool checkIpAddress(const QString &text, QString &error);
bool checkNormalString(const QString &text, QString &error);
bool checkPhone(const QString &text, QString &error);
bool checkPort(const QString &text, QString &error); // 1 to 65535
bool checkTemperature(const QString &text,
                      QString &error); // up to 3 digits, optional ".", 1-2 digits
bool checkDeviceName(const QString &text, QString &error);
bool checkDevicePassword(const QString &text, QString &error);

bool checkNumberRange(int min, int max, int value, QString &error);
bool checkDoubleRange(float min, float max, float value, QString &error);
bool checkStringLength(const QString &text, QString &error, int min, int max);

// Detectors: true when the text has the fault.
bool checkSpaceInHead(const QString &text, QString &error);
bool checkSpecialChar(const QString &text, QString &error);

bool isValidIpAddress(const QString &text);
bool isNormalString(const QString &text);
bool isValidPort(const QString &text);
