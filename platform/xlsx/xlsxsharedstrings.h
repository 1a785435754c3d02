#pragma once

#include <QString>
#include <QVector>

namespace QXlsx {

// The shared string table of a workbook as read, kept compact: the characters of every
// string one after another in one buffer and where each begins, a string taking 4 bytes
// and its characters. A string becomes a text of its own when a cell first asks for it,
// and is then shared by every cell that asks again.
class SharedStrings
{
public:
    void clear();
    int size() const { return m_starts.size() - 1; }
    qint64 characterCount() const { return m_chars.size(); }
    // Room for that many strings at once.
    void reserve(int count) { m_starts.reserve(count + 1); }

    void append(const QString &text);
    // A string longer than a cell holds: kept as its place only.
    void appendTooLong();
    bool isTooLong(int index) const;
    // The string at index (from 0, inside the table); empty for one too long.
    QString text(int index);

private:
    QString m_chars;
    QVector<quint32> m_starts = {0}; // where each string begins in m_chars, then the end
    QVector<int> m_tooLong; // ascending
    QVector<QString> m_texts; // each string made, once asked for
};

} // namespace QXlsx
