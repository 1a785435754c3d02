// Play start and stop against platformd's play URLs: the stream choice, the start command
// and its open mode, the same URL not restarted, too few free windows, the operation log,
// locating a stopped window, the window exchange and layouts. The player manager is replaced
// by a recorder of the command lists.
#include "tests/media/factory/GridTestSupport.h"

#include "media/factory/VideoSubWinFactory.h"
#include "media/grid/MediaGridHooks.h"
#include "media/window/FormPlayRect.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/playback/RecordList.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// The tests share one server and one login, made in initTestCase(), while the grid, the log and
// the settings start afresh for each test. Objects of the client that a test changes live on, so
// the test has to put them back itself.
class TestVideoSubWinFactoryPlay : public QObject
{
    Q_OBJECT

private:
    // A member, not a local of initTestCase(), so that the server lives until the last test has
    // run.
    PlatformdFixture m_pd;
    // The two lowest channel ids the server reports. They are read after the login, so no test
    // depends on fixed ids.
    int m_channel = 0;
    int m_channel2 = 0;
    // Pairs of option and detail text from the log hook set in init(). The options met below are
    // 16 and 17 for start and stop of live video, 20 and 21 for start and stop of playback.
    QVector<QPair<int, QString>> m_log;
    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<VideoSubWinFactory> m_factory;

    GridTestWindow *win(int id) { return static_cast<GridTestWindow *>(m_factory->getSubWin(id)); }

    void makeGrid(int mode, int count = 16)
    {
        // Here the rectangles are applied and the widget is shown and exposed, because the tests
        // compare play areas and window handles and drop a window at a point of the layout.
        // Sixteen windows exist by default, while the mode decides how many of them are used.
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(800, 600);
        m_factory = std::make_unique<VideoSubWinFactory>(m_parent.get());
        QCOMPARE(m_factory->createSubWins(GridTestWindow::Type, 1, count), 0);
        QMap<int, QRect> rects;
        m_factory->calcLayoutRects(mode, m_parent->rect(), rects);
        m_factory->setSubWinGeometries(rects);
        m_parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    }
    static void setDefaultStream(int stream)
    {
        // The whole login configuration is read, changed in one field and written back, so its
        // other settings survive.
        AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
        login.DefaultStream = stream;
        AppConfigHelper::instance()->setLoginConfig(login);
    }
    static void setHardwareRendering(bool on)
    {
        QSettings settings(AppConfigHelper::instance()->getConfigFilePath(), QSettings::IniFormat);
        // QSettings may hold a change back in memory. sync() writes it to the file before the
        // helper is asked to load the configuration again.
        settings.setValue(QStringLiteral("OpenGL/Useable"), on ? 1 : 0);
        settings.sync();
        AppConfigHelper::instance()->loadOpenGLConfig();
    }
    ParlexDevice *deviceOf(int channelId)
    {
        // Gives null for an unknown channel. initTestCase() checks it once for m_channel, and the
        // tests rely on that. The device is the client's own object: what a test sets on it is
        // seen by the factory and by later tests.
        ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
        return channel ? ZrpClient::instance()->getDevicesById(channel->get_device_id()) : nullptr;
    }

private slots:
    void initTestCase()
    {
        GridTestWindow::registerType();
        // When a check in initTestCase() fails, QTest runs none of the tests, so they can take the
        // server and the login for granted.
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        ZrpClient *client = ZrpClient::instance();
        QVERIFY(client->login(QString::fromStdString(m_pd.host()), m_pd.centralPort(),
                              QString::fromStdString(m_pd.adminUser()),
                              QString::fromStdString(m_pd.adminPassword())));
        // firstKey() must not be called on an empty map, so this check comes before it; the size
        // check protects the second id in the same way.
        QVERIFY(!client->getChannelMap().isEmpty());
        m_channel = client->getChannelMap().firstKey();
        QVERIFY(client->getChannelMap().size() >= 2);
        m_channel2 = client->getChannelMap().keys().at(1);
        QVERIFY(deviceOf(m_channel));
    }
    void init()
    {
        m_log.clear();
        MediaGridHooks::setUserLogWriter([this](int option, const QString &detail) {
            m_log.append({option, detail});
        });
        // Both values go into the application's settings and would outlast the test that changed
        // them, so they are set anew before each test and each data row: no fixed stream, hardware
        // rendering on.
        setDefaultStream(0);
        setHardwareRendering(true);
    }
    void cleanup()
    {
        m_factory.reset();
        m_parent.reset();
        MediaGridHooks::reset();
    }

