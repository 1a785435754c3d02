/*
 * Turns each distinct Format into one libxlsxwriter format, found again by its key on later calls.
 */
#include "platform/xlsx/xlsxwriterformats.h"

#include <xlsxwriter.h>

namespace QXlsx {

lxw_format *WriterFormats::get(const Format &format)
{
    if (!format.isValid())
        return nullptr;
    const QString key = format.key();
    const auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd())
        return found.value();
    lxw_format *f = workbook_add_format(m_pWorkbook);
    // A failure is not cached, so the next call tries again.
    if (!f)
        return nullptr;
    // An index, when set, wins over a format code.
    if (format.numberFormatIndex() >= 0)
        format_set_num_format_index(f, uint8_t(format.numberFormatIndex()));
    else if (!format.numberFormat().isEmpty())
        format_set_num_format(f, format.numberFormat().toUtf8().constData());
    // The mask drops the alpha byte of rgb(): opaque red 0xFFFF0000 becomes 0xFF0000.
    if (format.fontColor().isValid())
        format_set_font_color(f, lxw_color_t(format.fontColor().rgb() & 0xFFFFFFu));
    if (format.fontBold())
        format_set_bold(f);
    m_cache.insert(key, f);
    return f;
}

} // namespace QXlsx
