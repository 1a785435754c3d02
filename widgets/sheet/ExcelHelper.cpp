#include "widgets/sheet/ExcelHelper.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/xlsx/xlsxdateserial.h"
#include "platform/xlsx/xlsxdocument.h"
#include "platform/xlsx/xlsxrowwriter.h"
#include "platform/xlsx/xlsxsavefile.h"
#include "widgets/sheet/ExcelRows.h"
#include "widgets/sheet/xls/XlsBook.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <functional>

ExcelHelper::ExcelHelper(QObject *parent)
    : QObject(parent)
{
}

ExcelHelper *ExcelHelper::instance()
{
    // Made once, on first use from whatever thread, and kept until the process ends.
    static ExcelHelper *s_instance = [] {
        auto *helper = new ExcelHelper();
        // Whatever thread comes first, the helper belongs to the main thread,
        // which outlives every worker.
        if (QCoreApplication::instance())
            helper->moveToThread(QCoreApplication::instance()->thread());
        return helper;
    }();
    return s_instance;
}

bool ExcelHelper::isEmptyRow(const QVariantList &row)
{
    for (const QVariant &v : row) {
        if (!v.toString().isEmpty())
            return false;
    }
    return true;
}

namespace {

enum class ExcelFileKind { Xlsx, Xls, Unreadable };

// The reads say which of them gave a warning.
const char kExcelList[] = "ExcelHelper::getExcelList";
const char kExcelRows[] = "ExcelHelper::getExcelRows";

// The content decides, not the name: a workbook renamed, or one with macros
// (.xlsm), reads as what it is. An XLSX package is a zip archive; an XLS
// workbook, and a password-protected XLSX, a compound file.
ExcelFileKind excelFileKind(const char *caller, const QString &filePath)
{
    static const QByteArray kZip("PK\x03\x04", 4);
    static const QByteArray kEmptyZip("PK\x05\x06", 4);
    static const QByteArray kCompoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << caller << "cannot read" << filePath << ":" << file.errorString();
        return ExcelFileKind::Unreadable;
    }
    const QByteArray head = file.read(kCompoundFile.size());
    file.close();
    if (head.startsWith(kZip) || head.startsWith(kEmptyZip))
        return ExcelFileKind::Xlsx;
    if (head.startsWith(kCompoundFile))
        return ExcelFileKind::Xls;
    qWarning() << caller << "cannot read" << filePath << ":"
               << (head.isEmpty() ? "the file is empty"
                                  : "not a workbook (neither an XLSX nor an XLS file)");
    return ExcelFileKind::Unreadable;
}

} // namespace

QList<QVariantList> ExcelHelper::getExcelList(const QString &filePath, QVariantList &header,
                                              QString *warning)
{
    QList<QVariantList> rows;
    QString partly;
    switch (excelFileKind(kExcelList, filePath)) {
    case ExcelFileKind::Xlsx:
        rows = readXlsx(filePath, header);
        break;
    case ExcelFileKind::Xls:
        readXls(filePath, header, rows, partly);
        break;
    case ExcelFileKind::Unreadable:
        break;
    }
    if (warning)
        *warning = partly;
    return rows;
}

QString ExcelHelper::elapsedTimeText(double value)
{
    // Beyond a hundred million days an elapsed time means nothing: the number.
    if (!std::isfinite(value) || value < 0 || value >= 1e8)
        return numberText(value);
    const qint64 seconds = std::llround(value * 86400000.0) / 1000;
    return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// Every whole number up to 2^53 is exact in a double: it is shown with all its
// digits ("13800138000", not "1.38e+10").
bool excelExactWhole(double value)
{
    constexpr double kLargestExact = 9007199254740992.0;
    return value == std::floor(value) && std::fabs(value) <= kLargestExact;
}

} // namespace

