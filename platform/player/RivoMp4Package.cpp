/*
 * Muxes compressed video frames into MP4 files through libavformat and hands the files out as
 * numbered handles. A handle call looks its package up under s_mutex, then works under that
 * package's own m_lock, so a slow write to one file does not hold up the others. Within a package
 * the context comes first, then the stream and header from a key frame, then the packets, and the
 * trailer on close.
 */
#include "platform/player/RivoMp4Package.h"

#include "platform/player/RivoVideoDecoder.h"

#include <cstring>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

std::mutex RivoMp4Package::s_mutex;
std::map<int32_t, std::shared_ptr<RivoMp4Package>> RivoMp4Package::s_packages;
// Guarded by s_mutex together with the map.
int32_t RivoMp4Package::s_nextHandle = 1;

namespace {
// Parameter-set NAL units (H.264 SPS/PPS, H.265 VPS/SPS/PPS) of an Annex B frame, with start codes.
std::vector<uint8_t> rivoMp4ParameterSets(const uint8_t *data, size_t length, bool hevc)
{
    std::vector<uint8_t> out;
    size_t i = 0;
    auto nextStart = [&](size_t from) {
        // Looks for the three-byte start code, so a four-byte one is found at its second zero; the
        // extra zero is trimmed from the NAL unit before it. Gives length when there is no further
        // code.
        for (size_t k = from; k + 3 <= length; ++k) {
            if (data[k] == 0 && data[k + 1] == 0 && data[k + 2] == 1)
                return k;
        }
        return length;
    };
    i = nextStart(0);
    while (i < length) {
        const size_t nal = i + 3;
        size_t end = nextStart(nal);
        size_t trimmed = end;
        while (trimmed > nal && data[trimmed - 1] == 0)
            --trimmed;
        if (nal < length) {
            // The type sits in the first header byte: 0x67 & 0x1F is 7, an H.264 SPS; (0x40 >> 1)
            // & 0x3F is 32, an H.265 VPS.
            const int type = hevc ? ((data[nal] >> 1) & 0x3F) : (data[nal] & 0x1F);
            const bool parameterSet = hevc ? (type >= 32 && type <= 34) : (type == 7 || type == 8);
            if (parameterSet && trimmed > nal) {
                const uint8_t startCode[4] = {0, 0, 0, 1};
                out.insert(out.end(), startCode, startCode + 4);
                out.insert(out.end(), data + nal, data + trimmed);
            }
        }
        i = end;
    }
    return out;
}
} // namespace

RivoMp4Package::~RivoMp4Package()
{
    close();
}

int RivoMp4Package::open(const std::string &path)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (path.empty())
        return RIVO_ERR_PARAM;
    if (m_format)
        return RIVO_ERR_GENERAL;
    if (avformat_alloc_output_context2(&m_format, nullptr, "mp4", path.c_str()) < 0 || !m_format)
        return RIVO_ERR_MP4_FORMAT;
    // The context does not own the opened file, so both need their own cleanup. When opening
    // fails, m_format goes back to null, which lets open() be tried again and makes write() and
    // close() report a bad handle.
    if (avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        avformat_free_context(m_format);
        m_format = nullptr;
        return RIVO_ERR_FILE;
    }
    return RIVO_OK;
}

