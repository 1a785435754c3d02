// The intelligent preview without a platform: the statistics schedule and its requests on an
// injected clock, the answers (foreign and late ones dropped), the notification filter, the
// snapshot strip's rows, the page's intake of person, vehicle and face results, and the
// face-box parameter page's slider mapping.

#include "app/events/FileTransStateEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "media/facecards/CompareWidget.h"
#include "pages/face/preview/FaceCompareIntake.h"
#include "pages/face/preview/IntelligentPreview.h"
#include "pages/face/preview/IntelligentPreviewFilter.h"
#include "pages/face/preview/IntelligentSnapWidget.h"
#include "pages/face/preview/StatisticalDataWidget.h"
#include "pages/face/search/PictureBrowser.h"
#include "pages/face/strategy/FaceAlgorithmCfgWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexStatistics.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/Node.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QValueAxis>

#include <cmath>

namespace {

// A face box (one channel) in the client's cache.
void addFaceBox(int deviceId, int channelId)
{
    // Device and channel names derive from the ids: addFaceBox(21, 77) gives box "FB21" with the
    // one channel "FB21_001". The channel has to exist with its box because the parameter page is
    // handed a channel and must find the device behind it.
    ParlexDevice box;
    box.set_id(deviceId);
    box.set_device_type_id(21);
    box.set_device_uid("FB" + std::to_string(deviceId));
    ParlexChannel channel;
    channel.set_id(channelId);
    channel.set_channel_uid("FB" + std::to_string(deviceId) + "_001");
    // The client is a process-wide singleton, so a box added here outlives the test that added it.
    // The face-box tests call resetCaches() first for that reason.
    ZrpClient::instance()->addDeviceToCurUser(box, {channel});
}

} // namespace

namespace {

// The defaults fit the other helpers: the channel is the one previewFilter_data lists as "mine",
// and "IAU0001" is the one server uid that pageIntake's handle lookup knows. Field 11 is left as
// constructed; previewFilter sets it itself, since it decides whether face comparisons are shown.
ParlexSnapTargetSource snapSource(int deviceType, int snapshotType,
                                  const char *channel = "KT0000000018_001")
{
    ParlexSnapTargetSource s;
    s.set_device_type(deviceType);
    s.set_snapshot_type(snapshotType);
    s.set_notification_kind(0);
    s.set_analysis_server_uid("IAU0001");
    s.set_channel_uid(channel);
    s.set_snap_detail_image_url("snapshots/a.jpg");
    return s;
}

// Wraps a source as the snapshot side of a notification with an empty candidate list. pageIntake
// adds candidates to compare_info_vec where it needs them.
ParlexCompareNotifyMessage notifyOf(const ParlexSnapTargetSource &source)
{
    ParlexCompareNotifyMessage n;
    CompareSnapInfo snap;
    snap.set_source(source);
    n.snapshot_side = snap;
    return n;
}

// With AllCheck set the channel list may stay empty. With it off, an empty list would refuse every
// camera, as the row "no camera at all" shows.
IntelligentSnapConfigParam allShown()
{
    IntelligentSnapConfigParam c;
    c.AllCheck = c.ShowCar = c.ShowPerson = true;
    return c;
}

// One line of a camera's statistics. A count below 0 stands for unknown, and the sums must leave
// it out.
ST_SnapStatisticsEntryItem figure(int type, int today, int total)
{
    ST_SnapStatisticsEntryItem i;
    i.image_type = type;
    i.today_count = today;
    i.total_count = total;
    return i;
}

// The hourly counterpart of figure(): one image type with a single count, for one channel in one
// hour.
ST_SnapSamplesSamplesChannelsItems count(int type, int n)
{
    ST_SnapSamplesSamplesChannelsItems i;
    i.image_type = type;
    i.count = n;
    return i;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase first, and feeds
// each slot X from its X_data table when there is one. The tests build their own widgets; what
// they share is the picture directory, the client singleton and the current message box.
class TestIntelligentPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void statisticsSchedule_data();
    void statisticsSchedule();
    void samplesSpan_data();
    void samplesSpan();
    void statisticsAnswers();
    void hourlySamples();
    void previewFilter_data();
    void previewFilter();
    void snapStripRows();
    void pageIntake();
    void faceBoxMapping_data();
    void faceBoxMapping();
    void faceBoxPage();
    void faceBoxFailedReadOrGoneWritesNothing();

private:
    QString picture(const QString &name);
    // A statistics widget on a clock of its own whose requests are recorded, not sent.
    StatisticalDataWidget *scheduledWidget(QDateTime *clock, QStringList *sent);
    // Holds the generated pictures for the whole run and is removed together with the test object.
    QTemporaryDir m_dir;
};

void TestIntelligentPreview::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    Node::registerMetaTypes();
    // Qt needs the type registered before a queued signal can carry it, so this comes before any
    // page is made.
    qRegisterMetaType<SnapComparesMessage>();
    QVERIFY(m_dir.isValid());
}

// Writes a plain 120 x 90 picture under the given name and returns its full path. Calling it again
// with the same name writes the same file anew, so callers need not remember whether it exists.
QString TestIntelligentPreview::picture(const QString &name)
{
    const QString path = m_dir.filePath(name);
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The file format follows the suffix, so the same code makes png and jpg pictures.
    image.save(path);
    return path;
}

