#pragma once

#include "platform/xlsx/xlsxformat.h"

#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_format;

namespace QXlsx {

// The libxlsxwriter formats of one workbook being written: one for each distinct Format,
// made on first use and owned by the workbook.
class WriterFormats
{
public:
    explicit WriterFormats(lxw_workbook *workbook)
        : m_pWorkbook(workbook)
    {
    }

    // The workbook's format for format; null for a format that sets nothing (or when
    // libxlsxwriter cannot make one).
    lxw_format *get(const Format &format);

private:
    lxw_workbook *m_pWorkbook;
    QHash<QString, lxw_format *> m_cache;
};

} // namespace QXlsx
