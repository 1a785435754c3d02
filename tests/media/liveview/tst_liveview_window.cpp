// The live video window offscreen, without a grid: play states and codes against the
// reconnect timer and isPlayable, the menu's enabling for playing and touring windows, the
// encoding and temperature replies, drops from the device tree, the long press, the stream
// kept across a maximise, the alarm frame and the stop hook of a running recording.

#include "media/liveview/LiveViewVideoSubWin.h"
#include "media/title/SuspendedIconLabel.h"

#include "app/i18n/AppLanguageTr.h"

#include "app/core/AppContext.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/settings/AppConfigHelper.h"
#include "app/startup/AppExit.h"
#include "resources/KtResources.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
std::unique_ptr<LiveViewVideoSubWin> makeWindow(int winId = 4)
{
    auto win = std::make_unique<LiveViewVideoSubWin>();
    win->setFunctionId(1);
    win->setWinId(winId);
    win->resize(400, 300);
    win->initForm();
    return win;
}

ParlexChannel channel(int id, int state)
{
    ParlexChannel c;
    c.set_id(id);
    c.set_channel_state(state);
    return c;
}

Node channelNode(const ParlexChannel &c, int type = 1)
{
    Node node;
    node.id = c.get_id();
    node.uid = QStringLiteral("001#9#%1").arg(c.get_id());
    node.type = type;
    node.record = &c;
    return node;
}
} // namespace

class TestLiveViewWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playStateAndReconnect_data();
    void playStateAndReconnect();
    void repeatedStateIgnoredUnlessForced();
    void codelessFailureKeepsTheError_data();
    void codelessFailureKeepsTheError();
    void menuEnabling_data();
    void menuEnabling();
    void menuShowsTheWindowState();
    void encodeReplySetsStreamEntries_data();
    void encodeReplySetsStreamEntries();
    void temperatureReply_data();
    void temperatureReply();
    void drops_data();
    void drops();
    void longPress();
    void maximiseKeepsStream_data();
    void maximiseKeepsStream();
    void alarmFrame();
    void stopHookEndsRecording();
};

void TestLiveViewWindow::initTestCase()
{
    ktInitResources();
    Node::registerMetaTypes();
    qRegisterMetaType<PlayCtrlParam>("PlayCtrlParam");
}

void TestLiveViewWindow::playStateAndReconnect_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("touring");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("playable");
    QTest::newRow("retryable error reconnects") << 0 << -7006 << false << true << false;
    QTest::newRow("failed with retryable error") << 4 << -4011 << false << true << false;
    QTest::newRow("final error stays") << 0 << -7003 << false << false << true;
    QTest::newRow("final -4005") << 4 << -4005 << false << false << true;
    QTest::newRow("tour window never reconnects") << 0 << -7006 << true << false << true;
    QTest::newRow("playing") << 3 << 0 << false << false << false;
    QTest::newRow("connecting") << 2 << 0 << false << false << true;
    QTest::newRow("no stream yet") << 9 << 0 << false << false << true;
}

void TestLiveViewWindow::playStateAndReconnect()
{
    QFETCH(int, state);
    QFETCH(int, code);
    QFETCH(bool, touring);
    QFETCH(bool, timer);
    QFETCH(bool, playable);
    auto win = makeWindow();
    win->setStreamId(2);
    win->setPlaySource(QStringLiteral("key-of-stream"));
    win->setMarked(touring);
    QSignalSpy stops(win.get(), &VideoSubWin::stop);
    QSignalSpy reconnects(win.get(), &VideoSubWin::reconnect);
    QVERIFY(win->refreshPlayStatus(state, code));
    QCOMPARE(win->getPlayState(), state);
    QCOMPARE(win->reconnectTimer()->isActive(), timer);
    QCOMPARE(win->isPlayable(QStringLiteral("key-of-stream")), playable);
    // Another stream may always be played into the window.
    QVERIFY(win->isPlayable(QStringLiteral("another-stream")));
    if (timer) {
        // The stream is stopped at once and asked for again when the timer runs out.
        QCOMPARE(stops.count(), 1);
        QCOMPARE(stops.at(0).at(0).value<PlayCtrlParam>().winId, 4);
        QCOMPARE(win->reconnectTimer()->interval(), LiveViewVideoSubWin::ReconnectMs);
        win->reconnectTimer()->setInterval(1);
        QTRY_COMPARE(reconnects.count(), 1);
        QCOMPARE(reconnects.at(0).at(0).toInt(), 4);
        QCOMPARE(reconnects.at(0).at(2).toInt(), 2);
        QVERIFY(!win->reconnectTimer()->isActive());
    } else {
        QCOMPARE(stops.count(), 0);
    }
}

