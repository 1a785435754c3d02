#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Xls {

// A long string of the format (shared strings, format codes, cached formula
// text): character count, option byte, optional run count and extended
// size, the characters, then the runs and extended data, which are skipped.
// Characters may continue in the next CONTINUE piece behind a fresh option
// byte that gives their width.
class XlsString
{
public:
    // Reads the string at pos of data, whose CONTINUE pieces begin at the
    // given offsets. Returns the position after the string, never beyond
    // data; a string cut short keeps the characters that are there.
    quint32 read(const QByteArray &data, quint32 pos, const QVector<quint32> &continuations);

    const QString &text() const { return m_text; }
    // The text as a cell holds it: up to its first NUL (the format's texts end there).
    QString cellText() const;
    // True when the text needs 16 bits: stored 16-bit, or stored 8-bit and
    // continued with characters above U+00FF.
    bool isWide() const { return m_bWide; }
    quint8 options() const { return m_nOptions; }
    quint16 runCount() const { return m_nRuns; }
    quint32 extendedSize() const { return m_nExtSize; }
    // Its characters, runs and extended data all lie within the data.
    bool isComplete() const { return m_bComplete; }

private:
    QString m_text;
    quint32 m_nExtSize = 0;
    quint16 m_nRuns = 0;
    quint8 m_nOptions = 0;
    bool m_bWide = false;
    bool m_bComplete = false;
};

} // namespace Xls
