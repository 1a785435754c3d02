#pragma once

#include "app/startup/IMapTask.h"

#include <functional>
#include <memory>
#include <QString>

class QThread;

// Installs the offline tile package "gismapdata.zip" after each login, on a thread of its
// own: it is looked for beside the program and in the per-user data folder, unpacked into the
// tile cache (".MapGraphicsCache/OpenStreetMapTiles" of the per-user data folder, see
// TilePackage) and deleted once installed. A package that cannot be deleted is stamped as
// installed (path, size, time) so that later logins leave it alone; a failed one stays for the
// next login and is logged.
class MapAutoTaskThread : public IMapTask
{
    Q_OBJECT
public:
    static constexpr const char *kPackageName = "gismapdata.zip";
    static constexpr const char *kStampName = "installed-packages";

    /// programDir, dataDir: where packages are looked for (empty: the program's folder and the
    /// per-user data folder); cacheRoot: the tile cache root (empty: the tile engine's).
    explicit MapAutoTaskThread(QObject *parent = nullptr, const QString &programDir = QString(),
                               const QString &dataDir = QString(),
                               const QString &cacheRoot = QString());
    ~MapAutoTaskThread() override;

    /// The package to install now, or empty.
    QString findPackage() const;
    bool isRunning() const;
    bool wasStarted() const { return m_bStarted; }
    QString packagePath() const { return m_strPackage; }
    QString cacheRoot() const { return m_strCacheRoot; }
    /// Deletes a package file (tests inject a failing one).
    /// Deletes itself once its work is done or there is none (the login task does).
    void setAutoDelete(bool autoDelete) { m_bAutoDelete = autoDelete; }
    void setRemoveFunction(std::function<bool(const QString &)> remove)
    {
        m_fnRemove = std::move(remove);
    }

public slots:
    void startUnzip() override;
    void unzipFinished(bool ret);

signals:
    void installed(bool ok);

private:
    bool isStamped(const QString &package) const;
    void stamp(const QString &package);
    QString stampFile() const;

    QString m_strProgramDir;
    QString m_strDataDir;
    QString m_strCacheRoot;
    QString m_strPackage;
    QThread *m_pThread = nullptr;
    // Lives in the thread: the unpacking runs in its context.
    std::unique_ptr<QObject> m_pWorker;
    std::function<bool(const QString &)> m_fnRemove;
    bool m_bStarted = false;
    bool m_bAutoDelete = false;
};
