/*
 * Drives the slider, tray, load gauge and user button directly, with events sent by hand, slots
 * called by name and signals counted by spies, so no mouse or visible tray is needed. The gauge
 * draws its figures from the shared SystemLoadSource instance, which gaugePolling replaces with a
 * fake that has to be in place before the gauge is built. The interface language and the user name
 * provider are shared by the whole process as well, so the tests that change them set them back at
 * the end.
 */
#include <QtTest>

#include "app/core/ServerLinkHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/QssFormatHelper.h"
#include "app/ui/CustomSlider.h"
#include "app/ui/CustomSystemWidget.h"
#include "app/ui/CustomUserWidget.h"
#include "app/ui/SystemLoadSource.h"
#include "app/ui/TrayIcon.h"
#include "app/ui/TrayMenu.h"

#include <QPushButton>
#include <QTemporaryDir>

// Stands in for the computer's figures: a test writes cpu, total and inUse and the next poll reads
// them. The two counters show when a gauge starts and stops using the source.
class TstAppuiFakeLoad : public SystemLoadSource
{
public:
    void init() override { ++inits; }
    void unInit() override { ++unInits; }
    void getSystemCpuInfo(unsigned &cpuLoad) override { cpuLoad = cpu; }
    void getSystemMemoryInfo(unsigned &t, unsigned &u) override
    {
        t = total;
        u = inUse;
    }
    // Total starts at 0, the case for which loadFromFigures answers -1, so a poll before a test
    // sets the figures yields no usable load.
    unsigned cpu = 0, total = 0, inUse = 0;
    int inits = 0, unInits = 0;
};

// Counts repaints and still passes the event on, so the gauge is drawn as usual.
class TstAppuiGauge : public CustomSystemWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        CustomSystemWidget::paintEvent(event);
    }
};

class TstAppuiSmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    void sliderClicks_data();
    void sliderClicks();
    void sliderSameSpotOnce();
    void sliderDisabled();
    void sliderHoverStyle();
    void trayActivation();
    void trayIconCache();
    void trayMenuRetranslates();
    void gaugeFormula_data();
    void gaugeFormula();
    void gaugePolling();
    void gaugeColours();
    void gaugeOnRealFigures();
    void userButton();

private:
    // Sends a left button release with no press before it. The event goes straight to the widget
    // without a hit test, so pos may lie outside it, and sendEvent returns only after delivery, so
    // a spy can be read at once.
    static void release(QWidget *w, const QPoint &pos)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
};

void TstAppuiSmallWidgets::sliderClicks_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<float>("value");
    // The slider is 200 wide with a range of 0 to 100, so x = 50 gives 50 / 200 * 100 = 25.
    QTest::newRow("quarter") << 50 << 25.0f;
    // Unclamped, 260 would give 130 and the -10 of the next row -5; both are held to the ends of
    // the range.
    QTest::newRow("right of the slider") << 260 << 100.0f;
    QTest::newRow("left of the slider") << -10 << 0.0f;
    QTest::newRow("end") << 200 << 100.0f;
}

void TstAppuiSmallWidgets::sliderClicks()
{
    QFETCH(int, x);
    QFETCH(float, value);
    CustomSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setFixedSize(200, 20);
    QSignalSpy spy(&slider, &CustomSlider::sliderClicked);
    release(&slider, QPoint(x, 10));
    QCOMPARE(spy.count(), 1);
    // QCOMPARE allows floats a relative tolerance, which is nothing at zero: the 0.0 row needs
    // exactly 0.
    QCOMPARE(spy.at(0).at(0).toFloat(), value);
}

void TstAppuiSmallWidgets::sliderSameSpotOnce()
{
    CustomSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setFixedSize(200, 20);
    QSignalSpy spy(&slider, &CustomSlider::sliderClicked);
    release(&slider, QPoint(80, 10));
    release(&slider, QPoint(80, 10));
    QCOMPARE(spy.count(), 1);
    // One pixel is worth half a unit here, 40.5 after 40, and that already counts as a new spot.
    release(&slider, QPoint(81, 10));
    QCOMPARE(spy.count(), 2);
}

void TstAppuiSmallWidgets::sliderDisabled()
{
    CustomSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setFixedSize(200, 20);
    // Hover style is switched on first, to show that disabling puts the plain sheet back and that
    // a later Enter has no effect even so.
    slider.setHoverStyle(true);
    slider.setSliderEnable(false);
    QVERIFY(!slider.isSliderEnable());
    QVERIFY(!slider.isEnabled());
    QCOMPARE(slider.styleSheet(), CustomSlider::plainStyleSheet());
    QSignalSpy spy(&slider, &CustomSlider::sliderClicked);
    release(&slider, QPoint(50, 10));
    QCOMPARE(spy.count(), 0);
    // Emptied so that a sheet set by Enter would show. QWidget drops mouse buttons for a disabled
    // widget but not Enter, so the slider itself has to hold back.
    slider.setStyleSheet(QString());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&slider, &enter);
    QVERIFY(slider.styleSheet().isEmpty());
}

