// Picture files and temperature text of ZRPClientAIManager.
#include "app/settings/AppConfigHelper.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <atomic>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace {

constexpr int kMaxShortSide = 300;

} // namespace

QString ZRPClientAIManager::getPicCacheDir()
{
    return getPicCacheDir(AppConfigHelper::instance()->getFilePathConfig().PictureSavePath);
}

QString ZRPClientAIManager::getPicCacheDir(const QString &pictureSavePath)
{
    const QString path = pictureSavePath + QStringLiteral("/") + QStringLiteral("pic/");
    QDir dir(path);
    const QString absolute = dir.absolutePath();
    if (!dir.exists())
        QDir().mkpath(absolute);
    return absolute;
}

QString ZRPClientAIManager::getPicCachePath(const QString &name)
{
    return getPicCacheDir() + QLatin1Char('/') + name;
}

QString ZRPClientAIManager::makePicCachePath(const QString &name, bool unique)
{
    return makePicCachePathIn(getPicCacheDir(), name, unique);
}

QString ZRPClientAIManager::makePicCachePathIn(const QString &cacheDir, const QString &name,
                                               bool unique)
{
    const QString path = cacheDir + QLatin1Char('/') + name;
    if (!unique)
        return path;
    // Only the file name changes: its base name gets a process-wide number, and a number whose
    // file is already there is skipped.
    const QFileInfo info(path);
    const QString base = info.fileName().section(QLatin1Char('.'), 0, 0);
    const QString rest = info.fileName().mid(base.size());
    QString candidate;
    do {
        candidate = info.path() + QLatin1Char('/') + base +
                QString::number(nextRegistrationNumber()) + rest;
    } while (QFileInfo::exists(candidate));
    return candidate;
}

qint64 ZRPClientAIManager::nextRegistrationNumber()
{
    static std::atomic<qint64> counter {QDateTime::currentMSecsSinceEpoch()};
    return counter.fetch_add(1);
}

bool ZRPClientAIManager::copyToLocalRegistDir(const QString &source, const QString &package,
                                              QString &destination, QString &relativePath)
{
    return copyToRegistDirIn(getPicCacheDir(), source, package, destination, relativePath);
}

bool ZRPClientAIManager::copyToRegistDirIn(const QString &cacheDir, const QString &source,
                                           const QString &package, QString &destination,
                                           QString &relativePath)
{
    if (source.isEmpty() || !QFileInfo::exists(source)) {
        qCritical() << "copyToLocalRegistDir failed src file not exist! " << source;
        return false;
    }
    const qint64 n = nextRegistrationNumber();
    relativePath += QStringLiteral("register") + QLatin1Char('/') + package + QLatin1Char('/') +
            QString::number(n) + QLatin1Char('.') + QFileInfo(source).completeSuffix();
    destination = cacheDir + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(destination).absolutePath());
    return QFile::copy(source, destination);
}

bool ZRPClientAIManager::adjustedPicture(const QString &source, const QString &destination)
{
    QImage image;
    if (!image.load(source)) {
        qDebug() << "scale fail loadfail fileName" << source;
        return false;
    }
    const int shortSide = image.width() < image.height() ? image.width() : image.height();
    const float factor = float(double(kMaxShortSide) / double(qMax(shortSide, kMaxShortSide)));
    const int width = int(float(image.width()) * factor);
    const int height = int(float(image.height()) * factor);
    const QImage scaled =
            image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Written beside the destination and moved over it only once complete, so a failed save
    // never costs the picture that was there (the source itself when both paths are one).
    QSaveFile file(destination);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray format = QFileInfo(destination).suffix().toLatin1();
    if (!scaled.save(&file, format.isEmpty() ? nullptr : format.constData())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString ZRPClientAIManager::temperatureToText(float celsius, bool withUnit)
{
    return temperatureToText(
            celsius, withUnit,
            AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit);
}

QString ZRPClientAIManager::temperatureToText(float celsius, bool withUnit, int unit)
{
    const float value = unit == 1 ? float(double(celsius) * 1.8 + 32) : celsius;
    QString text = QString::number(double(value), 'f', 3);
    // One decimal, the further digits dropped (not rounded).
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text = text.left(dot + 2);
    if (withUnit)
        text += unit == 1 ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C");
    return text;
}
