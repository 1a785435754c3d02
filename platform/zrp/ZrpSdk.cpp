// The ZRP_* entry points: argument checks and the translation between platform messages
// and the wire (ZrpConnection).
#include "platform/zrp/ZrpSdk.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexCore.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpContext.h"
#include "platform/zrp/ZrpFrame.h"

#include <cstring>
#include <QLoggingCategory>
#include <QRandomGenerator>

Q_DECLARE_LOGGING_CATEGORY(lcZrp)

namespace zrp_sdk {

// The caller gets a shared pointer, so the connection object outlives the call that uses it even
// if another thread logs the handle out meanwhile. Null means the handle is not in the table;
// callers answer that with ZRP_ERR_CONNECTION_BROKEN.
std::shared_ptr<ZrpConnection> connectionOf(long handle)
{
    return ZrpContext::instance().connection(handle);
}

/// A new message of the class named in the envelope, filled from its body (fields the body
/// lacks keep their defaults); null if the class is unknown or the body unreadable.
std::unique_ptr<ParlexMessage> decode(const QByteArray &envelope)
{
    QString error;
    std::unique_ptr<ParlexMessage> msg = ParlexFactory::decodePartial(envelope, &error);
    // The reason is logged here because the null result does not carry it to the caller.
    if (!msg)
        qCWarning(lcZrp) << "cannot read an answer:" << error;
    return msg;
}

void deliverNotify(long handle, const ZrpFrame &frame)
{
    ZRP_NotifyCallBackFun fn = nullptr;
    void *user = nullptr;
    // Function and user pointer are fetched together and at delivery time, so a newly registered
    // callback gets the next notification. Without a callback the frame is dropped before the cost
    // of decoding it.
    ZrpContext::instance().notifyCallback(fn, user);
    if (!fn)
        return;
    std::unique_ptr<ParlexMessage> msg = decode(frame.payload);
    if (!msg) {
        qCWarning(lcZrp) << "notification dropped:" << frame.payload.left(120);
        return;
    }
    // The message is lent for the duration of the call: msg deletes it when this function returns,
    // so the application must copy what it wants to keep.
    fn(handle, msg.get(), user);
}

void deliverLost(long handle, int event)
{
    // Also looked up at delivery time; with no callback registered the event is simply lost, not
    // kept for one set later.
    if (ZRP_ConnectionStateCallBackFun fn = ZrpContext::instance().stateCallback())
        fn(ZRPSocketEventType(event), handle);
}

// Common path of the blocking requests. A null requiredClass accepts a request of any class. The
// arguments are checked before the handle, so a null request gives ZRP_ERR_INVALID_PARAM even when
// the handle is unknown, and nothing is sent in either case.
int send(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response,
         const char *requiredClass)
{
    if (!request || !response)
        return ZRP_ERR_INVALID_PARAM;
    if (requiredClass && !request->IsType(requiredClass))
        return ZRP_ERR_INVALID_PARAM;
    auto conn = connectionOf(handle);
    if (!conn)
        return ZRP_ERR_CONNECTION_BROKEN;
    ZrpFrame reply;
    const int rc = conn->requestEnvelope(ParlexFactory::encode(*request), reply);
    // The body is read even when rc is an error, so a refusal that carries a response still fills
    // the caller's object. With an empty payload the response stays as the caller passed it and rc
    // alone tells the result.
    if (!reply.payload.isEmpty()) {
        // Fields the answer lacks keep the values the caller's response has.
        QString error;
        if (!ParlexFactory::decodeInto(reply.payload, *response, &error)) {
            qCWarning(lcZrp) << "cannot read" << QString::fromStdString(response->getClassName())
                             << ":" << error;
            // An earlier error outranks the parse failure: rc 0 with an unreadable body returns
            // ZRP_ERR_PARSE, while a refusal code with an unreadable body returns that refusal
            // code.
            return rc != ZRP_OK ? rc : ZRP_ERR_PARSE;
        }
    }
    return rc;
}

} // namespace zrp_sdk

