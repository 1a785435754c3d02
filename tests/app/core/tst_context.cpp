#include <QtTest>

#include "app/core/AppConfigHooks.h"
#include "app/core/AppContext.h"
#include "app/core/MediaHooks.h"
#include "app/settings/AppConfigHelper.h"

#include <QKeyEvent>

class TstAppuiContext : public QObject
{
    Q_OBJECT
private slots:
    void streamTypes();
    void keyEventToText_data();
    void keyEventToText();
    void recordPath();
    void shortcutsAndAlarmFlags();
    void savedPageStates();
    void splitRects();
};

void TstAppuiContext::streamTypes()
{
    AppContext *ctx = AppContext::instance();
    QCOMPARE(ctx->getStreamType(0), 1);
    QCOMPARE(ctx->getStreamType(1), 1);
    QCOMPARE(ctx->getStreamType(5), 1);
    ctx->setStreamType(1, 2);
    QCOMPARE(ctx->getStreamType(1), 2);
    QCOMPARE(ctx->getStreamType(0), 1);
    QVERIFY(ctx->isCardClickable());
    QVERIFY(!ctx->isFullScreen());
    QCOMPARE(ctx->getAlarmDelaySeconds(), 0);
}

void TstAppuiContext::keyEventToText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    const QString ctrl = QKeySequence(Qt::CTRL + Qt::Key_F).toString(QKeySequence::NativeText);
    QTest::newRow("plain F") << int(Qt::Key_F) << 0 << "F";
    QTest::newRow("ctrl F") << int(Qt::Key_F) << int(Qt::ControlModifier) << ctrl;
    QTest::newRow("ctrl shift alt F")
            << int(Qt::Key_F) << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)
            << "F";
    QTest::newRow("meta F") << int(Qt::Key_F) << int(Qt::MetaModifier) << "F";
    QTest::newRow("ctrl alt F")
            << int(Qt::Key_F) << int(Qt::ControlModifier | Qt::AltModifier)
            << QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_F).toString(QKeySequence::NativeText);
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "F5";
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "";
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "";
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "";
}

void TstAppuiContext::keyEventToText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(AppContext::keyEventToText(&event), expected);
    QCOMPARE(AppContext::keyEventToText(nullptr), QString());
}

void TstAppuiContext::recordPath()
{
    AppContext *ctx = AppContext::instance();
    AppConfigHooks::setVideoSavePathProvider([] { return QString(); });
    QCOMPARE(ctx->getRecordPath(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/record"));
    AppConfigHooks::setVideoSavePathProvider([] { return QStringLiteral("/data/videos"); });
    QCOMPARE(ctx->getRecordPath(), QStringLiteral("/data/videos"));
    AppConfigHooks::setVideoSavePathProvider(nullptr);
}

void TstAppuiContext::shortcutsAndAlarmFlags()
{
    AppContext *ctx = AppContext::instance();
    AppConfigShortcut shortcuts;
    shortcuts.HelpDocumentation = QStringLiteral("F1");
    shortcuts.Recording = QStringLiteral("Ctrl+R");
    shortcuts.AlarmSound = QStringLiteral("Ctrl+S");
    shortcuts.SwitchUsers = QStringLiteral("Ctrl+U");
    AppConfigHooks::setShortcutConfigProvider([shortcuts] { return shortcuts; });
    ctx->loadShortcutConfig();
    QCOMPARE(ctx->getHelpDocumentationShortcut(), QStringLiteral("F1"));
    QCOMPARE(ctx->getRecordingShortcut(), QStringLiteral("Ctrl+R"));
    QCOMPARE(ctx->getAlarmSoundShortcut(), QStringLiteral("Ctrl+S"));
    QCOMPARE(ctx->getSwitchUsersShortcut(), QStringLiteral("Ctrl+U"));
    QVERIFY(ctx->getCaptureShortcut().isEmpty());
    AppConfigHooks::setShortcutConfigProvider(nullptr);

    AppConfigAlarm alarm;
    alarm.FlickerWidget = true;
    alarm.DelayWidget = true;
    AppConfigHooks::setAlarmConfigProvider([alarm] { return alarm; });
    ctx->loadAlarmConfig();
    QVERIFY(ctx->isAlarmFlicker());
    QVERIFY(!ctx->isAlarmMaximize());
    QVERIFY(ctx->isAlarmDelay());
    AppConfigHooks::setAlarmConfigProvider(nullptr);

    // The default reads the configuration store (a fresh store: the built-in defaults).
    ctx->loadShortcutConfig();
    QCOMPARE(ctx->getCaptureShortcut(), AppConfigHelper::instance()->getShortcutConfig().Capture);
}

void TstAppuiContext::savedPageStates()
{
    AppContext *ctx = AppContext::instance();
    LastSaveInfo info;
    info.UUID = QStringLiteral("-2");
    info.LayoutId = QStringLiteral("7");
    info.LayoutInfo = {{0, 11}, {3, 12}};
    info.userNotify = 1;
    ctx->setMapSaveInfo(info);
    QCOMPARE(ctx->getMapSaveInfo().LayoutInfo, info.LayoutInfo);
    QCOMPARE(ctx->getMapSaveInfo().userNotify, 1);
    QCOMPARE(ctx->getAIPreviewSaveInfo().notifyStart, true);
    ctx->getMapSaveInfo().notifyStart = false;
    QCOMPARE(ctx->getMapSaveInfo().notifyStart, false);
}

void TstAppuiContext::splitRects()
{
    QVector<QRect> rects;
    AppContext::getSplitRects(4, QRect(100, 50, 200, 100), rects);
    QVERIFY(rects.isEmpty()); // no calculator registered
    MediaHooks::setSplitRectsCalculator([](int mode, int w, int h, QVector<QRect> &out) {
        const int n = mode == 4 ? 2 : 1;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                out.append(QRect(c * w / n, r * h / n, w / n, h / n));
    });
    AppContext::getSplitRects(4, QRect(100, 50, 200, 100), rects);
    QCOMPARE(rects.size(), 4);
    QCOMPARE(rects.first(), QRect(0, 0, 100, 50));
    QCOMPARE(rects.last(), QRect(100, 50, 100, 50));
    MediaHooks::setSplitRectsCalculator(nullptr);
}

QTEST_MAIN(TstAppuiContext)
#include "tst_context.moc"
