#pragma once

#include <QObject>
#include <QString>

// Runs one zip or unzip job of the utility library on a worker thread and reports the
// outcome once with signalFinished. Always without a parent, so that it can be moved
// to the worker thread:
//   auto *job = new ZipAndUnzip;                       // (owner keeps it, e.g. unique_ptr)
//   connect(job, &ZipAndUnzip::signalFinished, page, &Page::onZipped);
//   connect(thread, &QThread::started, job, &ZipAndUnzip::zipFileToDirectory);
//   job->moveToThread(thread); job->setPath(folder, archiveTarget); thread->start();
// Zipping accepts a file or a folder as source; unzipping needs an existing target
// folder. Paths of any length are handed on as they are (no fixed-size buffer).
class ZipAndUnzip : public QObject
{
    Q_OBJECT
public:
    explicit ZipAndUnzip(QObject *parent = nullptr);

    void setPath(const QString &source, const QString &target);
    QString sourcePath() const { return m_strSource; }
    QString targetPath() const { return m_strTarget; }

public slots:
    bool zipFileToDirectory();
    bool unzipFileToDirectory();

signals:
    void signalFinished(bool ret);

private:
    bool finish(bool ret);
    // Hands the job to the utility library (each job makes its own library object).
    bool runJob(bool zip, const QByteArray &source);

    QString m_strSource;
    QString m_strTarget;
};
