#include "widgets/sheet/xls/XlsCompoundFile.h"

#include "widgets/sheet/xls/XlsRecord.h"

#include <QFile>

namespace Xls {

namespace {

constexpr quint32 kCfbEndOfChain = 0xFFFFFFFEu;
constexpr quint32 kCfbMaxRegular = 0xFFFFFFFAu;
constexpr quint32 kCfbNoStream = 0xFFFFFFFFu;
const char kCfbSignature[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};

} // namespace

bool CompoundFile::fail(const QString &text)
{
    m_strError = text;
    m_data.clear();
    m_fat.clear();
    m_miniFat.clear();
    m_dir.clear();
    m_miniStream.clear();
    return false;
}

bool CompoundFile::open(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kMaxFileSize)
        return fail(QStringLiteral("file too large"));
    return openData(file.readAll());
}

bool CompoundFile::sectorData(quint32 sector, QByteArray &out) const
{
    const quint64 offset = (quint64(sector) + 1) * m_nSectorSize;
    if (sector >= m_nSectorCount || offset >= quint64(m_data.size()))
        return false;
    out = m_data.mid(int(offset), int(m_nSectorSize));
    if (out.size() < int(m_nSectorSize))
        out.append(QByteArray(int(m_nSectorSize) - out.size(), '\0')); // a short last sector
    return true;
}

QVector<quint32> CompoundFile::chain(quint32 start, const QVector<quint32> &table, quint32 limit,
                                     bool &complete) const
{
    QVector<quint32> sectors;
    complete = false;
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

bool CompoundFile::openData(const QByteArray &data)
{
    m_strError.clear();
    m_data = data;
    m_fat.clear();
    m_miniFat.clear();
    m_dir.clear();
    m_miniStream.clear();
    if (m_data.size() < 512 || !m_data.startsWith(QByteArray(kCfbSignature, 8)))
        return fail(QStringLiteral("not a compound file"));
    const quint16 major = Record::u16At(m_data, 0x1A);
    const quint16 sectorShift = Record::u16At(m_data, 0x1E);
    if (Record::u16At(m_data, 0x1C) != 0xFFFE ||
        !((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12)) ||
        Record::u16At(m_data, 0x20) != 6)
        return fail(QStringLiteral("unsupported compound file header"));
    m_nSectorSize = 1u << sectorShift;
    if (quint64(m_data.size()) <= m_nSectorSize)
        return fail(QStringLiteral("compound file without sectors"));
    m_nSectorCount =
            quint32((quint64(m_data.size()) - m_nSectorSize + m_nSectorSize - 1) / m_nSectorSize);
    m_nMiniCutoff = Record::u32At(m_data, 0x38);
    const quint32 fatSectors = Record::u32At(m_data, 0x2C);
    const quint32 firstDir = Record::u32At(m_data, 0x30);
    const quint32 firstMiniFat = Record::u32At(m_data, 0x3C);
    quint32 difatSector = Record::u32At(m_data, 0x44);
    if (fatSectors > m_nSectorCount)
        return fail(QStringLiteral("damaged compound file (allocation table)"));

    // Sectors of the allocation table: 109 in the header, the rest in the DIFAT chain.
    QVector<quint32> fatList;
    for (quint32 i = 0; i < 109 && quint32(fatList.size()) < fatSectors; ++i)
        fatList.append(Record::u32At(m_data, 0x4C + 4 * i));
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
        for (quint32 i = 0; i < perSector && quint32(m_fat.size()) < m_nSectorCount; ++i)
            m_fat.append(Record::u32At(sector, 4 * i));
    }

    // The directory.
    bool complete = false;
    const QVector<quint32> dirSectors = chain(firstDir, m_fat, m_nSectorCount, complete);
    if (dirSectors.isEmpty())
        return fail(QStringLiteral("damaged compound file (directory)"));
    for (const quint32 s : dirSectors) {
        QByteArray sector;
        if (!sectorData(s, sector))
            break;
        for (quint32 off = 0; off + 128 <= m_nSectorSize; off += 128) {
            DirEntry e;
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
            e.size = major == 3 ? Record::u32At(sector, off + 120)
                                : (quint64(Record::u32At(sector, off + 124)) << 32) |
                            Record::u32At(sector, off + 120);
            m_dir.append(e);
        }
    }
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
    out.reserve(int(wanted));
    for (const quint32 s : sectors) {
        if (quint64(out.size()) >= wanted)
            break;
        // Straight from the file's bytes; a short last sector reads as ending in zeros.
        const quint64 offset = (quint64(s) + 1) * m_nSectorSize;
        if (s >= m_nSectorCount || offset >= quint64(m_data.size()))
            break;
        const quint64 take = qMin<quint64>(m_nSectorSize, wanted - quint64(out.size()));
        const quint64 present = qMin<quint64>(take, quint64(m_data.size()) - offset);
        out.append(m_data.constData() + offset, int(present));
        if (present < take)
            out.append(QByteArray(int(take - present), '\0'));
    }
    return out;
}

QByteArray CompoundFile::readMiniChain(quint32 start, quint64 size) const
{
    QByteArray out;
    bool complete = false;
    const quint32 miniSectors = quint32(m_miniStream.size() / 64);
    const QVector<quint32> sectors = chain(start, m_miniFat, miniSectors, complete);
    const quint64 wanted = qMin<quint64>(size, quint64(sectors.size()) * 64);
    out.reserve(int(wanted));
    for (const quint32 s : sectors) {
        if (quint64(out.size()) >= wanted)
            break;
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
        seen[int(id)] = true;
        const DirEntry &e = m_dir.at(int(id));
        if (e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0) {
            if (e.size == 0 || e.size >= (quint64(1) << 32))
                return true; // nothing to read
            out = e.size < m_nMiniCutoff ? readMiniChain(e.start, e.size)
                                         : readChain(e.start, e.size);
            return true;
        }
        pending.append(e.left);
        pending.append(e.right);
    }
    return false;
}

} // namespace Xls
