// The attendance module page and its group side without a server: the tabs a function card
// keeps, the group name check, the member selection (who is disabled and checked, counters,
// moves, what Save sends, no save before the load or after an incomplete one), the group tab
// (numbering, paging, add, rename, delete), the push-rule editor (checks, namesakes, the state
// a modify keeps), the dashboard parts, the guardian results and the punch preview.

#include "app/core/HistPersonPreviewHooks.h"
#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceInstall.h"
#include "pages/attendance/AttendanceManage.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/dashboard/AttendanceGroupStatistics.h"
#include "pages/attendance/dashboard/AttendanceGroupWidget.h"
#include "pages/attendance/dashboard/AttendanceStatisticsCircle.h"
#include "pages/attendance/groups/AttendanceGroupManage.h"
#include "pages/attendance/groups/AttendanceGroupSetWidget.h"
#include "pages/attendance/groups/AttendanceListManageWidget.h"
#include "pages/attendance/pushrules/NewAddPushRulesWidget.h"
#include "pages/attendance/pushrules/SyncGuardianWidget.h"
#include "pages/attendance/records/PreviewHistPersonDlg.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexCoreMeta.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;

// Sets just the id and the name; the remaining fields keep the defaults of the generated type.
ParlexAttendanceGroup group(int id, const char *name)
{
    ParlexAttendanceGroup g;
    g.set_id(id);
    g.set_attendance_group_name(name);
    return g;
}

// The gender follows the id: odd gives 1, even gives 2. So member 7 is listed as male and member 8
// as female in memberRowsAndPaging. The card number is derived as well, "E7" for id 7. A test that
// depends on either has to pick its ids accordingly.
ST_MSGAttendanceArchive member(int id, const char *name, int library = 2)
{
    ST_MSGAttendanceArchive a;
    a.archive_id = id;
    a.name = name;
    a.face_library_id = library;
    a.gender = id % 2 ? 1 : 2;
    a.id_card_number = "E" + std::to_string(id);
    return a;
}

// The platform of these tests: groups and their members; every request recorded.
struct FakeGroupsPlatform
{
    std::vector<ParlexAttendanceGroup> groups;
    // Keyed by group id. A group without an entry is answered with an empty member list, not with
    // an error.
    QMap<int, std::vector<ST_MSGAttendanceArchive>> members;
    // Copies of the requests in the order they came, refused ones included.
    QList<std::shared_ptr<ParlexMessage>> sent;
    // Result code by request class name; a name not listed counts as 0, which is success.
    QHash<QString, int> codes;
    // The group whose member requests are refused. The groups of these tests have ids from 1 up,
    // so the default 0 refuses none of them.
    int failMembersOfGroup = 0;
    // Runs once, inside the next member request that is not refused, to let a test act while that
    // request is still unanswered.
    std::function<void()> duringMembers;

    // Stands in for the server: it records the request, refuses it if a code is set for its class,
    // and otherwise fills the response by its actual type. A type without a branch here succeeds
    // with its response untouched, so deletes and renames need no code of their own.
    int operator()(ParlexRequestMessage &request, ParlexResponseMessage &response)
    {
        // The request belongs to the caller and may be gone when the test looks at it, so a clone
        // is kept; release() hands its ownership to the shared pointer. Recording comes before any
        // refusal, which lets a test see what a refused save tried to send.
        sent << std::shared_ptr<ParlexMessage>(request.clone().release());
        const int code = codes.value(QString::fromStdString(request.getClassName()), 0);
        if (code != 0)
            return code;
        if (auto *r = dynamic_cast<ParlexGetAttendanceGroupResponseMessage *>(&response))
            r->group_list = groups;
        // Each added group gets the same id, 50, which is apart from the ids 1 to 3 that the tests
        // give their own groups.
        if (auto *r = dynamic_cast<ParlexAddAttendanceGroupResponseMessage *>(&response))
            r->id = 50;
        if (auto *r = dynamic_cast<ParlexGetAttendanceArchiveResponseMessage *>(&response)) {
            const auto &q = dynamic_cast<ParlexGetAttendanceArchiveRequestMessage &>(request);
            // Leaves before the response is filled and before duringMembers is run, so a refused
            // request carries no rows and does not use up the hook.
            if (q.group_id == failMembersOfGroup)
                return -4010;
            if (duringMembers) {
                // The hook is taken out and cleared before it runs. It may send another member
                // request, which enters this operator again; with the hook still set, that would
                // recurse without end.
                auto run = duringMembers;
                duringMembers = nullptr;
                run();
            }
            // Read after the hook has run, so the answer shows the members as the hook left them.
            const auto all = members.value(q.group_id);
            r->total_member_count = int(all.size());
            r->total_count = int(all.size());
            r->page_number = q.page_number;
            r->page_size = q.page_size;
            // Rounds up: 60 members at 50 a page give (60 + 49) / 50 = 2, and no members give 49 /
            // 50 = 0 pages. The page size must not be 0.
            r->page_count = (int(all.size()) + q.page_size - 1) / q.page_size;
            // Page numbers start at 1. Page 3 at size 50 of 120 members runs from index 100 to
            // 119, which is 20 entries; a page past the end stays empty.
            for (int i = (q.page_number - 1) * q.page_size;
                 i < int(all.size()) && i < q.page_number * q.page_size; ++i)
                r->member_entries.push_back(all[size_t(i)]);
        }
        return 0;
    }

    // Null when no request of type T was recorded since the list was last emptied; the tests use
    // this to prove that nothing was sent. Use the result before sent is cleared again.
    template<class T>
    const T *last() const
    {
        return lastSentOf<T>(sent);
    }
};

ParlexPersonGroup library(int id, const char *code, const char *name)
{
    ParlexPersonGroup g;
    g.set_id(id);
    g.set_code(code);
    g.set_group_name(name);
    g.set_parent_id(id == 1 ? 1 : 1);
    return g;
}

// The library id is what places the person under a library in the tree, so it has to match the id
// of a library that the same source returns.
ParlexArchive person(int id, int libraryId, const char *name)
{
    ParlexArchive a;
    a.set_id(id);
    a.set_archive_group_id(libraryId);
    a.set_name(name);
    return a;
}

