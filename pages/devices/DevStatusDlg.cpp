/*
 * Shows the devices and their channels one page at a time in a table, and exports the whole list
 * to a workbook. Both uses go through send(), which files a token for the dialog in a static map
 * and starts an asynchronous request. The library's callback only wraps the reply and queues it to
 * the GUI thread, where deliver() looks the token up, drops replies nobody waits for and emits the
 * matching signal. A page reply is turned into plain row data first and into table items second;
 * an export reply is collected page by page until the last one, then handed to the writer. While
 * m_bExporting is set, the pager and the export button stay locked.
 */
#include "pages/devices/DevStatusDlg.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/devices/DevicesTr.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/helpers/RecordStateText.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ExcelWriteTask.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableWidgetItem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QHoverEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Role under which a row's whole ThinyTableData is kept on its first item. slotDeviceInfoChanged
// and slot_CellClicked read it back to tell device rows from channel rows.
constexpr int kRecordRole = Qt::UserRole + 1;
constexpr int kHoverOffset = 35;
const char *const kNoValue = "------";

// Requests still due, by token; read and written on the GUI thread only.
QHash<quint64, QPointer<DevStatusDlg>> &pendingReplies()
{
    // The values are guarded pointers, so an entry whose dialog has been destroyed reads as null
    // instead of dangling.
    static QHash<quint64, QPointer<DevStatusDlg>> map;
    return map;
}

quint64 nextToken()
{
    // Counting starts at 1, which leaves 0 free to mean "no page awaited" in m_nPageToken.
    static quint64 next = 0;
    return ++next;
}

DevStatusDlg::AsyncSender &asyncSender()
{
    // One sender shared by all dialogs of this class. It is empty until setAsyncSender() fills it,
    // and send() then uses the device manager.
    static DevStatusDlg::AsyncSender s;
    return s;
}

QString statusText8(const std::string &s)
{
    return QString::fromStdString(s);
}

QString statusTypeName(int typeId)
{
    // A type id the client does not know gives a null pointer, and the cell then shows a fixed,
    // untranslated word.
    const ParlexDeviceType *type = ZrpClient::instance()->getDeviceTypeById(typeId);
    return type ? AppTranslationHelper::recordText(statusText8(type->get_device_type_name()))
                : QStringLiteral("unknow");
}

ThinyTableData statusCell(const QString &text)
{
    ThinyTableData d;
    d.text = text;
    return d;
}

} // namespace

// The order matters: buildForm() creates the table that the event filters are installed on, and
// initForm() needs the table, the pager and the buttons to exist.
DevStatusDlg::DevStatusDlg(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    m_pTableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTableWidget->installEventFilter(this);
    m_pTableWidget->viewport()->installEventFilter(this);
    hide();
    initForm();
}

// Entries of dialogs already gone are swept out along with this one's. erase() returns the
// following iterator, so the loop stays valid while it removes.
DevStatusDlg::~DevStatusDlg()
{
    // Replies still due find no receiver any more.
    for (auto it = pendingReplies().begin(); it != pendingReplies().end();)
        it = it.value() == this || it.value().isNull() ? pendingReplies().erase(it) : std::next(it);
}

void DevStatusDlg::setAsyncSender(AsyncSender s)
{
    asyncSender() = std::move(s);
}

