/*
 * Lists a recorder's disks as tiles and shows the details of the current one, with expiration and
 * format acting on that disk. A disk report fills m_mapDisks and the strip together, tied by the
 * disk id in each item's user data; showCurrentDisk then looks up the current id and asks the
 * recorder for that disk's parameters. m_nDeviceId has to be set before a report is loaded,
 * because the parameter request takes the recorder from it. Requests can let other events run, so
 * a load checks its generation afterwards and a format checks that its recorder and disk are still
 * the chosen ones.
 */
#include "pages/devconfig/recorder/NewNvrStorageConfigWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/recorder/NewNvrStorageUnitWidget.h"
#include "pages/devconfig/recorder/RecorderDiskFigures.h"
#include "pages/devconfig/recorder/RecorderRequestFill.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char *const kNvrDiskListStyle =
        "QListWidget::item:hover{background-color:rgb(34,34,34)} "
        "QListWidget::item{background-color:rgb(14,15,19)} "
        "QListWidget{background-color:transparent} "
        "QListWidget::item:selected{background-color:rgb(39, 97, 162)}";

// Expiration choices in days; 0 overwrites the oldest recordings.
const int kNvrExpirationDays[] = {0, 1, 2, 3, 7, 15, 30, 60, 90};

} // namespace

NewNvrStorageConfigWidget::NewNvrStorageConfigWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("NewNvrStorageConfigWidget"));
    buildForm();
    // A click on the tile that is already current emits no currentItemChanged, so itemClicked is
    // connected too and reads that disk's parameters again.
    connect(m_pListWidget, &QListWidget::itemClicked, this,
            &NewNvrStorageConfigWidget::listWidgetClicked);
    connect(m_pListWidget, &QListWidget::currentItemChanged, this,
            &NewNvrStorageConfigWidget::currentItemChanged);
    connect(m_pPushButtonFormat, &QPushButton::clicked, this,
            &NewNvrStorageConfigWidget::on_pushButtonFormat_clicked);
    // Takes the format button and the strip as they exist now, so it has to be created after
    // buildForm.
    m_pSubmit = new SubmitWait(this, {m_pPushButtonFormat, m_pListWidget});
    connect(m_pPushButtonNext, &QPushButton::clicked, this,
            &NewNvrStorageConfigWidget::on_pushButtonNext_clicked);
    connect(m_pPushButtonNvrLast, &QPushButton::clicked, this,
            &NewNvrStorageConfigWidget::on_pushButtonNvrLast_clicked);
    m_pFormatDialog = new KtMessageDialog(this);
    connect(m_pFormatDialog, &KtMessageDialog::signalConfirmed, this,
            &NewNvrStorageConfigWidget::slotConfirmFormat);
    BaseHelper::setWidgetStyle(m_pPushButtonFormat, 0);
    BaseHelper::setWidgetStyle(m_pPushButtonNvrLast, 3);
    BaseHelper::setWidgetStyle(m_pPushButtonNext, 3);
    BaseHelper::setWidgetStyle(m_pLabelDiskName, 5);
    BaseHelper::setWidgetStyle(m_pLine, 12);
    BaseHelper::setWidgetStyle(m_pLine2, 12);
    // With both scroll bars off, the two buttons beside the strip serve to step through disks that
    // do not fit its width.
    m_pListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pListWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pListWidget->setStyleSheet(QString::fromLatin1(kNvrDiskListStyle));
    m_pLabelSnCodeValue->setText(QStringLiteral("---"));
    setTitle(devConfigTr("TK_Storage"));
    // Also fills the expiration box for the first time. The box is still empty then, so there is
    // no earlier choice to restore and the first item stays selected.
    retranslateTexts();
}

NewNvrStorageConfigWidget::~NewNvrStorageConfigWidget() = default;

