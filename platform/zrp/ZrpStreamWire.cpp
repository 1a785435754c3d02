/*
 * Converts between stream frame headers and their 40-byte wire form, and between time text and
 * microseconds. Encoding and decoding use the same fixed offsets, so a field changed in one must
 * change in the other and in HeaderSize.
 */
#include "platform/zrp/ZrpStreamWire.h"

#include <QDateTime>
#include <QtEndian>

// 100 data bytes give a payload of 140. Null data or a length of 0 or less gives the bare header;
// the length isn't checked against MaxFrameBytes here.
QByteArray ZrpStreamWire::encodeFrame(const ZrpStreamFrameHeader &header, const char *data,
                                      int length)
{
    uchar p[HeaderSize];
    qToLittleEndian<qint32>(header.kind, p);
    qToLittleEndian<qint32>(header.codec, p + 4);
    qToLittleEndian<qint32>(header.sequence, p + 8);
    qToLittleEndian<qint32>(header.frameType, p + 12);
    // The one 8-byte field, so the next offset is 24; the last field ends at 36 + 4 = 40.
    qToLittleEndian<qint64>(header.timeStamp, p + 16);
    qToLittleEndian<qint32>(header.frameRate, p + 24);
    qToLittleEndian<qint32>(header.width, p + 28);
    qToLittleEndian<qint32>(header.height, p + 32);
    qToLittleEndian<qint32>(header.reserved, p + 36);
    QByteArray out;
    out.reserve(HeaderSize + qMax(0, length));
    out.append(reinterpret_cast<const char *>(p), HeaderSize);
    if (data && length > 0)
        out.append(data, length);
    return out;
}

// Copies the bytes behind the header into data, which stays unchanged on failure.
bool ZrpStreamWire::decodeFrame(const QByteArray &payload, ZrpStreamFrameHeader &header,
                                QByteArray &data)
{
    if (!decodeHeader(payload, header))
        return false;
    data = payload.mid(HeaderSize);
    return true;
}

bool ZrpStreamWire::decodeHeader(const QByteArray &payload, ZrpStreamFrameHeader &header)
{
    // Must come before the reads below, which need all 40 bytes. Exactly 40 passes, as a frame
    // without data.
    if (payload.size() < HeaderSize || payload.size() - HeaderSize > MaxFrameBytes)
        return false;
    const uchar *p = reinterpret_cast<const uchar *>(payload.constData());
    header.kind = qFromLittleEndian<qint32>(p);
    header.codec = qFromLittleEndian<qint32>(p + 4);
    header.sequence = qFromLittleEndian<qint32>(p + 8);
    header.frameType = qFromLittleEndian<qint32>(p + 12);
    header.timeStamp = qFromLittleEndian<qint64>(p + 16);
    header.frameRate = qFromLittleEndian<qint32>(p + 24);
    header.width = qFromLittleEndian<qint32>(p + 28);
    header.height = qFromLittleEndian<qint32>(p + 32);
    header.reserved = qFromLittleEndian<qint32>(p + 36);
    // By now header has been overwritten, so a caller must not use it after false.
    if (header.kind != 1 && header.kind != 2)
        return false;
    return header.width >= 0 && header.height >= 0 && header.width <= 16384 &&
            header.height <= 16384;
}

// Leaves micros unchanged on failure. "1970-01-02 00:00:00" gives 86400000 ms, thus 86400000000.
bool ZrpStreamWire::parseTime(const QString &text, int64_t &micros)
{
    // Read the fields as they stand, as UTC (no local time zone, no daylight-saving gaps).
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(parts[1], QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return false;
    const QDateTime t(date, time, Qt::UTC);
    micros = t.toMSecsSinceEpoch() * 1000;
    return true;
}

// Drops fractions of a second: 1999999 becomes "1970-01-01 00:00:01".
QString ZrpStreamWire::formatTime(int64_t micros)
{
    return QDateTime::fromMSecsSinceEpoch(micros / 1000, Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
