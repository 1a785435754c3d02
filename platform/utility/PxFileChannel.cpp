#include "platform/utility/PxFileChannel.h"

#include <Poco/ArchiveStrategy.h>
#include <Poco/DateTime.h>
#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/LocalDateTime.h>
#include <Poco/LogFile.h>
#include <Poco/Message.h>
#include <Poco/NumberParser.h>
#include <Poco/String.h>

#include <cstdio>

namespace {

std::string pxExceptionText()
{
    try {
        throw;
    } catch (const Poco::Exception &e) {
        return e.displayText();
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// "<n>", "<n> K" or "<n> M" in bytes, 0 for "never"; throws for anything else.
std::uint64_t pxRotationBytes(const std::string &rotation)
{
    const std::string text = Poco::trim(rotation);
    if (text.empty() || text == "never")
        return 0;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    const std::string unit = Poco::trim(text.substr(digits));
    std::uint64_t n = 0;
    if (digits == 0 || digits > 12 ||
        !Poco::NumberParser::tryParseUnsigned64(text.substr(0, digits), n))
        throw Poco::InvalidArgumentException("rotation", rotation);
    if (unit.empty())
        return n;
    if (unit == "K")
        return n * 1024;
    if (unit == "M")
        return n * 1024 * 1024;
    throw Poco::InvalidArgumentException("rotation", rotation);
}

} // namespace

PxFileChannel::PxFileChannel(const std::string &path)
    : Poco::FileChannel(path)
{
}

PxFileChannel::~PxFileChannel() = default;

void PxFileChannel::purgeNow()
{
    purge();
}

void PxFileChannel::setProperty(const std::string &name, const std::string &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (name == PROP_ROTATION) {
        // Poco's own rotation stays off (see the header).
        m_rotateBytes = pxRotationBytes(value);
        m_rotation = value;
        return;
    }
    Poco::FileChannel::setProperty(name, value);
    if (name == PROP_ARCHIVE) {
        m_archive = value;
        m_archiver.reset();
    } else if (name == PROP_TIMES) {
        m_times = value;
        m_archiver.reset();
    } else if (name == PROP_COMPRESS) {
        m_compress = Poco::icompare(value, "true") == 0;
        m_archiver.reset();
    }
}

std::string PxFileChannel::getProperty(const std::string &name) const
{
    if (name == PROP_ROTATION) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_rotation;
    }
    return Poco::FileChannel::getProperty(name);
}

Poco::ArchiveStrategy *PxFileChannel::archiveStrategy()
{
    if (!m_archiver) {
        if (m_archive == "timestamp" && m_times == "local")
            m_archiver.reset(new Poco::ArchiveByTimestampStrategy<Poco::LocalDateTime>);
        else if (m_archive == "timestamp")
            m_archiver.reset(new Poco::ArchiveByTimestampStrategy<Poco::DateTime>);
        else
            m_archiver.reset(new Poco::ArchiveByNumberStrategy);
        m_archiver->compress(m_compress);
    }
    return m_archiver.get();
}

std::uint64_t PxFileChannel::currentSize() const
{
    try {
        return Poco::File(path()).getSize();
    } catch (...) {
        return 0;
    }
}

void PxFileChannel::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Poco::FileChannel::close();
    m_open = false;
}

void PxFileChannel::rotate()
{
    // Poco forgets its file here, so nothing of it is left to dangle when what follows fails.
    Poco::FileChannel::close();
    m_open = false;
    // Should the archive fail, the next try comes after another full file, not at every line.
    m_size = 0;
    try {
        // The strategy takes a file object, renames its file and opens a new one, which the
        // next line's write opens again through Poco.
        std::unique_ptr<Poco::LogFile> next(archiveStrategy()->archive(new Poco::LogFile(path())));
    } catch (...) {
        // The folder is gone or refuses the rename: the next line tries to open the file.
    }
    try {
        purge();
    } catch (...) {
    }
}

void PxFileChannel::log(const Poco::Message &msg)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_rotateBytes > 0 && m_open && m_size >= m_rotateBytes)
        rotate();
    try {
        const bool opening = !m_open;
        Poco::FileChannel::log(msg); // opens the file when none is open, else throws
        m_open = true;
        if (opening)
            m_size = currentSize();
        else
            m_size += msg.getText().size() + 1;
        if (m_dropping) {
            m_dropping = false;
            std::fprintf(stderr, "log: writing %s again\n", path().c_str());
        }
    } catch (...) {
        // A full disk or a vanished folder must not take the caller down. The file goes, so
        // the next line opens it again (a folder put back, space freed).
        ++m_failed;
        const std::string reason = pxExceptionText();
        try {
            Poco::FileChannel::close();
        } catch (...) {
        }
        m_open = false;
        if (!m_dropping) {
            m_dropping = true;
            std::fprintf(stderr, "log: cannot write %s (%s); lines are dropped until it can\n",
                         path().c_str(), reason.c_str());
        }
    }
}
