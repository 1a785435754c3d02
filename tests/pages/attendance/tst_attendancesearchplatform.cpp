// The attendance records page and the attendance settings against platformd: the seeded
// week's statistics agree with its details, the picker lists the groups and their members,
// a holiday and an attendance point make the round trip, a guardian synchronisation counts
// every person once, and batch archives tolerate unknown ids.
#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/pushrules/AppPushRulesWidget.h"
#include "pages/attendance/pushrules/SyncGuardianWidget.h"
#include "pages/attendance/search/AttendanceLibrary.h"
#include "pages/attendance/search/AttendanceSearch.h"
#include "pages/attendance/search/AttendanceSearchFilterWidget.h"
#include "pages/attendance/settings/AddHolidaysWidget.h"
#include "pages/attendance/settings/AttendancePointSetDlg.h"
#include "pages/attendance/settings/AttendancePointSetting.h"
#include "pages/attendance/settings/HolidayMaintenanceWidget.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;

// Goes from a cell text back to its code by trying codes 1 to 9 through the page's own text
// function, so it holds in whichever language is loaded. An unmatched text gives -99999, which
// equals none of the states compared below: such a row counts as a row and as nothing else.
int statusCode(const QString &text)
{
    for (int code = 1; code <= 9; ++code)
        if (AttendanceSearch::attendanceStatusText(code) == text)
            return code;
    return -99999;
}