// The caller owns the widget. Clock and list are held by pointer inside it, so both must outlive
// it; the tests declare them before the unique_ptr, which is therefore destroyed first.
StatisticalDataWidget *TestIntelligentPreview::scheduledWidget(QDateTime *clock, QStringList *sent)
{
    auto *w = new StatisticalDataWidget();
    // With the real timer stopped, a tick happens only when a test calls handleRequestMessage(),
    // so no request depends on how fast the machine runs.
    w->pollTimer()->stop();
    // Reads through the pointer at every call, so a test moves the widget's time by assigning to
    // its own variable.
    w->setClock([clock] { return *clock; });
    // The handle returned is the number of requests recorded so far: the first request gets 1, the
    // second 2. The newest handle therefore equals the length of the list, which
    // statisticsSchedule checks at its end.
    w->setSender([sent](ParlexRequestMessage &request, QObject *) -> long {
        *sent << QString::fromStdString(request.getClassName());
        return sent->size();
    });
    return w;
}

// The last two columns are seconds after the start at which the first and second samples requests
// are expected. The second one falls at minute 3 of an hour: 14:10:20 plus 3160 s (52 min 40 s) is
// 15:03:00.
void TestIntelligentPreview::statisticsSchedule_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("firstSamples");
    QTest::addColumn<int>("secondSamples");
    const QDate day(2026, 12, 16);
    // Without an answer the samples wait more than 8 s after the figures were asked for.
    QTest::newRow("8 s gate") << QDateTime(day, QTime(14, 10, 20)) << false << 9 << 3160;
    // The answer is handled after the tick of second 0, so the next tick, second 1, is the
    // earliest that can send the samples.
    QTest::newRow("answered at once") << QDateTime(day, QTime(14, 10, 20)) << true << 1 << 3160;
    // The first samples go out at 14:03:39, already inside a minute 3, and that same minute must
    // not trigger them again: the next are due at 15:03:00, 3570 s after the start.
    QTest::newRow("just past minute 3") << QDateTime(day, QTime(14, 3, 30)) << false << 9 << 3570;
    // 23:58:00 plus 300 s is 00:03:00 of the next day, so the hour falls from 23 to 0 between the
    // two requests. A figures request is due in that same second, so one tick sends both.
    QTest::newRow("over midnight") << QDateTime(day, QTime(23, 58, 0)) << false << 9 << 300;
}

// Runs a little over an hour of ticks on the injected clock, one per second, and notes the second
// in which each request was sent.
void TestIntelligentPreview::statisticsSchedule()
{
    QFETCH(QDateTime, start);
    QFETCH(bool, answered);
    QFETCH(int, firstSamples);
    QFETCH(int, secondSamples);
    QDateTime clock = start;
    QStringList sent;
    std::unique_ptr<StatisticalDataWidget> w(scheduledWidget(&clock, &sent));
    QList<int> statistics;
    QList<int> samples;
    // 3700 s reaches past the latest second samples request in the table, at 3570 s.
    for (int second = 0; second <= 3700; ++second) {
        clock = start.addSecs(second);
        // A tick may send no request, one or two, so all entries added since this point are filed
        // under the current second.
        const int before = sent.size();
        w->handleRequestMessage();
        for (int i = before; i < sent.size(); ++i)
            (sent.at(i) == QLatin1String("ParlexGetSnapStatisticsRequestMessage") ? statistics
                                                                                  : samples)
                    << second;
        // Handed over directly, without an event or handle. The response is empty, which is still
        // enough to let the samples go out.
        if (second == 0 && answered)
            w->handleSnapStatistics(ParlexGetSnapStatisticsResponseMessage());
    }
    // The figures every 60 s from the first tick on.
    QCOMPARE(statistics.size(), 62);
    // Ticks at 0, 60, ... 3660 make the 62 requests. Checking every one shows that the samples in
    // between do not shift the rhythm of the figures.
    for (int i = 0; i < statistics.size(); ++i)
        QCOMPARE(statistics.at(i), i * 60);
    // Guards the two reads below, since QList::at() must not be called past the end.
    QVERIFY2(samples.size() >= 2, qPrintable(QString::number(samples.size())));
    QCOMPARE(samples.at(0), firstSamples);
    QCOMPARE(samples.at(1), secondSamples);
    // Checks the table row itself: the expected second must really lie in minute 3.
    QCOMPARE(start.addSecs(secondSamples).time().minute(), 3);
    // The widget must hold the handle of its latest request, whichever kind that was.
    QCOMPARE(long(w->pendingHandle()), long(sent.size()));
}

// The span is the six full hours before the current one: at 14:10 hour 14 is still running, so it
// covers 8:00:00 to 13:59:59. The hour is written without a leading zero.
void TestIntelligentPreview::samplesSpan_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("14:10") << QDateTime(QDate(2026, 12, 16), QTime(14, 10)) << "2026-12-16 8:00:00"
                           << "2026-12-16 13:59:59";
    // In hour 0 all six hours belong to the day before.
    QTest::newRow("00:30") << QDateTime(QDate(2026, 12, 16), QTime(0, 30)) << "2026-12-15 18:00:00"
                           << "2026-12-15 23:59:59";
    // Three hours lie on each side of midnight, so start and end carry different dates.
    QTest::newRow("03:20") << QDateTime(QDate(2026, 12, 16), QTime(3, 20)) << "2026-12-15 21:00:00"
                           << "2026-12-16 2:59:59";
    // Stepping back over midnight must change day, month and year together.
    QTest::newRow("new year") << QDateTime(QDate(2027, 1, 1), QTime(1, 0)) << "2026-12-31 19:00:00"
                              << "2027-01-01 0:59:59";
}

