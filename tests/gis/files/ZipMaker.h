#pragma once
// Zip archives made for the tests, with any entry names (hostile ones too).

#include <zip.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPair>
#include <QString>
#include <QVector>

#include <cstdlib>
#include <cstring>

namespace zip_maker {

/// Writes an archive holding the given (name, bytes) entries; false when it cannot.
inline bool write(const QString &path, const QVector<QPair<QString, QByteArray>> &entries)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto &e : entries) {
        void *copy = std::malloc(size_t(qMax(1, e.second.size())));
        std::memcpy(copy, e.second.constData(), size_t(e.second.size()));
        zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(e.second.size()), 1);
        if (!src || zip_file_add(z, e.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

/// A PNG tile of one colour.
inline QByteArray tile(QColor colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace zip_maker
