/*
 * Holds the one hub pointer, atomic because play threads read it; the hub is not owned.
 */
#include "media/job/TalkDataManage.h"

#include <atomic>

namespace {
std::atomic<TalkDataManage *> g_hub {nullptr};
} // namespace

TalkDataManage *TalkDataManage::instance()
{
    return g_hub.load();
}

void TalkDataManage::setInstance(TalkDataManage *hub)
{
    g_hub.store(hub);
}
