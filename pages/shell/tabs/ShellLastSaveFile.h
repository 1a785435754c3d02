#pragma once

#include "pages/shell/core/ShellTypes.h"

#include <QStringList>
#include <QVector>

class QDomDocument;

// The open-pages file "LastSaveConfig.xml": which preview-type pages were open, with
// their layout, split mode and channels. Root "LastSaveConfig" (version "1.0") with the
// containers "Preview", "AiPreview" (id "-1") and "Map" (id "-2"); one "UUID" element
// (id, LayoutId, LayoutMode) per page with one "LayoutInfo" (winId, channelId) per window.
// Written as UTF-8 with an indentation of 4.
//
// A file that cannot be read, does not parse, or has another root or version gives no
// records and is never changed.
class ShellLastSaveFile
{
public:
    explicit ShellLastSaveFile(const QString &rootName = QStringLiteral("LastSaveConfig"));

    void setFilePath(const QString &path) { m_strFilePath = path; }
    QString filePath() const { return m_strFilePath; }
    // "<data folder>/LastSaveConfig.xml".
    static QString defaultFilePath();

    // Creates the file with its root element when it does not exist.
    bool createXML();
    // Appends every record to its container.
    bool addDataNode(const QVector<PreviewConfigParam> &records);
    // The records of the file in reading order (Preview, AiPreview, Map); false and no
    // records when the file is missing, unreadable or not an open-pages file.
    bool readXML(QVector<PreviewConfigParam> &records) const;
    // Removes every entry whose id is listed; containers left empty go too.
    bool deleteXML(const QStringList &ids);
    // Replaces every entry of the file by the records (one write); a missing file is
    // created only when there is something to write.
    bool replaceAll(const QVector<PreviewConfigParam> &records);

    // Container of an id: "AiPreview" for "-1", "Map" for "-2", else "Preview".
    static QString containerOf(const QString &id);

private:
    bool loadDocument(QDomDocument &doc, const char *openError, const char *parseError) const;
    bool writeDocument(const QDomDocument &doc, const char *openError) const;
    bool isOurRoot(const QDomDocument &doc) const;
    static void appendRecords(QDomDocument &doc, const QVector<PreviewConfigParam> &records);

    QString m_strRootName;
    QString m_strFilePath;
};
