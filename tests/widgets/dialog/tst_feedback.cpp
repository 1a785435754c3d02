// Toast, spinner and switch: what the operator sees change, and the signals.
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "app/ui/BaseWidget.h"
#include "resources/KtResources.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// Messages go through one current toast shared by the application, so a test that leaves it
// showing could influence the next one.
class TestKitFeedback : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this slot by its name, once, before the first test.
    void initTestCase();

    void tipsOfTheWidgetBaseShowTheToast();
    void secondToastMovesAndRestartsTheSlide();
    void waitingTipLeavesANewerMessage();
    void toastSurvivesItsPage();
    void toastOutlivesOtherWidgets();
    void unknownTypeUsesWarningIcon();
    void builtInPicturesLoad();

    void spinnerAutoStopsOnceAfterLimit();
    void spinnerWithoutLimitStopsSilently();
    void spinnersShareOneFrameSequence();
    void spinnerRecentresOnStart();

    void switchToggles_data();
    void switchToggles();
    void switchSetToggleAlwaysEmits();
    void switchThumbTravelsToTheEnds();
};

void TestKitFeedback::initTestCase()
{
    // The resources come first, since the pictures and the style checked below are read from
    // resource paths.
    ktInitResources();
    KtWidgetKit::install();
}

void TestKitFeedback::tipsOfTheWidgetBaseShowTheToast()
{
    BaseWidget page;
    page.resize(600, 400);
    page.show();
    page.setTips(QStringLiteral("Saved"), KtMessageBoxFlowDownWidget::MessageSuccess);
    // The tip is shown after a short delay, so the check is repeated while events are processed.
    // The null test comes first because there may be no toast yet.
    QTRY_VERIFY(KtMessageBoxFlowDownWidget::current() &&
                KtMessageBoxFlowDownWidget::current()->isVisible());
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    // The toast becomes a child of the page it speaks for, so its position below is in the page's
    // coordinates.
    QCOMPARE(toast->parentWidget(), &page);
    QCOMPARE(toast->text(), QStringLiteral("Saved"));
    QCOMPARE(toast->property("msgtype").toInt(), 1);
    // Centred across the page: a toast 200 wide, for example, would start at (600 - 200) / 2 =
    // 200.
    QCOMPARE(toast->x(), (600 - toast->width()) / 2);
    // Hidden by itself after the slide and the pause (about 1.7 s).
    QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 10000);
    // Once hidden it is detached, so it no longer depends on the life of the page.
    QCOMPARE(toast->parentWidget(), nullptr);
}

void TestKitFeedback::waitingTipLeavesANewerMessage()
{
    // A page's tip waits a moment before it shows; a message shown at once in that moment
    // (an export's end right after its search) is the one the operator is left reading.
    BaseWidget page;
    page.resize(600, 400);
    page.show();
    page.setTips(QStringLiteral("Search finished"), KtMessageBoxFlowDownWidget::MessageSuccess);
    // Shown at once, while the tip above is still waiting.
    KtMessageBoxFlowDownWidget::showMessage(QStringLiteral("Exported: /tmp/out.xlsx"), &page,
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
    // Gives the waiting tip time to come up; it has to notice the newer message and give way.
    QTest::qWait(400);
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             QStringLiteral("Exported: /tmp/out.xlsx"));
}

void TestKitFeedback::secondToastMovesAndRestartsTheSlide()
{
    QWidget first;
    QWidget second;
    first.resize(300, 200);
    second.resize(500, 300);
    first.show();
    second.show();
    KtMessageBoxFlowDownWidget::showMessage(QStringLiteral("one"), &first,
                                            KtMessageBoxFlowDownWidget::MessageError);
    // Well into the first slide of about 1.7 s, but before its end.
    QTest::qWait(1000);
    KtMessageBoxFlowDownWidget::showMessage(QStringLiteral("two"), &second,
                                            KtMessageBoxFlowDownWidget::MessageWarning);
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    // The one toast is moved to the new window along with its text; no second one is stacked
    // beside it.
    QCOMPARE(toast->parentWidget(), &second);
    QCOMPARE(toast->text(), QStringLiteral("two"));
    // The first message's slide would have ended about now; the second keeps showing.
    QTest::qWait(1000);
    // Two seconds after the first message its own 1.7 s are over, while the second, started at 1
    // s, runs to about 2.7 s. A timer that was not restarted would have hidden the toast by now.
    QVERIFY(toast->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 10000);
}