void TestIntelligentPreview::samplesSpan()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QString s;
    QString e;
    StatisticalDataWidget::samplesSpan(now, s, e);
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

// Follows one widget through a sequence of answers, where each step builds on the state the
// previous one left. The handle decides whether an answer counts, and an accepted figures answer
// sets samplesReady(), which lets the next tick ask for the samples.
void TestIntelligentPreview::statisticsAnswers()
{
    QDateTime clock(QDate(2026, 12, 16), QTime(14, 10, 20));
    QStringList sent;
    std::unique_ptr<StatisticalDataWidget> w(scheduledWidget(&clock, &sent));
    w->resize(300, 560);
    w->show();
    w->handleRequestMessage();
    QCOMPARE(sent, QStringList {"ParlexGetSnapStatisticsRequestMessage"});
    const long handle = w->pendingHandle();

    // Delivers an answer as an event, so the handle check is exercised too, unlike a direct call
    // of handleSnapStatistics(). Qt takes ownership of the posted event, and processEvents() has
    // it handled before the lambda returns.
    auto answer = [&w](long h, ParlexMessage *response) {
        QCoreApplication::postEvent(w.get(), new ZRPAsyncMessageRecvEvent(response, 0, int(h)));
        QCoreApplication::processEvents();
    };
    // Type 2 counts as person and type 4 as vehicle, summed over both cameras: persons today 5,
    // total 40 + 10 = 50; vehicles today 3 + 2 = 5, total 30. The 100s of type 3 must appear in
    // neither sum, although the snapshot strip puts type 3 in its vehicle row.
    auto figures = [] {
        auto *r = new ParlexGetSnapStatisticsResponseMessage();
        ST_SnapStatisticsEntry a;
        a.text = "KT0000000018_001";
        a.items = {figure(2, 5, 40), figure(4, 3, 30), figure(3, 100, 100)};
        ST_SnapStatisticsEntry b;
        b.text = "KT0000000016_001";
        // A count below 0 (unknown) is not added.
        b.items = {figure(2, -1, 10), figure(4, 2, -1)};
        r->entry_list = {a, b};
        return r;
    };
    // An answer to another request (older or someone else's) changes nothing.
    answer(handle + 1, figures());
    // The label is still empty, so the foreign answer did not even write a zero.
    QCOMPARE(w->personToday(), QString());
    QVERIFY(!w->samplesReady());

    answer(handle, figures());
    QCOMPARE(w->personToday(), QStringLiteral("5"));
    QCOMPARE(w->personTotal(), QStringLiteral("50"));
    QCOMPARE(w->carToday(), QStringLiteral("5"));
    QCOMPARE(w->carTotal(), QStringLiteral("30"));
    QVERIFY(w->samplesReady());

    // An empty list keeps the figures.
    answer(handle, new ParlexGetSnapStatisticsResponseMessage());
    QCOMPARE(w->personTotal(), QStringLiteral("50"));

    // No response: the time-out is told, the figures stay.
    answer(handle, nullptr);
    // The time-out arrived under the same handle as the two answers before it: the handle stays
    // valid until the next figures request replaces it.
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_SDKTimeout")));
    QCOMPARE(w->personTotal(), QStringLiteral("50"));

    // The samples go out on the next tick, the next figures a minute later; the samples
    // answer still counts, the first figures request's late answer no longer does.
    clock = clock.addSecs(1);
    w->handleRequestMessage();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.last(), QStringLiteral("ParlexGetSnapSamplesRequestMessage"));
    // Handle 2, kept because the next figures request moves pendingHandle() on to 3 while this
    // answer is still outstanding.
    const long samplesHandle = w->pendingHandle();
    // 1 + 59 s make the 60 s after the first figures request.
    clock = clock.addSecs(59);
    w->handleRequestMessage();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.last(), QStringLiteral("ParlexGetSnapStatisticsRequestMessage"));
    auto *samples = new ParlexGetSnapSamplesResponseMessage();
    // Six hours without label or channels are enough here, since only the number of hour labels is
    // checked.
    samples->samples.resize(6);
    answer(samplesHandle, samples);
    QCOMPARE(w->hourLabels().size(), 6);
    // The samples answer does not make the widget ready again; that takes an answer to the figures
    // request with handle 3.
    QVERIFY(!w->samplesReady());
    answer(handle, figures());
    // These figures would add up to 50 once more, so the telling check is the next one:
    // samplesReady() stays false because handle 1 has been replaced.
    QCOMPARE(w->personTotal(), QStringLiteral("50"));
    QVERIFY(!w->samplesReady());
    // An answer of the wrong kind for a handle is not taken either.
    answer(w->statisticsHandle(), new ParlexGetSnapSamplesResponseMessage());
    // Had the empty samples answer been taken, the labels would be gone, as hourlySamples shows
    // for an empty answer.
    QCOMPARE(w->hourLabels().size(), 6);
    // The same handle with the right kind of answer is still accepted, so the wrong one did not
    // use it up.
    answer(w->statisticsHandle(), figures());
    QVERIFY(w->samplesReady());
    w->doBeforeClose();
    QVERIFY(!w->pollTimer()->isActive());
}

