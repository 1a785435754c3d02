#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/dialog/KtDialog.h"

#include <QMap>
#include <QString>

#include <vector>

class DevProgressDialog;
class FileTransStateEvent;
class KtComboBoxWithTree;
class KtTabsComboWidget;
class KtTreeView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// Enrols strangers of the temporary library into a face library in one run: each record's
// snapshot is uploaded, a person is added with the record's name, a certificate number counted
// up from the start number and the uploaded face, and only then is the record taken out of
// the temporary library. Every upload carries its own copy of its record (matched by task
// id), so reopening the dialog during a run changes nothing of the running one; a record
// without a picture counts as failed.
class TempLibBatchAdd : public KtDialog
{
    Q_OBJECT
public:
    explicit TempLibBatchAdd(QWidget *parent = nullptr);
    ~TempLibBatchAdd() override;

    void showForRecords(const std::vector<TempGroupRecord> &records);

    // The start number of the text, or the key of its refusal ("TK_StrCanNotEmpty",
    // "TK_OnlyInputNumber").
    static bool parseStartNumber(const QString &text, int *number, QString *errorKey);

    // State, for tests.
    const std::vector<TempGroupRecord> &records() const { return m_vecRecords; }
    QMap<int, TempGroupRecord> pendingUploads() const { return m_mapTasks; }
    int successCount() const { return m_nSuccessCount; }
    int failCount() const { return m_nFailCount; }
    int totalCount() const { return m_nTotalCount; }
    bool isRunning() const { return m_bRunning; }
    QLineEdit *startNumberEdit() const { return m_pStartNum; }
    QComboBox *typeBox() const { return m_pType; }
    KtTreeView *libraryTree() const { return m_pLibTree; }
    KtComboBoxWithTree *libraryBox() const { return m_pGroup; }
    QLabel *selectedNumberLabel() const { return m_pSelectNumber; }
    DevProgressDialog *progressDialog() const { return m_pProgressDlg; }

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void batchAddFinished();

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonAddType_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void loadPersonTypes();
    void loadPersonGroups();

protected:
    bool event(QEvent *event) override;

private:
    void buildForm();
    void setTexts();
    bool uploadPic(const QString &file, TempGroupRecord record);
    void upload(FileTransStateEvent *event);
    void addPerson(const TempGroupRecord &record);
    void countFailure();
    void showCounts();
    void checkFinished();

    KtTabsComboWidget *m_pTypesWidget = nullptr;
    KtTreeView *m_pLibTree = nullptr;
    std::vector<TempGroupRecord> m_vecRecords;
    // The uploads of the running run: task id -> the record it enrols (owned copies).
    QMap<int, TempGroupRecord> m_mapTasks;
    int m_nCertNo = 0;
    int m_nGroupId = -1;
    int m_nPersonType = 0;
    int m_nSuccessCount = 0;
    int m_nFailCount = 0;
    int m_nTotalCount = 0;
    bool m_bRunning = false;
    // The platform's last refusal of the run (add or delete), shown when it ends.
    QString m_strLastError;
    DevProgressDialog *m_pProgressDlg = nullptr;

    QLabel *m_pIcon = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QLabel *m_pStartNumLabel = nullptr;
    QLineEdit *m_pStartNum = nullptr;
    QLabel *m_pTypeLabel = nullptr;
    QComboBox *m_pType = nullptr;
    QPushButton *m_pAddType = nullptr;
    QLabel *m_pGroupLabel = nullptr;
    KtComboBoxWithTree *m_pGroup = nullptr;
    QFrame *m_pLine = nullptr;
    QLabel *m_pSelectNumber = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
