/*
 * Plays planar 4:2:0 pictures through an XVideo port, with the server reading them from shared
 * memory and scaling them. Opening grabs a port and settles its pixel format, on which all later
 * steps depend. For each picture, the size query comes first because it stores the plane layout
 * that the copy and the put rely on. The caller supplies the segment, and closing forgets both
 * port and layout.
 */
#include "platform/player/RivoXvPort.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>
#include <xcb/xv.h>

namespace {
// The first letter sits in the lowest byte: 0x49 is "I", then 0x34 "4", 0x32 "2" and 0x30 "0".
constexpr uint32_t kFourccI420 = 0x30323449; // "I420"
constexpr uint32_t kFourccYV12 = 0x32315659; // "YV12"
} // namespace

// The connection is borrowed, so it must still exist here if a port is open.
RivoXvPort::~RivoXvPort()
{
    close();
}

// Returns true with one port grabbed, or false with none held. The server is asked and waited for
// at each step, so this belongs in setup and not in the drawing of a frame.
bool RivoXvPort::open(xcb_connection_t *connection, uint32_t window, uint32_t visual,
                      const std::function<bool(uint32_t port)> &claim,
                      const std::function<void(uint32_t port)> &unclaim)
{
    close();
    // This reply belongs to xcb's cache and must not be freed, unlike the replies below.
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_xv_id);
    if (!extension || !extension->present)
        return false;
    xcb_xv_query_adaptors_reply_t *adaptors = xcb_xv_query_adaptors_reply(
            connection, xcb_xv_query_adaptors(connection, window), nullptr);
    if (!adaptors)
        return false;
    // The break further down leaves only the port loop; the test of m_port ends this one.
    for (xcb_xv_adaptor_info_iterator_t it = xcb_xv_query_adaptors_info_iterator(adaptors);
         it.rem && !m_port; xcb_xv_adaptor_info_next(&it)) {
        const xcb_xv_adaptor_info_t *adaptor = it.data;
        const uint8_t wanted = XCB_XV_TYPE_INPUT_MASK | XCB_XV_TYPE_IMAGE_MASK;
        // Both bits are needed: the adaptor must take input from the client, and take it as
        // images.
        if ((adaptor->type & wanted) != wanted)
            continue;
        bool visualFits = false;
        const xcb_xv_format_t *formats = xcb_xv_adaptor_info_formats(adaptor);
        for (int i = 0; i < xcb_xv_adaptor_info_formats_length(adaptor); ++i)
            visualFits = visualFits || formats[i].visual == visual;
        if (!visualFits)
            continue;
        for (uint32_t port = adaptor->base_id; port < adaptor->base_id + adaptor->num_ports;
             ++port) {
            xcb_xv_list_image_formats_reply_t *list = xcb_xv_list_image_formats_reply(
                    connection, xcb_xv_list_image_formats(connection, port), nullptr);
            if (!list)
                continue;
            uint32_t format = 0;
            const xcb_xv_image_format_info_t *info = xcb_xv_list_image_formats_format(list);
            for (int i = 0; i < xcb_xv_list_image_formats_format_length(list); ++i) {
                if (info[i].type != XCB_XV_IMAGE_FORMAT_INFO_TYPE_YUV ||
                    info[i].format != XCB_XV_IMAGE_FORMAT_INFO_FORMAT_PLANAR)
                    continue;
                // I420 wins in whatever order the server lists them: YV12 then I420 ends as I420,
                // and I420 then YV12 stays I420.
                if (info[i].id == kFourccI420 || (info[i].id == kFourccYV12 && format == 0))
                    format = info[i].id;
            }
            free(list);
            // The claim comes last in the test, so a port without a usable format is never claimed
            // and needs no unclaim. It is needed beside the grab because the server tells grabs
            // apart by client, and renderers sharing one connection are one client.
            if (format == 0 || (claim && !claim(port)))
                continue;
            xcb_xv_grab_port_reply_t *grab = xcb_xv_grab_port_reply(
                    connection, xcb_xv_grab_port(connection, port, XCB_CURRENT_TIME), nullptr);
            const bool grabbed = grab && grab->result == XCB_XV_GRAB_PORT_STATUS_SUCCESS;
            free(grab);
            if (!grabbed) {
                if (claim && unclaim)
                    unclaim(port);
                continue; // another client uses this port
            }
            m_connection = connection;
            m_port = port;
            m_format = format;
            m_swapChroma = format == kFourccYV12;
            break;
        }
    }
    free(adaptors);
    return m_port != 0;
}

