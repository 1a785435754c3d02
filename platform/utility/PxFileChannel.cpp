#include "PxFileChannel.h"

PxFileChannel::PxFileChannel(const std::string &path)
    : Poco::FileChannel(path)
{
}

PxFileChannel::~PxFileChannel() = default;

void PxFileChannel::purgeNow()
{
    purge();
}
