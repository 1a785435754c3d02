// The organization page against platformd: adds under their parent with the platform's code
// and an operation-log entry, the deletion checks and the platform's own refusals, the
// seeded operator refused every change, the devices tab's paging, and a save while the
// platform is slow (one save, the wait shown, one message).
#include "OrgsTestMain.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/system/oplog/LogWidget.h"
#include "pages/system/orgs/DeviceInOrgaWidget.h"
#include "pages/system/orgs/OrganizationAddWidget.h"
#include "pages/system/orgs/OrganizationWidget.h"
#include "pages/system/orgs/UserInOrgaWidget.h"
#include "platform/server/handlers/OrgaHandlers.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/orgs/OrgaCodeRule.h"
#include "serverlink/orgs/ZrpClientOrgaManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "tests/common/HeldSubmit.h"
#include "tests/common/MessageLog.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// An empty string stands for "no message on screen", which tabsOfAnUnsavedOrganizationStayEmpty
// compares against. The text belongs to whatever message is current, so a case hides an older
// message before the step whose answer it wants to read.
QString orgToast()
{
    KtMessageBoxFlowDownWidget *w = KtMessageBoxFlowDownWidget::current();
    return w ? w->text() : QString();
}

QString orgText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// NewRecordId marks the record as not yet stored, so slotAddOrUpdateOrg adds it, while a copy of a
// stored record is modified. The code is left unset here; cases that go straight to the manager
// set it themselves.
ParlexGroup newOrga(int parentId, const char *name)
{
    ParlexGroup g;
    g.set_id(OrganizationAddWidget::NewRecordId);
    g.set_group_parent_id(parentId);
    g.set_group_name(name);
    return g;
}

// Returns the first match in list order, or null when no organization has the name. Names need not
// be unique (one case below adds four called "Deep"), so callers pick names that occur once.
const ParlexGroup *cachedByName(const QString &name)
{
    for (const ParlexGroup &g : ZrpClient::instance()->getOrgas())
        if (QString::fromStdString(g.get_group_name()) == name)
            return &g;
    return nullptr;
}

} // namespace

// One platform serves all cases, and what a case adds, renames or moves is still there for the
// next one. Qt Test runs the slots in the order they are declared, so moving a case can change the
// data another one finds. The seeded organizations used throughout are the root 1, 2 below it, and
// 3 and 4 below 2.
class TestOrgaPagePlatform : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

    bool loginAs(const std::string &user, const std::string &password)
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(user),
                                            QString::fromStdString(password));
    }

    // Selects an organization the way a click in the tree does; the node carries nothing but the
    // id. A failed QCOMPARE in a helper leaves only the helper: the failure is recorded, but the
    // calling case runs on.
    void showOrga(OrganizationWidget &page, int id)
    {
        Node node;
        node.id = id;
        page.slotOrgaTreeItemClicked(node);
        QCOMPARE(page.currentOrgaId(), id);
    }

