#pragma once

#include <QString>

class QLibrary;

// Finds and loads the player library (libRivoPlayerSDK.so) at run time.
// Search order: the file named by the environment variable RIVO_PLAYER_SDK_PATH (when set, the
// only file tried), the file beside the executable, the build folder the library was built
// into, then the plain file name (the dynamic loader's own search path).
class RivoPlayerLoader
{
public:
    static QString libraryFileName();
    static QString libraryPath();

    // The process-wide library object: loaded on first use, never unloaded.
    // Returns the object even when loading failed (errorString() tells why).
    static QLibrary *library();

    // Looks an entry point up by name (once; later calls get the kept address); null when the
    // library or the entry point is missing.
    template<typename Fn>
    static Fn resolve(const char *name)
    {
        return reinterpret_cast<Fn>(resolveAddress(name));
    }
    static void *resolveAddress(const char *name);
};
