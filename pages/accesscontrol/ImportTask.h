#pragma once

#include "platform/parlex/generated/ParlexCommon.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/sheet/ImportResult.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class QThread;

// Imports the persons of a workbook into one access-control terminal: reads and checks the
// rows on a reading thread, then uploads each person's face picture, sends the uploaded
// persons in add requests of 20 and follows the terminal's write results.
//
// Every counter, list and result row belongs to the GUI thread: the reading thread works on
// its own copy of the rows and hands its whole result over once, queued. Each row of the
// workbook ends with exactly one result row; an inactivity time-out ends the import with a
// report (rows still pending fail with "time-out"), and write results for cards of other
// imports are ignored.
class ImportTask : public QObject
{
    Q_OBJECT
public:
    // One row of the workbook, checked.
    struct Row
    {
        ST_MSGNvrPersonIndex person;
        QString picture; ///< the picture cell, "0" when empty
        QString file; ///< the picture file found (empty when none)
        QString reason; ///< the failed checks, joined by "/" (empty: the row passes)
        QString workText; ///< the work number cell as written in the workbook
        QString validityText; ///< the validity cell as written in the workbook
        QVariantList cells; ///< the row as read, for its result row
    };

    // Sends one add request; false with the error text on failure.
    using PageSender =
            std::function<bool(ParlexAddArchivesRequestMessage &request, QString &error)>;
    // Queues the upload of a local file under a remote name; the task id (events of type 1004
    // come back to the task), or a negative number when refused.
    using Uploader = std::function<int(const QString &local, const QString &remote)>;

    static constexpr int kPageSize = 20;
    static constexpr int kTimeoutMs = 20000;
    static constexpr qint64 kMaxPictureBytes = 2 * 1024 * 1024;

    explicit ImportTask(QObject *parent = nullptr);
    ~ImportTask() override;

    void setFilePath(const QString &path) { m_strFilePath = path; }
    void setDeviceId(int deviceId) { m_nDeviceId = deviceId; }
    void setPageSender(PageSender sender) { m_pageSender = std::move(sender); }
    void setUploader(Uploader uploader) { m_uploader = std::move(uploader); }
    void setTimeoutMs(int ms) { m_nTimeoutMs = ms; }

    // Starts reading the workbook. Once only; later calls do nothing.
    void start();
    // True from start() until the import has ended (reported every row).
    bool isRunning() const { return m_bStarted && !m_bEnded; }
    bool isEnded() const { return m_bEnded; }
    // The workbook's header with the result column, then one row per workbook row (its
    // cells as read, its outcome), in the order the results came.
    QList<QVariantList> resultRows() const { return m_result.sheetRows(); }
    // What the import did, row by row; the counts it ends with are the result's.
    const ImportResult &result() const { return m_result; }

    int total() const { return m_nTotal; }
    int failed() const { return m_nFailed; }
    int uploaded() const { return m_nUploaded; }
    int sent() const { return m_nSent; }
    int written() const { return m_nWritten; }
    int writeFailed() const { return m_nWriteFailed; }

    // The reason of a terminal's write result code (0 is success and has none).
    static QString writeResultReason(int code);

    // A data row of at least five cells as a row to check; false for shorter rows.
    static bool organizePersonLine(const QVariantList &line, Row &out);
    // The failed checks of a row, joined by "/" (empty when it passes); `file` gets the
    // picture file that was tested.
    static QString isValidity(const ST_MSGNvrPersonIndex &person, const QString &picture,
                              const QString &folder, QString *file = nullptr);
    // The persons in requests of at most `size`.
    static QList<std::vector<ST_MSGNvrPersonIndex>> pagesOf(
            const std::vector<ST_MSGNvrPersonIndex> &persons, int size = kPageSize);
    // Reads and checks a workbook (any thread; touches nothing shared). False when the file
    // cannot be read. `header` gets the workbook's header row; `warning` the operator's
    // warning for a workbook read only in part (see ExcelRows::warning()).
    static bool readWorkbook(const QString &path, QList<Row> &rows, QVariantList *header = nullptr,
                             QString *warning = nullptr);
    // For the operator, when the workbook was read only in part.
    QString readWarning() const { return m_strReadWarning; }

signals:
    void transResult(int total, int failed, int uploaded);
    void updateWriteDevProgress(int total, int failed, int written);
    // The workbook could not be read or held no person: the import ended without rows.
    void importFailed(QString reason);

public slots:
    void slotAddPersons();
    void slot_CompareNotifyReceived(int type, ST_MSGNvrUploadNotifyInfoList list);
    void importTimeout();

protected:
    bool event(QEvent *event) override;

private:
    void onRead(bool readable, const QList<Row> &rows, const QVariantList &header,
                const QString &warning);
    void startUpload(int index);
    void failRow(int index, const QString &reason);
    void addResult(int index, bool success, const QString &reason);
    void checkUploadPhaseEnd();
    void endWritePhase();
    void reportWrites();
    void finish();

    QString m_strFilePath;
    QString m_strReadWarning;
    int m_nDeviceId = -1;
    int m_nTimeoutMs = kTimeoutMs;
    PageSender m_pageSender;
    Uploader m_uploader;
    std::unique_ptr<QThread> m_pReader;
    QTimer m_objTimer;

    QList<Row> m_rows;
    QVector<bool> m_accounted; // a result row was written for the row
    QHash<int, int> m_pendingUploads; // task id -> row
    QHash<int, QString> m_remoteOfRow;
    std::vector<int> m_addQueue; // rows uploaded, waiting for the add requests
    QHash<QString, int> m_sentCards; // card -> row, for the persons sent
    ImportResult m_result;

    int m_nTotal = 0;
    int m_nFailed = 0;
    int m_nUploaded = 0;
    int m_nSent = 0;
    int m_nWritten = 0;
    int m_nWriteFailed = 0;
    bool m_bStarted = false;
    bool m_bUploadDone = false;
    bool m_bSending = false; // add requests under way (their answers let notifications in)
    bool m_bEnded = false;
};
