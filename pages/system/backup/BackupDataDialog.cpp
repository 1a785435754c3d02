#include "pages/system/backup/BackupDataDialog.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/system/backup/BackupDataDialogForm.h"
#include "pages/system/backup/BackupFileNames.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/helpers/FileDialogFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {
QString backupText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
} // namespace

BackupDataDialog::BackupDataDialog(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
    , m_form(std::make_unique<BackupDataDialogForm>())
{
    setObjectName(QStringLiteral("BackupDataDialog"));
    m_form->setupUi(this);
    m_strLocalFile.clear();
    m_strBackupFile.clear();
    initForm();
}

BackupDataDialog::~BackupDataDialog() = default;

void BackupDataDialog::initForm()
{
    BaseHelper::setWidgetStyle(m_form->labelBackupData, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_form->pushButtonBackup, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_form->pushButtonCancel, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_form->line, BaseHelper::StyleFrameCutLine);
    initBackupTypes();
    m_form->lineEditBackupPath->setReadOnly(true);
    m_form->lineEditBackupPath->setText(
            QDir::toNativeSeparators(FileDialogFolder::start(FileDialogFolder::Folder)));
    QAction *browse = m_form->lineEditBackupPath->addAction(
            QIcon(QStringLiteral(":/images/default/sys/file_16.png")), QLineEdit::TrailingPosition);
    connect(browse, &QAction::triggered, this, &BackupDataDialog::showFileSelectDlg);
    for (QProgressBar *bar : {m_form->progressBarBackup, m_form->progressBarDownload}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    connect(CuZRPClientServerManager::instance(),
            &CuZRPClientServerManager::signalBackupProcessChanged, this,
            &BackupDataDialog::slotBackupProcessChanged);
    retranslateTexts();
}

void BackupDataDialog::retranslateTexts()
{
    m_form->pushButtonCancel->setText(backupText("TK_Cancel"));
    m_form->labelBackupData->setText(backupText("TK_BackupData"));
    m_form->labelBackupType->setText(backupText("TK_BackupType"));
    m_form->labelFilePath->setText(backupText("TK_FilePath"));
    m_form->labelBackupProgress->setText(backupText("TK_BackupProgress"));
    m_form->labelDownloadProgress->setText(backupText("TK_DownloadProgress"));
    m_form->pushButtonBackup->setText(backupText("TK_BeginBackup"));
    initBackupTypes();
}

void BackupDataDialog::initBackupTypes()
{
    QComboBox *box = m_form->comboBoxBackupType;
    box->clear();
    box->addItem(backupText("TK_All"), 1);
    box->addItem(backupText("TK_DataBase"), 2);
    box->addItem(backupText("TK_Log"), 3);
    box->addItem(backupText("TK_Alarm"), 4);
    box->setCurrentIndex(0);
}

void BackupDataDialog::openDialog()
{
    m_form->progressBarBackup->setValue(0);
    m_form->progressBarDownload->setValue(0);
    m_form->labelTip->setText(backupText("TK_BackupNeedTimeNotClose"));
    m_form->pushButtonBackup->setEnabled(true);
    m_form->pushButtonBackup->show();
    m_form->pushButtonCancel->setText(backupText("TK_Cancel"));
    m_form->pushButtonCancel->setEnabled(true);
    m_form->pushButtonCancel->show();
    showInCenter();
}

void BackupDataDialog::doCancel()
{
    // While the platform works (its buttons off) nothing closes the dialog, Escape neither.
    if (!m_form->pushButtonClose->isEnabled())
        return;
    closeDialog();
    emit stopAutoRefresh();
}

void BackupDataDialog::on_pushButtonCancel_clicked()
{
    doCancel();
}

void BackupDataDialog::on_pushButtonClose_clicked()
{
    doCancel();
}

void BackupDataDialog::showFileSelectDlg(bool)
{
    const QString folder = FileDialogFolder::existingFolder(this, backupText("TK_SavePath"));
    if (!folder.isEmpty())
        m_form->lineEditBackupPath->setText(QDir::toNativeSeparators(folder));
}

void BackupDataDialog::setButtonsEnabled(bool enabled)
{
    m_form->pushButtonBackup->setEnabled(enabled);
    m_form->pushButtonCancel->setEnabled(enabled);
    m_form->pushButtonClose->setEnabled(enabled);
}

void BackupDataDialog::showFailure(const QString &detail)
{
    QString tip = backupText("TK_BackupFailed");
    if (!detail.isEmpty())
        tip += QStringLiteral(" : ") + detail;
    m_form->labelTip->setText(tip);
    setButtonsEnabled(true);
    CuZRPClientLogManager::instance()->addUserLog(CuZRPClientLogManager::OptionBackupData, tip);
}

void BackupDataDialog::on_pushButtonBackup_clicked()
{
    m_form->progressBarBackup->setValue(0);
    m_form->progressBarDownload->setValue(0);
    m_form->labelTip->setText(backupText("TK_BackupNeedTimeNotClose"));
    setButtonsEnabled(false);

    ParlexBackupDatabaseRequestMessage request;
    request.backup_kind = m_form->comboBoxBackupType->currentData().toInt();
    ParlexBackupDatabaseResponseMessage response;
    CuZRPClientServerManager *manager = CuZRPClientServerManager::instance();
    if (!manager->sendsyncMessage(request, response)) {
        qWarning() << "BackupDataDialog::on_pushButtonBackup_clicked backupDataBase error";
        showFailure(manager->getErrorString());
        return;
    }
    m_strBackupFile = QString::fromStdString(response.string_field);
}

void BackupDataDialog::slotBackupProcessChanged(int process)
{
    if (process < 0) {
        showFailure(QString());
        return;
    }
    m_form->progressBarBackup->setValue(qMin(process, 100));
    if (process == 100)
        downloadBackupFile(m_strBackupFile);
}

void BackupDataDialog::downloadBackupFile(const QString &remoteName)
{
    // Only the last part of the server's name is used, inside the chosen folder: a name
    // that names no file is refused rather than written somewhere else.
    m_strLocalFile = BackupFileNames::localPath(m_form->lineEditBackupPath->text(), remoteName);
    if (m_strLocalFile.isEmpty()) {
        qWarning() << "BackupDataDialog::downloadBackupFile refused the name" << remoteName;
        showFailure(backupText("TK_DownError"));
        return;
    }
    FileTransTask task;
    task.init(ZrpClient::instance()->getLoginHandle(),
              {FileTransTask::FilePair(m_strLocalFile, remoteName)}, 0, this, nullptr, 0);
    task.timeout = 3600;
    if (QFileInfo::exists(m_strLocalFile))
        QFile::remove(m_strLocalFile);
    FileTransThread::instance()->addTransTask(task);
    m_form->progressBarDownload->setValue(1);
}

bool BackupDataDialog::event(QEvent *event)
{
    if (!isClosing() && takeEscape(event))
        return true;
    if (isClosing() || event->type() != QEvent::Type(kFileTransStateEventType))
        return isClosing() ? KtDialog::event(event) : QWidget::event(event);
    auto *state = dynamic_cast<FileTransStateEvent *>(event);
    if (state) {
        if (state->m_nProgress == -1) {
            showFailure(backupText("TK_DownError"));
        } else {
            if (state->m_nProgress != 100)
                m_form->progressBarDownload->setValue(qBound(0, state->m_nProgress, 100));
            const bool finished =
                    state->m_nProgress == 100 && state->m_nFileNumber >= state->m_nFileCount;
            if (finished) {
                const QFileInfo file(m_strLocalFile);
                if (file.isFile() && file.size() > 0) {
                    m_form->progressBarDownload->setValue(100);
                    m_form->labelTip->setText(backupText("TK_BackupFinish"));
                    CuZRPClientLogManager::instance()->addUserLog(
                            CuZRPClientLogManager::OptionBackupData,
                            QDir::toNativeSeparators(m_strLocalFile));
                    m_form->pushButtonBackup->hide();
                    // Done: the button row keeps a way out that says so, besides the
                    // title's small close mark.
                    m_form->pushButtonCancel->setText(backupText("TK_Close"));
                    m_form->pushButtonCancel->setEnabled(true);
                    m_form->pushButtonCancel->show();
                    m_form->pushButtonClose->setEnabled(true);
                } else {
                    // A finished transfer that left no file: a failed download, so the
                    // dialog can be dismissed and tried again.
                    qWarning() << "BackupDataDialog: the download left no file" << m_strLocalFile;
                    showFailure(backupText("TK_DownError"));
                }
            }
        }
    }
    event->accept();
    return true;
}

#include "moc_BackupDataDialog.cpp"