void TestLiveViewWindow::repeatedStateIgnoredUnlessForced()
{
    auto win = makeWindow();
    QVERIFY(win->refreshPlayStatus(3, 0));
    QVERIFY(!win->refreshPlayStatus(3, 0));
    QVERIFY(!win->refreshPlayStatus(-1, 0));
    win->setForceStatusRefresh(true);
    QVERIFY(win->refreshPlayStatus(3, 0));
    // A normal state clears the force flag again.
    QVERIFY(!win->refreshPlayStatus(3, 0));
}

void TestLiveViewWindow::codelessFailureKeepsTheError_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("timer");
    QTest::newRow("final stays final") << -7003 << false;
    QTest::newRow("retry stays a retry") << -7006 << true;
}

void TestLiveViewWindow::codelessFailureKeepsTheError()
{
    QFETCH(int, code);
    QFETCH(bool, timer);
    auto win = makeWindow();
    win->setPlaySource(QStringLiteral("key"));
    QVERIFY(win->refreshPlayStatus(3, 0));
    QVERIFY(win->refreshPlayStatus(0, code));
    // The stream's end follows as a failure without a code, and an ignored report.
    QVERIFY(win->refreshPlayStatus(4, 0));
    QVERIFY(!win->refreshPlayStatus(-1, 0));
    QCOMPARE(win->lastErrorCode(), code);
    QCOMPARE(win->reconnectTimer()->isActive(), timer);
    QCOMPARE(win->isPlayable(QStringLiteral("key")), !timer);
}

void TestLiveViewWindow::menuEnabling_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("touring");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("playing")
            << 3 << false
            << QStringList {"TK_Close",
                            "TK_StartRecord",
                            "TK_Snapshoot",
                            "TK_ContinuouslySnapshoot",
                            "TK_ShowTitle",
                            "TK_StreamInfo",
                            "TK_HardwareAcceleration"} // A box camera: no audio, no 3-D, no zoom to
                                                       // restore, no thermal or fisheye picture.
            << QStringList {"TK_StartAudio",   "TK_StartIntercom",        "TK_Start3D",
                            "TK_Restore",      "TK_OpenMouseTemperature", "TK_ShowAreaTemperature",
                            "TK_PanoramaTool", "TK_FisheyeTool"};
    QTest::newRow("touring") << 3 << true
                             << QStringList {"TK_Close", "TK_Snapshoot", "TK_ShowTitle"}
                             << QStringList {"TK_StartRecord", "TK_ContinuouslySnapshoot",
                                             "TK_StartAudio", "TK_Start3D"};
    QTest::newRow("stopped") << 1 << false << QStringList {"TK_Close", "TK_CloseAll"}
                             << QStringList {"TK_StartRecord", "TK_Snapshoot", "TK_ShowTitle",
                                             "TK_StreamInfo", "TK_HardwareAcceleration"};
}

void TestLiveViewWindow::menuEnabling()
{
    QFETCH(int, state);
    QFETCH(bool, touring);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    auto win = makeWindow();
    win->setPlayState(state);
    win->setMarked(touring);
    QMenu *menu = win->contextMenu();
    QVERIFY(menu);
    for (const QString &key : enabled) {
        QVERIFY2(win->menuAction(key), qPrintable(key));
        QVERIFY2(win->menuAction(key)->isEnabled(), qPrintable(key));
    }
    for (const QString &key : disabled) {
        QVERIFY2(win->menuAction(key), qPrintable(key));
        QVERIFY2(!win->menuAction(key)->isEnabled(), qPrintable(key));
    }
}

