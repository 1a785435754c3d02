/*
 * Lets the logged-in user create a role or edit an existing one, with m_nRoleId (-1 for a new
 * role) choosing between the two throughout. Each showing runs doAfterWidgetShow, which loads the
 * role, offers the privileges the logged-in user may grant and marks those the role holds. Loading
 * can be overtaken by a close or a second opening, so each run holds a ticket from m_pRoleWait and
 * stops once that ticket is no longer current. Saving goes through fieldsValid and sendRequest,
 * and addOrUpdateRoleInfo builds the request from the fields and the panel.
 */
#include "pages/system/users/RoleEditWidegt.h"

#include "app/events/NestedEventLoop.h"
#include "pages/system/users/UsersUi.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/system/users/OrgaComboFiller.h"
#include "pages/system/users/PrivilegePanel.h"
#include "pages/system/users/PrivilegeSource.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <set>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using users_ui::makeEdit;
using users_ui::makeLabel;
using users_ui::shown;
using users_ui::tk;

RoleEditWidegt::RoleEditWidegt(QWidget *parent)
    : PrivilegeEditDialog(parent)
{
    setObjectName(QStringLiteral("RoleEditWidegt"));
    resize(722, 562);
    QGridLayout *grid = nullptr;
    QVBoxLayout *vertical = buildFrame(grid);
    labelRoleName = makeLabel(this, "labelRoleName");
    lineEditRoleName = makeEdit(this, "lineEditRoleName");
    labelOrga = makeLabel(this, "labelOrga");
    makeOrgaCombo();
    labelNote = makeLabel(this, "labelNote");
    lineEditNode = makeEdit(this, "lineEditNode");
    grid->addWidget(labelRoleName, 0, 0);
    grid->addWidget(lineEditRoleName, 0, 1);
    grid->addWidget(labelOrga, 0, 2);
    grid->addWidget(comboBoxOrga, 0, 3);
    grid->addWidget(labelNote, 1, 0);
    grid->addWidget(lineEditNode, 1, 1);
    addPrivilegesAndButtons(vertical, grid, false);
    m_pRoleWait = new WaitingState(privileges);
    // Comes last because it sets texts on the labels created above.
    initForm();
}

void RoleEditWidegt::initForm()
{
    hide();
    m_nRoleId = -1;
    retranslateTexts();
}

void RoleEditWidegt::retranslateTexts()
{
    labelRoleName->setText(tk("TK_Role"));
    labelOrga->setText(tk("TK_Organization"));
    labelNote->setText(tk("TK_Remark"));
    retranslateFoot();
}

// Every id below 1 becomes -1, so 0 and negative ids all mean a new role. The id is stored before
// the window is shown, since the fill reads it to choose between adding and editing.
void RoleEditWidegt::setRoleId(int roleId)
{
    m_nRoleId = roleId < 1 ? -1 : roleId;
    const bool add = m_nRoleId < 1;
    showEntry(add, "TK_RoleAdd", "TK_RoleEdit");
    if (add) {
        lineEditRoleName->setPlaceholderText(QString());
        lineEditNode->setPlaceholderText(QString());
    }
    showInCenter();
}

// Returns false both when the role could not be read and when the result is no longer wanted;
// dropped tells the two apart. With dropped set the caller must leave at once, as the editor
// itself may be gone.
bool RoleEditWidegt::getRoleInfo(quint64 ticket, bool &dropped)
{
    m_roleResponse = ParlexGetRoleResponseMessage();
    m_roleChannels = ParlexGetRoleChannelResponseMessage();
    // The answer goes into lists of its own: the editor opened again meanwhile takes over.
    ParlexGetRoleResponseMessage response;
    ParlexGetRoleChannelResponseMessage channels;
    QVector<Node> orgas;
    QPointer<RoleEditWidegt> self(this);
    CuZRPClientUserManager::instance()->getRoleChannel(m_nRoleId, response, channels, orgas);
    // self is tested first because m_pRoleWait is a member and must not be read once the editor is
    // destroyed.
    dropped = !self || !m_pRoleWait->isCurrent(ticket);
    if (dropped)
        return false;
    m_roleResponse = response;
    m_roleChannels = channels;
    // Success is judged by the content: an answer without a role counts as a failure, with dropped
    // left false so that the caller reports it.
    const std::vector<ParlexRole> roles = m_roleResponse.getRole();
    if (roles.empty()) {
        qWarning() << "getRoleInfo failed! mis role info roleId:" << m_nRoleId;
        return false;
    }
    m_role = roles.front();
    return true;
}

