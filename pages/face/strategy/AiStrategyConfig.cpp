#include "pages/face/strategy/AiStrategyConfig.h"

#include "pages/face/library/FaceLibTr.h"
#include "pages/face/strategy/AddFaceCompareWidget.h"
#include "pages/face/strategy/FaceStrategyTable.h"

#include "app/core/StrategyTabHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "media/strategy/CompareStrategyListing.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/CompareStrategyRequests.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

int AiStrategyConfig::modeOfFunction(int functionId)
{
    switch (functionId) {
    case 32:
        return FaceMode;
    case 33:
        return PlateMode;
    case 42:
        return TemperatureMode;
    case 43:
        return MailMode;
    default:
        return -1;
    }
}

AddFaceCompareWidget *AiStrategyConfig::strategyDialog() const
{
    return m_pAddFaceCompareWidget.data();
}

AiStrategyConfig::AiStrategyConfig(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

void AiStrategyConfig::buildForm()
{
    resize(736, 377);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    outer->addWidget(m_pTabWidget);

    m_pTabPersonGroup = buildFaceTab();
    m_pTabWidget->addTab(m_pTabPersonGroup, QString());

    m_pTabLicensePlate = new QWidget();
    m_pTabLicensePlate->setObjectName(QStringLiteral("tabLicensePlateComp"));
    auto *plateLayout = new QHBoxLayout(m_pTabLicensePlate);
    plateLayout->setContentsMargins(0, 0, 0, 0);
    m_pPlateList = StrategyTabHooks::createPlateStrategyList();
    if (!m_pPlateList) {
        auto *placeholder = new QLabel();
        placeholder->setObjectName(QStringLiteral("labelPlatePlaceholder"));
        placeholder->setAlignment(Qt::AlignCenter);
        m_pPlateList = placeholder;
    }
    plateLayout->addWidget(m_pPlateList);
    m_pTabWidget->addTab(m_pTabLicensePlate, QString());

    m_pTabTemperature = buildTemperatureTab();
    m_pTabWidget->addTab(m_pTabTemperature, QString());

    m_pTabEmail = new QWidget();
    m_pTabEmail->setObjectName(QStringLiteral("tabEmailConfig"));
    auto *mailLayout = new QHBoxLayout(m_pTabEmail);
    mailLayout->setContentsMargins(0, 0, 0, 0);
    m_pMailList = StrategyTabHooks::createMailStrategyList();
    if (!m_pMailList) {
        auto *placeholder = new QLabel();
        placeholder->setObjectName(QStringLiteral("labelMailPlaceholder"));
        placeholder->setAlignment(Qt::AlignCenter);
        m_pMailList = placeholder;
    }
    mailLayout->addWidget(m_pMailList);
    m_pTabWidget->addTab(m_pTabEmail, QString());
    m_pTabWidget->setCurrentIndex(2);
}

QWidget *AiStrategyConfig::buildFaceTab()
{
    auto *tab = new QWidget();
    tab->setObjectName(QStringLiteral("tabPersonGroup"));
    const CompareStrategyListing::Controls list = CompareStrategyListing::buildList(tab);
    m_pButtonAdd = list.add;
    m_pButtonDelete = list.remove;
    m_pDeleteWait = new SubmitWait(this, {m_pButtonAdd, m_pButtonDelete});
    m_pTable = list.table;
    m_pOpenWait = new SubmitWait(this, {m_pButtonAdd, m_pButtonDelete, m_pTable});
    m_pPager = list.pager;
    m_pListWait = list.wait;
    return tab;
}

void AiStrategyConfig::initForm()
{
    m_pTimeUnitLabel->setStyleSheet(QStringLiteral("font: 16px"));
    m_pDeleteDialog = new KtMessageDialog(this);
    m_pRangeDialog = new KtMessageDialog(this);
    setTableHeader();
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &AiStrategyConfig::slotOperatorButtonClicked);
    connect(m_pTable, &KtTableView::signalItemSelectStateChanged, this,
            &AiStrategyConfig::slot_ItemSelectStateChanged);
    connect(m_pButtonAdd, &QPushButton::clicked, this, &AiStrategyConfig::slot_AddFaceComp);
    connect(m_pButtonDelete, &QPushButton::clicked, this, &AiStrategyConfig::slot_DeleteFaceComp);
    connect(m_pButtonSave, &QPushButton::clicked, this,
            &AiStrategyConfig::on_pushButtonSave_clicked);
    m_pTemperatureWait = new SubmitWait(this, {m_pButtonSave});
    BaseHelper::setWidgetStyle(m_pButtonAdd, 3);
    BaseHelper::setWidgetStyle(m_pButtonDelete, 3);
    BaseHelper::setWidgetStyle(m_pButtonSave, 0);
    retranslateTexts();
}

