#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <memory>

namespace Xls {

// Reads streams out of a compound file (the container of XLS workbooks):
// header, sector allocation table, directory and the mini stream. Every
// sector number, chain and size is checked against the file, so a damaged
// or hostile file gives an error, never a read outside it or a loop.
class CompoundFile
{
public:
    // Largest file we read.
    static constexpr qint64 kMaxFileSize = 512LL * 1024 * 1024;

    // Opens the file read-only, with others free to read and write it too.
    bool open(const QString &fileName);
    bool openData(const QByteArray &data);
    QString errorString() const { return m_strError; }

    // The bytes of the stream with that name (compared case-insensitively) in
    // the root storage. False when there is none; a stream whose chain breaks
    // off gives the bytes before the break.
    bool readRootStream(const QString &name, QByteArray &out) const;

private:
    struct DirEntry
    {
        QString name;
        quint8 type = 0;
        quint32 left = 0xFFFFFFFFu;
        quint32 right = 0xFFFFFFFFu;
        quint32 child = 0xFFFFFFFFu;
        quint32 start = 0;
        quint64 size = 0;
    };

    bool fail(const QString &text);
    // Takes the header and the file's size; false when it is no compound
    // file we read.
    bool parse(const QByteArray &header, quint64 fileSize);
    // Reads the allocation tables, the directory and the mini stream.
    bool readDirectories();
    // Reads up to size bytes at offset of the file; fewer where it ends.
    qint64 readAt(quint64 offset, char *out, qint64 size) const;
    bool sectorData(quint32 sector, QByteArray &out) const;
    // The sectors of a chain; stops at the end mark, at an invalid sector or
    // at a loop (complete is then false).
    QVector<quint32> chain(quint32 start, const QVector<quint32> &table, quint32 limit,
                           bool &complete) const;
    QByteArray readChain(quint32 start, quint64 size) const;
    QByteArray readMiniChain(quint32 start, quint64 size) const;

    std::unique_ptr<QFile> m_file; // the file, when opened from one
    QByteArray m_data; // the file's bytes, when given in memory
    QByteArray m_header; // its first 512 bytes
    quint64 m_nFileSize = 0;
    QVector<quint32> m_fat;
    QVector<quint32> m_miniFat;
    QVector<DirEntry> m_dir;
    QByteArray m_miniStream;
    QString m_strError;
    quint32 m_nSectorSize = 512;
    quint32 m_nSectorCount = 0;
    quint32 m_nMiniCutoff = 4096;
    quint16 m_nMajor = 3;
};

} // namespace Xls