// Calls handleSnapSamples() directly and checks how the channels of an hour are summed, how the
// value axis is scaled and what the hover callout says.
void TestIntelligentPreview::hourlySamples()
{
    QDateTime clock(QDate(2026, 12, 16), QTime(14, 10, 20));
    QStringList sent;
    std::unique_ptr<StatisticalDataWidget> w(scheduledWidget(&clock, &sent));
    w->resize(300, 560);
    w->show();
    QVERIFY(!w->chartView());

    ParlexGetSnapSamplesResponseMessage r;
    // Hours 8 to 13 are the six hours samplesSpan() gives for a clock at 14:10.
    for (int hour = 8; hour < 14; ++hour) {
        ST_SnapSamplesSamples sample;
        sample.time_label =
                QStringLiteral("2026-12-16 %1").arg(hour, 2, 10, QLatin1Char('0')).toStdString();
        ST_SnapSamplesSamplesChannels a;
        // With the second channel below, an hour's persons are hour + 2, so hour 8 gives 10.
        // Vehicles are 1, because the -1 of the other channel is skipped, and the 50 of type 3 is
        // in neither row.
        a.items = {count(2, hour), count(4, 1), count(3, 50)};
        ST_SnapSamplesSamplesChannels b;
        b.items = {count(2, 2), count(4, -1)};
        sample.channels = {a, b};
        r.samples.push_back(sample);
    }
    w->handleSnapSamples(r);
    QCOMPARE(w->hourLabels(),
             (QList<QString> {"08:00", "09:00", "10:00", "11:00", "12:00", "13:00"}));
    QCOMPARE(w->otherValues(), (QList<int> {10, 11, 12, 13, 14, 15}));
    QCOMPARE(w->carValues(), (QList<int> {1, 1, 1, 1, 1, 1}));
    QVERIFY(w->chartView());
    QtCharts::QChart *chart = w->chartView()->chart();
    auto axes = chart->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    // The longest bar is 15 (hour 13 + 2) and must fit on the axis. The bars run sideways, so the
    // horizontal axis is the value axis.
    QVERIFY(qobject_cast<QtCharts::QValueAxis *>(axes.first())->max() >= 15);

    // All hours empty: the value axis still spans 100; the view is reused.
    KtChartView *view = w->chartView();
    // The hours stay and lose only their channels, which is not the same as the empty answer
    // further down.
    for (ST_SnapSamplesSamples &s : r.samples)
        s.channels.clear();
    w->handleSnapSamples(r);
    QCOMPARE(w->chartView(), view);
    // The legend names both colours.
    QVERIFY(w->chartView()->chart()->legend()->isVisible());
    QStringList named;
    for (QtCharts::QLegendMarker *marker : w->chartView()->chart()->legend()->markers())
        named << marker->label();
    QCOMPARE(named,
             QStringList({AppLanguageTr::text(QStringLiteral("TK_PersonAndNonCar")),
                          AppLanguageTr::text(QStringLiteral("TK_Car"))}));
    // Fetched again rather than reusing the earlier pointers, since the new samples may have
    // replaced the chart's axes.
    axes = w->chartView()->chart()->axes(Qt::Horizontal);
    QCOMPARE(qobject_cast<QtCharts::QValueAxis *>(axes.first())->max(), 100.0);

    // An empty answer clears the chart; hovering the "other" bar of an hour the car list does
    // not reach gives car 0.
    w->handleSnapSamples(ParlexGetSnapSamplesResponseMessage());
    QVERIFY(w->hourLabels().isEmpty());
    // A bar set of the test's own, because the chart has no bars left to hover.
    QtCharts::QBarSet other(QStringLiteral("other"));
    other << 7;
    w->slot_BarSelected(true, 0, &other);
    QVERIFY(w->callout());
    QVERIFY(w->callout()->text().contains(AppLanguageTr::text(QStringLiteral("TK_Car")) + ":0"));
    // The total is both kinds together: 7 + 0.
    QVERIFY(w->callout()->text().contains(AppLanguageTr::text(QStringLiteral("TK_PageTotalSize")) +
                                          ":7"));
    // Leaving a bar passes no bar set, so the slot must not touch it. The callout is hidden and
    // kept, not deleted.
    w->slot_BarSelected(false, 0, nullptr);
    QVERIFY(!w->callout()->isVisible());
}