QString ExcelHelper::numberText(double value, bool isDate, bool date1904)
{
    if (!std::isfinite(value))
        return QString();
    QDate date;
    QTime time;
    if (isDate && QXlsx::DateSerial::split(value, date1904, date, time)) {
        if (value < 1.0)
            return time.toString(QStringLiteral("HH:mm:ss"));
        return QXlsx::DateSerial::text(date, time);
    }
    // A whole number with all its digits; any other as the shortest text that
    // reads back as the same number (the text QVariant gives a double).
    if (excelExactWhole(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace {

// Adds a row that holds a value: the first becomes the header, the others data.
void addRow(QVariantList &&row, QVariantList &header, bool &headerSeen, QList<QVariantList> &rows)
{
    if (ExcelHelper::isEmptyRow(row))
        return;
    if (!headerSeen) {
        header = std::move(row);
        headerSeen = true;
    } else {
        rows.append(std::move(row));
    }
}

// True when a sheet holds more values than a read takes, or, when the rows
// are padded to the widest one (the list of lists), more cells than that.
// Both only grow as a sheet is read.
bool excelOverLimit(qint64 values, qint64 rowCount, qint64 width, bool padded)
{
    return values > ExcelHelper::kMaxValues ||
            (padded && rowCount * width > ExcelHelper::kMaxCells);
}

// The warning saying which limit a sheet is over (the read stops there: how much more the
// sheet holds is not known).
void excelWarnOverLimit(const char *caller, const QString &filePath, qint64 values, qint64 width)
{
    if (values > ExcelHelper::kMaxValues)
        qWarning() << caller << "cannot read" << filePath << ": it holds more than"
                   << ExcelHelper::kMaxValues << "values";
    else
        qWarning() << caller << "cannot read" << filePath << ": it holds rows of" << width
                   << "columns, more than" << ExcelHelper::kMaxCells
                   << "cells with each row as wide as the widest";
}

} // namespace

namespace {

// The value of an XLSX cell as the list of lists gives it. A plain number is
// kept as a number whose text (QVariant::toString, what callers use) is the
// very text numberText() gives: a whole number up to 2^53 as an integer (all
// its digits), another as a double (its shortest text). A boolean stays a
// boolean ("true", "false"). Dates, elapsed times, texts and errors are
// texts. A number held as a number saves a text per cell, most of a large
// sheet's memory.
QVariant xlsxValue(const QXlsx::SheetCell &cell, bool date1904)
{
    if (cell.type == QXlsx::Cell::BooleanType)
        return QVariant(cell.number != 0); // reads "true" / "false"
    if (!cell.isNumber)
        return cell.text; // texts (shared, not copied), and errors as their text ("#DIV/0!")
    if (cell.elapsed)
        return ExcelHelper::elapsedTimeText(cell.number);
    if (!cell.dateTime && std::isfinite(cell.number)) {
        if (excelExactWhole(cell.number))
            return QVariant(qlonglong(cell.number));
        return QVariant(cell.number);
    }
    return ExcelHelper::numberText(cell.number, cell.dateTime, date1904);
}

// Builds the rows of an XLSX sheet from its cells as the reader meets them,
// straight into the result, and stops the read as soon as the sheet is
// plainly over the limits.
class ExcelXlsxRows : public QXlsx::CellSink
{
public:
    void beginSheet(bool date1904) override { m_bDate1904 = date1904; }

    bool cell(const QXlsx::SheetCell &cell) override
    {
        if (cell.row != m_nRow || !m_pRow)
            enterRow(cell.row);
        QVariantList &cells = *m_pRow;
        const int column = cell.column;
        QVariant value = xlsxValue(cell, m_bDate1904);
        if (column <= cells.size()) {
            // A gap filled, or a cell stored twice: the later one wins, counted once.
            QVariant &slot = cells[column - 1];
            if (slot.userType() == QMetaType::QString && slot.toString().isNull())
                ++m_nValues;
            slot = std::move(value);
        } else {
            while (cells.size() < column - 1)
                cells.append(QString());
            cells.append(std::move(value));
            ++m_nValues;
        }
        m_nWidth = qMax(m_nWidth, column);
        // Rows and width only grow: once over, the sheet stays over.
        return !overLimit();
    }

    bool overLimit() const { return excelOverLimit(m_nValues, m_rows.size(), m_nWidth, true); }

    void warnOverLimit(const char *caller, const QString &filePath) const
    {
        excelWarnOverLimit(caller, filePath, m_nValues, m_nWidth);
    }

    // Hands the rows over, each padded to the widest, without the empty ones;
    // the first becomes the header.
    void take(QVariantList &header, QList<QVariantList> &rows)
    {
        for (QVariantList &cells : m_rows) {
            if (cells.size() < m_nWidth)
                cells.reserve(m_nWidth);
            while (cells.size() < m_nWidth)
                cells.append(QString());
        }
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), ExcelHelper::isEmptyRow),
                     m_rows.end());
        if (!m_rows.isEmpty())
            header = m_rows.takeFirst();
        rows = std::move(m_rows);
        m_rows.clear();
        m_rowNumbers.clear();
        m_pRow = nullptr;
    }

private:
    void enterRow(int row)
    {
        // Rows come in ascending order from every writer we know; one out of
        // order goes to its place.
        int index = m_rowNumbers.size();
        if (!m_rowNumbers.isEmpty() && row <= m_rowNumbers.last()) {
            index = int(std::lower_bound(m_rowNumbers.cbegin(), m_rowNumbers.cend(), row) -
                        m_rowNumbers.cbegin());
        }
        if (index == m_rowNumbers.size() || m_rowNumbers.at(index) != row) {
            m_rowNumbers.insert(index, row);
            m_rows.insert(index, QVariantList());
            // Rows mostly have the same width: room for it at once, not grown cell by cell.
            m_rows[index].reserve(m_nWidth);
        }
        m_pRow = &m_rows[index];
        m_nRow = row;
    }

    QList<QVariantList> m_rows;
    QVector<int> m_rowNumbers; // the sheet's row number of each of m_rows
    QVariantList *m_pRow = nullptr;
    qint64 m_nValues = 0;
    int m_nRow = 0;
    int m_nWidth = 0;
    bool m_bDate1904 = false;
};

// Builds compact rows of an XLSX sheet from its cells as the reader meets
// them, under the same limits as the list of lists.
class ExcelXlsxCompactRows : public QXlsx::CellSink
{
public:
    explicit ExcelXlsxCompactRows(ExcelRows &rows)
        : m_rows(rows)
    {
    }

    void beginSheet(bool date1904) override { m_bDate1904 = date1904; }

    bool cell(const QXlsx::SheetCell &cell) override
    {
        if (cell.type == QXlsx::Cell::BooleanType)
            m_rows.addBoolean(cell.row, cell.column, cell.number != 0);
        else if (cell.isNumber)
            m_rows.addNumber(cell.row, cell.column, cell.number, cell.dateTime, cell.elapsed);
        else
            m_rows.addText(cell.row, cell.column, cell.text);
        // Compact rows make a padded row only when one is asked for: the values count
        // alone, a cell given twice once, as in the list of lists.
        m_bOver = !m_rows.fitsValues(ExcelHelper::kMaxValues);
        return !m_bOver;
    }

    bool overLimit() const { return m_bOver; }

    void warnOverLimit(const char *caller, const QString &filePath) const
    {
        excelWarnOverLimit(caller, filePath, ExcelHelper::kMaxValues + 1, m_rows.columnCount());
    }

    bool date1904() const { return m_bDate1904; }

private:
    ExcelRows &m_rows;
    bool m_bDate1904 = false;
    bool m_bOver = false;
};

// Reads the current sheet of an XLSX workbook into a collector of rows
// (ExcelXlsxRows, ExcelXlsxCompactRows); false, with a warning saying why,
// when it cannot be read or holds more than a read takes.
template<typename Collector>
bool excelReadXlsx(const char *caller, const QString &filePath, Collector &collector)
{
    QString error;
    if (QXlsx::Document::readCurrentSheet(filePath, collector, error))
        return true;
    if (collector.overLimit())
        collector.warnOverLimit(caller, filePath);
    else
        qWarning() << caller << "cannot read" << filePath << ":" << error;
    return false;
}

} // namespace

