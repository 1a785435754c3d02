#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

#include <QVector>

#include <memory>

namespace Xls {

// A block of rows of the cell table: from its first Row record to the next
// DBCell (or to the YEOF of a sheet written without DBCell records), with
// the cell records in stream order.
class RowBlock
{
public:
    enum End { EndDBCell, EndYeof, EndOfData };

    // Reads from pos; returns the bytes consumed and how the block ended.
    quint32 read(const QByteArray &stream, quint32 pos, End &end);

    const QVector<std::shared_ptr<Record>> &cells() const { return m_cells; }

    static bool isCellRecord(quint16 code);

private:
    QVector<std::shared_ptr<Record>> m_cells;
};

} // namespace Xls
