// The title strip of a video window and the blinking recording icon: which clicks change a
// picture at once, which wait for the window, and the tool tips after a language change.
#include "media/title/SuspendedIconLabel.h"
#include "media/title/videoTitleWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "resources/KtResources.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// Clicks the strip's buttons, sets their states from outside, and checks signals, the openStated
// property, visibility and tool tips. Resources and languages are loaded once before the first
// test, because the tool tips are looked up in the application-wide translation. Some clicks
// change openStated themselves, while others only send a signal and leave the property to a later
// state call. The blinking icon is tested on its own through its slot and its timer.
class TestVideoTitle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsHiddenWithAllStatesOff();
    void clicksReportAndSetPictures_data();
    void clicksReportAndSetPictures();
    void availabilityShowsAndEnables();
    void hideToolButtonsKeepsAudioAndClose();
    void toolTipsFollowStatesAndLanguage();
    void iconBlinksDarkFirstAndNeverRestarts();
};

void TestVideoTitle::initTestCase()
{
    ktInitResources();
    AppLanguageTr::instance()->loadAllLanguage(AppTranslationHelper::instance()->getLanguageList());
    // Starts from a fixed language, since the tool tip test compares with English wording.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
}

void TestVideoTitle::cleanupTestCase()
{
    // A check that fails halfway through the tool tip test returns while Chinese is still active,
    // so English is set again here.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
}

void TestVideoTitle::startsHiddenWithAllStatesOff()
{
    QWidget owner;
    videoTitleWidget bar(&owner);
    // The bar has a parent and is still a window of its own, which comes from the Qt::Tool flag.
    QVERIFY(bar.isWindow());
    QVERIFY(bar.windowFlags() & Qt::Tool);
    QVERIFY(bar.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(bar.isHidden());
    QCOMPARE(bar.windowOpacity(), 0.8);
    for (QPushButton *button : {bar.recordButton(), bar.audioButton(), bar.intercomButton(),
                                bar.button3D(), bar.fourEyeButton(), bar.fishEyeButton()})
        QCOMPARE(button->property("openStated").toString(), QStringLiteral("false"));
    QCOMPARE(bar.snapButton()->size(), QSize(25, 25));
}

void TestVideoTitle::clicksReportAndSetPictures_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    // Tells whether the click itself sets openStated to "true". When false, the property stays
    // "false" after the click.
    QTest::addColumn<bool>("pictureAtOnce");
    QTest::newRow("record waits for the window")
            << "pushButtonRecord" << QByteArray(SIGNAL(startRecord())) << false;
    QTest::newRow("audio waits") << "pushButtonAudio" << QByteArray(SIGNAL(openAudio())) << false;
    QTest::newRow("intercom waits")
            << "pushButtonIntercom" << QByteArray(SIGNAL(startIntercom())) << false;
    QTest::newRow("3D at once") << "pushButton3D" << QByteArray(SIGNAL(start3D())) << true;
    QTest::newRow("four-eye at once")
            << "pushButtonFourEye" << QByteArray(SIGNAL(startFourEye())) << true;
    QTest::newRow("fisheye at once")
            << "pushButtonFishEye" << QByteArray(SIGNAL(startFishEye())) << true;
    QTest::newRow("snapshot") << "pushButtonSnap" << QByteArray(SIGNAL(startSnap())) << false;
    QTest::newRow("close") << "pushButtonCloseVideo" << QByteArray(SIGNAL(closeVideo())) << false;
}

void TestVideoTitle::clicksReportAndSetPictures()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    QFETCH(bool, pictureAtOnce);
    videoTitleWidget bar;
    // click() does nothing on a disabled button, so the buttons that depend on availability are
    // enabled first.
    bar.set3DEnabled(true);
    bar.setFourEyeAvailable(true);
    bar.setFishEyeAvailable(true);
    auto *pushButton = bar.findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    // The signal name is a string from the SIGNAL macro. A name that does not exist leaves the spy
    // invalid, and the count below would stay 0.
    QSignalSpy spy(&bar, signal.constData());
    pushButton->click();
    QCOMPARE(spy.count(), 1);
    const QString expected = pictureAtOnce ? QStringLiteral("true") : QStringLiteral("false");
    // The snapshot and close buttons are left out of the check for an open state.
    if (button != QLatin1String("pushButtonSnap") &&
        button != QLatin1String("pushButtonCloseVideo"))
        QCOMPARE(pushButton->property("openStated").toString(), expected);
    pushButton->click();
    // The second click sends the same signal again; there is no separate stop signal.
    QCOMPARE(spy.count(), 2);
    if (pictureAtOnce)
        QCOMPARE(pushButton->property("openStated").toString(), QStringLiteral("false"));
}

