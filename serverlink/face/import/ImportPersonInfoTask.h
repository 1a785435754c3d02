#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/face/import/AddPersonInfoThread.h"
#include "serverlink/face/import/FileTransData.h"
#include "serverlink/face/import/ImportMetaTypes.h"
#include "serverlink/face/import/PersonWorkbook.h"
#include "widgets/sheet/ExcelRows.h"
#include "widgets/sheet/ImportResult.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

class SendEventThread;
class TransTaskInfo;

// Imports persons from a person workbook, or in picture mode from a folder of face pictures
// whose names carry the person's fields: reads the rows (creating missing person types and,
// under libraries the user may add to, missing sub-libraries, but only for rows that pass
// every other check), uploads every picture as its own transfer, hands each complete person
// to the adder, counts the outcomes and writes the result workbook into the temporary folder.
// Everything the import thread and the interface thread share is held under one mutex;
// only final transfer results count; the time-out starts once every upload is queued and
// starts again with every outcome (of an upload or of a batch of adds). It fails the persons
// whose pictures are still on their way; a time-out with nothing but persons waiting for their
// batch's answer fails those: each batch has the whole time to answer. Every run ends with
// importEnded, also one that had nothing to do, could not read its rows or was interrupted
// (requestInterruption(): the persons without an outcome fail as cancelled).
class ImportPersonInfoTask : public QThread
{
    Q_OBJECT
public:
    // Queues one upload; the task id, or a negative number when refused.
    using Uploader = std::function<int(const TransTaskInfo &task)>;
    static constexpr int kTimeoutMs = 50000;
    static constexpr int kMaxNewTypes = 100;

    explicit ImportPersonInfoTask(QObject *page = nullptr);
    ~ImportPersonInfoTask() override;

    void setFilePath(const QString &path) { m_strPath = path; }
    void setGuardianMode(bool on) { m_bGuardianMode = on; }
    void setPictureMode(bool on) { m_bPictureMode = on; }
    void setUploader(Uploader uploader) { m_uploader = std::move(uploader); }
    void setTimeoutMs(int ms) { m_nTimeoutMs = ms; }
    AddPersonInfoThread *adder() const { return m_pAdder; }

    QString resultPath() const;
    // For the operator with the end of the run: the workbook was read only in part (see
    // ExcelRows::warning()), pictures could not be scaled, too many new person types. Said at
    // the end, never while the run goes (only its progress speaks then).
    QString readWarning() const;
    // The result workbook's rows: the input's header with the result column, one row per
    // row read (its cells as read, its outcome).
    QList<QVariantList> resultRows() const;
    // What the run did, row by row; its counts are the ones the run ends with.
    ImportResult result() const;
    int total() const;
    int added() const;
    int failed() const;
    // False when the last run could not read its workbook or folder.
    bool wasRead() const { return m_bRead; }

signals:
    void transResult(int totalTocal, int failtCount, int successCount);
    void exportPath(QString resultPath);
    // The run ended: the result workbook (empty when none was written) and, translated,
    // what the operator should know beyond the result (nothing to import, the workbook could
    // not be read, the import was cancelled, the result could not be written); empty when
    // the import simply ran its course.
    void importEnded(const QString &resultPath, const QString &note);
    void refreshTree();
    void errorInfo(const QString &text, const int &kind);

public slots:
    void importTimeout();
    void slot_sendSuccessItem(ParlexArchiveList p_archiveList);
    void slot_sendFailItem(QString p_strRemark, ParlexArchiveInfoList p_archiveInfoList);
    void slot_processTransEvent(FileTransData p_data);

protected:
    bool event(QEvent *event) override;
    void run() override;

private:
    struct Person
    {
        PersonWorkbook::Row row;
        QVariantList cells; // the row as read, for its result row
        std::vector<std::string> serverPaths;
        int outcomes = 0;
        bool failed = false;
        bool complete = false; // every picture has an outcome
        bool counted = false; // counted in added or failed, with its result row
        QString reason;
    };
    struct Upload
    {
        int person = -1;
        std::string remote;
    };

    void loadTables();
    // A picture-mode row: the name's fields as read, and as the import takes them.
    struct PictureRow
    {
        QVariantList shown;
        QVariantList parsed;
    };
    // The rows to import: a workbook's into sheet, the picture mode's into rows.
    bool getPersonData(ExcelRows *sheet, QList<PictureRow> *rows, QString *typeHeader);
    // One row: `personLine` as the import takes it, `shown` as its result row shows it.
    void organizePersonLine(const QVariantList &personLine, const QVariantList &shown);
    int getLibraryId(const QString &text, const QString &separator, bool create);
    int getTypeID(const QString &name);
    int addPersonType(const QString &name);
    void uploadAll();
    void pictureOutcome(int index, bool success, const QString &reason);
    // A failed person without an outcome yet: counted, with its result row.
    void failPersonLocked(Person &person, const QString &reason);
    void addResultRowLocked(const QVariantList &cells, bool success, const QString &reason);
    // The run itself; the note importEnded gives.
    QString runImport();
    // Fails the persons still without an outcome, for reason: those whose pictures are on
    // their way, and with withAdder those waiting for their batch's answer too. How many.
    int failOutstanding(const QString &reason, bool withAdder);
    void restartTimeout();
    // Writes the result workbook; empty, or why it could not be written.
    QString writeResult();
    void emitProgress();
    bool isDone() const;
    // A note for the end of the run (see readWarning()).
    void addWarning(const QString &text);

    QString m_strPath;
    QString m_strBaseFolder;
    bool m_bGuardianMode = false;
    bool m_bPictureMode = false;
    int m_nTimeoutMs = kTimeoutMs;
    Uploader m_uploader;

    mutable QMutex m_mutex;
    QString m_strResultPath;
    QString m_strReadWarning;
    QList<Person> m_listPersons;
    QHash<QString, int> m_hashNumbers; // certificate number -> person index
    QMap<int, Upload> m_mapUploads; // transfer task id -> picture
    std::map<std::string, ParlexArchiveInfo> m_mapPersonsInfo;
    ImportResult m_result;
    int m_nTotal = 0;
    int m_nAdded = 0;
    int m_nFailed = 0;
    bool m_bUploadsQueued = false;
    std::atomic<bool> m_bFinished {false};
    std::atomic<bool> m_bRead {true};

    // Tables of the run (the import thread only).
    QMap<int, QString> m_mapValidTypes;
    QMap<int, QString> m_mapValidLibraries;
    std::vector<ParlexPersonGroup> m_vecGroups;
    QMap<int, int> m_mapCodes;
    PersonWorkbook::TypeList m_vecTypes;
    int m_nTypesAdded = 0;
    bool m_bTypeLimit = false;

    QTimer *m_pTimer = nullptr;
    AddPersonInfoThread *m_pAdder = nullptr;
    SendEventThread *m_pRelay = nullptr;
};
