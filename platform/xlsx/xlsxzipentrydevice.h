#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

struct z_stream_s;

namespace QXlsx {

class ZipSource;

// One entry of a zip archive, read as a stream: its compressed bytes are
// taken from the archive and inflated as it is read, a piece at a time, so
// that a large part never sits in memory whole. The entry may not grow past its declared size; its
// size and checksum are checked when its end is reached (see finish()).
class ZipEntryDevice : public QIODevice
{
public:
    struct Location
    {
        quint64 dataPos = 0;
        quint64 compressedSize = 0;
        quint64 uncompressedSize = 0;
        quint32 crc = 0;
        quint16 method = 0;
    };

    ZipEntryDevice(std::shared_ptr<const ZipSource> archive, const Location &where,
                   const QString &name);
    ~ZipEntryDevice() override;

    bool isSequential() const override { return true; }
    bool atEnd() const override;

    // The entry's size as the archive declares it (no more is ever read).
    quint64 declaredSize() const { return m_where.uncompressedSize; }
    // True when the entry turned out damaged (errorString() tells how).
    bool hasFailed() const { return m_bFailed; }
    // Reads what is left and checks size and checksum; false when damaged.
    bool finish();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    qint64 failWith(const QString &text);

    // The next compressed bytes to inflate, or to copy (stored entries).
    bool fillInput();

    std::shared_ptr<const ZipSource> m_archive;
    QByteArray m_input;
    qint64 m_nInputPos = 0; // how much of m_input has been used
    Location m_where;
    QString m_strName;
    std::unique_ptr<z_stream_s> m_zs;
    quint64 m_nInUsed = 0;
    quint64 m_nOut = 0;
    unsigned long m_nCrc = 0;
    bool m_bDone = false;
    bool m_bFailed = false;
};

} // namespace QXlsx
