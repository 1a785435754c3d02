// The window factory without a platform: windows by type, lookups and selection, player
// commands of sound, talk-back and recording, fisheye parameters, saving a layout, and the
// record segments of playback.
#include "tests/media/factory/GridTestSupport.h"

#include "media/factory/FisheyeParamStore.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/grid/MediaGridHooks.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QSignalSpy>
#include <QtTest>

using Segments = QVector<QPair<uint, uint>>;
// QTest needs the metatype to hold these vectors in a column and give them back through QFETCH.
// The alias is needed too, as the macro takes one argument and the comma inside QPair<uint, uint>
// would split the bare type in two.
Q_DECLARE_METATYPE(Segments)

class TestVideoSubWinFactory : public QObject
{
    Q_OBJECT

private:
    // The windows are children of this widget, and the factory keeps them by id. It is declared
    // first so that the factory, declared after it, is destroyed first; cleanup() keeps the same
    // order.
    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<VideoSubWinFactory> m_factory;

    // The cast holds because makeGrid() creates windows of the test type and no other. An id
    // outside the created range gives null, so callers must stay within 1..count.
    GridTestWindow *win(int id) { return static_cast<GridTestWindow *>(m_factory->getSubWin(id)); }

    /// Windows 1..count of the test type, split mode `mode`, each with a channel and playing.
    void makeGrid(int count, int mode)
    {
        // The rectangles are dropped at the end. The call matters because the factory keeps the
        // split mode from it: with mode 1 it counts 4 windows as usable, however many were
        // created. A QCOMPARE that fails in here leaves this helper, not the test that called it.
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(800, 600);
        m_factory = std::make_unique<VideoSubWinFactory>(m_parent.get());
        QCOMPARE(m_factory->createSubWins(GridTestWindow::Type, 1, count), 0);
        QMap<int, QRect> rects;
        m_factory->calcLayoutRects(mode, m_parent->rect(), rects);
    }
    void play(int id, int channel, int state = 3)
    {
        // Sets the window's own fields directly, so no player command is recorded for it. State 3
        // is playing; reconnectOnlyAfterAFailure_data() names the others.
        win(id)->setChannelId(channel);
        win(id)->setInUse(true);
        win(id)->setPlayState(state);
    }

private slots:
    void initTestCase()
    {
        // Must come before the first createSubWins(): a type that is not registered is refused
        // with -1, as 777 is below, and makeGrid() would then have no windows.
        GridTestWindow::registerType();
        cacheTestChannels(40);
    }
    void cleanup()
    {
        // Runs after each test and each data row, failed ones included. The factory goes before
        // the widget its windows sit in, and the hooks are reset because some capture locals of
        // the test that set them.
        m_factory.reset();
        m_parent.reset();
        MediaGridHooks::reset();
    }

    // The arguments after the type are the first id and the count, so 1 and 16 give the ids 1 to
    // 16, and 17 is the first that is missing. A refused type must leave no half-made windows
    // behind.
    void createsWindowsOnlyForKnownTypes()
    {
        QWidget parent;
        VideoSubWinFactory factory(&parent);
        QCOMPARE(factory.createSubWins(777, 1, 4), -1);
        QVERIFY(factory.subWins().isEmpty());
        QCOMPARE(factory.createSubWins(GridTestWindow::Type, 1, 16), 0);
        QCOMPARE(factory.subWins().size(), 16);
        QCOMPARE(factory.getSubWin(7)->getWinId(), 7);
        QCOMPARE(int(factory.getSubWin(7)->getFunctionId()), GridTestWindow::Type);
        QCOMPARE(factory.getSubWin(7)->parentWidget(), &parent);
        QVERIFY(!factory.getSubWin(17));
        factory.destroyAllSubWins();
        QVERIFY(factory.subWins().isEmpty());
    }