QList<QVariantList> ExcelHelper::readXlsx(const QString &filePath, QVariantList &header)
{
    QList<QVariantList> rows;
    // The cells go straight into the rows; the other sheets are not even parsed.
    ExcelXlsxRows collector;
    if (!excelReadXlsx(kExcelList, filePath, collector))
        return rows;
    collector.take(header, rows);
    return rows;
}

QString ExcelHelper::xlsCellText(const Xls::XlsBook &book, const Xls::XlsCell &cell)
{
    const bool date1904 = book.globals().isDate1904();
    auto number = [&](double value) {
        if (book.globals().isElapsedTimeFormat(cell.xfIndex()))
            return elapsedTimeText(value);
        return numberText(value, book.globals().isDateFormat(cell.xfIndex()), date1904);
    };

    switch (cell.kind()) {
    case Xls::XlsCell::Text8:
    case Xls::XlsCell::Text16:
        return cell.text(); // shared with the workbook's table, not copied
    case Xls::XlsCell::Integer:
        if (cell.isBoolean())
            return cell.integerValue() ? QStringLiteral("true") : QStringLiteral("false");
        return number(cell.integerValue());
    case Xls::XlsCell::Floating:
        return number(cell.floatingValue());
    case Xls::XlsCell::ErrorKind:
        return Xls::XlsCell::errorText(cell.errorCode());
    case Xls::XlsCell::FormulaKind: {
        const Xls::XlsFormulaResult *f = cell.formula().get();
        if (!f)
            return QString();
        switch (f->resultKind()) {
        case Xls::XlsFormulaResult::ResultNumber:
            return number(f->number());
        case Xls::XlsFormulaResult::ResultBoolean:
            return f->boolean() ? QStringLiteral("true") : QStringLiteral("false");
        case Xls::XlsFormulaResult::ResultText:
            return f->text16();
        case Xls::XlsFormulaResult::ResultError:
            return Xls::XlsCell::errorText(f->errorCode());
        default:
            return QString();
        }
    }
    default:
        return QString();
    }
}

