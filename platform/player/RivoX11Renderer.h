#pragma once

#include "platform/player/RivoShmImage.h"
#include "platform/player/RivoX11Connection.h"
#include "platform/player/RivoXvPort.h"
#include "platform/player/RivoYuvScaler.h"

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

struct xcb_connection_t;
struct SwsContext;

// Draws decoded pictures into a foreign X11 window (by its id) over the process's connection to
// the display (RivoX11Connection, shared by all renderers). The window's size and visibility come
// from its events (selected on attach), so a frame costs no round trip to the server. The picture
// is scaled and converted straight into an image shared with the server (MIT-SHM) when the server
// is local and offers it, otherwise into a local image sent with plain puts; where the server has
// an XVideo adaptor, the YUV picture goes to it in shared memory and the server scales it. A
// window has two shared images: a picture is written into one the server has finished reading
// (told by the connection, no completion event per put), so the next picture rarely waits for
// the server. The area around the picture is cleared only when the layout changes or the window
// was exposed. Used from one thread only (the player's decode thread).
class RivoX11Renderer
{
public:
    struct Rect
    {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool isEmpty() const { return w <= 0 || h <= 0; }
        bool operator==(const Rect &o) const
        {
            return x == o.x && y == o.y && w == o.w && h == o.h;
        }
        bool operator!=(const Rect &o) const { return !(*this == o); }
    };
    struct Options
    {
        bool stretch = true; // fill the target; otherwise keep the picture's aspect ratio
        Rect target; // part of the window to draw into (empty = whole window)
        Rect zoom; // part of the window's picture to enlarge (empty = whole picture)
    };
    // How pictures reach the server.
    enum class Path { None, XVideo, SharedMemory, Plain };
    // draw(): the window is unmapped or fully covered; nothing was drawn and nothing failed.
    static constexpr int kHidden = 1;

    RivoX11Renderer();
    ~RivoX11Renderer();
    RivoX11Renderer(const RivoX11Renderer &) = delete;
    RivoX11Renderer &operator=(const RivoX11Renderer &) = delete;

    // Connects to the X display (once) and selects the window. 0 on success; RIVO_ERR_RENDER when
    // the window's visual cannot be drawn into; RIVO_ERR_PARAM for an unknown window;
    // RIVO_ERR_GENERAL without a display (the player then decodes without drawing).
    int attach(uint32_t window);
    void detach();
    uint32_t window() const { return m_window; }

    // Scales the picture into the window. Returns 0 when drawn, kHidden when the window cannot be
    // seen, or a negative code when drawing failed.
    int draw(const AVFrame *picture, const Options &options);
    // The next draw reads the window's events first, however recently they were read (a redraw
    // after the window changed).
    void wantFreshState();
    Path path() const;
    // Shared images held now (0 to 2).
    int sharedImages() const;

    static bool displayAvailable();

private:
    struct FreeBuffer
    {
        void operator()(uint8_t *p) const;
    };

    struct SharedImage
    {
        RivoShmImage image;
        // The put that used it last: still in the connection's queue, or sent with its sequence.
        RivoX11Connection::PutTicket put;
        bool inFlight = false; // the server may not have read it yet
    };

    bool connect();
    void processEvents();
    // A shared image the server has finished reading (the second one is made when the first is
    // still in use); null when none can be had.
    SharedImage *freeSharedImage();
    // The image for a picture of w x h: BGRA rows, or an XVideo image of xvBytes.
    bool prepareImage(int w, int h, size_t xvBytes);
    bool drawWithXv(const AVFrame *picture, const Rect &source, const Rect &target);
    // Planar 4:2:0 pictures: scaled in YUV, then converted at the drawn size. False for other
    // formats (swscale then does both in one step).
    bool convertPlanar420(const uint8_t *const src[4], const int srcStride[4], int format,
                          const Rect &source, const Rect &target, uint8_t *out, int outStride);
    void releaseImage();
    // Fills the window but the picture black (when it was exposed or the layout changed).
    void clearBorders(const Rect &window, const Rect &picture);
    void putImage(const Rect &picture);
    static Rect fitRect(const Rect &area, int pictureW, int pictureH, bool stretch);

    std::shared_ptr<RivoX11Connection> m_display;
    xcb_connection_t *m_connection = nullptr;
    uint32_t m_window = 0;
    bool m_watching = false;
    uint32_t m_gc = 0;
    uint8_t m_depth = 0;
    SwsContext *m_sws = nullptr;
    // Planar 4:2:0 pictures drawn at another size: scaled and converted in one pass.
    RivoYuvScaler m_yuvScaler;
    // Sizes that scaler does not take: swscale's YUV enlargement or libyuv's reduction into
    // the scaled YUV picture, converted to BGRA at the drawn size.
    SwsContext *m_scaleSws = nullptr;
    std::unique_ptr<uint8_t, FreeBuffer> m_scaled;
    size_t m_scaledBytes = 0;

    // Window state from its events.
    int m_windowW = 0;
    int m_windowH = 0;
    bool m_visible = true;
    bool m_windowGone = false;
    bool m_bordersDirty = true;
    uint32_t m_exposures = 0;
    // The connection's count of state changes when the window's state was taken.
    uint64_t m_stateChanges = 0;
    bool m_haveState = false;
    bool m_freshState = false; // the next draw reads the events first
    Rect m_clearedArea;
    Rect m_clearedPicture;

    // Shared memory usable for this renderer; the XVideo port and whether the server refused it.
    bool m_shmUsable = false;
    bool m_swscaleOnly = false;
    bool m_xvFailed = false;
    RivoXvPort m_xv;

    // The images the picture is scaled into: two shared ones (used in turn) or a local one.
    SharedImage m_shared[2];
    int m_lastShared = 1; // the one used last
    SharedImage *m_target = nullptr; // the one being filled
    std::unique_ptr<uint8_t, FreeBuffer> m_local;
    int m_imageW = 0;
    int m_imageH = 0;
    int m_imageStride = 0;
    size_t m_imageXvBytes = 0;
    size_t m_imageBytes = 0;
};
