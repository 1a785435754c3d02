#include "platform/player/RivoX11Renderer.h"

#include "platform/playerapi/RivoPlayerSDK.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <libyuv/convert_argb.h>
#include <libyuv/scale.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

extern "C" {
#include <libavutil/common.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {
// Rows of the shared image start on 64-byte boundaries, so swscale's SIMD stores stay aligned.
constexpr int kRowAlignment = 64;

bool envSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value && std::strcmp(value, "0") != 0;
}
} // namespace

void RivoX11Renderer::FreeBuffer::operator()(uint8_t *p) const
{
    av_free(p);
}

RivoX11Renderer::RivoX11Renderer() = default;

RivoX11Renderer::~RivoX11Renderer()
{
    detach();
    if (m_sws)
        sws_freeContext(m_sws);
    if (m_scaleSws)
        sws_freeContext(m_scaleSws);
}

bool RivoX11Renderer::displayAvailable()
{
    const char *display = std::getenv("DISPLAY");
    return display && *display;
}

bool RivoX11Renderer::connect()
{
    if (m_display && !m_display->hasError())
        return true;
    if (m_display) {
        // The server went away: start again on a new connection.
        detach();
        m_display.reset();
        m_connection = nullptr;
    }
    m_display = RivoX11Connection::forCurrentDisplay();
    if (!m_display)
        return false;
    m_connection = m_display->xcb();
    // RIVO_PLAYER_SWSCALE_ONLY: every picture through swscale in one step (for comparisons).
    m_swscaleOnly = envSet("RIVO_PLAYER_SWSCALE_ONLY");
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
    // Size, depth and map state in one round trip; from now on the window's events keep them.
    m_display->watchWindow(window);
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(m_connection, window);
    const xcb_get_window_attributes_cookie_t attributesCookie =
            xcb_get_window_attributes(m_connection, window);
    xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, geometryCookie, nullptr);
    xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(m_connection, attributesCookie, nullptr);
    if (!geometry || !attributes) {
        free(geometry);
        free(attributes);
        m_display->unwatchWindow(window);
        return RIVO_ERR_PARAM;
    }
    const uint8_t depth = geometry->depth;
    m_display->setInitialState(window, geometry->width, geometry->height,
                               attributes->map_state == XCB_MAP_STATE_VIEWABLE,
                               geometryCookie.sequence);
    const uint32_t visual = attributes->visual;
    free(geometry);
    free(attributes);
    // Only 24- and 32-bit true-colour windows stored as 32 bits per pixel are drawn.
    bool supported = false;
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem;
         xcb_format_next(&it)) {
        if (it.data->depth == depth && it.data->bits_per_pixel == 32)
            supported = (depth == 24 || depth == 32) &&
                    setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    }
    if (!supported) {
        m_display->unwatchWindow(window);
        return RIVO_ERR_RENDER;
    }
    m_gc = xcb_generate_id(m_connection);
    // Opaque black around the picture (the alpha byte matters for 32-bit windows).
    const uint32_t values[] = {depth == 32 ? 0xFF000000u : 0u, 0};
    xcb_create_gc(m_connection, m_gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                  values);
    m_window = window;
    m_watching = true;
    m_depth = depth;
    m_windowGone = false;
    m_bordersDirty = true;
    m_haveState = false;
    processEvents();
    // Shared memory needs the extension and a server on this machine; RIVO_PLAYER_NO_SHM forces
    // the plain puts.
    m_shmUsable = m_display->sharedMemoryUsable() && !envSet("RIVO_PLAYER_NO_SHM");
    // XVideo only together with shared memory; RIVO_PLAYER_NO_XV keeps the software path.
    m_xvFailed = false;
    if (m_shmUsable && !envSet("RIVO_PLAYER_NO_XV")) {
        RivoX11Connection *display = m_display.get();
        m_xv.open(
                m_connection, window, visual,
                [display](uint32_t port) { return display->claimXvPort(port); },
                [display](uint32_t port) { display->releaseXvPort(port); });
    }
    return RIVO_OK;
}

