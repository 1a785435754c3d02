#pragma once

#include "widgets/sheet/ExcelSaveResult.h"

#include <QList>
#include <QString>
#include <QVariantList>

// What an import did, row by row, and the one way every import ends on it. Each row of the
// input ends as one result row: its cells as they were read and its outcome (done, or refused
// with the reason). The counts are the rows' own; the ending follows them: every row done is
// a success, some refused a warning with the counts, none done a failure, no row at all
// "nothing to import". The result workbook is the input's header with a result column, then
// the rows, the result cell of each under that column.
class ImportResult
{
public:
    enum Kind { NothingToDo, AllDone, SomeRefused, NoneDone };
    // The toast kinds (KtMessageBoxFlowDownWidget::MessageType, BaseWidget::setTips).
    enum MessageType { Success = 1, Warning = 2, Failure = 3 };

    void clear();
    // The input's header row; the result column's caption is put after it.
    void setHeader(const QVariantList &inputHeader);
    bool hasHeader() const { return m_bHeader; }
    QVariantList inputHeader() const { return m_header; }
    // One row of the input as read, with its outcome.
    void addRow(const QVariantList &cells, bool done, const QString &reason = QString());

    int total() const { return m_rows.size(); }
    int doneCount() const { return m_nDone; }
    int refusedCount() const { return m_rows.size() - m_nDone; }
    bool isDone(int row) const { return m_rows.value(row).done; }
    QString reason(int row) const { return m_rows.value(row).reason; }
    QVariantList cells(int row) const { return m_rows.value(row).cells; }

    Kind kind() const { return kindOf(m_nDone, refusedCount()); }
    static Kind kindOf(int done, int refused);
    static MessageType messageTypeOf(Kind kind);

    // The result cell: "Success", or "Failed(reason)".
    static QString statusText(bool done, const QString &reason);
    // The caption of the result column.
    static QString columnCaption();

    // The ending in words, with the counts ("Import completed: all 5 imported", "Import
    // ended: 3 of 5 not imported", "Import failed: none of 4 imported", "Nothing to import").
    QString summary() const;
    // The ending the operator is told: the summary, then `note` (why the run stopped, say),
    // then where the result workbook went or why it was not written (`saved` from writing it;
    // an empty one when none was asked for).
    QString report(const QString &note = QString(), const ExcelSaveResult &saved = {}) const;
    // How it is told: the kind's, and at least a warning when the note says something went
    // wrong (`noteIsTrouble`) or the result workbook could not be written.
    MessageType messageType(bool noteIsTrouble = false, const ExcelSaveResult &saved = {}) const;

    // The result workbook's rows: the header (when one was given) with the result column's
    // caption, then each row's cells and its result cell, every row as wide as the widest so
    // that the results stand in one column under their caption.
    QList<QVariantList> sheetRows() const;

private:
    struct Row
    {
        QVariantList cells;
        bool done = false;
        QString reason;
    };

    QVariantList m_header;
    bool m_bHeader = false;
    QList<Row> m_rows;
    int m_nDone = 0;
};
