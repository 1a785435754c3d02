// The waiting state of a part of a page: the busy sign only after its delay and over the part,
// answers of requests that are no longer the last one dropped, failures and time-outs shown
// with Retry, and, against platformd holding an answer, a synchronous request overtaken by the
// operator's next one while it waits.

#include "serverlink/WaitingState.h"

#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/zrp/ZrpTypes.h"
#include "serverlink/CuZRPClientManager.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// Most tests drive begin(), finish(), fail() and cancel() by hand on a bare widget and read back
// the state and the overlay. The last one uses run() with real requests, where the waits nest
// through the event loop.
class TestWaitingState : public QObject
{
    Q_OBJECT

private slots:
    void busySignComesAfterItsDelayOverThePart();
    void onlyTheLastTicketCounts();
    void failureShowsItsTextAndRetryAsksAgain_data();
    void failureShowsItsTextAndRetryAsksAgain();
    void cancelEndsEveryWait();
    void lateSynchronousAnswerIsDropped();
};

void TestWaitingState::busySignComesAfterItsDelayOverThePart()
{
    QWidget page;
    page.resize(400, 300);
    auto *part = new QWidget(&page);
    // The part is set off from the page's corner on purpose. The overlay is its child, so it must
    // cover rect(), which starts at 0,0, and not geometry(), which starts at 20,20.
    part->setGeometry(20, 20, 200, 150);
    page.show();
    WaitingState wait(part);
    QElapsedTimer clock;
    // Started before begin(), so the measured time cannot be shorter than the real delay. The 10
    // ms taken off below allow for timers that fire slightly early.
    clock.start();
    const WaitingState::Ticket ticket = wait.begin();
    QVERIFY(wait.isWaiting());
    QVERIFY(!wait.isBusyShown());
    QTRY_VERIFY_WITH_TIMEOUT(wait.isBusyShown(), 10000);
    QVERIFY(clock.elapsed() >= WaitingState::kBusyDelayMs - 10);
    KtWaitingOverlay *overlay = wait.overlay();
    QCOMPARE(overlay->parentWidget(), part);
    QCOMPARE(overlay->geometry(), part->rect());
    QCOMPARE(overlay->cursor().shape(), Qt::BusyCursor);
    QVERIFY(overlay->spinner()->isRunning());
    // It follows the part.
    part->resize(260, 180);
    QCOMPARE(overlay->geometry(), part->rect());

    QVERIFY(wait.finish(ticket));
    QVERIFY(!wait.isWaiting());
    // The overlay is hidden, not deleted: the same pointer is used again for the quick answer
    // below.
    QVERIFY(overlay->isHidden());
    QVERIFY(!overlay->spinner()->isRunning());

    // An answer quicker than the delay shows no sign at all.
    const WaitingState::Ticket quick = wait.begin();
    QVERIFY(wait.finish(quick));
    // Twice the delay gives a timer left running by finish() the time to fire and show the sign.
    QTest::qWait(WaitingState::kBusyDelayMs * 2);
    QVERIFY(overlay->isHidden());
}

void TestWaitingState::onlyTheLastTicketCounts()
{
    QWidget part;
    WaitingState wait(&part);
    const WaitingState::Ticket first = wait.begin();
    // A second begin() without a finish() replaces the first wait; the first ticket is void from
    // here on.
    const WaitingState::Ticket second = wait.begin();
    QVERIFY(first != second);
    QVERIFY(!wait.isCurrent(first));
    QVERIFY(wait.isCurrent(second));
    // A late answer must change nothing, whether it succeeded or failed: both calls return false,
    // the second wait goes on and no message appears.
    QVERIFY(!wait.finish(first));
    QVERIFY(!wait.fail(first, -7008));
    QVERIFY(wait.isWaiting());
    QVERIFY(!wait.isMessageShown());
    QVERIFY(wait.finish(second));
    QVERIFY(!wait.isCurrent(second));
    // A ticket is used up by its first finish(), so an answer delivered twice counts once.
    QVERIFY(!wait.finish(second));
    // Tickets of another part never pass for this one's.
    QWidget otherPart;
    WaitingState other(&otherPart);
    const WaitingState::Ticket foreign = other.begin();
    // Begun again so that this part has a current ticket; otherwise the foreign one would be
    // refused merely because nothing is waiting.
    wait.begin();
    QVERIFY(!wait.isCurrent(foreign));
}

void TestWaitingState::failureShowsItsTextAndRetryAsksAgain_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("textOf");
    // Code 0 stands for a wait that ended without an answer and shows the time-out text. The other
    // codes show their own text.
    QTest::newRow("no answer in time") << 0 << int(ZRP_ERR_TIMEOUT);
    QTest::newRow("the SDK's time-out") << int(ZRP_ERR_TIMEOUT) << int(ZRP_ERR_TIMEOUT);
    QTest::newRow("link lost") << int(ZRP_ERR_CONNECTION_BROKEN) << int(ZRP_ERR_CONNECTION_BROKEN);
    QTest::newRow("refused") << int(ZRP_ERR_NO_PRIVILEGE) << int(ZRP_ERR_NO_PRIVILEGE);
}