// Runs inside write() with m_lock already held; std::mutex is not recursive, so taking it here
// again would deadlock.
int RivoMp4Package::startFile(const ST_AVFrameData &frame)
{
    const size_t length = static_cast<size_t>(frame.nDataLen);
    const AVCodecID id = RivoVideoDecoder::codecIdFor(frame.nCodecType, frame.pData, length);
    m_stream = avformat_new_stream(m_format, nullptr);
    if (!m_stream)
        return RIVO_ERR_MP4_FORMAT;
    AVCodecParameters *par = m_stream->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = id;
    par->width = frame.nWidth;
    par->height = frame.nHeight;
    if (id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_HEVC) {
        const std::vector<uint8_t> sets =
                rivoMp4ParameterSets(frame.pData, length, id == AV_CODEC_ID_HEVC);
        if (sets.empty())
            return RIVO_ERR_MP4_FORMAT;
        // Must come from the av_malloc family, because avformat_free_context() frees it with the
        // stream. The zeroed padding is there for FFmpeg's bit readers, which may read past the
        // end; extradata_size leaves it out.
        par->extradata =
                static_cast<uint8_t *>(av_mallocz(sets.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!par->extradata)
            return RIVO_ERR_GENERAL;
        std::memcpy(par->extradata, sets.data(), sets.size());
        par->extradata_size = static_cast<int>(sets.size());
    } else if (id == AV_CODEC_ID_MJPEG) {
        par->format = AV_PIX_FMT_YUVJ420P;
    }
    const int rate = frame.nFrameRate > 0 ? frame.nFrameRate : 25;
    // This is a request only: avformat_write_header() may choose another time base, so write()
    // converts with m_stream->time_base instead of a fixed 90000.
    m_stream->time_base = AVRational {1, 90000};
    m_stream->avg_frame_rate = AVRational {rate, 1};
    if (avformat_write_header(m_format, nullptr) < 0)
        return RIVO_ERR_MP4_FORMAT;
    // Set only after the header is out, since close() may write a trailer only to a file that has
    // one.
    m_headerWritten = true;
    m_firstTimeStamp = frame.nTimeStamp;
    m_width = frame.nWidth;
    m_height = frame.nHeight;
    return RIVO_OK;
}

int RivoMp4Package::write(const ST_AVFrameData &frame)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_format)
        return RIVO_ERR_MP4_HANDLE;
    // The 64 MiB limit also keeps the later cast of the length to int in range.
    if (!frame.pData || frame.nDataLen <= 0 || frame.nDataLen > 64LL * 1024 * 1024)
        return RIVO_ERR_PARAM;
    if (frame.nFrameKind != RIVO_FRAME_VIDEO)
        return RIVO_OK;
    if (!m_headerWritten) {
        if (frame.nFrameType != RIVO_FRAMETYPE_KEY)
            return RIVO_OK;
        const int started = startFile(frame);
        if (started != RIVO_OK)
            return started;
    }
    AVPacket *packet = av_packet_alloc();
    if (!packet || av_new_packet(packet, static_cast<int>(frame.nDataLen)) < 0) {
        av_packet_free(&packet);
        return RIVO_ERR_GENERAL;
    }
    std::memcpy(packet->data, frame.pData, static_cast<size_t>(frame.nDataLen));
    // Microseconds since the first written frame become stream ticks: 40000 at a 1/90000 base
    // gives 3600.
    int64_t dts = av_rescale_q(frame.nTimeStamp - m_firstTimeStamp, AVRational {1, 1000000},
                               m_stream->time_base);
    // The muxer refuses a dts that does not increase. A repeated or earlier time is moved one tick
    // past the last one, so a second 3600 becomes 3601. INT64_MIN means no packet has been timed
    // yet.
    if (m_lastDts != INT64_MIN && dts <= m_lastDts)
        dts = m_lastDts + 1;
    m_lastDts = dts;
    const int rate = frame.nFrameRate > 0 ? frame.nFrameRate : 25;
    packet->pts = dts;
    packet->dts = dts;
    packet->duration = av_rescale_q(1, AVRational {1, rate}, m_stream->time_base);
    packet->stream_index = m_stream->index;
    if (frame.nFrameType == RIVO_FRAMETYPE_KEY)
        packet->flags |= AV_PKT_FLAG_KEY;
    const int written = av_write_frame(m_format, packet);
    // av_write_frame() leaves the packet with the caller, so it is freed whether or not the write
    // worked.
    av_packet_free(&packet);
    return written < 0 ? RIVO_ERR_MP4_FORMAT : RIVO_OK;
}

// Goes through every step even after a failure and returns the first error. With no key frame
// written there is no trailer to write. A second call finds m_format null and returns
// RIVO_ERR_MP4_HANDLE, which the destructor ignores.
int RivoMp4Package::close()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_format)
        return RIVO_ERR_MP4_HANDLE;
    int result = RIVO_OK;
    if (m_headerWritten && av_write_trailer(m_format) < 0)
        result = RIVO_ERR_MP4_FORMAT;
    if (avio_closep(&m_format->pb) < 0 && result == RIVO_OK)
        result = RIVO_ERR_FILE;
    avformat_free_context(m_format);
    m_format = nullptr;
    m_stream = nullptr;
    m_headerWritten = false;
    m_lastDts = INT64_MIN;
    return result;
}

int RivoMp4Package::openHandle(int32_t *handle, const char *path)
{
    if (!handle || !path || !*path)
        return RIVO_ERR_PARAM;
    auto package = std::make_shared<RivoMp4Package>();
    // The file is opened before s_mutex is taken, so slow disks do not block other handles, and a
    // failed open uses up no number.
    const int result = package->open(path);
    if (result != RIVO_OK)
        return result;
    std::lock_guard<std::mutex> lock(s_mutex);
    const int32_t id = s_nextHandle;
    s_nextHandle = s_nextHandle >= 0x3FFFFFFF ? 1 : s_nextHandle + 1;
    s_packages[id] = std::move(package);
    *handle = id;
    return RIVO_OK;
}

int RivoMp4Package::writeHandle(int32_t handle, const ST_AVFrameData *frame)
{
    if (!frame)
        return RIVO_ERR_PARAM;
    // The copied pointer keeps the package alive after s_mutex is released. If closeHandle() gets
    // in between, write() finds no context and returns RIVO_ERR_MP4_HANDLE.
    std::shared_ptr<RivoMp4Package> package;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        const auto it = s_packages.find(handle);
        if (it == s_packages.end())
            return RIVO_ERR_MP4_HANDLE;
        package = it->second;
    }
    return package->write(*frame);
}

int RivoMp4Package::closeHandle(int32_t handle)
{
    std::shared_ptr<RivoMp4Package> package;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        const auto it = s_packages.find(handle);
        if (it == s_packages.end())
            return RIVO_ERR_MP4_HANDLE;
        package = it->second;
        // Removed before closing, so new calls no longer find the handle; close() then waits on
        // m_lock for a write still running.
        s_packages.erase(it);
    }
    return package->close();
}
