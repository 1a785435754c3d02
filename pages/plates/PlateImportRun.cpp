#include "pages/plates/PlateImportRun.h"

#include "app/ui/BaseWidget.h"
#include "pages/plates/PlateRules.h"
#include "pages/plates/PlatesTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/settings/ArchiveGroupMask.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ExcelRows.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

PlateImportRun::PlateImportRun(BaseWidget *page)
    : QObject(page)
    , m_pPage(page)
{
}

bool PlateImportRun::mayAddTo(int libraryId) const
{
    // A library this import created was added under a library the platform let us add to.
    if (m_created.contains(libraryId))
        return true;
    for (const ParlexArchiveGroup &g : ZRPClientAIManager::instance()->getLicensePlateGroupList())
        if (g.get_id() == libraryId) {
            bool add = false, remove = false, edit = false, view = false;
            splitMaskBits(g.get_archive_group_privilege(), add, remove, edit, view);
            return add;
        }
    return false;
}

bool PlateImportRun::plateTaken(int libraryId, const QString &plate)
{
    if (m_unreadLibraries.contains(libraryId))
        return false;
    auto it = m_libraryPlates.find(libraryId);
    if (it == m_libraryPlates.end()) {
        QSet<QString> plates;
        ParlexGetArchiveRequestMessage request;
        request.setListGroupID({libraryId});
        request.include_sub_groups_flag = false;
        request.user_id = int(ZrpClient::instance()->getUserId());
        request.page_size = kReadPageSize;
        ZRPClientAIManager *ai = ZRPClientAIManager::instance();
        for (int page = 1, pages = 1; page <= pages; ++page) {
            request.page_number = page;
            ParlexGetArchiveResponseMessage response;
            if (!ai->getArchive(request, response)) {
                qDebug() << "PlateImportRun plates of library" << libraryId << "not read"
                         << ai->getErrorString();
                m_unreadLibraries.insert(libraryId);
                return false;
            }
            pages = response.page_count;
            for (const ParlexArchive &a : response.archives)
                plates.insert(QString::fromStdString(a.get_name()));
        }
        it = m_libraryPlates.insert(libraryId, plates);
    }
    if (it->contains(plate))
        return true;
    it->insert(plate);
    return false;
}

int PlateImportRun::getLibIdByPath(const QString &path, const QString &separator)
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    QSet<int> before;
    for (const ParlexArchiveGroup &g : ai->getLicensePlateGroupList())
        before.insert(g.get_id());
    int id = -1;
    const int rc = ai->ensureLicensePlateGroupPath(path, separator, &id);
    for (const ParlexArchiveGroup &g : ai->getLicensePlateGroupList())
        if (!before.contains(g.get_id()))
            m_created.insert(g.get_id());
    return rc == 0 ? id : -1;
}

bool PlateImportRun::processLine(const QStringList &cells, std::vector<ParlexArchive> &plates,
                                 QString &error)
{
    if (cells.size() < PlateRules::kImportColumns) {
        error = plateTr("TK_PlateRowTooShort");
        qDebug() << "LicensePlateLib::processLine() format error,linesize " << cells.size();
        return false;
    }
    const QString plate = cells.at(0).trimmed();
    if (!PlateRules::plateTextError(plate).isEmpty()) {
        error = plateTr("TK_InvalidPlateText");
        return false;
    }
    QString begin;
    QString end;
    if (!PlateRules::parseValidityCell(cells.at(1), begin, end)) {
        error = plateTr("TK_InvalidValidityText");
        return false;
    }
    const QString remarkProblem = PlateRules::remarkError(cells.at(3));
    if (!remarkProblem.isEmpty()) {
        error = remarkProblem;
        return false;
    }
    const int library = getLibIdByPath(cells.at(2), QStringLiteral("/"));
    if (library == -1) {
        error = plateTr("TK_InvalidPlateLibParam");
        return false;
    }
    if (!mayAddTo(library)) {
        error = plateTr("TK_NoAddRightOfLib");
        return false;
    }
    if (plateTaken(library, plate)) {
        error = plateTr("TK_PlateAlreadyInLib");
        return false;
    }
    plates.push_back(PlateRules::plateRecord(plate, library, cells.at(3), begin, end));
    return true;
}

