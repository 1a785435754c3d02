#include "tests/widgets/sheet/HostileWorkbooks.h"

#include "tests/platform/xlsx/RepeatedZip.h"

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
