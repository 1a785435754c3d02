#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

// Writes the records of an attribute export into XLSX workbooks on its own thread: a header row,
// then one text row per record (at most 100000 records a file: a.xlsx, a_1.xlsx, ...), with the
// picture's local path (or the download failure text) in a twelfth column when pictures were
// exported. Progress comes after every row (every 1000th of more than 1000); whether every file
// was saved comes before the end.
class CategoricalPropertyWriteExecl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRecordsPerFile = 100000;

    explicit CategoricalPropertyWriteExecl(QObject *parent = nullptr);

    void setFilePath(const QString &path) { m_strFilePath = path; }
    void setData(std::vector<ST_MSGQueryCategoricalPropertyFaceNotifyInfo> records);
    void setPicMode(int mode) { m_nPicMode = mode; }
    // Display names of the channels (read on the GUI thread); a channel without one shows its uid.
    void setChannelNames(const QHash<QString, QString> &names) { m_channelNames = names; }

    // The header row of a picture mode (translated keys).
    static QStringList headerRow(int picMode);
    // The cells of one record; `pictureFolder` is the "pic" folder beside the workbook.
    static QStringList recordRow(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record,
                                 int picMode, const QString &pictureFolder,
                                 const QString &channelName);
    // The file of workbook k (0 the chosen path) for `total` records.
    static QString fileNameOf(const QString &path, int k, int total);

public slots:
    void slot_doLongTimeWork();

signals:
    void signal_process(int total, int current);
    // Every workbook file saved (false: at least one could not be written).
    void signal_saved(bool allSaved);
    void signal_complete();

private:
    QString m_strFilePath;
    std::vector<ST_MSGQueryCategoricalPropertyFaceNotifyInfo> m_records;
    int m_nPicMode = 0;
    int m_nRowsWritten = 0;
    QHash<QString, QString> m_channelNames;
};
