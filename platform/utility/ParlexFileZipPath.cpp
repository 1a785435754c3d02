/*
 * Packs a file or folder into a zip archive and unpacks one, using libzip for the format and Qt
 * for paths and files. Packing goes through zipInto() and a ZipWriterBatch into a temporary
 * archive, which is renamed over the target at the end. Unpacking makes two passes: the first
 * checks every entry name, the second creates folders and writes files one at a time. Failures
 * come back as Result codes; files extracted before a failure stay on disk.
 */
#include "platform/utility/ParlexFileZipPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

// Data buffered for one batch of entries before the archive is written out.
static const qint64 kZipBatchBytes = 32 * 1024 * 1024;
// Larger files are streamed by libzip at write time instead of being buffered.
static const qint64 kZipStreamFromBytes = 256 * 1024 * 1024;

ParlexFileZipPath::ParlexFileZipPath() = default;
ParlexFileZipPath::~ParlexFileZipPath() = default;

// Null gives an empty string, and a lone "/" is kept because it is the root: "C:\data\\" becomes
// "C:/data", "/" stays "/".
QString ParlexFileZipPath::normalisedPath(const char *path)
{
    QString out = QString::fromUtf8(path ? path : "");
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (out.size() > 1 && out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

bool ParlexFileZipPath::isSafeEntryName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || n.contains(QChar(0)))
        return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':')) // a drive letter
        return false;
    // Whole path steps are compared, so "a/../b" is refused while "a..b/c" passes. A folder entry
    // such as "dir/" yields an empty last step, which is allowed.
    const QStringList parts = n.split(QLatin1Char('/'));
    for (const QString &p : parts) {
        if (p == QLatin1String(".."))
            return false;
    }
    return true;
}

namespace {
// Adds entries in batches so that buffered file data stays bounded.
class ZipWriterBatch
{
public:
    explicit ZipWriterBatch(const QString &archive)
        : m_archive(archive)
    {
    }
    // Drops whatever was not committed by close(), so an early return in zipInto() leaks no
    // handle.
    ~ZipWriterBatch()
    {
        if (m_zip)
            zip_discard(m_zip);
    }

    // Only the first batch truncates. Later batches reopen the same archive without truncation, so
    // the entries already committed stay in it.
    int open(bool truncate)
    {
        int err = 0;
        m_zip = zip_open(QFile::encodeName(m_archive).constData(),
                         ZIP_CREATE | (truncate ? ZIP_TRUNCATE : 0), &err);
        m_buffered = 0;
        return m_zip ? ParlexFileZipPath::Ok : ParlexFileZipPath::ErrorCreateArchive;
    }

    int close()
    {
        if (!m_zip)
            return ParlexFileZipPath::Ok;
        const int rc = zip_close(m_zip);
        // A failed zip_close() leaves the handle open, so it has to be discarded. m_zip ends up
        // null on both paths, which keeps the destructor from releasing it twice.
        if (rc != 0) {
            zip_discard(m_zip);
            m_zip = nullptr;
            return ParlexFileZipPath::ErrorWriteArchive;
        }
        m_zip = nullptr;
        return ParlexFileZipPath::Ok;
    }

