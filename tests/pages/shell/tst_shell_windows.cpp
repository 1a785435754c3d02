// Window manager, navigation window and title bar, driven by direct calls.
#include "ShellTestMain.h"

#include "app/core/AppConfigHooks.h"
#include "app/core/AppContext.h"
#include "app/core/ShellWidgetRegistry.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/nav/FormTitleWidget.h"
#include "pages/shell/nav/NavigationWidget.h"
#include "pages/shell/nav/WidgetManager.h"
#include "pages/shell/tabs/FunctionPageFactory.h"
#include "pages/shell/tabs/ShellLastSaveFile.h"
#include "pages/shell/tabs/TabWidget.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/SpeechHelper.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

// Exercises the window manager, navigation windows, tabs and title bar without a server, by
// calling their slots and sending key events directly. init puts test functions in place of page
// creation, privileges, quitting, restarting and the alarm queue, and cleanup takes back those
// that could outlive a test's local variables. Tests about pages go through login(), which lets a
// WidgetManager build the main window, while the others create a NavigationWidget or
// FormTitleWidget on its own. LivePage is the page they open for function 1, and quits and queued
// alarms are recorded in members for the checks.
class LivePage : public BaseWidget
{
    Q_OBJECT
public:
    // Keeps the layout it is handed instead of applying it, so restoreReopensPrivilegedPages can
    // read what reached the page.
    void restoreSaveInfo(const LastSaveInfo &info) override { restored = info; }
    LastSaveInfo restored;
};

// One call of the alarm queue. The alarm stays in a QVariant because both plain alarms and
// comparison results arrive this way.
struct QueuedAlarm
{
    int flag;
    QVariant alarm;
};

class TestShellWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fiveLiveViewClicksGivePreviewsOneToFourThenOne();
    void openFunctionIsShownNotOpenedTwice();
    void pageLimitOfTwentyThree();
    void dropOutcomes();
    void droppedWindowStaysOnScreen_data();
    void droppedWindowStaysOnScreen();
    void lastTabOfMainWindowStays();

    void shortcutsFallThroughWithoutPrivilege();
    void alarmSoundKeyToggles_data();
    void alarmSoundKeyToggles();
    void logoutCountdownKeepsItsCount();
    void quitDoesNotWaitForeverForTheLog();
    void splitModeForChannels_data();
    void splitModeForChannels();
    void operationNotificationOpensLiveView();
    void restoreTable_data();
    void restoreTable();
    void restoreReopensPrivilegedPages();
    void savedFileFollowsOpenPages();

    void alarmRouting_data();
    void alarmRouting();
    void comparisonRouting_data();
    void comparisonRouting();
    void soundModes();
    void maximizeButtonState();

private:
    NavigationWidget *login(WidgetManager &manager);
    static QList<int> liveIds(WidgetManager &manager);

    // Counts quit requests, so a test can tell a missing quit from a repeated one while the
    // process keeps running.
    int m_nQuits = 0;
    QList<QueuedAlarm> m_listQueued;
};

void TestShellWindows::init()
{
    // The resets come before any registration, so creators and link functions left by the previous
    // test do not reach this one.
    FunctionPageFactory::reset();
    ShellServerLink::instance()->reset();
    ShellWidgetRegistry::reset();
    // Only function 1 gets a creator here. A test that needs another page type, such as 14 in
    // savedFileFollowsOpenPages, registers it itself.
    FunctionPageFactory::registerCreator(
            1,
            [](int, int, const PreviewConfigParam &, const ParamMap &) { return new LivePage(); });
    // Pages 1 and 14 are allowed and 7 is not. restoreReopensPrivilegedPages relies on this gap to
    // see a saved page left out.
    ShellServerLink::instance()->setMenuPrivilegeList(
            [] { return QList<int> {1, 2, 3, 8, 10, 14}; });
    m_nQuits = 0;
    NavigationWidget::setQuitFunction([this] { ++m_nQuits; });
    NavigationWidget::setRestartFunction([] {});
    m_listQueued.clear();
    ShellWidgetRegistry::setAlarmQueue([this](QWidget *, int flag, const QVariant &alarm) {
        m_listQueued.append({flag, alarm});
    });
    // A file left by an earlier test would bring its pages back at login and upset the tab counts.
    // The restore setting itself is not taken back in cleanup, so removing the file is what keeps
    // the tests apart.
    QFile::remove(ShellLastSaveFile::defaultFilePath());
    // The flag belongs to the application-wide context, so it is switched on again here, whatever
    // the test before left.
    AppContext::instance()->setCardClickEnabled(true);
}

void TestShellWindows::cleanup()
{
    // Some providers hold references to local variables of a test. Those are gone once the test
    // returns, so the providers must be dropped before anything asks for a configuration again.
    AppConfigHooks::setShortcutConfigProvider(nullptr);
    AppConfigHooks::setAlarmConfigProvider(nullptr);
    // The alarm queue set in init captures this object, and a dialog factory may capture a local
    // pointer, so neither may stay registered.
    ShellWidgetRegistry::reset();
    NavigationWidget::setQuitFunction(nullptr);
    NavigationWidget::setRestartFunction(nullptr);
}

