// The alarm clip dialog and its video window: the clip from 15 s before to 15 s after the
// alarm, speed steps and their limits, the control states, the play-time filters (first
// frame, stale reports, locate), a slider click locating whole seconds into the clip, the
// download span, an uncached channel, and the window's once-a-second play-time report.

#include "media/alarm/AlarmSearchVideoSubWin.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "media/factory/VideoSubWinCreators.h"
#include "media/grid/FormPlayer.h"
#include "media/util/TimeConvertHelper.h"

#include "app/events/PlayTimeChangeEvent.h"
#include "app/ui/CustomSlider.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

ulong secondsOf(const QString &text)
{
    return TimeConvertHelper::instance()->dateTimeToSeconds(QDateTime::fromString(text, kFormat));
}

QString label(QWidget *w, const char *name)
{
    auto *l = w->findChild<QLabel *>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<missing>");
}

QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class TestAlarmVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void clipAroundTheAlarm();
    void uncachedChannelFails();
    void speedSteps();
    void controlStates_data();
    void controlStates();
    void playTimeFilters();
    void sliderClickLocatesWholeSeconds();
    void liveHidesTheClipControls();
    void windowReportsPlayTimeOncePerChange();
    void clipEndIsNoError_data();
    void clipEndIsNoError();
    void downloadLeavesFullScreen();
    void closeAfterTheTalkWindowWentAway();

private:
    PlatformdFixture m_pd;
    QString m_uid;
};

void TestAlarmVideo::initTestCase()
{
    ktInitResources();
    VideoSubWinCreators::registerCreator(AlarmSearchVideoSubWin::WindowType,
                                         [](int, QWidget *parent) -> VideoSubWin * {
                                             return new AlarmSearchVideoSubWin(parent);
                                         });
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    QVERIFY(!ZrpClient::instance()->getChannelMap().isEmpty());
    m_uid = QString::fromStdString(
            ZrpClient::instance()->getChannelMap().first().get_channel_uid());
}

void TestAlarmVideo::clipAroundTheAlarm()
{
    FormAlarmVideoWidget dialog;
    QSignalSpy play(&dialog, &FormAlarmVideoWidget::playWndVideo);
    QSignalSpy download(&dialog, &FormAlarmVideoWidget::download);
    QVERIFY(dialog.openAlarmVideo(16, m_uid, QStringLiteral("2020-03-01 12:00:00"),
                                  QStringLiteral("Camera"), false));
    QCOMPARE(play.count(), 1);
    const QList<QVariant> args = play.first();
    QCOMPARE(args.at(2).toInt(), 16);
    QCOMPARE(args.at(3).toString(), QStringLiteral("2020-03-01 11:59:45"));
    QCOMPARE(args.at(4).toString(), QStringLiteral("2020-03-01 11:59:45"));
    QCOMPARE(args.at(5).toString(), QStringLiteral("2020-03-01 12:00:15"));
    QCOMPARE(args.at(6).toInt(), 1);
    QCOMPARE(label(&dialog, "labelTitle"), QStringLiteral("Camera"));
    dialog.slot_download();
    QCOMPARE(download.count(), 1);
    QCOMPARE(download.first().at(1).toString(), QStringLiteral("2020-03-01 11:59:45"));
    QCOMPARE(download.first().at(2).toString(), QStringLiteral("2020-03-01 12:00:15"));
    QVERIFY(dialog.isHidden());

    // With the delay the play request waits on a timer, not on the GUI thread.
    play.clear();
    QVERIFY(dialog.openAlarmVideo(16, m_uid, QStringLiteral("2020-03-01 12:00:00"),
                                  QStringLiteral("Camera"), true));
    QCOMPARE(play.count(), 0);
    QTRY_COMPARE(play.count(), 1);
}

