// Attendance groups against platformd: the group tab adds, renames and deletes groups; the
// member dialog saves members that read back; a person taken into another group meanwhile is
// refused by the server and the dialog says so.

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/groups/AttendanceGroupManage.h"
#include "pages/attendance/groups/AttendanceGroupSetWidget.h"
#include "pages/attendance/groups/AttendanceListManageWidget.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QListWidget>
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

    void cleanup() { m_tips.clear(); }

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
