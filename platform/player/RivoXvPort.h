#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

extern "C" {
#include <libavutil/frame.h>
}

struct xcb_connection_t;

// An XVideo port of the X server that takes planar 4:2:0 YUV images (I420 or YV12) and scales
// and converts them itself. Used together with a shared memory image; servers without a
// suitable adaptor (Xvfb has the extension but no adaptor) leave the port closed.
class RivoXvPort
{
public:
    struct Rect
    {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    RivoXvPort() = default;
    ~RivoXvPort();
    RivoXvPort(const RivoXvPort &) = delete;
    RivoXvPort &operator=(const RivoXvPort &) = delete;

    // Finds an image port for the window's visual that takes I420 or YV12 and grabs it. `claim`
    // (when given) takes a port for this caller among others on the same connection; a port it
    // refuses is skipped, one claimed but not grabbed is handed back to `unclaim`.
    bool open(xcb_connection_t *connection, uint32_t window, uint32_t visual,
              const std::function<bool(uint32_t port)> &claim = {},
              const std::function<void(uint32_t port)> &unclaim = {});
    void close();
    bool isOpen() const { return m_port != 0; }
    uint32_t port() const { return m_port; }

    // Bytes of the server's image for a picture of this size (0 when the server refuses it).
    size_t imageBytes(int w, int h);
    // Copies a 4:2:0 picture into an image laid out as the server wants it (after imageBytes for
    // the picture's size).
    void fill(const AVFrame &picture, uint8_t *image) const;
    // Shows the `source` part of the image in the `target` part of the window. Returns the
    // request's sequence number (no completion event is asked for).
    uint32_t put(uint32_t window, uint32_t gc, uint32_t segment, const Rect &source,
                 const Rect &target);

private:
    xcb_connection_t *m_connection = nullptr;
    uint32_t m_port = 0;
    uint32_t m_format = 0;
    bool m_swapChroma = false; // YV12 stores V before U
    int m_width = 0;
    int m_height = 0;
    size_t m_bytes = 0;
    int m_pitches[3] = {0, 0, 0};
    int m_offsets[3] = {0, 0, 0};
};