namespace {

// The length of an XLS cell's text: a text's, a formula's text result's; 0 for any other.
int excelXlsTextLength(const Xls::XlsCell &cell)
{
    if (cell.kind() == Xls::XlsCell::Text8 || cell.kind() == Xls::XlsCell::Text16)
        return cell.text().size();
    const Xls::XlsFormulaResult *f =
            cell.kind() == Xls::XlsCell::FormulaKind ? cell.formula().get() : nullptr;
    return f && f->resultKind() == Xls::XlsFormulaResult::ResultText ? f->text16().size() : 0;
}

// Loads an XLS workbook into book and walks the cells of its current sheet in
// order (rows and columns from 0; only those inside the sheet's columns reach
// cellAt, whose columns it sets first); the walk stops as soon as the sheet is
// plainly over the limits (rows and values only grow; padded: the rows will be
// padded to the sheet's width) or at a text longer than a cell holds, which
// refuses the sheet as it refuses an XLSX sheet (the format's texts may hold
// 65,535 characters). False, with a warning saying why, when the
// sheet cannot be read or is over the limits; else sheet is the sheet walked
// (see excelDamagedSheet()). began, when given, learns the sheet and its grid
// before the first cell.
bool excelWalkXls(const char *caller, const QString &filePath, Xls::XlsBook &book, int &columns,
                  bool padded,
                  const std::function<void(int row, int column, const Xls::XlsCell &)> &cellAt,
                  const Xls::Worksheet *&sheet,
                  const std::function<void(const Xls::Worksheet &, const Xls::XlsSheet::GridSize &)>
                          &began = {})
{
    sheet = book.load(filePath) ? book.worksheet(book.currentSheetIndex()) : nullptr;
    if (!sheet) {
        qWarning() << caller << "cannot read" << filePath << ":" << book.errorString();
        return false;
    }
    const Xls::Worksheet *worksheet = sheet;
    // Straight from the records, in order, without a sheet view.
    const Xls::XlsSheet::GridSize size = Xls::XlsSheet::gridSize(*worksheet);
    columns = size.columns;
    if (began)
        began(*worksheet, size);
    qint64 values = 0;
    qint64 storedRows = 0;
    int lastRow = -1;
    bool over = false;
    int tooLongRow = -1;
    int tooLongColumn = -1;
    Xls::XlsSheet::forEachCell(book.globals(), *worksheet, size,
                               [&](int r, int c, const Xls::XlsCell &cell) {
                                   if (r != lastRow) {
                                       lastRow = r;
                                       ++storedRows;
                                   }
                                   if (cell.kind() != Xls::XlsCell::Empty)
                                       ++values;
                                   if (excelOverLimit(values, storedRows, columns, padded)) {
                                       over = true;
                                       return false;
                                   }
                                   if (excelXlsTextLength(cell) > QXlsx::kMaxStringLength) {
                                       tooLongRow = r;
                                       tooLongColumn = c;
                                       return false;
                                   }
                                   // A format alone may lie past the last value.
                                   if (c < columns)
                                       cellAt(r, c, cell);
                                   return true;
                               });
    if (over) {
        excelWarnOverLimit(caller, filePath, values, columns);
        return false;
    }
    if (tooLongRow >= 0) {
        const QString name = book.sheetName(book.currentSheetIndex());
        const QString where = name.isEmpty() ? QStringLiteral("the worksheet")
                                             : QStringLiteral("the worksheet %1").arg(name);
        qWarning() << caller << "cannot read" << filePath << ":"
                   << QXlsx::cellTextTooLong(where, tooLongRow + 1, tooLongColumn + 1);
        return false;
    }
    return true;
}

// After the walk of a sheet whose records break off at a damaged record: it gives the rows
// read whole before it, with a warning for the operator in partly, or nothing when they hold
// no data row (false). True, partly left empty, for a sheet read whole.
bool excelDamagedSheet(const char *caller, const QString &filePath, const Xls::Worksheet &sheet,
                       bool dataRows, QString &partly)
{
    const Xls::Record::Damage &damage = sheet.damage();
    if (!damage.isDamaged())
        return true;
    if (!dataRows) {
        qWarning().nospace() << caller << " cannot read " << filePath
                             << " : the sheet is damaged before its first data row: "
                             << qPrintable(damage.text());
        return false;
    }
    qWarning().nospace() << caller << " " << filePath << " : the sheet is damaged, only its first "
                         << sheet.rowsKept() << " rows are read: " << qPrintable(damage.text());
    partly = AppLanguageTr::withArgs(
            "TK_SheetReadInPart",
            {QDir::toNativeSeparators(filePath), QString::number(sheet.rowsKept())});
    return true;
}

// Adds an XLS cell to compact rows: a number as a number, a text shared.
void excelAddXlsCell(ExcelRows &rows, const Xls::XlsBook &book, int row, int column,
                     const Xls::XlsCell &cell)
{
    const Xls::Workbook &globals = book.globals();
    auto addNumber = [&](double value) {
        rows.addNumber(row, column, value, globals.isDateFormat(cell.xfIndex()),
                       globals.isElapsedTimeFormat(cell.xfIndex()));
    };
    switch (cell.kind()) {
    case Xls::XlsCell::Integer:
        if (cell.isBoolean())
            rows.addBoolean(row, column, cell.integerValue() != 0);
        else
            addNumber(cell.integerValue());
        break;
    case Xls::XlsCell::Floating:
        addNumber(cell.floatingValue());
        break;
    case Xls::XlsCell::Text8:
    case Xls::XlsCell::Text16:
        rows.addText(row, column, cell.text());
        break;
    default: // errors, formulas; an empty cell too, which may give the last column
        rows.addText(row, column, ExcelHelper::xlsCellText(book, cell));
        break;
    }
}

} // namespace

