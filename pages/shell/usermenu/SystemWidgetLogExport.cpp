/*
 * Runs the export in two halves: slot_logExport copies the dumps into the log folder, gives the
 * paths to m_pZip and starts m_pExportThread; logExportFinished reports the result, stops the
 * thread and deletes the copies. The button stays disabled between the two, so every way out after
 * disabling it has to end in logExportFinished.
 */
#include "pages/shell/usermenu/SystemWidget.h"

#include "pages/shell/usermenu/SystemWidgetSupport.h"

#include "widgets/helpers/ZipAndUnzip.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

// The log export: the log folder with copies of the crash dumps, zipped on a thread of its own.

using namespace SystemWidgetSupport;

// ---- log export -----------------------------------------------------------------------

QString SystemWidget::defaultExportFile(const QString &dataPath, const QDateTime &time)
{
    // Hyphens stand in the time because Windows allows no colon in a file name: 14:07:09 becomes
    // 14-07-09.
    return dataPath + QStringLiteral("/CU_") +
            time.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")) + QStringLiteral(".zip");
}

bool SystemWidget::isExporting() const
{
    return m_pExportThread && m_pExportThread->isRunning();
}

void SystemWidget::showFileSelectDlg(bool checked)
{
    Q_UNUSED(checked)
    const QString proposal = defaultExportFile(dataPath(), QDateTime::currentDateTime());
    const QString caption = settingsText("TK_SavePath");
    const QString filter = QStringLiteral("*.zip");
    const QString chosen = saveFileChooser()
            ? saveFileChooser()(this, caption, proposal, filter)
            : QFileDialog::getSaveFileName(this, caption, proposal, filter);
    // An empty result means the choice was cancelled; the path entered before is kept.
    if (!chosen.isEmpty())
        m_pEditExportPath->setText(QDir::fromNativeSeparators(chosen));
}

void SystemWidget::slot_logExport()
{
    if (isExporting())
        return;
    m_pButtonLogExport->setEnabled(false);
    const QString data = dataPath();
    if (!QFileInfo(data).isDir()) {
        // Nothing was started or copied yet, but this call enables the button again and shows the
        // failure.
        logExportFinished(false);
        return;
    }
    const QString logFolder = data + QStringLiteral("/log");
    const QFileInfoList dumps =
            QDir(data).entryInfoList({QStringLiteral("*.dmp")}, QDir::Files | QDir::NoSymLinks);
    m_listDumpCopies.clear();
    for (const QFileInfo &dump : dumps) {
        const QString copy =
                logFolder + QLatin1Char('/') + dump.baseName() + QStringLiteral(".dmp");
        // A copy left by an interrupted export is stale: the dump is copied afresh.
        if (QFileInfo::exists(copy))
            QFile::remove(copy);
        // QFile::copy does not overwrite, hence the removal above. A dump that cannot be copied is
        // logged and left out, and the export goes on.
        if (QFile::copy(dump.absoluteFilePath(), copy))
            m_listDumpCopies.append(copy);
        else
            qWarning() << "SystemWidget::slot_logExport cannot copy" << dump.fileName();
    }
    qDebug() << "main thread id = " << QThread::currentThreadId();
    // The paths are set before the start, while the thread is not running yet.
    m_pZip->setPath(logFolder, m_pEditExportPath->text());
    m_pExportThread->start(QThread::InheritPriority);
}

void SystemWidget::logExportFinished(bool ok)
{
    m_pButtonLogExport->setEnabled(true);
    // Says where the archive went, or that the one already there was left as it was.
    const QString archive = QDir::toNativeSeparators(m_pEditExportPath->text());
    if (ok)
        setTips(settingsText("TK_ExportSuccess") + QStringLiteral(": ") + archive, 1);
    else
        setTips(settingsText("TK_ExportFailed") + QStringLiteral(": ") + archive, 2);
    // The early failure arrives here with no thread running. Otherwise wait() blocks until the
    // thread has ended, so the copies below are not deleted while it still runs.
    if (m_pExportThread->isRunning()) {
        m_pExportThread->quit();
        m_pExportThread->wait();
    }
    for (const QString &copy : qAsConst(m_listDumpCopies))
        QFile::remove(copy);
    m_listDumpCopies.clear();
}
