#pragma once
// One open stream of the SDK: its own link to the media server, a delivery thread that hands
// frames and events to the application's callbacks in arrival order, playback control and
// talk-back. While it has nothing to deliver, the delivery thread reads the stream's link itself,
// so that a frame reaches the application on the thread that received it.

#include "platform/zrp/ZrpFrame.h"
#include "platform/zrp/ZrpStreamSdk.h"
#include "platform/zrp/ZrpStreamWire.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <QJsonObject>
#include <QString>

class ZrpConnection;

class ZrpStream : public std::enable_shared_from_this<ZrpStream>
{
public:
    struct OpenParams
    {
        QString host;
        int port = 0;
        QByteArray user;
        QByteArray password;
        QJsonObject request; ///< what the StreamOpen frame carries
        ZRP_AVFrameCallBackFun frameCallback = nullptr;
        ZRP_StreamEventCallBackFun eventCallback = nullptr;
        void *userData = nullptr;
        bool playback = false;
        long winId = 0;
    };

    /// Items waiting for the delivery thread beyond which video frames are dropped until the
    /// next key frame (a receiver that cannot keep up).
    static constexpr size_t MaxQueued = 750;
    /// How long the delivery thread reads the link at a time before it looks whether it should
    /// stop (it is woken at once when there is more to do).
    static constexpr int ServeSliceMs = 250;

    /// Connects, logs in with the stream credentials and opens the stream. Blocks.
    static int open(const OpenParams &params, long *handle);
    static std::shared_ptr<ZrpStream> find(long handle);
    /// Closes the stream; playback says whether the handle must be a playback stream.
    static int close(long handle, bool playback);

    bool isPlayback() const { return m_playback; }
    /// Sends a control frame ({class, msg} or {op, ...}) and waits for its answer.
    int control(const QJsonObject &payload);
    int sendMedia(const ST_SDKAVFrameInfo &frame);
    ~ZrpStream();

private:
    struct Item
    {
        bool event = false;
        int code = 0; ///< event: negative stream code, or 4/5 for a lost link
        bool lostLink = false;
        ZrpStreamFrameHeader header;
        QByteArray payload; ///< the frame's bytes follow the header
    };

    ZrpStream() = default;
    void onStreamFrame(const ZrpFrame &frame);
    void onStreamEvent(const ZrpFrame &frame);
    void onLost(int event);
    void enqueue(Item item);
    void run();
    void shutdown();

    long m_handle = 0;
    bool m_playback = false;
    long m_winId = 0;
    std::shared_ptr<ZrpConnection> m_connection;
    ZRP_AVFrameCallBackFun m_frameCallback = nullptr;
    ZRP_StreamEventCallBackFun m_eventCallback = nullptr;
    void *m_userData = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Item> m_queue;
    bool m_quit = false;
    bool m_dropping = false;
    bool m_lost = false;
    std::thread m_thread;

    static std::mutex s_mutex;
    static std::map<long, std::shared_ptr<ZrpStream>> s_streams;
};