int ZRP_GenerateUID(char *buf, int len)
{
    // 16 digits and the closing NUL need 17 bytes; with less room buf is not touched.
    if (!buf || len < 17)
        return ZRP_ERR_INVALID_PARAM;
    static const char digits[] = "0123456789abcdef";
    // bounded(16) yields 0 to 15, one index into digits for each character, which makes 64 random
    // bits in all. system() draws from the operating system's generator, so no seeding is needed.
    for (int i = 0; i < 16; ++i)
        buf[i] = digits[QRandomGenerator::system()->bounded(16)];
    buf[16] = '\0';
    return ZRP_OK;
}

int ZRP_SDKInit(const char *uid, ZRP_WaitCallBackFun waitCallback, void *user)
{
    ZrpFrameCodec::keepLargeBuffers(); // large answers land in warm memory
    ZrpContext &ctx = ZrpContext::instance();
    ctx.start();
    // A null or empty uid leaves the one set earlier. strnlen stops at 64, so a 70-character uid
    // keeps its first 64 characters, and a buffer without a NUL is read no further than that.
    if (uid && *uid)
        ctx.setClientUid(std::string(uid, strnlen(uid, 64)));
    if (waitCallback)
        ctx.setWaitCallback(waitCallback, user);
    return ZRP_OK;
}

int ZRP_SetDefaultNotifyCallbackFun(ZRP_NotifyCallBackFun callback, void *user)
{
    ZrpContext::instance().setNotifyCallback(callback, user);
    return ZRP_OK;
}

int ZRP_StartConnectionStateCallBack(ZRP_ConnectionStateCallBackFun callback)
{
    ZrpContext::instance().setStateCallback(callback);
    return ZRP_OK;
}

int ZRP_SetRequestTimeout(int milliseconds)
{
    // The context replaces zero or a negative value with 30000, so -5 restores the default instead
    // of failing.
    ZrpContext::instance().setRequestTimeoutMs(milliseconds);
    return ZRP_OK;
}

int ZRP_SetServerTrust(const std::string &expected, const std::string &knownServersFile)
{
    return ZrpContext::instance().trust().configure(QString::fromStdString(expected),
                                                    QString::fromStdString(knownServersFile));
}

int ZRP_GetServerFingerprint(const std::string &host, std::string *fingerprint)
{
    if (!fingerprint || host.empty())
        return ZRP_ERR_INVALID_PARAM;
    const QByteArray fp =
            ZrpContext::instance().trust().acceptedFingerprint(QString::fromStdString(host));
    // *fingerprint is written only on success; on an error it keeps what the caller had in it.
    if (fp.isEmpty())
        return ZRP_ERR_NO_DATA;
    *fingerprint = fp.toStdString();
    return ZRP_OK;
}

int ZRP_GetServicePort(long handle, const std::string &service, int *port)
{
    if (!port || service.empty())
        return ZRP_ERR_INVALID_PARAM;
    *port = 0;
    // *port was cleared before this lookup, so an unknown handle or an unnamed service leaves 0
    // there and not an old port.
    auto conn = zrp_sdk::connectionOf(handle);
    if (!conn)
        return ZRP_ERR_CONNECTION_BROKEN;
    const int found = conn->servicePort(QString::fromStdString(service));
    // Zero or below stands for a service that was not named, which is a different answer from a
    // broken connection.
    if (found <= 0)
        return ZRP_ERR_NO_DATA;
    *port = found;
    return ZRP_OK;
}