void TestAlarmVideo::uncachedChannelFails()
{
    FormAlarmVideoWidget dialog;
    QSignalSpy play(&dialog, &FormAlarmVideoWidget::playWndVideo);
    QVERIFY(!dialog.openAlarmVideo(16, QStringLiteral("NOPE_001"),
                                   QStringLiteral("2020-03-01 12:00:00"), QString(), false));
    QCOMPARE(play.count(), 0);
    QVERIFY(dialog.isHidden());
}

void TestAlarmVideo::speedSteps()
{
    FormAlarmVideoWidget dialog;
    QVERIFY(dialog.openAlarmVideo(16, m_uid, QStringLiteral("2020-03-01 12:00:00"), QString(),
                                  false));
    dialog.slot_refreshCtrlState(3);
    QSignalSpy speed(&dialog, &FormAlarmVideoWidget::speedPlay);
    for (int i = 0; i < 5; ++i)
        dialog.slot_speedDown();
    QCOMPARE(label(&dialog, "labelSpeed"), QStringLiteral("1/8x"));
    QCOMPARE(speed.count(), 3);
    QVERIFY(!button(&dialog, "pushButtonSpeedDown")->isEnabled());
    dialog.slot_speedUp();
    QVERIFY(button(&dialog, "pushButtonSpeedDown")->isEnabled());
    QCOMPARE(label(&dialog, "labelSpeed"), QStringLiteral("1/4x"));
    for (int i = 0; i < 10; ++i)
        dialog.slot_speedUp();
    QCOMPARE(label(&dialog, "labelSpeed"), QStringLiteral("8x"));
    QCOMPARE(dialog.speedIndex(), 6);
    QVERIFY(!button(&dialog, "pushButtonSpeedUp")->isEnabled());
    // Play after pause starts at 1x again.
    dialog.slot_refreshCtrlState(5);
    QSignalSpy resume(&dialog, &FormAlarmVideoWidget::continuePlay);
    dialog.slot_play();
    QCOMPARE(resume.count(), 1);
    QCOMPARE(label(&dialog, "labelSpeed"), QStringLiteral("1x"));
}

void TestAlarmVideo::controlStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("pauseShown");
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("slider");
    QTest::newRow("stopped") << 1 << false << false << false << false;
    QTest::newRow("playing") << 3 << true << true << true << true;
    QTest::newRow("paused") << 5 << true << false << false << false;
    QTest::newRow("7") << 7 << true << false << false << true;
    QTest::newRow("8") << 8 << true << true << true << true;
}

void TestAlarmVideo::controlStates()
{
    QFETCH(int, state);
    QFETCH(bool, play);
    QFETCH(bool, pauseShown);
    QFETCH(bool, download);
    QFETCH(bool, slider);
    FormAlarmVideoWidget dialog;
    QVERIFY(dialog.openAlarmVideo(16, m_uid, QStringLiteral("2020-03-01 12:00:00"), QString(),
                                  false));
    if (state != 1)
        dialog.slot_refreshCtrlState(1);
    dialog.slot_refreshCtrlState(state);
    QCOMPARE(dialog.playState(), state);
    QCOMPARE(button(&dialog, "pushButtonPlayVideo")->isEnabled(), play);
    if (state != 1)
        QCOMPARE(!button(&dialog, "pushButtonPause")->isHidden(), pauseShown);
    QCOMPARE(button(&dialog, "pushButtonDownloadVideo")->isEnabled(), download);
    QCOMPARE(dialog.slider()->isSliderEnable(), slider);
}