void NewNvrStorageConfigWidget::buildForm()
{
    resize(789, 522);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(9, 0, 9, 0);

    auto *strip = new QHBoxLayout;
    m_pPushButtonNvrLast = new QPushButton(this);
    m_pPushButtonNvrLast->setObjectName(QStringLiteral("pushButtonNvrLast"));
    m_pPushButtonNvrLast->setIcon(QIcon(QStringLiteral(":/images/default/attendance/left_16.png")));
    m_pPushButtonNvrLast->setMaximumHeight(110);
    m_pListWidget = new QListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    m_pListWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pListWidget->setMinimumHeight(110);
    m_pListWidget->setMaximumHeight(120);
    m_pListWidget->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_pListWidget->setFlow(QListView::LeftToRight);
    m_pListWidget->setViewMode(QListView::ListMode);
    m_pListWidget->setSpacing(6);
    m_pPushButtonNext = new QPushButton(this);
    m_pPushButtonNext->setObjectName(QStringLiteral("pushButtonNext"));
    m_pPushButtonNext->setIcon(QIcon(QStringLiteral(":/images/default/attendance/right_16.png")));
    m_pPushButtonNext->setMaximumHeight(110);
    strip->addWidget(m_pPushButtonNvrLast);
    strip->addWidget(m_pListWidget);
    strip->addWidget(m_pPushButtonNext);
    outer->addLayout(strip);

    auto *nameRow = new QHBoxLayout;
    m_pLabelDiskName = new QLabel(this);
    m_pLabelDiskName->setObjectName(QStringLiteral("labelDiskName"));
    m_pPushButtonFormat = new QPushButton(this);
    m_pPushButtonFormat->setObjectName(QStringLiteral("pushButtonFormat"));
    m_pPushButtonFormat->setMinimumWidth(80);
    nameRow->addWidget(m_pLabelDiskName);
    nameRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    nameRow->addWidget(m_pPushButtonFormat);
    outer->addLayout(nameRow);

    // Returns the line so that the constructor can style it through m_pLine and m_pLine2.
    auto separator = [this, outer](const char *name) {
        auto *line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setFixedHeight(1);
        outer->addWidget(line);
        return line;
    };
    // Sets the caption member through the reference and places a value widget made by the caller.
    // The stretches of 1 and 2 share out the spare width: of 300 spare pixels, 100 go between
    // caption and value and 200 after the value.
    auto row = [this, outer](QLabel *&caption, const char *captionName, QWidget *value) {
        auto *line = new QHBoxLayout;
        caption = new QLabel(this);
        caption->setObjectName(QString::fromLatin1(captionName));
        line->addWidget(caption);
        line->addStretch(1);
        line->addWidget(value);
        line->addStretch(2);
        outer->addLayout(line);
    };
    auto valueLabel = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(100);
        return l;
    };
    m_pLine = separator("line");
    m_pLabelStatusValue = valueLabel("labelStatusValue");
    row(m_pLabelStatus, "labelStatus", m_pLabelStatusValue);
    m_pLabelSnCodeValue = valueLabel("labelSnCodeValue");
    row(m_pLabelSnCode, "labelSnCode", m_pLabelSnCodeValue);
    m_pLabelUsedSizeValue = valueLabel("labelUsedSizeValue");
    row(m_pLabelUsedSize, "labelUsedSize", m_pLabelUsedSizeValue);
    m_pLine2 = separator("line_2");
    m_pComboBoxRecordStrategy = new QComboBox(this);
    m_pComboBoxRecordStrategy->setObjectName(QStringLiteral("comboBoxRecordStrategy"));
    m_pComboBoxRecordStrategy->setFixedWidth(100);
    row(m_pLabelRecordStrategy, "labelRecordStrategy", m_pComboBoxRecordStrategy);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void NewNvrStorageConfigWidget::retranslateTexts()
{
    // The items keep their order: the choice on screen (or no choice) survives new texts, so a
    // language change never turns into an expiration the operator did not pick.
    const bool filled = m_pComboBoxRecordStrategy->count() > 0;
    // Read before the refill, which clears the box and selects index 0. An index of -1 is restored
    // as well, so a disk without an offered expiration stays without one.
    const int chosen = m_pComboBoxRecordStrategy->currentIndex();
    fillExpirationItems();
    if (filled)
        m_pComboBoxRecordStrategy->setCurrentIndex(chosen);
    m_pPushButtonFormat->setText(devConfigTr("TK_Format"));
    m_pLabelStatus->setText(devConfigTr("TK_Status"));
    m_pLabelSnCode->setText(devConfigTr("TK_SnCode"));
    m_pLabelUsedSize->setText(devConfigTr("TK_UsedSize"));
    m_pLabelRecordStrategy->setText(devConfigTr("TK_Expiration"));
}

