// The live attendance page against platformd: it offers the attendance groups, shows the
// figures of the first one, keeps a group chosen in the popup across minute ticks, and asks
// for the figures of each group by its id. Recognitions the server pushes become cards with
// the snapshot from the analysis server, and the next tick shows the figures with their
// punches. Picture names of a hostile or foldered analysis server stay in the picture cache.
// Recognitions pushed while the page is hidden become cards when it is shown again, newest
// first, greeting nobody.

#include "media/facecards/CompareWidget.h"
#include "media/liveview/DeviceWidget.h"
#include "pages/attendance/dashboard/AttendanceGroupStatistics.h"
#include "pages/attendance/dashboard/AttendanceGroupWidget.h"
#include "pages/attendance/live/AttendanceCard.h"
#include "pages/attendance/live/AttendanceVideo.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PushedComparison.h"
#include "tests/common/ServingTransferSdk.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"

#include <set>
#include <string>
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

std::set<std::string> attendanceLivePoints()
{
    ParlexGetAttendanceMapDeviceStrategyRequestMessage req;
    req.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetAttendanceMapDeviceStrategyResponseMessage resp;
    std::set<std::string> uids;
    if (ZRPClientAttendanceManager::instance()->getAttendanceMapDeviceStrategy(req, resp))
        for (const ST_MSGAttendanceMapDeviceStrategy &p : resp.points)
            uids.insert(p.dev_chn_uid);
    return uids;
}

// The channel uids the device list shows.
std::set<std::string> attendanceLiveListed(DeviceWidget *list)
{
    QVector<Node> nodes;
    list->getAllItemData(nodes);
    std::set<std::string> uids;
    for (const Node &n : qAsConst(nodes))
        if (n.type != Node::KindOrganization && n.record)
            uids.insert(static_cast<const ParlexChannel *>(n.record)->get_channel_uid());
    return uids;
}

