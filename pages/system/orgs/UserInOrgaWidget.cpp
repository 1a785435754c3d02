/*
 * Lists the users of organization m_nOrgaId in the table set up by the base class. A load in
 * slotGoToPage() makes two requests, the users and then the roles, and makeRow() joins both with
 * the organization's name into one row per user. The waiting ticket decides whether an answer may
 * still touch the table.
 */
#include "pages/system/orgs/UserInOrgaWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QPointer>
#include <QVBoxLayout>

UserInOrgaWidget::UserInOrgaWidget(QWidget *parent)
    : OrgaMemberTable(parent, "UserInOrgaWidget", "widgetUserTable")
{
    // While a base constructor runs, a virtual call would not reach this class's initForm() and
    // columns(); from here it does.
    initForm();
}

QList<KtTableColumn> UserInOrgaWidget::columns() const
{
    // The column order must match the order in which makeRow() appends its cells.
    auto t = [](const char *key) { return AppLanguageTr::text(QLatin1String(key)); };
    return {KtTableColumn(t("TK_Id"), 0.1, 1), KtTableColumn(t("TK_UserName"), 0.1, 4),
            KtTableColumn(t("TK_Role"), 0.1, 4), KtTableColumn(t("TK_Organization"), 0.3, 4),
            KtTableColumn(t("TK_Remark"), 0.4, 4)};
}

void UserInOrgaWidget::initForm()
{
    setUpHeader();
    m_pPager->hide();
}

KtTableDataList UserInOrgaWidget::makeRow(const ParlexUser &user, int rowNumber,
                                          const std::vector<ParlexRole> &roles)
{
    const QString unknown = QStringLiteral("unknow");
    QString role = unknown;
    for (const ParlexRole &r : roles) {
        // The first role with the user's role id wins; without a match the cell keeps the
        // placeholder.
        if (r.get_id() == user.get_role_id()) {
            role = AppTranslationHelper::recordText(r.get_role_name());
            break;
        }
    }
    const ParlexGroup *orga = ZrpClient::instance()->getOrgaById(user.get_group_id());
    KtTableDataList row;
    row << cell(QString::number(rowNumber));
    // The first cell shows the row number but carries the user's id as its data id, so the row can
    // be traced back to its user.
    row.first().m_strDataId = QString::number(user.get_id());
    row << cell(QString::fromStdString(ZRP_TransDecrypt(user.get_user_name()))) << cell(role)
        << cell(orga ? AppTranslationHelper::recordText(orga->get_group_name()) : unknown)
        << cell(QString::fromStdString(user.get_user_note()));
    return row;
}

void UserInOrgaWidget::slotGoToPage(int pageNum, int pageSize)
{
    CuZRPClientUserManager *manager = CuZRPClientUserManager::instance();
    std::vector<ParlexUser> users;
    // The rows and total shown before are veiled while the users are awaited; an
    // organization asked for meanwhile takes over; a failure is said over the rows with Retry.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageNum, pageSize] { slotGoToPage(pageNum, pageSize); });
    // The widget may be destroyed while the answer is awaited, so the guard is tested first,
    // before any member is used.
    QPointer<UserInOrgaWidget> self(this);
    const bool ok = manager->getUsersOfOrga(m_nOrgaId, users);
    if (!self || !pageAnswered(ticket, ok, manager->getErrorString()))
        return;
    // The roles the logged-in user sees, asked once per load; a failed query leaves every
    // role unknown.
    std::vector<ParlexRole> roles;
    if (!manager->getCurrentUserRoles(roles))
        roles.clear();
    QList<KtTableDataList> rows;
    // The request takes no page, so all users received are listed and the page only shifts the
    // numbering: page 3 of 20 rows starts at (3 - 1) * 20 + 1 = 41.
    const int first = (pageNum - 1) * pageSize + 1;
    for (size_t i = 0; i < users.size(); ++i)
        rows << makeRow(users[i], first + int(i), roles);
    m_pTable->setTableData(rows);
    const ZrpPageInfo info = manager->getPageInfo();
    showPageInfo(info);
}

#include "moc_UserInOrgaWidget.cpp"
