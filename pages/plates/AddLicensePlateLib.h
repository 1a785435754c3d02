#pragma once

#include "pages/plates/PlateDialog.h"
#include "platform/parlex/generated/ParlexPersons.h"

#include <QString>

#include <vector>

class KtComboBoxWithTree;
class KtTreeView;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a plate library under a chosen parent library, or renames one and changes its remark.
// An add waits for a chosen parent (there is no built-in parent id); the new library's code
// comes from the request manager's rule and a parent with 999 children takes no more.
class AddLicensePlateLib : public PlateDialog
{
    Q_OBJECT
public:
    explicit AddLicensePlateLib(QWidget *parent = nullptr);
    ~AddLicensePlateLib() override;

    void setData(ParlexArchiveGroup *group);
    void setLibId(int libId, int parentId, QString);
    // The parent chosen in the parent box; -1 when none is chosen.
    int getSelectedGroupId() const;
    // The code a new library under the chosen parent gets; empty when none can be given.
    QString newLibraryCode() const;

    int groupId() const { return m_nGroupId; }
    int parentId() const { return m_nParentId; }
    QLineEdit *nameEdit() const { return m_pName; }
    QLineEdit *remarkEdit() const { return m_pNote; }
    KtComboBoxWithTree *parentBox() const { return m_pCombo; }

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
    void refreshParentComboBox();

private:
    void buildForm();
    void saveLibrary();
    void resetAfterSave();
    void updateSaveEnabled() override;

    int m_nGroupId = -1;
    int m_nParentId = -1;
    bool m_bCloseAfterSave = true;
    KtTreeView *m_pLibTreeView = nullptr;
    ParlexArchiveGroup m_objEditGroup;
    std::vector<ParlexArchiveGroup> m_vecLibGroups;

    QLabel *m_pNameLabel = nullptr;
    QLineEdit *m_pName = nullptr;
    QLabel *m_pTagLabel = nullptr;
    KtComboBoxWithTree *m_pCombo = nullptr;
    QLabel *m_pDisplay = nullptr;
    QLabel *m_pNoteLabel = nullptr;
    QLineEdit *m_pNote = nullptr;
};
