#include "platform/xlsx/xlsxrowwriter.h"

#include "platform/xlsx/xlsxlimits.h"
#include "platform/xlsx/xlsxworkbookwriter.h"
#include "platform/xlsx/xlsxwriterformats.h"

#include <xlsxwriter.h>

namespace QXlsx {

namespace {

// The characters of a text as libxlsxwriter counts them against a cell's limit: code
// points, a surrogate pair being one.
int codePoints(const QString &text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

} // namespace

RowWriter::RowWriter(const QString &fileName)
    : m_file(fileName)
{
}

RowWriter::~RowWriter()
{
    abandon();
}

bool RowWriter::failed(const QString &text)
{
    m_strError = text;
    m_bFailed = true;
    return false;
}

void RowWriter::abandon()
{
    if (m_pWorkbook) {
        // Closing writes the file; it goes with the temporary name.
        workbook_close(m_pWorkbook);
        m_pWorkbook = nullptr;
        m_pSheet = nullptr;
    }
    m_pFormats.reset();
    m_file.discard();
}

bool RowWriter::open()
{
    abandon();
    m_strError.clear();
    m_bFailed = false;
    m_nRow = 0;
    m_nColumn = 0;
    if (!m_file.create())
        return failed(m_file.errorString());
    // Rows already written wait in a file beside the target, not in memory, nor in a
    // temporary folder that may itself live in memory.
    m_folder = m_file.folderPath();
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_folder.data();
    m_pWorkbook = workbook_new_opt(m_file.tempPath().constData(), &options);
    if (m_pWorkbook)
        m_pSheet = workbook_add_worksheet(m_pWorkbook, nullptr);
    if (!m_pSheet) {
        abandon();
        return failed(QStringLiteral("cannot create a workbook"));
    }
    m_pFormats = std::make_unique<WriterFormats>(m_pWorkbook);
    return true;
}

bool RowWriter::fits(const QString &text)
{
    if (text.size() > kMaxStringLength)
        return false;
    const QString stored = WorkbookWriter::escapeText(text);
    return stored.size() <= kMaxStringLength || codePoints(stored) <= kMaxStringLength;
}

bool RowWriter::writeText(int row, int column, const QString &text, const Format &format)
{
    if (!m_pSheet || m_bFailed)
        return failed(m_strError.isEmpty() ? QStringLiteral("the workbook is not open")
                                           : m_strError);
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        return failed(
                QStringLiteral("row %1, column %2 lies outside the sheet").arg(row).arg(column));
    if (row < m_nRow || (row == m_nRow && column <= m_nColumn))
        return failed(
                QStringLiteral("row %1, column %2 comes after a later cell").arg(row).arg(column));
    if (!fits(text))
        return failed(QStringLiteral("the text at row %1, column %2 is longer than a cell holds")
                              .arg(row)
                              .arg(column));
    m_nRow = row;
    m_nColumn = column;
    const lxw_error rc = worksheet_write_string(
            m_pSheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
            WorkbookWriter::escapeText(text).toUtf8().constData(), m_pFormats->get(format));
    if (rc != LXW_NO_ERROR)
        return failed(QStringLiteral("row %1, column %2: %3")
                              .arg(row)
                              .arg(column)
                              .arg(QString::fromUtf8(lxw_strerror(rc))));
    return true;
}

bool RowWriter::close()
{
    if (!m_pWorkbook || m_bFailed) {
        abandon();
        if (m_strError.isEmpty())
            m_strError = QStringLiteral("the workbook is not open");
        return false;
    }
    lxw_workbook *workbook = m_pWorkbook;
    std::FILE *rows = m_pSheet->optimize_tmpfile;
    m_pWorkbook = nullptr;
    m_pSheet = nullptr;
    const bool closed = m_file.closeWorkbook(workbook, rows);
    m_pFormats.reset();
    if (!closed)
        return failed(m_file.errorString());
    if (!m_file.commit())
        return failed(m_file.errorString());
    return true;
}

} // namespace QXlsx
