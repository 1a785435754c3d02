/*
 * Loads a user into a form, lets the operator change it and sends the result as an add or a modify
 * request. setUserId picks the user and shows the form; doAfterWidgetShow then loads the user, the
 * roles, and the organizations and privileges of the selected role, in that order, because each
 * step needs the one before. These steps share one wait, m_pUserWait, whose ticket is checked
 * after requests so that an outdated answer changes nothing. The form can be used again once the
 * current ticket is finished, and addOrUpdateUserInfo reads the widgets back into a request.
 */
#include "pages/system/users/UserEditWidget.h"

#include "pages/system/users/UsersUi.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/system/users/OrgaComboFiller.h"
#include "pages/system/users/PrivilegePanel.h"
#include "pages/system/users/PrivilegeRules.h"
#include "pages/system/users/PrivilegeSource.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <set>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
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

UserEditWidget::UserEditWidget(QWidget *parent)
    : PrivilegeEditDialog(parent)
{
    setObjectName(QStringLiteral("UserEditWidget"));
    resize(738, 584);
    QGridLayout *grid = nullptr;
    QVBoxLayout *vertical = buildFrame(grid);
    labelUserName = makeLabel(this, "labelUserName");
    lineEditUserName = makeEdit(this, "lineEditUserName");
    labelRole = makeLabel(this, "labelRole");
    comboBoxRole = new QComboBox(this);
    comboBoxRole->setObjectName(QStringLiteral("comboBoxRole"));
    comboBoxRole->setMinimumWidth(180);
    labelNote = makeLabel(this, "labelNote");
    lineEditDevRemark = makeEdit(this, "lineEditDevRemark");
    labelPassword = makeLabel(this, "labelPassword");
    lineEditPassword = makeEdit(this, "lineEditPassword");
    lineEditPassword->setEchoMode(QLineEdit::Password);
    labelOrga = makeLabel(this, "labelOrga");
    makeOrgaCombo();
    grid->addWidget(labelUserName, 0, 0);
    grid->addWidget(lineEditUserName, 0, 1);
    grid->addWidget(labelPassword, 0, 2);
    grid->addWidget(lineEditPassword, 0, 3);
    grid->addWidget(labelRole, 1, 0);
    grid->addWidget(comboBoxRole, 1, 1);
    grid->addWidget(labelOrga, 1, 2);
    grid->addWidget(comboBoxOrga, 1, 3);
    grid->addWidget(labelNote, 2, 0);
    grid->addWidget(lineEditDevRemark, 2, 1);
    addPrivilegesAndButtons(vertical, grid, true);
    // The wait takes `privileges`, so it is made after the frame and the foot have been built.
    // initForm comes last because it uses the password field and sets the texts of the labels.
    m_pUserWait = new WaitingState(privileges);
    initForm();
}

// Meant to run once: each call would put another view action into the password field.
void UserEditWidget::initForm()
{
    m_pViewAction = lineEditPassword->addAction(
            QIcon(QStringLiteral(":/images/default/login/show.png")), QLineEdit::TrailingPosition);
    connect(m_pViewAction, &QAction::triggered, this, &UserEditWidget::viewPassword);
    hide();
    m_nUserId = -1;
    retranslateTexts();
}

void UserEditWidget::retranslateTexts()
{
    labelUserName->setText(tk("TK_UserName"));
    labelRole->setText(tk("TK_Role"));
    labelNote->setText(tk("TK_Remark"));
    labelPassword->setText(tk("TK_Password"));
    labelOrga->setText(tk("TK_Organization"));
    retranslateFoot();
}

// Ids below 1 all become -1, so 0 and -1 both mean a new user. The id must be stored before the
// form is shown, since doAfterWidgetShow decides by it what to load.
void UserEditWidget::setUserId(int userId)
{
    m_nUserId = userId < 1 ? -1 : userId;
    const bool add = m_nUserId < 1;
    showEntry(add, "TK_AddUser", "TK_UserEdit");
    if (add) {
        lineEditUserName->setPlaceholderText(QString());
        lineEditPassword->setPlaceholderText(QString());
        lineEditDevRemark->setPlaceholderText(QString());
    }
    // viewPassword flips this flag and ignores its argument, so setting it to true first makes the
    // call below end with the password hidden, however the form was left.
    m_bPasswordShown = true;
    viewPassword(false);
    showInCenter();
}

