/*
 * Holds the default answers about devices and the access point to the directory in use. The
 * playable rule asks isIPCDeviceType virtually, so an override of that also changes what counts as
 * playable.
 */
#include "widgets/tree/KtDeviceDirectory.h"

#include <QStringList>

KtDeviceDirectory *KtDeviceDirectory::s_pRegistered = nullptr;

KtDeviceDirectory::~KtDeviceDirectory() = default;

bool KtDeviceDirectory::deviceState(int deviceId, int &state) const
{
    Q_UNUSED(deviceId)
    Q_UNUSED(state)
    return false;
}

bool KtDeviceDirectory::isIPCDeviceType(int type) const
{
    return defaultIsIPCDeviceType(type);
}

bool KtDeviceDirectory::isPlayableTreeItem(const QString &uid, int type, const int &count) const
{
    // A uid such as "001#12#3" passes here, whatever its type and count.
    if (uid.split(QLatin1Char('#'), Qt::KeepEmptyParts).size() == 3)
        return true;
    if (isIPCDeviceType(type) && count <= 1)
        return true;
    return type == 1000 || type == 1001 || type == 1002;
}

bool KtDeviceDirectory::defaultIsIPCDeviceType(int type)
{
    switch (type) {
    case 1:
    case 4:
    case 6:
    case 9:
    case 11:
    case 13:
    case 15:
    case 16:
    case 18:
    case 21:
    case 104:
    case 121:
    case 999:
        return true;
    default:
        return false;
    }
}

KtDeviceDirectory *KtDeviceDirectory::instance()
{
    static KtDeviceDirectory builtIn;
    // Chosen at each call, so a registration takes effect from the next call on.
    return s_pRegistered ? s_pRegistered : &builtIn;
}

void KtDeviceDirectory::registerDirectory(KtDeviceDirectory *directory)
{
    // Kept as a plain pointer: the directory must stay alive until another one or nullptr is
    // registered.
    s_pRegistered = directory;
}