void DevStatusDlg::buildForm()
{
    setObjectName(QStringLiteral("DevStatusDlg"));
    // The window has no system frame, which is why the title row and the close button are built by
    // hand below.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(1160, 523);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *vertical = new QVBoxLayout;
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    auto *title = new QHBoxLayout;
    title->setObjectName(QStringLiteral("horizontalLayout"));
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/nav_state.png")));
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pPushButtonClose = new QPushButton(this);
    m_pPushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pPushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(icon);
    title->addWidget(m_pLabelTitle);
    title->addStretch();
    title->addWidget(m_pPushButtonClose);
    vertical->addLayout(title);
    m_pTableWidget = new QTableWidget(this);
    m_pTableWidget->setObjectName(QStringLiteral("tableWidget"));
    m_pTableWidget->setFocusPolicy(Qt::NoFocus);
    m_pTableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTableWidget->setAlternatingRowColors(true);
    m_pTableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTableWidget->setShowGrid(false);
    m_pTableWidget->verticalHeader()->setVisible(false);
    m_pTableWidget->horizontalHeader()->setHighlightSections(false);
    m_pTableWidget->verticalHeader()->setHighlightSections(false);
    m_pTableWidget->setMouseTracking(true);
    // Hover events have to be switched on for the widget, otherwise Qt sends no HoverMove and
    // eventFilter() cannot move the selection with the pointer.
    m_pTableWidget->setAttribute(Qt::WA_Hover, true);
    vertical->addWidget(m_pTableWidget, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The pager's page signal is not connected here; updatePager() makes that connection when the
    // first page arrives.
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    m_pPushButtonExport = new QPushButton(this);
    m_pPushButtonExport->setObjectName(QStringLiteral("pushButtonExport"));
    m_pPushButtonExport->setMinimumWidth(80);
    m_pPushButtonExport->setIcon(QIcon(QStringLiteral(":/images/default/ai/export_16.png")));
    bottom->addWidget(m_pPageTool, 1);
    bottom->addStretch();
    bottom->addWidget(m_pPushButtonExport);
    vertical->addLayout(bottom);
    outer->addLayout(vertical);
    connect(m_pPushButtonExport, &QPushButton::clicked, this,
            &DevStatusDlg::on_pushButtonExport_clicked);
    connect(m_pPushButtonClose, &QPushButton::clicked, this,
            &DevStatusDlg::on_pushButtonClose_clicked);
}

// The position of each entry is a contract: buildRows() fills its cells in this order, and
// slotDeviceInfoChanged() writes the state into column 4. The number column has a fixed width, so
// its ratio is 0; the other ratios add up to 1.
QList<DevStatusColumn> DevStatusDlg::buildColumns()
{
    return {{devicesTr("TK_Id"), 0.0, KtTableWidgetItem::SortInteger},
            {devicesTr("TK_DevName"), 0.15, 4},
            {devicesTr("TK_Ip"), 0.10, KtTableWidgetItem::SortIpv4},
            {devicesTr("TK_DevType"), 0.15, 4},
            {devicesTr("TK_OnlineState"), 0.10, 4},
            {devicesTr("TK_ChannelNumber"), 0.10, KtTableWidgetItem::SortInteger},
            {devicesTr("TK_MAC"), 0.13, 4},
            {devicesTr("TK_RecordStatus"), 0.13, 4},
            {devicesTr("TK_LastRecordTime"), 0.14, 4}};
}

void DevStatusDlg::initForm()
{
    m_iconExpanded = QIcon(QStringLiteral(":/images/default/devmanage/sheet_show_13.png"));
    m_iconExpanded.setIsMask(true);
    m_iconCollapsed = QIcon(QStringLiteral(":/images/default/devmanage/sheet_hidden_13.png"));
    m_iconCollapsed.setIsMask(false);
    // Has to come before retranslateTexts() at the end, because updateHeaderLabels() gives up when
    // the table's column count differs from the list's.
    setTableHead(buildColumns());
    qRegisterMetaType<ParlexGetUserChannelResponseMessage>("ParlexGetUserChannelResponseMessage");
    qRegisterMetaType<ThinyTableData>("ThinyTableData");
    connect(this, &DevStatusDlg::getUserChannelFinished, this, &DevStatusDlg::proUserChannelDatas);
    connect(this, &DevStatusDlg::exportUserChannelFinished, this,
            &DevStatusDlg::exportUserChannelDatas);
    // The platform's state pushes reach the rows shown, as they reach the device list.
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &DevStatusDlg::slotDeviceInfoChanged);
    m_pProgress = new DevProgressDialog(this, false);
    m_pListWait = new PagedListWait(m_pTableWidget, m_pPageTool);
    m_pWriter = new ExcelWriteTask(this);
    // The writer reports back here when the file is done, and that is what ends an export whose
    // writing was started.
    connect(m_pWriter, &ExcelWriteTask::finished, this, &DevStatusDlg::slotExportWritten);
    m_pProgress->setCancellable(true);
    connect(m_pProgress, &DevProgressDialog::cancelRequested, this,
            &DevStatusDlg::slotExportCancelled);
    BaseHelper::setWidgetStyle(m_pLabelTitle, 5);
    retranslateTexts();
}

// The cells hold text already translated, so the rows are dropped rather than converted; the table
// stays empty until a page is requested again. The labels are refreshed before clearTable(), which
// rebuilds the head from m_listColumns.
void DevStatusDlg::retranslateTexts()
{
    m_pPushButtonExport->setText(devicesTr("TK_Export"));
    m_pLabelTitle->setText(devicesTr("TK_DevState"));
    m_pPageTool->updateTexts();
    updateHeaderLabels();
    clearTable();
}

// clearTable() passes m_listColumns itself, so the first assignment may be a list assigned to
// itself, which changes nothing.
void DevStatusDlg::setTableHead(const QList<DevStatusColumn> &columns)
{
    m_listColumns = columns;
    m_pTableWidget->setColumnCount(columns.size());
    QStringList titles;
    for (const DevStatusColumn &c : columns)
        titles << c.columnTitle;
    m_pTableWidget->setHorizontalHeaderLabels(titles);
    // The header items exist only once the labels have been set, so the alignment has to follow
    // them.
    for (int i = 0; i < columns.size(); ++i)
        if (QTableWidgetItem *h = m_pTableWidget->horizontalHeaderItem(i))
            h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sorting would tear channel rows away from their device; expanding relies on them standing
    // directly below it.
    m_pTableWidget->setSortingEnabled(false);
    resizeColumns();
}