void AiStrategyConfig::setTableHeader()
{
    const QList<KtTableColumn> columns {
            {faceTr("TK_Id"), 0.1, 1},           {faceTr("TK_VideoCamera"), 0.15, 4},
            {faceTr("TK_Ip"), 0.15, 3},          {faceTr("TK_Type"), 0.1, 4},
            {faceTr("TK_FaceLib"), 0.2, 4},      {faceTr("TK_Similarity"), 0.1, 1},
            {faceTr("TK_EnableStatus"), 0.1, 4}, {faceTr("TK_Operation"), 0.1, 4}};
    m_pTable->setTableHeader(columns, true, KtOperatorEdit | KtOperatorDelete, true);
}

void AiStrategyConfig::retranslateTexts()
{
    m_pTabWidget->setTabText(m_pTabWidget->indexOf(m_pTabPersonGroup), faceTr("TK_PersonGroup"));
    m_pTabWidget->setTabText(m_pTabWidget->indexOf(m_pTabLicensePlate),
                             faceTr("TK_LicensePlateComp"));
    m_pTabWidget->setTabText(m_pTabWidget->indexOf(m_pTabTemperature), faceTr("TK_Temperature"));
    m_pTabWidget->setTabText(m_pTabWidget->indexOf(m_pTabEmail), faceTr("TK_AlarmMail"));
    if (auto *label = qobject_cast<QLabel *>(m_pPlateList))
        label->setText(faceTr("TK_PlateStrategiesUnavailable"));
    if (auto *label = qobject_cast<QLabel *>(m_pMailList))
        label->setText(faceTr("TK_MailStrategiesUnavailable"));
    m_pButtonAdd->setText(faceTr("TK_Add"));
    m_pButtonDelete->setText(faceTr("TK_Delete"));
    retranslateTemperature();
    setTableHeader();
    if (m_bTextsReady && showsTab(FaceMode))
        refreshStrategyTable(1, 50);
    m_bTextsReady = true;
    m_pPager->updateTexts();
}

void AiStrategyConfig::showOnlyTab(int mode)
{
    QWidget *tabs[] = {m_pTabPersonGroup, m_pTabLicensePlate, m_pTabTemperature, m_pTabEmail};
    m_nMode = (mode >= 0 && mode <= 3) ? mode : -2;
    for (int i = 0; i < 4; ++i) {
        if (i == mode)
            continue;
        const int index = m_pTabWidget->indexOf(tabs[i]);
        if (index >= 0)
            m_pTabWidget->removeTab(index);
    }
}

void AiStrategyConfig::doAfterWidgetShow()
{
    if (showsTab(TemperatureMode))
        loadTemperatureParams();
    if (showsTab(FaceMode))
        refreshStrategyTable(1, 50);
}

void AiStrategyConfig::doAfterWidgetHide()
{
    m_bFirstShow = true;
    if (auto *plates = qobject_cast<BaseWidget *>(m_pPlateList))
        plates->setFirstShow(true);
}

void AiStrategyConfig::toast(const QString &text, int kind)
{
    m_strLastToast = text;
    m_nLastToastKind = kind;
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(kind));
}

QString AiStrategyConfig::getDeviceIp(const QString &channelUid) const
{
    return CompareStrategyRequests::deviceIpOfChannel(channelUid);
}

QString AiStrategyConfig::getDeviceTypeName(const QString &channelUid) const
{
    return CompareStrategyRequests::deviceTypeNameOfChannel(channelUid);
}

QString AiStrategyConfig::joinFaceLibNames(const QVector<Node> &nodes, const std::vector<int> &ids)
{
    return CompareStrategyRequests::joinNodeNames(ids, nodes);
}

QString AiStrategyConfig::getEnableText(int flag)
{
    return flag != 0 ? faceTr("TK_StrategyEnabled") : faceTr("TK_StrategyDisabled");
}

void AiStrategyConfig::updatePager(int pageCount, int pageIndex, int pageSize, int total)
{
    disconnect(m_pPager, nullptr, this, nullptr);
    m_pPager->setPageInfo(pageCount, pageIndex, pageSize, total);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &AiStrategyConfig::slotGoToPage);
}