// Each item carries its number of days as data, and selectExpiration and setDiskParam work with
// that number, never with the text. For 7 days the text is 7 followed by the translated day word;
// 0 gets the cyclic write text instead. The order must stay the same between calls, because
// retranslateTexts restores the choice by index.
void NewNvrStorageConfigWidget::fillExpirationItems()
{
    m_pComboBoxRecordStrategy->clear();
    for (int days : kNvrExpirationDays)
        m_pComboBoxRecordStrategy->addItem(
                days == 0 ? devConfigTr("TK_CyclicWrite")
                          : QStringLiteral("%1%2").arg(days).arg(devConfigTr("TK_Day")),
                days);
    m_pComboBoxRecordStrategy->setCurrentIndex(0);
}

QString NewNvrStorageConfigWidget::getDiskStatusText(int status)
{
    return recorder_disk::statusText(status);
}

bool NewNvrStorageConfigWidget::showDevice(int deviceId)
{
    // Set before the report is requested: showing the report leads through showCurrentDisk to
    // getDiskParam, which addresses its request to m_nDeviceId.
    m_nDeviceId = deviceId;
    show();
    return getDiskReport(deviceId);
}

// Drops all that ties the page to a recorder. Raising the generation makes a report still on its
// way be ignored, and resetting the format pair makes a late confirmation fail its checks in
// slotConfirmFormat.
void NewNvrStorageConfigWidget::clearDevice()
{
    ++m_nLoadGeneration;
    m_nDeviceId = 0;
    m_nFormatDeviceId = 0;
    m_nFormatDiskId = -1;
    m_pFormatDialog->hide();
    showDiskReport({});
    // With no disks showCurrentDisk returns before it writes anything, so the old disk's texts and
    // expiration have to be removed here.
    m_pLabelDiskName->clear();
    m_pLabelStatusValue->clear();
    m_pLabelUsedSizeValue->clear();
    m_pComboBoxRecordStrategy->setCurrentIndex(-1);
}

bool NewNvrStorageConfigWidget::getDiskReport(int deviceId)
{
    ParlexGetDiskReportRequestMessage request;
    fillRecorderRequest(request, deviceId);
    request.second_value = -1;
    ParlexGetDiskReportResponseMessage response;
    const int generation = ++m_nLoadGeneration;
    // The page may be destroyed while the request waits, so the pointer is tested before the
    // generation member is read. A newer load or a clear has raised the generation by then, and
    // this answer is dropped without changing the strip.
    QPointer<NewNvrStorageConfigWidget> self(this);
    const bool ok = ZRPClientDeviceParamManager::instance()->getDiskReportList(request, response);
    if (!self || generation != m_nLoadGeneration)
        return false;
    // A failed report leaves the strip empty; the manager logs the failure.
    showDiskReport(response.disks);
    return ok;
}

