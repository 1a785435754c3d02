// The fisheye panel and the panorama bar turn button presses into the numbers the window
// hands to the player; with the client's style sheet every button of both shows a picture.
#include "media/fisheye/FisheyeToolWidget.h"
#include "media/fisheye/PanoramaToolWidget.h"
#include "tests/media/window/TestVideoWindow.h"

#include "app/core/AppConfigHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "resources/KtResources.h"

#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A wrong name ends the whole run through qFatal, so callers can use the result without a null
// check. A QVERIFY here would only leave this helper.
QPushButton *button(QWidget &tool, const char *name)
{
    auto *b = tool.findChild<QPushButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// All eleven display buttons. visibleDisplayButtons() reports in this order, so an expected list
// must name "pushButton180_Show" before "pushButtonOriginalShow".
const char *const kDisplayButtons[] = {
        "pushButton180_Show",     "pushButton360_Show",          "pushButton360_1PTZShow",
        "pushButton360_3PTZShow", "pushButton360_6PTZShow",      "pushButton360_8PTZShow",
        "pushButtonOriginalShow", "pushButtonOriginal_3PTZShow", "pushButtonOriginal_8PTZShow",
        "pushButton4PTZShow",     "pushButton2PTZShow"};

QStringList visibleDisplayButtons(FisheyeToolWidget &tool)
{
    QStringList out;
    for (const char *name : kDisplayButtons)
        if (!button(tool, name)->isHidden())
            out << QLatin1String(name);
    return out;
}

} // namespace

