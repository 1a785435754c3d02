#pragma once

#include "widgets/settings/ReadWriteXMLPrivate.h"

#include <QExplicitlySharedDataPointer>
#include <QString>

// Base of the client's small XML settings files in the per-user data folder. A file is
// "<data folder>/<name>.xml" unless a path is set; it holds the XML declaration and one root
// element named after the handle with the attribute version="1.0". Every operation of a
// subclass loads the whole file, changes the document and writes the whole file back.
//
// Copies of a handle share one private part. GUI thread only.
class ReadWriteXML
{
public:
    explicit ReadWriteXML(const QString &name);
    virtual ~ReadWriteXML();
    ReadWriteXML(const ReadWriteXML &other);
    ReadWriteXML &operator=(const ReadWriteXML &other);

    // Ignored while the name is empty. A blank path selects "<data folder>/<name>.xml".
    void setFilePath(const QString &path);
    // With no path yet, only chooses the default path. Otherwise writes an empty file
    // (declaration and root) when none exists; an existing file is never touched.
    void createXML();

    QString filePath() const;
    QString name() const;

protected:
    explicit ReadWriteXML(ReadWriteXMLPrivate *d);

    // True when the path is set; otherwise logs "<operation>, path is NULL".
    bool checkPath(const char *operation) const;
    // Loads the file into the document for a reader: logs the open and parse errors with
    // their details and refuses a root of another name or a version other than 1.0.
    bool loadForRead();
    // Loads the file into the document for a writer (no root check). A file that cannot be
    // parsed is left alone: writers stop before they write anything.
    bool loadForWrite(const char *openFailed, const char *parseFailed, bool stopOnOpenFailure);
    // Writes the document (indent 4) through a temporary file that replaces the old one
    // only when complete, so a failed write never leaves half a file.
    bool saveDocument(const char *writeFailed);
    QString defaultPath() const;

    QExplicitlySharedDataPointer<ReadWriteXMLPrivate> d;
};
