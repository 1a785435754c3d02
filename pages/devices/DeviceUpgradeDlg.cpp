#include "pages/devices/DeviceUpgradeDlg.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/style/BaseHelper.h"
#include "pages/devices/DevicesTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/helpers/FileDialogFolder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kUpload = 1;
constexpr int kBadSuffix = -6085;
constexpr int kPackageMissing = -6020;

} // namespace

DeviceUpgradeDlg::DeviceUpgradeDlg(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    initForm();
}

void DeviceUpgradeDlg::buildForm()
{
    setObjectName(QStringLiteral("DeviceUpgradeDlg"));
    resize(392, 398);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_4"));
    auto *title = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("title_2"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/default/devconfig/sheet_update_16.png")));
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("title"));
    m_pPushButtonClose = new QPushButton(this);
    m_pPushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pPushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(icon);
    title->addWidget(m_pTitle);
    title->addStretch();
    title->addWidget(m_pPushButtonClose);
    outer->addLayout(title);

    auto *path = new QVBoxLayout;
    path->setContentsMargins(30, 10, 30, 0);
    m_pFilePathTitle = new QLabel(this);
    m_pFilePathTitle->setObjectName(QStringLiteral("filePathTitle"));
    m_pUpgradePath = new QLineEdit(this);
    m_pUpgradePath->setObjectName(QStringLiteral("upgradePath"));
    path->addWidget(m_pFilePathTitle);
    path->addWidget(m_pUpgradePath);
    outer->addLayout(path);

    auto makeBar = [this, outer](QLabel *&label, QProgressBar *&bar, const char *labelName,
                                 const char *barName) {
        auto *box = new QVBoxLayout;
        box->setContentsMargins(30, -1, 30, 5);
        label = new QLabel(this);
        label->setObjectName(QLatin1String(labelName));
        bar = new QProgressBar(this);
        bar->setObjectName(QLatin1String(barName));
        bar->setRange(0, 100);
        box->addWidget(label);
        box->addWidget(bar);
        outer->addLayout(box);
    };
    makeBar(m_pUploadTitle, m_pProgressBarUpload, "uploadTitle", "progressBarUpload");
    makeBar(m_pUpgradeTitle, m_pProgressBarUpgrade, "upgradeTitle", "progressBarUpgrade");

    m_pLabelTip = new QLabel(this);
    m_pLabelTip->setObjectName(QStringLiteral("labelTip"));
    m_pLabelTip->setMaximumHeight(30);
    m_pLabelTip->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_pLabelTip);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    outer->addWidget(line);
    BaseHelper::setWidgetStyle(line, 12);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 20, 0);
    buttons->addStretch();
    m_pPushButtonUpgrade = new QPushButton(this);
    m_pPushButtonUpgrade->setObjectName(QStringLiteral("pushButtonUpgrade"));
    m_pPushButtonCancel = new QPushButton(this);
    m_pPushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_pPushButtonUpgrade, m_pPushButtonCancel}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
}

void DeviceUpgradeDlg::initForm()
{
    BaseHelper::setWidgetStyle(m_pPushButtonUpgrade, 0);
    BaseHelper::setWidgetStyle(m_pPushButtonCancel, 0);
    BaseHelper::setWidgetStyle(m_pTitle, 5);
    retranslateTexts();
    m_pLabelTip->setWordWrap(true);
    m_pPushButtonUpgrade->setEnabled(false);
    m_pUpgradePath->setReadOnly(true);
    m_pUpgradePath->setPlaceholderText(devicesTr("TK_SelectUpgradeFile"));
    m_pProgressBarUpload->setValue(0);
    m_pProgressBarUpgrade->setValue(0);
    QAction *choose = m_pUpgradePath->addAction(
            QIcon(QStringLiteral(":/images/default/sys/file_16.png")), QLineEdit::TrailingPosition);
    connect(choose, &QAction::triggered, this, &DeviceUpgradeDlg::slot_ShowFileSelectDlg);
    connect(m_pPushButtonClose, &QPushButton::clicked, this, &DeviceUpgradeDlg::slot_CloseDlg);
    setRejectButton(m_pPushButtonClose);
    connect(m_pPushButtonUpgrade, &QPushButton::clicked, this,
            &DeviceUpgradeDlg::slot_ConfirmUpgrade);
    connect(m_pPushButtonCancel, &QPushButton::clicked, this,
            &DeviceUpgradeDlg::slot_CancelUpgrade);
    connect(CuZRPClientServerManager::instance(),
            &CuZRPClientServerManager::signalDeviceUpgradeProcessChanged, this,
            &DeviceUpgradeDlg::slot_DeviceUpgradeProcessChanged);
}

