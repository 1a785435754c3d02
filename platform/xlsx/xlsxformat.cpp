#include "platform/xlsx/xlsxformat.h"

namespace QXlsx {

void Format::setNumberFormatIndex(int index)
{
    m_nNumFmtIndex = index;
    m_strNumFmt.clear();
    m_bValid = true;
}

void Format::setNumberFormat(const QString &code)
{
    m_strNumFmt = code;
    m_nNumFmtIndex = -1;
    m_bValid = true;
}

void Format::setFontColor(const QColor &color)
{
    m_fontColor = color;
    m_bValid = true;
}

void Format::setFontBold(bool bold)
{
    m_bBold = bold;
    m_bValid = true;
}

bool Format::isDateTimeFormat() const
{
    return isDateTimeNumberFormat(m_nNumFmtIndex, m_strNumFmt);
}

bool Format::isElapsedTimeFormat() const
{
    return isElapsedTimeNumberFormat(m_nNumFmtIndex, m_strNumFmt);
}

namespace {

struct NumberFormatTraits
{
    bool dateTime = false;
    bool elapsed = false;
};

// Only the first section (positive numbers) decides. Quoted text, escaped
// characters and bracketed colours or locales do not count; [h], [m] and
// [s] (elapsed time) do.
NumberFormatTraits numberFormatTraits(const QString &code)
{
    NumberFormatTraits traits;
    bool inQuote = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (inQuote) {
            if (ch == QLatin1Char('"'))
                inQuote = false;
            continue;
        }
        switch (ch.toLower().unicode()) {
        case '"':
            inQuote = true;
            break;
        case '\\':
        case '_':
        case '*':
            ++i;
            break;
        case ';':
            return traits;
        case '[': {
            const int close = code.indexOf(QLatin1Char(']'), i);
            if (close < 0)
                return traits;
            const QString inner = code.mid(i + 1, close - i - 1).toLower();
            if (!inner.isEmpty() &&
                (inner.at(0) == QLatin1Char('h') || inner.at(0) == QLatin1Char('m') ||
                 inner.at(0) == QLatin1Char('s')) &&
                inner.count(inner.at(0)) == inner.size())
                traits.dateTime = traits.elapsed = true;
            i = close;
            break;
        }
        case 'y':
        case 'm':
        case 'd':
        case 'h':
        case 's':
            traits.dateTime = true;
            break;
        default:
            break;
        }
    }
    return traits;
}

} // namespace

bool Format::isDateTimeNumberFormat(int builtinIndex, const QString &code)
{
    if (code.isEmpty()) {
        // 14-22 and 45-47 everywhere; 27-36 and 50-58 are the dates of East Asian locales.
        return (builtinIndex >= 14 && builtinIndex <= 22) ||
                (builtinIndex >= 45 && builtinIndex <= 47) ||
                (builtinIndex >= 27 && builtinIndex <= 36) ||
                (builtinIndex >= 50 && builtinIndex <= 58);
    }
    return numberFormatTraits(code).dateTime;
}

bool Format::isElapsedTimeNumberFormat(int builtinIndex, const QString &code)
{
    if (code.isEmpty())
        return builtinIndex == 46; // "[h]:mm:ss"
    return numberFormatTraits(code).elapsed;
}

bool Format::operator==(const Format &o) const
{
    return m_nNumFmtIndex == o.m_nNumFmtIndex && m_strNumFmt == o.m_strNumFmt &&
            m_fontColor == o.m_fontColor && m_bBold == o.m_bBold && m_bValid == o.m_bValid;
}

QString Format::key() const
{
    // One multi-argument call: a format code holding "%1" stays as it is.
    return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(QString::number(m_nNumFmtIndex), m_strNumFmt,
                 m_fontColor.isValid() ? m_fontColor.name(QColor::HexArgb) : QString(),
                 QString::number(int(m_bBold)), QString::number(int(m_bValid)));
}

} // namespace QXlsx
