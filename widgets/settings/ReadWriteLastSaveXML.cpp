/*
 * Adds, reads and deletes page states in the XML document held by the shared private part d. Each
 * operation checks the path, loads the file through a base class loader and then works on the
 * document; the adding and deleting operations finally write it back as a whole. Changes stay in
 * memory until saveDocument(), so a return before that call leaves the file as it was.
 */
#include "widgets/settings/ReadWriteLastSaveXML.h"

#include "widgets/settings/ReadWriteLastSaveXMLPrivate.h"

#include <QDebug>
#include <QDomElement>
#include <QDomNodeList>

namespace {

// This order is also the order in which readXML returns states and addDataNode creates missing
// sections. A name that sectionOf() returns has to be listed here, or addDataNode could find no
// section to append to.
const char *const kSections[] = {"Preview", "AiPreview", "Map"};

const QString kUuid = QStringLiteral("UUID");
const QString kLayoutInfo = QStringLiteral("LayoutInfo");

// Removes every "UUID" element of the id; a section left without children goes too.
void removeId(QDomElement &root, const QString &id)
{
    const QDomNodeList entries = root.elementsByTagName(kUuid);
    // The node list is live and changes as elements are removed, so the matches are collected
    // first and removed in a second loop.
    QVector<QDomElement> matches;
    for (int i = 0; i < entries.size(); ++i) {
        const QDomElement entry = entries.at(i).toElement();
        if (entry.attribute(QStringLiteral("id")) == id)
            matches.append(entry);
    }
    for (QDomElement &entry : matches) {
        QDomNode section = entry.parentNode();
        section.removeChild(entry);
        // Only a direct child of the root is dropped when it becomes empty; an entry's parent at
        // any other depth stays.
        if (!section.hasChildNodes() && section.parentNode() == root)
            root.removeChild(section);
    }
}

} // namespace

ReadWriteLastSaveXML::ReadWriteLastSaveXML(const QString &name)
    : ReadWriteXML(new ReadWriteLastSaveXMLPrivate(name))
{
}

// The text is compared exactly, so "-1" with a blank after it falls through to "Preview".
QString ReadWriteLastSaveXML::sectionOf(const QString &id)
{
    if (id == QLatin1String("-1"))
        return QStringLiteral("AiPreview");
    if (id == QLatin1String("-2"))
        return QStringLiteral("Map");
    return QStringLiteral("Preview");
}

void ReadWriteLastSaveXML::addDataNode(const QVector<LastSaveInfo> &states)
{
    if (!checkPath("addDataNode"))
        return;
    if (!loadForWrite("open for add error...", "add setcontent error...", true))
        return;
    QDomDocument &document = d->m_objDocument;
    QDomElement root = document.documentElement();
    if (root.isNull()) {
        qDebug() << "root is NULL!";
    } else {
        for (const LastSaveInfo &state : states)
            removeId(root, state.UUID);
        // This has to follow the removals, which may have dropped a section they emptied.
        // Afterwards the lookup by sectionOf() below finds an element for each state.
        for (const char *name : kSections)
            if (root.firstChildElement(QLatin1String(name)).isNull())
                root.appendChild(document.createElement(QLatin1String(name)));
        for (const LastSaveInfo &state : states) {
            QDomElement section = root.firstChildElement(sectionOf(state.UUID));
            QDomElement entry = document.createElement(kUuid);
            entry.setAttribute(QStringLiteral("id"), state.UUID);
            entry.setAttribute(QStringLiteral("LayoutId"), state.LayoutId);
            entry.setAttribute(QStringLiteral("LayoutMode"), state.LayoutMode);
            for (const QPair<int, int> &pair : state.LayoutInfo) {
                QDomElement info = document.createElement(kLayoutInfo);
                // The pair holds the channel first and the window second; readXML rebuilds it in
                // the same order, so both places must change together.
                info.setAttribute(QStringLiteral("winId"), pair.second);
                info.setAttribute(QStringLiteral("channelId"), pair.first);
                entry.appendChild(info);
            }
            section.appendChild(entry);
        }
    }
    saveDocument("open for add error!");
}

void ReadWriteLastSaveXML::readXML(QVector<LastSaveInfo> &states)
{
    if (!checkPath("readXML"))
        return;
    if (!loadForRead())
        return;
    // The list is cleared after the load has succeeded, because the caller keeps its old states
    // when reading fails.
    states.clear();
    const QDomElement root = d->m_objDocument.documentElement();
    for (const char *name : kSections) {
        // A file may repeat a section name: each occurrence is read here, whereas addDataNode
        // appends to the first one.
        for (QDomElement section = root.firstChildElement(QLatin1String(name)); !section.isNull();
             section = section.nextSiblingElement(QLatin1String(name))) {
            for (QDomElement entry = section.firstChildElement(kUuid); !entry.isNull();
                 entry = entry.nextSiblingElement(kUuid)) {
                LastSaveInfo state;
                state.UUID = entry.attribute(QStringLiteral("id"));
                if (state.UUID.trimmed().isEmpty()) {
                    // One bad element costs only itself, not the rest of its section.
                    qDebug() << "nIndex is NULL!";
                    continue;
                }
                state.LayoutId = entry.attribute(QStringLiteral("LayoutId"));
                state.LayoutMode = entry.attribute(QStringLiteral("LayoutMode"));
                for (QDomElement info = entry.firstChildElement(); !info.isNull();
                     info = info.nextSiblingElement()) {
                    if (info.tagName() != kLayoutInfo)
                        continue;
                    // toInt() gives 0 for a missing or non-numeric attribute, so such an element
                    // still adds a pair. An element with winId 3 and channelId 7 becomes (7, 3).
                    state.LayoutInfo.append(
                            qMakePair(info.attribute(QStringLiteral("channelId")).toInt(),
                                      info.attribute(QStringLiteral("winId")).toInt()));
                }
                states.append(state);
            }
        }
    }
}

void ReadWriteLastSaveXML::deleteXML(const QVector<QString> &ids)
{
    if (!checkPath("deleteXML"))
        return;
    // Passing false means that a failed open is logged but does not end the load by itself; the
    // parse result then decides whether to go on.
    if (!loadForWrite("open for do error", "setcontent for do error", false))
        return;
    QDomElement root = d->m_objDocument.documentElement();
    if (root.isNull())
        return;
    // An id without an entry is simply passed over, and the file is rewritten even if nothing
    // matched.
    for (const QString &id : ids)
        removeId(root, id);
    saveDocument("open for remove error!");
}
