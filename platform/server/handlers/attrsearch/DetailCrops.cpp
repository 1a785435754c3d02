#include "platform/server/handlers/attrsearch/DetailCrops.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <vector>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSettings>

Q_LOGGING_CATEGORY(lcCrops, "platformd.crops")

namespace detail_crops {
const QString kFolder = QStringLiteral("crops");
} // namespace detail_crops

using namespace detail_crops;

DetailCrops::DetailCrops(PlatformServer &server)
    : m_server(server)
{
    QSettings &s = server.settings();
    m_maxFiles = qBound(1, s.value(QStringLiteral("Files/CropFiles"), m_maxFiles).toInt(), 1000000);
    m_maxBytes = qBound<qint64>(1024 * 1024,
                                s.value(QStringLiteral("Files/CropBytes"), m_maxBytes).toLongLong(),
                                qint64(1) << 40);
}

bool DetailCrops::namedByRecord(const QString &storedName) const
{
    bool named = false;
    m_server.store().recordsNaming(storedName, [&named](const QString &, const QJsonObject &) {
        named = true;
        return false;
    });
    return named;
}

void DetailCrops::sweep()
{
    const QDir folder(QDir(m_server.filesDir()).filePath(kFolder));
    int removed = 0;
    for (const QString &file : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (namedByRecord(kFolder + QLatin1Char('/') + file))
            continue;
        removed += QFile::remove(folder.filePath(file)) ? 1 : 0;
    }
    if (removed > 0)
        qCInfo(lcCrops) << "removed" << removed << "crops of an earlier run";
}

QString DetailCrops::nameOf(const QString &pictureName, const QRect &rect)
{
    const QByteArray key = pictureName.toUtf8() + '\n' +
            QStringLiteral("%1-%2-%3-%4")
                    .arg(rect.x())
                    .arg(rect.y())
                    .arg(rect.width())
                    .arg(rect.height())
                    .toLatin1();
    return kFolder + QLatin1Char('/') +
            QString::fromLatin1(
                    QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32)) +
            QStringLiteral(".png");
}

int DetailCrops::make(const QString &filesDir, const QString &pictureName, const QString &path,
                      const PictureJobs::Limits &limits, QList<Crop> *out)
{
    QSize size;
    if (PictureJobs::sizeOf(path, limits, &size) != 0)
        return ZRP_ERR_INVALID_PARAM;
    const int w = size.width();
    const int h = size.height();
    QImage scene;
    QDir(filesDir).mkpath(kFolder);
    for (const QRect &face : {QRect(w / 4, h / 5, w / 2, h * 3 / 5), QRect(0, 0, w, h)}) {
        Crop crop;
        crop.rect = face.intersected(QRect(QPoint(0, 0), size));
        if (crop.rect.isEmpty())
            continue;
        crop.name = nameOf(pictureName, crop.rect);
        const QString file = QDir(filesDir).filePath(crop.name);
        if (!QFileInfo::exists(file)) {
            if (scene.isNull())
                scene = PictureJobs::read(path, limits);
            if (scene.isNull())
                return ZRP_ERR_INVALID_PARAM;
            QSaveFile f(file);
            if (!f.open(QIODevice::WriteOnly) || !scene.copy(crop.rect).save(&f, "PNG") ||
                !f.commit())
                return NotWritten;
            crop.made = true;
            crop.bytes = QFileInfo(file).size();
        }
        *out << crop;
    }
    return 0;
}

void DetailCrops::keep(const QList<Crop> &crops)
{
    for (const Crop &crop : crops) {
        auto kept = m_kept.find(crop.name);
        if (kept != m_kept.end()) {
            kept->used = ++m_clock;
            continue;
        }
        // One there before that the cache does not hold is a record's.
        if (!crop.made)
            continue;
        m_kept.insert(crop.name, Kept {crop.bytes, ++m_clock});
        m_bytes += crop.bytes;
    }
    evict();
}

void DetailCrops::evict()
{
    if (m_kept.size() <= m_maxFiles && m_bytes <= m_maxBytes)
        return;
    std::vector<std::pair<quint64, QString>> order;
    order.reserve(size_t(m_kept.size()));
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it)
        order.emplace_back(it->used, it.key());
    std::sort(order.begin(), order.end());
    // Down to nine tenths of the bounds, so that eviction does not run for every new crop.
    const int files = qMax(1, m_maxFiles * 9 / 10);
    const qint64 bytes = m_maxBytes * 9 / 10;
    for (size_t i = 0; i + 1 < order.size() && (m_kept.size() > files || m_bytes > bytes); ++i) {
        const QString &name = order[i].second;
        const Kept k = m_kept.take(name);
        m_bytes -= k.bytes;
        // A crop a record names now is the record's: no longer the cache's to remove.
        if (namedByRecord(name))
            continue;
        QFile::remove(QDir(m_server.filesDir()).filePath(name));
        m_server.revokeFile(name);
    }
}
