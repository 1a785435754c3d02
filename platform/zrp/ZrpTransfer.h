#pragma once
// State of one file transfer of the SDK.

#include "platform/zrp/ZrpTypes.h"

#include <atomic>
#include <memory>
#include <QFile>
#include <QString>

class ZrpTransfer
{
public:
    long id = 0; // handle given to the caller
    long connection = 0; // login handle
    quint32 serverId = 0;
    bool download = true;
    QString local;
    QString remote;
    ZRP_FileTransCallBackFun callback = nullptr;
    void *user = nullptr;
    long long size = 0;
    long long done = 0;
    bool sentAll = false; // upload: every byte handed to the socket
    std::atomic<bool> closed {false}; // caller closed it: no more callbacks
    std::atomic<bool> finished {false};
    std::unique_ptr<QFile> file; // I/O thread only
};