// Returns only after the delayed restore has had time to run, so callers see the final set of
// tabs. Waiting three times the delay leaves room for the timer and for the work it starts.
NavigationWidget *TestShellWindows::login(WidgetManager &manager)
{
    manager.onLoginSuccess();
    // The last session's pages open just after the window has painted.
    QTest::qWait(WidgetManager::RestoreDelayMs * 3);
    return manager.mainWindow();
}

// Each window adds its preview numbers to the same list. Sorting makes the result independent of
// the order of windows and tabs.
QList<int> TestShellWindows::liveIds(WidgetManager &manager)
{
    QList<int> ids;
    for (NavigationWidget *window : manager.windows())
        window->getPreviewWinIds(ids);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void TestShellWindows::fiveLiveViewClicksGivePreviewsOneToFourThenOne()
{
    WidgetManager manager;
    NavigationWidget *main = login(manager);
    QVERIFY(main);
    // A login without saved pages starts with a single tab, the home page.
    QCOMPARE(main->getTabWidget()->count(), 1);
    // The first click turns the home page's tab into preview 1, and the next three each add a tab,
    // which gives the numbers 1 to 4.
    for (int i = 0; i < 4; ++i)
        manager.slot_clickedItem(1, main, PreviewConfigParam(), ParamMap());
    QCOMPARE(liveIds(manager), (QList<int> {1, 2, 3, 4}));
    // The home page made room for preview 1.
    int home = -1;
    QVERIFY(!main->findHomePage(home));
    QCOMPARE(manager.countUsedPreviewIds(), 4);

    TabWidget *tabs = main->getTabWidget();
    // Tab 3 holds the fourth preview. Starting from there, the fifth click has to move the
    // selection to preview 1, which a test starting on tab 0 could not show.
    tabs->setCurrentIndex(3);
    manager.slot_clickedItem(1, main, PreviewConfigParam(), ParamMap());
    QCOMPARE(liveIds(manager), (QList<int> {1, 2, 3, 4}));
    QVERIFY(tabs->tabText(tabs->currentIndex()).endsWith(QLatin1Char('1')));

    // Closing preview 2 frees its number for the next click.
    int preview2 = -1;
    // The preview number is the last character of the tab title. One character is enough, as no
    // number above 4 is open here.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).endsWith(QLatin1Char('2')))
            preview2 = i;
    tabs->slot_closeTab(preview2);
    QVERIFY(!manager.isPreviewIdUsed(2));
    // The lowest free number is taken, so the new page becomes preview 2 and not 5.
    manager.slot_clickedItem(1, main, PreviewConfigParam(), ParamMap());
    QCOMPARE(liveIds(manager), (QList<int> {1, 2, 3, 4}));
}

void TestShellWindows::openFunctionIsShownNotOpenedTwice()
{
    WidgetManager manager;
    NavigationWidget *main = login(manager);
    // This click uses up the home page's tab, so function 3 sits at index 0 and the tab added next
    // at index 1.
    manager.slot_clickedItem(3, main, PreviewConfigParam(), ParamMap());
    manager.slot_newTab(main);
    QCoreApplication::processEvents();
    TabWidget *tabs = main->getTabWidget();
    QCOMPARE(tabs->count(), 2);
    // The other tab is made current first, so the index 0 checked below can only come from the
    // click finding the open page.
    tabs->setCurrentIndex(1);
    manager.slot_clickedItem(3, main, PreviewConfigParam(), ParamMap());
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 0);
    // Card clicks must be possible again even when a click opened nothing, or the cards would stay
    // dead afterwards.
    QVERIFY(AppContext::instance()->isCardClickable());
}

void TestShellWindows::pageLimitOfTwentyThree()
{
    WidgetManager manager;
    NavigationWidget *main = login(manager);
    QCOMPARE(manager.totalPageCount(), 1);
    // The home page counts as one, so 22 more pages reach the limit of 23. Page 2 is opened again
    // and again: slot_newTab with a function id does not look for an open page, unlike a card
    // click.
    for (int i = 1; i < WidgetManager::MaxPages; ++i)
        QVERIFY(manager.slot_newTab(main, 2, 0, PreviewConfigParam(), ParamMap()));
    QCOMPARE(manager.totalPageCount(), 23);
    QVERIFY(!manager.slot_newTab(main));
    const int tabs = main->getTabWidget()->count();
    // A card click may still take the home page's place, which adds no page.
    manager.slot_clickedItem(1, main, PreviewConfigParam(), ParamMap());
    QCOMPARE(main->getTabWidget()->count(), tabs);
    QCOMPARE(manager.totalPageCount(), 23);
    // Without a home page a further page is refused and gives its preview number back.
    manager.slot_clickedItem(1, main, PreviewConfigParam(), ParamMap());
    QCOMPARE(main->getTabWidget()->count(), tabs);
    // Only the preview that took the home page's place still holds a number. The refused one must
    // return its own, or numbers would run out without pages to show for them.
    QCOMPARE(manager.countUsedPreviewIds(), 1);
}

