/*
 * Opens a compound file from disk or from memory and hands out the streams of its root storage.
 * Either way parse() checks the header and sets the sector size and count, then readDirectories()
 * builds the tables that later lookups use. readRootStream() finds an entry by name and follows
 * its chain through the ordinary or the mini table, depending on its size. File and memory meet in
 * readAt(), so the code above it works the same on both.
 */
#include "widgets/sheet/xls/XlsCompoundFile.h"

#include "widgets/sheet/SheetMemory.h"
#include "widgets/sheet/xls/XlsRecord.h"

#include <QFile>

#include <cstring>

namespace Xls {

namespace {

constexpr quint32 kCfbEndOfChain = 0xFFFFFFFEu;
// A value from here up is taken as a mark, not a sector number; a chain that meets one other than
// the end mark counts as broken.
constexpr quint32 kCfbMaxRegular = 0xFFFFFFFAu;
constexpr quint32 kCfbNoStream = 0xFFFFFFFFu;
const char kCfbSignature[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};

} // namespace

// Drops the source and the tables, so that after a failed open readRootStream() finds no entries.
// Returns false so that a caller can fail in one statement.
bool CompoundFile::fail(const QString &text)
{
    m_strError = text;
    m_data.clear();
    m_file.reset();
    m_nFileSize = 0;
    m_fat.clear();
    m_miniFat.clear();
    m_dir.clear();
    m_miniStream.clear();
    return false;
}

bool CompoundFile::open(const QString &fileName)
{
    // Kept open while streams are read from it, sector by sector: the file is
    // never held whole in memory.
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(file->errorString());
    // The limit also keeps the byte count of a chain within the int that QByteArray sizes are cast
    // to.
    if (file->size() > kMaxFileSize)
        return fail(QStringLiteral("file too large"));
    const QByteArray header = file->read(512);
    const quint64 size = quint64(file->size());
    if (!parse(header, size))
        return false;
    // Set before the directories are read, since readAt() takes its bytes from here.
    m_file = std::move(file);
    return readDirectories();
}

bool CompoundFile::openData(const QByteArray &data)
{
    // readAt() prefers an open file to m_data, so one left from an earlier open() has to go first.
    m_file.reset();
    if (!parse(data, quint64(data.size())))
        return false;
    // Only now, because parse() clears m_data.
    m_data = data;
    return readDirectories();
}

qint64 CompoundFile::readAt(quint64 offset, char *out, qint64 size) const
{
    if (m_file) {
        if (!m_file->seek(qint64(offset)))
            return 0;
        // A read error gives -1, which becomes 0 here, so callers need to handle only short reads.
        return qMax<qint64>(0, m_file->read(out, size));
    }
    if (offset >= quint64(m_data.size()))
        return 0;
    const qint64 n = qMin<qint64>(size, qint64(quint64(m_data.size()) - offset));
    std::memcpy(out, m_data.constData() + offset, size_t(n));
    return n;
}

bool CompoundFile::sectorData(quint32 sector, QByteArray &out) const
{
    // The header takes up the first sector-sized block, so sector 0 starts one sector into the
    // file: with 512-byte sectors, sector 2 starts at (2 + 1) * 512 = 1536.
    const quint64 offset = (quint64(sector) + 1) * m_nSectorSize;
    if (sector >= m_nSectorCount || offset >= m_nFileSize)
        return false;
    out.resize(int(m_nSectorSize));
    const qint64 got = readAt(offset, out.data(), m_nSectorSize);
    if (got <= 0)
        return false;
    if (got < qint64(m_nSectorSize)) // a short last sector
        std::memset(out.data() + got, 0, size_t(qint64(m_nSectorSize) - got));
    return true;
}

QVector<quint32> CompoundFile::chain(quint32 start, const QVector<quint32> &table, quint32 limit,
                                     bool &complete) const
{
    QVector<quint32> sectors;
    complete = false;
    // The table entry at a sector's own index names the next sector: with {1, 2, end mark}, start
    // 0 gives 0, 1, 2. A start that is itself the end mark gives an empty, complete chain.
    quint32 s = start;
    while (s != kCfbEndOfChain) {
        if (s >= kCfbMaxRegular || s >= quint32(table.size()) || s >= limit ||
            quint32(sectors.size()) >= limit)
            return sectors; // invalid sector, or longer than the table can hold: a loop
        sectors.append(s);
        s = table.at(int(s));
    }
    complete = true;
    return sectors;
}

bool CompoundFile::parse(const QByteArray &header, quint64 fileSize)
{
    m_strError.clear();
    m_data.clear();
    m_nFileSize = fileSize;
    m_fat.clear();
    m_miniFat.clear();
    m_dir.clear();
    m_miniStream.clear();
    if (fileSize < 512 || header.size() < 512 || !header.startsWith(QByteArray(kCfbSignature, 8)))
        return fail(QStringLiteral("not a compound file"));
    m_nMajor = Record::u16At(header, 0x1A);
    const quint16 sectorShift = Record::u16At(header, 0x1E);
    // Only version 3 with 512-byte sectors (1 << 9) and version 4 with 4096-byte ones (1 << 12)
    // pass. The 6 stands for mini sectors of 1 << 6 = 64 bytes, a size readMiniChain() has fixed
    // in its code.
    if (Record::u16At(header, 0x1C) != 0xFFFE ||
        !((m_nMajor == 3 && sectorShift == 9) || (m_nMajor == 4 && sectorShift == 12)) ||
        Record::u16At(header, 0x20) != 6)
        return fail(QStringLiteral("unsupported compound file header"));
    m_nSectorSize = 1u << sectorShift;
    if (fileSize <= m_nSectorSize)
        return fail(QStringLiteral("compound file without sectors"));
    // Without the header block, rounded up so that a short last sector counts: 1600 bytes with
    // 512-byte sectors give (1088 + 511) / 512 = 3.
    m_nSectorCount = quint32((fileSize - m_nSectorSize + m_nSectorSize - 1) / m_nSectorSize);
    m_nMiniCutoff = Record::u32At(header, 0x38);
    m_header = header.left(512);
    return true;
}

// The order matters: the directory is found through m_fat, and the mini stream through the root
// entry of the directory.
bool CompoundFile::readDirectories()
{
    const QByteArray header = m_header;
    const quint16 major = m_nMajor;
    const quint32 fatSectors = Record::u32At(header, 0x2C);
    const quint32 firstDir = Record::u32At(header, 0x30);
    const quint32 firstMiniFat = Record::u32At(header, 0x3C);
    quint32 difatSector = Record::u32At(header, 0x44);
    if (fatSectors > m_nSectorCount)
        return fail(QStringLiteral("damaged compound file (allocation table)"));

    // Sectors of the allocation table: 109 in the header, the rest in the DIFAT chain.
    QVector<quint32> fatList;
    for (quint32 i = 0; i < 109 && quint32(fatList.size()) < fatSectors; ++i)
        fatList.append(Record::u32At(header, 0x4C + 4 * i));
    // The last entry of a DIFAT sector links to the next one, so 512 bytes hold 512 / 4 - 1 = 127
    // table sector numbers.
    const quint32 perDifat = m_nSectorSize / 4 - 1;
    quint32 difatSteps = 0;
    while (quint32(fatList.size()) < fatSectors && difatSector < kCfbMaxRegular) {
        QByteArray sector;
        if (++difatSteps > m_nSectorCount || !sectorData(difatSector, sector))
            return fail(QStringLiteral("damaged compound file (DIFAT)"));
        for (quint32 i = 0; i < perDifat && quint32(fatList.size()) < fatSectors; ++i)
            fatList.append(Record::u32At(sector, 4 * i));
        difatSector = Record::u32At(sector, 4 * perDifat);
    }
    if (quint32(fatList.size()) < fatSectors)
        return fail(QStringLiteral("damaged compound file (allocation table)"));

    const quint32 perSector = m_nSectorSize / 4;
    m_fat.reserve(int(qMin<quint64>(quint64(fatSectors) * perSector, m_nSectorCount)));
    for (const quint32 s : qAsConst(fatList)) {
        QByteArray sector;
        if (!sectorData(s, sector))
            return fail(QStringLiteral("damaged compound file (allocation table sector)"));
        // The last table sector may have entries to spare; those past the file's sector count are
        // dropped.
        for (quint32 i = 0; i < perSector && quint32(m_fat.size()) < m_nSectorCount; ++i)
            m_fat.append(Record::u32At(sector, 4 * i));
    }

    // The directory.
    bool complete = false;
    // A chain that breaks off is accepted here: the entries before the break may still lead to the
    // wanted stream.
    const QVector<quint32> dirSectors = chain(firstDir, m_fat, m_nSectorCount, complete);
    if (dirSectors.isEmpty())
        return fail(QStringLiteral("damaged compound file (directory)"));
    for (const quint32 s : dirSectors) {
        QByteArray sector;
        if (!sectorData(s, sector))
            break;
        for (quint32 off = 0; off + 128 <= m_nSectorSize; off += 128) {
            DirEntry e;
            // The length is in bytes and counts the closing zero: "Book" has 10. It is capped at
            // the 64 bytes of the name field, so a wrong length cannot run into the fields after
            // it.
            const quint16 nameBytes = qMin<quint16>(Record::u16At(sector, off + 64), 64);
            for (quint32 i = 0; i + 1 < nameBytes; i += 2) {
                const ushort ch = Record::u16At(sector, off + i);
                if (ch == 0)
                    break;
                e.name.append(QChar(ch));
            }
            e.type = quint8(sector.at(int(off) + 66));
            e.left = Record::u32At(sector, off + 68);
            e.right = Record::u32At(sector, off + 72);
            e.child = Record::u32At(sector, off + 76);
            e.start = Record::u32At(sector, off + 116);
            // Version 3 sizes have 32 bits, so the upper half is not looked at there.
            e.size = major == 3 ? Record::u32At(sector, off + 120)
                                : (quint64(Record::u32At(sector, off + 124)) << 32) |
                            Record::u32At(sector, off + 120);
            m_dir.append(e);
        }
    }
    // The first entry must be the root storage (type 5): its child starts the name search and its
    // chain holds the mini stream.
    if (m_dir.isEmpty() || m_dir.first().type != 5)
        return fail(QStringLiteral("damaged compound file (no root entry)"));

    // The mini allocation table and the mini stream (held by the root entry).
    const QVector<quint32> miniFatSectors = chain(firstMiniFat, m_fat, m_nSectorCount, complete);
    for (const quint32 s : miniFatSectors) {
        QByteArray sector;
        if (!sectorData(s, sector))
            break;
        for (quint32 i = 0; i < perSector; ++i)
            m_miniFat.append(Record::u32At(sector, 4 * i));
    }
    m_miniStream = readChain(m_dir.first().start, m_dir.first().size);
    return true;
}

QByteArray CompoundFile::readChain(quint32 start, quint64 size) const
{
    QByteArray out;
    bool complete = false;
    const QVector<quint32> sectors = chain(start, m_fat, m_nSectorCount, complete);
    // Never more than the chain (and so the file) can hold.
    const quint64 wanted = qMin<quint64>(size, quint64(sectors.size()) * m_nSectorSize);
    out.resize(int(wanted));
    SheetMemory::adviseLarge(out.constData(), size_t(wanted));
    quint64 filled = 0;
    for (int i = 0; i < sectors.size() && filled < wanted;) {
        const quint32 s = sectors.at(i);
        const quint64 offset = (quint64(s) + 1) * m_nSectorSize;
        if (s >= m_nSectorCount || offset >= m_nFileSize)
            break;
        // Sectors that follow each other in the file are read at once.
        int run = 1;
        // For sectors 5, 6, 7, 9 the first pass reads three at once and the second reads 9 alone.
        while (i + run < sectors.size() && sectors.at(i + run) == s + quint32(run))
            ++run;
        i += run;
        const qint64 take = qint64(qMin<quint64>(quint64(run) * m_nSectorSize, wanted - filled));
        const qint64 got = readAt(offset, out.data() + filled, take);
        filled += quint64(qMax<qint64>(got, 0));
        if (got < take) {
            // The file ends here: its last sector reads as ending in zeros.
            const quint64 partial = filled % m_nSectorSize;
            // With 512-byte sectors and 1300 bytes filled, partial is 276 and 236 zeros complete
            // the sector, or fewer when wanted ends sooner.
            if (partial != 0) {
                const quint64 pad = qMin<quint64>(m_nSectorSize - partial, wanted - filled);
                std::memset(out.data() + filled, 0, size_t(pad));
                filled += pad;
            }
            break;
        }
    }
    // Cuts off what was not filled, since resize() left those bytes uninitialized.
    out.resize(int(filled));
    return out;
}

QByteArray CompoundFile::readMiniChain(quint32 start, quint64 size) const
{
    QByteArray out;
    bool complete = false;
    // Only whole mini sectors count: a mini stream of 200 bytes has 3.
    const quint32 miniSectors = quint32(m_miniStream.size() / 64);
    const QVector<quint32> sectors = chain(start, m_miniFat, miniSectors, complete);
    const quint64 wanted = qMin<quint64>(size, quint64(sectors.size()) * 64);
    out.reserve(int(wanted));
    for (const quint32 s : sectors) {
        if (quint64(out.size()) >= wanted)
            break;
        // The last piece is cut to the size: a stream of 100 bytes takes 64 and then 36.
        out.append(m_miniStream.mid(int(s) * 64,
                                    int(qMin<quint64>(64, wanted - quint64(out.size())))));
    }
    return out;
}

bool CompoundFile::readRootStream(const QString &name, QByteArray &out) const
{
    out.clear();
    if (m_dir.isEmpty())
        return false;
    // Walk the root's children (a tree by left, right and child links), each entry once.
    QVector<bool> seen(m_dir.size(), false);
    QVector<quint32> pending;
    pending.append(m_dir.first().child);
    while (!pending.isEmpty()) {
        const quint32 id = pending.takeLast();
        if (id == kCfbNoStream || id >= quint32(m_dir.size()) || seen.at(int(id)))
            continue;
        // Marked when taken, so links that form a loop cannot keep the walk going.
        seen[int(id)] = true;
        const DirEntry &e = m_dir.at(int(id));
        if (e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0) {
            // An empty stream counts as found, with out left empty.
            if (e.size == 0 || e.size >= (quint64(1) << 32))
                return true; // nothing to read
            // Streams below the cutoff live in the mini stream, so their start is an index into
            // m_miniFat, not m_fat.
            out = e.size < m_nMiniCutoff ? readMiniChain(e.start, e.size)
                                         : readChain(e.start, e.size);
            return true;
        }
        // The child link is not followed, so streams inside nested storages are not found.
        pending.append(e.left);
        pending.append(e.right);
    }
    return false;
}

} // namespace Xls
