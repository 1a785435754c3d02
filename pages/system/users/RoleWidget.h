#pragma once

#include "pages/system/users/UserRoleListWidget.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/table/KtTableData.h"

#include <functional>
#include <vector>

class RoleEditWidegt;

// The role list of the users and roles page: every role the logged-in user manages, with
// Edit and Delete per row. Protected roles (administrator, guardian) offer no deletion and
// roles still held by users are kept.
class RoleWidget : public UserRoleListWidget
{
    Q_OBJECT
public:
    explicit RoleWidget(QWidget *parent = nullptr);

    static bool isProtectedRole(const ParlexRole &role);
    static KtTableDataList buildRoleRow(const ParlexRole &role, int ordinal);
    // Splits role ids into those free to delete and those held (a failed query counts as
    // held): `held` answers true when held, false when free, and sets `ok` false on failure.
    static void splitDeletable(const std::vector<int> &ids,
                               const std::function<bool(int id, bool &ok)> &held,
                               std::vector<int> &free, std::vector<int> &skipped);
    const ParlexRole *getRoleById(int id) const;

    RoleEditWidegt *editor() const { return m_pEditor; }

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType type, QString dataId) override;
    void on_pushButtonAdd_clicked() override;
    void slotConfirmToDeleteRole();
    void slotConfirmToDeleteRoles();
    void slotEditFinised(bool added);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void reload() override;
    void deleteChecked() override;

private:
    QString storedName(int id) const;

    RoleEditWidegt *m_pEditor = nullptr;
    std::vector<ParlexRole> m_roles;
};
