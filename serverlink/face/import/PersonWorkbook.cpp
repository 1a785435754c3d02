#include "serverlink/face/import/PersonWorkbook.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/ui/InputValidator.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/face/PlateValidity.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString cellText(const QVariantList &cells, int index)
{
    return index < cells.size() ? cells.at(index).toString() : QString();
}

int cellInt(const QVariantList &cells, int index)
{
    bool ok = false;
    const QString text = cellText(cells, index).trimmed();
    const int whole = text.toInt(&ok);
    if (ok)
        return whole;
    // A numeric cell may read as "1.0".
    const double value = text.toDouble(&ok);
    return ok && value == double(int(value)) ? int(value) : 0;
}

} // namespace

QList<PersonWorkbook::TypeCodeEntry> PersonWorkbook::parseTypeCodeList(const QString &header)
{
    QList<TypeCodeEntry> out;
    const QString text = header.trimmed();
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'));
    if (text.isEmpty() || open < 0 || close < open)
        return out;
    const QStringList entries = text.mid(open + 1, close - open - 1).split(QLatin1Char(' '));
    for (const QString &entry : entries) {
        TypeCodeEntry e;
        const int dot = entry.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            e.code = entry.left(dot).toInt();
            e.name = entry.mid(dot + 1);
        } else {
            e.name = entry;
        }
        // An entry without a name would create a nameless person type.
        if (e.name.trimmed().isEmpty())
            continue;
        out << e;
    }
    return out;
}