// The tests drive the tools through their named buttons and read the result from signals, getters
// and the checked state. Renaming a button in a tool therefore breaks them at run time, not at
// compile time.
class TestFisheyeTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void wallMountLeavesTwoModes()
    {
        FisheyeToolWidget tool;
        QSignalSpy mounts(&tool, &FisheyeToolWidget::sendFishEyeMountMode);
        // 999 stands until a mount is clicked or set, although the ceiling button already looks
        // checked.
        QCOMPARE(tool.mountMode(), 999);
        QVERIFY(button(tool, "pushButtonCeilingMount")->isChecked());
        button(tool, "pushButton360_Show")->click();
        button(tool, "pushButtonWallMount")->click();
        // Wall mount hides the 360 button that was just clicked, so the check moves to the
        // original view. Only the look changes: displayMode() keeps the 4 from the 360 button and
        // does not become 0, the number of the original view.
        QCOMPARE(visibleDisplayButtons(tool),
                 (QStringList {"pushButton180_Show", "pushButtonOriginalShow"}));
        QVERIFY(button(tool, "pushButtonOriginalShow")->isChecked());
        QCOMPARE(tool.displayMode(), 4); // the stored mode stays
        button(tool, "pushButtonCeilingMount")->click();
        QCOMPARE(visibleDisplayButtons(tool).size(), 11);
        QCOMPARE(mounts.count(), 2);
        // Wall mount is sent as 2 and ceiling mount as 0.
        QCOMPARE(mounts.at(0).at(0).toInt(), 2);
        QCOMPARE(mounts.at(1).at(0).toInt(), 0);

        // The setter checks the button but does not hide anything.
        tool.setMountMode(2);
        QVERIFY(button(tool, "pushButtonWallMount")->isChecked());
        QCOMPARE(visibleDisplayButtons(tool).size(), 11);
        // No button belongs to 7: the number is stored all the same and the wall button keeps its
        // check.
        tool.setMountMode(7);
        QCOMPARE(tool.mountMode(), 7);
        QVERIFY(button(tool, "pushButtonWallMount")->isChecked());
    }

    void displayModes_data()
    {
        // Each row pairs a button with the number expected as the second argument of
        // sendFishEyeDisplayMode. The numbers don't follow the order of the buttons, so they can't
        // be derived from a position.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::newRow("180") << "pushButton180_Show" << 3;
        QTest::newRow("360 + 3 PTZ") << "pushButton360_3PTZShow" << 6;
        QTest::newRow("original") << "pushButtonOriginalShow" << 0;
        QTest::newRow("original + 8 PTZ") << "pushButtonOriginal_8PTZShow" << 2;
        QTest::newRow("4 PTZ") << "pushButton4PTZShow" << 10;
        QTest::newRow("2 PTZ") << "pushButton2PTZShow" << 9;
    }

    // Before any mount is chosen the pair carries 999 as the mount.
    void displayModes()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        FisheyeToolWidget tool;
        QSignalSpy modes(&tool, &FisheyeToolWidget::sendFishEyeDisplayMode);
        button(tool, name.toLatin1().constData())->click();
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.at(0).at(0).toInt(), 999);
        QCOMPARE(modes.at(0).at(1).toInt(), value);
        button(tool, "pushButtonDesktopMount")->click();
        button(tool, name.toLatin1().constData())->click();
        // Desktop mount is 1, which now takes the place of 999 in the pair.
        QCOMPARE(modes.at(1).at(0).toInt(), 1);
        tool.setDisplayMode(value);
        QVERIFY(button(tool, name.toLatin1().constData())->isChecked());
    }

    void panoramaModesAndCruise()
    {
        PanoramaToolWidget tool;
        QSignalSpy modes(&tool, &PanoramaToolWidget::sendFourEyeMode);
        QSignalSpy cruise(&tool, &PanoramaToolWidget::sendFourEyeAutoCurise);
        QPushButton *perspective = button(tool, "pushButton_perspective");
        perspective->setDown(true);
        // The signals are emitted by hand, so press and release can be checked one at a time,
        // which click() would not allow.
        emit perspective->pressed();
        QCOMPARE(modes.count(), 0); // mirror waits for the release
        emit perspective->released();
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.at(0).at(0).toInt(), 1);
        // Unlike perspective, the ball button sends its mode on the press.
        emit button(tool, "pushButton_ball")->pressed();
        QCOMPARE(modes.at(1).at(0).toInt(), 2);
        emit button(tool, "pushButton_planetoid")->pressed();
        // The count stays at 2: a press on the planetoid button alone sends nothing.
        QCOMPARE(modes.count(), 2);
        // Called directly, the slot has no sender() to tell it which button was used, so it falls
        // back to mode 0.
        tool.slot_changeFourEyeMode(); // no sender: the spread mode
        QCOMPARE(modes.at(2).at(0).toInt(), 0);

        QPushButton *cruiseButton = button(tool, "pushButton_cruise");
        QCOMPARE(cruiseButton->focusPolicy(), Qt::NoFocus);
        // Each press flips the cruise state and sends the new one, first true and then false. The
        // tooltip names what the next press will do, so it offers to stop while cruising.
        emit cruiseButton->pressed();
        QCOMPARE(cruiseButton->toolTip(), AppLanguageTr::text(QStringLiteral("TK_StopCruise")));
        emit cruiseButton->pressed();
        QCOMPARE(cruise.count(), 2);
        QCOMPARE(cruise.at(0).at(0).toBool(), true);
        QCOMPARE(cruise.at(1).at(0).toBool(), false);
        QCOMPARE(cruiseButton->toolTip(), AppLanguageTr::text(QStringLiteral("TK_AutoCruise")));
        // Checking the button from outside changes only its look; isCruising() keeps the false
        // left by the second press.
        tool.setAutoCruiseChecked(true);
        QVERIFY(cruiseButton->isChecked());
        QVERIFY(!tool.isCruising());
        tool.setFourEyeMode(3);
        QVERIFY(button(tool, "pushButton_fish")->isChecked());
    }

    // A tool closes for its own window or for every window (-1), never for another one.
    void closeTipsFollowsItsWindow()
    {
        TestVideoWindow window;
        // The tools compare the number given to slot_closeTips() with this id, so 4 and -1 close
        // them and 5 does not.
        window.setWinId(4);
        FisheyeToolWidget fisheye;
        PanoramaToolWidget panorama;
        fisheye.slot_closeTips(-1); // no window yet: stays
        fisheye.show();
        panorama.show();
        // The same call again with the tool on screen: without a window even -1 has no effect.
        fisheye.slot_closeTips(-1);
        QVERIFY(fisheye.isVisible());
        fisheye.setVideoSubWin(&window);
        panorama.setVideoSubWin(&window);
        fisheye.slot_closeTips(5);
        panorama.slot_closeTips(5);
        QVERIFY(fisheye.isVisible());
        QVERIFY(panorama.isVisible());
        // Both ways to close are used, -1 on one tool and the window's own id on the other.
        fisheye.slot_closeTips(-1);
        panorama.slot_closeTips(4);
        QVERIFY(!fisheye.isVisible());
        QVERIFY(!panorama.isVisible());
    }

    // Under the client's style sheet no button of either tool is an empty square: each draws
    // more than its background and frame.
    void everyButtonShowsAPicture()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // The lambda holds its own copy of the path, so it does not depend on the life of the
        // temporary object returned by data.path().
        AppConfigHooks::setAppDataPathProvider([path = data.path()] { return path; });
        BaseHelper::applyDefaultStyle();
        FisheyeToolWidget fisheye;
        PanoramaToolWidget panorama;
        for (QWidget *tool :
             {static_cast<QWidget *>(&fisheye), static_cast<QWidget *>(&panorama)}) {
            tool->show();
            QVERIFY(QTest::qWaitForWindowExposed(tool));
            const QList<QPushButton *> buttons = tool->findChildren<QPushButton *>();
            // Without this the loop below would pass for a tool in which no button was found.
            QVERIFY(buttons.size() >= 6);
            for (QPushButton *b : buttons) {
                // A button that is put away in the current mode is not judged.
                if (b->isHidden())
                    continue;
                const QImage image = b->grab().toImage();
                QSet<QRgb> colours;
                // The outer two pixels on each side are skipped so the frame adds no colours: of a
                // 30 by 30 button the inner 26 by 26 are counted.
                for (int y = 2; y < image.height() - 2; ++y)
                    for (int x = 2; x < image.width() - 2; ++x)
                        colours.insert(image.pixel(x, y));
                // A flat background gives only a few colours, while a picture with smoothed edges
                // gives many; four is the most that still counts as empty.
                QVERIFY2(colours.size() > 4,
                         qPrintable(QStringLiteral("%1: %2 colours")
                                            .arg(b->objectName())
                                            .arg(colours.size())));
            }
        }
        // The style sheet and the data path belong to the whole process. They are reset so that
        // later tests run unstyled and no path leads to the temporary folder, which is deleted on
        // return.
        qApp->setStyleSheet(QString());
        AppConfigHooks::setAppDataPathProvider(nullptr);
    }

    void dragStaysInsideTheLimit_data()
    {
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("inside") << QPoint(150, 120) << QPoint(150, 120);
        // The tool is 350 wide and the limit ends at 100 + 800, so the largest x is 550. y is
        // already inside and stays 120, because each axis is limited on its own.
        QTest::newRow("beyond the right edge") << QPoint(900, 120) << QPoint(100 + 800 - 350, 120);
        QTest::newRow("above and left") << QPoint(-40, -40) << QPoint(100, 50);
        // The same downwards: 50 + 600 - 252 = 398, where the tool's lower edge meets that of the
        // limit.
        QTest::newRow("below") << QPoint(200, 1000) << QPoint(200, 50 + 600 - 252);
    }

    void dragStaysInsideTheLimit()
    {
        QFETCH(QPoint, wanted);
        QFETCH(QPoint, placed);
        // It does not start at 0,0, so a result that forgets the offset of the area fails.
        const QRect limit(100, 50, 800, 600);
        QCOMPARE(FisheyeToolWidget::clampedPosition(wanted, QSize(350, 252), limit), placed);
    }
};

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestFisheyeTools)
#include "tst_fisheyetools.moc"
