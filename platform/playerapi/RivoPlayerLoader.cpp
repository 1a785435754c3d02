#include "platform/playerapi/RivoPlayerLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

QString RivoPlayerLoader::libraryFileName()
{
    return QStringLiteral("libRivoPlayerSDK.so");
}

QString RivoPlayerLoader::libraryPath()
{
    const QString fromEnv = qEnvironmentVariable("RIVO_PLAYER_SDK_PATH");
    // A path given explicitly is the only one tried: a missing file loads no library.
    if (!fromEnv.isEmpty())
        return QFileInfo(fromEnv).absoluteFilePath();
    QStringList dirs;
    if (QCoreApplication::instance())
        dirs << QCoreApplication::applicationDirPath();
#ifdef RIVO_PLAYER_DEFAULT_DIR
    dirs << QStringLiteral(RIVO_PLAYER_DEFAULT_DIR);
#endif
    for (const QString &dir : qAsConst(dirs)) {
        const QString candidate = dir + QLatin1Char('/') + libraryFileName();
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return libraryFileName();
}

QLibrary *RivoPlayerLoader::library()
{
    // Never destroyed, like the library itself: players closed while the process exits (after
    // the statics are gone) still call in.
    static QBasicMutex s_mutex;
    static QLibrary *s_library = nullptr;
    QMutexLocker lock(&s_mutex);
    if (!s_library) {
        s_library = new QLibrary(libraryPath());
        s_library->load();
    }
    return s_library;
}

void *RivoPlayerLoader::resolveAddress(const char *name)
{
    if (!name)
        return nullptr;
    // Each entry point is looked up by name once: the library is loaded once and never unloaded,
    // and a lookup walks the symbol tables of the whole process, while players call in for every
    // frame. The table is never destroyed: players closed while the process exits still call in.
    static QBasicMutex s_mutex;
    static auto *const s_addresses = new QHash<QByteArray, void *>;
    const QByteArray key = QByteArray::fromRawData(name, static_cast<int>(qstrlen(name)));
    QMutexLocker lock(&s_mutex);
    const auto found = s_addresses->constFind(key);
    if (found != s_addresses->constEnd())
        return found.value();
    QLibrary *lib = library();
    void *address = lib->isLoaded() ? reinterpret_cast<void *>(lib->resolve(name)) : nullptr;
    s_addresses->insert(QByteArray(name), address);
    return address;
}