    void lookupsAndSelection()
    {
        makeGrid(16, 1);
        QRect rect(1, 2, 3, 4);
        // For a window that does not exist the result still converts to true, and the rectangle
        // passed in is left alone. The uneven values 1, 2, 3, 4 would show a write to any one of
        // its fields.
        QVERIFY(m_factory->getSubWinGeometry(99, rect));
        QCOMPARE(rect, QRect(1, 2, 3, 4));
        QCOMPARE(m_factory->getSelectedWinId(), -1);
        // Sixteen windows exist, but split mode 1 shows four, and the free count stops there.
        QCOMPARE(m_factory->countFreeSubWins(), 4);
        play(2, 5);
        QCOMPARE(m_factory->countFreeSubWins(), 3);
        // Window 2 is taken, so the search from 2 gives 3. From 5 it gives 0, although windows 5
        // to 16 exist and are unused, because they lie past the four of the split. As ids start at
        // 1, 0 can mean none.
        QCOMPARE(m_factory->nextFreeSubWin(2), 3);
        QCOMPARE(m_factory->nextFreeSubWin(5), 0);
        QCOMPARE(m_factory->getWinIdByChannelId(5), 2);
        QCOMPARE(m_factory->getChannelIdByWinId(2), 5);
        // A missing window reports channel 0, the same value a window without a channel has, so
        // callers need one test for both.
        QCOMPARE(m_factory->getChannelIdByWinId(40), 0);

        QSignalSpy selected(m_factory.get(), &VideoSubWinFactory::winSelected);
        m_factory->selectWindow(3, false);
        QCOMPARE(m_factory->getSelectedWinId(), 3);
        QCOMPARE(selected.count(), 1);
        // Selecting a missing window clears the selection to -1 instead of keeping window 3. The
        // signal count stays at 1, so listeners of winSelected are not told of the clearing.
        m_factory->selectWindow(99, true);
        QCOMPARE(m_factory->getSelectedWinId(), -1);
        QCOMPARE(selected.count(), 1);
    }

