#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace QXlsx {

// The shared string table of a workbook as read, kept compact: the UTF-8 bytes of every
// string one after another in one buffer and where each begins, a string taking 4 bytes
// and its bytes. A string becomes a text (through the table's converter) when a cell first
// asks for it, and is then shared by every cell that asks again: a string no cell uses is
// never made.
class SharedStrings
{
public:
    using Converter = QString (*)(const char *utf8, int size);
    explicit SharedStrings(Converter convert)
        : m_convert(convert)
    {
    }

    void clear();
    int size() const { return m_starts.size() - 1; }
    qint64 byteCount() const { return m_bytes.size(); }
    // Room for that many strings at once.
    void reserve(int count) { m_starts.reserve(count + 1); }

    void append(const char *utf8, int size);
    // A string longer than a cell holds: kept as its place only.
    void appendTooLong();
    bool isTooLong(int index) const { return !m_tooLong.isEmpty() && listedTooLong(index); }
    // The string at index (from 0, inside the table); empty for one too long.
    QString text(int index)
    {
        if (uint(index) < uint(m_texts.size()) && !m_texts.at(index).isNull())
            return m_texts.at(index);
        return makeText(index);
    }

private:
    bool listedTooLong(int index) const;
    QString makeText(int index);

    Converter m_convert;
    QByteArray m_bytes;
    QVector<quint32> m_starts = {0}; // where each string begins in m_bytes, then the end
    QVector<int> m_tooLong; // ascending
    QVector<QString> m_texts; // each string made, once asked for
};

} // namespace QXlsx
