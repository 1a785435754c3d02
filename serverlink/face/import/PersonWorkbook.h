#pragma once

#include "platform/parlex/generated/ParlexPersons.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The person workbook: one person per row, nine columns (name, gender, birthday, number,
// type code, library path, pictures, validity, guardian account or remark), the first row a
// header whose fifth cell lists the type codes. The same rules serve the import, its result
// workbook, the template and the export, and the picture-folder import, whose file names
// carry the same fields ("name#gender#yyyy-MM-dd#number#Lib-Sub#Type.jpg").
class PersonWorkbook
{
public:
    using TypeList = std::vector<std::pair<int, std::string>>;

    struct TypeCodeEntry
    {
        int code = 0;
        QString name;
    };

    // One row as the import understands it.
    struct Row
    {
        ParlexArchive record;
        QString libraryText;
        QStringList pictures;
    };

    // A picture file name read by the picture-name rule.
    struct PictureName
    {
        ParlexArchive record;
        QString typeName;
        QString libraryText;
        QStringList pictures;
        QString message; // the reason key when the name breaks the rule
        bool enoughFields = false;
    };

    static constexpr int kMinCells = 7;
    static constexpr qint64 kMaxPictureBytes = 2 * 1024 * 1024;
    static QString placeholderPicture() { return QStringLiteral("0"); }
    static QString permanentText() { return QStringLiteral("1970-01-01 00:00:00"); }

    // The entries of the type-code list between the first "(" and ")" of the header; entries
    // without a name (two blanks in a row, the blank before ")") are skipped.
    static QList<TypeCodeEntry> parseTypeCodeList(const QString &header);
    // Codes of the list mapped to the platform's type ids: codes 1 and 2 and a code that
    // already is its type stay; a known name (as kept or as shown translated) maps to its
    // type; an unknown name is added with `addType` (its new id, or -1 when the add failed).
    static QMap<int, int> mapTypeCodes(const QList<TypeCodeEntry> &entries, const TypeList &types,
                                       const std::function<int(const QString &name)> &addType);

    // A row of at least seven cells into a record (library id left unset); false for a row
    // that is no person.
    static bool readRow(const QVariantList &cells, bool guardianMode, const QMap<int, int> &codes,
                        Row *out);
    static QString birthdayOf(const QVariant &cell);
    static void splitValidity(const QString &text, QString *begin, QString *end);
    // The validity cell of a written row: begin "~" end, and a permanent validity in whatever
    // form the platform keeps it (both ends empty, "0000-01-01 00:00:00" or the permanent
    // text) always as the permanent text twice, the form an import reads back as permanent.
    static QString validityCell(const ParlexArchive &record);
    static QStringList pictureList(const QString &text);
    // The picture beside the workbook, else as given; empty when neither exists.
    static QString findPicture(const QString &baseFolder, const QString &path);

    // Reasons (keys) a record fails the field checks with, in the order of the checks.
    static QStringList fieldReasons(const ParlexArchive &record, const QSet<int> &typeIds,
                                    const QSet<int> &libraryIds);
    // The reason (key) a picture fails with, or an empty text.
    static QString pictureReason(const QString &baseFolder, const QString &path);
    // Keys translated and joined by "/".
    static QString joinReasons(const QStringList &keys);

    static QString typeHeader(const TypeList &types, bool trailingBlank);
    static QVariantList titleRow(bool guardianMode, const TypeList &types, bool resultWorkbook);
    static QVariantList resultRow(const ParlexArchive &record, const QStringList &pictures,
                                  bool success, const QString &reason, const QString &libraryText,
                                  bool guardianMode);
    static QVariantList exportRow(const ParlexArchive &person, const QString &libraryPath,
                                  const QString &pictureCell, bool guardianMode);

    // A library path made safe as folders below an export's "pic" folder: each name keeps
    // letters, digits, blanks, "_" and "-" and other printable characters but no separators,
    // and names that are empty or "." or ".." become "_".
    static QString safeFolderPath(const QString &libraryPath);

    static PictureName readPictureName(const QString &fileName);
    // The workbook row of an accepted picture name (type as a name, library with "-").
    static QVariantList pictureNameRow(const PictureName &name, const QString &fileName);
};
