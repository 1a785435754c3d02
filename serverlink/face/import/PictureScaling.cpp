#include "serverlink/face/import/PictureScaling.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

QSize PictureScaling::targetSize(const QSize &size)
{
    const int shortSide = qMin(size.width(), size.height());
    const float factor = float(kShortSide) / float(qMax(shortSide, kShortSide));
    return QSize(int(float(size.width()) * factor), int(float(size.height()) * factor));
}

PictureScaling::Result PictureScaling::scaleInPlace(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        qDebug() << "ImageScaleThread::run() file not exsist: " << path;
        return Missing;
    }
    QImage image;
    if (!image.load(path)) {
        qDebug() << "ImageScaleThread::run() image null: " << path;
        return NotAPicture;
    }
    if (qMin(image.width(), image.height()) <= kShortSide)
        return AlreadySmall;
    const QImage scaled =
            image.scaled(targetSize(image.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) {
        qDebug() << "ImageScaleThread::run() image scaled failed: " << path;
        return ScaleFailed;
    }
    const QString backupDir = info.absolutePath() + QStringLiteral("/backup/");
    QDir().mkpath(backupDir);
    // The original must be safe before it is replaced: an existing backup of that name may be
    // another picture's, so only a copy made now counts.
    if (!QFile::copy(path, backupDir + info.fileName())) {
        qWarning() << "ImageScaleThread::run() backup failed: " << path;
        return BackupFailed;
    }
    QSaveFile out(path);
    const QByteArray format = info.suffix().toLower().toLatin1();
    if (!out.open(QIODevice::WriteOnly) || !scaled.save(&out, format.constData()) ||
        !out.commit()) {
        qWarning() << "ImageScaleThread::run() save failed: " << path;
        return SaveFailed;
    }
    qDebug() << "ImageScaleThread::run() finished: " << path;
    return Scaled;
}

QStringList PictureScaling::pictureFiles(const QString &folder)
{
    QDir dir(folder);
    const QStringList names =
            dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")},
                          QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    QStringList out;
    for (const QString &n : names)
        out << dir.absoluteFilePath(n);
    return out;
}