void TestLiveViewWindow::menuShowsTheWindowState()
{
    auto win = makeWindow();
    win->setPlayState(3);
    QVERIFY(win->contextMenu());
    const QStringList checkable {
            "TK_StartAudio", "TK_StartIntercom", "TK_StartRecord", "TK_ContinuouslySnapshoot",
            "TK_ShowTitle",  "TK_StreamInfo",    "TK_Mainstream"};
    for (const QString &key : checkable)
        QVERIFY2(win->menuAction(key)->isCheckable(), qPrintable(key));
    QVERIFY(!win->menuAction(QStringLiteral("TK_StartRecord"))->isChecked());
    QVERIFY(win->menuAction(QStringLiteral("TK_Mainstream"))->isChecked());
    // The window's state shows as ticks the next time the menu opens, and at once.
    win->setRecordState(true);
    QVERIFY(win->menuAction(QStringLiteral("TK_StartRecord"))->isChecked());
    QVERIFY(win->recordMark() && !win->recordMark()->isHidden());
    win->onAudioStateChanged(true);
    QVERIFY(win->contextMenu());
    QVERIFY(win->menuAction(QStringLiteral("TK_StartRecord"))->isChecked());
    QVERIFY(win->menuAction(QStringLiteral("TK_StartAudio"))->isChecked());
    win->setRecordState(false);
    QVERIFY(win->contextMenu());
    QVERIFY(!win->menuAction(QStringLiteral("TK_StartRecord"))->isChecked());
    QVERIFY(!win->recordMark());
}

void TestLiveViewWindow::encodeReplySetsStreamEntries_data()
{
    QTest::addColumn<int>("streams");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<bool>>("enabled");
    QTest::newRow("one stream") << 1 << 0 << QVector<bool> {true, false, false};
    QTest::newRow("two streams") << 2 << 0 << QVector<bool> {true, true, false};
    QTest::newRow("three streams") << 3 << 0 << QVector<bool> {true, true, true};
    // A failed reply and an odd count leave the entries as they were.
    QTest::newRow("failed reply") << 1 << -7011 << QVector<bool> {true, true, true};
    QTest::newRow("no streams") << 0 << 0 << QVector<bool> {true, true, true};
}

void TestLiveViewWindow::encodeReplySetsStreamEntries()
{
    QFETCH(int, streams);
    QFETCH(int, code);
    QFETCH(QVector<bool>, enabled);
    auto win = makeWindow();
    win->setPlayState(3);
    QVERIFY(win->contextMenu());
    auto *reply = new ParlexGetVideoEncodeParamResponseMessage;
    for (int i = 1; i <= streams; ++i) {
        ParlexVideoEncodeChannel s;
        s.set_stream_id(i);
        s.set_width(1280 / i);
        s.set_height(720 / i);
        reply->add(s);
    }
    win->setPendingRequests(41, 0);
    ZRPAsyncMessageRecvEvent event(reply, code, 41);
    QApplication::sendEvent(win.get(), &event);
    const QStringList keys {"TK_Mainstream", "TK_Secondarystream1", "TK_Secondarystream2"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(win->menuAction(keys.at(i))->isEnabled(), enabled.at(i));
}

void TestLiveViewWindow::temperatureReply_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("texted");
    QTest::addColumn<float>("celsius");
    QTest::newRow("celsius") << 36.5f << 0 << 0 << true << 36.5f;
    QTest::newRow("fahrenheit") << 98.6f << 1 << 0 << true << 37.0f;
    QTest::newRow("failure") << 36.5f << 0 << -7009 << false << 0.0f;
}

void TestLiveViewWindow::temperatureReply()
{
    QFETCH(float, value);
    QFETCH(int, unit);
    QFETCH(int, code);
    QFETCH(bool, texted);
    QFETCH(float, celsius);
    AppConfigTemperatureUnit celsiusUnit;
    celsiusUnit.TemperatureUnit = 0;
    AppConfigHelper::instance()->setTemperatureUnitConfig(celsiusUnit);
    auto win = makeWindow();
    auto *reply = new ParlexGetThermalPointTemperatureResponseMessage;
    reply->temperature_value = value;
    reply->unit = unit;
    win->setPendingRequests(0, 52);
    ZRPAsyncMessageRecvEvent event(reply, code, 52);
    QApplication::sendEvent(win.get(), &event);
    QCOMPARE(!win->temperatureText().isEmpty(), texted);
    if (texted)
        QVERIFY2(win->temperatureText().contains(QString::number(celsius, 'f', 1)),
                 qPrintable(win->temperatureText()));
    // A reply without a message is dropped.
    win->setPendingRequests(0, 53);
    ZRPAsyncMessageRecvEvent empty(nullptr, 0, 53);
    QVERIFY(QApplication::sendEvent(win.get(), &empty));
}