void DeviceUpgradeDlg::retranslateTexts()
{
    m_pTitle->setText(devicesTr("TK_DeviceUpgrade"));
    m_pFilePathTitle->setText(devicesTr("TK_UpgradePackage"));
    m_pUploadTitle->setText(devicesTr("TK_UploadProgress"));
    m_pUpgradeTitle->setText(devicesTr("TK_UpgradeProgress"));
    m_pPushButtonCancel->setText(devicesTr("TK_Cancel"));
    m_pPushButtonUpgrade->setText(devicesTr("TK_Upgrade"));
    m_pLabelTip->setText(devicesTr("TK_UpgradeNeedTimeNotClose"));
}

void DeviceUpgradeDlg::setDevice(const ParlexDevice *device)
{
    if (device)
        m_device = *device;
    else
        m_device.reset();
}

std::vector<ST_MSGDeviceUID> DeviceUpgradeDlg::deviceList() const
{
    ST_MSGDeviceUID entry;
    entry.device_uid = m_device ? m_device->get_device_uid() : std::string();
    return {entry};
}

QString DeviceUpgradeDlg::remotePackagePath(const QString &localPath)
{
    // Locally the path keeps the system's separators; the platform's folder name is joined
    // with a backslash.
    const QString native = QDir::fromNativeSeparators(localPath);
    const int slash =
            qMax(native.lastIndexOf(QLatin1Char('/')), native.lastIndexOf(QLatin1Char('\\')));
    return QStringLiteral("DeviceUpgrade\\") + native.mid(slash + 1);
}

const char *DeviceUpgradeDlg::startResultKey(bool sent, int lastCode, int replyCode,
                                             const std::vector<std::string> &perDevice)
{
    if (!sent) {
        if (lastCode == kBadSuffix)
            return "TK_UpgradeFileSuffixFormatErrorrror";
        if (lastCode == kPackageMissing)
            return "TK_UpgradePackageNotExist";
        if (lastCode == -1)
            return "TK_ParamError";
        // A refusal is never left without a word.
        return "TK_UpgradeFailed";
    }
    if (replyCode < 0) {
        if (replyCode == kPackageMissing)
            return "TK_UpgradePackageNotExist";
        return replyCode == -1 ? "TK_ParamError" : "TK_UpgradeFailed";
    }
    if (perDevice.empty())
        return nullptr;
    bool ok = false;
    const int first = QString::fromStdString(perDevice.front())
                              .section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty)
                              .toInt(&ok);
    if (!ok)
        return "TK_ParamError";
    if (first == -6021 || first == -19)
        return "TK_CmuCapabilityInsufficient";
    if (first < 0)
        return "TK_ParamError";
    return "TK_IsUpgrading";
}

const char *DeviceUpgradeDlg::progressKey(int stateCode)
{
    switch (stateCode) {
    case 0:
        return "TK_UpgradeSuccess";
    case 100:
        return "TK_NetworkAnomalies";
    case 101:
        return "TK_DownUpgradePkgError";
    case 102:
        return "TK_UpgradePkgError";
    case 103:
        return "TK_AuthorizationFailure";
    case 104:
        return "TK_UpgradeProcessFailed";
    case 105:
        return "TK_CmuCapabilityInsufficient";
    case 106:
        return "TK_ProtocolError";
    case 107:
        return "TK_UpgradeTimeout";
    case 108:
        return "TK_OtherUpgrading";
    default:
        return nullptr;
    }
}

void DeviceUpgradeDlg::slot_ShowFileSelectDlg(bool)
{
    const QString path = FileDialogFolder::openFile(this, FileDialogFolder::Package,
                                                    devicesTr("TK_SelectUpgradeFile"));
    if (!path.isEmpty())
        choosePackage(path);
}

void DeviceUpgradeDlg::choosePackage(const QString &localPath)
{
    m_strLocalPath = localPath;
    m_pUpgradePath->setText(QDir::toNativeSeparators(localPath));
    m_pPushButtonUpgrade->setEnabled(true);
}

void DeviceUpgradeDlg::slot_ConfirmUpgrade(bool)
{
    m_pProgressBarUpload->setValue(0);
    m_pProgressBarUpgrade->setValue(0);
    if (!m_device)
        return;
    ParlexGetDeviceRequestMessage request;
    request.setDeviceUIDList(deviceList());
    request.page_number = 1;
    request.page_size = 10;
    ParlexGetDeviceResponseMessage response;
    if (!ZRPClientDeviceParamManager::instance()->getDeviceUpgradeState(request, response))
        return;
    // A reply listing no device reads as "not upgrading".
    const std::vector<ParlexDevice> &devices = response.getDeviceInfo().getDevice();
    if (!devices.empty() && devices.front().get_updating() == 1) {
        m_pLabelTip->setText(devicesTr("TK_IsUpgrading"));
        return;
    }
    m_pPushButtonUpgrade->setEnabled(false);
    m_ePhase = Phase::Uploading;
    m_bUploadAbandoned = false;
    uploadPackage(m_strLocalPath.isEmpty() ? m_pUpgradePath->text() : m_strLocalPath);
}