void RivoX11Renderer::detach()
{
    if (m_xv.isOpen()) {
        const uint32_t port = m_xv.port();
        m_xv.close();
        m_display->releaseXvPort(port);
    }
    // The server reads a put before a later detach of its segment, so the images go at once.
    releaseImage();
    if (m_connection && !xcb_connection_has_error(m_connection) && m_gc)
        xcb_free_gc(m_connection, m_gc);
    if (m_watching) {
        m_display->unwatchWindow(m_window);
        m_watching = false;
    }
    m_gc = 0;
    m_window = 0;
    m_windowGone = false;
}

RivoX11Renderer::Path RivoX11Renderer::path() const
{
    if (!m_connection || !m_gc)
        return Path::None;
    if (m_xv.isOpen())
        return Path::XVideo;
    return m_shmUsable ? Path::SharedMemory : Path::Plain;
}

int RivoX11Renderer::sharedImages() const
{
    return (m_shared[0].image.isValid() ? 1 : 0) + (m_shared[1].image.isValid() ? 1 : 0);
}

void RivoX11Renderer::processEvents()
{
    if (!m_display || !m_window)
        return;
    // A redraw wants the window as it is now; a hidden window looks again soon.
    const bool hidden = m_haveState && (!m_visible || m_windowGone);
    m_display->readEvents(m_freshState     ? 0
                                  : hidden ? RivoX11Connection::kHiddenEventReadIntervalUs
                                           : RivoX11Connection::kEventReadIntervalUs);
    m_freshState = false;
    // Nothing changed for any window since the state was taken last: it still holds.
    const uint64_t changes = m_display->stateChanges();
    if (m_haveState && changes == m_stateChanges)
        return;
    const RivoX11Connection::WindowState state = m_display->windowState(m_window);
    m_stateChanges = changes;
    m_haveState = true;
    m_windowW = state.width;
    m_windowH = state.height;
    m_visible = state.visible;
    m_windowGone = state.gone;
    if (state.exposures != m_exposures) {
        m_exposures = state.exposures;
        m_bordersDirty = true;
    }
    // An XVideo put the server refused: the software path from the next picture on.
    if (state.failed && m_xv.isOpen())
        m_xvFailed = true;
}

void RivoX11Renderer::wantFreshState()
{
    m_freshState = true;
}

RivoX11Renderer::SharedImage *RivoX11Renderer::freeSharedImage()
{
    const auto isFree = [this](const SharedImage &shared) {
        return shared.image.isValid() && (!shared.inFlight || m_display->processed(shared.put));
    };
    SharedImage &last = m_shared[m_lastShared];
    SharedImage &other = m_shared[m_lastShared ^ 1];
    SharedImage *pick = nullptr;
    if (isFree(other)) {
        pick = &other;
    } else if (isFree(last)) {
        pick = &last;
    } else if (!other.image.isValid() && other.image.create(m_connection, m_imageBytes)) {
        // The server still reads the first one: a second one for this size.
        pick = &other;
    } else {
        // Both in use (or no second one to be had): wait for the older put.
        pick = other.image.isValid() ? &other : &last;
        if (!pick->image.isValid())
            return nullptr;
        m_display->waitProcessed(pick->put);
    }
    pick->inFlight = false;
    m_lastShared = pick == &m_shared[0] ? 0 : 1;
    return pick;
}

void RivoX11Renderer::releaseImage()
{
    // A put still in the connection's queue goes to the server before the segment's detach.
    if (m_display)
        m_display->sendQueued();
    for (SharedImage &shared : m_shared) {
        shared.image.release();
        shared.inFlight = false;
    }
    m_target = nullptr;
    m_local.reset();
    m_imageW = 0;
    m_imageH = 0;
    m_imageStride = 0;
    m_imageXvBytes = 0;
    m_imageBytes = 0;
}

