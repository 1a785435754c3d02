// The player registry: players register while they exist, and a change of the
// hardware-decoding setting reaches exactly the players that have a window.
#include "media/manager/ObserverManage.h"
#include "media/manager/Player.h"

#include "tests/media/fake/FakePlayerControl.h"
#include "tests/media/window/TestVideoWindow.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "resources/KtResources.h"

#include <QSignalSpy>
#include <QtTest>

#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace {
// A registry caught in the middle of a push.
class BusyRegistry : public ObserverManage
{
public:
    // The flag belongs to the base class, so it is set in the body rather than in an initialiser
    // list.
    BusyRegistry() { m_bNotifying = true; }
};

// Reads the whole login configuration, changes one field and writes it back, so the other login
// settings survive. Storing it is also what sets off the push to the players.
void setHardwareDecoding(bool on)
{
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.HardwareAcceleration = on;
    AppConfigHelper::instance()->setLoginConfig(login);
}
} // namespace

class TestObserverManage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ktInitResources();
        Player warmUp; // loads the player library
        QVERIFY(FakePlayerControl::loaded());
    }

    void pushReachesPlayersWithAWindow()
    {
        ObserverManage *registry = ObserverManage::instance();
        // Counts are compared with this starting value, so players left from elsewhere do not
        // disturb the test.
        const int before = registry->playerCount();
        auto withWindow = std::make_unique<Player>();
        withWindow->setWindowHandle(0x2a00001);
        auto unset = std::make_unique<Player>();
        // -1 counts as no window, just like the handle that is never set on the third player.
        unset->setWindowHandle(-1);
        auto stopped = std::make_unique<Player>();
        QCOMPARE(registry->playerCount(), before + 3);
        // The constructor has already registered this player; a second registration must not add
        // an entry, or it would be switched twice per push.
        registry->registerPlayer(withWindow.get());
        QCOMPARE(registry->playerCount(), before + 3);

        // Clears the recorded calls, so the totals below count from here: 1 after the first push,
        // 2 after the window's switch.
        FakePlayerControl::clear();
        setHardwareDecoding(true);
        QCOMPARE(FakePlayerControl::calls("Player_SetDecodeMode"), 1);
        QVERIFY(!registry->isNotifying());

        // The window's switch flips the setting, and the players follow it.
        TestVideoWindow window;
        window.slot_hardwareAcceleration();
        QVERIFY(!AppConfigHelper::instance()->getLoginConfig().HardwareAcceleration);
        QCOMPARE(FakePlayerControl::calls("Player_SetDecodeMode"), 2);

        stopped.reset();
        unset.reset();
        withWindow.reset();
        QCOMPARE(registry->playerCount(), before);
        // The setting really changes here, from off to on, but the players are gone, so the total
        // stays at 2.
        setHardwareDecoding(true);
        QCOMPARE(FakePlayerControl::calls("Player_SetDecodeMode"), 2);
    }

    void switchWaitsWhileAPushRuns()
    {
        // Done before the busy registry is installed, so the setting is known to be off and the
        // last check can tell that the switch left it alone.
        setHardwareDecoding(false);
        BusyRegistry busy;
        ObserverManage::setInstance(&busy);
        TestVideoWindow window;
        QSignalSpy warnings(&window, &VideoSubWin::sendWarning);
        window.slot_hardwareAcceleration();
        // Reset before the comparisons, because a failing QCOMPARE returns at once and would leave
        // the registry pointer on a destroyed local object.
        ObserverManage::setInstance(nullptr);
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(warnings.first().first().toString(),
                 AppLanguageTr::text(QStringLiteral("TK_DecodeModeChanging")));
        QVERIFY(!AppConfigHelper::instance()->getLoginConfig().HardwareAcceleration);
    }

    // Three players with a window of four switch; another event code switches none; players
    // made on another thread during the push wait for the list.
    void threePlayersOfFourSwitch()
    {
        ObserverManage *registry = ObserverManage::instance();
        std::vector<std::unique_ptr<Player>> players;
        for (int i = 0; i < 4; ++i) {
            players.push_back(std::make_unique<Player>());
            QVERIFY(registry->isRegistered(players.back().get()));
            // The fourth player stays registered without a window, so it adds nothing to the call
            // count.
            if (i < 3)
                players.back()->setWindowHandle(0x2a00010 + i);
        }
        QVERIFY(!registry->isRegistered(nullptr));
        FakePlayerControl::clear();
        registry->slot_notifyAllObservers(1006);
        QCOMPARE(FakePlayerControl::calls("Player_SetDecodeMode"), 0);

        std::atomic<bool> stop {false};
        // Fetched before the thread starts, so the thread works with a plain pointer and does not
        // touch the vector.
        Player *idle = players.back().get();
        // Removes and adds the windowless player over and over, so the list changes while pushes
        // run. As that player is not switched, the expected total does not depend on timing.
        QThread *maker = QThread::create([registry, idle, &stop] {
            while (!stop.load()) {
                registry->unregisterPlayer(idle);
                registry->registerPlayer(idle);
            }
        });
        maker->start();
        for (int round = 1; round <= 20; ++round) {
            registry->slot_notifyAllObservers(ObserverManage::kDecodeModeChanged);
            // The push runs within the call, so the flag has to be down again as soon as it
            // returns.
            QVERIFY(!registry->isNotifying());
        }
        // The loop ends through this flag alone, so it is set before waiting; the thread object
        // may be deleted once the thread has finished.
        stop = true;
        QVERIFY(maker->wait(30000));
        delete maker;
        // 20 rounds with 3 windowed players make 60 calls; a skipped or repeated player would
        // change the sum.
        QCOMPARE(FakePlayerControl::calls("Player_SetDecodeMode"), 20 * 3);
    }
};

QTEST_MAIN(TestObserverManage)
#include "tst_observermanage.moc"