void UserEditWidget::doAfterWidgetHide()
{
    // A closed form waits for nothing: an answer still on its way fills nothing.
    m_pUserWait->cancel();
    PrivilegeEditDialog::doAfterWidgetHide();
}

// Toggles on each call. The argument is the action's checked state, which plays no part here;
// m_bPasswordShown alone holds the state.
void UserEditWidget::viewPassword(bool)
{
    m_bPasswordShown = !m_bPasswordShown;
    lineEditPassword->setEchoMode(m_bPasswordShown ? QLineEdit::Normal : QLineEdit::Password);
    m_pViewAction->setIcon(QIcon(m_bPasswordShown
                                         ? QStringLiteral(":/images/default/login/showS.png")
                                         : QStringLiteral(":/images/default/login/show.png")));
}

// The privilege panel is not in this list: the wait is built over it. slotRoleChanged turns the
// role combo back on after calling this with false.
void UserEditWidget::setFormEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *> {
                 lineEditUserName, lineEditPassword, lineEditDevRemark, comboBoxRole, comboBoxOrga,
                 pushButtonAdd, pushButtonContinue})
        w->setEnabled(enabled);
}

// The members are reset first and filled only after a complete answer, so a failure leaves an
// empty m_user and not the previous user. The request writes into local objects for the same
// reason. With `dropped` set the caller must leave without touching the form.
bool UserEditWidget::getUserInfoToEdit(quint64 ticket, bool &dropped)
{
    m_userResponse = ParlexGetUserResponseMessage();
    m_userChannels = ParlexGetUserChannelResponseMessage();
    m_user = ParlexUser();
    ParlexGetUserResponseMessage response;
    ParlexGetUserChannelResponseMessage channels;
    QPointer<UserEditWidget> self(this);
    const bool ok = CuZRPClientUserManager::instance()->getUserInfo(m_nUserId, response, channels);
    // `self` has to be tested first, because reading m_pUserWait needs a living widget. An
    // outdated answer counts as dropped even if the request succeeded.
    dropped = !self || !m_pUserWait->isCurrent(ticket);
    if (dropped)
        return false;
    if (!ok) {
        qWarning() << "g_ZrpClientUserManager->getUserInfo failed!";
        return false;
    }
    const std::vector<ParlexUser> users = response.getUser();
    // A successful request can still bring no user; that is treated as a failed load.
    if (users.empty()) {
        qWarning() << "getUserInfo mis user " << m_nUserId;
        return false;
    }
    m_userResponse = response;
    m_userChannels = channels;
    m_user = users.front();
    // Rebuilds the user's menus as plain menu privileges: the id, order and type held by the
    // user's own entry replace those in the nested record. This list is filled for an existing
    // user only, so code that uses it looks at m_nUserId as well.
    m_previousMenus.clear();
    for (const ParlexUserMenuPrivilege &entry : m_userResponse.getMenuPrivilege(m_user.get_id())) {
        ParlexMenuPrivilege menu = entry.getMenuPrivilege();
        menu.set_id(entry.get_menu_privilege_id());
        menu.set_menu_privilege_order(entry.get_menu_privilege_order());
        menu.set_menu_privilege_type(entry.get_menu_privilege_type());
        m_previousMenus.push_back(menu);
    }
    return true;
}

