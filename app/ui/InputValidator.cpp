#include "app/ui/InputValidator.h"

#include "app/i18n/AppLanguageTr.h"

#include <QRegExp>

static const char *const kValidatorIpv4Pattern =
        "((1{0,1}[0-9]{1,2})|(2(([0-4][0-9])|(5[0-5]))))\\."
        "((1{0,1}[0-9]{1,2})|(2(([0-4][0-9])|(5[0-5]))))\\."
        "((1{0,1}[0-9]{1,2})|(2(([0-4][0-9])|(5[0-5]))))\\."
        "((1{0,1}[0-9]{1,2})|(2(([0-4][0-9])|(5[0-5]))))";
static const char *const kValidatorNormalPattern = "[A-Za-z_0-9]+";
static const char *const kValidatorPortPattern = "[1-9][0-9]{0,4}";

static bool validatorMatches(const char *pattern, const QString &text)
{
    QRegExp rx {QString::fromLatin1(pattern)};
    return rx.exactMatch(text);
}

// Clears the error, tests the whole text, and fills the error from the key on a mismatch.
static bool validatorCheck(const char *pattern, const char *key, const QString &text,
                           QString &error)
{
    error.clear();
    if (!validatorMatches(pattern, text))
        error = AppLanguageTr::text(QLatin1String(key));
    return error.isEmpty();
}

bool checkIpAddress(const QString &text, QString &error)
{
    return validatorCheck(kValidatorIpv4Pattern, "TK_InvalidIpAddress", text, error);
}

bool checkNormalString(const QString &text, QString &error)
{
    return validatorCheck(kValidatorNormalPattern, "TK_InvalidNormalStringFormat", text, error);
}

bool checkPhone(const QString &text, QString &error)
{
    return validatorCheck("[-+0-9]+", "TK_InvalidPhoneFormat", text, error);
}

bool checkPort(const QString &text, QString &error)
{
    error.clear();
    if (!isValidPort(text))
        error = AppLanguageTr::text(QStringLiteral("TK_InvalidPort"));
    return error.isEmpty();
}

bool checkTemperature(const QString &text, QString &error)
{
    return validatorCheck("[0-9]{0,3}\\.{0,1}[0-9]{1,2}", "TK_InvalidTempFormat", text, error);
}

bool checkDeviceName(const QString &text, QString &error)
{
    return validatorCheck("[^\\\\/\"'%<>&|=+*?&:<>,()$@#^!;]+", "TK_DeviceNameFormatError", text,
                          error);
}

bool checkDevicePassword(const QString &text, QString &error)
{
    // Letters, digits, blank and the signs . ? : { } ` ~ ! @ # $ ^ * _ + ] [ ( ) -
    return validatorCheck("[0-9a-zA-Z.?:{}`~!@#$^*_+ \\]\\[()-]+", "TK_DevicePasswordFormaError",
                          text, error);
}

bool checkNumberRange(int min, int max, int value, QString &error)
{
    error.clear();
    if (value >= min && value <= max)
        return true;
    error = AppLanguageTr::text(QStringLiteral("TK_NumberRand")) +
            QStringLiteral(" %1-%2").arg(min).arg(max);
    return false;
}

bool checkDoubleRange(float min, float max, float value, QString &error)
{
    error.clear();
    if (value >= min && value <= max)
        return true;
    error = AppLanguageTr::text(QStringLiteral("TK_NumberRand")) +
            QStringLiteral(" %1-%2").arg(double(min), 0, 'f', 1).arg(double(max), 0, 'f', 1);
    return false;
}

bool checkStringLength(const QString &text, QString &error, int min, int max)
{
    error.clear();
    const int length = text.length();
    if (length == 0 && min >= 1) {
        error = AppLanguageTr::text(QStringLiteral("TK_StrCanNotEmpty"));
        return false;
    }
    if (length < min) {
        error = AppLanguageTr::text(QStringLiteral("TK_StrCanNotLessThen")) + QString::number(min);
        return false;
    }
    if (length > max) {
        error = AppLanguageTr::text(QStringLiteral("TK_StrCanNotMoreThen")) + QString::number(max);
        return false;
    }
    return true;
}

bool checkSpaceInHead(const QString &text, QString &error)
{
    if (text.startsWith(QLatin1Char(' '))) {
        error = AppLanguageTr::text(QStringLiteral("TK_SpaceInHead"));
        return true;
    }
    return false;
}

bool checkSpecialChar(const QString &text, QString &error)
{
    static const QString specials = QStringLiteral("`~!@#$%^&*()-+=<>?:{}|,./;[]\"'") +
            QString(QChar(0x00B7)) + QChar(0xFF01) + QChar(0xFFE5) + QChar(0x2026) + QChar(0xFF08) +
            QChar(0xFF09) + QChar(0x2014) + QChar(0x300A) + QChar(0x300B) + QChar(0xFF1F) +
            QChar(0xFF1A) + QChar(0x201C) + QChar(0x201D) + QChar(0x3010) + QChar(0x3011) +
            QChar(0x3001) + QChar(0xFF1B) + QChar(0x2018) + QChar(0x2019) + QChar(0xFF0C) +
            QChar(0x3002);
    error.clear();
    for (const QChar c : text) {
        if (specials.contains(c)) {
            error = AppLanguageTr::text(QStringLiteral("TK_WithSpecialChar"));
            return true;
        }
    }
    return false;
}

bool isValidIpAddress(const QString &text)
{
    return validatorMatches(kValidatorIpv4Pattern, text);
}

bool isNormalString(const QString &text)
{
    return validatorMatches(kValidatorNormalPattern, text);
}

bool isValidPort(const QString &text)
{
    if (!validatorMatches(kValidatorPortPattern, text))
        return false;
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}