void AiStrategyConfig::slotGoToPage(int pageNum, int pageSize)
{
    refreshStrategyTable(pageNum, pageSize);
}

void AiStrategyConfig::refreshStrategyTable(int pageIndex, int pageSize, bool quiet)
{
    pageIndex = qMax(1, pageIndex);
    pageSize = qMax(10, pageSize);
    ParlexGetFaceCompareParamRequestMessage request;
    request.setCmd("get_face_compare_param");
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.setServerUID(std::string());
    request.setUpdateTime(std::string());
    request.strategy_type = 1;
    request.archive_group_id = 0;
    ParlexGetFaceCompareParamResponseMessage response;
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    // The rows and total shown before are veiled while the strategies are awaited; a load
    // asked for meanwhile takes over; a failure is said over the rows (which stay), with Retry.
    const WaitingState::Outcome outcome =
            m_pListWait->run([&] { return manager->getFaceCompareParam(request, response); },
                             [manager] { return manager->getErrorString(); },
                             [this, pageIndex, pageSize, quiet] {
                                 refreshStrategyTable(pageIndex, pageSize, quiet);
                             });
    if (outcome == WaitingState::Dropped)
        return;
    if (outcome == WaitingState::Failed) {
        toast(manager->getErrorString(), KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    if (!quiet)
        toast(faceTr("TK_SearchFinished"), KtMessageBoxFlowDownWidget::MessageSuccess);
    m_pTable->clearTable();
    m_mapCameraStrategies.clear();
    m_vecStrategies = response.strategy_list;
    if (m_vecStrategies.empty()) {
        updatePager(1, pageIndex, pageSize, 0);
        return;
    }
    const QVector<Node> libraries = ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
    const FaceStrategyTable::Result table =
            FaceStrategyTable::build(m_vecStrategies, pageIndex, pageSize);
    m_mapCameraStrategies = table.cameraStrategies;
    ZrpClient *client = ZrpClient::instance();
    QList<KtTableDataList> rows;
    for (const FaceStrategyTable::Row &row : table.rows) {
        const ParlexArchiveCompareParam &p = m_vecStrategies[size_t(row.strategy)];
        const QStringList texts {QString::number(row.number),
                                 client->getChannelShowName(row.channelUid.toStdString()),
                                 getDeviceIp(row.channelUid),
                                 getDeviceTypeName(row.channelUid),
                                 joinFaceLibNames(libraries, row.libraryIds),
                                 QString::number(double(p.get_strategy().get_similarity()), 'g', 6),
                                 getEnableText(p.get_strategy().get_enable_strategy())};
        rows << CompareStrategyListing::rowCells(texts, row.channelUid);
    }
    m_pTable->setTableData(rows);
    const int pageCount = table.total == 0 ? 0 : (table.total + pageSize - 1) / pageSize;
    updatePager(pageCount, pageIndex, pageSize, table.total);
}

void AiStrategyConfig::openDialog(int mode)
{
    slot_CloseAddFaceCompareWidget();
    auto *dialog = new AddFaceCompareWidget(this, mode);
    m_pAddFaceCompareWidget = dialog;
    connect(dialog, &AddFaceCompareWidget::signal_CloseWin, this,
            &AiStrategyConfig::slot_CloseAddFaceCompareWidget);
    connect(dialog, &AddFaceCompareWidget::signal_NewAddFaceCompSuccess, this,
            &AiStrategyConfig::slot_NewAddFaceCompSuccess);
}

void AiStrategyConfig::slot_AddFaceComp(bool)
{
    const SubmitWait::Scope waiting(m_pOpenWait);
    if (!waiting.started())
        return;
    m_bEdit = false;
    openDialog(AddFaceCompareWidget::AddMode);
    m_pAddFaceCompareWidget->setTitleText(faceTr("TK_NewFaceStrategy"));
    m_pAddFaceCompareWidget->setChannelUidList(m_mapCameraStrategies.keys());
    m_pAddFaceCompareWidget->setExistStrategies(m_vecStrategies);
    m_pAddFaceCompareWidget->showInCenter();
}

void AiStrategyConfig::slotOperatorButtonClicked(KtOperatorType type, QString channelUid)
{
    const QList<int> ids = m_mapCameraStrategies[channelUid];
    std::vector<ParlexArchiveCompareParam> selected;
    for (const ParlexArchiveCompareParam &p : m_vecStrategies)
        if (ids.contains(p.get_strategy().get_id()))
            selected.push_back(p);
    if (type == KtOperatorEdit) {
        const SubmitWait::Scope waiting(m_pOpenWait);
        if (!waiting.started())
            return;
        openDialog(AddFaceCompareWidget::EditMode);
        m_pAddFaceCompareWidget->setTitleText(faceTr("TK_EditFaceStrategy"));
        m_pAddFaceCompareWidget->setEditStrategies(selected);
        m_pAddFaceCompareWidget->setChannelUidList(m_mapCameraStrategies.keys());
        m_pAddFaceCompareWidget->setChannelUid(channelUid);
        m_bEdit = true;
        m_pAddFaceCompareWidget->showInCenter();
    } else if (type == KtOperatorDelete) {
        confirmDeleteChannel(ids, channelUid.toStdString());
    }
}

void AiStrategyConfig::slot_ItemSelectStateChanged() { }

void AiStrategyConfig::slot_CloseAddFaceCompareWidget()
{
    AddFaceCompareWidget *dialog = m_pAddFaceCompareWidget;
    m_pAddFaceCompareWidget = nullptr;
    CompareStrategyListing::closeEditor(dialog, this);
}

void AiStrategyConfig::slot_NewAddFaceCompSuccess()
{
    // One message, the save's: the reload after it says nothing of its own.
    const QString text = faceTr(m_bEdit ? "TK_ModifySuccess" : "TK_AddSuccess");
    m_bEdit = false;
    refreshStrategyTable(1, 50, true);
    toast(text, KtMessageBoxFlowDownWidget::MessageSuccess);
}

void AiStrategyConfig::slot_DeleteFaceComp(bool)
{
    if (m_pTable->getCheckedDataIds().isEmpty()) {
        toast(faceTr("TK_SeleteDeviceToDelete"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    disconnect(m_pDeleteDialog, nullptr, this, nullptr);
    connect(m_pDeleteDialog, &KtMessageDialog::signalConfirmed, this,
            &AiStrategyConfig::slot_ConfirmToDeleteDevs);
    m_pDeleteDialog->showMessage(faceTr("TK_PersonGroup"), faceTr("TK_StrategyDeleteConfirm"),
                                 KtMessageDialog::Question);
}

void AiStrategyConfig::slot_ConfirmToDeleteDevs()
{
    // One deletion at a time; the list shows that it waits.
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    const CompareStrategyListing::Deletion deletion =
            CompareStrategyListing::deleteCheckedCameras(m_pTable, m_mapCameraStrategies);
    if (deletion.cameras == 0) {
        toast(faceTr("TK_SeleteDeviceToDelete"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    if (deletion.failures == deletion.cameras) {
        toast(AppLanguageTr::withReason(faceTr("TK_DeleteFailed"), deletion.error),
              KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    refreshStrategyTable(1, 50, true);
    if (deletion.failures > 0)
        toast(faceTr("TK_DeletePartFailed").arg(deletion.failures).arg(deletion.cameras) +
                      QLatin1Char(' ') + deletion.error,
              KtMessageBoxFlowDownWidget::MessageWarning);
    else
        toast(faceTr("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

void AiStrategyConfig::confirmDeleteChannel(const QList<int> &ids, const std::string &channelUid)
{
    m_listPendingIds = ids;
    m_strPendingCamera = channelUid;
    disconnect(m_pDeleteDialog, nullptr, this, nullptr);
    connect(m_pDeleteDialog, &KtMessageDialog::signalConfirmed, this,
            &AiStrategyConfig::slot_ConfirmToDeleteDev);
    m_pDeleteDialog->showMessage(faceTr("TK_PersonGroup"), faceTr("TK_CameraStrategyDeleteConfirm"),
                                 KtMessageDialog::Question);
}

void AiStrategyConfig::slot_ConfirmToDeleteDev()
{
    // Nothing pending (already deleted): no second request.
    if (m_listPendingIds.isEmpty())
        return;
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    if (CompareStrategyRequests::deleteFromCamera(m_listPendingIds,
                                                  QString::fromStdString(m_strPendingCamera))) {
        m_listPendingIds.clear();
        refreshStrategyTable(1, 50, true);
        toast(faceTr("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
        return;
    }
    toast(AppLanguageTr::withReason(faceTr("TK_DeleteFailed"),
                                    ZRPClientDeviceParamManager::instance()->getErrorString()),
          KtMessageBoxFlowDownWidget::MessageError);
}
