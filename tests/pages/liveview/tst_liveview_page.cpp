// The live-view page offscreen, without a platform: the split mode and the channels of a
// parameter map played at the first show, page states restored through the layout or the
// device page, two user-notify previews and their end, the shortcuts that only the visible
// page of the active window takes, and the one temperature-curve dialog.

#include "pages/liveview/LiveViewWidget.h"
#include "pages/liveview/OperatorWidget.h"

#include "app/settings/AppConfigHelper.h"
#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "media/liveview/TemperatureCurveBase.h"
#include "media/toolbox/KtToolBox.h"
#include "media/toolbox/ToolBoxLayoutPage.h"
#include "resources/KtResources.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using Pairs = QVector<QPair<int, int>>;

class TestCurve : public TemperatureCurveBase
{
    Q_OBJECT
public:
    using TemperatureCurveBase::TemperatureCurveBase;
    int refreshes = 0;
    void doAfterWidgetShow() override { ++refreshes; }
};

// The tests build a fresh LiveViewWidget each time, but the creators set in initTestCase and the
// login configuration written by restoredState belong to the whole process and outlive a single
// test.
class TestLiveViewPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splitModeAndPendingChannels_data();
    void splitModeAndPendingChannels();
    void restoredState_data();
    void restoredState();
    void userNotifyPreviewsAndEnd();
    void previewBeforeFirstShow();
    void shortcutsOnlyForVisibleActivePage();
    void oneTemperatureCurve();
    void operationPageTabs();

private:
    // Builds the saved state that the restore tests feed to the page. A nonzero notify turns it
    // into a user-notify preview; the default 0 makes it an ordinary state.
    static LastSaveInfo state(const QString &layoutId, const QString &mode,
                              QVector<QPair<int, int>> pairs, int notify = 0);
};

void TestLiveViewPage::initTestCase()
{
    ktInitResources();
    // QSignalSpy can record an argument only if its type is known to the meta-type system under
    // the name used in the signal. Without this registration the spies on sendSelectedLayout could
    // not hand back the pairs.
    qRegisterMetaType<Pairs>("QVector<QPair<int,int>>");
    // The creators are static and must be set before the first page is built, since a tool box
    // gets its layout and operator pages from them. operationPageTabs relies on the operator page
    // being a real OperatorWidget.
    KtToolBox::setLayoutPageCreator([](QWidget *parent) { return new ToolBoxLayoutPage(parent); });
    KtToolBox::setOperatorPageCreator(
            [](QWidget *parent) -> BaseWidget * { return new OperatorWidget(parent); });
    TemperatureCurveBase::setCreator([](QWidget *parent) { return new TestCurve(parent); });
}

LastSaveInfo TestLiveViewPage::state(const QString &layoutId, const QString &mode,
                                     QVector<QPair<int, int>> pairs, int notify)
{
    LastSaveInfo info;
    info.UUID = QStringLiteral("1");
    info.LayoutId = layoutId;
    info.LayoutMode = mode;
    info.LayoutInfo = pairs;
    info.userNotify = notify;
    return info;
}

void TestLiveViewPage::splitModeAndPendingChannels_data()
{
    // The mode is a code and not a number of windows: 3 channels give mode 1, 33 give 8, 2 give
    // 12, and an empty map gives 8 as well.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mode");
    QTest::newRow("three") << 3 << 1;
    QTest::newRow("thirty-three") << 33 << 8;
    QTest::newRow("empty") << 0 << 8;
    QTest::newRow("two") << 2 << 12;
}

void TestLiveViewPage::splitModeAndPendingChannels()
{
    QFETCH(int, count);
    QFETCH(int, mode);
    LiveViewWidget page;
    QSignalSpy plays(&page, &LiveViewWidget::startPlay);
    ParamMap params;
    QVector<int> expected;
    for (int i = 0; i < count; ++i) {
        // The index is padded to two digits so that the text order of the keys equals the order of
        // the expected list. Unpadded, "k10" would sort before "k2" in the row with 33 channels.
        const QString key = QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0'));
        // A value that is not a number plays channel 0.
        params.insert(key, i == 1 ? QStringLiteral("x") : QString::number(100 + i));
        // For three entries the expected list is 100, 0, 102: the unreadable second value keeps
        // its place as 0 and is not dropped.
        expected.append(i == 1 ? 0 : 100 + i);
    }
    // Before the first show the split mode changes at once, while the channels are held back. That
    // is why the mode is checked here and the spy still counts 0.
    page.processSpecialParam(params);
    QCOMPARE(page.getSplitMode(), mode);
    QCOMPARE(plays.count(), 0);
    page.doAfterWidgetShow();
    // An empty map must not lead to a startPlay with an empty list, so the row with 0 channels
    // expects no signal at all.
    QCOMPARE(plays.count(), count == 0 ? 0 : 1);
    if (count > 0) {
        QCOMPARE(plays.at(0).at(0).value<QVector<int>>(), expected);
        QCOMPARE(plays.at(0).at(1).toBool(), true);
    }
    // The held channels are gone once they have been played; left in place, they could be played a
    // second time.
    QVERIFY(page.pendingChannels().isEmpty());
    // After the first show a parameter map plays at once.
    page.processSpecialParam({{QStringLiteral("a"), QStringLiteral("9")}});
    // The last signal is read because its position differs by row: it is the first one after the
    // empty map and the second one in the other rows.
    QCOMPARE(plays.last().at(0).value<QVector<int>>(), QVector<int> {9});
    QCOMPARE(page.getSplitMode(), 0);
}

