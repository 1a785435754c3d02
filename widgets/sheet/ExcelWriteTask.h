#pragma once

#include "widgets/sheet/ExcelSaveResult.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QThread;

// Writes rows to a new XLSX workbook (ExcelHelper::setExcel) on a thread of its own, so a large
// export leaves the GUI thread free. One write at a time; `finished` arrives on the thread that
// owns the task. Destroying the task waits for a write still running.
class ExcelWriteTask : public QObject
{
    Q_OBJECT
public:
    explicit ExcelWriteTask(QObject *parent = nullptr);
    ~ExcelWriteTask() override;

    // Starts writing; false (and nothing starts) while a write runs.
    bool start(const QString &filePath, QList<QVariantList> rows);
    bool isRunning() const;

    // The write itself, on the calling thread.
    static ExcelSaveResult writeRows(const QString &filePath, const QList<QVariantList> &rows);

signals:
    // The result of the write, on the thread that owns the task.
    void finished(const ExcelSaveResult &result);

private:
    std::unique_ptr<QThread> m_pThread;
};