// Replaces titles and m_listColumns only; the rows and the column widths are left alone. With a
// different number of columns nothing is touched.
void DevStatusDlg::updateHeaderLabels()
{
    const QList<DevStatusColumn> fresh = buildColumns();
    if (fresh.size() != m_pTableWidget->columnCount())
        return;
    m_listColumns = fresh;
    QStringList titles;
    for (const DevStatusColumn &c : fresh)
        titles << c.columnTitle;
    m_pTableWidget->setHorizontalHeaderLabels(titles);
}

// Each ratio is cut down to whole pixels and the last column takes what is left over, less 3
// pixels. With 1005 pixels beside the number column, the eight columns get 150, 100, 150, 100,
// 100, 130, 130 and 140, which is 1000; the last one then becomes 1005 - 3 - 860 = 142.
void DevStatusDlg::resizeColumns()
{
    const int w = m_pTableWidget->width();
    const int rest = w - kNumberColumnWidth;
    int sum = kNumberColumnWidth;
    m_pTableWidget->setColumnWidth(0, kNumberColumnWidth);
    for (int i = 1; i < m_listColumns.size(); ++i) {
        const int cw = int(m_listColumns.at(i).widthRatio * rest);
        m_pTableWidget->setColumnWidth(i, cw);
        sum += cw;
    }
    const int last = m_listColumns.size() - 1;
    if (last > 0 && sum < w)
        m_pTableWidget->setColumnWidth(last, w - 3 - (sum - m_pTableWidget->columnWidth(last)));
}

void DevStatusDlg::resizeEvent(QResizeEvent *event)
{
    resizeColumns();
    KtDialog::resizeEvent(event);
}

// Makes the selection follow the pointer. Where no item lies under the computed point, the row
// selected before stays selected, and the event still goes on to the base class.
bool DevStatusDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::HoverMove &&
        (watched == m_pTableWidget || watched == m_pTableWidget->viewport())) {
        const auto *hover = static_cast<QHoverEvent *>(event);
        QPoint p = hover->pos();
        p.setY(p.y() - kHoverOffset);
        if (QTableWidgetItem *item = m_pTableWidget->itemAt(p))
            m_pTableWidget->selectRow(item->row());
    }
    return KtDialog::eventFilter(watched, event);
}

void DevStatusDlg::showToast(const QString &text, int type)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

// ---------------------------------------------------------------- rules

QString DevStatusDlg::stateText(int state)
{
    // Keys are stored, not translated texts, so a change of language takes effect on the next
    // call. The index is the state number: 1 gives "TK_Online", while 0 and 3 share "TK_Offline".
    static const char *const keys[] = {"TK_Offline",    "TK_Online",          "TK_NoChannel",
                                       "TK_Offline",    "TK_UserAuthFailed",  "TK_Playing",
                                       "TK_Connecting", "TK_ChannelNoDevice", "TK_UnLogin"};
    // The upper bound belongs to the nine keys above; a key added there needs the bound raised
    // with it. Other states show as empty text.
    if (state < 0 || state > 8)
        return QString();
    return devicesTr(keys[state]);
}

// The one rule for whether channels get rows of their own, shared by the table and the export so
// that both show the same structure. A type 5 device in state 1 with 16 channels expands; with a
// single channel, or in another state, it does not.
bool DevStatusDlg::isExpandable(const ParlexDevice &device, size_t channelCount)
{
    const int type = device.get_device_type_id();
    return (type == 2 || type == 5) && channelCount > 1 && device.get_device_state() == 1;
}

// Callers read channels.front() on the strength of this answer, so it must stay false for an empty
// channel list.
bool DevStatusDlg::showsOwnRecording(const ParlexDevice &device, size_t channelCount)
{
    return channelCount == 1 && !isExpandable(device, channelCount);
}

void DevStatusDlg::slotDeviceInfoChanged(const ParlexDevice &device,
                                         ParlexOperatorType operatorType)
{
    // Only a change to an existing device is applied to the rows shown; devices added or deleted
    // appear with the next page load.
    if (operatorType != PARLEX_OPERATOR_MODIFY)
        return;
    const QString id = QString::number(device.get_id());
    for (int r = 0; r < m_pTableWidget->rowCount(); ++r) {
        const QTableWidgetItem *first = m_pTableWidget->item(r, 0);
        // A row without a first item gives an invalid variant, which fails the conversion test
        // below and is skipped.
        const QVariant v = first ? first->data(kRecordRole) : QVariant();
        if (!v.canConvert<ThinyTableData>())
            continue;
        const ThinyTableData record = v.value<ThinyTableData>();
        // A channel row keeps its channel id in the same dataId field, so it has to be ruled out
        // or a channel with the same number would be taken for the device.
        if (record.childRow || record.dataId != id)
            continue;
        if (QTableWidgetItem *state = m_pTableWidget->item(r, 4))
            state->setText(stateText(device.get_device_state()));
        return;
    }
}

