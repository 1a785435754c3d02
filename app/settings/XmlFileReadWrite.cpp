#include "app/settings/XmlFileReadWrite.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>

bool XmlFileReadWrite::readXmlFileKeyValue(const QString &fileName, QMap<QString, QString> &table)
{
    if (fileName.isEmpty()) {
        qDebug() << "XmlFileReadWrite::readXmlFileKeyValue fileName is NULL";
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument doc;
    QString error;
    int line = 0;
    if (!doc.setContent(&file, &error, &line)) {
        file.close();
        qWarning() << "XmlFileReadWrite::readXmlFileKeyValue parse failed" << fileName << line
                   << error;
        return false;
    }
    file.close();
    const QDomElement root = doc.documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QDomElement element = node.toElement();
        table.insert(element.attribute(QStringLiteral("Key")),
                     element.attribute(QStringLiteral("Value")));
    }
    return true;
}
