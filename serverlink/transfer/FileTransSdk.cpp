#include "serverlink/transfer/FileTransSdk.h"

#include "platform/zrp/ZrpSdk.h"

FileTransSdk FileTransSdk::zrp()
{
    return FileTransSdk {&ZRP_downloadFileOpen, &ZRP_uploadFileOpen, &ZRP_downloadFileClose,
                         &ZRP_uploadFileClose};
}
