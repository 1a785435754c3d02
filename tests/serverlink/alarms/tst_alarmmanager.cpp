// Alarms: the real-time list fed by notifications (500 kept, unknown types dropped), its
// paging, processed alarms sent to platformd before they leave the list, and the searches
// platformd answers by types, keyword, time, ids, uids and state.

#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a notification as platformd would send it. Only id, type and uid vary; the other fields
// are fixed, so tests tell alarms apart by id.
ParlexAlarmInfo alarmInfo(int id, int typeCode, const std::string &uid = "KT0000000001_001")
{
    ParlexAlarmInfo info;
    info.set_alarm_id(id);
    info.set_alarm_type_code(typeCode);
    info.set_uid(uid);
    info.set_alarm_rank_code(2);
    info.set_alarm_time("2026-01-02 03:04:05");
    info.set_device_name("Camera 001");
    info.set_channel_name("Camera 001");
    return info;
}

// Empties the real-time list.
void clearRealAlarms()
{
    ZrpClientAlarmManager *m = ZrpClientAlarmManager::instance();
    QList<ParlexAlarmMessage> all;
    // One page of MaxRealAlarms rows takes in the whole list. The result is not checked because
    // listing an empty list returns false, which is fine here.
    m->listRealAlarms(1, ZrpClientAlarmManager::MaxRealAlarms, all);
    std::vector<ParlexProcessOverTemperatureAlarm> ids;
    for (const ParlexAlarmMessage &a : all) {
        // Only the alarm id is filled in; it is what the removal has to go by.
        ParlexProcessOverTemperatureAlarm p;
        p.set_alarm_id(a.get_id());
        ids.push_back(p);
    }
    m->removeOverTemperatureAlarms(ids);
}

// Fills the real-time list with alarms 1..n (n newest first).
void fillRealAlarms(int n)
{
    // The manager is a singleton that keeps its list between tests, so leftovers would shift the
    // indexes and counts the callers work out from n.
    clearRealAlarms();
    for (int i = 1; i <= n; ++i)
        ZrpClientAlarmManager::instance()->slotAlarmNotifyReceived(alarmInfo(i, 2001));
}

} // namespace

