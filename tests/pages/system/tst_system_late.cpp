// The system pages on a server that stalls (platformd holds the answers): a server's state is
// claimed by nothing before its answer came; the user editor opened for a user whose record is
// late starts empty, shows that it waits and saves nothing meanwhile; opened again for another
// user meanwhile it shows that one, the late answer dropped; a record that never comes ends in a
// message whose Retry loads it.

#include "pages/system/oplog/LogWidget.h"
#include "pages/system/orgs/DeviceInOrgaWidget.h"
#include "pages/system/servers/PerformanceInServWidget.h"
#include "pages/system/servers/ServerManageWidget.h"
#include "pages/system/users/PrivilegePanel.h"
#include "pages/system/users/RoleEditWidegt.h"
#include "pages/system/users/UserEditWidget.h"
#include "pages/system/users/UserWidget.h"

#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// These names tell the fixture which kind of request to hold, count or release, so each has to
// match the request's class name exactly.
const QString kServerParam = QStringLiteral("ParlexGetServerParamRequestMessage");
const QString kUser = QStringLiteral("ParlexGetUserRequestMessage");
const QString kRole = QStringLiteral("ParlexGetRoleRequestMessage");

// The tree has two levels, and the servers are the children of the top items. The first child with
// that text wins, and an invalid index means none was found. The page must have a view named
// treeView over a QStandardItemModel.
QModelIndex serverIndexOf(QWidget *page, const QString &name)
{
    auto *m = qobject_cast<QStandardItemModel *>(
            page->findChild<QTreeView *>(QStringLiteral("treeView"))->model());
    for (int d = 0; d < m->rowCount(); ++d)
        for (int s = 0; s < m->item(d)->rowCount(); ++s)
            if (m->item(d)->child(s)->text() == name)
                return m->item(d)->child(s)->index();
    return {};
}

// The server of that name clicked in the page's tree; false when the tree has none.
bool clickServer(ServerManageWidget &page, const QString &name)
{
    const QModelIndex index = serverIndexOf(&page, name);
    // The slot is called by name, and directly, since page and test live in the same thread.
    // Without a valid index it is not called at all, so a missing server shows as false.
    return index.isValid() &&
            QMetaObject::invokeMethod(&page, "slotServTreeItemClicked", Q_ARG(QModelIndex, index));
}

// Names arrive encrypted and are decrypted before the comparison. Only the first page of 100 users
// is searched, and 0 means that the name is not among them.
int userIdOf(const std::string &name)
{
    std::vector<ParlexUser> users;
    CuZRPClientUserManager::instance()->getUsers(1, 100, users);
    for (const ParlexUser &u : users)
        if (ZRP_TransDecrypt(u.get_user_name()) == name)
            return u.get_id();
    return 0;
}

// The editor loads the user now, as a show after the first does.
void openFor(UserEditWidget &editor, int userId)
{
    editor.setUserId(userId);
    editor.setFirstShow(false);
    // The id has to be set before this call, which starts the load. The tests read the fields
    // right after it, so they count on the load having ended, in a record or a message, when it
    // returns.
    editor.doAfterWidgetShow();
}

// One paged list of the system pages as the test drives it.
struct SystemList
{
    // Owns the page. The table, pager and wait pointers below belong to that page and are valid
    // only as long as it lives.
    std::unique_ptr<QWidget> page;
    QString held; // the request class of its page
    // Takes the page number and then the page size.
    std::function<void(int, int)> goToPage;
    KtTableView *table = nullptr;
    KtPageToolView *pager = nullptr;
    PagedListWait *wait = nullptr;
};

// Takes over the page passed in. The three page classes share these method names but no common
// interface is used, so the differences are settled here and the test itself needs only one body.
template<class Page>
SystemList systemListOf(Page *page, const char *held)
{
    SystemList list;
    list.page.reset(page);
    list.held = QLatin1String(held);
    // Captures the pointer with its real type, because the struct keeps the page as a plain
    // QWidget, which has no slotGoToPage().
    list.goToPage = [page](int number, int size) { page->slotGoToPage(number, size); };
    list.table = page->table();
    list.pager = page->pager();
    list.wait = page->listWait();
    return list;
}

