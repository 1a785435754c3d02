#pragma once

#include "pages/system/users/UserRoleListWidget.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/table/KtTableData.h"

#include <vector>

class KtPageToolView;
class UserEditWidget;

// The user list of the users and roles page: a page of users with Edit and Delete per row,
// Add and Delete above. The first administrator's row offers no deletion.
class UserWidget : public UserRoleListWidget
{
    Q_OBJECT
public:
    explicit UserWidget(QWidget *parent = nullptr);

    // One row of the table: ordinal, decrypted name, role, organization, note.
    static KtTableDataList buildUserRow(const ParlexUser &user, int ordinal,
                                        const std::vector<ParlexRole> &roles);
    const ParlexUser *getUserById(int id) const;

    KtPageToolView *pager() const { return m_pPager; }
    UserEditWidget *editor() const { return m_pEditor; }

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType type, QString dataId) override;
    void on_pushButtonAdd_clicked() override;
    void slotConfirmToDeleteUser();
    void slotConfirmToDeleteUsers();
    void slotEditUserFinised(bool added);
    void Kttranslate();

protected:
    void initForm() override;
    void retranslateTexts() override;
    // The first page again.
    void reload() override;
    void deleteChecked() override;

private:
    UserEditWidget *m_pEditor = nullptr;
    std::vector<ParlexUser> m_users;
};