void UserEditWidget::doAfterWidgetShow()
{
    m_bTabsBuilt = false;
    // Every field starts empty and nothing can be saved until the user (and the role's
    // privileges) came: the form shows that it waits, and a failure says so with Retry. A load
    // begun meanwhile (the form opened again for another user) takes over.
    lineEditUserName->clear();
    lineEditDevRemark->clear();
    lineEditUserName->setPlaceholderText(QString());
    lineEditDevRemark->setPlaceholderText(QString());
    // Another user's password is never shown: empty means "unchanged" on a modify.
    lineEditPassword->clear();
    lineEditPassword->setPlaceholderText(QString());
    // Signals are cut before anything is cleared. QComboBox::clear changes the current index,
    // which would otherwise start slotRoleChanged in the middle of the reset.
    privileges->disconnectSignals();
    disconnect(comboBoxRole, nullptr, this, nullptr);
    disconnect(comboBoxOrga, nullptr, this, nullptr);
    comboBoxRole->clear();
    privileges->checkBoxSelectAll->setChecked(false);
    privileges->clearAll();
    setFormEnabled(false);
    // Retry runs the whole load again from the reset, not just the step that failed.
    const WaitingState::Ticket ticket = m_pUserWait->begin([this] { doAfterWidgetShow(); });
    QPointer<UserEditWidget> self(this);
    if (m_nUserId >= 1) {
        bool dropped = false;
        if (!getUserInfoToEdit(ticket, dropped)) {
            // Nothing is reported here: either the form is gone or another load has taken over and
            // shows its own result.
            if (dropped)
                return;
            qCritical() << "getUserInfoToEdit failed!";
            m_pUserWait->fail(ticket, tk("TK_GetUserFailed"));
            return;
        }
        // The name travels encrypted and is decrypted for display; addOrUpdateUserInfo encrypts it
        // again. The remark is plain text both ways.
        lineEditUserName->setText(QString::fromStdString(ZRP_TransDecrypt(m_user.get_user_name())));
        lineEditDevRemark->setText(QString::fromStdString(m_user.get_user_note()));
    }
    // The load goes on even without roles: buildTabs then finds role id 0 and lays out empty
    // lists, and addOrUpdateUserInfo refuses to send without a role.
    organizeRoleCombo();
    if (!self || !m_pUserWait->isCurrent(ticket))
        return;
    if (!buildTabs(false) || !self || !m_pUserWait->isCurrent(ticket))
        return;
    m_pUserWait->finish(ticket);
    setFormEnabled(true);
    // Connected last, so that filling the combo does not count as a choice by the operator. The
    // disconnect at the start of the load keeps repeated shows from adding a second connection.
    connect(comboBoxRole, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &UserEditWidget::slotRoleChanged);
}

