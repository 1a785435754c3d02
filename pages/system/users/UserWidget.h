#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableData.h"

#include <vector>

class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class QPushButton;
class UserEditWidget;

// The user list of the users and roles page: a page of users with Edit and Delete per row,
// Add and Delete above. The first administrator's row offers no deletion.
class UserWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit UserWidget(QWidget *parent = nullptr);

    // One row of the table: ordinal, decrypted name, role, organization, note.
    static KtTableDataList buildUserRow(const ParlexUser &user, int ordinal,
                                        const std::vector<ParlexRole> &roles);
    const ParlexUser *getUserById(int id) const;

    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pager() const { return m_pPager; }
    KtMessageDialog *messageDialog() const { return m_pMessage; }
    UserEditWidget *editor() const { return m_pEditor; }
    QPushButton *pushButtonAdd = nullptr;
    QPushButton *pushButtonDelete = nullptr;
    QPushButton *pushButtonSearch = nullptr;

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType type, QString dataId);
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonSearch_clicked();
    void slotConfirmToDeleteUser();
    void slotConfirmToDeleteUsers();
    void slotEditUserFinised(bool added);
    void Kttranslate();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

private:
    void reloadFirstPage();
    void showWarning(const char *key);

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    KtMessageDialog *m_pMessage = nullptr;
    UserEditWidget *m_pEditor = nullptr;
    QString m_strDataId;
    std::vector<ParlexUser> m_users;
};
