// The person-library page: workbook import and export.
#include "pages/face/library/AIPersonManage.h"

#include "pages/face/library/ExportPersons.h"
#include "pages/face/library/FaceDialogParts.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/ImportWidget.h"
#include "pages/face/library/LibTreeView.h"
#include "serverlink/face/import/ImportPersonInfoTask.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/sheet/ImportResult.h"
#include "widgets/table/KtPageToolView.h"

#include <QDebug>
#include <QFileInfo>

void AIPersonManage::on_importPushButton_clicked()
{
    m_pImportDlg->setGuardianMode(m_bGuardianMode);
    m_pImportDlg->showInCenter();
}

void AIPersonManage::slotImportFile(QString file)
{
    if (file.isEmpty())
        return;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    auto *task = new ImportPersonInfoTask(this);
    m_pImportTask = task;
    task->setFilePath(file);
    task->setGuardianMode(m_bGuardianMode);
    connect(task, &ImportPersonInfoTask::refreshTree, this,
            [this] { extendStrategiesToNewLibraries(); });
    connect(task, &ImportPersonInfoTask::transResult, this, &AIPersonManage::slotUpdatetransResult);
    // Every end of the run, with a result or without, closes the progress and says how it went.
    connect(task, &ImportPersonInfoTask::importEnded, this, &AIPersonManage::slotImportEnded);
    connect(task, &ImportPersonInfoTask::errorInfo, this,
            [this](const QString &text, const int &kind) { slot_errorInfo(text, kind); });
    connect(task, &QThread::finished, this, &AIPersonManage::signalImportFinish);
    connect(task, &QThread::finished, task, &QObject::deleteLater);
    if (!task->isRunning())
        task->start();
}

void AIPersonManage::slotUpdatetransResult(int totalTocal, int failtCount, int successCount)
{
    FaceDialogParts::showImportProgress(m_pProgressDlg, this, m_pImportTask, totalTocal, failtCount,
                                        successCount);
}

void AIPersonManage::slotImportEnded(const QString &resultPath, const QString &note)
{
    qDebug() << "AIPersonManage::slotImportEnded " << resultPath << note;
    int kind = 1;
    // A workbook read only in part says so after the note of the end (a warning).
    QStringList said;
    for (const QString &part : {note, m_pImportTask ? m_pImportTask->readWarning() : QString()}) {
        if (!part.isEmpty())
            said << part;
    }
    const QString message = FaceDialogParts::finishImport(
            m_pProgressDlg, this, resultPath, said.join(QStringLiteral("; ")), &kind,
            m_pImportTask ? m_pImportTask->result() : ImportResult(),
            m_pImportTask && !m_pImportTask->wasRead());
    if (!resultPath.isEmpty())
        slotGoToPage(1, m_pPageTool->getPageSize());
    setTips(message, kind);
}

void AIPersonManage::on_exportPushButton_clicked()
{
    if (!m_pExportDlg)
        return;
    m_pExportDlg->setGuardianMode(m_bGuardianMode);
    ExportPersonsGroupMap groups;
    groups.insert(m_nLibId, m_pLibTree->getLibPath(m_nLibId, m_nLibId));
    for (int id : m_pLibTree->getChildLibIds(m_nLibId))
        groups.insert(id, m_pLibTree->getLibPath(id, m_nLibId));
    m_pExportDlg->setGroups(groups);
    m_pExportDlg->showInCenter();
}

void AIPersonManage::slotShowExport(bool p_bSuccess, const QString &message)
{
    setTips(message, p_bSuccess ? 1 : 2);
}

void AIPersonManage::slot_errorInfo(QString p_strError, int p_nMessageType)
{
    setTips(p_strError, p_nMessageType);
}
