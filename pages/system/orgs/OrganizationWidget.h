#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "serverlink/ZrpClient.h"

class DeviceInOrgaWidget;
class KtMessageDialog;
class KtTreeView;
class OrganizationAddWidget;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SubmitWait;
class UserInOrgaWidget;

// The organization page (function id 9): the cached organizations as a tree, the current
// organization in a form that switches into edit mode, and its users and devices in two tabs.
// Adds go through the editor dialog, changes and deletes to the platform through the
// organization manager; the tree follows the cache's change signal. Each successful change
// writes an operation-log entry.
class OrganizationWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit OrganizationWidget(QWidget *parent = nullptr);

    // The code of a new child of the organization (the client's organization rule).
    static QString createSubOrgaCode(int parentId);
    // Ancestors of a cached organization along its parent ids (a loop or a parent that is not
    // cached ends the walk).
    static int ancestorCount(int orgaId);

    void showOrgaInfo(const ParlexGroup &orga);
    void selectRootOrga();
    void fillParentCombo();
    bool checkInputs();

    // Id of the organization shown in the form; 0 before one is shown.
    int currentOrgaId() const { return m_nCurOrgaId; }
    const ParlexGroup &editBuffer() const { return m_objEditOrga; }
    OrganizationAddWidget *editor() const { return m_pOrgaAddWidget; }
    // A save or a delete on its way: the page waits, what sends a change takes nothing.
    SubmitWait *changeWait() const { return m_pChangeWait; }
    KtMessageDialog *deleteConfirm() const { return m_pConfirmDialog; }
    KtTreeView *tree() const { return m_pTreeViewOrga; }
    UserInOrgaWidget *userTab() const { return m_pUserTab; }
    DeviceInOrgaWidget *deviceTab() const { return m_pDeviceTab; }
    // The context-menu actions the node would get.
    QList<QAction *> contextActionsFor(int orgaId) const;

    // A child may be added under an organization with at most this many ancestors.
    static constexpr int MaxAncestors = 5;

signals:
    void signalCurOrgaChanged(int orgaId);

public slots:
    void on_pushButtonAdd_clicked();
    void on_pushButtonEdit_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonDelete_clicked();
    void slotOrgaTreeItemClicked(const Node node);
    void slotOrgaInfoChanged(ParlexOrga orga, ParlexOperatorType operatorType);
    bool slotAddOrUpdateOrg(ParlexOrga &org);
    void slotConfirmDeleteOrg();
    void slotCheckBoxShowSubOrgChanged(int state);
    void slotTabWidgetChanged(int index);

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void setEditing(bool editing);
    // Whether anything is still filed under the organization; false, with an error toast,
    // when a check failed or found something.
    bool mayDelete(const ParlexGroup &orga);
    void showTip(const QString &key, int type, const QString &detail = QString());

    int m_nCurOrgaId = 0;
    ParlexGroup m_objEditOrga;

    OrganizationAddWidget *m_pOrgaAddWidget = nullptr;
    SubmitWait *m_pChangeWait = nullptr;
    KtMessageDialog *m_pConfirmDialog = nullptr;
    QAction *m_pActionAdd = nullptr;
    QAction *m_pActionDelete = nullptr;
    QAction *m_pActionEdit = nullptr;
    QCheckBox *m_pCheckBoxShowSubOrg = nullptr;

    QLabel *m_pLabelOrga = nullptr;
    QPushButton *m_pButtonAdd = nullptr;
    KtTreeView *m_pTreeViewOrga = nullptr;
    QLabel *m_pLabelOrgaInfo = nullptr;
    QPushButton *m_pButtonEdit = nullptr;
    QPushButton *m_pButtonSave = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
    QPushButton *m_pButtonDelete = nullptr;
    QLabel *m_pLabelName = nullptr;
    QLabel *m_pLabelContact = nullptr;
    QLabel *m_pLabelAddress = nullptr;
    QLabel *m_pLabelParentOrg = nullptr;
    QLabel *m_pLabelPhone = nullptr;
    QLineEdit *m_pLineEditName = nullptr;
    QLineEdit *m_pLineEditContact = nullptr;
    QLineEdit *m_pLineEditAddress = nullptr;
    QLineEdit *m_pLineEditPhone = nullptr;
    QComboBox *m_pComboBoxOrag = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    UserInOrgaWidget *m_pUserTab = nullptr;
    DeviceInOrgaWidget *m_pDeviceTab = nullptr;
};