bool UserEditWidget::organizeRoleCombo()
{
    m_roles.clear();
    comboBoxRole->clear();
    CuZRPClientUserManager::instance()->getCurrentUserRoles(m_roles);
    if (m_roles.empty()) {
        KtMessageBoxFlowDownWidget::showMessage(tk("TK_CreateRoleFirset"), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        qCritical() << "getRoleTypeNodeList failed!";
        return false;
    }
    // The role id is stored as item data, where selectedRoleId and findData look for it.
    for (const ParlexRole &role : m_roles)
        comboBoxRole->addItem(shown(role.get_role_name()), role.get_id());
    if (m_nUserId >= 1) {
        // findData answers -1 when the user's role is not among the roles offered; the selection
        // is then left alone.
        const int at = comboBoxRole->findData(m_user.get_role_id());
        if (at >= 0)
            comboBoxRole->setCurrentIndex(at);
    }
    return true;
}

// Gives 0 when nothing is selected, and callers treat any value below 1 as no role.
int UserEditWidget::selectedRoleId() const
{
    return comboBoxRole->currentIndex() >= 0 ? comboBoxRole->currentData().toInt() : 0;
}

// Answers false both without a selected role and when the answer came too late; buildTabs tells
// the two apart by checking the ticket itself. The combo's signal is cut first, so that clearing
// and filling it do not reach slotOrgaChanged.
bool UserEditWidget::organizeOrgaCombo()
{
    disconnect(comboBoxOrga, nullptr, this, nullptr);
    m_roleResponse = ParlexGetRoleResponseMessage();
    m_roleChannels = ParlexGetRoleChannelResponseMessage();
    m_orgaNodes.clear();
    m_roleMenus.clear();
    const int roleId = selectedRoleId();
    // No organization of the role chosen before shows while this role's are awaited.
    comboBoxOrga->clear();
    if (roleId <= 0)
        return false;
    // The answer goes into lists of its own: a role chosen while it waits takes over, and the
    // answer of the role left is dropped (the caller sees the wait gone stale).
    const WaitingState::Ticket ticket = m_pUserWait->currentTicket();
    QPointer<UserEditWidget> self(this);
    ParlexGetRoleResponseMessage role;
    ParlexGetRoleChannelResponseMessage channels;
    QVector<Node> orgas;
    CuZRPClientUserManager::instance()->getRoleChannel(roleId, role, channels, orgas);
    if (!self || !m_pUserWait->isCurrent(ticket))
        return false;
    m_roleResponse = role;
    m_roleChannels = channels;
    m_orgaNodes = orgas;
    m_roleMenus = m_roleResponse.getMenuPrivilege(roleId);
    m_pOrgaTree = OrgaComboFiller::fill(comboBoxOrga, m_orgaNodes);
    QString uid;
    // A new user starts on the first organization of the role. An edited one gets the node whose
    // id equals its group id, and if the role does not cover that organization, `uid` stays unset.
    if (m_nUserId < 1) {
        if (!m_orgaNodes.isEmpty())
            uid = m_orgaNodes.front().uid;
    } else {
        for (const Node &n : qAsConst(m_orgaNodes))
            if (n.id == m_user.get_group_id())
                uid = n.uid;
    }
    OrgaComboFiller::select(comboBoxOrga, m_pOrgaTree, uid);
    // Called directly because the combo's signal is not connected at this point.
    updateSelectedOrga();
    return true;
}

// Fills the privilege tabs for the selected role and gives false only when another load took over,
// in which case the caller must leave the form alone. It starts no wait of its own but works under
// the caller's ticket, so begin must have been called before.
bool UserEditWidget::buildTabs(bool roleChanged)
{
    ZrpClient *client = ZrpClient::instance();
    // The tabs are built while the form waits: a load or role chosen meanwhile takes over.
    const WaitingState::Ticket ticket = m_pUserWait->currentTicket();
    QPointer<UserEditWidget> self(this);
    const auto overtaken = [&] { return !self || !m_pUserWait->isCurrent(ticket); };
    const bool haveRole = organizeOrgaCombo();
    if (overtaken())
        return false;
    std::vector<ParlexMenuPrivilege> loginMenus;
    client->getMenuPrivileges(loginMenus, -99999);
    privileges->setLoginMenus(loginMenus);
    // Without a role the tables are emptied and the answer is still true, so the caller can end
    // the wait. m_bTabsBuilt stays false.
    if (!haveRole) {
        privileges->organizeMenuPrivilegeTable({},
                                               [](const ParlexMenuPrivilege &) { return false; });
        privileges->organizeChannelPrivilegeList({});
        return true;
    }
    const bool edited = m_nUserId >= 1;
    // The rows come from the role's menus; this set only decides which of them the predicate
    // accepts. Entries of type 3 are left out: with previous menus 4 (type 1) and 9 (type 3), an
    // edited user gets true for 4 and false for 9, while a new user gets true for every menu.
    std::set<int> held;
    for (const ParlexMenuPrivilege &m : m_previousMenus)
        if (m.get_menu_privilege_type() != 3)
            held.insert(m.get_id());
    privileges->organizeMenuPrivilegeTable(m_roleMenus, [&](const ParlexMenuPrivilege &m) {
        return !edited || held.count(m.get_id()) > 0;
    });
    std::vector<ParlexChannelPrivilege> kinds;
    client->getCurUserChannelPrivileges(kinds);
    privileges->organizeChannelPrivilegeList(kinds);
    // A new user starts from the role's channels, an edited one keeps its own.
    std::map<int, std::vector<ParlexChannelPrivilege>> working;
    const auto &source = (edited ? m_userChannels.deviceChannelPrivilege()
                                 : m_roleChannels.deviceChannelPrivilege())
                                 .get_channel_privileges();
    for (const auto &entry : source)
        working[entry.first] = entry.second;
    Q_UNUSED(roleChanged)
    privileges->setWorkingMap(working);
    // The granting channels come from the role for an edited user too, unlike the working map
    // above, which then holds the user's own channels.
    std::map<int, std::vector<ParlexChannel>> channels;
    for (const auto &entry : m_roleChannels.deviceChannelPrivilege().get_channels())
        channels[entry.first] = entry.second;
    privileges->setGrantingChannels(m_roleChannels.deviceChannelPrivilege().get_devices(),
                                    channels);
    // Built after the working map and the granting channels have been handed over, so that neither
    // is left from the role shown before.
    privileges->organizeDeviceTree(false);

    const int roleId = selectedRoleId();
    const QVector<Node> libraries = PrivilegeSource::libraries(roleId, 0, 1);
    const int temp = PrivilegeSource::tempLibPrivilege(roleId, 0);
    // Stored library masks are read for an edited user only. If the first query fails, a null
    // pointer is passed on instead of the map, so an unread state is not taken for an empty one.
    // The second query adds to the same map and is made only when the role's value in `temp` is
    // not -1.
    QMap<QString, int> restored;
    bool restore = false;
    if (edited) {
        restore = PrivilegeSource::libraryMasks(0, m_nUserId, 1, restored);
        if (restore && temp != -1)
            PrivilegeSource::libraryMasks(0, m_nUserId, 3, restored);
    }
    // The library queries come after the previous check, so the ticket is checked once more before
    // the panel is touched.
    if (overtaken())
        return false;
    privileges->organizePersonGroupTree(libraries, temp, restore ? &restored : nullptr);
    // Connected after the tables and trees are filled, so that filling them does not run the
    // handlers meant for the operator's clicks.
    privileges->connectSignals();
    connect(comboBoxOrga, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &UserEditWidget::slotOrgaChanged, Qt::UniqueConnection);
    m_bTabsBuilt = true;
    return true;
}

void UserEditWidget::slotRoleChanged(int index)
{
    qDebug() << "slotRoleChanged " << index;
    // Nothing of the role chosen before stays, and nothing is saved, until this role's
    // organizations and privileges came: the form shows that it waits; another role chosen
    // meanwhile takes over.
    privileges->disconnectSignals();
    privileges->clearAll();
    m_bTabsBuilt = false;
    setFormEnabled(false);
    // The role combo stays usable during the wait, which lets the operator pick another role
    // without waiting for this one.
    comboBoxRole->setEnabled(true);
    // Retry reads the index when it is pressed, so it loads the role selected then.
    const WaitingState::Ticket ticket =
            m_pUserWait->begin([this] { slotRoleChanged(comboBoxRole->currentIndex()); });
    QPointer<UserEditWidget> self(this);
    // After an overtaken build the newer load ends the wait and enables the form; doing it here
    // would open the form too early.
    if (!buildTabs(true) || !self || !m_pUserWait->isCurrent(ticket))
        return;
    m_pUserWait->finish(ticket);
    setFormEnabled(true);
}

// An empty remark passes, as does an empty password on an edited user; a name must be given in
// both cases. Otherwise the remark is checked with the limits 1 and 100, the name and the password
// with 3 and 20, so a two-letter name is refused.
bool UserEditWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    const QString text = edit->text();
    if (edit == lineEditDevRemark) {
        if (text.isEmpty())
            return true;
        // The detector answers true when it finds a special character.
        return !checkSpecialChar(text, error) && checkStringLength(text, error, 1, 100);
    }
    if (text.isEmpty()) {
        // An edited user keeps its password when the field stays empty.
        if (edit == lineEditPassword && m_nUserId >= 1)
            return true;
        error = tk(edit == lineEditUserName ? "TK_UserNameEmpty" : "TK_PasswordEmpty");
        return false;
    }
    // The length is looked at only when the characters pass, so `error` describes the first check
    // that failed.
    return checkNormalString(text, error) && checkStringLength(text, error, 3, 20);
}

