#include "pages/devices/DevManageWidget.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/devices/DevAddDialog.h"
#include "pages/devices/DevAddReportDialog.h"
#include "pages/devices/DevDiscoveryDialog.h"
#include "pages/devices/DevExportDialog.h"
#include "pages/devices/DevImportDialog.h"
#include "pages/devices/DevStatusDlg.h"
#include "pages/devices/DeviceFilterDlg.h"
#include "pages/devices/DevicesTr.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/devices/DeviceTypeNames.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "widgets/controls/FilterTipsLab.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/sheet/ExcelSaveResult.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <algorithm>
#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char *const kDotUnrecord = ":/images/default/devmanage/dot_unrecord.png";
const char *const kDotNormal = ":/images/default/devmanage/dot_normal.png";
const char *const kDotAlarm = ":/images/default/devmanage/dot_alarm.png";

} // namespace

DevManageWidget::DevManageWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    setTitle(devicesTr("TK_DevManager"));
    initForm();
}

DevManageWidget::~DevManageWidget() = default;

void DevManageWidget::buildForm()
{
    setObjectName(QStringLiteral("DevManageWidget"));
    resize(1189, 500);
    auto *vertical = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto makeButton = [this](const char *name, const char *icon) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setFocusPolicy(Qt::NoFocus);
        BaseHelper::setWidgetStyle(button, 3);
        return button;
    };
    m_pPushButtonSearch =
            makeButton("pushButtonSearch", ":/images/default/devmanage/sheet_filter.png");
    m_pPushButtonSearch->setIconSize(QSize(20, 20));
    m_pPushButtonDisCovery =
            makeButton("pushButtonDisCovery", ":/images/default/devmanage/autoSearch_16.png");
    m_pPushButtonManu = makeButton("pushButtonManu", ":/images/default/devmanage/add_16.png");
    m_pPushButtonDelete =
            makeButton("pushButtonDelete", ":/images/default/devmanage/delete_16.png");
    m_pPushButtonImport = makeButton("pushButtonImport", ":/images/default/ai/import_16.png");
    m_pPushButtonExport = makeButton("pushButtonExport", ":/images/default/ai/export_16.png");
    m_pPushButtonDevStatus =
            makeButton("pushButtonDevStatus", ":/images/default/devmanage/nav_state.png");
    tools->addWidget(m_pPushButtonSearch);
    tools->addStretch();
    for (QPushButton *b : {m_pPushButtonDisCovery, m_pPushButtonManu, m_pPushButtonDelete,
                           m_pPushButtonImport, m_pPushButtonExport, m_pPushButtonDevStatus})
        tools->addWidget(b);
    vertical->addLayout(tools);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetDeviceTable"));
    vertical->addWidget(m_pTable, 1);
    m_pPageTool = new KtPageToolView(this);
    m_pListWait = new PagedListWait(m_pTable, m_pPageTool);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    vertical->addWidget(m_pPageTool);

    connect(m_pPushButtonSearch, &QPushButton::clicked, this,
            &DevManageWidget::on_pushButtonSearch_clicked);
    connect(m_pPushButtonManu, &QPushButton::clicked, this,
            &DevManageWidget::on_pushButtonManu_clicked);
    connect(m_pPushButtonDelete, &QPushButton::clicked, this,
            &DevManageWidget::on_pushButtonDelete_clicked);
    m_pDeleteWait = new SubmitWait(this, {m_pPushButtonDelete});
    connect(m_pPushButtonImport, &QPushButton::clicked, this,
            &DevManageWidget::on_pushButtonImport_clicked);
    connect(m_pPushButtonExport, &QPushButton::clicked, this,
            &DevManageWidget::on_pushButtonExport_clicked);
    connect(m_pPushButtonDisCovery, &QPushButton::clicked, this,
            &DevManageWidget::on_pushButtonDisCovery_clicked);
    connect(m_pPushButtonDevStatus, &QPushButton::clicked, this,
            &DevManageWidget::on_pushButtonDevStatus_clicked);
}