// Makes plain row data and touches no widget. Each device row is followed at once by its channel
// rows, an order that slot_CellClicked() depends on.
QList<ThinyTableRow> DevStatusDlg::buildRows(const ParlexGetUserChannelResponseMessage &resp,
                                             int pageNumber, int pageSize)
{
    QList<ThinyTableRow> rows;
    const ParlexDeviceChannelPrivilege &set = resp.device_channel_privilege;
    int index = 0;
    for (const ParlexDevice &d : set.get_devices()) {
        // A device without channels keeps its row (with no channels): it is never dropped.
        const std::vector<ParlexChannel> channels = set.GetChannel(d.get_id());
        const bool expandable = isExpandable(d, channels.size());
        ThinyTableRow row;
        // Numbers run on across pages and count devices only, not channel rows: the first device
        // on page 3 with 20 per page gets (3 - 1) * 20 + 0 + 1 = 41. The product is made in 64
        // bits so that a large page number cannot overflow.
        ThinyTableData first =
                statusCell(QString::number(qint64(pageNumber - 1) * pageSize + index + 1));
        first.dataId = QString::number(d.get_id());
        first.expandable = expandable;
        // A device that is its one channel (a camera) shows that channel's recording.
        ThinyTableData recording = statusCell(QLatin1String(kNoValue));
        ThinyTableData latest = statusCell(QLatin1String(kNoValue));
        if (showsOwnRecording(d, channels.size())) {
            // The plain text is emptied because the rich text is shown in a transparent label laid
            // over the item, and the dashes would show through.
            recording = statusCell(QString());
            recording.richText = recordStateText(channels.front().get_channel_recordState(), true);
            latest = statusCell(statusText8(channels.front().get_channel_latestRecordTime()));
        }
        row << first << statusCell(statusText8(d.get_device_name()))
            << statusCell(statusText8(d.get_device_ip()))
            << statusCell(statusTypeName(d.get_device_type_id()))
            << statusCell(stateText(d.get_device_state()))
            << statusCell(QString::number(channels.size()))
            << statusCell(statusText8(d.get_device_mac())) << recording << latest;
        rows << row;
        // Counted before the expandable check, so that every device advances the number whether it
        // has channel rows or not.
        ++index;
        if (!expandable)
            continue;
        for (const ParlexChannel &c : channels) {
            ThinyTableRow child;
            ThinyTableData head = statusCell(QString());
            // Without an id insertNewRow() would store no record on the item, and expanding would
            // then pass over this row as one it does not know.
            head.dataId = QString::number(c.get_id());
            head.childRow = true;
            ThinyTableData record = statusCell(QString());
            record.richText = recordStateText(c.get_channel_recordState(), true);
            // Same nine columns as a device row; a channel has no channel count or MAC here, so
            // those two cells hold the dashes.
            child << head << statusCell(statusText8(c.get_channel_name()))
                  << statusCell(statusText8(c.get_channel_ip()))
                  << statusCell(statusTypeName(c.get_channel_type_id()))
                  << statusCell(stateText(c.get_channel_state()))
                  << statusCell(QLatin1String(kNoValue)) << statusCell(QLatin1String(kNoValue))
                  << record << statusCell(statusText8(c.get_channel_latestRecordTime()));
            rows << child;
        }
    }
    return rows;
}

// Eight titles, one for each value in a row of buildExportRows(). The table's number column is not
// exported, so positions are one lower than on screen.
QVariantList DevStatusDlg::exportHeader()
{
    return {devicesTr("TK_DevName"),
            devicesTr("TK_Ip"),
            devicesTr("TK_DevType(1:IPC 2:DVR 3:DVS 4:TK_Qiuji 5:NVR 6:Onvif 7:JieMaQi "
                      "8:TK_Yuyan 10:NVR2 13:Thermal 14:TK_Temp 15:TK_FaceSnap)"),
            devicesTr("TK_DevState"),
            devicesTr("TK_ChannelNumber"),
            devicesTr("TK_MAC"),
            devicesTr("TK_RecordStatus"),
            devicesTr("TK_LastRecordTime") + QStringLiteral("(") + devicesTr("TK_MaxQueryDays") +
                    QStringLiteral(")")};
}

// The same devices and channels as in the table, but flat: channel rows stand below their device
// with nothing hidden, and recording states are asked for as plain text instead of rich text.
QList<QVariantList> DevStatusDlg::buildExportRows(const ParlexGetUserChannelResponseMessage &resp)
{
    QList<QVariantList> rows;
    const ParlexDeviceChannelPrivilege &set = resp.device_channel_privilege;
    for (const ParlexDevice &d : set.get_devices()) {
        const std::vector<ParlexChannel> channels = set.GetChannel(d.get_id());
        const auto latestOf = [](const ParlexChannel &c) {
            const QString latest = statusText8(c.get_channel_latestRecordTime());
            // An empty time is spelled out in the workbook, whereas the table leaves the cell
            // blank.
            return latest.isEmpty() ? devicesTr("TK_NoRecord") : latest;
        };
        const bool own = showsOwnRecording(d, channels.size());
        rows << QVariantList {
                statusText8(d.get_device_name()),
                statusText8(d.get_device_ip()),
                statusTypeName(d.get_device_type_id()),
                stateText(d.get_device_state()),
                QString::number(channels.size()),
                statusText8(d.get_device_mac()),
                own ? recordStateText(channels.front().get_channel_recordState(), false)
                    : QLatin1String(kNoValue),
                own ? latestOf(channels.front()) : QString(QLatin1String(kNoValue))};
        if (!isExpandable(d, channels.size()))
            continue;
        for (const ParlexChannel &c : channels) {
            rows << QVariantList {statusText8(c.get_channel_name()),
                                  statusText8(c.get_channel_ip()),
                                  statusTypeName(c.get_channel_type_id()),
                                  stateText(c.get_channel_state()),
                                  QLatin1String(kNoValue),
                                  QLatin1String(kNoValue),
                                  recordStateText(c.get_channel_recordState(), false),
                                  latestOf(c)};
        }
    }
    return rows;
}

