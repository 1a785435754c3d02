// PxFileChannel: Poco's file channel that can also purge old archived log files on demand
// (Poco itself purges only when it rotates), and that never lets a failed write or rotation
// escape into the code that logged.
//
// It rotates by size itself ("rotation" takes "<n>", "<n> K", "<n> M" or "never"; "archive",
// "times" and "compress" name the archived files as Poco does): Poco's own rotation deletes its
// file object before it opens the next one, and when that open fails (the log folder gone or a
// file in its place) it keeps the deleted object for the next line. Here Poco's file is closed
// first, so whatever fails afterwards, the channel holds no file and opens one again at the next
// line; lines that cannot be written meanwhile are dropped and counted, said once on stderr.
#pragma once

#include <Poco/FileChannel.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace Poco {
class ArchiveStrategy;
}

class PxFileChannel : public Poco::FileChannel
{
public:
    explicit PxFileChannel(const std::string &path);
    void purgeNow();
    void log(const Poco::Message &msg) override;
    void close() override;
    void setProperty(const std::string &name, const std::string &value) override;
    std::string getProperty(const std::string &name) const override;
    // Lines that could not be written since the channel was made.
    long failedLines() const { return m_failed; }

protected:
    ~PxFileChannel() override;

private:
    // Archives the current file (Poco's file closed first) and purges; under m_mutex.
    void rotate();
    Poco::ArchiveStrategy *archiveStrategy();
    std::uint64_t currentSize() const;

    mutable std::mutex m_mutex;
    std::string m_rotation;
    std::uint64_t m_rotateBytes = 0; // 0: never
    std::string m_archive = "number";
    std::string m_times = "utc";
    bool m_compress = false;
    std::unique_ptr<Poco::ArchiveStrategy> m_archiver; // made at the first rotation after a change
    bool m_open = false; // Poco has the file open as far as this channel knows
    std::uint64_t m_size = 0; // bytes in the open file
    bool m_dropping = false; // lines are being dropped (said on stderr)
    std::atomic<long> m_failed {0};
};