    void initSuccessAtTheWindowCountOfTheMode()
    {
        // Mode 5 splits into nine, so the target is 9 and not the 16 windows created. Eight
        // reports stay silent, the ninth emits with 9 as its argument, and the tenth emits again:
        // the count is not started over once the target is reached.
        makeGrid(16, 5);
        QSignalSpy spy(m_factory.get(), &VideoSubWinFactory::initSuccess);
        for (int i = 0; i < 8; ++i)
            m_factory->slot_countInitSuccess();
        QCOMPARE(spy.count(), 0);
        m_factory->slot_countInitSuccess();
        m_factory->slot_countInitSuccess();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 9);
    }

    void alarmReachesEveryWindowOfTheChannel()
    {
        // Channel 11 is put in two windows on purpose. Both run their alarm timer, but the popup
        // opens in the first of them, window 3, so one alarm does not raise two popups. Channel 0
        // starts nothing in window 3.
        makeGrid(8, 4);
        play(3, 11);
        play(7, 11);
        m_factory->slot_alarmNotify(0);
        QCOMPARE(win(3)->alarmTimers, 0);
        m_factory->slot_alarmNotify(11);
        QCOMPARE(win(3)->alarmTimers, 1);
        QCOMPARE(win(7)->alarmTimers, 1);
        QCOMPARE(win(3)->alarmPopups, 1);
        QCOMPARE(win(7)->alarmPopups, 0);
    }

    void soundPlaysInOneWindowAtATime()
    {
        makeGrid(8, 4);
        // Takes the place of the player for as long as it lives, so it has to exist before the
        // first slot that sends a command.
        CommandRecorder recorder;
        play(3, 1);
        play(5, 2);
        // The starting point has two windows to silence: 5 plays sound and 2 talks. Opening sound
        // in 3 must end both, with one stop command of the matching type for each, and then send
        // one start for window 3.
        win(5)->setAudioOpen(true);
        win(2)->talking = true;
        play(2, 4);
        QCOMPARE(m_factory->slot_setPlayAudio(3, true), 1);
        QVERIFY(win(3)->isAudioOpen());
        QVERIFY(!win(5)->isAudioOpen());
        QVERIFY(!win(2)->talking);
        QCOMPARE(recorder.windowsOf(COMMAND_TYPE_TALK_STOP), QVector<QObject *> {win(2)});
        QCOMPARE(recorder.windowsOf(COMMAND_TYPE_SOUND_STOP), QVector<QObject *> {win(5)});
        QCOMPARE(recorder.windowsOf(COMMAND_TYPE_SOUND_START), QVector<QObject *> {win(3)});
        // Window 0 does not exist; the answer is 0 where the call for window 3 gave 1.
        QCOMPARE(m_factory->slot_setPlayAudio(0, true), 0);
        m_factory->slot_setPlayAudio(3, false);
        QVERIFY(!win(3)->isAudioOpen());
    }

    void talkClosesOtherTalkAndSoundFirst()
    {
        makeGrid(8, 4);
        CommandRecorder recorder;
        play(2, 1);
        play(4, 2);
        // Window 4 holds both talk and sound, so opening talk in window 2 has two things to close
        // there. Neither may still be open once window 2 talks.
        win(4)->talking = true;
        win(4)->setAudioOpen(true);
        QSignalSpy opened(m_factory.get(), &VideoSubWinFactory::ctrlTalkOpenSuccess);
        m_factory->slot_ctrlTalk(2, true);
        QVERIFY(!win(4)->talking);
        QVERIFY(!win(4)->isAudioOpen());
        QVERIFY(win(2)->talking);
        const QVector<PlayerCommand> starts = recorder.of(COMMAND_TYPE_TALK_START);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.first().getTalkEncoderType(), 102);
        // Reads the last signal, not the first, so one sent while the talk of window 4 was being
        // closed would not disturb the check.
        QCOMPARE(opened.last().at(0).toBool(), true);
    }

    void talkFailuresWarnWithTheirTexts_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("code");
        // The player's result -603 has a warning code of its own, -10007. Another failure, tried
        // here with -1, falls to the general code -10008.
        QTest::newRow("no headset") << -603 << -10007;
        QTest::newRow("other") << -1 << -10008;
    }
    void talkFailuresWarnWithTheirTexts()
    {
        QFETCH(int, result);
        QFETCH(int, code);
        makeGrid(4, 1);
        CommandRecorder recorder;
        // The recorder answers a command type with the result stored for it, so the refusal has to
        // be in place before slot_ctrlTalk() sends the start.
        recorder.results.insert(COMMAND_TYPE_TALK_START, result);
        play(1, 1);
        QSignalSpy warning(m_factory.get(), &VideoSubWinFactory::sendWarning);
        m_factory->slot_ctrlTalk(1, true);
        QVERIFY(!win(1)->talking);
        QCOMPARE(warning.count(), 1);
        // The expected text comes from the translator itself, which keeps the test independent of
        // the language in use. The key check after it then pins down which text -10007 stands for.
        QCOMPARE(warning.first().at(0).toString(),
                 ZRPErrorCodeTranslator::instance()->translate(code));
        if (code == -10007)
            QCOMPARE(QString::fromLatin1(ZRPErrorCodeTranslator::keyOf(code)),
                     QStringLiteral("TK_Headset"));
    }

    void recordFoldersAndSnapshotNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("snapshot");
        // With the /tmp/ in front the folder is 305 characters long, and both results must carry
        // it uncut.
        const QString longFolder = QStringLiteral("/tmp/") + QString(300, QLatin1Char('f'));
        // A recording gets a folder per name and below it one per start time, written without
        // separators. A snapshot is a file directly in the folder, with the time after the name.
        // 14:05:09 shows that the minutes and seconds keep their leading zero.
        QTest::newRow("plain") << "/data/rec"
                               << "Gate"
                               << "/data/rec/Gate/20200401140509"
                               << "/data/rec/Gate_2020-04-01_14-05-09.jpg";
        // The slash already at the end is not doubled, so both results equal those of the plain
        // row.
        QTest::newRow("trailing slash") << "/data/rec/"
                                        << "Gate"
                                        << "/data/rec/Gate/20200401140509"
                                        << "/data/rec/Gate_2020-04-01_14-05-09.jpg";
        QTest::newRow("backslashes") << "C:\\rec"
                                     << "Gate"
                                     << "C:/rec/Gate/20200401140509"
                                     << "C:/rec/Gate_2020-04-01_14-05-09.jpg";
        // The slashes and the leading dot each become an underscore: "../up/x" turns into
        // "_._up_x". The name stays a single path component and cannot lead out of the folder
        // "/r".
        QTest::newRow("separator in name") << "/r"
                                           << "../up/x"
                                           << "/r/_._up_x/20200401140509"
                                           << "/r/_._up_x_2020-04-01_14-05-09.jpg";
        QTest::newRow("300-character folder")
                << longFolder << "U" << longFolder + "/U/20200401140509"
                << longFolder + "/U_2020-04-01_14-05-09.jpg";
    }
    void recordFoldersAndSnapshotNames()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, record);
        QFETCH(QString, snapshot);
        // Both functions are static and take the time as an argument, so a fixed time gives exact
        // paths and no grid is needed.
        const QDateTime at(QDate(2020, 4, 1), QTime(14, 5, 9));
        QCOMPARE(VideoSubWinFactory::recordFolderOf(folder, name, at), record);
        QCOMPARE(VideoSubWinFactory::snapshotPathOf(folder, name, at), snapshot);
    }

    void recordingFollowsThePlayersAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("recording");
        QTest::newRow("started") << 0 << true;
        QTest::newRow("not started") << -1 << false;
    }
    void recordingFollowsThePlayersAnswer()
    {
        QFETCH(int, answer);
        QFETCH(bool, recording);
        makeGrid(4, 1);
        CommandRecorder recorder;
        recorder.results.insert(COMMAND_TYPE_RECORD_START, answer);
        recorder.results.insert(COMMAND_TYPE_RECORD_STOP, answer);
        play(1, 3);
        // slot_ctrlRecord() without arguments works on the selected window, so the selection has
        // to come first.
        m_factory->selectWindow(1, false);
        m_factory->slot_ctrlRecord();
        QCOMPARE(win(1)->recording, recording);
        // One start command goes out whichever way the player answers; the window's recording flag
        // follows the answer and not the request. The name in the command is that of channel 3.
        const QVector<PlayerCommand> starts = recorder.of(COMMAND_TYPE_RECORD_START);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.first().getRecordName(), QStringLiteral("Cam 3"));
        QCOMPARE(starts.first().getRecordSizeLimit(), qint64(128));
        QVERIFY(starts.first().getRecordFolder().contains(QStringLiteral("/Gate/")));
        if (recording) {
            m_factory->slot_ctrlRecord(); // toggles: stops again
            QCOMPARE(recorder.of(COMMAND_TYPE_RECORD_STOP).size(), 1);
            QVERIFY(!win(1)->recording);
        }
    }

    void snapshotSaysWhereItWentOrThatItFailed_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("taken") << 0;
        QTest::newRow("refused by the player") << -1;
    }
    void snapshotSaysWhereItWentOrThatItFailed()
    {
        QFETCH(int, answer);
        makeGrid(4, 1);
        CommandRecorder recorder;
        recorder.results.insert(COMMAND_TYPE_PLAY_SNAPSHOT, answer);
        play(1, 3);
        m_factory->selectWindow(1, false);
        QSignalSpy taken(m_factory.get(), &VideoSubWinFactory::snapshotTaken);
        m_factory->slot_snapShot();
        QCOMPARE(recorder.of(COMMAND_TYPE_PLAY_SNAPSHOT).size(), 1);
        // One signal is sent for either outcome. Its first argument is the success flag. The
        // second ends in .jpg only on success, so a refused snapshot does not name a file that was
        // never written.
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken.first().at(0).toBool(), answer == 0);
        const QString path = taken.first().at(1).toString();
        QCOMPARE(path.endsWith(QStringLiteral(".jpg")), answer == 0);
    }

    void reconnectOnlyAfterAFailure_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("tried");
        // A stream that ended (0) or failed (4) is tried again. Stopped (1) and paused (5) are
        // left alone, and a playing one (3) needs no reconnect.
        QTest::newRow("ended") << 0 << true;
        QTest::newRow("stopped") << 1 << false;
        QTest::newRow("playing") << 3 << false;
        QTest::newRow("failed") << 4 << true;
        QTest::newRow("paused") << 5 << false;
    }
    void reconnectOnlyAfterAFailure()
    {
        QFETCH(int, state);
        QFETCH(bool, tried);
        makeGrid(4, 1);
        CommandRecorder recorder;
        play(2, 31, state);
        // A request can name a channel the window does not show; window 2 has 31 here, not 32. It
        // must be ignored even in the rows whose state allows a reconnect, so it is sent first,
        // while the flag is still false.
        m_factory->slot_reconnect(2, 32, 2); // not the window's channel
        QVERIFY(!win(2)->reconnecting);
        // Not logged in: no URL, so a reconnect that is tried shows the broken connection.
        m_factory->slot_reconnect(2, 31, 2);
        QCOMPARE(win(2)->reconnecting, tried);
        QVERIFY(recorder.of(COMMAND_TYPE_PLAY_START).isEmpty());
    }

    void fisheyeParametersSavedAfterAModeChangeNotAfterADrag()
    {
        makeGrid(4, 1);
        CommandRecorder recorder;
        // This is the block the recorder hands back when the parameters are read from the player.
        // The values 2, 5 and 42 are followed from here into the store and out again.
        recorder.playerBlock.mountType = 2;
        recorder.playerBlock.showMode = 5;
        recorder.playerBlock.rectify[0] = 42;
        play(1, 21);
        win(1)->setFishEyeOpen(true);

        m_factory->slot_changeFishEyeMountMode(2); // nothing selected: nothing sent
        QVERIFY(recorder.fisheye.isEmpty());
        m_factory->selectWindow(1, false);
        // A drag sends its own command and nothing more: the store still has no block for channel
        // 21 afterwards.
        m_factory->slot_mouseDragOperation(QPoint(5, 6));
        FisheyeCtrlParam stored;
        QVERIFY(!m_factory->fisheyeStore()->read(21, stored));
        QCOMPARE(recorder.share.size(), 1);
        QCOMPARE(recorder.share.first().commandType, int(COMMAND_TYPE_PLAY_MOUSE_DRAG));

        m_factory->slot_changeFishEyeMountMode(2);
        // A mode change sends two commands in this order: the new mount type, then a read of the
        // player's whole block. The first carries -1 as show mode, yet 5 is stored, so what is
        // saved is the block read back and not the one sent.
        QCOMPARE(recorder.fisheye.size(), 2);
        QCOMPARE(recorder.fisheye.at(0).commandType, int(COMMAND_TYPE_PLAY_FISHEYE_MOUNTTYPE));
        QCOMPARE(recorder.fisheye.at(0).mountType, 2);
        QCOMPARE(recorder.fisheye.at(0).showMode, -1);
        QCOMPARE(recorder.fisheye.at(1).commandType, int(COMMAND_TYPE_GET_FISHEYE_PARAM));
        QVERIFY(m_factory->fisheyeStore()->read(21, stored));
        // The channel id travels in this field of the stored block; the player's block did not
        // have it set by the test.
        QCOMPARE(stored.reserved, 21);
        QCOMPARE(stored.showMode, 5);

        // The next start of the channel in a fisheye window sends the saved block.
        recorder.clear();
        // Window 2 is used so that the block must come from the store by channel: it was saved
        // through window 1. The window also takes over mount type 2 from it.
        win(2)->setFishEyeOpen(true);
        m_factory->applyFisheyeParam(2, 21);
        QCOMPARE(recorder.fisheye.size(), 1);
        QCOMPARE(recorder.fisheye.first().commandType, int(COMMAND_TYPE_SET_FISHEYE_PARAM));
        QCOMPARE(int(recorder.fisheye.first().rectify[0]), 42);
        QCOMPARE(win(2)->getFishEyeMountMode(), 2);
        // A channel without a saved block sends nothing.
        recorder.clear();
        m_factory->applyFisheyeParam(2, 22);
        QVERIFY(recorder.fisheye.isEmpty());
        // A failed mode change keeps the file as it was.
        recorder.fisheyeResult = -1;
        // The player's block now differs from the stored one, so a save after the failed command
        // would show up as 9 instead of 5.
        recorder.playerBlock.showMode = 9;
        m_factory->slot_changeFishEyeDisplayMode(2, 9);
        QVERIFY(m_factory->fisheyeStore()->read(21, stored));
        QCOMPARE(stored.showMode, 5);
    }

    void savingWithoutPairsReportsDeviceNull()
    {
        makeGrid(4, 1);
        // No window is in use, so there are no pairs to save: the result is -10151 and the adder
        // is never called. The tour is told to stop all the same, with -1 as its argument.
        int adds = 0;
        MediaGridHooks::setLayoutAdder([&adds](KtLayoutInfo &) { return ++adds, 0; });
        QSignalSpy result(m_factory.get(), &VideoSubWinFactory::saveLayoutResult);
        QSignalSpy tour(m_factory.get(), &VideoSubWinFactory::stopScanThread);
        m_factory->slot_saveCurrentLayout(1, QStringLiteral("Hall"));
        QCOMPARE(result.count(), 1);
        QCOMPARE(result.first().at(0).toInt(), -10151);
        QCOMPARE(adds, 0);
        QCOMPARE(tour.count(), 1);
        QCOMPARE(tour.first().at(0).toInt(), -1);
    }

    void usedChannelsTakeFreeWindowsWithoutPlaying()
    {
        makeGrid(4, 1);
        CommandRecorder recorder;
        play(1, 9);
        // Window 1 is taken by channel 9, so 3, 4 and 5 go to windows 2, 3 and 4, and 6 finds no
        // room. The windows are marked in use, but no command list goes to the player.
        m_factory->slot_addUsedChannel({3, 4, 5, 6});
        QCOMPARE(win(2)->getChannelId(), 3);
        QCOMPARE(win(4)->getChannelId(), 5);
        QVERIFY(win(4)->isInUse());
        QVERIFY(recorder.lists.isEmpty());
    }

    void badInputStartsNothing()
    {
        makeGrid(4, 1);
        CommandRecorder recorder;
        QSignalSpy failed(m_factory.get(), &VideoSubWinFactory::isConnectServerFailed);
        // A channel that does not exist: no URL, nothing started.
        m_factory->slot_startPlay({-5}, false);
        QCOMPARE(failed.count(), 1);
        // A window that does not exist.
        m_factory->slot_playWndVideo(77, 3, 32);
        m_factory->slot_playWndVideo(0, 3, 32);
        m_factory->slot_locateTime(77, 10, 5, 20);
        m_factory->slot_stopChannelId({12345});
        m_factory->slot_stopPlay({0, 12345});
        m_factory->slot_ctrlRecord(77, true);
        m_factory->slot_snapShot();
        m_factory->slot_exchangeStartId(88);
        m_factory->slot_exchangeEndPos(QPoint(-50, -50));
        m_factory->slot_addRecordList(10, {});
        // Both times are valid, so the unknown channel alone must keep this recording out of the
        // merged segments.
        RecordList unknown;
        unknown.channelUid = QStringLiteral("NO_SUCH_001");
        unknown.beginTime = QStringLiteral("2020-04-01 10:00:00");
        unknown.endTime = QStringLiteral("2020-04-01 11:00:00");
        m_factory->slot_addRecordList(10, {unknown});
        QVERIFY(m_factory->mergedRecordSegments().isEmpty());
        QVERIFY(recorder.of(COMMAND_TYPE_PLAY_START).isEmpty());
        QVERIFY(recorder.of(COMMAND_TYPE_PLAY_LOCATE).isEmpty());
    }

    void insertRecordSegment_data()
    {
        QTest::addColumn<Segments>("list");
        QTest::addColumn<uint>("begin");
        QTest::addColumn<uint>("end");
        QTest::addColumn<Segments>("expected");
        // The base for most rows: a sorted list whose segments do not touch. Both ends belong to a
        // segment, and two that are one second apart count as one: 1-9 joins 10-20 to 1-20, and
        // 15-39 reaches 40-50. At 25-30 there is a real gap on both sides, so it stays separate.
        const Segments two {{10, 20}, {40, 50}};
        QTest::newRow("empty") << Segments() << 5u << 8u << Segments {{5, 8}};
        QTest::newRow("before") << two << 1u << 5u << Segments {{1, 5}, {10, 20}, {40, 50}};
        QTest::newRow("touching front") << two << 1u << 9u << Segments {{1, 20}, {40, 50}};
        QTest::newRow("ending on begin") << two << 1u << 10u << Segments {{1, 20}, {40, 50}};
        QTest::newRow("inside") << two << 12u << 18u << two;
        QTest::newRow("front overlap") << two << 5u << 15u << Segments {{5, 20}, {40, 50}};
        QTest::newRow("touching back") << two << 21u << 30u << Segments {{10, 30}, {40, 50}};
        QTest::newRow("between") << two << 25u << 30u << Segments {{10, 20}, {25, 30}, {40, 50}};
        QTest::newRow("joins both") << two << 15u << 39u << Segments {{10, 50}};
        QTest::newRow("reaches into next") << two << 15u << 45u << Segments {{10, 50}};
        // 15-50 overlaps 10-20, covers 30-35 whole and ends before 60-70. The first two are
        // replaced by 10-50, and the last must be left untouched.
        QTest::newRow("swallows next") << Segments {{10, 20}, {30, 35}, {60, 70}} << 15u << 50u
                                       << Segments {{10, 50}, {60, 70}};
        QTest::newRow("after") << two << 60u << 70u << Segments {{10, 20}, {40, 50}, {60, 70}};
        // The begin is 0, the lowest unsigned value, where begin - 1 would wrap round to the
        // largest.
        QTest::newRow("covers all") << two << 0u << 100u << Segments {{0, 100}};
    }
    void insertRecordSegment()
    {
        QFETCH(Segments, list);
        QFETCH(uint, begin);
        QFETCH(uint, end);
        QFETCH(Segments, expected);
        // QFETCH made a copy of the row's list, and that copy is changed in place.
        VideoSubWinFactory::insertRecordSegment(qMakePair(begin, end), list);
        QCOMPARE(list, expected);
    }

    void skipToTheNextRecordedTime_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("skip");
        // The recordings are 100-200 and 300-400; a skip of 0 means that no jump is expected.
        // Forward, the end is what counts: at 200 the first recording is over, so play goes to
        // 300. Backward it is the begin: at 300 play goes to 200, the end of the recording before.
        QTest::newRow("forward into a gap") << true << 100 << 200 << 300;
        QTest::newRow("forward still recorded") << true << 100 << 150 << 0;
        QTest::newRow("forward past the last") << true << 300 << 400 << 0;
        QTest::newRow("backward into a gap") << false << 300 << 400 << 200;
        QTest::newRow("backward still recorded") << false << 320 << 400 << 0;
        QTest::newRow("backward before the first") << false << 100 << 200 << 0;
    }
    void skipToTheNextRecordedTime()
    {
        QFETCH(bool, forward);
        QFETCH(int, begin);
        QFETCH(int, end);
        QFETCH(int, skip);
        makeGrid(4, 1);
        MediaGridHooks::setDirectionGetter([forward] { return forward; });
        m_factory->mergeRecordSegments({{100, 200}, {300, 400}});
        // Taken after the merge and just before the call, as the rows without a jump expect
        // exactly this time to remain.
        const ulong before = m_factory->currentPlayTime();
        m_factory->slot_isSkipTime(begin, end);
        QCOMPARE(m_factory->currentPlayTime(), skip ? ulong(skip) : before);
    }

    void segmentsOfRecordLists()
    {
        // The first recording ends at 10:59:59 and the second begins at 11:00:00, one second
        // later, so they become one segment from 10:00 to 11:30, which is 5400 seconds. The one
        // that ends before it begins and the one with an unreadable begin add nothing. The texts
        // are taken as UTC.
        RecordList a;
        a.beginTime = QStringLiteral("2020-04-01 10:00:00");
        a.endTime = QStringLiteral("2020-04-01 10:59:59");
        RecordList b = a;
        b.beginTime = QStringLiteral("2020-04-01 11:00:00");
        b.endTime = QStringLiteral("2020-04-01 11:30:00");
        RecordList reversed = a;
        reversed.beginTime = QStringLiteral("2020-04-01 12:00:00");
        reversed.endTime = QStringLiteral("2020-04-01 11:59:00");
        RecordList broken = a;
        broken.beginTime = QStringLiteral("not a time");
        Segments segments;
        VideoSubWinFactory::recordSegmentsFromList({a, b, reversed, broken}, segments);
        const uint begin = QDateTime(QDate(2020, 4, 1), QTime(10, 0), Qt::UTC).toSecsSinceEpoch();
        QCOMPARE(segments, (Segments {{begin, begin + 5400}}));
    }
};

QTEST_MAIN(TestVideoSubWinFactory)
#include "tst_videosubwinfactory.moc"
