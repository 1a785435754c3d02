// PxFileChannel: Poco's rotating file channel that can also purge old archived
// log files on demand (Poco itself purges only when it rotates).
#pragma once

#include <Poco/FileChannel.h>

class PxFileChannel : public Poco::FileChannel
{
public:
    explicit PxFileChannel(const std::string &path);
    void purgeNow();

protected:
    ~PxFileChannel() override;
};
