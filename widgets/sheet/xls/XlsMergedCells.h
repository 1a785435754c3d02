#pragma once

#include "widgets/sheet/xls/XlsMergedCell.h"
#include "widgets/sheet/xls/XlsRecord.h"

#include <QVector>

namespace Xls {

// A list of merged ranges (0x00E5). Read without joining CONTINUE records.
class MergedCells : public Record
{
public:
    // Appends the ranges of the record at pos to ranges; returns the bytes
    // the record occupies, 0 when it runs past the end of the stream.
    static quint32 readRanges(const QByteArray &stream, quint32 pos, QVector<MergedCell> &ranges);
};

} // namespace Xls
