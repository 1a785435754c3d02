#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/sheet/ExcelSaveResult.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

class BaseWidget;

// Exports the plates of a library (with its sub-libraries when asked) into a workbook: the
// plates are read 100 a page while a progress dialog counts them, then written as one
// workbook in the import layout. A page that cannot be read stops the export: nothing is
// written and the warning names how many plates are missing. A workbook that cannot be
// written is reported with the reason; a workbook already at the path stays as it was.
class PlateExportRun : public QObject
{
    Q_OBJECT
public:
    using Query = std::function<bool(ParlexGetArchiveRequestMessage &,
                                     ParlexGetArchiveResponseMessage &)>;
    enum Outcome { Written, FileRefused, FirstPageFailed, PageFailed, SaveFailed };
    static constexpr int kPageSize = 100;

    explicit PlateExportRun(BaseWidget *page);

    // The plate query (by default the AI request manager's).
    void setQuery(Query query) { m_query = std::move(query); }

    Outcome run(const QString &filePath, int libraryId, bool includeSubLibraries);
    int missingCount() const { return m_nMissing; }
    // The workbook written by the last run, or why it was not.
    const ExcelSaveResult &saveResult() const { return m_saved; }
    // The counts the progress dialog showed, in order (plates gathered so far).
    const QList<int> &progressSteps() const { return m_progressSteps; }
    DevProgressDialog *progressDialog() const { return m_pProgressDialog; }

    bool queryLicensePlates(ParlexGetArchiveRequestMessage &request,
                            std::vector<ParlexArchive> &out,
                            ParlexGetArchiveResponseMessage *paging = nullptr);
    // Appends the header when rows is empty, then one row per plate.
    static void appendExportRows(const std::vector<ParlexArchive> &plates,
                                 QList<QVariantList> &rows);

signals:
    void progressChanged(int total, int failed, int succeeded);

private:
    void showProgress(int total, int gathered);
    void closeProgress();

    BaseWidget *m_pPage = nullptr;
    Query m_query;
    QPointer<DevProgressDialog> m_pProgressDialog;
    ExcelSaveResult m_saved;
    int m_nMissing = 0;
    QList<int> m_progressSteps;
};