void DeviceUpgradeDlg::uploadPackage(const QString &localPath)
{
    m_strRemotePath = remotePackagePath(localPath);
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()),
              {FileTransTask::FilePair(localPath, m_strRemotePath)}, kUpload, this, nullptr);
    if (FileTransThread::instance()->addTransTask(task) == FileTransThread::kRefused)
        onTransferState(-1, false);
}

bool DeviceUpgradeDlg::event(QEvent *event)
{
    if (takeEscape(event))
        return true;
    if (event->type() != QEvent::Type(kFileTransStateEventType))
        return QWidget::event(event);
    if (auto *state = dynamic_cast<FileTransStateEvent *>(event))
        onTransferState(state->m_nProgress,
                        state->m_nProgress == 100 && state->m_nFileNumber >= state->m_nFileCount);
    event->accept();
    return true;
}

void DeviceUpgradeDlg::onTransferState(int progress, bool finished)
{
    // An upload given up with Cancel shows nothing more and starts nothing.
    if (m_bUploadAbandoned)
        return;
    if (progress == -1) {
        m_ePhase = Phase::Idle;
        m_pLabelTip->setText(devicesTr("TK_BackupFailed") + QStringLiteral(" : ") +
                             devicesTr("TK_DownError"));
        m_pPushButtonUpgrade->setEnabled(true);
        return;
    }
    if (progress != 100)
        m_pProgressBarUpload->setValue(qBound(0, progress, 100));
    if (finished) {
        m_pProgressBarUpload->setValue(100);
        startUpgrade();
    }
}

void DeviceUpgradeDlg::startUpgrade()
{
    if (!m_device)
        return;
    ParlexStartDeviceUpdateRequestMessage request;
    request.setUpdateFilePath(m_strRemotePath.toStdString());
    request.setDeviceUidList(deviceList());
    ParlexStartDeviceUpdateResponseMessage response;
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    const bool sent = manager->startDeviceUpgrade(request, response);
    const char *key = startResultKey(sent, manager->getLastErrorCode(), response.getCode(),
                                     response.per_device_result_list);
    m_ePhase = key && qstrcmp(key, "TK_IsUpgrading") == 0 ? Phase::Upgrading : Phase::Idle;
    if (key)
        m_pLabelTip->setText(devicesTr(key));
}

void DeviceUpgradeDlg::slot_DeviceUpgradeProcessChanged(ST_MSGDevUpdateProgressList list)
{
    const int code = list.state_code;
    switch (code) {
    case 0:
        m_pProgressBarUpgrade->setValue(100);
        m_pPushButtonUpgrade->hide();
        m_pPushButtonCancel->hide();
        break;
    case 2:
        m_pProgressBarUpgrade->setValue(33);
        m_pPushButtonCancel->setEnabled(false);
        break;
    case 4:
        m_pProgressBarUpgrade->setValue(66);
        break;
    default:
        break;
    }
    if (code == 0 || (code >= 100 && code <= 108))
        m_ePhase = Phase::Idle; // done, or failed at the server
    if (const char *key = progressKey(code))
        m_pLabelTip->setText(devicesTr(key));
}

void DeviceUpgradeDlg::slot_CancelUpgrade(bool)
{
    switch (m_ePhase) {
    case Phase::Idle:
        // Nothing under way: Cancel leaves the dialog.
        slot_CloseDlg();
        return;
    case Phase::Uploading:
        // The package is not at the platform yet: the upgrade is simply not started.
        m_ePhase = Phase::Idle;
        m_bUploadAbandoned = true;
        m_pProgressBarUpload->setValue(0);
        m_pLabelTip->setText(devicesTr("TK_UpgradeCancelled"));
        m_pPushButtonUpgrade->setEnabled(!m_strLocalPath.isEmpty());
        return;
    case Phase::Upgrading:
        break;
    }
    if (!m_device)
        return;
    ParlexStopDeviceUpdateRequestMessage request;
    request.device_list = deviceList();
    ParlexStopDeviceUpdateResponseMessage response;
    if (ZRPClientDeviceParamManager::instance()->stopDeviceUpgrade(request, response)) {
        m_pLabelTip->setText(devicesTr("TK_UpgradeCancelled"));
        m_pPushButtonUpgrade->setEnabled(true);
        m_ePhase = Phase::Idle;
    } else {
        m_pLabelTip->setText(devicesTr("TK_UpgradeCancellationFailed"));
    }
}

void DeviceUpgradeDlg::slot_CloseDlg()
{
    m_pUpgradePath->clear();
    m_pLabelTip->clear();
    m_pProgressBarUpload->setValue(0);
    m_pProgressBarUpgrade->setValue(0);
    emit signalCloseDlg();
}

#include "moc_DeviceUpgradeDlg.cpp"
