/*
 * Drives a restore through stages, each started by the end of the one before: the Begin button
 * queues the archive's upload, FileTransStateEvents move the upload bar until the last file
 * reaches 100, and reqRecovery then asks the platform to restore. Progress comes back through
 * slotRestoreProcessChanged, where 100 starts the countdown that ends the client. Failures of the
 * upload, the request and the restore meet in showFailure, which frees the buttons for another
 * try. The enabled state of Close doubles as the busy flag that doCancel obeys.
 */
#include "pages/system/backup/RecoveryBackupDialog.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/startup/AppExit.h"
#include "app/style/BaseHelper.h"
#include "pages/system/backup/BackupFileNames.h"
#include "pages/system/backup/RecoveryBackupDialogForm.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/helpers/FileDialogFolder.h"

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
QString recoveryText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// One handler for the whole process, shared by all dialogs and created on first use, so it can be
// set before a dialog exists.
std::function<void()> &recoveryQuitHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void RecoveryBackupDialog::setQuitHandler(std::function<void()> handler)
{
    recoveryQuitHandler() = std::move(handler);
}

RecoveryBackupDialog::RecoveryBackupDialog(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
    , m_form(std::make_unique<RecoveryBackupDialogForm>())
{
    setObjectName(QStringLiteral("RecoveryBackupDialog"));
    // The widgets must exist before initForm, which styles and connects them.
    m_form->setupUi(this);
    initForm();
}

// Defaulted here, where RecoveryBackupDialogForm is a complete type; the unique_ptr could not
// delete it from the header's forward declaration.
RecoveryBackupDialog::~RecoveryBackupDialog() = default;

void RecoveryBackupDialog::initForm()
{
    BaseHelper::setWidgetStyle(m_form->labelRecoveryBackup, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_form->pushButtonBeginRecovery, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_form->pushButtonCancel, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_form->line, BaseHelper::StyleFrameCutLine);
    m_form->lineEditFilePath->setReadOnly(true);
    QAction *browse = m_form->lineEditFilePath->addAction(
            QIcon(QStringLiteral(":/images/default/sys/file_16.png")), QLineEdit::TrailingPosition);
    connect(browse, &QAction::triggered, this, &RecoveryBackupDialog::showFileSelectDlg);
    for (QProgressBar *bar : {m_form->progressBarUpload, m_form->progressBarRecovery}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    m_pCountDownTimer = new QTimer(this);
    connect(m_pCountDownTimer, &QTimer::timeout, this, &RecoveryBackupDialog::slotCountDown);
    // Tied to the dialog's lifetime, not to its visibility, so progress reports reach the slot
    // whether or not the dialog is shown.
    connect(CuZRPClientServerManager::instance(),
            &CuZRPClientServerManager::signalRestoreProcessChanged, this,
            &RecoveryBackupDialog::slotRestoreProcessChanged);
    retranslateTexts();
}

void RecoveryBackupDialog::retranslateTexts()
{
    m_form->pushButtonCancel->setText(recoveryText("TK_Cancel"));
    m_form->labelRecoveryBackup->setText(recoveryText("TK_RecoveryBackup"));
    m_form->labelSelectFile->setText(recoveryText("TK_SelectFile"));
    m_form->labelUploadProgress->setText(recoveryText("TK_UploadProgress"));
    m_form->labelRecoveryProgress->setText(recoveryText("TK_RecoveryProgress"));
    m_form->pushButtonBeginRecovery->setText(recoveryText("TK_BeginRecovery"));
}

void RecoveryBackupDialog::openDialog()
{
    m_form->progressBarUpload->setValue(0);
    m_form->lineEditFilePath->clear();
    m_form->progressBarRecovery->setValue(0);
    m_form->labelTip->setText(recoveryText("TK_RecoveryNeedTimeNotClose"));
    m_form->pushButtonCancel->hide();
    showInCenter();
}

void RecoveryBackupDialog::doCancel()
{
    // While the platform works (its buttons off) nothing closes the dialog, Escape neither.
    if (!m_form->pushButtonClose->isEnabled())
        return;
    closeDialog();
    emit stopAutoRefresh();
}

void RecoveryBackupDialog::on_pushButtonClose_clicked()
{
    doCancel();
}

void RecoveryBackupDialog::on_pushButtonCancel_clicked()
{
    doCancel();
}

void RecoveryBackupDialog::setFilePath(const QString &path)
{
    // The field holds the native spelling, "C:\a\b.zip" on Windows; code that reads it back for a
    // transfer converts it with fromNativeSeparators first.
    m_form->lineEditFilePath->setText(QDir::toNativeSeparators(path));
}

bool RecoveryBackupDialog::isCountingDown() const
{
    return m_pCountDownTimer->isActive();
}

void RecoveryBackupDialog::showFileSelectDlg(bool)
{
    const QString file =
            FileDialogFolder::openFile(this, FileDialogFolder::Archive,
                                       recoveryText("TK_SelectBakFile"), QStringLiteral("*.zip"));
    if (!file.isEmpty())
        setFilePath(file);
}

// Close is switched together with Begin because doCancel reads its state to decide whether the
// dialog may go.
void RecoveryBackupDialog::setBusy(bool busy)
{
    m_form->pushButtonBeginRecovery->setEnabled(!busy);
    m_form->pushButtonClose->setEnabled(!busy);
}

void RecoveryBackupDialog::on_pushButtonBeginRecovery_clicked()
{
    m_form->progressBarUpload->setValue(0);
    m_form->progressBarRecovery->setValue(0);
    const QString path = m_form->lineEditFilePath->text();
    if (path.isEmpty()) {
        m_form->lineEditFilePath->setPlaceholderText(recoveryText("TK_FileEmptyTip"));
        return;
    }
    m_form->labelTip->setText(recoveryText("TK_RecoveryNeedTimeNotClose"));
    // From here on the buttons come back through showFailure alone; after a successful restore
    // they stay off until the client ends.
    setBusy(true);
    const QString local = QDir::fromNativeSeparators(path);
    // For "C:/data/b.zip" this is "ParlexDatabase\b.zip"; it is empty when the path names no file,
    // which is handled below as a failed upload.
    const QString remote = BackupFileNames::uploadName(local);
    qDebug() << "strPath=" << local;
    qDebug() << "strName=" << BackupFileNames::baseName(local);
    qDebug() << "strFileName=" << remote;
    if (remote.isEmpty()) {
        showFailure(recoveryText("TK_RecoveryFailed") + QStringLiteral(" : ") +
                    recoveryText("TK_UploadFailed"));
        return;
    }
    FileTransTask task;
    task.init(ZrpClient::instance()->getLoginHandle(), {FileTransTask::FilePair(local, remote)}, 1,
              this, nullptr, 0);
    task.timeout = 3600;
    FileTransThread::instance()->addTransTask(task);
    // Marks the upload as begun; later values come from the state events handled in event().
    m_form->progressBarUpload->setValue(1);
}

void RecoveryBackupDialog::showFailure(const QString &text)
{
    m_form->labelTip->setText(text);
    setBusy(false);
    CuZRPClientLogManager::instance()->addUserLog(CuZRPClientLogManager::OptionRestoreData, text);
}

// True means just that the platform answered the request. How the restore itself goes is reported
// later through slotRestoreProcessChanged.
bool RecoveryBackupDialog::reqRecovery()
{
    const QString remote = BackupFileNames::uploadName(
            QDir::fromNativeSeparators(m_form->lineEditFilePath->text()));
    ParlexRestoreBackupDatabaseRequestMessage request;
    request.setURL(remote.toStdString());
    ParlexRestoreBackupDatabaseResponseMessage response;
    CuZRPClientServerManager *manager = CuZRPClientServerManager::instance();
    if (remote.isEmpty() || !manager->sendsyncMessage(request, response)) {
        qWarning() << "RecoveryBackupDialog::reqRecovery restoreBackup error";
        showFailure(recoveryText("TK_RecoveryFailed") + QStringLiteral(" : ") +
                    manager->getErrorString());
        return false;
    }
    return true;
}

void RecoveryBackupDialog::slotRestoreProcessChanged(int process)
{
    if (m_bCountDownStarted)
        return; // the client is ending; nothing changes that
    if (process < 0) {
        // The platform's reason follows; the bar does not stay where the check stopped.
        m_form->progressBarRecovery->setValue(0);
        showFailure(failureText(process));
        return;
    }
    m_form->progressBarRecovery->setValue(qMin(process, 100));
    if (process == 100 && !m_pCountDownTimer->isActive()) {
        CuZRPClientLogManager::instance()->addUserLog(CuZRPClientLogManager::OptionRestoreData,
                                                      m_form->lineEditFilePath->text());
        // Set before the timer starts, so that a late report, even a negative one, can no longer
        // overwrite the countdown text or free the buttons.
        m_bCountDownStarted = true;
        // slotCountDown decrements before it shows the number, so the ticks show 4, 3, 2, 1 and 0,
        // and the sixth one, at -1, ends the client.
        m_nCountDown = 5;
        m_pCountDownTimer->start(1000);
    }
}

QString RecoveryBackupDialog::failureText(int process)
{
    // Stays null for a code without a reason of its own: -2 gives the failure text, " : " and the
    // reason, while -1 gives the failure text alone.
    const char *reason = nullptr;
    switch (process) {
    case -2:
        reason = "TK_RestoreNotABackup";
        break;
    case -3:
        reason = "TK_RestoreDamaged";
        break;
    case -4:
        reason = "TK_RestoreNotApplied";
        break;
    default:
        break;
    }
    return reason ? recoveryText("TK_RecoveryFailed") + QStringLiteral(" : ") + recoveryText(reason)
                  : recoveryText("TK_RecoveryFailed");
}

void RecoveryBackupDialog::slotCountDown()
{
    --m_nCountDown;
    if (m_nCountDown < 0) {
        // Stopped before the quit path runs, so no further tick can enter it a second time.
        m_pCountDownTimer->stop();
        closeDialog();
        if (recoveryQuitHandler())
            recoveryQuitHandler()();
        else
            quitApplication();
    }
    // Also reached on the last tick if the quit path returns; qMax then shows 0 instead of -1.
    m_form->labelTip->setText(recoveryText("TK_RecoveryFinish") +
                              QStringLiteral("(%1s)").arg(qMax(0, m_nCountDown)));
}

// Escape is tried first, then transfer states are handled here. Other events go straight to
// QWidget::event, except while the dialog is closing, when all of them go to KtDialog::event and a
// late transfer state no longer starts a restore.
bool RecoveryBackupDialog::event(QEvent *event)
{
    if (!isClosing() && takeEscape(event))
        return true;
    if (isClosing() || event->type() != QEvent::Type(kFileTransStateEventType))
        return isClosing() ? KtDialog::event(event) : QWidget::event(event);
    // The type number alone does not prove the class, so an event of another class is accepted
    // without being read.
    if (auto *state = dynamic_cast<FileTransStateEvent *>(event)) {
        if (state->m_nProgress == -1) {
            showFailure(recoveryText("TK_RecoveryFailed") + QStringLiteral(" : ") +
                        recoveryText("TK_UploadFailed"));
        } else {
            m_form->progressBarUpload->setValue(qBound(0, state->m_nProgress, 100));
            // 100 is the progress of one file, so the file number is checked as well: 100 at file
            // 1 of 2 would wait, 100 at file 1 of 1 sends the request.
            if (state->m_nProgress == 100 && state->m_nFileNumber >= state->m_nFileCount)
                reqRecovery();
        }
    }
    event->accept();
    return true;
}

#include "moc_RecoveryBackupDialog.cpp"
