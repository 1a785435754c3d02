// libFuzzer entry: any bytes as a workbook package.
#include "xlsxworkbookreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QXlsx::WorkbookReader reader;
    if (reader.read(QByteArray(reinterpret_cast<const char *>(data), int(size)))) {
        auto sheets = reader.takeSheets();
        for (const auto &sheet : sheets)
            (void)sheet->dimension();
    }
    return 0;
}
