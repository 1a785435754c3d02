#pragma once

#include <QMap>
#include <QString>

// Reads the XML key-value files of the translation tables: every child element of
// the root is one entry with the attributes Key and Value.
class XmlFileReadWrite
{
public:
    // Entries are inserted into what `table` already holds (later keys replace earlier ones).
    static bool readXmlFileKeyValue(const QString &fileName, QMap<QString, QString> &table);
};
