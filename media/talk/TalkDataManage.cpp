#include "media/talk/TalkDataManage.h"

#include "media/source/ParseFile.h"

#include <QDebug>
#include <QMutexLocker>

#include <atomic>
#include <cstring>

namespace {
std::atomic<TalkDataManage *> g_talkHub {nullptr};
} // namespace

TalkDataManage::TalkDataManage() = default;
TalkDataManage::~TalkDataManage() = default;

TalkDataManage *TalkDataManage::instance()
{
    if (TalkDataManage *installed = g_talkHub.load())
        return installed;
    static TalkDataManage *builtIn = new TalkDataManage();
    return builtIn;
}

void TalkDataManage::setInstance(TalkDataManage *hub)
{
    g_talkHub.store(hub);
}

void TalkDataManage::registerTalk(ParseFile *source)
{
    if (!source)
        return;
    QMutexLocker lock(&m_mutex);
    if (m_vecSources.isEmpty())
        resetBuffer();
    if (!m_vecSources.contains(source))
        m_vecSources.append(source);
    // A stream that (re)starts talking numbers its packets from 1 again.
    m_hashNextSequence.insert(source, 1);
    m_bActive = true;
}

bool TalkDataManage::isRegistered(ParseFile *source)
{
    if (!source)
        return false;
    QMutexLocker lock(&m_mutex);
    return m_vecSources.contains(source);
}

void TalkDataManage::unregisterTalk(ParseFile *source)
{
    QMutexLocker lock(&m_mutex);
    // The other streams keep their numbering; the buffer goes only with the last stream.
    m_vecSources.removeAll(source);
    m_hashNextSequence.remove(source);
    if (m_vecSources.isEmpty()) {
        resetBuffer();
        m_bActive = false;
    }
}

bool TalkDataManage::isActive()
{
    QMutexLocker lock(&m_mutex);
    return m_bActive;
}

int TalkDataManage::bufferedBytes()
{
    QMutexLocker lock(&m_mutex);
    return m_nDataLen;
}

int TalkDataManage::nextSequence(ParseFile *source)
{
    QMutexLocker lock(&m_mutex);
    return m_hashNextSequence.value(source, 0);
}

void TalkDataManage::pushAudioFrame(const ST_AVFrameData *frame)
{
    if (!frame || !frame->pData || frame->nDataLen <= 0)
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_bActive)
        return;
    packetise(*frame);
}

void TalkDataManage::resetBuffer()
{
    std::memset(m_buffer, 0, sizeof(m_buffer));
    m_nDataLen = 0;
}

void TalkDataManage::packetise(const ST_AVFrameData &frame)
{
    const qint64 length = frame.nDataLen;
    if (m_nDataLen + length < kPacketBytes) {
        std::memcpy(m_buffer + m_nDataLen, frame.pData, size_t(length));
        m_nDataLen += int(length);
        return;
    }
    const qint64 spare = m_nDataLen + length - kPacketBytes;
    if (spare > kPacketBytes) {
        qInfo() << "------The data length flowed, m_nDataLen = " << m_nDataLen
                << ", nDataLength = " << length << ", nSpareDataLen = " << spare;
        return;
    }
    unsigned char packet[kPacketBytes];
    const int head = kPacketBytes - m_nDataLen;
    std::memcpy(m_buffer + m_nDataLen, frame.pData, size_t(head));
    std::memcpy(packet, m_buffer, sizeof(packet));
    std::memset(m_buffer, 0, sizeof(m_buffer));
    if (spare > 0)
        std::memcpy(m_buffer, frame.pData + head, size_t(spare));
    m_nDataLen = int(spare);

    for (ParseFile *source : qAsConst(m_vecSources)) {
        if (!source)
            continue;
        int &sequence = m_hashNextSequence[source];
        ST_AVFrameData out {};
        out.nWord0 = frame.nWord0;
        out.nFrameKind = frame.nFrameKind;
        out.nCodecType = frame.nCodecType;
        out.nSequence = sequence++;
        out.pData = packet;
        out.nDataLen = kPacketBytes;
        source->sendMediaData(&out);
    }
}

#include "moc_TalkDataManage.cpp"