void TestVideoTitle::availabilityShowsAndEnables()
{
    QWidget owner;
    owner.show();
    videoTitleWidget bar(&owner);
    // isVisible() is only true for a button whose window is shown, so the bar is shown before the
    // states are set.
    bar.show();
    bar.setFourEyeAvailable(false);
    bar.setFishEyeAvailable(true);
    bar.set3DEnabled(false);
    QVERIFY(!bar.fourEyeButton()->isVisible());
    QVERIFY(!bar.fourEyeButton()->isEnabled());
    QVERIFY(bar.fishEyeButton()->isVisible());
    QVERIFY(bar.fishEyeButton()->isEnabled());
    // The 3D button is only checked for being disabled; unlike the four-eye button, nothing is
    // said here about hiding it.
    QVERIFY(!bar.button3D()->isEnabled());
    bar.setTitleText(QStringLiteral("Gate 1"));
    QCOMPARE(bar.titleText(), QStringLiteral("Gate 1"));
}

void TestVideoTitle::hideToolButtonsKeepsAudioAndClose()
{
    QWidget owner;
    owner.show();
    videoTitleWidget bar(&owner);
    // Both optional buttons are made available first, so that finding them hidden afterwards is
    // due to hideToolButtons().
    bar.setFourEyeAvailable(true);
    bar.setFishEyeAvailable(true);
    bar.show();
    bar.hideToolButtons();
    for (QPushButton *button : {bar.snapButton(), bar.recordButton(), bar.intercomButton(),
                                bar.button3D(), bar.fourEyeButton(), bar.fishEyeButton()})
        QVERIFY2(!button->isVisible(), qPrintable(button->objectName()));
    QVERIFY(bar.audioButton()->isVisible());
    QVERIFY(bar.closeButton()->isVisible());
}

void TestVideoTitle::toolTipsFollowStatesAndLanguage()
{
    videoTitleWidget bar;
    QCOMPARE(bar.recordButton()->toolTip(), AppLanguageTr::text(QStringLiteral("TK_StartRecord")));
    // If the lookup handed back the key itself, the comparison above would still match; this rules
    // that out.
    QVERIFY(bar.recordButton()->toolTip() != QLatin1String("TK_StartRecord"));
    // The record click flips the state; the tool tip follows at the next language change.
    bar.recordButton()->click();
    bar.setAudioState(true);
    bar.setIntercomState(true);
    bar.setFourEyeState(true);

    // Changing the translation is followed by an explicit LanguageChange event. sendEvent()
    // delivers it before returning, so the tool tips can be read straight away without an event
    // loop.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&bar, &change);
    const QString stopRecord = AppLanguageTr::text(QStringLiteral("TK_StopRecord"));
    QCOMPARE(stopRecord, QStringLiteral("停止录像"));
    // Recording counts as on since the click, so the tip now offers to stop it. Audio and intercom
    // follow the states set above in the same way.
    QCOMPARE(bar.recordButton()->toolTip(), stopRecord);
    QCOMPARE(bar.audioButton()->toolTip(), QStringLiteral("关闭声音"));
    QCOMPARE(bar.intercomButton()->toolTip(), QStringLiteral("停止对讲"));
    QCOMPARE(bar.snapButton()->toolTip(), QStringLiteral("抓图"));
    QCOMPARE(bar.closeButton()->toolTip(), QStringLiteral("关闭"));
    // The four-eye state shows as a checked button, and the fisheye button was never switched on.
    QVERIFY(bar.fourEyeButton()->isChecked());
    QVERIFY(!bar.fishEyeButton()->isChecked());

    bar.setAudioState(false);
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    // sendEvent() does not take ownership, so the same event on the stack can be sent twice.
    QCoreApplication::sendEvent(&bar, &change);
    QCOMPARE(bar.audioButton()->toolTip(), QStringLiteral("Turn sound on"));
    // The recording state was not touched in between and survives both language changes; only
    // audio went back to off.
    QCOMPARE(bar.recordButton()->toolTip(), QStringLiteral("Stop recording"));
}

void TestVideoTitle::iconBlinksDarkFirstAndNeverRestarts()
{
    QWidget owner;
    SuspendedIconLabel icon(&owner);
    QVERIFY(icon.isWindow());
    QVERIFY(icon.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!icon.isBlinking());
    // Calling the slot directly takes one blink step without a timer, so the order of dark and
    // bright can be checked without waiting.
    icon.slot_startAnimation();
    QCOMPARE(icon.property("stated").toString(), QStringLiteral("dark"));
    icon.slot_startAnimation();
    QCOMPARE(icon.property("stated").toString(), QStringLiteral("bright"));

    // The interval is long enough that the timer does not fire during the short wait below.
    icon.startBlink(1000);
    QVERIFY(icon.isBlinking());
    QCOMPARE(icon.blinkTimer()->interval(), 1000);
    QTest::qWait(50);
    const int remaining = icon.blinkTimer()->remainingTime();
    // A second start while blinking is ignored: the interval stays 1000 instead of becoming 20.
    icon.startBlink(20);
    QCOMPARE(icon.blinkTimer()->interval(), 1000);
    // After the 50 ms wait about 950 ms are left. A restart with the old interval would push the
    // value back up to 1000, which the interval check alone would miss.
    QVERIFY(icon.blinkTimer()->remainingTime() <= remaining);
    icon.stopBlink();
    QVERIFY(!icon.isBlinking());
    // Stopping an icon that is not blinking has no effect.
    icon.stopBlink();
    QVERIFY(!icon.isBlinking());
}

QTEST_MAIN(TestVideoTitle)
#include "tst_videotitle.moc"
