#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableData.h"

#include <functional>
#include <vector>

class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class QPushButton;
class RoleEditWidegt;

// The role list of the users and roles page: every role the logged-in user manages, with
// Edit and Delete per row. Protected roles (administrator, guardian) offer no deletion and
// roles still held by users are kept.
class RoleWidget : public BaseWidget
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

    KtTableView *table() const { return m_pTable; }
    KtMessageDialog *messageDialog() const { return m_pMessage; }
    RoleEditWidegt *editor() const { return m_pEditor; }
    QPushButton *pushButtonAdd = nullptr;
    QPushButton *pushButtonDelete = nullptr;
    QPushButton *pushButtonSearch = nullptr;

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType type, QString dataId);
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonSearch_clicked();
    void slotConfirmToDeleteRole();
    void slotConfirmToDeleteRoles();
    void slotEditFinised(bool added);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

private:
    void reload();
    void showWarning(const char *key);
    QString storedName(int id) const;

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    KtMessageDialog *m_pMessage = nullptr;
    RoleEditWidegt *m_pEditor = nullptr;
    QString m_strDataId;
    std::vector<ParlexRole> m_roles;
};
