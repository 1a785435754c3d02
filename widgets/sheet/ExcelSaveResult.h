#pragma once

#include <QMetaType>
#include <QString>

// The result of writing a workbook (ExcelHelper::setExcel): the file written, or why
// nothing was written, with the cell at fault where one was. A failed write leaves the
// file that was at the path as it was.
class [[nodiscard]] ExcelSaveResult
{
public:
    enum Failure {
        NoFailure,
        // The name asks for another format than XLSX (".xls", ".csv", ...).
        OtherFormat,
        // The folder does not exist (or lies under a file).
        NoFolder,
        // The path names a folder.
        IsFolder,
        // No file can be made in the folder.
        FolderNotWritable,
        // A cell's text is longer than a cell holds.
        TextTooLong,
        // A cell could not be written.
        CellNotWritten,
        // The workbook could not be completed or put in place.
        NotSaved,
        // No room was left on the device for the workbook.
        NoSpace
    };

    ExcelSaveResult() = default;
    static ExcelSaveResult saved(const QString &filePath);
    // detail: what the system said, for the log. row and column from 1, 0 for none.
    static ExcelSaveResult failed(const QString &filePath, Failure failure,
                                  const QString &detail = QString(), int row = 0, int column = 0);

    bool isSaved() const { return m_eFailure == NoFailure && !m_strFilePath.isEmpty(); }
    explicit operator bool() const { return isSaved(); }
    QString filePath() const { return m_strFilePath; }
    Failure failure() const { return m_eFailure; }
    int row() const { return m_nRow; }
    int column() const { return m_nColumn; }

    // For the log, in English: the file and what went wrong with it.
    QString errorString() const;
    // For the operator, translated: why nothing was written; empty when saved.
    QString reasonText() const;
    // For the operator, translated: successText and the file written, or failureText and
    // why not ("Export completed: /home/op/devices.xlsx", "Export failed: the folder ...").
    QString report(const QString &successText, const QString &failureText) const;

private:
    QString m_strFilePath;
    QString m_strDetail;
    Failure m_eFailure = NotSaved;
    int m_nRow = 0;
    int m_nColumn = 0;
};

Q_DECLARE_METATYPE(ExcelSaveResult)
