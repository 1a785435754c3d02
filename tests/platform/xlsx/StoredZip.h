#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Zip archives of stored (uncompressed) entries, made byte by byte for tests
// and the fuzz target.
class StoredZip
{
public:
    static QByteArray archive(const QList<QPair<QString, QByteArray>> &entries);
    // An entry as it lies in the archive: its data as stored (method 0) or deflated (8), the
    // checksum and size of what it holds.
    struct Member
    {
        QString name;
        QByteArray data;
        quint32 crc = 0;
        quint32 size = 0;
        quint16 method = 0;
    };
    static QByteArray archiveOf(const QList<Member> &members);
    // The smallest workbook package: relationships, a workbook with one sheet
    // "S" holding the given worksheet XML, and the shared strings and styles
    // parts when given.
    static QList<QPair<QString, QByteArray>> minimalPackage(
            const QByteArray &sheetXml, const QByteArray &sharedStringsXml = QByteArray(),
            const QByteArray &stylesXml = QByteArray());
};
