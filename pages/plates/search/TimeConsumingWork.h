#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/sheet/ExcelSaveResult.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

// Writes the records of a plate search export into a workbook, on a thread of its own: a
// header row, then per record camera, time, plate, the plate picture (80 x 30, anchored in its
// cell), library and validity. A record whose picture did not arrive (empty or unreadable
// picture path) keeps its row with an empty picture cell.
//
// The page moves the worker to its thread and starts it by the thread's started signal. It
// reports a row at a time, then whether the workbook was saved (a cell that cannot be written,
// a text too long for a cell, fails the whole workbook, naming the cell; a workbook that
// cannot be written leaves the file that was at the path as it was), then completion; it is
// used once.
class TimeConsumingWork : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPictureColumn = 3;
    static constexpr int kPictureWidth = 80;
    static constexpr int kPictureHeight = 30;
    static constexpr int kTextFormat = 49;

    explicit TimeConsumingWork(QObject *parent = nullptr);
    ~TimeConsumingWork() override;

    void setFilePath(const QString &path) { m_strFilePath = path; }
    // The records, their picture field holding the local picture file (or nothing).
    void setRecords(const std::vector<SnapInfoRecord> &records) { m_vecRecords = records; }

    // The header row and one row of six texts per record (the picture column holds the file).
    static QList<QList<QVariant>> buildRows(const std::vector<SnapInfoRecord> &records);

public slots:
    void slot_doLongTimeWork();

signals:
    void signal_process(int total, int currNum);
    // The workbook written, or why not.
    void signal_saved(ExcelSaveResult result);
    void signal_complete();

private:
    QString m_strFilePath;
    std::vector<SnapInfoRecord> m_vecRecords;
};