// Rebuilds the table and the strip, then picks the current disk. With disks 4 (not normal), 7 and
// 9 (both normal), first is disk 4 and chosen is disk 7; if none were normal, disk 4 would be
// taken. An empty report leaves no current item, so currentDiskId gives -1.
void NewNvrStorageConfigWidget::showDiskReport(const std::vector<ST_MSGDiskReport> &disks)
{
    m_mapDisks.clear();
    {
        // Filling the strip selects nothing on the way; the choice below does.
        const QSignalBlocker blocker(m_pListWidget);
        m_pListWidget->clear();
    }
    QListWidgetItem *chosen = nullptr;
    QListWidgetItem *first = nullptr;
    for (const ST_MSGDiskReport &disk : disks) {
        // The first entry of an id wins. A second tile with the same id would lead to the same
        // table entry and could not show its own figures.
        if (m_mapDisks.count(disk.disk_id)) {
            qWarning() << "NewNvrStorageConfigWidget: disk" << disk.disk_id << "listed twice";
            continue;
        }
        auto *item = new QListWidgetItem;
        item->setSizeHint(QSize(250, 120));
        item->setData(Qt::UserRole, disk.disk_id);
        {
            const QSignalBlocker blocker(m_pListWidget);
            m_pListWidget->addItem(item);
        }
        auto *tile = new NewNvrStorageUnitWidget(m_pListWidget);
        tile->setDiskInfo(disk);
        // The item has to be in the list before its widget is set, because the list finds the
        // place by the item's index. The list takes over the tile and deletes it with the item, so
        // a later clear needs no separate cleanup.
        m_pListWidget->setItemWidget(item, tile);
        m_mapDisks.emplace(disk.disk_id, disk);
        if (!first)
            first = item;
        if (!chosen && disk.status == recorder_disk::StatusNormal)
            chosen = item;
    }
    if (!chosen)
        chosen = first;
    {
        const QSignalBlocker blocker(m_pListWidget);
        // The signal is blocked so that the details are loaded once, by the call below. That call
        // is also needed when there is no disk and no item change would be reported.
        m_pListWidget->setCurrentItem(chosen);
    }
    showCurrentDisk();
}

