/*
 * Keeps the list of open pages in a small XML file through the Qt DOM classes. A change loads the
 * whole document, edits it in memory and writes it back in one go. loadDocument is the gate for
 * reading and editing: a file that fails to open, to parse or to pass the root check ends the
 * operation before anything is written. setFilePath has to be called first, since an empty path
 * makes these operations return false.
 */
#include "pages/shell/tabs/ShellLastSaveFile.h"

#include "app/settings/AppConfigHelper.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {
// This order is both the order in which missing containers are created and the order in which
// readXML returns the records.
const char *const kContainers[] = {"Preview", "AiPreview", "Map"};
const char *const kVersion = "1.0";
} // namespace

ShellLastSaveFile::ShellLastSaveFile(const QString &rootName)
    : m_strRootName(rootName)
{
}

QString ShellLastSaveFile::defaultFilePath()
{
    return QStringLiteral("%1/LastSaveConfig.xml")
            .arg(AppConfigHelper::instance()->getAppDataPath());
}

QString ShellLastSaveFile::containerOf(const QString &id)
{
    if (id == QLatin1String("-1"))
        return QStringLiteral("AiPreview");
    if (id == QLatin1String("-2"))
        return QStringLiteral("Map");
    // Other negative ids land here as well: "-3" goes to the same container as "4".
    return QStringLiteral("Preview");
}

bool ShellLastSaveFile::createXML()
{
    if (m_strFilePath.isEmpty())
        return false;
    // An existing file counts as success without a look inside; whether it is usable is decided by
    // loadDocument.
    if (QFile::exists(m_strFilePath))
        return true;
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(m_strRootName);
    root.setAttribute(QStringLiteral("version"), QLatin1String(kVersion));
    doc.appendChild(root);
    return writeDocument(doc, "Cannot write file %1:\n%2.");
}

bool ShellLastSaveFile::loadDocument(QDomDocument &doc, const char *openError,
                                     const char *parseError) const
{
    QFile file(m_strFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << QString::fromLatin1(openError).arg(m_strFilePath, file.errorString());
        return false;
    }
    QString error;
    int line = 0;
    int column = 0;
    // The messages take their values by position: line, column and then the parser's text.
    if (!doc.setContent(&file, &error, &line, &column)) {
        qDebug() << QString::fromLatin1(parseError).arg(line).arg(column).arg(error);
        return false;
    }
    if (!isOurRoot(doc)) {
        qDebug() << "ShellLastSaveFile: not an open-pages file of version" << kVersion
                 << m_strFilePath;
        return false;
    }
    return true;
}

bool ShellLastSaveFile::isOurRoot(const QDomDocument &doc) const
{
    const QDomElement root = doc.documentElement();
    if (root.isNull() || root.tagName() != m_strRootName)
        return false;
    // A root without a version attribute is accepted, one with "1.0" too, while "2.0" is refused.
    return !root.hasAttribute(QStringLiteral("version")) ||
            root.attribute(QStringLiteral("version")) == QLatin1String(kVersion);
}

bool ShellLastSaveFile::writeDocument(const QDomDocument &doc, const char *openError) const
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a write that fails
    // half way leaves the previous file as it was.
    QSaveFile file(m_strFilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug() << QString::fromLatin1(openError).arg(m_strFilePath, file.errorString());
        return false;
    }
    // The declaration is written as it always reads; the parser would re-quote it.
    QDomDocument body = doc.cloneNode(true).toDocument();
    // The declaration is taken out of a deep copy, so the caller's document stays untouched and
    // the file does not get two declarations.
    const QDomNode first = body.firstChild();
    if (first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml"))
        body.removeChild(first);
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    body.save(out, 4);
    // Text still buffered in the stream has to reach the file before commit closes it.
    out.flush();
    return file.commit();
}

void ShellLastSaveFile::appendRecords(QDomDocument &doc, const QVector<PreviewConfigParam> &records)
{
    QDomElement root = doc.documentElement();
    // Missing containers are made first, so the lookup for each record below finds one:
    // containerOf returns no name outside this list.
    for (const char *name : kContainers)
        if (root.firstChildElement(QLatin1String(name)).isNull())
            root.appendChild(doc.createElement(QLatin1String(name)));
    for (const PreviewConfigParam &record : records) {
        QDomElement container = root.firstChildElement(containerOf(record.UUID));
        QDomElement entry = doc.createElement(QStringLiteral("UUID"));
        entry.setAttribute(QStringLiteral("id"), record.UUID);
        entry.setAttribute(QStringLiteral("LayoutId"), record.LayoutId);
        entry.setAttribute(QStringLiteral("LayoutMode"), record.LayoutMode);
        for (const QPair<int, int> &pair : record.LayoutInfo) {
            QDomElement info = doc.createElement(QStringLiteral("LayoutInfo"));
            // The pair holds the channel first and the window second: (5, 0) becomes winId 0 and
            // channelId 5. readXML builds it in the same order.
            info.setAttribute(QStringLiteral("winId"), pair.second);
            info.setAttribute(QStringLiteral("channelId"), pair.first);
            entry.appendChild(info);
        }
        container.appendChild(entry);
    }
}

