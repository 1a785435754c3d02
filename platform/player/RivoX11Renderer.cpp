#include "platform/player/RivoX11Renderer.h"

#include "platform/playerapi/RivoPlayerSDK.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

RivoX11Renderer::RivoX11Renderer() = default;

RivoX11Renderer::~RivoX11Renderer()
{
    detach();
    if (m_connection)
        xcb_disconnect(m_connection);
    if (m_sws)
        sws_freeContext(m_sws);
}

bool RivoX11Renderer::displayAvailable()
{
    const char *display = std::getenv("DISPLAY");
    return display && *display;
}

bool RivoX11Renderer::connect()
{
    if (m_connection && !xcb_connection_has_error(m_connection))
        return true;
    if (m_connection) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        m_gc = 0;
        m_window = 0;
    }
    if (!displayAvailable())
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    m_connection = connection;
    const uint32_t units = xcb_get_maximum_request_length(m_connection);
    m_maxRequestBytes = std::min<uint32_t>(units > 0 ? units * 4u : 262140u, 4u * 1024u * 1024u);
    return true;
}

int RivoX11Renderer::attach(uint32_t window)
{
    if (window == m_window && m_connection && m_gc)
        return RIVO_OK;
    detach();
    if (window == 0)
        return RIVO_ERR_PARAM;
    if (!connect())
        return RIVO_ERR_GENERAL;
    xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    if (!geometry)
        return RIVO_ERR_PARAM;
    const uint8_t depth = geometry->depth;
    free(geometry);
    // Only 24- and 32-bit true-colour windows stored as 32 bits per pixel are drawn.
    bool supported = false;
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem;
         xcb_format_next(&it)) {
        if (it.data->depth == depth && it.data->bits_per_pixel == 32)
            supported = (depth == 24 || depth == 32) &&
                    setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    }
    if (!supported)
        return RIVO_ERR_RENDER;
    m_gc = xcb_generate_id(m_connection);
    const uint32_t values[] = {0, 0};
    xcb_create_gc(m_connection, m_gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                  values);
    m_window = window;
    m_depth = depth;
    return RIVO_OK;
}

void RivoX11Renderer::detach()
{
    if (m_connection && m_gc) {
        xcb_free_gc(m_connection, m_gc);
        xcb_flush(m_connection);
    }
    m_gc = 0;
    m_window = 0;
}

RivoX11Renderer::Rect RivoX11Renderer::fitRect(const Rect &area, int pictureW, int pictureH,
                                               bool stretch)
{
    if (stretch || pictureW <= 0 || pictureH <= 0)
        return area;
    Rect r = area;
    const int64_t scaledW = static_cast<int64_t>(area.h) * pictureW / pictureH;
    if (scaledW <= area.w) {
        r.w = static_cast<int>(scaledW);
        r.x = area.x + (area.w - r.w) / 2;
    } else {
        r.h = static_cast<int>(static_cast<int64_t>(area.w) * pictureH / pictureW);
        r.y = area.y + (area.h - r.h) / 2;
    }
    return r;
}

int RivoX11Renderer::draw(const AVFrame *picture, const Options &options)
{
    if (!picture || !m_connection || !m_gc || xcb_connection_has_error(m_connection))
        return RIVO_ERR_GENERAL;
    xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr);
    if (!geometry) {
        // The window is gone: forget it; the player keeps decoding.
        m_gc = 0;
        m_window = 0;
        return RIVO_ERR_PARAM;
    }
    const int winW = geometry->width;
    const int winH = geometry->height;
    free(geometry);

    Rect area {0, 0, winW, winH};
    if (!options.target.isEmpty()) {
        area = options.target;
        area.x = std::max(0, std::min(area.x, winW - 1));
        area.y = std::max(0, std::min(area.y, winH - 1));
        area.w = std::min(area.w, winW - area.x);
        area.h = std::min(area.h, winH - area.y);
    }
    if (area.isEmpty())
        return RIVO_ERR_GENERAL;

    // Source part of the picture: the zoom rectangle is given in the drawn area's coordinates.
    int srcX = 0, srcY = 0, srcW = picture->width, srcH = picture->height;
    if (!options.zoom.isEmpty()) {
        const double sx = static_cast<double>(picture->width) / area.w;
        const double sy = static_cast<double>(picture->height) / area.h;
        srcX = std::max(0, static_cast<int>((options.zoom.x - area.x) * sx)) & ~1;
        srcY = std::max(0, static_cast<int>((options.zoom.y - area.y) * sy)) & ~1;
        srcW = std::min(picture->width - srcX, static_cast<int>(options.zoom.w * sx)) & ~1;
        srcH = std::min(picture->height - srcY, static_cast<int>(options.zoom.h * sy)) & ~1;
        if (srcW < 16 || srcH < 16) {
            srcX = 0;
            srcY = 0;
            srcW = picture->width;
            srcH = picture->height;
        }
    }
    const Rect dst = fitRect(Rect {0, 0, area.w, area.h}, srcW, srcH, options.stretch);
    if (dst.isEmpty())
        return RIVO_ERR_GENERAL;

    const int stride = area.w * 4;
    // Opaque black around the picture (matters for windows with an alpha channel).
    m_buffer.resize(static_cast<size_t>(stride) * area.h);
    for (size_t i = 0; i < m_buffer.size(); i += 4) {
        m_buffer[i] = 0;
        m_buffer[i + 1] = 0;
        m_buffer[i + 2] = 0;
        m_buffer[i + 3] = 0xFF;
    }
    m_sws = sws_getCachedContext(m_sws, srcW, srcH, static_cast<AVPixelFormat>(picture->format),
                                 dst.w, dst.h, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr,
                                 nullptr);
    if (!m_sws)
        return RIVO_ERR_GENERAL;
    const AVPixFmtDescriptor *desc =
            av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture->format));
    const uint8_t *src[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int plane = 0; plane < 4 && picture->data[plane]; ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        const int shiftX = (chroma && desc) ? desc->log2_chroma_w : 0;
        const int shiftY = (chroma && desc) ? desc->log2_chroma_h : 0;
        const int bytesPerPixel = (desc && desc->nb_components > 0)
                ? std::max(1, desc->comp[plane < 3 ? plane : 0].step)
                : 1;
        src[plane] = picture->data[plane] +
                static_cast<ptrdiff_t>(srcY >> shiftY) * picture->linesize[plane] +
                static_cast<ptrdiff_t>(srcX >> shiftX) * bytesPerPixel;
    }
    uint8_t *out[4] = {m_buffer.data() + static_cast<size_t>(dst.y) * stride +
                               static_cast<size_t>(dst.x) * 4,
                       nullptr, nullptr, nullptr};
    const int outStride[4] = {stride, 0, 0, 0};
    sws_scale(m_sws, src, picture->linesize, 0, srcH, out, outStride);

    // Send in strips that fit into one request.
    const int headerBytes = 32;
    const int rowsPerStrip = std::max(
            1, static_cast<int>((m_maxRequestBytes - headerBytes) / static_cast<uint32_t>(stride)));
    for (int row = 0; row < area.h; row += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, area.h - row);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_gc,
                      static_cast<uint16_t>(area.w), static_cast<uint16_t>(rows),
                      static_cast<int16_t>(area.x), static_cast<int16_t>(area.y + row), 0, m_depth,
                      static_cast<uint32_t>(rows * stride),
                      m_buffer.data() + static_cast<size_t>(row) * stride);
    }
    xcb_flush(m_connection);
    return RIVO_OK;
}
