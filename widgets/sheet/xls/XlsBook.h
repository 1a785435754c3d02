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
// sheet view per worksheet (made when asked for). Worksheets are found where the globals' sheet
// list says, in tab order, each read no further than the next listed sheet; a stream without a
// usable list is read in stream order. A record whose length does not fit its kind or its
// substream stops the parse there: in the globals no sheet is read (errorString() names the
// record), a worksheet keeps the rows read whole before it (Worksheet::damage()).
class XlsBook
{
public:
    XlsBook();
    ~XlsBook();
    XlsBook(const XlsBook &) = delete;
    XlsBook &operator=(const XlsBook &) = delete;

    // True when the file is a compound file that is not encrypted; the
    // sheets then hold what its "Workbook" stream gave (possibly nothing).
    // The file is open only while it loads.
    bool load(const QString &fileName);
    // The same for a compound file already in memory.
    bool loadData(const QByteArray &data);
    // Parses a bare BIFF8 "Workbook" stream.
    void loadStream(const QByteArray &stream);

    // Why the file could not be loaded, or why it gave no worksheet.
    QString errorString() const { return m_strError; }
    // A password protects the workbook: no sheet is read.
    bool isEncrypted() const { return m_bEncrypted; }
    int sheetCount() const { return int(m_worksheets.size()); }
    // The view of the worksheet with that index (made when first asked for);
    // null when none.
    std::shared_ptr<XlsSheet> sheet(int index) const;
    // The worksheet's records as read, for a walk over its cells without a
    // view (see XlsSheet::forEachCell); null when none.
    const Worksheet *worksheet(int index) const;
    // The name on the worksheet's tab; empty when the stream lists no sheets.
    QString sheetName(int index) const;
    bool isSheetHidden(int index) const;
    // The worksheet an import reads: the active tab when it is a visible
    // worksheet, else the first visible worksheet, else the first one; -1
    // when there is no worksheet.
    int currentSheetIndex() const;
    const Workbook &globals() const { return *m_workbook; }

private:
    struct SheetInfo
    {
        QString name;
        int tab = -1;
        bool hidden = false;
    };

    bool loadCompoundFile(const CompoundFile &file);
    void parseStream(const QByteArray &stream);
    bool readListedSheets(const QByteArray &stream, quint32 globalsEnd);
    // Why a stream that was read gave no worksheet.
    QString noWorksheetReason(const QByteArray &stream) const;

    std::unique_ptr<Workbook> m_workbook;
    std::vector<std::unique_ptr<Worksheet>> m_worksheets;
    std::vector<SheetInfo> m_sheetInfo;
    mutable std::vector<std::shared_ptr<XlsSheet>> m_sheets; // made on demand
    QString m_strError;
    bool m_bEncrypted = false;
    quint32 m_nGlobalsEnd = 0; // where the globals that begin the stream end
};

} // namespace Xls
