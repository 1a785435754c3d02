#include "platform/server/tiles/TilePackageWriter.h"

#include "platform/server/tiles/TileRenderer.h"
#include "platform/utility/ParlexFileZipPath.h"

#include <cmath>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr double kPackagePi = 3.14159265358979323846;

// Calls visit for each tile key the options name, zoom by zoom.
void forEachPackageTile(const TilePackageWriter::Options &o,
                        const std::function<bool(int, qint64, qint64)> &visit)
{
    for (int z = 0; z <= o.maxZoom; ++z) {
        const qint64 n = qint64(1) << z;
        qint64 x0 = 0;
        qint64 y0 = 0;
        qint64 x1 = n - 1;
        qint64 y1 = n - 1;
        if (z > o.fullZoom) {
            qint64 cx = 0;
            qint64 cy = 0;
            TilePackageWriter::tileOf(o.longitude, o.latitude, z, cx, cy);
            x0 = qMax<qint64>(0, cx - o.radius);
            y0 = qMax<qint64>(0, cy - o.radius);
            x1 = qMin<qint64>(n - 1, cx + o.radius);
            y1 = qMin<qint64>(n - 1, cy + o.radius);
        }
        for (qint64 x = x0; x <= x1; ++x) {
            for (qint64 y = y0; y <= y1; ++y) {
                if (!visit(z, x, y))
                    return;
            }
        }
    }
}

} // namespace

void TilePackageWriter::tileOf(double longitude, double latitude, int z, qint64 &x, qint64 &y)
{
    const double n = std::pow(2.0, z);
    const double lat = qBound(-85.0511, latitude, 85.0511) * kPackagePi / 180.0;
    const double fx = (qBound(-180.0, longitude, 180.0) + 180.0) / 360.0 * n;
    const double fy = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / kPackagePi) / 2.0 * n;
    const qint64 last = qint64(n) - 1;
    x = qBound<qint64>(0, qint64(std::floor(fx)), last);
    y = qBound<qint64>(0, qint64(std::floor(fy)), last);
}

int TilePackageWriter::tileCount(const Options &options)
{
    int count = 0;
    forEachPackageTile(options, [&count](int, qint64, qint64) {
        ++count;
        return true;
    });
    return count;
}

bool TilePackageWriter::write(const QString &zipPath, const Options &options, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (options.fullZoom < 0 || options.maxZoom < options.fullZoom ||
        options.maxZoom > TileRenderer::kMaxZoom || options.radius < 0)
        return fail(QStringLiteral("bad zoom levels or radius"));
    QTemporaryDir tiles;
    if (!tiles.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(tiles.errorString()));
    QString failure;
    forEachPackageTile(options, [&](int z, qint64 x, qint64 y) {
        const QString folder = QStringLiteral("%1/%2/%3").arg(tiles.path()).arg(z).arg(x);
        const QString path = QStringLiteral("%1/%2.png").arg(folder).arg(y);
        const QByteArray png = TileRenderer::packageTile(z, x, y);
        QFile file(path);
        if (png.isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
            file.write(png) != png.size()) {
            failure = QStringLiteral("cannot write tile %1/%2/%3").arg(z).arg(x).arg(y);
            return false;
        }
        return true;
    });
    if (!failure.isEmpty())
        return fail(failure);

    const QFileInfo target(zipPath);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(QStringLiteral("cannot create %1").arg(target.absolutePath()));
    const QString part = target.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(part);
    ParlexFileZipPath zip;
    QByteArray partName = QFile::encodeName(part);
    const int rc =
            zip.zipFileToDirectory(QFile::encodeName(tiles.path()).constData(), partName.data());
    if (rc != ParlexFileZipPath::Ok) {
        QFile::remove(part);
        return fail(QStringLiteral("cannot write the zip (%1)").arg(rc));
    }
    QFile::remove(target.absoluteFilePath());
    if (!QFile::rename(part, target.absoluteFilePath())) {
        QFile::remove(part);
        return fail(QStringLiteral("cannot rename to %1").arg(target.absoluteFilePath()));
    }
    return true;
}
