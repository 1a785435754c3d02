#include "pages/plates/PlateExportRun.h"

#include "app/ui/BaseWidget.h"
#include "pages/plates/PlateRules.h"
#include "pages/plates/PlatesTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/sheet/ExcelHelper.h"

PlateExportRun::PlateExportRun(BaseWidget *page)
    : QObject(page)
    , m_pPage(page)
{
}

bool PlateExportRun::queryLicensePlates(ParlexGetArchiveRequestMessage &request,
                                        std::vector<ParlexArchive> &out,
                                        ParlexGetArchiveResponseMessage *paging)
{
    ParlexGetArchiveResponseMessage response;
    const bool ok = m_query ? m_query(request, response)
                            : ZRPClientAIManager::instance()->getArchive(request, response);
    if (!ok)
        return false;
    out = response.archives;
    if (paging) {
        paging->page_number = response.page_number;
        paging->page_count = response.page_count;
        paging->page_size = response.page_size;
        paging->total_count = response.total_count;
    }
    return true;
}

void PlateExportRun::appendExportRows(const std::vector<ParlexArchive> &plates,
                                      QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        rows << PlateRules::sheetHeader();
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const std::vector<ParlexArchiveGroup> libraries = ai->getLicensePlateGroupList();
    QString rootName;
    int rootId = 1;
    ZRPClientAIManager::getRootLicensePlateGroup(libraries, rootName, rootId);
    QHash<int, QString> paths;
    for (const ParlexArchive &plate : plates) {
        const int library = plate.get_archive_group_id();
        auto it = paths.constFind(library);
        if (it == paths.constEnd())
            it = paths.insert(library, ai->getLicensePlateGroupPath(library, rootId));
        rows << PlateRules::sheetRow(plate, it.value());
    }
}

void PlateExportRun::showProgress(int total, int gathered)
{
    if (!m_pProgressDialog) {
        m_pProgressDialog = new DevProgressDialog(m_pPage);
        m_pProgressDialog->showProgress(0, total);
    }
    m_pProgressDialog->setProgress(total, 0, gathered);
    m_progressSteps << gathered;
    emit progressChanged(total, 0, gathered);
}

void PlateExportRun::closeProgress()
{
    if (!m_pProgressDialog)
        return;
    m_pProgressDialog->hide();
    delete m_pProgressDialog;
}

PlateExportRun::Outcome PlateExportRun::run(const QString &filePath, int libraryId,
                                            bool includeSubLibraries)
{
    m_nMissing = 0;
    m_progressSteps.clear();
    m_saved = ExcelHelper::checkTarget(filePath);
    if (!m_saved) {
        // Checked without opening the file: a workbook already there stays as it is.
        KtMessageBoxFlowDownWidget::showMessage(
                m_saved.report(QString(), plateTr("TK_ExportFailed")), m_pPage,
                KtMessageBoxFlowDownWidget::MessageWarning);
        return FileRefused;
    }
    ParlexGetArchiveRequestMessage request;
    request.setListGroupID({libraryId});
    request.page_number = 1;
    request.page_size = kPageSize;
    request.include_sub_groups_flag = includeSubLibraries;
    request.user_id = int(ZrpClient::instance()->getUserId());
    std::vector<ParlexArchive> all;
    ParlexGetArchiveResponseMessage paging;
    if (!queryLicensePlates(request, all, &paging)) {
        m_pPage->setTips(plateTr("TK_GetPersonFailed :") +
                                 ZRPClientAIManager::instance()->getErrorString(),
                         2);
        closeProgress();
        return FirstPageFailed;
    }
    const int total = paging.total_count;
    showProgress(total, int(all.size()));
    for (int page = qMax(1, paging.page_number) + 1; page <= paging.page_count; ++page) {
        request.page_number = page;
        request.page_size = kPageSize;
        std::vector<ParlexArchive> more;
        if (!queryLicensePlates(request, more)) {
            // A workbook without some plates would pass for a full export: none is written.
            m_nMissing = qMax(1, total - int(all.size()));
            closeProgress();
            m_pPage->setTips(plateTr("TK_ExportIncomplete") + QString::number(m_nMissing), 2);
            return PageFailed;
        }
        all.insert(all.end(), more.begin(), more.end());
        showProgress(total, int(all.size()));
    }
    QList<QVariantList> rows;
    appendExportRows(all, rows);
    m_saved = ExcelHelper::instance()->setExcel(filePath, rows);
    closeProgress();
    if (!m_saved) {
        m_pPage->setTips(m_saved.report(QString(), plateTr("TK_ExportFailed")), 2);
        return SaveFailed;
    }
    return Written;
}
