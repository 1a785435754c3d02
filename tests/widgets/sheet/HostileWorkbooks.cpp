#include "tests/widgets/sheet/HostileWorkbooks.h"

#include "tests/platform/xlsx/RepeatedZip.h"
#include "tests/widgets/sheet/XlsTestWriter.h"

#include <QStringList>

namespace {

using Pieces = QList<RepeatedZip::Piece>;

const QByteArray kHostileHeader = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                                  "<is><t>h</t></is></c></row><row r=\"2\">";
const QByteArray kHostileEnd = "</row></sheetData></worksheet>";

Pieces hostileSheet(const Pieces &row2)
{
    return Pieces({{kHostileHeader}}) + row2 + Pieces({{kHostileEnd}});
}

Pieces hostileStrings(qint64 count, qint64 longString = 0)
{
    Pieces sst = {{"<sst count=\"" + QByteArray::number(count) + "\" uniqueCount=\"" +
                   QByteArray::number(count) + "\">"}};
    if (longString > 0)
        sst += Pieces({{"<si><t>"}, {"x", longString}, {"</t></si>"}});
    return sst + Pieces({{"<si><t>s</t></si>", count - (longString > 0 ? 1 : 0)}, {"</sst>"}});
}

Pieces hostileStyles(qint64 count)
{
    return {{"<styleSheet><cellXfs count=\"" + QByteArray::number(count) +
             "\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"},
            {"<xf numFmtId=\"0\"/>", count - 2},
            {"</cellXfs></styleSheet>"}};
}

QByteArray hostileBook(const Pieces &row2, const Pieces &strings = {}, const Pieces &styles = {})
{
    return RepeatedZip::archive(RepeatedZip::minimalPackage(hostileSheet(row2), strings, styles));
}

const char kHostileWorkbookPart[] = "xl/workbook.xml";
const char kHostileWorkbookRels[] = "xl/_rels/workbook.xml.rels";
const QByteArray kHostileWorkbookStart = "<workbook xmlns:r=\"http://schemas.openxmlformats.org/"
                                         "officeDocument/2006/relationships\"><sheets>";
const QByteArray kHostileSheetOfA = "<sheet name=\"S\" sheetId=\"1\" r:id=\"a\"/>";
const QByteArray kHostileRelOfA =
        "<Relationship Id=\"a\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>";

// A2 holding 1, the own part of that name given as pieces.
QByteArray hostileOwnPart(const QString &name, const Pieces &pieces)
{
    QList<RepeatedZip::Entry> entries =
            RepeatedZip::minimalPackage(hostileSheet({{"<c r=\"A2\"><v>1</v></c>"}}));
    for (RepeatedZip::Entry &entry : entries) {
        if (entry.first == name)
            entry.second = pieces;
    }
    return RepeatedZip::archive(entries);
}

using HostileXls = XlsTestWriter;

// A workbook stream of the given shared strings and one sheet of those cell records, no
// sheet list (read in stream order), in a compound file.
QByteArray hostileXlsBook(const QStringList &strings, const QByteArray &cells)
{
    QByteArray globals = HostileXls::bof(0x0005);
    for (int i = 0; i < 16; ++i)
        globals += HostileXls::record(0x00E0,
                                      HostileXls::u16(0) + HostileXls::u16(0) +
                                              HostileXls::u16(i < 15 ? 0xFFF5 : 0) +
                                              QByteArray(14, '\0'));
    globals += HostileXls::sst(strings) + HostileXls::eof();
    return HostileXls::compoundFile(globals + HostileXls::bof(0x0010) + cells + HostileXls::eof());
}

// A record of that code whose data is prefix and then a text of that many characters ("x"),
// continued in CONTINUE records of 8224 bytes as writers split them, each piece of
// characters behind its option byte.
QByteArray hostileXlsContinued(quint16 code, const QByteArray &prefix, int characters)
{
    constexpr int kPiece = 8224;
    QByteArray first = prefix + HostileXls::u16(quint16(characters)) + QByteArray(1, '\0');
    int left = characters;
    const int inFirst = qMin(left, kPiece - first.size());
    first += QByteArray(inFirst, 'x');
    left -= inFirst;
    QByteArray out = HostileXls::record(code, first);
    while (left > 0) {
        const int n = qMin(left, kPiece - 1);
        out += HostileXls::record(0x003C, QByteArray(1, '\0') + QByteArray(n, 'x'));
        left -= n;
    }
    return out;
}

} // namespace

