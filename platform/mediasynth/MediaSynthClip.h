#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include "platform/mediasynth/MediaSynthScene.h"

#include <cstdint>

// A short H.264 clip of a synthetic moving picture with a caption (channel name) and the
// date and time drawn in, encoded once with libavcodec (libx264). Every GOP starts with an
// IDR frame carrying its parameter sets, so the clip can be looped and entered at any key frame.
class MediaSynthClip
{
public:
    // What the camera's lens delivers: an ordinary picture, a 180-degree fisheye circle or the
    // four sensor pictures of a four-eye camera side by side (see MediaSynthScene).
    enum class Lens { Flat, Fisheye, FourEye };

    struct Params
    {
        QString caption;
        Lens lens = Lens::Flat;
        int width = 1280;
        int height = 720;
        int frameRate = 25;
        int keyInterval = 50; // frames between key frames (2 s at 25 fps)
        int seconds = 10; // clip length; rounded up to whole key intervals
        int64_t bitRate = 0; // 0: chosen from the picture size
        QDateTime clockStart; // time drawn on the first frame (invalid: now)
        // Whether the date and time are drawn at all: a clip looped for a live stream draws
        // none, since its drawn time would stand still while the clock goes on.
        bool drawClock = true;
        int frames = 0; // exact frame count, rounded up to whole key intervals (0: from seconds)
        int firstFrame = 0; // motion of the picture starts as at this frame of a longer clip
    };
    struct Frame
    {
        QByteArray data; // Annex B
        bool key = false;
        int64_t clockUs = 0; // see clockUsOf()
    };

    // Encodes the clip; isValid() tells whether it worked, errorString() why not.
    explicit MediaSynthClip(const Params &params);

    bool isValid() const { return !m_frames.isEmpty(); }
    QString errorString() const { return m_error; }
    const Params &params() const { return m_params; }
    int frameCount() const { return m_frames.size(); }
    const Frame &frame(int index) const { return m_frames.at(index); }
    // Bytes of the encoded frames.
    qint64 byteSize() const;
    int64_t frameDurationUs() const { return 1000000 / m_params.frameRate; }
    // The date and time drawn on a frame, its fields read as UTC, in microseconds (the same
    // wall-clock scale as the time stamps of recorded streams).
    // Worked out once when the clip is encoded: local time conversions take a lock that all
    // the streams being sent would otherwise contend for at every frame. 0 when the clip
    // draws no time.
    int64_t clockUsOf(int index) const { return m_frames.at(index).clockUs; }

    // Stream sizes by stream id: 1 main 1280x720, 2 sub 640x360, 3 third 352x288.
    static bool sizeForStream(int streamId, int *width, int *height);

private:
    void encode();
    void paint(uint8_t *const planes[3], const int strides[3], int index, int clockIndex,
               const MediaSynthScene *scene) const;
    void paintText(uint8_t *const planes[3], const int strides[3], int index) const;
    QDateTime clockAt(int index) const;

    Params m_params;
    QVector<Frame> m_frames;
    QString m_error;
};