int NewNvrStorageConfigWidget::currentDiskId() const
{
    const QListWidgetItem *item = m_pListWidget->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// The days are matched against the item data: 30 is found at index 6, while 45 is found nowhere,
// which gives -1 and an empty choice.
void NewNvrStorageConfigWidget::selectExpiration(int days)
{
    // A value no item offers selects none; Apply then sends the recorder's value back.
    m_pComboBoxRecordStrategy->setCurrentIndex(m_pComboBoxRecordStrategy->findData(days));
}

// Name, status and size come from the stored report, the expiration from a separate request made
// on each call. If that request fails, no expiration is selected, so a choice left from the
// previous disk is not taken for this one's.
void NewNvrStorageConfigWidget::showCurrentDisk()
{
    const auto it = m_mapDisks.find(currentDiskId());
    if (m_mapDisks.empty() || it == m_mapDisks.end())
        return;
    // A copy: the parameter request runs the event loop, and a reload meanwhile replaces the
    // disks.
    const ST_MSGDiskReport disk = it->second;
    m_pLabelDiskName->setText(devConfigTr("TK_Disk") + QString::number(disk.disk_id));
    m_pLabelStatusValue->setText(getDiskStatusText(disk.status));
    ST_MSGDiskParam param;
    if (getDiskParam(disk.disk_id, param))
        selectExpiration(recorder_disk::expirationDays(param));
    else
        m_pComboBoxRecordStrategy->setCurrentIndex(-1);
    m_pLabelUsedSizeValue->setText(recorder_disk::usedSizeText(disk.total_size, disk.free_size));
}

// Fetches the parameter record of one disk of the current recorder. On failure or an empty answer
// param is left untouched, so callers must use it only after true.
bool NewNvrStorageConfigWidget::getDiskParam(int diskId, ST_MSGDiskParam &param)
{
    ParlexGetDiskParamRequestMessage request;
    fillRecorderRequest(request, m_nDeviceId);
    request.disk_id = diskId;
    ParlexGetDiskParamResponseMessage response;
    if (!ZRPClientDeviceParamManager::instance()->getDiskList(request, response) ||
        response.disk_params.empty())
        return false;
    param = response.disk_params.front();
    return true;
}

bool NewNvrStorageConfigWidget::setDiskParam(int deviceId)
{
    const int diskId = currentDiskId();
    // No disk, or the page shows another recorder: nothing to apply.
    if (diskId < 0 || deviceId != m_nDeviceId || !m_mapDisks.count(diskId))
        return false;
    ST_MSGDiskParam param;
    // The record is read afresh and only the expiration is changed in it, so its other values go
    // back as the recorder just reported them. If the read fails nothing is sent, since a default
    // record would overwrite those values.
    if (!getDiskParam(diskId, param))
        return false;
    if (m_pComboBoxRecordStrategy->currentIndex() >= 0)
        recorder_disk::setExpirationDays(param, m_pComboBoxRecordStrategy->currentData().toInt());
    ParlexSetDiskParamRequestMessage request;
    fillRecorderRequest(request, deviceId);
    request.setDiskParam(param);
    ParlexSetDiskParamResponseMessage response;
    return ZRPClientDeviceParamManager::instance()->setDiskParam(request, response);
}

void NewNvrStorageConfigWidget::listWidgetClicked(QListWidgetItem *)
{
    showCurrentDisk();
}

void NewNvrStorageConfigWidget::currentItemChanged(QListWidgetItem *, QListWidgetItem *)
{
    showCurrentDisk();
}

// Changing the row emits currentItemChanged, which loads the details, so no direct call is needed.
// On the first tile, or with no current tile (-1), nothing happens.
void NewNvrStorageConfigWidget::on_pushButtonNvrLast_clicked()
{
    const int row = m_pListWidget->currentRow();
    if (row > 0)
        m_pListWidget->setCurrentRow(row - 1);
}

void NewNvrStorageConfigWidget::on_pushButtonNext_clicked()
{
    const int row = m_pListWidget->currentRow();
    // Without the first test an empty selection of -1 would step to row 0. With 3 tiles, row 2
    // gives 3 < 3, so the last tile stays current.
    if (row >= 0 && row + 1 < m_pListWidget->count())
        m_pListWidget->setCurrentRow(row + 1);
}

void NewNvrStorageConfigWidget::on_pushButtonFormat_clicked()
{
    // Without a disk of a recorder there is nothing to format.
    if (currentDiskId() < 0 || m_nDeviceId <= 0)
        return;
    // The answer formats the disk asked about, on the recorder asked about, or nothing.
    m_nFormatDeviceId = m_nDeviceId;
    m_nFormatDiskId = currentDiskId();
    m_pFormatDialog->showMessage(getTitle(), devConfigTr("TK_ConfirmFormat"),
                                 KtMessageDialog::Question);
}

void NewNvrStorageConfigWidget::slotConfirmFormat()
{
    // Declared at the top so that it lasts until the method returns, covering the request and the
    // message shown after it.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    // Taken into locals and reset before the request, so one question starts at most one format. A
    // repeated confirmation finds 0 and -1 and is refused below.
    const int deviceId = m_nFormatDeviceId;
    const int diskId = m_nFormatDiskId;
    m_nFormatDeviceId = 0;
    m_nFormatDiskId = -1;
    // Another recorder or disk chosen meanwhile, or the recorder removed: nothing formatted.
    if (diskId < 0 || deviceId <= 0 || deviceId != m_nDeviceId || diskId != currentDiskId() ||
        !ZrpClient::instance()->getDevicesById(deviceId)) {
        qWarning() << "NewNvrStorageConfigWidget: format refused, the disk asked about is no"
                      " longer on screen";
        return;
    }
    ParlexFormatDiskRequestMessage request;
    fillRecorderRequest(request, deviceId);
    request.disk_id = diskId;
    ParlexFormatDiskResponseMessage response;
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    if (manager->formatDisk(request, response)) {
        // Only the label is changed. m_mapDisks keeps the status of the last report, and
        // showCurrentDisk writes that one again until a new report is loaded.
        m_pLabelStatusValue->setText(getDiskStatusText(recorder_disk::StatusFormatting));
        KtMessageBoxFlowDownWidget::showMessage(devConfigTr("TK_StartFormat"), this,
                                                KtMessageBoxFlowDownWidget::MessageSuccess);
    } else {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
    }
}