void TestShellWindows::dropOutcomes()
{
    WidgetManager manager;
    NavigationWidget *main = login(manager);
    // The tabs are now home at 0, function 2 at 1 and function 3 at 2. The steps below depend on
    // these positions.
    manager.slot_newTab(main, 2, 0, PreviewConfigParam(), ParamMap());
    manager.slot_newTab(main, 3, 0, PreviewConfigParam(), ParamMap());
    QCOMPARE(main->getTabWidget()->count(), 3);

    // Dropped on its own place: nothing moves.
    manager.slot_starDrag(1, main);
    manager.slot_endDrag(1, QPoint(10, 10), main);
    QCOMPARE(manager.windows().size(), 1);
    QCOMPARE(main->getTabWidget()->count(), 3);
    // A value of -1 means no drag is running. It has to be back after every drop, as the next end
    // of a drag is judged by it.
    QCOMPARE(manager.dragIndex(), -1);

    // Dropped outside every tab bar: a new window beside the drop point, within the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    manager.slot_starDrag(1, main);
    // Index -1 together with a null window stands for a drop that hit no tab bar.
    manager.slot_endDrag(-1, QPoint(100, 120), nullptr);
    QCOMPARE(manager.windows().size(), 2);
    NavigationWidget *second = manager.windows().at(1);
    QCOMPARE(second->geometry(),
             WidgetManager::droppedWindowGeometry(QPoint(100, 120), available,
                                                  second->minimumSize()));
    QVERIFY(available.contains(second->geometry().topLeft()));
    QCOMPARE(second->getTabWidget()->count(), 1);
    QCOMPARE(qobject_cast<BaseWidget *>(second->getTabWidget()->widget(0))->getFunctionId(), 2);
    QCOMPARE(main->getTabWidget()->count(), 2);
    QVERIFY(!second->isMainFlag());
    // Dragging moves a page and never copies it, so the total stays at 3 although there are two
    // windows now.
    QCOMPARE(manager.totalPageCount(), 3);

    // The only tab of the second window dropped on the main window's tab row: the page
    // moves and the empty window goes.
    manager.slot_starDrag(0, second);
    // The guarded pointer turns null when the window is destroyed. That may happen only after
    // control returns to the event loop, which is why the check further down waits for it.
    QPointer<NavigationWidget> gone(second);
    // The main window has two tabs left, so index 2 puts the page at the end of the row.
    manager.slot_endDrag(2, QPoint(30, 40), main);
    QCOMPARE(manager.windows().size(), 1);
    QCOMPARE(main->getTabWidget()->count(), 3);
    // A drop on a tab row also places the receiving window at the drop point, by the same rule as
    // for a new window.
    QCOMPARE(main->geometry(),
             WidgetManager::droppedWindowGeometry(QPoint(30, 40), available, main->minimumSize()));
    QVERIFY(available.contains(main->geometry().topLeft()));
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(manager.totalPageCount(), 3);

    // An end without a drag only hides the overlay.
    manager.slot_endDrag(0, QPoint(1, 1), main);
    QCOMPARE(main->getTabWidget()->count(), 3);
}

// The window is 1440 by 900, starts 5 pixels right of and below the drop point, and is pushed back
// inside the available area.
void TestShellWindows::droppedWindowStaysOnScreen_data()
{
    QTest::addColumn<QPoint>("drop");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");
    const QRect large(0, 0, 1920, 1080);
    QTest::newRow("room beside the drop")
            << QPoint(100, 120) << large << QSize() << QRect(105, 125, 1440, 900);
    // The left edge would be 1805 and the right edge 3245, so it moves back to 1920 - 1440 = 480.
    // The top becomes 1080 - 900 = 180 in the same way.
    QTest::newRow("near the bottom right")
            << QPoint(1800, 1000) << large << QSize() << QRect(480, 180, 1440, 900);
    // Here -300 + 5 = -295 lies left of the area and becomes 0, while the top keeps its 50 + 5 =
    // 55.
    QTest::newRow("left of the screen")
            << QPoint(-300, 50) << large << QSize() << QRect(0, 55, 1440, 900);
    // The area's own origin counts: its right edge is 1920 + 1920 = 3840, which gives 2400 as the
    // left edge, and its bottom is 40 + 1040 = 1080, which gives 180 as the top.
    QTest::newRow("second screen") << QPoint(3500, 900) << QRect(1920, 40, 1920, 1040) << QSize()
                                   << QRect(2400, 180, 1440, 900);
    // The size shrinks to the area when 1440 by 900 does not fit.
    QTest::newRow("screen smaller than the window") << QPoint(700, 500) << QRect(0, 0, 1366, 728)
                                                    << QSize(1280, 720) << QRect(0, 0, 1366, 728);
    // The minimum size wins over the area, so the window reaches beyond it but still starts at its
    // top left corner.
    QTest::newRow("screen smaller than the minimum") << QPoint(300, 200) << QRect(0, 0, 800, 600)
                                                     << QSize(1280, 720) << QRect(0, 0, 1280, 720);
    // An empty area limits nothing, so only the offset of 5 pixels applies.
    QTest::newRow("no screen") << QPoint(10, 20) << QRect() << QSize() << QRect(15, 25, 1440, 900);
}

