#pragma once

#include "pages/plates/PlateFileChooser.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/sheet/ExcelSaveResult.h"
#include "widgets/sheet/ImportResult.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class BaseWidget;

// Imports plates from a workbook (.xlsx, or .xls through the kit's reader) in the export's
// layout. Every row is checked as the plate dialog checks a plate (plate text, validity as
// "begin~end" or the permanent pair, remark); its library path is resolved from the root,
// creating missing libraries; the plate then needs the add right of its library, and must
// not be in that library already (nor earlier in the same workbook). Valid plates are added
// one request at a time; the result workbook is the input's header with a result column,
// then every plate sent with its outcome, then every rejected row with its reason, each row
// as it was read.
class PlateImportRun : public QObject
{
    Q_OBJECT
public:
    using AddPlate = std::function<bool(ParlexAddArchiveRequestMessage &,
                                        ParlexAddArchiveResponseMessage &)>;
    enum Outcome { Done, FileMissing, FileUnreadable, ResultNotWritten };
    static constexpr int kReadPageSize = 100;

    explicit PlateImportRun(BaseWidget *page);

    PlateFileChooser &fileChooser() { return m_chooser; }
    // The add request (by default the AI request manager's).
    void setAddPlate(AddPlate add) { m_add = std::move(add); }

    Outcome run(const QString &filePath);

    bool processLine(const QStringList &cells, std::vector<ParlexArchive> &plates, QString &error);
    // The library of a path of displayed names from the root, missing ones created; -1 when
    // the path does not resolve.
    int getLibIdByPath(const QString &path, const QString &separator);

    int plateCount() const { return m_nPlates; }
    int failedCount() const { return m_nFailed; }
    int succeededCount() const { return m_nSucceeded; }
    int rejectedCount() const { return m_nRejected; }
    bool createdLibraries() const { return !m_created.isEmpty(); }
    // The result workbook's rows (its header first).
    QList<QVariantList> resultRows() const { return m_result.sheetRows(); }
    const ImportResult &result() const { return m_result; }
    // The writing of the result workbook the operator asked for (none when not asked).
    const ExcelSaveResult &saveResult() const { return m_saved; }
    QString resultPath() const { return m_strResultPath; }
    // For the operator, when the workbook was read only in part (see ExcelRows::warning()).
    QString readWarning() const { return m_strReadWarning; }
    DevProgressDialog *progressDialog() const { return m_pProgress; }

private:
    bool mayAddTo(int libraryId) const;
    // True when the library holds the plate already or an earlier row of this import took it
    // there; a library whose plates cannot be read leaves the decision to the platform.
    bool plateTaken(int libraryId, const QString &plate);

    BaseWidget *m_pPage = nullptr;
    PlateFileChooser m_chooser;
    AddPlate m_add;
    QPointer<DevProgressDialog> m_pProgress;
    QSet<int> m_created;
    // Plate numbers of each library met so far (read once per library, then each row's added).
    QHash<int, QSet<QString>> m_libraryPlates;
    QSet<int> m_unreadLibraries;
    ImportResult m_result;
    ExcelSaveResult m_saved;
    QString m_strResultPath;
    QString m_strReadWarning;
    int m_nPlates = 0;
    int m_nFailed = 0;
    int m_nSucceeded = 0;
    int m_nRejected = 0;
};