void TestKitFeedback::toastSurvivesItsPage()
{
    // A QPointer turns null by itself when its object is deleted, so it can be read after the page
    // is gone.
    QPointer<KtMessageBoxFlowDownWidget> toast;
    {
        // The inner block ends the page's life while the test goes on.
        BaseWidget page;
        page.show();
        KtMessageBoxFlowDownWidget::showMessage(QStringLiteral("bye"), &page,
                                                KtMessageBoxFlowDownWidget::MessageSuccess);
        toast = KtMessageBoxFlowDownWidget::current();
        QVERIFY(toast);
    }
    // The page's destructor detached and forgot the toast; the next message makes a new one.
    QCOMPARE(KtMessageBoxFlowDownWidget::current(), nullptr);
    QWidget other;
    other.show();
    KtMessageBoxFlowDownWidget::showMessage(QStringLiteral("hi"), &other,
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    // Accepts either outcome for the old toast: still alive, and then the new one is another
    // object, or already deleted. The second test matters because a new object may be given the
    // address of a deleted one.
    QVERIFY(KtMessageBoxFlowDownWidget::current() != toast.data() || toast.isNull());
    // Taken down before "other" goes out of scope, as a widget deletes the children it still has.
    KtMessageBoxFlowDownWidget::hideMessage();
}

void TestKitFeedback::toastOutlivesOtherWidgets()
{
    // A job's progress dialog goes right after the page said how the job ended: the message
    // stays; only the page's own going takes it along.
    BaseWidget page;
    page.resize(600, 400);
    page.show();
    // A child of the page but a window of its own, as a progress dialog is.
    auto *progress = new BaseWidget(&page, Qt::Tool);
    progress->show();
    KtMessageBoxFlowDownWidget::showMessage(QStringLiteral("Export completed: /tmp/x.xlsx"), &page,
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
    QPointer<KtMessageBoxFlowDownWidget> toast = KtMessageBoxFlowDownWidget::current();
    QVERIFY(toast);
    // The deletion happens only when events are processed, which the waiting check on the next
    // line does.
    progress->deleteLater();
    // The toast is a child of the page too at this moment, but it is no BaseWidget and so does not
    // keep the list from becoming empty.
    QTRY_VERIFY(page.findChildren<BaseWidget *>().isEmpty());
    QCOMPARE(KtMessageBoxFlowDownWidget::current(), toast.data());
    QVERIFY(toast->isVisible());
    // A toast shown on a child goes with its parent.
    auto *child = new BaseWidget(&page);
    child->resize(300, 200);
    child->show();
    KtMessageBoxFlowDownWidget::showMessage(QStringLiteral("inside"), child,
                                            KtMessageBoxFlowDownWidget::MessageWarning);
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    delete child;
    QCOMPARE(KtMessageBoxFlowDownWidget::current(), nullptr);
}

void TestKitFeedback::unknownTypeUsesWarningIcon()
{
    // Type 7 is not known and falls back to the picture of type 2, the warning.
    QCOMPARE(KtMessageBoxFlowDownWidget::iconPath(7), KtMessageBoxFlowDownWidget::iconPath(2));
    // Shows that the types do have pictures of their own, so the match above is not simply one
    // picture for all.
    QVERIFY(KtMessageBoxFlowDownWidget::iconPath(1) != KtMessageBoxFlowDownWidget::iconPath(3));
}

void TestKitFeedback::builtInPicturesLoad()
{
    // A wrong path raises no error: it gives a null pixmap of size 0 x 0, so comparing the size
    // also proves that the picture was found.
    QCOMPARE(QPixmap(QStringLiteral(":/images/default/main/waiting.png")).size(), QSize(900, 60));
    // The toast counts its types from 1, while the message dialog below counts its kinds from 0.
    for (int type = 1; type <= 3; ++type)
        QVERIFY(!QPixmap(KtMessageBoxFlowDownWidget::iconPath(type)).isNull());
    for (int kind = 0; kind <= 2; ++kind)
        QVERIFY(!QPixmap(KtMessageDialog::iconPath(kind)).isNull());
    // The pager and operator button pictures come with the application style.
    const QString style = QssFormatHelper::instance()->formatStyleSheet(
            BaseHelper::loadStyleText(QStringLiteral(":qss/defaultstyle")));
    QVERIFY(style.contains(QStringLiteral("QPushButton#pushButtonFistPage")));
    QVERIFY(!style.contains(QStringLiteral("$background_color_3")));
    QVERIFY(!QPixmap(QStringLiteral(":/images/default/devmanage/edit_16.png")).isNull());
}

void TestKitFeedback::spinnerAutoStopsOnceAfterLimit()
{
    QWidget page;
    page.resize(400, 300);
    // Declared after the page, so it is destroyed before it; the page therefore never deletes this
    // object, which lives on the stack.
    KtLoaddingWidget spinner(&page, false);
    QSignalSpy finished(&spinner, &KtLoaddingWidget::loaddingFinisehd);
    spinner.startLoadding(300);
    QVERIFY(spinner.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!spinner.isRunning(), 5000);
    // The stop comes past the limit and not on it: with a limit of 300 the count ends at 400.
    QCOMPARE(spinner.elapsedMs(), 400);
    QCOMPARE(finished.count(), 1);
    QVERIFY(spinner.isHidden());
    // Waits as long as the limit again, to show that the stopped spinner does not count on and
    // report a second time.
    QTest::qWait(300);
    QCOMPARE(finished.count(), 1);
}

void TestKitFeedback::spinnerWithoutLimitStopsSilently()
{
    QWidget page;
    KtLoaddingWidget spinner(&page, false);
    QSignalSpy finished(&spinner, &KtLoaddingWidget::loaddingFinisehd);
    // Zero means no limit: the spinner runs until it is told to stop.
    spinner.startLoadding(0);
    QTRY_VERIFY(spinner.elapsedMs() >= 300);
    QVERIFY(spinner.isRunning());
    // Stopping by hand sends no signal; the finished signal is kept for reaching the limit, so a
    // receiver can take it as a timeout.
    spinner.stopLoadding();
    QVERIFY(!spinner.isRunning());
    QCOMPARE(finished.count(), 0);
}

void TestKitFeedback::spinnersShareOneFrameSequence()
{
    // Two spinners of one page draw their frames from one common count, so an update of either
    // moves the sequence on for both.
    QWidget page;
    KtLoaddingWidget a(&page, false);
    KtLoaddingWidget b(&page, false);
    a.update();
    const int first = a.currentFrame();
    b.update();
    // The count wraps after nine frames: if the first update gave 8, this one gives 0 and the next
    // one 1.
    QCOMPARE(b.currentFrame(), (first + 1) % 9);
    a.update();
    QCOMPARE(a.currentFrame(), (first + 2) % 9);
}

void TestKitFeedback::spinnerRecentresOnStart()
{
    QWidget page;
    page.resize(400, 300);
    KtLoaddingWidget spinner(&page, false);
    // Centred when made: (400 - 118) / 2 = 141 and (300 - 78) / 2 = 111.
    QCOMPARE(spinner.pos(), QPoint((400 - 118) / 2, (300 - 78) / 2));
    page.resize(800, 600);
    // The centre is worked out anew on each start, so a page resized in the meantime gets the
    // spinner at (341, 261).
    spinner.startLoadding(0);
    QCOMPARE(spinner.pos(), QPoint((800 - 118) / 2, (600 - 78) / 2));
    spinner.stopLoadding();
}

void TestKitFeedback::switchToggles_data()
{
    // The last column says what the click leads to; the three before it are the conditions, of
    // which each failing row breaks just one.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("valued");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("left click") << true << true << int(Qt::LeftButton) << true;
    QTest::newRow("right click") << true << true << int(Qt::RightButton) << false;
    QTest::newRow("disabled") << false << true << int(Qt::LeftButton) << false;
    // Waiting for its state: a click decides nothing.
    QTest::newRow("no value") << true << false << int(Qt::LeftButton) << false;
}

void TestKitFeedback::switchToggles()
{
    QFETCH(bool, enabled);
    QFETCH(bool, valued);
    QFETCH(int, button);
    QFETCH(bool, toggles);
    KtSwitchControl sw;
    // Given its natural size, so the click, which QtTest places in the middle, lands on the
    // switch.
    sw.resize(sw.sizeHint());
    sw.setEnabled(enabled);
    // A new switch has a value, off, from the start; clearing it brings on the state of waiting.
    if (!valued)
        sw.clearValue();
    QCOMPARE(sw.hasValue(), valued);
    sw.show();
    QSignalSpy spy(&sw, &KtSwitchControl::toggled);
    QTest::mouseClick(&sw, Qt::MouseButton(button));
    // The switch starts off, so being on afterwards and having toggled are the same thing here.
    QCOMPARE(sw.isToggled(), toggles);
    QCOMPARE(spy.count(), toggles ? 1 : 0);
    // Where the first click worked, a second one has to bring the switch back and report false.
    if (toggles) {
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(!sw.isToggled());
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }
}

void TestKitFeedback::switchSetToggleAlwaysEmits()
{
    KtSwitchControl sw;
    QSignalSpy spy(&sw, &KtSwitchControl::toggled);
    // The state does not change, yet each call sends the signal. A slot that answers toggled by
    // calling setToggle would therefore set itself off again.
    sw.setToggle(false);
    sw.setToggle(false);
    QCOMPARE(spy.count(), 2);
    QVERIFY(!sw.isToggled());
    QCOMPARE(sw.sizeHint(), QSize(38, 22));
}

void TestKitFeedback::switchThumbTravelsToTheEnds()
{
    KtSwitchControl sw;
    sw.resize(38, 22);
    sw.show();
    // The thumb's final place is settled while painting, so the widget has to be on the screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&sw));
    sw.setToggle(true);
    // The state changes at once but the thumb slides; its position means nothing until the slide
    // is over.
    QTRY_VERIFY(!sw.isAnimating());
    // repaint() draws immediately, whereas update() would only ask for it, and the position could
    // be read too early.
    sw.repaint();
    QCOMPARE(sw.thumbX(), 19.0); // clamped to the whole-pixel end when drawn
    sw.setToggle(false);
    QTRY_VERIFY(!sw.isAnimating());
    sw.repaint();
    // Off brings it back to the left end at 5, so the thumb travels 14 pixels between the two
    // states.
    QCOMPARE(sw.thumbX(), 5.0);
}

QTEST_MAIN(TestKitFeedback)
#include "tst_feedback.moc"