// A recognition as the analysis server pushes it, with the picture names given.
QJsonObject attendanceLiveRecognition(const QString &snapshot, const QString &picture, int person,
                                      const QString &name, const QString &time)
{
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid("IAU0001");
    source.set_snap_detail_image_url(snapshot.toStdString());
    source.set_device_type(15);
    source.set_show_flag(0);
    source.set_result_kind(2);
    source.set_attendance_kind(2);
    source.set_capture_time(time.toStdString());
    ComparePersonInfo info;
    ParlexArchive archive;
    archive.set_id(person);
    archive.set_name(name.toStdString());
    info.set_archive(archive);
    info.set_person_id(person);
    info.set_person_picture_url(picture.toStdString());
    info.set_score(0.9f);
    return pushed_comparison::bodyOf(source, info);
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

    // The device list holds the attendance points and nothing else; a point added on the
    // points page shows at once through the page's refresh.
    void deviceListHoldsAttendancePoints()
    {
        const std::set<std::string> points = attendanceLivePoints();
        QVERIFY(!points.empty());
        AttendanceVideo page;
        page.show();
        page.deviceWidget()->doAfterWidgetShow();
        QCOMPARE(attendanceLiveListed(page.deviceWidget()), points);

        std::string added;
        for (const auto &entry : ZrpClient::instance()->getChannelList())
            for (const ParlexChannel &c : entry.second)
                if (added.empty() && !points.count(c.get_channel_uid()))
                    added = c.get_channel_uid();
        QVERIFY(!added.empty());
        ST_MSGAttendanceMapDeviceStrategy point;
        point.dev_chn_uid = added;
        point.enable_state = 2;
        ZRPClientAttendanceManager::instance()->initAttendanceGroup();
        const auto groups = ZRPClientAttendanceManager::instance()->getAllAttendanceGroup();
        QVERIFY(!groups.empty());
        point.attendance_group_ids = {groups.front().get_id()};
        ParlexAddAttendanceMapDeviceStrategyRequestMessage req;
        req.setAttendanceMapDeviceStrategy(point);
        ParlexAddAttendanceMapDeviceStrategyResponseMessage resp;
        QVERIFY(ZRPClientAttendanceManager::instance()->addAttendanceMapDeviceStrategy(req, resp));
        ZrpClient::instance()->updateDeviceTree(PARLEX_SHOW_ATTENDANCE_POINTS);
        std::set<std::string> now = points;
        now.insert(added);
        QCOMPARE(attendanceLiveListed(page.deviceWidget()), now);

        ParlexDelAttendanceMapDeviceStrategyRequestMessage del;
        del.addDevChnUID(added);
        ParlexDelAttendanceMapDeviceStrategyResponseMessage delResp;
        QVERIFY(ZRPClientAttendanceManager::instance()->delAttendanceMapDeviceStrategy(del,
                                                                                       delResp));
        ZrpClient::instance()->updateDeviceTree(PARLEX_SHOW_ATTENDANCE_POINTS);
        QCOMPARE(attendanceLiveListed(page.deviceWidget()), points);
    }

    void pushedRecognitionsBecomeCards()
    {
        AttendanceVideo page;
        page.resize(1400, 800);
        page.show();
        page.doAfterWidgetShow();
        const int group = page.chosenGroupId();
        const ST_MSGAttendanceGroupStatistics before = attendanceLiveFiguresOf(group);
        auto schedule = [this](int compareMs) {
            return m_pd
                    .control({{QStringLiteral("cmd"), QStringLiteral("schedule")},
                              {QStringLiteral("compareMs"), compareMs}})
                    .value(QStringLiteral("ok"))
                    .toBool();
        };
        QVERIFY(schedule(150));
        // Cards appear once both pictures came from the analysis server: named members and
        // strangers.
        CompareWidget *cards = page.compareWidget();
        QTRY_VERIFY_WITH_TIMEOUT(cards->count() >= 8, 60000);
        QVERIFY(schedule(0));
        bool named = false;
        bool stranger = false;
        for (int row = 0; row < cards->count(); ++row) {
            auto *card = qobject_cast<AttendanceCard *>(cards->cardAt(row));
            QVERIFY(card);
            QVERIFY(!card->imageLabel()->pixmap(Qt::ReturnByValue).isNull());
            QVERIFY(!card->timeLabel()->text().isEmpty());
            QVERIFY(!card->cameraLabel()->text().isEmpty());
            const bool isStranger = card->nameLabel()->text() == attendanceTr("TK_Stranger");
            stranger = stranger || isStranger;
            named = named || (!isStranger && !card->nameLabel()->text().isEmpty());
        }
        QVERIFY(named);
        QVERIFY(stranger);
        // The recognised members punched; whether that moves a figure depends on the punch
        // falling in a clock-in or clock-out window. Either way the minute's tick shows the
        // figures as the server counts them with those punches.
        page.slot_updateAttendanceInfoTimer();
        const ST_MSGAttendanceGroupStatistics after = attendanceLiveFiguresOf(group);
        QVERIFY(after.real >= before.real);
        QCOMPARE(page.arrivedLabel()->text(), QString::number(after.real));
        QCOMPARE(page.totalLabel()->text(), QString::number(after.should));
        QCOMPARE(page.lateLabel()->text(), QString::number(after.late));
    }

    // A snapshot whose name climbs out of the cache is fetched by no one and makes no card; a
    // registered picture with such a name is not fetched either. Two registered pictures of one
    // name in folders of their own are fetched each into a file of its own.
    void serverPictureNamesStayInTheCache()
    {
        AttendanceVideo page;
        page.resize(1400, 800);
        page.show();
        page.doAfterWidgetShow();
        // Nothing of an earlier run is taken from the cache: every picture is fetched.
        QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
        serving_sdk::install();
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd "));
        const QString notify = QStringLiteral("ParlexCompareNotifyWrapperMessage");
        QVERIFY(m_pd.push(notify,
                          attendanceLiveRecognition(QStringLiteral("../../kt-escape/s.png"),
                                                    QStringLiteral("day-a/p.png"), 4,
                                                    QStringLiteral("Eve"),
                                                    today + QStringLiteral("08:00:01"))));
        QVERIFY(m_pd.push(notify,
                          attendanceLiveRecognition(
                                  QStringLiteral("day-a/s.png"), QStringLiteral("day-a/p.png"), 1,
                                  QStringLiteral("Ann"), today + QStringLiteral("08:00:02"))));
        QVERIFY(m_pd.push(notify,
                          attendanceLiveRecognition(
                                  QStringLiteral("day-b/s.png"), QStringLiteral("day-b/p.png"), 2,
                                  QStringLiteral("Bob"), today + QStringLiteral("08:00:03"))));
        QVERIFY(m_pd.push(notify,
                          attendanceLiveRecognition(QStringLiteral("day-c/s.png"),
                                                    QStringLiteral("/../kt-escape/p.png"), 3,
                                                    QStringLiteral("Cy"),
                                                    today + QStringLiteral("08:00:04"))));
        auto names = [&page] {
            QSet<QString> out;
            for (int row = 0; row < page.compareWidget()->count(); ++row)
                if (auto *card = qobject_cast<AttendanceCard *>(page.compareWidget()->cardAt(row)))
                    out.insert(card->nameLabel()->text());
            return out;
        };
        const QSet<QString> expected {"Ann", "Bob", "Cy"};
        const bool shown = QTest::qWaitFor([&] { return names().contains(expected); }, 30000);
        QTest::qWait(200); // the refused snapshot makes no card, not even late
        serving_sdk::uninstall();
        QVERIFY(shown);
        QVERIFY(!names().contains(QStringLiteral("Eve")));
        QCOMPARE(serving_sdk::escaped(ZRPClientAIManager::getPicCacheDir()), QStringList());
        // Each registered picture in a file of its own, holding its own picture.
        QMap<QString, QString> localOf;
        for (const auto &d : serving_sdk::downloads())
            if (d.second.endsWith(QLatin1String("/p.png")))
                localOf.insert(d.second, d.first);
        QCOMPARE(localOf.keys(), (QStringList {"day-a/p.png", "day-b/p.png"}));
        QVERIFY(localOf.value("day-a/p.png") != localOf.value("day-b/p.png"));
        for (auto it = localOf.cbegin(); it != localOf.cend(); ++it)
            QVERIFY(serving_sdk::shows(it.value(), it.key()));
    }

    void punchesWhileHiddenShownOnReturn()
    {
        AttendanceVideo page;
        page.resize(1400, 800);
        page.show();
        page.doAfterWidgetShow();
        AppConfigAttendance parm = page.previewParm();
        parm.period = 1;
        parm.signInName = true;
        page.setPreviewParm(parm);
        QSignalSpy greeted(&page, &AttendanceVideo::greetingQueued);
        const int before = page.compareWidget()->count();
        page.hide();
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd "));
        const QString notify = QStringLiteral("ParlexCompareNotifyWrapperMessage");
        const QStringList names {"Hidden one", "Hidden two", "Hidden three"};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(m_pd.push(
                    notify,
                    attendanceLiveRecognition(QStringLiteral("faces/person%1.png")
                                                      .arg(i + 1, 4, 10, QLatin1Char('0')),
                                              QStringLiteral("faces/person%1.png")
                                                      .arg(i + 1, 4, 10, QLatin1Char('0')),
                                              i + 1, names.at(i),
                                              today + QStringLiteral("09:1%1:00").arg(i))));
        QTRY_COMPARE_WITH_TIMEOUT(page.missedWhileHidden().size(), names.size(), 30000);
        QCOMPARE(page.compareWidget()->count(), before);
        page.show();
        QTRY_COMPARE_WITH_TIMEOUT(page.compareWidget()->count(), before + names.size(), 30000);
        QVERIFY(page.missedWhileHidden().isEmpty());
        // Newest first.
        for (int row = 0; row < names.size(); ++row) {
            auto *card = qobject_cast<AttendanceCard *>(page.compareWidget()->cardAt(row));
            QVERIFY(card);
            QCOMPARE(card->nameLabel()->text(), names.at(names.size() - 1 - row));
            QVERIFY(!card->isPending());
        }
        QTest::qWait(300); // a card greets 100 ms after it is made
        QCOMPARE(greeted.count(), 0);
    }
};

QTEST_MAIN(TestAttendanceLivePlatform)
#include "tst_attendanceliveplatform.moc"
