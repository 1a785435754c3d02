#include "platform/player/RivoRemapTable.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/pixdesc.h>
}

bool RivoRemapTable::supportsFormat(int format)
{
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
    if (!desc || !(desc->flags & AV_PIX_FMT_FLAG_PLANAR) || (desc->flags & AV_PIX_FMT_FLAG_RGB) ||
        (desc->flags & AV_PIX_FMT_FLAG_HWACCEL) || (desc->flags & AV_PIX_FMT_FLAG_PAL) ||
        desc->nb_components != 3)
        return false;
    for (int c = 0; c < 3; ++c) {
        if (desc->comp[c].depth != 8 || desc->comp[c].step != 1 || desc->comp[c].plane != c)
            return false;
    }
    return true;
}

bool RivoRemapTable::fits(const AVFrame &source) const
{
    if (!m_valid || source.format != m_format || source.width != m_sourceWidth ||
        source.height != m_sourceHeight)
        return false;
    for (size_t p = 0; p < m_planes.size(); ++p) {
        if (source.linesize[p] != m_planes[p].sourceLineSize || !source.data[p])
            return false;
    }
    return true;
}

bool RivoRemapTable::build(const Mapping &mapping, int outWidth, int outHeight,
                           const AVFrame &source)
{
    m_valid = false;
    m_planes.clear();
    if (!supportsFormat(source.format) || outWidth < 2 || outHeight < 2 || outWidth > 16384 ||
        outHeight > 16384 || source.width < 4 || source.height < 4)
        return false;
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(source.format));
    const bool fullRange = source.color_range == AVCOL_RANGE_JPEG ||
            source.format == AV_PIX_FMT_YUVJ420P || source.format == AV_PIX_FMT_YUVJ422P ||
            source.format == AV_PIX_FMT_YUVJ444P;
    for (int p = 0; p < 3; ++p) {
        if (!source.data[p] || source.linesize[p] <= 0)
            return false;
        const int shiftX = p == 0 ? 0 : desc->log2_chroma_w;
        const int shiftY = p == 0 ? 0 : desc->log2_chroma_h;
        const double scaleX = 1 << shiftX;
        const double scaleY = 1 << shiftY;
        const int srcW = AV_CEIL_RSHIFT(source.width, shiftX);
        const int srcH = AV_CEIL_RSHIFT(source.height, shiftY);
        if (srcW < 2 || srcH < 2)
            return false;
        Plane plane;
        plane.width = AV_CEIL_RSHIFT(outWidth, shiftX);
        plane.height = AV_CEIL_RSHIFT(outHeight, shiftY);
        plane.sourceLineSize = source.linesize[p];
        plane.fill = p == 0 ? (fullRange ? 0 : 16) : 128;
        plane.entries.resize(static_cast<size_t>(plane.width) * plane.height);
        Entry *entry = plane.entries.data();
        for (int j = 0; j < plane.height; ++j) {
            for (int i = 0; i < plane.width; ++i, ++entry) {
                double sx = 0, sy = 0;
                *entry = Entry {-1, 0, 0};
                if (!mapping((i + 0.5) * scaleX, (j + 0.5) * scaleY, &sx, &sy))
                    continue;
                // Source sample centres sit at half-integer positions of the plane.
                const double x = sx / scaleX - 0.5;
                const double y = sy / scaleY - 0.5;
                if (!(x > -1.0 && y > -1.0 && x < srcW && y < srcH))
                    continue;
                const double cx = std::min(std::max(x, 0.0), srcW - 1.0);
                const double cy = std::min(std::max(y, 0.0), srcH - 1.0);
                int x0 = std::min(static_cast<int>(cx), srcW - 2);
                int y0 = std::min(static_cast<int>(cy), srcH - 2);
                const int fx = static_cast<int>(std::lround((cx - x0) * 256.0));
                const int fy = static_cast<int>(std::lround((cy - y0) * 256.0));
                entry->offset = y0 * plane.sourceLineSize + x0;
                entry->fx = static_cast<uint16_t>(std::min(256, std::max(0, fx)));
                entry->fy = static_cast<uint16_t>(std::min(256, std::max(0, fy)));
            }
        }
        m_planes.push_back(std::move(plane));
    }
    m_format = source.format;
    m_sourceWidth = source.width;
    m_sourceHeight = source.height;
    m_outWidth = outWidth;
    m_outHeight = outHeight;
    m_valid = true;
    return true;
}

RivoRemapTable::FramePtr RivoRemapTable::apply(const AVFrame &source) const
{
    if (!fits(source))
        return nullptr;
    FramePtr out(av_frame_alloc());
    if (!out)
        return nullptr;
    out->format = m_format;
    out->width = m_outWidth;
    out->height = m_outHeight;
    if (av_frame_get_buffer(out.get(), 0) < 0)
        return nullptr;
    av_frame_copy_props(out.get(), &source);
    for (size_t p = 0; p < m_planes.size(); ++p) {
        const Plane &plane = m_planes[p];
        const uint8_t *src = source.data[p];
        const int ls = plane.sourceLineSize;
        const Entry *entry = plane.entries.data();
        for (int j = 0; j < plane.height; ++j) {
            uint8_t *line = out->data[p] + static_cast<ptrdiff_t>(j) * out->linesize[p];
            for (int i = 0; i < plane.width; ++i, ++entry) {
                if (entry->offset < 0) {
                    line[i] = plane.fill;
                    continue;
                }
                const uint8_t *s = src + entry->offset;
                const int top = s[0] * 256 + (s[1] - s[0]) * entry->fx;
                const int bottom = s[ls] * 256 + (s[ls + 1] - s[ls]) * entry->fx;
                line[i] = static_cast<uint8_t>((top * 256 + (bottom - top) * entry->fy + 32768) >>
                                               16);
            }
        }
    }
    return out;
}