QList<KtTableColumn> DevManageWidget::columns() const
{
    return {KtTableColumn(devicesTr("TK_Id"), 0.0, 1),
            KtTableColumn(devicesTr("TK_DevName"), 0.13, 4),
            KtTableColumn(devicesTr("TK_IPIDDomainName"), 0.10, 3),
            KtTableColumn(devicesTr("TK_DevType"), 0.10, 4),
            KtTableColumn(devicesTr("TK_DevMode"), 0.12, 4),
            KtTableColumn(devicesTr("TK_OnlineState"), 0.07, 4),
            KtTableColumn(devicesTr("TK_SubordinateGroup"), 0.08, 4),
            KtTableColumn(devicesTr("TK_ChannelNumber"), 0.05, 1),
            KtTableColumn(devicesTr("TK_Protocol"), 0.10, 4),
            KtTableColumn(devicesTr("TK_MAC"), 0.10, 4),
            KtTableColumn(devicesTr("TK_RelateServer"), 0.15, 4),
            KtTableColumn(devicesTr("TK_Operation"), 0.0, 4)};
}

void DevManageWidget::initForm()
{
    m_pAddDialog = new DevAddDialog(this);
    connect(m_pAddDialog, &DevAddDialog::signalAddDeviceFinised, this,
            &DevManageWidget::slotAddDeviceFinised);
    m_pMessageDialog = new KtMessageDialog(this);
    m_pImportDialog = new DevImportDialog(this);
    connect(m_pImportDialog, &DevImportDialog::signalFileSelected, this,
            &DevManageWidget::slotImportFileSelected);
    m_pExportDialog = new DevExportDialog(this);
    connect(m_pExportDialog, &DevExportDialog::signalStartExportDevices, this,
            &DevManageWidget::slotStartExportDevices);
    connect(m_pExportDialog, &DevExportDialog::signalExportTmpSuccess, this,
            &DevManageWidget::slotExportSuccess);
    m_pDiscoveryDialog = new DevDiscoveryDialog(this);
    connect(m_pDiscoveryDialog, &DevDiscoveryDialog::signalAddDeviceFinised, this,
            &DevManageWidget::slotDiscoveryAddFinished);
    m_pAddReportDialog = new DevAddReportDialog(this);
    connect(m_pAddReportDialog, &DevAddReportDialog::signalAddDeviceFinised, this,
            &DevManageWidget::reloadFirstPage);
    m_pStatusDialog = new DevStatusDlg(this);
    m_objFilter = DeviceFilterParam();
    m_pFilterDialog = new DeviceFilterDlg(this);
    connect(m_pFilterDialog, &DeviceFilterDlg::startFilterSearch, this,
            &DevManageWidget::slotStartFilterSearch);
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &DevManageWidget::slotOperatorButtonClicked);
    m_nOperatorType = ZrpClient::instance()->hasMenuPrivilege(kConfigFunctionId)
            ? (KtOperatorEdit | KtOperatorDelete | KtOperatorConfig)
            : (KtOperatorEdit | KtOperatorDelete);
    m_pTable->setTableHeader(columns(), true, m_nOperatorType, true);
    m_pPageTool->setOnlineInfoVisible(true);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &DevManageWidget::slotGoToPage);
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &DevManageWidget::slotDeviceInfoChanged);
    retranslateTexts();
}

void DevManageWidget::retranslateTexts()
{
    m_pPushButtonSearch->setText(devicesTr("TK_Filter"));
    m_pPushButtonDisCovery->setText(devicesTr("TK_AutoSearch"));
    m_pPushButtonManu->setText(devicesTr("TK_ManualAdd"));
    m_pPushButtonDelete->setText(devicesTr("TK_Delete"));
    m_pPushButtonImport->setText(devicesTr("TK_Import"));
    m_pPushButtonExport->setText(devicesTr("TK_Export"));
    m_pPushButtonDevStatus->setText(devicesTr("TK_DevState"));
    m_pTable->updateHeaderLabels(columns());
    setTitle(devicesTr("TK_DevManager"));
    slotGoToPage(m_pPageTool->getCurrentPageIndex() + 1, m_pPageTool->getPageSize());
    m_pPageTool->updateTexts();
}

