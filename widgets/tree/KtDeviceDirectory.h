#pragma once

#include <QString>

// What the kit's trees need to know about the logged-in user's devices. The server
// link registers its implementation at start-up (registerDirectory); until then, and
// in tests, a directory that knows no device answers with the fixed type rules.
class KtDeviceDirectory
{
public:
    virtual ~KtDeviceDirectory();

    // True and the device state (1 online) when the device is in the cache.
    virtual bool deviceState(int deviceId, int &state) const;

    // Single-camera device and channel type codes.
    virtual bool isIPCDeviceType(int type) const;

    // A channel (three "#" parts), a single-camera device with at most one channel,
    // or a map, group or member node (types 1000, 1001, 1002).
    virtual bool isPlayableTreeItem(const QString &uid, int type, const int &count) const;

    static bool defaultIsIPCDeviceType(int type);

    // The registered directory, or the built-in one. Never null.
    static KtDeviceDirectory *instance();
    // Not owned; pass nullptr to go back to the built-in one.
    static void registerDirectory(KtDeviceDirectory *directory);

private:
    static KtDeviceDirectory *s_pRegistered;
};
