#include "platform/player/RivoShmImage.h"

#include <cstdlib>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

RivoShmImage::~RivoShmImage()
{
    release();
}

bool RivoShmImage::isLocalConnection(xcb_connection_t *connection)
{
    if (!connection || xcb_connection_has_error(connection))
        return false;
    sockaddr_storage address {};
    socklen_t length = sizeof(address);
    if (getsockname(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr *>(&address),
                    &length) != 0)
        return false;
    return address.ss_family == AF_UNIX;
}

bool RivoShmImage::create(xcb_connection_t *connection, size_t bytes)
{
    release();
    if (!connection || bytes == 0)
        return false;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void *address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const uint32_t segment = xcb_generate_id(connection);
    xcb_generic_error_t *error = xcb_request_check(
            connection, xcb_shm_attach_checked(connection, segment, static_cast<uint32_t>(id), 1));
    // From here on the segment lives only as long as someone has it attached.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        free(error);
        shmdt(address);
        return false;
    }
    m_connection = connection;
    m_segment = segment;
    m_data = static_cast<uint8_t *>(address);
    m_size = bytes;
    return true;
}

void RivoShmImage::release()
{
    if (!m_data)
        return;
    if (m_connection && !xcb_connection_has_error(m_connection)) {
        xcb_shm_detach(m_connection, m_segment);
        xcb_flush(m_connection);
    }
    shmdt(m_data);
    m_connection = nullptr;
    m_segment = 0;
    m_data = nullptr;
    m_size = 0;
}
