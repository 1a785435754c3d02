// libFuzzer entry: any bytes as an XLS file, and as a bare workbook stream; the
// sheet an import reads is read as text.
#include "widgets/sheet/ExcelHelper.h"

#include "widgets/sheet/xls/XlsBook.h"

#include <cstddef>
#include <cstdint>

static void fuzzXlsReadCurrentSheet(Xls::XlsBook &book)
{
    const std::shared_ptr<Xls::XlsSheet> sheet = book.sheet(book.currentSheetIndex());
    if (!sheet || qint64(sheet->storedRowCount()) * sheet->columnCount() > 100000)
        return;
    for (int r = 0; r < sheet->rowCount(); ++r) {
        if (!sheet->hasCellsInRow(r))
            continue;
        for (int c = 0; c < sheet->columnCount(); ++c)
            (void)ExcelHelper::xlsCellText(book, *sheet->cell(r, c));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    Xls::XlsBook book;
    if (book.loadData(bytes))
        fuzzXlsReadCurrentSheet(book);
    Xls::XlsBook stream;
    stream.loadStream(bytes);
    fuzzXlsReadCurrentSheet(stream);
    return 0;
}
