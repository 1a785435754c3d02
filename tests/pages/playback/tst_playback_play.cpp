// The playback page plays the recordings of several channels of platformd at once: each ticked
// channel gets a window that plays, a seek takes every window to the new time, and they keep
// playing from there. Runs under Xvfb (the players draw into native windows).
#include "pages/playback/page/PlaybackWidget.h"

#include "tests/pages/playback/PlaybackPageDriver.h"

#include "media/grid/FormPlayer.h"
#include "media/grid/MediaGridHooks.h"
#include "media/playback/PlaybackTime.h"
#include "media/playback/widgetCtrlPlay.h"
#include "media/window/VideoSubWin.h"
#include "pages/playback/devicetree/FormDeviceWidget.h"
#include "pages/playback/grid/FormPlaybackVideoWidget.h"
#include "pages/playback/timeline/FormRecordResultList.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/playback/ZRPClientPlaybackManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/tree/KtTreeView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The operation log's option of a playback stop.
constexpr int kLogStopPlayback = 21;

// What a window reported last and how often, since `reset`.
struct PlayReports
{
    explicit PlayReports(VideoSubWin *window)
        : spy(window, &VideoSubWin::playbackTime)
    {
    }
    QSignalSpy spy;
    void reset() { spy.clear(); }
    int count() const { return spy.count(); }
    ulong last() const { return spy.isEmpty() ? 0 : spy.last().at(0).value<ulong>(); }
};

// The "Stop playback" entries of the operation log while it lives.
struct StopLog
{
    StopLog()
    {
        MediaGridHooks::setUserLogWriter([this](int option, const QString &) {
            stops += option == kLogStopPlayback ? 1 : 0;
        });
    }
    ~StopLog() { MediaGridHooks::setUserLogWriter({}); }
    StopLog(const StopLog &) = delete;
    StopLog &operator=(const StopLog &) = delete;
    int stops = 0;
};

} // namespace

class TestPlaybackPlay : public QObject
{
    Q_OBJECT

    PlatformdFixture m_pd;

    // Channels of online devices that the playback tree shows and that recorded for five
    // minutes from `at` and from three minutes before `also` to two after it (0: no second
    // time): the far seek goes to `also`, the near ones a minute back from there, twice.
    QVector<Node> recordingChannels(int count, ulong at, ulong also)
    {
        ZrpClient *client = ZrpClient::instance();
        std::vector<ParlexDevice> devices = client->getDevices();
        client->filterDevices(devices, 14);
        QVector<Node> nodes;
        client->initDeviceTree(devices, client->getChannelList(), 2, nodes);
        QVector<Node> out;
        for (const Node &node : qAsConst(nodes)) {
            if (!FormDeviceWidget::isChannelNode(node) || !node.record || node.id <= 0 ||
                !node.checked)
                continue;
            const auto segments = recordings(node.id, at);
            auto covers = [&](ulong from, ulong to) {
                for (const auto &seg : segments)
                    if (seg.first <= from && to <= seg.second)
                        return true;
                return false;
            };
            if (!covers(at, at + 300) || (also && !covers(also - 180, also + 120)))
                continue;
            out.append(node);
            if (out.size() == count)
                break;
        }
        return out;
    }

    // The recordings of a channel in the six hours up to `until`.
    static QVector<QPair<uint, uint>> recordings(int channelId, ulong until)
    {
        QVector<QPair<uint, uint>> segments;
        const ParlexChannel *c = ZrpClient::instance()->getChannelById(channelId);
        if (!c)
            return segments;
        RecordInfoBySegment q;
        q.channelUid = QString::fromStdString(c->get_channel_uid());
        q.streamId = 1;
        q.recordTypes = {0};
        q.alarmTypes = {0};
        q.beginTime = PlaybackTime::format(quint32(until - 6 * 3600));
        q.endTime = PlaybackTime::format(quint32(until + 600));
        q.pageSize = 500;
        if (ZRPClientPlaybackManager::instance()->queryRecordBySegment(q) != 0)
            return segments;
        for (const RecordList &r : qAsConst(q.segments)) {
            quint32 b = 0;
            quint32 e = 0;
            if (PlaybackTime::parse(r.beginTime, b) && PlaybackTime::parse(r.endTime, e))
                segments.append({b, e});
        }
        return segments;
    }

    static ParamMap mapOf(const QVector<Node> &nodes)
    {
        ParamMap map;
        for (const Node &node : nodes)
            map.insert(QString::number(node.id), node.uid);
        return map;
    }

    static VideoSubWin *windowOf(FormPlayer *grid, int channelId)
    {
        return playback_driver::windowOf(grid, channelId);
    }