void DevManageWidget::showEvent(QShowEvent *event)
{
    // Straight to the plain widget: no first-show hook, no window title of the base.
    QWidget::showEvent(event); // NOLINT(bugprone-parent-virtual-call)
    QTimer::singleShot(300, this, &DevManageWidget::afterWidgetShow);
}

void DevManageWidget::afterWidgetShow()
{
    slotGoToPage(m_pPageTool->getCurrentPageIndex() + 1, m_pPageTool->getPageSize());
    setFocus();
}

// ---------------------------------------------------------------- texts of a row

QString DevManageWidget::getDeviceStateText(int state, bool rich)
{
    const char *key = nullptr;
    const char *dot = kDotUnrecord;
    switch (state) {
    case 0:
    case 3:
        key = "TK_Offline";
        break;
    case 1:
        key = "TK_Online";
        dot = kDotNormal;
        break;
    case 2:
        key = "TK_NoChannel";
        break;
    case 4:
    case 14:
        key = "TK_UserAuthFailed";
        dot = kDotAlarm;
        break;
    case 5:
        key = "TK_Playing";
        break;
    case 6:
        key = "TK_Connecting";
        break;
    case 7:
        key = "TK_ChannelNoDevice";
        break;
    case 8:
        key = "TK_UnLogin";
        break;
    default:
        return QString();
    }
    const QString text = devicesTr(key);
    if (!rich || text.isEmpty())
        return text;
    return QStringLiteral("<html><img src=%1/><font size= \"3\">&nbsp;%3</font></html>")
            .arg(QLatin1String(dot), text.toHtmlEscaped());
}

QString DevManageWidget::relatedServerText(const ParlexDevice &device,
                                           const QMap<int, QString> &names)
{
    QString iau;
    const int iauId = device.get_iau_id();
    if (iauId != 0 && !names.value(iauId).isEmpty())
        iau = names.value(iauId);
    else if (iauId != 0)
        iau = QStringLiteral("IAU:") + devicesTr("TK_NoIau");
    else if (ZrpClient::isNoConfigDeviceType(device.get_device_type_id()))
        iau = QStringLiteral("IAU:") + devicesTr("TK_NotConfig");
    else
        iau = QStringLiteral("IAU:") + devicesTr("TK_NotSupport");
    const int mduId = device.get_mdu_id();
    const QString mdu = mduId != 0 && !names.value(mduId).isEmpty()
            ? names.value(mduId)
            : QStringLiteral("MDU:") + devicesTr("TK_Auto");
    return iau + QStringLiteral(",") + mdu;
}

int DevManageWidget::rowOrdinal(int pageNumber, int pageSize, int row)
{
    return (pageNumber - 1) * pageSize + row + 1;
}

QString DevManageWidget::chipText(const char *key, const QString &value)
{
    return QStringLiteral(" ") + devicesTr(key) + QStringLiteral(":") + value;
}

KtTableDataList DevManageWidget::buildRow(const ParlexDevice &device, int ordinal,
                                          const QMap<int, QString> &names) const
{
    ZrpClient *client = ZrpClient::instance();
    auto cell = [](const QString &text) {
        KtTableData d;
        d.m_strText = text;
        return d;
    };
    KtTableDataList row;
    KtTableData first = cell(QString::number(ordinal));
    first.m_bEnabled = true;
    first.m_strDataId = QString::number(device.get_id());
    row << first;
    row << cell(QString::fromStdString(device.get_device_name()));
    row << cell(QString::fromStdString(device.get_device_ip()));
    const QString typeName = DeviceTypeNames::name(device.get_device_type_id());
    row << cell(typeName.isEmpty() ? QStringLiteral("unknow") : typeName);
    row << cell(QString::fromStdString(device.get_device_model()));
    KtTableData state;
    state.m_strLabelText = getDeviceStateText(device.get_device_state(), true);
    row << state;
    const ParlexGroup *orga = client->getOrgaById(device.get_group_id());
    row << cell(orga ? AppTranslationHelper::recordText(orga->get_group_name())
                     : QStringLiteral("unknow"));
    row << cell(QString::number(device.get_input_number()));
    const ParlexDeviceProvider *provider =
            client->getDeviceProviderByProtocol(device.get_access_protocol());
    row << cell(provider ? AppTranslationHelper::recordText(provider->get_protocol_name())
                         : QStringLiteral("UNKNOW"));
    row << cell(QString::fromStdString(device.get_device_mac()));
    row << cell(relatedServerText(device, names));
    row << cell(QString());
    return row;
}

