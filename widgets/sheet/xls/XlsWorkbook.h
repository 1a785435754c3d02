#pragma once

#include "widgets/sheet/xls/XlsSharedStringTable.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace Xls {

// The workbook globals substream: the shared strings and what tells a date
// cell from a number (cell formats and number formats).
class Workbook
{
public:
    // Parses the substream from its BOF at pos up to and including its YEOF
    // (or the end of the stream, or a record cut short). Returns the bytes consumed.
    quint32 read(const QByteArray &stream, quint32 pos);

    const SharedStringTable &sharedStrings() const { return m_sst; }
    // True when the cell format shows its number as a date or a time.
    bool isDateFormat(int xfIndex) const;

private:
    SharedStringTable m_sst;
    QVector<quint16> m_xfFormats; // number format index of each XF
    QHash<int, QString> m_formats; // number format codes by index
};

} // namespace Xls
