/*
 * Decodes one long string out of record data that may be split into CONTINUE pieces. The header
 * gives the character count and an option byte, which says whether characters take one or two
 * bytes and which optional sizes follow. Characters are then copied piece by piece, and the
 * trailing runs and extended data are only stepped over.
 */
#include "widgets/sheet/xls/XlsString.h"

#include "widgets/sheet/xls/XlsRecord.h"

#include <algorithm>

namespace Xls {

QString XlsString::cellText() const
{
    // A text without NUL is returned whole; "ab", NUL, "c" gives "ab".
    const int zero = m_text.indexOf(QChar(0));
    return zero < 0 ? m_text : m_text.left(zero);
}

quint32 XlsString::read(const QByteArray &data, quint32 pos, const QVector<quint32> &continuations)
{
    m_text.clear();
    m_nRuns = 0;
    m_nExtSize = 0;
    m_nOptions = 0;
    m_bWide = false;
    m_bComplete = false;
    const quint64 size = quint64(data.size());
    // Fewer than three bytes cannot hold the count and option byte: the text stays empty and
    // incomplete, and the position returned is the end of the data.
    if (quint64(pos) + 3 > size)
        return quint32(size);
    const quint32 count = Record::u16At(data, pos);
    m_nOptions = quint8(data.at(int(pos) + 2));
    quint64 p = quint64(pos) + 3;
    if (m_nOptions & 0x08) {
        m_nRuns = Record::u16At(data, quint32(p));
        p += 2;
    }
    if (m_nOptions & 0x04) {
        m_nExtSize = Record::u32At(data, quint32(qMin(p, size)));
        p += 4;
    }
    m_bWide = (m_nOptions & 0x01) != 0;
    bool wide = m_bWide;

    // End of the piece that holds position q.
    auto pieceEnd = [&](quint64 q) -> quint64 {
        // upper_bound makes a position that equals a piece's start belong to that piece: with
        // pieces at 10 and 20, position 10 ends at 20 and position 25 at the end of the data.
        const auto it =
                std::upper_bound(continuations.constBegin(), continuations.constEnd(), quint32(q));
        return it == continuations.constEnd() ? size : quint64(*it);
    };
    auto isPieceStart = [&](quint64 q) -> bool {
        return std::binary_search(continuations.constBegin(), continuations.constEnd(), quint32(q));
    };

    quint32 remaining = count;
    // Bounded by the bytes left, so a false count cannot reserve more than the data could fill.
    m_text.reserve(int(qMin<quint64>(count, size > p ? size - p : 0)));
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    // When the header ends exactly where a piece ends, the first characters already sit behind a
    // new option byte.
    if (remaining > 0 && p < size && isPieceStart(p))
        wide = (bytes[p++] & 0x01) != 0;
    while (remaining > 0 && p < size) {
        const quint64 end = pieceEnd(p);
        const quint64 width = wide ? 2 : 1;
        // Only whole characters are taken: with 5 bytes left at two bytes each, 2 are read and the
        // odd byte is passed over by the jump to the piece's end.
        const quint64 take = qMin<quint64>((end - p) / width, remaining);
        const int before = m_text.size();
        m_text.resize(before + int(take));
        QChar *out = m_text.data() + before;
        if (wide) {
            // OR of all the characters: it exceeds 0xFF exactly when at least one of them does.
            ushort widest = 0;
            for (quint64 i = 0; i < take; ++i, p += 2) {
                const ushort ch = ushort(bytes[p] | (bytes[p + 1] << 8));
                widest |= ch;
                out[i] = QChar(ch);
            }
            // An 8-bit string that continues with wider characters becomes 16-bit.
            if (widest > 0xFF)
                m_bWide = true;
        } else {
            for (quint64 i = 0; i < take; ++i)
                out[i] = QChar(ushort(bytes[p + i]));
            p += take;
        }
        remaining -= quint32(take);
        if (remaining == 0)
            break;
        // Characters go on in the next piece, behind its own option byte.
        p = end;
        if (p >= size)
            break;
        wide = (bytes[p++] & 0x01) != 0;
    }
    // Each run takes 4 bytes. The 64-bit sum cannot wrap, so sizes reaching past the data show up
    // as p > size.
    p += 4ull * m_nRuns + m_nExtSize;
    m_bComplete = remaining == 0 && p <= size;
    return quint32(qMin(p, size));
}

} // namespace Xls