int ZRP_Login(const std::string &address, int port, const std::string &user,
              const std::string &password, long *handle, long *userId, std::string *cmuId)
{
    // Cleared before anything can fail, so a refused login leaves handle 0. userId and cmuId are
    // written only after a successful login.
    if (handle)
        *handle = 0;
    std::shared_ptr<ZrpConnection> conn;
    ZrpConnection::LoginResult result;
    const int rc = ZrpConnection::login(QString::fromStdString(address), port,
                                        QByteArray::fromStdString(user),
                                        QByteArray::fromStdString(password), conn, result);
    if (rc != ZRP_OK)
        return rc;
    // The handlers go in before the connection enters the table, so a handle that others can look
    // up already reports its notifications and its loss.
    conn->setNotifyHandler(&zrp_sdk::deliverNotify);
    conn->setLostHandler(&zrp_sdk::deliverLost);
    const long h = ZrpContext::instance().addConnection(conn);
    // Must come after setLostHandler(): a loss before that point reached no handler, and without
    // this check the application would hold a dead handle and never be told. The event is posted,
    // not called directly, so that it runs on the callback thread like other callbacks; the lambda
    // needs only the number h.
    if (!conn->isOpen()) {
        // Lost between the answer and now: the lost-link handler was not yet set.
        ZrpContext::instance().postCallback(
                [h] { zrp_sdk::deliverLost(h, ZRP_SOCKET_DISCONNECTED); });
    }
    if (handle)
        *handle = h;
    if (userId)
        *userId = result.userId;
    if (cmuId)
        *cmuId = result.cmuId;
    return ZRP_OK;
}

// The user name is ignored; the handle alone picks the connection.
int ZRP_Logout(const std::string &, long handle)
{
    // The connection is taken out of the table before logout() runs, so later calls with this
    // handle find nothing and a second logout returns ZRP_ERR_CONNECTION_BROKEN. The local shared
    // pointer keeps the object alive until logout() is done.
    auto conn = ZrpContext::instance().takeConnection(handle);
    if (!conn)
        return ZRP_ERR_CONNECTION_BROKEN;
    conn->logout();
    return ZRP_OK;
}

int ZRP_SendReqAndRecvResp(long handle, ParlexRequestMessage *request,
                           ParlexResponseMessage *response)
{
    return zrp_sdk::send(handle, request, response, nullptr);
}

int ZRP_AsyncMessageReq(long handle, ParlexRequestMessage *request,
                        ZRP_AsyncMessageCallBackFun callback, long *requestHandle, void *user,
                        int timeoutSec)
{
    // Cleared first, so the early returns below leave 0, the sign that no callback will follow.
    if (requestHandle)
        *requestHandle = 0;
    if (!request || !callback)
        return ZRP_ERR_INVALID_PARAM;
    auto conn = zrp_sdk::connectionOf(handle);
    if (!conn)
        return ZRP_ERR_CONNECTION_BROKEN;
    long rh = 0;
    // The request is encoded here, before the call, and the lambda captures only callback and
    // user. Nothing keeps the request pointer, so the caller may delete the request once this
    // function returns.
    const int rc = conn->requestAsyncEnvelope(
            ParlexFactory::encode(*request), timeoutSec,
            [callback, user](long reqHandle, int code, const ZrpFrame *reply) {
                // Stays null for a time-out or a lost link, where reply is null and code passes
                // through unchanged. Code 0 with a null response is how the application recognises
                // a time-out, so the branches below must not let a bad answer end that way.
                ParlexResponseMessage *response = nullptr;
                if (reply && !reply->payload.isEmpty()) {
                    std::unique_ptr<ParlexMessage> msg = zrp_sdk::decode(reply->payload);
                    // The type is tested while msg still owns the message, so one of another class
                    // is deleted here and not leaked. release() then hands a real response over to
                    // the callback, which has to delete it. A server error code is kept even if
                    // its body cannot be used; only code 0 becomes ZRP_ERR_PARSE.
                    if (msg && dynamic_cast<ParlexResponseMessage *>(msg.get()))
                        response = static_cast<ParlexResponseMessage *>(msg.release());
                    else if (code == ZRP_OK)
                        code = ZRP_ERR_PARSE;
                } else if (reply && code == ZRP_OK) {
                    code = ZRP_ERR_PARSE; // an answer without a response is not a time-out
                }
                // The callback gets the request handle as an argument and so does not depend on
                // *requestHandle, which is written only after requestAsyncEnvelope() returns.
                callback(reqHandle, code, response, user);
            },
            rh);
    if (requestHandle)
        *requestHandle = rh;
    return rc;
}