    int addFolder(const QString &entry)
    {
        return zip_dir_add(m_zip, entry.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0
                ? ParlexFileZipPath::ErrorAddEntry
                : ParlexFileZipPath::Ok;
    }

    // Adds one file under the name entry and commits the batch once enough data is buffered.
    // libzip reads its sources only at zip_close(), so small files are copied into memory here to
    // fix their content at this moment.
    int addFile(const QString &path, const QString &entry)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return ParlexFileZipPath::ErrorAddEntry;
        zip_source_t *src = nullptr;
        if (file.size() >= kZipStreamFromBytes) {
            src = zip_source_file(m_zip, QFile::encodeName(path).constData(), 0, -1);
        } else {
            const QByteArray data = file.readAll();
            if (file.error() != QFile::NoError)
                return ParlexFileZipPath::ErrorAddEntry;
            // At least one byte is requested, because malloc(0) may return null and an empty file
            // would then look like a failed allocation.
            void *copy = std::malloc(size_t(qMax(1, data.size())));
            if (!copy)
                return ParlexFileZipPath::ErrorAddEntry;
            std::memcpy(copy, data.constData(), size_t(data.size()));
            // The last argument hands the copy to libzip, which frees it along with the source.
            // Only when no source was made does it still belong to this code.
            src = zip_source_buffer(m_zip, copy, zip_uint64_t(data.size()), 1);
            if (!src)
                std::free(copy);
            m_buffered += data.size();
        }
        if (!src)
            return ParlexFileZipPath::ErrorAddEntry;
        // On success the archive owns the source; on failure it is still ours and must be freed.
        // An entry of the same name is replaced.
        if (zip_file_add(m_zip, entry.toUtf8().constData(), src,
                         ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            return ParlexFileZipPath::ErrorAddEntry;
        }
        // With files of 10 MiB the total reaches 40 MiB at the fourth, which passes the 32 MiB
        // limit and commits the batch. As a single buffered file is below 256 MiB, less than 288
        // MiB is ever held. Streamed files do not count.
        if (m_buffered >= kZipBatchBytes) {
            const int rc = close();
            if (rc != ParlexFileZipPath::Ok)
                return rc;
            return open(false);
        }
        return ParlexFileZipPath::Ok;
    }

private:
    QString m_archive;
    zip_t *m_zip = nullptr;
    qint64 m_buffered = 0;
};
} // namespace

int ParlexFileZipPath::zipFileToDirectory(const char *source, char *target)
{
    if (!source || !target || !*source || !*target)
        return ErrorArgument;
    // Trailing separators must be gone before fileName() is used below: for "/a/docs/" it would be
    // empty, for "/a/docs" it is "docs".
    const QString src = normalisedPath(source);
    const QFileInfo srcInfo(src);
    if (!srcInfo.exists())
        return ErrorSourceMissing;
    QString archive = normalisedPath(target);
    if (QFileInfo(archive).isDir())
        archive += QLatin1Char('/') + srcInfo.fileName() + QStringLiteral(".zip");
    const QFileInfo archiveInfo(archive);
    if (!QDir().mkpath(archiveInfo.absolutePath()))
        return ErrorCreateArchive;
    // Absolute, because zipInto() compares it with the absolute paths met while walking the source
    // folder.
    const QString archiveAbs = archiveInfo.absoluteFilePath();

    // The archive is made under a name of its own beside the target (batches of entries are
    // committed as they go) and takes the target's place only once it is complete: an
    // archive already there stays as it was when the export fails.
    QString building;
    {
        // The probe only reserves a unique name. Auto-removal is off so that the name stays taken,
        // and the scope closes the file before libzip opens it. Being in the target's folder keeps
        // the later rename within one file system.
        QTemporaryFile probe(archiveInfo.absoluteDir().filePath(
                QStringLiteral(".%1.XXXXXX").arg(archiveInfo.fileName())));
        probe.setAutoRemove(false);
        if (!probe.open())
            return ErrorCreateArchive;
        building = probe.fileName();
    }
    const int rc = zipInto(srcInfo, archiveAbs, building);
    if (rc != Ok ||
        std::rename(QFile::encodeName(building).constData(),
                    QFile::encodeName(archiveAbs).constData()) != 0) {
        // Reached when packing or the rename failed; the packing error takes precedence in the
        // result.
        QFile::remove(building);
        return rc != Ok ? rc : ErrorWriteArchive;
    }
    return Ok;
}

int ParlexFileZipPath::zipInto(const QFileInfo &srcInfo, const QString &skip,
                               const QString &archive)
{
    ZipWriterBatch writer(archive);
    int rc = writer.open(true);
    if (rc != Ok)
        return rc;
    if (srcInfo.isDir()) {
        const QDir root(srcInfo.absoluteFilePath());
        QDirIterator it(root.absolutePath(),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        QStringList folders;
        QList<QPair<QString, QString>> files;
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            // When the target lies inside the source folder, the walk meets both an earlier
            // archive and the one being built; neither may become an entry of itself.
            if (info.isSymLink() || info.absoluteFilePath() == skip ||
                info.absoluteFilePath() == QFileInfo(archive).absoluteFilePath())
                continue;
            const QString entry = root.relativeFilePath(path);
            if (info.isDir())
                folders << entry + QLatin1Char('/');
            else if (info.isFile())
                files << qMakePair(path, entry);
        }
        // Sorting makes the entry order independent of the order in which the file system lists
        // the folder. Folders get entries of their own, so empty ones survive too.
        folders.sort();
        std::sort(files.begin(), files.end(),
                  [](const auto &a, const auto &b) { return a.second < b.second; });
        for (const QString &f : folders) {
            if ((rc = writer.addFolder(f)) != Ok)
                return rc;
        }
        for (const auto &f : files) {
            if ((rc = writer.addFile(f.first, f.second)) != Ok)
                return rc;
        }
    } else {
        if ((rc = writer.addFile(srcInfo.absoluteFilePath(), srcInfo.fileName())) != Ok)
            return rc;
    }
    // The last batch is written only here, so its result decides whether the archive is complete.
    return writer.close();
}

// True when path, once its existing part is resolved, lies in root (both canonical).
static bool zipPathStaysIn(const QString &canonicalRoot, const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The slash matters: with the root "/a/out", the folder "/a/out2" starts with the same text
    // but lies outside. The canonical path is empty for a folder that does not exist, so the
    // caller creates it first.
    return !canonical.isEmpty() &&
            (canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/')));
}

int ParlexFileZipPath::unzipFileToDirectory(const char *source, char *target)
{
    if (!source || !target || !*source || !*target)
        return ErrorArgument;
    const QString src = normalisedPath(source);
    if (!QFileInfo(src).isFile())
        return ErrorSourceMissing;
    const QString dest = normalisedPath(target);
    // Links in the target path itself are resolved here, so later comparisons are made against the
    // real folder.
    const QString root = QFileInfo(dest).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return ErrorTargetFolder;

    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(src).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za)
        return ErrorOpenArchive;
    struct Closer
    {
        zip_t *z;
        // The archive is only read, so discarding it is enough and covers every return below.
        ~Closer() { zip_discard(z); }
    } closer {za};

    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0)
        return ErrorOpenArchive;
    QStringList names;
    // The count comes from the archive, so the memory reserved up front is capped; the list still
    // grows past 100000 when needed.
    names.reserve(int(qMin<zip_int64_t>(count, 100000)));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            return ErrorOpenArchive;
        const QString name = QString::fromUtf8(raw);
        if (!isSafeEntryName(name))
            return ErrorUnsafeEntry;
        names << QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    }

    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString &name = names.at(int(i));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, octal
        // 120777, whose type bits mean a symbolic link.
        if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
            continue; // links are never created
        const bool isFolder = name.endsWith(QLatin1Char('/'));
        const QString path = root + QLatin1Char('/') + name;
        const QString folder = isFolder ? path : QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return ErrorExtract;
        if (!zipPathStaysIn(root, folder))
            return ErrorUnsafeEntry; // a folder link leads elsewhere
        if (isFolder)
            continue;
        zip_file_t *zf = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!zf)
            return ErrorExtract;
        if (QFileInfo(path).isSymLink() && !QFile::remove(path)) { // never write through a link
            zip_fclose(zf);
            return ErrorExtract;
        }
        // Data goes to a temporary file that replaces path only in commit(), so a read or write
        // error leaves an existing file of that name as it was.
        QSaveFile out(path);
        bool ok = out.open(QIODevice::WriteOnly);
        while (ok) {
            const zip_int64_t n = zip_fread(zf, chunk.data(), zip_uint64_t(chunk.size()));
            if (n < 0)
                ok = false;
            else if (n == 0)
                break;
            else
                ok = out.write(chunk.constData(), n) == n;
        }
        zip_fclose(zf);
        if (!ok || !out.commit())
            return ErrorExtract;
    }
    return Ok;
}
