#pragma once

#include "platform/zrp/ZrpTypes.h"

#include <string>

// The SDK's file-transfer entry points used by the two transfer classes; tests replace them
// with a double that drives the progress callbacks itself.
struct FileTransSdk
{
    int (*downloadOpen)(long handle, const std::string &localName, const std::string &remoteName,
                        ZRP_FileTransCallBackFun callback, void *user, long *transfer,
                        long long *fileSize);
    int (*uploadOpen)(long handle, const std::string &localName, const std::string &remoteName,
                      ZRP_FileTransCallBackFun callback, void *user, long *transfer);
    int (*downloadClose)(long transfer);
    int (*uploadClose)(long transfer);

    /// The real SDK.
    static FileTransSdk zrp();
};
