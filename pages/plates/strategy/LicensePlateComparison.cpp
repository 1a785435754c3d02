/*
 * Lists the plate comparison strategies by camera and runs their adding, editing and deleting.
 * loadStrategies() fetches the full list, cuts out one page and refills the table, the pager and
 * the map from channel uid to strategy ids. Edits and deletions look up their ids in that map, so
 * it must always match the rows shown. After a successful change the first page is loaded again
 * quietly, and the result message follows. Wait scopes keep a second click from starting the same
 * work twice.
 */
#include "pages/plates/strategy/LicensePlateComparison.h"

#include "media/strategy/CompareStrategyListing.h"
#include "pages/plates/PlatesTr.h"
#include "pages/plates/strategy/AddLicensePlateComp.h"
#include "pages/plates/strategy/PlateStrategyRows.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/face/CompareStrategyRequests.h"

#include "app/style/BaseHelper.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace license_plate_comparison {

// The device that owns the channel, or null when either is not in the client's cache.
const ParlexDevice *plateDeviceOfChannel(const QString &channelUid)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(channelUid.toStdString());
    return channel ? client->getDevicesById(channel->get_device_id()) : nullptr;
}

} // namespace license_plate_comparison

LicensePlateComparison::LicensePlateComparison(QWidget *parent)
    : BaseWidget(parent)
{
    // The order matters: initForm() connects and styles the controls that buildForm() creates.
    buildForm();
    initForm();
}

LicensePlateComparison::~LicensePlateComparison()
{
    if (AddLicensePlateComp *dialog = m_pAddDialog.data()) {
        // Disconnected first so that no signal sent while the dialog is being deleted reaches a
        // slot of this half-destroyed object.
        disconnect(dialog, nullptr, this, nullptr);
        delete dialog;
    }
}

AddLicensePlateComp *LicensePlateComparison::editor() const
{
    return m_pAddDialog.data();
}

void LicensePlateComparison::buildForm()
{
    setObjectName(QStringLiteral("LicensePlateComparison"));
    resize(400, 300);
    const CompareStrategyListing::Controls list = CompareStrategyListing::buildList(this);
    m_pButtonAdd = list.add;
    m_pButtonDelete = list.remove;
    m_pDeleteWait = new SubmitWait(this, {m_pButtonAdd, m_pButtonDelete});
    m_pTable = list.table;
    // Covers the table as well as the buttons, because an edit is started from a row.
    m_pOpenWait = new SubmitWait(this, {m_pButtonAdd, m_pButtonDelete, m_pTable});
    m_pPager = list.pager;
    m_pListWait = list.wait;
}

void LicensePlateComparison::initForm()
{
    // One dialog serves both kinds of deletion; whoever shows it first connects the slot that its
    // confirmation should run.
    m_pDeleteDialog = new KtMessageDialog(this);
    setTableHeader();
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &LicensePlateComparison::slotOperatorButtonClicked);
    connect(m_pButtonAdd, &QPushButton::clicked, this, &LicensePlateComparison::slot_AddFaceComp);
    connect(m_pButtonDelete, &QPushButton::clicked, this,
            &LicensePlateComparison::slot_DeleteFaceComp);
    BaseHelper::setWidgetStyle(m_pButtonAdd, 3);
    BaseHelper::setWidgetStyle(m_pButtonDelete, 3);
    retranslateTexts();
}

void LicensePlateComparison::setTableHeader()
{
    // The column order must match the texts put together in loadStrategies(), which also addresses
    // the library column by its index, 4.
    const QList<KtTableColumn> columns {{plateTr("TK_Id"), 0.1, 1},
                                        {plateTr("TK_VideoCamera"), 0.15, 4},
                                        {plateTr("TK_Ip"), 0.15, 3},
                                        {plateTr("TK_Type"), 0.1, 4},
                                        {plateTr("TK_LicensePlateLib"), 0.2, 4},
                                        {plateTr("TK_EnableStatus"), 0.1, 4},
                                        {plateTr("TK_Operation"), 0.1, 4}};
    m_pTable->setTableHeader(columns, true, KtOperatorEdit | KtOperatorDelete, true);
}

