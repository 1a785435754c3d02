#pragma once
// Payload of the stream frames (StreamFrame, StreamMedia): a fixed little-endian header and
// the frame's bytes. Shared by the SDK and the platform server.

#include <cstdint>
#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct ZrpStreamFrameHeader
{
    int32_t kind = 1; ///< 1 video, 2 audio
    int32_t codec = 1;
    int32_t sequence = 0;
    int32_t frameType = 0; ///< 1 key frame
    int64_t timeStamp = 0; ///< microseconds since 1970 UTC
    int32_t frameRate = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t reserved = 0;
};

class ZrpStreamWire
{
public:
    static constexpr int HeaderSize = 40;
    static constexpr int MaxFrameBytes = 8 * 1024 * 1024;

    static QByteArray encodeFrame(const ZrpStreamFrameHeader &header, const char *data, int length);
    /// False for a payload that is too short, too long or inconsistent.
    static bool decodeFrame(const QByteArray &payload, ZrpStreamFrameHeader &header,
                            QByteArray &data);
    /// The same, leaving the frame's bytes where they are: after the header, to the end.
    static bool decodeHeader(const QByteArray &payload, ZrpStreamFrameHeader &header);

    /// Stream times: "yyyy-MM-dd HH:mm:ss" read as UTC <-> microseconds since 1970.
    static bool parseTime(const QString &text, int64_t &micros);
    static QString formatTime(int64_t micros);
};
