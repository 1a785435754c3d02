#include "widgets/sheet/xls/XlsRecord.h"

#include <cstring>

namespace Xls {

namespace {

quint16 xlsRaw16(const uchar *p)
{
    return quint16(p[0] | (p[1] << 8));
}

// The bytes a long string (count, option byte, run count and extended size as the option
// byte announces them, characters, runs, extended data) takes at o of n data bytes; more
// than n when it does not fit.
quint64 xlsLongStringSize(const uchar *d, quint32 n, quint64 o)
{
    if (o + 3 > n)
        return quint64(n) + 1;
    const quint8 options = d[o + 2];
    quint64 size = 3;
    quint64 runs = 0;
    quint64 extended = 0;
    if (options & 0x08) {
        if (o + size + 2 > n)
            return quint64(n) + 1;
        runs = xlsRaw16(d + o + size);
        size += 2;
    }
    if (options & 0x04) {
        if (o + size + 4 > n)
            return quint64(n) + 1;
        extended = quint64(xlsRaw16(d + o + size)) | (quint64(xlsRaw16(d + o + size + 2)) << 16);
        size += 4;
    }
    return size + quint64(xlsRaw16(d + o)) * ((options & 0x01) ? 2 : 1) + 4 * runs + extended;
}

// The same for a short string (an 8-bit count, an option byte, the characters).
quint64 xlsShortStringSize(const uchar *d, quint32 n, quint64 o)
{
    if (o + 2 > n)
        return quint64(n) + 1;
    return 2 + quint64(d[o]) * ((d[o + 1] & 0x01) ? 2 : 1);
}

// Data lengths of the records whose length their kind fixes (BIFF8).
int xlsFixedLength(quint16 code)
{
    switch (code) {
    case CodeYEOF:
    case 0x00E2: // INTERFACEEND
        return 0;
    case CodeDateMode:
    case 0x000C: // CALCCOUNT
    case 0x000D: // CALCMODE
    case 0x000E: // PRECISION
    case 0x000F: // REFMODE
    case 0x0011: // ITERATION
    case 0x0012: // PROTECT
    case 0x0013: // PASSWORD
    case 0x0019: // WINDOWPROTECT
    case 0x002A: // PRINTHEADERS
    case 0x002B: // PRINTGRIDLINES
    case 0x0040: // BACKUP
    case 0x0042: // CODEPAGE
    case 0x0055: // DEFCOLWIDTH
    case 0x005F: // SAVERECALC
    case 0x0081: // WSBOOL
    case 0x0082: // GRIDSET
    case 0x0083: // HCENTER
    case 0x0084: // VCENTER
    case 0x008D: // HIDEOBJ
    case 0x009C: // FNGROUPCOUNT
    case 0x00C1: // MMS
    case 0x00DA: // BOOKBOOL
    case 0x00E1: // INTERFACEHDR
    case 0x0160: // USESELFS
    case 0x0161: // DSF
    case 0x01AF: // PROT4REV
    case 0x01B7: // REFRESHALL
    case 0x01BC: // PROT4REVPASS
        return 2;
    case 0x008C: // COUNTRY
    case 0x0225: // DEFAULTROWHEIGHT
        return 4;
    case CodeBlank:
        return 6;
    case 0x0010: // DELTA
    case 0x0026: // LEFTMARGIN
    case 0x0027: // RIGHTMARGIN
    case 0x0028: // TOPMARGIN
    case 0x0029: // BOTTOMMARGIN
    case 0x0080: // GUTS
    case CodeBoolErr:
        return 8;
    case CodeLabelSST:
    case CodeRK:
        return 10;
    case CodeColInfo:
        return 12;
    case CodeNumber:
    case CodeDimensions:
        return 14;
    case CodeBOF:
    case CodeRow:
    case CodeTable:
        return 16;
    case CodeWindow1:
    case CodeWindow2:
        return 18;
    case CodeXF:
        return 20;
    case 0x00A1: // SETUP
        return 34;
    case 0x005C: // WRITEACCESS
        return 112;
    default:
        return -1;
    }
}

// The fault of a record of that code whose data (n bytes) lies within the stream; empty when
// it is as long as its kind lays out. joined: its length with the CONTINUE records after it
// (n when there are none), whose layout their readers take apart.
QString xlsLayoutFault(quint16 code, const uchar *d, quint32 n, quint64 joined)
{
    const int fixed = xlsFixedLength(code);
    if (fixed >= 0)
        return joined == quint64(fixed) ? QString()
                                        : QStringLiteral("its kind takes %1").arg(fixed);
    const bool continued = joined != n;
    auto atLeast = [n](quint32 least) {
        return n >= least ? QString() : QStringLiteral("its kind takes at least %1").arg(least);
    };
    auto fits = [n](quint64 needed) {
        return needed == n ? QString() : QStringLiteral("its fields take %1").arg(needed);
    };
    if (continued && code != CodeSharedStringTable && code != CodeFormula)
        return QString();
    switch (code) {
    case CodeMulRK:
    case CodeMulBlank: {
        // Row, first column, an entry per column, last column.
        const quint32 entry = code == CodeMulRK ? 6 : 2;
        if (n < 6 + entry)
            return atLeast(6 + entry);
        const int columns = int(xlsRaw16(d + n - 2)) - int(xlsRaw16(d + 2)) + 1;
        return fits(6 + quint64(qMax(columns, 0)) * entry);
    }
    case CodeMergedCells:
        return n < 2 ? atLeast(2) : fits(2 + 8 * quint64(xlsRaw16(d)));
    case CodeIndex:
        return n < 16 ? atLeast(16) : fits(16 + (n - 16) / 4 * 4);
    case CodeDBCell:
        return n < 4 ? atLeast(4) : fits(4 + (n - 4) / 2 * 2);
    case 0x001D: // SELECTION: the pane, the active cell, then ranges of 6 bytes
        return n < 9 ? atLeast(9) : fits(9 + 6 * quint64(xlsRaw16(d + 7)));
    case 0x0092: // PALETTE
        return n < 2 ? atLeast(2) : fits(2 + 4 * quint64(xlsRaw16(d)));
    case 0x013D: // TABID: a number a sheet
        return fits(n / 2 * 2);
    case CodeSharedStringTable:
        return atLeast(8); // its strings the table checks
    case CodeExtSST:
        return n < 2 ? atLeast(2) : fits(2 + (n - 2) / 8 * 8);
    case CodeFormula:
        return atLeast(20);
    case CodeArray:
        return atLeast(12);
    case CodeShrFmla:
    case CodeShrFmla1:
        return atLeast(8);
    default:
        break;
    }
    switch (code) {
    case CodeLabel:
        return n < 9 ? atLeast(9) : fits(6 + xlsLongStringSize(d, n, 6));
    case CodeRString: {
        // The text, then its formatting runs, 4 bytes each.
        const quint64 text = 6 + xlsLongStringSize(d, n, 6);
        if (text + 2 > n)
            return fits(text + 2);
        return fits(text + 2 + 4 * quint64(xlsRaw16(d + text)));
    }
    case CodeString:
        return n < 3 ? atLeast(3) : fits(xlsLongStringSize(d, n, 0));
    case CodeFormat:
        return n < 5 ? atLeast(5) : fits(2 + xlsLongStringSize(d, n, 2));
    case CodeFont:
        return n < 16 ? atLeast(16) : fits(14 + xlsShortStringSize(d, n, 14));
    case CodeBoundSheet:
        return n < 8 ? atLeast(8) : fits(6 + xlsShortStringSize(d, n, 6));
    case CodeStyle:
        // A built-in style: its number and level; a style of the user's: its name.
        if (n < 2)
            return atLeast(2);
        return (xlsRaw16(d) & 0x8000) ? fits(4) : fits(2 + xlsLongStringSize(d, n, 2));
    case 0x0014: // HEADER
    case 0x0015: // FOOTER
        return n == 0 ? QString() : fits(xlsLongStringSize(d, n, 0));
    default:
        return QString();
    }
}

} // namespace

QString Record::Damage::text() const
{
    return QStringLiteral("the record 0x%1 at offset %2 %3")
            .arg(code, 4, 16, QLatin1Char('0'))
            .arg(offset)
            .arg(reason);
}

Record::Damage Record::lengthFault(const QByteArray &stream, quint32 pos)
{
    Damage damage;
    damage.offset = pos;
    const quint64 size = quint64(stream.size());
    if (quint64(pos) + 4 > size) {
        damage.reason = QStringLiteral("is cut short: its substream ends inside its header");
        return damage;
    }
    damage.code = u16At(stream, pos);
    const quint32 length = u16At(stream, pos + 2);
    if (quint64(pos) + 4 + length > size) {
        damage.reason = QStringLiteral("is %1 bytes long and runs past the end of its substream")
                                .arg(length);
        return damage;
    }
    // With the CONTINUE records after it that lie within the stream (one that does not is a
    // damaged record of its own).
    quint64 joined = length;
    continuationsEnd(stream, pos + 4 + length, joined);
    const QString fault = xlsLayoutFault(
            damage.code, reinterpret_cast<const uchar *>(stream.constData()) + pos + 4, length,
            joined);
    if (!fault.isEmpty())
        damage.reason = QStringLiteral("is %1 bytes long, %2").arg(length).arg(fault);
    return damage;
}

Record::~Record() = default;

quint16 Record::u16At(const QByteArray &bytes, quint32 offset)
{
    if (quint64(offset) + 2 > quint64(bytes.size()))
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
    return quint16(p[0] | (p[1] << 8));
}

quint32 Record::u32At(const QByteArray &bytes, quint32 offset)
{
    if (quint64(offset) + 4 > quint64(bytes.size()))
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

bool Record::peekCode(const QByteArray &stream, quint32 pos, quint16 &code)
{
    if (quint64(pos) + 4 > quint64(stream.size()))
        return false;
    code = u16At(stream, pos);
    return true;
}

quint32 Record::frameSize(const QByteArray &stream, quint32 pos)
{
    if (quint64(pos) + 4 > quint64(stream.size()))
        return 0;
    const quint32 size = 4u + u16At(stream, pos + 2);
    if (quint64(pos) + size > quint64(stream.size()))
        return 0;
    return size;
}

quint32 Record::continuationsEnd(const QByteArray &stream, quint32 pos, quint64 &joined)
{
    quint16 next = 0;
    while (peekCode(stream, pos, next) && next == CodeContinue) {
        const quint32 piece = frameSize(stream, pos);
        if (piece == 0)
            break;
        joined += piece - 4;
        pos += piece;
    }
    return pos;
}

quint32 Record::read(const QByteArray &stream, quint32 pos)
{
    m_bytes.clear();
    m_nOffset = 0;
    m_nSize = 0;
    m_continuations.clear();
    m_nRecordSize = frameSize(stream, pos);
    if (m_nRecordSize == 0)
        return 0;
    m_nCode = u16At(stream, pos);
    m_bytes = stream;
    m_nOffset = pos + 4;
    m_nSize = m_nRecordSize - 4;
    // Join every CONTINUE that follows, as long as it lies within the stream:
    // their sizes first, so that the joined data is copied once.
    quint64 joined = m_nSize;
    const quint32 end = continuationsEnd(stream, pos + m_nRecordSize, joined);
    if (end == pos + m_nRecordSize)
        return m_nRecordSize;
    m_bytes = QByteArray();
    m_bytes.reserve(int(joined));
    m_bytes.append(stream.constData() + m_nOffset, int(m_nSize));
    m_nOffset = 0;
    while (pos + m_nRecordSize < end) {
        const quint32 piece = frameSize(stream, pos + m_nRecordSize);
        m_continuations.append(m_nSize);
        m_bytes.append(stream.constData() + pos + m_nRecordSize + 4, int(piece) - 4);
        m_nSize += piece - 4;
        m_nRecordSize += piece;
    }
    return m_nRecordSize;
}

void Record::keepOwnData()
{
    if (m_nOffset != 0 || m_nSize != quint32(m_bytes.size())) {
        m_bytes = data();
        m_nOffset = 0;
    }
}

quint8 Record::u8(quint32 offset) const
{
    return offset < m_nSize ? bytes()[m_nOffset + offset] : 0;
}

quint16 Record::u16(quint32 offset) const
{
    if (quint64(offset) + 2 > m_nSize)
        return 0;
    const uchar *p = bytes() + m_nOffset + offset;
    return quint16(p[0] | (p[1] << 8));
}

quint32 Record::u32(quint32 offset) const
{
    if (quint64(offset) + 4 > m_nSize)
        return 0;
    const uchar *p = bytes() + m_nOffset + offset;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

double Record::f64(quint32 offset) const
{
    if (quint64(offset) + 8 > m_nSize)
        return 0.0;
    const uchar *p = bytes() + m_nOffset + offset;
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace Xls