private slots:
    void initTestCase()
    {
        // The platform has to be up before any login, since loginAs asks it for its port. A
        // failure here makes Qt Test skip all the cases.
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        OrgaCodeRule::install();
    }

    void init()
    {
        // Runs before each case and each data row. Hiding the last message keeps orgToast from
        // reading an earlier row's answer, and the login brings the administrator back after
        // operatorMayChangeNothing.
        KtMessageBoxFlowDownWidget::hideMessage();
        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
    }

    // Runs after failed cases too, so a fault set for one row cannot make the queries of the next
    // row fail.
    void cleanup() { m_pd.clearFaults(); }

    void addShowsUnderItsParentAndIsLogged()
    {
        OrganizationWidget page;
        ZrpClient::instance()->fillOrgaTree(page.tree());
        showOrga(page, 3);
        ParlexGroup org = newOrga(3, "Pier");
        QVERIFY(page.slotAddOrUpdateOrg(org));
        QCOMPARE(orgToast(), orgText("TK_AddSuccess"));
        const ParlexGroup *added = cachedByName(QStringLiteral("Pier"));
        QVERIFY(added);
        // Codes take three digits per level and begin with the parent's code: the chain 1 > 2 > 3
        // gives 001001001, and the first child of 3 appends another 001.
        QCOMPARE(added->get_group_code(), std::string("001001001001"));
        QModelIndex index;
        // The tree knows an organization by its code, not by its id, hence the code as uid. The
        // parent is then checked by the id in its node.
        QVERIFY(page.tree()->getIndexByUid(QStringLiteral("001001001001"), index));
        QCOMPARE(index.parent().data(Node::DataRole).value<Node>().id, 3);
        // The page and the form stay where they were.
        QCOMPARE(page.currentOrgaId(), 3);

        // Modify keeps code and parent, and renames.
        ParlexGroup renamed = *added;
        renamed.set_group_name("Pier east");
        QVERIFY(page.slotAddOrUpdateOrg(renamed));
        QCOMPARE(cachedByName(QStringLiteral("Pier east"))->get_group_code(),
                 std::string("001001001001"));

        // The log page finds both entries of the administrator.
        QTRY_COMPARE(CuZRPClientLogManager::instance()->pendingLogCount(), 0);
        LogWidget log;
        log.keyEdit()->setText(QStringLiteral("Pier"));
        // The lambda is evaluated again on each try, so every round sends a fresh search until the
        // platform has both entries. The key "Pier" matches the add as well as the rename to "Pier
        // east", which makes exactly two rows.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    log.on_pushButtonSearch_clicked();
                    return log.table()->rowCount() == 2;
                }(),
                5000);
        QStringList operations;
        for (int r = 0; r < log.table()->rowCount(); ++r)
            operations << log.table()->getCellText(r, 3);
        // Looked up by content, as the case does not depend on which of the two entries is listed
        // first.
        QVERIFY(operations.contains(orgText("TK_AddGroup")));
        QVERIFY(operations.contains(orgText("TK_SetGroup")));
        QCOMPARE(log.table()->getCellText(0, 1), QString::fromStdString(m_pd.adminUser()));
    }

    void deletionChecks_data()
    {
        // "holds" picks the branch that fills the organization and also ends its name; "tip" is
        // the text key of the message the page must show.
        QTest::addColumn<QString>("holds");
        QTest::addColumn<QString>("tip");
        QTest::newRow("sub-organizations") << "children"
                                           << "TK_SubOrgaExist";
        QTest::newRow("users") << "user"
                               << "TK_UserExist";
        QTest::newRow("roles") << "role"
                               << "TK_RoleExist";
        QTest::newRow("devices") << "device"
                                 << "TK_DeviceExist";
        // This row puts nothing into the organization, so the failed query alone has to block the
        // deletion.
        QTest::newRow("failed user query") << "fault"
                                           << "TK_OrgaCheckFailed";
        QTest::newRow("nothing") << "nothing"
                                 << "TK_DeleteSuccess";
    }

    // Whatever an organization still holds blocks its deletion, and a check that cannot be
    // made blocks it too; the platform refuses the same on its own.
    void deletionChecks()
    {
        QFETCH(QString, holds);
        QFETCH(QString, tip);
        OrganizationWidget page;
        ZrpClient::instance()->fillOrgaTree(page.tree());
        const QString name = QStringLiteral("Del ") + holds;
        ParlexGroup org = newOrga(9, name.toUtf8().constData());
        QVERIFY(page.slotAddOrUpdateOrg(org));
        // The slot writes the id and the code given on saving back into org. The rest of the case
        // needs both: the id to fill, show and delete the organization, the code to find it in the
        // tree.
        const int id = org.get_id();
        QVERIFY(id > 10);
        // Stays 0 in the "fault" and "nothing" rows, where no refusal by the platform itself is
        // expected; the last block is then skipped.
        int expectedCode = 0;
        if (holds == QLatin1String("children")) {
            ParlexGroup child = newOrga(id, "Inner");
            QVERIFY(page.slotAddOrUpdateOrg(child));
            expectedCode = OrgaHandlers::HasChildren;
        } else if (holds == QLatin1String("user")) {
            ParlexAddUserRequestMessage req;
            ParlexUser user;
            // User name and password both go through ZRP_TransEncrypt before they are put into the
            // request. The id in the name ties the member to this row's organization.
            user.set_user_name(ZRP_TransEncrypt("member-of-" + std::to_string(id)));
            user.set_user_pwd(ZRP_TransEncrypt("Member_secret_1"));
            user.set_group_id(id);
            user.set_role_id(3);
            req.setUser(user);
            QVERIFY2(CuZRPClientUserManager::instance()->addUser(req),
                     qPrintable(CuZRPClientUserManager::instance()->getErrorString()));
            expectedCode = OrgaHandlers::HasUsers;
        } else if (holds == QLatin1String("role")) {
            ParlexAddRoleRequestMessage req;
            ParlexRole role;
            role.set_role_name("Role of " + std::to_string(id));
            role.set_group_id(id);
            req.setRole(role);
            QVERIFY2(CuZRPClientUserManager::instance()->addRole(req),
                     qPrintable(CuZRPClientUserManager::instance()->getErrorString()));
            expectedCode = OrgaHandlers::HasRoles;
        } else if (holds == QLatin1String("device")) {
            std::vector<ParlexDevice> devices;
            QVERIFY(CuZRPClientDeviceManager::instance()->getDevicesOfOrga(1, 10, 3, &devices,
                                                                           false));
            QVERIFY(!devices.empty());
            // An existing device is moved in instead of a new one being made. It is not moved
            // back, so later cases find it under this organization.
            ParlexDevice device = devices.front();
            device.set_group_id(id);
            QVERIFY2(CuZRPClientDeviceManager::instance()->updateDevice(device),
                     qPrintable(CuZRPClientDeviceManager::instance()->getErrorString()));
            expectedCode = OrgaHandlers::HasDevices;
        } else if (holds == QLatin1String("fault")) {
            // Set only now, after the organization was added, so that the fault meets the page's
            // check for users and not the preparation.
            QVERIFY(m_pd.fault(QStringLiteral("ParlexGetUserRequestMessage"), -7011));
        }
        // The add above left its own success message; without this, orgToast could read that one
        // instead of the answer to the deletion.
        KtMessageBoxFlowDownWidget::hideMessage();
        showOrga(page, id);
        page.slotConfirmDeleteOrg();
        // Only the beginning is compared, so the page may add details after the translated text.
        // On a mismatch the whole message is printed.
        QVERIFY2(orgToast().startsWith(orgText(tip.toLatin1().constData())),
                 qPrintable(orgToast()));
        const bool deleted = holds == QLatin1String("nothing");
        // The client's list and the tree must agree: the organization is gone from both in the
        // "nothing" row and still in both in every other row.
        QCOMPARE(ZrpClient::instance()->getOrgaById(id) == nullptr, deleted);
        QModelIndex index;
        QCOMPARE(page.tree()->getIndexByUid(QString::fromStdString(org.get_group_code()), index),
                 !deleted);
        if (expectedCode != 0) {
            // Past the page's checks, the platform refuses with a code of its own.
            QVERIFY(!ZrpClientOrgaManager::instance()->deleteOrga(id));
            QCOMPARE(ZrpClientOrgaManager::instance()->getLastErrorCode(), expectedCode);
            QVERIFY(ZrpClient::instance()->getOrgaById(id));
        }
    }

    void platformRefusesWhatThePageRefuses()
    {
        ZrpClientOrgaManager *orgas = ZrpClientOrgaManager::instance();
        // The root stays.
        QVERIFY(!orgas->deleteOrga(1));
        QCOMPARE(orgas->getLastErrorCode(), int(OrgaHandlers::RootKept));
        // Seven levels at most: the chain 1 > 2 > 3 takes four more levels, not five.
        int parent = 3;
        // Each new organization becomes the parent of the next, for which addOrga has to write the
        // new id back into g. The manager is called directly, so the code is made here beforehand.
        // Levels 4, 5, 6 and 7 are filled, which ends the chain at seven.
        for (int level = 4; level <= 7; ++level) {
            ParlexGroup g = newOrga(parent, "Deep");
            g.set_group_code(OrgaCodeRule::createSubOrgaCode(parent).toStdString());
            QVERIFY2(orgas->addOrga(g), qPrintable(orgas->getErrorString()));
            parent = g.get_id();
        }
        // The organization on level 7 has six above it: 1, 2, 3 and the "Deep" ones on levels 4 to
        // 6.
        QCOMPARE(OrganizationWidget::ancestorCount(parent), 6);
        ParlexGroup tooDeep = newOrga(parent, "Deeper");
        // The code continues the parent's by three digits like any other child's, so that the
        // depth is what the platform has to refuse.
        tooDeep.set_group_code(
                (ZrpClient::instance()->getOrgaById(parent)->get_group_code() + "001"));
        QVERIFY(!orgas->addOrga(tooDeep));
        QCOMPARE(orgas->getLastErrorCode(), int(OrgaHandlers::TooDeep));
        // The page gives the same answer without asking.
        OrganizationWidget page;
        KtMessageBoxFlowDownWidget::hideMessage();
        QVERIFY(!page.slotAddOrUpdateOrg(tooDeep));
        QCOMPARE(orgToast(), orgText("TK_TooMuchSubOrg"));
        // A modify neither moves an organization nor changes its code.
        ParlexGroup moved = *ZrpClient::instance()->getOrgaById(4);
        moved.set_group_parent_id(8);
        moved.set_group_code("001003009");
        QVERIFY(orgas->updateOrga(moved));
        // A new login comes before the comparison, so that it is about what the platform holds and
        // not about what the client kept from the modify.
        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
        QCOMPARE(ZrpClient::instance()->getOrgaById(4)->get_group_parent_id(), 2);
        QCOMPARE(ZrpClient::instance()->getOrgaById(4)->get_group_code(), std::string("001001002"));
    }

    void operatorMayChangeNothing()
    {
        // Replaces the administrator's login made by init for the rest of this case.
        QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
        const QList<ParlexGroup> before = ZrpClient::instance()->getOrgas();
        QVERIFY(!before.isEmpty());
        // The operator's own organization: in reach of every check but the right.
        QVERIFY(ZrpClient::instance()->getOrgaById(2));
        // A copy, taken after the null check above. It supplies the id for the three attempts and
        // the name that must still be there at the end.
        const ParlexGroup target = *ZrpClient::instance()->getOrgaById(2);
        OrganizationWidget page;
        ZrpClient::instance()->fillOrgaTree(page.tree());
        QVector<Node> treeBefore;
        page.tree()->getAllItemData(treeBefore);

        ParlexGroup add = newOrga(target.get_id(), "Intruder");
        QVERIFY(!page.slotAddOrUpdateOrg(add));
        QCOMPARE(ZrpClientOrgaManager::instance()->getLastErrorCode(), -7008);
        // The page shows the manager's error text unchanged when the platform refuses.
        QCOMPARE(orgToast(), ZrpClientOrgaManager::instance()->getErrorString());

        ParlexGroup modify = target;
        modify.set_group_name("Renamed by operator");
        QVERIFY(!page.slotAddOrUpdateOrg(modify));
        QCOMPARE(ZrpClientOrgaManager::instance()->getLastErrorCode(), -7008);

        // Sent through the manager, because organization 2 has others below it and the page's own
        // check would stop the deletion before the platform was asked. The answer must be the same
        // missing right as for add and modify.
        QVERIFY(!ZrpClientOrgaManager::instance()->deleteOrga(target.get_id()));
        QCOMPARE(ZrpClientOrgaManager::instance()->getLastErrorCode(), -7008);

        QCOMPARE(ZrpClient::instance()->getOrgas().size(), before.size());
        QCOMPARE(ZrpClient::instance()->getOrgaById(target.get_id())->get_group_name(),
                 target.get_group_name());
        QVector<Node> treeAfter;
        page.tree()->getAllItemData(treeAfter);
        QCOMPARE(treeAfter.size(), treeBefore.size());
    }

    void devicesTabPaging()
    {
        DeviceInOrgaWidget tab;
        tab.slotCurOrgaChanged(1);
        tab.setShowSubOrgs(true);
        CuZRPClientDeviceManager *devices = CuZRPClientDeviceManager::instance();
        // Values out of range are corrected, not refused: page 0 becomes 1 and size 5 becomes 10.
        tab.slotGoToPage(0, 5);
        QCOMPARE(devices->getPageInfo().pageNumber, 1);
        QCOMPARE(devices->getPageInfo().pageSize, 10);
        QCOMPARE(tab.table()->getCellText(0, 0), QStringLiteral("1"));
        // Page 3 of 20 starts at row (3 - 1) * 20 + 1 = 41, so the next step needs at least that
        // many devices. The first column counts through all pages and does not start again at 1.
        QVERIFY(devices->getPageInfo().totalCount > 41);

        tab.slotGoToPage(3, 20);
        QCOMPARE(devices->getPageInfo().pageNumber, 3);
        QCOMPARE(tab.table()->getCellText(0, 0), QStringLiteral("41"));

        // Only the organization's own devices without the flag.
        tab.setShowSubOrgs(false);
        // Read right after the switch, as setShowSubOrgs loads the list anew and the count is that
        // of the last query.
        const int own = devices->getPageInfo().totalCount;
        tab.setShowSubOrgs(true);
        QVERIFY(devices->getPageInfo().totalCount > own);

        // A failed page keeps what the table showed.
        const int rows = tab.table()->rowCount();
        // Set after the table was filled, so that only the change to page 2 fails. Both the kept
        // rows and the message are checked, since an unchanged table alone would not tell the user
        // anything.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetDeviceRequestMessage"), -7011));
        tab.slotGoToPage(2, 20);
        QCOMPARE(tab.table()->rowCount(), rows);
        QCOMPARE(orgToast(), devices->getErrorString());
    }

    void tabsOfAnUnsavedOrganizationStayEmpty()
    {
        // An organization being added (id 0) has no members: neither tab lists anything,
        // though the platform would answer a query for id 0 with every member it may show.
        DeviceInOrgaWidget devices;
        devices.setShowSubOrgs(true);
        UserInOrgaWidget users;
        for (OrgaMemberTable *tab :
             {static_cast<OrgaMemberTable *>(&devices), static_cast<OrgaMemberTable *>(&users)}) {
            tab->show();
            QVERIFY(QTest::qWaitForWindowExposed(tab));
            // The root is listed first, so that the zero rows for id 0 show a table being emptied
            // and not one that was never filled.
            tab->slotCurOrgaChanged(1);
            QVERIFY(tab->table()->rowCount() > 0);
            tab->slotCurOrgaChanged(0);
            QCOMPARE(tab->table()->rowCount(), 0);
            tab->hide();
        }
        // An unsaved organization is an ordinary state, not an error, so neither tab may put up a
        // message.
        QCOMPARE(orgToast(), QString());
    }

    void saveWaitsAndSendsOnce_data()
    {
        QTest::addColumn<bool>("addDialog");
        // The two rows take separate paths, as the page and the add dialog each have a Save button
        // and a wait of their own.
        QTest::newRow("organization Save") << false;
        QTest::newRow("add dialog Save") << true;
    }

    // Last, as it adds and renames organizations the cases above count on. Saved while the
    // platform holds the answer: the page (or the add dialog) shows that it
    // waits, Save takes nothing more, and the save ends in its one message.
    void saveWaitsAndSendsOnce()
    {
        QFETCH(bool, addDialog);
        OrganizationWidget page;
        page.resize(1000, 700);
        page.show();
        ZrpClient::instance()->fillOrgaTree(page.tree());
        showOrga(page, 3);
        MessageLog log;
        if (!addDialog) {
            page.on_pushButtonEdit_clicked();
            // The time in milliseconds makes the name a new one, so finding it in the client's
            // list afterwards proves that the rename arrived.
            const QString name = QStringLiteral("Quay %1").arg(QDateTime::currentMSecsSinceEpoch());
            // The field and the button are found by object name; these strings have to follow if
            // the form renames them.
            page.findChild<QLineEdit *>(QStringLiteral("lineEditName"))->setText(name);
            auto *save = page.findChild<QPushButton *>(QStringLiteral("pushButtonSave"));
            // Gets the request whose answer is held, the wait to watch, the buttons concerned and
            // the click itself. It returns what went wrong as a list, so empty means success and
            // several failures are reported together.
            const QStringList failures = held_submit::run(
                    m_pd, QStringLiteral("ParlexModifyOrgaRequestMessage"), page.changeWait(),
                    {save}, [&] { page.on_pushButtonSave_clicked(); }, log);
            QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
            QCOMPARE(log.last(), orgText("TK_ModifySuccess"));
            QVERIFY(cachedByName(name));
            return;
        }
        page.on_pushButtonAdd_clicked();
        OrganizationAddWidget *dialog = page.editor();
        QVERIFY(dialog->isVisible());
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"))
                ->setText(QStringLiteral("Dock"));
        auto *save = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave"));
        // As above, but for the add request and the dialog's own wait instead of the page's.
        const QStringList failures = held_submit::run(
                m_pd, QStringLiteral("ParlexAddOrgaRequestMessage"), dialog->submitWait(), {save},
                [&] { dialog->on_pushButtonSave_clicked(); }, log);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QCOMPARE(log.last(), orgText("TK_AddSuccess"));
        // Counted instead of merely looked up: a second request sent while the first was held
        // would leave two organizations named "Dock".
        int docks = 0;
        for (const ParlexGroup &g : ZrpClient::instance()->getOrgas())
            docks += g.get_group_name() == "Dock" ? 1 : 0;
        QCOMPARE(docks, 1);
        // A successful add closes the dialog.
        QVERIFY(!dialog->isVisible());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included after the
// class, as the next line does.
ORGS_TEST_MAIN(TestOrgaPagePlatform)
#include "tst_orgapage_platform.moc"