bool RivoX11Renderer::prepareImage(int w, int h, size_t xvBytes)
{
    if (w == m_imageW && h == m_imageH && xvBytes == m_imageXvBytes &&
        (m_shared[0].image.isValid() || m_shared[1].image.isValid() || m_local))
        return true;
    releaseImage();
    if (xvBytes > 0) {
        if (!m_shared[0].image.create(m_connection, xvBytes))
            return false;
        m_lastShared = 1;
        m_imageW = w;
        m_imageH = h;
        m_imageXvBytes = xvBytes;
        m_imageBytes = xvBytes;
        return true;
    }
    if (m_shmUsable) {
        const int stride = FFALIGN(w * 4, kRowAlignment);
        const size_t bytes = static_cast<size_t>(stride) * h;
        if (m_shared[0].image.create(m_connection, bytes)) {
            m_lastShared = 1;
            m_imageW = w;
            m_imageH = h;
            m_imageStride = stride;
            m_imageBytes = bytes;
            return true;
        }
        // The server cannot share memory with us after all: plain puts from now on.
        m_shmUsable = false;
    }
    // A plain put sends whole rows, so the row length is the picture's width.
    const int stride = w * 4;
    m_local.reset(static_cast<uint8_t *>(av_malloc(static_cast<size_t>(stride) * h)));
    if (!m_local)
        return false;
    m_imageW = w;
    m_imageH = h;
    m_imageStride = stride;
    m_imageBytes = static_cast<size_t>(stride) * h;
    return true;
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

void RivoX11Renderer::clearBorders(const Rect &window, const Rect &picture)
{
    // The window is the player's while it draws: everything the picture leaves is cleared,
    // also outside a target area inset in the window (the client's play area is inset by its
    // frame). Nobody else paints there, so a part left out kept whatever lay over the window
    // last (the edge of a passing message, a menu) for as long as the window played.
    if (!m_bordersDirty && window == m_clearedArea && picture == m_clearedPicture)
        return;
    xcb_rectangle_t rects[4];
    int count = 0;
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            rects[count++] = xcb_rectangle_t {static_cast<int16_t>(x), static_cast<int16_t>(y),
                                              static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
    };
    add(window.x, window.y, window.w, picture.y - window.y);
    add(window.x, picture.y + picture.h, window.w, window.y + window.h - picture.y - picture.h);
    add(window.x, picture.y, picture.x - window.x, picture.h);
    add(picture.x + picture.w, picture.y, window.x + window.w - picture.x - picture.w, picture.h);
    if (count > 0) {
        // After this window's last put, which may still wait in the connection's queue.
        m_display->sendQueued();
        xcb_poly_fill_rectangle(m_connection, m_window, m_gc, static_cast<uint32_t>(count), rects);
    }
    m_clearedArea = window;
    m_clearedPicture = picture;
    m_bordersDirty = false;
}

bool RivoX11Renderer::drawWithXv(const AVFrame *picture, const Rect &source, const Rect &target)
{
    if (m_xvFailed) {
        // The server refused a put: the software path from now on.
        const uint32_t port = m_xv.port();
        m_xv.close();
        m_display->releaseXvPort(port);
        m_xvFailed = false;
        return false;
    }
    if (!m_xv.isOpen() || !m_shmUsable || picture->format != AV_PIX_FMT_YUV420P)
        return false;
    const size_t bytes = m_xv.imageBytes(picture->width, picture->height);
    if (bytes == 0 || !prepareImage(picture->width, picture->height, bytes))
        return false;
    SharedImage *image = freeSharedImage();
    if (!image)
        return false;
    m_xv.fill(*picture, image->image.data());
    const uint32_t sequence = m_xv.put(m_window, m_gc, image->image.segment(),
                                       RivoXvPort::Rect {source.x, source.y, source.w, source.h},
                                       RivoXvPort::Rect {target.x, target.y, target.w, target.h});
    image->put.reset(true, sequence);
    image->inFlight = true;
    m_display->noteRequest(m_window, sequence);
    m_display->queued();
    return true;
}

void RivoX11Renderer::putImage(const Rect &picture)
{
    if (m_target) {
        // Through the connection's queue, with no completion event: the connection learns when
        // the server has read it.
        RivoX11Connection::ShmPut put;
        put.window = m_window;
        put.gc = m_gc;
        put.segment = m_target->image.segment();
        put.imageW = static_cast<uint16_t>(m_imageStride / 4);
        put.imageH = static_cast<uint16_t>(m_imageH);
        put.w = static_cast<uint16_t>(picture.w);
        put.h = static_cast<uint16_t>(picture.h);
        put.x = static_cast<int16_t>(picture.x);
        put.y = static_cast<int16_t>(picture.y);
        put.depth = m_depth;
        put.ticket = &m_target->put;
        m_target->inFlight = true;
        m_target = nullptr;
        m_display->queueShmPut(put);
        return;
    }
    // Send in strips that fit into one request (xcb has copied or written them on return).
    const int stride = m_imageStride;
    const int headerBytes = 32;
    const uint32_t maxRequestBytes = m_display->maxRequestBytes();
    const int rowsPerStrip = std::max(
            1, static_cast<int>((maxRequestBytes - headerBytes) / static_cast<uint32_t>(stride)));
    for (int row = 0; row < picture.h; row += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, picture.h - row);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_gc,
                      static_cast<uint16_t>(picture.w), static_cast<uint16_t>(rows),
                      static_cast<int16_t>(picture.x), static_cast<int16_t>(picture.y + row), 0,
                      m_depth, static_cast<uint32_t>(rows * stride),
                      m_local.get() + static_cast<size_t>(row) * stride);
    }
    m_display->queued();
}