// Defines one entry point that differs from ZRP_SendReqAndRecvResp only in the class it demands.
// The macro is undefined again after the list.
#define ZRP_TYPED_CALL(fn, cls) \
    int fn(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response) \
    { \
        return zrp_sdk::send(handle, request, response, cls); \
    }

// ZRP_GetUsers thus returns ZRP_ERR_INVALID_PARAM, before looking at the handle, for a request
// whose IsType("ParlexGetUserRequestMessage") is false. A new typed call needs a line here and its
// declaration in the header.
ZRP_TYPED_CALL(ZRP_GetUsers, "ParlexGetUserRequestMessage")
ZRP_TYPED_CALL(ZRP_AddUser, "ParlexAddUserRequestMessage")
ZRP_TYPED_CALL(ZRP_ModifyUser, "ParlexModifyUserRequestMessage")
ZRP_TYPED_CALL(ZRP_DeleteUsers, "ParlexDelUserRequestMessage")
ZRP_TYPED_CALL(ZRP_GetRoles, "ParlexGetRoleRequestMessage")
ZRP_TYPED_CALL(ZRP_GetRolesByUser, "ParlexGetRolesByUserRequestMessage")
ZRP_TYPED_CALL(ZRP_GetRoleChannel, "ParlexGetRoleChannelRequestMessage")
ZRP_TYPED_CALL(ZRP_AddRole, "ParlexAddRoleRequestMessage")
ZRP_TYPED_CALL(ZRP_ModifyRole, "ParlexModifyRoleRequestMessage")
ZRP_TYPED_CALL(ZRP_DeleteRoles, "ParlexDelRoleRequestMessage")
ZRP_TYPED_CALL(ZRP_GetOrgas, "ParlexGetOrgaRequestMessage")
ZRP_TYPED_CALL(ZRP_AddOrga, "ParlexAddOrgaRequestMessage")
ZRP_TYPED_CALL(ZRP_ModifyOrga, "ParlexModifyOrgaRequestMessage")
ZRP_TYPED_CALL(ZRP_DeleteOrgas, "ParlexDelOrgaRequestMessage")
ZRP_TYPED_CALL(ZRP_GetUserChannel, "ParlexGetUserChannelRequestMessage")
ZRP_TYPED_CALL(ZRP_GetDevice, "ParlexGetDeviceRequestMessage")
ZRP_TYPED_CALL(ZRP_AddDevice, "ParlexAddDeviceRequestMessage")
ZRP_TYPED_CALL(ZRP_ModifyDevice, "ParlexModifyDeviceRequestMessage")
ZRP_TYPED_CALL(ZRP_DeleteDevice, "ParlexDelDeviceRequestMessage")

#undef ZRP_TYPED_CALL