// Libraries and persons sit in the same flat list and may share an id, hence the check of the
// type. The result is a copy: a change to it reaches the tree through updateItemData. An id that
// is not found gives a default Node, so a check on it would read default fields.
Node nodeOf(KtTreeViewSimplify *tree, int id)
{
    QVector<Node> all;
    tree->getAllItemData(all);
    for (const Node &n : all)
        if (n.id == id && n.type == Node::KindMember)
            return n;
    return Node();
}

// The name is stored as ZRP_TransEncrypt returns it, not as plain text.
ParlexUser user(int id, const char *name)
{
    ParlexUser u;
    u.set_id(id);
    u.set_user_name(ZRP_TransEncrypt(name));
    return u;
}

} // namespace

// The slots share one fake platform and one list of tips, both wired in initTestCase and emptied
// by init before each test. A test first fills m_fake, then, where it needs the manager's group
// list, calls initAttendanceGroup, and only then makes its widget. Sources set on a widget class
// are static and outlast the widget, so a test that sets one hands back nullptr at its end.
class TestAttendanceGroups : public QObject
{
    Q_OBJECT

private:
    // The requests go to this very object, which is how tests can change its answers midway and
    // read back what was sent.
    FakeGroupsPlatform m_fake;
    // Tips as text in the form "2:" plus the message, in the order shown. They arrive through the
    // event loop, so the tests wait for them with QTRY macros.
    QStringList m_tips;

private slots:
    void initTestCase()
    {
        startAttendanceTips(m_tips);
        sendAttendanceRequestsTo(m_fake);
        // Set once for the whole run and not reset by init. It makes the library column
        // predictable: library 3 reads "Root/Library 3".
        AttendanceGroupManage::setLibraryNamer(
                [](int id) { return QStringLiteral("Root/Library %1").arg(id); });
    }

    void init()
    {
        // Assigns into the existing object, since the requests are wired to it, and so drops the
        // codes, the refused group and the hook of the test before.
        m_fake = FakeGroupsPlatform();
        m_tips.clear();
    }

    // ---- the module page ----

    void tabModes_data()
    {
        // The expected titles are translated here, before the first row runs, and so are in the
        // language set at that moment. tabModes has to put English back for the rows after it.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("live") << 0 << QStringList {attendanceTr("TK_AttendanceVideo")};
        QTest::newRow("records, function 40")
                << 1 << QStringList {attendanceTr("TK_AttendanceData")};
        QTest::newRow("configuration, function 41")
                << 2
                << QStringList {attendanceTr("TK_AttendanceGroupManage"),
                                attendanceTr("TK_AttendanceScheduleManage"),
                                attendanceTr("TK_AttendanceSetting")};
        // 7 stands for a mode without a meaning of its own: all five tabs stay.
        QTest::newRow("other") << 7
                               << QStringList {attendanceTr("TK_AttendanceVideo"),
                                               attendanceTr("TK_AttendanceData"),
                                               attendanceTr("TK_AttendanceGroupManage"),
                                               attendanceTr("TK_AttendanceScheduleManage"),
                                               attendanceTr("TK_AttendanceSetting")};
    }