void TestShellWindows::droppedWindowStaysOnScreen()
{
    QFETCH(QPoint, drop);
    QFETCH(QRect, available);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);
    QCOMPARE(WidgetManager::droppedWindowGeometry(drop, available, minimum), expected);
}

// Taking the only tab would leave the main window empty. The tab widget itself refuses, so no
// signal goes out and the manager never hears of a drag.
void TestShellWindows::lastTabOfMainWindowStays()
{
    WidgetManager manager;
    NavigationWidget *main = login(manager);
    QSignalSpy started(main->getTabWidget(), &TabWidget::starDrag);
    main->getTabWidget()->slot_starDrag(0);
    QCOMPARE(started.count(), 0);
    QCOMPARE(main->getTabWidget()->dragIndex(), -1);
}

void TestShellWindows::shortcutsFallThroughWithoutPrivilege()
{
    AppConfigShortcut keys;
    // Two actions share F3 on purpose. The preview comes first when it is allowed, and the capture
    // gets the key otherwise.
    keys.Preview = QStringLiteral("F3");
    keys.Capture = QStringLiteral("F3");
    keys.DeviceManagement = QStringLiteral("F8");
    // The provider reads keys by reference, so the variable must live as long as windows of this
    // test may ask for shortcuts.
    AppConfigHooks::setShortcutConfigProvider([&keys] { return keys; });
    NavigationWidget window;
    window.setMainFlag(true);
    window.initForm();
    QSignalSpy clicked(&window, &NavigationWidget::clickedItem);
    QSignalSpy snapshots(&window, &NavigationWidget::snapshoot);

    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QVERIFY(QApplication::sendEvent(&window, &f3));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(snapshots.count(), 0);

    // Without privilege 1 the same key now reaches the capture: the click count stays at 1 and the
    // snapshot count goes from 0 to 1.
    ShellServerLink::instance()->setMenuPrivilegeList([] { return QList<int> {2}; });
    QVERIFY(QApplication::sendEvent(&window, &f3));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(snapshots.count(), 1);

    // No privilege and nothing else on the key: the event goes on.
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    // The return value is left unchecked, because the event may go on to other handling. What
    // matters is that no page was requested.
    QApplication::sendEvent(&window, &f8);
    QCOMPARE(clicked.count(), 1);

    // Shift alone is consumed and does nothing.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QVERIFY(QApplication::sendEvent(&window, &shift));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(snapshots.count(), 1);
}

// Any value above 0 becomes 0, and 0 or less becomes 1. The key therefore never leads back to 2:
// pressed twice, it takes 2 to 0 and then to 1.
void TestShellWindows::alarmSoundKeyToggles_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("file to silent") << 2 << 0;
    QTest::newRow("silent to spoken") << 0 << 1;
    QTest::newRow("negative to spoken") << -1 << 1;
    QTest::newRow("spoken to silent") << 1 << 0;
}

void TestShellWindows::alarmSoundKeyToggles()
{
    QFETCH(int, before);
    QFETCH(int, after);
    AppConfigShortcut keys;
    keys.AlarmSound = QStringLiteral("F12");
    AppConfigHooks::setShortcutConfigProvider([&keys] { return keys; });
    // The stored settings are read, changed in one field and written back, so the other alarm
    // settings keep their values.
    AppConfigAlarm alarm = AppConfigHelper::instance()->getAlarmConfig();
    alarm.PlaySound = before;
    AppConfigHelper::instance()->setAlarmConfig(alarm);
    NavigationWidget window;
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QVERIFY(QApplication::sendEvent(&window, &f12));
    QCOMPARE(AppConfigHelper::instance()->getAlarmConfig().PlaySound, after);
}

void TestShellWindows::logoutCountdownKeepsItsCount()
{
    NavigationWidget other;
    // A window without the main flag ignores the notice, so with several windows only one
    // countdown runs.
    other.slotLogoutNotifyReceived(-6202);
    QCOMPARE(other.logoutCountdown(), 0);

    NavigationWidget window;
    window.setMainFlag(true);
    window.slotLogoutNotifyReceived(-6202);
    QCOMPARE(window.logoutCountdown(), 10);
    QCOMPARE(window.logoutMessage(), AppLanguageTr::text(QStringLiteral("TK_LogoutOrgChange")));
    // The ticks are called directly, so the test does not wait for real seconds: three of them
    // take the count from 10 to 7.
    for (int i = 0; i < 3; ++i)
        window.logoutTick();
    QCOMPARE(window.logoutCountdown(), 7);
    // A second notice replaces the reason shown but does not restart the count. Otherwise repeated
    // notices could put off the logout without end.
    window.slotLogoutNotifyReceived(-6201);
    QCOMPARE(window.logoutCountdown(), 7);
    QCOMPARE(window.logoutMessage(),
             AppLanguageTr::text(QStringLiteral("TK_LogoutUserInfoChange")));
    // Six more ticks bring 7 down to 1, where the dialog is still open. The quit starts with the
    // tick that reaches 0.
    for (int i = 0; i < 6; ++i)
        window.logoutTick();
    QVERIFY(!window.isQuitting());
    QVERIFY(window.quitDialog()->isVisible());
    window.logoutTick();
    QVERIFY(window.isQuitting());
    // Without an operation log the logout entry counts as handled at once.
    QTRY_COMPARE(m_nQuits, 1);
    // A code without a text of its own falls back to the general key for signing in again.
    QCOMPARE(NavigationWidget::logoutReasonKey(12345), QStringLiteral("TK_LogoutUserReLogin"));
}

