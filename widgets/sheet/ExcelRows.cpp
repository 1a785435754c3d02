#include "widgets/sheet/ExcelRows.h"

#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/SheetMemory.h"

#include <algorithm>
#include <cmath>
#include <vector>

void ExcelRows::clear()
{
    *this = ExcelRows();
}

void ExcelRows::reserve(qint64 values, int rows)
{
    const int n = int(qBound<qint64>(0, values, ExcelHelper::kMaxValues + 1));
    m_cells.reserve(n);
    m_texts.reserve(n);
    SheetMemory::adviseLarge(m_cells.constData(), size_t(m_cells.capacity()) * sizeof(Value));
    SheetMemory::adviseLarge(m_texts.constData(), size_t(m_texts.capacity()) * sizeof(QString));
    m_rowStarts.reserve(rows + 2);
    m_rowNumbers.reserve(rows);
}

void ExcelRows::add(int row, int column, Value value, const QString *text)
{
    const bool sameRow = !m_rowNumbers.isEmpty() && row == m_rowNumbers.constLast();
    if (sameRow && column - 1 == m_cells.constLast().column) {
        // The same cell again (a writer repeating it): the later value takes its place.
        Value &last = m_cells.last();
        const bool lastText = last.kind == Text && last.text == m_texts.size() - 1;
        if (text && lastText) {
            m_texts.last() = *text;
            value.text = last.text;
        } else if (text) {
            value.text = m_texts.size();
            m_texts.append(*text);
        } else if (lastText) {
            m_texts.removeLast();
        }
        value.column = column - 1;
        last = value;
        return;
    }
    if (!sameRow) {
        if (!m_rowNumbers.isEmpty() && row < m_rowNumbers.constLast())
            m_bOrdered = false;
        m_rowNumbers.append(row);
        m_rowStarts.append(m_cells.size());
    } else if (column - 1 <= m_cells.constLast().column) {
        m_bOrdered = false;
    }
    if (text) {
        value.text = m_texts.size();
        m_texts.append(*text);
    }
    value.column = column - 1;
    m_cells.append(value);
    m_nColumns = qMax(m_nColumns, column);
}

void ExcelRows::addNumber(int row, int column, double value, bool dateTime, bool elapsed)
{
    Value v;
    v.number = value;
    v.kind = elapsed ? Elapsed : dateTime ? DateTime : Number;
    add(row, column, v);
}

void ExcelRows::addBoolean(int row, int column, bool value)
{
    Value v;
    v.number = value ? 1 : 0;
    v.kind = Boolean;
    add(row, column, v);
}

void ExcelRows::addText(int row, int column, const QString &text)
{
    Value v;
    v.kind = Text;
    add(row, column, v, &text);
}

void ExcelRows::placeInOrder()
{
    if (m_bOrdered)
        return;
    // Every cell to its place; of a cell given twice the later one wins.
    struct Placed
    {
        int row;
        int order;
        Value value;
    };
    const int rows = m_rowNumbers.size();
    std::vector<Placed> all;
    all.reserve(size_t(m_cells.size()));
    for (int r = 0; r < rows; ++r) {
        const int end = r + 1 < rows ? m_rowStarts.at(r + 1) : m_cells.size();
        for (int i = m_rowStarts.at(r); i < end; ++i)
            all.push_back({m_rowNumbers.at(r), i, m_cells.at(i)});
    }
    std::sort(all.begin(), all.end(), [](const Placed &a, const Placed &b) {
        if (a.row != b.row)
            return a.row < b.row;
        if (a.value.column != b.value.column)
            return a.value.column < b.value.column;
        return a.order < b.order;
    });
    m_cells.clear();
    m_rowStarts.clear();
    m_rowNumbers.clear();
    QVector<QString> texts;
    for (size_t i = 0; i < all.size(); ++i) {
        Placed &p = all[i];
        if (i + 1 < all.size() && all[i + 1].row == p.row &&
            all[i + 1].value.column == p.value.column)
            continue;
        if (m_rowNumbers.isEmpty() || m_rowNumbers.last() != p.row) {
            m_rowNumbers.append(p.row);
            m_rowStarts.append(m_cells.size());
        }
        if (p.value.kind == Text) {
            texts.append(std::move(m_texts[int(p.value.text)]));
            p.value.text = texts.size() - 1;
        }
        m_cells.append(p.value);
    }
    m_texts = std::move(texts);
    m_bOrdered = true;
}

