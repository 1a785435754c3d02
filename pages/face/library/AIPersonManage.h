#pragma once

#include "media/library/LibraryPageBase.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/face/import/ImportPersonInfoTask.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"
#include "widgets/tree/Node.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

#include <map>
#include <string>
#include <vector>

class AddLibWidget;
class ExportPersons;
class ImportWidget;
class FileTransStateEvent;
class FilterTipsLab;
class FormAddPersonInfo;
class FormLibSet;
class KtFlowView;
class KtLoaddingWidget;
class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class LibTreeView;
class Piclab;
class PersonSearchDlg;
class PromptWidget;
class TempLibMainWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

// The person-library page (function 30): the library tree on the left; on the right the
// temporary library page, or the persons of the selected library page by page, as a table or
// as picture cards, with the library, person, filter and settings operations of its tool bar.
class AIPersonManage : public LibraryPageBase
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 30;

    explicit AIPersonManage(QWidget *parent = nullptr);
    ~AIPersonManage() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

    // State for tests and owners.
    LibTreeView *libTree() const { return m_pLibTree; }
    TempLibMainWidget *tempLibPage() const { return m_pTempLibPage; }
    KtTableView *table() const { return m_pTable; }
    KtFlowView *flowView() const { return m_pFlow; }
    PersonSearchDlg *searchDialog() const { return m_pPersonSearchDlg; }
    FormAddPersonInfo *personDialog() const { return m_pPersonInfoDlg; }
    AddLibWidget *libraryDialog() const { return m_pLibDlg; }
    FormLibSet *librarySettings() const { return m_pLibSetDlg; }
    ImportWidget *importDialog() const { return m_pImportDlg; }
    ExportPersons *exportDialog() const { return m_pExportDlg; }
    ImportPersonInfoTask *importTask() const { return m_pImportTask; }
    DevProgressDialog *progressDialog() const { return m_pProgressDlg; }
    const std::vector<ParlexArchive> &archives() const { return m_vecArchives; }
    QList<Piclab *> cards() const { return m_mapCards.keys(); }
    ParlexPersonFaceInfo cardInfo(Piclab *card) const { return m_mapCards.value(card); }
    const QMap<int, ParlexPersonFaceInfo> &pendingDownloads() const { return m_mapDownloads; }
    const ParlexGetArchiveRequestMessage &archiveRequest() const { return m_archiveRequest; }
    int operatorType() const { return m_nOperatorType; }
    int libraryId() const { return m_nLibId; }
    bool isGuardianMode() const { return m_bGuardianMode; }
    bool isCardMode() const;
    bool isLoading() const { return m_bLoading; }
    QWidget *toolButton(const QString &objectName) const;

    // A library's mask (bit 0 add, 1 delete, 2 edit, 3 view) on the controls and the row
    // buttons, both ways: what a mask grants shows, what it does not hides.
    void applyPrivilege(int mask);

    // Table rows of the current page, numbered from `first`.
    QList<KtTableDataList> buildTableRows(int first) const;

signals:
    void signalImportFinish();

public slots:
    void slotTreeSelect(int LibId) override;
    void slotNoGroup();
    bool slotGetPerson(const std::vector<int> &Idlist, int pageNum = 1, int pageSize = 10);
    void slotRefreshTable();
    void on_listPushButton_clicked();
    void on_marginPushButton_clicked();
    void slotAddWidget(const ParlexPersonFaceInfo &FaceInfo);
    void on_copyPushButton_clicked();
    void slot_refreshWidget();
    void updateUI();

    // Persons.
    void slotOperatorButtonClicked(int type, QString personid);
    void on_enterPushButton_clicked();
    void on_deletePushButton_clicked();
    void slotEditPerson();
    void slotDeletePerson();
    void slotDeletePersonAndFace(const std::vector<int> &Idlist) override;
    void createPersonWidget();

    // Libraries.
    void slotAddLib(int LibId, int parentID, QString code) override;
    void slotEditLib(int LibId, int parentID, QString code, ParlexPersonGroup *group);
    void createLibWidget();
    void on_pushButtonAddLib_clicked();
    void on_pushButtonEditLib_clicked();
    void on_pushButtonManualUpdate_clicked();
    void slotManualUpdateConfirm();
    void on_pushButtonSetLib_clicked();

    // Import and export.
    void on_importPushButton_clicked();
    void slotImportFile(QString file);
    void slotUpdatetransResult(int totalTocal, int failtCount, int successCount);
    void slotImportEnded(const QString &resultPath, const QString &note);
    void on_exportPushButton_clicked();
    void slotShowExport(bool p_bSuccess, const QString &message);
    void slot_errorInfo(QString p_strError, int p_nMessageType);

    // Filter.
    void on_pushButtonSearch_clicked();
    void slotStartFilterSearch(ParlexGetArchiveRequestMessage req);
    void FilterTipsclose(QString strcontent);

protected:
    bool event(QEvent *event) override;
    LibraryTreeBase *libraryTree() const override;
    bool queryPage(int pageNum, int pageSize) override;
    QVector<Node> libraryNodes() const override;
    bool removeLibrary(int libraryId) override;
    void tellFailure(const char *key, const QString &reason) override;

private:
    void buildForm();
    QList<KtTableColumn> buildTableHeader() const;
    void updateTexts();
    void downloadPic(const QString &path, const ParlexPersonFaceInfo &info);
    void onPicDownloaded(FileTransStateEvent *event);
    void clearFlowLayout();
    const ParlexArchive *findArchive(int id) const;
    void editPerson(int personId);
    void setWidgetsVisible(const QStringList &names, bool visible);

    // Form.
    QPushButton *m_pAddLibIcon = nullptr;
    LibTreeView *m_pLibTree = nullptr;
    QStackedWidget *m_pStackedLib = nullptr;
    TempLibMainWidget *m_pTempLibPage = nullptr;
    QWidget *m_pPersonPage = nullptr;
    QLabel *m_pLibName = nullptr;
    QCheckBox *m_pShowSubOrg = nullptr;
    QFrame *m_pLine = nullptr;
    QStackedWidget *m_pStacked = nullptr;
    KtFlowView *m_pFlow = nullptr;
    KtTableView *m_pTable = nullptr;
    PromptWidget *m_pTip = nullptr;
    // The free space of the tool bar right of the filter button, where the filter's tips line
    // up (and are cut off rather than laid over the mode buttons).
    QWidget *m_pTipRow = nullptr;
    QMap<QString, QPushButton *> m_mapButtons;

    FormAddPersonInfo *m_pPersonInfoDlg = nullptr;
    AddLibWidget *m_pLibDlg = nullptr;
    QString m_strOperatorDataId;
    std::vector<ParlexArchive> m_vecArchives;
    std::map<int, std::vector<std::string>> m_mapArchivePictures;
    QMap<Piclab *, ParlexPersonFaceInfo> m_mapCards;
    QMap<int, std::string> m_mapShownFaces;
    // Downloads of card pictures by task id, each with the person it is for.
    QMap<int, ParlexPersonFaceInfo> m_mapDownloads;
    int m_nLibId = 1;
    PersonSearchDlg *m_pPersonSearchDlg = nullptr;
    ParlexGetArchiveRequestMessage m_archiveRequest;
    int m_nOperatorType = 6;
    FormLibSet *m_pLibSetDlg = nullptr;
    bool m_bGuardianMode = false;
    QPointer<DevProgressDialog> m_pProgressDlg;
    QPointer<ImportPersonInfoTask> m_pImportTask;
    ExportPersons *m_pExportDlg = nullptr;
    ImportWidget *m_pImportDlg = nullptr;
};
