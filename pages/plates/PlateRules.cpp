#include "pages/plates/PlateRules.h"

#include "app/ui/InputValidator.h"
#include "pages/plates/PlatesTr.h"
#include "serverlink/face/PlateValidity.h"
#include "widgets/table/KtOperatorType.h"

namespace {

QDateTime plateRuleDateTime(const QString &text)
{
    return QDateTime::fromString(text, PlateRules::dateTimeFormat());
}

} // namespace

bool PlateRules::isPermanent(const QString &begin, const QString &end)
{
    return PlateValidity::isPermanent(begin, end);
}

int PlateRules::getValidityState(const QString &begin, const QString &end, const QDateTime &now)
{
    if (isPermanent(begin, end))
        return Permanent;
    const QDateTime b = plateRuleDateTime(begin);
    const QDateTime e = plateRuleDateTime(end);
    if (!b.isValid() || !e.isValid() || b > e)
        return Unreadable;
    if (now < b)
        return NotYetValid;
    if (now > e)
        return Expired;
    return Valid;
}

QString PlateRules::validityText(const QString &begin, const QString &end, const QDateTime &now)
{
    switch (getValidityState(begin, end, now)) {
    case Permanent:
        return plateTr("TK_PermanentValidity");
    case Expired:
        return plateTr("TK_HaveExpired");
    case NotYetValid:
        return plateTr("TK_NotYetValid");
    case Unreadable:
        return plateTr("TK_ValidityUnreadable");
    default:
        return begin + QLatin1Char('~') + end;
    }
}

int PlateRules::firstRowNumber(int pageNumber, int pageSize)
{
    return pageSize * (pageNumber - 1) + 1;
}

QString PlateRules::plateTextError(const QString &plate)
{
    if (plate.trimmed().isEmpty())
        return plateTr("TK_LicensePlateLibNoEmpty");
    QString error;
    if (checkSpecialChar(plate, error))
        return error;
    if (!checkStringLength(plate.trimmed(), error, 1, kMaxPlateLength))
        return error;
    // Blanks inside a plate are no part of it.
    if (plate.trimmed().contains(QLatin1Char(' ')))
        return plateTr("TK_InvalidPlateText");
    return QString();
}

QString PlateRules::libraryNameError(const QString &name)
{
    if (name.trimmed().isEmpty())
        return plateTr("TK_PlateLibNameEmpty");
    QString error;
    if (checkSpecialChar(name, error))
        return error;
    if (!checkStringLength(name.trimmed(), error, 1, kMaxPlateLength))
        return error;
    return QString();
}

QString PlateRules::remarkError(const QString &remark)
{
    QString error;
    if (remark.isEmpty())
        return error;
    if (checkSpecialChar(remark, error))
        return error;
    if (!checkStringLength(remark, error, 0, kMaxRemarkLength))
        return error;
    return QString();
}

bool PlateRules::parseValidityCell(const QString &cell, QString &begin, QString &end)
{
    // A blank cell is the platform's empty pair: permanent.
    const QStringList parts = cell.trimmed().isEmpty() ? QStringList {QString(), QString()}
                                                       : cell.split(QLatin1Char('~'));
    if (parts.size() != 2)
        return false;
    const QString b = parts.at(0).trimmed();
    const QString e = parts.at(1).trimmed();
    // Every form the platform keeps a permanent plate in comes back as the one the sheet shows.
    if (isPermanent(b, e)) {
        begin = permanentText();
        end = permanentText();
        return true;
    }
    const QDateTime bt = plateRuleDateTime(b);
    const QDateTime et = plateRuleDateTime(e);
    if (!bt.isValid() || !et.isValid() || bt > et)
        return false;
    begin = b;
    end = e;
    return true;
}

ParlexArchive PlateRules::plateRecord(const QString &plate, int libraryId, const QString &remark,
                                      const QString &begin, const QString &end, int id)
{
    ParlexArchive a;
    a.set_id(id);
    a.set_name(plate.trimmed().toStdString());
    a.set_certificate_no(plate.trimmed().toStdString());
    a.set_certificate_type(4);
    a.set_archive_type_code(2);
    a.set_archive_group_id(libraryId);
    a.set_address(remark.toStdString());
    a.set_valid_time_begin(begin.toStdString());
    a.set_valid_time_end(end.toStdString());
    return a;
}

QList<KtTableDataList> PlateRules::tableRows(const std::vector<ParlexArchive> &plates, int first,
                                             const QDateTime &now)
{
    auto cell = [](const QString &text) {
        KtTableData d;
        d.m_strText = text;
        d.m_nOperatorType = KtOperatorNone;
        return d;
    };
    QList<KtTableDataList> rows;
    int index = 0;
    for (const ParlexArchive &a : plates) {
        KtTableDataList row;
        KtTableData number = cell(QString::number(first + index++));
        number.m_bEnabled = true;
        number.m_strDataId = QString::number(a.get_id());
        row << number;
        row << cell(QString::fromStdString(a.get_name()));
        row << cell(validityText(QString::fromStdString(a.get_valid_time_begin()),
                                 QString::fromStdString(a.get_valid_time_end()), now));
        row << cell(QString::fromStdString(a.get_address()));
        rows << row;
    }
    return rows;
}

QVariantList PlateRules::sheetHeader()
{
    return {plateTr("TK_LicensePlate"),
            plateTr("TK_ValidTime") + QStringLiteral("(1970-01-01 00:00:00~1970-01-01 00:00:00 ") +
                    plateTr("TK_PermanentValidity") + QLatin1Char(')'),
            plateTr("TK_LicensePlateLib"), plateTr("TK_Remark")};
}

QVariantList PlateRules::sheetRow(const ParlexArchive &plate, const QString &libraryPath)
{
    QString begin = QString::fromStdString(plate.get_valid_time_begin());
    QString end = QString::fromStdString(plate.get_valid_time_end());
    // A permanent plate is written in the one form the header names, whichever it is kept in.
    if (isPermanent(begin, end))
        begin = end = permanentText();
    return {QString::fromStdString(plate.get_name()), begin + QLatin1Char('~') + end, libraryPath,
            QString::fromStdString(plate.get_address())};
}
