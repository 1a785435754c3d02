/*
 * Turns the sheets held in memory into a workbook file through libxlsxwriter. write() makes a
 * temporary file, builds the workbook in it sheet by sheet, cells first and then pictures, closes
 * it and only then commits it to the target name. Texts pass through escapeText() on the way, and
 * cell formats through a WriterFormats made for this one workbook. The first failure sets the
 * error text and ends the loops, but a workbook once created is still closed.
 */
#include "platform/xlsx/xlsxworkbookwriter.h"

#include "platform/xlsx/xlsxsavefile.h"
#include "platform/xlsx/xlsxwriterformats.h"

#include <xlsxwriter.h>

namespace QXlsx {

namespace {

bool isHexDigit(QChar ch)
{
    const ushort u = ch.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// True when an escape "_xHHHH_" begins at index at.
bool escapeAt(const QString &text, int at)
{
    // The length test comes first, as at() needs an index inside the text. Only a small x counts,
    // while the four digits may be of either case.
    if (at + 7 > text.size() || text.at(at) != QLatin1Char('_') ||
        text.at(at + 1) != QLatin1Char('x') || text.at(at + 6) != QLatin1Char('_'))
        return false;
    for (int i = 2; i < 6; ++i) {
        if (!isHexDigit(text.at(at + i)))
            return false;
    }
    return true;
}

// "_xFFFF_" for U+FFFF.
QString unitEscape(ushort unit)
{
    // Padded with zeros to the four digits a pattern needs: unit 0 gives "_x0000_".
    return QLatin1String("_x") +
            QString::number(unit, 16).toUpper().rightJustified(4, QLatin1Char('0')) +
            QLatin1Char('_');
}

} // namespace

QString WorkbookWriter::escapeText(const QString &text)
{
    // Every underscore that begins a pattern, overlapping ones too
    // ("_x005F_x0041_" holds two), so that a reader decoding from the left
    // gives back the text; and every UTF-16 unit XML cannot hold.
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        QString escape;
        // Only the underscore is replaced and the rest of the pattern follows as plain text:
        // "_x0041_" becomes "_x005F_x0041_".
        if (escapeAt(text, i)) {
            escape = QStringLiteral("_x005F_");
        } else if (u == 0 || u == 0xFFFE || u == 0xFFFF) {
            escape = unitEscape(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                   text.at(i + 1).isLowSurrogate()) {
            // A valid pair is copied as one and its second unit skipped, or the next round would
            // take that unit for an unpaired surrogate.
            if (!out.isNull())
                out += text.midRef(i, 2);
            ++i;
            continue;
        } else if (QChar::isSurrogate(u)) {
            escape = unitEscape(u);
        }
        // out stays null until the first escape, when the text before it is copied over; a text
        // that needs none is returned as it is, sharing its data.
        if (!escape.isEmpty() && out.isNull()) {
            out.reserve(text.size() + 14);
            out += text.leftRef(i);
        }
        if (!escape.isEmpty())
            out += escape;
        else if (!out.isNull())
            out += text.at(i);
    }
    return out.isNull() ? text : out;
}

bool WorkbookWriter::write(const QString &fileName,
                           const std::vector<std::unique_ptr<Worksheet>> &sheets, int activeSheet,
                           bool date1904)
{
    m_strError.clear();
    SaveFile file(fileName);
    if (!file.create()) {
        m_strError = file.errorString();
        return false;
    }
    lxw_workbook *wb = workbook_new(file.tempPath().constData());
    if (!wb) {
        m_strError = QStringLiteral("cannot create workbook");
        return false;
    }

    WriterFormats formats(wb);
    bool ok = true;
    int index = 0;
    for (const auto &sheet : sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(wb, sheet->sheetName().toUtf8().constData());
        if (!ws) {
            m_strError = QStringLiteral("invalid sheet name %1").arg(sheet->sheetName());
            ok = false;
            break;
        }
        if (index == activeSheet)
            worksheet_activate(ws);
        for (const auto &row : sheet->cells()) {
            for (const auto &col : row.second) {
                const Cell &cell = *col.second;
                // Cells count rows and columns from 1, libxlsxwriter from 0: cell (1, 1) is
                // written at (0, 0). The pictures below count from 0 already.
                const lxw_row_t r = lxw_row_t(row.first - 1);
                const lxw_col_t c = lxw_col_t(col.first - 1);
                lxw_format *fmt = formats.get(cell.format());
                const QVariant v = cell.value();
                lxw_error rc = LXW_NO_ERROR;
                // An empty cell is written only for the sake of its format; without one it is left
                // out.
                if (v.isNull()) {
                    if (fmt)
                        rc = worksheet_write_blank(ws, r, c, fmt);
                } else if (cell.cellType() == Cell::BooleanType) {
                    rc = worksheet_write_boolean(ws, r, c, v.toBool() ? 1 : 0, fmt);
                } else if (cell.cellType() == Cell::NumberType) {
                    // Day 0 of the 1904 system is 1904-01-01, serial 1462 in the 1900 system, so a
                    // date cell's 1.5 is written as 1463.5.
                    double number = v.toDouble();
                    // Always written in the 1900 date system.
                    if (date1904 && cell.isDateTime())
                        number += 1462.0;
                    rc = worksheet_write_number(ws, r, c, number, fmt);
                } else {
                    rc = worksheet_write_string(ws, r, c,
                                                escapeText(v.toString()).toUtf8().constData(), fmt);
                }
                if (rc != LXW_NO_ERROR) {
                    m_strError = QString::fromUtf8(lxw_strerror(rc));
                    ok = false;
                    break;
                }
            }
            if (!ok)
                break;
        }
        if (!ok)
            break;
        // Pictures go into the sheet's drawing, each anchored in its cell.
        for (const Worksheet::Image &image : sheet->images()) {
            const lxw_error rc = worksheet_insert_image_buffer(
                    ws, lxw_row_t(image.row), lxw_col_t(image.column),
                    reinterpret_cast<const unsigned char *>(image.png.constData()),
                    size_t(image.png.size()));
            if (rc != LXW_NO_ERROR) {
                m_strError = QString::fromUtf8(lxw_strerror(rc));
                ok = false;
                break;
            }
        }
        if (!ok)
            break;
        ++index;
    }

    // Closing stands first in the condition so that it also happens after an earlier failure,
    // whose error text is then kept.
    if (!file.closeWorkbook(wb) && ok) {
        m_strError = file.errorString();
        ok = false;
    }
    if (!ok)
        return false;
    if (!file.commit()) {
        m_strError = file.errorString();
        return false;
    }
    return true;
}

} // namespace QXlsx
