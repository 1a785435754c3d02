// PxFileChannel: Poco's rotating file channel that can also purge old archived
// log files on demand (Poco itself purges only when it rotates), and that never
// lets a failed write or rotation escape into the code that logged.
#pragma once

#include <Poco/FileChannel.h>

class PxFileChannel : public Poco::FileChannel
{
public:
    explicit PxFileChannel(const std::string &path);
    void purgeNow();
    void log(const Poco::Message &msg) override;
    // Lines that could not be written since the channel was made.
    long failedLines() const { return m_failed; }

protected:
    ~PxFileChannel() override;

private:
    long m_failed = 0;
};