void RoleEditWidegt::doAfterWidgetHide()
{
    // A closed form waits for nothing: an answer still on its way fills nothing.
    m_pRoleWait->cancel();
    PrivilegeEditDialog::doAfterWidgetHide();
}

// The privilege panel is not in this list; the waiting state is built on it instead.
void RoleEditWidegt::setFormEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *> {
                 lineEditRoleName, lineEditNode, comboBoxOrga, pushButtonAdd, pushButtonContinue})
        w->setEnabled(enabled);
}

// Runs in a fixed order: disconnect, take a ticket, load the role, fill the tabs, connect, enable.
// The panel's signals stay off during the fill so that setting boxes from code is not taken for
// input by the user.
void RoleEditWidegt::doAfterWidgetShow()
{
    // The form shows that it waits and takes nothing until the role (and the privileges it may
    // grant) came; a failure says so with Retry; the editor opened again meanwhile takes over.
    privileges->disconnectSignals();
    privileges->checkBoxSelectAll->setChecked(false);
    // Stays false on every early return below and turns true only after the last tab is filled.
    m_bTabsBuilt = false;
    setFormEnabled(false);
    // Retry runs this whole method again and so takes a new ticket.
    const WaitingState::Ticket ticket = m_pRoleWait->begin([this] { doAfterWidgetShow(); });
    QPointer<RoleEditWidegt> alive(this);
    ZrpClient *client = ZrpClient::instance();
    if (m_nRoleId < 1) {
        // A new role starts from the logged-in user's own channel privileges, so there is
        // something to take away rather than an empty tree.
        privileges->setWorkingMap(client->getChannelPrivilegeMap());
        lineEditRoleName->clear();
        lineEditNode->clear();
        lineEditRoleName->setPlaceholderText(QString());
        lineEditNode->setPlaceholderText(QString());
        m_strShownName.clear();
    } else {
        bool dropped = false;
        if (!getRoleInfo(ticket, dropped)) {
            // No member may be touched here, and no error is shown: the run that took over, if
            // there is one, owns the form now.
            if (dropped)
                return;
            qCritical() << "getUserInfoToEdit failed!";
            // Nothing of the role shown before stays under this one's title.
            lineEditRoleName->clear();
            lineEditNode->clear();
            m_strShownName.clear();
            privileges->clearAll();
            m_pRoleWait->fail(ticket, tk("TK_GetRoleInfoFailed"));
            return;
        }
        std::map<int, std::vector<ParlexChannelPrivilege>> map;
        for (const auto &entry : m_roleChannels.deviceChannelPrivilege().get_channel_privileges())
            map[entry.first] = entry.second;
        privileges->setWorkingMap(map);
        // A stored translation key shows translated; saving keeps the key when unchanged.
        m_strShownName = shown(m_role.get_role_name());
        lineEditRoleName->setText(m_strShownName);
        lineEditNode->setText(shown(m_role.get_role_note()));
    }
    privileges->clearAll();
    // Pending events run here, and one of them may close, reopen or destroy the editor; hence the
    // check right after it, with alive tested before the member.
    NestedEventLoop::processEvents();
    if (!alive || !m_pRoleWait->isCurrent(ticket))
        return;

    organizeOrgaCombo();
    std::vector<ParlexMenuPrivilege> loginMenus;
    client->getMenuPrivileges(loginMenus, -99999);
    privileges->setLoginMenus(loginMenus);
    std::set<int> roleMenus;
    const bool edited = m_nRoleId >= 1;
    if (edited)
        for (const ParlexMenuPrivilege &m : m_roleResponse.getMenuPrivilege(m_nRoleId))
            roleMenus.insert(m.get_id());
    // The grid is built from the logged-in user's menus, so a menu that only the role holds is not
    // offered. A new role starts with every box checked, an edited one with those it holds.
    privileges->organizeMenuPrivilegeTable(loginMenus, [&](const ParlexMenuPrivilege &m) {
        return !edited || roleMenus.count(m.get_id()) > 0;
    });
    std::vector<ParlexChannelPrivilege> kinds;
    client->getCurUserChannelPrivileges(kinds);
    privileges->organizeChannelPrivilegeList(kinds);
    privileges->setGrantingChannels(client->getDevices(), client->getChannelList());
    privileges->organizeDeviceTree(false);

    const int self = int(client->getUserId());
    // Role id 0 with the user's own id asks for the granting side; the role's own masks are read
    // separately below.
    const QVector<Node> libraries = PrivilegeSource::libraries(0, self, 1);
    const int temp = PrivilegeSource::tempLibPrivilege(0, self);
    QMap<QString, int> restored;
    bool restore = false;
    // Both calls fill the same map. The temporary library is read only if the granting side has a
    // right on it, since it is not offered otherwise.
    if (edited) {
        restore = PrivilegeSource::libraryMasks(m_nRoleId, 0, 1, restored);
        if (restore && temp != -1)
            PrivilegeSource::libraryMasks(m_nRoleId, 0, 3, restored);
    }
    // The server queries above took time, so the ticket is checked once more before the last tab
    // is filled.
    if (!alive || !m_pRoleWait->isCurrent(ticket))
        return;
    // A null pointer says there is nothing to restore, either because the role is new or because
    // its masks could not be read; an empty map would instead mean a role without libraries.
    privileges->organizePersonGroupTree(libraries, temp, restore ? &restored : nullptr);
    privileges->connectSignals();
    // organizeOrgaCombo removed this connection before filling the combo, so it is made again on
    // each showing. The unique flag keeps it from being made twice.
    connect(comboBoxOrga, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RoleEditWidegt::slotOrgaChanged, Qt::UniqueConnection);
    m_bTabsBuilt = true;
    m_pRoleWait->finish(ticket);
    setFormEnabled(true);
}