// ---------------------------------------------------------------- table

void DevStatusDlg::clearTable()
{
    while (m_pTableWidget->rowCount() > 0) {
        // The expand button is cut off from its slot before its row goes, so a button on its way
        // out cannot start slot_CellClicked().
        if (QWidget *w = m_pTableWidget->cellWidget(0, 0))
            w->disconnect();
        m_pTableWidget->removeRow(0);
    }
    // clear() takes the header items away too, so the head has to be set up again at the end.
    m_pTableWidget->clear();
    m_pTableWidget->setRowCount(0);
    m_pTableWidget->setColumnCount(0);
    setTableHead(m_listColumns);
}

void DevStatusDlg::appendRows(const QList<ThinyTableRow> &rows)
{
    // Painting is held back until all rows are in, which avoids a repaint for each one.
    m_pTableWidget->setUpdatesEnabled(false);
    for (const ThinyTableRow &row : rows)
        insertNewRow(m_pTableWidget->rowCount(), row);
    m_pTableWidget->setUpdatesEnabled(true);
}

// Turns one row of data into items and, where needed, cell widgets. The row is inserted before the
// data is checked, so empty data leaves a blank row behind.
void DevStatusDlg::insertNewRow(int row, const ThinyTableRow &cells)
{
    m_pTableWidget->insertRow(row);
    if (cells.isEmpty()) {
        qWarning() << "DevStatusDlg::insertNewRow() data error";
        return;
    }
    // Bounded by both lists: surplus cells are ignored, and missing ones leave their columns
    // without an item.
    for (int i = 0; i < cells.size() && i < m_listColumns.size(); ++i) {
        const ThinyTableData &c = cells.at(i);
        auto *item = c.iconPath.isEmpty() ? new KtTableWidgetItem(c.text)
                                          : new KtTableWidgetItem(QIcon(c.iconPath), c.text);
        item->m_nSortType = m_listColumns.at(i).sortKind;
        // In the rows from buildRows() only the first cell has an id, so each row carries its
        // record once, in column 0.
        if (!c.dataId.isEmpty())
            item->setData(kRecordRole, QVariant::fromValue(c));
        if (i > 0) {
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_pTableWidget->setItem(row, i, item);
        } else if (c.expandable) {
            // The item stays under the button: it carries the row's record.
            item->setText(QString());
            m_pTableWidget->setItem(row, i, item);
            auto *button = new QToolButton(m_pTableWidget);
            button->setIcon(m_iconCollapsed);
            // The button itself remembers whether its channels are shown. It starts as false
            // because channel rows are inserted hidden.
            button->setProperty("expanded", false);
            button->setAutoRaise(false);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setStyleSheet(QStringLiteral("QToolButton{border-style:flat;color:#cccccc;} "
                                                 "QToolButton:pressed{background-color:"
                                                 "transparent;}"));
            button->setFocusPolicy(Qt::NoFocus);
            button->setText(c.text);
            // Measured after the text is set, since the size hint depends on it; the height is
            // then used for both sides of the icon.
            const int h = button->sizeHint().height();
            button->setIconSize(QSize(h, h));
            connect(button, &QToolButton::clicked, this, &DevStatusDlg::slot_CellClicked);
            m_pTableWidget->setCellWidget(row, i, button);
        } else {
            item->setTextAlignment(Qt::AlignCenter);
            m_pTableWidget->setItem(row, i, item);
        }
        // A cell holds one widget, and setting another replaces it. A picture therefore wins over
        // rich text, and either of them in column 0 would displace the expand button; buildRows()
        // gives that column neither.
        if (!c.picturePath.isEmpty()) {
            auto *label = new QLabel(m_pTableWidget);
            label->setFixedSize(80, 99);
            label->setScaledContents(true);
            QImage image(c.picturePath);
            if (!image.isNull())
                label->setPixmap(QPixmap::fromImage(image));
            m_pTableWidget->setCellWidget(row, i, label);
        } else if (!c.richText.isEmpty()) {
            auto *label = new QLabel(c.richText, m_pTableWidget);
            label->setStyleSheet(QStringLiteral("background-color: transparent"));
            m_pTableWidget->setCellWidget(row, i, label);
        }
        // The flag is set on the first cell alone, which is enough to hide the whole row until its
        // device is expanded.
        if (c.childRow)
            m_pTableWidget->setRowHidden(row, true);
    }
}

