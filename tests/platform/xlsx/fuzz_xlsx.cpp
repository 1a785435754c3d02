// libFuzzer entry. The first byte chooses what the rest is: a whole package,
// or the XML of one part (worksheet, shared strings, styles) placed in an
// otherwise sound package, so that mutations reach the XML readers past the
// archive's checksums.
#include "platform/xlsx/xlsxworkbookreader.h"
#include "tests/platform/xlsx/StoredZip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    static const QByteArray sheet =
            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c>"
            "<c r=\"B1\" s=\"1\"><v>45000.5</v></c></row></sheetData></worksheet>";
    static const QByteArray strings = "<sst><si><t>a</t></si><si><r><t>b</t></r></si></sst>";
    static const QByteArray styles =
            "<styleSheet><numFmts><numFmt numFmtId=\"170\" formatCode=\"yyyy-mm-dd\"/></numFmts>"
            "<fonts><font/><font><b/><color rgb=\"FFFF0000\"/></font></fonts>"
            "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"170\" "
            "fontId=\"1\"/></cellXfs></styleSheet>";
    QByteArray package;
    switch (data[0] % 4) {
    case 1:
        package = StoredZip::archive(StoredZip::minimalPackage(rest, strings, styles));
        break;
    case 2:
        package = StoredZip::archive(StoredZip::minimalPackage(sheet, rest, styles));
        break;
    case 3:
        package = StoredZip::archive(StoredZip::minimalPackage(sheet, strings, rest));
        break;
    default:
        package = rest;
        break;
    }
    // The first byte's next bits: every sheet, or the current one alone.
    QXlsx::WorkbookReader reader;
    reader.setCurrentSheetOnly((data[0] & 0x04) != 0);
    (void)QXlsx::WorkbookReader::decodeEscapes(QString::fromUtf8(rest));
    if (reader.read(package)) {
        auto sheets = reader.takeSheets();
        for (const auto &ws : sheets) {
            const QXlsx::CellRange range = ws->dimension();
            for (const auto &row : ws->cells())
                for (const auto &cell : row.second)
                    (void)cell.second->dateTime();
            (void)range;
        }
    }
    return 0;
}
