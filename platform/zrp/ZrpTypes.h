#pragma once
// Types, callbacks and result codes of the client protocol SDK.

#include "platform/parlex/generated/ParlexCore.h"

#include <string>
#include <vector>

class ParlexSearchDeviceInfo;

// ZRPSocketEventType (connection states; 4 and 5 = link lost) and ZRPFileTransferState
// (3 progress, 4 finished, 5 upload stored, 6 failed, 7 cancelled) come with the message
// library's core.
/// Result codes of the SDK itself; the platform's own codes pass through unchanged.
enum ZrpResultCode {
    ZRP_OK = 0,
    ZRP_ERR_SOCKET_CLOSED = 4,
    ZRP_ERR_BUSY = -6,
    ZRP_ERR_CONNECT = -4004, ///< nothing answers at that address and port
    ZRP_ERR_SEND_TIMEOUT = -4008,
    ZRP_ERR_TIMEOUT = -4010, ///< no answer in time
    ZRP_ERR_CONNECTION_BROKEN = -4011, ///< link lost or unknown handle
    /// The server's certificate is not the expected one, or not the one it showed before.
    ZRP_ERR_SERVER_IDENTITY = -4020,
    /// The server could not prove that it holds the account's keys.
    ZRP_ERR_SERVER_PROOF = -4021,
    ZRP_ERR_FILE_OPEN = -5004, ///< local or remote file cannot be opened
    ZRP_ERR_PARSE = -6048, ///< a message could not be decoded
    ZRP_ERR_NOT_LOGGED_IN = -6100, ///< request before login
    ZRP_ERR_USER = -7001, ///< unknown user name
    ZRP_ERR_PASSWORD = -7002, ///< wrong password
    ZRP_ERR_MAX_CONNECTION = -7004,
    ZRP_ERR_USER_LOCKED = -7006,
    ZRP_ERR_NO_PRIVILEGE = -7008,
    ZRP_ERR_INVALID_PARAM = -7009,
    ZRP_ERR_WEAK_PASSWORD = -7010, ///< a new password too short or too common
    ZRP_ERR_NO_DATA = -7011,
    ZRP_ERR_UNKNOWN_MESSAGE = -7017 ///< the server does not know the request class
};

typedef int (*ZRP_WaitCallBackFun)(void *user);
typedef int (*ZRP_NotifyCallBackFun)(long handle, ParlexMessage *message, void *user);
typedef int (*ZRP_ConnectionStateCallBackFun)(ZRPSocketEventType event, long handle);
typedef int (*ZRP_AsyncMessageCallBackFun)(long requestHandle, int code,
                                           ParlexResponseMessage *response, void *user);
typedef int (*ZRP_SearchCallBackFun)(long handle, std::vector<ParlexSearchDeviceInfo *> *found,
                                     void *user);
typedef int (*ZRP_FileTransCallBackFun)(long handle, long transfer, ZRPFileTransferState state,
                                        long long bytes, void *user);
