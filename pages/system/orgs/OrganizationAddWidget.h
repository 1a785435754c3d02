#pragma once

#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/dialog/KtDialog.h"

class KtComboBoxWithTree;
class KtTreeView;
class QLabel;
class QLineEdit;
class QPushButton;
class SubmitWait;

// The dialog in which the operator enters a new organization: name, parent (a tree of the
// cached organizations), phone, contact and address. It validates the fields, completes the
// record (id -9999, the mark of a new record) and hands it on through orgEditFinished; it
// sends nothing to the platform itself.
class OrganizationAddWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit OrganizationAddWidget(QWidget *parent = nullptr);

    // Opens the dialog for a record whose parent the page has prepared.
    void openForAdd(const ParlexGroup &record);

    bool checkInputs();
    void clearFields();
    void fillParentTree();
    void readFields(ParlexGroup &record) const;

    const ParlexGroup &record() const { return m_objRecord; }
    SubmitWait *submitWait() const { return m_pSubmit; }

    static constexpr int NewRecordId = -9999;

signals:
    bool orgEditFinished(ParlexOrga &record);

public slots:
    void on_pushButtonSave_clicked();
    void on_pushButtonSaveAndNew_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slotParentChanged(int index);

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doConfirm() override;
    void doCancel() override;

private:
    void buildForm();
    // Steps shared by Save and Save and New; false when a field is refused.
    bool emitRecord();

    ParlexGroup m_objRecord;
    KtTreeView *m_pParentTree = nullptr; // owned by comboBoxOrag once it is its view

    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QLabel *m_pLabelName = nullptr;
    QLabel *m_pLabelParentOrg = nullptr;
    QLabel *m_pLabelPhone = nullptr;
    QLabel *m_pLabelContact = nullptr;
    QLabel *m_pLabelAddress = nullptr;
    QLineEdit *m_pLineEditName = nullptr;
    KtComboBoxWithTree *m_pComboBoxOrag = nullptr;
    QLineEdit *m_pLineEditPhone = nullptr;
    QLineEdit *m_pLineEditContact = nullptr;
    QLineEdit *m_pLineEditAddress = nullptr;
    QPushButton *m_pButtonSaveAndNew = nullptr;
    QPushButton *m_pButtonSave = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
    SubmitWait *m_pSubmit = nullptr;
};
