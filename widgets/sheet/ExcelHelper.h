#pragma once

#include "platform/xlsx/xlsxlimits.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Xls {
class XlsBook;
class XlsCell;
} // namespace Xls

class ExcelRows;

// Reads one sheet of a workbook into rows and writes rows to a new XLSX
// workbook. XLSX files are read through the workbook layer, XLS files through
// our own reader; one workbook saved in either format gives the same rows:
// - the sheet: the active sheet where the workbook marks one and it is a
//   visible worksheet, else the first visible worksheet;
// - the columns: from column A to the last column where the sheet holds a
//   value, so every row has the same length; rows without a value are dropped;
// - the header: the first row that holds a value; the rows after it are the data;
// - every value is text (QString): texts as they are; numbers with up to 15
//   significant digits ("0.3", "1e+20"), whole numbers up to 2^53 in full
//   ("9007199254740992"); booleans "true" and "false"; errors as shown
//   ("#DIV/0!"); numbers with a date or time format as "yyyy-MM-dd" (at
//   midnight), "yyyy-MM-dd HH:mm:ss", or "HH:mm:ss" below one day (a time
//   only), in the workbook's date system (1900 or 1904); numbers with an
//   elapsed-time format ("[h]:mm:ss") as hours, minutes and seconds
//   ("26:00:00"); empty cells "".
// Safe to call from several threads at once: calls share nothing.
class ExcelHelper : public QObject
{
    Q_OBJECT
public:
    // Most values (cells holding something) a read takes; a sheet holding
    // more reads as empty. A value takes about 90 bytes in the result (the
    // list's node, the QVariant, the text of a number; measured), so at most
    // about 450 MB, on top of the sheet being read (see
    // QXlsx::kMaxLoadedCells). The empty cells padding the rows count by
    // their own cost (about 40 bytes) against the same 450 MB: a few values
    // far apart read, a grid of millions of empty cells does not.
    static constexpr qint64 kMaxValues = 5000000;
    // Most characters a cell holds; setExcel() refuses longer texts.
    static constexpr int kMaxCellText = QXlsx::kMaxStringLength;

    static ExcelHelper *instance();

    // The data rows of the sheet, the header row excluded; the header row is
    // assigned to header when there is one. The file's content tells its
    // format (XLSX, XLSM or XLS), whatever its name. Empty when the file
    // cannot be read (another kind of file, damaged, encrypted, too large),
    // with a warning saying why.
    QList<QVariantList> getExcelList(const QString &filePath, QVariantList &header);
    // The same sheet into compact rows (see ExcelRows), the same texts, for a
    // fifth of the memory on large sheets. False, with a warning saying why,
    // when the file cannot be read (rows are then empty).
    bool getExcelRows(const QString &filePath, ExcelRows &rows);
    // Writes the rows into a new workbook at filePath (replacing any file
    // there) and emits sig_saveExcelFinish with the result. Nothing is written
    // and the result is false when a value does not fit a cell (a text over
    // kMaxCellText characters).
    void setExcel(const QString &filePath, const QList<QVariantList> &rows);
    // True when every value's text is empty, also for an empty row.
    static bool isEmptyRow(const QVariantList &row);

    // The text an XLS cell is read as.
    static QString xlsCellText(const Xls::XlsBook &book, const Xls::XlsCell &cell);
    // The text of a number; with isDate, of a number shown with a date or
    // time format (the number's text when it is no date).
    static QString numberText(double value, bool isDate = false, bool date1904 = false);
    // The text of a number shown with an elapsed-time format ("[h]:mm:ss"):
    // hours, minutes and seconds ("26:00:00"); the number's text when negative.
    static QString elapsedTimeText(double value);

signals:
    void sig_saveExcelFinish(const QString &filePath, bool success);

private:
    explicit ExcelHelper(QObject *parent = nullptr);
    QList<QVariantList> readXlsx(const QString &filePath, QVariantList &header);
    // False when the file cannot be read.
    bool readXls(const QString &filePath, QVariantList &header, QList<QVariantList> &rows);
};