    // Every channel's window plays and reports times that move on from `from`.
    static bool allPlayFrom(FormPlayer *grid, const QVector<Node> &nodes,
                            QList<PlayReports *> &reports, ulong from, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            bool all = true;
            for (int i = 0; i < nodes.size(); ++i) {
                VideoSubWin *win = windowOf(grid, nodes.at(i).id);
                all = all && win && win->getPlayState() == 3 && reports.at(i)->count() >= 3 &&
                        reports.at(i)->last() >= from && reports.at(i)->last() < from + 600;
            }
            if (all)
                return true;
            QTest::qWait(100);
        }
        for (int i = 0; i < nodes.size(); ++i) {
            VideoSubWin *win = windowOf(grid, nodes.at(i).id);
            qWarning() << "channel" << nodes.at(i).id << "window" << (win ? win->getWinId() : 0)
                       << "state" << (win ? win->getPlayState() : -1) << "reports"
                       << reports.at(i)->count() << "last" << reports.at(i)->last() << "from"
                       << from;
        }
        return false;
    }

    static bool showPage(PlaybackWidget &page) { return playback_driver::showPage(page); }

    // The operator unticks a channel in the tree.
    static void uncheck(PlaybackWidget &page, Node node)
    {
        node.checked = false;
        page.deviceWidget()->treeView()->updateItemCheckState({node});
        page.deviceWidget()->slot_selectedItems({});
    }

    static VideoSubWin *tick(PlaybackWidget &page, const Node &node)
    {
        return playback_driver::tick(page, node);
    }

    // The operator chooses a split on the control bar.
    static bool chooseSplit(QPushButton *button)
    {
        if (!QTest::qWaitFor([button] { return button->isEnabled(); }, 10000))
            return false;
        button->click();
        return true;
    }

    static bool ticked(PlaybackWidget &page, int channelId)
    {
        return page.deviceWidget()->checkedChannelIds().contains(channelId);
    }

    static bool hasBar(PlaybackWidget &page, const Node &node)
    {
        const ParlexChannel *c = ZrpClient::instance()->getChannelById(node.id);
        return c &&
                page.videoWidget()->recordResultList()->barOfUid(
                        QString::fromStdString(c->get_channel_uid())) != nullptr;
    }

    void playAndSeek(int channels)
    {
        PlaybackWidget page;
        QVERIFY(showPage(page));
        FormPlayer *grid = page.videoWidget()->player();
        FormRecordResultList *timeline = page.videoWidget()->recordResultList();
        const ulong start = timeline->centreTime();
        QVERIFY(start > 0);
        // Far enough back for the timeline to query anew.
        const ulong target = start - 7200;
        const QVector<Node> nodes = recordingChannels(channels, start, target);
        QCOMPARE(nodes.size(), channels);

        // Four windows, the channels ticked one after the other as an operator does.
        page.videoWidget()->setLayoutMode(1);
        QList<PlayReports *> reports;
        auto cleanup = qScopeGuard([&] { qDeleteAll(reports); });
        for (int i = 0; i < nodes.size(); ++i) {
            page.deviceWidget()->setCheckedNodes({nodes.at(i)});
            QTRY_VERIFY_WITH_TIMEOUT(windowOf(grid, nodes.at(i).id), 10000);
            reports.append(new PlayReports(windowOf(grid, nodes.at(i).id)));
            // Each one plays from where the timeline stands, the others go on.
            QVERIFY(allPlayFrom(grid, nodes.mid(0, i + 1), reports, start - 5, 30000));
        }

        // A seek further back than the timeline had queried: every window plays from there.
        for (PlayReports *r : qAsConst(reports))
            r->reset();
        emit page.videoWidget()->locateTime(target);
        QVERIFY(allPlayFrom(grid, nodes, reports, target - 2, 30000));
        // ... and keeps playing: their times move on.
        QVector<ulong> at;
        for (PlayReports *r : qAsConst(reports))
            at.append(r->last());
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    for (int i = 0; i < reports.size(); ++i)
                        if (reports.at(i)->last() < at.at(i) + 3 ||
                            reports.at(i)->last() > at.at(i) + 120)
                            return false;
                    return true;
                }(),
                20000);
        // Short seeks inside what was queried, as the control bar's -30 s does: the windows
        // follow within their recordings, and no report of the old position takes the
        // timeline (and with it every window) back there.
        for (int round = 0; round < 2; ++round) {
            const ulong back = timeline->centreTime() - 60;
            for (PlayReports *r : qAsConst(reports))
                r->reset();
            emit page.videoWidget()->locateTime(back);
            QSignalSpy cursor(timeline, &FormRecordResultList::showtime);
            QVERIFY(allPlayFrom(grid, nodes, reports, back - 2, 30000));
            QTest::qWait(2000);
            for (const QList<QVariant> &shown : qAsConst(cursor))
                QVERIFY2(shown.at(0).value<ulong>() < back + 30,
                         "the cursor went back to the old position");
            for (PlayReports *r : qAsConst(reports))
                QVERIFY2(r->last() >= back - 2 && r->last() < back + 30,
                         "a window plays the old position");
        }
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under Xvfb)");
        QString error;
        QVERIFY2(playback_driver::startAndLogIn(m_pd, error), qPrintable(error));
    }

    // A channel ticked while another plays opens seconds later (here the server is slow to
    // say where its stream is served): it then plays where the other one is, not seconds
    // behind it for good.
    void aChannelThatOpensLatePlaysWithTheOthers()
    {
        PlaybackWidget page;
        QVERIFY(showPage(page));
        FormPlayer *grid = page.videoWidget()->player();
        const ulong start = page.videoWidget()->recordResultList()->centreTime();
        const QVector<Node> nodes = recordingChannels(2, start, 0);
        QCOMPARE(nodes.size(), 2);
        const Node first = nodes.first();
        const Node late = nodes.last();
        page.videoWidget()->setLayoutMode(1);

        VideoSubWin *win1 = tick(page, first);
        QVERIFY(win1);
        PlayReports reports1(win1);
        QList<PlayReports *> list1 {&reports1};
        QVERIFY(allPlayFrom(grid, {first}, list1, start - 5, 30000));

        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetMediaServerRequestMessage"), 0, 6000, false,
                           1));
        auto clear = qScopeGuard([this] { m_pd.clearFaults(); });
        QElapsedTimer opening;
        opening.start();
        VideoSubWin *win2 = tick(page, late);
        QVERIFY(win2);
        PlayReports reports2(win2);
        QTRY_VERIFY_WITH_TIMEOUT(win2->getPlayState() == 3, 30000);
        qInfo() << "the late channel played after" << opening.elapsed() << "ms";
        // Both report, and soon the same time (a second apart between their reports, one more
        // for the locate); before, the late one stayed the server's delay behind.
        auto apart = [&] {
            const qint64 a = qint64(reports1.last());
            const qint64 b = qint64(reports2.last());
            return std::abs(a - b);
        };
        QElapsedTimer clock;
        clock.start();
        bool together = false;
        while (!together && clock.elapsed() < 20000) {
            QTest::qWait(200);
            together = reports2.count() >= 3 && apart() <= 2;
        }
        QVERIFY2(together,
                 qPrintable(
                         QStringLiteral("the late window plays %1 s from the other").arg(apart())));
    }

    // The split made smaller: channels in windows past it leave playback as when their window
    // is closed (stream stopped and logged once, window free, bar gone, tick cleared), those in
    // the windows still shown play on, whatever their order in the tree; made larger again,
    // the windows come back empty and the next channel ticked plays in one of them.
    void aSmallerSplitKeepsOnlyWhatItShows_data()
    {
        QTest::addColumn<QVector<int>>("ticks"); // channels, in the order ticked
        QTest::addColumn<QVector<int>>("unticks");
        QTest::addColumn<int>("kept");
        // Four channels ticked from the last in the tree to the first: window 1 shows the last.
        QTest::newRow("four windows to one") << QVector<int> {3, 2, 1, 0} << QVector<int> {} << 3;
        // Channels in windows 1 and 3, the one in window 3 first in the tree.
        QTest::newRow("windows 1 and 3 to one") << QVector<int> {1, 2, 0} << QVector<int> {2} << 1;
    }

    void aSmallerSplitKeepsOnlyWhatItShows()
    {
        QFETCH(QVector<int>, ticks);
        QFETCH(QVector<int>, unticks);
        QFETCH(int, kept);
        StopLog log;

        PlaybackWidget page;
        QVERIFY(showPage(page));
        FormPlayer *grid = page.videoWidget()->player();
        const auto &bar = page.videoWidget()->ctrlPlay()->ui();
        const ulong start = page.videoWidget()->recordResultList()->centreTime();
        const QVector<Node> nodes = recordingChannels(4, start, 0);
        QCOMPARE(nodes.size(), 4);
        QVERIFY(chooseSplit(bar.pushButtonFourLayout));

        QList<PlayReports *> reports;
        auto freeReports = qScopeGuard([&] { qDeleteAll(reports); });
        QVector<Node> playing;
        for (int i : qAsConst(ticks)) {
            VideoSubWin *win = tick(page, nodes.at(i));
            QVERIFY(win);
            reports.append(new PlayReports(win));
            playing.append(nodes.at(i));
            QVERIFY(allPlayFrom(grid, playing, reports, start - 5, 30000));
        }
        for (int i : qAsConst(unticks)) {
            uncheck(page, nodes.at(i));
            QTRY_VERIFY_WITH_TIMEOUT(!windowOf(grid, nodes.at(i).id), 5000);
        }
        QCOMPARE(windowOf(grid, nodes.at(kept).id)->getWinId(), 1);

        log.stops = 0;
        QVERIFY(chooseSplit(bar.pushButtonOneLayout));
        const int left = ticks.size() - unticks.size() - 1;
        QTRY_COMPARE_WITH_TIMEOUT(page.deviceWidget()->checkedChannelIds(),
                                  QVector<int> {nodes.at(kept).id}, 5000);
        for (int w = 2; w <= 4; ++w) {
            VideoSubWin *win = grid->getSubWin(w);
            QVERIFY(win);
            QCOMPARE(win->getChannelId(), 0);
            QVERIFY(!win->isInUse());
            QCOMPARE(win->getPlayState(), 1);
        }
        for (const Node &node : qAsConst(nodes)) {
            QCOMPARE(ticked(page, node.id), node.id == nodes.at(kept).id);
            QCOMPARE(hasBar(page, node), node.id == nodes.at(kept).id);
        }
        QCOMPARE(log.stops, left);
        VideoSubWin *shown = grid->getSubWin(1);
        QCOMPARE(shown->getChannelId(), nodes.at(kept).id);
        PlayReports keptReports(shown);
        QList<PlayReports *> keptList {&keptReports};
        QVERIFY(allPlayFrom(grid, {nodes.at(kept)}, keptList, start - 5, 30000));

        // Four windows again: the three come back empty; a channel ticked plays in one.
        QVERIFY(chooseSplit(bar.pushButtonFourLayout));
        QTest::qWait(1000);
        for (int w = 2; w <= 4; ++w) {
            QCOMPARE(grid->getSubWin(w)->getChannelId(), 0);
            QCOMPARE(grid->getSubWin(w)->getPlayState(), 1);
        }
        const Node again = nodes.at(kept == 3 ? 0 : 3);
        VideoSubWin *win = tick(page, again);
        QVERIFY(win);
        QCOMPARE(win->getWinId(), 2);
        PlayReports againReports(win);
        QList<PlayReports *> againList {&againReports};
        QVERIFY(allPlayFrom(grid, {again}, againList, start - 5, 30000));
    }

    void twoChannelsPlayAndSeek() { playAndSeek(2); }
    void fourChannelsPlayAndSeek() { playAndSeek(4); }

    // An operator tries channels one after the other in the four-window split, unchecking
    // each before the next: every one plays in a window of the split (none in a window past
    // it that nobody sees), and each uncheck, like the Stop button after them, logs
    // "Stop playback" once.
    void channelsTriedInTurnPlayInTheSplit()
    {
        StopLog log;

        PlaybackWidget page;
        QVERIFY(showPage(page));
        FormPlayer *grid = page.videoWidget()->player();
        const ulong start = page.videoWidget()->recordResultList()->centreTime();
        const QVector<Node> nodes = recordingChannels(5, start, 0);
        QCOMPARE(nodes.size(), 5);
        page.videoWidget()->setLayoutMode(1);

        for (int i = 0; i < nodes.size(); ++i) {
            page.deviceWidget()->setCheckedNodes({nodes.at(i)});
            QTRY_VERIFY_WITH_TIMEOUT(windowOf(grid, nodes.at(i).id), 10000);
            VideoSubWin *win = windowOf(grid, nodes.at(i).id);
            QVERIFY2(win->getWinId() <= 4, "the channel went to a window past the split");
            PlayReports reports(win);
            QList<PlayReports *> list {&reports};
            QVERIFY(allPlayFrom(grid, nodes.mid(i, 1), list, start - 5, 30000));
            if (i == nodes.size() - 1)
                break;
            log.stops = 0;
            uncheck(page, nodes.at(i));
            QTRY_VERIFY_WITH_TIMEOUT(!windowOf(grid, nodes.at(i).id), 5000);
            QCOMPARE(log.stops, 1);
        }

        // Stop: one entry for the channel that plays; pressed again, none.
        log.stops = 0;
        emit page.videoWidget()->stop();
        QCOMPARE(log.stops, 1);
        log.stops = 0;
        emit page.videoWidget()->stop();
        QCOMPARE(log.stops, 0);
    }
};

QTEST_MAIN(TestPlaybackPlay)
#include "tst_playback_play.moc"
