// Attendance groups against platformd: the group tab adds, renames and deletes groups; the
// member dialog saves members that read back; a person taken into another group meanwhile is
// refused by the server and the dialog says so.

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/groups/AttendanceGroupManage.h"
#include "pages/attendance/groups/AttendanceGroupSetWidget.h"
#include "pages/attendance/groups/AttendanceListManageWidget.h"
#include "pages/attendance/pushrules/AppPushRulesWidget.h"
#include "pages/attendance/pushrules/NewAddPushRulesWidget.h"
#include "pages/attendance/search/AttendanceLibrary.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/HeldSubmit.h"
#include "tests/common/MessageLog.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;

std::vector<int> membersOf(int group)
{
    std::vector<ST_MSGAttendanceArchive> out;
    if (!Manager::instance()->getAllAttendanceArchive(group, out))
        return {-1};
    std::vector<int> ids;
    for (const ST_MSGAttendanceArchive &a : out)
        ids.push_back(a.archive_id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void check(KtTreeViewSimplify *tree, std::initializer_list<int> ids)
{
    QVector<Node> all;
    tree->getAllItemData(all);
    QVector<Node> changed;
    for (Node n : all) {
        if (n.type == Node::KindMember && std::find(ids.begin(), ids.end(), n.id) != ids.end()) {
            n.checked = true;
            changed.append(n);
        }
    }
    tree->updateItemData(changed);
}

// The stored push rule of that id (id -99999 when none).
ST_MSGAttendanceAppPushRules storedPushRule(int id)
{
    ParlexGetAttendancePushRulesRequestMessage req;
    req.page_number = 1;
    req.page_size = 100;
    req.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetAttendancePushRulesResponseMessage resp;
    if (Manager::instance()->getAttendancePushRules(req, resp))
        for (const ST_MSGAttendanceAppPushRules &r : resp.rules)
            if (r.id == id)
                return r;
    return ST_MSGAttendanceAppPushRules();
}

std::vector<int> sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TestAttendanceGroupsPlatform : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QStringList m_tips;

private slots:
    void initTestCase()
    {
        startAttendanceTips(m_tips);
        PlatformdFixture::Options o;
        o.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("30"));
        QString error;
        QVERIFY2(startAttendancePlatform(m_pd, o, error), qPrintable(error));
        Manager::instance()->initAttendanceGroup();
    }

    void cleanup()
    {
        m_tips.clear();
        // A failed case leaves no fault behind for the next one.
        m_pd.clearFaults();
    }

    void groupTab()
    {
        AttendanceGroupManage tab;
        tab.slot_updateAttendanceGroupList();
        QCOMPARE(tab.list()->count(), 3);
        QCOMPARE(tab.table()->rowCount(), 6); // the default group's members
        tab.slot_setAttendanceGroup(AttendanceGroupSetWidget::Add, QStringLiteral("Drivers"));
        QCOMPARE(tab.list()->count(), 4);
        tab.list()->setCurrentRow(3);
        tab.slot_setAttendanceGroup(AttendanceGroupSetWidget::Rename, QStringLiteral("Couriers"));
        Manager::instance()->initAttendanceGroup();
        bool renamed = false;
        for (const ParlexAttendanceGroup &g : Manager::instance()->getAllAttendanceGroup())
            renamed = renamed || g.get_attendance_group_name() == "Couriers";
        QVERIFY(renamed);
        tab.slot_confirmToDeleteAttendanceGroup();
        QCOMPARE(tab.list()->count(), 3);
        // The default group stays: the server refuses, the list keeps it.
        tab.list()->setCurrentRow(0);
        tab.slot_confirmToDeleteAttendanceGroup();
        QCOMPARE(tab.list()->count(), 3);
    }

    // The name dialog waits for the page's request: Save takes one press (nor Return), a
    // spinner after a moment, one message at the end; it closes once the group is added, and
    // a refused name stays in it as typed.
    void nameDialogWaitsForThePage()
    {
        KtWidgetKit::install(); // the tips as the client shows them, to count the messages
        AttendanceGroupManage tab;
        tab.slot_updateAttendanceGroupList();
        const int before = tab.list()->count();
        AttendanceGroupSetWidget *dialog = tab.nameDialog();
        QVERIFY(dialog);
        QPushButton *save = dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"));
        QVERIFY(save);
        dialog->openDialog(AttendanceGroupSetWidget::Add);
        dialog->nameEdit()->setText(QStringLiteral("Night shift"));
        MessageLog log;
        const QStringList failures = held_submit::run(
                m_pd, QStringLiteral("ParlexAddAttendanceGroupRequestMessage"),
                dialog->submitWait(), {save}, [&] { dialog->on_savePushButton_clicked(); }, log);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QCOMPARE(log.lastType(), 1);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(tab.list()->count(), before + 1);

        // Refused: the dialog stays open with the name, nothing added.
        dialog->openDialog(AttendanceGroupSetWidget::Add);
        dialog->nameEdit()->setText(QStringLiteral("Refused one"));
        QVERIFY(m_pd.fault(QStringLiteral("ParlexAddAttendanceGroupRequestMessage"), -9, 0, false,
                           1));
        log.clear();
        dialog->on_savePushButton_clicked();
        QVERIFY(m_pd.clearFaults());
        QTRY_COMPARE(log.count(), 1);
        QCOMPARE(log.lastType(), 2);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isSending());
        QVERIFY(save->isEnabled());
        QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Refused one"));
        QCOMPARE(tab.list()->count(), before + 1);
        dialog->on_cancelPushButton_clicked();
        // The group added goes again, for the cases after this one.
        tab.list()->setCurrentRow(before);
        tab.slot_confirmToDeleteAttendanceGroup();
        QTRY_COMPARE(tab.list()->count(), before);
        startAttendanceTips(m_tips);
    }

    // A rule linked to persons keeps every one of them: while a group's members cannot be read
    // the editor refuses to save and says why, and the rule list and the records page's picker
    // say they are short; once they can be read, a save keeps them all.
    void pushRuleKeepsPersonsAfterFailedMemberRead()
    {
        Manager::instance()->initAttendanceGroup();
        std::vector<int> persons;
        for (const ParlexAttendanceGroup &g : Manager::instance()->getAllAttendanceGroup()) {
            const std::vector<int> members = membersOf(g.get_id());
            if (!members.empty() && members.front() > 0)
                persons.push_back(members.front());
        }
        QVERIFY(persons.size() >= 2);
        ST_MSGAttendanceAppPushRules rule;
        rule.user_id = int(ZrpClient::instance()->getUserId());
        rule.association_type = 2;
        rule.push_status = 2;
        rule.push_late = rule.push_leave_early = rule.push_without_check_in =
                rule.push_without_check_out = rule.push_normal_check_in =
                        rule.push_normal_check_out = 2;
        rule.linked_ids = persons;
        ParlexAddAttendancePushRulesRequestMessage add;
        add.setAttendanceAppPushRules(rule);
        ParlexAddAttendancePushRulesResponseMessage added;
        QVERIFY(Manager::instance()->addAttendancePushRules(add, added));
        int id = -99999;
        for (int candidate = 1; candidate < 100 && id < 0; ++candidate)
            if (storedPushRule(candidate).linked_ids == persons)
                id = candidate;
        QVERIFY(id > 0);
        rule = storedPushRule(id);

        // One group's member read fails while the editor is made: the opening reads again,
        // and the save keeps every person.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetAttendanceArchiveRequestMessage"), -7999, 0,
                           false, 1));
        {
            NewAddPushRulesWidget editor;
            QVERIFY(!editor.attendanceDataRead());
            QSignalSpy saved(&editor, &NewAddPushRulesWidget::updatePushRules);
            editor.setPushRule(rule);
            editor.setModifyMode(true);
            editor.on_surePushButton_clicked();
            QCOMPARE(saved.count(), 1);
            QCOMPARE(sorted(storedPushRule(id).linked_ids), sorted(persons));
        }

        // While the members cannot be read the editor refuses to save, and says why.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetAttendanceArchiveRequestMessage"), -7999));
        NewAddPushRulesWidget editor;
        QSignalSpy saved(&editor, &NewAddPushRulesWidget::updatePushRules);
        editor.setPushRule(rule);
        editor.setModifyMode(true);
        QTRY_VERIFY(attendanceTipped(m_tips, "TK_PushRuleMembersNotRead"));
        m_tips.clear();
        editor.on_surePushButton_clicked();
        QTRY_VERIFY(attendanceTipped(m_tips, "TK_PushRuleMembersNotRead"));
        QCOMPARE(saved.count(), 0);

        // The rule list lists the persons not read by id, and says why; the records page's
        // picker says its groups are short.
        m_tips.clear();
        AppPushRulesWidget list;
        list.loadPushRules(1, AppPushRulesWidget::kDefaultPageSize);
        QTRY_VERIFY(attendanceTipped(m_tips, "TK_AttendanceMembersNotRead"));
        const auto row =
                std::find_if(list.rules().begin(), list.rules().end(),
                             [id](const ST_MSGAttendanceAppPushRules &r) { return r.id == id; });
        QVERIFY(row != list.rules().end());
        QStringList byId;
        for (int person : row->linked_ids)
            byId << QStringLiteral("#%1").arg(person);
        QCOMPARE(list.table()->getCellText(int(row - list.rules().begin()), 3),
                 byId.join(QLatin1Char(',')));
        m_tips.clear();
        AttendanceLibrary picker;
        picker.slot_updateAttendanceLibrary();
        QTRY_VERIFY(attendanceTipped(m_tips, "TK_AttendanceMembersNotRead"));

        QVERIFY(m_pd.clearFaults());
        QCOMPARE(sorted(storedPushRule(id).linked_ids), sorted(persons));

        // OK shows that it waits for the platform's answer, and another OK meanwhile saves
        // nothing more.
        {
            NewAddPushRulesWidget waiting;
            waiting.setPushRule(rule);
            waiting.setModifyMode(true);
            waiting.show();
            QSignalSpy savedOnce(&waiting, &NewAddPushRulesWidget::updatePushRules);
            const QString set = QStringLiteral("ParlexSetAttendancePushRulesRequestMessage");
            QVERIFY(m_pd.hold(set, 1));
            NestedSteps steps;
            steps.when([&] { return m_pd.heldCount(set) == 1; },
                       [&] {
                           steps.check(waiting.saveWait()->isWaiting(), "OK waits");
                           waiting.on_surePushButton_clicked();
                           steps.check(savedOnce.isEmpty(), "nothing saved meanwhile");
                       });
            steps.whenSeenOrOver(
                    [&] { return waiting.saveWait()->isBusyShown(); },
                    [&] { return !waiting.saveWait()->isWaiting(); }, QStringLiteral("the save"),
                    [&] { steps.check(m_pd.release(set) == 1, "the answer released"); });
            steps.start();
            waiting.on_surePushButton_clicked();
            QVERIFY2(steps.waitDone(30000), qPrintable(steps.progress()));
            QVERIFY2(steps.failures().isEmpty(),
                     qPrintable(steps.failures().join(QStringLiteral("; "))));
            QTRY_COMPARE(savedOnce.count(), 1);
            QTest::qWait(200);
            QCOMPARE(savedOnce.count(), 1);
            QVERIFY(!waiting.saveWait()->isWaiting());
        }
    }

    void membersSavedAndRefused()
    {
        // The workshop's dialog reads who is where now.
        AttendanceListManageWidget workshop;
        workshop.setGroupInfo(QStringLiteral("Workshop"), 3);
        QTRY_VERIFY(workshop.isLoaded());
        QVERIFY(workshop.isComplete());
        QVERIFY(workshop.saveEnabled());

        // The head office takes persons 21 and 22 through its own dialog.
        AttendanceListManageWidget office;
        office.setGroupInfo(QStringLiteral("Head office"), 2);
        QTRY_VERIFY(office.isLoaded());
        check(office.libraryTree(), {21, 22});
        office.on_pushButtonAddAttendance_clicked();
        QSignalSpy changed(&office, &AttendanceListManageWidget::sendAttendancePersonChange);
        office.on_savePushButton_clicked();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(membersOf(2), (std::vector<int> {7, 8, 9, 10, 11, 12, 13, 14, 21, 22}));

        // The workshop's dialog, read before, still offers person 21: the server refuses it.
        check(workshop.libraryTree(), {21});
        workshop.on_pushButtonAddAttendance_clicked();
        // Only the workshop's answer counts: the office's success tip may come in late.
        QTRY_VERIFY(m_tips.contains(QStringLiteral("1:") +
                                    attendanceTr("TK_SaveAttendanceGroupSuccess")));
        m_tips.clear();
        workshop.on_savePushButton_clicked();
        QTRY_VERIFY(m_tips.contains(QStringLiteral("2:") +
                                    attendanceTr("TK_SaveAttendanceGroupFailed")));
        QCOMPARE(membersOf(3), (std::vector<int> {15, 16, 17, 18, 19, 20}));
        QCOMPARE(membersOf(2).size(), size_t(10));
    }
};

QTEST_MAIN(TestAttendanceGroupsPlatform)
#include "tst_attendancegroupsplatform.moc"
