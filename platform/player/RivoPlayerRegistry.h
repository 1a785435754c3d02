#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>

class RivoVideoPlayer;

// The ports of the process: port number -> player. A caller holds a shared pointer for the
// duration of its call, so closing a port while another thread uses it is safe.
class RivoPlayerRegistry
{
public:
    static RivoPlayerRegistry &instance();

    int open(int32_t *port, int mode);
    int close(int32_t port);
    std::shared_ptr<RivoVideoPlayer> find(int32_t port);

    static int32_t s_charSet;

private:
    // Every frame looks its port up, from as many threads as there are streams: they share the
    // lock; only opening and closing a port takes it alone.
    std::shared_mutex m_mutex;
    std::map<int32_t, std::shared_ptr<RivoVideoPlayer>> m_players;
    int32_t m_nextPort = 1;
};
