/*
 * Builds the two tabs once, in the constructor, and leaves only texts and focus to the later
 * calls. The tabs are addressed by index, so the order of the addTab calls and the indexes in
 * retranslateTexts must agree.
 */
#include "pages/system/users/UserAndRoleManager.h"

#include "app/core/PageCreators.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/system/users/RoleWidget.h"
#include "pages/system/users/UserWidget.h"

#include <QTabWidget>
#include <QVBoxLayout>

UserAndRoleManager::UserAndRoleManager(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("UserAndRoleManager"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("tabWidget"));
    m_pTabs->setUsesScrollButtons(true);
    m_pUsers = new UserWidget(m_pTabs);
    m_pUsers->setObjectName(QStringLiteral("tabUser"));
    m_pRoles = new RoleWidget(m_pTabs);
    m_pRoles->setObjectName(QStringLiteral("tabRole"));
    // Added without a title; retranslateTexts at the end of the constructor sets it.
    m_pTabs->addTab(m_pUsers, QString());
    m_pTabs->addTab(m_pRoles, QString());
    layout->addWidget(m_pTabs);
    m_pTabs->setCurrentIndex(0);
    retranslateTexts();
}

void UserAndRoleManager::initForm()
{
    retranslateTexts();
}

void UserAndRoleManager::retranslateTexts()
{
    m_pTabs->setTabText(0, AppLanguageTr::text(QStringLiteral("TK_User")));
    m_pTabs->setTabText(1, AppLanguageTr::text(QStringLiteral("TK_Role")));
}

void UserAndRoleManager::doAfterWidgetShow()
{
    setFocus();
}

void UserAndRoleManager::install()
{
    // The creator ignores its arguments and makes the page without a parent, so whoever receives
    // the pointer has to take care of its lifetime.
    PageCreators::registerCreator(10, [](int, int, const LastSaveInfo &, const ParamMap &) {
        return static_cast<BaseWidget *>(new UserAndRoleManager());
    });
}

#include "moc_UserAndRoleManager.cpp"