void TestShellWindows::quitDoesNotWaitForeverForTheLog()
{
    QList<int> logged;
    // The log function records the call but never reports that it has finished, which is the case
    // where a quit could hang.
    ShellServerLink::instance()->setUserLog(
            [&logged](int option, const QString &) { logged.append(option); });
    NavigationWidget window;
    window.setMainFlag(true);
    QSignalSpy saved(&window, &NavigationWidget::saveAllConfigParam);
    window.slot_appQuitAction();
    QCOMPARE(logged, QList<int> {2});
    QCOMPARE(saved.count(), 1);
    // Nothing has quit yet at this point, so the window does wait for the log before it gives up.
    QCOMPARE(m_nQuits, 0);
    // The window's own time limit has to end the wait. The 6000 ms here are only the upper bound
    // the test allows.
    QTRY_COMPARE_WITH_TIMEOUT(m_nQuits, 1, 6000);
    // The report now comes too late, after the quit, and must neither quit a second time nor write
    // another log entry.
    emit ShellServerLink::instance()->loginoutfinished();
    QCoreApplication::processEvents();
    QCOMPARE(m_nQuits, 1);
    QCOMPARE(logged, QList<int> {2});
}

void TestShellWindows::splitModeForChannels_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("mode");
    // Each pair gives a channel count and the expected mode, taken mostly at the edges of the
    // ranges. Five and six channels share mode 2, for example, and seven starts mode 4. Modes do
    // not grow with the count, since 25 gives 10 and 26 gives 7, so they must not be compared by
    // size. A count of 65 fits no layout and gives 0, as 0 and 1 do.
    const int table[][2] = {{0, 0},  {1, 0},  {2, 12},  {3, 1},   {4, 1},  {5, 2},   {6, 2},
                            {7, 4},  {8, 4},  {9, 5},   {10, 6},  {16, 6}, {17, 10}, {25, 10},
                            {26, 7}, {32, 7}, {33, 11}, {36, 11}, {37, 8}, {64, 8},  {65, 0}};
    for (const auto &row : table)
        QTest::newRow(qPrintable(QString::number(row[0]))) << row[0] << row[1];
}

void TestShellWindows::splitModeForChannels()
{
    QFETCH(int, channels);
    QFETCH(int, mode);
    QCOMPARE(NavigationWidget::splitModeForChannels(channels), mode);
}

void TestShellWindows::operationNotificationOpensLiveView()
{
    NavigationWidget window;
    window.setMainFlag(true);
    QSignalSpy clicked(&window, &NavigationWidget::clickedItem);
    ST_MSGOperationInfo info;
    info.operation_type = 2;
    info.value = 30;
    // Five channels need mode 2 by the table in splitModeForChannels_data, which the LayoutMode
    // check below expects.
    info.channel_list = {11, 12, 13, 14, 15};
    window.slot_userOperateNotify(info);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    const PreviewConfigParam record = clicked.at(0).at(2).value<PreviewConfigParam>();
    QCOMPARE(record.UUID, QStringLiteral("1"));
    QCOMPARE(record.LayoutId, QStringLiteral("-1"));
    QCOMPARE(record.LayoutMode, QStringLiteral("2"));
    QCOMPARE(record.LayoutInfo.size(), 5);
    // Each entry pairs a channel with its place, counted from 1, so the fifth channel gives 15 and
    // 5.
    QCOMPARE(record.LayoutInfo.at(4), qMakePair(15, 5));
    // Operation type 2 becomes request 1 in the record and carries its value of 30 along.
    QCOMPARE(ShellPreview::previewRequest(record), 1);
    QCOMPARE(ShellPreview::requestValue(record), 30);
    QVERIFY(!ShellPreview::openIfAbsent(record));

    // Type 3 is not acted on even by the main window, and a window without the main flag does not
    // act on type 1, so both counts stay as they were.
    info.operation_type = 3;
    window.slot_userOperateNotify(info);
    NavigationWidget other;
    QSignalSpy otherClicked(&other, &NavigationWidget::clickedItem);
    info.operation_type = 1;
    other.slot_userOperateNotify(info);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(otherClicked.count(), 0);
    // Type 1 only asks for a live view if none is open, which the record must carry because the
    // window manager makes that choice later.
    QVERIFY(ShellPreview::openIfAbsent(NavigationWidget::operationRecord(info)));
}

