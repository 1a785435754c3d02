#include "platform/server/tiles/TileRenderer.h"

#include "platform/mediasynth/MediaSynthText.h"

#include <cmath>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>

namespace {

constexpr double kPi = 3.14159265358979323846;

double tileLongitude(double x, int z)
{
    return x / std::pow(2.0, z) * 360.0 - 180.0;
}

double tileLatitude(double y, int z)
{
    const double n = kPi - 2.0 * kPi * y / std::pow(2.0, z);
    return 180.0 / kPi * std::atan(std::sinh(n));
}

// Graticule spacing in degrees for a zoom level.
double graticuleStep(int z)
{
    static const double steps[] = {30,    30,     30,    15,     10,     5,    2,
                                   1,     0.5,    0.25,  0.1,    0.05,   0.02, 0.01,
                                   0.005, 0.0025, 0.001, 0.0005, 0.00025};
    return steps[qBound(0, z, 18)];
}

} // namespace

TileRenderer::TileRenderer(const QString &folder)
    : m_folder(folder)
{
    m_cache.setMaxCost(kCacheBytes);
}

bool TileRenderer::isValidKey(int z, qint64 x, qint64 y)
{
    if (z < 0 || z > kMaxZoom)
        return false;
    const qint64 n = qint64(1) << z;
    return x >= 0 && y >= 0 && x < n && y < n;
}

QColor TileRenderer::keyColor(int z, qint64 x, qint64 y)
{
    const QByteArray key = keyText(z, x, y).toLatin1();
    const QByteArray h = QCryptographicHash::hash(key, QCryptographicHash::Sha1);
    // Light, map-like colours: hue from the key, low saturation.
    return QColor::fromHsv(int(quint8(h.at(0))) * 360 / 256, 60 + quint8(h.at(1)) % 50,
                           200 + quint8(h.at(2)) % 40);
}

QString TileRenderer::keyText(int z, qint64 x, qint64 y)
{
    return QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
}

QString TileRenderer::folderFile(int z, qint64 x, qint64 y) const
{
    if (m_folder.isEmpty())
        return QString();
    // Built from the numbers alone: the path cannot leave the folder.
    const QString path = QStringLiteral("%1/%2.png").arg(m_folder, keyText(z, x, y));
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    const QString root = QFileInfo(m_folder).canonicalFilePath();
    if (root.isEmpty() || !info.canonicalFilePath().startsWith(root + QLatin1Char('/')))
        return QString();
    return path;
}

QByteArray TileRenderer::tile(int z, qint64 x, qint64 y)
{
    if (!isValidKey(z, x, y))
        return QByteArray();
    const QString path = folderFile(z, x, y);
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return generatedTile(z, x, y);
}

bool TileRenderer::cachedTile(int z, qint64 x, qint64 y, QByteArray *png)
{
    if (!isValidKey(z, x, y))
        return false;
    {
        QMutexLocker lock(&m_mutex);
        const QByteArray *cached = m_cache.object(keyText(z, x, y));
        if (!cached)
            return false;
        *png = *cached;
    }
    // Only a hit asks the disk: a file of the folder still wins over the drawn tile.
    return folderFile(z, x, y).isEmpty();
}

QByteArray TileRenderer::generatedTile(int z, qint64 x, qint64 y)
{
    const QString key = keyText(z, x, y);
    {
        QMutexLocker lock(&m_mutex);
        if (const QByteArray *cached = m_cache.object(key))
            return *cached;
    }
    const QByteArray png = encodedTile(drawTile(z, x, y, QString()));
    QMutexLocker lock(&m_mutex);
    if (!png.isEmpty())
        m_cache.insert(key, new QByteArray(png), int(png.size()));
    return png;
}

QByteArray TileRenderer::packageTile(int z, qint64 x, qint64 y)
{
    if (!isValidKey(z, x, y))
        return QByteArray();
    return encodedTile(drawTile(z, x, y, QLatin1String(kPackageNote)));
}

QByteArray TileRenderer::encodedTile(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void TileRenderer::drawText(QImage &image, int top, const QString &text)
{
    // Drawn with the synthetic video's font into a grey plane and laid over.
    QImage plane(kTileSide, 24, QImage::Format_Grayscale8);
    plane.fill(0);
    const int w = MediaSynthText::instance().draw(plane.bits(), plane.bytesPerLine(), plane.width(),
                                                  plane.height(), 4, 2, 18, text, 255);
    if (w <= 0)
        return;
    for (int row = 0; row < plane.height(); ++row) {
        const uchar *src = plane.constScanLine(row);
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(top + row));
        for (int col = 0; col < qMin(kTileSide, w + 8); ++col) {
            const int v = src[col];
            if (v > 128)
                dst[col] = qRgb(25, 25, 25); // the text
            else if (v > 0)
                dst[col] = qRgb(245, 245, 245); // its box
        }
    }
}

QImage TileRenderer::drawTile(int z, qint64 x, qint64 y, const QString &note)
{
    QImage image(kTileSide, kTileSide, QImage::Format_RGB32);
    image.fill(keyColor(z, x, y));
    QPainter painter(&image);
    // Pixel grid every 32 pixels, the tile's border darker.
    painter.setPen(QColor(255, 255, 255, 90));
    for (int i = 32; i < kTileSide; i += 32) {
        painter.drawLine(i, 0, i, kTileSide);
        painter.drawLine(0, i, kTileSide, i);
    }
    painter.setPen(QColor(80, 80, 80, 160));
    painter.drawRect(0, 0, kTileSide - 1, kTileSide - 1);
    // Graticule: meridians and parallels at round degrees.
    const double step = graticuleStep(z);
    const double lon0 = tileLongitude(double(x), z);
    const double lon1 = tileLongitude(double(x + 1), z);
    const double lat0 = tileLatitude(double(y), z);
    const double lat1 = tileLatitude(double(y + 1), z);
    painter.setPen(QPen(QColor(40, 90, 160, 200), 1.5));
    for (double lon = std::ceil(lon0 / step) * step; lon < lon1; lon += step) {
        const int px = int((lon - lon0) / (lon1 - lon0) * kTileSide);
        painter.drawLine(px, 0, px, kTileSide);
    }
    auto mercY = [](double lat) { return std::log(std::tan(kPi / 4 + lat * kPi / 360.0)); };
    const double m0 = mercY(lat0);
    const double m1 = mercY(lat1);
    for (double lat = std::ceil(lat1 / step) * step; lat < lat0; lat += step) {
        const int py = int((m0 - mercY(lat)) / (m0 - m1) * kTileSide);
        painter.drawLine(0, py, kTileSide, py);
    }
    if (!note.isEmpty()) {
        // A tile with a note (a packaged one) has a wide frame, to be told apart at a glance.
        painter.setPen(QPen(QColor(20, 120, 60), 6));
        painter.drawRect(3, 3, kTileSide - 7, kTileSide - 7);
    }
    painter.end();
    drawText(image, kTileSide / 2 - 12, keyText(z, x, y));
    if (!note.isEmpty())
        drawText(image, kTileSide / 2 + 16, note);
    return image;
}