// Cuts the combo's signals to this form first, so that filling and selecting do not reach
// slotOrgaChanged. That is also why updateSelectedOrga is called directly at the end.
void RoleEditWidegt::organizeOrgaCombo()
{
    disconnect(comboBoxOrga, nullptr, this, nullptr);
    m_pOrgaTree = OrgaComboFiller::fill(comboBoxOrga, ZrpClient::instance()->getOrgaItemList());
    QString uid;
    // A new role starts at the root organization, an edited one at its own. If the role's group is
    // not known to the client, uid stays empty and select gets an empty string.
    if (m_nRoleId < 1) {
        Node root;
        if (m_pOrgaTree->getRootItemData(root))
            uid = root.uid;
    } else if (const ParlexGroup *orga =
                       ZrpClient::instance()->getOrgaById(m_role.get_group_id())) {
        uid = QString::fromStdString(orga->get_group_code());
    }
    OrgaComboFiller::select(comboBoxOrga, m_pOrgaTree, uid);
    updateSelectedOrga();
}

// Checks in order of emptiness, characters, then length, and error holds the first fault found.
// Only the note may be empty; the name needs 1 to 20 and a filled note at most 100.
bool RoleEditWidegt::checkLineEditInput(QLineEdit *edit, QString &error)
{
    const QString text = edit->text();
    if (edit == lineEditRoleName && text.isEmpty()) {
        error = tk("TK_RoleNameEmpty");
        return false;
    }
    if (edit == lineEditNode && text.isEmpty())
        return true;
    // Both detectors answer true when they find the fault.
    if (checkSpecialChar(text, error) || checkSpaceInHead(text, error))
        return false;
    return edit == lineEditRoleName ? checkStringLength(text, error, 1, 20)
                                    : checkStringLength(text, error, 1, 100);
}

