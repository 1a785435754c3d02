#include "platform/playerapi/RivoPlayerLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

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
    static QMutex s_mutex;
    static std::unique_ptr<QLibrary> s_library;
    QMutexLocker lock(&s_mutex);
    if (!s_library) {
        s_library = std::make_unique<QLibrary>(libraryPath());
        s_library->load();
    }
    return s_library.get();
}

void *RivoPlayerLoader::resolveAddress(const char *name)
{
    QLibrary *lib = library();
    if (!lib->isLoaded())
        return nullptr;
    return reinterpret_cast<void *>(lib->resolve(name));
}
