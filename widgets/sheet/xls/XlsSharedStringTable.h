#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Xls {

// The shared string table of the globals (0x00FC) with its CONTINUE records.
class SharedStringTable : public Record
{
public:
    struct Entry
    {
        QString text; // the string as a cell holds it (see XlsString::cellText())
        bool wide = false; // needs 16 bits (else every character lies below U+0100)
    };

    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint32 totalCount() const { return m_nTotal; }
    quint32 declaredCount() const { return m_nDeclared; }
    // Strings actually present; an index beyond them reads as empty.
    int size() const { return m_entries.size(); }
    const Entry *entry(quint32 index) const;
    // Why the table's data does not hold the strings it declares, exactly; empty when it does.
    QString fault() const { return m_strFault; }

private:
    QVector<Entry> m_entries;
    QString m_strFault;
    quint32 m_nTotal = 0;
    quint32 m_nDeclared = 0;
};

} // namespace Xls
