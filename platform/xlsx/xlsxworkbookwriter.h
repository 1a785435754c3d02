#pragma once

#include "platform/xlsx/xlsxworksheet.h"

#include <QString>

#include <memory>
#include <vector>

namespace QXlsx {

// Writes worksheets to a workbook file with libxlsxwriter. The file is first
// written beside the target under a temporary name and then renamed over it,
// so a failed save never leaves a half-written workbook behind.
class WorkbookWriter
{
public:
    bool write(const QString &fileName, const std::vector<std::unique_ptr<Worksheet>> &sheets,
               int activeSheet, bool date1904);
    QString errorString() const { return m_strError; }

    // The text as a cell holds it in the package: a literal "_xHHHH_" gets its
    // underscore written as "_x005F_" (so it is not read as an escape), and
    // the UTF-16 units XML forbids (U+0000, U+FFFE, U+FFFF, an unpaired
    // surrogate) become their "_xHHHH_" escape. (libxlsxwriter escapes the
    // other control characters itself.)
    static QString escapeText(const QString &text);

private:
    QString m_strError;
};

} // namespace QXlsx
