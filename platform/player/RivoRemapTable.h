#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

// Where every sample of an output picture comes from in a source picture, per plane, computed
// once and then applied to each frame with bilinear sampling. Planar 8-bit YUV only.
class RivoRemapTable
{
public:
    struct FrameDeleter
    {
        void operator()(AVFrame *frame) const { av_frame_free(&frame); }
    };
    using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

    // Maps a point of the output picture to a point of the source picture, both in luma pixel
    // units with (0, 0) the top-left corner of the first pixel; false: no source (black).
    using Mapping = std::function<bool(double x, double y, double *sourceX, double *sourceY)>;

    static bool supportsFormat(int format);
    // Spacing of the samples at which the mapping itself is evaluated; between them it is
    // interpolated where that is exact to a fifth of a pixel.
    static constexpr int kGridStep = 8;
    // Larger corrected pictures (about 4K) are not corrected: their tables would not pay.
    static constexpr int64_t kMaxOutputSamples = 3840LL * 2400;

    // Computes the table for an output of outWidth x outHeight from sources shaped like
    // `source` (size, format and line sizes). False for an unsupported format or size.
    bool build(const Mapping &mapping, int outWidth, int outHeight, const AVFrame &source);
    // Whether the table was built for pictures shaped like `source`.
    bool fits(const AVFrame &source) const;
    bool isValid() const { return m_valid; }
    int outWidth() const { return m_outWidth; }
    int outHeight() const { return m_outHeight; }

    // A new picture filled from `source` (which must fit); null when out of memory.
    FramePtr apply(const AVFrame &source) const;

private:
    bool buildPlanes(const Mapping &mapping, int outWidth, int outHeight, const AVFrame &source);

    struct Entry
    {
        int32_t offset; // of the top-left neighbour in the source plane; -1: black
        uint16_t fx; // horizontal weight of the right neighbours, 0..256
        uint16_t fy; // vertical weight of the lower neighbours, 0..256
    };
    struct Plane
    {
        int width = 0;
        int height = 0;
        int sourceLineSize = 0;
        int outLineSize = 0;
        uint8_t fill = 0;
        bool sharesEntries = false; // V: the same positions as U
        std::vector<Entry> entries;
    };
    // Fills `Count` output planes (Y alone, or U and V together) through one plane's entries.
    template<int Count>
    static void remapPlane(const Plane &plane, const uint8_t *const *sources,
                           uint8_t *const *outputs, const int *outLineSizes);

    struct PoolDeleter
    {
        void operator()(AVBufferPool *pool) const { av_buffer_pool_uninit(&pool); }
    };

    bool m_valid = false;
    int m_format = -1;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    int m_outWidth = 0;
    int m_outHeight = 0;
    std::vector<Plane> m_planes;
    // Output planes are reused once the pictures holding them are released (no fresh pages
    // for every picture).
    std::unique_ptr<AVBufferPool, PoolDeleter> m_pools[3];
};
