#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>

// The rows of a sheet as ExcelHelper reads them (see ExcelHelper::getExcelList
// for which sheet, columns and header, and the text of each value), kept
// compact: a number stays a number and a text is shared with the workbook's
// table, where the list of lists holds a QVariant and a text for every cell.
// A large sheet takes a fifth of the memory; the texts are made when asked.
class ExcelRows
{
public:
    // The data rows, the header row excluded.
    int rowCount() const { return m_bHeader ? m_rowStarts.size() - 2 : 0; }
    // From column A to the last column holding a value, for every row.
    int columnCount() const { return m_nColumns; }
    bool isEmpty() const { return rowCount() <= 0; }
    bool hasHeader() const { return m_bHeader; }
    // For the operator, translated, when the rows are not all the sheet holds
    // (an XLS sheet read up to a damaged record, see ExcelHelper::getExcelRows);
    // empty when the sheet was read whole.
    QString warning() const { return m_strWarning; }
    void setWarning(const QString &text) { m_strWarning = text; }

    // The text of a data row's cell (both from 0); "" for an empty cell.
    QString text(int row, int column) const;
    // A data row: columnCount() values, each a QString, the text getExcelList()'s value
    // has (where getExcelList() gives a number or a boolean from an XLSX file).
    QVariantList row(int row) const;
    // The header row; empty when there is none.
    QVariantList header() const;

    // Building, in the order of the sheet (rows and columns ascending, else
    // see finish()): rows from 1, columns from 1. A cell given again right
    // after itself takes the place of the value it had.
    void addNumber(int row, int column, double value, bool dateTime, bool elapsed);
    void addBoolean(int row, int column, bool value);
    void addText(int row, int column, const QString &text);
    // Puts cells given out of order in place (a later one of the same cell
    // wins), drops rows without a value and takes the first as the header.
    void finish(bool date1904);
    // False once the cells given hold more than limit values, a cell given
    // more than once counted once: cells given out of order are put in place
    // (and repeats dropped) each time limit more are stored, so building
    // keeps at most twice limit values.
    bool fitsValues(qint64 limit);
    void clear();
    // Room for that many values in that many rows at once, when the reader
    // knows them (room not filled is never touched).
    void reserve(qint64 values, int rows);

    // What building so far holds: values (those of a cell given out of order
    // more than once counted each time until fitsValues() or finish() drop
    // the repeats), rows and the widest row.
    qint64 valueCount() const { return m_cells.size(); }
    int storedRowCount() const { return m_rowNumbers.size(); }

private:
    enum Kind : quint8 { Number, DateTime, Elapsed, Boolean, Text };
    struct Value
    {
        union
        {
            double number;
            qint64 text; // into m_texts
        };
        qint32 column; // from 0
        Kind kind;
    };
    // text: of a Text value, the text it holds.
    void add(int row, int column, Value value, const QString *text = nullptr);
    // Every cell to its place, rows and columns ascending; of a cell given
    // more than once the later value wins. Texts no value holds any more go.
    void placeInOrder();
    QString valueText(const Value &value) const;
    int findCell(int rowIndex, int column) const;
    QVariantList rowAt(int rowIndex) const;

    QString m_strWarning;
    QVector<Value> m_cells;
    QVector<QString> m_texts;
    QVector<int> m_rowStarts; // where each row's cells begin; once finished, the end too
    QVector<int> m_rowNumbers; // while building: each row's number in the sheet
    int m_nColumns = 0;
    int m_nPlaced = 0; // values when cells were last put in place
    bool m_bOrdered = true;
    bool m_bHeader = false;
    bool m_bDate1904 = false;
};
