#pragma once

#include "pages/playback/download/BackupTaskInfo.h"

#include "widgets/settings/ReadWriteXML.h"

#include <QStringList>
#include <QVector>

// The download window's task file ("BackupConfig.xml" in the data folder): the list of
// unfinished downloads ("Backuping") and of finished ones ("Backuped"), each a sequence of
// UUID elements (attribute id) with the task's fields as child elements. The state is not
// stored: every task read back is paused, with the translated paused text as remark.
//
// Failures are logged and change nothing; a file that cannot be parsed is never overwritten.
class ReadWriteBackupXML : public ReadWriteXML
{
public:
    enum List { Backuping = 0, Backuped = 1 };
    // Scope of a delete: either list, or one of them.
    static constexpr int AnyList = -1;

    explicit ReadWriteBackupXML(const QString &name);

    // List 0 appends to the first "Backuping" element, any other value to "Backuped"
    // (created at the end of the root when missing).
    void addXMLNode(const int &list, const QVector<BackupTaskInfo> &tasks);
    // Removes, for each id, the first task element with it (in the given list, or in either).
    void deleteXML(const QStringList &ids, int list = AnyList);
    // Rewrites Size, CurrTime, Precent, Remark and StreamId of every element with the id;
    // a child that is missing is not added.
    void updateXML(const BackupTaskInfo &task);
    // Replace the vector with the list's tasks; leave it untouched when the file cannot be
    // read, is not parsable, or has another root or version.
    void readBackupingData(QVector<BackupTaskInfo> &tasks);
    void readBackupedData(QVector<BackupTaskInfo> &tasks);

private:
    void readList(const QString &listName, const char *operation, QVector<BackupTaskInfo> &tasks);
    static QString listTag(int list);
};