void TestAlarmVideo::playTimeFilters()
{
    FormAlarmVideoWidget dialog;
    QVERIFY(dialog.openAlarmVideo(16, m_uid, QStringLiteral("2020-03-01 12:00:00"), QString(),
                                  false));
    const ulong begin = secondsOf(QStringLiteral("2020-03-01 11:59:45"));
    QCOMPARE(ulong(dialog.clipBegin()), begin);
    // The first frame fixes the real begin.
    dialog.slot_playbackTime(begin + 2, 100);
    QCOMPARE(ulong(dialog.clipBegin()), begin + 2);
    QCOMPARE(ulong(dialog.clipEnd()), begin + 32);
    QCOMPARE(label(&dialog, "labelCurrTime"), QStringLiteral("00:00:00"));
    dialog.slot_playbackTime(begin + 9, 101);
    QCOMPARE(label(&dialog, "labelCurrTime"), QStringLiteral("00:00:07"));
    // Older or equal times are ignored.
    dialog.slot_playbackTime(begin + 5, 102);
    QCOMPARE(label(&dialog, "labelCurrTime"), QStringLiteral("00:00:07"));
    // Past the end shows the end.
    dialog.slot_playbackTime(begin + 90, 103);
    QCOMPARE(label(&dialog, "labelCurrTime"), QStringLiteral("00:00:30"));
    QCOMPARE(dialog.slider()->value(), 30);
    // The end of the clip freezes the position.
    dialog.slot_readFileFinish();
    dialog.slot_playbackTime(begin + 95, 104);
    QCOMPARE(dialog.lastShownTime(), unsigned(begin + 90));
}

void TestAlarmVideo::sliderClickLocatesWholeSeconds()
{
    FormAlarmVideoWidget dialog;
    // Read before the grid hears of the locate (it may report its stopped state at once).
    int shownAtLocate = -1;
    connect(&dialog, &FormAlarmVideoWidget::locateTime, this,
            [&]() { shownAtLocate = dialog.slider()->value(); });
    QVERIFY(dialog.openAlarmVideo(16, m_uid, QStringLiteral("2020-03-01 12:00:00"), QString(),
                                  false));
    const ulong begin = secondsOf(QStringLiteral("2020-03-01 11:59:45"));
    QSignalSpy locate(&dialog, &FormAlarmVideoWidget::locateTime);
    dialog.slot_getTime(12.7f);
    QCOMPARE(locate.count(), 1);
    QCOMPARE(locate.first().at(1).value<ulong>(), begin + 12);
    QCOMPARE(locate.first().at(2).value<ulong>(), begin);
    QCOMPARE(locate.first().at(3).value<ulong>(), begin + 30);
    QCOMPARE(shownAtLocate, 12);
    // Reports stamped before the click are stale; the next one is taken.
    const ulong now =
            TimeConvertHelper::instance()->dateTimeToSeconds(QDateTime::currentDateTime());
    const unsigned shown = dialog.lastShownTime();
    dialog.slot_playbackTime(begin + 3, now - 5);
    QCOMPARE(dialog.lastShownTime(), shown);
    dialog.slot_playbackTime(begin + 13, now + 5);
    QCOMPARE(dialog.slider()->value(), 13);
}

void TestAlarmVideo::liveHidesTheClipControls()
{
    FormAlarmVideoWidget dialog;
    QSignalSpy play(&dialog, &FormAlarmVideoWidget::playWndVideo);
    QVERIFY(dialog.openAlarmVideo(32, m_uid, QStringLiteral("2020-03-01 12:00:00"), QString(),
                                  false));
    QCOMPARE(play.first().at(2).toInt(), 32);
    QCOMPARE(play.first().at(6).toInt(), 2);
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("widgetCtrl"))->isHidden());
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("widget"))->isHidden());
    // Live ignores the clip's control states.
    dialog.slot_refreshCtrlState(3);
    QCOMPARE(dialog.playState(), 1);
}