bool ExcelRows::fitsValues(qint64 limit)
{
    if (m_cells.size() <= limit)
        return true;
    // In order, every value is a cell of its own.
    if (m_bOrdered)
        return false;
    if (m_cells.size() <= m_nPlaced + limit)
        return true;
    placeInOrder();
    m_nPlaced = m_cells.size();
    return m_cells.size() <= limit;
}

void ExcelRows::finish(bool date1904)
{
    m_bDate1904 = date1904;
    placeInOrder();

    // Rows without a value go; the first one left is the header.
    int kept = 0;
    int write = 0;
    const int stored = m_rowNumbers.size();
    for (int r = 0; r < stored; ++r) {
        const int begin = m_rowStarts.at(r);
        const int end = r + 1 < stored ? m_rowStarts.at(r + 1) : m_cells.size();
        bool hasValue = false;
        for (int i = begin; i < end && !hasValue; ++i) {
            const Value &v = m_cells.at(i);
            hasValue = v.kind == Text
                    ? !m_texts.at(int(v.text)).isEmpty()
                    : (v.kind == Number && std::isfinite(v.number)) || !valueText(v).isEmpty();
        }
        if (!hasValue)
            continue;
        m_rowStarts[kept++] = write;
        if (write != begin)
            std::copy(m_cells.cbegin() + begin, m_cells.cbegin() + end, m_cells.begin() + write);
        write += end - begin;
    }
    m_cells.resize(write);
    m_rowStarts.resize(kept);
    m_rowStarts.append(write);
    m_rowNumbers.clear();
    m_rowNumbers.squeeze();
    m_bHeader = kept > 0;
}

QString ExcelRows::valueText(const Value &value) const
{
    switch (value.kind) {
    case Text:
        return m_texts.at(int(value.text));
    case Boolean:
        return value.number != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case Elapsed:
        return ExcelHelper::elapsedTimeText(value.number);
    case DateTime:
        return ExcelHelper::numberText(value.number, true, m_bDate1904);
    case Number:
        break;
    }
    return ExcelHelper::numberText(value.number);
}

int ExcelRows::findCell(int rowIndex, int column) const
{
    const auto begin = m_cells.cbegin() + m_rowStarts.at(rowIndex);
    const auto end = m_cells.cbegin() + m_rowStarts.at(rowIndex + 1);
    const auto it = std::lower_bound(begin, end, column,
                                     [](const Value &v, int c) { return v.column < c; });
    return it != end && it->column == column ? int(it - m_cells.cbegin()) : -1;
}

QString ExcelRows::text(int row, int column) const
{
    const int rowIndex = row + (m_bHeader ? 1 : 0);
    if (row < 0 || rowIndex + 1 >= m_rowStarts.size() || column < 0 || column >= m_nColumns)
        return QString();
    const int at = findCell(rowIndex, column);
    return at < 0 ? QString() : valueText(m_cells.at(at));
}

QVariantList ExcelRows::rowAt(int rowIndex) const
{
    QVariantList out;
    if (rowIndex < 0 || rowIndex + 1 >= m_rowStarts.size())
        return out;
    out.reserve(m_nColumns);
    const int end = m_rowStarts.at(rowIndex + 1);
    for (int i = m_rowStarts.at(rowIndex); i < end; ++i) {
        const Value &v = m_cells.at(i);
        while (out.size() < v.column)
            out.append(QString());
        out.append(valueText(v));
    }
    while (out.size() < m_nColumns)
        out.append(QString());
    return out;
}

QVariantList ExcelRows::row(int row) const
{
    return row < 0 ? QVariantList() : rowAt(row + (m_bHeader ? 1 : 0));
}

QVariantList ExcelRows::header() const
{
    return m_bHeader ? rowAt(0) : QVariantList();
}