const ParlexDevice *DevManageWidget::getPageDevice(const QString &dataId) const
{
    bool ok = false;
    const int id = dataId.toInt(&ok);
    if (!ok)
        return nullptr;
    for (const ParlexDevice &d : m_vecDevices)
        if (d.get_id() == id)
            return &d;
    return nullptr;
}

QList<FilterTipsLab *> DevManageWidget::chips() const
{
    QList<FilterTipsLab *> out;
    for (const QPointer<FilterTipsLab> &c : m_listChips)
        if (c)
            out << c.data();
    return out;
}

// ---------------------------------------------------------------- loading

void DevManageWidget::slotGoToPage(int pageNum, int pageSize)
{
    if (m_bLoading) {
        // The event loop runs while a request waits: a load asked for meanwhile runs once
        // after it, with the latest arguments.
        m_bLoadPending = true;
        m_nPendingPage = pageNum;
        m_nPendingSize = pageSize;
        return;
    }
    m_bLoading = true;
    loadPage(pageNum, pageSize);
    while (m_bLoadPending) {
        m_bLoadPending = false;
        loadPage(m_nPendingPage, m_nPendingSize);
    }
    m_bLoading = false;
}

void DevManageWidget::loadPage(int pageNum, int pageSize)
{
    pageNum = qMax(1, pageNum);
    pageSize = qMax(10, pageSize);
    ++m_nPageLoads;
    qDebug() << "DevManageWidget::slotGoToPage slotGoToPage req: pageNum " << pageNum
             << " pageSize " << pageSize;
    m_vecDevices.clear();
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    // The rows and total shown before are veiled while this page is awaited (a load asked
    // for meanwhile runs after it); a failure is said over the rows with Retry. The devices
    // come into a list of their own: what runs meanwhile sees the page's list as it was.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageNum, pageSize] { slotGoToPage(pageNum, pageSize); });
    std::vector<ParlexDevice> devices;
    QPointer<DevManageWidget> self(this);
    bool ok = false;
    if (!m_objFilter.isEmpty())
        ok = manager->getDevices(pageNum, pageSize, m_objFilter.deviceTypeId,
                                 m_objFilter.onlineState, m_objFilter.deviceName, &devices);
    else
        ok = manager->getDevicesOfUser(pageNum, pageSize, int(ZrpClient::instance()->getUserId()),
                                       &devices);
    if (!self ||
        m_pListWait->end(ticket, ok,
                         devicesTr("TK_GetDevicesFailed") + manager->getErrorString()) ==
                WaitingState::Dropped)
        return;
    m_vecDevices = std::move(devices);
    if (!ok) {
        m_vecDevices.clear();
        showToast(devicesTr("TK_GetDevicesFailed") + manager->getErrorString(), 2);
    }
    QMap<int, QString> names;
    manager->getServNameMap(names);
    QList<KtTableDataList> rows;
    for (size_t i = 0; i < m_vecDevices.size(); ++i)
        rows << buildRow(m_vecDevices[i], rowOrdinal(pageNum, pageSize, int(i)), names);
    m_pTable->setTableData(rows);
    refillPager();
}

void DevManageWidget::refillPager()
{
    const ZrpPageInfo info = CuZRPClientDeviceManager::instance()->getPageInfo();
    qDebug() << "slotGoToPage resp: pageNum " << info.pageNumber << " pageSize " << info.pageSize
             << " pageCount " << info.pageCount;
    m_pPageTool->disconnect(this);
    m_pPageTool->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
    m_nOnlineCount = info.onlineCount;
    m_nOfflineCount = info.offlineCount;
    m_pPageTool->setOnlineCount(info.onlineCount, info.offlineCount);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &DevManageWidget::slotGoToPage);
}

