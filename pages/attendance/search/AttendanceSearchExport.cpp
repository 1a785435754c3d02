// The export of the attendance records page: the whole result of the current query written
// to a workbook.

#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/search/AttendanceSearch.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <QtDebug>

namespace {

// The chooser sits in a function-local static, so it is built on first use and shared by every
// page. An empty std::function means that none was set, and the export then falls back to the save
// dialog.
AttendanceSearch::SaveFileChooser &attendanceSearchSaveChooser()
{
    static AttendanceSearch::SaveFileChooser chooser;
    return chooser;
}

} // namespace

void AttendanceSearch::setSaveFileChooser(SaveFileChooser chooser)
{
    attendanceSearchSaveChooser() = std::move(chooser);
}

void AttendanceSearch::on_exportPushButton_clicked()
{
    qDebug() << "AttendanceSearch::on_exportPushButton_clicked 0";
    // dataProcess adds the header only to an empty list, so rows left from an earlier export would
    // come first in the new workbook and keep the old header.
    m_exportRows.clear();
    // "hh" without an am/pm marker counts 24 hours: at 14:07:09 the name ends in 140709.xlsx, so
    // exports begun in different seconds get different proposals.
    const QString proposal =
            QStringLiteral("%1/AttendanceExport_%2.xlsx")
                    .arg(FileDialogFolder::start(FileDialogFolder::Workbook),
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString caption = attendanceTr("TK_SaveImportResult");
    const QString filter = QStringLiteral("*.xlsx");
    const QString chosen = attendanceSearchSaveChooser()
            ? attendanceSearchSaveChooser()(this, caption, proposal, filter)
            : FileDialogFolder::saveFile(this, FileDialogFolder::Workbook, caption, proposal,
                                         filter);
    // Leaving the dialog without a file keeps the name and the outcome of the previous export.
    if (chosen.isEmpty()) {
        qDebug() << "AttendanceSearch::on_exportPushButton_clicked  exportRsFileName.isEmpty";
        return;
    }
    m_strExportFileName = chosen;
    qDebug() << "AttendanceSearch::on_exportPushButton_clicked  2";
    AttendanceSearchParam param;
    // One request for page 1 with kExportPageSize rows takes the place of a loop over the pages,
    // so the page shown in the table plays no part.
    if (!getSearchParm(1, kExportPageSize, param)) {
        qDebug() << "on_exportPushButton_clicked  getSearchParm fail ";
        return;
    }
    QList<KtTableDataList> rows;
    if (!getAttendanceRecords(param, rows)) {
        qDebug() << "on_exportPushButton_clicked  getAttendanceRecords fail ";
        setTips(attendanceTr("TK_GetFailed") +
                        ZRPClientAttendanceManager::instance()->getErrorString(),
                2);
        return;
    }
    dataProcess(rows);
}

// The order of the keys must match the order of the cells in the rows, because dataProcess copies
// cells by position and never compares them with the header. The keys are static, but their texts
// are looked up on each call.
QVariantList AttendanceSearch::getExportHeaders() const
{
    static const char *const statistics[] = {"TK_Number", "TK_Name",       "TK_Department",
                                             "TK_Should", "TK_Real",       "TK_Absenteeism",
                                             "TK_Late",   "TK_LeaveEarly", "TK_LateAndLeaveEarly"};
    static const char *const details[] = {"TK_Number",          "TK_Name",
                                          "TK_AttendanceGroup", "TK_FaceDatabase",
                                          "TK_AttendanceTime",  "TK_WorkOnTime",
                                          "TK_WorkOffTime",     "TK_FristTime",
                                          "TK_LastTime",        "TK_AttendanceStatus"};
    QVariantList header;
    if (m_lastParam.isDetail) {
        for (const char *key : details)
            header << attendanceTr(key);
    } else {
        for (const char *key : statistics)
            header << attendanceTr(key);
    }
    return header;
}

// Only the text of a cell is exported. Three rows on an empty list become four entries, the header
// and the three; no rows at all still give a workbook with the header alone.
void AttendanceSearch::dataProcess(const QList<KtTableDataList> &rows)
{
    qDebug() << "AttendanceSearch::dataProcess ";
    if (m_exportRows.isEmpty())
        m_exportRows.append(getExportHeaders());
    for (const KtTableDataList &row : rows) {
        QVariantList cells;
        cells.reserve(row.size());
        for (const KtTableData &cell : row)
            cells << cell.m_strText;
        m_exportRows.append(cells);
    }
    // Checked without opening the file: an existing file stays as it is until the new
    // workbook replaces it.
    const ExcelSaveResult target = ExcelHelper::checkTarget(m_strExportFileName);
    if (!target) {
        m_bLastExportOk = false;
        // The success text is left empty because this branch reports failures only.
        setTips(target.report(QString(), attendanceTr("TK_ExportFailed")), 2);
        return;
    }
    m_pExportTimer->start(20000);
    writeExportFile();
}

void AttendanceSearch::writeExportFile()
{
    // exportTimeout leads here too, so the timer is stopped before the write; otherwise a timeout
    // still pending could write the same rows again.
    m_pExportTimer->stop();
    // The workbook layer writes beside the target and then replaces it, so a failed write
    // leaves an earlier file as it was.
    const ExcelSaveResult saved =
            ExcelHelper::instance()->setExcel(m_strExportFileName, m_exportRows);
    // The flag, the message and its kind (1 for success, 2 for failure) all come from the same
    // result, so they cannot disagree.
    m_bLastExportOk = saved.isSaved();
    setTips(saved.report(attendanceTr("TK_Exportcompleted"), attendanceTr("TK_ExportFailed")),
            saved ? 1 : 2);
}

void AttendanceSearch::exportTimeout()
{
    writeExportFile();
}
