// Picture files and temperature text of ZRPClientAIManager.
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppTranslationHelper.h"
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
    return PictureCachePath::cacheRoot();
}

QString ZRPClientAIManager::getPicCacheDir(const QString &pictureSavePath)
{
    return PictureCachePath::cacheRoot(pictureSavePath);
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
    if (AppTranslationHelper::isUnknownValue(double(celsius)))
        return QString();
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
