#pragma once

#include <QDomDocument>
#include <QSharedData>
#include <QString>

// Shared state of a settings-file handle: the working copy of the document, the file path
// and the name (the file's base name and the root element's tag).
class ReadWriteXMLPrivate : public QSharedData
{
public:
    explicit ReadWriteXMLPrivate(const QString &name)
        : m_strName(name)
    {
    }
    virtual ~ReadWriteXMLPrivate() = default;

    QDomDocument m_objDocument;
    QString m_strFilePath;
    QString m_strName;
};