bool ShellLastSaveFile::addDataNode(const QVector<PreviewConfigParam> &records)
{
    if (m_strFilePath.isEmpty()) {
        qDebug() << "addDataNode, path is NULL";
        return false;
    }
    if (!createXML())
        return false;
    QDomDocument doc;
    if (!loadDocument(doc, "open for add error...", "add setcontent error... %1 %2 %3"))
        return false;
    // Records are added without a search for their ids, so an id already in the file then stands
    // there twice.
    appendRecords(doc, records);
    return writeDocument(doc, "open for add error!");
}

bool ShellLastSaveFile::readXML(QVector<PreviewConfigParam> &records) const
{
    if (m_strFilePath.isEmpty()) {
        qDebug() << "readXML, path is NULL";
        return false;
    }
    QDomDocument doc;
    if (!loadDocument(doc, "Cannot read file %1:\n%2.", "Parse error at line %1, column %2:\n%3"))
        return false;
    // Gathered in a local list, so the caller's list is replaced only after the file has loaded.
    QVector<PreviewConfigParam> result;
    const QDomElement root = doc.documentElement();
    for (const char *name : kContainers) {
        // Containers of the same name may occur more than once; their entries are joined.
        for (QDomElement container = root.firstChildElement(QLatin1String(name));
             !container.isNull(); container = container.nextSiblingElement(QLatin1String(name))) {
            for (QDomElement entry = container.firstChildElement(QStringLiteral("UUID"));
                 !entry.isNull(); entry = entry.nextSiblingElement(QStringLiteral("UUID"))) {
                PreviewConfigParam record;
                record.UUID = entry.attribute(QStringLiteral("id"));
                // An entry with a blank id ends the reading of its container. Entries before it
                // are kept, and the next container is read as usual.
                if (record.UUID.trimmed().isEmpty()) {
                    qDebug() << "nIndex is NULL!";
                    break;
                }
                record.LayoutId = entry.attribute(QStringLiteral("LayoutId"));
                record.LayoutMode = entry.attribute(QStringLiteral("LayoutMode"));
                for (QDomElement info = entry.firstChildElement(QStringLiteral("LayoutInfo"));
                     !info.isNull(); info = info.nextSiblingElement(QStringLiteral("LayoutInfo")))
                    record.LayoutInfo.append(
                            qMakePair(info.attribute(QStringLiteral("channelId")).toInt(),
                                      info.attribute(QStringLiteral("winId")).toInt()));
                result.append(record);
            }
        }
    }
    records = result;
    return true;
}

bool ShellLastSaveFile::deleteXML(const QStringList &ids)
{
    if (m_strFilePath.isEmpty()) {
        qDebug() << "deleteXML, path is NULL";
        return false;
    }
    QDomDocument doc;
    if (!loadDocument(doc, "open for do error", "setcontent for do error %1 %2 %3"))
        return false;
    QDomElement root = doc.documentElement();
    QDomElement container = root.firstChildElement();
    while (!container.isNull()) {
        // The sibling is fetched before any removal, because a node taken out of the tree no
        // longer leads to the next one. The entry loop does the same.
        QDomElement next = container.nextSiblingElement();
        QDomElement entry = container.firstChildElement(QStringLiteral("UUID"));
        while (!entry.isNull()) {
            QDomElement nextEntry = entry.nextSiblingElement(QStringLiteral("UUID"));
            if (ids.contains(entry.attribute(QStringLiteral("id"))))
                container.removeChild(entry);
            entry = nextEntry;
        }
        // A container emptied here can go, since appendRecords makes it again when a record needs
        // it.
        if (!container.hasChildNodes())
            root.removeChild(container);
        container = next;
    }
    return writeDocument(doc, "open for remove error!");
}

bool ShellLastSaveFile::replaceAll(const QVector<PreviewConfigParam> &records)
{
    if (m_strFilePath.isEmpty()) {
        qDebug() << "addDataNode, path is NULL";
        return false;
    }
    if (!QFile::exists(m_strFilePath)) {
        // No file and no records already amount to the wanted state, so no file is made.
        if (records.isEmpty())
            return true;
        if (!createXML())
            return false;
    }
    QDomDocument doc;
    if (!loadDocument(doc, "open for add error...", "add setcontent error... %1 %2 %3"))
        return false;
    QDomElement root = doc.documentElement();
    while (!root.firstChild().isNull())
        root.removeChild(root.firstChild());
    // Skipped for an empty list, which leaves a bare root instead of three empty containers.
    if (!records.isEmpty())
        appendRecords(doc, records);
    return writeDocument(doc, "open for add error!");
}