void TestLiveViewWindow::drops_data()
{
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<QVector<int>>("played");
    QTest::newRow("one channel") << QVector<int> {1} << true << QVector<int> {11};
    QTest::newRow("three channels") << QVector<int> {1, 1, 1} << true << QVector<int> {11, 12, 13};
    QTest::newRow("unplayable states skipped")
            << QVector<int> {2, 1, 7} << true << QVector<int> {12};
    QTest::newRow("nothing playable") << QVector<int> {2, 7} << true << QVector<int> {};
    QTest::newRow("no channel record") << QVector<int> {1, 1} << false << QVector<int> {};
}

void TestLiveViewWindow::drops()
{
    QFETCH(QVector<int>, states);
    QFETCH(bool, withRecord);
    QFETCH(QVector<int>, played);
    auto win = makeWindow(6);
    std::vector<ParlexChannel> channels;
    channels.reserve(states.size());
    for (int i = 0; i < states.size(); ++i)
        channels.push_back(channel(11 + i, states.at(i)));
    QVariantList list;
    for (const ParlexChannel &c : channels) {
        Node node = channelNode(c);
        if (!withRecord)
            node.record = nullptr;
        list.append(QVariant::fromValue(node));
    }
    // Data of another kind is not taken at all.
    list.prepend(QStringLiteral("not a node"));
    auto *mime = new QMimeData;
    mime->setColorData(list);
    QSignalSpy stopScan(win.get(), &VideoSubWin::stopScanThreadCount);
    QSignalSpy plays(win.get(), &VideoSubWin::playAllFileVideo);
    QSignalSpy warnings(win.get(), &VideoSubWin::sendWarning);
    // A drop reaches the window that took the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(win.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(win.get(), &drop);
    if (played.isEmpty()) {
        QCOMPARE(plays.count(), 0);
        QCOMPARE(stopScan.count(), 0);
        // Nothing plays, and the operator is told what a window takes.
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(warnings.at(0).at(0).toString(),
                 AppLanguageTr::text(QStringLiteral("TK_DropChannelHint")));
    } else {
        QCOMPARE(warnings.count(), 0);
        QCOMPARE(stopScan.count(), 1);
        const bool single = played.size() == 1;
        QCOMPARE(stopScan.at(0).at(0).toInt(), single ? 6 : played.size());
        QCOMPARE(stopScan.at(0).at(1).toBool(), !single);
        QCOMPARE(stopScan.at(0).at(2).value<QVector<int>>(), played);
        QCOMPARE(plays.count(), 1);
        QCOMPARE(plays.at(0).at(0).toInt(), 6);
        QCOMPARE(plays.at(0).at(1).value<QVector<int>>(), played);
        QCOMPARE(plays.at(0).at(2).toBool(), true);
    }
    delete mime;
    // Plain text is refused at the entry.
    QMimeData text;
    text.setText(QStringLiteral("11"));
    QDragEnterEvent textEnter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton,
                              Qt::NoModifier);
    QApplication::sendEvent(win.get(), &textEnter);
    QVERIFY(!textEnter.isAccepted());
}