bool ExcelHelper::readXls(const QString &filePath, QVariantList &header, QList<QVariantList> &rows,
                          QString &partly)
{
    Xls::XlsBook book;
    int columnCount = 0;
    QVariantList sheetHeader;
    QList<QVariantList> sheetRows;
    bool headerSeen = false;
    QVariantList row;
    int rowNumber = -1;
    auto endRow = [&] {
        if (rowNumber < 0)
            return;
        while (row.size() < columnCount)
            row.append(QString());
        // A row where no record set a value is empty and dropped.
        addRow(std::move(row), sheetHeader, headerSeen, sheetRows);
        row = QVariantList();
    };
    const Xls::Worksheet *sheet = nullptr;
    const bool read = excelWalkXls(
            kExcelList, filePath, book, columnCount, true,
            [&](int r, int c, const Xls::XlsCell &cell) {
                if (r != rowNumber) {
                    endRow();
                    rowNumber = r;
                    row.reserve(columnCount);
                }
                while (row.size() < c)
                    row.append(QString());
                row.append(xlsCellText(book, cell));
            },
            sheet);
    if (!read)
        return false;
    endRow();
    if (!excelDamagedSheet(kExcelList, filePath, *sheet, !sheetRows.isEmpty(), partly))
        return false;
    if (headerSeen)
        header = std::move(sheetHeader);
    rows = std::move(sheetRows);
    return true;
}

bool ExcelHelper::getExcelRows(const QString &filePath, ExcelRows &rows)
{
    rows.clear();
    switch (excelFileKind(kExcelRows, filePath)) {
    case ExcelFileKind::Xlsx: {
        ExcelXlsxCompactRows collector(rows);
        if (!excelReadXlsx(kExcelRows, filePath, collector)) {
            rows.clear();
            return false;
        }
        rows.finish(collector.date1904());
        return true;
    }
    case ExcelFileKind::Xls: {
        Xls::XlsBook book;
        int columns = 0;
        const Xls::Worksheet *sheet = nullptr;
        QString partly;
        const bool read = excelWalkXls(
                kExcelRows, filePath, book, columns, false,
                [&](int r, int c, const Xls::XlsCell &cell) {
                    excelAddXlsCell(rows, book, r + 1, c + 1, cell);
                },
                sheet,
                [&](const Xls::Worksheet &worksheet, const Xls::XlsSheet::GridSize &size) {
                    // As many values as the sheet has cell records, at most.
                    rows.reserve(qint64(worksheet.cellTable().entries().size()), size.rows);
                });
        if (read)
            rows.finish(book.globals().isDate1904());
        if (!read || !excelDamagedSheet(kExcelRows, filePath, *sheet, !rows.isEmpty(), partly)) {
            rows.clear();
            return false;
        }
        rows.setWarning(partly);
        return true;
    }
    case ExcelFileKind::Unreadable:
        break;
    }
    return false;
}

