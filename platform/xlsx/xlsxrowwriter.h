#pragma once

#include "platform/xlsx/xlsxformat.h"
#include "platform/xlsx/xlsxsavefile.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;

namespace QXlsx {

class WriterFormats;

// Writes a workbook of one worksheet row by row as the rows come: each row goes to disk
// when the next one begins, so a sheet of any size takes the memory of one row. The
// workbook is written beside the target under a temporary name and renamed over it by
// close(); a writer destroyed without close(), or a failed close(), leaves the target as
// it was and nothing else behind.
class RowWriter
{
public:
    explicit RowWriter(const QString &fileName);
    ~RowWriter();
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    // Begins the workbook; false, with errorString(), when no file can be made beside the
    // target.
    bool open();
    // Writes a text cell (rows and columns from 1). Rows come in ascending order, and the
    // columns of a row too. False, with errorString(), for a cell outside the sheet or
    // before one already written, for a text a cell cannot hold (see fits()), or when the
    // write fails; the workbook is then of no use and close() refuses it.
    bool writeText(int row, int column, const QString &text, const Format &format);
    // Completes the workbook and puts it in the target's place.
    bool close();

    QString errorString() const { return m_strError; }
    // The workbook could not be completed for want of room on the device.
    bool isDiskFull() const { return m_file.isDiskFull(); }

    // True when a cell can hold the text: at most kMaxStringLength characters, also once
    // the characters XML cannot hold are escaped (each of them takes seven).
    static bool fits(const QString &text);

private:
    bool failed(const QString &text);
    void abandon();

    SaveFile m_file;
    QByteArray m_folder;
    lxw_workbook *m_pWorkbook = nullptr;
    lxw_worksheet *m_pSheet = nullptr;
    std::unique_ptr<WriterFormats> m_pFormats;
    QString m_strError;
    int m_nRow = 0;
    int m_nColumn = 0;
    bool m_bFailed = false;
};

} // namespace QXlsx
