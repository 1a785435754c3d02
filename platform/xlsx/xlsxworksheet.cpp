/*
 * Keeps a sheet's cells in maps ordered by row and then by column, where a missing entry means an
 * empty cell. write() turns a value into what a cell stores, a number, a boolean or a text, with
 * dates and times as serial numbers plus a date format, and hands it to insertCell(), which keeps
 * the cell count. read() goes the other way through cellAt(). Pictures are kept apart from the
 * cells, already encoded as PNG.
 */
#include "platform/xlsx/xlsxworksheet.h"

#include "platform/xlsx/xlsxdateserial.h"
#include "platform/xlsx/xlsxlimits.h"

#include <QBuffer>
#include <QDate>
#include <QTime>

#include <cmath>

namespace QXlsx {

Worksheet::Worksheet(const QString &name, bool date1904)
    : m_strName(name)
    , m_bDate1904(date1904)
{
}

CellRange Worksheet::dimension() const
{
    // Zero means none found yet, as rows and columns count from 1. The maps are ordered, so the
    // two ends of each row are enough: cells at (3, 2), (5, 1) and (5, 4) give rows 3 to 5 and
    // columns 1 to 4.
    int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;
    for (const auto &row : m_cells) {
        if (row.second.empty())
            continue;
        if (firstRow == 0)
            firstRow = row.first;
        lastRow = row.first;
        const int rowFirst = row.second.begin()->first;
        const int rowLast = row.second.rbegin()->first;
        if (firstCol == 0 || rowFirst < firstCol)
            firstCol = rowFirst;
        if (rowLast > lastCol)
            lastCol = rowLast;
    }
    if (firstRow == 0)
        return CellRange();
    return CellRange(firstRow, firstCol, lastRow, lastCol);
}

Cell *Worksheet::cellAt(int row, int column) const
{
    // Looked up with find(), since operator[] would add an empty row. The sheet keeps owning the
    // cell, and the pointer holds only until insertCell() replaces it.
    const auto r = m_cells.find(row);
    if (r == m_cells.end())
        return nullptr;
    const auto c = r->second.find(column);
    return c == r->second.end() ? nullptr : c->second.get();
}

QVariant Worksheet::read(int row, int column) const
{
    const Cell *cell = cellAt(row, column);
    if (!cell)
        return QVariant();
    if (cell->isDateTime())
        return cell->dateTime();
    return cell->value();
}

void Worksheet::insertCell(int row, int column, std::unique_ptr<Cell> cell)
{
    // operator[] makes an empty slot for a new position, and only that raises the count; a cell
    // already there is destroyed and replaced. The caller answers for the position lying inside
    // the sheet.
    auto &slot = m_cells[row][column];
    if (!slot)
        ++m_nCellCount;
    slot = std::move(cell);
}

bool Worksheet::insertImage(int row, int column, const QImage &image)
{
    if (image.isNull() || row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return false;
    Image placed;
    placed.row = row;
    placed.column = column;
    QBuffer buffer(&placed.png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    m_images.push_back(std::move(placed));
    return true;
}

bool Worksheet::write(int row, int column, const QVariant &value, const Format &format)
{
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        return false;
    Format fmt = format;
    QVariant stored;
    Cell::CellType type = Cell::NumberType;
    // Texts are stored as they are, never read as formulas; an empty one leaves only the format.
    auto storeText = [&](const QString &text) {
        if (text.size() > kMaxStringLength)
            return false;
        if (!text.isEmpty()) {
            stored = text;
            type = Cell::SharedStringType;
        }
        return true;
    };
    switch (value.userType()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        if (!storeText(value.toString()))
            return false;
        break;
    case QMetaType::Bool:
        stored = value.toBool();
        type = Cell::BooleanType;
        break;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: {
        // From the date and the time of day as they are: a date whose midnight the local
        // clock skips is no less a date.
        QDate date;
        QTime time(0, 0);
        QString defaultCode;
        if (value.userType() == QMetaType::QDate) {
            date = value.toDate();
            defaultCode = QStringLiteral("yyyy-mm-dd");
        } else if (value.userType() == QMetaType::QTime) {
            date = QDate(1899, 12, 31);
            time = value.toTime();
            defaultCode = QStringLiteral("hh:mm:ss");
        } else {
            const QDateTime dt = value.toDateTime();
            if (dt.isValid()) {
                date = dt.date();
                time = dt.time();
            }
            defaultCode = QStringLiteral("yyyy-mm-dd hh:mm:ss");
        }
        if (!date.isValid() || !time.isValid())
            return false;
        double serial = DateSerial::toNumber(date, time, m_bDate1904);
        // Only the fraction, the time of day, is kept: noon gives 0.5 whatever the day. floor()
        // rounds down, so a negative serial works too (-0.25 gives 0.75), provided this comes
        // before the test below.
        if (value.userType() == QMetaType::QTime)
            serial -= std::floor(serial);
        if (serial < 0)
            return false;
        // A number format that is not a date's is replaced as well, since the cell would otherwise
        // show the bare serial.
        if (!fmt.isDateTimeFormat())
            fmt.setNumberFormat(defaultCode);
        stored = serial;
        break;
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // NaN and infinity fail the test and are stored as text. Integers become doubles, exact up
        // to 2^53.
        if (ok && std::isfinite(number))
            stored = number;
        else if (!storeText(value.toString()))
            return false;
        break;
    }
    }
    insertCell(row, column, std::make_unique<Cell>(stored, type, fmt, m_bDate1904));
    return true;
}

} // namespace QXlsx
