#include "pages/system/orgs/UserInOrgaWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QVBoxLayout>

namespace {

KtTableData userCell(const QString &text)
{
    KtTableData data;
    data.m_strText = text;
    data.m_nOperatorType = KtOperatorNone;
    return data;
}

} // namespace

UserInOrgaWidget::UserInOrgaWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("UserInOrgaWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetUserTable"));
    m_pPager = new KtPageToolView(this);
    m_pPager->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(m_pTable);
    layout->addWidget(m_pPager);
    initForm();
}

QList<KtTableColumn> UserInOrgaWidget::columns() const
{
    auto t = [](const char *key) { return AppLanguageTr::text(QLatin1String(key)); };
    return {KtTableColumn(t("TK_Id"), 0.1, 1), KtTableColumn(t("TK_UserName"), 0.1, 4),
            KtTableColumn(t("TK_Role"), 0.1, 4), KtTableColumn(t("TK_Organization"), 0.3, 4),
            KtTableColumn(t("TK_Remark"), 0.4, 4)};
}

void UserInOrgaWidget::initForm()
{
    m_pTable->setTableHeader(columns(), false, KtOperatorNone, true);
    m_pPager->hide();
}

void UserInOrgaWidget::retranslateTexts()
{
    m_pTable->updateHeaderLabels(columns());
    m_pPager->updateTexts();
    m_pTable->clearTable();
    if (isVisible() && m_nOrgaId > 0)
        slotGoToPage(1, 50);
}

void UserInOrgaWidget::doAfterWidgetHide()
{
    // Every new show loads the list again.
    m_bFirstShow = true;
}

void UserInOrgaWidget::doAfterWidgetShow()
{
    if (m_nOrgaId > 0)
        slotGoToPage(1, 50);
}

void UserInOrgaWidget::slotCurOrgaChanged(int orgaId)
{
    m_nOrgaId = orgaId;
    m_pTable->clearTable();
    if (isVisible() && m_nOrgaId > 0)
        slotGoToPage(1, 50);
}

void UserInOrgaWidget::refresh()
{
    slotGoToPage(1, m_pPager->getPageSize());
}

KtTableDataList UserInOrgaWidget::makeRow(const ParlexUser &user, int rowNumber,
                                          const std::vector<ParlexRole> &roles)
{
    const QString unknown = QStringLiteral("unknow");
    QString role = unknown;
    for (const ParlexRole &r : roles) {
        if (r.get_id() == user.get_role_id()) {
            role = AppTranslationHelper::recordText(r.get_role_name());
            break;
        }
    }
    const ParlexGroup *orga = ZrpClient::instance()->getOrgaById(user.get_group_id());
    KtTableDataList row;
    row << userCell(QString::number(rowNumber));
    row.first().m_strDataId = QString::number(user.get_id());
    row << userCell(QString::fromStdString(ZRP_TransDecrypt(user.get_user_name())))
        << userCell(role)
        << userCell(orga ? AppTranslationHelper::recordText(orga->get_group_name()) : unknown)
        << userCell(QString::fromStdString(user.get_user_note()));
    return row;
}

void UserInOrgaWidget::slotGoToPage(int pageNum, int pageSize)
{
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding();
    CuZRPClientUserManager *manager = CuZRPClientUserManager::instance();
    std::vector<ParlexUser> users;
    if (!manager->getUsersOfOrga(m_nOrgaId, users)) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    // The roles the logged-in user sees, asked once per load; a failed query leaves every
    // role unknown.
    std::vector<ParlexRole> roles;
    if (!manager->getCurrentUserRoles(roles))
        roles.clear();
    QList<KtTableDataList> rows;
    const int first = (pageNum - 1) * pageSize + 1;
    for (size_t i = 0; i < users.size(); ++i)
        rows << makeRow(users[i], first + int(i), roles);
    m_pTable->setTableData(rows);
    const ZrpPageInfo info = manager->getPageInfo();
    disconnect(m_pPager, &KtPageToolView::signalGoToPage, nullptr, nullptr);
    m_pPager->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &UserInOrgaWidget::slotGoToPage);
}

#include "moc_UserInOrgaWidget.cpp"