// Does not undo the claim made in open(): the caller reads the port number before closing and
// releases it itself. Calling it again is harmless.
void RivoXvPort::close()
{
    if (m_port && m_connection && !xcb_connection_has_error(m_connection)) {
        xcb_xv_stop_video(m_connection, m_port, 0);
        xcb_xv_ungrab_port(m_connection, m_port, XCB_CURRENT_TIME);
        // Nothing here waits for a reply, so without the flush the port could stay grabbed while
        // the requests sit in xcb's buffer.
        xcb_flush(m_connection);
    }
    m_connection = nullptr;
    m_port = 0;
    m_width = 0;
    m_height = 0;
    m_bytes = 0;
}

// Returns the segment size needed for a w x h image, or 0 when the port cannot take it. A repeated
// size is answered from the stored layout without a round trip; a refused size is not remembered
// and is asked again.
size_t RivoXvPort::imageBytes(int w, int h)
{
    if (!m_port || w <= 0 || h <= 0 || w > 8192 || h > 8192)
        return 0;
    if (w == m_width && h == m_height)
        return m_bytes;
    m_width = 0;
    m_height = 0;
    m_bytes = 0;
    xcb_xv_query_image_attributes_reply_t *reply = xcb_xv_query_image_attributes_reply(
            m_connection,
            xcb_xv_query_image_attributes(m_connection, m_port, m_format, static_cast<uint16_t>(w),
                                          static_cast<uint16_t>(h)),
            nullptr);
    if (!reply)
        return 0;
    // The server may round the size; only an image of exactly the picture's size is used.
    if (reply->num_planes == 3 && reply->width == w && reply->height == h) {
        const uint32_t *pitches = xcb_xv_query_image_attributes_pitches(reply);
        const uint32_t *offsets = xcb_xv_query_image_attributes_offsets(reply);
        bool fits = true;
        // Chroma sizes round up, so a 5x5 picture needs 3 rows of 3 bytes in each chroma plane.
        // The end of each plane is computed in 64 bits, so large server values cannot wrap past
        // the check.
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? h : (h + 1) / 2;
            const int bytes = plane == 0 ? w : (w + 1) / 2;
            fits = fits && pitches[plane] >= static_cast<uint32_t>(bytes) &&
                    offsets[plane] + static_cast<uint64_t>(pitches[plane]) * rows <=
                            reply->data_size;
            m_pitches[plane] = static_cast<int>(pitches[plane]);
            m_offsets[plane] = static_cast<int>(offsets[plane]);
        }
        if (fits) {
            // The size is stored only once all planes fit; until then it stays 0, and fill() turns
            // away pictures of any real size.
            m_width = w;
            m_height = h;
            m_bytes = reply->data_size;
        }
    }
    free(reply);
    return m_bytes;
}

// The image must hold the bytes that imageBytes() returned for this size. On a mismatch nothing is
// copied and the caller is not told.
void RivoXvPort::fill(const AVFrame &picture, uint8_t *image) const
{
    if (picture.width != m_width || picture.height != m_height || !image)
        return;
    // With YV12, image plane 1 takes source plane 3 - 1 = 2 (V) and image plane 2 takes source
    // plane 1 (U).
    for (int plane = 0; plane < 3; ++plane) {
        // The server's second plane is U for I420 and V for YV12.
        const int source = (m_swapChroma && plane > 0) ? 3 - plane : plane;
        const int rows = plane == 0 ? m_height : (m_height + 1) / 2;
        const int bytes = plane == 0 ? m_width : (m_width + 1) / 2;
        const uint8_t *from = picture.data[source];
        uint8_t *to = image + m_offsets[plane];
        // Row by row, since the decoder's line size and the server's pitch may differ; the signed
        // offset also allows a negative line size.
        for (int row = 0; row < rows; ++row)
            std::memcpy(to + static_cast<size_t>(row) * m_pitches[plane],
                        from + static_cast<ptrdiff_t>(row) * picture.linesize[source],
                        static_cast<size_t>(bytes));
    }
}

// Only queues the request. The returned sequence number lets the caller find out when the server
// has read the segment, which must not be refilled before then. The final 0 asks for no completion
// event.
uint32_t RivoXvPort::put(uint32_t window, uint32_t gc, uint32_t segment, const Rect &source,
                         const Rect &target)
{
    const xcb_void_cookie_t cookie = xcb_xv_shm_put_image(
            m_connection, m_port, window, gc, segment, m_format, 0, static_cast<int16_t>(source.x),
            static_cast<int16_t>(source.y), static_cast<uint16_t>(source.w),
            static_cast<uint16_t>(source.h), static_cast<int16_t>(target.x),
            static_cast<int16_t>(target.y), static_cast<uint16_t>(target.w),
            static_cast<uint16_t>(target.h), static_cast<uint16_t>(m_width),
            static_cast<uint16_t>(m_height), 0);
    return cookie.sequence;
}