// The tests share one platformd fixture, one logged-in client and the singleton alarm manager, so
// the real-time list, the page info and the last error carry over from test to test. Tests that
// count list entries therefore clear or refill the list first, and page info is read right after
// the call that set it. Some tests feed the list by calling the slot directly, one goes through a
// real push, and the searches go to platformd and rely on its seeded alarms.
class TestAlarmManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    // platformd has to run before the login, which connects to it. If a check here fails, QtTest
    // runs none of the test functions.
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        // The list drops types the client does not know, so without type 2001 fillRealAlarms would
        // add nothing and the list tests would fail for a misleading reason.
        QVERIFY(ZrpClient::instance()->getAlarmTypeByCode(2001));
    }

    // Runs after each test function and each data row, also when a check ended it early, so a
    // fault that was set but not used up cannot hit the next test.
    void cleanup() { m_pd.clearFaults(); }

    void conversionCopiesTheNotifiedFields()
    {
        // The values differ from field to field, so a conversion that mixes up two of them, such
        // as the maximum 38.6 and the threshold 37.3, is noticed.
        ParlexAlarmInfo info = alarmInfo(17, 2014, "KT0000000013_001");
        info.set_device_type_code(13);
        info.set_preset_id(4);
        info.set_maximum_temperature(38.6f);
        info.set_maximum_temperature_x(0.25f);
        info.set_maximum_temperature_y(0.75f);
        info.set_minimum_temperature(21.5f);
        info.set_area_id(3);
        info.set_temperature_threshold(37.3f);
        info.set_area_name("Door");
        ParlexAlarmMessage m;
        ZrpClientAlarmManager::alarmInfoToAlarmMessage(info, m);
        QCOMPARE(m.get_id(), 17);
        QCOMPARE(m.get_uid(), std::string("KT0000000013_001"));
        QCOMPARE(m.get_device_type_code(), 13);
        QCOMPARE(m.get_rank_code(), 2);
        QCOMPARE(m.get_alarm_type_code(), 2014);
        QCOMPARE(m.get_alarm_time(), std::string("2026-01-02 03:04:05"));
        QCOMPARE(m.get_device_name(), std::string("Camera 001"));
        QCOMPARE(m.get_presetid(), 4);
        // Temperatures keep their decimals.
        QCOMPARE(m.get_max_temperature(), 38.6f);
        QCOMPARE(m.get_min_temperature(), 21.5f);
        QCOMPARE(m.get_temperature_threshold(), 37.3f);
        QCOMPARE(m.get_max_temperature_x(), 0.25f);
        QCOMPARE(m.get_areaid(), 3);
        QCOMPARE(m.get_area_name(), std::string("Door"));
        // Left to the operator's handling.
        QCOMPARE(m.get_alarm_status(), ParlexAlarmMessage().get_alarm_status());
        QVERIFY(m.get_accepter().empty());
    }

    // A notification from platformd reaches the list through the client's signal.
    void pushedAlarmReachesTheList()
    {
        clearRealAlarms();
        // The spy is set up before the push so that the signal cannot arrive unobserved.
        QSignalSpy spy(ZrpClientAlarmManager::instance(),
                       &ZrpClientAlarmManager::signalAlarmNotifyReceived);
        QJsonObject info = alarmInfo(4242, 2002).toJson();
        QVERIFY(m_pd.push(QStringLiteral("ParlexAlarmNotifyMessage"),
                          {{QStringLiteral("parlex_alarm_info"), info}}));
        // The push comes back through the event loop, so the test has to keep that loop running
        // until the signal arrives; a plain compare would look too early.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ParlexAlarmMessage>().get_id(), 4242);
        // The second signal argument is the length of the list after the alarm went in.
        QCOMPARE(spy.at(0).at(1).toInt(), 1);
        QCOMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 1);
    }

    void unknownTypeIsDropped()
    {
        // Three known alarms are there first, so a dropped alarm (count stays 3) differs from one
        // that was added (4) and from a list that was emptied (0).
        fillRealAlarms(3);
        QSignalSpy spy(ZrpClientAlarmManager::instance(),
                       &ZrpClientAlarmManager::signalAlarmNotifyReceived);
        ZrpClientAlarmManager::instance()->slotAlarmNotifyReceived(alarmInfo(99, 987654));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 3);
    }

    void keepsTheNewest500()
    {
        QSignalSpy spy(ZrpClientAlarmManager::instance(),
                       &ZrpClientAlarmManager::signalAlarmNotifyReceived);
        // Alarms 1 to 501 come in one by one; the last pushes out alarm 1, which leaves 501 down
        // to 2.
        fillRealAlarms(501);
        QCOMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 500);
        // Only the last signal is looked at, since the spy also collects those of the earlier
        // alarms. It must give the count after trimming, 500 and not 501.
        QCOMPARE(spy.last().at(1).toInt(), 500);
        QList<ParlexAlarmMessage> all;
        QVERIFY(ZrpClientAlarmManager::instance()->listRealAlarms(1, 500, all));
        QCOMPARE(all.first().get_id(), 501);
        QCOMPARE(all.last().get_id(), 2); // the oldest went
    }

    // The first three columns are the input; the rest is the expected outcome, including the page
    // number and size the manager reports after correcting the input.
    void listRealAlarmsPaging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("firstIndex"); // index in the list of the first row, -1 none
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("pageUsed");
        QTest::addColumn<int>("sizeUsed");
        // Page 2 starts at index 20 and holds the 5 rows left of 25, which are alarms 5 to 1.
        QTest::newRow("25, second page of 20") << 25 << 2 << 20 << true << 20 << 5 << 2 << 2 << 20;
        // Page 3 would start at index 40, beyond the 25 entries: the call fails and reports a page
        // count of 1, but keeps the page number asked for.
        QTest::newRow("25, page past the end") << 25 << 3 << 20 << false << -1 << 0 << 1 << 3 << 20;
        QTest::newRow("page 0 reads as 1") << 25 << 0 << 20 << true << 0 << 20 << 2 << 1 << 20;
        // Page 2 starts at index 20, exactly the end of the list. That still succeeds with no
        // rows, unlike a start beyond the end.
        QTest::newRow("20, second page of 20: empty")
                << 20 << 2 << 20 << true << -1 << 0 << 1 << 2 << 20;
        // Here the start also equals the end (0 and 0), yet an empty list is a failure.
        QTest::newRow("empty list") << 0 << 1 << 20 << false << -1 << 0 << 1 << 1 << 20;
        // With the size taken as 10, page 3 starts at index 20 and has the last 5 of 25 rows.
        QTest::newRow("negative size reads as 10")
                << 25 << 3 << -5 << true << 20 << 5 << 3 << 3 << 10;
        // With the size taken as 1, three alarms make three pages, and page 2 is the single row at
        // index 1.
        QTest::newRow("size 0 reads as 1") << 3 << 2 << 0 << true << 1 << 1 << 3 << 2 << 1;
    }

    void listRealAlarmsPaging()
    {
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(int, size);
        QFETCH(bool, ok);
        QFETCH(int, firstIndex);
        QFETCH(int, rows);
        QFETCH(int, pageCount);
        QFETCH(int, pageUsed);
        QFETCH(int, sizeUsed);
        fillRealAlarms(count);
        ZrpClientAlarmManager *m = ZrpClientAlarmManager::instance();
        QList<ParlexAlarmMessage> out {ParlexAlarmMessage()}; // appended to, never cleared
        QCOMPARE(m->listRealAlarms(page, size, out), ok);
        // The placeholder put in above stays at index 0, so the listed rows start at index 1 of
        // the output.
        QCOMPARE(out.size(), 1 + rows);
        if (rows > 0) {
            // Newest first: index i holds alarm count - i.
            QCOMPARE(out.at(1).get_id(), count - firstIndex);
            // For the row with 25 alarms and page 2 of 20 this is 25 - (20 + 5 - 1) = 1, the
            // oldest alarm.
            QCOMPARE(out.last().get_id(), count - (firstIndex + rows - 1));
        }
        QCOMPARE(m->getPageInfo().pageCount, pageCount);
        QCOMPARE(m->getPageInfo().pageNumber, pageUsed);
        QCOMPARE(m->getPageInfo().pageSize, sizeUsed);
        // Listing the real-time list leaves the total at 0 whatever its length; the searches are
        // what report a total here.
        QCOMPARE(m->getPageInfo().totalCount, 0);
        QCOMPARE(m->getRealAlarmCount(), count);
    }

    // Processed alarms go to platformd first; only then do they leave the list, and the
    // signal tells the new head (an empty alarm) and the count.
    void updateAlarmsSendsFirst()
    {
        ZrpClientAlarmManager *m = ZrpClientAlarmManager::instance();
        clearRealAlarms();
        // Two alarms platformd holds (the seeded ones 1 and 2).
        std::vector<ParlexAlarmMessage> stored;
        // The searches in this file pass -99999 as the state when they do not filter by it.
        QVERIFY(m->getAlarmMessages(1, 10, stored, QString(), QString(), QString(), {}, -99999,
                                    {1, 2}, {}));
        QCOMPARE(int(stored.size()), 2);
        // The notifications reuse the stored ids, types and uids, so updateAlarms deals with
        // alarms that exist both at platformd and in the list.
        for (const ParlexAlarmMessage &a : stored)
            m->slotAlarmNotifyReceived(alarmInfo(a.get_id(), a.get_alarm_type_code(), a.get_uid()));
        QCOMPARE(m->getRealAlarmCount(), 2);

        // Refused: the list stays, no signal.
        QSignalSpy spy(m, &ZrpClientAlarmManager::signalAlarmNotifyReceived);
        std::vector<ParlexAlarmMessage> processed = stored;
        for (ParlexAlarmMessage &a : processed) {
            a.set_alarm_status(2);
            a.set_alarm_note("checked");
        }
        // The fault makes platformd answer the request with -6161. It is good for one request,
        // which is why the same call goes through further down.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexSetAlarmMessageRequestMessage"), -6161, 0, false,
                           1));
        QVERIFY(!m->updateAlarms(processed));
        QCOMPARE(m->getLastErrorCode(), -6161);
        QCOMPARE(m->getRealAlarmCount(), 2);
        QCOMPARE(spy.count(), 0);

        // Taken: both leave the list, one signal with an empty alarm and 0.
        QVERIFY(m->updateAlarms(processed));
        QCOMPARE(m->getRealAlarmCount(), 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ParlexAlarmMessage>().get_id(),
                 ParlexAlarmMessage().get_id());
        QCOMPARE(spy.at(0).at(1).toInt(), 0);

        // platformd keeps the handling, with the operator who did it.
        std::vector<ParlexAlarmMessage> after;
        // State 2 and the ids apply together, so both alarms come back only if platformd stored
        // the new state.
        QVERIFY(m->getAlarmMessages(1, 10, after, QString(), QString(), QString(), {}, 2, {1, 2},
                                    {}));
        QCOMPARE(int(after.size()), 2);
        for (const ParlexAlarmMessage &a : after) {
            QCOMPARE(a.get_alarm_status(), 2);
            QCOMPARE(a.get_alarm_note(), std::string("checked"));
            // The test set only the status and the note; who handled the alarm and when is not
            // part of what it filled in.
            QCOMPARE(a.get_accepter(), m_pd.adminUser());
            QVERIFY(!a.get_accept_time().empty());
        }

        // An alarm platformd does not hold: nothing of the batch changes.
        std::vector<ParlexAlarmMessage> mixed = stored;
        mixed[0].set_alarm_note("second note");
        mixed.push_back(ParlexAlarmMessage());
        mixed.back().set_id(987654);
        // One unknown id is enough to refuse the call, although the other alarms of the batch are
        // known to platformd.
        QVERIFY(!m->updateAlarms(mixed));
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_NO_DATA));
        QVERIFY(m->getAlarmMessages(1, 10, after, QString(), QString(), QString(), {}, -99999, {1},
                                    {}));
        QCOMPARE(after.at(0).get_alarm_note(), std::string("checked"));
    }

    // The demo's alarms that are being or were processed say who took them and when: the
    // administrator, after the alarm came in and not in the future.
    void seededProcessedAlarmsNameTheirProcessor()
    {
        ZrpClientAlarmManager *m = ZrpClientAlarmManager::instance();
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        // The stored times have whole seconds; the extra second leaves room for rounding and for
        // alarms handled just before.
        const QDateTime now = QDateTime::currentDateTime().addSecs(1);
        for (int state : {1, 2}) {
            std::vector<ParlexAlarmMessage> alarms;
            QVERIFY(m->getAlarmMessages(1, 50, alarms, QString(), QString(), QString(), {}, state,
                                        {}, {}));
            // Without this check a state with no alarms would pass, as the loop below would have
            // nothing to look at.
            QVERIFY(!alarms.empty());
            for (const ParlexAlarmMessage &a : alarms) {
                QCOMPARE(a.get_accepter(), m_pd.adminUser());
                const QDateTime at =
                        QDateTime::fromString(QString::fromStdString(a.get_accept_time()), format);
                const QDateTime raised =
                        QDateTime::fromString(QString::fromStdString(a.get_alarm_time()), format);
                // Text that does not fit the format gives an invalid time, so validity is checked
                // before the comparisons.
                QVERIFY2(at.isValid() && at >= raised && at <= now, a.get_accept_time().c_str());
            }
        }
    }

    // Each row's word picks a branch in searchFilters(). A new row needs a branch there too:
    // without one the expected predicate stays empty, and calling it throws.
    void searchFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("type 2001") << "type";
        QTest::newRow("keyword") << "keyword";
        QTest::newRow("time range in 2030") << "future";
        QTest::newRow("last two hours") << "recent";
        QTest::newRow("ids") << "ids";
        QTest::newRow("uid") << "uid";
        QTest::newRow("state 1") << "state";
    }

    // Each filter narrows the seeded alarms to exactly those that match it; newest first.
    void searchFilters()
    {
        QFETCH(QString, filter);
        ZrpClientAlarmManager *m = ZrpClientAlarmManager::instance();
        std::vector<ParlexAlarmMessage> all;
        // Fetches the alarms without a filter in one big page; the expected results are worked out
        // from this set.
        QVERIFY(m->getAlarmMessages(1, 1000, all, QString(), QString(), QString(), {}, -99999, {},
                                    {}));
        // Also makes sure that the sixth alarm, whose uid is taken below, exists.
        QVERIFY(all.size() >= 40);
        // Both bounds are fixed once and used by the search and by the predicate, so the two
        // cannot disagree because the clock moved on.
        const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
        const QString twoHoursAgo =
                QDateTime::currentDateTime().addSecs(-7200).toString("yyyy-MM-dd HH:mm:ss");
        const std::string someUid = all.at(5).get_uid();

        QString keyword, start, end;
        std::vector<int> types, ids;
        std::vector<std::string> uids;
        int state = -99999;
        // The filter written a second time, as a local test on one alarm. What it accepts out of
        // the full set is what platformd must return.
        std::function<bool(const ParlexAlarmMessage &)> expected;
        if (filter == "type") {
            types = {2001};
            expected = [](const ParlexAlarmMessage &a) { return a.get_alarm_type_code() == 2001; };
        } else if (filter == "keyword") {
            // Written in lower case while the device names are expected as Camera 005, so the row
            // also shows that the search ignores case.
            keyword = "camera 005";
            expected = [](const ParlexAlarmMessage &a) {
                return QString::fromStdString(a.get_device_name())
                        .contains("Camera 005", Qt::CaseInsensitive);
            };
        } else if (filter == "future") {
            start = "2030-01-01 00:00:00";
            end = "2030-12-31 23:59:59";
            expected = [](const ParlexAlarmMessage &) { return false; };
        } else if (filter == "recent") {
            start = twoHoursAgo;
            end = now;
            // The times compare correctly as text because the format runs from year to second with
            // fixed widths. Both ends count as inside.
            expected = [&](const ParlexAlarmMessage &a) {
                const QString t = QString::fromStdString(a.get_alarm_time());
                return t >= twoHoursAgo && t <= now;
            };
        } else if (filter == "ids") {
            ids = {3, 7, 11};
            expected = [](const ParlexAlarmMessage &a) {
                return a.get_id() == 3 || a.get_id() == 7 || a.get_id() == 11;
            };
        } else if (filter == "uid") {
            uids = {someUid};
            expected = [&](const ParlexAlarmMessage &a) { return a.get_uid() == someUid; };
        } else if (filter == "state") {
            state = 1;
            expected = [](const ParlexAlarmMessage &a) { return a.get_alarm_status() == 1; };
        }
        int want = 0;
        for (const ParlexAlarmMessage &a : all)
            want += expected(a) ? 1 : 0;

        std::vector<ParlexAlarmMessage> found;
        // Only the chosen branch has set its argument; the others still hold the values that do
        // not filter.
        QVERIFY(m->getAlarmMessages(1, 1000, found, keyword, start, end, types, state, ids, uids));
        QCOMPARE(int(found.size()), want);
        QCOMPARE(m->getPageInfo().totalCount, want);
        for (size_t i = 0; i < found.size(); ++i) {
            // Equal counts alone could hide a wrong alarm in place of a right one, so each row is
            // tested. Equal times may follow each other in either order.
            QVERIFY(expected(found[i]));
            if (i > 0)
                QVERIFY(found[i - 1].get_alarm_time() >= found[i].get_alarm_time());
        }
        // Apart from the 2030 range, each filter must match something; otherwise a search that
        // finds nothing would pass.
        if (filter != "future")
            QVERIFY(want > 0);
    }

    void searchPagingAndFailure()
    {
        ZrpClientAlarmManager *m = ZrpClientAlarmManager::instance();
        std::vector<ParlexAlarmMessage> page;
        QVERIFY(m->getAlarmMessages(2, 15, page, QString(), QString(), QString(), {}, -99999, {},
                                    {}));
        const ZrpPageInfo info = m->getPageInfo();
        QCOMPARE(info.pageNumber, 2);
        QCOMPARE(info.pageSize, 15);
        QVERIFY(info.totalCount >= 40);
        // Rounds up: 45 alarms make (45 + 14) / 15 = 3 pages, 46 make 4.
        QCOMPARE(info.pageCount, (info.totalCount + 14) / 15);
        // With at least 40 alarms, page 2 covers the 16th to the 30th and is full.
        QCOMPARE(int(page.size()), 15);

        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetAlarmMessageRequestMessage"), -6161, 0, false,
                           1));
        // The failing call gets the same vector as its output. The rows must survive, and the page
        // info must still be that of page 2, so a view can go on showing what it had.
        const std::vector<ParlexAlarmMessage> before = page;
        QVERIFY(!m->getAlarmMessages(1, 5, page, QString(), QString(), QString(), {}, -99999, {},
                                     {}));
        QCOMPARE(m->getLastErrorCode(), -6161);
        QCOMPARE(page.size(), before.size());
        QCOMPARE(page.front().get_id(), before.front().get_id());
        QCOMPARE(m->getPageInfo().pageNumber, 2);

        // A time that is no time is refused.
        QVERIFY(!m->getAlarmMessages(1, 5, page, QString(), QStringLiteral("yesterday"), QString(),
                                     {}, -99999, {}, {}));
        // The fault was used up by the call before, so this code comes from the time text and not
        // from the fault.
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));
    }

    void alarmTypes()
    {
        ZrpClientAlarmManager *m = ZrpClientAlarmManager::instance();
        // The three blank entries make a call that leaves the vector untouched fail the size
        // check.
        std::vector<ParlexAlarmType> types(3);
        QVERIFY(m->getParlexTypes(types));
        QVERIFY(types.size() > 3);
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetParlexTypeRequestMessage"), -6161, 0, false,
                           1));
        QVERIFY(!m->getParlexTypes(types));
        // A failed call empties the output here, unlike getAlarmMessages, which keeps the caller's
        // rows.
        QVERIFY(types.empty());
    }

    // The operator's searches and handling stay within the channels of their role.
    void operatorSeesOwnChannelsOnly()
    {
        ZrpClient *client = ZrpClient::instance();
        // Logs the shared client in as the operator, so the search below is answered for that
        // role.
        QVERIFY(client->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                              QString::fromStdString(m_pd.operatorUser()),
                              QString::fromStdString(m_pd.operatorPassword())));
        ZrpClientAlarmManager *m = ZrpClientAlarmManager::instance();
        std::vector<ParlexAlarmMessage> found;
        QVERIFY(m->getAlarmMessages(1, 1000, found, QString(), QString(), QString(), {}, -99999, {},
                                    {}));
        // The channel lookup has to happen before the administrator logs in again, as it must use
        // the operator's channels.
        for (const ParlexAlarmMessage &a : found)
            QVERIFY2(client->getChannelByUid(a.get_uid()), a.get_uid().c_str());
        // Back to the administrator, both to get the full set for the comparison and to leave the
        // shared client as initTestCase set it up.
        QVERIFY(client->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                              QString::fromStdString(m_pd.adminUser()),
                              QString::fromStdString(m_pd.adminPassword())));
        std::vector<ParlexAlarmMessage> all;
        QVERIFY(m->getAlarmMessages(1, 1000, all, QString(), QString(), QString(), {}, -99999, {},
                                    {}));
        // Strictly fewer: an operator who got the administrator's full result would fail here.
        QVERIFY(found.size() < all.size());
    }
};

QTEST_MAIN(TestAlarmManager)
#include "tst_alarmmanager.moc"