void TestAlarmVideo::windowReportsPlayTimeOncePerChange()
{
    AlarmSearchVideoSubWin window;
    window.initForm();
    QSignalSpy reports(&window, &VideoSubWin::playbackTime);
    window.slot_updateTime();
    QCOMPARE(reports.count(), 0); // nothing while the play time is 0
    auto post = [&window](qint64 time, const QDateTime &created) {
        PlayTimeChangeEvent event;
        event.m_nCurrentTime = time;
        event.m_createTime = created;
        window.handlePlaybackTimeEvent(&event);
    };
    const QDateTime t0 = QDateTime::fromString(QStringLiteral("2026-01-02 03:04:05"), kFormat);
    post(1000, t0);
    window.slot_updateTime();
    window.slot_updateTime();
    QCOMPARE(reports.count(), 1);
    // Announced at or before the locate moment: stale.
    window.setLocateMoment(TimeConvertHelper::instance()->dateTimeToSeconds(t0.addSecs(2)));
    post(1005, t0.addSecs(2));
    window.slot_updateTime();
    QCOMPARE(reports.count(), 1);
    post(1006, t0.addSecs(3));
    window.slot_updateTime();
    QCOMPARE(reports.count(), 2);
    QCOMPARE(reports.last().at(0).value<ulong>(), ulong(1006));
    // A stop forgets the stream: neither its last time nor the times of its frames still on
    // their way are reported as the time of the next one.
    const QDateTime now = QDateTime::currentDateTime();
    post(1007, now.addSecs(-1));
    window.resetPlayTime();
    QCOMPARE(window.playTime(), 0);
    window.slot_updateTime();
    post(1008, now.addSecs(-1));
    window.slot_updateTime();
    QCOMPARE(reports.count(), 2);
    post(1010, now.addSecs(5));
    window.slot_updateTime();
    QCOMPARE(reports.count(), 3);
    QCOMPARE(reports.last().at(0).value<ulong>(), ulong(1010));
    // The menu's ratio and decoding entries only while playing.
    QMenu *menu = window.contextMenu();
    QVERIFY(menu);
    for (QAction *a : menu->actions())
        QVERIFY(!a->isEnabled());
}

void TestAlarmVideo::clipEndIsNoError_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("ended");
    QTest::newRow("range end") << -5019 << true;
    QTest::newRow("recording end") << -5020 << true;
    QTest::newRow("no record") << -7013 << false;
    QTest::newRow("connection lost") << -4011 << false;
}

void TestAlarmVideo::clipEndIsNoError()
{
    // The end of the clip finishes it quietly; anything else is an error shown in the window.
    QFETCH(int, code);
    QFETCH(bool, ended);
    AlarmSearchVideoSubWin window;
    window.initForm();
    QSignalSpy finished(&window, &VideoSubWin::readFileFinish);
    QSignalSpy failed(&window, &VideoSubWin::happenError);
    QVERIFY(window.refreshPlayStatus(0, code));
    QCOMPARE(finished.count(), ended ? 1 : 0);
    QCOMPARE(failed.count(), ended ? 0 : 1);
}

void TestAlarmVideo::downloadLeavesFullScreen()
{
    FormAlarmVideoWidget dialog;
    QVERIFY(dialog.openAlarmVideo(16, m_uid, QStringLiteral("2020-03-01 12:00:00"),
                                  QStringLiteral("Camera"), false));
    dialog.slot_fullScreen();
    QVERIFY(dialog.player()->isFullScreen());
    QSignalSpy full(&dialog, &FormAlarmVideoWidget::fullScreen);
    dialog.slot_download();
    // The window closes: its grid does not stay on the screen in full screen.
    QVERIFY(dialog.isHidden());
    QVERIFY(!dialog.player()->isFullScreen());
    QCOMPARE(full.count(), 1);
    QCOMPARE(full.first().at(0).toBool(), false);
}

void TestAlarmVideo::closeAfterTheTalkWindowWentAway()
{
    FormAlarmVideoWidget dialog;
    QVERIFY(dialog.openAlarmVideo(32, m_uid, QString(), QStringLiteral("Camera"), false));
    QPointer<VideoSubWin> window = dialog.player()->getSubWin(1);
    QVERIFY(window);
    dialog.on_pushButtonTalk_clicked();
    dialog.ctrlTalkOpenSuccess(true);
    delete window.data(); // the grid dropped its window while the talk-back was open
    QSignalSpy stop(&dialog, &FormAlarmVideoWidget::stopAllPlayerVideo);
    dialog.slot_close();
    QCOMPARE(stop.count(), 1);
    QVERIFY(dialog.isHidden());
}

QTEST_MAIN(TestAlarmVideo)
#include "tst_alarm_video.moc"
