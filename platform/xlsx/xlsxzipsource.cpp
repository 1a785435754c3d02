/*
 * Reads byte ranges out of an archive held as a byte array or, when m_file is set, out of an open
 * file. The size is taken once at creation and bounds later reads, so a start at or past it gives
 * an empty array.
 */
#include "platform/xlsx/xlsxzipsource.h"

namespace QXlsx {

std::shared_ptr<ZipSource> ZipSource::fromData(const QByteArray &data)
{
    std::shared_ptr<ZipSource> source(new ZipSource);
    source->m_data = data;
    source->m_nSize = quint64(data.size());
    return source;
}

std::shared_ptr<ZipSource> ZipSource::fromFile(const QString &path, QString &error)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        error = file->errorString();
        return nullptr;
    }
    std::shared_ptr<ZipSource> source(new ZipSource);
    source->m_nSize = quint64(qMax<qint64>(0, file->size()));
    source->m_file = std::move(file);
    return source;
}

QByteArray ZipSource::read(quint64 pos, quint64 len) const
{
    if (pos >= m_nSize)
        return QByteArray();
    // Subtracting avoids the overflow that pos + len could have. With 100 bytes, a read of 50 from
    // 80 becomes 20.
    len = qMin(len, m_nSize - pos);
    // A QByteArray holds less than 2 GiB.
    len = qMin<quint64>(len, quint64(std::numeric_limits<int>::max()) - 64);
    if (!m_file)
        return QByteArray::fromRawData(m_data.constData() + pos, int(len));
    if (!m_file->seek(qint64(pos)))
        return QByteArray();
    return m_file->read(qint64(len));
}

} // namespace QXlsx
