#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Xls {
class XlsBook;
class XlsCell;
} // namespace Xls

// Reads one sheet of a workbook into rows and writes rows to a new XLSX
// workbook. XLSX files are read through the workbook layer (the current
// sheet, values with their kinds); XLS files through our own reader (the
// first worksheet, values as text). Safe to call from several threads at
// once: calls share nothing.
class ExcelHelper : public QObject
{
    Q_OBJECT
public:
    // Largest result we build (rows x columns); a workbook asking for more
    // reads as empty.
    static constexpr qint64 kMaxValues = 5000000;

    static ExcelHelper *instance();

    // The data rows of the sheet, the header row excluded; the header row is
    // assigned to header when there is one. Empty when the file cannot be read.
    QList<QVariantList> getExcelList(const QString &filePath, QVariantList &header);
    // Writes the rows into a new workbook at filePath (replacing any file
    // there) and emits sig_saveExcelFinish with the result.
    void setExcel(const QString &filePath, const QList<QVariantList> &rows);
    // True when every value's text is empty, also for an empty row.
    static bool isEmptyRow(const QVariantList &row);

    // The text an XLS cell is read as.
    static QString xlsCellText(const Xls::XlsBook &book, const Xls::XlsCell &cell);

signals:
    void sig_saveExcelFinish(const QString &filePath, bool success);

private:
    explicit ExcelHelper(QObject *parent = nullptr);
    QList<QVariantList> readXlsx(const QString &filePath, QVariantList &header);
    QList<QVariantList> readXls(const QString &filePath, QVariantList &header);
};
