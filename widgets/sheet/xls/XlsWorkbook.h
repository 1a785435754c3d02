#pragma once

#include "widgets/sheet/xls/XlsBoundSheet.h"
#include "widgets/sheet/xls/XlsSharedStringTable.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace Xls {

// The workbook globals substream: the shared strings, what tells a date cell
// from a number (cell formats, number formats and the date system), the list
// of sheets and which one is active.
class Workbook
{
public:
    // Parses the substream from its BOF at pos up to and including its YEOF
    // (or the end of the stream, or a record cut short). An encrypted
    // workbook stops the parse at its FILEPASS record: what follows is
    // ciphertext. Returns the bytes consumed.
    quint32 read(const QByteArray &stream, quint32 pos);

    const SharedStringTable &sharedStrings() const { return m_sst; }
    // True when the cell format shows its number as a date or a time.
    bool isDateFormat(int xfIndex) const;
    // True when the cell format shows its number as an elapsed time ("[h]:mm:ss").
    bool isElapsedTimeFormat(int xfIndex) const;
    // Dates count from 1904-01-01 (DATEMODE set) instead of 1899-12-30.
    bool isDate1904() const { return m_bDate1904; }
    // A password protects the workbook (FILEPASS): nothing past it is readable.
    bool isEncrypted() const { return m_bEncrypted; }
    // Every sheet the globals list, in tab order.
    const QVector<BoundSheet> &boundSheets() const { return m_boundSheets; }
    // The tab selected when the workbook was saved (WINDOW1); -1 when none is marked.
    int activeTab() const { return m_nActiveTab; }
    // The record the parse stopped at before the YEOF, when one does not fit its kind or
    // the stream (or the shared string table does not hold what it declares, or the
    // substream is cut short).
    const Record::Damage &damage() const { return m_damage; }

private:
    // A record of a sheet (or the BOF of one), out of place among the globals.
    static bool isSheetRecord(quint16 code);

    SharedStringTable m_sst;
    // What each XF's number format shows, worked out once for every cell using it.
    enum XfTrait : quint8 { XfDateTime = 1, XfElapsed = 2 };
    QVector<quint16> m_xfFormats; // number format index of each XF
    QVector<quint8> m_xfTraits; // XfTrait flags of each XF
    QHash<int, QString> m_formats; // number format codes by index
    QVector<BoundSheet> m_boundSheets;
    Record::Damage m_damage;
    int m_nActiveTab = -1;
    bool m_bDate1904 = false;
    bool m_bEncrypted = false;
    bool m_bComplete = false;
};

} // namespace Xls
