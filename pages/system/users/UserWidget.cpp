#include "pages/system/users/UserWidget.h"

#include "pages/system/users/UsersUi.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/system/users/UserEditWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using users_ui::tk;

namespace {

QList<KtTableColumn> userColumns()
{
    return {KtTableColumn(tk("TK_Id"), 0.1, 1),     KtTableColumn(tk("TK_UserName"), 0.1, 4),
            KtTableColumn(tk("TK_Role"), 0.1, 4),   KtTableColumn(tk("TK_Organization"), 0.2, 4),
            KtTableColumn(tk("TK_Remark"), 0.3, 4), KtTableColumn(tk("TK_Operation"), 0.2, 4)};
}

} // namespace

UserWidget::UserWidget(QWidget *parent)
    : UserRoleListWidget(parent, "UserWidget", "widgetUserTable",
                         {"TK_UserManager", "TK_SeleteUserToDelete", "TK_UserDeleteConfim"})
{
    initForm();
    setTitle(QStringLiteral("TK_UserManager"));
}

void UserWidget::initForm()
{
    setUpTable(userColumns());
    m_pEditor = new UserEditWidget(this);
    connect(m_pEditor, &UserEditWidget::signalEditUserFinised, this,
            &UserWidget::slotEditUserFinised);
    m_pPager->show();
    Kttranslate();
}

void UserWidget::Kttranslate()
{
    retranslateList(userColumns());
    m_pPager->updateTexts();
}

void UserWidget::retranslateTexts()
{
    Kttranslate();
    reload();
}

void UserWidget::reload()
{
    slotGoToPage(1, m_pPager->getPageSize());
}

KtTableDataList UserWidget::buildUserRow(const ParlexUser &user, int ordinal,
                                         const std::vector<ParlexRole> &roles)
{
    // The first administrator cannot be deleted: its row offers Edit only.
    KtTableDataList row {firstCell(ordinal, user.get_id(), user.get_id() == 1)};
    row << textCell(QString::fromStdString(ZRP_TransDecrypt(user.get_user_name())));
    QString roleName = QStringLiteral("unknow");
    for (const ParlexRole &r : roles)
        if (r.get_id() == user.get_role_id())
            roleName = AppTranslationHelper::translate(r.get_role_name().c_str());
    row << textCell(roleName);
    const ParlexGroup *orga = ZrpClient::instance()->getOrgaById(user.get_group_id());
    row << textCell(orga ? AppTranslationHelper::translate(orga->get_group_name().c_str())
                         : QStringLiteral("unknow"));
    row << textCell(QString::fromStdString(user.get_user_note()));
    return row;
}

const ParlexUser *UserWidget::getUserById(int id) const
{
    for (const ParlexUser &u : m_users)
        if (u.get_id() == id)
            return &u;
    return nullptr;
}

void UserWidget::slotGoToPage(int pageNum, int pageSize)
{
    // The rows shown before are veiled while this page is awaited; a page asked for meanwhile
    // takes over; a failure is said over them with Retry.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageNum, pageSize] { slotGoToPage(pageNum, pageSize); });
    CuZRPClientUserManager *manager = CuZRPClientUserManager::instance();
    QList<KtTableDataList> rows;
    std::vector<ParlexUser> users;
    QPointer<UserWidget> self(this);
    const bool ok = manager->getUsers(pageNum, pageSize, users);
    if (!self)
        return;
    const WaitingState::Outcome outcome =
            m_pListWait->end(ticket, ok, AppLanguageTr::text(QStringLiteral("TK_GetUserFailed")));
    if (outcome == WaitingState::Dropped)
        return;
    m_users = std::move(users);
    if (!ok) {
        showWarning("TK_GetUserFailed");
    } else {
        std::vector<ParlexRole> roles;
        if (!manager->getCurrentUserRoles(roles)) {
            showWarning("TK_GetUserFailed");
            return;
        }
        const ZrpPageInfo &info = manager->getPageInfo();
        const int base = (qMax(1, info.pageNumber) - 1) * info.pageSize;
        for (size_t i = 0; i < m_users.size(); ++i)
            rows << buildUserRow(m_users[i], base + int(i) + 1, roles);
    }
    m_pTable->setTableData(rows);
    const ZrpPageInfo &info = manager->getPageInfo();
    qDebug() << "slotGoToPage resp: pageNum " << info.pageNumber << " pageSize " << info.pageSize
             << " pageCount " << info.pageCount;
    disconnect(m_pPager, nullptr, this, nullptr);
    m_pPager->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &UserWidget::slotGoToPage);
}

void UserWidget::slotOperatorButtonClicked(KtOperatorType type, QString dataId)
{
    qDebug() << "slotOperatorButtonClicked: " << type << " dataId " << dataId;
    m_strDataId = dataId;
    switch (type) {
    case KtOperatorEdit:
        m_pEditor->setUserId(dataId.toInt());
        break;
    case KtOperatorDelete:
        if (dataId.toInt() == 1)
            return; // the first administrator stays (the platform refuses as well)
        askToDelete([this] { slotConfirmToDeleteUser(); });
        break;
    case KtOperatorConfig:
        break;
    default:
        qCritical() << "slotOperatorButtonClicked unknow operator type!";
    }
}

void UserWidget::on_pushButtonAdd_clicked()
{
    m_pEditor->setUserId(-1);
}

void UserWidget::deleteChecked()
{
    slotConfirmToDeleteUsers();
}

void UserWidget::slotConfirmToDeleteUser()
{
    disconnect(m_pMessage, nullptr, this, nullptr);
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    const int id = m_strDataId.toInt();
    if (!CuZRPClientUserManager::instance()->deleteUsers({id})) {
        showWarning("TK_UserDeleteFailed");
        return;
    }
    const ParlexUser *user = getUserById(id);
    CuZRPClientLogManager::instance()->addUserLog(
            6, user ? QString::fromStdString(ZRP_TransDecrypt(user->get_user_name())) : QString());
    showDeleted();
}

void UserWidget::slotConfirmToDeleteUsers()
{
    disconnect(m_pMessage, nullptr, this, nullptr);
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    std::vector<int> ids;
    QStringList names;
    for (const QString &id : m_pTable->getCheckedDataIds()) {
        ids.push_back(id.toInt());
        if (const ParlexUser *user = getUserById(id.toInt()))
            names << QString::fromStdString(ZRP_TransDecrypt(user->get_user_name()));
    }
    if (!CuZRPClientUserManager::instance()->deleteUsers(ids)) {
        showWarning("TK_UserDeleteFailed");
        return;
    }
    CuZRPClientLogManager::instance()->addUserLog(6, names.join(QLatin1Char(',')));
    showDeleted();
}

void UserWidget::slotEditUserFinised(bool added)
{
    showSaved(added);
}

#include "moc_UserWidget.cpp"
