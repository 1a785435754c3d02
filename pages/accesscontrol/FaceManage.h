#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/accesscontrol/ImportTask.h"
#include "platform/parlex/generated/ParlexCommon.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/tree/Node.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QVariantList>

#include <functional>
#include <vector>

class AcsAddPerson;
class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class PagedListWait;
class KtTreeView;
class QLabel;
class QPushButton;

class SubmitWait;

// The persons tab of the access-control page: the terminals in a tree; the persons of the
// chosen terminal page by page, with add, view, delete, the template workbook and the import.
class FaceManage : public BaseWidget
{
    Q_OBJECT
public:
    // A file dialog's answer (tests answer without a dialog): parent, title, proposed path or
    // start folder, filter; empty when nothing was chosen.
    using FileChooser =
            std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;

    explicit FaceManage(QWidget *parent = nullptr);
    ~FaceManage() override;

    void setSaveFileChooser(FileChooser chooser) { m_saveChooser = std::move(chooser); }
    void setOpenFileChooser(FileChooser chooser) { m_openChooser = std::move(chooser); }

    int deviceId() const { return m_nDeviceId; }
    const std::vector<ST_MSGNvrPersonIndex> &persons() const { return m_vecPersons; }
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pager() const { return m_pPager; }
    PagedListWait *listWait() const { return m_pListWait; }
    KtTreeView *tree() const { return m_pTree; }
    AcsAddPerson *editor() const { return m_pEditor; }
    ImportTask *importTask() const { return m_pImportTask; }
    QPushButton *addButton() const { return m_pButtonAdd; }
    QPushButton *deleteButton() const { return m_pButtonDelete; }
    QPushButton *importButton() const { return m_pButtonImport; }
    QPushButton *exportButton() const { return m_pButtonExport; }
    KtMessageDialog *confirmDialog() const { return m_pConfirm; }
    // The path the last import result was saved to (empty when none).
    QString lastResultPath() const { return m_strLastResultPath; }
    // Imports ended since the page was made.
    int importsEnded() const { return m_nImportsEnded; }
    // The folder workbooks are proposed in (the documents folder).
    static QString proposedFolder();
    static QList<KtTableColumn> columns();

public slots:
    void treeItemClickedSlot(Node node);
    void slotGoToPage(int page, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType type, QString dataId);
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonExport_clicked();
    void on_pushButtonImport_clicked();
    void slotAddPerson();
    void slotConfirmToDeletePerson(QStringList cards);
    void slotConfirmToDeletePersons();
    void slotDeletePersonAndFace(QStringList cards);
    void slotUpdatetransResult(int total, int failed, int uploaded);
    void slot_updateWriteDevProgress(int total, int failed, int written);
    void slot_saveImportResult(QList<QVariantList> rows);
    void slotImportFailed(QString reason);
    // Views the person of a card with the picture the terminal holds for it.
    void viewPerson(const QString &card);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    bool event(QEvent *event) override;

private:
    void buildForm();
    void setButtonsEnabled(bool enabled);
    void showPerson(const ST_MSGNvrPersonIndex &person, const QString &picturePath);
    void ensureEditor();
    void endImport();
    void toast(const QString &text, int type);

    KtTreeView *m_pTree = nullptr;
    QLabel *m_pLabelDevName = nullptr;
    QPushButton *m_pButtonAdd = nullptr;
    QPushButton *m_pButtonDelete = nullptr;
    QPushButton *m_pButtonImport = nullptr;
    QPushButton *m_pButtonExport = nullptr;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the table waiting for its page
    KtMessageDialog *m_pConfirm = nullptr;
    AcsAddPerson *m_pEditor = nullptr;
    QPointer<ImportTask> m_pImportTask;
    QPointer<DevProgressDialog> m_pUploadDialog;
    QPointer<DevProgressDialog> m_pWriteDialog;

    int m_nDeviceId = -1;
    std::vector<ST_MSGNvrPersonIndex> m_vecPersons;
    QStringList m_carIdList;
    // Picture downloads under way: task id -> the person and its picture path.
    QHash<int, QPair<ST_MSGNvrPersonIndex, QString>> m_hashViews;
    FileChooser m_saveChooser;
    FileChooser m_openChooser;
    QString m_strLastResultPath;
    int m_nImportsEnded = 0;
    SubmitWait *m_pDeleteWait = nullptr; // A delete on its way: a spinner after a moment, no second
                                         // one (nor another device) meanwhile.
};
