#pragma once

#include "media/library/LibraryPageBase.h"
#include "pages/plates/LicensePlateLibFilterParam.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/tree/Node.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QVector>

#include <vector>

class AddLicensePlateInfo;
class AddLicensePlateLib;
class ExportLicensePlateInfo;
class FilterTipsLab;
class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class LicensePlateLibTrreView;
class LicensePlateSearchDlg;
class PlateExportRun;
class PlateImportRun;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QResizeEvent;

// The plate library page (function 31): the tree of plate libraries on the left; on the
// right the plates of the selected library page by page, with the library and plate
// operations its privilege mask allows, a filter by plate and remark, the sub-library
// switch, and the import and export of workbooks.
class LicensePlateLib : public LibraryPageBase
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 31;

    explicit LicensePlateLib(QWidget *parent = nullptr);
    ~LicensePlateLib() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

    // State for tests and owners.
    LicensePlateLibTrreView *libTree() const { return m_pLibTree; }
    KtTableView *table() const { return m_pTable; }
    LicensePlateSearchDlg *searchDialog() const { return m_pSearchDlg; }
    AddLicensePlateInfo *plateDialog() const { return m_pLicensePlateInfoDlg; }
    AddLicensePlateLib *libraryDialog() const { return m_pLicensePlateLibDlg; }
    ExportLicensePlateInfo *exportDialog() const { return m_pExportDlg; }
    PlateImportRun *importRun() const { return m_pImportRun; }
    PlateExportRun *exportRun() const { return m_pExportRun; }
    const std::vector<ParlexArchive> &plates() const { return m_vecLicensePlates; }
    int libraryId() const { return m_nCurLibId; }
    // The libraries known to the page (loaded after the show and after each library add).
    int libraryNodeCount() const { return m_vecLibNodes.size(); }
    QString tipText() const { return m_strTips; }
    int tipType() const { return m_eTipsType; }
    QWidget *control(const QString &objectName) const;
    // The buttons a privilege mask shows, by object name (the others are hidden).
    static QStringList buttonsOfMask(int mask);

public slots:
    void on_enterPushButton_clicked();
    void on_deletePushButton_clicked();
    void on_importPushButton_clicked();
    void on_exportPushButton_clicked();
    void on_pushButtonAddLib_clicked();
    void on_pushButtonEditLib_clicked();
    void on_pushButtonSearch_clicked();

    void slotTreeSelect(int LibId) override;
    void slotAddLib(int LibId, int parentID, QString code) override;
    void slotEditLib(int LibId, int parentID, QString code, ParlexArchiveGroup *group);

    void slotOperatorButtonClicked(KtOperatorType type, QString personid);

    void slot_closeLicensePlateDlg();
    void slotStartFilterSearch(LicensePlateLibFilterParam filterParam);
    void FilterTipsclose(QString strcontent);
    void slot_StartExportLicensePlate(QString filepath);
    void slotExportSuccess();
    void slotImportFileSelected(QString filePath);
    void slotImportSuccess();

    bool slotGetLicensePlate(const std::vector<int> &Idlist, int pageNum = 1, int pageSize = 10);
    void slotDeletePersonAndFace(const std::vector<int> &Idlist) override;
    void updateUI();
    void createAddLicensePlateInfoWidget();
    void createLibWidget();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    LibraryTreeBase *libraryTree() const override;
    bool prepareQuery() override;
    bool queryPage(int pageNum, int pageSize) override;
    QVector<Node> libraryNodes() const override;
    bool removeLibrary(int libraryId) override;
    void tellFailure(const char *key, const QString &reason) override;

private:
    void buildForm();
    void setUiTexts();
    void applyPrivilege(int mask);
    ParlexArchive findLicensePlate(int id) const;
    void layoutFilterTips();

    // Form.
    LicensePlateLibTrreView *m_pLibTree = nullptr;
    QLabel *m_pLibName = nullptr;
    QFrame *m_pLine = nullptr;
    QCheckBox *m_pShowSubOrg = nullptr;
    KtTableView *m_pTable = nullptr;
    QMap<QString, QPushButton *> m_mapButtons;

    AddLicensePlateInfo *m_pLicensePlateInfoDlg = nullptr;
    AddLicensePlateLib *m_pLicensePlateLibDlg = nullptr;
    QString m_strOperatedId;
    std::vector<ParlexArchive> m_vecLicensePlates;
    // No library until the platform named one: a query never goes to a guessed library.
    int m_nCurLibId = -1;
    ExportLicensePlateInfo *m_pExportDlg = nullptr;
    LicensePlateSearchDlg *m_pSearchDlg = nullptr;
    QPoint m_objSearchBtnPos;
    QString m_strFilterPlate;
    QString m_strFilterRemark;
    PlateImportRun *m_pImportRun = nullptr;
    PlateExportRun *m_pExportRun = nullptr;
};