QMap<int, int> PersonWorkbook::mapTypeCodes(const QList<TypeCodeEntry> &entries,
                                            const TypeList &types,
                                            const std::function<int(const QString &name)> &addType)
{
    QMap<int, int> codes;
    TypeList known = types;
    for (const TypeCodeEntry &e : entries) {
        if (e.code == 1 || e.code == 2)
            continue;
        bool done = false;
        for (const auto &t : known) {
            // A type is known by its name as the platform keeps it and as the client shows
            // it: the template and the export list the shown names.
            const QString name = QString::fromStdString(t.second);
            const bool sameName =
                    e.name == name || e.name == AppTranslationHelper::translate(t.second.c_str());
            if (e.code == t.first && sameName) {
                done = true;
                break;
            }
            if (sameName) {
                codes.insert(e.code, t.first);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        const int id = addType ? addType(e.name) : -1;
        if (id < 1)
            continue;
        known.emplace_back(id, e.name.toStdString());
        if (e.code != id)
            codes.insert(e.code, id);
    }
    return codes;
}

QString PersonWorkbook::birthdayOf(const QVariant &cell)
{
    if (cell.canConvert<QDateTime>() && cell.type() == QVariant::DateTime &&
        cell.toDateTime().isValid())
        return cell.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (cell.type() == QVariant::Date && cell.toDate().isValid())
        return cell.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Text cells hold "yyyy-MM-dd", optionally followed by a time; other spellings are not
    // guessed at.
    static const QRegularExpression form(
            QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[T ]\\d{2}:\\d{2}(?::\\d{2})?)?$"));
    const QRegularExpressionMatch m = form.match(cell.toString().trimmed());
    if (!m.hasMatch())
        return QString();
    const QDate d = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void PersonWorkbook::splitValidity(const QString &text, QString *begin, QString *end)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('~'));
    if (parts.size() >= 2) {
        *begin = parts.at(0);
        *end = parts.at(1);
    } else {
        begin->clear();
        end->clear();
    }
}

QString PersonWorkbook::validityCell(const ParlexArchive &record)
{
    QString begin = QString::fromStdString(record.get_valid_time_begin());
    QString end = QString::fromStdString(record.get_valid_time_end());
    if (PlateValidity::isPermanent(begin, end))
        begin = end = permanentText();
    return begin + QLatin1Char('~') + end;
}

QStringList PersonWorkbook::pictureList(const QString &text)
{
    QStringList out = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (out.isEmpty())
        out << placeholderPicture();
    return out;
}

bool PersonWorkbook::readRow(const QVariantList &cells, bool guardianMode,
                             const QMap<int, int> &codes, Row *out, QStringList *missing)
{
    // Rows are as wide as the sheet's used range (the header included): a row whose picture
    // cell and the cells after it are empty is still a person, one without a picture, which
    // fails its picture check instead of vanishing from the result. A sheet narrower than the
    // layout gives rows that lack columns: they are read as far as they go, and each
    // required column they lack is a reason of their own.
    if (cells.isEmpty())
        return false;
    if (missing) {
        const QVariantList titles = titleRow(guardianMode, {}, false);
        for (int column : requiredColumns())
            if (column >= cells.size()) {
                const QString title =
                        titles.value(column).toString().section(QLatin1Char('('), 0, 0);
                const QString text = tr_("TK_ColumnMissing");
                *missing << (text.contains(QLatin1String("%1")) ? text.arg(title)
                                                                : text + QLatin1Char(' ') + title);
            }
    }
    ParlexArchive &r = out->record;
    r.set_name(cellText(cells, 0).trimmed().toStdString());
    r.set_gender(cellInt(cells, 1));
    r.set_birthday(birthdayOf(cells.value(2)).toStdString());
    r.set_certificate_no(cellText(cells, 3).trimmed().toStdString());
    const int code = cellInt(cells, 4);
    r.set_archive_type_code(codes.value(code, code));
    r.set_certificate_type(1);
    out->libraryText = cellText(cells, 5);
    out->pictures = pictureList(cellText(cells, 6));
    QString validity;
    QString last;
    if (cells.size() <= 7) {
        // No validity and no last column.
    } else if (cells.size() == 8) {
        last = cellText(cells, 7);
    } else if (cells.size() >= 9) {
        validity = cellText(cells, 7);
        last = cellText(cells, 8);
    }
    QString begin;
    QString end;
    splitValidity(validity, &begin, &end);
    r.set_valid_time_begin(begin.toStdString());
    r.set_valid_time_end(end.toStdString());
    if (guardianMode)
        r.set_OutGuardian(last.trimmed().toStdString());
    else
        r.set_address(last.trimmed().toStdString());
    return true;
}

QString PersonWorkbook::findPicture(const QString &baseFolder, const QString &path)
{
    if (path.isEmpty() || path == placeholderPicture())
        return QString();
    const QString beside = baseFolder + QLatin1Char('/') + path;
    if (QFileInfo(beside).isFile())
        return beside;
    if (QFileInfo(path).isFile())
        return path;
    return QString();
}

QStringList PersonWorkbook::fieldReasons(const ParlexArchive &record, const QSet<int> &typeIds,
                                         const QSet<int> &libraryIds)
{
    QStringList reasons;
    if (record.get_name().empty())
        reasons << QStringLiteral("TK_NameEmpty");
    if (record.get_gender() != 1 && record.get_gender() != 2)
        reasons << QStringLiteral("TK_GenderInvalid");
    if (record.get_certificate_no().empty())
        reasons << QStringLiteral("TK_NumberEmpty");
    if (!typeIds.contains(record.get_archive_type_code()))
        reasons << QStringLiteral("TK_TypeInvalid");
    if (!libraryIds.contains(record.get_archive_group_id()))
        reasons << QStringLiteral("TK_GroupInvalid");
    return reasons;
}

QString PersonWorkbook::textRule(TextField field, const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString reasons;
    QString reason;
    switch (field) {
    case TextField::Name:
        if (checkSpecialChar(text, reason))
            return reason;
        if (!checkStringLength(text, reason, 1, kMaxNameLength))
            return reason;
        return QString();
    case TextField::Number:
    case TextField::Guardian:
        if (!checkNormalString(text, reason))
            reasons += reason;
        if (!checkStringLength(text, reason, 1, kMaxNumberLength))
            reasons += reason;
        return reasons;
    case TextField::Remark:
        if (!checkStringLength(text, reason, 1, kMaxRemarkLength))
            return reason;
        return QString();
    }
    return QString();
}

QStringList PersonWorkbook::textRuleReasons(const ParlexArchive &record, bool guardianMode)
{
    QStringList out;
    auto check = [&out](TextField field, const char *caption, const std::string &value) {
        const QString reason = textRule(field, QString::fromStdString(value));
        if (!reason.isEmpty())
            out << tr_(caption) + QStringLiteral(": ") + reason;
    };
    check(TextField::Name, "TK_Name", record.get_name());
    check(TextField::Number, "TK_Number", record.get_certificate_no());
    if (guardianMode)
        check(TextField::Guardian, "TK_GuardianAccount", record.get_OutGuardian());
    else
        check(TextField::Remark, "TK_remark", record.get_address());
    return out;
}

QString PersonWorkbook::pictureReason(const QString &baseFolder, const QString &path)
{
    const QString file = findPicture(baseFolder, path);
    if (file.isEmpty())
        return QStringLiteral("TK_PicPathInvalid");
    QImage image;
    if (image.load(file)) {
        if (double(QFileInfo(file).size()) / 1048576.0 > 2.0)
            return QStringLiteral("TK_PicTooBig");
        return QString();
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !image.loadFromData(f.readAll()))
        return QStringLiteral("TK_PicLoadFail");
    return QString();
}

QString PersonWorkbook::joinReasons(const QStringList &keys)
{
    QStringList texts;
    for (const QString &k : keys)
        texts << AppLanguageTr::text(k);
    return texts.join(AppLanguageTr::text(QStringLiteral("/")));
}

QString PersonWorkbook::typeHeader(const TypeList &types, bool trailingBlank)
{
    QString list;
    for (const auto &t : types)
        list += QStringLiteral("%1.%2 ").arg(t.first).arg(QString::fromStdString(t.second));
    if (!trailingBlank && list.endsWith(QLatin1Char(' ')))
        list.chop(1);
    return tr_("TK_TypeCode") + QLatin1Char('(') + list + QLatin1Char(')');
}

QVariantList PersonWorkbook::titleRow(bool guardianMode, const TypeList &types, bool resultWorkbook)
{
    return {tr_("TK_Name"),
            tr_("TK_Gender(1.male  2.female)"),
            tr_("TK_Birthday(2010-01-01)"),
            tr_("TK_Number"),
            typeHeader(types, resultWorkbook),
            tr_("TK_FaceLib"),
            tr_("TK_picPath"),
            tr_("TK_ValidTime") + QStringLiteral("(1970-01-01 00:00:00~1970-01-01 00:00:00 ") +
                    tr_("TK_PermanentValidity") + QLatin1Char(')'),
            tr_(guardianMode ? "TK_GuardianAccount" : "TK_remark")};
}

QVariantList PersonWorkbook::resultRow(const ParlexArchive &record, const QStringList &pictures,
                                       bool success, const QString &reason,
                                       const QString &libraryText, bool guardianMode)
{
    QStringList shown = pictures;
    shown.removeAll(placeholderPicture());
    return {QString::fromStdString(record.get_name()),
            QString::number(record.get_gender()),
            QString::fromStdString(record.get_birthday()),
            QString::fromStdString(record.get_certificate_no()),
            QString::number(record.get_archive_type_code()),
            libraryText,
            shown.join(QLatin1Char(';')),
            validityCell(record),
            guardianMode ? QString::fromStdString(ZRP_TransDecrypt(record.get_OutGuardian()))
                         : QString::fromStdString(record.get_address()),
            success ? tr_("TK_Success")
                    : tr_("TK_Fail") + QLatin1Char('(') + reason + QLatin1Char(')')};
}

QVariantList PersonWorkbook::exportRow(const ParlexArchive &person, const QString &libraryPath,
                                       const QString &pictureCell, bool guardianMode)
{
    // A field the platform does not know (an enrolled stranger's gender) is written empty.
    return {QString::fromStdString(person.get_name()),
            AppTranslationHelper::numberText(person.get_gender()),
            QString::fromStdString(person.get_birthday()).left(10),
            QString::fromStdString(person.get_certificate_no()),
            AppTranslationHelper::numberText(person.get_archive_type_code()),
            libraryPath,
            pictureCell,
            validityCell(person),
            guardianMode ? QString::fromStdString(ZRP_TransDecrypt(person.get_OutGuardian()))
                         : QString::fromStdString(person.get_address())};
}

QString PersonWorkbook::safeFolderPath(const QString &libraryPath)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f\\x7f]"));
    QStringList parts;
    for (QString part : libraryPath.split(QLatin1Char('/'))) {
        part.replace(unsafe, QStringLiteral("_"));
        part = part.trimmed();
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            part = QStringLiteral("_");
        parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

PersonWorkbook::PictureName PersonWorkbook::readPictureName(const QString &fileName,
                                                            bool guardianMode)
{
    PictureName out;
    const QFileInfo info(fileName);
    const QString suffix = QLatin1Char('.') + info.suffix();
    const QStringList fields = fileName.split(QLatin1Char('#'));
    out.record.set_certificate_type(1);
    if (fields.size() < 6) {
        out.record.set_name(fields.value(0).toStdString());
        out.message = QStringLiteral("TK_ImageNameError");
        return out;
    }
    out.enoughFields = true;
    out.record.set_name(fields.at(0).toStdString());
    bool ok = false;
    const int gender = fields.at(1).toInt(&ok);
    out.record.set_gender(ok ? gender : 0);
    if (!ok || (gender != 1 && gender != 2))
        out.message = QStringLiteral("TK_PersonGenderError");
    static const QRegularExpression date(
            QStringLiteral("^((?:19|20)\\d\\d)-(0[1-9]|1[012])-(0[1-9]|[12][0-9]|3[01])$"));
    const QDate birthday = QDate::fromString(fields.at(2), QStringLiteral("yyyy-MM-dd"));
    if (birthday.isValid())
        out.record.set_birthday(birthday.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    if (!date.match(fields.at(2)).hasMatch())
        out.message = QStringLiteral("TK_BirthdayFormatError");
    static const QRegularExpression number(QStringLiteral("^[A-Za-z0-9]+$"));
    out.record.set_certificate_no(fields.at(3).toStdString());
    if (!number.match(fields.at(3)).hasMatch())
        out.message = QStringLiteral("TK_PersonNoFormatError");
    out.libraryText = fields.at(4);
    QString type = fields.at(5);
    if (type.endsWith(suffix))
        type.chop(suffix.size());
    out.typeName = type;
    QString last;
    if (fields.size() >= 9) {
        QString begin;
        QString end;
        splitValidity(fields.at(7), &begin, &end);
        out.record.set_valid_time_begin(begin.toStdString());
        out.record.set_valid_time_end(end.toStdString());
        last = fields.at(8);
    } else if (fields.size() == 8) {
        last = fields.at(7);
    }
    // The last field ends with the picture's suffix.
    if (fields.size() >= 8 && last.endsWith(suffix))
        last.chop(suffix.size());
    if (guardianMode)
        out.record.set_OutGuardian(last.trimmed().toStdString());
    else
        out.record.set_address(last.trimmed().toStdString());
    out.pictures = QStringList {QLatin1Char('/') + fileName};
    return out;
}

QVariantList PersonWorkbook::pictureNameRow(const QString &folder, const QString &fileName)
{
    const QStringList fields = fileName.split(QLatin1Char('#'));
    const QString suffix = QLatin1Char('.') + QFileInfo(fileName).suffix();
    auto field = [&fields, &suffix](int index) {
        QString text = fields.value(index);
        // The field the name ends with carries the picture's suffix (a name without the
        // rule's fields is shown whole).
        if (fields.size() >= 6 && index == fields.size() - 1 && text.endsWith(suffix))
            text.chop(suffix.size());
        return text;
    };
    QString validity = tr_("TK_PermanentValidity");
    QString last;
    if (fields.size() >= 9) {
        validity = field(7);
        last = field(8);
    } else if (fields.size() == 8) {
        last = field(7);
    }
    return {field(0),
            field(1),
            field(2),
            field(3),
            field(5),
            field(4),
            QDir(folder).filePath(fileName),
            validity,
            last};
}
