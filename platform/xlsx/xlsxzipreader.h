#pragma once

#include "platform/xlsx/xlsxzipentrydevice.h"
#include "platform/xlsx/xlsxzipsource.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace QXlsx {

// Read-only access to the entries of a zip archive, in memory or in a file.
// Only what workbook packages use: stored and deflated entries, no encryption,
// no multi-volume archives. Every size is checked against the archive and
// against the limits below before anything is allocated.
class ZipReader
{
public:
    // Largest entry we inflate; a package part bigger than this is refused.
    static constexpr qint64 kMaxEntrySize = 256 * 1024 * 1024;
    // Most entries we accept in one archive.
    static constexpr int kMaxEntries = 65535;

    ZipReader() = default;

    // Parses the central directory of data. False (with errorString()) when
    // the archive is not a zip archive or is damaged.
    bool open(const QByteArray &data);
    // The same for an archive read from its file where it lies, a piece at
    // a time: only the directory is held, and an entry's bytes as it is read.
    bool openFile(const QString &path);
    bool open(std::shared_ptr<ZipSource> source);
    bool isOpen() const { return m_bOpen; }
    QString errorString() const { return m_strError; }

    QStringList fileNames() const;
    bool contains(const QString &name) const;
    // Uncompressed content of the named entry; false when missing, damaged
    // or larger than kMaxEntrySize (errorString() tells which).
    bool fileData(const QString &name, QByteArray &out);
    // The named entry as a stream, inflated as it is read; null (with
    // errorString()) when missing or plainly damaged. It shares the archive's
    // source and may outlive this reader.
    std::unique_ptr<ZipEntryDevice> openEntry(const QString &name);

private:
    struct Entry
    {
        QString name;
        quint16 method = 0;
        quint16 flags = 0;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 uncompressedSize = 0;
        quint64 localHeaderOffset = 0;
    };

    bool fail(const QString &text);
    bool locate(const QString &name, ZipEntryDevice::Location &where);
    const Entry *findEntry(const QString &name) const;

    std::shared_ptr<ZipSource> m_source;
    QVector<Entry> m_entries;
    QString m_strError;
    bool m_bOpen = false;
};

} // namespace QXlsx