namespace {

// Suffixes of other formats than the one written: a workbook under such a name
// would not open as what its name says.
bool excelOtherFormat(const QString &filePath)
{
    static const QStringList others = {QStringLiteral("xls"),  QStringLiteral("xlsm"),
                                       QStringLiteral("xlsb"), QStringLiteral("xltx"),
                                       QStringLiteral("xltm"), QStringLiteral("csv"),
                                       QStringLiteral("ods")};
    return others.contains(QFileInfo(filePath).suffix(), Qt::CaseInsensitive);
}

} // namespace

ExcelSaveResult ExcelHelper::checkTarget(const QString &filePath)
{
    // Through a symbolic link, the file it points to is written.
    const QFileInfo target(QXlsx::SaveFile::resolveTarget(filePath));
    if (filePath.isEmpty() || !target.dir().exists())
        return ExcelSaveResult::failed(filePath, ExcelSaveResult::NoFolder);
    if (target.isDir())
        return ExcelSaveResult::failed(filePath, ExcelSaveResult::IsFolder);
    if (excelOtherFormat(filePath))
        return ExcelSaveResult::failed(filePath, ExcelSaveResult::OtherFormat);
    // A file made and removed beside the target; the target itself is not opened.
    QTemporaryFile probe(
            target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!probe.open())
        return ExcelSaveResult::failed(filePath, ExcelSaveResult::FolderNotWritable,
                                       probe.errorString());
    return ExcelSaveResult::saved(filePath);
}

ExcelSaveResult ExcelHelper::writeWorkbook(const QString &filePath, const QList<QVariantList> &rows)
{
    const ExcelSaveResult target = checkTarget(filePath);
    if (!target)
        return target;
    // Row by row straight into the file: the writer holds one row, whatever the size.
    QXlsx::RowWriter writer(filePath);
    if (!writer.open())
        return ExcelSaveResult::failed(filePath, ExcelSaveResult::FolderNotWritable,
                                       writer.errorString());
    QXlsx::Format black;
    black.setNumberFormatIndex(49);
    black.setFontColor(Qt::black);
    QXlsx::Format red = black;
    red.setFontColor(Qt::red);
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantList &row = rows.at(i);
        for (int j = 0; j < row.size(); ++j) {
            QString text = row.at(j).toString();
            const bool marked = text.contains(QLatin1String("RED##"));
            if (marked)
                text.remove(QStringLiteral("RED##"));
            // A value that does not fit refuses the whole export: a workbook
            // missing a cell or holding it cut must not pass for a complete one.
            if (!QXlsx::RowWriter::fits(text))
                return ExcelSaveResult::failed(
                        filePath, ExcelSaveResult::TextTooLong,
                        QStringLiteral("%1 characters%2, a cell holds at most %3")
                                .arg(text.size())
                                .arg(text.size() > kMaxCellText
                                             ? QString()
                                             : QStringLiteral(", more once the characters XML "
                                                              "cannot hold are escaped"))
                                .arg(kMaxCellText),
                        i + 1, j + 1);
            if (!writer.writeText(i + 1, j + 1, text, marked ? red : black))
                return ExcelSaveResult::failed(filePath, ExcelSaveResult::CellNotWritten,
                                               writer.errorString(), i + 1, j + 1);
        }
    }
    if (!writer.close()) {
        // A full device is the whole reason: the writer's text says no more than that.
        if (writer.isDiskFull())
            return ExcelSaveResult::failed(filePath, ExcelSaveResult::NoSpace);
        return ExcelSaveResult::failed(filePath, ExcelSaveResult::NotSaved, writer.errorString());
    }
    return ExcelSaveResult::saved(filePath);
}

ExcelSaveResult ExcelHelper::setExcel(const QString &filePath, const QList<QVariantList> &rows)
{
    qDebug() << "ExcelHelper::setExcel file" << filePath;
    const ExcelSaveResult result = writeWorkbook(filePath, rows);
    if (!result)
        qWarning().noquote() << "ExcelHelper::setExcel cannot export" << result.errorString();
    emit sig_saveExcelFinish(filePath, result.isSaved());
    return result;
}

#include "moc_ExcelHelper.cpp"