int ZRP_StartSearch(long handle, ParlexRequestMessage *request, ZRP_SearchCallBackFun callback,
                    void *user)
{
    if (!request || !callback)
        return ZRP_ERR_INVALID_PARAM;
    auto conn = zrp_sdk::connectionOf(handle);
    if (!conn)
        return ZRP_ERR_CONNECTION_BROKEN;
    // The search takes the class name and the JSON body separately, not the encoded envelope that
    // the other requests send.
    return conn->startSearch(QString::fromStdString(request->getClassName()), request->toJson(),
                             [callback, user](long h, const QJsonArray &devices) {
                                 // The records are built through the class registry: the SDK needs
                                 // no more of the record than its name.
                                 const ParlexClassInfo *info =
                                         ParlexFactory::classInfo("ParlexSearchDeviceInfo");
                                 // Without the registered class no record can be built, so the
                                 // batch is dropped and the callback is not called.
                                 if (!info)
                                     return;
                                 std::vector<ParlexSearchDeviceInfo *> found;
                                 for (const QJsonValue &v : devices) {
                                     void *d = info->create();
                                     // Starts from the defaults of a fresh record and lays the
                                     // received fields over them, since insert() replaces the
                                     // value of an existing key. Defaults {a: 1, b: 2} with a
                                     // received {b: 5} are parsed as {a: 1, b: 5}.
                                     QJsonObject merged = info->toJson(d);
                                     const QJsonObject in = v.toObject();
                                     for (auto it = in.begin(); it != in.end(); ++it)
                                         merged.insert(it.key(), it.value());
                                     // A record that cannot be parsed is destroyed at once and
                                     // left out, and the rest of the batch goes on. If none can be
                                     // read, the callback still runs, with an empty vector.
                                     if (info->parse(d, merged, nullptr))
                                         found.push_back(static_cast<ParlexSearchDeviceInfo *>(d));
                                     else
                                         info->destroy(d);
                                 }
                                 // The records live only during this call, as the loop after it
                                 // destroys them through the registry that created them. The
                                 // callback must therefore neither delete them nor change the
                                 // vector, because the loop goes by what the vector then holds.
                                 callback(h, &found, user);
                                 for (ParlexSearchDeviceInfo *d : found)
                                     info->destroy(d);
                             });
}

int ZRP_StopSearch(long handle)
{
    auto conn = zrp_sdk::connectionOf(handle);
    if (!conn)
        return ZRP_ERR_CONNECTION_BROKEN;
    return conn->stopSearch();
}

namespace zrp_sdk {

/// One opener for both directions: a download also reports the remote file's size.
int openTransfer(long handle, bool download, const std::string &localName,
                 const std::string &remoteName, ZRP_FileTransCallBackFun callback, void *user,
                 long *transfer, long long *fileSize)
{
    // Local results let the caller pass null for either output and give both a defined value on
    // every path: with an unknown handle *transfer and *fileSize become 0.
    long t = 0;
    long long size = 0;
    const QString local = QString::fromStdString(localName);
    const QString remote = QString::fromStdString(remoteName);
    auto conn = connectionOf(handle);
    int rc = ZRP_ERR_CONNECTION_BROKEN;
    // Only the download fills size; for an upload it stays 0.
    if (conn)
        rc = download ? conn->openDownload(local, remote, callback, user, t, size)
                      : conn->openUpload(local, remote, callback, user, t);
    if (transfer)
        *transfer = t;
    if (fileSize)
        *fileSize = size;
    return rc;
}

} // namespace zrp_sdk

int ZRP_downloadFileOpen(long handle, const std::string &localName, const std::string &remoteName,
                         ZRP_FileTransCallBackFun callback, void *user, long *transfer,
                         long long *fileSize)
{
    return zrp_sdk::openTransfer(handle, true, localName, remoteName, callback, user, transfer,
                                 fileSize);
}

int ZRP_uploadFileOpen(long handle, const std::string &localName, const std::string &remoteName,
                       ZRP_FileTransCallBackFun callback, void *user, long *transfer)
{
    // An upload has no remote size to report, hence the null pointer.
    return zrp_sdk::openTransfer(handle, false, localName, remoteName, callback, user, transfer,
                                 nullptr);
}

int ZRP_downloadFileClose(long transfer)
{
    // The transfer number alone finds the transfer, so no connection handle is needed. Both close
    // functions make this same call, and either one works for either direction.
    return ZrpConnection::closeTransfer(transfer);
}

int ZRP_uploadFileClose(long transfer)
{
    return ZrpConnection::closeTransfer(transfer);
}

std::string ZRP_TransEncrypt(const std::string &text)
{
    return ZrpAuth::encodeText(text);
}

std::string ZRP_TransDecrypt(const std::string &text)
{
    return ZrpAuth::decodeText(text);
}
