#include "pages/accesscontrol/FaceManage.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "pages/accesscontrol/AcsAddPerson.h"
#include "pages/accesscontrol/AcsPersonRecord.h"
#include "pages/accesscontrol/AcsTerminalTree.h"
#include "pages/accesscontrol/AcsTr.h"
#include "pages/accesscontrol/ImportTask.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QString chooseSave(QWidget *parent, const QString &title, const QString &proposed,
                   const QString &filter)
{
    return FileDialogFolder::saveFile(parent, FileDialogFolder::Workbook, title, proposed, filter);
}

QString chooseOpen(QWidget *parent, const QString &title, const QString &start,
                   const QString &filter)
{
    return FileDialogFolder::keep(FileDialogFolder::Workbook,
                                  QFileDialog::getOpenFileName(parent, title, start, filter));
}

} // namespace

FaceManage::FaceManage(QWidget *parent)
    : BaseWidget(parent)
    , m_saveChooser(chooseSave)
    , m_openChooser(chooseOpen)
{
    buildForm();
    initForm();
}

FaceManage::~FaceManage() = default;

QString FaceManage::proposedFolder()
{
    return FileDialogFolder::start(FileDialogFolder::Workbook);
}

QList<KtTableColumn> FaceManage::columns()
{
    return {KtTableColumn(acsTr("TK_Id"), 0.1, 1),
            KtTableColumn(acsTr("TK_Name"), 0.25, 4),
            KtTableColumn(acsTr("TK_CardNumber"), 0.25, 4),
            KtTableColumn(acsTr("TK_WorkNumber"), 0.25, 4),
            KtTableColumn(acsTr("TK_ValidTime"), 0.25, 6),
            KtTableColumn(acsTr("TK_Operation"), 0.1, 4)};
}

void FaceManage::buildForm()
{
    setObjectName(QStringLiteral("FaceManage"));
    resize(796, 485);
    auto *row = new QHBoxLayout(this);
    m_pTree = new KtTreeView(this);
    m_pTree->setObjectName(QStringLiteral("treeViewDev"));
    row->addWidget(m_pTree, 1);
    auto *right = new QVBoxLayout;
    auto *nameRow = new QHBoxLayout;
    m_pLabelDevName = new QLabel(this);
    m_pLabelDevName->setObjectName(QStringLiteral("labelDevName"));
    m_pLabelDevName->setTextFormat(Qt::PlainText);
    nameRow->addWidget(m_pLabelDevName);
    nameRow->addStretch();
    right->addLayout(nameRow);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setMaximumHeight(2);
    right->addWidget(line);
    auto *buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const char *name, const char *icon) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QLatin1String(icon)));
        // The list pages' tool row: the light buttons, on which the accent-coloured add and
        // delete icons show (on the default accent button they vanish).
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
        buttons->addWidget(b);
        return b;
    };
    m_pButtonAdd = makeButton("pushButtonAdd", ":/images/default/devmanage/add_16.png");
    m_pButtonDelete = makeButton("pushButtonDelete", ":/images/default/devmanage/delete_16.png");
    m_pButtonImport = makeButton("pushButtonImport", ":/images/default/ai/import_16.png");
    m_pButtonExport = makeButton("pushButtonExport", ":/images/default/ai/export_16.png");
    buttons->addStretch();
    right->addLayout(buttons);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetTableView"));
    right->addWidget(m_pTable, 1);
    m_pPager = new KtPageToolView(this);
    m_pListWait = new PagedListWait(m_pTable, m_pPager);
    m_pPager->setObjectName(QStringLiteral("widgetPage"));
    right->addWidget(m_pPager);
    row->addLayout(right, 5);
    BaseHelper::setWidgetStyle(line, 12);
    QMetaObject::connectSlotsByName(this);
}

void FaceManage::initForm()
{
    m_vecPersons.clear();
    setButtonsEnabled(false);
    m_pTable->setTableHeader(columns(), true, KtOperatorView | KtOperatorDelete, true);
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &FaceManage::slotOperatorButtonClicked);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &FaceManage::slotGoToPage);
    m_pConfirm = new KtMessageDialog(this);
    m_pDeleteWait = new SubmitWait(this, {m_pButtonDelete, m_pButtonAdd, m_pButtonImport, m_pTree});
    m_pConfirm->hide();
    retranslateTexts();
}

void FaceManage::retranslateTexts()
{
    setTitle(acsTr("TK_Personnel"));
    m_pButtonAdd->setText(acsTr("TK_Add"));
    m_pButtonDelete->setText(acsTr("TK_Delete"));
    m_pButtonImport->setText(acsTr("TK_Import"));
    m_pButtonExport->setText(acsTr("TK_ExportTemplet"));
    m_pTable->updateHeaderLabels(columns());
    m_pPager->updateTexts();
}

