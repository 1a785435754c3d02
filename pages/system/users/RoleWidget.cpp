/*
 * Fills the role table and carries out adding, editing and deleting from it. Loading goes through
 * slotGoToPage, which replaces m_roles and the table rows together, so that ids taken from the
 * rows can be looked up in m_roles afterwards. Deleting takes two steps: the operator is asked
 * first, then a confirming slot checks each role for users and sends the request for those found
 * free. Both confirming slots share m_pMessage and m_pDeleteWait.
 */
#include "pages/system/users/RoleWidget.h"

#include "pages/system/users/UsersUi.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/system/users/RoleEditWidegt.h"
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

// The first four columns follow the order in which buildRoleRow appends its cells: id, name,
// organization, remark. Changing one order without the other puts values under the wrong titles.
QList<KtTableColumn> roleColumns()
{
    return {KtTableColumn(tk("TK_Id"), 0.1, 1), KtTableColumn(tk("TK_Role"), 0.1, 4),
            KtTableColumn(tk("TK_Organization"), 0.2, 4), KtTableColumn(tk("TK_Remark"), 0.3, 4),
            KtTableColumn(tk("TK_Operation"), 0.2, 4)};
}

} // namespace

RoleWidget::RoleWidget(QWidget *parent)
    : UserRoleListWidget(parent, "RoleWidget", "widgetTable",
                         {"TK_RoleManage", "TK_SeleteRoleToDelete", "TK_RoleDeleteConfim"})
{
    setTitle(QStringLiteral("TK_RoleManage"));
    // Called here because a virtual call made in the base constructor would not reach this class's
    // override.
    initForm();
}

// Ends with retranslateTexts, which also reloads the list, so the first request for roles goes out
// during construction and the table must be set up before it.
void RoleWidget::initForm()
{
    setUpTable(roleColumns());
    m_pEditor = new RoleEditWidegt(this);
    connect(m_pEditor, &RoleEditWidegt::signalEditFinised, this, &RoleWidget::slotEditFinised);
    // slotGoToPage shows the whole role list at once, so there are no pages to turn.
    m_pPager->hide();
    retranslateTexts();
}

// Names pass through recordText when a row is built, so a language change needs new rows and not
// just new column titles.
void RoleWidget::retranslateTexts()
{
    retranslateList(roleColumns());
    reload();
}

void RoleWidget::reload()
{
    slotGoToPage(1, 20);
}

bool RoleWidget::isProtectedRole(const ParlexRole &role)
{
    // Ids 1 and 2 are protected whatever their names are. Another id is protected when its name,
    // as displayed, equals the current text of TK_Guardian.
    if (role.get_id() == 1 || role.get_id() == 2)
        return true;
    return AppTranslationHelper::recordText(role.get_role_name()) ==
            AppLanguageTr::text(QStringLiteral("TK_Guardian"));
}

KtTableDataList RoleWidget::buildRoleRow(const ParlexRole &role, int ordinal)
{
    // Protected roles cannot be deleted: their rows offer Edit only.
    KtTableDataList row {firstCell(ordinal, role.get_id(), isProtectedRole(role))};
    row << textCell(AppTranslationHelper::recordText(role.get_role_name()));
    // The lookup can give null, for which the cell shows a fixed word instead of a name.
    const ParlexGroup *orga = ZrpClient::instance()->getOrgaById(role.get_group_id());
    row << textCell(orga ? AppTranslationHelper::recordText(orga->get_group_name())
                         : QStringLiteral("unknow"));
    row << textCell(AppTranslationHelper::recordText(role.get_role_note()));
    return row;
}

void RoleWidget::splitDeletable(const std::vector<int> &ids,
                                const std::function<bool(int, bool &)> &held,
                                std::vector<int> &free, std::vector<int> &skipped)
{
    // `ok` starts true, so `held` has to touch it on failure only. With ids 3, 4 and 5, where 4 is
    // held and the query for 5 fails, `free` gets 3 and `skipped` gets 4 and 5. Both vectors are
    // appended to and not cleared, so callers pass empty ones.
    for (int id : ids) {
        bool ok = true;
        const bool inUse = held(id, ok);
        // A role whose use could not be checked is kept, like a held one.
        (ok && !inUse ? free : skipped).push_back(id);
    }
}

// The pointer leads into m_roles and becomes invalid once slotGoToPage replaces that list, so it
// must not be kept across a reload. Null means the id is not in the list loaded last.
const ParlexRole *RoleWidget::getRoleById(int id) const
{
    for (const ParlexRole &r : m_roles)
        if (r.get_id() == id)
            return &r;
    return nullptr;
}

QString RoleWidget::storedName(int id) const
{
    const ParlexRole *role = getRoleById(id);
    return role ? QString::fromStdString(role->get_role_name()) : QString();
}