void LicensePlateComparison::retranslateTexts()
{
    m_pButtonDelete->setText(plateTr("TK_Delete"));
    m_pButtonAdd->setText(plateTr("TK_Add"));
    setTableHeader();
    // The flag is set after this test, so the call made during construction only sets texts. Later
    // calls reload, because the enable texts in the rows are translated when the rows are built.
    if (m_bLoaded)
        loadStrategies(1, 50);
    m_bLoaded = true;
    m_pPager->updateTexts();
}

void LicensePlateComparison::doAfterWidgetShow()
{
    loadStrategies(1, 50);
}

void LicensePlateComparison::slotGoToPage(int pageIndex, int pageSize)
{
    loadStrategies(pageIndex, pageSize);
}

void LicensePlateComparison::toast(const QString &text, int kind)
{
    m_strLastToast = text;
    m_nLastToastKind = kind;
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(kind));
}

QString LicensePlateComparison::channelDisplayName(const QString &channelUid)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(channelUid.toStdString());
    const ParlexDevice *device = license_plate_comparison::plateDeviceOfChannel(channelUid);
    if (!channel || !device)
        return QString();
    // A device of an IPC type is listed under the device's name, a channel of any other device
    // under its own.
    return ZrpClient::isIPCDeviceType(device->get_device_type_id())
            ? QString::fromStdString(device->get_device_name())
            : QString::fromStdString(channel->get_channel_name());
}

QString LicensePlateComparison::getDeviceIp(const QString &channelUid)
{
    return CompareStrategyRequests::deviceIpOfChannel(channelUid);
}

QString LicensePlateComparison::getDeviceTypeName(const QString &channelUid)
{
    return CompareStrategyRequests::deviceTypeNameOfChannel(channelUid);
}

QString LicensePlateComparison::getEnableText(int flag)
{
    return flag != 0 ? plateTr("TK_StrategyEnabled") : plateTr("TK_StrategyDisabled");
}