// Collects the form into one request and sends it. Each early return sets `error` and leaves
// before anything is sent, so a refused form changes nothing on the platform.
bool UserEditWidget::addOrUpdateUserInfo(QString &error)
{
    ZrpClient *client = ZrpClient::instance();
    ParlexAddUserRequestMessage request;
    ParlexUser user;
    user.set_user_name(ZRP_TransEncrypt(lineEditUserName->text().toUtf8().toStdString()));
    const QString password = lineEditPassword->text();
    // An empty field is sent as an empty string without being encrypted; checkLineEditInput lets
    // that through for an edited user only.
    user.set_user_pwd(password.isEmpty() ? std::string()
                                         : ZRP_TransEncrypt(password.toUtf8().toStdString()));
    user.set_user_note(lineEditDevRemark->text().toUtf8().toStdString());
    const int roleId = selectedRoleId();
    if (roleId <= 0) {
        qWarning() << "addOrUpdateUserInfo with out role info!";
        error = tk("TK_SelectRoleFist");
        return false;
    }
    user.set_role_id(roleId);
    Node orga;
    // Fails when the tree has no current organization, for example after a load without a role.
    if (!OrgaComboFiller::current(m_pOrgaTree, orga)) {
        qWarning() << "addOrUpdateUserInfo with out role info!";
        error = tk("TK_SelectOrgaFist");
        return false;
    }
    user.set_group_id(orga.id);
    user.set_level_id(1);
    // Only an existing user carries its id; a new one has none to send.
    if (m_nUserId >= 1)
        user.set_id(m_nUserId);
    request.setUser(user);

    std::vector<ParlexMenuPrivilege> loginMenus;
    client->getMenuPrivileges(loginMenus, -99999);
    const std::vector<int> ids = privileges->checkedMenuIds();
    // The previous menus are passed for an edited user only, since m_previousMenus may still hold
    // those of a user opened earlier. The full list goes in, including the type 3 entries that
    // buildTabs leaves out.
    request.setUserMenuPrivilegeList(PrivilegeRules::buildUserMenuPrivileges(
            ids, loginMenus, m_nUserId >= 1 ? m_previousMenus : std::vector<ParlexMenuPrivilege>(),
            m_roleMenus, m_nUserId));
    // At least one menu must be checked; channels or libraries alone are not enough.
    if (ids.empty()) {
        error = tk("TK_ChooseOnePrivilege");
        return false;
    }
    for (const auto &entry : privileges->channelRequest())
        request.setChannelPrivilegeID(entry.first, entry.second);
    std::vector<ST_MSGPersonGroupIDInfo> libraries = privileges->personGroupList(
            PrivilegeSource::getArchiveGroupIdByCode(PrivilegeRules::TempLibraryCode));
    // Plate libraries: only what the selected role holds.
    for (const ST_MSGPersonGroupIDInfo &plate : PrivilegeSource::plateEntries(roleId, 0))
        libraries.push_back(plate);
    // Set after the plate entries have been appended, so that one list carries both kinds of
    // library.
    request.setPersonGroupList(libraries);

    CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
    const bool ok = m_nUserId < 1 ? users->addUser(request) : users->modifyUser(request);
    if (!ok) {
        error = users->getErrorString();
        return false;
    }
    // Written only after the platform accepted the request: 7 for an added user, 8 for a modified
    // one.
    CuZRPClientLogManager::instance()->addUserLog(m_nUserId < 1 ? 7 : 8, lineEditUserName->text());
    return true;
}

bool UserEditWidget::fieldsValid()
{
    // Each result is stored before they are combined. Joined directly with &&, a bad name would
    // keep the password and the remark from being checked.
    const bool nameOk = checkLineEdit(lineEditUserName);
    const bool passwordOk = checkLineEdit(lineEditPassword);
    const bool noteOk = checkLineEdit(lineEditDevRemark);
    return nameOk && passwordOk && noteOk;
}

bool UserEditWidget::sendRequest(QString &error)
{
    return addOrUpdateUserInfo(error);
}

#include "moc_UserEditWidget.cpp"
