#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/table/KtTableData.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include <vector>

// The rules of the plate pages that need no widget: the plate record, its validity, the
// checks of a plate and a library name, paging and the rows of the table and workbooks.
class PlateRules
{
public:
    // Validity of a plate as the table shows it.
    enum Validity {
        Permanent = 0, // both ends a permanent marker
        Expired = 1, // the end has passed
        Valid = 2, // now within begin and end
        NotYetValid = 3, // the begin is still to come
        Unreadable = 4, // an end that is no "yyyy-MM-dd HH:mm:ss" date-time, or begin after end
    };

    static constexpr int kMaxPlateLength = 20;
    static constexpr int kMaxRemarkLength = 50;
    static constexpr int kImportColumns = 4;

    static QString permanentText() { return QStringLiteral("1970-01-01 00:00:00"); }
    static QString dateTimeFormat() { return QStringLiteral("yyyy-MM-dd HH:mm:ss"); }
    // Begin and end both "1970-01-01 00:00:00", both "0000-01-01 00:00:00" or both empty.
    static bool isPermanent(const QString &begin, const QString &end);
    static int getValidityState(const QString &begin, const QString &end,
                                const QDateTime &now = QDateTime::currentDateTime());
    // The validity column: the state's text, or "begin~end" while valid.
    static QString validityText(const QString &begin, const QString &end,
                                const QDateTime &now = QDateTime::currentDateTime());

    static int firstRowNumber(int pageNumber, int pageSize);

    // "" when the text passes, else the reason (translated).
    static QString plateTextError(const QString &plate);
    static QString libraryNameError(const QString &name);
    static QString remarkError(const QString &remark);

    // A validity cell of a workbook, "begin~end": a permanent pair (any form the platform keeps,
    // "~" or a blank cell included; returned as the 1970 pair), or two date-times whose begin is
    // not after the end. False when it is neither.
    static bool parseValidityCell(const QString &cell, QString &begin, QString &end);

    // The record a save or an import sends: name and certificate number the plate, type 4,
    // archive type 2; id -99999 for a new plate.
    static ParlexArchive plateRecord(const QString &plate, int libraryId, const QString &remark,
                                     const QString &begin, const QString &end, int id = -99999);

    // The table rows of a page of plates, numbered from `first`.
    static QList<KtTableDataList> tableRows(const std::vector<ParlexArchive> &plates, int first,
                                            const QDateTime &now = QDateTime::currentDateTime());

    // The header of the template, the export and the import result.
    static QVariantList sheetHeader();
    // A plate's workbook row: plate, "begin~end" (the 1970 pair for any permanent plate),
    // library path, remark.
    static QVariantList sheetRow(const ParlexArchive &plate, const QString &libraryPath);
};