void TstAppuiSmallWidgets::sliderHoverStyle()
{
    CustomSlider slider;
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&slider, &enter);
    // Hover style is off until asked for: Enter leaves the sheet alone.
    QVERIFY(slider.styleSheet().isEmpty());
    slider.setHoverStyle(true);
    QCoreApplication::sendEvent(&slider, &enter);
    QCOMPARE(slider.styleSheet(), CustomSlider::hoverStyleSheet());
    QCoreApplication::sendEvent(&slider, &leave);
    QCOMPARE(slider.styleSheet(), CustomSlider::plainStyleSheet());
}

void TstAppuiSmallWidgets::trayActivation()
{
    TrayIcon tray;
    QSignalSpy show(&tray, &TrayIcon::showWindow);
    QSignalSpy quit(&tray, &TrayIcon::quitApp);
    tray.onActivated(QSystemTrayIcon::Trigger);
    tray.onActivated(QSystemTrayIcon::DoubleClick);
    tray.onActivated(QSystemTrayIcon::MiddleClick);
    QCOMPARE(show.count(), 3);
    // Context is the request for the menu, so it must not bring up the window too.
    tray.onActivated(QSystemTrayIcon::Context);
    tray.onActivated(QSystemTrayIcon::Unknown);
    QCOMPARE(show.count(), 3);
    // The menu action ends in the same showWindow signal as a click on the icon, hence 4 on the
    // one spy.
    tray.trayMenu()->showAction()->trigger();
    QCOMPARE(show.count(), 4);
    tray.trayMenu()->quitAction()->trigger();
    QCOMPARE(quit.count(), 1);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(tray.contextMenu(), static_cast<QMenu *>(tray.trayMenu()));
}

void TstAppuiSmallWidgets::trayIconCache()
{
    TrayIcon tray;
    QCOMPARE(tray.iconKind(), 0);
    tray.setIconKind(1);
    QVERIFY(!tray.icon().isNull());
    QCOMPARE(tray.cachedIconCount(), 1);
    tray.setIconKind(1);
    QCOMPARE(tray.cachedIconCount(), 1);
    // Kind 0 has a null icon. Going to it and back to 1 leaves two cached entries, one for each
    // kind used, and not a third for the return.
    tray.setIconKind(0);
    QVERIFY(tray.icon().isNull());
    tray.setIconKind(1);
    QCOMPARE(tray.cachedIconCount(), 2);
    QVERIFY(!tray.icon().isNull());
}

void TstAppuiSmallWidgets::trayMenuRetranslates()
{
    AppTranslationHelper *helper = AppTranslationHelper::instance();
    // The helper is a single shared instance, so the starting language is set and not assumed.
    helper->changeAppTranslation(QLocale::English);
    TrayIcon tray;
    TrayMenu *menu = tray.trayMenu();
    QCOMPARE(menu->actions().size(), 3);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Show window"));
    QVERIFY(menu->actions().at(1)->isSeparator());
    helper->changeAppTranslation(QLocale::Chinese);
    // Waits, since the change of language may reach the menu through the event loop.
    QTRY_COMPARE(menu->showAction()->text(), QString::fromUtf8("显示主界面"));
    // Still three actions in the same order: a new language must not append a second set, and quit
    // must still reach the tray's signal.
    QCOMPARE(menu->actions().size(), 3);
    QCOMPARE(menu->actions().at(0), menu->showAction());
    QVERIFY(menu->actions().at(1)->isSeparator());
    QCOMPARE(menu->actions().at(2)->text(), QString::fromUtf8("退出"));
    QSignalSpy quit(&tray, &TrayIcon::quitApp);
    menu->quitAction()->trigger();
    QCOMPARE(quit.count(), 1);
    helper->changeAppTranslation(QLocale::English);
}

void TstAppuiSmallWidgets::gaugeFormula_data()
{
    QTest::addColumn<uint>("cpu");
    QTest::addColumn<uint>("total");
    QTest::addColumn<uint>("inUse");
    QTest::addColumn<int>("expected");
    // The load is the larger of the CPU figure and the memory share: 12 * 100 / 16 = 75 beats 35.
    QTest::newRow("memory wins") << 35u << 16u << 12u << 75;
    QTest::newRow("half memory") << 30u << 16u << 8u << 50;
    QTest::newRow("cpu wins") << 90u << 16u << 8u << 90;
    // 2 * 100 / 3 is 66.67 and is cut, not rounded, to 66.
    QTest::newRow("truncates") << 0u << 3u << 2u << 66;
    // Without a total there is no share to work out; the answer is -1 even though the CPU figure
    // is 50.
    QTest::newRow("no total") << 50u << 0u << 8u << -1;
    // 48000000 * 100 does not fit in 32 bits. Wrapped, it would give a share of 7 and the CPU's 10
    // would win.
    QTest::newRow("large figures") << 10u << 64000000u << 48000000u << 75;
}