QByteArray HostileWorkbooks::longCellText(qint64 characters, TextPlace place)
{
    const RepeatedZip::Piece text = {"x", characters};
    switch (place) {
    case InlineText:
        return hostileBook({{"<c r=\"B2\" t=\"inlineStr\"><is><t>"}, text, {"</t></is></c>"}});
    case FormulaText:
        return hostileBook({{"<c r=\"B2\" t=\"str\"><f>A1</f><v>"}, text, {"</v></c>"}});
    case SharedText:
        return hostileBook({{"<c r=\"B2\" t=\"s\"><v>0</v></c>"}}, hostileStrings(2, characters));
    case UnusedSharedText:
        break;
    }
    return hostileBook({{"<c r=\"B2\" t=\"inlineStr\"><is><t>b</t></is></c>"}},
                       hostileStrings(2, characters));
}

QByteArray HostileWorkbooks::manySharedStrings(qint64 count)
{
    return hostileBook({{"<c r=\"A2\" t=\"s\"><v>" + QByteArray::number(count - 1) + "</v></c>"}},
                       hostileStrings(count));
}

QByteArray HostileWorkbooks::manyCellFormats(qint64 count, qint64 usedFormat)
{
    return hostileBook(
            {{"<c r=\"A2\" s=\"" + QByteArray::number(usedFormat) + "\"><v>45000</v></c>"}}, {},
            hostileStyles(count));
}

QByteArray HostileWorkbooks::longTextManyStringsAndFormats(qint64 characters, qint64 strings,
                                                           qint64 formats)
{
    return hostileBook(
            {{"<c r=\"A2\" t=\"s\" s=\"1\"><v>0</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>"},
             {"x", characters},
             {"</t></is></c>"}},
            hostileStrings(strings), hostileStyles(formats));
}

QByteArray HostileWorkbooks::nestedElements(qint64 depth)
{
    return hostileBook({{"<c r=\"A2\"><v>1</v></c>"}, {"<a>", depth}, {"</a>", depth}});
}

QByteArray HostileWorkbooks::repeatedCell(qint64 times)
{
    return repeatedCells({"A2"}, times);
}

QByteArray HostileWorkbooks::repeatedCells(const QList<QByteArray> &references, qint64 times)
{
    QByteArray round;
    QByteArray last;
    for (int i = 0; i < references.size(); ++i) {
        const QByteArray cell = "<c r=\"" + references.at(i) + "\"><v>";
        round += cell + "1</v></c>";
        last += cell + QByteArray::number(i + 2) + "</v></c>";
    }
    return hostileBook({{round, times - 1}, {last}});
}

QByteArray HostileWorkbooks::paddedOwnPart(OwnPart part, qint64 spaces)
{
    const RepeatedZip::Piece padding = {" ", spaces};
    switch (part) {
    case WorkbookPart:
        return hostileOwnPart(
                kHostileWorkbookPart,
                {{kHostileWorkbookStart}, padding, {kHostileSheetOfA + "</sheets></workbook>"}});
    case WorkbookRelationships:
        return hostileOwnPart(
                kHostileWorkbookRels,
                {{"<Relationships>"}, padding, {kHostileRelOfA + "</Relationships>"}});
    case PackageRelationships:
        break;
    }
    return hostileOwnPart(QStringLiteral("_rels/.rels"),
                          {{"<Relationships>"},
                           padding,
                           {"<Relationship Id=\"r1\" Type=\"x/officeDocument\" "
                            "Target=\"xl/workbook.xml\"/></Relationships>"}});
}

