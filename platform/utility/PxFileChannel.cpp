#include "platform/utility/PxFileChannel.h"

PxFileChannel::PxFileChannel(const std::string &path)
    : Poco::FileChannel(path)
{
}

PxFileChannel::~PxFileChannel() = default;

void PxFileChannel::purgeNow()
{
    purge();
}

void PxFileChannel::log(const Poco::Message &msg)
{
    try {
        Poco::FileChannel::log(msg);
    } catch (...) {
        ++m_failed; // a full disk or a vanished folder must not take the caller down
    }
}