void TestLiveViewWindow::longPress()
{
    auto win = makeWindow(3);
    win->show();
    QSignalSpy starts(win.get(), &VideoSubWin::exchangeStartId);
    QSignalSpy ends(win.get(), &VideoSubWin::exchangeEndPos);
    // Released within 200 ms: no exchange.
    QTest::mousePress(win.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    QTest::mouseRelease(win.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    QTest::qWait(LiveViewVideoSubWin::LongPressMs + 100);
    QCOMPARE(starts.count(), 0);
    QVERIFY(!win->isExchangeDragging());
    // Held without moving: the exchange starts and ends at the release point.
    QTest::mousePress(win.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    QTRY_COMPARE(starts.count(), 1);
    QCOMPARE(starts.at(0).at(0).toInt(), 3);
    QVERIFY(win->isExchangeDragging());
    QTest::mouseRelease(win.get(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 80));
    QCOMPARE(ends.count(), 1);
    QVERIFY(!win->isExchangeDragging());
    // Held but moved: no exchange.
    QTest::mousePress(win.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 90), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(win.get(), &move);
    QTest::qWait(LiveViewVideoSubWin::LongPressMs + 100);
    QCOMPARE(starts.count(), 1);
    QTest::mouseRelease(win.get(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 90));
}

void TestLiveViewWindow::maximiseKeepsStream_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<QVector<int>>("switches");
    QTest::newRow("stream 3") << 3 << QVector<int> {1, 3};
    QTest::newRow("stream 2") << 2 << QVector<int> {1, 2};
    QTest::newRow("main stream") << 1 << QVector<int> {};
}

void TestLiveViewWindow::maximiseKeepsStream()
{
    QFETCH(int, stream);
    QFETCH(QVector<int>, switches);
    auto win = makeWindow();
    win->setStreamId(stream);
    QSignalSpy changes(win.get(), &VideoSubWin::changeStream);
    win->switchMaximizedStream(true);
    win->switchMaximizedStream(false);
    QVector<int> seen;
    for (const QList<QVariant> &args : qAsConst(changes))
        seen.append(args.at(0).value<PlayCtrlParam>().streamId);
    QCOMPARE(seen, switches);
    QCOMPARE(win->getStreamId(), stream);
}

void TestLiveViewWindow::alarmFrame()
{
    AppConfigAlarm alarm = AppConfigHelper::instance()->getAlarmConfig();
    alarm.FlickerWidget = false;
    AppConfigHelper::instance()->setAlarmConfig(alarm);
    auto win = makeWindow();
    win->setPlayState(3);
    win->startAlarmRectTimer();
    QVERIFY(!win->alarmTimer()->isActive());

    alarm.FlickerWidget = true;
    AppConfigHelper::instance()->setAlarmConfig(alarm);
    win->startAlarmRectTimer();
    QVERIFY(win->alarmTimer()->isActive());
    QStringList colours;
    int ticks = 0;
    while (win->alarmTimer()->isActive() && ticks < 20) {
        win->slot_updateAlarmRect();
        colours.append(win->alarmFrameColor().name());
        ++ticks;
    }
    // Five red flashes over ten ticks, ending with the normal colour.
    QCOMPARE(ticks, 11);
    QCOMPARE(colours.count(QStringLiteral("#d6363d")), 5);
    QCOMPARE(colours.last(), QColor(39, 42, 51).name());

    // A stopped window ends the flashing at the first tick.
    win->setPlayState(1);
    win->startAlarmRectTimer();
    win->slot_updateAlarmRect();
    QVERIFY(!win->alarmTimer()->isActive());
    QCOMPARE(win->alarmCounter(), 1);
}

void TestLiveViewWindow::stopHookEndsRecording()
{
    auto win = makeWindow(5);
    win->setPlayState(3);
    const int before = appQuitTaskCount();
    QSignalSpy records(win.get(), &VideoSubWin::ctrlRecord);
    win->slot_Record();
    QCOMPARE(records.count(), 1);
    QCOMPARE(records.at(0).at(1).toBool(), true);
    win->setRecordState(true);
    QVERIFY(win->recordMark());
    QCOMPARE(appQuitTaskCount(), before + 1);
    notifyExitGuards();
    QCOMPARE(records.count(), 2);
    QCOMPARE(records.at(1).at(0).toInt(), 5);
    QCOMPARE(records.at(1).at(1).toBool(), false);
    // Stopping the recording leaves the registry.
    win->slot_Record();
    win->setRecordState(false);
    QCOMPARE(appQuitTaskCount(), before);
    QVERIFY(!win->recordMark());
}

QTEST_MAIN(TestLiveViewWindow)
#include "tst_liveview_window.moc"