// Reads all the nodes, overwrites each check mark with the answer of the predicate and writes them
// back in one update, so an earlier choice is cleared as well. The predicate sees groups and
// members alike; a caller after one person has to test the type besides the id. The tree must be
// loaded first, since an empty one leaves nothing to check.
void checkAll(KtTreeView *tree, const std::function<bool(const Node &)> &wanted)
{
    QVector<Node> all;
    tree->getAllItemData(all);
    for (Node &n : all)
        n.checked = wanted(n);
    tree->updateItemCheckState(all);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase. They share
// one platform, so a test that adds a holiday, a point or a group deletes it again, and counts are
// compared with a number read at the start of the test.
class TestAttendanceSearchPlatform : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    // Collects tips from initTestCase on and is emptied after each test, so a test cannot be
    // satisfied by a tip of the one before.
    QStringList m_tips;

    // Tips pile up within a test. A key that is waited for twice needs m_tips cleared in between,
    // or the second wait succeeds at once on the old tip.
    bool tipped(const char *key) const { return attendanceTipped(m_tips, key); }

    // Lets the page build the parameter from its own widgets, then fetches page 1 at the export
    // size. An empty list can mean refused input, a failed request or no rows, so callers check
    // the size before they rely on the content.
    static QList<KtTableDataList> query(AttendanceSearch &page, bool detail)
    {
        // Set before getSearchParm, so the parameter is built with the wanted type selected: 1 for
        // details, 0 for statistics.
        page.queryTypeBox()->setCurrentIndex(detail ? 1 : 0);
        AttendanceSearchParam param;
        if (!page.getSearchParm(1, AttendanceSearch::kExportPageSize, param))
            return {};
        QList<KtTableDataList> rows;
        if (!page.getAttendanceRecords(param, rows))
            return {};
        return rows;
    }

private slots:
    void initTestCase()
    {
        startAttendanceTips(m_tips);
        PlatformdFixture::Options o;
        o.settings.insert(QStringLiteral("Attendance/GuardianStepMs"), QStringLiteral("20"));
        QString error;
        QVERIFY2(startAttendancePlatform(m_pd, o, error), qPrintable(error));
        Manager::instance()->initAttendanceGroup();
        ZRPClientAIManager::instance()->initPersonGroup();
    }

    // Qt Test calls this after each test function, failed ones included.
    void cleanup() { m_tips.clear(); }

    // Recounts the details per person and expects each statistics row to show the same numbers.
    // Column 0 is the key that joins the two tables.
    void statisticsAgreeWithDetails()
    {
        AttendanceSearch page;
        page.timeBox()->setCurrentIndex(2);
        // Both ends count: six days back plus today makes seven days, for example the 4th to the
        // 10th.
        page.startEdit()->setDate(QDate::currentDate().addDays(-6));
        page.endEdit()->setDate(QDate::currentDate());
        const QList<KtTableDataList> statistics = query(page, false);
        const QList<KtTableDataList> details = query(page, true);
        QVERIFY(!statistics.isEmpty());
        QVERIFY(!details.isEmpty());
        QCOMPARE(page.detailRecords().size(), size_t(details.size()));
        // The counters overlap, so absent, late and early need not add up to rows.
        struct Counts
        {
            int rows = 0, absent = 0, late = 0, early = 0, lateEarly = 0;
        };
        QHash<QString, Counts> byNumber;
        for (const KtTableDataList &row : details) {
            // The first row of a person creates a Counts with all zeros.
            Counts &c = byNumber[row.at(0).m_strText];
            const int status = statusCode(row.at(9).m_strText);
            ++c.rows;
            // The seeded rules count a missing clock-in or clock-out as an absence (state 2):
            // no punch, late or left early without the other punch, or one punch missing.
            c.absent += (status == 2 || status == 6 || status == 7 || status == 8 || status == 9)
                    ? 1
                    : 0;
            // One row can raise several counters. State 5 adds to late, early and lateEarly; state
            // 6 adds to absent and late, but not to early.
            c.late += (status == 3 || status == 5 || status == 6) ? 1 : 0;
            c.early += (status == 4 || status == 5 || status == 7) ? 1 : 0;
            c.lateEarly += status == 5 ? 1 : 0;
            // A day without a punch at all shows none.
            if (status == 2)
                QCOMPARE(row.at(7).m_strText, QStringLiteral("------"));
            else if (status == 1)
                QVERIFY(row.at(7).m_strText != QStringLiteral("------"));
        }
        // Summed over all persons, because the comparisons below would also pass if both sides
        // were zero throughout.
        int late = 0;
        for (const KtTableDataList &row : statistics) {
            // A number without any detail row yields zeros here, so its statistics row has to be
            // zero in every compared column.
            const Counts c = byNumber.value(row.at(0).m_strText);
            QCOMPARE(row.at(3).m_strText.toInt(), c.rows);
            QCOMPARE(row.at(5).m_strText.toInt(), c.absent);
            QCOMPARE(row.at(6).m_strText.toInt(), c.late);
            QCOMPARE(row.at(7).m_strText.toInt(), c.early);
            QCOMPARE(row.at(8).m_strText.toInt(), c.lateEarly);
            late += c.late;
        }
        QVERIFY(late > 0); // the seeded week has late arrivals
    }

    // Checks one person in the picker and expects the statistics to shrink to that person's single
    // row; the reset must then clear the picker too.
    void pickerNarrowsTheQuery()
    {
        AttendanceSearch page;
        AttendanceLibrary *picker = page.picker();
        picker->slot_updateAttendanceLibrary();
        QVector<Node> all;
        picker->tree()->getAllItemData(all);
        QVERIFY(!all.isEmpty());
        int groupId = -1;
        int personId = -1;
        // One pass is enough because a group comes before its members in the list. It takes the
        // first group and then the first person whose uid starts with that group's uid and '#'.
        // The '#' keeps out members of another group whose uid merely begins with the same
        // characters.
        for (const Node &n : all) {
            if (n.type == Node::KindGroup && groupId < 0)
                groupId = n.id;
            if (n.type != Node::KindGroup && personId < 0 &&
                n.uid.startsWith(AttendanceLibrary::groupUid(groupId) + QLatin1Char('#')))
                personId = n.id;
        }
        QVERIFY(groupId > 0);
        QVERIFY(personId > 0);
        // The type is tested too, so that a group with the same number is not checked along with
        // the person.
        checkAll(picker->tree(), [personId](const Node &n) {
            return n.id == personId && n.type != Node::KindGroup;
        });
        std::vector<int> persons;
        std::vector<int> groups;
        picker->getChecked(persons, groups);
        // Only the person may be reported. A group in the answer would widen the query to its
        // other members.
        QCOMPARE(persons, std::vector<int> {personId});
        QVERIFY(groups.empty());
        page.timeBox()->setCurrentIndex(2);
        page.startEdit()->setDate(QDate::currentDate().addDays(-6));
        page.endEdit()->setDate(QDate::currentDate());
        const QList<KtTableDataList> statistics = query(page, false);
        QCOMPARE(statistics.size(), 1);
        page.on_resetPushButton_clicked();
        // Emptied first, so the check below does not depend on whether getChecked replaces or
        // appends.
        persons.clear();
        picker->getChecked(persons, groups);
        QVERIFY(persons.empty());
    }

    void filterDialogKeepsTheConfirmedChoice()
    {
        AttendanceSearchFilterWidget dialog;
        QSignalSpy sent(&dialog, &AttendanceSearchFilterWidget::sendAttendanceSearchFilter);
        // Reads the tree afresh on each call, because its content changes: it is filled after the
        // dialog is shown and emptied when it hides.
        const auto loaded = [&dialog] {
            QVector<Node> all;
            dialog.tree()->getAllItemData(all);
            return all;
        };
        // Default: every status and every person chosen.
        dialog.show();
        // The nodes may arrive after show() has returned, so this polls while events are
        // processed.
        QTRY_VERIFY(!loaded().isEmpty());
        for (QCheckBox *b : dialog.statusBoxes())
            QVERIFY(b->isChecked());
        QVector<Node> checked;
        dialog.tree()->getCheckedItemData(checked, true);
        QCOMPARE(checked.size(), loaded().size());
        // Late only, one person.
        int person = -1;
        for (const Node &n : loaded())
            if (n.type == Node::KindMember && person < 0)
                person = n.id;
        QVERIFY(person > 0);
        for (QCheckBox *b : dialog.statusBoxes())
            b->setChecked(b == dialog.lateBox());
        // Groups answer false here, so the chosen member is the only checked node.
        checkAll(dialog.tree(),
                 [person](const Node &n) { return n.type == Node::KindMember && n.id == person; });
        dialog.on_surePushButton_clicked();
        QCOMPARE(sent.count(), 1);
        // takeFirst also removes the signal from the spy, so a count of 0 further down proves that
        // neither Restore default nor Cancel sent another one.
        const AttendanceSearchFilter f = sent.takeFirst().at(0).value<AttendanceSearchFilter>();
        QVERIFY(!f.isDefault);
        QVERIFY(f.late && !f.leaveEarly && !f.absent && !f.normal);
        QCOMPARE(f.personIds, std::set<int> {person});
        QVERIFY(loaded().isEmpty()); // dropped on hide
        // Shown again with that choice.
        dialog.show();
        QTRY_VERIFY(!loaded().isEmpty());
        QVERIFY(dialog.lateBox()->isChecked());
        QVERIFY(!dialog.normalBox()->isChecked());
        checked.clear();
        dialog.tree()->getCheckedItemData(checked, true);
        QCOMPARE(checked.size(), 1);
        // Restore default checks everything; Cancel keeps the confirmed choice.
        dialog.on_defaultPushButton_clicked();
        for (QCheckBox *b : dialog.statusBoxes())
            QVERIFY(b->isChecked());
        dialog.on_cancelPushButton_clicked();
        QCOMPARE(sent.count(), 0);
        // filter() gives the confirmed choice, not the state of the boxes. All boxes were checked
        // just before Cancel, yet normal is still false and the one person is kept.
        QVERIFY(!dialog.filter().normal);
        QCOMPARE(dialog.filter().personIds, std::set<int> {person});
    }

    void holidayRoundTrip()
    {
        HolidayMaintenanceWidget list;
        list.loadHolidays();
        // Later counts are relative to this one, so the test does not depend on how many holidays
        // are seeded.
        const int seeded = list.table()->rowCount();
        QCOMPARE(size_t(seeded), list.holidays().size());
        list.on_addPushButton_clicked();
        // The same dialog object serves every add and edit below, so what an earlier use left in
        // its fields matters.
        AddHolidaysWidget *dialog = list.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->holidayId(), AddHolidaysWidget::kNewHolidayId);
        // Refused input sends nothing.
        dialog->nameEdit()->setText(QString(21, QLatin1Char('h')));
        dialog->on_surePushButton_clicked();
        dialog->nameEdit()->clear();
        dialog->on_surePushButton_clicked();
        QVERIFY(dialog->nameEdit()->placeholderText() == attendanceTr("TK_NameEmpty"));
        dialog->nameEdit()->setText(QStringLiteral("Harvest"));
        dialog->startEdit()->setDate(QDate(2031, 9, 10));
        // One day before the start, the smallest reversed range.
        dialog->endEdit()->setDate(QDate(2031, 9, 9));
        dialog->on_surePushButton_clicked();
        QTRY_VERIFY(tipped("TK_StartDateGreaterThanEndDate"));
        // Reloaded from the platform, so a holiday stored by any of the three refused attempts
        // would show up in the count.
        list.loadHolidays();
        QCOMPARE(list.table()->rowCount(), seeded);
        // Added.
        dialog->nameEdit()->setText(QString(20, QLatin1Char('h')));
        // The start date of the refused attempt, 10 September, is still in its field.
        dialog->endEdit()->setDate(QDate(2031, 9, 12));
        dialog->on_surePushButton_clicked();
        QTRY_VERIFY(tipped("TK_AddHolidaysSuccess"));
        QCOMPARE(list.table()->rowCount(), seeded + 1);
        const int row = list.table()->rowCount() - 1;
        // Both ends count as holidays: 10, 11 and 12 September make 3 days.
        QCOMPARE(list.table()->getCellText(row, 2), QStringLiteral("3"));
        QCOMPARE(list.table()->getCellText(row, 3), QStringLiteral("2031-09-10"));
        // Modified under its own id.
        const int id = list.holidays().back().get_id();
        // An edit carries the holiday's id where an add carries kNewHolidayId. The unchanged row
        // count below shows that the entry was replaced and not added again.
        list.slot_operatorButtonClicked(KtOperatorEdit, QString::number(id));
        QCOMPARE(dialog->holidayId(), id);
        dialog->nameEdit()->setText(QStringLiteral("Harvest"));
        dialog->on_surePushButton_clicked();
        QTRY_VERIFY(tipped("TK_ModifyHolidaysSuccess"));
        QCOMPARE(list.table()->rowCount(), seeded + 1);
        QCOMPARE(list.holidays().back().get_holiday_name(), std::string("Harvest"));
        QCOMPARE(list.holidays().back().get_id(), id);
        // Add after modify: an empty name, and today's dates, not those of the one edited.
        list.on_addPushButton_clicked();
        QVERIFY(dialog->nameEdit()->text().isEmpty());
        QCOMPARE(dialog->startEdit()->date(), QDate::currentDate());
        QCOMPARE(dialog->endEdit()->date(), QDate::currentDate());
        dialog->on_cancelPushButton_clicked();
        // Deleted only once confirmed.
        int asked = 0;
        // Stands in for the question box. It answers 0 the first time, which declines, and 1 from
        // then on, which confirms.
        list.setConfirmation(
                [&asked](const QString &, const QString &) { return asked++ ? 1 : 0; });
        list.slot_operatorButtonClicked(KtOperatorDelete, QString::number(id));
        QCOMPARE(list.table()->rowCount(), seeded + 1);
        list.slot_operatorButtonClicked(KtOperatorDelete, QString::number(id));
        QTRY_VERIFY(tipped("TK_DelAttendanceHolidaysInfoSuccess"));
        QCOMPARE(list.table()->rowCount(), seeded);
    }

    void attendancePointRoundTrip()
    {
        AttendancePointSetting page;
        page.loadAttendancePoints();
        const size_t seeded = page.points().size();
        page.slot_addAttendancePiont();
        AttendancePointSetDlg *dialog = page.dialog();
        QVERIFY(dialog);
        // A camera that already has a point must not be offered for a second one.
        QStringList existing;
        for (const ST_MSGAttendanceMapDeviceStrategy &p : page.points())
            existing << QString::fromStdString(p.dev_chn_uid);
        QVERIFY(dialog->cameraBox()->count() > 0);
        for (int i = 0; i < dialog->cameraBox()->count(); ++i)
            QVERIFY(!existing.contains(dialog->cameraBox()->itemData(i).toString()));
        // The test never changes the selected camera, so the new point has to be the one of entry
        // 0. This uid then finds its row and names it for edit and delete.
        const QString uid = dialog->cameraBox()->itemData(0).toString();
        // Without a group nothing is saved.
        dialog->slot_save();
        QTRY_VERIFY(tipped("TK_SelectAtLeastOneAttendanceGroup"));
        QCOMPARE(page.points().size(), seeded);
        checkAll(dialog->tree(), [](const Node &n) { return n.id == 1; });
        dialog->switchControl()->setToggle(false);
        dialog->slot_save();
        QTRY_VERIFY(tipped("TK_AddSuccess"));
        QCOMPARE(page.points().size(), seeded + 1);
        const int row = page.table()->getRowByDataId(uid);
        QVERIFY(row >= 0);
        // The state column is addressed from the right, as the last but one.
        QCOMPARE(page.table()->getCellText(row, page.table()->columnCount() - 2),
                 attendanceTr("TK_StrategyDisabled"));
        // The camera is no longer offered.
        page.slot_addAttendancePiont();
        for (int i = 0; i < dialog->cameraBox()->count(); ++i)
            QVERIFY(dialog->cameraBox()->itemData(i).toString() != uid);
        dialog->on_pushButtonCancel_clicked();
        // Enabled through the edit.
        page.slot_OperatorButtonClicked(KtOperatorEdit, uid);
        QVERIFY(!dialog->switchControl()->isToggled());
        dialog->switchControl()->setToggle(true);
        dialog->slot_save();
        QTRY_VERIFY(tipped("TK_ModifySuccess"));
        QCOMPARE(page.table()->getCellText(page.table()->getRowByDataId(uid),
                                           page.table()->columnCount() - 2),
                 attendanceTr("TK_StrategyEnabled"));
        page.setConfirmation([](const QString &, const QString &) { return 1; });
        page.slot_OperatorButtonClicked(KtOperatorDelete, uid);
        QTRY_VERIFY(tipped("TK_DeleteSuccess"));
        QCOMPARE(page.points().size(), seeded);
    }

    void guardianSyncCountsEveryPersonOnce()
    {
        AppPushRulesWidget page;
        QVERIFY(!page.syncButton()->isHidden());
        page.setConfirmation([](const QString &, const QString &) { return 1; });
        // The second run on the same page shows that the counters start anew and do not add to
        // those of the first.
        for (int run = 0; run < 2; ++run) {
            page.slot_syncPushButtonclicked();
            QVERIFY(page.syncTotal() >= 0);
            // A whole run can outlast the 5 seconds that QTRY_VERIFY waits by default.
            QTRY_VERIFY_WITH_TIMEOUT(!page.listeningToSync(), 30000);
            // Each person lands in exactly one of the three counts. With a total of 12, for
            // example, 9 succeeded and 3 failed leave 0 unreported.
            QCOMPARE(page.syncSucceeded() + page.syncFailed() + page.syncUnreported(),
                     page.syncTotal());
            QCOMPARE(page.syncUnreported(), 0);
            QVERIFY(!page.progressDialog());
            // The tip must carry this run's own numbers, succeeded first and failed second.
            QTRY_VERIFY(!m_tips.filter(attendanceTr("TK_SyncGuardianResult")
                                               .arg(page.syncSucceeded())
                                               .arg(page.syncFailed()))
                                 .isEmpty());
            // The persons no push rule covers are listed with their reason in words and
            // their library by name.
            QVERIFY(page.syncFailed() > 0);
            QVERIFY(page.resultDialog());
            KtTableView *table = page.resultDialog()->table();
            QCOMPARE(table->rowCount(), page.syncFailed());
            for (int r = 0; r < table->rowCount(); ++r) {
                QVERIFY2(!table->getCellText(r, 1).isEmpty(), qPrintable(QString::number(r)));
                // A text that still starts with TK_ is a key that was never translated.
                QVERIFY2(!table->getCellText(r, 2).startsWith(QLatin1String("TK_")),
                         qPrintable(table->getCellText(r, 2)));
                QCOMPARE(table->getCellText(r, 4), attendanceTr("TK_SynchronousAbnormal"));
            }
            page.resultDialog()->hide();
            // Without this, the second run could find the result tip of the first.
            m_tips.clear();
        }
    }

    void batchArchivesTolerateUnknownIds()
    {
        ParlexGetBatchArchivesRequestMessage request;
        // Only id 1 exists. The other two must be left out of the answer without failing the
        // request.
        request.setArchiveIDList({-99999, 1, 987654});
        ParlexGetBatchArchivesResponseMessage response;
        QVERIFY(ZRPClientAIManager::instance()->getArchiveListByIdList(request, response));
        QCOMPARE(response.archives.size(), size_t(1));
        QCOMPARE(response.archives.front().get_id(), 1);
    }

    // A punch made now shows among today's details at once: a range of today alone lists it,
    // also for a person no rule is due for (moved into a group without a schedule).
    void punchOfTodayShows()
    {
        Manager *m = Manager::instance();
        // Sends the complete member list of a group, not a change to it: an id left out is
        // removed, and an empty list empties the group.
        const auto setMembers = [m](int group, const std::vector<int> &ids) {
            ParlexSetAttendanceArchiveRequestMessage req;
            req.user_id = int(ZrpClient::instance()->getUserId());
            req.group_id = group;
            req.setArchiveList(ids);
            ParlexSetAttendanceArchiveResponseMessage resp;
            return m->setAttendanceArchive(req, resp);
        };
        QVERIFY(m->initAttendanceGroup());
        const int from = m->getAllAttendanceGroup().front().get_id();
        std::vector<ST_MSGAttendanceArchive> members;
        QVERIFY(m->getAllAttendanceArchive(from, members));
        // The last member moves out, so a second one is needed to keep the group from becoming
        // empty.
        QVERIFY(members.size() >= 2);
        const ST_MSGAttendanceArchive person = members.back();
        std::vector<int> all;
        for (const ST_MSGAttendanceArchive &a : members)
            all.push_back(a.archive_id);
        // All but the last: members 4, 5, 6 give 4, 5 here, and 6 moves to the new group.
        std::vector<int> kept(all.begin(), all.end() - 1);
        ParlexAddAttendanceGroupRequestMessage add;
        add.setName("Visitors");
        ParlexAddAttendanceGroupResponseMessage added;
        QVERIFY(m->addAttendanceGroup(add, added));
        // The person leaves the old group before joining the new one; the restore below follows
        // the same order.
        QVERIFY(setMembers(from, kept));
        QVERIFY(setMembers(added.id, {person.archive_id}));

        // The clock is read on both sides of the punch because the minute may turn in between.
        // With 09:59 before and 10:00 after, either text is accepted.
        const QTime before = QTime::currentTime();
        QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("attendancePunch")},
                              {QStringLiteral("archiveId"), person.archive_id}})
                        .value(QStringLiteral("ok"))
                        .toBool());
        const QTime after = QTime::currentTime();
        AttendanceSearch page;
        page.timeBox()->setCurrentIndex(2);
        page.startEdit()->setDate(QDate::currentDate());
        page.endEdit()->setDate(QDate::currentDate());
        const QList<KtTableDataList> rows = query(page, true);
        const QString name = QString::fromStdString(person.name);
        const QStringList times {before.toString(QStringLiteral("hh:mm")),
                                 after.toString(QStringLiteral("hh:mm"))};
        bool shown = false;
        for (const KtTableDataList &row : rows)
            shown = shown || (row.at(1).m_strText == name && times.contains(row.at(8).m_strText));
        QVERIFY(shown);

        // Puts the seeded membership back: the new group is emptied, the first one gets its full
        // list again, and only then is the empty group deleted.
        QVERIFY(setMembers(added.id, {}));
        QVERIFY(setMembers(from, all));
        ParlexDelAttendanceGroupRequestMessage del;
        del.addID(added.id);
        ParlexDelAttendanceGroupResponseMessage deleted;
        QVERIFY(m->delAttendanceGroup(del, deleted));
    }
};

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestAttendanceSearchPlatform)
#include "tst_attendancesearchplatform.moc"
