// The measuring-area manager, the temperature history page and the live temperature curve
// against platformd and its seeded thermal cameras, and the areas the thermal settings tab
// writes showing on all three.

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/thermal/history/ThermalHistoryTemperatureWidget.h"
#include "pages/thermal/live/TemperatureCurve.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/thermal/ZRPClientInfraredManager.h"
#include "serverlink/thermal/ZRPClientThermalHistoryManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"
#include "widgets/tree/Node.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Collects the asynchronous replies posted to it.
class ThermalReplySink : public QObject
{
public:
    // The defaults matter to the checks: value stays 0.0f unless the reply really carried a point
    // temperature, so a later test for a value above zero also proves the response type.
    struct Reply
    {
        int handle = 0;
        int code = 0;
        float value = 0.0f;
    };
    // Kept in order of arrival, which need not be the order in which the requests were sent.
    QList<Reply> replies;

protected:
    // Replies arrive as ordinary Qt events, so this runs only while the receiving thread processes
    // events. The numbers are copied out here because Qt deletes a posted event once it is
    // delivered. Returning true marks the reply as handled, and other events go on to QObject.
    bool event(QEvent *e) override
    {
        if (auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(e)) {
            Reply r;
            r.handle = reply->getRequestHandle();
            r.code = reply->getResultCode();
            // A failed request may bring no point response; the cast then gives null and the reply
            // is still recorded with its handle and code.
            if (auto *point = dynamic_cast<ParlexGetThermalPointTemperatureResponseMessage *>(
                        reply->getResponse()))
                r.value = point->temperature_value;
            replies << r;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

// Qt Test calls the private slots in the order they are declared, on one instance, so they all
// share one platform process, one login and the camera found in initTestCase().
class TestThermalHistoryPlatform : public QObject
{
    Q_OBJECT
private:
    PlatformdFixture m_pd;
    // Both pointers are looked up through ZrpClient and are not deleted here. They are null until
    // initTestCase() has found a camera.
    const ParlexChannel *m_thermal = nullptr;
    const ParlexDevice *m_device = nullptr;

    // Only the channel uid varies; the device and its cmu id come from m_device. That lets a test
    // pass an unknown channel while the rest of the request stays valid. m_device must be set.
    ParlexGetThermalAreaTemperatureRequestMessage temperatureRequest(const std::string &uid) const
    {
        ParlexGetThermalAreaTemperatureRequestMessage request;
        request.setChannelUid(uid);
        request.setCMUID(std::to_string(m_device->get_cmu_id()));
        request.device_id = m_device->get_id();
        request.selection_integer = 3;
        return request;
    }

private slots:
    // Runs once before the tests, and a failure here makes Qt Test skip them all, so the tests use
    // m_thermal and m_device without checking them. The platform has to be started before the
    // login, which takes its port and account from the fixture.
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        Node::registerMetaTypes();
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
        for (const ParlexChannel &c : ZrpClient::instance()->getChannelMap()) {
            const ParlexDevice *d = ZrpClient::instance()->getDevicesById(c.get_device_id());
            // The !m_thermal condition keeps the first match while the loop runs on to the end.
            // The channel is then fetched again by id instead of taking the address of c, so the
            // stored pointer does not depend on what getChannelMap() returns.
            if (d && d->get_device_type_id() == 13 && !m_thermal) {
                m_thermal = ZrpClient::instance()->getChannelById(c.get_id());
                m_device = d;
            }
        }
        QVERIFY(m_thermal && m_device);
    }

    // Qt Test calls this after every test, failed ones too, so an injected error code does not
    // reach the next test.
    void cleanup() { m_pd.clearFaults(); }

    void managerKeepsCodes()
    {
        ZRPClientInfraredManager *m = ZRPClientInfraredManager::instance();
        ParlexGetThermalAreaInfoRequestMessage info;
        info.setChannelUid(m_thermal->get_channel_uid());
        info.first_selection_integer = 3;
        info.second_selection_integer = 1;
        ParlexGetThermalAreaInfoResponseMessage areas;
        QVERIFY(m->getThermalAreaInfo(info, areas));
        QCOMPARE(m->getLastErrorCode(), 0);
        // One group with three rules is the seeded state that the later checks on three areas
        // build on.
        QCOMPARE(int(areas.getRuleGroups().size()), 1);
        QCOMPARE(int(areas.getRuleGroups().front().get_rules().size()), 3);

        // An unknown channel: false, the platform's code kept, the response left empty.
        ParlexGetThermalAreaTemperatureRequestMessage unknown = temperatureRequest("NOPE_1");
        ParlexGetThermalAreaTemperatureResponseMessage none;
        QVERIFY(!m->getThermalAreaTemperature(unknown, none));
        QVERIFY(m->getLastErrorCode() != 0);
        QVERIFY(!m->getErrorString().isEmpty());
        QVERIFY(none.getAreaTemperatureList().empty());

        // An injected error code is kept as it came.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetThermalAreaInfoRequestMessage"), 1234));
        ParlexGetThermalAreaInfoResponseMessage failed;
        // The same request succeeded at the start of this test, so the failure can only come from
        // the injected fault.
        QVERIFY(!m->getThermalAreaInfo(info, failed));
        QCOMPARE(m->getLastErrorCode(), 1234);
    }

    // Reads the same area by two routes, the live request and the history query, and expects equal
    // maxima. The two requests cannot be made at the same instant, so up to three pairs are tried
    // and the first match ends the test.
    void currentTemperaturesMatchHistory()
    {
        ZRPClientInfraredManager *m = ZRPClientInfraredManager::instance();
        for (int attempt = 0; attempt < 3; ++attempt) {
            ParlexGetThermalAreaTemperatureRequestMessage request =
                    temperatureRequest(m_thermal->get_channel_uid());
            ParlexGetThermalAreaTemperatureResponseMessage now;
            QVERIFY(m->getThermalAreaTemperature(request, now));
            const ParlexThermalAreaTemperatureList &list = now.getAreaTemperatureList();
            QCOMPARE(int(list.size()), 3);
            QCOMPARE(list[0].get_area_info_id(), 1);
            QCOMPARE(list[0].get_temperature_unit(), 0);
            // The minimum is expected 4 degrees below the maximum, for example 32.5 for a maximum
            // of 36.5. The tolerance absorbs float rounding.
            QVERIFY(qAbs(list[0].get_temperature_min() - (list[0].get_temperature_max() - 4.0f)) <
                    0.01f);

            // The history's latest reading of area 1 over the last minutes.
            const QDateTime to = QDateTime::currentDateTimeUtc().addSecs(60);
            ParlexQueryHistAreaTemp q;
            ST_MsgChannelUidInfo c;
            c.channel_uid = m_thermal->get_channel_uid();
            q.set_channel_list({c});
            q.set_area_id_list({1});
            // The end already lies 60 seconds ahead, so 120 seconds back from it is one minute
            // before now. At 10:00:30 UTC the window is 09:59:30 to 10:01:30. Both texts are in
            // UTC because they are derived from a UTC time.
            q.set_start_time(
                    to.addSecs(-120).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
            q.set_end_time(to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
            q.set_interval(5);
            q.set_record_type(1);
            ParlexGetThermalHistoryAreaTemperatureRequestMessage h;
            h.setQueryInfo(q);
            h.page_number = 1;
            h.page_size = 1000;
            std::vector<ST_ThermalHistoryAreaTemperatureHistoryRecord> records;
            QVERIFY(ZRPClientThermalHistoryManager::instance()->getHistoryAreaTemperature(h,
                                                                                          records));
            // Guards the back() below, which is undefined on an empty vector. Taking back() as the
            // latest reading relies on the records coming in ascending time order.
            QVERIFY(!records.empty());
            // Equal unless the five-minute step changed between the two requests.
            if (qAbs(records.back().maximum_temperature - list[0].get_temperature_max()) < 0.001f)
                return;
        }
        // Reached only when all three attempts gave differing values; a failed request ends the
        // test earlier, without another attempt.
        QFAIL("the current reading does not match the history");
    }

    void asyncHandlesAreDistinct()
    {
        ThermalReplySink sink;
        // The two requests differ only in x, so nothing but the returned handle tells their
        // replies apart.
        auto point = [this](int x) {
            ParlexGetThermalPointTemperatureRequestMessage request;
            request.setChannelUid(m_thermal->get_channel_uid());
            request.setCMUID(std::to_string(m_device->get_cmu_id()));
            request.device_id = m_device->get_id();
            request.x = x;
            request.y = 10;
            return request;
        };
        ParlexGetThermalPointTemperatureRequestMessage a = point(10);
        ParlexGetThermalPointTemperatureRequestMessage b = point(20);
        // Both requests are issued before the event loop runs again, so neither reply has been
        // recorded when the second one is sent.
        const long ha = ZRPClientInfraredManager::instance()->getThermalTemperatureAsync(a, &sink);
        const long hb = ZRPClientInfraredManager::instance()->getThermalTemperatureAsync(b, &sink);
        QVERIFY(ha != 0 && hb != 0);
        QVERIFY(ha != hb);
        // Processes events while it waits, which is what lets the sink receive anything; a plain
        // sleep would not deliver the replies.
        QTRY_COMPARE_WITH_TIMEOUT(sink.replies.size(), 2, 20000);
        // Compared as sets because either reply may come first. If both carried the same handle,
        // the set would shrink to one element and the comparison would fail. The long handles are
        // narrowed to int to match the type stored in Reply.
        QSet<int> handles {sink.replies.at(0).handle, sink.replies.at(1).handle};
        QCOMPARE(handles, QSet<int>({int(ha), int(hb)}));
        for (const auto &r : sink.replies) {
            QCOMPARE(r.code, 0);
            QVERIFY(r.value > 0.0f);
        }
    }

    void historyPageOverSeededData()
    {
        ThermalHistoryTemperatureWidget page;
        page.resetFilters();
        QVERIFY(page.listTree());
        QVERIFY(page.curveTree());
        // List mode, all devices, since yesterday.
        page.slotGoToPage(1, 20);
        QCOMPARE(page.table()->rowCount(), 20);
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("1"));

        // Curve mode: the first camera's three areas over today, up to now.
        page.curveButton()->click();
        QCOMPARE(page.mode(), 1);
        QCOMPARE(page.curveAreaIds(), QList<int>({1, 2, 3}));
        const QDate today = QDate::currentDate();
        // Today's range starts at midnight, so at 00:00:30 there may be no sample to draw yet. The
        // data checks are left out until 00:01 has passed, while the range texts are checked at
        // any hour.
        const bool pastFirstMinute = QTime::currentTime() > QTime(0, 1);
        if (pastFirstMinute) {
            QCOMPARE(page.curveData().keys(), QList<int>({1, 2, 3}));
            QVERIFY(!page.curve()->lineMap().isEmpty());
        }
        QVERIFY(page.curve()->startText().startsWith(today.toString(QStringLiteral("yyyy-MM-dd"))));
        const QDateTime end = QDateTime::fromString(page.curve()->endText(),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Checked before the comparison, because text in another format would give an invalid date
        // and time.
        QVERIFY(end.isValid());
        QVERIFY(end <= QDateTime::currentDateTime());
        QVERIFY(page.searchButton()->isEnabled());
    }

    // The page's search note shows in list mode, under the filters it would otherwise cover
    // (the curve, where notes come down in curve mode, is hidden then); the filters' hints
    // show whole.
    void searchNoteShowsOverTheList()
    {
        ThermalHistoryTemperatureWidget page;
        page.resize(1400, 800);
        page.show();
        // Visibility and positions mean something only once the window is up and its layout has
        // been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.resetFilters();
        page.slotGoToPage(1, 20);
        QCOMPARE(page.table()->rowCount(), 20);
        KtMessageBoxFlowDownWidget *note = KtMessageBoxFlowDownWidget::current();
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), AppLanguageTr::text(QStringLiteral("TK_SearchFinished")));
        // mapTo() expresses the note's top left corner in page coordinates, so that it can be
        // compared with the top of the list.
        QVERIFY(note->mapTo(&page, QPoint(0, 0)).y() >= page.listWidget()->y());
        // The note is reached through static functions and not through the page, so it is taken
        // down explicitly before the layout check.
        KtMessageBoxFlowDownWidget::hideMessage();

        // The keyword field beside it shows its whole hint.
        auto *keyword = page.findChild<QLineEdit *>(QStringLiteral("lineEditKeyword"));
        QVERIFY(keyword);
        // The hint's text width plus 8 pixels must fit: a hint 150 pixels wide needs a field wider
        // than 158.
        QVERIFY(keyword->width() >
                keyword->fontMetrics().horizontalAdvance(keyword->placeholderText()) + 8);
    }

    void liveCurveOverSeededData()
    {
        TemperatureCurve dialog;
        // Despite its name the setter is given the channel's id here; the next check shows that
        // the dialog turns it into the uid.
        dialog.setChannelUid(m_thermal->get_id());
        QCOMPARE(dialog.channelUidText(), QString::fromStdString(m_thermal->get_channel_uid()));
        dialog.searchAvailableArea();
        QCOMPARE(int(dialog.areas().size()), 3);
        dialog.loadChart();
        // One loadChart() call adds one sample to the history, and each of the three areas gets
        // one table row and one small chart holding a single maximum.
        QCOMPARE(dialog.sampleHistory().size(), 1);
        QCOMPARE(dialog.table()->rowCount(), 3);
        QCOMPARE(dialog.smallCharts().size(), 3);
        QCOMPARE(dialog.smallCharts().first()->maxValues().size(), 1);
        dialog.on_pushButtonClose_clicked();
    }

    // Measuring rules saved as the thermal settings tab saves them ("set_thermal_area_info"
    // through the device-parameter manager) are the areas the history page lists and draws
    // and the live curve polls: a renamed area and a new point area show everywhere.
    void areasWrittenByTheSettingsTabShowEverywhere()
    {
        ThermalHistoryTemperatureWidget page;
        page.resetFilters();
        page.curveButton()->click();
        // The test works on the camera the page itself has selected, so the channel and device are
        // looked up from its uid and not taken from m_thermal and m_device.
        const QString uid = page.getCurveSelection().uid;
        const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(uid.toStdString());
        QVERIFY(channel);
        const ParlexDevice *device =
                ZrpClient::instance()->getDevicesById(channel->get_device_id());
        QVERIFY(device);
        const QList<int> seededIds = page.curveAreaIds();
        // Id 9 is used for the new area below, so it must be free; otherwise its later appearance
        // would prove nothing.
        QVERIFY(!seededIds.contains(9));

        ParlexGetThermalAreaInfoRequestMessage info;
        info.setChannelUid(channel->get_channel_uid());
        info.first_selection_integer = 3;
        info.second_selection_integer = 1;
        ParlexGetThermalAreaInfoResponseMessage current;
        QVERIFY(ZRPClientInfraredManager::instance()->getThermalAreaInfo(info, current));
        QCOMPARE(int(current.getRuleGroups().size()), 1);
        // A copy, not a reference: it stays unchanged while the edited group is built and is
        // written back at the end.
        const ParlexThermalTemperatureParam seeded = current.getRuleGroups().front();
        QVERIFY(seeded.get_rules().size() >= 2);

        ParlexThermalTemperatureParam group = seeded;
        std::vector<ThermalAreaRule> rules = group.get_rules();
        const int renamedId = rules[1].get_id();
        rules[1].set_name("Dock door");
        // Copied from the renamed rule so that settings not touched here keep values the platform
        // already holds. Id, name, type, points and enable flag are then replaced; a single point
        // makes it a spot.
        ThermalAreaRule spot = rules[1];
        spot.set_id(9);
        spot.set_name("Shelf spot");
        spot.set_area_type(1);
        spot.set_points({{50, 50}});
        spot.set_enable(1);
        rules.push_back(spot);
        group.set_rules(rules);
        // Used for both the edited group and the seeded one, so writing and restoring take the
        // same route. It returns the manager's result for the caller to check.
        auto save = [&](const ParlexThermalTemperatureParam &g) {
            ParlexSetThermalAreaInfoRequestMessage request;
            request.setCmd("set_thermal_area_info");
            request.setCMUID(std::to_string(device->get_cmu_id()));
            request.device_id = device->get_id();
            request.setChannelUID(channel->get_channel_uid());
            request.integer_after_the_device_id = 2;
            request.setThermalTemperatureParamList({g});
            ParlexSetThermalAreaInfoResponseMessage response;
            return ZRPClientDeviceParamManager::instance()->setThermalAreaInfo(request, response);
        };
        QVERIFY(save(group));

        // Curve mode: the camera's areas now include the new one, and it is drawn.
        page.loadCurveAreas();
        QVERIFY(page.curveAreaIds().contains(9));
        QVERIFY(page.curveAreaIds().contains(renamedId));
        // Renaming keeps the id, so only the new area adds to the count: ids 1, 2, 3 become 1, 2,
        // 3, 9.
        QCOMPARE(page.curveAreaIds().size(), seededIds.size() + 1);
        if (QTime::currentTime() > QTime(0, 1))
            QVERIFY(page.curveData().contains(9));

        // List mode: the history's records carry the new names.
        page.listButton()->click();
        const int areaColumn = 4;
        for (const QString &name : {QStringLiteral("Dock door"), QStringLiteral("Shelf spot")}) {
            page.keywordEdit()->setText(name);
            page.slotGoToPage(1, 20);
            // Without this check an empty result would pass, since the loop over the rows would
            // compare nothing. The name is printed on failure to show which keyword found no rows.
            QVERIFY2(page.table()->rowCount() > 0, qPrintable(name));
            for (int row = 0; row < page.table()->rowCount(); ++row)
                QCOMPARE(page.table()->getCellText(row, areaColumn), name);
        }

        // The live curve polls the same areas.
        TemperatureCurve dialog;
        dialog.setChannelUid(channel->get_id());
        dialog.searchAvailableArea();
        // The expected count comes from the saved rules, the added spot included: three seeded
        // rules give four areas.
        QCOMPARE(int(dialog.areas().size()), int(rules.size()));
        // Filled in by hand because temperatureRequest() takes its device from m_device, while
        // this test follows the page's camera.
        ParlexGetThermalAreaTemperatureRequestMessage poll;
        poll.setChannelUid(channel->get_channel_uid());
        poll.setCMUID(std::to_string(device->get_cmu_id()));
        poll.device_id = device->get_id();
        poll.selection_integer = 3;
        ParlexGetThermalAreaTemperatureResponseMessage now;
        QVERIFY(ZRPClientInfraredManager::instance()->getThermalAreaTemperature(poll, now));
        QSet<int> polled;
        for (const ParlexThermalAreaTemperature &t : now.getAreaTemperatureList())
            polled << t.get_area_info_id();
        QVERIFY(polled.contains(9));
        dialog.on_pushButtonClose_clicked();

        // The platform keeps running for the whole class, so the seeded rules are put back to undo
        // the rename and the added spot.
        QVERIFY(save(seeded));
    }
};

// Supplies main() with the application object the widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestThermalHistoryPlatform)
#include "tst_thermal_historyplatform.moc"