// The rows vary device type, snapshot type, the switches, the camera list and field 11 around
// notifications that are shown. Snapshot type 0 is a face comparison, 2 a person, 3 and 4 are
// vehicles.
void TestIntelligentPreview::previewFilter_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("snapshotType");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("cars");
    QTest::addColumn<bool>("persons");
    QTest::addColumn<bool>("stopRefresh");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<int>("field11");
    QTest::addColumn<bool>("shown");
    const QStringList mine {"KT0000000018_001"};
    // This uid begins with the whole of the listed one, so a comparison by prefix or substring
    // would wrongly let the camera through.
    const QStringList other {"KT0000000018_0010"};
    QTest::newRow("person of 18") << 18 << 2 << true << true << true << false << mine << 1 << true;
    QTest::newRow("vehicle of 16") << 16 << 4 << true << true << true << false << mine << 1 << true;
    QTest::newRow("vehicle type 3")
            << 16 << 3 << true << true << true << false << mine << 1 << true;
    QTest::newRow("face comparison")
            << 18 << 0 << true << true << true << false << mine << 1 << true;
    // The first 2 is the device type, not the snapshot type; the two number ranges overlap and
    // must not be mixed up.
    QTest::newRow("face camera type 2")
            << 2 << 0 << true << true << true << false << mine << 1 << false;
    QTest::newRow("face box type 21")
            << 21 << 2 << true << true << true << false << mine << 1 << false;
    QTest::newRow("type 1") << 18 << 1 << true << true << true << false << mine << 1 << false;
    QTest::newRow("type 5") << 18 << 5 << true << true << true << false << mine << 1 << false;
    QTest::newRow("negative type")
            << 18 << -1 << true << true << true << false << mine << 1 << false;
    // Stopping the refresh holds back face comparisons alone; the person row after it still
    // passes.
    QTest::newRow("stop refresh: face")
            << 18 << 0 << true << true << true << true << mine << 1 << false;
    QTest::newRow("stop refresh: person")
            << 18 << 2 << true << true << true << true << mine << 1 << true;
    // ShowPerson governs two snapshot types, the face comparison (0) and the person snapshot (2).
    QTest::newRow("no persons: face")
            << 18 << 0 << true << true << false << false << mine << 1 << false;
    QTest::newRow("no persons: person")
            << 18 << 2 << true << true << false << false << mine << 1 << false;
    QTest::newRow("no persons: vehicle")
            << 18 << 4 << true << true << false << false << mine << 1 << true;
    QTest::newRow("no cars: vehicle")
            << 16 << 3 << true << false << true << false << mine << 1 << false;
    // With AllCheck off the camera list decides.
    QTest::newRow("listed camera")
            << 18 << 2 << false << true << true << false << mine << 1 << true;
    QTest::newRow("camera not listed")
            << 18 << 2 << false << true << true << false << other << 1 << false;
    QTest::newRow("no camera at all")
            << 18 << 2 << false << true << true << false << QStringList() << 1 << false;
    // Field 11 matters for face comparisons alone: the person snapshot after it passes with the
    // same 0.
    QTest::newRow("face, field 11 is 0")
            << 18 << 0 << true << true << true << false << mine << 0 << false;
    QTest::newRow("person, field 11 is 0")
            << 18 << 2 << true << true << true << false << mine << 0 << true;
}

void TestIntelligentPreview::previewFilter()
{
    QFETCH(int, deviceType);
    QFETCH(int, snapshotType);
    QFETCH(bool, all);
    QFETCH(bool, cars);
    QFETCH(bool, persons);
    QFETCH(bool, stopRefresh);
    QFETCH(QStringList, channels);
    QFETCH(int, field11);
    QFETCH(bool, shown);
    IntelligentSnapConfigParam config;
    config.AllCheck = all;
    config.ShowCar = cars;
    config.ShowPerson = persons;
    config.channelUids = channels;
    ParlexSnapTargetSource source = snapSource(deviceType, snapshotType);
    source.set_field_11(field11);
    QCOMPARE(IntelligentPreviewFilter::accepts(source, config, stopRefresh), shown);
    // A notification without candidates still yields one pair, for the snapshot itself. With
    // candidates there is one pair each, as pageIntake shows with three.
    QCOMPARE(IntelligentPreviewFilter::buildPairs(notifyOf(source), config, stopRefresh).size(),
             shown ? 1 : 0);
}