void FaceManage::doAfterWidgetShow()
{
    AcsTerminalTree::rebuild(m_pTree);
    disconnect(m_pTree, &KtTreeView::treeItemClicked, this, &FaceManage::treeItemClickedSlot);
    connect(m_pTree, &KtTreeView::treeItemClicked, this, &FaceManage::treeItemClickedSlot);
}

void FaceManage::doAfterWidgetHide()
{
    setFirstShow(true);
}

void FaceManage::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {m_pButtonAdd, m_pButtonDelete, m_pButtonExport, m_pButtonImport})
        b->setEnabled(enabled);
}

void FaceManage::toast(const QString &text, int type)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

void FaceManage::treeItemClickedSlot(Node node)
{
    m_pLabelDevName->setText(node.name);
    if (!node.record) {
        // An organization: no terminal is addressed, so nothing may act on one.
        m_nDeviceId = -1;
        setButtonsEnabled(false);
        return;
    }
    m_nDeviceId = AcsTerminalTree::deviceIdOf(node);
    setButtonsEnabled(m_nDeviceId != -1);
    if (m_nDeviceId == -1)
        return;
    slotGoToPage(1, AcsPersonRecord::kPageSizeOnSelect);
}

void FaceManage::slotGoToPage(int page, int pageSize)
{
    if (m_nDeviceId == -1)
        return;
    ParlexGetArchiveRequestMessage request;
    request.setDeviceInfo(AcsPersonRecord::deviceInfo(m_nDeviceId));
    request.source_field = 3;
    request.page_number = qMax(page, 1);
    request.page_size = qMax(pageSize, 10);
    ParlexGetArchiveResponseMessage response;
    ZRPClientAIManager *manager = ZRPClientAIManager::instance();
    // The rows and total shown before are veiled while this page is awaited; a page or
    // terminal asked for meanwhile takes over; a failure is said over the rows with Retry.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, page, pageSize] { slotGoToPage(page, pageSize); });
    QPointer<FaceManage> self(this);
    const bool ok = manager->getArchive(request, response);
    if (!self)
        return;
    const WaitingState::Outcome outcome = m_pListWait->end(ticket, ok, manager->getErrorString());
    if (outcome == WaitingState::Dropped)
        return;
    if (!ok) {
        toast(manager->getErrorString(), KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    m_vecPersons = response.terminal_persons;
    QList<KtTableDataList> rows;
    // Numbered on the whole list from 1, as the other tables are.
    for (size_t i = 0; i < m_vecPersons.size(); ++i)
        rows << AcsPersonRecord::personRow(
                m_vecPersons[i],
                AcsPersonRecord::rowNumber(request.page_number, request.page_size, int(i)));
    m_pTable->setTableData(rows);
    disconnect(m_pPager, nullptr, this, nullptr);
    m_pPager->setPageInfo(response.page_count, response.page_number, response.page_size,
                          response.total_count);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &FaceManage::slotGoToPage);
}

void FaceManage::slotOperatorButtonClicked(KtOperatorType type, QString dataId)
{
    const QString card = AcsPersonRecord::cardOfDataId(dataId);
    if (type == KtOperatorView)
        viewPerson(card);
    else if (type == KtOperatorDelete)
        slotConfirmToDeletePerson(dataId.contains(QLatin1Char('#')) ? QStringList {card}
                                                                    : QStringList());
}

void FaceManage::ensureEditor()
{
    if (m_pEditor)
        return;
    m_pEditor = new AcsAddPerson(this);
    connect(m_pEditor, &AcsAddPerson::signalAddPerson, this, &FaceManage::slotAddPerson);
}

void FaceManage::showPerson(const ST_MSGNvrPersonIndex &person, const QString &picturePath)
{
    ensureEditor();
    m_pEditor->setPersonInfo(person, picturePath);
    m_pEditor->showMode(AcsAddPerson::ModeView);
}

void FaceManage::viewPerson(const QString &card)
{
    if (m_nDeviceId == -1)
        return;
    // Card numbers are text: "007" is asked for and matched as "007".
    const int index = AcsPersonRecord::indexOfCard(m_vecPersons, card);
    const ST_MSGNvrPersonIndex person =
            index >= 0 ? m_vecPersons[size_t(index)] : ST_MSGNvrPersonIndex();
    ParlexGetAcsFaceCardImageUrlRequestMessage request;
    request.setDeviceInfo(AcsPersonRecord::deviceInfo(m_nDeviceId));
    ST_MSGFaceCardInfo info;
    info.card_number = card.toStdString();
    info.integer = 1;
    request.setCardInfoList({info});
    ParlexGetAcsFaceCardImageUrlResponseMessage response;
    if (!ZRPClientAIManager::instance()->getAcsFaceCardImageUrl(request, response) ||
        response.getList().empty()) {
        showPerson(person, QString());
        return;
    }
    const QString remote = QString::fromStdString(response.getList().front().first);
    if (remote.isEmpty()) {
        qDebug() << "AIPersonManage::downloadPic isEmpty";
        toast(acsTr("TK_DownloadFailed"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    const QString local = PictureCachePath::forPlatform(remote);
    if (local.isEmpty()) {
        // A remote name the picture cache refuses: shown without a picture.
        showPerson(person, QString());
        return;
    }
    QImage image;
    if (BaseHelper::tryLoadImage(image, local)) {
        showPerson(person, local);
        return;
    }
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, remote}}, 0, this, nullptr, 0);
    // The person and its path travel with the task: a second View cannot mix them up.
    m_hashViews.insert(task.taskId, qMakePair(person, local));
    if (FileTransThread::instance()->addTransTask(task) < 0)
        m_hashViews.remove(task.taskId);
}

bool FaceManage::event(QEvent *event)
{
    if (event->type() != QEvent::Type(kFileTransStateEventType))
        return BaseWidget::event(event);
    auto *state = static_cast<FileTransStateEvent *>(event);
    if (state->m_nProgress == -1) {
        qDebug() << (state->m_nTransType == 1 ? " AIPersonManage::upload  fail"
                                              : " AIPersonManage::download  fail")
                 << state->m_nTaskId;
        m_hashViews.remove(state->m_nTaskId);
        return true;
    }
    if (state->m_nTransType == 0 && state->m_bSuccess && state->m_nProgress >= 100 &&
        m_hashViews.contains(state->m_nTaskId)) {
        const auto view = m_hashViews.take(state->m_nTaskId);
        showPerson(view.first, view.second);
    }
    return true;
}

void FaceManage::on_pushButtonDelete_clicked()
{
    m_carIdList.clear();
    for (const QString &id : m_pTable->getCheckedDataIds())
        if (id.contains(QLatin1Char('#')))
            m_carIdList << AcsPersonRecord::cardOfDataId(id);
    if (m_carIdList.isEmpty()) {
        toast(acsTr("TK_SeletePersonfaceToDelete"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    slotConfirmToDeletePerson(m_carIdList);
}

void FaceManage::slotConfirmToDeletePerson(QStringList cards)
{
    m_carIdList = cards;
    disconnect(m_pConfirm, nullptr, nullptr, nullptr);
    connect(m_pConfirm, &KtMessageDialog::signalConfirmed, this,
            &FaceManage::slotConfirmToDeletePersons);
    m_pConfirm->showMessage(getTitle(), acsTr("TK_PersonDeleteConfim"), KtMessageDialog::Question);
}

void FaceManage::slotConfirmToDeletePersons()
{
    if (m_carIdList.isEmpty()) {
        qDebug() << "slotConfirmToDeletePersons m_carIdList is empty";
        toast(acsTr("TK_SeletePersonfaceToDelete"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    slotDeletePersonAndFace(m_carIdList);
}

void FaceManage::slotDeletePersonAndFace(QStringList cards)
{
    if (m_nDeviceId == -1)
        return;
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    ParlexDelArchiveRequestMessage request;
    request.setDeviceInfo(AcsPersonRecord::deviceInfo(m_nDeviceId));
    request.source_field = 3;
    std::vector<ST_MSGDelNvrPersonIndex> list;
    for (const QString &card : cards) {
        ST_MSGDelNvrPersonIndex entry;
        entry.third_text = card.toStdString();
        list.push_back(entry);
    }
    request.setDelInfoNvrIndexList(list);
    ZRPClientAIManager *manager = ZRPClientAIManager::instance();
    const bool ok = manager->deleteArchive(request);
    if (!ok) {
        toast(acsTr("TK_personDeleteFailed:") + manager->getErrorString(),
              KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    slotGoToPage(m_pPager->getCurrentPageIndex(), m_pPager->getPageSize());
    toast(acsTr("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

void FaceManage::on_pushButtonAdd_clicked()
{
    if (m_nDeviceId == -1)
        return;
    ensureEditor();
    m_pEditor->setDeviceId(m_nDeviceId);
    m_pEditor->showMode(AcsAddPerson::ModeAdd);
}

void FaceManage::slotAddPerson()
{
    slotGoToPage(1, m_pPager->getPageSize());
    toast(acsTr("TK_AddSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

void FaceManage::on_pushButtonExport_clicked()
{
    const QString path =
            m_saveChooser(this, acsTr("TK_SaveImportResult"),
                          QStringLiteral("%1/templetAccessControl.xlsx").arg(proposedFolder()),
                          QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    const ExcelSaveResult saved =
            ExcelHelper::instance()->setExcel(path, {AcsPersonRecord::templateHeader()});
    toast(saved.report(acsTr("TK_Exportcompleted"), acsTr("TK_ExportFailed")),
          saved ? KtMessageBoxFlowDownWidget::MessageSuccess
                : KtMessageBoxFlowDownWidget::MessageError);
}

void FaceManage::on_pushButtonImport_clicked()
{
    if (m_nDeviceId == -1)
        return;
    QString path = m_openChooser(this, acsTr("TK_OpenFile"),
                                 FileDialogFolder::start(FileDialogFolder::Workbook),
                                 QStringLiteral("*.xls *.xlsx"));
    if (path.isEmpty())
        return;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (m_pImportTask) {
        // One import at a time.
        toast(acsTr("TK_ImportRunning"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_pImportTask = new ImportTask(this);
    m_pImportTask->setFilePath(path);
    m_pImportTask->setDeviceId(m_nDeviceId);
    connect(m_pImportTask, &ImportTask::transResult, this, &FaceManage::slotUpdatetransResult);
    connect(m_pImportTask, &ImportTask::updateWriteDevProgress, this,
            &FaceManage::slot_updateWriteDevProgress);
    connect(m_pImportTask, &ImportTask::importFailed, this, &FaceManage::slotImportFailed);
    m_pImportTask->start();
}

void FaceManage::slotUpdatetransResult(int total, int failed, int uploaded)
{
    if (!m_pImportTask)
        return;
    if (!m_pUploadDialog) {
        m_pUploadDialog = new DevProgressDialog(this, true);
        m_pUploadDialog->setTipText(acsTr("TK_UploadService"));
        m_pUploadDialog->showProgress(0, total);
    }
    m_pUploadDialog->setProgress(total, failed, uploaded);
    if (total == failed)
        slot_saveImportResult(m_pImportTask->resultRows());
}

void FaceManage::slot_updateWriteDevProgress(int total, int failed, int written)
{
    if (!m_pImportTask)
        return;
    if (m_pUploadDialog) {
        m_pUploadDialog->hide();
        m_pUploadDialog->deleteLater();
    }
    if (!m_pWriteDialog) {
        m_pWriteDialog = new DevProgressDialog(this, true);
        m_pWriteDialog->setTipText(acsTr("TK_WriteDev"));
        m_pWriteDialog->showProgress(0, total);
    }
    m_pWriteDialog->setProgress(total, failed, written);
    if (failed + written >= total) {
        m_pWriteDialog->hide();
        m_pWriteDialog->deleteLater();
        slot_saveImportResult(m_pImportTask->resultRows());
        slotGoToPage(1, m_pPager->getPageSize());
    }
}

void FaceManage::slotImportFailed(QString reason)
{
    toast(reason, KtMessageBoxFlowDownWidget::MessageError);
    endImport();
}

void FaceManage::slot_saveImportResult(QList<QVariantList> rows)
{
    if (m_pUploadDialog) {
        m_pUploadDialog->hide();
        m_pUploadDialog->deleteLater();
    }
    const QDateTime now = QDateTime::currentDateTime();
    qDebug() << "ExportPersons  currentDateTime" << now.toSecsSinceEpoch();
    const QString path = m_saveChooser(
            nullptr, acsTr("TK_SaveImportResult"),
            QStringLiteral("%1/entranceGuardImportResults_%2.xlsx")
                    .arg(proposedFolder(), now.toString(QStringLiteral("yyyyMMdd_hhmmss"))),
            QStringLiteral("*.xlsx"));
    ExcelSaveResult saved;
    if (!path.isEmpty()) {
        saved = ExcelHelper::instance()->setExcel(path, rows);
        if (saved)
            m_strLastResultPath = path;
    }
    // How the import ended follows what it did, with its counts and where its result went;
    // a workbook read only in part says so (a warning).
    const ImportResult result = m_pImportTask ? m_pImportTask->result() : ImportResult();
    const QString warning = m_pImportTask ? m_pImportTask->readWarning() : QString();
    toast(result.report(warning, saved),
          KtMessageBoxFlowDownWidget::MessageType(result.messageType(!warning.isEmpty(), saved)));
    endImport();
}

void FaceManage::endImport()
{
    // Released once the signal that brought us here has returned.
    if (m_pImportTask) {
        m_pImportTask->disconnect(this);
        m_pImportTask->deleteLater();
        m_pImportTask = nullptr;
    }
    ++m_nImportsEnded;
}

#include "moc_FaceManage.cpp"
