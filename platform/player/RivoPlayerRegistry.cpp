#include "platform/player/RivoPlayerRegistry.h"

#include "platform/player/RivoVideoPlayer.h"

extern "C" {
#include <libavutil/log.h>
}

int32_t RivoPlayerRegistry::s_charSet = 1;

RivoPlayerRegistry &RivoPlayerRegistry::instance()
{
    // Never destroyed: ports may still be closed from other threads while the process ends.
    static RivoPlayerRegistry *registry = [] {
        // Decoding damaged streams is routine here: keep FFmpeg's chatter to real errors.
        if (av_log_get_level() > AV_LOG_ERROR)
            av_log_set_level(AV_LOG_ERROR);
        return new RivoPlayerRegistry;
    }();
    return *registry;
}

int RivoPlayerRegistry::open(int32_t *port, int mode)
{
    if (!port)
        return RIVO_ERR_PARAM;
    if (mode < RIVO_OPEN_NORMAL || mode > RIVO_OPEN_FISHEYE)
        return RIVO_ERR_PARAM;
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    int32_t id = m_nextPort;
    while (m_players.count(id))
        id = id >= 0x3FFFFFFF ? 1 : id + 1;
    m_nextPort = id >= 0x3FFFFFFF ? 1 : id + 1;
    m_players[id] = std::make_shared<RivoVideoPlayer>(id, mode);
    *port = id;
    return RIVO_OK;
}

int RivoPlayerRegistry::close(int32_t port)
{
    std::shared_ptr<RivoVideoPlayer> player;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        const auto it = m_players.find(port);
        if (it == m_players.end())
            return RIVO_ERR_PORT;
        player = std::move(it->second);
        m_players.erase(it);
    }
    player->audioCapture().stop();
    player->shutdown();
    return RIVO_OK;
}

std::shared_ptr<RivoVideoPlayer> RivoPlayerRegistry::find(int32_t port)
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const auto it = m_players.find(port);
    return it == m_players.end() ? nullptr : it->second;
}