// Fills both rows past their limits, then checks replacement, the click on a tile and what must be
// ignored. Types 2 and 0 go to the person row, 3 and 4 to the vehicle row.
void TestIntelligentPreview::snapStripRows()
{
    IntelligentSnapWidget strip;
    const QString person = picture(QStringLiteral("person.png"));
    const QString car = picture(QStringLiteral("car.jpg"));
    // One more than the 40 the row holds, so the limit is really reached; the loop for the
    // vehicles does the same with 26 against 25.
    for (int i = 0; i < 41; ++i)
        strip.appendPersonInfo(person, i % 2 == 0 ? 2 : 0);
    for (int i = 0; i < 26; ++i)
        strip.appendPersonInfo(car, i % 2 == 0 ? 3 : 4);
    QCOMPARE(strip.personList()->count(), IntelligentSnapWidget::kMaxPersonTiles);
    QCOMPARE(strip.carList()->count(), IntelligentSnapWidget::kMaxCarTiles);
    QCOMPARE(strip.personList()->item(0)->sizeHint(), QSize(68, 71));
    QCOMPARE(strip.carList()->item(0)->sizeHint(), QSize(93, 58));
    auto *newest = strip.personList()->itemWidget(strip.personList()->item(0));
    QVERIFY(newest);
    QCOMPARE(newest->objectName(), QStringLiteral("Simple"));
    // The newest first: a new tile goes in front, the oldest leaves at the end.
    const QString fresh = picture(QStringLiteral("fresh.png"));
    QWidget *oldest = strip.personList()->itemWidget(strip.personList()->item(39));
    // The guarded pointer turns null when the widget is destroyed, which shows that the dropped
    // tile is freed and not merely taken out of the list.
    QPointer<QWidget> gone(oldest);
    strip.appendPersonInfo(fresh, 2);
    QCOMPARE(strip.personList()->count(), 40);
    // A widget released with deleteLater() is destroyed only when its DeferredDelete event is
    // handled, and no event loop is running here, so those events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gone.isNull());
    // A click on a tile opens its picture large.
    QVERIFY(!strip.pictureBrowser());
    // No release follows, so the tile has to react to the press alone.
    QTest::mousePress(strip.personList()->itemWidget(strip.personList()->item(0)), Qt::LeftButton);
    QVERIFY(strip.pictureBrowser());
    QVERIFY(strip.pictureBrowser()->isVisible());
    QCOMPARE(strip.pictureBrowser()->picturePath(), fresh);
    QCOMPARE(strip.pictureBrowser()->showMode(), 2); // the picture alone
    QTest::mousePress(strip.carList()->itemWidget(strip.carList()->item(0)), Qt::LeftButton);
    QCOMPARE(strip.pictureBrowser()->picturePath(), car);
    // Unreadable pictures and other types add nothing.
    QFile broken(m_dir.filePath(QStringLiteral("broken.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The suffix promises a jpg, so the failure shows up only when the content is read. The file
    // is closed first to get the bytes onto the disk.
    broken.write("not a picture");
    broken.close();
    strip.appendPersonInfo(broken.fileName(), 4);
    strip.appendPersonInfo(m_dir.filePath(QStringLiteral("missing.png")), 2);
    strip.appendPersonInfo(person, 1);
    strip.appendPersonInfo(person, 5);
    QCOMPARE(strip.personList()->count(), 40);
    QCOMPARE(strip.carList()->count(), 25);
}

// Drives the page from notification to tile or card with the server replaced: the handle lookup
// and the task queue are stubs, and land() plays the finished download. Indices and task ids run
// on through the whole test, so an added notification shifts all that follow.
void TestIntelligentPreview::pageIntake()
{
    IntelligentPreview page;
    QList<QPair<FaceCompareIntake::FileList, void *>> queued;
    // 0 means there is no connection to that server; any other uid than "IAU0001" gets it.
    page.intake()->setHandleLookup([](const QString &uid) { return uid == "IAU0001" ? 3L : 0L; });
    // Records the files and the data pointer instead of fetching. The entry is added before the id
    // is computed, so the first task is 201 and the entry at index i has id 201 + i.
    page.intake()->setTaskQueue(
            [&queued](long, const FaceCompareIntake::FileList &files, QObject *, void *data) {
                queued << qMakePair(files, data);
                return 200 + queued.size();
            });
    page.slot_snapConfigParam(allShown());
    page.resize(1400, 900);
    page.show();
    // The page must be visible before the first notification: while hidden it sets them aside
    // instead of fetching.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Puts the files where the download would have left them, then reports the task as finished.
    // The index and the task id must belong to the same queue entry.
    auto land = [&](int index, int taskId) {
        // The pointer the intake gave to the queue. Its picture fields already name local targets,
        // while the queued file list keeps the server's path.
        auto *copy = static_cast<SnapComparesMessage *>(queued[index].second);
        // QFile::copy() refuses to overwrite, so a file left by an earlier landing or run has to
        // go first.
        QFile::remove(QString::fromStdString(copy->source.get_snap_detail_image_url()));
        QVERIFY(QFile::copy(picture(QStringLiteral("snap.png")),
                            QString::fromStdString(copy->source.get_snap_detail_image_url())));
        const QString person = QString::fromStdString(copy->person.get_person_picture_url());
        // Person and vehicle snapshots have no second picture, and a path starting with ':' is a
        // built-in Qt resource that cannot be written; in both cases there is nothing to copy.
        if (!person.isEmpty() && !person.startsWith(QLatin1Char(':'))) {
            QFile::remove(person);
            QVERIFY(QFile::copy(picture(QStringLiteral("face.png")), person));
        }
        // Sent to the page with the same pointer, by which the result is matched to its snapshot.
        // The test does not use the copy after this.
        QCoreApplication::postEvent(&page,
                                    new FileTransStateEvent(0, taskId, 1, 1, true, 100, 0, copy));
        QCoreApplication::processEvents();
        // The finished results go up one per turn of the event loop.
        QTRY_COMPARE(page.waitingResults(), 0);
    };

    // A person and a vehicle snapshot: the snapshot picture alone, then a tile in its row.
    page.processCompareNotify(notifyOf(snapSource(18, 2)));
    page.processCompareNotify(notifyOf(snapSource(16, 4)));
    QCOMPARE(queued.size(), 2);
    QCOMPARE(queued[0].first.size(), 1);
    // In each pair the first name is the local one and the second the server's.
    QCOMPARE(queued[0].first[0].second, QStringLiteral("snapshots/a.jpg"));
    land(0, 201);
    land(1, 202);
    QCOMPARE(page.snapWidget()->personList()->count(), 1);
    QCOMPARE(page.snapWidget()->carList()->count(), 1);
    QCOMPARE(page.intake()->pendingCount(), 0);

    // With the box checked a face comparison is dropped, a person snapshot still comes.
    page.stopRefreshBox()->setChecked(true);
    page.processCompareNotify(notifyOf(snapSource(18, 0)));
    QCOMPARE(queued.size(), 2);
    page.processCompareNotify(notifyOf(snapSource(18, 2)));
    QCOMPARE(queued.size(), 3);
    land(2, 203);
    QCOMPARE(page.snapWidget()->personList()->count(), 2);
    // Unchecked again, or the face comparison that follows would be dropped as well.
    page.stopRefreshBox()->setChecked(false);

    // Three candidates, a stranger among them: three cards.
    ParlexCompareNotifyMessage face = notifyOf(snapSource(18, 0));
    // -99999 is the id of a stranger, who has no picture on the server. It stands in the middle to
    // show that it neither ends the list nor changes the order.
    for (int id : {5, -99999, 6}) {
        ComparePersonInfo p;
        p.set_person_id(id);
        p.set_person_picture_url(id > 0 ? QStringLiteral("faces/person%1.png").arg(id).toStdString()
                                        : std::string());
        p.set_score(0.9f);
        face.compare_info_vec.push_back(p);
    }
    page.processCompareNotify(face);
    QCOMPARE(queued.size(), 6);
    QCOMPARE(queued[4].first.size(), 2);
    // Entries 3, 4 and 5 belong to the ids 5, -99999 and 6, so index 4 is the stranger: the
    // built-in picture takes the place of a local file.
    QCOMPARE(queued[4].first[1].first, FaceCompareIntake::noPersonPicture());
    for (int i = 3; i < 6; ++i)
        land(i, 201 + i);
    QCOMPARE(page.compareWidget()->count(), 3);
    // Face comparisons become cards only; the strip keeps the two person tiles it had.
    QCOMPARE(page.snapWidget()->personList()->count(), 2);

    // An unknown analysis server: nothing queued, no copy kept.
    ParlexSnapTargetSource elsewhere = snapSource(18, 2);
    // The lookup answers 0 for this uid.
    elsewhere.set_analysis_server_uid("IAU0009");
    page.processCompareNotify(notifyOf(elsewhere));
    QCOMPARE(queued.size(), 6);
    QCOMPARE(page.intake()->pendingCount(), 0);

    // The tab buttons switch the stack; leaving full screen puts the main area back.
    page.slot_switchTabWidget(page.statisticsButton());
    QCOMPARE(page.stackedWidget()->currentIndex(), 1);
    page.slot_switchTabWidget(page.faceButton());
    QCOMPARE(page.stackedWidget()->currentIndex(), 0);
    page.slot_FullScreenHandle(true);
    // In full screen the main area is a window of its own. Afterwards it needs both its parent and
    // its place in the layout back, which is why both are checked.
    QVERIFY(page.mainWidget()->isWindow());
    page.slot_FullScreenHandle(false);
    QVERIFY(!page.mainWidget()->isWindow());
    QCOMPARE(page.mainWidget()->parentWidget(), &page);
    QVERIFY(page.pageLayout()->indexOf(page.mainWidget()) >= 0);

    // Hidden (another tab): nothing is fetched; the snapshot is kept and fetched on return.
    page.hide();
    page.processCompareNotify(notifyOf(snapSource(18, 2)));
    QCOMPARE(queued.size(), 6);
    QCOMPARE(page.missedWhileHidden().size(), 1);
    page.show();
    // The fetch starts within show() itself, with no event processing in between.
    QCOMPARE(queued.size(), 7);
    QVERIFY(page.missedWhileHidden().isEmpty());
    land(6, 207);
    QCOMPARE(page.snapWidget()->personList()->count(), 3);
    page.doBeforeClose();
}

// The slider has whole positions 0 to 10 for values 0.0 to 1.0; values between two positions go
// down, so 0.85 gives 8.
void TestIntelligentPreview::faceBoxMapping_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::newRow("0.85") << 0.85f << 8 << "0.8";
    QTest::newRow("0.3") << 0.3f << 3 << "0.3";
    // The nearest float to 0.7 lies slightly below it, so cutting off ten times the exact value
    // would give 6. The mapping must still arrive at 7.
    QTest::newRow("0.7") << 0.7f << 7 << "0.7";
    QTest::newRow("1") << 1.0f << 10 << "1.0";
    // Values outside the range are held at the ends, here 10 and, for the negative one, 0.
    QTest::newRow("1.5") << 1.5f << 10 << "1.0";
    QTest::newRow("negative") << -0.2f << 0 << "0.0";
    // Not-a-number fails every ordered comparison, so a plain range check can let it through, and
    // converting it to int is undefined in C++. It has to end at 0.
    QTest::newRow("not a number") << std::nanf("") << 0 << "0.0";
}

void TestIntelligentPreview::faceBoxMapping()
{
    QFETCH(float, value);
    QFETCH(int, position);
    QFETCH(QString, label);
    QCOMPARE(FaceAlgorithmCfgWidget::sliderPosition(value), position);
    QCOMPARE(FaceAlgorithmCfgWidget::labelText(position, 10), label);
    // Every position comes back from the value it writes.
    for (int p = 0; p <= 10; ++p)
        QCOMPARE(FaceAlgorithmCfgWidget::sliderPosition(FaceAlgorithmCfgWidget::deviceValue(p)), p);
    // The three results fit left + (width - 1) * position / maximum - 12 in whole numbers: 499 * 8
    // / 10 is 399, less 12 is 387, plus the left edge of 40.
    QCOMPARE(FaceAlgorithmCfgWidget::labelX(0, 500, 0, 10), -12);
    QCOMPARE(FaceAlgorithmCfgWidget::labelX(0, 500, 10, 10), 487);
    QCOMPARE(FaceAlgorithmCfgWidget::labelX(40, 500, 8, 10), 40 + 387);
}

void TestIntelligentPreview::faceBoxPage()
{
    FaceAlgorithmCfgWidget page;
    page.resize(775, 366);
    page.show();
    int reads = 0;
    QList<ParlexSetFaceBoxAnithmeticParamsRequestMessage> writes;
    int readDevice = 0;
    // Both requests are replaced by functions that record the call and report success, so the page
    // runs without a server.
    page.setRequestFunctions(
            [&](ParlexGetFaceBoxAnithmeticParamsRequestMessage &request,
                ParlexGetFaceBoxAnithmeticParamsResponseMessage &response) {
                ++reads;
                readDevice = request.device_info.device_id;
                response.confidence = 0.85f;
                response.quality = 0.3f;
                return true;
            },
            [&](ParlexSetFaceBoxAnithmeticParamsRequestMessage &request,
                ParlexSetFaceBoxAnithmeticParamsResponseMessage &) {
                writes << request;
                return true;
            });
    // The position both sliders have before anything is read.
    QCOMPARE(page.confidenceSlider()->value(), 8);
    QCOMPARE(page.qualitySlider()->value(), 8);
    // Nothing read yet: a write has no device and sends nothing.
    page.setFaceBoxParams();
    QCOMPARE(writes.size(), 0);
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_ParamError")));
    // No channel selected: the page must neither read nor use the pointer.
    page.getFaceBoxParams(nullptr);
    QCOMPARE(reads, 0);

    ZrpClient::instance()->resetCaches();
    addFaceBox(21, 77);
    // A copy of the channel, independent of the cache entry it came from.
    ParlexChannel channel = *ZrpClient::instance()->getChannelById(77);
    page.getFaceBoxParams(&channel);
    QCOMPARE(reads, 1);
    // The page was given channel 77 but asks by device, so it has looked up the box the channel
    // belongs to.
    QCOMPARE(readDevice, 21);
    // 0.85 lands on 8, where the slider already stood; it is the quality slider, moving from 8 to
    // 3, that proves the values were applied.
    QCOMPARE(page.confidenceSlider()->value(), 8);
    QCOMPARE(page.qualitySlider()->value(), 3);
    QCOMPARE(page.qualityLabel()->text(), QStringLiteral("0.3"));
    page.setFaceBoxParams();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].device_info.device_id, 21);
    // Read as 0.85 and written as 0.8: the page writes what the slider shows, not the value it
    // read.
    QCOMPARE(writes[0].confidence, 0.8f);
    QCOMPARE(writes[0].quality, 0.3f);
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_SaveSuccess")));
}

