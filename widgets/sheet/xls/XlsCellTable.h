#pragma once

#include "widgets/sheet/xls/XlsFormulaResult.h"
#include "widgets/sheet/xls/XlsRecord.h"

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

namespace Xls {

// The cell table of a worksheet: the cell records of its row blocks, each
// decoded where it stands in the stream into a small entry of a flat list (a
// record of several cells into one entry a cell). Only what a cell record
// cannot hold in its entry gets its own storage: the text of a LABEL or
// RSTRING and the result of a formula.
class CellTable
{
public:
    // What an entry holds (in its fields named after the colon).
    enum Kind : quint8 {
        RkValue, // packed.rk
        MultiRk, // packed.rk; a cell of a MULRK, packed.groupFirst and groupLast its columns
        NumberValue, // number
        SharedText, // packed.rk: the index into the shared string table
        Boolean, // flag: the value
        Error, // flag: the error code
        Blank, // the format only
        MultiBlank, // the format only; a cell of a MULBLANK, packed.groupFirst its first column
        OwnText, // packed.rk: the index into texts()
        FormulaCell // packed.rk: the index into formulas()
    };
    struct Entry
    {
        union
        {
            double number;
            struct
            {
                quint32 rk; // or an index
                // For the cells of a record of several: its first and last
                // column (the last at most 65535).
                quint16 groupFirst;
                quint16 groupLast;
            } packed;
        };
        quint16 row;
        quint16 column;
        quint16 xf;
        Kind kind;
        quint8 flag;
    };
    struct Text
    {
        QString text; // as a cell holds it (see XlsString::cellText())
        bool wide = false;
    };

    // How reading a block of rows ended: at its DBCELL, at the sheet's YEOF,
    // at the end of the stream, or at a damaged record (see damage()).
    enum End { EndDBCell, EndYeof, EndOfData, EndDamaged };

    // Reads one block of rows from pos, from its first Row (or cell) record
    // to the next DBCELL (or to the YEOF of a sheet written without DBCELL
    // records); returns the bytes consumed and how the block ended.
    quint32 readBlock(const QByteArray &stream, quint32 pos, End &end);
    // The record the read stopped at, when one was damaged.
    const Record::Damage &damage() const { return m_damage; }
    // The other records of the sheet end the cells of the rows read so far.
    void closeRows() { m_bRowsClosed = true; }
    // How many rows, from the first, the cell records read so far give whole:
    // those before the row of the last cell record, and that row too once
    // another record ended it (a DBCELL); none when the records went back to
    // an earlier row. For a read broken off at a damaged record.
    int rowsReadWhole() const;
    // Drops the cells of the rows from that one on.
    void keepRowsBefore(int row);
    // Room for the cells of that many bytes of records at once (a cell record
    // takes at least 10): what the cells do not fill is never touched.
    void reserveFor(quint32 bytes);

    // Every cell record's entries in stream order.
    const std::vector<Entry> &entries() const { return m_entries; }
    const QVector<Text> &texts() const { return m_texts; }
    const std::vector<std::shared_ptr<XlsFormulaResult>> &formulas() const { return m_formulas; }

    static bool isCellRecord(quint16 code);

private:
    // Decodes the cell record of that code whose joined data is data (size bytes).
    void addCells(quint16 code, const uchar *data, quint32 size);
    // Adds the entry of a cell whose content is kept aside, at index.
    void addStored(quint16 row, quint16 column, quint16 xf, Kind kind, quint32 index);

    // Notes the row of a cell record read.
    void noteRow(quint16 row);

    std::vector<Entry> m_entries;
    QVector<Text> m_texts;
    std::vector<std::shared_ptr<XlsFormulaResult>> m_formulas;
    Record::Damage m_damage;
    int m_nLastRow = -1; // of the last cell record
    bool m_bRowsAscending = true;
    bool m_bRowsClosed = false;
};

} // namespace Xls
