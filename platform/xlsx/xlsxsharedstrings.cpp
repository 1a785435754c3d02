#include "platform/xlsx/xlsxsharedstrings.h"

#include <algorithm>

namespace QXlsx {

void SharedStrings::clear()
{
    *this = SharedStrings(m_convert);
}

void SharedStrings::append(const char *utf8, int size)
{
    m_bytes.append(utf8, size);
    m_starts.append(quint32(m_bytes.size()));
}

void SharedStrings::appendTooLong()
{
    m_tooLong.append(size());
    m_starts.append(quint32(m_bytes.size()));
}

bool SharedStrings::listedTooLong(int index) const
{
    return std::binary_search(m_tooLong.cbegin(), m_tooLong.cend(), index);
}

QString SharedStrings::makeText(int index)
{
    if (index < 0 || index >= size())
        return QString();
    // The list of texts is made when the first is asked for: a table no cell uses costs none.
    if (m_texts.size() != size())
        m_texts.resize(size());
    QString &made = m_texts[index];
    if (made.isNull()) {
        const int start = int(m_starts.at(index));
        made = m_convert(m_bytes.constData() + start, int(m_starts.at(index + 1)) - start);
        if (made.isNull())
            made = QLatin1String(""); // empty, and made
    }
    return made;
}

} // namespace QXlsx