// The saved UUID decides which page comes back. The numbers -1 to -6 stand for fixed pages and a
// positive number for a live view, while 0, -7 and text that is no number are refused.
void TestShellWindows::restoreTable_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<int>("page");
    QTest::newRow("face") << "-1" << true << 14;
    QTest::newRow("map") << "-2" << true << 7;
    QTest::newRow("screening") << "-3" << true << 46;
    QTest::newRow("ai") << "-4" << true << 23;
    QTest::newRow("plates") << "-5" << true << 25;
    QTest::newRow("attendance") << "-6" << true << 39;
    QTest::newRow("live 3") << "3" << true << 1;
    QTest::newRow("zero") << "0" << false << 0;
    QTest::newRow("-7") << "-7" << false << 0;
    QTest::newRow("text") << "x" << false << 0;
}

void TestShellWindows::restoreTable()
{
    QFETCH(QString, uuid);
    QFETCH(bool, restored);
    QFETCH(int, page);
    int pageId = 0;
    int privilege = 0;
    QCOMPARE(NavigationWidget::restoreTarget(uuid, &pageId, &privilege), restored);
    // The page and privilege numbers only count after a successful lookup. They are equal for
    // every row here, so the page number also serves as the privilege asked for.
    if (restored) {
        QCOMPARE(pageId, page);
        QCOMPARE(privilege, page);
    }
}

void TestShellWindows::restoreReopensPrivilegedPages()
{
    // File and setting have to be in place before login(), because the restore runs shortly after
    // the manager has built the window.
    ShellLastSaveFile file;
    file.setFilePath(ShellLastSaveFile::defaultFilePath());
    PreviewConfigParam face;
    face.UUID = QStringLiteral("-1");
    face.LayoutMode = QStringLiteral("1");
    PreviewConfigParam map;
    map.UUID = QStringLiteral("-2");
    PreviewConfigParam live;
    live.UUID = QStringLiteral("2");
    live.LayoutMode = QStringLiteral("6");
    QVERIFY(file.addDataNode({face, map, live}));
    AppConfigLogin settings = AppConfigHelper::instance()->getLoginConfig();
    settings.RestoreLayout = true;
    AppConfigHelper::instance()->setLoginConfig(settings);

    WidgetManager manager;
    NavigationWidget *main = login(manager);
    QList<int> ids;
    TabWidget *tabs = main->getTabWidget();
    for (int i = 0; i < tabs->count(); ++i)
        ids.append(qobject_cast<BaseWidget *>(tabs->widget(i))->getFunctionId());
    std::sort(ids.begin(), ids.end());
    // Three pages were saved and two come back: the map needs page 7, which is not in the list set
    // by init. No home page is left either.
    QCOMPARE(ids, (QList<int> {1, 14}));
    // The two pages get their layout by different ways: the face page through the application
    // context, the live view through restoreSaveInfo.
    QCOMPARE(AppContext::instance()->getAIPreviewSaveInfo().LayoutMode, QStringLiteral("1"));
    LivePage *livePage = nullptr;
    for (int i = 0; i < tabs->count(); ++i)
        if (auto *p = qobject_cast<LivePage *>(tabs->widget(i)))
            livePage = p;
    QVERIFY(livePage);
    QCOMPARE(livePage->restored.LayoutMode, QStringLiteral("6"));
}

void TestShellWindows::savedFileFollowsOpenPages()
{
    FunctionPageFactory::registerCreator(
            14,
            [](int, int, const PreviewConfigParam &, const ParamMap &) { return new LivePage(); });
    WidgetManager manager;
    NavigationWidget *main = login(manager);
    // The click puts page 14 in the home page's place, and slot_newTab adds a second one, so two
    // records are expected in the file.
    manager.slot_clickedItem(14, main, PreviewConfigParam(), ParamMap());
    manager.slot_newTab(main, 14, 0, PreviewConfigParam(), ParamMap());
    QCoreApplication::processEvents();
    ShellLastSaveFile file;
    file.setFilePath(ShellLastSaveFile::defaultFilePath());
    QVector<PreviewConfigParam> records;
    // The file is written from the event loop some time after the pages open, so it is read again
    // and again until both records are there.
    QTRY_VERIFY(file.readXML(records) && records.size() == 2);
    // A second save replaces the entries instead of adding to them.
    manager.slot_saveConfigParam();
    QVERIFY(file.readXML(records));
    QCOMPARE(records.size(), 2);
    TabWidget *tabs = main->getTabWidget();
    // Closing a page must rewrite the file as well, or the closed page would come back at the next
    // login.
    tabs->slot_closeTab(tabs->count() - 1);
    QCoreApplication::processEvents();
    QVERIFY(file.readXML(records));
    QCOMPARE(records.size(), 1);
    // The UUID -1 is the one restoreTable_data maps back to page 14, so saving and restoring
    // agree.
    QCOMPARE(records.at(0).UUID, QStringLiteral("-1"));
}