// Shows or hides the channel rows of the device whose button was clicked. It walks down from that
// row and stops at the next device: with the device in row 3 and four channels, rows 4 to 7 change
// and row 8 ends the walk.
void DevStatusDlg::slot_CellClicked()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    const bool expanded = !button->property("expanded").toBool();
    button->setProperty("expanded", expanded);
    button->setIcon(expanded ? m_iconExpanded : m_iconCollapsed);
    int row = -1;
    // The row is looked up by the widget each time, because the button keeps no row number.
    for (int r = 0; r < m_pTableWidget->rowCount(); ++r)
        if (m_pTableWidget->cellWidget(r, 0) == button) {
            row = r;
            break;
        }
    if (row < 0)
        return;
    for (int r = row + 1; r < m_pTableWidget->rowCount(); ++r) {
        QTableWidgetItem *item = m_pTableWidget->item(r, 0);
        if (!item)
            break;
        const QVariant v = item->data(kRecordRole);
        if (!v.canConvert<ThinyTableData>())
            continue;
        if (!v.value<ThinyTableData>().childRow)
            break;
        m_pTableWidget->setRowHidden(r, !expanded);
    }
}

// ---------------------------------------------------------------- requests and replies

void DevStatusDlg::openDialog()
{
    // Rows from an earlier opening are removed first, so they are not seen while page 1 is on its
    // way.
    clearTable();
    showInCenter();
    // Not modal: without raising, a window shown again may stay under the main window.
    raise();
    activateWindow();
    slotGoToPage(1, kFirstPageSize);
}

void DevStatusDlg::on_pushButtonClose_clicked()
{
    closeDialog();
}

// Registers the token before the request leaves, because deliver() drops a reply whose token it
// cannot find. A new page request overwrites m_nPageToken and so outdates the previous one; export
// tokens are collected in a set, since several pages are awaited at once.
void DevStatusDlg::send(int pageNum, int pageSize, bool exporting)
{
    const quint64 token = nextToken();
    pendingReplies().insert(token, QPointer<DevStatusDlg>(this));
    if (exporting)
        m_setExportTokens.insert(token);
    else
        m_nPageToken = token;
    ParlexGetUserChannelRequestMessage request;
    request.setUserID(int(ZrpClient::instance()->getUserId()));
    request.query_flag = 1;
    request.page_number = pageNum;
    request.page_size = pageSize;
    ZRP_AsyncMessageCallBackFun callback = exporting ? &DevStatusDlg::exportUserChannelCallbackFun
                                                     : &DevStatusDlg::getUserChannelCallbackFun;
    // The token travels as a number inside the pointer and is not an address. The library thus
    // holds no pointer to a dialog that may be closed and destroyed before the answer comes.
    void *user = reinterpret_cast<void *>(quintptr(token));
    if (asyncSender())
        asyncSender()(request, callback, user);
    else
        CuZRPClientDeviceManager::instance()->getUserChannelAsync(request, callback, user);
}

// Touches neither the token map nor a dialog, both of which belong to the GUI thread. It queues
// the work to the application object, which does not depend on the dialog still existing. A null
// response, or one of another class, goes on as an empty reply, and the handlers treat that as an
// error even when the code is 0.
int DevStatusDlg::postReply(int code, ParlexResponseMessage *response, void *user, bool exporting)
{
    // The library hands the response over: it is this callback's to delete, whatever comes of
    // it. One of the class asked for goes on to the dialog as it is.
    std::unique_ptr<ParlexResponseMessage> owned(response);
    Response reply;
    if (dynamic_cast<ParlexGetUserChannelResponseMessage *>(owned.get()))
        reply.reset(static_cast<ParlexGetUserChannelResponseMessage *>(owned.release()));
    const quint64 token = quint64(reinterpret_cast<quintptr>(user));
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no event loop to deliver to; the reply is freed when
    // the local owners go out of scope.
    if (!app)
        return 0;
    QMetaObject::invokeMethod(
            app, [token, code, reply, exporting] { deliver(token, code, reply, exporting); },
            Qt::QueuedConnection);
    return 0;
}

int DevStatusDlg::getUserChannelCallbackFun(long, int code, ParlexResponseMessage *response,
                                            void *user)
{
    return postReply(code, response, user, false);
}

int DevStatusDlg::exportUserChannelCallbackFun(long, int code, ParlexResponseMessage *response,
                                               void *user)
{
    return postReply(code, response, user, true);
}

// Runs on the GUI thread. Taking the token out of the map means a request is answered once at
// most. The signals carry a bare pointer that is valid only until this function returns, so a
// receiver must not keep it.
void DevStatusDlg::deliver(quint64 token, int code, const Response &response, bool exporting)
{
    const QPointer<DevStatusDlg> dlg = pendingReplies().take(token);
    if (!dlg) {
        qWarning() << (exporting ? "DevStatusDlg::exportUserChannelCallbackFun() pDlg null"
                                 : "DevStatusDlg::getUserChannelCallbackFun() pDlg null");
        return;
    }
    if (exporting) {
        // finishExport() empties the set, so a late reply of an ended or cancelled export stops
        // here and cannot slip into the next one.
        if (dlg->m_setExportTokens.erase(token) == 0)
            return;
        emit dlg->exportUserChannelFinished(code, response.get());
    } else {
        // Only the latest page request fills the table.
        if (token != dlg->m_nPageToken)
            return;
        // Back to 0, the value no token has: no page is awaited now.
        dlg->m_nPageToken = 0;
        emit dlg->getUserChannelFinished(code, response.get());
    }
}