void TestLiveViewPage::restoredState_data()
{
    // The rows combine the saved layout id with the RestoreLayout setting. Id -1 replays the saved
    // windows, id 7 opens the layout page if restoring is on, and an empty id does neither.
    QTest::addColumn<QString>("layoutId");
    QTest::addColumn<bool>("restoreLayout");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("windowsPlayed");
    QTest::newRow("windows of no layout") << "-1" << true << int(KtToolBox::DevicePage) << true;
    QTest::newRow("layout restored") << "7" << true << int(KtToolBox::LayoutPage) << false;
    QTest::newRow("layout not restored") << "7" << false << int(KtToolBox::DevicePage) << false;
    QTest::newRow("no layout id") << "" << true << int(KtToolBox::DevicePage) << false;
}

void TestLiveViewPage::restoredState()
{
    QFETCH(QString, layoutId);
    QFETCH(bool, restoreLayout);
    QFETCH(int, page);
    QFETCH(bool, windowsPlayed);
    // The configuration is read, changed in one field and written back, so the other login
    // settings survive. Every row writes its own value, because the setting of the row before is
    // still in force.
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.RestoreLayout = restoreLayout;
    AppConfigHelper::instance()->setLoginConfig(login);
    LiveViewWidget view;
    view.show();
    // The spy is attached before the state is handed over, so a layout sent too early would be
    // counted as well.
    QSignalSpy layouts(view.videoPlayer()->player(), &FormPlayer::sendSelectedLayout);
    const QVector<QPair<int, int>> pairs {{31, 1}, {32, 2}, {33, 3}, {34, 4}};
    view.restoreSaveInfo(state(layoutId, QStringLiteral("1"), pairs));
    // The hook is called by hand, which completes the first show without waiting for the event
    // loop.
    view.doAfterWidgetShow();
    KtToolBox *box = view.toolBox();
    // Both branches are cast to QWidget pointers because the two pages have different types and
    // the conditional needs a common one.
    QWidget *expected = page == KtToolBox::LayoutPage
            ? static_cast<QWidget *>(box->getLayoutWidget())
            : static_cast<QWidget *>(box->getDeviceWidget());
    QCOMPARE(box->currentWidget(), expected);
    // Id 7 sends no window pairs even when its layout is not restored. Just the -1 row expects the
    // four pairs, in one signal and in their saved order.
    QCOMPARE(layouts.count(), windowsPlayed ? 1 : 0);
    if (windowsPlayed) {
        QCOMPARE(layouts.at(0).at(0).value<Pairs>(), pairs);
        QCOMPARE(view.getSplitMode(), 1);
    }
    // An empty id is left out, as it has no number to compare; toInt() would turn it into 0.
    if (!layoutId.isEmpty())
        QCOMPARE(view.getLayoutId(), layoutId.toInt());
}

void TestLiveViewPage::userNotifyPreviewsAndEnd()
{
    LiveViewWidget view;
    view.show();
    // The ordinary state in mode 1 is what must come back when the previews end.
    view.restoreSaveInfo(state(QStringLiteral("-1"), QStringLiteral("1"), {{5, 1}}));
    view.doAfterWidgetShow();
    QCOMPARE(view.getSplitMode(), 1);
    // Created after the baseline is in place, so it counts the changes 1 to 6, 6 to 5 and 5 back
    // to 1, and nothing from the first show.
    QSignalSpy moved(view.videoPlayer(), &FormVideoPlayer::wndChanged);

    LastSaveInfo first = state(QStringLiteral("-1"), QStringLiteral("6"), {{21, 1}, {22, 2}}, 1);
    // The test doesn't wait for this duration to pass; the end is brought about by calling
    // slot_sendUserNotifyEnd directly.
    first.notifyDuration = 30;
    view.restoreSaveInfo(first);
    QCOMPARE(view.getSplitMode(), 6);
    // The stash holds the baseline's mode 1 but has userNotify 1, although the baseline was saved
    // with 0. The field thus marks that a stash is held, and it is 0 again after the end.
    QCOMPARE(view.stashedSaveInfo().userNotify, 1);
    QCOMPARE(view.stashedSaveInfo().LayoutMode, QStringLiteral("1"));
    QCOMPARE(moved.count(), 1);

    // A second preview replaces the current state but keeps what was stashed first.
    view.restoreSaveInfo(state(QStringLiteral("-1"), QStringLiteral("5"), {{23, 1}}, 1));
    QCOMPARE(view.getSplitMode(), 5);
    QCOMPARE(view.stashedSaveInfo().LayoutMode, QStringLiteral("1"));

    // The end goes back to the first stashed state, mode 1, and not to the preview in mode 6 that
    // the second one replaced.
    view.slot_sendUserNotifyEnd();
    QCOMPARE(view.getSplitMode(), 1);
    QCOMPARE(view.currentSaveInfo().LayoutMode, QStringLiteral("1"));
    QCOMPARE(view.currentSaveInfo().userNotify, 0);
    QCOMPARE(view.stashedSaveInfo().userNotify, 0);
    QCOMPARE(moved.count(), 3);

    // The next preview stashes afresh.
    view.restoreSaveInfo(state(QStringLiteral("-1"), QStringLiteral("2"), {{24, 1}}, 1));
    // The stash now comes from the state restored by the end, so it is mode 1 again and its mark
    // is set once more.
    QCOMPARE(view.stashedSaveInfo().LayoutMode, QStringLiteral("1"));
    QCOMPARE(view.stashedSaveInfo().userNotify, 1);
}

