#pragma once

#include "platform/xlsx/xlsxlimits.h"
#include "widgets/sheet/ExcelSaveResult.h"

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
// our own reader; one workbook saved in either format gives the same rows, and
// the same values the same texts (a format may store a computed number
// rounded: LibreOffice writes 0.1 + 0.2 as "0.3" in XLSX, as the double it is
// in XLS):
// - the sheet: the active sheet where the workbook marks one and it is a
//   visible worksheet, else the first visible worksheet;
// - the columns: from column A to the last column where the sheet holds a
//   value, so every row has the same length; rows without a value are dropped;
// - the header: the first row that holds a value; the rows after it are the data;
// - the values: callers use their texts (QVariant::toString). From an XLSX
//   file a plain number is a qlonglong (a whole number up to 2^53) or a
//   double, a boolean a bool; every other value, and every value from an XLS
//   file, is a QString. The texts: texts as they are; a whole number up to
//   2^53 with all its digits ("9007199254740992"), any other number as the
//   shortest text that reads back as the same number ("0.5", "1e+20",
//   "100000000000000.5"); booleans "true" and "false"; errors as shown
//   ("#DIV/0!"); numbers with a date or time format as "yyyy-MM-dd" (at
//   midnight), "yyyy-MM-dd HH:mm:ss", or "HH:mm:ss" below one day (a time
//   only), in the workbook's date system (1900 or 1904); numbers with an
//   elapsed-time format ("[h]:mm:ss") as hours, minutes and seconds
//   ("26:00:00"); dates written as ISO text (XLSX "d" cells) as the
//   wall-clock value they write; empty cells "".
// Safe to call from several threads at once: calls share nothing.
class ExcelHelper : public QObject
{
    Q_OBJECT
public:
    // Most values (cells holding something) a read takes, a cell given more
    // than once counted once; a sheet holding more reads as empty. What a
    // workbook holds besides the values is bounded by the workbook layer
    // (QXlsx: a cell's text, the shared strings, the cell formats, the number
    // format codes, the sheet names and relationships; see xlsxlimits.h); an
    // XLS cell's text is held to an XLSX cell's. A value takes about 90 bytes
    // in the list of lists (the list's node, the QVariant, the text of a
    // number; measured), so at most about 450 MB, on top of the sheet being
    // read (see QXlsx::kMaxLoadedCells); compact rows take a fifth of that.
    static constexpr qint64 kMaxValues = 5000000;
    // Most cells of the list of lists, its rows padded to the widest: every
    // grid an XLS sheet has (65,536 x 256), or an XLSX sheet a full row wide
    // (16,384 columns) down to row 1,024. An empty cell padding a row takes
    // about 40 bytes (the node and an empty QVariant), so the padding stays
    // under about 670 MB. Compact rows pad a row only when it is asked for:
    // for them the values alone count.
    static constexpr qint64 kMaxCells = qint64(1) << 24;
    // Most characters a cell holds; setExcel() refuses longer texts.
    static constexpr int kMaxCellText = QXlsx::kMaxStringLength;

    static ExcelHelper *instance();

    // The data rows of the sheet, the header row excluded; the header row is
    // assigned to header when there is one. The file's content tells its
    // format (XLSX, XLSM or XLS), whatever its name. Empty when the file
    // cannot be read (another kind of file, damaged, encrypted, too large, a
    // cell holding more than a cell holds), with a warning naming the file and
    // saying why. An XLS sheet whose records break off at a damaged record
    // gives the rows read whole before it (nothing when they hold no data
    // row), with a warning for the log and one for the operator in warning,
    // when given (see ExcelRows::warning()); it is emptied for a sheet read whole.
    QList<QVariantList> getExcelList(const QString &filePath, QVariantList &header,
                                     QString *warning = nullptr);
    // The same sheet into compact rows (see ExcelRows), the same texts and the
    // same refusals, for a fifth of the memory on large sheets. False, with a
    // warning saying why, when the file cannot be read (rows are then empty).
    bool getExcelRows(const QString &filePath, ExcelRows &rows);
    // Writes the rows into a new XLSX workbook at filePath, every value as its
    // text in the text number format, a text holding "RED##" in red with the
    // marker removed; replaces any file there once the workbook is complete.
    // The rows go to the file as they are written, so the write takes little
    // memory beyond the rows given. Emits sig_saveExcelFinish and returns the
    // result, with a warning saying why when nothing was written: a name of
    // another format (".xls"), a folder that does not exist or cannot be
    // written, a text a cell cannot hold (the cell named), no space left on
    // the device. A failed write leaves the file that was there as it was and
    // nothing else behind. Saving at a symbolic link writes the file it points
    // to and keeps the link.
    ExcelSaveResult setExcel(const QString &filePath, const QList<QVariantList> &rows);
    // Whether setExcel() could write at filePath, as far as can be told
    // before the rows are there (the name, the folder, a file can be made
    // beside it), without touching a file at filePath: the result is saved
    // when nothing stands in the way.
    static ExcelSaveResult checkTarget(const QString &filePath);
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
    static ExcelSaveResult writeWorkbook(const QString &filePath, const QList<QVariantList> &rows);
    QList<QVariantList> readXlsx(const QString &filePath, QVariantList &header);
    // False when the file cannot be read; partly: the operator's warning for a sheet read
    // only up to a damaged record.
    bool readXls(const QString &filePath, QVariantList &header, QList<QVariantList> &rows,
                 QString &partly);
};
