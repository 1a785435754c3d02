#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

struct xcb_connection_t;
struct SwsContext;

// Draws decoded pictures into a foreign X11 window (by its id) over its own xcb connection.
// Used from one thread only (the player's decode thread).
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
    };
    struct Options
    {
        bool stretch = true; // fill the target; otherwise keep the picture's aspect ratio
        Rect target; // part of the window to draw into (empty = whole window)
        Rect zoom; // part of the window's picture to enlarge (empty = whole picture)
    };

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

    // Scales the picture into the window. Returns 0, or a negative code when nothing was drawn.
    int draw(const AVFrame *picture, const Options &options);

    static bool displayAvailable();

private:
    bool connect();
    static Rect fitRect(const Rect &area, int pictureW, int pictureH, bool stretch);

    xcb_connection_t *m_connection = nullptr;
    uint32_t m_window = 0;
    uint32_t m_gc = 0;
    uint8_t m_depth = 0;
    uint32_t m_maxRequestBytes = 0;
    SwsContext *m_sws = nullptr;
    std::vector<uint8_t> m_buffer;
};