    // Reads the titles in tab order after the mode is set, then checks that a language change
    // reaches the tabs that are left without bringing removed ones back to the front.
    void tabModes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, tabs);
        AttendanceManage page;
        page.setTabMode(mode);
        QStringList shown;
        for (int i = 0; i < page.tabs()->count(); ++i)
            shown << page.tabs()->tabText(i);
        QCOMPARE(shown, tabs);
        // Another language retitles what is left; removed pages stay alive.
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
        // The application posts the change to its windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // Holds in modes 1 and 2 too, where the live tab is no longer in the tab widget: the page
        // object can still be reached.
        QVERIFY(page.tabPage(AttendanceManage::LiveTab));
        // The first tab left depends on the mode: group management in 2, the records in 1, and the
        // live page in 0 and 7. The expected text is looked up after the switch, so it is in the
        // new language.
        QCOMPARE(page.tabs()->tabText(0),
                 attendanceTr(mode == 2
                                      ? "TK_AttendanceGroupManage"
                                      : (mode == 1 ? "TK_AttendanceData" : "TK_AttendanceVideo")));
        QCOMPARE(page.settingsList()->item(2)->text(), attendanceTr("TK_AppTimedPush"));
        // The language is shared by the whole application; left as it is, it would make the titles
        // fetched by the next row and the texts of later tests differ.
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    void settingsRowsAndCreators()
    {
        int made = 0;
        // The creator has to be registered before the page is made, because the page calls it
        // while it is being built: the count is 1 right afterwards.
        AttendanceManage::setSettingsCreator(AttendanceManage::HolidaysSetting, [&made] {
            ++made;
            return new BaseWidget();
        });
        AttendanceManage page;
        // Taken back before the first check. A failed check leaves the function at once, and the
        // static creator would then keep a reference to the local counter.
        AttendanceManage::setSettingsCreator(AttendanceManage::HolidaysSetting, nullptr);
        QCOMPARE(made, 1);
        // The settings tab is not the current one: the rows show and hide their pages.
        page.show();
        // isHidden() tells whether a page was hidden by itself. isVisible() would be false for the
        // shown page as well, because the tab around it is not the current one.
        QVERIFY(!page.settingsPage(0)->isHidden());
        page.settingsList()->setCurrentRow(1);
        QVERIFY(page.settingsPage(0)->isHidden());
        QVERIFY(!page.settingsPage(1)->isHidden());
        // Clearing the selection leaves the page shown.
        page.settingsList()->setCurrentRow(-1);
        QVERIFY(!page.settingsPage(1)->isHidden());
    }

    // ---- the group name ----

    void nameCheck_data()
    {
        // An empty error marks a name that is accepted.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << attendanceTr("TK_NameEmpty");
        QTest::newRow("special character")
                << QStringLiteral("Night#1") << attendanceTr("TK_WithSpecialChar");
        QTest::newRow("20 characters") << QString(20, QLatin1Char('a')) << QString();
        // The limit lies between the two lengths: 20 characters pass, 21 are refused, and the
        // limit is appended to the translated text.
        QTest::newRow("21 characters")
                << QString(21, QLatin1Char('a'))
                << attendanceTr("TK_StrCanNotMoreThen") + QStringLiteral("20");
        // Spaces are not trimmed before the check for an empty name, so three of them count as a
        // name and are sent as typed.
        QTest::newRow("spaces only") << QStringLiteral("   ") << QString();
    }

    // Calls the save slot directly instead of clicking, so a refusal has to come from the slot
    // itself and not from a disabled button.
    void nameCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        AttendanceGroupSetWidget dialog;
        QSignalSpy sent(&dialog, &AttendanceGroupSetWidget::sendSetAttendanceGroup);
        dialog.openDialog(AttendanceGroupSetWidget::Add);
        dialog.nameEdit()->setText(name);
        dialog.on_savePushButton_clicked();
        if (error.isEmpty()) {
            QCOMPARE(sent.count(), 1);
            // The signal carries the mode as argument 0 and the name as argument 1.
            QCOMPARE(sent.at(0).at(1).toString(), name);
            // The dialog waits for the page's answer: Save takes nothing meanwhile.
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.isSending());
            dialog.on_savePushButton_clicked();
            QCOMPARE(sent.count(), 1);
            // The page's answer ends the wait; success closes the dialog, while false leaves it
            // open, as nameDialogModes shows.
            dialog.changeEnded(true);
            QVERIFY(!dialog.isVisible());
        } else {
            // The refused name stays as typed, with its reason beside it.
            QCOMPARE(sent.count(), 0);
            QCOMPARE(dialog.nameEdit()->text(), name);
            QCOMPARE(dialog.nameEdit()->toolTip(), error);
            QVERIFY(BaseWidget::isRefusedInput(dialog.nameEdit()));
        }
    }

    void nameDialogModes()
    {
        AttendanceGroupSetWidget dialog;
        QSignalSpy sent(&dialog, &AttendanceGroupSetWidget::sendSetAttendanceGroup);
        // The current name is handed over before the dialog opens in Rename mode, which then shows
        // it for editing.
        dialog.setGroupName(QStringLiteral("Office"));
        dialog.openDialog(AttendanceGroupSetWidget::Rename);
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Office"));
        dialog.on_savePushButton_clicked();
        QCOMPARE(sent.at(0).at(0).toInt(), int(AttendanceGroupSetWidget::Rename));
        // Refused by the page: the dialog stays with the name as typed.
        dialog.changeEnded(false);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Office"));
        dialog.changeEnded(true);
        // The same dialog object serves both modes, so Add must not start with the "Office" left
        // from the rename.
        dialog.openDialog(AttendanceGroupSetWidget::Add);
        QVERIFY(dialog.nameEdit()->text().isEmpty());
        dialog.on_cancelPushButton_clicked();
        // Still the one signal of the rename: cancelling sends nothing.
        QCOMPARE(sent.count(), 1);
    }

    // ---- member selection ----

    void memberSelection()
    {
        // Person 11 belongs to the default group, 12 and 13 to the group being edited, and 14 and
        // 15 to none. All five are in library 2, so the library tree has each of the three cases.
        m_fake.groups = {group(1, "TK_DefaultGroup"), group(2, "Office")};
        m_fake.members.insert(1, {member(11, "Ada")});
        m_fake.members.insert(2, {member(12, "Bo"), member(13, "Cai")});
        // Fills the manager's group list from the fake, so it has to come after the groups are
        // set.
        Manager::instance()->initAttendanceGroup();
        // Replaces the reading of libraries and persons. The result true says that all of them
        // were read; incompleteReadRefusesSave covers false.
        AttendanceListManageWidget::setPersonSource([](auto &libraries, auto &persons) {
            libraries = {library(1, "001", "Root"), library(2, "001001", "Staff")};
            for (int id = 11; id <= 15; ++id)
                persons.push_back(person(id, 2, "P"));
            return true;
        });
        AttendanceListManageWidget dialog;
        dialog.setGroupInfo(QStringLiteral("Office"), 2);
        // Nothing may be saved before the trees of this opening are there.
        QVERIFY(!dialog.isLoaded());
        QVERIFY(!dialog.saveEnabled());
        m_fake.sent.clear();
        dialog.on_savePushButton_clicked();
        QVERIFY(!m_fake.last<ParlexSetAttendanceArchiveRequestMessage>());
        // The load starts from the event loop, which is why the dialog was not yet loaded right
        // after setGroupInfo; waiting here lets it run.
        QTRY_VERIFY(dialog.isLoaded());
        QVERIFY(dialog.saveEnabled());

        // Another group's person: disabled, unchecked; this group's: disabled, checked.
        const Node other = nodeOf(dialog.libraryTree(), 11);
        QVERIFY(!other.enabled);
        QVERIFY(!other.checked);
        const Node own = nodeOf(dialog.libraryTree(), 12);
        QVERIFY(!own.enabled);
        QVERIFY(own.checked);
        QVERIFY(nodeOf(dialog.libraryTree(), 14).enabled);
        // Two checked, 12 and 13, out of five persons. Person 11 is in the total but not among the
        // checked, since it belongs to the other group.
        QCOMPARE(dialog.libraryCount(), QStringLiteral("2/5"));
        QCOMPARE(dialog.memberCount(), QStringLiteral("0/2"));

        // Move 14 and 15 in, 12 out.
        Node n14 = nodeOf(dialog.libraryTree(), 14);
        Node n15 = nodeOf(dialog.libraryTree(), 15);
        n14.checked = n15.checked = true;
        dialog.libraryTree()->updateItemData({n14, n15});
        // Moves the checked persons over. In the library tree they turn disabled, so they cannot
        // be added a second time.
        dialog.on_pushButtonAddAttendance_clicked();
        QVERIFY(!nodeOf(dialog.libraryTree(), 14).enabled);
        // The members' counter counts the members listed.
        QCOMPARE(dialog.memberCount(), QStringLiteral("0/4"));
        // Matched by id alone: the libraries here have the ids 1 and 2, so 12 can only be the
        // person.
        Node m12;
        QVector<Node> members;
        dialog.memberTree()->getAllItemData(members);
        for (const Node &n : members)
            if (n.id == 12)
                m12 = n;
        m12.checked = true;
        dialog.memberTree()->updateItemData({m12});
        // Taking 12 out frees it in the library tree, enabled and unchecked, although it was a
        // member when the dialog opened. The move changes just the dialog; the platform hears of
        // it at Save.
        dialog.on_pushButtonSubAttendance_clicked();
        QCOMPARE(dialog.memberCount(), QStringLiteral("0/3"));
        QVERIFY(nodeOf(dialog.libraryTree(), 12).enabled);
        QVERIFY(!nodeOf(dialog.libraryTree(), 12).checked);
        // Sorted because the test asks which members are left, not in which order they are
        // returned.
        std::vector<int> ids = dialog.memberIds();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (std::vector<int> {13, 14, 15}));
        QSignalSpy changed(&dialog, &AttendanceListManageWidget::sendAttendancePersonChange);
        dialog.on_savePushButton_clicked();
        const auto *saved = m_fake.last<ParlexSetAttendanceArchiveRequestMessage>();
        QVERIFY(saved);
        QCOMPARE(saved->group_id, 2);
        // Save sends the full new membership, not the changes: 13 is in it though it was never
        // touched, and 12 is simply absent.
        QCOMPARE(saved->archive_list.size(), size_t(3));
        QCOMPARE(changed.count(), 1);
        // The source is static and would otherwise serve the dialogs of later tests.
        AttendanceListManageWidget::setPersonSource(nullptr);
    }

    // A group's members that could not all be read: the dialog warns and refuses to save.
    void incompleteReadRefusesSave_data()
    {
        // Two ways for a read to fall short: the person source reports failure, or the platform
        // refuses the members of a group. A failing group of 0 means none.
        QTest::addColumn<bool>("personsFail");
        QTest::addColumn<int>("failingGroup");
        QTest::newRow("persons not all read") << true << 0;
        QTest::newRow("another group's members not read") << false << 1;
    }

    // The edited group is 2, yet the second row fails on group 1. Without the members of the other
    // groups the dialog cannot tell which persons are already taken, so that is reason enough to
    // refuse the save.
    void incompleteReadRefusesSave()
    {
        QFETCH(bool, personsFail);
        QFETCH(int, failingGroup);
        m_fake.groups = {group(1, "A"), group(2, "B")};
        // Member 99 has no counterpart in the person source below.
        m_fake.members.insert(2, {member(12, "Bo"), member(99, "Hidden")});
        m_fake.failMembersOfGroup = failingGroup;
        Manager::instance()->initAttendanceGroup();
        // Returns persons even when it reports failure, as a read that stopped halfway would.
        AttendanceListManageWidget::setPersonSource([personsFail](auto &libraries, auto &persons) {
            libraries = {library(2, "001", "Staff")};
            persons = {person(12, 2, "Bo"), person(13, 2, "Cai")};
            return !personsFail;
        });
        AttendanceListManageWidget dialog;
        dialog.setGroupInfo(QStringLiteral("B"), 2);
        // Loads at once instead of waiting for the event loop, so the state can be checked on the
        // next lines.
        dialog.loadTrees();
        // Loaded and complete are separate states: the first says that the load has ended, the
        // second that nothing was left out. Save needs both.
        QVERIFY(dialog.isLoaded());
        QVERIFY(!dialog.isComplete());
        QVERIFY(!dialog.saveEnabled());
        m_fake.sent.clear();
        dialog.on_savePushButton_clicked();
        QVERIFY(!m_fake.last<ParlexSetAttendanceArchiveRequestMessage>());
        QTRY_VERIFY(!m_tips.isEmpty());
        QVERIFY(m_tips.last().startsWith(QStringLiteral("2:")));
        // A member whose person was not among those read is still part of the group.
        std::vector<int> ids = dialog.memberIds();
        QVERIFY(std::find(ids.begin(), ids.end(), 99) != ids.end());
        AttendanceListManageWidget::setPersonSource(nullptr);
    }

    // ---- the group tab ----

    void memberRowsAndPaging()
    {
        // The row number is passed in and shown as given; the person's id travels as the data id
        // of the first cell, so number 101 and person 7 do not get mixed up.
        const KtTableDataList row = AttendanceGroupManage::memberRow(member(7, "Ada", 3), 101);
        QCOMPARE(row.size(), 5);
        QCOMPARE(row.at(0).m_strText, QStringLiteral("101"));
        QCOMPARE(row.at(0).m_strDataId, QStringLiteral("7"));
        QCOMPARE(row.at(2).m_strText, attendanceTr("TK_Male"));
        QCOMPARE(AttendanceGroupManage::memberRow(member(8, "Bo"), 1).at(2).m_strText,
                 attendanceTr("TK_female"));
        QCOMPARE(row.at(4).m_strText, QStringLiteral("Root/Library 3"));
        // Page and size are judged apart. Page 0 becomes 1; the sizes 100 and 5 both fall back to
        // 50, while page 3 beside the 5 is kept. Size 20 is accepted as it is.
        QCOMPARE(AttendanceGroupManage::clampPage(0, 100), qMakePair(1, 50));
        QCOMPARE(AttendanceGroupManage::clampPage(3, 5), qMakePair(3, 50));
        QCOMPARE(AttendanceGroupManage::clampPage(2, 20), qMakePair(2, 20));
    }

    // Follows one tab through its life: load, paging, add, rename, refusal, delete. The steps
    // build on each other, since each works on the list and the current row left by the one
    // before.
    void groupTab()
    {
        // Given in descending id order, so the check below proves that the tab sorts them itself.
        m_fake.groups = {group(3, "Workshop"), group(1, "TK_DefaultGroup")};
        std::vector<ST_MSGAttendanceArchive> many;
        for (int i = 1; i <= 120; ++i)
            many.push_back(member(i, "P"));
        m_fake.members.insert(1, many);
        Manager::instance()->initAttendanceGroup();
        AttendanceGroupManage tab;
        tab.slot_updateAttendanceGroupList();
        // By ascending id, the default group under its translation; page 1 of its members.
        QCOMPARE(tab.list()->count(), 2);
        QCOMPARE(tab.list()->item(0)->text(), attendanceTr("TK_DefaultGroup"));
        QCOMPARE(tab.table()->rowCount(), 50);
        // 120 members at 50 a page leave 20 on page 3, and the numbering goes on across pages: 2 *
        // 50 + 1 = 101.
        tab.slot_goToPage(3, 50);
        QCOMPARE(tab.table()->rowCount(), 20);
        QCOMPARE(tab.table()->getCellText(0, 0), QStringLiteral("101"));

        // Add: appended at the end, not made current.
        tab.slot_setAttendanceGroup(AttendanceGroupSetWidget::Add, QStringLiteral("Yard"));
        QCOMPARE(tab.list()->count(), 3);
        QCOMPARE(tab.list()->item(2)->text(), QStringLiteral("Yard"));
        QCOMPARE(tab.list()->currentRow(), 0);
        // Rename of the default group under its own translation keeps the key.
        tab.slot_setAttendanceGroup(AttendanceGroupSetWidget::Rename,
                                    attendanceTr("TK_DefaultGroup"));
        // The stored name is a translation key. Had the translated text been sent, the default
        // group would keep the name of one language in all others.
        QCOMPARE(m_fake.last<ParlexSetAttendanceGroupRequestMessage>()
                         ->attendance_group.get_attendance_group_name(),
                 std::string("TK_DefaultGroup"));
        tab.slot_setAttendanceGroup(AttendanceGroupSetWidget::Rename, QStringLiteral("Main"));
        QCOMPARE(tab.list()->item(0)->text(), QStringLiteral("Main"));
        // A refused rename or delete keeps the list as it was.
        m_fake.codes.insert(QStringLiteral("ParlexSetAttendanceGroupRequestMessage"), -7009);
        tab.slot_setAttendanceGroup(AttendanceGroupSetWidget::Rename, QStringLiteral("Other"));
        QCOMPARE(tab.list()->item(0)->text(), QStringLiteral("Main"));
        m_fake.codes.insert(QStringLiteral("ParlexDelAttendanceGroupRequestMessage"), -3983);
        tab.slot_confirmToDeleteAttendanceGroup();
        QCOMPARE(tab.list()->count(), 3);
        // One tip for the refused rename and one for the refused delete; both are delivered
        // through the event loop, so the test waits for the second before it reads the last.
        QTRY_VERIFY(m_tips.size() >= 2);
        QVERIFY(m_tips.last().startsWith(QStringLiteral("2:") + attendanceTr("TK_DeleteFailed")));
        m_fake.codes.clear();
        // Row 0 is still current, so "Main" goes and "Workshop" moves up into its place.
        tab.slot_confirmToDeleteAttendanceGroup();
        QCOMPARE(tab.list()->count(), 2);
        QCOMPARE(tab.list()->item(0)->text(), QStringLiteral("Workshop"));
    }

    // ---- push rules ----

    // A page asked for while another is on the wire takes over; the rows never mix, and the
    // pager describes the rows shown, also after a refused load.
    void secondLoadTakesOver_data()
    {
        QTest::addColumn<int>("outer"); // what is asked for first: a page, or -1 the other group
        QTest::addColumn<int>("inner"); // what is asked for meanwhile (0 nothing)
        QTest::addColumn<int>("failingGroup");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstCell");
        QTest::addColumn<QString>("pager");
        // Page 1 is on the wire when page 2 is asked for. Page 2 wins: 60 members leave 10 rows
        // there, numbered from 51.
        QTest::newRow("page turned meanwhile")
                << 1 << 2 << 0 << 10 << QStringLiteral("51") << QStringLiteral("2/2 of 60");
        // Group 1 is still loading when group 2 is chosen; its five members make one page,
        // numbered from 1 again.
        QTest::newRow("other group chosen meanwhile")
                << 1 << -1 << 0 << 5 << QStringLiteral("1") << QStringLiteral("1/1 of 5");
        // Group 2 refuses its members. The table and the pager go empty instead of keeping the
        // rows of group 1 under the newly chosen group.
        QTest::newRow("refused load")
                << -1 << 0 << 2 << 0 << QString() << QStringLiteral("0/0 of 0");
    }

    // Brings the tab to page 2 first, then sends the outer request, which triggers the inner one
    // through the fake's hook before it is answered.
    void secondLoadTakesOver()
    {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, failingGroup);
        QFETCH(int, rows);
        QFETCH(QString, firstCell);
        QFETCH(QString, pager);
        m_fake.groups = {group(1, "TK_DefaultGroup"), group(2, "Yard")};
        std::vector<ST_MSGAttendanceArchive> many;
        for (int i = 1; i <= 60; ++i)
            many.push_back(member(i, "P"));
        m_fake.members.insert(1, many);
        // Five copies of one member: the rows are told apart by their number and count here, not
        // by the person.
        m_fake.members.insert(2, std::vector<ST_MSGAttendanceArchive>(5, member(70, "Q")));
        Manager::instance()->initAttendanceGroup();
        AttendanceGroupManage tab;
        tab.slot_updateAttendanceGroupList();
        tab.slot_goToPage(2, 50);
        QCOMPARE(attendancePagerText(tab.pager()), QStringLiteral("2/2 of 60"));
        // Set after the first loads, which need their answers to bring the pager to "2/2 of 60".
        m_fake.failMembersOfGroup = failingGroup;
        // A positive value turns to that page, a negative one chooses the second group, 0 does
        // nothing. Making a row current does not emit a click, so the click slot is called by
        // hand.
        const auto ask = [&tab](int what) {
            if (what > 0) {
                tab.slot_goToPage(what, 50);
            } else if (what < 0) {
                tab.list()->setCurrentRow(1);
                tab.slot_clickedlistWidget(tab.list()->currentIndex());
            }
        };
        // Runs while the first request waits, as the event loop would.
        m_fake.duringMembers = [&ask, inner] { ask(inner); };
        // The fake fills the outer answer only after the hook has returned. The rows of the outer
        // request thus still come back after something else was asked for, and must not end up in
        // the table.
        ask(outer);
        QCOMPARE(tab.table()->rowCount(), rows);
        // An empty table has no first cell to compare.
        if (rows > 0)
            QCOMPARE(tab.table()->getCellText(0, 0), firstCell);
        QCOMPARE(attendancePagerText(tab.pager()), pager);
    }

    // With the last group deleted, neither rows nor a page of them are left.
    void lastGroupDeleted()
    {
        m_fake.groups = {group(1, "Yard")};
        m_fake.members.insert(1, std::vector<ST_MSGAttendanceArchive>(60, member(70, "Q")));
        Manager::instance()->initAttendanceGroup();
        AttendanceGroupManage tab;
        tab.slot_updateAttendanceGroupList();
        // Leaves the first page, so the pager has something to forget when the group goes.
        tab.slot_goToPage(2, 50);
        QCOMPARE(attendancePagerText(tab.pager()), QStringLiteral("2/2 of 60"));
        // No other group can become current, so nothing triggers a new load that would overwrite
        // the rows and the pager; the tab has to empty them itself.
        tab.slot_confirmToDeleteAttendanceGroup();
        QCOMPARE(tab.list()->count(), 0);
        QCOMPARE(tab.table()->rowCount(), 0);
        QCOMPARE(attendancePagerText(tab.pager()), QStringLiteral("0/0 of 0"));
    }

    // Tries Save three times: without a user, with a user but no group, and complete. The user is
    // checked before the groups, and a refused attempt sends nothing.
    void pushRuleChecks()
    {
        m_fake.groups = {group(1, "Office"), group(2, "Office")};
        m_fake.members.insert(1, {member(7, "Ada")});
        m_fake.members.insert(2, {member(8, "Ada")});
        // Reports two pages of users, so the count of three below also proves that the editor goes
        // on reading after the first page.
        NewAddPushRulesWidget::setUserSource(
                [](int page, int, std::vector<ParlexUser> &users, int *pages, QString *) {
                    *pages = 2;
                    if (page == 1)
                        users = {user(1, "admin"), user(5, "Lee")};
                    else
                        users = {user(6, "Lee")};
                    return true;
                });
        NewAddPushRulesWidget editor;
        // Two users named alike are both offered.
        QCOMPARE(editor.userBox()->count(), 3);
        editor.setModifyMode(false);
        editor.on_surePushButton_clicked();
        QTRY_COMPARE(m_tips.size(), 1);
        QCOMPARE(m_tips.last(), QStringLiteral("2:") + attendanceTr("TK_InvalidUser"));
        // Chosen by id, because two entries belong to users named "Lee" and the name alone would
        // not tell 5 from 6.
        editor.userBox()->setCurrentIndex(editor.userBox()->findData(6));
        editor.on_surePushButton_clicked();
        QTRY_COMPARE(m_tips.size(), 2);
        QCOMPARE(m_tips.last(),
                 QStringLiteral("2:") + attendanceTr("TK_AttendanceGroupCanNotEmpty"));
        QVERIFY(!m_fake.last<ParlexAddAttendancePushRulesRequestMessage>());

        // Both groups named "Office" are rows of their own; checking all keeps both ids.
        editor.linkedBox()->AllCheckBoxState(true);
        QSignalSpy updated(&editor, &NewAddPushRulesWidget::updatePushRules);
        editor.on_surePushButton_clicked();
        const auto *added = m_fake.last<ParlexAddAttendancePushRulesRequestMessage>();
        QVERIFY(added);
        QCOMPARE(added->attendance_app_push_rules.user_id, 6);
        // A copy, because the recorded request is const and the order of the ids is not what is
        // tested.
        std::vector<int> linked = added->attendance_app_push_rules.linked_ids;
        std::sort(linked.begin(), linked.end());
        QCOMPARE(linked, (std::vector<int> {1, 2}));
        // A new rule goes out with push status 2; the rule not in use in the next test has 1.
        QCOMPARE(added->attendance_app_push_rules.push_status, 2);
        QCOMPARE(updated.count(), 1);
        NewAddPushRulesWidget::setUserSource(nullptr);
    }

    // A rule not in use stays so; persons named alike keep their links.
    void pushRuleModifyKeepsStateAndLinks()
    {
        m_fake.groups = {group(1, "Office"), group(2, "Yard")};
        m_fake.members.insert(1, {member(7, "Ada")});
        m_fake.members.insert(2, {member(8, "Ada")});
        NewAddPushRulesWidget::setUserSource(
                [](int, int, std::vector<ParlexUser> &users, int *pages, QString *) {
                    *pages = 1;
                    users = {user(5, "Lee")};
                    return true;
                });
        NewAddPushRulesWidget editor;
        // In the event fields 2 means pushed and 1 not pushed. With late at 2 and leaving early at
        // 1, event box 6 is checked and box 7 is not.
        ST_MSGAttendanceAppPushRules rule;
        rule.id = 4;
        rule.user_id = 5;
        // With this association type the linked ids are persons. 7 and 8 are both called "Ada" but
        // sit in different groups, so links matched by name would lose or mix them.
        rule.association_type = 2;
        rule.push_status = 1;
        rule.push_late = 2;
        rule.push_leave_early = rule.push_without_check_in = rule.push_without_check_out = 1;
        rule.push_normal_check_in = rule.push_normal_check_out = 1;
        // A value with no check on the editor itself; the test expects it to pass through a modify
        // unchanged.
        rule.third_field_unnamed = 17;
        rule.linked_ids = {7, 8};
        // The rule goes in first and the mode follows; the modify mode then shows the rule that
        // was set.
        editor.setPushRule(rule);
        editor.setModifyMode(true);
        QVERIFY(editor.eventBox(6)->isChecked());
        QVERIFY(!editor.eventBox(7)->isChecked());
        editor.on_surePushButton_clicked();
        const auto *modified = m_fake.last<ParlexSetAttendancePushRulesRequestMessage>();
        QVERIFY(modified);
        QCOMPARE(modified->attendance_app_push_rules.push_status, 1);
        QCOMPARE(modified->attendance_app_push_rules.third_field_unnamed, 17);
        std::vector<int> linked = modified->attendance_app_push_rules.linked_ids;
        std::sort(linked.begin(), linked.end());
        QCOMPARE(linked, (std::vector<int> {7, 8}));

        // Add after that edit: a rule of its own, nothing of the one edited.
        rule.push_normal_check_in = rule.push_normal_check_out = 2;
        editor.setPushRule(rule);
        editor.setModifyMode(true);
        QVERIFY(editor.eventBox(10)->isChecked());
        QVERIFY(editor.eventBox(11)->isChecked());
        editor.setModifyMode(false);
        // The defaults of a new rule: boxes 6 to 9 checked, 10 and 11 clear, no user and no links
        // chosen.
        for (int field = 6; field <= 9; ++field)
            QVERIFY(editor.eventBox(field)->isChecked());
        QVERIFY(!editor.eventBox(10)->isChecked());
        QVERIFY(!editor.eventBox(11)->isChecked());
        QCOMPARE(editor.userBox()->currentIndex(), -1);
        QVector<Node> none;
        editor.linkedBox()->getCheckedNodes(none);
        QVERIFY(none.isEmpty());
        editor.userBox()->setCurrentIndex(editor.userBox()->findData(5));
        editor.linkedBox()->AllCheckBoxState(true);
        editor.on_surePushButton_clicked();
        const auto *added = m_fake.last<ParlexAddAttendancePushRulesRequestMessage>();
        QVERIFY(added);
        // A default-made rule serves as the yardstick: id 4 and the value 17 of the edited rule
        // must not travel into the added one.
        const ST_MSGAttendanceAppPushRules fresh;
        QCOMPARE(added->attendance_app_push_rules.id, fresh.id);
        QCOMPARE(added->attendance_app_push_rules.third_field_unnamed, fresh.third_field_unnamed);
        QCOMPARE(added->attendance_app_push_rules.push_normal_check_in, 1);
        QCOMPARE(added->attendance_app_push_rules.push_normal_check_out, 1);
        QCOMPARE(added->attendance_app_push_rules.push_status, 2);
        NewAddPushRulesWidget::setUserSource(nullptr);
    }

    // Sorted by name and then by id. A name used once stays plain, while a shared one gets its id
    // in brackets, so the two entries named Lee can be told apart in the box; the id itself is
    // returned beside the text.
    void namesakesOrdered()
    {
        const auto shown = NewAddPushRulesWidget::displayOrder({{QStringLiteral("Lee"), 6},
                                                                {QStringLiteral("Ada"), 9},
                                                                {QStringLiteral("Lee"), 5}});
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).first, QStringLiteral("Ada"));
        QCOMPARE(shown.at(1), qMakePair(QStringLiteral("Lee (5)"), 5));
        QCOMPARE(shown.at(2), qMakePair(QStringLiteral("Lee (6)"), 6));
    }

    // ---- dashboard parts ----

    void statisticsPages_data()
    {
        // With more than one record the overall one is left out of the list: 6 records leave 5
        // rows, and at 3 a page that is 2 pages. A single record is kept. At 20 px not even one
        // row fits, but one is still shown, which gives 5 pages.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("rowsPerPage");
        QTest::addColumn<int>("pages");
        QTest::newRow("overall and five groups, 100 px") << 100 << 6 << 3 << 2;
        QTest::newRow("one record") << 100 << 1 << 3 << 1;
        QTest::newRow("lower than a row") << 20 << 6 << 1 << 5;
    }

    void statisticsPages()
    {
        QFETCH(int, height);
        QFETCH(int, records);
        QFETCH(int, rowsPerPage);
        QFETCH(int, pages);
        AttendanceGroupStatistics table;
        // The height decides how many rows a page holds, so the size is set before the statistics.
        table.resize(400, height);
        std::vector<ST_MSGAttendanceGroupStatistics> list;
        for (int i = 0; i < records; ++i) {
            ST_MSGAttendanceGroupStatistics s;
            s.group_id = i;
            s.group_name = i == 0 ? "All" : "Group " + std::to_string(i);
            s.should = 10 * i;
            s.real = i;
            s.late = 1;
            list.push_back(s);
        }
        // The spies are attached before setStatistics, because that call already emits the page
        // state checked below.
        QSignalSpy left(&table, &AttendanceGroupStatistics::signal_disabledLeftPage);
        QSignalSpy right(&table, &AttendanceGroupStatistics::signal_disabledRightPage);
        QSignalSpy info(&table, &AttendanceGroupStatistics::signal_pageInfo);
        table.setStatistics(list);
        QCOMPARE(table.rowsPerPage(), rowsPerPage);
        int total = 0;
        int current = 0;
        table.getPageInfo(total, current);
        QCOMPARE(total, pages);
        QCOMPARE(current, 1);
        QCOMPARE(info.last().at(0).toInt(), pages);
        // The flag says that turning is disabled: to the left on the first page, to the right just
        // when there is a single page.
        QVERIFY(left.last().at(0).toBool());
        QCOMPARE(right.last().at(0).toBool(), pages == 1);
        // The overall record is not listed when there are others.
        QCOMPARE(table.getCellText(0, 0).trimmed(),
                 records > 1 ? QStringLiteral("Group 1") : QStringLiteral("All"));
        // Turning past the ends changes nothing and emits nothing.
        const int before = info.count();
        table.slot_leftTurnPage();
        QCOMPARE(info.count(), before);
        // pages - 1 turns lead from page 1 to the last; with one page the loop does not run.
        for (int p = 1; p < pages; ++p)
            table.slot_rightTurnPage();
        table.getPageInfo(total, current);
        QCOMPARE(current, pages);
        const int atEnd = info.count();
        table.slot_rightTurnPage();
        QCOMPARE(info.count(), atEnd);
    }

    void ringArcs()
    {
        AttendanceStatisticsCircle ring;
        ring.resize(300, 200);
        ring.setData(10, 5, 0);
        QCOMPARE(ring.totalText(), QStringLiteral("10"));
        const auto arcs = ring.arcs(ring.size());
        QCOMPARE(arcs.size(), 3);
        // Spans are in Qt's sixteenths of a degree: a full turn is 360 * 16 = 5760, so 5 of 10
        // gives 2880.
        QCOMPARE(arcs.at(0).span, 2880); // half a turn
        QCOMPARE(arcs.at(1).span, 5760);
        QCOMPARE(arcs.at(2).span, 0);
        QCOMPARE(arcs.at(0).rect, QRect(6, 0, 182, 182));
        // Higher than wide: centred vertically.
        QCOMPARE(ring.arcs(QSize(200, 300)).at(0).rect.top(), 50);
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(Qt::black);
        ring.render(&image);
        // The outer arc passes the top of its square at its left half: the ring's blue.
        bool blue = false;
        // The outer square starts at x = 6 and is 182 wide, so its middle is at 6 + 91 = 97.
        // Several rows are scanned because the line has a thickness and the exact row of its edge
        // does not matter.
        for (int y = 0; y < 8 && !blue; ++y)
            blue = image.pixelColor(97, y).blue() > 200;
        QVERIFY(blue);
        // Nothing expected: no arcs at all, which also spares a division by zero, but the total is
        // still written.
        ring.setData(0, 0, 0);
        QCOMPARE(ring.totalText(), QStringLiteral("0"));
        QVERIFY(ring.arcs(ring.size()).isEmpty());
    }

    void libraryList()
    {
        AttendanceGroupWidget list;
        ParlexArchiveGroup a;
        a.set_group_name("TK_DefaultLib");
        ParlexArchiveGroup b;
        b.set_group_name("Visitors");
        list.setGroups({a, b});
        list.setGroups({b});
        // The second call adds to the list instead of replacing it: two entries plus one give
        // three, and a library given twice is listed twice.
        QCOMPARE(list.list()->count(), 3);
        QCOMPARE(list.list()->item(0)->text(), attendanceTr("TK_DefaultLib"));
        QSignalSpy clicked(&list, &AttendanceGroupWidget::signal_itemClicked);
        // Emits the view's own signal in place of a mouse click, so the test needs neither a shown
        // window nor the position of the item.
        emit list.list()->itemClicked(list.list()->item(1));
        QCOMPARE(clicked.count(), 1);
    }

    // ---- guardian results ----

    void guardianRetry()
    {
        SyncGuardianWidget dialog;
        KtTableDataList row;
        // Five cells, the width of a result row; the texts are mere fillers.
        for (const char *text : {"1", "Ada", "Staff", "Lee", "reason"}) {
            KtTableData cell;
            cell.m_strText = QLatin1String(text);
            row << cell;
        }
        dialog.setTableData({row, row});
        dialog.show();
        QCOMPARE(dialog.table()->rowCount(), 2);
        QSignalSpy retry(&dialog, &SyncGuardianWidget::sig_retrySync);
        // Retry hands the work back to whoever listens: one signal, then the old results are
        // removed and the dialog closes.
        dialog.on_retryPushButton_clicked();
        QCOMPARE(retry.count(), 1);
        QCOMPARE(dialog.table()->rowCount(), 0);
        QVERIFY(!dialog.isVisible());
        // Closing keeps the rows.
        dialog.setTableData({row});
        dialog.show();
        dialog.on_cancelPushButton_clicked();
        QCOMPARE(dialog.table()->rowCount(), 1);
    }

    // ---- the punch preview ----

    void punchPreviewThroughTheHook()
    {
        // Registers the attendance preview with the hooks, which the calls below go through
        // instead of making the dialog themselves.
        AttendanceInstall::install();
        QVERIFY(HistPersonPreviewHooks::hasPreviewer());
        // Removed together with the picture when the test ends.
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("punch.png"));
        // Twice as wide as high, so the scaled picture can be checked for its proportions without
        // knowing the size of the area.
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        QWidget page;
        ST_MSGHistoryAlarmInfo record;
        record.card_number = "0070001";
        record.time = "2024-03-04 08:55:00";
        record.punch_type = 3;
        // The page given is the parent of the dialog, which is why findChild finds it and why it
        // goes when the page does.
        QVERIFY(HistPersonPreviewHooks::preview(&page, record, picture));
        auto *dialog = page.findChild<PreviewHistPersonDlg *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->cardNumber(), QStringLiteral("0070001"));
        QCOMPARE(dialog->punchTime(), QStringLiteral("2024-03-04 08:55:00"));
        QCOMPARE(dialog->punchType(), QStringLiteral("3"));
        const QPixmap shown = dialog->picture();
        QVERIFY(!shown.isNull());
        // The aspect is kept: twice as wide as high.
        QCOMPARE(shown.width(), 2 * shown.height());
        QVERIFY(shown.width() <= dialog->pictureArea().width());
        // The same dialog shows the next record, with no trace of the first.
        record.card_number = "9";
        record.punch_type = 1;
        // An empty path means a record without a picture: the preview still succeeds, and the
        // picture of the record before is taken away.
        QVERIFY(HistPersonPreviewHooks::preview(&page, record, QString()));
        // The first dialog is used again, so the pointer taken above is still valid for the checks
        // that follow.
        QCOMPARE(page.findChildren<PreviewHistPersonDlg *>().size(), 1);
        QCOMPARE(dialog->cardNumber(), QStringLiteral("9"));
        QVERIFY(dialog->picture().isNull());
    }
};

// Makes main() with an application object for the widgets. The moc file is included after the
// class, whose Q_OBJECT code has to be compiled in this unit.
QTEST_MAIN(TestAttendanceGroups)
#include "tst_attendancegroups.moc"
