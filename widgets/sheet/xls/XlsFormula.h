#pragma once

#include "widgets/sheet/xls/XlsRecord.h"
#include "widgets/sheet/xls/XlsShrFmla.h"

#include <QByteArray>
#include <QString>

namespace Xls {

// A formula cell (0x0006) with the records that belong to it: an Array,
// Table, ShrFmla or ShrFmla1 right after it, then the String of its text result.
class Formula : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 row() const { return m_nRow; }
    quint16 column() const { return m_nColumn; }
    quint16 xfIndex() const { return m_nXfIndex; }
    // The cached result as its 8 raw bytes.
    QByteArray cachedResult() const { return data().mid(6, 8); }
    QByteArray tokens() const { return data().mid(20); }
    // Code of the record that followed (0xFFFF for none).
    quint16 followerCode() const { return m_nFollower; }
    // Only for a 0x04BC follower.
    const ShrFmla &shrFmla1() const { return m_shrFmla1; }
    bool hasString() const { return m_bHasString; }
    // The cached result is a text, which the String record after it holds.
    bool hasTextResult() const;
    const QString &stringText() const { return m_strText; }

private:
    ShrFmla m_shrFmla1;
    QString m_strText;
    quint16 m_nRow = 0;
    quint16 m_nColumn = 0;
    quint16 m_nXfIndex = 0;
    quint16 m_nFollower = 0xFFFF;
    bool m_bHasString = false;
};

} // namespace Xls
