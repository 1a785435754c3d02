// The plate library page: plates, libraries, the strategies of a new library, import and
// export.
#include "pages/plates/AddLicensePlateInfo.h"
#include "pages/plates/AddLicensePlateLib.h"
#include "pages/plates/ExportLicensePlateInfo.h"
#include "pages/plates/LicensePlateLib.h"
#include "pages/plates/LicensePlateLibTrreView.h"
#include "pages/plates/PlateExportRun.h"
#include "pages/plates/PlateImportRun.h"
#include "pages/plates/PlatesTr.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QPushButton>
#include <QTimer>

// ---- plates ----

void LicensePlateLib::createAddLicensePlateInfoWidget()
{
    if (m_pLicensePlateInfoDlg)
        return;
    m_pLicensePlateInfoDlg = new AddLicensePlateInfo(this, 0, false);
    connect(m_pLicensePlateInfoDlg, &AddLicensePlateInfo::signalAddLicensePlateInfo, this,
            &LicensePlateLib::slotAddPerson);
    connect(m_pLicensePlateInfoDlg, &AddLicensePlateInfo::signalModifyLicensePlateInfo, this,
            &LicensePlateLib::slotModifyPerson);
    connect(m_pLicensePlateInfoDlg, &AddLicensePlateInfo::signal_closeDlg, this,
            &LicensePlateLib::slot_closeLicensePlateDlg);
}

void LicensePlateLib::on_enterPushButton_clicked()
{
    KtLoaddingWidget spinner(this, true);
    spinner.startLoadding();
    createAddLicensePlateInfoWidget();
    m_pLicensePlateInfoDlg->setLibraryId(m_nCurLibId);
    m_pLicensePlateInfoDlg->setPlateId(-1, -1, QStringLiteral("001"));
    spinner.stopLoadding();
}

ParlexArchive LicensePlateLib::findLicensePlate(int id) const
{
    for (const ParlexArchive &a : m_vecLicensePlates)
        if (a.get_id() == id)
            return a;
    return ParlexArchive();
}

void LicensePlateLib::slotOperatorButtonClicked(KtOperatorType type, QString personid)
{
    m_strOperatedId = personid;
    if (type == KtOperatorEdit) {
        const ParlexArchive plate = findLicensePlate(personid.toInt());
        createAddLicensePlateInfoWidget();
        m_pLicensePlateInfoDlg->setPlateId(personid.toInt(), -1, QStringLiteral("001"));
        m_pLicensePlateInfoDlg->setLibraryId(m_nCurLibId);
        m_pLicensePlateInfoDlg->setLicensePlateInfo(plate);
    } else if (type == KtOperatorDelete) {
        slotConfirmToDeletePerson({m_strOperatedId.toInt()});
    } else {
        setTips(plateTr("TK_UnknowType"), 2);
    }
}

void LicensePlateLib::slot_closeLicensePlateDlg()
{
    if (!m_pLicensePlateInfoDlg)
        return;
    // The signal comes from inside the dialog's close event: it goes once that has ended.
    m_pLicensePlateInfoDlg->hide();
    m_pLicensePlateInfoDlg->deleteLater();
    m_pLicensePlateInfoDlg = nullptr;
}

void LicensePlateLib::on_deletePushButton_clicked()
{
    m_vecDeleteIds.clear();
    std::vector<int> ids;
    for (const QString &id : m_pTable->getCheckedDataIds())
        ids.push_back(id.toInt());
    if (ids.empty()) {
        setTips(plateTr("TK_SeletePersonfaceToDelete"), 2);
        return;
    }
    slotConfirmToDeletePerson(ids);
}

void LicensePlateLib::slotDeletePersonAndFace(const std::vector<int> &Idlist)
{
    ParlexDelArchiveRequestMessage request;
    request.setListID(Idlist);
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (ai->deleteArchive(request)) {
        reloadQuietly();
        setTips(plateTr("TK_DeleteSuccess"), 1);
    } else {
        setTips(AppLanguageTr::withReason(plateTr("TK_personDeleteFailed:"), ai->getErrorString()),
                2);
    }
}

// ---- libraries ----

void LicensePlateLib::createLibWidget()
{
    if (m_pLicensePlateLibDlg)
        return;
    m_pLicensePlateLibDlg = new AddLicensePlateLib(this);
    m_pLicensePlateLibDlg->hide();
    connect(m_pLicensePlateLibDlg, &AddLicensePlateLib::signalAddLib, this,
            &LicensePlateLib::signalAddLib);
    connect(m_pLicensePlateLibDlg, &AddLicensePlateLib::signalModifyLib, this,
            &LicensePlateLib::signalModifyLib);
}

