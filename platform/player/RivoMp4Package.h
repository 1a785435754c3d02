#pragma once

#include "platform/playerapi/RivoPlayerSDK.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct AVFormatContext;
struct AVStream;

// One MP4 file written from compressed video frames without re-encoding.
// The header is written at the first key frame (parameter sets come from it);
// frames before it are skipped. Audio frames are accepted and left out of the file.
class RivoMp4Package
{
public:
    RivoMp4Package() = default;
    ~RivoMp4Package();
    RivoMp4Package(const RivoMp4Package &) = delete;
    RivoMp4Package &operator=(const RivoMp4Package &) = delete;

    int open(const std::string &path);
    int write(const ST_AVFrameData &frame);
    int close();

    // Process-wide handles (from 1) for the MP4Package_* entry points.
    static int openHandle(int32_t *handle, const char *path);
    static int writeHandle(int32_t handle, const ST_AVFrameData *frame);
    static int closeHandle(int32_t handle);

private:
    int startFile(const ST_AVFrameData &frame);

    AVFormatContext *m_format = nullptr;
    AVStream *m_stream = nullptr;
    bool m_headerWritten = false;
    int64_t m_firstTimeStamp = 0;
    int64_t m_lastDts = INT64_MIN;
    int m_width = 0;
    int m_height = 0;
    std::mutex m_lock; // one writer or closer at a time

    static std::mutex s_mutex;
    static std::map<int32_t, std::shared_ptr<RivoMp4Package>> s_packages;
    static int32_t s_nextHandle;
};