// A write must go only to a box whose own values are on the page and that still exists in the
// client's cache.
void TestIntelligentPreview::faceBoxFailedReadOrGoneWritesNothing()
{
    ZrpClient *client = ZrpClient::instance();
    client->resetCaches();
    addFaceBox(21, 77);
    addFaceBox(22, 78);
    FaceAlgorithmCfgWidget page;
    // Captured by reference, so the test switches the outcome between calls. The values are filled
    // in even on failure, so the page has to go by the return value.
    bool readFails = false;
    QList<int> writes;
    page.setRequestFunctions(
            [&](ParlexGetFaceBoxAnithmeticParamsRequestMessage &,
                ParlexGetFaceBoxAnithmeticParamsResponseMessage &response) {
                response.confidence = 0.2f;
                response.quality = 0.4f;
                return !readFails;
            },
            [&](ParlexSetFaceBoxAnithmeticParamsRequestMessage &request,
                ParlexSetFaceBoxAnithmeticParamsResponseMessage &) {
                writes << request.device_info.device_id;
                return true;
            });
    page.getFaceBoxParams(client->getChannelById(77));
    QVERIFY(page.isLoaded());
    QCOMPARE(page.confidenceSlider()->value(), 2);
    // The second box cannot be read: its page still shows the first box's values, which
    // must not be written to it.
    readFails = true;
    page.getFaceBoxParams(client->getChannelById(78));
    QVERIFY(!page.isLoaded());
    // The page has moved on to channel 78 although its read failed, so it is the cleared loaded
    // state that blocks the write.
    QCOMPARE(page.channelId(), 78);
    page.setFaceBoxParams();
    QVERIFY(writes.isEmpty());
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_FaceBoxValuesNotRead")));
    // Read again: written to that box, found again after the cache grew and shrank.
    readFails = false;
    page.getFaceBoxParams(client->getChannelById(78));
    // Sixty more boxes (channels 1000 to 1590) and the removal of box 21 make the cache rearrange
    // itself. A pointer kept from the read could be stale by now, so the page has to find the box
    // again for the write.
    for (int id = 100; id < 160; ++id)
        addFaceBox(id, id * 10);
    client->removeDevicesFromCurUser({21});
    page.setFaceBoxParams();
    QCOMPARE(writes, QList<int> {22});
    // Removed by another operator: nothing is written.
    client->removeDevicesFromCurUser({22});
    page.setFaceBoxParams();
    // Still the single entry from before, so the second call sent nothing.
    QCOMPARE(writes, QList<int> {22});
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_FaceBoxDeviceGone")));
}

// Creates the QApplication the widgets need and runs the slots. The moc include below is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestIntelligentPreview)
#include "tst_intelligent_preview.moc"
