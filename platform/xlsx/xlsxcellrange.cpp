#include "platform/xlsx/xlsxcellrange.h"

#include "platform/xlsx/xlsxlimits.h"

#include <QStringList>

namespace QXlsx {

CellRange::CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
    : m_nTop(firstRow)
    , m_nLeft(firstColumn)
    , m_nBottom(lastRow)
    , m_nRight(lastColumn)
{
}

CellRange::CellRange(const QString &range)
{
    const QStringList parts = range.split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.size() > 2)
        return;
    int r1 = 0, c1 = 0;
    if (!parseReference(parts.first(), r1, c1))
        return;
    int r2 = r1, c2 = c1;
    if (parts.size() == 2 && !parseReference(parts.last(), r2, c2))
        return;
    m_nTop = r1;
    m_nLeft = c1;
    m_nBottom = r2;
    m_nRight = c2;
}

bool CellRange::isValid() const
{
    return m_nTop >= 1 && m_nLeft >= 1 && m_nBottom >= m_nTop && m_nRight >= m_nLeft;
}

QString CellRange::toString() const
{
    if (!isValid())
        return QString();
    const QString first = columnName(m_nLeft) + QString::number(m_nTop);
    if (m_nTop == m_nBottom && m_nLeft == m_nRight)
        return first;
    return first + QLatin1Char(':') + columnName(m_nRight) + QString::number(m_nBottom);
}

bool CellRange::parseReference(const QString &ref, int &row, int &column)
{
    return parseReference(QStringRef(&ref), row, column);
}

bool CellRange::parseReference(const QStringRef &ref, int &row, int &column)
{
    // Anything longer than "$XFD$1048576" is no reference.
    if (ref.size() > 16)
        return false;
    const QByteArray bytes = ref.toLatin1();
    return parseReference(bytes.constData(), bytes.size(), row, column);
}

bool CellRange::parseReference(const char *ref, int size, int &row, int &column)
{
    int i = 0;
    const int n = size;
    if (i < n && ref[i] == '$')
        ++i;
    qint64 col = 0;
    const int colStart = i;
    while (i < n && i - colStart < 4) {
        char ch = ref[i];
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z')
            break;
        col = col * 26 + (ch - 'A' + 1);
        ++i;
    }
    if (i == colStart)
        return false;
    if (i < n && ref[i] == '$')
        ++i;
    qint64 r = 0;
    const int rowStart = i;
    while (i < n && i - rowStart < 8) {
        const char ch = ref[i];
        if (ch < '0' || ch > '9')
            break;
        r = r * 10 + (ch - '0');
        ++i;
    }
    if (i == rowStart || i != n)
        return false;
    if (col < 1 || col > kMaxColumns || r < 1 || r > kMaxRows)
        return false;
    row = int(r);
    column = int(col);
    return true;
}

QString CellRange::columnName(int column)
{
    QString name;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        name.prepend(QChar(ushort('A' + rem)));
        column = (column - 1) / 26;
    }
    return name;
}

} // namespace QXlsx