int RivoX11Renderer::draw(const AVFrame *picture, const Options &options)
{
    if (!picture || !m_connection || !m_gc || xcb_connection_has_error(m_connection))
        return RIVO_ERR_GENERAL;
    processEvents();
    if (m_windowGone) {
        // The window is gone: forget it; the player keeps decoding.
        detach();
        return RIVO_ERR_PARAM;
    }
    if (!m_visible)
        return kHidden;
    const int winW = std::min(m_windowW, 32767);
    const int winH = std::min(m_windowH, 32767);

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
    const Rect dst = fitRect(area, srcW, srcH, options.stretch);
    if (dst.isEmpty() || srcW <= 0 || srcH <= 0)
        return RIVO_ERR_GENERAL;

    clearBorders(Rect {0, 0, winW, winH}, dst);
    if (drawWithXv(picture, Rect {srcX, srcY, srcW, srcH}, dst))
        return RIVO_OK;
    if (!prepareImage(dst.w, dst.h, 0))
        return RIVO_ERR_GENERAL;
    m_target = nullptr;
    if (!m_local) {
        m_target = freeSharedImage();
        if (!m_target)
            return RIVO_ERR_GENERAL;
    }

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
    uint8_t *out = m_target ? m_target->image.data() : m_local.get();
    if (m_swscaleOnly ||
        !convertPlanar420(src, picture->linesize, picture->format, Rect {srcX, srcY, srcW, srcH},
                          dst, out, m_imageStride)) {
        // Other formats (or asked for): swscale in one step (fast bilinear takes its SIMD
        // horizontal scaler; a picture drawn at its own size takes the unscaled SIMD conversion
        // whatever the flag).
        m_sws = sws_getCachedContext(m_sws, srcW, srcH, static_cast<AVPixelFormat>(picture->format),
                                     dst.w, dst.h, AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr,
                                     nullptr, nullptr);
        if (!m_sws) {
            m_target = nullptr;
            return RIVO_ERR_GENERAL;
        }
        uint8_t *outPlanes[4] = {out, nullptr, nullptr, nullptr};
        const int outStride[4] = {m_imageStride, 0, 0, 0};
        sws_scale(m_sws, src, picture->linesize, 0, srcH, outPlanes, outStride);
    }

    putImage(dst);
    return RIVO_OK;
}