void DevStatusDlg::slotGoToPage(int pageNum, int pageSize)
{
    // Out-of-range requests are raised, not refused: page 0 becomes 1, and a size of 5 becomes 10.
    // Retry passes the original arguments and gets the same treatment.
    m_nPageNumber = qMax(1, pageNum);
    m_nPageSize = qMax(10, pageSize);
    // Locked until the reply; proUserChannelDatas() unlocks both on success and on failure alike,
    // unless an export is running.
    m_pPushButtonExport->setEnabled(false);
    m_pPageTool->setButtonsEnabled(false);
    // The rows and total shown before are veiled while the page is awaited (no "Total: 0"
    // claimed meanwhile); only the page asked for last fills the table; a failure is said
    // over the rows, with Retry.
    m_pListWait->begin([this, pageNum, pageSize] { slotGoToPage(pageNum, pageSize); });
    send(m_nPageNumber, m_nPageSize, false);
}

// Ends the waiting state and, on success, replaces the rows. The old rows are cleared only once
// the new ones are built, so after a failure the previous page is still in the table.
void DevStatusDlg::proUserChannelDatas(int code, ParlexGetUserChannelResponseMessage *response)
{
    if (!m_bExporting) {
        m_pPushButtonExport->setEnabled(true);
        m_pPageTool->setButtonsEnabled(true);
    }
    const bool ok = code == 0 && response;
    // A reply with code 0 but no usable response is still a failure, and -1 stands in as its error
    // code.
    const QString error =
            ok ? QString() : ZRPErrorCodeTranslator::instance()->translate(code != 0 ? code : -1);
    if (m_pListWait->end(m_pListWait->state()->currentTicket(), ok, error) == WaitingState::Dropped)
        return;
    if (!ok) {
        qWarning() << "DevStatusDlg::proUserChannelDatas() error: " << code;
        showToast(error, KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // Numbered by the page that was asked for, while the pager further down is set from the
    // figures in the reply.
    const QList<ThinyTableRow> rows = buildRows(*response, m_nPageNumber, m_nPageSize);
    clearTable();
    appendRows(rows);
    qDebug() << "DevStatusDlg::slotGoToPage() resp: pageNum " << response->page_number
             << " pageSize " << response->page_size << " pageCount " << response->page_count;
    updatePager(response->page_count, response->page_number, response->page_size,
                qMax(0, response->total_count));
    showToast(devicesTr("TK_SearchFinished"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

void DevStatusDlg::updatePager(int pageCount, int pageNumber, int pageSize, int total)
{
    // The pager is disconnected while its figures are set, so a page signal raised by that cannot
    // start another request. Connecting again afterwards leaves exactly one connection, however
    // many pages have been loaded.
    disconnect(m_pPageTool, nullptr, this, nullptr);
    m_pPageTool->setPageInfo(pageCount, pageNumber, pageSize, total);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &DevStatusDlg::slotGoToPage);
    // Setting the page must not undo the lock of an export that is still running.
    if (m_bExporting)
        m_pPageTool->setButtonsEnabled(false);
}

// ---------------------------------------------------------------- export

void DevStatusDlg::on_pushButtonExport_clicked()
{
    // One export at a time: the key reaches here even while the button is disabled.
    if (m_bExporting) {
        qWarning() << "DevStatusDlg::on_pushButtonExport_clicked() an export is running";
        return;
    }
    // The proposed name holds the current time to the second, for example
    // DeviceStateExport_20240131_094500.xlsx.
    const QString defaultPath =
            QStringLiteral("%1/DeviceStateExport_%2.xlsx")
                    .arg(FileDialogFolder::start(FileDialogFolder::Workbook),
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString path = m_fnPathChooser
            ? m_fnPathChooser(defaultPath)
            : FileDialogFolder::saveFile(this, FileDialogFolder::Workbook,
                                         devicesTr("TK_SaveImportResult"), defaultPath,
                                         devicesTr("excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    // Checked without opening the file: a workbook already there stays until the new one is
    // complete.
    const ExcelSaveResult target = ExcelHelper::checkTarget(path);
    if (!target) {
        showToast(target.report(QString(), devicesTr("TK_ExportFailed")),
                  KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // From here on the export counts as running, and every way out has to pass through
    // endExport(), which clears the flag and unlocks the controls. The counters and the row list
    // are reset before the first request goes out.
    m_bExporting = true;
    m_setExportTokens.clear();
    m_listExportRows.clear();
    m_pageTotalSize = 0;
    m_nExportPages = 0;
    m_nExportReplies = 0;
    m_nExportDevices = 0;
    m_strExportPath = path;
    m_pPushButtonExport->setEnabled(false);
    m_pPageTool->setButtonsEnabled(false);
    // The pager's total is only a first estimate for the progress display; the replies bring the
    // current one. The range is at least 1, also for an empty list.
    const int total = m_pPageTool->getTotalCount();
    m_pProgress->showProgress(0, qMax(1, total));
    m_pProgress->setProgress(total, 0, 0);
    m_listExportRows << exportHeader();
    qDebug() << "DevStatusDlg::on_pushButtonExport_clicked() start exportUserChannelReq";
    // Only page 1 is asked for now, since the number of pages is known once its reply has brought
    // the total.
    send(1, kExportPageSize, true);
}

// Collects one page of the export. Any failed page ends the whole export without a file, so no
// partial workbook is written. Rows are appended in the order in which the replies arrive.
void DevStatusDlg::exportUserChannelDatas(int code, ParlexGetUserChannelResponseMessage *response)
{
    if (!m_bExporting)
        return;
    if (code != 0 || !response) {
        qWarning() << "DevStatusDlg::exportUserChannelDatas() error: " << code;
        showToast(ZRPErrorCodeTranslator::instance()->translate(code != 0 ? code : -1),
                  KtMessageBoxFlowDownWidget::MessageWarning);
        finishExport(false);
        return;
    }
    qDebug() << "DevStatusDlg::exportUserChannelDatas() m_pageTotalSize:" << m_pageTotalSize
             << "page" << response->page_number << "devices"
             << response->device_channel_privilege.get_devices().size() << "total"
             << response->total_count;
    const int total = qMax(0, response->total_count);
    m_listExportRows << buildExportRows(*response);
    m_nExportDevices += int(response->device_channel_privilege.get_devices().size());
    ++m_nExportReplies;
    // The first reply fixes the page count, rounded up, and requests all remaining pages at once.
    // If the page size were 100, a total of 250 would give (250 + 99) / 100 = 3 pages, so pages 2
    // and 3 are sent. Replies are always queued, so none is handled inside this loop.
    if (m_nExportReplies == 1) {
        m_pageTotalSize = total;
        m_nExportPages = (total + kExportPageSize - 1) / kExportPageSize;
        for (int page = 2; page <= m_nExportPages; ++page)
            send(page, kExportPageSize, true);
    }
    // Capped at the total, which may be smaller than the devices collected if the list changes
    // between pages.
    m_pProgress->setProgress(total, 0, qMin(m_nExportDevices, total));
    // Completion goes by replies and not by devices, so a page that comes back short or empty
    // cannot keep the export waiting. With a total of 0 the page count is 0, and the first reply
    // finishes with a workbook holding just the header.
    if (m_nExportReplies < m_nExportPages)
        return;
    finishExport(true);
}

void DevStatusDlg::finishExport(bool write)
{
    // Replies of this export still due are not waited for any more.
    for (quint64 token : m_setExportTokens)
        pendingReplies().remove(token);
    m_setExportTokens.clear();
    // The workbook is written on a thread of its own; the dialog stays responsive and the
    // export counts as running until the file is done.
    if (write && m_pWriter->start(m_strExportPath, m_listExportRows))
        return;
    // Reached when nothing is to be written or the writer did not start. Only the second case is
    // reported here; callers that pass false have already told the user why.
    endExport(false, write);
}

// The message comes from the result itself, so endExport() is told not to show a second one.
void DevStatusDlg::slotExportWritten(const ExcelSaveResult &result)
{
    showToast(result.report(devicesTr("TK_ExportSuccess"), devicesTr("TK_ExportFailed")),
              result ? KtMessageBoxFlowDownWidget::MessageSuccess
                     : KtMessageBoxFlowDownWidget::MessageWarning);
    endExport(result.isSaved(), false);
}

void DevStatusDlg::slotExportCancelled()
{
    // Pages still due are dropped; a workbook being written is finished and reported.
    if (!m_bExporting || m_pWriter->isRunning())
        return;
    showToast(devicesTr("TK_ExportCancelled"), KtMessageBoxFlowDownWidget::MessageWarning);
    // Forgets the tokens of the pages still due and unlocks the dialog without writing what was
    // collected so far.
    finishExport(false);
}

// The common end of every export that was started. The signal goes out last, when the flag is
// cleared and the controls are unlocked, so a receiver finds the dialog ready for another export.
void DevStatusDlg::endExport(bool written, bool report)
{
    if (report)
        showToast(devicesTr(written ? "TK_ExportSuccess" : "TK_ExportFailed"),
                  written ? KtMessageBoxFlowDownWidget::MessageSuccess
                          : KtMessageBoxFlowDownWidget::MessageWarning);
    m_bExporting = false;
    m_pProgress->closeDialog();
    m_pPushButtonExport->setEnabled(true);
    m_pPageTool->setButtonsEnabled(true);
    emit exportFinished(written);
}

#include "moc_DevStatusDlg.cpp"