void TstAppuiSmallWidgets::gaugeFormula()
{
    QFETCH(uint, cpu);
    QFETCH(uint, total);
    QFETCH(uint, inUse);
    QFETCH(int, expected);
    QCOMPARE(CustomSystemWidget::loadFromFigures(cpu, total, inUse), expected);
}

void TstAppuiSmallWidgets::gaugePolling()
{
    TstAppuiFakeLoad fake;
    SystemLoadSource::setInstance(&fake);
    {
        // The gauge lives in a block of its own so that its destructor has run before unInits is
        // checked and the fake is taken out.
        TstAppuiGauge gauge;
        QCOMPARE(fake.inits, 1);
        QCOMPARE(gauge.objectName(), QStringLiteral("CustomSystemWidget"));
        QCOMPARE(gauge.size(), QSize(59, 27));
        gauge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gauge));
        fake.cpu = 35;
        fake.total = 16;
        fake.inUse = 12;
        gauge.getSystemInfo();
        QCOMPARE(gauge.load(), 75);
        QTRY_VERIFY(gauge.paints > 0);
        // Pending paints are worked off before the count is taken, or one of them would look like
        // a repaint caused by the next poll.
        QCoreApplication::processEvents();
        const int paints = gauge.paints;
        gauge.getSystemInfo(); // unchanged: no repaint
        QCoreApplication::processEvents();
        QCOMPARE(gauge.paints, paints);
        fake.total = 0; // no memory total: value stays
        fake.cpu = 10;
        gauge.getSystemInfo();
        QCOMPARE(gauge.load(), 75);
        // The 1 s timer polls by itself.
        fake.total = 16;
        fake.inUse = 4;
        fake.cpu = 20;
        // 4 of 16 is 25, above the CPU's 20. No call is made here, so only the timer can bring the
        // new load.
        QTRY_COMPARE_WITH_TIMEOUT(gauge.load(), 25, 5000);
        QImage image(gauge.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        gauge.render(&image);
        // The image began transparent, so any alpha at the centre of the 59 by 27 gauge was
        // painted there.
        QVERIFY(image.pixelColor(29, 13).alpha() > 0);
    }
    QCOMPARE(fake.unInits, 1);
    // The fake is a local variable, so it must be unset before it goes; gaugeOnRealFigures also
    // relies on the default source being back.
    SystemLoadSource::setInstance(nullptr);
}

void TstAppuiSmallWidgets::gaugeColours()
{
    QssFormatHelper::instance()->formatStyleSheet(QStringLiteral("$word_color_4 = #2cacce;\n"));
    QCOMPARE(CustomSystemWidget::levelColor(50), QColor(0x2c, 0xac, 0xce));
    // 60 is the last load in the style sheet's colour; from 61 the fixed orange applies.
    QCOMPARE(CustomSystemWidget::levelColor(60), QColor(0x2c, 0xac, 0xce));
    QCOMPARE(CustomSystemWidget::levelColor(61), QColor(255, 122, 67));
    QCOMPARE(CustomSystemWidget::levelColor(75), QColor(255, 122, 67));
}

void TstAppuiSmallWidgets::gaugeOnRealFigures()
{
    // The default source reads this computer's figures: a load between 1 and 100 after a poll.
    CustomSystemWidget gauge;
    gauge.getSystemInfo();
    QVERIFY2(gauge.load() > 0 && gauge.load() <= 100, qPrintable(QString::number(gauge.load())));
}

void TstAppuiSmallWidgets::userButton()
{
    {
        CustomUserWidget none;
        QVERIFY(none.userButton()->text().isEmpty());
        QCOMPARE(none.objectName(), QStringLiteral("CustomUserWidget"));
        QCOMPARE(none.userButton()->objectName(), QStringLiteral("pushButtonUser"));
        QVERIFY(!none.userButton()->icon().isNull());
    }
    // Set before the second widget is built, because its button text is checked straight after
    // construction.
    ServerLinkHooks::setCurrentUserNameProvider([] { return QString::fromUtf8("张三"); });
    CustomUserWidget user;
    QCOMPARE(user.userButton()->text(), QString::fromUtf8("张三"));
    QSignalSpy enter(&user, &CustomUserWidget::signalEnterUserWidget);
    QSignalSpy leave(&user, &CustomUserWidget::signalLeaveUserWidget);
    QEvent e(QEvent::Enter), l(QEvent::Leave);
    QCoreApplication::sendEvent(&user, &e);
    QCoreApplication::sendEvent(&user, &l);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(leave.count(), 1);
    // Put back so that widgets built later find no user name.
    ServerLinkHooks::setCurrentUserNameProvider(nullptr);
}

QTEST_MAIN(TstAppuiSmallWidgets)
#include "tst_smallwidgets.moc"
