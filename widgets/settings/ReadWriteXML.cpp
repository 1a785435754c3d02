/*
 * Creates, loads and saves the XML file behind a settings handle, whose name, path and document
 * sit in the private part d. A subclass operation calls checkPath(), then one of the two loaders,
 * and saveDocument() if it changed the document. The loaders parse into a local document and
 * assign it to d at the very end, so a failed load keeps the document held before.
 */
#include "widgets/settings/ReadWriteXML.h"

#include "app/core/AppConfigHooks.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

ReadWriteXML::ReadWriteXML(const QString &name)
    : d(new ReadWriteXMLPrivate(name))
{
}

ReadWriteXML::ReadWriteXML(ReadWriteXMLPrivate *priv)
    : d(priv)
{
}

ReadWriteXML::~ReadWriteXML() = default;
// A copy refers to the same private part and never detaches, so setFilePath() or a load through
// one handle shows in its copies.
ReadWriteXML::ReadWriteXML(const ReadWriteXML &other) = default;
ReadWriteXML &ReadWriteXML::operator=(const ReadWriteXML &other) = default;

QString ReadWriteXML::filePath() const
{
    return d->m_strFilePath;
}

QString ReadWriteXML::name() const
{
    return d->m_strName;
}

QString ReadWriteXML::defaultPath() const
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the folder path is
    // not taken for a placeholder.
    return QStringLiteral("%1/%2.xml").arg(AppConfigHooks::appDataPath(), d->m_strName);
}

void ReadWriteXML::setFilePath(const QString &path)
{
    if (d->m_strName.isEmpty())
        return;
    // Blanks are trimmed for the test alone; a path with other text is stored exactly as given.
    d->m_strFilePath = path.trimmed().isEmpty() ? defaultPath() : path;
}

void ReadWriteXML::createXML()
{
    // A blank path ends the call once the default is chosen, so it takes a second call to create
    // the file.
    if (d->m_strFilePath.trimmed().isEmpty()) {
        d->m_strFilePath = defaultPath();
        return;
    }
    if (QFile::exists(d->m_strFilePath))
        return;
    QFile file(d->m_strFilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << QStringLiteral("Cannot write file %1:\n%2.")
                              .arg(d->m_strFilePath, file.errorString());
        return;
    }
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(d->m_strName);
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    document.appendChild(root);
    // The stream is declared after the file and therefore destroyed first, which flushes its
    // buffer while the file is still open.
    QTextStream out(&file);
    out.setCodec("UTF-8");
    document.save(out, 4);
    d->m_objDocument = document;
}

bool ReadWriteXML::checkPath(const char *operation) const
{
    if (!d->m_strFilePath.trimmed().isEmpty())
        return true;
    qDebug() << QStringLiteral("%1, path is NULL").arg(QLatin1String(operation));
    return false;
}

bool ReadWriteXML::loadForRead()
{
    QFile file(d->m_strFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << QStringLiteral("Cannot read file %1:\n%2.")
                            .arg(d->m_strFilePath, file.errorString());
        return false;
    }
    QString error;
    int line = 0;
    int column = 0;
    QDomDocument document;
    if (!document.setContent(&file, &error, &line, &column)) {
        qDebug() << QStringLiteral("Parse error at line %1, column %2:\n%3")
                            .arg(line)
                            .arg(column)
                            .arg(error);
        return false;
    }
    file.close();
    const QDomElement root = document.documentElement();
    if (root.tagName() != d->m_strName) {
        qDebug() << QStringLiteral("root.tagname != %1...").arg(d->m_strName);
        return false;
    }
    // A root without a version attribute is accepted; a version that is present must be exactly
    // "1.0".
    if (root.hasAttribute(QStringLiteral("version")) &&
        root.attribute(QStringLiteral("version")) != QLatin1String("1.0")) {
        qDebug() << QStringLiteral("The file is not an %1 version 1.0 file.").arg(d->m_strName);
        return false;
    }
    d->m_objDocument = document;
    return true;
}

bool ReadWriteXML::loadForWrite(const char *openFailed, const char *parseFailed,
                                bool stopOnOpenFailure)
{
    QFile file(d->m_strFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << openFailed;
        // Without the stop flag control falls through to the parse, whose failure also returns
        // false before d is changed.
        if (stopOnOpenFailure)
            return false;
    }
    QDomDocument document;
    if (!document.setContent(&file)) {
        qDebug() << parseFailed;
        return false;
    }
    file.close();
    d->m_objDocument = document;
    return true;
}

bool ReadWriteXML::saveDocument(const char *writeFailed)
{
    QSaveFile file(d->m_strFilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << writeFailed;
        return false;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    // With this policy the encoding named in the document's own XML declaration takes precedence
    // over the codec set above.
    d->m_objDocument.save(out, 4, QDomNode::EncodingFromDocument);
    // Text still buffered in the stream must reach the file before commit(), which puts what has
    // been written so far in place of the old file.
    out.flush();
    // commit() also fails when an earlier write to the temporary file failed, and the old file
    // then remains.
    if (!file.commit()) {
        qDebug() << writeFailed << file.errorString();
        return false;
    }
    return true;
}
