#pragma once
// The platform's client protocol SDK. Every call returns an int, 0 = success; other codes
// are the SDK's own (ZrpTypes.h) or the platform's, passed through. Texts are 8-bit.
// Callbacks run on the SDK's own threads (one callback thread, in arrival order).
// Every call may be made from any thread at the same time.

#include "platform/zrp/ZrpTypes.h"

#include <string>
#include <vector>

// ---- set-up ----
/// Fills buf (size len, at least 17) with a new client identity: 16 hex digits and a NUL.
int ZRP_GenerateUID(char *buf, int len);
/// Starts the SDK. waitCallback is called by any thread blocked in the SDK, every few
/// milliseconds while it waits. A later call with a null callback keeps the earlier one.
int ZRP_SDKInit(const char *uid, ZRP_WaitCallBackFun waitCallback, void *user);
/// Notifications of every connection go to callback(handle, message, user); the message
/// belongs to the SDK and is deleted when the callback returns.
int ZRP_SetDefaultNotifyCallbackFun(ZRP_NotifyCallBackFun callback, void *user);
/// Connection states of every handle; events 4 and 5 mean the handle's link is lost.
int ZRP_StartConnectionStateCallBack(ZRP_ConnectionStateCallBackFun callback);
/// Time the blocking calls wait for an answer (default 30000 ms).
int ZRP_SetRequestTimeout(int milliseconds);
/// Which server certificates the connections accept (every link is TLS). expected: a PEM
/// certificate file or a SHA-256 fingerprint (hex, colons allowed); empty: trust each server
/// on first use and remember its fingerprint in knownServersFile (empty: keep the current
/// file, by default zrp/known_servers in the user's settings folder). A certificate that is not
/// the expected one, or differs from the one remembered, fails the login with
/// ZRP_ERR_SERVER_IDENTITY. ZRP_ERR_INVALID_PARAM when expected cannot be read.
int ZRP_SetServerTrust(const std::string &expected, const std::string &knownServersFile);
/// The SHA-256 fingerprint (64 hex digits) of the certificate the SDK last accepted from host
/// (any port), so that the application checks the server's other services (its map tiles) as
/// the SDK checked its link. ZRP_ERR_NO_DATA when no connection to host was accepted yet.
int ZRP_GetServerFingerprint(const std::string &host, std::string *fingerprint);
/// The port of one of the platform's other services (service "tiles": its map tile server), on
/// the host logged in to, as the platform named it when the handle logged in. ZRP_ERR_NO_DATA
/// when it named none; ZRP_ERR_CONNECTION_BROKEN for a handle not logged in.
int ZRP_GetServicePort(long handle, const std::string &service, int *port);

// ---- connection ----
/// Connects over TLS (see ZRP_SetServerTrust) and logs in with SCRAM-SHA-256. -4004 nothing
/// answers; -4020 the server's certificate is refused; -4021 the server does not prove it
/// holds the account's keys; -7002 unknown user or wrong password (one answer for both);
/// -7006 refused for now after repeated failures (or the account is locked).
int ZRP_Login(const std::string &address, int port, const std::string &user,
              const std::string &password, long *handle, long *userId, std::string *cmuId);
int ZRP_Logout(const std::string &user, long handle);

// ---- requests ----
/// Blocks until the response is filled (the wait callback runs meanwhile). A non-zero result
/// is the SDK's or the server's refusal; the platform's own result is response->getCode().
int ZRP_SendReqAndRecvResp(long handle, ParlexRequestMessage *request,
                           ParlexResponseMessage *response);
/// Returns at once. callback(requestHandle, code, response, user) runs exactly once on an
/// SDK thread: with the response (which the callback then owns and deletes), or with code 0
/// and no response when timeoutSec (<= 0: 10 s) passed, or with an error code and no
/// response when the link is lost. A refused request returns its code, *requestHandle 0 and
/// no callback.
int ZRP_AsyncMessageReq(long handle, ParlexRequestMessage *request,
                        ZRP_AsyncMessageCallBackFun callback, long *requestHandle, void *user,
                        int timeoutSec);

// Typed blocking requests: the same as ZRP_SendReqAndRecvResp, but the request must be of
// the named class (else ZRP_ERR_INVALID_PARAM).
int ZRP_GetUsers(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_AddUser(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_ModifyUser(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_DeleteUsers(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_GetRoles(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_GetRolesByUser(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_GetRoleChannel(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_AddRole(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_ModifyRole(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_DeleteRoles(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_GetOrgas(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_AddOrga(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_ModifyOrga(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_DeleteOrgas(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_GetUserChannel(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_GetDevice(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_AddDevice(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_ModifyDevice(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);
int ZRP_DeleteDevice(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);

// ---- LAN discovery through the platform ----
/// callback(handle, found, user) runs on an SDK thread for every batch found, until
/// ZRP_StopSearch; the vector and its records belong to the SDK. One search per handle.
int ZRP_StartSearch(long handle, ParlexRequestMessage *request, ZRP_SearchCallBackFun callback,
                    void *user);
int ZRP_StopSearch(long handle);

// ---- files ----
/// Opens a download of remoteName into localName; *fileSize gets the file's size. Progress
/// comes to callback(handle, transfer, state, bytes, user): 3 while transferring, 4 at the
/// end, 6 or 7 on failure. The file takes its name only when complete. -6: server busy.
int ZRP_downloadFileOpen(long handle, const std::string &localName, const std::string &remoteName,
                         ZRP_FileTransCallBackFun callback, void *user, long *transfer,
                         long long *fileSize);
/// Opens an upload; progress 3, then 5 once the server stored the whole file; 6/7 on failure.
int ZRP_uploadFileOpen(long handle, const std::string &localName, const std::string &remoteName,
                       ZRP_FileTransCallBackFun callback, void *user, long *transfer);
/// Stops a running transfer (no callback follows) or forgets a finished one.
int ZRP_downloadFileClose(long transfer);
int ZRP_uploadFileClose(long transfer);

// ---- text transform ----
/// Reversible transform of any 8-bit text into printable ASCII; ZRP_TransDecrypt inverts it
/// and gives any text that ZRP_TransEncrypt did not produce back unchanged.
std::string ZRP_TransEncrypt(const std::string &text);
std::string ZRP_TransDecrypt(const std::string &text);
