#pragma once
// What the tests of pages on a server that stalls check of a waiting part.

#include "serverlink/WaitingState.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/table/KtPageToolView.h"

#include "platform/zrp/ZrpSdk.h"

#include <functional>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

// Whether anything of what the part showed before its request can be seen: one of its own
// children, its overlay aside, is on show.
inline bool partShowsContent(const WaitingState *wait)
{
    const QWidget *part = wait->part();
    if (!part)
        return false;
    for (const QWidget *child :
         part->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != wait->overlay() && !child->isWindow() && child->isVisible())
            return true;
    return false;
}

// The step that acts once the spinner shows over a part whose answer is late (held by the
// test). The spinner comes a while after the request left and goes when its wait ends; a wait
// that ended first (its request timed out on a slow machine, or a load of the page's own
// overtook it) takes the step as a failure, without acting, so that the steps after it (the
// release of the late answer) still run instead of waiting for a spinner that never comes.
inline void whenBusyShown(NestedSteps &steps, const WaitingState *wait,
                          std::function<void()> action)
{
    steps.when([wait] { return wait->isBusyShown() || !wait->isWaiting(); },
               [&steps, wait, action] {
                   if (!wait->isBusyShown()) {
                       steps.check(false,
                                   QStringLiteral("the wait ended before its spinner showed: ") +
                                           (wait->isMessageShown() ? wait->messageText()
                                                                   : QStringLiteral("answered")));
                       return;
                   }
                   action();
               });
}

// The steps of a list whose page of the request class `held` is late (held by the test): while
// it waits nothing of before shows (`previousShows` false) and the pager (if any) has no total;
// once the spinner shows, `whenBusy` runs and asks for another page, which is answered; then
// the late answer goes.
inline void lateListSteps(NestedSteps &steps, PlatformdFixture &pd, const QString &held,
                          WaitingState *wait, KtPageToolView *pager,
                          std::function<bool()> previousShows, std::function<void()> whenBusy)
{
    steps.when([&pd, held] { return pd.heldCount(held) == 1; },
               [&steps, wait, pager, previousShows] {
                   steps.check(!previousShows(), "what was shown before shows");
                   steps.check(!pager || pager->getTotalCount() == 0, "the total stays");
                   steps.check(wait->isWaiting(), "waiting");
               });
    whenBusyShown(steps, wait, std::move(whenBusy));
    steps.when([wait] { return !wait->isWaiting(); },
               [&steps, &pd, held] {
                   steps.check(pd.release(held) == 1, "the late answer released");
               });
}

// A part of a page that one answer fills (a list, a tree, a popup's choices), as the test of
// a part asked for again while its answer is late drives it.
struct LatePart
{
    QString held; // the request class of its (first) answer
    std::function<void()> load; // asks for it
    std::function<int()> shown; // what it shows: rows, items, choices
    // Empties what it shows, so that only a late answer could fill it again; or, when the part
    // cannot be emptied, `change` alters the platform's data before the load asked for
    // meanwhile, so that the late answer (read before the change) would show less.
    std::function<void()> clear;
    std::function<void()> change;
    WaitingState *wait = nullptr;
    KtPageToolView *pager = nullptr;
    std::function<bool()> mayAct; // a control that acts on what it shows answers
    bool failureSaid = true; // false: a part read in part shows what it read instead
};

// The part, loaded once, is asked for again with its answer held: nothing of before shows, the
// pager has no total and the part waits (its controls taking nothing); once the spinner shows
// it is asked for again, that answer shows, and the late answer, released, fills nothing. An
// answer that never comes then ends in a message whose Retry loads the part.
inline void checkPartAskedAgainWhileLate(PlatformdFixture &pd, const LatePart &part)
{
    QTRY_VERIFY_WITH_TIMEOUT(part.shown() > 0, 20000);
    QVERIFY(!part.wait->isWaiting());
    QVERIFY(pd.hold(part.held, 1));
    NestedSteps steps;
    WaitingState *wait = part.wait;
    int inner = -1;
    lateListSteps(
            steps, pd, part.held, wait, part.pager,
            [&] { return partShowsContent(wait) || (part.mayAct && part.mayAct()); },
            [&] {
                if (part.change)
                    part.change();
                part.load();
                inner = part.shown();
                steps.check(inner > 0, "the load asked for meanwhile shows nothing");
                if (part.clear)
                    part.clear();
            });
    steps.start();
    part.load();
    QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QCOMPARE(part.shown(), part.clear ? 0 : inner);
    QVERIFY(!wait->isWaiting());
    QVERIFY(partShowsContent(wait));
    if (!part.failureSaid)
        return;

    ZRP_SetRequestTimeout(2000);
    QVERIFY(pd.hold(part.held, 1));
    part.load();
    ZRP_SetRequestTimeout(30000);
    QVERIFY(wait->isMessageShown());
    if (part.mayAct)
        QVERIFY(!part.mayAct());
    QCOMPARE(pd.release(part.held), 1);
    QTest::mouseClick(wait->overlay()->retryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!wait->isWaiting() && part.shown() > 0, 20000);
    QVERIFY(!wait->isMessageShown());
    if (part.mayAct)
        QVERIFY(part.mayAct());
}