void DevManageWidget::slotDeviceInfoChanged(const ParlexDevice &device,
                                            ParlexOperatorType operatorType)
{
    if (operatorType != PARLEX_OPERATOR_MODIFY)
        return;
    auto shown = std::find_if(m_vecDevices.begin(), m_vecDevices.end(),
                              [&](const ParlexDevice &d) { return d.get_id() == device.get_id(); });
    if (shown == m_vecDevices.end())
        return;
    const int row = m_pTable->getRowByDataId(QString::number(device.get_id()));
    const int before = shown->get_device_state();
    const int state = device.get_device_state();
    shown->set_device_state(state);
    if (row >= 0)
        m_pTable->setCellLabelText(row, 5, getDeviceStateText(state, true));
    if ((before == 1) == (state == 1))
        return;
    const int move = state == 1 ? 1 : -1;
    m_nOnlineCount = qMax(0, m_nOnlineCount + move);
    m_nOfflineCount = qMax(0, m_nOfflineCount - move);
    m_pPageTool->setOnlineCount(m_nOnlineCount, m_nOfflineCount);
}

void DevManageWidget::slotUpdateDeviceTable()
{
    // The rows shown are refreshed with the query that filled them, so the pager keeps the
    // filtered counts.
    std::vector<ParlexDevice> devices;
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    const int page = m_pPageTool->getCurrentPageIndex() + 1;
    const int size = m_pPageTool->getPageSize();
    const bool ok = m_objFilter.isEmpty()
            ? manager->getDevicesOfUser(page, size, int(ZrpClient::instance()->getUserId()),
                                        &devices)
            : manager->getDevices(page, size, m_objFilter.deviceTypeId, m_objFilter.onlineState,
                                  m_objFilter.deviceName, &devices);
    if (!ok)
        return;
    refillPager();
    for (const ParlexDevice &d : devices) {
        const int row = m_pTable->getRowByDataId(QString::number(d.get_id()));
        if (row < 0)
            continue;
        m_pTable->setCellLabelText(row, 5, getDeviceStateText(d.get_device_state(), true));
        if (m_pTable->getCellText(row, 9).isEmpty())
            m_pTable->setCellText(row, 9, QString::fromStdString(d.get_device_mac()));
        if (m_pTable->getCellText(row, 4).isEmpty())
            m_pTable->setCellText(row, 4, QString::fromStdString(d.get_device_model()));
        m_pTable->setCellText(row, 7, QString::number(d.get_input_number()));
    }
}