void RoleWidget::slotGoToPage(int, int)
{
    // The rows shown before are veiled while the roles are awaited; a reload asked for
    // meanwhile takes over; a failure is said over them with Retry.
    const WaitingState::Ticket ticket = m_pListWait->begin([this] { slotGoToPage(1, 0); });
    QList<KtTableDataList> rows;
    std::vector<ParlexRole> roles;
    // The widget may be destroyed while the request waits; `self` tells so before a member is
    // touched.
    QPointer<RoleWidget> self(this);
    const bool ok = CuZRPClientUserManager::instance()->getCurrentUserRoles(roles);
    if (!self)
        return;
    // A dropped ticket means that this answer no longer counts, so m_roles and the rows stay as
    // they are.
    if (m_pListWait->end(ticket, ok, AppLanguageTr::text(QStringLiteral("TK_GetRoleFailed"))) ==
        WaitingState::Dropped)
        return;
    m_roles = std::move(roles);
    if (ok) {
        for (size_t i = 0; i < m_roles.size(); ++i)
            rows << buildRoleRow(m_roles[i], int(i) + 1);
    } else {
        // After a failure m_roles and the table are both emptied, so no row is left whose role
        // cannot be looked up.
        m_roles.clear();
        showWarning("TK_GetRoleFailed");
    }
    m_pTable->setTableData(rows);
}

void RoleWidget::slotOperatorButtonClicked(KtOperatorType type, QString dataId)
{
    qDebug() << "slotOperatorButtonClicked: " << type << " dataId " << dataId;
    // Kept because the deletion happens later, in slotConfirmToDeleteRole, once the operator has
    // agreed.
    m_strDataId = dataId;
    if (type == KtOperatorEdit) {
        m_pEditor->setRoleId(dataId.toInt());
    } else if (type == KtOperatorDelete) {
        const ParlexRole *role = getRoleById(dataId.toInt());
        if (role && isProtectedRole(*role))
            return; // protected roles stay (the platform refuses as well)
        askToDelete([this] { slotConfirmToDeleteRole(); });
    } else {
        qCritical() << "slotOperatorButtonClicked unknow operator type!";
    }
}

void RoleWidget::on_pushButtonAdd_clicked()
{
    m_pEditor->setRoleId(-1);
}

void RoleWidget::deleteChecked()
{
    slotConfirmToDeleteRoles();
}

namespace {

bool roleHeld(int id, bool &ok)
{
    std::vector<ParlexUser> users;
    // A failed query may leave the list as empty as a role without users does; `ok` lets
    // splitDeletable tell the two apart.
    ok = CuZRPClientUserManager::instance()->getUsersByRole(id, users);
    return !users.empty();
}

} // namespace

void RoleWidget::slotConfirmToDeleteRole()
{
    // Cuts every connection from the message box to this widget, so that a later answer cannot run
    // this slot again through an old one.
    disconnect(m_pMessage, nullptr, this, nullptr);
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    const int id = m_strDataId.toInt();
    std::vector<int> free;
    std::vector<int> skipped;
    splitDeletable({id}, roleHeld, free, skipped);
    // Empty when a user holds the role or when that could not be checked; no request is sent then.
    if (free.empty()) {
        KtMessageBoxFlowDownWidget::showMessage(tk("TK_NoValidRoleDelete"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    if (!CuZRPClientUserManager::instance()->deleteRoles(free)) {
        showWarning("TK_RoleDeleteFailed");
        return;
    }
    CuZRPClientLogManager::instance()->addUserLog(9, storedName(id));
    showDeleted();
}

void RoleWidget::slotConfirmToDeleteRoles()
{
    disconnect(m_pMessage, nullptr, this, nullptr);
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    // The rows checked at this moment count, not those checked when the question was asked. With
    // none checked, `free` stays empty and the warning below ends the slot.
    std::vector<int> ids;
    for (const QString &id : m_pTable->getCheckedDataIds())
        ids.push_back(id.toInt());
    std::vector<int> free;
    std::vector<int> skipped;
    splitDeletable(ids, roleHeld, free, skipped);
    if (free.empty()) {
        KtMessageBoxFlowDownWidget::showMessage(tk("TK_NoValidRoleDelete"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // Both name lists are made before the reload, which replaces m_roles. If 3, 5 and 7 are
    // checked and 5 is held, `deleted` names 3 and 7 and `kept` names 5.
    QStringList deleted;
    for (int id : free)
        if (const ParlexRole *role = getRoleById(id))
            deleted << AppTranslationHelper::recordText(role->get_role_name());
    QStringList kept;
    for (int id : skipped)
        if (const ParlexRole *role = getRoleById(id))
            kept << AppTranslationHelper::recordText(role->get_role_name());
    // One request carries the whole set; if it fails, nothing is logged and the list is not
    // reloaded.
    if (!CuZRPClientUserManager::instance()->deleteRoles(free)) {
        showWarning("TK_RoleDeleteFailed");
        return;
    }
    // The log names only the roles really deleted; the operator learns which were kept.
    CuZRPClientLogManager::instance()->addUserLog(9, deleted.join(QLatin1Char(',')));
    reload();
    if (kept.isEmpty())
        KtMessageBoxFlowDownWidget::showMessage(tk("TK_DeleteSuccess"), this,
                                                KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        KtMessageBoxFlowDownWidget::showMessage(tk("TK_RolesKeptInUse") +
                                                        kept.join(QLatin1Char(',')),
                                                this, KtMessageBoxFlowDownWidget::MessageWarning);
}

void RoleWidget::slotEditFinised(bool added)
{
    showSaved(added);
}

#include "moc_RoleWidget.cpp"