// Gathers everything into one request and sends it only when an organization and at least one menu
// are chosen. Each false return sets error, which the caller can show.
bool RoleEditWidegt::addOrUpdateRoleInfo(QString &error)
{
    NestedEventLoop::processEvents();
    ZrpClient *client = ZrpClient::instance();
    ParlexAddRoleRequestMessage request;
    ParlexRole role;
    // A name left as loaded keeps the stored one (which may be a translation key).
    const QString typed = lineEditRoleName->text();
    // Compares with the text shown after loading, not with the stored name, because the stored one
    // may be a key. Without this, saving an untouched role would replace the key by its
    // translation in the current language.
    const bool unchanged = m_nRoleId >= 1 && typed == m_strShownName;
    role.set_role_name(unchanged ? m_role.get_role_name() : typed.toUtf8().toStdString());
    role.set_role_note(lineEditNode->text().toUtf8().toStdString());
    Node orga;
    if (!OrgaComboFiller::current(m_pOrgaTree, orga)) {
        qWarning() << "addOrUpdateUserInfo with out role info!";
        error = tk("TK_SelectOrgaFist");
        return false;
    }
    role.set_group_id(orga.id);
    if (m_nRoleId < 1) {
        role.set_create_user_id(int(client->getUserId()));
    } else {
        role.set_id(m_nRoleId);
        std::vector<ParlexRole> roles;
        // The role's creator is looked up again so that an edit does not make the current user the
        // creator. If the role is not in the list, the creator is left unset.
        CuZRPClientUserManager::instance()->getCurrentUserRoles(roles);
        for (const ParlexRole &r : roles)
            if (r.get_id() == m_nRoleId)
                role.set_create_user_id(r.get_create_user_id());
    }
    request.setRole(role);
    const std::vector<int> menus = privileges->checkedMenuIds();
    if (menus.empty()) {
        error = tk("TK_ChooseOnePrivilege");
        return false;
    }
    request.setMenuPrivilegeIDList(menus);
    // Empty kind lists are passed on as well; they stand for channels on which the role holds
    // nothing.
    for (const auto &entry : privileges->channelRequest())
        request.setChannelPrivilegeID(entry.first, entry.second);
    // The temporary library's id is asked from the server at each save, as the panel itself knows
    // the library only by its code.
    std::vector<ST_MSGPersonGroupIDInfo> libraries = privileges->personGroupList(
            PrivilegeSource::getArchiveGroupIdByCode(PrivilegeRules::TempLibraryCode));
    // Plate libraries: only what the granting user holds.
    for (const ST_MSGPersonGroupIDInfo &plate :
         PrivilegeSource::plateEntries(0, int(client->getUserId())))
        libraries.push_back(plate);
    request.setPersonGroupList(libraries);

    CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
    // The error text is fetched right after the failed call, from the same manager that made it.
    const bool ok = m_nRoleId < 1 ? users->addRole(request) : users->modifyRole(request);
    if (!ok) {
        error = users->getErrorString();
        return false;
    }
    // Logged only after the server accepted the request, with 10 for a new role and 11 for a
    // change, and with the name as typed rather than the stored key.
    CuZRPClientLogManager::instance()->addUserLog(m_nRoleId < 1 ? 10 : 11, typed);
    return true;
}

bool RoleEditWidegt::fieldsValid()
{
    // Both results are taken before they are combined; a direct && would skip the note whenever
    // the name is wrong.
    const bool nameOk = checkLineEdit(lineEditRoleName);
    const bool noteOk = checkLineEdit(lineEditNode);
    return nameOk && noteOk;
}

bool RoleEditWidegt::sendRequest(QString &error)
{
    return addOrUpdateRoleInfo(error);
}

#include "moc_RoleEditWidegt.cpp"
