// The users and roles page against platformd: roles and users saved through their editors
// read back with all three kinds of privilege; passwords never come back and an empty one
// leaves the old; held and protected roles stay; the seeded operator is refused every change
// and every other role's privileges.

#include "app/i18n/AppLanguageTr.h"
#include "pages/system/users/PersonGroupCheckbox.h"
#include "pages/system/users/PrivilegePanel.h"
#include "pages/system/users/PrivilegeSource.h"
#include "pages/system/users/RoleEditWidegt.h"
#include "pages/system/users/RoleWidget.h"
#include "pages/system/users/UserEditWidget.h"
#include "pages/system/users/UsersUi.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "resources/KtResources.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "tests/common/HeldSubmit.h"
#include "tests/common/MessageLog.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtTableView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using KindsByChannel = QMap<int, QList<int>>;

// Drives the role and user editors, the role list and the user manager against one platformd that
// initTestCase() starts and all the tests share. Most checks save through a widget or a request,
// then read the result back through the manager or a direct login. What one test adds is still
// there for the next, so each test picks names of its own. init() logs in as the administrator
// before each test and data row, which makes the starting account the same whatever the previous
// test logged in as.
KindsByChannel kindsOf(const ParlexDeviceChannelPrivilege &set)
{
    KindsByChannel out;
    for (const auto &entry : set.get_channel_privileges()) {
        QList<int> ids;
        for (const ParlexChannelPrivilege &p : entry.second)
            ids << p.get_id();
        // Sorting makes the comparison independent of the order in which the kinds arrive: 2, 1
        // and 1, 2 both become {1, 2}, the way the grants in the tests are written. A channel with
        // no kinds stays in the map with an empty list, so it would not equal a grant that leaves
        // it out.
        std::sort(ids.begin(), ids.end());
        out.insert(entry.first, ids);
    }
    return out;
}

ParlexChannelPrivilege privilegeOfKind(int id)
{
    // Just the id is filled in, because the round trips compare kinds by id.
    ParlexChannelPrivilege k;
    k.set_id(id);
    return k;
}

// Three single-camera channels of the logged-in user's cache.
QList<int> someCameras()
{
    QList<int> out;
    ZrpClient *client = ZrpClient::instance();
    for (const ParlexDevice &d : client->getDevices()) {
        // The channel lists are keyed by device id. A device with no entry or with several
        // channels is skipped, so each id returned is the sole channel of a different device. The
        // result is shorter than three when the cache has fewer such devices.
        const auto it = client->getChannelList().find(d.get_id());
        if (ZrpClient::isIPCDeviceType(d.get_device_type_id()) &&
            it != client->getChannelList().end() && it->second.size() == 1)
            out << it->second.front().get_id();
        if (out.size() == 3)
            break;
    }
    return out;
}

// Asks the manager for the roles on each call, so it sees what was just saved or deleted. It
// returns 0 when no role has the name, and the tests use that value as the sign that a role is
// absent.
int roleIdNamed(const QString &name)
{
    std::vector<ParlexRole> roles;
    CuZRPClientUserManager::instance()->getCurrentUserRoles(roles);
    for (const ParlexRole &r : roles)
        if (QString::fromStdString(r.get_role_name()) == name)
            return r.get_id();
    return 0;
}

// Smallest role request used here: a name, a group and menu 1, with no channels and no role id. A
// caller that wants to modify a role sets the id on it afterwards, as operatorIsRefused() does.
ParlexAddRoleRequestMessage plainRole(const std::string &name)
{
    ParlexRole role;
    role.set_role_name(name);
    role.set_group_id(1);
    ParlexAddRoleRequestMessage request;
    request.setRole(role);
    request.setMenuPrivilegeIDList({1});
    return request;
}

ParlexAddUserRequestMessage plainUser(const std::string &name, const std::string &password,
                                      int roleId)
{
    ParlexUser user;
    // User records carry the name and password in transformed form, so both are converted here.
    // Reading a user back needs ZRP_TransDecrypt() on the name, while loginCode() passes plain
    // text.
    user.set_user_name(ZRP_TransEncrypt(name));
    user.set_user_pwd(ZRP_TransEncrypt(password));
    user.set_group_id(1);
    user.set_role_id(roleId);
    user.set_level_id(1);
    ParlexAddUserRequestMessage request;
    request.setUser(user);
    return request;
}

