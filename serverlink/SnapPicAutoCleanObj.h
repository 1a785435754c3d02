#pragma once

#include <functional>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

// Deletes the snapshot pictures older than a save period from one folder tree. Lives in
// the client's clean-up thread; the client hands it the folder and the period and starts
// the thread at most once an hour.
class SnapPicAutoCleanObj : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // Time a file was created: its birth time when the file system keeps one, otherwise
    // its last modification time.
    using FileTimeReader = std::function<QDateTime(const QString &path)>;

    explicit SnapPicAutoCleanObj(QObject *parent = nullptr);

    void setCleanParams(const QString &folder, int saveDays);
    // Seams for tests; a null function restores the default.
    void setClock(Clock clock);
    void setFileTimeReader(FileTimeReader reader);

    QStringList fileList() const { return m_listFiles; }
    // "snap/pic/snap" in the per-user data folder.
    static QString defaultFolder();
    static QDateTime fileCreationTime(const QString &path);

public slots:
    bool startCleanSnapPic();

signals:
    void signalFinished(bool ret);

private:
    void scanFolder(const QString &folder, const QDateTime &now);

    int m_nSaveDays = 1;
    QString m_strFolder;
    QStringList m_listFiles;
    Clock m_clock;
    FileTimeReader m_fileTime;
};