PlateImportRun::Outcome PlateImportRun::run(const QString &filePath)
{
    qDebug() << "LicensePlateLib::slotImportFileSelected() filePath:" << filePath;
    m_result.clear();
    m_saved = ExcelSaveResult();
    m_created.clear();
    m_libraryPlates.clear();
    m_unreadLibraries.clear();
    m_strResultPath.clear();
    m_strReadWarning.clear();
    m_nPlates = m_nFailed = m_nSucceeded = m_nRejected = 0;
    auto toast = [this](const char *key) {
        KtMessageBoxFlowDownWidget::showMessage(plateTr(key), m_pPage,
                                                KtMessageBoxFlowDownWidget::MessageError);
    };
    if (!QFileInfo::exists(filePath)) {
        toast("TK_SeleteFileNotFound");
        return FileMissing;
    }
    {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly)) {
            toast("TK_SeleteFileOpenFaile");
            return FileUnreadable;
        }
    }
    // Kept compact (a number as a number, a text shared): each row's texts are
    // made as it is taken.
    ExcelRows rows;
    if (!ExcelHelper::instance()->getExcelRows(filePath, rows) || !rows.hasHeader()) {
        toast("TK_SeleteFileOpenFaile");
        return FileUnreadable;
    }
    m_result.setHeader(rows.header());
    m_strReadWarning = rows.warning();
    // Every row is either rejected or sent: the progress shows from the first row's checks on
    // (they ask the platform, which may be slow), a rejected row counting as failed at once.
    const int total = rows.rowCount();
    if (total > 0) {
        m_pProgress = new DevProgressDialog(m_pPage);
        m_pProgress->showProgress(0, total);
        m_pProgress->setProgress(total, 0, 0);
    }
    // The library list of the platform as it is now: paths resolve against it.
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ai->initLicensePlateGroup();
    std::vector<ParlexArchive> plates;
    QList<QVariantList> sentCells;
    QList<QPair<QVariantList, QString>> rejected;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QVariantList row = rows.row(r);
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        QString error;
        if (processLine(cells, plates, error)) {
            sentCells << row;
        } else {
            rejected << qMakePair(row, error);
            if (m_pProgress)
                m_pProgress->setProgress(total, rejected.size(), 0);
        }
    }
    m_nPlates = int(plates.size());
    m_nRejected = rejected.size();
    int failed = m_nRejected;
    int succeeded = 0;
    for (size_t i = 0; i < plates.size(); ++i) {
        ParlexAddArchiveRequestMessage request;
        request.setArchive(plates[i]);
        ParlexAddArchiveResponseMessage response;
        const bool ok = m_add ? m_add(request, response) : ai->addArchive(request, response);
        ++(ok ? succeeded : failed);
        if (m_pProgress)
            m_pProgress->setProgress(total, failed, succeeded);
        m_result.addRow(sentCells.at(int(i)), ok, ok ? QString() : ai->getErrorString());
    }
    for (const auto &r : qAsConst(rejected))
        m_result.addRow(r.first, false, r.second);
    // The counts are the result's own.
    m_nSucceeded = m_result.doneCount();
    m_nFailed = m_result.refusedCount();
    // The counts are final: the progress goes before the result is asked for.
    if (m_pProgress) {
        m_pProgress->hide();
        delete m_pProgress;
    }
    if (m_result.total() == 0)
        return Done;
    const QString proposed = QStringLiteral("%1/Import_Result_%2.xlsx")
                                     .arg(FileDialogFolder::start(FileDialogFolder::Workbook),
                                          QFileInfo(filePath).completeBaseName());
    const QString chosen = m_chooser.saveFile(m_pPage, plateTr("TK_SaveImportResult"), proposed,
                                              QStringLiteral("*.xlsx"));
    if (chosen.isEmpty())
        return Done;
    m_saved = ExcelHelper::instance()->setExcel(chosen, m_result.sheetRows());
    if (!m_saved)
        return ResultNotWritten;
    m_strResultPath = QFileInfo(chosen).absoluteFilePath();
    qDebug() << "LicensePlateLib import result" << m_strResultPath;
    return Done;
}
