#pragma once

#include "widgets/dialog/KtDialog.h"

class KtComboBoxWithTree;
class KtTreeView;
class PrivilegePanel;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class SubmitWait;

// What the role and user editors share: the title row (icon, title, Close), the organization
// combo, the privilege tabs and the foot buttons. Save runs the field checks, then the request
// under a spinner, and shows the platform's refusal; Save closes on success, Save-and-new
// reloads the form for the next entry; Close and Cancel leave without saving. A change of
// organization rebuilds the device tree only.
class PrivilegeEditDialog : public KtDialog
{
    Q_OBJECT
public:
    using KtDialog::KtDialog;

    void doConfirm() override;
    void doCancel() override;

    KtComboBoxWithTree *comboBoxOrga = nullptr;
    PrivilegePanel *privileges = nullptr;
    QPushButton *pushButtonAdd = nullptr;
    QPushButton *pushButtonContinue = nullptr;
    QPushButton *pushButtonCancel = nullptr;
    QLabel *labelIcon = nullptr;
    QLabel *labelTitle = nullptr;

    // True once the last show filled the tabs.
    bool tabsBuilt() const { return m_bTabsBuilt; }
    // The save on its way (Save, Save and new, Return).
    SubmitWait *submitWait() const { return m_pSubmit; }

public slots:
    void on_pushButtonAdd_clicked();
    void on_pushButtonContinue_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void slotOrgaChanged(int index);

protected:
    // Every field checked (each shows its own error); false when any fails.
    virtual bool fieldsValid() = 0;
    // Builds and sends the request; false with the error text.
    virtual bool sendRequest(QString &error) = 0;
    // True while the editor holds a new entry.
    virtual bool isNewEntry() const = 0;
    // Tells the list that an entry was saved (added or modified).
    virtual void emitFinished(bool added) = 0;

    // The layout of the whole editor with its title row, and the grid for the fields.
    QVBoxLayout *buildFrame(QGridLayout *&fields);
    void makeOrgaCombo();
    // Below the fields, the privilege tabs (a user's or a role's) and the foot buttons, wired.
    void addPrivilegesAndButtons(QVBoxLayout *vertical, QGridLayout *fields, bool forUser);
    // The title, icon and Save text of an add or an edit, then the editor shown centred.
    void showEntry(bool add, const char *addTitle, const char *editTitle);
    // The texts of the foot buttons, the tabs and the title.
    void retranslateFoot();
    // The organization chosen in the combo, handed to the tabs.
    void updateSelectedOrga();
    void doAfterWidgetHide() override;

    KtTreeView *m_pOrgaTree = nullptr; // owned by comboBoxOrga
    bool m_bTabsBuilt = false;

private:
    bool save();

    QPushButton *pushButtonClose = nullptr;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
