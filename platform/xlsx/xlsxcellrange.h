#pragma once

#include <QString>

namespace QXlsx {

// A rectangle of cells, rows and columns counted from 1.
class CellRange
{
public:
    CellRange() = default;
    CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn);
    // "A1:C3" or "B2"; an unreadable text gives an invalid range.
    explicit CellRange(const QString &range);

    bool isValid() const;
    int firstRow() const { return m_nTop; }
    int lastRow() const { return m_nBottom; }
    int firstColumn() const { return m_nLeft; }
    int lastColumn() const { return m_nRight; }
    int rowCount() const { return m_nBottom - m_nTop + 1; }
    int columnCount() const { return m_nRight - m_nLeft + 1; }
    QString toString() const;

    // "C7" -> row 7, column 3; false for anything else.
    static bool parseReference(const QString &ref, int &row, int &column);
    static bool parseReference(const QStringRef &ref, int &row, int &column);
    static bool parseReference(const char *ref, int size, int &row, int &column);
    // 3 -> "C", 28 -> "AB".
    static QString columnName(int column);

    bool operator==(const CellRange &o) const
    {
        return m_nTop == o.m_nTop && m_nLeft == o.m_nLeft && m_nBottom == o.m_nBottom &&
                m_nRight == o.m_nRight;
    }
    bool operator!=(const CellRange &o) const { return !(*this == o); }

private:
    int m_nTop = -1;
    int m_nLeft = -1;
    int m_nBottom = -2;
    int m_nRight = -2;
};

} // namespace QXlsx
