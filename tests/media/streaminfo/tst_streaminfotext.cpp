// The stream-information overlay lays its two texts out by the grid's split mode.
#include "media/streaminfo/StreamInfoTextWidget.h"

#include "widgets/controls/CustomFontStyles.h"

#include <QtTest>

// Shows the overlay, gives it two texts and a split mode, and compares the recorded text
// placements with the geometry of its two child labels. The draw counter reveals when drawing
// happens: not before a mode is set, not again for an unchanged mode, and once more for a new
// bit-rate text. A second test covers hiding and showing the labels.
class TestStreamInfoText : public QObject
{
    Q_OBJECT

private slots:
    void layoutBySplitMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("infoSize");
        QTest::addColumn<int>("kbpsSize");
        // Distance from the right edge of the bit-rate label to the start of its text. With a
        // label 300 wide, mode 0 starts at 150 and mode 4 at 200.
        QTest::addColumn<int>("kbpsFromRight");
        QTest::newRow("1 window") << 0 << 16 << 16 << 150;
        QTest::newRow("mode 1") << 1 << 14 << 14 << 120;
        QTest::newRow("mode 2") << 2 << 13 << 13 << 100;
        QTest::newRow("mode 3") << 3 << 13 << 13 << 100;
        QTest::newRow("mode 4") << 4 << 12 << 11 << 100;
        QTest::newRow("mode 8") << 8 << 12 << 11 << 100;
        QTest::newRow("mode 11") << 11 << 12 << 11 << 100;
        QTest::newRow("mode 12") << 12 << 15 << 15 << 130;
        // An infoSize of 0 marks the row where no drawing is expected; the test then stops before
        // it looks at placements.
        QTest::newRow("mode 13 draws nothing") << 13 << 0 << 0 << 0;
    }

    void layoutBySplitMode()
    {
        QFETCH(int, mode);
        QFETCH(int, infoSize);
        QFETCH(int, kbpsSize);
        QFETCH(int, kbpsFromRight);
        StreamInfoTextWidget overlay;
        overlay.resize(600, 40);
        overlay.show();
        // The expected positions come from the labels' real geometry, so the overlay is on screen
        // before anything is drawn.
        QVERIFY(QTest::qWaitForWindowExposed(&overlay));
        overlay.setInfoText(QStringLiteral("H.264(1920*1080*25fps)"));
        overlay.setKbpsText(QStringLiteral("    2048 Kbps"));
        QCOMPARE(overlay.drawCount(), 0); // no split mode yet
        overlay.setSplitMode(mode);
        overlay.setSplitMode(mode);
        // Mode 13 is stored like the others, even though it draws nothing.
        QCOMPARE(overlay.splitMode(), mode);
        const auto *info = overlay.findChild<CustomFontStyles *>(QStringLiteral("StreamInfo"));
        const auto *kbps = overlay.findChild<CustomFontStyles *>(QStringLiteral("Kbs"));
        QVERIFY(info && kbps);
        if (infoSize == 0) {
            QCOMPARE(overlay.drawCount(), 0);
            return;
        }
        // Setting the same mode twice draws once (two texts).
        QCOMPARE(overlay.drawCount(), 2);
        QCOMPARE(overlay.infoPlacement().pointSize, infoSize);
        QCOMPARE(overlay.infoPlacement().x, info->geometry().left() + 5);
        QCOMPARE(overlay.infoPlacement().y, info->height() / 2 + 10);
        QCOMPARE(overlay.kbpsPlacement().pointSize, kbpsSize);
        QCOMPARE(overlay.kbpsPlacement().x, kbps->width() - kbpsFromRight);
        QCOMPARE(overlay.kbpsText(), QStringLiteral("    2048 Kbps"));
        overlay.setKbpsText(QStringLiteral("    10 Kbps"));
        // Only the changed text is drawn again, which takes the count from 2 to 3.
        QCOMPARE(overlay.drawCount(), 3);
    }

    void captionsShowAndHide()
    {
        StreamInfoTextWidget overlay;
        overlay.show();
        overlay.setSecondLabelVisible(false);
        QVERIFY(!overlay.isSecondLabelVisible());
        overlay.setStreamInfoVisible(false);
        // isHidden() reports the label's own hidden state, whereas isVisible() also depends on its
        // parents.
        QVERIFY(overlay.findChild<CustomFontStyles *>(QStringLiteral("StreamInfo"))->isHidden());
        overlay.setSecondLabelVisible(true);
        QVERIFY(overlay.isSecondLabelVisible());
    }
};

QTEST_MAIN(TestStreamInfoText)
#include "tst_streaminfotext.moc"
