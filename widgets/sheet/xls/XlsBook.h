#pragma once

#include "widgets/sheet/xls/XlsSheet.h"
#include "widgets/sheet/xls/XlsWorkbook.h"
#include "widgets/sheet/xls/XlsWorksheet.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace Xls {

class CompoundFile;

// Reads an XLS (BIFF8) workbook: opens the compound file, takes its
// "Workbook" stream, parses the globals and every worksheet, and offers one
// sheet view per worksheet, in stream order.
class XlsBook
{
public:
    XlsBook();
    ~XlsBook();
    XlsBook(const XlsBook &) = delete;
    XlsBook &operator=(const XlsBook &) = delete;

    // True when the file is a compound file; the sheets then hold what its
    // "Workbook" stream gave (possibly nothing). The file is read once and
    // not kept open.
    bool load(const QString &fileName);
    // The same for a compound file already in memory.
    bool loadData(const QByteArray &data);
    // Parses a bare BIFF8 "Workbook" stream.
    void loadStream(const QByteArray &stream);

    QString errorString() const { return m_strError; }
    int sheetCount() const { return int(m_sheets.size()); }
    // The view of the worksheet substream with that index; null when none.
    std::shared_ptr<XlsSheet> sheet(int index) const;
    const Workbook &globals() const { return *m_workbook; }

private:
    void loadCompoundFile(const CompoundFile &file);
    void parseStream(const QByteArray &stream);
    void buildSheets();

    std::unique_ptr<Workbook> m_workbook;
    std::vector<std::unique_ptr<Worksheet>> m_worksheets;
    std::vector<std::shared_ptr<XlsSheet>> m_sheets;
    QString m_strError;
};

} // namespace Xls
