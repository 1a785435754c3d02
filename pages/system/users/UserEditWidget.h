#pragma once

#include "pages/system/users/PrivilegeEditDialog.h"
#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/tree/Node.h"

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class WaitingState;

// Creates or modifies a user: name, password, role, organization, remark and the three kinds
// of privilege, offered within what the selected role holds. The password field starts empty;
// left empty on a modify, the password stays as it was.
class UserEditWidget : public PrivilegeEditDialog
{
    Q_OBJECT
public:
    explicit UserEditWidget(QWidget *parent = nullptr);

    void setUserId(int userId);
    int userId() const { return m_nUserId; }

    void doAfterWidgetShow() override;

    bool addOrUpdateUserInfo(QString &error);
    // The form waiting for the user (and the role's privileges) it shows.
    WaitingState *userWait() const { return m_pUserWait; }

    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;
    QLineEdit *lineEditDevRemark = nullptr;
    QComboBox *comboBoxRole = nullptr;

signals:
    void signalEditUserFinised(bool bAdd);

public slots:
    void slotRoleChanged(int index);
    void viewPassword(bool);

protected:
    bool fieldsValid() override;
    bool sendRequest(QString &error) override;
    bool isNewEntry() const override { return m_nUserId < 0; }
    void emitFinished(bool added) override { emit signalEditUserFinised(added); }
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetHide() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;

private:
    // The user's record into the form's own copies; false (nothing kept) when the request
    // failed or a later load began while it waited (`dropped`).
    bool getUserInfoToEdit(quint64 ticket, bool &dropped);
    // The fields, the role and organisation and the save buttons take input or not.
    void setFormEnabled(bool enabled);
    bool organizeRoleCombo();
    bool organizeOrgaCombo();
    // False when a load or another role took over while it waited.
    bool buildTabs(bool roleChanged);
    int selectedRoleId() const;

    int m_nUserId = -1;
    ParlexUser m_user;
    ParlexGetUserResponseMessage m_userResponse;
    ParlexGetUserChannelResponseMessage m_userChannels;
    std::vector<ParlexMenuPrivilege> m_previousMenus;
    std::vector<ParlexRole> m_roles;
    ParlexGetRoleResponseMessage m_roleResponse;
    ParlexGetRoleChannelResponseMessage m_roleChannels;
    std::vector<ParlexMenuPrivilege> m_roleMenus;
    QVector<Node> m_orgaNodes;
    QAction *m_pViewAction = nullptr;
    WaitingState *m_pUserWait = nullptr;
    bool m_bPasswordShown = false;
    QLabel *labelUserName = nullptr;
    QLabel *labelRole = nullptr;
    QLabel *labelNote = nullptr;
    QLabel *labelPassword = nullptr;
    QLabel *labelOrga = nullptr;
};
