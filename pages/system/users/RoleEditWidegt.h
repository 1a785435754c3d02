#pragma once

#include "pages/system/users/PrivilegeEditDialog.h"
#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexUsers.h"

class QLabel;
class QLineEdit;
class QTreeWidgetItem;
class WaitingState;

// Creates or modifies a role: name, organization, remark and the three kinds of privilege,
// offered within what the logged-in user holds.
class RoleEditWidegt : public PrivilegeEditDialog
{
    Q_OBJECT
public:
    explicit RoleEditWidegt(QWidget *parent = nullptr);

    // Opens the editor for a role (below 1: a new role).
    void setRoleId(int roleId);
    int roleId() const { return m_nRoleId; }
    WaitingState *roleWait() const { return m_pRoleWait; }

    // Reloads the fields and the tabs from the platform (after every show).
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

    // Builds and sends the request; false with the error text shown to the operator.
    bool addOrUpdateRoleInfo(QString &error);

    QLineEdit *lineEditRoleName = nullptr;
    QLineEdit *lineEditNode = nullptr;

signals:
    void signalEditFinised(bool bAdd);
    void signalPersonGroupStateChanged(bool checked, QTreeWidgetItem *item);

protected:
    bool fieldsValid() override;
    bool sendRequest(QString &error) override;
    bool isNewEntry() const override { return m_nRoleId < 0; }
    void emitFinished(bool added) override { emit signalEditFinised(added); }
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;

private:
    // The role's record; false when it did not come, or (`dropped`) when the editor was opened
    // again while it waited.
    bool getRoleInfo(quint64 ticket, bool &dropped);
    void organizeOrgaCombo();
    void setFormEnabled(bool enabled);

    int m_nRoleId = -1;
    WaitingState *m_pRoleWait = nullptr; ///< the privileges waiting for the role
    ParlexRole m_role;
    ParlexGetRoleResponseMessage m_roleResponse;
    ParlexGetRoleChannelResponseMessage m_roleChannels;
    QLabel *labelRoleName = nullptr;
    QLabel *labelOrga = nullptr;
    QLabel *labelNote = nullptr;
    QString m_strShownName; // the name as shown after load
};
