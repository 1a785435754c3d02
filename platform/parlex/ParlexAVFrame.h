#pragma once

// Media frames handed from the protocol SDK to the client and from the client to the player.
// Shared by the SDK stand-in, the player stand-in and the client; the compiler lays them out
// (64-bit pointers and time stamps), never copy them by byte offsets.

#include <cstdint>

// One frame as the SDK's frame callback delivers it.
struct ST_SDKAVFrameInfo
{
    std::int32_t word0 = 0; // copied through
    std::int32_t frameKind = 0; // 1 video, 2 audio
    std::int32_t codecType = 0;
    std::int32_t word12 = 0; // copied through
    std::int32_t sequence = 0; // negative = stream error code, no frame
    std::int32_t frameType = 0; // 1 key frame
    std::int64_t timeStamp = 0; // microseconds since 1970
    std::int32_t frameRate = 0;
    std::int32_t word36 = 0; // copied through
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t word48 = 0; // copied through
    const unsigned char *data = nullptr;
    std::int32_t dataLength = 0; // bytes at data
};

// One frame as the client hands it to the player.
struct ST_AVFrameData
{
    std::int32_t word0 = 0; // SDK word 0
    std::int32_t frameKind = 0; // 1 video, 2 audio
    std::int32_t codecType = 0;
    std::int32_t word12 = 0; // SDK word 12
    std::int32_t sequence = 0;
    std::int32_t frameType = 0; // 1 key frame
    std::int64_t timeStamp = 0; // microseconds
    std::int64_t value64 = 0;
    const unsigned char *data = nullptr;
    std::int32_t dataLength = 0;
    std::int32_t frameRate = 25; // 0 or less recorded as 25
    std::int32_t word36 = 0; // SDK word 36
    std::int32_t word56 = 1;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t videoFlag = 0; // 1 when frameKind is 1
    std::int32_t word72 = 0;
    std::int32_t word48 = 0; // SDK word 48
    std::int32_t reserved[2] = {0, 0};
};
