// The playback control bar: speed ladder, play states, layout buttons, spans and clip cutting.
#include "media/playback/widgetCtrlPlay.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

class TestWidgetCtrlPlay : public QObject
{
    Q_OBJECT

    std::unique_ptr<widgetCtrlPlay> makeBar()
    {
        widgetCtrlPlay::resetSharedState();
        auto bar = std::make_unique<widgetCtrlPlay>();
        bar->initForm();
        return bar;
    }

private slots:
    void speedLadder_data()
    {
        QTest::addColumn<QString>("clicks"); // u = speed up, d = speed down, b = back play
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("upEnabled");
        QTest::addColumn<bool>("downEnabled");
        QTest::addColumn<int>("emitted");
        QTest::newRow("2x") << "u" << 4 << "2x" << true << true << 1;
        QTest::newRow("up to 8x") << "uuu" << 6 << "8x" << false << true << 3;
        QTest::newRow("beyond 8x ignored") << "uuuu" << 6 << "8x" << false << true << 3;
        QTest::newRow("down to 1/8x") << "ddd" << 0 << "1/8x" << true << false << 3;
        QTest::newRow("beyond 1/8x ignored") << "dddd" << 0 << "1/8x" << true << false << 3;
        QTest::newRow("back play") << "b" << 9 << "-2x" << true << false << 1;
        QTest::newRow("back play twice") << "bb" << 9 << "-2x" << true << false << 1;
        QTest::newRow("reverse faster") << "buu" << 11 << "-8x" << false << true << 3;
        QTest::newRow("reverse slower stops") << "bd" << 9 << "-2x" << true << false << 1;
    }

    void speedLadder()
    {
        QFETCH(QString, clicks);
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(bool, upEnabled);
        QFETCH(bool, downEnabled);
        QFETCH(int, emitted);
        auto bar = makeBar();
        bar->slot_refreshCtrlState(3);
        QSignalSpy speed(bar.get(), &widgetCtrlPlay::speedPlay);
        const auto &ui = bar->ui();
        for (QChar c : clicks) {
            QPushButton *b = c == 'u' ? ui.pushButtonSpeedUp
                    : c == 'd'        ? ui.pushButtonSpeedDown
                                      : ui.pushButtonBackPlay;
            // A disabled button cannot be clicked; call its slot the way a stale click would.
            if (b->isEnabled())
                b->click();
            else
                QMetaObject::invokeMethod(bar.get(),
                                          c == 'u'           ? "slot_speedUp"
                                                  : c == 'd' ? "slot_speedDown"
                                                             : "slot_backPlay");
        }
        QCOMPARE(widgetCtrlPlay::getSpeedIndex(), index);
        QCOMPARE(ui.labelSpeed->text(), label);
        QCOMPARE(ui.pushButtonSpeedUp->isEnabled(), upEnabled);
        QCOMPARE(ui.pushButtonSpeedDown->isEnabled(), downEnabled);
        QCOMPARE(speed.count(), emitted);
        if (!speed.isEmpty()) {
            QCOMPARE(speed.last().at(0).toInt(), index);
            QCOMPARE(speed.last().at(1).toBool(), false);
        }
    }

