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

    // The columns a person row needs (from 0): name, gender, number, type, library, pictures.
    static QList<int> requiredColumns() { return {0, 1, 3, 4, 5, 6}; }
    // The text fields the person dialogs check as typed.
    enum class TextField { Name, Number, Remark, Guardian };
    static constexpr int kMaxNameLength = 20;
    static constexpr int kMaxNumberLength = 20;
    static constexpr int kMaxRemarkLength = 50;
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

    // A row into a record (library id left unset). A row narrower than the workbook's layout
    // is read as far as it goes; `missing` gets, translated, the reason of each required
    // column it lacks ("The column Number is missing"). False for a row with no cell at all.
    static bool readRow(const QVariantList &cells, bool guardianMode, const QMap<int, int> &codes,
                        Row *out, QStringList *missing = nullptr);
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
    // Why the person dialogs refuse a typed text of that field (translated; the reasons of
    // every rule it breaks, one after the other), empty when it passes. An empty text passes
    // here: whether a field may be empty is a check of its own.
    static QString textRule(TextField field, const QString &text);
    // The same rules on a record an import read: "Name: <reason>" for each field that breaks
    // its rule (translated), so a person the dialogs could not save again is refused.
    static QStringList textRuleReasons(const ParlexArchive &record, bool guardianMode);
    // The reason (key) a picture fails with, or an empty text.
    static QString pictureReason(const QString &baseFolder, const QString &path);
    // Keys translated (a text that is no key stays as it is) and joined by "/".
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

    // guardianMode: the ninth field is the guardian account, else the remark.
    static PictureName readPictureName(const QString &fileName, bool guardianMode = false);
    // The workbook row of a picture name as read (type as a name, library with "-", the
    // picture's path in its folder, the ninth field), for the import and its result.
    static QVariantList pictureNameRow(const QString &folder, const QString &fileName);
};