void LicensePlateLib::slotAddLib(int LibId, int parentID, QString code)
{
    createLibWidget();
    m_pLicensePlateLibDlg->setLibId(LibId, parentID, code);
}

void LicensePlateLib::on_pushButtonAddLib_clicked()
{
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding();
    if (m_curLibNode.id < 1)
        return;
    const QString code = m_pLibTree->organizeLibCode(m_curLibNode.id);
    createLibWidget();
    m_pLicensePlateLibDlg->setLibId(-1, m_curLibNode.id, code);
}

void LicensePlateLib::on_pushButtonEditLib_clicked()
{
    if (m_curLibNode.id < 1)
        return;
    slotEditLib(m_curLibNode.id, m_pLibTree->getParentId(m_curLibNode.id), m_curLibNode.uid,
                m_pLibTree->getCurrentGroup());
}

void LicensePlateLib::slotEditLib(int LibId, int parentID, QString code, ParlexArchiveGroup *group)
{
    if (LibId < 1) {
        setTips(plateTr("TK_SenderInvalid"), 2);
        return;
    }
    if (!group)
        return;
    createLibWidget();
    m_pLicensePlateLibDlg->setData(group);
    m_pLicensePlateLibDlg->setLibId(LibId, parentID, code);
}

LibraryTreeBase *LicensePlateLib::libraryTree() const
{
    return m_pLibTree;
}

QVector<Node> LicensePlateLib::libraryNodes() const
{
    return ZRPClientAIManager::instance()->getLicensePlateGroupTreeNodes();
}

bool LicensePlateLib::removeLibrary(int libraryId)
{
    ParlexDelArchiveGroupRequestMessage request;
    request.id_list = {libraryId};
    return ZRPClientAIManager::instance()->deleteLicensePlateLibrary(request);
}

void LicensePlateLib::tellFailure(const char *key, const QString &reason)
{
    setTips(key ? AppLanguageTr::withReason(plateTr(key), reason) : reason, 2);
}

// ---- import and export ----

void LicensePlateLib::on_importPushButton_clicked()
{
    const QString path = m_pImportRun->fileChooser().openFile(this, plateTr("TK_OpenFile"),
                                                              QStringLiteral("*.xls *.xlsx"));
    if (!path.isEmpty())
        slotImportFileSelected(path);
}

void LicensePlateLib::slotImportFileSelected(QString filePath)
{
    const PlateImportRun::Outcome outcome = m_pImportRun->run(filePath);
    if (outcome == PlateImportRun::FileMissing || outcome == PlateImportRun::FileUnreadable)
        return;
    if (m_pImportRun->createdLibraries())
        extendStrategiesToNewLibraries();
    // The import's end is its one message: the page read again says nothing more.
    if (m_pImportRun->plateCount() > 0)
        reloadQuietly();
    QTimer::singleShot(100, this, &LicensePlateLib::slotImportSuccess);
}

void LicensePlateLib::slotImportSuccess()
{
    // How the import ended follows what it did, with its counts and where its result went;
    // a workbook read only in part says so (a warning).
    const ImportResult &result = m_pImportRun->result();
    const ExcelSaveResult &saved = m_pImportRun->saveResult();
    const QString warning = m_pImportRun->readWarning();
    KtMessageBoxFlowDownWidget::showMessage(
            result.report(warning, saved), this,
            KtMessageBoxFlowDownWidget::MessageType(result.messageType(!warning.isEmpty(), saved)));
}

void LicensePlateLib::on_exportPushButton_clicked()
{
    m_pExportDlg->showInCenter();
}

void LicensePlateLib::slot_StartExportLicensePlate(QString filepath)
{
    m_pExportDlg->hide();
    if (m_nCurLibId < 1)
        return;
    if (m_pExportRun->run(filepath, m_nCurLibId, m_bShowSubLibraries) == PlateExportRun::Written)
        QTimer::singleShot(100, this, &LicensePlateLib::slotExportSuccess);
}

void LicensePlateLib::slotExportSuccess()
{
    KtMessageBoxFlowDownWidget::showMessage(
            m_pExportRun->saveResult().report(plateTr("TK_ExportSuccess"), QString()), this,
            KtMessageBoxFlowDownWidget::MessageSuccess);
}
