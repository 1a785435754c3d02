#pragma once

#include <cstddef>
#include <cstdint>

struct xcb_connection_t;

// One System V shared memory segment that the X server has attached (MIT-SHM), holding the
// picture of one window. The segment is marked for removal as soon as the server has attached
// it, so the kernel frees it once both sides let go, even if the process dies.
class RivoShmImage
{
public:
    RivoShmImage() = default;
    ~RivoShmImage();
    RivoShmImage(const RivoShmImage &) = delete;
    RivoShmImage &operator=(const RivoShmImage &) = delete;

    // Creates a segment of `bytes` and has the server attach it (read-only). False when the
    // segment cannot be created or the server refuses it; nothing is held then.
    bool create(xcb_connection_t *connection, size_t bytes);
    // Detaches both sides; the segment is gone once the server has processed the detach.
    void release();

    bool isValid() const { return m_data != nullptr; }
    uint8_t *data() const { return m_data; }
    size_t size() const { return m_size; }
    uint32_t segment() const { return m_segment; }

    // Whether the connection reaches the server over a local socket (shared memory works only
    // with a server on this machine).
    static bool isLocalConnection(xcb_connection_t *connection);

private:
    xcb_connection_t *m_connection = nullptr;
    uint32_t m_segment = 0;
    uint8_t *m_data = nullptr;
    size_t m_size = 0;
};
