#include "widgets/helpers/BrowserLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
// Openers still running, whatever launcher started them: each is freed when it ends, and one
// still running when the client ends is left running (and listed, not lost).
QSet<QProcess *> &runningOpeners()
{
    static auto *openers = new QSet<QProcess *>;
    return *openers;
}
} // namespace

BrowserLauncher::BrowserLauncher(QObject *parent)
    : QObject(parent)
{
}

BrowserLauncher::~BrowserLauncher()
{
    // An opener still running is left to itself (a browser it started stays); it is freed
    // when it ends.
    if (m_pProcess)
        m_pProcess->disconnect(this);
}

void BrowserLauncher::open(const QString &url)
{
    if (m_pProcess) {
        QProcess *previous = m_pProcess;
        m_pProcess = nullptr;
        previous->disconnect(this);
    }
    m_strUrl = url;
    const QString program = m_strProgram.isEmpty()
            ? QStandardPaths::findExecutable(QStringLiteral("xdg-open"))
            : m_strProgram;
    if (program.isEmpty()) {
        if (QDesktopServices::openUrl(QUrl(url)))
            emit opened(url);
        else
            emit failed(url);
        return;
    }
    // Not a child: a browser the opener keeps running outlives the page that asked for it.
    auto *process = new QProcess();
    m_pProcess = process;
    runningOpeners().insert(process);
    connect(process, &QObject::destroyed, [process] { runningOpeners().remove(process); });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
            &QObject::deleteLater);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            finish(process, false);
    });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, process](int code, QProcess::ExitStatus status) {
                finish(process, status == QProcess::NormalExit && code == 0);
            });
    const int serial = ++m_nSerial;
    QTimer::singleShot(m_nAnswerMs, this, [this, serial] {
        if (serial == m_nSerial && m_pProcess)
            finish(m_pProcess, false);
    });
    process->start(program, {url});
}

void BrowserLauncher::finish(QProcess *process, bool ok)
{
    if (process != m_pProcess)
        return;
    m_pProcess = nullptr;
    process->disconnect(this);
    // One that never started is freed here; the others when they end.
    if (process->state() == QProcess::NotRunning && !ok)
        process->deleteLater();
    if (ok)
        emit opened(m_strUrl);
    else
        emit failed(m_strUrl);
}