bool RivoX11Renderer::convertPlanar420(const uint8_t *const src[4], const int srcStride[4],
                                       int format, const Rect &source, const Rect &target,
                                       uint8_t *out, int outStride)
{
    // Planar 4:2:0 (what the decoders give): the picture is scaled in YUV, where a pixel is 1.5
    // bytes, and converted to BGRA at the drawn size with libyuv's SIMD row converters, which
    // take about a tenth of swscale's time for the same conversion. libyuv's "ARGB" is B, G, R, A
    // in memory: the layout of a 24/32-bit little-endian window.
    const auto pixelFormat = static_cast<AVPixelFormat>(format);
    const bool fullRange = pixelFormat == AV_PIX_FMT_YUVJ420P;
    if (pixelFormat != AV_PIX_FMT_YUV420P && !fullRange)
        return false;
    const auto toBgra = [&](const uint8_t *y, int yStride, const uint8_t *u, int uStride,
                            const uint8_t *v, int vStride) {
        const int result = fullRange ? libyuv::J420ToARGB(y, yStride, u, uStride, v, vStride, out,
                                                          outStride, target.w, target.h)
                                     : libyuv::I420ToARGB(y, yStride, u, uStride, v, vStride, out,
                                                          outStride, target.w, target.h);
        return result == 0;
    };
    if (source.w == target.w && source.h == target.h)
        return toBgra(src[0], srcStride[0], src[1], srcStride[1], src[2], srcStride[2]);
    // Scaled and converted in one pass, two rows at a time, straight into the image (from
    // enlargement down to a reduction of about 4.5 times: tiles of a grid).
    if (m_yuvScaler.scale(src, srcStride, source.w, source.h, fullRange, out, outStride, target.w,
                          target.h))
        return true;

    const int bytes = av_image_get_buffer_size(pixelFormat, target.w, target.h, kRowAlignment);
    if (bytes <= 0)
        return false;
    if (!m_scaled || m_scaledBytes < static_cast<size_t>(bytes)) {
        m_scaled.reset(static_cast<uint8_t *>(av_malloc(static_cast<size_t>(bytes))));
        m_scaledBytes = m_scaled ? static_cast<size_t>(bytes) : 0;
        if (!m_scaled)
            return false;
    }
    uint8_t *mid[4] = {nullptr, nullptr, nullptr, nullptr};
    int midStride[4] = {0, 0, 0, 0};
    if (av_image_fill_arrays(mid, midStride, m_scaled.get(), pixelFormat, target.w, target.h,
                             kRowAlignment) < 0)
        return false;
    if (static_cast<int64_t>(target.w) * target.h <= static_cast<int64_t>(source.w) * source.h) {
        // Smaller: libyuv's bilinear reduction (about two thirds of swscale's time).
        if (libyuv::I420Scale(src[0], srcStride[0], src[1], srcStride[1], src[2], srcStride[2],
                              source.w, source.h, mid[0], midStride[0], mid[1], midStride[1],
                              mid[2], midStride[2], target.w, target.h,
                              libyuv::kFilterBilinear) != 0)
            return false;
    } else {
        // Larger: swscale's fast bilinear enlargement is the quicker one here.
        m_scaleSws = sws_getCachedContext(m_scaleSws, source.w, source.h, pixelFormat, target.w,
                                          target.h, pixelFormat, SWS_FAST_BILINEAR, nullptr,
                                          nullptr, nullptr);
        if (!m_scaleSws)
            return false;
        sws_scale(m_scaleSws, src, srcStride, 0, source.h, mid, midStride);
    }
    return toBgra(mid[0], midStride[0], mid[1], midStride[1], mid[2], midStride[2]);
}
