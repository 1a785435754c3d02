#include "widgets/sheet/ExcelSaveResult.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/xlsx/xlsxsavefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

ExcelSaveResult ExcelSaveResult::saved(const QString &filePath)
{
    ExcelSaveResult result;
    result.m_strFilePath = filePath;
    result.m_eFailure = NoFailure;
    return result;
}

ExcelSaveResult ExcelSaveResult::failed(const QString &filePath, Failure failure,
                                        const QString &detail, int row, int column)
{
    ExcelSaveResult result;
    result.m_strFilePath = filePath;
    result.m_eFailure = failure == NoFailure ? NotSaved : failure;
    result.m_strDetail = detail;
    result.m_nRow = row;
    result.m_nColumn = column;
    return result;
}

QString ExcelSaveResult::errorString() const
{
    if (isSaved())
        return QString();
    QString text;
    switch (m_eFailure) {
    case OtherFormat:
        text = QStringLiteral("only XLSX workbooks are written, the name asks for .%1")
                       .arg(QFileInfo(m_strFilePath).suffix());
        break;
    case NoFolder:
        text = QStringLiteral("the folder does not exist");
        break;
    case IsFolder:
        text = QStringLiteral("the path is a folder");
        break;
    case FolderNotWritable:
        text = QStringLiteral("no file can be made in the folder");
        break;
    case TextTooLong:
        text = QStringLiteral("the text at row %1, column %2 is longer than a cell holds")
                       .arg(m_nRow)
                       .arg(m_nColumn);
        break;
    case CellNotWritten:
        text = QStringLiteral("row %1, column %2 cannot be written").arg(m_nRow).arg(m_nColumn);
        break;
    case NoSpace:
        text = QStringLiteral("no space left on the device");
        break;
    default:
        text = QStringLiteral("the workbook cannot be saved");
        break;
    }
    if (!m_strDetail.isEmpty())
        text += QStringLiteral(" (%1)").arg(m_strDetail);
    return QStringLiteral("%1: %2").arg(m_strFilePath, text);
}

QString ExcelSaveResult::reasonText() const
{
    if (isSaved())
        return QString();
    const QString file = QDir::toNativeSeparators(m_strFilePath);
    // Through a symbolic link, the folder of the file it points to is the one written in.
    const QString folder = QDir::toNativeSeparators(
            QFileInfo(QXlsx::SaveFile::resolveTarget(m_strFilePath)).absolutePath());
    const QString row = QString::number(m_nRow);
    const QString column = QString::number(m_nColumn);
    switch (m_eFailure) {
    case OtherFormat:
        return AppLanguageTr::withArgs("TK_SheetOnlyXlsx", {file});
    case NoFolder:
        return AppLanguageTr::withArgs("TK_SheetNoFolder", {folder});
    case IsFolder:
        return AppLanguageTr::withArgs("TK_SheetIsFolder", {file});
    case FolderNotWritable:
        return AppLanguageTr::withArgs("TK_SheetFolderNotWritable", {folder});
    case TextTooLong:
        return AppLanguageTr::withArgs("TK_SheetTextTooLong", {row, column});
    case CellNotWritten:
        return AppLanguageTr::withArgs("TK_SheetCellNotWritten", {row, column});
    case NoSpace:
        return AppLanguageTr::withArgs("TK_SheetNoSpace", {file});
    default:
        return AppLanguageTr::withArgs("TK_SheetNotSaved", {file});
    }
}

QString ExcelSaveResult::report(const QString &successText, const QString &failureText) const
{
    if (isSaved())
        return QStringLiteral("%1: %2").arg(successText, QDir::toNativeSeparators(m_strFilePath));
    return QStringLiteral("%1: %2").arg(failureText, reasonText());
}
