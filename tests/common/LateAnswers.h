#pragma once
// What the tests of pages on a server that stalls check of a waiting part.

#include "serverlink/WaitingState.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/table/KtPageToolView.h"

#include <functional>
#include <QWidget>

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

// The steps of a list whose page of the request class `held` is late (held by the test): while
// it waits nothing of before shows (`previousShows` false) and the pager has no total; once
// the spinner shows, `whenBusy` runs and asks for another page, which is answered; then the
// late answer goes.
inline void lateListSteps(NestedSteps &steps, PlatformdFixture &pd, const QString &held,
                          WaitingState *wait, KtPageToolView *pager,
                          std::function<bool()> previousShows, std::function<void()> whenBusy)
{
    steps.when([&pd, held] { return pd.heldCount(held) == 1; },
               [&steps, wait, pager, previousShows] {
                   steps.check(!previousShows(), "what was shown before shows");
                   steps.check(pager->getTotalCount() == 0, "the total stays");
                   steps.check(wait->isWaiting(), "waiting");
               });
    steps.when([wait] { return wait->isBusyShown(); }, whenBusy);
    steps.when([wait] { return !wait->isWaiting(); },
               [&steps, &pd, held] {
                   steps.check(pd.release(held) == 1, "the late answer released");
               });
}
