#include "pages/accesscontrol/AcsPictureStore.h"

#include "serverlink/face/ZRPClientAIManager.h"

const QString AcsPictureStore::kRegisterPrefix = QStringLiteral("smart-device/");
const QString AcsPictureStore::kDefaultPackage = QStringLiteral("defaultPackage");

bool AcsPictureStore::registerCopy(const QString &source, QString &remoteName, QString &localPath)
{
    return registerCopyIn(ZRPClientAIManager::getPicCacheDir(), source, remoteName, localPath);
}

bool AcsPictureStore::registerCopyIn(const QString &cacheDir, const QString &source,
                                     QString &remoteName, QString &localPath)
{
    QString relative = kRegisterPrefix;
    QString destination;
    const bool ok = ZRPClientAIManager::copyToRegistDirIn(cacheDir, source, kDefaultPackage,
                                                          destination, relative);
    remoteName = ok ? relative : QString();
    localPath = ok ? destination : QString();
    return ok;
}
