#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/dialog/KtDialog.h"

#include <QString>

#include <vector>

class KtComboBoxWithTree;
class KtTreeView;
class QLabel;
class QLineEdit;
class QPushButton;
class SubmitWait;

// Adds a face library under a parent library, or edits the name and remark of one. The name
// is checked trimmed (blanks only are refused); an add needs a chosen parent, and a parent
// with all 999 child codes taken refuses the new library.
class AddLibWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit AddLibWidget(QWidget *parent = nullptr);
    ~AddLibWidget() override;

    void setData(ParlexPersonGroup *group);
    void showLib(int id, int parentId, QString code);

    int libraryId() const { return m_nLibId; }
    int parentId() const { return m_nParentId; }
    QLineEdit *nameEdit() const { return m_pName; }
    QLineEdit *remarkEdit() const { return m_pRemark; }
    KtComboBoxWithTree *parentBox() const { return m_pCombo; }
    SubmitWait *submitWait() const { return m_pSubmit; }

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void signalAddLib();
    void signalModifyLib();

public slots:
    void on_savePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_cancelPushButton_clicked();
    bool isPersonGroupChanged(ParlexPersonGroup *group);
    void setButtonEnable(bool enabled);
    void loadParents();

private:
    void buildForm();
    void save();
    void reset();
    int selectedParentId() const;

    int m_nLibId = -1;
    int m_nParentId = -1;
    bool m_bCloseAfterSave = true;
    QString m_strCode;
    // A copy of the library being edited as it was loaded: the tree's list it came from may
    // be reloaded (an import ends) while the dialog is open.
    ParlexPersonGroup m_objGroup;
    bool m_bHasGroup = false;
    std::vector<ParlexPersonGroup> m_vecGroups;
    KtTreeView *m_pTree = nullptr;
    SubmitWait *m_pSubmit = nullptr;

    QLabel *m_pLogo = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QPushButton *m_pClose = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLineEdit *m_pName = nullptr;
    QLabel *m_pTagLabel = nullptr;
    KtComboBoxWithTree *m_pCombo = nullptr;
    QLabel *m_pRemarkLabel = nullptr;
    QLineEdit *m_pRemark = nullptr;
    QLabel *m_pIdLabel = nullptr;
    QLineEdit *m_pId = nullptr;
    QPushButton *m_pSaveNew = nullptr;
    QPushButton *m_pSave = nullptr;
    QPushButton *m_pCancel = nullptr;
};
