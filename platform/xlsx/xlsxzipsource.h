#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace QXlsx {

// The bytes of a zip archive, read where they lie: from memory, or from a
// file a piece at a time, so that reading a large package does not first
// copy the whole file into memory.
class ZipSource
{
public:
    static std::shared_ptr<ZipSource> fromData(const QByteArray &data);
    // Null, with error set, when the file cannot be opened.
    static std::shared_ptr<ZipSource> fromFile(const QString &path, QString &error);

    quint64 size() const { return m_nSize; }
    // len bytes from pos; fewer (or none) when the archive ends first or the
    // file cannot be read. From memory the result shares the data.
    QByteArray read(quint64 pos, quint64 len) const;

private:
    ZipSource() = default;

    QByteArray m_data;
    std::unique_ptr<QFile> m_file;
    quint64 m_nSize = 0;
};

} // namespace QXlsx