// Tries an account with ZRP_Login directly instead of ZrpClient::login(), so the client singleton
// is not asked to change its account in the middle of a test. 0 means the login succeeded.
int loginCode(const PlatformdFixture &pd, const std::string &user, const std::string &password)
{
    long handle = 0;
    long userId = 0;
    std::string cmu;
    const int code =
            ZRP_Login("127.0.0.1", pd.centralPort(), user, password, &handle, &userId, &cmu);
    // The handle starts at 0, so a login that sets none is not logged out. The result code was
    // stored before this, so logging out does not affect what the caller gets.
    if (handle > 0)
        ZRP_Logout("", handle);
    return code;
}

} // namespace

// QtTest runs the private slots in the order they are declared. The role "Gate" saved by
// userRoundTripAndPassword() is therefore normally there when editorsSaveThroughTheirButton()
// looks for it; when that test runs alone it takes role 2 instead.
class TestUserRolePages : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

    // Needs a started m_pd, since the port and the accounts come from it.
    bool loginAs(const std::string &user, const std::string &password)
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(user),
                                            QString::fromStdString(password));
    }
    bool loginAdmin() { return loginAs(m_pd.adminUser(), m_pd.adminPassword()); }
    bool loginOperator() { return loginAs(m_pd.operatorUser(), m_pd.operatorPassword()); }

    // Saves a new role through the editor: menus 1 and 2 unchecked, three cameras with the
    // given kinds, the staff library with View and Add, the temporary library with View.
    int saveRoleThroughEditor(const QString &name, const KindsByChannel &grant)
    {
        // The function returns 0 when the tabs are not built, when the save is refused or when the
        // role cannot be found afterwards, so callers need to check just the id.
        RoleEditWidegt editor;
        editor.setRoleId(-1);
        editor.setFirstShow(false); // loaded here, not by the deferred first-show load
        editor.doAfterWidgetShow();
        if (!editor.tabsBuilt())
            return 0;
        PrivilegePanel *panel = editor.privileges;
        editor.lineEditRoleName->setText(name);
        // Unchecks the entry whose Qt::UserRole + 1 data is 3; roleRoundTrip() then expects menu 3
        // to be missing and menus 1 and 2 to be present. The item test is needed because the grid
        // can have empty cells: PrivilegeRules::menuRowCount(8) is 3, which gives twelve cells for
        // eight entries.
        for (int r = 0; r < panel->menuTableWidget->rowCount(); ++r)
            for (int c = 0; c < 4; ++c)
                if (QTableWidgetItem *item = panel->menuTableWidget->item(r, c))
                    if (item->data(Qt::UserRole + 1).toInt() == 3)
                        item->setCheckState(Qt::Unchecked);
        PrivilegeRules::WorkingMap working;
        // Turns the grant into the panel's form, one privilege object per kind: a camera with {1,
        // 2} gets two entries under its channel id.
        for (auto it = grant.cbegin(); it != grant.cend(); ++it)
            for (int k : it.value())
                working[it.key()].push_back(privilegeOfKind(k));
        panel->setWorkingMap(working);
        // The tree is rebuilt after the map is set so that its check marks agree with it.
        // PrivilegeRules::assembleChannelRequest() reads both and drops the current kind from an
        // unchecked camera, so stale marks could take a granted kind away.
        panel->organizeDeviceTree(true);
        // Box 1 is View and box 2 is Add. View goes first because Add stays disabled until View is
        // checked, as viewBoxGovernsItsRow() shows.
        panel->personBox(QStringLiteral("001001"), 1)->setChecked(true);
        panel->personBox(QStringLiteral("001001"), 2)->setChecked(true);
        panel->personBox(QStringLiteral("003"), 1)->setChecked(true);
        QString error;
        if (!editor.addOrUpdateRoleInfo(error)) {
            qWarning() << error;
            return 0;
        }
        return roleIdNamed(name);
    }