    void playStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("enabled"); // letters of the enabled transport buttons
        QTest::addColumn<bool>("playShown");
        // B back play, S stop, N next frame, b -30 s, f +30 s, U speed up, D speed down
        QTest::newRow("stopped") << 1 << "" << false;
        QTest::newRow("playing") << 3 << "BSNbfUD" << false;
        QTest::newRow("paused") << 5 << "BS" << true;
        QTest::newRow("stepped") << 7 << "BSN" << true;
        QTest::newRow("speed") << 8 << "BSNbfUD" << false;
    }

    void playStates()
    {
        QFETCH(int, state);
        QFETCH(QString, enabled);
        QFETCH(bool, playShown);
        auto bar = makeBar();
        bar->show();
        // From playing, so that every row shows what it changes.
        bar->slot_refreshCtrlState(3);
        bar->slot_refreshCtrlState(state);
        QCOMPARE(widgetCtrlPlay::getPlayState(), state);
        const auto &ui = bar->ui();
        const QVector<QPair<QChar, QPushButton *>> buttons = {
                {'B', ui.pushButtonBackPlay},   {'S', ui.pushButtonStop},
                {'N', ui.pushButtonNextFrame},  {'b', ui.pushButtonBackward30S},
                {'f', ui.pushButtonForward30S}, {'U', ui.pushButtonSpeedUp},
                {'D', ui.pushButtonSpeedDown}};
        for (const auto &b : buttons) {
            if (state == 7 &&
                (b.first == 'b' || b.first == 'f' || b.first == 'U' || b.first == 'D'))
                continue; // stepping leaves these as they were
            QCOMPARE(b.second->isEnabled(), enabled.contains(b.first));
        }
        if (state != 1)
            QCOMPARE(ui.pushButtonPlay->isVisible(), playShown);
    }

    void playResumesOnlyAtAChangedSpeed()
    {
        auto bar = makeBar();
        QSignalSpy resume(bar.get(), &widgetCtrlPlay::continuePlay);
        bar->slot_refreshCtrlState(3);
        QMetaObject::invokeMethod(bar.get(), "slot_play");
        QCOMPARE(resume.count(), 0);
        bar->ui().pushButtonSpeedUp->click();
        bar->slot_refreshCtrlState(8);
        QMetaObject::invokeMethod(bar.get(), "slot_play");
        QCOMPARE(resume.count(), 1);
        QCOMPARE(resume.first().at(0).toBool(), false);
        QCOMPARE(widgetCtrlPlay::getSpeedIndex(), 3);
        QCOMPARE(bar->ui().labelSpeed->text(), QStringLiteral("1x"));
    }

    void layoutButtons()
    {
        auto bar = makeBar();
        const auto &ui = bar->ui();
        QVERIFY(!ui.pushButtonSixteenLayout->isEnabled()); // until the grid reports
        bar->slot_setLayoutButtonEnabled(4);
        QVERIFY(ui.pushButtonSixteenLayout->isEnabled());
        QSignalSpy mode(bar.get(), &widgetCtrlPlay::selectedLayoutMode);
        ui.pushButtonFourLayout->click();
        QCOMPARE(mode.count(), 1);
        QVERIFY(ui.pushButtonOneLayout->isEnabled());
        ui.pushButtonFourLayout->click(); // the current layout again: nothing
        QCOMPARE(mode.count(), 1);
        ui.pushButtonSixteenLayout->click(); // more windows than ready
        QCOMPARE(mode.count(), 2);
        QCOMPARE(mode.last().at(0).toInt(), 6);
        QCOMPARE(bar->initializedWindowCount(), 0);
        for (QPushButton *b : {ui.pushButtonOneLayout, ui.pushButtonFourLayout,
                               ui.pushButtonNineLayout, ui.pushButtonSixteenLayout})
            QVERIFY(!b->isEnabled());
        bar->slot_setLayoutButtonEnabled(16);
        QVERIFY(ui.pushButtonNineLayout->isEnabled());
    }

    void spansAndLabels()
    {
        auto bar = makeBar();
        QSignalSpy span(bar.get(), &widgetCtrlPlay::spantime);
        QMenu *menu = bar->timeMenu();
        QCOMPARE(menu, bar->timeMenu()); // built once
        auto *oneDay = menu->findChild<QRadioButton *>(QStringLiteral("OneDay"));
        QVERIFY(oneDay && oneDay->isChecked());
        menu->findChild<QRadioButton *>(QStringLiteral("OneHour"))->click();
        QCOMPARE(span.last().at(0).value<ulong>(), ulong(3600));
        oneDay->click();
        QCOMPARE(span.last().at(0).value<ulong>(), ulong(86400));
        const QString intervalText = bar->ui().labelTime->text();
        menu->findChild<QRadioButton *>(QStringLiteral("FourHour"))->click();
        QVERIFY(bar->ui().labelTime->text() != intervalText);
        bar->retranslateTexts(); // a language change shows the span label again
        QCOMPARE(bar->ui().labelTime->text(), intervalText);
    }

    void clipDownloadUsesTheMainStreamUntilChosen()
    {
        auto bar = makeBar();
        bar->show();
        QSignalSpy start(bar.get(), &widgetCtrlPlay::startDownload);
        QSignalSpy cut(bar.get(), &widgetCtrlPlay::cutRecord);
        bar->ui().pushButtonCut->click();
        QCOMPARE(cut.count(), 1);
        QVERIFY(bar->ui().frameCut->isVisible());
        QVERIFY(!bar->ui().pushButtonCut->isVisible());
        bar->ui().pushButtonCutApply->click();
        QCOMPARE(start.last().at(0).toInt(), 1);
        QVERIFY(!bar->ui().frameCut->isVisible());
        bar->streamTypeMenu()->findChild<QRadioButton *>(QStringLiteral("Stream2"))->click();
        bar->ui().pushButtonCut->click();
        bar->ui().pushButtonCutApply->click();
        QCOMPARE(start.last().at(0).toInt(), 2);
        // The batch download button waits for the download feature's dialog.
        QVERIFY(!bar->ui().pushButtonBatchBackup->isVisible());
    }
};

QTEST_MAIN(TestWidgetCtrlPlay)
#include "tst_widgetctrlplay.moc"
