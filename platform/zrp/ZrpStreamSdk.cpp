// The SDK's stream entry points.
#include "platform/zrp/ZrpStreamSdk.h"

#include "platform/zrp/ZrpStream.h"

#include "platform/parlex/generated/ParlexCore.h"

#include <QJsonObject>

namespace {
// Fills what live and playback requests have in common; the caller adds "kind" and any further
// fields before open sends the request. The strings are taken as UTF-8.
ZrpStream::OpenParams zrpStreamParams(const std::string &address, int port, const std::string &user,
                                      const std::string &password, const std::string &channelUid,
                                      int streamId, ZRP_AVFrameCallBackFun frameCallback,
                                      ZRP_StreamEventCallBackFun eventCallback, void *userData,
                                      long winId)
{
    ZrpStream::OpenParams p;
    p.host = QString::fromStdString(address);
    p.port = port;
    p.user = QByteArray::fromStdString(user);
    p.password = QByteArray::fromStdString(password);
    p.frameCallback = frameCallback;
    p.eventCallback = eventCallback;
    p.userData = userData;
    p.winId = winId;
    p.request.insert(QStringLiteral("channelUid"), QString::fromStdString(channelUid));
    // Passed on unchecked; a stream the server refuses shows up as the reply code that open
    // returns.
    p.request.insert(QStringLiteral("streamId"), streamId);
    return p;
}
} // namespace

int ZRP_LiveOpen(const std::string &address, int port, const std::string &user,
                 const std::string &password, const std::string &channelUid, int streamId,
                 ZRP_AVFrameCallBackFun frameCallback, ZRP_StreamEventCallBackFun eventCallback,
                 void *userData, long *handle, long winId)
{
    // The playback flag keeps its default false, which is what ZRP_LiveClose later checks for.
    ZrpStream::OpenParams p = zrpStreamParams(address, port, user, password, channelUid, streamId,
                                              frameCallback, eventCallback, userData, winId);
    p.request.insert(QStringLiteral("kind"), QStringLiteral("live"));
    return ZrpStream::open(p, handle);
}

int ZRP_LiveClose(long handle, bool)
{
    // The bool changes nothing: close joins the delivery thread either way, unless it is called on
    // that very thread. A playback handle gets ZRP_ERR_INVALID_PARAM and stays open.
    return ZrpStream::close(handle, false);
}

int ZRP_PlayBackOpen(const std::string &address, int port, const std::string &user,
                     const std::string &password, const std::string &channelUid, int streamId,
                     int recordType, ZRP_AVFrameCallBackFun frameCallback,
                     ZRP_StreamEventCallBackFun eventCallback, const std::string &startTime,
                     const std::string &endTime, const std::string &playFromTime, void *userData,
                     long *handle, long winId)
{
    // Checked before anything is sent, so a bad type costs no login and leaves *handle as it was.
    if (recordType != 0 && recordType != 1)
        return ZRP_ERR_INVALID_PARAM;
    ZrpStream::OpenParams p = zrpStreamParams(address, port, user, password, channelUid, streamId,
                                              frameCallback, eventCallback, userData, winId);
    // Set for downloads too, so both record types are closed with ZRP_PlayBackClose and accepted
    // by ZRP_PlayBackCtrl.
    p.playback = true;
    p.request.insert(QStringLiteral("kind"), QStringLiteral("playback"));
    p.request.insert(QStringLiteral("recordType"), recordType);
    // The three times travel as text just as the caller gave them; nothing here parses them or
    // checks their order.
    p.request.insert(QStringLiteral("startTime"), QString::fromStdString(startTime));
    p.request.insert(QStringLiteral("endTime"), QString::fromStdString(endTime));
    p.request.insert(QStringLiteral("playRecTime"), QString::fromStdString(playFromTime));
    return ZrpStream::open(p, handle);
}

int ZRP_PlayBackClose(long handle, bool)
{
    return ZrpStream::close(handle, true);
}

// Wraps the request object as its class name and JSON body and blocks until the server answers or
// the request times out. The outcome is the returned code alone.
int ZRP_PlayBackCtrl(long handle, ParlexRequestMessage *request, ParlexResponseMessage *)
{
    if (!request || !request->IsType("ParlexPlayBackRequestMessage"))
        return ZRP_ERR_INVALID_PARAM;
    const std::shared_ptr<ZrpStream> stream = ZrpStream::find(handle);
    if (!stream)
        return ZRP_ERR_CONNECTION_BROKEN;
    // A live handle exists but can't be controlled, hence a different code from the one for an
    // unknown handle.
    if (!stream->isPlayback())
        return ZRP_ERR_INVALID_PARAM;
    QJsonObject payload;
    payload.insert(QStringLiteral("class"), QString::fromStdString(request->getClassName()));
    payload.insert(QStringLiteral("body"), request->toJson());
    return stream->control(payload);
}

// Talk-back has no link of its own: it uses the connection of the stream behind the handle, so
// that stream must be open first and stay open while audio is sent.
int ZRP_TalkOpen(long handle, int encoderType)
{
    const std::shared_ptr<ZrpStream> stream = ZrpStream::find(handle);
    if (!stream)
        return ZRP_ERR_CONNECTION_BROKEN;
    QJsonObject payload;
    // Talk commands are told apart by "op", whereas playback control sends "class" and "body" in
    // the same kind of frame.
    payload.insert(QStringLiteral("op"), QStringLiteral("talkOpen"));
    payload.insert(QStringLiteral("encoderType"), encoderType);
    return stream->control(payload);
}

// Ends talk-back only; the stream stays open and its handle valid.
int ZRP_TalkClose(long handle, bool)
{
    const std::shared_ptr<ZrpStream> stream = ZrpStream::find(handle);
    if (!stream)
        return ZRP_ERR_CONNECTION_BROKEN;
    QJsonObject payload;
    payload.insert(QStringLiteral("op"), QStringLiteral("talkClose"));
    return stream->control(payload);
}

// Checks only the pointer here; sendMedia checks the data and its length. The frame is read during
// the call and not changed.
int ZRP_SendMediaData(long handle, ST_SDKAVFrameInfo *frame)
{
    if (!frame)
        return ZRP_ERR_INVALID_PARAM;
    const std::shared_ptr<ZrpStream> stream = ZrpStream::find(handle);
    if (!stream)
        return ZRP_ERR_CONNECTION_BROKEN;
    return stream->sendMedia(*frame);
}