// Kind 0 is the user list, 1 the operation log, and any other number the devices of an
// organization.
SystemList makeSystemList(int kind)
{
    if (kind == 0)
        return systemListOf(new UserWidget(), "ParlexGetUserRequestMessage");
    if (kind == 1) {
        auto *log = new LogWidget();
        // The log is filtered by time. A range of a hundred years takes in the entries written
        // during the run, so the list has rows to show.
        log->timeEdit()->setText(QStringLiteral("2000-01-01 00:00:00~2100-01-01 00:00:00"));
        return systemListOf(log, "ParlexGetUserLogRequestMessage");
    }
    auto *devices = new DeviceInOrgaWidget();
    // The organization is chosen before the first page is asked for, since the list shows the
    // devices of one organization.
    devices->slotCurOrgaChanged(1);
    return systemListOf(devices, "ParlexGetDeviceRequestMessage");
}

} // namespace

// Each test lets the fixture hold one answer and then makes the page ask for it. The asking call
// often returns only after its wait has ended, so NestedSteps runs the checks meanwhile: a step
// acts once its condition holds, and steps must be started before the call that waits. After
// waitDone() the collected failures are examined, and then the final state of the page. The
// server, the login and the request timeout are shared by all tests, so cleanup() resets what a
// test changed.
class TestSystemLate : public QObject
{
    Q_OBJECT
private slots:
    // Resources and widget kit are set up before any page is created. One server and one
    // administrator login then serve all the tests, and a failure here keeps them from running.
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
    }
    // Runs after every test, also after one that a failed check left halfway. Without it an answer
    // still held, or the timeout of 2000 ms, would carry over into the next test.
    void cleanup()
    {
        m_pd.clearFaults();
        ZRP_SetRequestTimeout(30000);
    }

    void serverStateWaitsForItsAnswer()
    {
        ServerManageWidget page;
        page.resize(1300, 800);
        page.show();
        const QModelIndex central = serverIndexOf(&page, QStringLiteral("Central-server"));
        QVERIFY(central.isValid());
        QVERIFY(QMetaObject::invokeMethod(&page, "slotServTreeItemClicked",
                                          Q_ARG(QModelIndex, central)));
        auto *state = page.findChild<QLabel *>(QStringLiteral("labelRunStaValue"));
        // The state has to be filled first; otherwise the empty label found later would prove
        // nothing.
        QCOMPARE(state->text(), QStringLiteral("TK_Online"));
        QVERIFY(m_pd.hold(kServerParam, 1));
        NestedSteps steps;
        // A held count of 1 means that the request has reached the server and its answer is being
        // kept back, which is the moment the label must claim nothing.
        steps.when([&] { return m_pd.heldCount(kServerParam) == 1; },
                   [&] {
                       // Failures are collected by steps.check(), because a QVERIFY inside the
                       // lambda would return from the lambda only and let the test go on.
                       steps.check(state->text().isEmpty(),
                                   "state before the answer: " + state->text());
                       steps.check(m_pd.release(kServerParam) == 1, "released");
                   });
        // Started before the refresh, which is called directly and may wait inside for the very
        // answer that the step releases.
        steps.start();
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonRefresh_clicked"));
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("TK_Online"), 20000);
    }

    void userEditorOpenedWhileTheUserIsLate()
    {
        const int operatorId = userIdOf(m_pd.operatorUser());
        const int adminId = userIdOf(m_pd.adminUser());
        QVERIFY(operatorId > 0 && adminId > 0);
        UserEditWidget editor;
        // A first normal load proves that the name is shown and Save enabled once a record is
        // there.
        openFor(editor, adminId);
        QCOMPARE(editor.lineEditUserName->text(), QString::fromStdString(m_pd.adminUser()));
        QVERIFY(editor.pushButtonAdd->isEnabled());

        // The operator's record is held; the editor is opened again for the administrator,
        // whose record comes; then the operator's arrives.
        QVERIFY(m_pd.hold(kUser, 1));
        // The steps refer to the editor, so they are declared after it and destroyed before it.
        NestedSteps steps;
        steps.when([&] { return m_pd.heldCount(kUser) == 1; },
                   [&] {
                       steps.check(editor.lineEditUserName->text().isEmpty(),
                                   "a name before the record: " + editor.lineEditUserName->text());
                       steps.check(!editor.pushButtonAdd->isEnabled(), "Save before the record");
                       steps.check(!editor.lineEditUserName->isEnabled(), "typing before it");
                       steps.check(editor.userWait()->isWaiting(), "waiting");
                   });
        // Waiting and the visible spinner are two states, checked one after the other: this step
        // comes only once the spinner is shown.
        steps.when([&] { return editor.userWait()->isBusyShown(); },
                   [&] {
                       steps.check(editor.userWait()->overlay()->parentWidget() ==
                                           editor.privileges,
                                   "the spinner covers the privileges");
                       // Opens the editor again from within the wait of the first opening. One
                       // answer only is held, so the administrator's record comes through.
                       openFor(editor, adminId);
                   });
        // The wait ends when the administrator's record is in. Releasing the operator's record
        // only now makes it arrive after the newer one, which is the order under test.
        steps.when([&] { return !editor.userWait()->isWaiting(); },
                   [&] { steps.check(m_pd.release(kUser) == 1, "the late record released"); });
        steps.start();
        openFor(editor, operatorId);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        // Gives the released record time to arrive. Without the pause the checks below could pass
        // before it had a chance to overwrite the fields.
        QTest::qWait(200);
        QCOMPARE(editor.userId(), adminId);
        QCOMPARE(editor.lineEditUserName->text(), QString::fromStdString(m_pd.adminUser()));
        QVERIFY(editor.pushButtonAdd->isEnabled());
        QVERIFY(editor.tabsBuilt());
    }

    void userRecordThatNeverComesEndsInAMessageWithRetry()
    {
        const int operatorId = userIdOf(m_pd.operatorUser());
        UserEditWidget editor;
        // Shortened before the editor asks, so that the held request fails after two seconds
        // instead of thirty.
        ZRP_SetRequestTimeout(2000);
        QVERIFY(m_pd.hold(kUser, 1));
        openFor(editor, operatorId);
        QVERIFY(editor.userWait()->isMessageShown());
        QVERIFY(editor.lineEditUserName->text().isEmpty());
        QVERIFY(!editor.pushButtonAdd->isEnabled());
        // A result of 1 shows that the answer was still being held when the message appeared. It
        // is let go before the retry asks again.
        QCOMPARE(m_pd.release(kUser), 1);
        // Set back before Retry is clicked, so that the second request has the full time.
        ZRP_SetRequestTimeout(30000);
        QTest::mouseClick(editor.userWait()->overlay()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(editor.lineEditUserName->text(),
                                  QString::fromStdString(m_pd.operatorUser()), 20000);
        QVERIFY(editor.pushButtonAdd->isEnabled());
        QVERIFY(!editor.userWait()->isMessageShown());
    }

    // The numbers select the branch in makeSystemList().
    void listAskedWhileAnotherPageIsLate_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("users") << 0;
        QTest::newRow("operation log") << 1;
        QTest::newRow("devices of an organization") << 2;
    }

    void listAskedWhileAnotherPageIsLate()
    {
        QFETCH(int, kind);
        SystemList list = makeSystemList(kind);
        list.page->resize(1200, 700);
        list.page->show();
        list.goToPage(1, 20);
        // The list must show rows before anything is held, so that the late answer has something
        // to disturb.
        QTRY_VERIFY_WITH_TIMEOUT(list.table->rowCount() > 0, 20000);
        QVERIFY(list.pager->getTotalCount() > 0);

        // A page of 20 is held; a page of 50 is asked for meanwhile and answered.
        QVERIFY(m_pd.hold(list.held, 1));
        NestedSteps steps;
        WaitingState *wait = list.wait->state();
        // The helper gets everything that differs between the lists: the request to hold, how to
        // tell that content is shown, and the second request, for a page of 50, to be made during
        // the wait.
        lateListSteps(
                steps, m_pd, list.held, wait, list.pager, [wait] { return partShowsContent(wait); },
                [&] { list.goToPage(1, 50); });
        steps.start();
        // This is the request that becomes late. The steps are already running, because the call
        // may wait for its answer.
        list.goToPage(1, 20);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTest::qWait(200);
        // Had the late page of 20 been accepted, the pager would have gone back to 20.
        QCOMPARE(list.pager->getPageSize(), 50);
        QVERIFY(list.table->rowCount() > 0);
        QVERIFY(partShowsContent(list.wait->state()));
    }

    void userEditorRoleChosenWhileAnotherRoleIsLate()
    {
        std::vector<ParlexRole> roles;
        QVERIFY(CuZRPClientUserManager::instance()->getCurrentUserRoles(roles));
        // Two roles are needed, since the test switches from one to the other and back.
        QVERIFY(roles.size() >= 2);
        UserEditWidget editor;
        openFor(editor, 0); // a new user
        QTRY_VERIFY_WITH_TIMEOUT(editor.pushButtonAdd->isEnabled(), 20000);
        QVERIFY(editor.comboBoxRole->count() >= 2);
        const int first = editor.comboBoxRole->currentIndex();
        // Always an index other than the current one: 1 when the first is 0, otherwise 0. Setting
        // the same index again would not count as a change in a QComboBox, and no role would be
        // asked for.
        const int other = first == 0 ? 1 : 0;

        // The other role's privileges are late; the first role is chosen again meanwhile.
        QVERIFY(m_pd.hold(kRole, 1));
        NestedSteps steps;
        steps.when([&] { return m_pd.heldCount(kRole) == 1; },
                   [&] {
                       steps.check(!editor.pushButtonAdd->isEnabled(), "Save before the role");
                       // The organizations depend on the role, so those of the previous role must
                       // be gone while the new one is awaited.
                       steps.check(editor.comboBoxOrga->count() == 0,
                                   "an organization of the role chosen before");
                       steps.check(editor.userWait()->isWaiting(), "waiting");
                   });
        // Choosing the first role again during the wait asks a second time. That answer is not
        // held and overtakes the first.
        steps.when([&] { return editor.userWait()->isBusyShown(); },
                   [&] { editor.comboBoxRole->setCurrentIndex(first); });
        steps.when([&] { return !editor.userWait()->isWaiting(); },
                   [&] { steps.check(m_pd.release(kRole) == 1, "the late role released"); });
        steps.start();
        editor.comboBoxRole->setCurrentIndex(other);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        // The late role must leave the selection alone, while the organizations and tabs of the
        // role chosen last are there again.
        QCOMPARE(editor.comboBoxRole->currentIndex(), first);
        QVERIFY(editor.pushButtonAdd->isEnabled());
        QVERIFY(editor.comboBoxOrga->count() > 0);
        QVERIFY(editor.tabsBuilt());
        QVERIFY(!editor.userWait()->isWaiting());
    }

    void roleEditorOpenedWhileTheRoleIsLate()
    {
        std::vector<ParlexRole> roles;
        QVERIFY(CuZRPClientUserManager::instance()->getCurrentUserRoles(roles));
        QVERIFY(roles.size() >= 2);
        const int a = roles.at(0).get_id();
        const int b = roles.at(1).get_id();
        RoleEditWidegt editor;
        // The same three calls as in openFor(), in the same order, but for a role.
        const auto open = [&editor](int role) {
            editor.setRoleId(role);
            editor.setFirstShow(false);
            editor.doAfterWidgetShow();
        };
        open(b);
        // The name of role b is kept so that it can be compared after the late record of role a
        // has arrived.
        const QString nameOfB = editor.lineEditRoleName->text();
        QVERIFY(!nameOfB.isEmpty());
        QVERIFY(editor.pushButtonAdd->isEnabled());

        // Role a is late; the editor is opened again for role b, whose record comes.
        QVERIFY(m_pd.hold(kRole, 1));
        NestedSteps steps;
        steps.when([&] { return m_pd.heldCount(kRole) == 1; },
                   [&] {
                       steps.check(!editor.pushButtonAdd->isEnabled(), "Save before the role");
                       steps.check(!editor.lineEditRoleName->isEnabled(), "typing before it");
                       steps.check(editor.roleWait()->isWaiting(), "waiting");
                   });
        // Role b is asked for while role a still waits. The hold covers one answer, so b's record
        // arrives at once and ends the wait.
        steps.when([&] { return editor.roleWait()->isBusyShown(); }, [&] { open(b); });
        steps.when([&] { return !editor.roleWait()->isWaiting(); },
                   [&] { steps.check(m_pd.release(kRole) == 1, "the late role released"); });
        steps.start();
        // Opens role a, whose answer is held. The call to open(b) in the step above runs inside
        // this wait.
        open(a);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QCOMPARE(editor.roleId(), b);
        QCOMPARE(editor.lineEditRoleName->text(), nameOfB);
        QVERIFY(editor.pushButtonAdd->isEnabled());

        // A role that never comes: a message with Retry, nothing saved meanwhile.
        ZRP_SetRequestTimeout(2000);
        // The first hold was used up by the release above, so a new one is needed.
        QVERIFY(m_pd.hold(kRole, 1));
        // No steps are needed this time: the call returns when the two seconds are over, with the
        // message in place.
        open(a);
        ZRP_SetRequestTimeout(30000);
        QVERIFY(editor.roleWait()->isMessageShown());
        QVERIFY(!editor.pushButtonAdd->isEnabled());
        // Lets the old answer go before Retry sends a new request, which nothing holds any more.
        QCOMPARE(m_pd.release(kRole), 1);
        QTest::mouseClick(editor.roleWait()->overlay()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(editor.pushButtonAdd->isEnabled(), 20000);
        QVERIFY(!editor.roleWait()->isMessageShown());
    }

    void serverClickedWhileAnotherServerIsLate()
    {
        ServerManageWidget page;
        page.resize(1300, 800);
        page.show();
        QVERIFY(clickServer(page, QStringLiteral("Central-server")));
        auto *name = page.findChild<QLineEdit *>(QStringLiteral("lineEditServName"));
        auto *version = page.findChild<QLabel *>(QStringLiteral("labelVersionValue"));
        auto *edit = page.findChild<QPushButton *>(QStringLiteral("pushButtonEdit"));
        QCOMPARE(name->text(), QStringLiteral("Central-server"));
        // The version must be filled here, so that finding it empty during the wait means it was
        // cleared.
        QVERIFY(!version->text().isEmpty());

        QVERIFY(m_pd.hold(kServerParam, 1));
        NestedSteps steps;
        steps.when([&] { return m_pd.heldCount(kServerParam) == 1; },
                   [&] {
                       steps.check(name->text().isEmpty(), "the name before: " + name->text());
                       steps.check(version->text().isEmpty(), "the version before");
                       steps.check(page.infoWait()->isWaiting(), "waiting");
                       // Clicking Edit during the wait must not start editing, or the user would
                       // be working on fields whose values have not come yet.
                       edit->click();
                       steps.check(!page.isEditMode(), "editing before the values came");
                       // Released last, after all checks of the waiting state, because from here
                       // on the new values may arrive.
                       steps.check(m_pd.release(kServerParam) == 1, "released");
                   });
        steps.start();
        QVERIFY(clickServer(page, QStringLiteral("Media-server")));
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTRY_COMPARE_WITH_TIMEOUT(name->text(), QStringLiteral("Media-server"), 20000);
        QVERIFY(!page.infoWait()->isWaiting());
    }

    void serverClickedShowsNoFiguresOfTheServerBefore()
    {
        ServerManageWidget page;
        page.resize(1300, 800);
        page.show();
        QVERIFY(clickServer(page, QStringLiteral("Central-server")));
        auto *figures = page.findChild<PerformanceInServWidget *>();
        QVERIFY(figures);
        QTRY_VERIFY_WITH_TIMEOUT(figures->chartsBuilt(), 20000);
        // The legend names the server, so its text tells whose figures the rings show.
        QTRY_VERIFY(figures->legendText(false, 1).contains(QStringLiteral("Central-server")));
        WaitingState *wait = figures->figuresWait();
        QVERIFY(partShowsContent(wait));

        // The media server's figures are late: the central server's are not shown as its own.
        const QString payload = QStringLiteral("ParlexGetServerPayloadRequestMessage");
        QVERIFY(m_pd.hold(payload, 1));
        NestedSteps steps;
        steps.when([&] { return m_pd.heldCount(payload) == 1; },
                   [&] {
                       steps.check(wait->isWaiting(), "waiting");
                       steps.check(!partShowsContent(wait), "the figures of before show");
                       steps.check(m_pd.release(payload) == 1, "released");
                   });
        steps.start();
        // The click selects the other server while its figures are held. What the rings showed
        // before must disappear at once and not stay until the answer comes.
        QVERIFY(clickServer(page, QStringLiteral("Media-server")));
        // Checked straight after the click as well as in the step, so the figures of before are
        // hidden from the start and not only once the request has reached the server.
        QVERIFY(wait->isWaiting());
        QVERIFY(!partShowsContent(wait));
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTRY_VERIFY_WITH_TIMEOUT(!wait->isWaiting(), 20000);
        QVERIFY(partShowsContent(wait));
        // Showing content again is not enough: the legend must name the new server.
        QVERIFY(figures->legendText(false, 1).contains(QStringLiteral("Media-server")));
    }

private:
    // Lives as long as the test object. It is started in initTestCase(), and its user names serve
    // as expected texts in the editor tests.
    PlatformdFixture m_pd;
};

QTEST_MAIN(TestSystemLate)
#include "tst_system_late.moc"
