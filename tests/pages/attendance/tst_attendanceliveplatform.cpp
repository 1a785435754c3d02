// The live attendance page against platformd: it offers the attendance groups, shows the
// figures of the first one, keeps a group chosen in the popup across minute ticks, and asks
// for the figures of each group by its id.

#include "pages/attendance/dashboard/AttendanceGroupStatistics.h"
#include "pages/attendance/dashboard/AttendanceGroupWidget.h"
#include "pages/attendance/live/AttendanceVideo.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {
ST_MSGAttendanceGroupStatistics attendanceLiveFiguresOf(int group)
{
    const QString now =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage req;
    req.user_id = int(ZrpClient::instance()->getUserId());
    req.setDetailGroupIDList({group});
    req.setBeginTime(now.toStdString());
    req.setEndTime(now.toStdString());
    ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage resp;
    if (!ZRPClientAttendanceManager::instance()->getAttendanceInfoStatisticsOfAttendanceGroup(
                req, resp) ||
        resp.rows.empty())
        return {};
    return resp.rows.front();
}
} // namespace

class TestAttendanceLivePlatform : public QObject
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
    }

    void figuresOfChosenGroup()
    {
        AttendanceVideo page;
        page.doAfterWidgetShow();
        QVERIFY(page.groups().size() >= 2);
        const int first = page.groups().front().get_id();
        QCOMPARE(page.chosenGroupId(), first);
        // Read again right beside the server's answer (recognitions may punch meanwhile).
        page.getAttendanceInfo({first});
        const ST_MSGAttendanceGroupStatistics f = attendanceLiveFiguresOf(first);
        QVERIFY(f.should >= 0);
        QCOMPARE(page.totalLabel()->text(), QString::number(f.should));
        QCOMPARE(page.arrivedLabel()->text(), QString::number(f.real));
        QCOMPARE(page.lateLabel()->text(), QString::number(f.late));
        QVERIFY(!page.groupButton()->text().isEmpty());

        // The popup lists the groups; a row names its group by id, and ticks keep the choice.
        page.slot_createAttendanceGroupWidget();
        QVERIFY(page.groupPopup());
        QCOMPARE(page.groupPopup()->list()->count(), int(page.groups().size()));
        const int second = page.groups().at(1).get_id();
        page.slot_attendanceGroupChange(page.groupPopup()->list()->item(1));
        QCOMPARE(page.chosenGroupId(), second);
        const ST_MSGAttendanceGroupStatistics g = attendanceLiveFiguresOf(second);
        QVERIFY(g.should >= 0);
        QCOMPARE(page.totalLabel()->text(), QString::number(g.should));
        page.show();
        page.slot_updateAttendanceInfoTimer();
        QCOMPARE(page.chosenGroupId(), second);
        QCOMPARE(page.totalLabel()->text(),
                 QString::number(attendanceLiveFiguresOf(second).should));
        QVERIFY(m_tips.isEmpty());
    }
};

QTEST_MAIN(TestAttendanceLivePlatform)
#include "tst_attendanceliveplatform.moc"
