#pragma once

#include "widgets/settings/ReadWriteXML.h"

#include "app/settings/LastSaveInfo.h"

#include <QVector>

// The open-pages file "LastSaveConfig.xml": the page states each navigation window had open,
// so the next start reopens them. Root "LastSaveConfig" holds the sections "Preview",
// "AiPreview" (page id "-1") and "Map" (page id "-2"); a section holds one "UUID" element
// (id, LayoutId, LayoutMode) per page with one "LayoutInfo" (winId, channelId) per window.
//
// A page id is stored once: adding a state replaces every earlier element of its id, and
// deleting an id removes all of its elements. No operation reports failure; each failure is
// a log line and leaves the file as it was.
class ReadWriteLastSaveXML : public ReadWriteXML
{
public:
    explicit ReadWriteLastSaveXML(const QString &name);

    /// Writes every state into its section, in order, replacing earlier states of its id.
    void addDataNode(const QVector<LastSaveInfo> &states);
    /// Replaces `states` with every state of the file (Preview, AiPreview, Map); left as it
    /// was when the file cannot be read. An element with a blank id is skipped alone.
    void readXML(QVector<LastSaveInfo> &states);
    /// Removes every element of each id; sections left empty go too.
    void deleteXML(const QVector<QString> &ids);

    /// Section of a page id: "AiPreview" for "-1", "Map" for "-2", else "Preview".
    static QString sectionOf(const QString &id);
};