void LicensePlateComparison::loadStrategies(int pageIndex, int pageSize, bool quiet)
{
    // Corrected before the retry callback copies the values, so Retry asks for the corrected page.
    PlateStrategyRows::normalisePage(pageIndex, pageSize);
    std::vector<ParlexArchiveCompareParam> strategies;
    // The rows and total shown before are veiled while the strategies are awaited; a load
    // asked for meanwhile takes over; a failure is said over the rows (which stay), with Retry.
    const auto error = [] { return ZRPClientDeviceParamManager::instance()->getErrorString(); };
    // The fetch fills a local list, so the strategies, map and rows in use stay untouched unless
    // it succeeds. The retry callback copies its arguments because it can run after this call has
    // returned.
    const WaitingState::Outcome outcome = m_pListWait->run(
            [&] { return CompareStrategyRequests::getStrategies(3, strategies); }, error,
            [this, pageIndex, pageSize, quiet] { loadStrategies(pageIndex, pageSize, quiet); });
    if (outcome == WaitingState::Dropped)
        return;
    if (outcome == WaitingState::Failed) {
        toast(error(), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // quiet silences only this message; a failed load is still reported above.
    if (!quiet)
        toast(plateTr("TK_SearchFinished"), KtMessageBoxFlowDownWidget::MessageSuccess);
    m_pTable->clearTable();
    m_mapCameraStrategyIds.clear();
    // Must come before the rows are built, since each row refers to its strategy by index into
    // this member.
    m_vecStrategies = std::move(strategies);
    // Disconnected while the page info is set, so a signal sent by the pager then cannot start
    // another load. Both ways out below have to connect it again, or paging would stop working.
    disconnect(m_pPager, &KtPageToolView::signalGoToPage, this,
               &LicensePlateComparison::slotGoToPage);
    if (m_vecStrategies.empty()) {
        // No strategies still count as one page, with a total of 0.
        m_pPager->setPageInfo(1, pageIndex, pageSize, 0);
        connect(m_pPager, &KtPageToolView::signalGoToPage, this,
                &LicensePlateComparison::slotGoToPage);
        return;
    }
    const QVector<Node> libraries = ZRPClientAIManager::instance()->getLicensePlateGroupTreeNodes();
    // The fetch is not limited to a page, so the page is cut here and the total covers the whole
    // list.
    const PlateStrategyRows::Result table =
            PlateStrategyRows::build(m_vecStrategies, pageIndex, pageSize);
    m_mapCameraStrategyIds = table.cameraStrategies;
    QList<KtTableDataList> rows;
    for (const PlateStrategyRows::Row &row : table.rows) {
        // The enable text comes from this one strategy, even when the camera has several.
        const ParlexArchiveCompareParam &p = m_vecStrategies[size_t(row.strategy)];
        const QStringList texts {QString::number(row.number),
                                 channelDisplayName(row.channelUid),
                                 getDeviceIp(row.channelUid),
                                 getDeviceTypeName(row.channelUid),
                                 PlateStrategyRows::joinLibraryNames(row.libraryIds, libraries),
                                 getEnableText(p.get_strategy().get_enable_strategy())};
        // The channel uid identifies the row: the operator slot gets it back as its id and looks
        // up the camera's strategies with it.
        rows << CompareStrategyListing::rowCells(texts, row.channelUid);
        // A cell too narrow for every library name shows the whole list as its tool tip.
        rows.last()[4].m_strToolTip = texts.at(4);
    }
    m_pTable->setTableData(rows);
    m_pPager->setPageInfo(PlateStrategyRows::pageCount(table.total, pageSize), pageIndex, pageSize,
                          table.total);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &LicensePlateComparison::slotGoToPage);
}

void LicensePlateComparison::openEditor(int mode, const QString &title)
{
    // Closes an editor that is still open, so there is one at a time and m_pAddDialog refers to
    // the new one.
    slot_CloseAddLicensePlateComp();
    auto *dialog = new AddLicensePlateComp(this, mode);
    m_pAddDialog = dialog;
    dialog->setTitle(title);
    connect(dialog, &AddLicensePlateComp::signal_CloseWin, this,
            &LicensePlateComparison::slot_CloseAddLicensePlateComp);
    connect(dialog, &AddLicensePlateComp::signal_NewAddFaceCompSuccess, this,
            &LicensePlateComparison::slot_NewAddFaceCompSuccess);
}

void LicensePlateComparison::slot_AddFaceComp(bool)
{
    // Holds until the function returns. A click that arrives while an editor is already being
    // opened finds the wait not started and is ignored.
    const SubmitWait::Scope waiting(m_pOpenWait);
    if (!waiting.started())
        return;
    m_bEditing = false;
    openEditor(AddLicensePlateComp::AddMode, plateTr("TK_NewLicensePlateCompStrategy"));
    // Given before the dialog is shown, because its list of offered cameras is built from these
    // strategies.
    m_pAddDialog->setExistStrategies(m_vecStrategies);
    m_pAddDialog->showInCenter();
}

void LicensePlateComparison::slotOperatorButtonClicked(KtOperatorType type, QString id)
{
    // An unknown id gives an empty list; a deletion confirmed with it then stops at the check in
    // slot_ConfirmToDeleteDev().
    const QList<int> ids = m_mapCameraStrategyIds.value(id);
    if (type == KtOperatorEdit) {
        const SubmitWait::Scope waiting(m_pOpenWait);
        if (!waiting.started())
            return;
        std::vector<ParlexArchiveCompareParam> selected;
        QList<int> added;
        for (const ParlexArchiveCompareParam &p : m_vecStrategies) {
            const int strategyId = p.get_strategy().get_id();
            // Each strategy is passed on once even if the list repeats it: ids 7, 7 and 9 for a
            // camera holding 7 and 9 select two entries.
            if (ids.contains(strategyId) && !added.contains(strategyId)) {
                selected.push_back(p);
                added << strategyId;
            }
        }
        openEditor(AddLicensePlateComp::EditMode, plateTr("TK_EditLicensePlateCompStrategy"));
        m_pAddDialog->setEditStrategies(selected);
        m_pAddDialog->setChannelUid(id);
        // Remembered for slot_NewAddFaceCompSuccess(), which picks its message by it.
        m_bEditing = true;
        m_pAddDialog->showInCenter();
    } else if (type == KtOperatorDelete) {
        confirmDeleteCamera(ids, id.toStdString());
    }
}

void LicensePlateComparison::slot_CloseAddLicensePlateComp()
{
    AddLicensePlateComp *dialog = m_pAddDialog.data();
    // Cleared before the dialog is closed, so code that runs during the closing no longer finds it
    // through editor(). The local pointer is null when no editor was open.
    m_pAddDialog = nullptr;
    CompareStrategyListing::closeEditor(dialog, this);
}

void LicensePlateComparison::slot_NewAddFaceCompSuccess()
{
    // One message, the save's: the reload after it says nothing of its own.
    const QString text = m_bEditing ? plateTr("TK_ModifySuccess") : plateTr("TK_AddSuccess");
    // Reset only after the text has been chosen from it.
    m_bEditing = false;
    loadStrategies(1, 50, true);
    // Shown after the reload, so the save's result is the last message even when the reload
    // reported a failure.
    toast(text, KtMessageBoxFlowDownWidget::MessageSuccess);
}

void LicensePlateComparison::confirmDeleteCamera(const QList<int> &ids,
                                                 const std::string &channelUid)
{
    // Kept in members because the confirmation arrives later, as a signal without arguments for
    // them.
    m_listDeleteIds = ids;
    m_strDeleteUid = channelUid;
    // Drops the slot connected by an earlier request. Otherwise one confirmation could run the
    // deletion twice, or also delete the checked cameras.
    disconnect(m_pDeleteDialog, nullptr, this, nullptr);
    connect(m_pDeleteDialog, &KtMessageDialog::signalConfirmed, this,
            &LicensePlateComparison::slot_ConfirmToDeleteDev);
    m_pDeleteDialog->showMessage(plateTr("TK_LicensePlateComp"),
                                 plateTr("TK_DeleteThisCameraPlateStrategiesConfirm"),
                                 KtMessageDialog::Question);
}

void LicensePlateComparison::slot_ConfirmToDeleteDev()
{
    // Also stops a repeated confirmation after a success, which empties the list.
    if (m_listDeleteIds.isEmpty())
        return;
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    if (CompareStrategyRequests::deleteFromCamera(m_listDeleteIds,
                                                  QString::fromStdString(m_strDeleteUid))) {
        m_listDeleteIds.clear();
        loadStrategies(1, 50, true);
        toast(plateTr("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
        return;
    }
    // The ids are kept after a failure, and the table is not reloaded. The reason is read straight
    // after the failed call, before another request can replace it.
    toast(AppLanguageTr::withReason(plateTr("TK_DeleteFailed"),
                                    ZRPClientDeviceParamManager::instance()->getErrorString()),
          KtMessageBoxFlowDownWidget::MessageWarning);
}

void LicensePlateComparison::slot_DeleteFaceComp(bool)
{
    // Checked before asking, so that no question is put about an empty selection.
    if (m_pTable->getCheckedDataIds().isEmpty()) {
        toast(plateTr("TK_SeleteDeviceToDelete"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // Swaps out the single-camera slot that the shared dialog may still be connected to.
    disconnect(m_pDeleteDialog, nullptr, this, nullptr);
    connect(m_pDeleteDialog, &KtMessageDialog::signalConfirmed, this,
            &LicensePlateComparison::slot_ConfirmToDeleteDevs);
    m_pDeleteDialog->showMessage(plateTr("TK_LicensePlateComp"),
                                 plateTr("TK_DeleteCameraPlateStrategiesConfirm"),
                                 KtMessageDialog::Question);
}

void LicensePlateComparison::slot_ConfirmToDeleteDevs()
{
    // One deletion at a time; the list shows that it waits.
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    // The checked rows are read again at this point, so the selection at the moment of confirming
    // counts, not the one at the click.
    const CompareStrategyListing::Deletion deletion =
            CompareStrategyListing::deleteCheckedCameras(m_pTable, m_mapCameraStrategyIds);
    // Has to come before the next test: with nothing checked, 0 failures equal 0 cameras and would
    // be reported as a failed deletion.
    if (deletion.cameras == 0) {
        toast(plateTr("TK_SeleteDeviceToDelete"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // Nothing was deleted, so the list is left as it is. With 3 cameras, 3 failures end here,
    // while 1 failure goes on to the reload and is reported as 1 of 3.
    if (deletion.failures == deletion.cameras) {
        toast(AppLanguageTr::withReason(plateTr("TK_DeleteFailed"), deletion.error),
              KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // Runs before the message so that the deletion's result is shown last; the counts are held
    // locally and outlast the reload.
    loadStrategies(1, 50, true);
    // Success only when every camera's strategies went; else how many did not.
    if (deletion.failures > 0)
        toast(plateTr("TK_DeletePartFailed").arg(deletion.failures).arg(deletion.cameras) +
                      QLatin1Char(' ') + deletion.error,
              KtMessageBoxFlowDownWidget::MessageWarning);
    else
        toast(plateTr("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}
