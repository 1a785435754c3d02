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

    // Protects a text's literal "_xHHHH_" from being read as the format's
    // escape of a character: its underscore is written as "_x005F_".
    // (libxlsxwriter escapes control characters itself.)
    static QString escapeLiteralEscapes(const QString &text);

private:
    QString m_strError;
};

} // namespace QXlsx