void TestLiveViewPage::previewBeforeFirstShow()
{
    LiveViewWidget view;
    QSignalSpy layouts(view.videoPlayer()->player(), &FormPlayer::sendSelectedLayout);
    view.restoreSaveInfo(state(QStringLiteral("-1"), QStringLiteral("6"), {{21, 1}}, 1));
    // A preview that arrives before the first show is kept, not played. The first show then sends
    // it exactly once, in the preview's own mode 6.
    QCOMPARE(layouts.count(), 0);
    view.show();
    view.doAfterWidgetShow();
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(view.getSplitMode(), 6);
}

void TestLiveViewPage::shortcutsOnlyForVisibleActivePage()
{
    LiveViewWidget view;
    QSignalSpy records(&view, &LiveViewWidget::ctrlRecord);
    QSignalSpy snaps(&view, &LiveViewWidget::snapshoot);
    QSignalSpy fulls(&view, &LiveViewWidget::fullScreen);
    // Hidden page.
    view.slot_ctrlRecord();
    QCOMPARE(records.count(), 0);
    view.show();
    view.activateWindow();
    // Activation is answered by the window system later, so the test has to wait; a slot called
    // straight after activateWindow could still find the page inactive.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.slot_ctrlRecord();
    view.slot_snapshoot();
    view.slot_fullScreen();
    QCOMPARE(records.count(), 1);
    QCOMPARE(snaps.count(), 1);
    QCOMPARE(fulls.count(), 1);
    // Another window is active.
    QWidget other;
    // The page itself stays visible behind this window, so the unchanged counts below come from
    // the lost activation and not from hiding.
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    view.slot_ctrlRecord();
    view.slot_snapshoot();
    QCOMPARE(records.count(), 1);
    QCOMPARE(snaps.count(), 1);
}

void TestLiveViewPage::oneTemperatureCurve()
{
    LiveViewWidget view;
    QSignalSpy closes(&view, &LiveViewWidget::closeTemperatureCurve);
    // The first open creates the dialog through the registered creator, which is why the cast to
    // TestCurve succeeds.
    view.openTemperatureCurve(11);
    auto *curve = qobject_cast<TestCurve *>(view.temperatureCurve());
    QVERIFY(curve);
    QVERIFY(curve->isVisible());
    view.openTemperatureCurve(12);
    // The second open reuses the same dialog and moves it to channel 12. The after-show hook has
    // run once in total by then, not once per open.
    QCOMPARE(qobject_cast<TestCurve *>(view.temperatureCurve()), curve);
    QCOMPARE(curve->channelUid(), 12);
    QCOMPARE(curve->refreshes, 1);
    // The dialog's close signal is emitted by hand to check that the page passes it on with the
    // channel uid, here 12.
    emit curve->closeWiget(12);
    QCOMPARE(closes.count(), 1);
    QCOMPARE(closes.at(0).at(0).toInt(), 12);
    // Closing the page hides the dialog but doesn't destroy it at once, so the pointer can still
    // be asked for its state.
    view.doBeforeClose();
    QVERIFY(curve->isHidden());
}

void TestLiveViewPage::operationPageTabs()
{
    LiveViewWidget view;
    // The tool box returns its operator page as a base type; the cast is null if the creator from
    // initTestCase was not used.
    auto *operation = qobject_cast<OperatorWidget *>(view.toolBox()->getOperatorWidget());
    QVERIFY(operation);
    // The form is built by this call, so it comes before the tabs and panels are looked at.
    operation->initForm();
    QCOMPARE(operation->tabWidget()->count(), 2);
    QCOMPARE(operation->tabWidget()->currentIndex(), 0);
    QCOMPARE(operation->ptzPanel()->objectName(), QStringLiteral("ptzCtrlWidget"));
    QCOMPARE(operation->picturePanel()->objectName(), QStringLiteral("videoAdjustWidget"));
}

QTEST_MAIN(TestLiveViewPage)
#include "tst_liveview_page.moc"
