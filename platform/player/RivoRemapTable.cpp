#include "platform/player/RivoRemapTable.h"

#include <algorithm>
#include <cmath>
#include <new>

extern "C" {
#include <libavutil/common.h>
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
    if (!supportsFormat(source.format) || outWidth < 2 || outHeight < 2 ||
        static_cast<int64_t>(outWidth) * outHeight > kMaxOutputSamples || source.width < 4 ||
        source.height < 4)
        return false;
    try {
        return buildPlanes(mapping, outWidth, outHeight, source);
    } catch (const std::bad_alloc &) {
        m_planes.clear();
        return false;
    }
}

bool RivoRemapTable::buildPlanes(const Mapping &mapping, int outWidth, int outHeight,
                                 const AVFrame &source)
{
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
        plane.outLineSize = FFALIGN(plane.width, 64);
        plane.fill = p == 0 ? (fullRange ? 0 : 16) : 128;
        m_pools[p].reset(av_buffer_pool_init(plane.outLineSize * plane.height + 64, nullptr));
        if (!m_pools[p])
            return false;
        if (p == 2 && source.linesize[2] == source.linesize[1]) {
            // U and V are sampled at the same places: V is filled in the same pass as U.
            plane.sharesEntries = true;
            m_planes.push_back(std::move(plane));
            continue;
        }
        plane.entries.resize(static_cast<size_t>(plane.width) * plane.height);
        // The source position of one output sample, as an entry.
        auto place = [&](Entry *entry, double sx, double sy) {
            *entry = Entry {-1, 0, 0};
            // Source sample centres sit at half-integer positions of the plane.
            const double x = sx / scaleX - 0.5;
            const double y = sy / scaleY - 0.5;
            if (!(x > -1.0 && y > -1.0 && x < srcW && y < srcH))
                return;
            const double cx = std::min(std::max(x, 0.0), srcW - 1.0);
            const double cy = std::min(std::max(y, 0.0), srcH - 1.0);
            const int x0 = std::min(static_cast<int>(cx), srcW - 2);
            const int y0 = std::min(static_cast<int>(cy), srcH - 2);
            const int fx = static_cast<int>(std::lround((cx - x0) * 256.0));
            const int fy = static_cast<int>(std::lround((cy - y0) * 256.0));
            entry->offset = y0 * plane.sourceLineSize + x0;
            entry->fx = static_cast<uint16_t>(std::min(256, std::max(0, fx)));
            entry->fy = static_cast<uint16_t>(std::min(256, std::max(0, fy)));
        };
        struct Node
        {
            bool ok;
            double sx, sy;
        };
        auto exact = [&](int i, int j) {
            Node n {false, 0, 0};
            n.ok = mapping((i + 0.5) * scaleX, (j + 0.5) * scaleY, &n.sx, &n.sy);
            return n;
        };
        // The mapping is smooth almost everywhere: evaluate it on a grid and interpolate inside
        // the blocks whose corners and centre agree; blocks at an edge of the picture's content
        // or across a seam are evaluated sample by sample.
        std::vector<int> xs, ys;
        for (int i = 0; i < plane.width - 1; i += kGridStep)
            xs.push_back(i);
        xs.push_back(plane.width - 1);
        for (int j = 0; j < plane.height - 1; j += kGridStep)
            ys.push_back(j);
        ys.push_back(plane.height - 1);
        std::vector<Node> grid(xs.size() * ys.size());
        for (size_t b = 0; b < ys.size(); ++b)
            for (size_t a = 0; a < xs.size(); ++a)
                grid[b * xs.size() + a] = exact(xs[a], ys[b]);
        for (size_t b = 0; b + 1 < ys.size() || (b == 0 && ys.size() == 1); ++b) {
            const int j0 = ys[b], j1 = ys.size() > 1 ? ys[b + 1] : ys[b];
            const bool lastRow = b + 2 >= ys.size();
            for (size_t a = 0; a + 1 < xs.size() || (a == 0 && xs.size() == 1); ++a) {
                const int i0 = xs[a], i1 = xs.size() > 1 ? xs[a + 1] : xs[a];
                const bool lastColumn = a + 2 >= xs.size();
                const size_t a1 = std::min(a + 1, xs.size() - 1);
                const size_t b1 = std::min(b + 1, ys.size() - 1);
                const Node &n00 = grid[b * xs.size() + a], &n10 = grid[b * xs.size() + a1];
                const Node &n01 = grid[b1 * xs.size() + a], &n11 = grid[b1 * xs.size() + a1];
                const double spanX = std::max(1, i1 - i0), spanY = std::max(1, j1 - j0);
                auto interpolate = [&](int i, int j, double *sx, double *sy) {
                    const double u = (i - i0) / spanX, v = (j - j0) / spanY;
                    *sx = (n00.sx * (1 - u) + n10.sx * u) * (1 - v) +
                            (n01.sx * (1 - u) + n11.sx * u) * v;
                    *sy = (n00.sy * (1 - u) + n10.sy * u) * (1 - v) +
                            (n01.sy * (1 - u) + n11.sy * u) * v;
                };
                bool smooth = n00.ok && n10.ok && n01.ok && n11.ok;
                if (smooth) {
                    const int ic = (i0 + i1) / 2, jc = (j0 + j1) / 2;
                    const Node centre = exact(ic, jc);
                    double sx = 0, sy = 0;
                    interpolate(ic, jc, &sx, &sy);
                    smooth = centre.ok && std::hypot(centre.sx - sx, centre.sy - sy) < 0.2;
                }
                const int iEnd = lastColumn ? i1 + 1 : i1;
                const int jEnd = lastRow ? j1 + 1 : j1;
                for (int j = j0; j < jEnd; ++j) {
                    Entry *row = plane.entries.data() + static_cast<size_t>(j) * plane.width;
                    for (int i = i0; i < iEnd; ++i) {
                        double sx = 0, sy = 0;
                        if (smooth) {
                            interpolate(i, j, &sx, &sy);
                            place(row + i, sx, sy);
                        } else if (mapping((i + 0.5) * scaleX, (j + 0.5) * scaleY, &sx, &sy)) {
                            place(row + i, sx, sy);
                        } else {
                            row[i] = Entry {-1, 0, 0};
                        }
                    }
                }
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
    av_frame_copy_props(out.get(), &source);
    out->format = m_format;
    out->width = m_outWidth;
    out->height = m_outHeight;
    for (size_t p = 0; p < m_planes.size(); ++p) {
        out->buf[p] = av_buffer_pool_get(m_pools[p].get());
        if (!out->buf[p])
            return nullptr;
        out->data[p] = out->buf[p]->data;
        out->linesize[p] = m_planes[p].outLineSize;
    }
    for (size_t p = 0; p < m_planes.size(); ++p) {
        const Plane &plane = m_planes[p];
        if (plane.sharesEntries)
            continue;
        // The V plane rides along with U when it shares its positions.
        if (p + 1 < m_planes.size() && m_planes[p + 1].sharesEntries)
            remapPlane<2>(plane, source.data + p, out->data + p, out->linesize + p);
        else
            remapPlane<1>(plane, source.data + p, out->data + p, out->linesize + p);
    }
    return out;
}

template<int Count>
void RivoRemapTable::remapPlane(const Plane &plane, const uint8_t *const *sources,
                                uint8_t *const *outputs, const int *outLineSizes)
{
    const ptrdiff_t ls = plane.sourceLineSize;
    const int width = plane.width;
    const Entry *entry = plane.entries.data();
    for (int j = 0; j < plane.height; ++j, entry += width) {
        for (int k = 0; k < Count; ++k) {
            const uint8_t *__restrict src = sources[k];
            uint8_t *__restrict line = outputs[k] + static_cast<ptrdiff_t>(j) * outLineSizes[k];
            for (int i = 0; i < width; ++i) {
                const Entry e = entry[i];
                if (e.offset < 0) {
                    line[i] = plane.fill;
                    continue;
                }
                const uint8_t *s = src + e.offset;
                const int a = s[0], b = s[1], c = s[ls], d = s[ls + 1];
                const int top = (a << 8) + (b - a) * e.fx;
                const int bottom = (c << 8) + (d - c) * e.fx;
                line[i] = static_cast<uint8_t>(((top << 8) + (bottom - top) * e.fy + 32768) >> 16);
            }
        }
    }
}
