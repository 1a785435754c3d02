#pragma once

#include "app/ui/BaseWidget.h"

class QTabWidget;
class RoleWidget;
class UserWidget;

// The users and roles page (function 10): the user list and the role list on two tabs.
class UserAndRoleManager : public BaseWidget
{
    Q_OBJECT
public:
    explicit UserAndRoleManager(QWidget *parent = nullptr);

    UserWidget *userWidget() const { return m_pUsers; }
    RoleWidget *roleWidget() const { return m_pRoles; }
    QTabWidget *tabWidget() const { return m_pTabs; }

    // Registers the page's creator for function id 10.
    static void install();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    QTabWidget *m_pTabs = nullptr;
    UserWidget *m_pUsers = nullptr;
    RoleWidget *m_pRoles = nullptr;
};
