#pragma once

#include "platform/playerapi/RivoPlayerSDK.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QVector>

class ParseFile;

// The talk-back hub: the microphone is captured once, whatever the number of windows
// talking; the hub cuts the captured frames into packets of exactly 800 bytes and hands every
// packet to each registered talk stream. Each stream numbers its packets from 1, starting
// again only when that stream registers. Frames come from the capture thread and the play
// jobs, registrations from the play jobs: every entry point takes the hub's lock.
class TalkDataManage : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPacketBytes = 800;

    TalkDataManage();
    ~TalkDataManage() override;

    virtual void registerTalk(ParseFile *source);
    virtual bool isRegistered(ParseFile *source);
    virtual void pushAudioFrame(const ST_AVFrameData *frame);
    virtual void unregisterTalk(ParseFile *source);

    bool isActive();
    /// Bytes waiting in the packet buffer.
    int bufferedBytes();
    /// The number the stream's next packet gets (0 for a stream that is not registered).
    int nextSequence(ParseFile *source);

    /// The installed hub, else the built-in one (created on first use, never destroyed).
    static TalkDataManage *instance();
    /// Installs a hub that outlives every play job (null goes back to the built-in one).
    static void setInstance(TalkDataManage *hub);

private:
    void packetise(const ST_AVFrameData &frame);
    void resetBuffer();

    QMutex m_mutex;
    QVector<ParseFile *> m_vecSources;
    QHash<ParseFile *, int> m_hashNextSequence;
    bool m_bActive = false;
    unsigned char m_buffer[kPacketBytes] = {};
    int m_nDataLen = 0;
};
