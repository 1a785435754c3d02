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
    // The smallest workbook package: relationships, a workbook with one sheet
    // "S" holding the given worksheet XML, and the shared strings and styles
    // parts when given.
    static QList<QPair<QString, QByteArray>> minimalPackage(
            const QByteArray &sheetXml, const QByteArray &sharedStringsXml = QByteArray(),
            const QByteArray &stylesXml = QByteArray());
};
