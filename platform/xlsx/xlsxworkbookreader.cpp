#include "platform/xlsx/xlsxworkbookreader.h"

#include "platform/xlsx/xlsxdateserial.h"
#include "platform/xlsx/xlsxlimits.h"
#include "platform/xlsx/xlsxxmlscanner.h"

#include <QDateTime>
#include <QDir>
#include <QTextCodec>

#include <charconv>
#include <cmath>
#include <cstring>

namespace QXlsx {

namespace {

const char kRelOfficeDocument[] = "/officeDocument";
const char kRelSharedStrings[] = "/sharedStrings";
const char kRelStyles[] = "/styles";
const char kRelWorksheet[] = "/worksheet";

bool xlsxAttrTrue(const std::string &v)
{
    return v == "1" || v == "true";
}

int hexDigit(QChar ch)
{
    const ushort u = ch.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// XML white space around [p, p + n) left out.
void xlsxTrim(const char *&p, int &n)
{
    while (n > 0 && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) {
        ++p;
        --n;
    }
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\t' || p[n - 1] == '\n' || p[n - 1] == '\r'))
        --n;
}

// The most bytes a text that fits in a cell takes in a part, its references decoded: each
// of its characters takes at most seven ("_xHHHH_"). A longer text cannot fit and is never
// kept whole.
constexpr size_t kXlsxMaxTextBytes = 7 * size_t(kMaxStringLength);

bool xlsxIs(const char *p, int n, const char *word)
{
    return int(std::strlen(word)) == n && std::memcmp(p, word, size_t(n)) == 0;
}

// A whole number as QString::toInt() takes it (white space around, a sign).
bool xlsxParseInt(const char *p, int n, int &out)
{
    xlsxTrim(p, n);
    int value = 0;
    const char *e = p + n;
    if (p < e && *p == '+')
        ++p;
    const auto result = std::from_chars(p, e, value);
    if (p == e || result.ec != std::errc() || result.ptr != e)
        return false;
    out = value;
    return true;
}

// A number as QString::toDouble() takes it; the common forms are read from
// the bytes, anything else through QString.
bool xlsxParseDouble(const char *p, int n, double &out)
{
    xlsxTrim(p, n);
    const char *e = p + n;
    const char *digits = (p < e && *p == '+') ? p + 1 : p;
    double value = 0;
    const auto result = std::from_chars(digits, e, value, std::chars_format::general);
    if (digits != e && result.ec == std::errc() && result.ptr == e && std::isfinite(value)) {
        out = value;
        return true;
    }
    bool ok = false;
    value = QString::fromUtf8(p, n).toDouble(&ok);
    if (ok)
        out = value;
    return ok;
}

// The text of UTF-8 bytes, a leading U+FEFF kept: QString::fromUtf8() takes it for a byte
// order mark and drops it, but in a cell it is a character of the text.
QString xlsxUtf8(const char *p, int n)
{
    if (n < 3 || std::memcmp(p, "\xEF\xBB\xBF", 3) != 0)
        return QString::fromUtf8(p, n);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return QTextCodec::codecForMib(106)->toUnicode(p, n, &state); // 106: UTF-8
}

bool xlsxEndsWith(const std::string &text, const char *end)
{
    const size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// The namespace prefixes declared where a scan is, each to be told whether it stands for the
// relationships namespace: an attribute "r:id" is the id of a relationship only where "r" is
// bound to it. Bindings go with the element that declares them.
class XlsxPrefixes
{
public:
    // Takes the declarations of the start element the scan is on; its prefixes' characters
    // go to given.
    void enter(const XmlScanner &xml, std::string &value, qint64 &given)
    {
        ++m_nDepth;
        for (int i = 0; i < xml.attributeCount(); ++i) {
            int size = 0;
            const char *name = xml.attributeName(i, size);
            if (size <= 6 || std::memcmp(name, "xmlns:", 6) != 0)
                continue;
            xml.attributeValue(i, value);
            m_bindings.push_back({std::string(name + 6, size_t(size) - 6), m_nDepth,
                                  xlsxEndsWith(value, "relationships")});
            given += size - 6;
        }
    }
    // After the end tag of the element entered last.
    void leave()
    {
        while (!m_bindings.empty() && m_bindings.back().depth == m_nDepth)
            m_bindings.pop_back();
        --m_nDepth;
    }
    // Whether the qualified name ("r:id") is local in the relationships namespace.
    bool isRelationships(const char *name, int size, const char *local) const
    {
        const char *colon = static_cast<const char *>(std::memchr(name, ':', size_t(size)));
        if (!colon || !xlsxIs(colon + 1, int(name + size - colon - 1), local))
            return false;
        const size_t prefix = size_t(colon - name);
        for (auto it = m_bindings.crbegin(); it != m_bindings.crend(); ++it) {
            if (it->prefix.size() == prefix && std::memcmp(it->prefix.data(), name, prefix) == 0)
                return it->relationships;
        }
        return false;
    }

private:
    struct Binding
    {
        std::string prefix;
        int depth;
        bool relationships;
    };
    std::vector<Binding> m_bindings;
    int m_nDepth = 0;
};

} // namespace

bool WorkbookReader::fail(const QString &text)
{
    m_strError = text;
    m_sheets.clear();
    return false;
}

bool WorkbookReader::ownText(OwnPart &part, const std::string &utf8, const char *what, QString &out)
{
    // A character takes at most three bytes of UTF-8 (a pair of them four): more bytes than
    // that are too many whatever they hold, and are never made into a text.
    const bool fewBytes = utf8.size() <= 3 * size_t(kMaxNameLength);
    out = fewBytes ? xlsxUtf8(utf8.data(), int(utf8.size())) : QString();
    if (fewBytes && out.size() <= kMaxNameLength)
        return true;
    return fail(QStringLiteral("%1: %2 of more than %3 characters, longer than a name may be")
                        .arg(part.name, QLatin1String(what), QString::number(kMaxNameLength)));
}

bool WorkbookReader::keepOwn(OwnPart &part, qint64 characters)
{
    part.kept += characters;
    if (part.kept <= kMaxOwnPartCharacters)
        return true;
    return fail(QStringLiteral("%1 gives names, ids and targets of more than %2 characters "
                               "together, more than a workbook is read with")
                        .arg(part.name, QString::number(kMaxOwnPartCharacters)));
}

QString WorkbookReader::relsPartOf(const QString &partName)
{
    const int slash = partName.lastIndexOf(QLatin1Char('/'));
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) +
            QStringLiteral(".rels");
}

QString WorkbookReader::resolveTarget(const QString &sourcePart, const QString &target)
{
    QString path;
    if (target.startsWith(QLatin1Char('/'))) {
        path = target.mid(1);
    } else {
        const int slash = sourcePart.lastIndexOf(QLatin1Char('/'));
        path = sourcePart.left(slash + 1) + target;
    }
    // Fold "." and ".." without ever leaving the package root.
    QStringList out;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(p);
    }
    return out.join(QLatin1Char('/'));
}

bool WorkbookReader::readRelationships(const QString &partName, const QSet<QString> &sheetIds,
                                       Relations &rels)
{
    rels = Relations();
    OwnPart own {relsPartOf(partName)};
    if (!m_zip.contains(own.name))
        return true;
    const std::unique_ptr<ZipEntryDevice> part = m_zip.openEntry(own.name);
    if (!part)
        return fail(m_zip.errorString());
    XmlScanner xml(part.get());
    std::string value;
    QString id;
    QString target;
    for (;;) {
        const XmlScanner::Token tok = xml.next();
        if (tok == XmlScanner::EndDocument || tok == XmlScanner::Invalid)
            break;
        if (tok != XmlScanner::StartElement || !xml.isName("Relationship"))
            continue;
        if (xml.attribute("TargetMode", value) && value == "External")
            continue;
        if (!xml.attribute("Id", value))
            value.clear();
        if (!ownText(own, value, "a relationship id", id))
            return false;
        if (!xml.attribute("Target", value))
            value.clear();
        if (!ownText(own, value, "a relationship target", target))
            return false;
        if (!xml.attribute("Type", value))
            value.clear();
        QString *first = nullptr;
        if (xlsxEndsWith(value, kRelOfficeDocument))
            first = &rels.officeDocument;
        else if (xlsxEndsWith(value, kRelSharedStrings))
            first = &rels.sharedStrings;
        else if (xlsxEndsWith(value, kRelStyles))
            first = &rels.styles;
        if (first && first->isEmpty()) {
            *first = resolveTarget(partName, target);
            if (!keepOwn(own, first->size()))
                return false;
        } else if (sheetIds.contains(id) && xlsxEndsWith(value, kRelWorksheet)) {
            const QString resolved = resolveTarget(partName, target);
            rels.worksheets.insert(id, resolved);
            if (!keepOwn(own, resolved.size()))
                return false;
        } else if (sheetIds.contains(id)) {
            rels.worksheets.remove(id); // the id is no worksheet's after all
        }
    }
    if (xml.hasError() || part->hasFailed())
        return scanFailed(*part, xml, own.name);
    if (!part->finish())
        return fail(part->errorString());
    return true;
}

bool WorkbookReader::readWorkbook(const QString &partName, QVector<SheetRef> &sheets)
{
    // Scanned as it is inflated, as every part: only what is read of it is kept.
    const std::unique_ptr<ZipEntryDevice> part = m_zip.openEntry(partName);
    if (!part)
        return fail(m_zip.errorString());
    XmlScanner xml(part.get());
    OwnPart own {partName};
    XlsxPrefixes prefixes;
    std::string value;
    bool activeSeen = false;
    for (;;) {
        const XmlScanner::Token tok = xml.next();
        if (tok == XmlScanner::EndDocument || tok == XmlScanner::Invalid)
            break;
        if (tok == XmlScanner::EndElement) {
            prefixes.leave();
            continue;
        }
        if (tok != XmlScanner::StartElement)
            continue;
        qint64 given = 0;
        prefixes.enter(xml, value, given);
        if (!keepOwn(own, given))
            return false;
        if (xml.isName("workbookPr")) {
            m_bDate1904 = xml.attribute("date1904", value) && xlsxAttrTrue(value);
        } else if (xml.isName("workbookView") && !activeSeen) {
            activeSeen = true;
            int tab = 0;
            if (!xml.attribute("activeTab", value) ||
                !xlsxParseInt(value.data(), int(value.size()), tab))
                tab = 0;
            m_nActiveSheet = tab;
        } else if (xml.isName("sheet")) {
            if (sheets.size() >= kMaxSheets)
                return fail(QStringLiteral("too many sheets"));
            SheetRef ref;
            if (!xml.attribute("name", value))
                value.clear();
            if (!ownText(own, value, "a sheet name", ref.name))
                return false;
            ref.hidden =
                    xml.attribute("state", value) && (value == "hidden" || value == "veryHidden");
            for (int i = 0; i < xml.attributeCount(); ++i) {
                int size = 0;
                const char *name = xml.attributeName(i, size);
                if (!prefixes.isRelationships(name, size, "id"))
                    continue;
                xml.attributeValue(i, value);
                if (!ownText(own, value, "a relationship id", ref.relId))
                    return false;
            }
            if (!keepOwn(own, ref.name.size() + ref.relId.size()))
                return false;
            sheets.append(ref);
        }
    }
    if (xml.hasError() || part->hasFailed())
        return scanFailed(*part, xml, partName);
    if (!part->finish())
        return fail(part->errorString());
    return true;
}

QString WorkbookReader::decodeEscapes(const QString &text)
{
    int at = text.indexOf(QLatin1String("_x"));
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    int done = 0;
    while (at >= 0 && at + 7 <= text.size()) {
        int code = 0;
        for (int i = 2; i < 6 && code >= 0; ++i) {
            const int digit = hexDigit(text.at(at + i));
            code = digit < 0 ? -1 : code * 16 + digit;
        }
        if (code < 0 || text.at(at + 6) != QLatin1Char('_')) {
            at = text.indexOf(QLatin1String("_x"), at + 1);
            continue;
        }
        out += text.midRef(done, at - done);
        out += QChar(ushort(code));
        done = at + 7;
        at = text.indexOf(QLatin1String("_x"), done);
    }
    out += text.midRef(done);
    return out;
}

bool WorkbookReader::readRichBytes(XmlScanner &xml, std::string &out, bool &tooLong, bool stop)
{
    // Inside <si> or <is>: the text of <t> and of <r><t>, leaving out phonetic runs.
    out.clear();
    tooLong = false;
    int depth = 1;
    int skipDepth = 0;
    while (depth > 0) {
        const XmlScanner::Token tok = xml.next();
        if (tok == XmlScanner::StartElement) {
            ++depth;
            if (skipDepth == 0 && (xml.isName("rPh") || xml.isName("phoneticPr"))) {
                skipDepth = depth;
            } else if (skipDepth == 0 && xml.isName("t")) {
                // The runs one after another, no more of them than a cell's text takes.
                bool cut = false;
                if (!xml.readElementText(out, kXlsxMaxTextBytes, cut, stop))
                    return false;
                tooLong = tooLong || cut;
                if (cut && stop)
                    return true;
                --depth;
            }
        } else if (tok == XmlScanner::EndElement) {
            if (depth == skipDepth)
                skipDepth = 0;
            --depth;
        } else if (tok != XmlScanner::Characters) {
            return false;
        }
    }
    return true;
}

QString WorkbookReader::cellText(const char *utf8, int size)
{
    return decodeEscapes(xlsxUtf8(utf8, size));
}

bool WorkbookReader::scanFailed(const ZipEntryDevice &part, const XmlScanner &xml,
                                const QString &partName)
{
    // A damaged entry ends the XML early: the archive's reason comes first.
    if (part.hasFailed())
        return fail(part.errorString());
    return fail(QStringLiteral("%1: malformed XML at line %2: %3")
                        .arg(partName)
                        .arg(xml.lineNumber())
                        .arg(xml.errorString()));
}

bool WorkbookReader::readSharedStrings(const QString &partName)
{
    const std::unique_ptr<ZipEntryDevice> part = m_zip.openEntry(partName);
    if (!part)
        return fail(m_zip.errorString());
    XmlScanner xml(part.get());
    std::string buffer;
    for (;;) {
        const XmlScanner::Token tok = xml.next();
        if (tok == XmlScanner::StartElement && xml.isName("si")) {
            if (m_sharedStrings.size() >= kMaxSharedStrings)
                return fail(QStringLiteral("%1 holds more than %2 shared strings, more than a "
                                           "workbook is read with")
                                    .arg(partName)
                                    .arg(kMaxSharedStrings));
            bool tooLong = false;
            if (!readRichBytes(xml, buffer, tooLong))
                break;
            if (tooLong) {
                // Refused only when a cell uses it.
                m_sharedStrings.appendTooLong();
                continue;
            }
            if (m_sharedStrings.byteCount() + qint64(buffer.size()) > kMaxSharedStringBytes)
                return fail(QStringLiteral("%1 holds shared strings of more than %2 bytes, more "
                                           "than a workbook is read with")
                                    .arg(partName)
                                    .arg(kMaxSharedStringBytes));
            m_sharedStrings.append(buffer.data(), int(buffer.size()));
        } else if (tok == XmlScanner::StartElement && xml.isName("sst") &&
                   xml.attribute("uniqueCount", buffer)) {
            // Room for the table at once, not grown with slack: as many as
            // the part says, but never more than its size can hold ("<si/>").
            int count = 0;
            if (xlsxParseInt(buffer.data(), int(buffer.size()), count) && count > 0)
                m_sharedStrings.reserve(
                        int(qMin<quint64>(qMin(quint64(count), quint64(kMaxSharedStrings)),
                                          part->declaredSize() / 5)));
        } else if (tok == XmlScanner::EndDocument || tok == XmlScanner::Invalid)
            break;
    }
    if (xml.hasError() || part->hasFailed())
        return scanFailed(*part, xml, partName);
    if (!part->finish())
        return fail(part->errorString());
    return true;
}

bool WorkbookReader::readStyles(const QString &partName)
{
    // Inflated as it is scanned, and only what cells can use is kept: the part may hold
    // far more entries than that.
    const std::unique_ptr<ZipEntryDevice> part = m_zip.openEntry(partName);
    if (!part)
        return fail(m_zip.errorString());
    QHash<int, QString> numFmts;
    qint64 codeCharacters = 0;
    struct FontInfo
    {
        QColor color;
        bool bold = false;
    };
    QVector<FontInfo> fonts;
    struct XfInfo
    {
        int numFmtId = 0;
        int fontId = 0;
    };
    QVector<XfInfo> xfs;
    m_nCellFormats = 0;

    enum Section { NoSection, NumFmts, Fonts, CellXfs, OtherSection };
    auto sectionOf = [](const XmlScanner &x) {
        if (x.isName("numFmts"))
            return NumFmts;
        if (x.isName("fonts"))
            return Fonts;
        if (x.isName("cellXfs"))
            return CellXfs;
        if (x.isName("cellStyleXfs") || x.isName("dxfs"))
            return OtherSection;
        return NoSection;
    };
    XmlScanner xml(part.get());
    std::string value;
    auto intAttribute = [&xml, &value](const char *name) {
        int n = 0;
        if (!xml.attribute(name, value) || !xlsxParseInt(value.data(), int(value.size()), n))
            n = 0;
        return n;
    };
    auto tooMany = [this, &partName](const char *what) {
        return fail(QStringLiteral("%1 holds more than %2 %3, more than a workbook uses")
                            .arg(partName)
                            .arg(kMaxStyleEntries)
                            .arg(QLatin1String(what)));
    };
    Section section = NoSection;
    bool inFont = false;
    for (;;) {
        const XmlScanner::Token tok = xml.next();
        if (tok == XmlScanner::EndDocument || tok == XmlScanner::Invalid)
            break;
        if (tok == XmlScanner::EndElement) {
            if (section != NoSection && sectionOf(xml) == section)
                section = NoSection;
            else if (xml.isName("font"))
                inFont = false;
            continue;
        }
        if (tok != XmlScanner::StartElement)
            continue;
        const Section entered = sectionOf(xml);
        if (entered != NoSection) {
            section = entered;
        } else if (section == NumFmts && xml.isName("numFmt")) {
            if (numFmts.size() >= kMaxStyleEntries)
                return tooMany("number formats");
            const int id = intAttribute("numFmtId");
            if (!xml.attribute("formatCode", value))
                value.clear();
            // At most three bytes of UTF-8 a character (see ownText()).
            const bool tooLong = value.size() > 3 * size_t(kMaxFormatCodeLength);
            const QString code = tooLong ? QString() : xlsxUtf8(value.data(), int(value.size()));
            if (tooLong || code.size() > kMaxFormatCodeLength)
                return fail(QStringLiteral("%1: number format %2 has a code of more than %3 "
                                           "characters, more than a cell holds")
                                    .arg(partName, QString::number(id),
                                         QString::number(kMaxFormatCodeLength)));
            codeCharacters += code.size();
            if (codeCharacters > kMaxFormatCodeCharacters)
                return fail(QStringLiteral("%1 holds number format codes of more than %2 "
                                           "characters together, more than a workbook is read "
                                           "with")
                                    .arg(partName, QString::number(kMaxFormatCodeCharacters)));
            numFmts.insert(id, code);
        } else if (section == Fonts && xml.isName("font")) {
            if (fonts.size() >= kMaxStyleEntries)
                return tooMany("fonts");
            fonts.append(FontInfo());
            inFont = true;
        } else if (inFont && section == Fonts && !fonts.isEmpty()) {
            if (xml.isName("b")) {
                fonts.last().bold = !xml.attribute("val", value) || xlsxAttrTrue(value);
            } else if (xml.isName("color") && xml.attribute("rgb", value)) {
                bool ok = false;
                const uint argb = QByteArray(value.data(), int(value.size())).toUInt(&ok, 16);
                if (ok)
                    fonts.last().color = QColor::fromRgb(QRgb(argb | 0xFF000000u));
            }
        } else if (section == CellXfs && xml.isName("xf")) {
            // Past what cells can use only counted: a cell using one is refused.
            if (++m_nCellFormats > kMaxCellFormats)
                continue;
            XfInfo xf;
            xf.numFmtId = intAttribute("numFmtId");
            xf.fontId = intAttribute("fontId");
            xfs.append(xf);
        }
    }
    if (xml.hasError() || part->hasFailed())
        return scanFailed(*part, xml, partName);
    if (!part->finish())
        return fail(part->errorString());

    m_cellFormats.clear();
    m_styleTraits.clear();
    m_cellFormats.reserve(xfs.size());
    // What a code shows is worked out once, however many cell formats use it.
    QHash<int, StyleTraits> codeTraits;
    for (const XfInfo &xf : qAsConst(xfs)) {
        Format f;
        StyleTraits traits;
        const auto custom = numFmts.constFind(xf.numFmtId);
        if (custom != numFmts.constEnd()) {
            f.setNumberFormat(custom.value());
            auto known = codeTraits.constFind(xf.numFmtId);
            if (known == codeTraits.constEnd())
                known = codeTraits.insert(xf.numFmtId,
                                          {f.isDateTimeFormat(), f.isElapsedTimeFormat()});
            traits = known.value();
        } else {
            if (xf.numFmtId > 0)
                f.setNumberFormatIndex(xf.numFmtId);
            traits = {f.isDateTimeFormat(), f.isElapsedTimeFormat()};
        }
        if (xf.fontId > 0 && xf.fontId < fonts.size()) {
            const FontInfo &font = fonts.at(xf.fontId);
            if (font.color.isValid())
                f.setFontColor(font.color);
            if (font.bold)
                f.setFontBold(true);
        }
        m_cellFormats.append(f);
        m_styleTraits.append(traits);
    }
    return true;
}

bool WorkbookReader::readWorksheet(const QString &partName, Worksheet &sheet)
{
    // Inflated as it is scanned: the sheet's XML is never whole in memory.
    const std::unique_ptr<ZipEntryDevice> part = m_zip.openEntry(partName);
    if (!part)
        return fail(m_zip.errorString());
    if (m_sink)
        m_sink->beginSheet(m_bDate1904);
    XmlScanner xml(part.get());
    int row = 0;
    int column = 0;
    bool inSheetData = false;
    // Scratch space kept from cell to cell.
    std::string valueText;
    std::string reference;
    std::string type;
    std::string styleText;
    std::string buffer;
    SheetCell cell;
    for (;;) {
        const XmlScanner::Token tok = xml.next();
        if (tok == XmlScanner::EndDocument || tok == XmlScanner::Invalid)
            break;
        if (tok == XmlScanner::EndElement) {
            if (xml.isName("sheetData"))
                inSheetData = false;
            continue;
        }
        if (tok != XmlScanner::StartElement)
            continue;
        if (xml.isName("sheetData")) {
            inSheetData = true;
            continue;
        }
        if (!inSheetData)
            continue;
        if (xml.isName("row")) {
            int r = 0;
            const bool given = xml.attribute("r", reference) &&
                    xlsxParseInt(reference.data(), int(reference.size()), r);
            row = given ? r : row + 1;
            column = 0;
            if (row < 1 || row > kMaxRows)
                return fail(QStringLiteral("%1: row %2 outside the sheet").arg(partName).arg(row));
            continue;
        }
        if (!xml.isName("c"))
            continue;

        if (xml.attribute("r", reference)) {
            int r = 0;
            if (!CellRange::parseReference(reference.data(), int(reference.size()), r, column))
                return fail(QStringLiteral("%1: bad cell reference").arg(partName));
            row = r;
        } else {
            ++column;
            if (row < 1)
                row = 1;
        }
        if (column < 1 || column > kMaxColumns)
            return fail(QStringLiteral("%1: column outside the sheet").arg(partName));
        // A sink counts what it takes itself.
        if (!m_sink && ++m_nTotalCells > kMaxLoadedCells)
            return fail(QStringLiteral("more than %1 cells to load").arg(kMaxLoadedCells));

        if (!xml.attribute("t", type))
            type.clear();
        int style = -1;
        bool skippedFormat = false; // one of those past what was kept
        if (xml.attribute("s", styleText)) {
            int s = 0;
            if (!xlsxParseInt(styleText.data(), int(styleText.size()), s))
                s = 0;
            if (s >= 0 && s < m_cellFormats.size())
                style = s;
            skippedFormat = s >= m_cellFormats.size() && s < m_nCellFormats;
        }
        const bool dateFormat = style >= 0 && m_styleTraits.at(style).dateTime;

        // The children: <v>, <f>, <is>; of a text longer than a cell holds no more is kept.
        QString inlineText;
        bool hasValue = false;
        bool tooLong = false;
        int depth = 1;
        valueText.clear();
        while (depth > 0) {
            const XmlScanner::Token t = xml.next();
            if (t == XmlScanner::StartElement) {
                bool cut = false;
                // A text too long for a cell refuses the workbook: the scan stops in it.
                if (xml.isName("v")) {
                    valueText.clear();
                    if (!xml.readElementText(valueText, kXlsxMaxTextBytes, cut, true))
                        break;
                    hasValue = true;
                } else if (xml.isName("is")) {
                    if (!readRichBytes(xml, buffer, cut, true))
                        break;
                    inlineText = cellText(buffer.data(), int(buffer.size()));
                    hasValue = true;
                } else if (!xml.skipElement()) {
                    break;
                }
                tooLong = tooLong || cut;
                if (tooLong)
                    break;
            } else if (t == XmlScanner::EndElement) {
                --depth;
            } else if (t != XmlScanner::Characters) {
                break;
            }
        }
        if (xml.hasError())
            break;

        cell.row = row;
        cell.column = column;
        cell.type = Cell::NumberType;
        cell.isNumber = false;
        cell.number = 0;
        cell.text = QString();
        cell.dateTime = dateFormat;
        cell.elapsed = style >= 0 && m_styleTraits.at(style).elapsed;
        const char *trimmed = valueText.data();
        int trimmedSize = int(valueText.size());
        xlsxTrim(trimmed, trimmedSize);
        bool present = hasValue;
        QString defaultCode; // the format of an ISO date cell without a date format
        if (type == "s") {
            cell.type = Cell::SharedStringType;
            int idx = -1;
            present = hasValue && xlsxParseInt(trimmed, trimmedSize, idx) && idx >= 0 &&
                    idx < m_sharedStrings.size();
            if (present) {
                cell.text = m_sharedStrings.text(idx);
                tooLong = tooLong || m_sharedStrings.isTooLong(idx);
            }
        } else if (type == "str") {
            cell.type = Cell::StringType;
            cell.text = cellText(valueText.data(), int(valueText.size()));
        } else if (type == "inlineStr") {
            cell.type = Cell::InlineStringType;
            cell.text = inlineText;
        } else if (type == "b") {
            cell.type = Cell::BooleanType;
            cell.isNumber = true;
            cell.number =
                    (xlsxIs(trimmed, trimmedSize, "1") || xlsxIs(trimmed, trimmedSize, "true")) ? 1
                                                                                                : 0;
        } else if (type == "e") {
            cell.type = Cell::ErrorType;
            cell.text = xlsxUtf8(valueText.data(), int(valueText.size()));
        } else if (type == "d") {
            // ISO 8601: a date-time, a date or a time of day alone, as the wall-clock
            // value it writes; kept as a serial with a date or time format.
            QDate day;
            QTime time;
            if (DateSerial::readIso(trimmed, trimmedSize, day, time)) {
                if (day.isValid()) {
                    cell.number = DateSerial::toNumber(day, time, m_bDate1904);
                    defaultCode = QStringLiteral("yyyy-mm-dd hh:mm:ss");
                    // A date before the date system's first day has no serial that reads
                    // back as a date (below one it is a time of day): kept as its text.
                    if (cell.number < 1.0) {
                        cell.type = Cell::StringType;
                        cell.text = DateSerial::text(day, time);
                        defaultCode.clear();
                    }
                } else {
                    cell.number = QTime(0, 0).msecsTo(time) / 86400000.0;
                    defaultCode = QStringLiteral("hh:mm:ss");
                }
            }
            cell.isNumber = !defaultCode.isEmpty();
            present = hasValue && (cell.isNumber || !cell.text.isEmpty());
            cell.dateTime = cell.isNumber;
        } else {
            present = hasValue && !valueText.empty();
            if (present && xlsxParseDouble(trimmed, trimmedSize, cell.number)) {
                cell.isNumber = true;
            } else if (present) {
                cell.text = xlsxUtf8(valueText.data(), int(valueText.size()));
            }
        }
        // A value that does not fit, or needs a format past those kept, is no value to read
        // on without: the workbook is refused, the cell named.
        if (tooLong || (present && cell.text.size() > kMaxStringLength))
            return fail(cellTextTooLong(partName, row, column));
        if (present && skippedFormat)
            return fail(QStringLiteral("%1: cell %2%3 uses a cell format past the first %4, more "
                                       "than a workbook's cells can use")
                                .arg(partName, CellRange::columnName(column))
                                .arg(row)
                                .arg(kMaxCellFormats));
        if (m_sink) {
            if (present && !m_sink->cell(cell))
                return fail(QStringLiteral("the read was stopped"));
            continue;
        }
        QVariant value;
        if (present && cell.type == Cell::BooleanType)
            value = cell.number != 0;
        else if (present)
            value = cell.isNumber ? QVariant(cell.number) : QVariant(cell.text);
        Format format = style >= 0 ? m_cellFormats.at(style) : Format();
        if (!dateFormat && !defaultCode.isEmpty())
            format.setNumberFormat(defaultCode);
        sheet.insertCell(row, column,
                         std::make_unique<Cell>(value, cell.type, format, m_bDate1904));
    }
    if (xml.hasError() || part->hasFailed())
        return scanFailed(*part, xml, partName);
    if (!part->finish())
        return fail(part->errorString());
    return true;
}

bool WorkbookReader::read(const QByteArray &package)
{
    return read(ZipSource::fromData(package));
}

bool WorkbookReader::read(std::shared_ptr<ZipSource> package)
{
    m_strError.clear();
    m_sheets.clear();
    m_sharedStrings.clear();
    m_cellFormats.clear();
    m_nCellFormats = 0;
    m_styleTraits.clear();
    m_nTotalCells = 0;
    m_nActiveSheet = -1; // none marked until the workbook's view says
    m_bDate1904 = false;

    if (!m_zip.open(std::move(package)))
        return fail(m_zip.errorString());

    // The package's own relationships name the workbook part.
    Relations rels;
    if (!readRelationships(QString(), {}, rels))
        return false;
    QString workbookPart = rels.officeDocument;
    if (workbookPart.isEmpty())
        workbookPart = QStringLiteral("xl/workbook.xml");
    if (!m_zip.contains(workbookPart))
        return fail(QStringLiteral("no workbook part in the package"));

    QVector<SheetRef> sheetRefs;
    if (!readWorkbook(workbookPart, sheetRefs))
        return false;
    QSet<QString> sheetIds;
    for (const SheetRef &ref : qAsConst(sheetRefs))
        sheetIds.insert(ref.relId);
    if (!readRelationships(workbookPart, sheetIds, rels))
        return false;
    if (!rels.sharedStrings.isEmpty() && !readSharedStrings(rels.sharedStrings))
        return false;
    if (!rels.styles.isEmpty() && !readStyles(rels.styles))
        return false;

    // The current sheet: the active tab unless it is hidden or not a worksheet
    // (a chart sheet), else the first visible worksheet, else the first one.
    QVector<QString> worksheetParts(sheetRefs.size());
    int current = -1;
    int firstVisible = -1;
    int firstWorksheet = -1;
    for (int i = 0; i < sheetRefs.size(); ++i) {
        const auto rel = rels.worksheets.constFind(sheetRefs.at(i).relId);
        if (rel == rels.worksheets.constEnd())
            continue;
        worksheetParts[i] = rel.value();
        if (firstWorksheet < 0)
            firstWorksheet = i;
        if (sheetRefs.at(i).hidden)
            continue;
        if (firstVisible < 0)
            firstVisible = i;
        if (i == m_nActiveSheet)
            current = i;
    }
    if (firstWorksheet < 0)
        return fail(QStringLiteral("the workbook has no worksheet"));
    if (current < 0)
        current = firstVisible >= 0 ? firstVisible : firstWorksheet;

    m_nActiveSheet = 0;
    for (int i = 0; i < sheetRefs.size(); ++i) {
        if (worksheetParts.at(i).isEmpty() || ((m_bCurrentOnly || m_sink) && i != current))
            continue;
        auto sheet = std::make_unique<Worksheet>(sheetRefs.at(i).name, m_bDate1904);
        if (!readWorksheet(worksheetParts.at(i), *sheet))
            return false;
        if (i == current)
            m_nActiveSheet = int(m_sheets.size());
        m_sheets.push_back(std::move(sheet));
    }
    return true;
}

} // namespace QXlsx
