#include "platform/server/store/SeedPictureCache.h"

#include "platform/server/core/PlatformServer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <link.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>

namespace {

constexpr quint32 kEntryMagic = 0x6b747063; // "ktpc"
constexpr quint32 kEntryVersion = 1;
constexpr int kChecksumSize = 32;
// A folder of other code's entries is removed once nothing has been added to it for this long.
constexpr qint64 kStaleFolderSecs = 3600;

std::atomic<int> g_hits {0};
std::atomic<int> g_stores {0};

int addLoadedObject(dl_phdr_info *info, size_t, void *data)
{
    const char *name = info->dlpi_name;
    static_cast<QStringList *>(data)->append(QString::fromLocal8Bit(
            name && *name ? name
                          : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))
                                    .toLocal8Bit()
                                    .constData()));
    return 0;
}

// The files of the code loaded in this process, with the image encoders the drawings use
// loaded first: a rebuilt library, another encoder or Qt makes another fingerprint.
QByteArray codeFingerprint()
{
    static const QByteArray fingerprint = [] {
        for (const char *format : {"JPG", "PNG"}) {
            QImage one(1, 1, QImage::Format_RGB32);
            one.fill(0);
            QBuffer sink;
            sink.open(QIODevice::WriteOnly);
            one.save(&sink, format);
        }
        QStringList objects;
        dl_iterate_phdr(addLoadedObject, &objects);
        std::sort(objects.begin(), objects.end());
        objects.removeDuplicates();
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(qVersion());
        for (const QString &object : objects) {
            struct stat st = {};
            if (object.isEmpty() || ::stat(QFile::encodeName(object).constData(), &st) != 0)
                continue;
            h.addData(QFile::encodeName(object));
            h.addData(QByteArray::number(qint64(st.st_size)) + ' ' +
                      QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
                      QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' +
                      QByteArray::number(quint64(st.st_ino)) + '\n');
        }
        return h.result().toHex().left(32);
    }();
    return fingerprint;
}

// SHA-256 of the key and the entry (OpenSSL's, on the CPU's SHA instructions: reading an entry
// costs a fraction of drawing it).
QByteArray checksum(const QByteArray &key, const QByteArray &payload)
{
    QByteArray out(kChecksumSize, Qt::Uninitialized);
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    const bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
            EVP_DigestUpdate(ctx, key.constData(), size_t(key.size())) == 1 &&
            EVP_DigestUpdate(ctx, payload.constData(), size_t(payload.size())) == 1 &&
            EVP_DigestFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()), nullptr) == 1;
    EVP_MD_CTX_free(ctx);
    return ok ? out : QByteArray();
}

std::atomic<quint32> g_temporaries {0};

// Written under a name of this process's own, then renamed over the path: a reader sees the
// old file or the whole new one. (A named temporary: an unnamed one, as QSaveFile makes, costs
// several times as much to create on ext4, and a seed writes hundreds.)
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    const QString temporary = QStringLiteral("%1.%2-%3.part")
                                      .arg(path)
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(++g_temporaries);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (written && file.error() == QFileDevice::NoError &&
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) ==
                0)
        return true;
    QFile::remove(temporary);
    return false;
}

// Removes the folders of other code that nothing has used for a while (a build's older
// libraries); one that is still being filled stays.
void dropStaleFolders(const QString &root, const QString &own)
{
    static const QRegularExpression name(QStringLiteral("^[0-9a-f]{32}$"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kStaleFolderSecs);
    const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders)
        if (folder.fileName() != own && name.match(folder.fileName()).hasMatch() &&
            folder.lastModified().toUTC() < before)
            QDir(folder.absoluteFilePath()).removeRecursively();
}

} // namespace

SeedPictureCache::SeedPictureCache(const QString &folder)
    : m_folder(folder.isEmpty() ? QString() : QDir(folder).absolutePath())
{
}

SeedPictureCache SeedPictureCache::of(PlatformServer &server)
{
    return SeedPictureCache(
            server.settings().value(QStringLiteral("Seed/PictureCache")).toString());
}

QString SeedPictureCache::entryFolder() const
{
    if (!isOn())
        return QString();
    return QDir(m_folder).filePath(QString::fromLatin1(codeFingerprint()));
}

QString SeedPictureCache::entryPath(const QByteArray &key) const
{
    if (!isOn())
        return QString();
    const QByteArray name = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QDir(entryFolder()).filePath(QString::fromLatin1(name) + QStringLiteral(".pic"));
}

QByteArray SeedPictureCache::encode(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality))
        return QByteArray();
    return bytes;
}

int SeedPictureCache::hits()
{
    return g_hits.load();
}

int SeedPictureCache::stores()
{
    return g_stores.load();
}

bool SeedPictureCache::write(const QByteArray &key, const QStringList &paths,
                             const Draw &draw) const
{
    QVector<QByteArray> files;
    const bool cached = isOn() && read(key, paths.size(), files);
    if (!cached) {
        files.clear();
        if (!draw(files) || files.size() != paths.size())
            return false;
        if (isOn())
            store(key, files);
    }
    for (int i = 0; i < paths.size(); ++i)
        if (!writeWhole(paths.at(i), files.at(i)))
            return false;
    return true;
}

bool SeedPictureCache::read(const QByteArray &key, int count, QVector<QByteArray> &files) const
{
    QFile f(entryPath(key));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    if (all.size() <= kChecksumSize)
        return false;
    const QByteArray payload = all.left(all.size() - kChecksumSize);
    const QByteArray sum = checksum(key, payload);
    if (sum.isEmpty() || all.right(kChecksumSize) != sum)
        return false;
    QDataStream in(payload);
    quint32 magic = 0;
    quint32 version = 0;
    QByteArray storedKey;
    in >> magic >> version >> storedKey >> files;
    if (in.status() != QDataStream::Ok || !in.atEnd() || magic != kEntryMagic ||
        version != kEntryVersion || storedKey != key || files.size() != count) {
        files.clear();
        return false;
    }
    ++g_hits;
    return true;
}

void SeedPictureCache::store(const QByteArray &key, const QVector<QByteArray> &files) const
{
    const QString folder = entryFolder();
    if (!QFileInfo::exists(folder)) {
        // The first entry of this code: what older code left is let go of.
        static QMutex once;
        QMutexLocker lock(&once);
        if (!QDir().mkpath(folder))
            return;
        dropStaleFolders(m_folder, QFileInfo(folder).fileName());
    }
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << kEntryMagic << kEntryVersion << key << files;
    // Written aside and renamed: a process reading it at the same time sees all or nothing.
    const QByteArray sum = checksum(key, payload);
    if (!sum.isEmpty() && writeWhole(entryPath(key), payload + sum))
        ++g_stores;
}