void TestWaitingState::failureShowsItsTextAndRetryAsksAgain()
{
    QFETCH(int, code);
    QFETCH(int, textOf);
    QWidget part;
    part.resize(300, 200);
    // The part must be shown, as isVisible() on the Retry button is false while a parent is
    // hidden.
    part.show();
    WaitingState wait(&part);
    int retries = 0;
    WaitingState::Ticket ticket = 0;
    // The loader hands itself to begin() as the retry action, which is why it has a named
    // std::function type: a lambda declared with auto cannot refer to itself. Each run stores a
    // new ticket, and the last finish() needs that one.
    const std::function<void()> load = [&] {
        ticket = wait.begin(load);
        ++retries;
    };
    load();
    QVERIFY(wait.fail(ticket, code));
    const QString text = ZRPErrorCodeTranslator::instance()->translate(textOf);
    QCOMPARE(wait.messageText(), text);
    QCOMPARE(WaitingState::failureText(code), text);
    QVERIFY(wait.isMessageShown());
    QVERIFY(!wait.isBusyShown());
    QVERIFY(!wait.isWaiting());
    QPushButton *retry = wait.overlay()->retryButton();
    QVERIFY(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    // The first load and the click make two. The click runs the loader at once, so no waiting is
    // needed before the check.
    QCOMPARE(retries, 2);
    QVERIFY(wait.isWaiting());
    QVERIFY(!wait.isMessageShown());
    QVERIFY(wait.finish(ticket));

    // A wait nobody can repeat shows its text alone.
    const WaitingState::Ticket once = wait.begin();
    QVERIFY(wait.fail(once, code));
    QVERIFY(wait.isMessageShown());
    QVERIFY(!retry->isVisible());
}

void TestWaitingState::cancelEndsEveryWait()
{
    QWidget part;
    part.show();
    WaitingState wait(&part);
    const WaitingState::Ticket ticket = wait.begin([] {});
    // Waits until the sign is really up, so that cancel() has something visible to take away.
    QTRY_VERIFY_WITH_TIMEOUT(wait.isBusyShown(), 10000);
    wait.cancel();
    QVERIFY(!wait.isWaiting());
    QVERIFY(!wait.isBusyShown());
    // The answer of a cancelled wait may still come; its ticket no longer counts.
    QVERIFY(!wait.finish(ticket));
    const WaitingState::Ticket failing = wait.begin([] {});
    QVERIFY(wait.fail(failing, 0));
    // The wait has already ended in a failure here, so cancel() must also clear a message that is
    // standing.
    wait.cancel();
    QVERIFY(!wait.isMessageShown());
    QVERIFY(wait.overlay()->isHidden());
}

void TestWaitingState::lateSynchronousAnswerIsDropped()
{
    PlatformdFixture pd;
    QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    // The requests go out on the shared client's login handle, so the login comes first.
    QVERIFY(loginClientAsAdmin(pd));
    QWidget part;
    part.show();
    WaitingState wait(&part);
    const QString orgas = QStringLiteral("ParlexGetOrgaRequestMessage");
    // Request and response are local to each call, so the nested second request cannot touch the
    // answer the first is waiting for.
    const auto askOrgas = [] {
        ParlexGetOrgaRequestMessage request;
        ParlexGetOrgaResponseMessage response;
        return CuZRPClientManager::sendOnHandle(ZrpClient::instance()->getLoginHandle(), request,
                                                response);
    };
    // The first request's answer is held; while it waits (the event loop runs) the operator
    // asks again and that answer comes at once. Then the first answer arrives.
    QVERIFY(pd.hold(orgas, 1));
    bool overtaken = false;
    WaitingState::Outcome second = WaitingState::Failed;
    bool doneAfterSecond = false;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&] {
        // Until the server holds the first answer there is nothing to overtake, so the timer tries
        // again 50 ms later.
        if (overtaken || pd.heldCount(orgas) != 1)
            return;
        // Set, and the timer stopped, before the nested run(): that call runs the event loop too,
        // and another tick would send a third request.
        overtaken = true;
        poll.stop();
        second = wait.run(askOrgas);
        // Read before the release: the second answer alone must end the wait, although the first
        // request is still open.
        doneAfterSecond = !wait.isWaiting();
        // Released only after the second run() has returned, which fixes the order of the answers.
        // The outer run() gets its answer once this handler is left.
        QCOMPARE(pd.release(orgas), 1);
    });
    // Must start before run(), which does not return until the first answer is released by this
    // timer's handler.
    poll.start();
    const WaitingState::Outcome first = wait.run(askOrgas);
    QVERIFY(overtaken);
    QCOMPARE(second, WaitingState::Answered);
    QVERIFY(doneAfterSecond);
    // The first request was answered, but its ticket was replaced by the second, so the outcome is
    // Dropped and neither the sign nor a message comes back.
    QCOMPARE(first, WaitingState::Dropped);
    QVERIFY(!wait.isWaiting());
    QVERIFY(!wait.isMessageShown());

    // A refused request ends in its message.
    QVERIFY(pd.fault(orgas, ZRP_ERR_NO_PRIVILEGE, 0, false, 1));
    // The empty lambda is the retry action. The message must carry the text of the server's code,
    // which shows that run() passes the code of the refusal on.
    QCOMPARE(wait.run(askOrgas, [] {}), WaitingState::Failed);
    QCOMPARE(wait.messageText(),
             ZRPErrorCodeTranslator::instance()->translate(ZRP_ERR_NO_PRIVILEGE));
}

QTEST_MAIN(TestWaitingState)
#include "tst_waitingstate.moc"
