/*
 * Decides whether a plate record may be accepted, by its text and its validity. check joins the
 * two tests for a whole archive record and answers with one code, so a caller that needs to know
 * which part was refused has to call them singly.
 */
#include "platform/server/handlers/plates/PlateRecordCheck.h"

#include "platform/parlex/generated/ParlexPersons.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDateTime>

namespace {

const QString &plateSpecialCharacters()
{
    // Built once, on first use. The characters outside ASCII are given by code point, so the list
    // does not depend on the encoding of the source file.
    static const QString specials = QStringLiteral("`~!@#$%^&*()-+=<>?:{}|,./;[]\"'\\") +
            QString(QChar(0x00B7)) + QChar(0xFF01) + QChar(0xFFE5) + QChar(0x2026) + QChar(0xFF08) +
            QChar(0xFF09) + QChar(0x2014) + QChar(0x300A) + QChar(0x300B) + QChar(0xFF1F) +
            QChar(0xFF1A) + QChar(0x201C) + QChar(0x201D) + QChar(0x3010) + QChar(0x3011) +
            QChar(0x3001) + QChar(0xFF1B) + QChar(0x2018) + QChar(0x2019) + QChar(0xFF0C) +
            QChar(0x3002);
    return specials;
}

bool isPermanentPair(const QString &begin, const QString &end)
{
    // Both ends must hold the same marker; one empty and one "1970-01-01 00:00:00" is not
    // permanent and fails the date check.
    return begin == end &&
            (begin.isEmpty() || begin == QLatin1String("1970-01-01 00:00:00") ||
             begin == QLatin1String("0000-01-01 00:00:00"));
}

QDateTime plateDateTime(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

bool PlateRecordCheck::plateTextAccepted(const QString &plate)
{
    // Length is counted in UTF-16 units, and blanks at either end are refused, not cut off.
    if (plate.isEmpty() || plate != plate.trimmed() || plate.size() > kMaxPlateLength)
        return false;
    for (const QChar c : plate)
        if (plateSpecialCharacters().contains(c) || c.isSpace() || !c.isPrint())
            return false;
    return true;
}

bool PlateRecordCheck::validityAccepted(const QString &begin, const QString &end)
{
    // Has to come first: empty ends and the year 0 do not read as valid dates below.
    if (isPermanentPair(begin, end))
        return true;
    const QDateTime b = plateDateTime(begin);
    const QDateTime e = plateDateTime(end);
    // Equal ends are accepted as well.
    return b.isValid() && e.isValid() && b <= e;
}

int PlateRecordCheck::check(const ParlexArchive &plate)
{
    if (!plateTextAccepted(QString::fromStdString(plate.get_name())))
        return ZRP_ERR_INVALID_PARAM;
    if (!validityAccepted(QString::fromStdString(plate.get_valid_time_begin()),
                          QString::fromStdString(plate.get_valid_time_end())))
        return ZRP_ERR_INVALID_PARAM;
    return ZRP_OK;
}
