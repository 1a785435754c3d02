#include "app/files/PictureCachePath.h"

#include "app/settings/AppConfigHelper.h"

#include <atomic>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

// Refused names already logged; forgotten in one go once this many were seen, so a server
// sending endless new names cannot grow it.
constexpr int kLoggedRefusalsKept = 4096;
// The longest suffix kept from a remote name.
constexpr int kMaxSuffix = 8;

// What the process keeps: the platform's uid and the refused names already logged.
struct CacheState
{
    QMutex mutex;
    QString platformServer;
    QSet<QByteArray> loggedRefusals;
};

CacheState &cacheState()
{
    static CacheState state;
    return state;
}

QByteArray digestOf(const QString &server, const QString &remotePath)
{
    // The server's length goes first, so no split of one text into server and path reads as
    // another.
    const QByteArray serverBytes = server.toUtf8();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(serverBytes.size()));
    hash.addData(":", 1);
    hash.addData(serverBytes);
    hash.addData(remotePath.toUtf8());
    return hash.result().left(16).toHex();
}

// ".jpg" when the remote name ends in a plain suffix of letters and digits, else nothing.
QString suffixOf(const QString &remotePath)
{
    const int slash = remotePath.lastIndexOf(QLatin1Char('/'));
    const int dot = remotePath.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1 || remotePath.size() - dot - 1 > kMaxSuffix ||
        dot == remotePath.size() - 1)
        return QString();
    for (int i = dot + 1; i < remotePath.size(); ++i) {
        const QChar c = remotePath.at(i);
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return QString();
    }
    return remotePath.mid(dot);
}

QString absoluteFolder(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

void logRefusalOnce(const QString &server, const QString &remotePath,
                    PictureCachePath::Refusal refusal)
{
    const QByteArray key = digestOf(server, remotePath);
    {
        CacheState &state = cacheState();
        QMutexLocker lock(&state.mutex);
        if (state.loggedRefusals.contains(key))
            return;
        if (state.loggedRefusals.size() >= kLoggedRefusalsKept)
            state.loggedRefusals.clear();
        state.loggedRefusals.insert(key);
    }
    qWarning().noquote() << "picture name refused (" << PictureCachePath::refusalName(refusal)
                         << "), server" << server.toUtf8().toPercentEncoding("/:._-") << "name"
                         << remotePath.toUtf8().toPercentEncoding("/:._-");
}

} // namespace

PictureCachePath::Refusal PictureCachePath::check(const QString &remotePath)
{
    if (remotePath.isEmpty())
        return EmptyName;
    for (const QChar c : remotePath)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return ControlCharacter;
    if (remotePath.contains(QLatin1Char('\\')))
        return Backslash;
    if (remotePath.startsWith(QLatin1String("//")))
        return AbsolutePath;
    if (remotePath.size() >= 2 && remotePath.at(1) == QLatin1Char(':') &&
        remotePath.at(0).unicode() < 0x80 && remotePath.at(0).isLetter())
        return DriveLetter;
    const QStringList parts = remotePath.split(QLatin1Char('/'));
    for (const QString &part : parts)
        if (part == QLatin1String(".."))
            return ParentFolder;
    if (parts.last().isEmpty() || parts.last() == QLatin1String("."))
        return EmptyName;
    return Accepted;
}

const char *PictureCachePath::refusalName(Refusal refusal)
{
    switch (refusal) {
    case Accepted:
        return "accepted";
    case EmptyName:
        return "names no file";
    case AbsolutePath:
        return "absolute path";
    case DriveLetter:
        return "drive letter";
    case Backslash:
        return "back slash";
    case ParentFolder:
        return "parent folder";
    case ControlCharacter:
        return "control character";
    }
    return "unknown";
}

PictureCachePath::Location PictureCachePath::locate(const QString &folder, const QString &server,
                                                    const QString &remotePath)
{
    Location location;
    location.refusal = folder.isEmpty() ? EmptyName : check(remotePath);
    if (location.isValid())
        location.path = absoluteFolder(folder) + QLatin1Char('/') +
                QString::fromLatin1(digestOf(server, remotePath)) + suffixOf(remotePath);
    return location;
}

QString PictureCachePath::inFolder(const QString &folder, const QString &server,
                                   const QString &remotePath)
{
    const Location location = locate(folder, server, remotePath);
    // A record without a picture is no hostile name.
    if (!location.isValid() && !remotePath.isEmpty())
        logRefusalOnce(server, remotePath, location.refusal);
    return location.path;
}

QString PictureCachePath::exportFile(const QString &folder, const QString &relativePath)
{
    const Refusal refusal = folder.isEmpty() ? EmptyName : check(relativePath);
    if (refusal != Accepted) {
        if (!relativePath.isEmpty())
            logRefusalOnce(QString(), relativePath, refusal);
        return QString();
    }
    return QDir::cleanPath(absoluteFolder(folder) + QLatin1Char('/') + relativePath);
}

QString PictureCachePath::cacheRoot()
{
    return cacheRoot(AppConfigHelper::instance()->getFilePathConfig().PictureSavePath);
}

QString PictureCachePath::cacheRoot(const QString &pictureSavePath)
{
    const QString absolute = QDir(pictureSavePath + QStringLiteral("/pic/")).absolutePath();
    if (!QFileInfo::exists(absolute))
        QDir().mkpath(absolute);
    return absolute;
}

QString PictureCachePath::forServer(const QString &serverUid, const QString &remotePath)
{
    return inFolder(cacheRoot(), serverUid, remotePath);
}

QString PictureCachePath::forPlatform(const QString &remotePath)
{
    return forServer(platformServer(), remotePath);
}

QString PictureCachePath::freshForServer(const QString &serverUid, const QString &remotePath)
{
    const QString path = forServer(serverUid, remotePath);
    if (path.isEmpty())
        return path;
    static std::atomic<qint64> counter {QDateTime::currentMSecsSinceEpoch()};
    const QString suffix = suffixOf(remotePath);
    const QString stem = path.left(path.size() - suffix.size());
    QString candidate;
    do {
        candidate = stem + QLatin1Char('-') + QString::number(counter.fetch_add(1)) + suffix;
    } while (QFileInfo::exists(candidate));
    return candidate;
}

void PictureCachePath::setPlatformServer(const QString &serverUid)
{
    CacheState &state = cacheState();
    QMutexLocker lock(&state.mutex);
    state.platformServer = serverUid;
}

QString PictureCachePath::platformServer()
{
    CacheState &state = cacheState();
    QMutexLocker lock(&state.mutex);
    return state.platformServer;
}