// Ticker, queue and speech follow different rules. AlarmType picks the ticker text, either channel
// with type name or just the count, and 2 drops the alarm altogether. Switching the dialog off
// empties the queue but still speaks. Flag 5 and an unknown type reach the ticker only.
void TestShellWindows::alarmRouting_data()
{
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<bool>("openDialog");
    QTest::addColumn<int>("typeFlag");
    QTest::addColumn<bool>("typeKnown");
    QTest::addColumn<QString>("ticker");
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("spoken");
    QTest::newRow("text, dialog") << 0 << true << 1 << true << "Gate 1(Motion)" << 1 << 1;
    QTest::newRow("count only") << 1 << true << 1 << true << "(3)" << 1 << 1;
    QTest::newRow("ignored") << 2 << true << 1 << true << "" << 0 << 0;
    QTest::newRow("no dialog") << 0 << false << 1 << true << "Gate 1(Motion)" << 0 << 1;
    QTest::newRow("flag 5") << 0 << true << 5 << true << "Gate 1(Motion)" << 0 << 0;
    QTest::newRow("unknown type") << 0 << true << 1 << false << "Gate 1(Motion)" << 0 << 0;
}

void TestShellWindows::alarmRouting()
{
    QFETCH(int, alarmType);
    QFETCH(bool, openDialog);
    QFETCH(int, typeFlag);
    QFETCH(bool, typeKnown);
    QFETCH(QString, ticker);
    QFETCH(int, queued);
    QFETCH(int, spoken);
    AppConfigAlarm config;
    config.AlarmType = alarmType;
    config.OpenDialog = openDialog;
    config.PlaySound = 1;
    AppConfigHooks::setAlarmConfigProvider([config] { return config; });
    ShellServerLink *link = ShellServerLink::instance();
    link->setAlarmTypeName(
            [](int code) { return code == 7 ? QStringLiteral("Motion") : QString(); });
    // The return value says whether the type is known. The flag is written in both cases, so the
    // unknown row shows that the return value alone blocks the alarm.
    link->setAlarmTypeFlag([typeFlag, typeKnown](int, int *flag) {
        *flag = typeFlag;
        return typeKnown;
    });
    ShellWidgetRegistry::setFactory(ShellWidgetRegistry::AlarmProcessDialog,
                                    [](QWidget *parent) { return new QWidget(parent); });
    // No speech engine is supplied, so the test reads the texts waiting in pendingTexts. The
    // helper is declared before the title, which keeps a pointer to it, so it is destroyed after
    // it.
    SpeechHelper speech([] { return nullptr; }, [] { return QDateTime::currentDateTime(); });

    FormTitleWidget title;
    title.setSpeechHelper(&speech);
    title.initForm();
    // The main flag makes the title bar listen to the link, so it has to be set before the signal
    // is sent.
    title.slotMainFlag(true);
    ParlexAlarmMessage alarm;
    alarm.set_channel_name("Gate 1");
    alarm.set_alarm_type_code(7);
    // The second argument is the alarm count, which the row for count only shows as "(3)".
    emit link->signalAlarmNotifyReceived(alarm, 3);
    QCOMPARE(title.alarmTextLabel()->text(), ticker);
    QCOMPARE(m_listQueued.size(), queued);
    if (queued) {
        QCOMPARE(m_listQueued.at(0).flag, typeFlag);
        QCOMPARE(m_listQueued.at(0).alarm.value<ParlexAlarmMessage>().get_channel_name(),
                 std::string("Gate 1"));
    }
    QCOMPARE(speech.pendingTexts().size(), spoken);
    if (spoken)
        QCOMPARE(speech.pendingTexts().at(0), FormTitleWidget::promptText(0, 31));

    // A second main-flag call adds no second delivery.
    title.slotMainFlag(true);
    // The list is emptied first, so a doubled connection would show up as two entries for this one
    // signal.
    m_listQueued.clear();
    emit link->signalAlarmNotifyReceived(alarm, 4);
    QCOMPARE(m_listQueued.size(), queued);
}

// A result passes with status 0, temperature flag 1, a value that is set and state 1 or 2. The
// last three rows each change one field of the first row, so each shows that its field can stop
// the alarm by itself.
void TestShellWindows::comparisonRouting_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("tempFlag");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("passes");
    QTest::newRow("over temperature") << 0 << 375 << 1 << 1 << true;
    QTest::newRow("alarm state 2") << 0 << 375 << 1 << 2 << true;
    QTest::newRow("normal") << 0 << 365 << 1 << 0 << false;
    QTest::newRow("abnormal") << 0 << 365 << 1 << 3 << false;
    QTest::newRow("not measured") << 0 << 375 << 0 << 1 << false;
    QTest::newRow("value unset") << 0 << -99999 << 1 << 1 << false;
    QTest::newRow("failed status") << 1 << 375 << 1 << 1 << false;
}