QByteArray HostileWorkbooks::longSheetNames(int count, qint64 characters)
{
    Pieces workbook = {{kHostileWorkbookStart}};
    for (int i = 0; i < count; ++i)
        workbook += Pieces({{"<sheet name=\""},
                            {"n", characters},
                            {"\" sheetId=\"" + QByteArray::number(i + 1) + "\" r:id=\"a\"/>"}});
    return hostileOwnPart(kHostileWorkbookPart, workbook + Pieces({{"</sheets></workbook>"}}));
}

QByteArray HostileWorkbooks::longTargets(int count, qint64 characters)
{
    Pieces rels = {{"<Relationships>" + kHostileRelOfA}};
    for (int i = 0; i < count; ++i)
        rels += Pieces({{"<Relationship Id=\"t" + QByteArray::number(i) +
                         "\" Type=\"x/worksheet\" Target=\""},
                        {"t", characters},
                        {"\"/>"}});
    return hostileOwnPart(kHostileWorkbookRels, rels + Pieces({{"</Relationships>"}}));
}

QByteArray HostileWorkbooks::longFormatCodes(int count, qint64 characters)
{
    // yyyy-mm-dd"xx...x": the quoted text shows as it stands, the code is a date's.
    Pieces styles = {{"<styleSheet><numFmts count=\"" + QByteArray::number(count) + "\">"}};
    for (int i = 0; i < count; ++i)
        styles += Pieces({{"<numFmt numFmtId=\"" + QByteArray::number(164 + i) +
                           "\" formatCode=\"yyyy-mm-dd&quot;"},
                          {"x", characters - 12},
                          {"&quot;\"/>"}});
    styles += Pieces({{"</numFmts><cellXfs count=\"2\"><xf numFmtId=\"0\"/>"
                       "<xf numFmtId=\"164\"/></cellXfs></styleSheet>"}});
    return hostileBook({{"<c r=\"A2\" s=\"1\"><v>45000</v></c>"}}, {}, styles);
}

QByteArray HostileWorkbooks::xlsLongText(int characters, TextPlace place)
{
    const QString text(characters, QLatin1Char('x'));
    const QByteArray header = HostileXls::labelSst(0, 0, 0);
    const QByteArray b2 = HostileXls::u16(1) + HostileXls::u16(1) + HostileXls::u16(15);
    switch (place) {
    case InlineText: // a LABEL
        return hostileXlsBook({QStringLiteral("h")},
                              header + hostileXlsContinued(0x0204, b2, characters));
    case FormulaText: {
        // A formula whose result is a text, in the STRING record after it.
        const QByteArray formula = b2 + QByteArray("\x00\x00\x00\x00\x00\x00\xff\xff", 8) +
                HostileXls::u16(0) + HostileXls::u32(0) + HostileXls::u16(3) +
                QByteArray("\x1e\x01\x00", 3);
        return hostileXlsBook({QStringLiteral("h")},
                              header + HostileXls::record(0x0006, formula) +
                                      hostileXlsContinued(0x0207, QByteArray(), characters));
    }
    case SharedText:
        return hostileXlsBook({QStringLiteral("h"), text}, header + HostileXls::labelSst(1, 1, 1));
    case UnusedSharedText:
        break;
    }
    return hostileXlsBook({QStringLiteral("h"), text, QStringLiteral("b")},
                          header + HostileXls::labelSst(1, 1, 2));
}

QByteArray HostileWorkbooks::xlsSharedCells(int cells, const QString &text)
{
    QByteArray records;
    records.reserve(cells * 14);
    for (int i = 0; i < cells; ++i)
        records += HostileXls::labelSst(i / 256, i % 256, 0);
    return hostileXlsBook({text}, records);
}
