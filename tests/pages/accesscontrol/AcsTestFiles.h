#pragma once

// Pictures and workbooks for the access-control tests.

#include "widgets/sheet/ExcelHelper.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QVariantList>

namespace acs_test {

// A small PNG face; with `size` > 0 padded with trailing bytes to exactly that many bytes
// (it still loads as a picture).
inline bool writePicture(const QString &path, qint64 size = 0, int shade = 0)
{
    QImage image(64, 80, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((shade * 37) % 360, 120, 200));
    if (!image.save(path, "PNG"))
        return false;
    if (size <= 0)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() > size)
        return false;
    file.seek(file.size());
    const QByteArray pad(int(size - file.size()), '\0');
    return file.write(pad) == pad.size();
}

// A workbook of the template's columns: a header row, then the rows; false when it could not
// be written.
inline bool writeWorkbook(const QString &path, const QList<QVariantList> &rows)
{
    QList<QVariantList> all;
    all << QVariantList {"Name", "Card", "Work", "Valid", "Picture"};
    all << rows;
    return ExcelHelper::instance()->setExcel(path, all).isSaved();
}

inline QVariantList row(
        const QString &name, const QString &card, const QString &work, const QString &picture,
        const QString &validity = QStringLiteral("2000-01-01 00:00:00~2037-01-01 23:59:59"))
{
    return {name, card, work, validity, picture};
}

} // namespace acs_test
