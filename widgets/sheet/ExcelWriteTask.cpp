#include "widgets/sheet/ExcelWriteTask.h"

#include "widgets/sheet/ExcelHelper.h"

#include <QThread>

ExcelWriteTask::ExcelWriteTask(QObject *parent)
    : QObject(parent)
{
}

ExcelWriteTask::~ExcelWriteTask()
{
    if (m_pThread)
        m_pThread->wait();
}

bool ExcelWriteTask::isRunning() const
{
    return m_pThread && !m_pThread->isFinished();
}

ExcelSaveResult ExcelWriteTask::writeRows(const QString &filePath, const QList<QVariantList> &rows)
{
    return ExcelHelper::instance()->setExcel(filePath, rows);
}

bool ExcelWriteTask::start(const QString &filePath, QList<QVariantList> rows)
{
    if (isRunning())
        return false;
    if (m_pThread)
        m_pThread->wait();
    // Made here, so the helper belongs to this thread and not to the worker.
    ExcelHelper::instance();
    auto result = std::make_shared<ExcelSaveResult>();
    m_pThread.reset(QThread::create(
            [filePath, rows = std::move(rows), result] { *result = writeRows(filePath, rows); }));
    // The thread object lives here: its finished signal reaches this task queued.
    connect(m_pThread.get(), &QThread::finished, this, [this, result] { emit finished(*result); });
    m_pThread->start();
    return true;
}

#include "moc_ExcelWriteTask.cpp"