    void streamChoice_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("defaultStream");
        QTest::addColumn<int>("openMain");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QVector<int>>("streams"); // windows 1, 2, 12
        // Stream 1 is the main stream and 2 the sub stream. With a default stream of 0 the split
        // mode and the window decide: mode 4 gives the main stream to window 1 but not to 2 or 12,
        // mode 7 gives it to 12 but not to 1 or 2.
        QTest::newRow("mode 1") << 1 << 0 << 0 << 0 << QVector<int> {1, 1, 1};
        QTest::newRow("mode 4") << 4 << 0 << 0 << 0 << QVector<int> {1, 2, 2};
        QTest::newRow("mode 7") << 7 << 0 << 0 << 0 << QVector<int> {2, 2, 1};
        // The setting comes before the mode and before the limit: 1 gives main streams even with
        // nine already open, and 2 gives sub streams even in mode 1.
        QTest::newRow("main by setting") << 7 << 1 << 9 << 0 << QVector<int> {1, 1, 1};
        QTest::newRow("sub by setting") << 1 << 2 << 0 << 0 << QVector<int> {2, 2, 2};
        // Without a setting, four open main streams use up the limit, so mode 1, which would give
        // main streams, falls back to the sub stream. Access protocol 3 does the same with none
        // open.
        QTest::newRow("four mains open") << 1 << 0 << 4 << 0 << QVector<int> {2, 2, 2};
        QTest::newRow("access protocol 3") << 1 << 0 << 0 << 3 << QVector<int> {2, 2, 2};
    }
    void streamChoice()
    {
        QFETCH(int, mode);
        QFETCH(int, defaultStream);
        QFETCH(int, openMain);
        QFETCH(int, protocol);
        QFETCH(QVector<int>, streams);
        makeGrid(mode);
        setDefaultStream(defaultStream);
        ParlexDevice *device = deviceOf(m_channel);
        const int oldProtocol = device->get_access_protocol();
        device->set_access_protocol(protocol);
        QVector<int> got;
        for (int window : {1, 2, 12}) {
            // chooseStreamId() takes the count by reference and raises it for a main stream. A
            // fresh copy for each window keeps one answer from changing the next.
            int count = openMain;
            got.append(m_factory->chooseStreamId(window, m_channel, count));
        }
        // Put back before the comparison, because a failing QCOMPARE leaves the function and the
        // changed protocol would reach the tests that follow.
        device->set_access_protocol(oldProtocol);
        QCOMPARE(got, streams);
    }

    void atMostFourMainStreamsPerStart()
    {
        makeGrid(1);
        CommandRecorder recorder;
        int count = 0;
        QVector<int> got;
        // The same count goes through all five calls: it rises from 0 to 4 with the first four
        // main streams, and the fifth call finds the limit reached and gets 2.
        for (int i = 0; i < 5; ++i)
            got.append(m_factory->chooseStreamId(1, m_channel, count));
        QCOMPARE(got, (QVector<int> {1, 1, 1, 1, 2}));
    }

    void startCommandAndOpenMode_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("channelType");
        QTest::addColumn<bool>("hardware");
        QTest::addColumn<int>("openMode");
        // Open mode 2 is fisheye, 1 is four-eye and 0 is plain. Device types 9 and 11 decide it by
        // themselves; for a recorder of type 2 the channel type 9 does. With hardware rendering
        // off even a fisheye device opens plain.
        QTest::newRow("camera") << 1 << 0 << true << 0;
        QTest::newRow("fisheye") << 9 << 0 << true << 2;
        QTest::newRow("four-eye") << 11 << 0 << true << 1;
        QTest::newRow("recorder's fisheye channel") << 2 << 9 << true << 2;
        QTest::newRow("recorder's plain channel") << 5 << 1 << true << 0;
        QTest::newRow("fisheye, hardware rendering off") << 9 << 0 << false << 0;
    }
    void startCommandAndOpenMode()
    {
        QFETCH(int, deviceType);
        QFETCH(int, channelType);
        QFETCH(bool, hardware);
        QFETCH(int, openMode);
        makeGrid(1);
        setHardwareRendering(hardware);
        ParlexDevice *device = deviceOf(m_channel);
        ParlexChannel *channel = ZrpClient::instance()->getChannelById(m_channel);
        const int oldType = device->get_device_type_id();
        const int oldChannelType = channel->get_channel_type_id();
        device->set_device_type_id(deviceType);
        channel->set_channel_type_id(channelType);
        CommandRecorder recorder;
        QSignalSpy closeFish(m_factory.get(), &VideoSubWinFactory::closeFishEye);
        m_factory->slot_startPlay({m_channel}, true);
        // The start has already been recorded and the window has its state, so the types can go
        // back before the first check that might leave the function.
        device->set_device_type_id(oldType);
        channel->set_channel_type_id(oldChannelType);

        const QVector<PlayerCommand> starts = recorder.of(COMMAND_TYPE_PLAY_START);
        QCOMPARE(starts.size(), 1);
        const PlayerCommand &start = starts.first();
        // The command has to name the place to draw in several ways that agree: the window, its
        // id, the area inside it and the handle of the play rectangle.
        QCOMPARE(start.getWindow(), win(1));
        QCOMPARE(start.getWindowId(), 1);
        QCOMPARE(QRect(start.getX(), start.getY(), start.getWidth(), start.getHeight()),
                 VideoSubWin::playAreaRect(win(1)));
        QCOMPARE(start.getWindowHandle(), win(1)->getPlayRectWndHandle());
        QCOMPARE(start.getShowWindow(), win(1)->getPlayRect());
        QVERIFY(start.getMediaPath().startsWith("zrp://"));
        QCOMPARE(start.getOpenMode(), openMode);
        QCOMPARE(win(1)->isFishEyeOpen(), openMode == 2);
        QCOMPARE(win(1)->isFourEyeOpen(), openMode == 1);
        // The condition covers both tests before the question mark. With hardware rendering on, a
        // plain start emits closeFishEye once; a fisheye or four-eye start does not, and neither
        // does the row with rendering off.
        QCOMPARE(closeFish.count(), hardware && openMode == 0 ? 1 : 0);
        // The stop before the start, then the window's new state.
        QCOMPARE(recorder.of(COMMAND_TYPE_PLAY_STOP).size(), 1);
        QCOMPARE(win(1)->getChannelId(), m_channel);
        QVERIFY(win(1)->isInUse());
        // The channel comes first in a pair and the window second.
        QCOMPARE(m_factory->usedPairs(), (QVector<QPair<int, int>> {{m_channel, 1}}));
        QCOMPARE(m_log.size(), 1);
        QCOMPARE(m_log.first().first, 16);
    }

    void theSameUrlIsNotRestarted()
    {
        makeGrid(1);
        CommandRecorder recorder;
        m_factory->slot_playAllFileVideo(2, {m_channel});
        QCOMPARE(recorder.of(COMMAND_TYPE_PLAY_START).size(), 1);
        const QString source = win(2)->getPlaySource();
        // The recorder plays nothing, so the playing state is set by hand. The window then counts
        // as busy with this URL and is refused, window 3 may still take it, and window 40 is
        // refused because it does not exist.
        win(2)->setPlayState(3);
        // Every lookup gives a new stream ticket, so the very same URL is asked for here.
        QVERIFY(!m_factory->isSubWinPlayable(2, source));
        QVERIFY(m_factory->isSubWinPlayable(3, source));
        QVERIFY(!m_factory->isSubWinPlayable(40, source));
    }

    void tooFewFreeWindowsStartsWhatFits()
    {
        makeGrid(1);
        CommandRecorder recorder;
        QSignalSpy warning(m_factory.get(), &VideoSubWinFactory::sendWarning);
        // mid() would quietly return fewer ids if the server had fewer than six, hence the size
        // check after it.
        const QVector<int> six =
                QVector<int>::fromList(ZrpClient::instance()->getChannelMap().keys().mid(0, 6));
        QCOMPARE(six.size(), 6);
        // Mode 1 has four windows for six channels. The first four start in order, one warning
        // stands for the two left over, and the selection ends on the last window started. The
        // second argument is false, so nothing is logged.
        m_factory->slot_startPlay(six, false);
        QCOMPARE(warning.count(), 1);
        QCOMPARE(warning.first().at(0).toString(),
                 AppLanguageTr::text(QStringLiteral("TK_NoFreeWindow")));
        const QVector<QObject *> started = recorder.windowsOf(COMMAND_TYPE_PLAY_START);
        QCOMPARE(started, (QVector<QObject *> {win(1), win(2), win(3), win(4)}));
        QCOMPARE(m_factory->getSelectedWinId(), 4);
        QVERIFY(m_log.isEmpty());
        // No free window: only the warning.
        recorder.clear();
        // The sixth channel got no window before, so the warning can only be about the missing
        // room and not about a channel already shown.
        m_factory->slot_startPlay({six.last()}, false);
        QCOMPARE(warning.count(), 2);
        QVERIFY(recorder.lists.isEmpty());
    }

    void playAllSkipsChannelsAlreadyShown()
    {
        makeGrid(1);
        CommandRecorder recorder;
        QSignalSpy warning(m_factory.get(), &VideoSubWinFactory::sendWarning);
        m_factory->slot_startPlay({m_channel}, false);
        QCOMPARE(recorder.windowsOf(COMMAND_TYPE_PLAY_START), (QVector<QObject *> {win(1)}));
        // Again with a second channel: only that one takes a window.
        recorder.clear();
        // Window 1 already shows the first channel, so the second goes to window 2. No warning
        // comes, as something did start.
        m_factory->slot_startPlay({m_channel, m_channel2}, false);
        QCOMPARE(recorder.windowsOf(COMMAND_TYPE_PLAY_START), (QVector<QObject *> {win(2)}));
        QCOMPARE(win(2)->getChannelId(), m_channel2);
        QCOMPARE(warning.count(), 0);
        // Everything shown already: nothing starts, and the operator is told.
        recorder.clear();
        // The order is turned round, so the check for shown channels cannot depend on a channel
        // being in the window of its position.
        m_factory->slot_startPlay({m_channel2, m_channel}, false);
        QVERIFY(recorder.of(COMMAND_TYPE_PLAY_START).isEmpty());
        QCOMPARE(warning.count(), 1);
        QCOMPARE(warning.first().at(0).toString(),
                 AppLanguageTr::text(QStringLiteral("TK_ChannelsAlreadyShown")));
    }

    void startAndStopReachTheOperationLog()
    {
        makeGrid(1);
        CommandRecorder recorder;
        m_factory->slot_startPlay({m_channel}, true);
        m_factory->slot_stopPlay({m_channel});
        // Three times are given: the one to play from, 10:00, and the range around it, 09:00 to
        // 11:00. This makes it a playback, which the later stop has to log as such.
        m_factory->slot_playWndVideo(2, m_channel, 0, QStringLiteral("2020-04-01 10:00:00"),
                                     QStringLiteral("2020-04-01 09:00:00"),
                                     QStringLiteral("2020-04-01 11:00:00"));
        PlayCtrlParam stop;
        stop.winId = 2;
        // Kind 1 is playback, which turns the logged option from 17 into 21 for a stop and from 16
        // into 20 for a start. The first flag asks for the log entry.
        stop.kind = 1;
        stop.flags[0] = true;
        m_factory->stopVideo(stop);
        QVector<int> options;
        for (const auto &entry : qAsConst(m_log))
            options.append(entry.first);
        QCOMPARE(options, (QVector<int> {16, 17, 21}));
        // The playback start itself is not logged (write-log off), its stop is; a live
        // start with write-log on is.
        const QString name = m_log.first().second;
        QVERIFY(!name.isEmpty());
        // The entry has to carry a detail text, but the stream URL must not get into the log.
        QVERIFY(!name.contains(QStringLiteral("zrp://")));
        m_log.clear();
        // Window 2 is stopped already, so there may be no entry at all; one that is written must
        // be a playback stop.
        m_factory->slot_stopAllPlayerVideo(PlayerTypePlayback, false, true);
        for (const auto &entry : qAsConst(m_log))
            QCOMPARE(entry.first, 21);
        PlayCtrlParam playback;
        playback.windowChannels.insert(3, m_channel);
        playback.kind = 1;
        playback.flags[0] = true;
        m_factory->start(playback);
        QCOMPARE(m_log.last().first, 20);
        // The same channel started again in its window (a seek, the next recording): a start,
        // not a stop and a start.
        m_log.clear();
        win(3)->setPlayState(3);
        m_factory->start(playback);
        options.clear();
        for (const auto &entry : qAsConst(m_log))
            options.append(entry.first);
        QCOMPARE(options, (QVector<int> {20}));
    }

    // The playback page binds a window to each channel checked (addUsedChannel), starts it when
    // its recordings are known, unchecks it (stopChannelId) or stops them all (the Stop button,
    // closing the page). One stop logs once, never for a channel that did not start, and the
    // window it leaves is the one the next channel takes.
    void playbackStopsLogOnceAndFreeTheirWindows()
    {
        makeGrid(1);
        CommandRecorder recorder;
        // Starts a playback with logging, as the page does, then sets the playing state by hand
        // because no real player reports it. Without that state the later stop would find nothing
        // playing to log.
        auto playbackIn = [this](int winId, int channelId) {
            PlayCtrlParam param;
            param.windowChannels.insert(winId, channelId);
            param.kind = 1;
            param.flags[0] = true;
            m_factory->start(param);
            win(winId)->setPlayState(3);
        };
        // Counts playback stops since the log was last cleared. The tests clear it after a start
        // and just before the stop they look at, so entries of earlier rounds do not add up.
        auto stops = [this] {
            int n = 0;
            for (const auto &entry : qAsConst(m_log))
                n += entry.first == 21 ? 1 : 0;
            return n;
        };

        // Checked, unchecked, checked again, as an operator tries channels: each one takes the
        // first window of the split, not one past it that nobody sees.
        for (int round = 0; round < 5; ++round) {
            // The two channels take turns over five rounds. Window 1 must be free again at the end
            // of each, or the next channel would land in window 2.
            const int channel = round % 2 ? m_channel2 : m_channel;
            m_factory->slot_addUsedChannel({channel});
            QCOMPARE(m_factory->getWinIdByChannelId(channel), 1);
            playbackIn(1, channel);
            m_log.clear();
            m_factory->slot_stopChannelId({channel});
            QCOMPARE(stops(), 1);
            QCOMPARE(win(1)->getChannelId(), 0);
            QVERIFY(!win(1)->isInUse());
        }

        // A channel that never started (no recording, its device offline) logs no stop.
        m_factory->slot_addUsedChannel({m_channel, m_channel2});
        playbackIn(1, m_channel);
        m_log.clear();
        m_factory->slot_stopChannelId({m_channel2});
        QCOMPARE(stops(), 0);
        QVERIFY(!win(2)->isInUse());

        // Stop: one entry for the channel that plays; pressed again, none.
        m_factory->slot_stopAllPlayerVideo(PlayerTypePlayback, true, true);
        QCOMPARE(stops(), 1);
        m_log.clear();
        m_factory->slot_stopAllPlayerVideo(PlayerTypePlayback, true, true);
        QCOMPARE(stops(), 0);
        QVERIFY(!win(1)->isInUse());

        // A new query range stops the windows without a log and keeps them for their channels;
        // the stop after it logs once.
        m_factory->slot_addUsedChannel({m_channel});
        playbackIn(1, m_channel);
        // With both arguments false the playback stops silently and window 1 stays bound to its
        // channel, so the start for the new range can use it again.
        m_factory->slot_stopAllPlayerVideo(PlayerTypePlayback, false, false);
        QCOMPARE(win(1)->getChannelId(), m_channel);
        playbackIn(1, m_channel);
        m_log.clear();
        m_factory->slot_stopAllPlayerVideo(PlayerTypePlayback, true, true);
        QCOMPARE(stops(), 1);
    }

    // The channel that played is unchecked while the other waits in a gap of its recordings:
    // the other is handed the play time again (over its own recordings now), else nothing
    // would report a time and it would wait for good.
    void theChannelsLeftTakeThePlayTimeAgain()
    {
        makeGrid(1);
        CommandRecorder recorder;
        // Builds a list of one recording. The channel's uid ties it to the window, and the times
        // go in as text, the form the factory reads.
        auto recordsOf = [](int channelId, const QDateTime &begin, const QDateTime &end) {
            RecordList r;
            r.channelUid = QString::fromStdString(
                    ZrpClient::instance()->getChannelById(channelId)->get_channel_uid());
            r.beginTime = begin.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            r.endTime = end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return QVector<RecordList> {r};
        };
        const QDateTime t0(QDate(2020, 4, 1), QTime(10, 0));
        // The first channel is recorded from 10:00 to 10:10 and the second from 10:15 to 10:20,
        // with play at 10:00 (1585735200 in UTC). So the second has nothing to play yet and
        // depends on the first for the time.
        m_factory->slot_addUsedChannel({m_channel, m_channel2});
        m_factory->slot_addRecordList(1585735200, recordsOf(m_channel, t0, t0.addSecs(600)));
        m_factory->slot_addRecordList(1585735200,
                                      recordsOf(m_channel2, t0.addSecs(900), t0.addSecs(1200)));
        // Read after both lists were added, since only the one further hand-over caused by the
        // stop is to be counted.
        const int handed = win(2)->recordRanges;
        m_factory->slot_stopChannelId({m_channel});
        QCOMPARE(win(2)->recordRanges, handed + 1);
    }

    void locateOnAStoppedWindowRestartsIt()
    {
        makeGrid(1);
        CommandRecorder recorder;
        // The window is bound to its channel but stopped (state 1), so there is no stream in which
        // to seek.
        win(1)->setChannelId(m_channel);
        win(1)->setInUse(true);
        win(1)->setPlayState(1);
        // The times are 10:00 to go to, within 09:00 to 11:00, in UTC seconds. A stopped window
        // gets a fresh start whose URL holds the time, and no locate command.
        m_factory->slot_locateTime(1, 1585735200, 1585731600, 1585738800);
        QVERIFY(recorder.of(COMMAND_TYPE_PLAY_LOCATE).isEmpty());
        QCOMPARE(recorder.of(COMMAND_TYPE_PLAY_START).size(), 1);
        QVERIFY(QString::fromUtf8(recorder.of(COMMAND_TYPE_PLAY_START).first().getMediaPath())
                        .contains(QStringLiteral("playRecTime=2020-04-01")));
        // A playing window gets a locate command instead.
        recorder.clear();
        win(1)->setPlayState(3);
        QSignalSpy reset(m_factory.get(), &VideoSubWinFactory::resetSpeed);
        // 100 seconds further on, at 10:01:40. The playing window keeps its stream and gets one
        // locate command with that second; it also receives a locate sequence, and the speed is
        // reset once.
        m_factory->slot_locateTime(1, 1585735300, 1585731600, 1585738800);
        QCOMPARE(recorder.of(COMMAND_TYPE_PLAY_LOCATE).size(), 1);
        QCOMPARE(recorder.of(COMMAND_TYPE_PLAY_LOCATE).first().getTimeSeconds(), 1585735300);
        QVERIFY(win(1)->locateSequence > 0);
        QCOMPARE(reset.count(), 1);
        // Connecting: nothing.
        recorder.clear();
        // State 2 is neither stopped nor playing, so neither a start nor a locate may go out.
        win(1)->setPlayState(2);
        m_factory->slot_locateTime(1, 1585735300, 1585731600, 1585738800);
        QVERIFY(recorder.lists.isEmpty());
    }

    void windowExchangeSwapsWindowsAndPairs()
    {
        makeGrid(1);
        CommandRecorder recorder;
        m_factory->slot_playAllFileVideo(1, {m_channel});
        m_factory->slot_playAllFileVideo(4, {m_channel2});
        // Kept as pointers, because after the exchange win(1) and win(4) return the other window.
        GridTestWindow *first = win(1);
        GridTestWindow *fourth = win(4);
        QCOMPARE(m_factory->usedPairs(),
                 (QVector<QPair<int, int>> {{m_channel, 1}, {m_channel2, 4}}));
        recorder.clear();
        // The drop is given as a point, and the layout rectangle that contains it decides which
        // window is the partner. The centre of rectangle 4 is well inside it.
        const QRect target = m_factory->layoutRects().value(4);
        m_factory->slot_exchangeStartId(1);
        m_factory->slot_exchangeEndPos(target.center());
        // The window objects trade ids and places, and the pairs follow: the channels keep their
        // order and only the window numbers change.
        QCOMPARE(m_factory->getSubWin(4), first);
        QCOMPARE(m_factory->getSubWin(1), fourth);
        QCOMPARE(first->getWinId(), 4);
        QCOMPARE(first->geometry(), target);
        QCOMPARE(fourth->getWinId(), 1);
        QCOMPARE(m_factory->usedPairs(),
                 (QVector<QPair<int, int>> {{m_channel, 4}, {m_channel2, 1}}));
        QVERIFY(recorder.lists.isEmpty()); // the streams go on
        // A drop on the start window itself changes nothing.
        m_factory->slot_exchangeStartId(4);
        m_factory->slot_exchangeEndPos(target.center());
        QCOMPARE(m_factory->getSubWin(4), first);
    }

    void layoutSwitchKeepsAWindowWhoseChannelStays()
    {
        makeGrid(1);
        CommandRecorder recorder;
        // The pairs are channel and window. The same channel may stand in two windows, and each
        // gets a stream of its own.
        m_factory->slot_sendSelectedLayout({{m_channel, 1}, {m_channel, 2}}, true);
        QCOMPARE(recorder.of(COMMAND_TYPE_PLAY_START).size(), 2);
        // The states are set by hand, since the recorder reports none. Window 2 has to count as
        // playing for the next layout to keep it.
        win(1)->setPlayState(3);
        win(2)->setPlayState(3);
        recorder.clear();
        // Window 2 keeps its channel; window 1 is dropped, window 3 is new.
        m_factory->slot_sendSelectedLayout({{m_channel, 2}, {m_channel, 3}}, true);
        QVERIFY(!recorder.windowsOf(COMMAND_TYPE_PLAY_STOP).contains(win(2)));
        QVERIFY(recorder.windowsOf(COMMAND_TYPE_PLAY_STOP).contains(win(1)));
        QCOMPARE(recorder.windowsOf(COMMAND_TYPE_PLAY_START), QVector<QObject *> {win(3)});
        QCOMPARE(win(2)->getPlayState(), 3);
        // A window that ended with an error is not restarted unless it is marked.
        recorder.clear();
        win(4)->setPlayState(0);
        m_factory->playLayout({{m_channel, 4}}, true);
        QVERIFY(recorder.of(COMMAND_TYPE_PLAY_START).isEmpty());
        win(4)->marked = true;
        m_factory->playLayout({{m_channel, 4}}, true);
        QCOMPARE(recorder.windowsOf(COMMAND_TYPE_PLAY_START), QVector<QObject *> {win(4)});

        // Saving: the used pairs in order, as the layout's windows.
        QVector<KtLayoutInfo> saved;
        // The adder answers 0 for success, and that answer becomes the argument of
        // saveLayoutResult. It keeps a copy of the layout for the checks below.
        MediaGridHooks::setLayoutAdder([&saved](KtLayoutInfo &layout) {
            saved.append(layout);
            return 0;
        });
        QSignalSpy result(m_factory.get(), &VideoSubWinFactory::saveLayoutResult);
        m_factory->slot_saveCurrentLayout(1, QStringLiteral("Hall"));
        QCOMPARE(result.first().at(0).toInt(), 0);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().getName(), QByteArray("Hall"));
        // The split mode is saved with the windows, so the layout can be shown again in the same
        // division.
        QCOMPARE(saved.first().getDivisionModel(), 1);
        const QVector<LayoutinfoStruct> windows = saved.first().getWindows();
        QCOMPARE(windows.size(), m_factory->usedPairs().size());
        // Window 2 comes first: it was kept from the earlier layout, while window 1 was dropped
        // and has left the pairs.
        QCOMPARE(windows.first().windowIndex, 2);
    }
};

// This defines a main() of its own, so these tests and those without a server have to be built as
// two separate programs.
QTEST_MAIN(TestVideoSubWinFactoryPlay)
#include "tst_videosubwinfactory_play.moc"
