#include "platform/server/handlers/attrsearch/DetailCrops.h"

#include "platform/server/core/PlatformServer.h"

#include <algorithm>
#include <vector>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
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

QString DetailCrops::cropOf(const QString &pictureName, const QRect &rect,
                            const std::function<QImage()> &load)
{
    const QByteArray key = pictureName.toUtf8() + '\n' +
            QStringLiteral("%1-%2-%3-%4")
                    .arg(rect.x())
                    .arg(rect.y())
                    .arg(rect.width())
                    .arg(rect.height())
                    .toLatin1();
    const QString name =
            kFolder + QLatin1Char('/') +
            QString::fromLatin1(
                    QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32)) +
            QStringLiteral(".png");
    const QString file = QDir(m_server.filesDir()).filePath(name);
    auto kept = m_kept.find(name);
    if (kept != m_kept.end() || QFileInfo::exists(file)) {
        if (kept != m_kept.end())
            kept->used = ++m_clock;
        return name;
    }
    QDir(m_server.filesDir()).mkpath(kFolder);
    const QImage scene = load();
    if (scene.isNull() || !scene.copy(rect).save(file, "PNG"))
        return QString();
    m_kept.insert(name, Kept {QFileInfo(file).size(), ++m_clock});
    m_bytes += m_kept.value(name).bytes;
    evict();
    return name;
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