void TestShellWindows::comparisonRouting()
{
    QFETCH(int, status);
    QFETCH(int, value);
    QFETCH(int, tempFlag);
    QFETCH(int, state);
    QFETCH(bool, passes);
    AppConfigAlarm config;
    config.OpenDialog = true;
    config.PlaySound = 1;
    AppConfigHooks::setAlarmConfigProvider([config] { return config; });
    // The dialog belongs to the title bar and dies with it, and the guarded pointer then turns
    // null instead of dangling.
    QPointer<QWidget> dialog;
    ShellWidgetRegistry::setFactory(ShellWidgetRegistry::AlarmProcessDialog,
                                    [&dialog](QWidget *parent) {
                                        dialog = new QWidget(parent);
                                        return dialog.data();
                                    });
    SpeechHelper speech([] { return nullptr; }, [] { return QDateTime::currentDateTime(); });
    FormTitleWidget title;
    title.setSpeechHelper(&speech);
    title.slotMainFlag(true);
    ParlexCompareNotifyMessage compare;
    compare.status = status;
    compare.value = value;
    compare.temperature_flag = tempFlag;
    compare.temperature_state = state;
    ParlexCompareNotifyMessage normal;
    normal.status = 0;
    normal.value = 1;
    normal.temperature_flag = 1;
    normal.temperature_state = 0;
    // The harmless result comes first in the list, so the title bar has to look past it. Counting
    // every result would give 2 where 1 is expected.
    emit ShellServerLink::instance()->signalCompareNotifyReceived({normal, compare});
    QCOMPARE(FormTitleWidget::isOverTemperature(compare), passes);
    QCOMPARE(m_listQueued.size(), passes ? 1 : 0);
    QCOMPARE(speech.pendingTexts().size(), passes ? 1 : 0);
    if (passes) {
        // Over-temperature entries are queued with flag 5, the flag that the plain alarm path in
        // alarmRouting does not queue.
        QCOMPARE(m_listQueued.at(0).flag, 5);
        // The title bar is never shown here, so isVisible would be false for its child even after
        // show. isHidden tells only whether the dialog itself was shown.
        QVERIFY(dialog && !dialog->isHidden());
        QCOMPARE(speech.pendingTexts().at(0), FormTitleWidget::promptText(5, 31));
    }
}

void TestShellWindows::soundModes()
{
    AppConfigAlarm config;
    config.PlaySound = 0;
    // Capturing by reference lets the changes of PlaySound below take effect without setting the
    // provider again.
    AppConfigHooks::setAlarmConfigProvider([&config] { return config; });
    SpeechHelper speech([] { return nullptr; }, [] { return QDateTime::currentDateTime(); });
    FormTitleWidget title;
    title.setSpeechHelper(&speech);
    // With mode 0 nothing is queued for speech, and the player holds the sound file.
    title.slotPlaySound(0);
    QVERIFY(speech.pendingTexts().isEmpty());
    QVERIFY(title.soundPlayer());
    QVERIFY(title.soundPlayer()->media().request().url().toLocalFile().endsWith(
            QStringLiteral("/audio/AlarmSound.wav")));
    // Without a media backend the player cannot be relied on to keep a volume, so it is checked
    // only where one is available.
    if (title.soundPlayer()->isAvailable())
        QCOMPARE(title.soundPlayer()->volume(), 50);
    config.PlaySound = 1;
    title.slotPlaySound(5);
    QCOMPARE(speech.pendingTexts().size(), 1);
    // Mode 2 also clears what mode 1 left waiting, which takes the pending texts from 1 back to 0.
    config.PlaySound = 2;
    title.slotPlaySound(0);
    QVERIFY(speech.pendingTexts().isEmpty());

    // Language 25 has its own fixed sentences, one for flag 5 and one for other alarms, while 31
    // takes the translated text.
    QCOMPARE(FormTitleWidget::promptText(5, 25), QStringLiteral("检测到体温报警,请及时确认"));
    QCOMPARE(FormTitleWidget::promptText(0, 25), QStringLiteral("检测到报警信息,请及时确认"));
    QCOMPARE(FormTitleWidget::promptText(5, 31),
             AppLanguageTr::text(QStringLiteral("TK_OverTemperatureConfirm")));
}

void TestShellWindows::maximizeButtonState()
{
    FormTitleWidget title;
    // State 1 offers to maximize and state 0 to restore. The name is kept in a property of the
    // button, which is what the test reads.
    title.setMaximizeButtonState(1);
    QCOMPARE(title.maximizeButton()->property("stated").toString(), QStringLiteral("Maximize"));
    title.setMaximizeButtonState(0);
    QCOMPARE(title.maximizeButton()->property("stated").toString(), QStringLiteral("Restore"));
    QSignalSpy maximize(&title, &FormTitleWidget::maximize);
    // A double click on the bar itself does the same as the button, and it must send the signal
    // only once.
    QTest::mouseDClick(&title, Qt::LeftButton);
    QCOMPARE(maximize.count(), 1);
}

SHELL_TEST_MAIN(TestShellWindows)

#include "tst_shell_windows.moc"
