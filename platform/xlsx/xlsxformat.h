#pragma once

#include <QColor>
#include <QString>

namespace QXlsx {

// The formatting of one cell, as far as we read and write it: number format
// (a built-in index or a format code), font colour and bold.
class Format
{
public:
    Format() = default;

    // Built-in number format (0 "General", 14 a date, 49 "@" text, ...).
    void setNumberFormatIndex(int index);
    int numberFormatIndex() const { return m_nNumFmtIndex; }
    // A custom number format code such as "yyyy-mm-dd hh:mm".
    void setNumberFormat(const QString &code);
    QString numberFormat() const { return m_strNumFmt; }
    bool hasNumberFormat() const { return m_nNumFmtIndex >= 0 || !m_strNumFmt.isEmpty(); }

    void setFontColor(const QColor &color);
    QColor fontColor() const { return m_fontColor; }
    void setFontBold(bool bold);
    bool fontBold() const { return m_bBold; }

    // True when anything is set.
    bool isValid() const { return m_bValid; }
    // True when the number format shows a date or a time.
    bool isDateTimeFormat() const;
    // True when the number format shows an elapsed time ("[h]:mm:ss",
    // "[mm]:ss"): hours past 24 instead of a date.
    bool isElapsedTimeFormat() const;

    // Date/time test shared with other readers: a built-in index (or -1)
    // and a format code (or empty).
    static bool isDateTimeNumberFormat(int builtinIndex, const QString &code);
    static bool isElapsedTimeNumberFormat(int builtinIndex, const QString &code);

    bool operator==(const Format &o) const;
    bool operator!=(const Format &o) const { return !(*this == o); }
    // A text that is equal for equal formats, for caching.
    QString key() const;

private:
    int m_nNumFmtIndex = -1;
    QString m_strNumFmt;
    QColor m_fontColor;
    bool m_bBold = false;
    bool m_bValid = false;
};

} // namespace QXlsx