private slots:
    void initTestCase()
    {
        // Installed before the first login, so a restart requested by ZrpClient does nothing in
        // the test process.
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    }

    // A failed check in init() makes QtTest skip the test body, so no test runs without the
    // administrator's login.
    void init() { QVERIFY(loginAdmin()); }

    void roleRoundTrip()
    {
        const QList<int> cameras = someCameras();
        QCOMPARE(cameras.size(), 3);
        // The third camera gets one kind and the others two, so a save that gave all cameras the
        // same kinds would be noticed.
        const KindsByChannel grant {{cameras[0], {1, 2}}, {cameras[1], {1, 2}}, {cameras[2], {2}}};
        const int id = saveRoleThroughEditor(QStringLiteral("Night shift"), grant);
        QVERIFY(id > 3);

        ParlexGetRoleResponseMessage role;
        ParlexGetRoleChannelResponseMessage channels;
        QVector<Node> orgas;
        QVERIFY(CuZRPClientUserManager::instance()->getRoleChannel(id, role, channels, orgas));
        // The whole map is compared, so a channel that was never granted fails the test just as a
        // lost one does.
        QCOMPARE(kindsOf(channels.deviceChannelPrivilege()), grant);
        QSet<int> menus;
        for (const ParlexMenuPrivilege &m : role.getMenuPrivilege(id))
            menus.insert(m.get_id());
        QVERIFY(!menus.contains(3));
        QVERIFY(menus.contains(1) && menus.contains(2));
        QMap<QString, int> masks;
        // libraryMasks() is given either a role id or a user id, with 0 for the other. The third
        // argument selects the kind of library: 1 reads the staff library here, and 3 the
        // temporary one.
        QVERIFY(PrivilegeSource::libraryMasks(id, 0, 1, masks));
        // View counts 8 and Add counts 1, so the two checked boxes give 9. Comparing the complete
        // map also shows that no other library was granted along the way.
        QCOMPARE(masks, (QMap<QString, int> {{QStringLiteral("001001"), 9}}));
        QMap<QString, int> temp;
        QVERIFY(PrivilegeSource::libraryMasks(id, 0, 3, temp));
        QCOMPARE(temp.value(QStringLiteral("003")), 8);

        // The editor shows the role as saved.
        RoleEditWidegt editor;
        editor.setRoleId(id);
        editor.setFirstShow(false); // loaded here, not by the deferred first-show load
        editor.doAfterWidgetShow();
        QVERIFY(editor.tabsBuilt());
        // Its title shows the edit icon, not the add one.
        QCOMPARE(editor.labelIcon->pixmap(Qt::ReturnByValue).toImage(),
                 QPixmap(users_ui::editorIconPath(false)).toImage());
        // Shows that the two icons differ. If both paths gave the same picture, or both failed to
        // load, the comparison above would pass without proving anything.
        QVERIFY(editor.labelIcon->pixmap(Qt::ReturnByValue).toImage() !=
                QPixmap(users_ui::editorIconPath(true)).toImage());
        QCOMPARE(editor.lineEditRoleName->text(), QStringLiteral("Night shift"));
        // Box 3 was not checked when the role was saved, so it has to come back unchecked while
        // its neighbour, box 2, comes back checked.
        QVERIFY(!editor.privileges->personBox(QStringLiteral("001001"), 3)->isChecked());
        QVERIFY(editor.privileges->personBox(QStringLiteral("001001"), 2)->isChecked());
        QVERIFY(editor.privileges->personBox(QStringLiteral("003"), 1)->isChecked());
        const auto ids = editor.privileges->checkedMenuIds();
        QVERIFY(std::find(ids.begin(), ids.end(), 3) == ids.end());
    }

    void userRoundTripAndPassword()
    {
        const QList<int> cameras = someCameras();
        // The second camera has kind 1 alone, which leaves room for the user to ask for more than
        // the role has.
        const KindsByChannel roleGrant {{cameras[0], {1, 2}}, {cameras[1], {1}}};
        const int roleId = saveRoleThroughEditor(QStringLiteral("Gate"), roleGrant);
        QVERIFY(roleId > 0);

        UserEditWidget editor;
        editor.setUserId(-1);
        editor.setFirstShow(false); // loaded here, not by the deferred first-show load
        editor.doAfterWidgetShow();
        // The role can be selected only after doAfterWidgetShow() has loaded the editor. The
        // privileges are set further down, after this choice, because a new user begins with those
        // of the chosen role.
        editor.comboBoxRole->setCurrentIndex(editor.comboBoxRole->findData(roleId));
        QVERIFY(editor.tabsBuilt());
        editor.lineEditUserName->setText(QStringLiteral("gate1"));
        editor.lineEditPassword->setText(QStringLiteral("Gate_pass1"));
        // A new user starts from the role; it asks for one kind more than the role holds on
        // the second camera, which the platform does not grant.
        PrivilegeRules::WorkingMap working;
        working[cameras[0]] = {privilegeOfKind(2)};
        working[cameras[1]] = {privilegeOfKind(1), privilegeOfKind(2)};
        editor.privileges->setWorkingMap(working);
        editor.privileges->organizeDeviceTree(true);
        // View alone is checked although the role also holds Add, so the user's mask should be 8
        // and not the role's 9.
        editor.privileges->personBox(QStringLiteral("001001"), 1)->setChecked(true);
        QString error;
        QVERIFY2(editor.addOrUpdateUserInfo(error), qPrintable(error));

        std::vector<ParlexUser> users;
        QVERIFY(CuZRPClientUserManager::instance()->getUsers(1, 100, users));
        int userId = 0;
        for (const ParlexUser &u : users) {
            // Checked for each user in the list, not just the new one.
            QVERIFY(u.get_user_pwd().empty());
            if (ZRP_TransDecrypt(u.get_user_name()) == "gate1")
                userId = u.get_id();
        }
        QVERIFY(userId > 0);
        ParlexGetUserResponseMessage user;
        ParlexGetUserChannelResponseMessage channels;
        QVERIFY(CuZRPClientUserManager::instance()->getUserInfo(userId, user, channels));
        // Each camera ends up with the kinds that were both requested and held by the role. On the
        // first, {2} out of {1, 2} stays {2}; on the second, {1, 2} against the role's {1} becomes
        // {1}.
        QCOMPARE(kindsOf(channels.deviceChannelPrivilege()),
                 (KindsByChannel {{cameras[0], {2}}, {cameras[1], {1}}}));
        QMap<QString, int> masks;
        QVERIFY(PrivilegeSource::libraryMasks(0, userId, 1, masks));
        QCOMPARE(masks, (QMap<QString, int> {{QStringLiteral("001001"), 8}}));
        QCOMPARE(loginCode(m_pd, "gate1", "Gate_pass1"), 0);

        // Edited with the password field left empty: the field starts empty, the old one stays.
        UserEditWidget again;
        again.setUserId(userId);
        again.setFirstShow(false); // loaded here, not by the deferred first-show load
        again.doAfterWidgetShow();
        QVERIFY(again.tabsBuilt());
        QCOMPARE(again.lineEditUserName->text(), QStringLiteral("gate1"));
        QVERIFY(again.lineEditPassword->text().isEmpty());
        again.lineEditDevRemark->setText(QStringLiteral("changed"));
        QVERIFY2(again.addOrUpdateUserInfo(error), qPrintable(error));
        // The old password must still log in after the save, which shows that the empty field was
        // not stored as a new password.
        QCOMPARE(loginCode(m_pd, "gate1", "Gate_pass1"), 0);
    }

    // Save through the editors' own Save button: the field checks run first, and a plain name
    // or remark passes them; a refused field keeps the editor open with its reason.
    void editorsSaveThroughTheirButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("remark");
        // Holds the key of the reason; the test compares the field's tooltip with the translated
        // text of that key.
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::newRow("plain name and remark") << "Operators2"
                                               << "night crew"
                                               << "";
        QTest::newRow("plain name, no remark") << "Operators3"
                                               << ""
                                               << "";
        QTest::newRow("special character") << "Ops!"
                                           << ""
                                           << "TK_WithSpecialChar";
        QTest::newRow("leading blank") << " Ops"
                                       << ""
                                       << "TK_SpaceInHead";
        QTest::newRow("special remark") << "Operators4"
                                        << "crew!"
                                        << "TK_WithSpecialChar";
    }
    void editorsSaveThroughTheirButton()
    {
        QFETCH(QString, name);
        QFETCH(QString, remark);
        QFETCH(QString, refusal);
        // Tells which field is at fault. "crew!" makes it true, while "Ops!" with an empty remark
        // leaves it false, because there the name is refused. The user editor shares the remark
        // but not the name, so this flag alone decides its outcome.
        const bool remarkRefused = remark.contains(QLatin1Char('!'));
        {
            RoleEditWidegt editor;
            editor.setRoleId(-1);
            editor.setFirstShow(false);
            editor.doAfterWidgetShow();
            QVERIFY(editor.tabsBuilt());
            editor.lineEditRoleName->setText(name);
            editor.lineEditNode->setText(remark);
            // The spy has to exist before the click, or a signal emitted during the save would be
            // missed.
            QSignalSpy finished(&editor, &RoleEditWidegt::signalEditFinised);
            editor.on_pushButtonAdd_clicked();
            QCOMPARE(finished.size(), refusal.isEmpty() ? 1 : 0);
            // Looks on the server as well as at the signal: a refused name or remark must leave no
            // role behind.
            QCOMPARE(roleIdNamed(name) > 0, refusal.isEmpty());
            if (!refusal.isEmpty()) {
                QLineEdit *field = remarkRefused ? editor.lineEditNode : editor.lineEditRoleName;
                // The refused text stays as typed, with why.
                QCOMPARE(field->text(), remarkRefused ? remark : name);
                QCOMPARE(field->toolTip(), AppLanguageTr::text(refusal));
            }
        }
        // The user editor: the same remark with a valid name and password.
        const int roleId =
                roleIdNamed(QStringLiteral("Gate")) > 0 ? roleIdNamed(QStringLiteral("Gate")) : 2;
        UserEditWidget editor;
        editor.setUserId(-1);
        editor.setFirstShow(false);
        editor.doAfterWidgetShow();
        // findData() gives -1 for a role that is not in the box, and that index would clear the
        // selection; qMax turns it into the first entry.
        editor.comboBoxRole->setCurrentIndex(qMax(0, editor.comboBoxRole->findData(roleId)));
        QVERIFY(editor.tabsBuilt());
        // The function runs once per data row against the same platformd, so the counter is static
        // and gives each row its own user name: remarkuser1, remarkuser2 and so on.
        static int users = 0;
        const QString user = QStringLiteral("remarkuser%1").arg(++users);
        editor.lineEditUserName->setText(user);
        editor.lineEditPassword->setText(QStringLiteral("Remark_pass1"));
        editor.lineEditDevRemark->setText(remark);
        QSignalSpy finished(&editor, &UserEditWidget::signalEditUserFinised);
        editor.on_pushButtonAdd_clicked();
        // The rows "Ops!" and " Ops" do save a user here, because their remark is empty and the
        // refused text was the role's name.
        QCOMPARE(finished.size(), remarkRefused ? 0 : 1);
        if (remarkRefused) {
            QCOMPARE(editor.lineEditDevRemark->text(), remark);
            QCOMPARE(editor.lineEditDevRemark->toolTip(), AppLanguageTr::text(refusal));
        } else {
            QCOMPARE(loginCode(m_pd, user.toStdString(), "Remark_pass1"), 0);
        }
    }

    // A role saved while platformd holds its answer: Save and Return take nothing more, a
    // spinner after a moment, one role added and one message (the list's) at the end.
    void roleSaveWaitsAndSendsOnce()
    {
        RoleWidget list;
        list.slotGoToPage(1, 20);
        // The list's own editor is used rather than a separate one, so that the list takes part in
        // the end of the save and shows its message.
        RoleEditWidegt *editor = list.editor();
        QVERIFY(editor);
        editor->setRoleId(-1);
        editor->setFirstShow(false);
        editor->doAfterWidgetShow();
        QVERIFY(editor->tabsBuilt());
        editor->lineEditRoleName->setText(QStringLiteral("SlowRole"));
        MessageLog log;
        // The first callback starts the save and the last one presses the other button. Problems
        // come back as texts instead of failing inside the helper, so the check below can report
        // them all at once.
        const QStringList failures = held_submit::run(
                m_pd, QStringLiteral("ParlexAddRoleRequestMessage"), editor->submitWait(),
                {editor->pushButtonAdd, editor->pushButtonContinue},
                [&] { editor->on_pushButtonAdd_clicked(); }, log,
                [&] { editor->on_pushButtonContinue_clicked(); });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QCOMPARE(log.lastType(), int(KtMessageBoxFlowDownWidget::MessageSuccess));
        QVERIFY(roleIdNamed(QStringLiteral("SlowRole")) > 0);
        QVERIFY(!editor->isVisible());
    }

    void heldAndProtectedRolesStay()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        ParlexAddRoleRequestMessage a = plainRole("FreeA");
        ParlexAddRoleRequestMessage b = plainRole("HeldB");
        ParlexAddRoleRequestMessage c = plainRole("FreeC");
        QVERIFY(users->addRole(a) && users->addRole(b) && users->addRole(c));
        // addRole() reports just success, so the ids are looked up by name.
        const int idA = roleIdNamed("FreeA");
        const int idB = roleIdNamed("HeldB");
        const int idC = roleIdNamed("FreeC");
        // This user is what makes HeldB a held role.
        ParlexAddUserRequestMessage holder = plainUser("holder", "Keeps_role_1", idB);
        QVERIFY(users->addUser(holder));

        // The platform refuses a held role, and with it the whole request.
        QVERIFY(!users->deleteRoles({idA, idB}));
        // FreeA could have been deleted on its own; it must still be there because it was sent
        // together with HeldB.
        QVERIFY(roleIdNamed("FreeA") == idA);
        for (int id : {1, 2})
            QVERIFY(!users->deleteRoles({id}));

        // The role list deletes the free ones of the checked rows and keeps the held one.
        RoleWidget list;
        list.slotGoToPage(1, 20);
        QTableWidget *table = list.table()->tableWidget();
        for (int r = 0; r < table->rowCount(); ++r) {
            QTableWidgetItem *item = table->item(r, 0);
            KtTableData data;
            // Rows are matched by the role id in their data, not by position, so the test does not
            // depend on the order of the list.
            if (item && list.table()->getRowData(item, data)) {
                const int id = data.m_strDataId.toInt();
                if (id == idA || id == idB || id == idC)
                    item->setCheckState(Qt::Checked);
                // The protected roles pass in either of two ways: their box cannot be checked by
                // the user, or it is there and unchecked.
                if (id == 1 || id == 2)
                    QVERIFY(!(item->flags() & Qt::ItemIsUserCheckable) ||
                            item->checkState() == Qt::Unchecked);
            }
        }
        // The held role is among the three checked rows on purpose, so the list itself must split
        // them: FreeA and FreeC to delete, HeldB to skip.
        QCOMPARE(list.table()->getCheckedDataIds().size(), 3);
        // Calls the slot directly, without going through the confirmation question.
        list.slotConfirmToDeleteRoles();
        QCOMPARE(roleIdNamed("FreeA"), 0);
        QCOMPARE(roleIdNamed("FreeC"), 0);
        QCOMPARE(roleIdNamed("HeldB"), idB);
    }

    void failureWarningDeletesNothing()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        ParlexAddRoleRequestMessage role = plainRole("Keeper");
        QVERIFY(users->addRole(role));
        const int id = roleIdNamed("Keeper");
        RoleWidget list;
        list.slotGoToPage(1, 20);
        // The fault names the delete request and is set after the role has been added and the list
        // loaded, so those steps are not meant to be touched by it.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexDelRoleRequestMessage"), -7018, 0, false, 1));
        list.slotOperatorButtonClicked(KtOperatorDelete, QString::number(id));
        // Emitting the dialog's signal stands in for the user's click on its confirm button.
        emit list.messageDialog()->signalConfirmed(); // the question: the request fails
        QCOMPARE(roleIdNamed("Keeper"), id);
        // The fault is removed before the second confirmation so that a delete would now go
        // through. With the fault still active, a warning wrongly tied to the deletion would fail
        // again and the role would survive unnoticed.
        QVERIFY(m_pd.clearFaults());
        emit list.messageDialog()->signalConfirmed(); // the failure warning: nothing happens
        QCOMPARE(roleIdNamed("Keeper"), id);
    }

    void viewBoxGovernsItsRow()
    {
        RoleEditWidegt editor;
        editor.setRoleId(-1);
        editor.setFirstShow(false); // loaded here, not by the deferred first-show load
        editor.doAfterWidgetShow();
        PrivilegePanel *panel = editor.privileges;
        PersonGroupCheckbox *view = panel->personBox(QStringLiteral("001002"), 1);
        PersonGroupCheckbox *add = panel->personBox(QStringLiteral("001002"), 2);
        PersonGroupCheckbox *edit = panel->personBox(QStringLiteral("001002"), 4);
        QVERIFY(view && add && edit);
        // View starts unchecked for a new role, so the other boxes of its row start disabled.
        QVERIFY(!add->isEnabled());
        view->setChecked(true);
        QVERIFY(add->isEnabled());
        add->setChecked(true);
        edit->setChecked(true);
        // Taking View away must both clear and disable the boxes that depend on it. Clearing
        // matters because a box left checked while disabled could no longer be unchecked by the
        // user.
        view->setChecked(false);
        QVERIFY(!add->isChecked() && !add->isEnabled());
        QVERIFY(!edit->isChecked() && !edit->isEnabled());
        QVERIFY(!panel->checkBoxPersonSelectAll->isChecked());
        // Unchecked View: the library is not sent; the temporary entry always is.
        const auto list = panel->personGroupList(-99999);
        QCOMPARE(int(list.size()), 1);
        // The id passed to personGroupList() comes back as the id of the temporary library's
        // entry. Its mask is 0 because none of that library's boxes was checked.
        QCOMPARE(list.back().person_group_id, -99999);
        QCOMPARE(list.back().privilege_mask, 0);
    }

    void operatorIsRefused()
    {
        QVERIFY(loginOperator());
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        const int self = int(ZrpClient::instance()->getUserId());
        ParlexUser me;
        QVERIFY(ZrpClient::instance()->getCurrentUser(me));
        QVERIFY(me.get_user_pwd().empty());

        ParlexAddRoleRequestMessage role = plainRole("Mine");
        QVERIFY(!users->addRole(role));
        // Read directly after each refused call, because it describes the last error; the code
        // shows that the refusal is about privilege and not about a malformed request.
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
        role.getRole();
        ParlexRole own = role.getRole();
        // The request is reused with the operator's own role id, so this covers a change to a role
        // the operator is allowed to read.
        own.set_id(me.get_role_id());
        role.setRole(own);
        QVERIFY(!users->modifyRole(role));
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
        QVERIFY(!users->deleteRoles({me.get_role_id()}));
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
        // The new user would get the operator's own role, so the request asks for no more than the
        // operator already has and is still refused.
        ParlexAddUserRequestMessage user = plainUser("another", "Another_1", me.get_role_id());
        QVERIFY(!users->addUser(user));
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
        ParlexUser mine = user.getUser();
        // With its own id in the record, the operator is now trying to change itself.
        mine.set_id(self);
        user.setUser(mine);
        QVERIFY(!users->modifyUser(user));
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
        QVERIFY(!users->deleteUsers({self}));
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));

        // Its own role and user read; the administrator's are refused.
        ParlexGetRoleResponseMessage roleInfo;
        ParlexGetRoleChannelResponseMessage channels;
        QVector<Node> orgas;
        QVERIFY(users->getRoleChannel(me.get_role_id(), roleInfo, channels, orgas));
        QVERIFY(!users->getRoleChannel(1, roleInfo, channels, orgas));
        QMap<QString, int> masks;
        QVERIFY(PrivilegeSource::libraryMasks(me.get_role_id(), 0, 1, masks));
        QVERIFY(!masks.isEmpty());
        QMap<QString, int> other;
        // Both forms of the call are tried, by role id and then by user id, as either could reveal
        // the administrator's libraries.
        QVERIFY(!PrivilegeSource::libraryMasks(1, 0, 1, other));
        QVERIFY(!PrivilegeSource::libraryMasks(0, 1, 1, other));
        ParlexGetUserResponseMessage userInfo;
        ParlexGetUserChannelResponseMessage userChannels;
        QVERIFY(!users->getUserInfo(1, userInfo, userChannels));
        QVERIFY(users->getUserInfo(self, userInfo, userChannels));
        for (const ParlexUser &u : userInfo.getUser())
            QVERIFY(u.get_user_pwd().empty());
        std::vector<ParlexRole> roles;
        QVERIFY(users->getCurrentUserRoles(roles));
        // The role list is filtered for the operator too: it holds just the role the operator has.
        QCOMPARE(int(roles.size()), 1);
        QCOMPARE(roles.front().get_id(), me.get_role_id());
    }
};

int main(int argc, char **argv)
{
    // Declared first and therefore destroyed last, after the test object and the application that
    // may still use the directory.
    QTemporaryDir xdg;
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    QApplication app(argc, argv);
    ktInitResources();
    Node::registerMetaTypes();
    // A hand-written main() is used in place of QTEST_MAIN so that the environment, resources and
    // meta types are ready before the test object is built.
    TestUserRolePages tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_userrolepages.moc"