void DevManageWidget::reloadFirstPage()
{
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void DevManageWidget::startRefreshTimers()
{
    QTimer::singleShot(kRefreshFirstMs, this, &DevManageWidget::slotUpdateDeviceTable);
    QTimer::singleShot(kRefreshSecondMs, this, &DevManageWidget::slotUpdateDeviceTable);
}

void DevManageWidget::showToast(const QString &text, int type)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

// ---------------------------------------------------------------- row buttons and deleting

void DevManageWidget::slotOperatorButtonClicked(KtOperatorType operatorType, QString dataId)
{
    qDebug() << "slotOperatorButtonClicked: " << operatorType << " dataId " << dataId;
    m_strDataId = dataId;
    switch (operatorType) {
    case KtOperatorEdit: {
        const ParlexDevice *device = getPageDevice(dataId);
        if (device)
            m_pAddDialog->showDialog(DevAddDialog::kModeModify, device);
        else
            m_pMessageDialog->showMessage(getTitle(), devicesTr("TK_DevEditFailed"),
                                          KtMessageDialog::Warning);
        break;
    }
    case KtOperatorDelete:
        m_pMessageDialog->disconnect();
        connect(m_pMessageDialog, &KtMessageDialog::signalConfirmed, this,
                &DevManageWidget::slotConfirmToDeleteDev);
        m_pMessageDialog->showMessage(getTitle(), devicesTr("TK_DevDeleteConfim"),
                                      KtMessageDialog::Question);
        break;
    case KtOperatorConfig: {
        const ParlexDevice *device = getPageDevice(dataId);
        if (!device) {
            m_pMessageDialog->showMessage(getTitle(), devicesTr("TK_DevEditFailed"),
                                          KtMessageDialog::Warning);
            break;
        }
        qDebug() << "OperatorTypeConfig   m_pParamSettingDialog->openDialog ";
        ParamMap params;
        params.insert(QStringLiteral("deviceUid"),
                      QString::fromStdString(device->get_device_uid()));
        emit gotoFunctionCard(kConfigFunctionId, params);
        break;
    }
    default:
        qCritical() << "slotOperatorButtonClicked unknow operator type!";
        break;
    }
}

QString DevManageWidget::deleteNote(int id) const
{
    const ParlexDevice *device = getPageDevice(QString::number(id));
    if (!device)
        return QString();
    return devicesTr("TK_NoteName") + QString::fromStdString(device->get_device_name()) +
            QStringLiteral(" ") + devicesTr("TK_NoteUid") +
            QString::fromStdString(device->get_device_uid());
}

void DevManageWidget::slotConfirmToDeleteDev()
{
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    bool ok = false;
    const int id = m_strDataId.toInt(&ok);
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    if (ok && manager->deleteDevices({id})) {
        CuZRPClientLogManager::instance()->addUserLog(12, deleteNote(id));
        reloadFirstPage();
        showToast(devicesTr("TK_DeleteSuccess"), 1);
        return;
    }
    m_pMessageDialog->disconnect();
    m_pMessageDialog->showMessage(getTitle(), devicesTr("TK_DevDeleteFailed"),
                                  KtMessageDialog::Warning);
}

void DevManageWidget::on_pushButtonDelete_clicked()
{
    if (m_pTable->getCheckedDataIds().isEmpty()) {
        showToast(devicesTr("TK_SeleteDeviceToDelete"), 2);
        return;
    }
    m_pMessageDialog->disconnect();
    connect(m_pMessageDialog, &KtMessageDialog::signalConfirmed, this,
            &DevManageWidget::slotConfirmToDeleteDevs);
    m_pMessageDialog->showMessage(getTitle(), devicesTr("TK_DevDeleteConfirm"),
                                  KtMessageDialog::Question);
}

void DevManageWidget::slotConfirmToDeleteDevs()
{
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    const QStringList ids = m_pTable->getCheckedDataIds();
    if (ids.isEmpty())
        return;
    auto progress = std::make_unique<DevProgressDialog>(this, false);
    progress->showProgress(0, ids.size());
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    int failed = 0;
    int succeeded = 0;
    for (const QString &text : ids) {
        bool ok = false;
        const int id = text.toInt(&ok);
        if (ok && manager->deleteDevices({id})) {
            CuZRPClientLogManager::instance()->addUserLog(12, deleteNote(id));
            ++succeeded;
        } else {
            ++failed;
        }
        progress->setProgress(ids.size(), failed, succeeded);
    }
    reloadFirstPage();
    progress.reset();
    if (failed == 0) {
        QTimer::singleShot(100, this, &DevManageWidget::slotDeleteSuccess);
    } else {
        // A batch with failures is no success: the warning says how many stayed.
        const QString text = devicesTr("TK_DeleteDevsFailedCount").arg(failed);
        QTimer::singleShot(100, this, [this, text] { showToast(text, 2); });
    }
}

// ---------------------------------------------------------------- adding, filter, toasts

void DevManageWidget::on_pushButtonManu_clicked()
{
    m_pAddDialog->showDialog(DevAddDialog::kModeAdd, nullptr);
}

void DevManageWidget::slotAddDeviceFinised(bool ok, ParlexOperatorType operatorType)
{
    if (ok) {
        if (operatorType == PARLEX_OPERATOR_ADD) {
            reloadFirstPage();
            showToast(devicesTr("TK_AddSuccess"), 1);
        } else {
            slotGoToPage(m_pPageTool->getCurrentPageIndex() + 1, m_pPageTool->getPageSize());
            showToast(devicesTr("TK_ModifySuccess"), 1);
        }
    } else {
        reloadFirstPage();
    }
    startRefreshTimers();
}

void DevManageWidget::on_pushButtonSearch_clicked()
{
    const QPoint at =
            mapToGlobal(QPoint(m_pPushButtonSearch->x(),
                               m_pPushButtonSearch->y() + m_pPushButtonSearch->height() + 1));
    m_pFilterDialog->move(at);
    m_pFilterDialog->setVisible(!m_pFilterDialog->isVisible());
}

void DevManageWidget::slotStartFilterSearch(DeviceFilterParam param)
{
    m_objFilter = param;
    for (const QPointer<FilterTipsLab> &chip : m_listChips)
        if (chip)
            chip->deleteLater();
    m_listChips.clear();
    QStringList texts;
    if (param.deviceTypeId != DeviceFilterParam::kAll)
        texts << chipText("TK_DevType", m_pFilterDialog->typeText());
    if (param.onlineState != DeviceFilterParam::kAll)
        texts << chipText("TK_OnlineState", m_pFilterDialog->stateText());
    if (!param.deviceName.isEmpty())
        texts << chipText("TK_DevName", param.deviceName);
    int x = m_pPushButtonSearch->x() + m_pPushButtonSearch->width() + 25;
    int y = 0;
    for (const QString &text : texts) {
        auto *chip = new FilterTipsLab(text, this);
        chip->adjustSize();
        if (m_listChips.isEmpty())
            y = m_pPushButtonSearch->y() + (m_pPushButtonSearch->height() - chip->height()) / 2 + 1;
        chip->move(x, y);
        x += chip->width() + 8;
        chip->show();
        connect(chip, &FilterTipsLab::delbuttonclicked, this, &DevManageWidget::FilterTipsclose);
        m_listChips << chip;
    }
    reloadFirstPage();
    showToast(devicesTr("TK_FilterFinished"), 1);
}

void DevManageWidget::FilterTipsclose(QString text)
{
    const QString part = text.section(QLatin1Char(':'), 0, 0);
    DeviceFilterParam param = m_objFilter;
    if (part.contains(devicesTr("TK_DevType"))) {
        param.deviceTypeId = DeviceFilterParam::kAll;
        m_pFilterDialog->resetTypeIfAll(param.deviceTypeId);
        m_pFilterDialog->forgetConfirmedType();
    } else if (part.contains(devicesTr("TK_OnlineState"))) {
        param.onlineState = DeviceFilterParam::kAll;
        m_pFilterDialog->resetStateIfAll(param.onlineState);
        m_pFilterDialog->forgetConfirmedState();
    } else if (part.contains(devicesTr("TK_DevName"))) {
        param.deviceName.clear();
        m_pFilterDialog->resetNameIfEmpty(param.deviceName);
        m_pFilterDialog->forgetConfirmedName();
    }
    slotStartFilterSearch(param);
}

void DevManageWidget::slotAddSuccess()
{
    showToast(devicesTr("TK_AddSuccess"), 1);
}

void DevManageWidget::slotDeleteSuccess()
{
    showToast(devicesTr("TK_DeleteSuccess"), 1);
}

void DevManageWidget::slotImportSuccess()
{
    showToast(devicesTr("TK_ImportCompleted"), 1);
}

void DevManageWidget::slotExportSuccess(const QString &filePath)
{
    showToast(ExcelSaveResult::saved(filePath).report(devicesTr("TK_ExportSuccess"), QString()), 1);
}

// ---------------------------------------------------------------- discovery and status

void DevManageWidget::on_pushButtonDisCovery_clicked()
{
    m_vecFailedDevices.clear();
    m_pDiscoveryDialog->openDialog(&m_vecFailedDevices);
}

void DevManageWidget::slotDiscoveryAddFinished(bool result)
{
    if (result) {
        slotAddSuccess();
        reloadFirstPage();
        return;
    }
    m_pAddReportDialog->openDialog(&m_vecFailedDevices);
}

void DevManageWidget::on_pushButtonDevStatus_clicked()
{
    m_pStatusDialog->openDialog();
}

#include "moc_DevManageWidget.cpp"
